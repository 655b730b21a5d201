#include "editors/document/XDocumentEditor.h"

#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/dialogs/XZuvovazDocumentDataDialog.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/containers/XDocumentContainer.h"
#include "model/project/XProjectContainer.h"

namespace
{
    constexpr int C_titleLabel = 396;
    constexpr int C_numberLabel = 397;
    constexpr int C_authorLabel = 401;
    constexpr int C_dateLabel = 398;
    constexpr int C_documentDetailsLabel = 573;
    constexpr int C_documentDataTitleLabel = 105;
}

XDocumentEditor::XDocumentEditor (XBaseContainer* container)
    : XBaseEditor (container)
{
}

XDocumentEditor::~XDocumentEditor()
{
    XModalDialog::XremoveDialogResultListener (this);

    // The dialog keeps plain pointers: one still open on this editor's document, or on the
    // project this editor draws, must not write into it after the editor (and possibly the
    // document) is gone.
    if (auto* dialog = XZuvovazDocumentDataDialog::C_Singleton; dialog != nullptr && dataContainer != nullptr)
    {
        auto* document = dynamic_cast<XDocumentContainer*> (dataContainer);
        auto* drawnProject = dynamic_cast<XProjectContainer*> (dataContainer);

        if ((document != nullptr && dialog->XgetDocument() == document) || (drawnProject != nullptr && dialog->XgetProject() == drawnProject))
            dialog->XdetachObjects();
    }
}

bool XDocumentEditor::XisInsideTitleBlock (int x, int y) const noexcept
{
    return x > getWidth() - C_titleBlockWidth && y > getHeight() - C_titleBlockHeight;
}

void XDocumentEditor::paint (juce::Graphics& g)
{
    XSelectableDisplay::paint (g);

    const auto W = printMode && dataContainer != nullptr ? dataContainer->containerWidth : getWidth();
    const auto H = printMode && dataContainer != nullptr ? dataContainer->containerHeight : getHeight();
    const juce::Rectangle<int> block (W - C_titleBlockWidth, H - C_titleBlockHeight, C_titleBlockWidth, C_titleBlockHeight);

    g.setColour (juce::Colours::white);
    g.fillRect (block);
    g.setColour (juce::Colours::grey);
    g.fillRect (block.withHeight (15));
    g.drawRect (block, 5);

    for (int rowY : { H - 80, H - 60, H - 40, H - 20 })
        g.fillRect (W - C_titleBlockWidth, rowY - 1, C_titleBlockWidth, 2);

    g.setFont (XLookAndFeel::C_fontSizeSmall);
    const int labels[] = { C_titleLabel, C_numberLabel, C_authorLabel, C_dateLabel };

    for (int i = 0; i < 4; ++i)
        g.drawText (XLabelText::XgetText (labels[i]), W - 295, H - 80 + i * 20, 50, 15, juce::Justification::centredLeft, true);

    auto* document = dynamic_cast<XDocumentContainer*> (dataContainer);

    if (document == nullptr || project == nullptr)
        return;

    juce::String company, address, author;
    project->XgetTitleBlockTexts (company, address, author);

    g.setColour (juce::Colours::black);
    g.setFont (XLookAndFeel::C_fontSizeTitle);
    g.drawText (company, W - 295, H - 180, 290, 25, juce::Justification::centred, true);
    g.setFont (XLookAndFeel::C_fontSizeLarge);
    g.drawFittedText (address, W - 295, H - 150, 290, 65, juce::Justification::centred, 5, 0.0f);

    const juce::String values[] = { document->documentTitle, document->documentNumber, author, document->documentDate };

    for (int i = 0; i < 4; ++i)
        g.drawText (values[i], W - 240, H - 80 + i * 20, 230, 15, juce::Justification::centredLeft, true);
}

bool XDocumentEditor::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    if (! XBaseEditor::XloadPropertyAttributes (list, flag1, flag2))
        return false;

    list.XaddPropertyData ((QueltaPropertyID) C_documentDetailsProperty, false, XLabelText::XgetText (C_documentDetailsLabel));
    return true;
}

bool XDocumentEditor::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XBaseEditor::XupdatePropertyAttributes (id, value))
    {
        repaint();
        return true;
    }

    if ((int) id == C_documentDetailsProperty)
        XopenDocumentDataDialog();

    return false;
}

void XDocumentEditor::XopenDocumentDataDialog()
{
    // Without a project or a document the dialog still opens, with only the sections it has.
    auto* dialog = XZuvovazDocumentDataDialog::XgetInstance();
    dialog->XsetupDialog (project, dynamic_cast<XDocumentContainer*> (dataContainer));
    XModalDialog::XaddDialogResultListener (this);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (C_documentDataTitleLabel), true, false, C_documentDataDialogType);
}

void XDocumentEditor::XmodalDialogResultCallback (int dialogType, int)
{
    XModalDialog::XremoveDialogResultListener (this);

    if (dialogType == C_documentDataDialogType)
        repaint();
}

void XDocumentEditor::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (editing && XisInsideTitleBlock (event.x, event.y))
        XopenDocumentDataDialog();
}

void XDocumentEditor::XguiComponentEndMoveResizeRequestHandler()
{
    XBaseEditor::XguiComponentEndMoveResizeRequestHandler();

    if (auto* document = dynamic_cast<XDocumentContainer*> (dataContainer); document != nullptr && project != nullptr)
        document->XresizeDocumentContainerBasedOnChild();
}
