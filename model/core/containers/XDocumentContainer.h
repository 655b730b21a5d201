#pragma once

#include "model/core/containers/XUndoableContainer.h"

/**
    An undoable container that is a document of its own: opened in an editor, printed as a
    drawing page and described by a title, a number and a date. It grows and shrinks with its
    content: after every added or removed child its size is set so that all children fit with
    a margin (never below the minimum size). That looks at every child, so code that adds many
    children at once (a clone, a project made from devices, a paste) holds an XBulkAdd: its
    adds resize the document once, when it ends, to the size the adds one by one would give.

    The base of the project and of the DSP and control-logic schematics. Subclasses set their
    accepted child elements, kind and flags, and write their own element head and tail.

    Message thread only.

    @see XProjectContainer, XUndoableContainer
*/
class XDocumentContainer : public XUndoableContainer
{
public:
    XDocumentContainer() = default;
    ~XDocumentContainer() override = default;

    //==============================================================================
    /** While it lives, the document's adds leave the resize to its end: one look at the
        children instead of one per add. Scopes nest; the outermost one resizes. */
    class XBulkAdd
    {
    public:
        explicit XBulkAdd (XDocumentContainer& document);
        ~XBulkAdd();

    private:
        XDocumentContainer& document;

        JUCE_DECLARE_NON_COPYABLE (XBulkAdd)
    };

    /** The undoable add, then the document resizes to its children (at the end of a load or of
        an XBulkAdd when one runs). */
    void XaddChild (XBaseObject* child) override;

    /** The children of this document copied into target; a document target resizes once. */
    void XcontainerClone (XBaseContainer* target) override;

    /** The undoable remove, then the document resizes to its children. */
    void XremoveChild (XBaseObject* child) override;
    using XBaseContainer::XremoveChild;

    /** The sizable component's load (attributes and children, undo recording suspended), then
        the resize to the loaded children. */
    bool XloadXML (juce::XmlElement* element) override;

    /** Sets the size so that every sizable child fits with 300 units to the right and 200
        below, never below the minimum size; the listeners hear of a change. */
    void XresizeDocumentContainerBasedOnChild();

    //==============================================================================
    /** The named-component attributes, then DOC_TITLE, DOC_NUMBER, DOC_DATE (empty when absent). */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The named-component attributes, then the three texts, escaped, each only when not empty. */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** Title, Number and Date instead of the geometry and name properties. */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** Title (156), Number (157) or Date (158); the document is modified afterwards. */
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** The frame and title block, then the children when the document has its own page. */
    bool XprintDXF (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                    unsigned int& handle) override;

    /** The document frame and title block, in opaque black whatever colour is passed in. The
        origin point is moved down by the document height, so children printed after it sit
        inside the frame. */
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    //==============================================================================
    juce::String documentTitle;
    juce::String documentNumber;
    juce::String documentDate;
    int minimumWidth = C_defaultMinimumSize;
    int minimumHeight = C_defaultMinimumSize;

    static constexpr int C_defaultMinimumSize = 700;
    static constexpr int C_rightMargin = 300;
    static constexpr int C_bottomMargin = 200;

    static const juce::String C_docTitleTag;
    static const juce::String C_docNumberTag;
    static const juce::String C_docDateTag;

protected:
    /** Resizes once after a load that added children (see XaddChild). */
    void xfinishLoadResize();

    /** The resize at the end of an XBulkAdd: XresizeDocumentContainerBasedOnChild, unless the
        document keeps other rules for the size its adds give. */
    virtual void xfitToAddedChildren()   { XresizeDocumentContainerBasedOnChild(); }

    bool childAddedWhileLoading = false;

private:
    int bulkAddDepth = 0;
    bool childAddedInBulk = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDocumentContainer)
};
