#pragma once

#include "editors/base/XBaseEditor.h"
#include "foundation/dialogs/XModalDialogResultListener.h"

/**
    The editor of a document (the system drawing, a DSP or control-logic schematic): the base
    editor plus the drawing's title block in the bottom-right corner of the page (300 x 200),
    a "Document Details" row in the property grid, the document data dialog opened from that
    row or a double-click on the title block, and a document that grows after every move or
    resize so that nothing lies under the title block.

    Message thread only.

    @see XBaseEditor, XProjectEditor
*/
class XDocumentEditor : public XBaseEditor,
                        public XModalDialogResultListener
{
public:
    explicit XDocumentEditor (XBaseContainer* container);
    ~XDocumentEditor() override;

    void XguiComponentEndMoveResizeRequestHandler() override;
    void paint (juce::Graphics& g) override;

    /** The container's rows, then the "Document Details" action row (property 159). */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** Offered to the container first; property 159 opens the document data dialog. */
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    void XmodalDialogResultCallback (int dialogType, int result) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    /** Whether an editor point lies inside the title block (strictly inside its left and top edges). */
    bool XisInsideTitleBlock (int x, int y) const noexcept;

    /** Opens the document data dialog. */
    virtual void XopenDocumentDataDialog();

    static constexpr int C_titleBlockWidth = 300;
    static constexpr int C_titleBlockHeight = 200;
    static constexpr int C_documentDetailsProperty = 159;
    static constexpr int C_documentDataDialogType = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDocumentEditor)
};
