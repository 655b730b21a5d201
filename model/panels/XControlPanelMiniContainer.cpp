#include "model/panels/XControlPanelMiniContainer.h"
#include "model/core/XPropertyDataList.h"
#include "model/controls/panel/XControlMiniButtonComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/devices/QueltaResultStatus.h"
#include "model/identities/panel/XVirentolMiniPanelConfig.h"
#include "model/identities/parameter/XDSPParameterID.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"

const juce::String XControlPanelMiniContainer::C_elementName { "MINI_PANEL" };

XControlPanelMiniContainer::XControlPanelMiniContainer()
{
}

bool XControlPanelMiniContainer::XloadContainerXMLFromResource (const char* resourceName)
{
    return xloadFromTemplateResource (resourceName, C_elementName, "XControlPanelMiniContainer");
}

bool XControlPanelMiniContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & C_pasteBit) != 0;
}

bool XControlPanelMiniContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return xupdatePanelElement (stream, C_elementName, flag1, flag2, flag3);
}

bool XControlPanelMiniContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XControlPanelContainer::XloadPropertyAttributes (list, flag1, flag2);
    list.XremovePropertyData ((QueltaPropertyID) 70);
    return true;
}

namespace
{
    constexpr int C_internalErrorMessage = 71;
    constexpr int C_moduleNameBytes = 8;

    void xputBigEndian (juce::uint8* at, juce::uint64 value, int bytes)
    {
        for (int n = bytes; --n >= 0;)
        {
            at[n] = (juce::uint8) (value & 0xFF);
            value >>= 8;
        }
    }
}

bool XControlPanelMiniContainer::XcompileMiniPanel (const juce::HashMap<int, juce::int64>& deviceIDs,
                                                    const juce::HashMap<int, juce::int64>& dspDeviceIDs,
                                                    const juce::HashMap<int, XDeviceGenericParameterID*>& genericParameters,
                                                    const juce::HashMap<int, int>& dspTypes,
                                                    XVirentolMiniPanelConfig* config, QueltaResultStatus& status, juce::String& message)
{
    if (config == nullptr)
    {
        status = QueltaResultStatusError;
        message << XLiteral::XgetText (C_internalErrorMessage) << "MINI0001\n";
        return false;
    }

    juce::Array<juce::int64> dspDevices;

    for (juce::HashMap<int, juce::int64>::Iterator it (dspDeviceIDs); it.next();)
        dspDevices.addIfNotAlreadyThere (it.getValue());

    constexpr int recordSize = XVirentolMiniPanelConfig::C_recordSize;
    constexpr int lastStart = XVirentolMiniPanelConfig::C_imageSize - 1;
    config->writePosition = 0;
    config->length = 0;
    std::fill (std::begin (config->image), std::end (config->image), (juce::uint8) 0xFF);

    auto advance = [config]
    {
        config->writePosition += recordSize;
        config->length += recordSize;
    };

    for (auto* child : children)
    {
        auto* control = dynamic_cast<XControlMiniControlComponent*> (child);

        if (control == nullptr || config->writePosition > lastStart)
            continue;

        control->XupdateDSPParameterPhysicalDeviceID (deviceIDs, dspDeviceIDs, genericParameters, dspTypes);

        if (control->dspParameters.isEmpty())
        {
            advance();   // the table is all 0xFF already: a record without a parameter
            continue;
        }

        // The control's range, narrowed to what the bound parameter allows.
        int maximum = control->uiMax, minimum = control->uiMin, step = control->uiStep;

        if (auto* definition = control->parameterDefinition)
        {
            maximum = juce::jmin (maximum, definition->maximum);
            minimum = juce::jmax (minimum, definition->minimum);
            step = step == XControlBaseComponent::C_notSetStep ? definition->step : juce::jmax (step, definition->step);
        }

        const bool isButton = dynamic_cast<XControlMiniButtonComponent*> (control) != nullptr;
        const int rounds = control->toAllDevices ? dspDevices.size() : 1;

        for (int round = 0; round < rounds; ++round)
        {
            for (auto* identity : control->dspParameters)
            {
                if (config->writePosition > lastStart)
                    break;

                const auto device = control->toAllDevices ? (juce::uint64) dspDevices.getUnchecked (round) : identity->XgetDevicePhysicalID();

                // Binding to all devices has already given the control one identity per device:
                // a round writes the identities of its own device only, or every device would
                // get each record once per device.
                if (control->toAllDevices && identity->XgetDevicePhysicalID() != device)
                    continue;

                auto* record = config->image + config->writePosition;
                xputBigEndian (record, device, 8);
                xputBigEndian (record + 8, identity->XgetModulePermID(), 2);
                record[10] = identity->XgetDSPModType();
                XUtility::XfillCharArrayWithString (reinterpret_cast<char*> (record + 11), C_moduleNameBytes,
                                                    identity->XgetModuleDefinitionName());
                record[19] = identity->XgetDSPChannelID();
                record[20] = identity->XgetDSPAuxID();
                record[21] = identity->XgetDSPParamID();
                xputBigEndian (record + 22, (juce::uint32) maximum, 4);
                xputBigEndian (record + 26, (juce::uint32) minimum, 4);
                xputBigEndian (record + 30, (juce::uint32) step, 4);
                xputBigEndian (record + 34, (juce::uint32) control->targetValue, 4);
                record[38] = control->controllerID;
                record[39] = isButton ? control->reverse : 0;
                advance();
            }
        }
    }

    return true;
}
