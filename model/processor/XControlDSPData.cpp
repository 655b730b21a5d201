#include "model/processor/XControlDSPData.h"

#include "foundation/XLogger.h"

#include <HVBinaryData.h>

namespace
{
    juce::uint8 xreadCount (const juce::XmlElement& root, const char* name)
    {
        const int value = root.getIntAttribute (name, 0);

        if (value < 0 || value > XControlDSPData::C_maxChannels)
        {
            XLogger::Xlog (XLogLevelError, juce::String ("XControlDSPData->XloadXML: ") + name + " out of range ("
                                               + root.getStringAttribute (name).substring (0, 20) + "); taken as 0");
            return 0;
        }

        return (juce::uint8) value;
    }

    std::unique_ptr<XControlDSPData> C_instance;
    bool C_failed = false;
}

bool XControlDSPData::XloadXML (const juce::XmlElement& root)
{
    if (! root.hasTagName ("DEVOZI_CONTROL"))
    {
        XLogger::Xlog (XLogLevelError, "XControlDSPData->XloadXML: not a processor parameter map: " + root.getTagName().substring (0, 40));
        return false;
    }

    inNum = xreadCount (root, "IN_NUM");
    outNum = xreadCount (root, "OUT_NUM");
    physicalIn = xreadCount (root, "PHYSICAL_IN");
    physicalOut = xreadCount (root, "PHYSICAL_OUT");

    int budget = C_maxItems;

    if (auto* side = root.getChildByName ("INPUTS"))
        inputs.XloadXML (*side, budget);

    if (auto* side = root.getChildByName ("OUTPUTS"))
        outputs.XloadXML (*side, budget);

    return true;
}

//==============================================================================
const char* const XControlDSPDataManager::C_resourceName = "ControlConfig_K7_xml";

XControlDSPData* XControlDSPDataManager::XgetInstance()
{
    if (C_instance != nullptr || C_failed)
        return C_instance.get();

    int size = 0;
    const char* data = HVBinaryData::getNamedResource (C_resourceName, size);
    std::unique_ptr<juce::XmlElement> root;

    if (data != nullptr && size > 0)
        root = juce::parseXML (juce::String::fromUTF8 (data, size));

    auto map = std::make_unique<XControlDSPData>();

    if (root == nullptr || ! map->XloadXML (*root))
    {
        C_failed = true;
        XLogger::Xlog (XLogLevelError, "XControlDSPDataManager->XgetInstance: the K7 parameter map cannot be read");
        return nullptr;
    }

    C_instance = std::move (map);
    return C_instance.get();
}

void XControlDSPDataManager::XdeleteInstance()
{
    C_instance.reset();
    C_failed = false;
}

bool XControlDSPDataManager::XisLoaded() noexcept
{
    return C_instance != nullptr;
}
