#include "network/protocols/generic/XGenericParameterIDDescription.h"
#include "network/protocols/generic/XGenericDescriptionText.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

namespace
{
    /** Converts the default text by the data type and hands the typed value to append, whose
        overload chooses the attribute's type code. */
    template <typename Appender>
    void xappendTypedDefault (int dataType, const juce::String& text, Appender&& append)
    {
        switch (dataType)
        {
            case X_BINARY:
            {
                const auto bytes = XGenericParameterIDDescription::XparseBinaryDefault (text);
                append (static_cast<const juce::uint8*> (bytes.getData()), (juce::uint32) bytes.getSize());
                break;
            }

            // atoi keeps the low bits of what it reads, so "300" makes the byte 0x2C.
            case X_UINT8:   append ((juce::uint8)  XUtility::XparseLow32 (text)); break;
            case X_UINT16:  append ((juce::uint16) XUtility::XparseLow32 (text)); break;
            case X_UINT32:  append ((juce::uint32) XUtility::XparseLow32 (text)); break;
            case X_UINT64:  append ((juce::uint64) XUtility::XparseUInt64 (text)); break;
            case X_INT8:    append ((juce::int8)   XUtility::XparseLow32 (text)); break;
            case X_INT16:   append ((juce::int16)  XUtility::XparseLow32 (text)); break;
            case X_INT32:   append ((juce::int32)  XUtility::XparseLow32 (text)); break;
            case X_INT64:   append ((juce::int64)  XUtility::XparseInt64 (text)); break;
            case X_DOUBLE:  append (XUtility::XparseDouble (text)); break;
            case X_BOOL:    append (XUtility::XparseInt (text) == 1); break;
            case X_STRING:  append (text); break;
            case X_FLOAT:   append ((float) XUtility::XparseDouble (text)); break;
            default:        break;
        }
    }
}

//==============================================================================
int XGenericParameterIDDescription::XloadXML (const juce::XmlElement* element)
{
    if (element == nullptr)
        return parameterID;

    parameterID = XGenericDescriptionText::XreadInt (*element, "ID", -1);
    dataType = XGenericDescriptionText::XreadInt (*element, "PARAM_ID_D_TYPE", X_INVALID);
    name = element->getStringAttribute ("NAME");
    defaultValue = element->getStringAttribute ("DEFAULT");
    return parameterID;
}

bool XGenericParameterIDDescription::XupdateXML (juce::OutputStream* stream, const juce::String& tagName) const
{
    return XXMLUtility::XappendText (stream, "\n<" + tagName)
        && XXMLUtility::XwriteAttribute (stream, "ID", juce::String (parameterID))
        && XXMLUtility::XwriteAttribute (stream, "PARAM_ID_D_TYPE", juce::String (dataType))
        && XXMLUtility::XwriteAttribute (stream, "NAME", XXMLUtility::XconvertTextForXML (name))
        && XXMLUtility::XwriteAttribute (stream, "DEFAULT", XXMLUtility::XconvertTextForXML (defaultValue))
        && XXMLUtility::XappendText (stream, "></" + tagName + ">");
}

//==============================================================================
void XGenericParameterIDDescription::XappendKeyAttribute (XDSPGenericParameterID& identity) const
{
    xappendTypedDefault (dataType, defaultValue, [&identity] (auto... value) { identity.XaddKeyAttr (value...); });
}

void XGenericParameterIDDescription::XappendDeviceAttribute (XDeviceGenericParameterID& identity) const
{
    xappendTypedDefault (dataType, defaultValue, [&identity] (auto... value) { identity.XaddDeviceAttr (value...); });
}

juce::MemoryBlock XGenericParameterIDDescription::XparseBinaryDefault (const juce::String& text)
{
    if (text.isEmpty())
    {
        const juce::uint8 zero = 0;
        return juce::MemoryBlock (&zero, 1);
    }

    return XGenericDescriptionText::XreadHexBytes (text, true);
}
