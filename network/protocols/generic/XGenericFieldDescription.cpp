#include "network/protocols/generic/XGenericFieldDescription.h"
#include "network/protocols/generic/XGenericDescriptionText.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

namespace
{
    template <typename ValueType>
    juce::MemoryBlock xbytesOf (ValueType value)
    {
        return juce::MemoryBlock (&value, sizeof (ValueType));
    }
}

//==============================================================================
// Proxy part
//==============================================================================

void XGenericProxyFieldDescription::XloadXML (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    for (auto* entry : element->getChildIterator())
    {
        if (! entry->getTagName().equalsIgnoreCase ("HARDCODE_PARAM_ID"))
            continue;

        const int keyNumber = XGenericDescriptionText::XreadInt (*entry, "PARAM_KEY_NUM", -1);
        const int valueWidth = XGenericDescriptionText::XreadInt (*entry, "VALUE_WIDTH", -1);
        const int type = XGenericDescriptionText::XreadInt (*entry, "FIELD_D_TYPE", X_FIELD_UNKNOW_TYPE);
        const auto text = entry->getStringAttribute ("HARDCODED_VALUE");

        if (text.isEmpty())
            continue;

        juce::MemoryBlock bytes;

        if (XGenericFieldDescription::XisStringType (type))
        {
            // A text shorter than its declared width gives only the bytes it has.
            const auto textBytes = XGenericDescriptionText::XtextBytes (text);

            if (valueWidth > 0)
                bytes.append (textBytes.getData(), juce::jmin ((size_t) valueWidth, textBytes.getSize()));
        }
        else
        {
            bytes = XGenericDescriptionText::XreadHexBytes (text, true);
        }

        if (keyNumber < 0 || bytes.getSize() < 1)
            continue;

        keyNumbers.add (keyNumber);
        values.add (bytes);
        widths.add ((int) bytes.getSize());
        dataTypes.add (type);
    }
}

bool XGenericProxyFieldDescription::XupdateXML (juce::OutputStream* stream) const
{
    if (! XXMLUtility::XappendText (stream, "\n<FIELD_PROXY>"))
        return false;

    for (int i = 0; i < keyNumbers.size(); ++i)
    {
        const auto& value = values.getReference (i);
        const auto valueText = XGenericFieldDescription::XisStringType (dataTypes[i])
                                   ? XXMLUtility::XconvertTextForXML (XGenericDescriptionText::XtextOfBytes (value))
                                   : XGenericDescriptionText::XformatHexBytes (value);

        if (! XXMLUtility::XappendText (stream, "\n<HARDCODE_PARAM_ID")
            || ! XXMLUtility::XwriteAttribute (stream, "PARAM_KEY_NUM", juce::String (keyNumbers[i]))
            || ! XXMLUtility::XwriteAttribute (stream, "FIELD_D_TYPE", juce::String (dataTypes[i]))
            || ! XXMLUtility::XwriteAttribute (stream, "HARDCODED_VALUE", valueText)
            || ! XXMLUtility::XwriteAttribute (stream, "VALUE_WIDTH", juce::String (widths[i]))
            || ! XXMLUtility::XappendText (stream, "></HARDCODE_PARAM_ID>"))
            return false;
    }

    return XXMLUtility::XappendText (stream, "\n</FIELD_PROXY>");
}

//==============================================================================
// Field
//==============================================================================

XGenericFieldDescription::XGenericFieldDescription() = default;
XGenericFieldDescription::~XGenericFieldDescription() = default;

