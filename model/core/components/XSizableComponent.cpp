#include "model/core/components/XSizableComponent.h"
#include "model/core/components/XWebText.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/core/containers/XUndoableContainer.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XLogger.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

//==============================================================================
// Initialisation and cloning

void XSizableComponent::XobjectInitialize()
{
    x = 0;
    y = 0;
    width = C_initialSize;
    height = C_initialSize;
    componentColour = C_blackColourName;
    textColour = C_whiteColourName;
    borderColour = C_darkGreyColourName;
    fontSize = C_defaultFontSize;

    XComponent::XobjectInitialize();

    pasteTargets = 0;
}

XComponent* XSizableComponent::XgetContainerComponent()
{
    return xgetParentComponent();
}

void XSizableComponent::XtriggerSizableComponentDataModelUpdatedCallback()
{
    sendChangeMessage();
}

void XSizableComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XComponent::XobjectClone (target, flag);

    auto* sizable = dynamic_cast<XSizableComponent*> (target);

    if (sizable == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSizableComponent::XobjectClone: Invalid object type!");
        return;
    }

    sizable->x = x;
    sizable->y = y;
    sizable->width = width;
    sizable->height = height;
    sizable->componentColour = componentColour;
    sizable->textColour = textColour;
    sizable->borderColour = borderColour;
    sizable->fontSize = fontSize;
    sizable->pasteTargets = pasteTargets;
}

void XSizableComponent::XgetComponentColourName (juce::String& component, juce::String& border, juce::String& text) const
{
    component = componentColour;
    border = borderColour;
    text = textColour;
}

juce::uint32 XSizableComponent::XgetColourRGB (const juce::String& colourName)
{
    for (int i = 0; i < XUtility::C_numColours; ++i)
        if (colourName.equalsIgnoreCase (XUtility::C_colourNameString[(size_t) i]))
            return XUtility::C_colourARGB[(size_t) i] & 0x00FFFFFFu;

    return 0x00FFFFFFu;
}

//==============================================================================
// XML

bool XSizableComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const auto writeNonZero = [stream] (const juce::String& tag, int value)
    {
        return value == 0 || xwriteAttribute (stream, tag, juce::String (value));
    };

    // Colour names are written escaped like every other text: a name typed into the property
    // grid could hold a quote.
    const auto writeText = [stream] (const juce::String& tag, const juce::String& text)
    {
        return text.isEmpty() || xwriteAttribute (stream, tag, XXMLUtility::XconvertTextForXML (text));
    };

    if (! (writeNonZero (C_compXTag, x) && writeNonZero (C_compYTag, y)
           && writeNonZero (C_compWidthTag, width) && writeNonZero (C_compHeightTag, height)))
        return false;

    if (! (writeText (C_compColorTag, componentColour) && writeText (C_compBorderColorTag, borderColour)
           && writeText (C_compTextColorTag, textColour)))
        return false;

    if (fontSize != C_defaultFontSize && ! xwriteAttribute (stream, C_compFontSizeTag, juce::String (fontSize)))
        return false;

    if (auto* container = dynamic_cast<XBaseContainer*> (this))
    {
        if (! XXMLUtility::XappendText (stream, XBaseContainer::C_containerWidthTag + juce::String (container->containerWidth)
                                                    + XBaseContainer::C_endQuoteTag))
            return false;

        if (! XXMLUtility::XappendText (stream, XBaseContainer::C_containerHeightTag + juce::String (container->containerHeight)
                                                    + XBaseContainer::C_endQuoteTag))
            return false;
    }

    return true;
}

bool XSizableComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XBaseObject::XupdateXML (stream, false, flag2, flag3))
        return false;

    if (auto* container = dynamic_cast<XBaseContainer*> (this))
        return container->XupdateContainerXML (stream, flag1, flag2, flag3);

    return true;
}

