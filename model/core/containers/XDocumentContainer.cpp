#include "model/core/containers/XDocumentContainer.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/text/XLabelText.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"

const juce::String XDocumentContainer::C_docTitleTag { " DOC_TITLE=\"" };
const juce::String XDocumentContainer::C_docNumberTag { " DOC_NUMBER=\"" };
const juce::String XDocumentContainer::C_docDateTag { " DOC_DATE=\"" };

namespace
{
    constexpr unsigned int C_black = 0xFF000000u;

    // Title block geometry, in drawing units from the frame's lower right corner.
    constexpr int C_blockWidth = 300;
    constexpr int C_blockHeight = 200;
    constexpr int C_rowYs[] = { 80, 60, 40, 20 };

    constexpr int C_titleLabel = 396;
    constexpr int C_numberLabel = 397;
    constexpr int C_dateLabel = 398;
    constexpr int C_authorLabel = 401;

    /** Parent chains are short; this only stops a corrupted chain from looping. */
    constexpr int C_maxParentChainLength = 1024;
}

//==============================================================================
// Children

void XDocumentContainer::XaddChild (XBaseObject* child)
{
    XUndoableContainer::XaddChild (child);

    // While a load adds its children the document is resized once at the end (the same final
    // size as after every add): a resize looks at every child, so doing it per child would make
    // opening a large project quadratic.
    if (loading)
        childAddedWhileLoading = true;
    else if (bulkAddDepth > 0)
        childAddedInBulk = true;
    else
        XresizeDocumentContainerBasedOnChild();
}

XDocumentContainer::XBulkAdd::XBulkAdd (XDocumentContainer& target)
    : document (target)
{
    ++document.bulkAddDepth;
}

XDocumentContainer::XBulkAdd::~XBulkAdd()
{
    if (--document.bulkAddDepth > 0)
        return;

    if (document.childAddedInBulk && ! document.loading)
        document.xfitToAddedChildren();
    else if (document.childAddedInBulk)
        document.childAddedWhileLoading = true;

    document.childAddedInBulk = false;
}

void XDocumentContainer::XcontainerClone (XBaseContainer* target)
{
    if (auto* document = dynamic_cast<XDocumentContainer*> (target))
    {
        const XBulkAdd bulk (*document);
        XUndoableContainer::XcontainerClone (target);
        return;
    }

    XUndoableContainer::XcontainerClone (target);
}

bool XDocumentContainer::XloadXML (juce::XmlElement* element)
{
    childAddedWhileLoading = false;
    const bool result = XUndoableContainer::XloadXML (element);
    xfinishLoadResize();
    return result;
}

void XDocumentContainer::xfinishLoadResize()
{
    if (childAddedWhileLoading)
        XresizeDocumentContainerBasedOnChild();

    childAddedWhileLoading = false;
}

void XDocumentContainer::XremoveChild (XBaseObject* child)
{
    XUndoableContainer::XremoveChild (child);
    XresizeDocumentContainerBasedOnChild();
}

void XDocumentContainer::XresizeDocumentContainerBasedOnChild()
{
    // Positions and sizes come from files: summed in 64 bits so that extreme values cannot
    // overflow, and the result kept within int.
    juce::int64 right = 0;
    juce::int64 bottom = 0;

    for (auto* child : children)
    {
        if (auto* sizable = dynamic_cast<XSizableComponent*> (child))
        {
            right = juce::jmax (right, (juce::int64) sizable->x + sizable->width);
            bottom = juce::jmax (bottom, (juce::int64) sizable->y + sizable->height);
        }
    }

    const auto limit = [] (juce::int64 value) { return (int) juce::jmin (value, (juce::int64) std::numeric_limits<int>::max()); };
    XsetContainerSize (juce::jmax (minimumWidth, limit (right + C_rightMargin)),
                       juce::jmax (minimumHeight, limit (bottom + C_bottomMargin)));
}

//==============================================================================
// XML

bool XDocumentContainer::XloadXMLAttribute (juce::XmlElement* element)
{
    XUndoableContainer::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    documentTitle = element->getStringAttribute ("DOC_TITLE");
    documentNumber = element->getStringAttribute ("DOC_NUMBER");
    documentDate = element->getStringAttribute ("DOC_DATE");
    return true;
}

bool XDocumentContainer::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XUndoableContainer::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const auto writeText = [stream] (const juce::String& tag, const juce::String& text)
    {
        return text.isEmpty() || xwriteAttribute (stream, tag, XXMLUtility::XconvertTextForXML (text));
    };

    return writeText (C_docTitleTag, documentTitle)
        && writeText (C_docNumberTag, documentNumber)
        && writeText (C_docDateTag, documentDate);
}

