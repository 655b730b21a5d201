#include "model/processor/XDSPData.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/XControlDSPProxyRegistry.h"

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

XControlDSPProxy* XDSPData::XgetProxy (juce::uint64 device) const
{
    auto copy = *this;
    copy.deviceID = device;
    auto id = copy.XgetParameterID();
    return XControlDSPProxyRegistry::XfindProxy ((juce::int64) device, id.get());
}

bool XDSPData::XsaveParamValueXML (juce::uint64 device, juce::XmlElement& element) const
{
    auto* proxy = XgetProxy (device);

    if (proxy == nullptr)
        return false;

    const auto value = proxy->XgetCurrentValue();

    if (value.isBinaryData())
        element.setAttribute ("V", XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary).toUpperCase());
    else
        element.setAttribute ("V", juce::String ((juce::int64) value));

    return true;
}

bool XDSPData::XconvertPresetValue (const juce::String& text, juce::var& value, juce::String& reason) const
{
    auto* module = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (moduleName));
    auto* definition = module != nullptr ? module->XgetParameter (p) : nullptr;

    if (definition == nullptr)
    {
        reason = "no parameter " + juce::String ((int) p) + " of module " + moduleName;
        return false;
    }

    const auto trimmed = text.trim();

    if (definition->valueType == QueltaValueDataTypeBinary)
    {
        if (trimmed.length() % 2 != 0 || ! trimmed.containsOnly ("0123456789abcdefABCDEF"))
        {
            reason = "not hexadecimal bytes: \"" + trimmed.substring (0, 40) + "\"";
            return false;
        }

        juce::MemoryBlock bytes;
        bytes.loadFromHexString (trimmed.substring (0, 2 * C_maxBinaryBytes));

        if (trimmed.length() > 2 * C_maxBinaryBytes)
            XLogger::Xlog (XLogLevelWarning, "XDSPData->XconvertPresetValue: " + moduleName + " value cut to "
                                                 + juce::String (C_maxBinaryBytes) + " bytes");

        value = std::move (bytes);
        return true;
    }

    const bool negative = trimmed.startsWithChar ('-');
    const auto digits = negative ? trimmed.substring (1) : trimmed;

    if (digits.isEmpty() || ! digits.containsOnly ("0123456789") || digits.length() > 10)
    {
        reason = "not a whole number: \"" + trimmed.substring (0, 40) + "\"";
        return false;
    }

    const auto number = negative ? -digits.getLargeIntValue() : digits.getLargeIntValue();
    const auto low = juce::jmin (definition->minimum, definition->maximum);
    const auto high = juce::jmax (definition->minimum, definition->maximum);
    const auto clamped = juce::jlimit ((juce::int64) low, (juce::int64) high, number);

    if (clamped != number)
        XLogger::Xlog (XLogLevelWarning, "XDSPData->XconvertPresetValue: " + moduleName + " P " + juce::String ((int) p) + " value "
                                             + juce::String (number) + " outside " + juce::String (low) + " to " + juce::String (high)
                                             + "; clamped to " + juce::String (clamped));

    value = (int) clamped;
    return true;
}

void XDSPData::XControlValue (XControlDSPProxy& proxy, const juce::var& value, int pacingMs)
{
    proxy.XwaitForPendingUpdate();
    const auto current = proxy.XgetCurrentValue();

    // A number and a block of bytes compare equal as toolkit values; they are not the same value.
    if (current.isBinaryData() != value.isBinaryData() || current != value)
    {
        auto copy = value;
        proxy.XupdateNetwork (copy, false, 0);
    }

    if (pacingMs > 0)
        juce::Thread::sleep (pacingMs);
}