bool XSizableComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XComponent::XloadXMLAttribute (element))
        return false;

    // A project holds many of these: their attributes are found in one walk.
    enum { xAt, yAt, widthAt, heightAt, componentColourAt, borderColourAt, textColourAt, fontSizeAt,
           containerWidthAt, containerHeightAt, numNames };
    static constexpr const char* names[numNames] = { "X", "Y", "WIDTH", "HEIGHT", "COMP_COLOR", "BORDER_COLOR",
                                                     "TEXT_COLOR", "F_SIZE", "CONTAINER_WIDTH", "CONTAINER_HEIGHT" };

    const juce::String* found[numNames];
    XAttributeReader::XfindTexts (*element, names, numNames, found);

    auto textOr = [&found] (int at, const juce::String& fallback) { return found[at] != nullptr ? *found[at] : fallback; };

    x = XAttributeReader::XintOf (found[xAt]);
    y = XAttributeReader::XintOf (found[yAt]);
    width = XAttributeReader::XintOf (found[widthAt]);
    height = XAttributeReader::XintOf (found[heightAt]);
    componentColour = textOr (componentColourAt, C_blackColourName);
    borderColour = textOr (borderColourAt, C_darkGreyColourName);
    textColour = textOr (textColourAt, C_whiteColourName);
    fontSize = XAttributeReader::XintOf (found[fontSizeAt], C_defaultFontSize);

    if (auto* container = dynamic_cast<XBaseContainer*> (this))
    {
        // Stored straight into the fields: loading tells no listener about a size change.
        container->containerWidth = XAttributeReader::XintOf (found[containerWidthAt]);
        container->containerHeight = XAttributeReader::XintOf (found[containerHeightAt]);
    }

    return true;
}

bool XSizableComponent::XloadXML (juce::XmlElement* element)
{
    auto* undoable = dynamic_cast<XUndoableContainer*> (this);

    // Children created by the load must not land in the undo buffer.
    if (undoable != nullptr)
        undoable->loading = true;

    bool result = XloadXMLAttribute (element);

    if (result)
        if (auto* container = dynamic_cast<XBaseContainer*> (this))
            result = container->XloadContainerXML (element);

    if (undoable != nullptr)
        undoable->loading = false;

    return result;
}

//==============================================================================
// Properties

bool XSizableComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XComponent::XloadPropertyAttributes (list, flag1, flag2);

    const bool readOnly = ! (flag1 && flag2 && ! nonEditable);

    list.XaddPropertyData (QueltaPropertyIDX, readOnly, juce::var (x));
    list.XaddPropertyData (QueltaPropertyIDY, readOnly, juce::var (y));
    list.XaddPropertyData (QueltaPropertyIDWidth, readOnly, juce::var (width));
    list.XaddPropertyData (QueltaPropertyIDHeight, readOnly, juce::var (height));
    list.XaddPropertyData (QueltaPropertyIDTextColour, readOnly, juce::var (textColour));
    list.XaddPropertyData (QueltaPropertyIDBorderColour, readOnly, juce::var (borderColour));
    list.XaddPropertyData (QueltaPropertyIDObjectColour, readOnly, juce::var (componentColour));
    list.XaddPropertyData (QueltaPropertyIDFontSize, readOnly, juce::var (fontSize));
    return true;
}

