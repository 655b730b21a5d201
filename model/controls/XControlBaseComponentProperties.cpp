// The property-grid rows that all controls share: the binding rows by kind and the UI range.

#include "model/controls/XControlBaseComponent.h"
#include "model/controls/XControlPropertyRows.h"
#include "model/project/XProjectContainer.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/devices/XDSPBaseDevice.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"

using Row = XControlPropertyRows;

namespace
{
    /** The project holding the control: the walk stops at an object without a parent or at a
        parent that is not a component. */
    XProjectContainer* xprojectOf (const XBaseObject* object)
    {
        for (auto* o = object; o != nullptr; o = dynamic_cast<const XComponent*> (o->parent))
            if (auto* project = dynamic_cast<const XProjectContainer*> (o))
                return const_cast<XProjectContainer*> (project);

        return nullptr;
    }

    juce::String xdeviceName (XProjectContainer& project, juce::uint16 deviceID)
    {
        return deviceID == 0 ? juce::String() : project.XgetChildComponentName (deviceID);
    }

    bool xwarn (int messageID)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (messageID));
        return false;
    }
}

bool XControlBaseComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XSizableComponent::XloadPropertyAttributes (list, editing, dragAndDrop);

    const bool notEditing = ! (editing && dragAndDrop);
    const bool locked = notEditing || nonEditable;
    const bool superUser = XSystemSetting::C_Singleton.SUPER_USER;
    auto* project = xprojectOf (this);
    auto* first = dspParameters.isEmpty() ? nullptr : dspParameters.getFirst();

    if (controlType == 1 && project != nullptr)
    {
        if (auto* own = dynamic_cast<XDSPQueltaParameterID*> (first))
        {
            const auto device = own->XgetDeviceProjectPermID();
            const auto module = own->XgetModulePermID();
            const auto parameter = own->XgetDSPParamID();
            const auto parameterText = project->XgetProjectDeviceModuleParamName (device, module, parameter)
                                       + " (" + juce::String ((int) parameter) + ")";

            if (xisPresetButton())
            {
                list.XaddPropertyData (Row::C_moduleType, true, (int) own->XgetDSPModType());
                list.XaddPropertyData (Row::C_parameterName, true, parameterText);
                list.XaddPropertyData (Row::C_deviceName, true, xdeviceName (*project, device));
                list.XaddPropertyData (Row::C_moduleName, true, project->XgetProjectDeviceModuleName (device, module)
                                                                + " (" + juce::String ((int) module) + ")");
                list.XaddPropertyData (Row::C_channel, true, (int) own->XgetDSPChannelID() + 1);
                list.XaddPropertyData (Row::C_aux, true, (int) own->XgetDSPAuxID() + 1);
            }
            else
            {
                list.XaddPropertyData (Row::C_moduleType, true, (int) own->XgetDSPModType());
                list.XaddPropertyData (Row::C_parameterName, true, parameterText);
                juce::StringArray entries;

                for (auto* parameterID : dspParameters)
                    if (auto* entry = dynamic_cast<XDSPQueltaParameterID*> (parameterID))
                    {
                        auto* dsp = dynamic_cast<XDSPBaseDevice*> (project->XgetChildComponent (entry->XgetDeviceProjectPermID()));
                        entries.add (xdeviceName (*project, entry->XgetDeviceProjectPermID()) + "\n  "
                                     + (dsp != nullptr ? dsp->XgetDSPModuleName (entry->XgetModulePermID()) : juce::String())
                                     + " (" + juce::String ((int) entry->XgetModulePermID()) + "): Ch "
                                     + juce::String ((int) entry->XgetDSPChannelID() + 1) + " Aux "
                                     + juce::String ((int) entry->XgetDSPAuxID() + 1));
                    }

                list.XaddPropertyData (Row::C_controlList, false, juce::var (entries));
            }
        }
    }
    else if (controlType == 2)
    {
        if (auto* third = dynamic_cast<XDSP3rdPartyParameterID*> (first))
        {
            list.XaddPropertyData (Row::C_decimals, locked, third->numOfDecimals + 1);
            list.XaddPropertyData (Row::C_displayUnit, locked, third->displayUnit);
            list.XaddPropertyData (Row::C_description3rd, locked, third->XgetParameterDescriptionName());
            list.XaddPropertyData (Row::C_deviceIP, locked, third->deviceIP);
            list.XaddPropertyData (Row::C_port, locked, third->port);
            list.XaddPropertyData (Row::C_transport, locked, third->transport + 1);

            if (third->transport == 0)
                list.XaddPropertyData (Row::C_keepConnected, locked, third->keepTCPConnection);

            list.XaddPropertyData (Row::C_periodicRead, locked, third->periodicRead);
        }
    }
    else if (controlType == 3 || controlType == 4)
    {
        auto* generic = dynamic_cast<XDSPGenericParameterID*> (first);

        if (generic != nullptr && dspParameters.size() == 1 && controlType == 4)
        {
            list.XaddPropertyData (Row::C_decimals, locked, generic->displayDecimals + 1);
            list.XaddPropertyData (Row::C_displayUnit, locked, generic->displayUnit);
            list.XaddPropertyData (Row::C_description, locked, controlDescription);
            list.XaddPropertyData (Row::C_nonControllable, locked, nonControllable);
            list.XaddPropertyData (Row::C_luaObjectName, locked,
                                   generic->XgetNumOfKeyAttr() > 0 && generic->XgetKeyAttrType (0) == 12
                                       ? generic->XgetKeyAttrValueText (0) : juce::String ("Unknown object name"));

            if (project != nullptr)
                list.XaddPropertyData (Row::C_deviceName, true, xdeviceName (*project, generic->XgetDeviceProjectPermID()));
        }
        else if (generic != nullptr && project != nullptr && dspParameters.size() == 1)
        {
            list.XaddPropertyData (Row::C_decimals, ! superUser, generic->displayDecimals + 1);
            list.XaddPropertyData (Row::C_displayUnit, ! superUser, generic->displayUnit);
            list.XaddPropertyData (Row::C_deviceName, true, xdeviceName (*project, generic->XgetDeviceProjectPermID()));
            list.XaddPropertyData (Row::C_description, ! superUser, controlDescription);

            if (superUser)
            {
                list.XaddPropertyData (Row::C_deviceIP, locked, generic->deviceIP);
                list.XaddPropertyData (Row::C_periodicRead, locked, generic->periodicRead);
                list.XaddPropertyData (Row::C_networkDelay, locked, networkDelay);
                list.XaddPropertyData (Row::C_nonControllable, locked, nonControllable);
            }
        }
        else if (generic != nullptr && project != nullptr && dspParameters.size() >= 2)
        {
            const bool rowRule = controlType == 4 ? locked : ! superUser;
            list.XaddPropertyData (Row::C_decimals, rowRule, generic->displayDecimals + 1);
            list.XaddPropertyData (Row::C_displayUnit, rowRule, generic->displayUnit);
            juce::StringArray entries;

            for (auto* parameterID : dspParameters)
                if (auto* entry = dynamic_cast<XDSPGenericParameterID*> (parameterID))
                    entries.add (xdeviceName (*project, entry->XgetDeviceProjectPermID()) + "\n  " + entry->XgetParameterDescriptionName());

            list.XaddPropertyData (Row::C_controlList, false, juce::var (entries));
        }
    }

    int shownMax = uiMax, shownMin = uiMin, shownStep = uiStep;

    if (parameterDefinition != nullptr)
    {
        shownMax = juce::jmin (shownMax, parameterDefinition->maximum);
        shownMin = juce::jmax (shownMin, parameterDefinition->minimum);

        if (uiStep == C_notSetStep || uiStep < parameterDefinition->step)
            shownStep = parameterDefinition->step;
    }

    list.XaddPropertyData (Row::C_showUnit, notEditing, showUnit);
    list.XaddPropertyData (Row::C_uiMax, notEditing, XgetDSPDisplayStirngFromDisplayRawValue (shownMax));
    list.XaddPropertyData (Row::C_uiMin, notEditing, XgetDSPDisplayStirngFromDisplayRawValue (shownMin));
    list.XaddPropertyData (Row::C_uiStep, notEditing, XgetDSPDisplayStirngFromDisplayRawValue (shownStep));
    return true;
}