void XGenericFieldDescription::XloadXML (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    using T = XGenericDescriptionText;

    fieldNumber = (juce::uint8) T::XreadInt (*element, "ID", 0);
    isKey = T::XreadFlag (*element, "IS_KEY");
    isDeviceKey = T::XreadFlag (*element, "IS_DEVICE_KEY");
    isValue = T::XreadFlag (*element, "IS_VALUE");
    isProxy = T::XreadFlag (*element, "IS_PROXY");
    isDynamicUDPPort = T::XreadFlag (*element, "IS_DYNAMIC_UDP_PORT");
    isSequenceNumber = T::XreadFlag (*element, "IS_SEQUENCE_NUMBER");
    paramNum = (juce::int8) T::XreadInt (*element, "PARAM_NUM", -1);

    width = T::XreadInt (*element, "WIDTH", -1);
    isLittleEndian = T::XreadFlag (*element, "BYTE_ORDER_LE");
    isFixedWidth = width > 0;

    writeTerminator = T::XreadFlag (*element, "WRITE_TERM");
    readTerminator = T::XreadFlag (*element, "READ_TERM");
    terminatorByte = T::XreadHexByte (element->getStringAttribute ("TERM_BYTE"));

    XsetStringFormat (element->getStringAttribute ("STR_FORMAT"));
    dataType = T::XreadInt (*element, "FIELD_D_TYPE", X_FIELD_UNKNOW_TYPE);
    decimals = T::XreadInt (*element, "VALUE_NUM_DEC", 0);
    checksumKind = T::XreadInt (*element, "CS_TYPE", X_CHECKSUM_ADDITIVE);
    checksumIncluded = T::XreadFlag (*element, "CS_REQ");
    validate = T::XreadFlag (*element, "VALIDATE");
    stringLookupTableID = T::XreadInt (*element, "STRING_LOOKUP_TABLE", -1);
    stringLookupTable = nullptr;

    definedValueText = element->getStringAttribute ("DEFINED_V");
    definedValue.reset();
    hasDefinedValue = false;

    if (definedValueText.isNotEmpty())
        XsetupDataValue (juce::String (definedValueText));

    proxy.reset();

    if (! isProxy)
        return;

    for (auto* child : element->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase ("FIELD_PROXY"))
        {
            proxy = std::make_unique<XGenericProxyFieldDescription>();
            proxy->XloadXML (child);
            break;
        }
    }
}

void XGenericFieldDescription::XsetStringFormat (const juce::String& format)
{
    stringFormat = format;
    numberFormat = XGenericNumberFormat();

    if (format.isNotEmpty() && ! numberFormat.XparseFormat (format))
        XLogger::Xlog (XLogLevelWarning, "XGenericFieldDescription->XsetStringFormat: Format not supported, "
                                         "the plain number is sent instead: " + format);
}

void XGenericFieldDescription::XsetupDataValue (const juce::String& text)
{
    definedValue.reset();

    switch (dataType)
    {
        case X_FIELD_BINARY:
            definedValue = XGenericDescriptionText::XreadHexBytes (text, false);
            break;

        case X_FIELD_UINT8:
        case X_FIELD_INT8:
        case X_FIELD_ASCII_HEX_BYTE:
            definedValue = xbytesOf ((juce::uint8) XUtility::XparseLow32 (text));
            break;

        case X_FIELD_UINT16:
        case X_FIELD_INT16:
            definedValue = xbytesOf ((juce::uint16) XUtility::XparseLow32 (text));
            break;

        case X_FIELD_UINT32:
        case X_FIELD_INT32:
        case X_FIELD_ASCII_INT32:
            definedValue = xbytesOf ((juce::uint32) XUtility::XparseLow32 (text));
            break;

        case X_FIELD_UINT64:
        case X_FIELD_INT64:
            definedValue = xbytesOf ((juce::int64) XUtility::XparseInt64 (text));
            break;

        case X_FIELD_DOUBLE:
        case X_FIELD_ASCII_DOUBLE:
            definedValue = xbytesOf (XUtility::XparseDouble (text));
            break;

        case X_FIELD_FLOAT:
            definedValue = xbytesOf ((float) XUtility::XparseDouble (text));
            break;

        case X_FIELD_BOOL_TRUE_FALSE:
            definedValue = xbytesOf ((juce::int32) (text.equalsIgnoreCase ("TRUE") ? 1 : 0));
            break;

        case X_FIELD_BOOL_YES_NO:
            definedValue = xbytesOf ((juce::int32) (text.equalsIgnoreCase ("YES") ? 1 : 0));
            break;

        case X_FIELD_BOOL_ON_OFF:
            definedValue = xbytesOf ((juce::int32) (text.equalsIgnoreCase ("ON") ? 1 : 0));
            break;

        case X_FIELD_ASCII:
        case X_FIELD_QUOTED_ASCII:
        case X_FIELD_DOUBLE_QUOTED_ASCII:
            definedValue = XGenericDescriptionText::XtextBytes (text);
            break;

        default:
            break;
    }

    hasDefinedValue = definedValue.getSize() > 0;
    definedValueText = hasDefinedValue ? text : juce::String();
}

