#include "model/system/XSystemLink.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/export/XDxfDocWriter.h"

const juce::String XSystemLink::C_cableIDTag { " CABLE=\"" };
const juce::String XSystemLink::C_cableTypeTag { " CABLE_TYPE=\"" };
const juce::String XSystemLink::C_cableLengthTag { " CABLE_LENGTH=\"" };
const juce::String XSystemLink::C_cableDescTag { " CABLE_DESC=\"" };
const juce::String XSystemLink::C_cableColorTag { " CABLE_COLOR=\"" };

//==============================================================================
void XSystemLink::XobjectInitialize()
{
    cableID = XUtility::C_stringEmpty;
    cableType = XUtility::C_stringEmpty;
    cableLength = XUtility::C_stringEmpty;
    cableDescription = XUtility::C_stringEmpty;
    cableColour = XUtility::C_stringEmpty;
    XLink::XobjectInitialize();
}

void XSystemLink::XobjectClone (XBaseObject* target, bool flag)
{
    XLink::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XSystemLink*> (target);

    if (copy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSystemLink::XobjectClone: Invalid object type!");
        return;
    }

    copy->cableID = cableID;
    copy->cableType = cableType;
    copy->cableLength = cableLength;
    copy->cableDescription = cableDescription;
    copy->cableColour = cableColour;
}

//==============================================================================
// XML

bool XSystemLink::XloadXMLAttribute (juce::XmlElement* element)
{
    XLink::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    // Exact, case-sensitive names; an absent attribute is the empty text.
    cableID = element->getStringAttribute ("CABLE");
    cableType = element->getStringAttribute ("CABLE_TYPE");
    cableLength = element->getStringAttribute ("CABLE_LENGTH");
    cableDescription = element->getStringAttribute ("CABLE_DESC");
    cableColour = element->getStringAttribute ("CABLE_COLOR");
    return true;
}

bool XSystemLink::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XLink::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const std::pair<const juce::String*, const juce::String*> texts[] =
    {
        { &C_cableIDTag, &cableID }, { &C_cableTypeTag, &cableType }, { &C_cableLengthTag, &cableLength },
        { &C_cableDescTag, &cableDescription }, { &C_cableColorTag, &cableColour }
    };

    for (const auto& [tag, text] : texts)
        if (text->isNotEmpty()
            && ! XXMLUtility::XappendText (stream, *tag + XXMLUtility::XconvertTextForXML (*text) + C_endQuote))
            return false;

    return true;
}

bool XSystemLink::xupdateCableElement (juce::OutputStream* stream, const char* elementName, bool flag2, bool flag3)
{
    const juce::String name (elementName);

    return XXMLUtility::XappendText (stream, "\n<" + name)
        && XBaseObject::XupdateXML (stream, false, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + name + ">");
}

//==============================================================================
// Properties

bool XSystemLink::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool flag2)
{
    XLink::XloadPropertyAttributes (list, editing, flag2);

    const bool readOnly = ! editing;
    list.XaddPropertyData (QueltaPropertyIDCableID, readOnly, juce::var (cableID));
    list.XaddPropertyData (QueltaPropertyIDCableType, readOnly, juce::var (cableType));
    list.XaddPropertyData (QueltaPropertyIDCableLength, readOnly, juce::var (cableLength));
    list.XaddPropertyData (QueltaPropertyIDCableDescription, readOnly, juce::var (cableDescription));
    list.XaddPropertyData (QueltaPropertyIDCableColour, readOnly, juce::var (cableColour));
    return true;
}

bool XSystemLink::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XLink::XupdatePropertyAttributes (id, value))
        return true;

    switch (id)
    {
        case QueltaPropertyIDCableID:           cableID = value.toString(); break;
        case QueltaPropertyIDCableType:         cableType = value.toString(); break;
        case QueltaPropertyIDCableLength:       cableLength = value.toString(); break;
        case QueltaPropertyIDCableDescription:  cableDescription = value.toString(); break;

        case QueltaPropertyIDCableColour:
            cableColour = value.toString();

            // The default names are never stored: empty is the default cable colour.
            if (cableColour == XUtility::C_transparentColourName || cableColour == XUtility::C_defaultColourName)
                cableColour = XUtility::C_stringEmpty;
            break;

        default:
            return false;
    }

    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// DXF

juce::String XSystemLink::XgetDXFLabel() const
{
    juce::String text;

    if (cableType.isNotEmpty())
        text = cableType;

    if (cableID.isNotEmpty())
    {
        if (text.isNotEmpty())
            text << " ";

        text << "ID:" << cableID;
    }

    return text;
}

int XSystemLink::XgetDXFLabelWidth (int numCharacters) noexcept
{
    // 4.7 is not exact in binary: 3 characters must give 15 (14.1 + 1), 5 give 24 and 9 give 43.
    return (int) ((double) numCharacters * 4.7 + 1.0);
}

juce::uint32 XSystemLink::XgetDXFColour() const
{
    if (cableColour.isEmpty())
        return C_defaultCableColour;

    return juce::Colours::findColourForName (cableColour, juce::Colours::transparentBlack).getARGB();
}

bool XSystemLink::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* first, juce::Point<int>* second,
                                      unsigned int& handle, unsigned int)
{
    XLink::XprintDXFAttribute (stream, first, second, handle, XgetDXFColour());

    const auto text = XgetDXFLabel();

    if (text.isEmpty())
        return true;

    const auto& writer = XDxfDocWriter::C_SingletonDXF;
    const int w = XgetDXFLabelWidth (text.length());

    // The label sits on the side the cable leaves to: towards its first bend, or towards its
    // end when it runs straight (a cable without bends keeps no meaningful bend X).
    const int towardsX = bendCount > 0 ? bendX[0] : endX;
    const int left = startX < towardsX ? writer.originX + startX + 2 : writer.originX + startX - w - 2;
    const int top = writer.originY - startY - 1;

    XDxfDocWriter::XwriteFillRectangle (stream, handle, { left, top }, w, 6, 0, 0xFFFF00);
    XDxfDocWriter::XwriteString (stream, handle, text, { left + 1, top }, w, 6, 5.0f,
                                 QueltaDXFStringAlignmentMiddleLeft, 0);
    return true;
}

//==============================================================================
// Bill of material

void XSystemLink::XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                                bool newItem, int& itemNumber, int& subNumber)
{
    if (record == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSystemLink::XfillBOMList: null bomData");
        return;
    }

    // References, not copies: the row shows the cable's texts as long as the cable lives.
    record->wireType = &cableType;
    record->cableID = &cableID;
    record->cableLength = &cableLength;
    record->description = &cableDescription;
    XLink::XfillBOMList (record, addToList, added, list, newItem, itemNumber, subNumber);
}