//==============================================================================
// Properties

bool XDocumentContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XUndoableContainer::XloadPropertyAttributes (list, flag1, flag2);

    for (auto id : { QueltaPropertyIDComponentID, QueltaPropertyIDName, QueltaPropertyIDX, QueltaPropertyIDY,
                     QueltaPropertyIDWidth, QueltaPropertyIDHeight, QueltaPropertyIDObjectColour,
                     QueltaPropertyIDBorderColour, QueltaPropertyIDTextColour, QueltaPropertyIDFontSize })
        list.XremovePropertyData (id);

    const bool readOnly = ! flag1;
    list.XaddPropertyData (QueltaPropertyIDTitle, readOnly, juce::var (documentTitle));
    list.XaddPropertyData (QueltaPropertyIDNumber, readOnly, juce::var (documentNumber));
    list.XaddPropertyData (QueltaPropertyIDDate, readOnly, juce::var (documentDate));
    return true;
}

bool XDocumentContainer::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XUndoableContainer::XupdatePropertyAttributes (id, value))
        return true;

    switch ((int) id)
    {
        case QueltaPropertyIDTitle:   documentTitle = value.toString(); break;
        case QueltaPropertyIDNumber:  documentNumber = value.toString(); break;
        case QueltaPropertyIDDate:    documentDate = value.toString(); break;
        default:                      return false;
    }

    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// DXF

bool XDocumentContainer::XprintDXF (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                    unsigned int& handle)
{
    if (! XprintDXFAttribute (stream, origin, extent, handle, C_black))
        return false;

    if (ownPage)
        return XprintContainerDXF (stream, origin, extent, handle);

    return true;
}

bool XDocumentContainer::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin,
                                             juce::Point<int>* extent, unsigned int& handle, unsigned int)
{
    XUndoableContainer::XprintDXFAttribute (stream, origin, extent, handle, C_black);

    if (origin == nullptr)
        return true;

    const int x0 = origin->x;
    const int y0 = origin->y;
    const int w = containerWidth;
    const int h = containerHeight;

    // The caller's origin moves to the frame's top: children printed after this sit inside it.
    origin->y = y0 + h;

    const int blockX = x0 + w - C_blockWidth;

    XDxfDocWriter::XwriteRectangle (stream, handle, { x0, y0 + h }, w, h, 0, C_black);
    XDxfDocWriter::XwriteRectangle (stream, handle, { blockX, y0 + C_blockHeight }, C_blockWidth, C_blockHeight, 0, C_black);

    for (auto rowY : C_rowYs)
        XDxfDocWriter::XwriteLine (stream, handle, { blockX, y0 + rowY }, { x0 + w, y0 + rowY }, C_black);

    const int captionIDs[] = { C_titleLabel, C_numberLabel, C_authorLabel, C_dateLabel };

    for (int i = 0; i < 4; ++i)
        XDxfDocWriter::XwriteString (stream, handle, XLabelText::XgetText (captionIDs[i]), { x0 + w - 295, y0 + C_rowYs[i] },
                                     50, 20, 7.0f, QueltaDXFStringAlignmentMiddleLeft, C_black);

    // The project's texts, from the first object up the chain that has them.
    juce::String company, address, author;
    bool found = false;
    const XBaseObject* object = this;

    for (int steps = 0; object != nullptr && ! found && steps < C_maxParentChainLength; ++steps)
    {
        found = object->XgetTitleBlockTexts (company, address, author);
        object = object->parent;
    }

    if (! found)
        return true;

    XDxfDocWriter::XwriteString (stream, handle, company, { x0 + w - 295, y0 + 200 }, 290, 30, 10.0f,
                                 QueltaDXFStringAlignmentMiddleCentre, C_black);
    XDxfDocWriter::XwriteString (stream, handle, address, { x0 + w - 295, y0 + 170 }, 290, 90, 8.0f,
                                 QueltaDXFStringAlignmentMiddleCentre, C_black);

    const juce::String values[] = { documentTitle, documentNumber, author, documentDate };

    for (int i = 0; i < 4; ++i)
        XDxfDocWriter::XwriteString (stream, handle, values[i], { x0 + w - 240, y0 + C_rowYs[i] }, 235, 20, 8.0f,
                                     QueltaDXFStringAlignmentMiddleLeft, C_black);

    return true;
}