bool XGenericFieldDescription::XupdateXML (juce::OutputStream* stream) const
{
    auto attribute = [stream] (const char* name, const juce::String& value)
    {
        return XXMLUtility::XwriteAttribute (stream, name, value);
    };

    const bool terminated = XisTextType (dataType) && ! isFixedWidth;

    if (! XXMLUtility::XappendText (stream, "\n<FIELD")
        || ! attribute ("ID", juce::String ((int) fieldNumber))
        || (isKey && ! attribute ("IS_KEY", XXMLUtility::C_strue))
        || (isDeviceKey && ! attribute ("IS_DEVICE_KEY", XXMLUtility::C_strue))
        || (isValue && ! attribute ("IS_VALUE", XXMLUtility::C_strue))
        || (isProxy && ! attribute ("IS_PROXY", XXMLUtility::C_strue))
        || (isDynamicUDPPort && ! attribute ("IS_DYNAMIC_UDP_PORT", XXMLUtility::C_strue))
        || (isSequenceNumber && ! attribute ("IS_SEQUENCE_NUMBER", XXMLUtility::C_strue))
        || ((isKey || isDeviceKey) && paramNum >= 0 && ! attribute ("PARAM_NUM", juce::String ((int) paramNum)))
        || (width != -1 && ! attribute ("WIDTH", juce::String (width)))
        || (isLittleEndian && ! attribute ("BYTE_ORDER_LE", XXMLUtility::C_strue))
        || (terminated && writeTerminator && ! attribute ("WRITE_TERM", XXMLUtility::C_strue))
        || (terminated && readTerminator && ! attribute ("READ_TERM", XXMLUtility::C_strue))
        || (terminated && ! attribute ("TERM_BYTE", XUtility::XformatHexStringData (&terminatorByte, 1)))
        || (stringFormat.isNotEmpty() && ! attribute ("STR_FORMAT", XXMLUtility::XconvertTextForXML (stringFormat)))
        || ! attribute ("FIELD_D_TYPE", juce::String (dataType))
        || (checksumIncluded && ! attribute ("CS_REQ", XXMLUtility::C_strue)))
        return false;

    // The checksum field always names its kind. An included field names it too when it is not
    // the reading default, so that a saved protocol keeps the accumulator each field feeds.
    if ((dataType == X_FIELD_CHECKSUM || checksumKind != X_CHECKSUM_ADDITIVE)
        && ! attribute ("CS_TYPE", juce::String (checksumKind)))
        return false;

    if ((decimals != 0 && ! attribute ("VALUE_NUM_DEC", juce::String (decimals)))
        || (validate && ! attribute ("VALIDATE", XXMLUtility::C_strue))
        || (stringLookupTableID >= 0 && ! attribute ("STRING_LOOKUP_TABLE", juce::String (stringLookupTableID)))
        || (definedValueText.isNotEmpty() && ! attribute ("DEFINED_V", XXMLUtility::XconvertTextForXML (definedValueText)))
        || ! XXMLUtility::XappendText (stream, ">"))
        return false;

    if (isProxy && proxy != nullptr && ! proxy->XupdateXML (stream))
        return false;

    return XXMLUtility::XappendText (stream, "</FIELD>");
}

void XGenericFieldDescription::XcopyFrom (const XGenericFieldDescription& other)
{
    fieldNumber = other.fieldNumber;
    isKey = other.isKey;
    isDeviceKey = other.isDeviceKey;
    isValue = other.isValue;
    isProxy = other.isProxy;
    isDynamicUDPPort = other.isDynamicUDPPort;
    isSequenceNumber = other.isSequenceNumber;
    paramNum = other.paramNum;
    isFixedWidth = other.isFixedWidth;
    width = other.width;
    isLittleEndian = other.isLittleEndian;
    writeTerminator = other.writeTerminator;
    readTerminator = other.readTerminator;
    terminatorByte = other.terminatorByte;
    stringFormat = other.stringFormat;
    numberFormat = other.numberFormat;
    dataType = other.dataType;
    decimals = other.decimals;
    checksumIncluded = other.checksumIncluded;
    checksumKind = other.checksumKind;
    validate = other.validate;
    stringLookupTableID = other.stringLookupTableID;
    stringLookupTable = other.stringLookupTable;
    proxy.reset (other.proxy != nullptr ? new XGenericProxyFieldDescription (*other.proxy) : nullptr);

    definedValue.reset();
    hasDefinedValue = false;
    definedValueText.clear();

    if (other.definedValueText.isNotEmpty())
        XsetupDataValue (other.definedValueText);
}

//==============================================================================
juce::String XGenericFieldDescription::XformatNumberText (juce::int64 value) const
{
    if (isFixedWidth && numberFormat.XisValid())
        return numberFormat.XformatInteger (value);

    return juce::String (value);
}

juce::String XGenericFieldDescription::XformatNumberText (double value) const
{
    if (isFixedWidth && numberFormat.XisValid())
        return numberFormat.XformatDouble (value);

    return juce::String (value);
}