bool XSizableComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XComponent::XupdatePropertyAttributes (id, value))
        return true;

    const auto snapped = [&value] { return ((int) value / C_positionGrid) * C_positionGrid; };
    auto* container = dynamic_cast<XBaseContainer*> (containerComponent);

    switch ((int) id)
    {
        case QueltaPropertyIDX:
        case QueltaPropertyIDY:
        {
            if (container == nullptr)
                return false;

            const bool horizontal = (id == QueltaPropertyIDX);
            const int limit = horizontal ? container->containerWidth : container->containerHeight;
            const int extent = horizontal ? width : height;
            const int v = snapped();

            if (v < 0 || v > limit)
                return false;

            (horizontal ? x : y) = (v + extent <= limit) ? v : limit - extent;
            break;
        }

        case QueltaPropertyIDWidth:
        case QueltaPropertyIDHeight:
        {
            if (container == nullptr)
                return false;

            const bool horizontal = (id == QueltaPropertyIDWidth);
            const int limit = horizontal ? container->containerWidth : container->containerHeight;
            const int position = horizontal ? x : y;
            const int v = snapped();

            if (v < 0 || v > limit)
                return false;

            const int size = (position + v <= limit) ? v : limit - position;
            (horizontal ? width : height) = juce::jlimit (C_minimumSize, C_maximumSize, size);
            break;
        }

        case QueltaPropertyIDObjectColour:
        case QueltaPropertyIDBorderColour:
        case QueltaPropertyIDTextColour:
        {
            auto text = value.toString();

            if (text == XUtility::C_defaultColourName)
                text = (id == QueltaPropertyIDObjectColour) ? C_blackColourName
                     : (id == QueltaPropertyIDBorderColour) ? C_darkGreyColourName
                                                            : C_whiteColourName;

            (id == QueltaPropertyIDObjectColour ? componentColour
             : id == QueltaPropertyIDBorderColour ? borderColour
                                                  : textColour) = text;
            break;
        }

        case QueltaPropertyIDFontSize:
            fontSize = (int) value;
            break;

        default:
            return false;
    }

    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// DXF

bool XSizableComponent::XprintDXF (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                   unsigned int& handle)
{
    if (! XprintDXFAttribute (stream, origin, extent, handle, XDxfDocWriter::C_noColour))
        return false;

    if (auto* container = dynamic_cast<XBaseContainer*> (this))
        if (container->ownPage)
            return container->XprintContainerDXF (stream, origin, extent, handle);

    return true;
}

bool XSizableComponent::XgetDXFBoxAppearance (juce::uint32& fillColour, juce::String& label, int& labelXOffset)
{
    fillColour = 0x808080;
    label = {};
    labelXOffset = 0;
    return true;
}

juce::String XSizableComponent::XgetDXFSlotLabel (int slot)
{
    switch (slot)
    {
        case 32: return "Action Trigger";
        case 34: return "Netowrk Voltage";
        case 33: return "Netowrk Logic";
        case 31: return "Dante";
        default: return "S" + juce::String (slot);
    }
}

bool XSizableComponent::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin,
                                            juce::Point<int>*, unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return true;

    const juce::Point<int> corner (x + origin->x, origin->y - y);
    const auto outline = XgetColourRGB (borderColour);

    juce::uint32 fill = 0x808080;
    juce::String label;
    int labelXOffset = 0;

    if (auto* container = dynamic_cast<XBaseContainer*> (this))
    {
        // A container printed on its own page shows its children instead of a box.
        if (container->ownPage)
            return true;

        fill = 0xC0C0C0;
    }
    else if (! XgetDXFBoxAppearance (fill, label, labelXOffset))
    {
        return true;
    }

    XDxfDocWriter::XwriteFillRectangle (stream, handle, corner, width, height, C_boxCornerRadius, fill);
    XDxfDocWriter::XwriteRectangle (stream, handle, corner, width, height, C_boxCornerRadius, outline);

    if (label.isNotEmpty())
        XDxfDocWriter::XwriteString (stream, handle, label, { corner.x + labelXOffset, origin->y - y - 15 },
                                     width - 15, height - 15, (float) (fontSize - 4),
                                     QueltaDXFStringAlignmentMiddleCentre, 0xFFFFFF);

    return true;
}

//==============================================================================
// Web panels

bool XSizableComponent::XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                           XWebParameterMap&, int&, int&)
{
    if (htmlStream == nullptr || scriptStream == nullptr || definition == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSizableComponent::XgenerateWebFiles: null file stream! Abort!");
        return false;
    }

    XWebText::Xwrite (scriptStream, XWebText::XcommonObjectFields (x, y, width, height, fontSize, componentColour,
                                                                   borderColour, textColour));
    return true;
}

bool XSizableComponent::XgenerateWebConfigFiles (juce::OutputStream*, XWebParameterMap&)
{
    return true;
}