bool XControlBaseComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XSizableComponent::XupdatePropertyAttributes (id, value))
        return true;

    auto changed = [this]
    {
        XpropagateParentModifiedState (true);
        return true;
    };

    auto* first = dspParameters.isEmpty() ? nullptr : dspParameters.getFirst();
    auto* third = controlType == 2 ? dynamic_cast<XDSP3rdPartyParameterID*> (first) : nullptr;
    auto* generic = (controlType == 3 || controlType == 4) ? dynamic_cast<XDSPGenericParameterID*> (first) : nullptr;

    auto number = [this, &value] (int& raw)
    {
        const auto text = value.toString();

        if (! XUtility::XisDoubleNumberString (text))
            return false;

        raw = XconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck (text.getDoubleValue());
        return true;
    };

    switch ((int) id)
    {
        case (int) Row::C_controlList:
        {
            const int index = (int) value;

            if (dspParameters.size() < 2 || ! juce::isPositiveAndBelow (index, dspParameters.size()))
                return false;

            if (! XremoveDSPParameter (dspParameters[index]))
                return xwarn (63);

            XupdateDSPParameterCache();
            return changed();
        }

        case (int) Row::C_uiMax:
        {
            int raw = 0;

            if (! number (raw) || raw == uiMax)
                return false;

            if (raw <= uiMin)
                return xwarn (145);

            uiMax = raw;
            xupdateLuaControlParameterMaxMinFromUI();
            return changed();
        }

        case (int) Row::C_uiMin:
        {
            int raw = 0;

            if (! number (raw) || raw == uiMin)
                return false;

            if (raw >= uiMax)
                return xwarn (146);

            uiMin = raw;
            xupdateLuaControlParameterMaxMinFromUI();
            return changed();
        }

        case (int) Row::C_uiStep:
        {
            int raw = 0;

            if (! number (raw) || raw == uiStep)
                return false;

            uiStep = raw;
            return changed();
        }

        case (int) Row::C_showUnit:
            if ((bool) value == showUnit)
                return false;

            showUnit = (bool) value;
            xforceUpdateDisplayString();
            return changed();

        case (int) Row::C_description3rd:
            if (third == nullptr)
                return false;

            third->XsetParameterDescriptionName (value.toString());
            return changed();

        case (int) Row::C_deviceIP:
        {
            if (third == nullptr && generic == nullptr)
                return false;

            const auto text = value.toString();

            if (XUtility::XconvertStringToIPAddress (text) == 0)
                return xwarn (53);

            if (third != nullptr)
                third->deviceIP = text;
            else
                generic->deviceIP = text;

            return changed();
        }

        case (int) Row::C_port:
        {
            if (third == nullptr)
                return false;

            const int port = (int) value;

            if (port == third->port)
                return false;

            if (port < 1 || port > 65535)
                return xwarn (143);

            third->port = port;
            return changed();
        }

        case (int) Row::C_transport:
            if (third == nullptr || (int) value - 1 == third->transport)
                return false;

            third->transport = (int) value - 1;
            return changed();

        case (int) Row::C_keepConnected:
            if (third == nullptr || (bool) value == third->keepTCPConnection)
                return false;

            third->keepTCPConnection = (bool) value;
            return changed();

        case (int) Row::C_periodicRead:
            if (third != nullptr && (bool) value != third->periodicRead)
            {
                third->periodicRead = (bool) value;
                return changed();
            }

            if (controlType == 3 && generic != nullptr && (bool) value != generic->periodicRead)
            {
                generic->periodicRead = (bool) value;
                return changed();
            }

            return false;

        case (int) Row::C_decimals:
            if ((third == nullptr && generic == nullptr) || (int) value > 5)
                return false;

            (third != nullptr ? third->numOfDecimals : generic->displayDecimals) = (int) value - 1;
            return changed();

        case (int) Row::C_displayUnit:
        {
            if (third == nullptr && generic == nullptr)
                return false;

            bool unitChanged = false;

            if (third != nullptr)
            {
                third->XsetDisplayUnit (value.toString(), unitChanged);
                displayString = third->XconvertUIRawToUIString (displayRawValue) + (showUnit ? third->displayUnit : juce::String());
            }
            else
            {
                generic->XsetDisplayUnit (value.toString(), unitChanged);
                displayString = generic->XconvertUIRawToUIString (displayRawValue) + (showUnit ? generic->displayUnit : juce::String());
            }

            return changed();
        }

        case (int) Row::C_networkDelay:
            if ((int) value == networkDelay)
                return false;

            networkDelay = (int) value;
            return changed();

        case (int) Row::C_nonControllable:
            if ((bool) value == nonControllable)
                return false;

            nonControllable = (bool) value;
            return changed();

        case (int) Row::C_description:
            if (controlType != 3 && controlType != 4)
                return false;

            controlDescription = value.toString();
            return changed();

        case (int) Row::C_luaObjectName:
            if (controlType != 4 || generic == nullptr || ! generic->XreplaceKeyAttr (0, value.toString()))
                return false;

            return changed();

        default:
            return false;
    }
}

