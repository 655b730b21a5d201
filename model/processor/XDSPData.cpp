#include "model/processor/XDSPData.h"

#include "foundation/XLogger.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

namespace
{
    /** The attribute as an integer within [low, high]; false when missing, not a number or
        outside. */
    bool xreadNumber (const juce::XmlElement& element, const char* name, int low, int high, int& value)
    {
        const auto text = element.getStringAttribute (name).trim();

        if (text.isEmpty() || ! text.containsOnly ("-0123456789") || text.length() > 10)
            return false;

        const auto number = text.getLargeIntValue();

        if (number < low || number > high)
            return false;

        value = (int) number;
        return true;
    }
}

bool XDSPData::XloadXML (const juce::XmlElement& element)
{
    int ch = 0, proc = 2, type = 1, mid = 0, perm = 0, mt = 0, cc = 0, aa = 0, pp = 0, access = 1;

    const bool ok = xreadNumber (element, "CH", 0, 255, ch)
                 && xreadNumber (element, "MID", 0, 65535, mid)
                 && xreadNumber (element, "MT", 0, 255, mt)
                 && xreadNumber (element, "C", 0, 255, cc)
                 && xreadNumber (element, "A", 0, 255, aa)
                 && xreadNumber (element, "P", 0, 255, pp)
                 && (! element.hasAttribute ("COR_PROC_T") || xreadNumber (element, "COR_PROC_T", 0, 15, proc))
                 && (! element.hasAttribute ("DSP_TYPE") || xreadNumber (element, "DSP_TYPE", 0, 15, type))
                 && (! element.hasAttribute ("DEVICE_PERM_ID") || xreadNumber (element, "DEVICE_PERM_ID", 0, 65535, perm))
                 && (! element.hasAttribute ("RW") || xreadNumber (element, "RW", 0, 15, access));

    const auto name = element.getStringAttribute ("MN");

    if (! ok || name.isEmpty() || name.length() > 32 || ! XDSPQueltaParameterID::XisValidControlStringName (name))
    {
        XLogger::Xlog (XLogLevelError, "XDSPData->XloadXML: skipped an item with a missing or out-of-range value: "
                                           + element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).substring (0, 200));
        return false;
    }

    channelIndex = (juce::uint8) ch;
    processType = proc;
    dspType = type;
    moduleName = name;
    moduleID = (juce::uint16) mid;
    devicePermID = (juce::uint16) perm;
    moduleType = (juce::uint8) mt;
    c = (juce::uint8) cc;
    a = (juce::uint8) aa;
    p = (juce::uint8) pp;
    rw = access;
    return true;
}

std::unique_ptr<XDSPQueltaParameterID> XDSPData::XgetParameterID() const
{
    auto id = std::make_unique<XDSPQueltaParameterID>();
    id->XsetDSPType ((QueltaDSPType) dspType);
    id->XsetDevoziProcessType ((XDevoziProcessType) processType);
    id->XsetModuleDefinitionName (moduleName);
    id->XsetModulePermID (moduleID);
    id->XsetDeviceProjectPermID (devicePermID);
    id->XsetDSPModType (moduleType);
    id->XsetDSPChannelID (c);
    id->XsetDSPAuxID (a);
    id->XsetDSPParamID (p);
    id->XsetDevicePhysicalID (deviceID);
    id->XupdateQueltaControlString();
    id->XregenerateParamKey();
    id->XregenerateProxyKey();
    return id;
}
