#include "model/dsp/thirdparty/XDSP3rdPartyControlList.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XDSP3rdPartyControlList::C_maxConfigTag { " MAX_CONFIG=\"" };
const juce::String XDSP3rdPartyControlList::C_elementName { "DSP_3RDPARTY_LIST" };
const juce::String XDSP3rdPartyControlList::C_entryElementName { "DSP_3RD_PARTY" };

void XDSP3rdPartyControlList::XobjectInitialize()
{
    XBaseObject::XobjectInitialize();
    maxConfig = C_defaultMaxConfig;
}

//==============================================================================
XDSP3rdPartyConfigData* XDSP3rdPartyControlList::XgetConfig (int key) const
{
    for (auto* entry : slots[(size_t) xslotOf (key)])
        if (entry->XgetKey() == key)
            return entry;

    return nullptr;
}

bool XDSP3rdPartyControlList::xaddConfig (std::unique_ptr<XDSP3rdPartyConfigData> entry)
{
    if (entry == nullptr)
        return false;

    const auto key = entry->XgetKey();

    if (XgetConfig (key) != nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSP3rdPartyControlList::xaddConfig: Error adding 3rd party config to list");
        return false;
    }

    slots[(size_t) xslotOf (key)].insert (0, entry.release());
    return true;
}

bool XDSP3rdPartyControlList::XremoveConfig (int key)
{
    auto& chain = slots[(size_t) xslotOf (key)];

    for (int i = 0; i < chain.size(); ++i)
    {
        if (chain.getUnchecked (i)->XgetKey() == key)
        {
            chain.remove (i);
            return true;
        }
    }

    return false;
}

void XDSP3rdPartyControlList::XclearConfigs()
{
    for (auto& chain : slots)
        chain.clear();
}

juce::Array<XDSP3rdPartyConfigData*> XDSP3rdPartyControlList::XgetConfigsInOrder() const
{
    juce::Array<XDSP3rdPartyConfigData*> entries;

    for (auto& chain : slots)
        for (auto* entry : chain)
            entries.add (entry);

    return entries;
}

int XDSP3rdPartyControlList::XgetNumConfigs() const
{
    int count = 0;

    for (auto& chain : slots)
        count += chain.size();

    return count;
}

//==============================================================================
void XDSP3rdPartyControlList::XobjectClone (XBaseObject* target, bool flag)
{
    XBaseObject::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XDSP3rdPartyControlList*> (target);

    if (copy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSP3rdPartyControlList::XobjectClone: Invalid object type!");
        return;
    }

    copy->maxConfig = maxConfig;

    for (auto* entry : XgetConfigsInOrder())
    {
        auto added = std::make_unique<XDSP3rdPartyConfigData>();
        added->name = entry->name;
        added->description = entry->description;
        copy->xaddConfig (std::move (added));
    }
}

bool XDSP3rdPartyControlList::XloadXMLAttribute (juce::XmlElement* element)
{
    maxConfig = C_defaultMaxConfig;

    if (element != nullptr && element->hasAttribute ("MAX_CONFIG"))
    {
        const auto value = XUtility::XparseInt (element->getStringAttribute ("MAX_CONFIG"));

        if (value >= 0)
            maxConfig = (juce::uint32) value;
        else
            XLogger::Xlog (XLogLevelError, "XDSP3rdPartyControlList::XloadXMLAttribute: Invalid MAX_CONFIG "
                                               + juce::String (value) + "; " + juce::String (C_defaultMaxConfig) + " used");
    }

    return true;
}

bool XDSP3rdPartyControlList::XloadXML (juce::XmlElement* element)
{
    const auto result = XloadXMLAttribute (element);

    if (element == nullptr)
        return result;

    for (auto* child : element->getChildIterator())
    {
        if (child->getTagName() != C_entryElementName)
            continue;

        auto entry = std::make_unique<XDSP3rdPartyConfigData>();
        entry->name = child->getStringAttribute ("N");
        entry->description.XloadDSPParamDescriptionXMLAttribute (child);
        xaddConfig (std::move (entry));
    }

    return result;
}

bool XDSP3rdPartyControlList::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XBaseObject::XupdateXMLAttribute (stream, flag1, flag2)
           && XXMLUtility::XappendText (stream, C_maxConfigTag + juce::String (maxConfig) + C_endQuote);
}

bool XDSP3rdPartyControlList::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! (XXMLUtility::XappendText (stream, "\n<" + C_elementName) && XBaseObject::XupdateXML (stream, flag1, flag2, flag3)))
        return false;

    for (auto* entry : XgetConfigsInOrder())
    {
        if (! (XXMLUtility::XappendText (stream, "\n<" + C_entryElementName)
               && entry->description.XupdateDSPParamDescriptionXMLAttribute (stream)
               && XXMLUtility::XappendText (stream, XDSP3rdPartyConfigData::C_3rdPartyNameTag
                                                        + XXMLUtility::XconvertTextForXML (entry->name)
                                                        + XDSP3rdPartyConfigData::C_endQuote)
               && XXMLUtility::XappendText (stream, "></" + C_entryElementName + ">")))
            return false;
    }

    return XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}