//==============================================================================
// The action value of the kinds that send one

void XControlBaseComponent::xaddActionValueRow (XPropertyDataList& list, bool readOnly)
{
    const auto shown = XgetDSPDisplayStirngFromDisplayRawValue (targetValue);
    const auto& names = XgetParameterStringList();

    if (names.isEmpty())
    {
        list.XaddPropertyData ((QueltaPropertyID) 26, readOnly, shown);
        return;
    }

    list.XsetPropertyOptions ((QueltaPropertyID) 27, names,
                              parameterDefinition != nullptr ? parameterDefinition->choiceIdentifiers : C_emptyValueArray);
    list.XaddPropertyData ((QueltaPropertyID) 27, readOnly, shown);
}

bool XControlBaseComponent::xapplyActionValueText (const juce::var& value)
{
    const auto text = value.toString();

    if (! XUtility::XisDoubleNumberString (text))
        return false;

    const int raw = XconvertDisplayDoubleToDisplayRawValue (text.getDoubleValue());

    if (raw == targetValue)
        return false;

    targetValue = raw;
    return true;
}

bool XControlBaseComponent::xapplyActionValueChoice (const juce::var& value)
{
    const int index = XgetParameterStringList().indexOf (value.toString());
    const auto& values = parameterDefinition != nullptr ? parameterDefinition->choiceIdentifiers : C_emptyValueArray;

    if (! juce::isPositiveAndBelow (index, values.size()) || values[index] <= 0 || values[index] - 1 == targetValue)
        return false;

    targetValue = values[index] - 1;
    return true;
}
