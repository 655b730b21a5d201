#include "gui/dialogs/XZuvovazDocumentDataDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/containers/XDocumentContainer.h"
#include "model/project/XProjectContainer.h"

namespace
{
    constexpr int C_projectRows = 5;
    constexpr int C_numRows = 8;
    constexpr int C_rowLabels[C_numRows] = { 403, 404, 401, 405, 406, 407, 408, 409 };

    /** The model text of each row (project rows first). */
    juce::String* xtext (XProjectContainer* project, XDocumentContainer* document, int row)
    {
        if (row < C_projectRows)
        {
            if (project == nullptr)
                return nullptr;

            juce::String* texts[] = { &project->companyName, &project->companyAddress, &project->author,
                                      &project->projectDescription, &project->note };
            return texts[row];
        }

        if (document == nullptr)
            return nullptr;

        juce::String* texts[] = { &document->documentTitle, &document->documentNumber, &document->documentDate };
        return texts[row - C_projectRows];
    }
}

//==============================================================================
XZuvovazDocumentDataScreen::XZuvovazDocumentDataScreen()
{
    const juce::Font large (XLookAndFeel::C_fontSizeLarge);

    for (int row = 0; row < C_numRows; ++row)
    {
        auto* label = labels.add (new juce::Label ({}, XLabelText::XgetText (C_rowLabels[row])));
        label->setJustificationType (juce::Justification::centredRight);
        label->setFont (large);
        label->setColour (juce::Label::textColourId, XGUIConstant::C_dialogScreenTextColour);
        label->setInterceptsMouseClicks (false, false);
        addChildComponent (label);

        auto* editor = editors.add (new XTextEditor());
        const auto multiLine = row == 1 || row == 4;   // address and notes
        editor->setMultiLine (multiLine);
        editor->setReturnKeyStartsNewLine (multiLine);
        editor->setFont (large);
        editor->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        editor->setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
        addChildComponent (editor);
    }

    setSize (500, 400);
}

XZuvovazDocumentDataScreen::~XZuvovazDocumentDataScreen()
{
    project = nullptr;
    document = nullptr;
}

void XZuvovazDocumentDataScreen::XsetupScreen (XProjectContainer* projectIn, XDocumentContainer* documentIn)
{
    project = projectIn;
    document = documentIn;
    projectTop = 10;
    documentTop = project != nullptr ? 295 : 10;

    for (int row = 0; row < C_numRows; ++row)
    {
        auto* text = xtext (project, document, row);
        labels[row]->setVisible (text != nullptr);
        editors[row]->setVisible (text != nullptr);
        editors[row]->setText (text != nullptr ? *text : juce::String(), false);
    }

    const auto height = project != nullptr && document != nullptr ? 410 : project != nullptr ? 285 : document != nullptr ? 125 : 0;
    setSize (getWidth(), height);
    resized();
}

bool XZuvovazDocumentDataScreen::XacceptScreen()
{
    bool projectChanged = false, documentChanged = false;

    for (int row = 0; row < C_numRows; ++row)
        if (auto* text = xtext (project, document, row); text != nullptr && *text != editors[row]->getText())
        {
            *text = editors[row]->getText();
            (row < C_projectRows ? projectChanged : documentChanged) = true;
        }

    if (projectChanged)
        project->XpropagateParentModifiedState (true);

    if (document != nullptr && (documentChanged || projectChanged))
        document->XpropagateParentModifiedState (true);

    return projectChanged || documentChanged;
}

void XZuvovazDocumentDataScreen::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    auto group = [&g, w] (int top, int height, const juce::String& title)
    {
        g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
        g.drawRoundedRectangle (50.0f, (float) top, (float) (w - 100), (float) height, 5.0f, 1.0f);
        g.setColour (XGUIConstant::C_dialogScreenGroupTextColour);
        g.setFont (XLookAndFeel::C_fontSizeMedium);
        g.drawText (title, 55, top + 2, 400, 15, juce::Justification::centredLeft, true);
    };

    if (project != nullptr)
        group (projectTop, 275, XLabelText::XgetText (410));

    if (document != nullptr)
        group (documentTop, 105, XLabelText::XgetText (394));
}

void XZuvovazDocumentDataScreen::resized()
{
    const auto w = getWidth();
    const int tops[] = { projectTop + 20, projectTop + 45, projectTop + 120, projectTop + 145, projectTop + 170,
                         documentTop + 20, documentTop + 45, documentTop + 70 };
    const int heights[] = { 20, 70, 20, 20, 100, 20, 20, 20 };

    // The captions end at 190, 120 wide; a caption of the language that needs more takes the
    // room left of them, inside the group's frame (from 55), and only beyond that moves the
    // editors right.
    int captionWidth = 120;

    for (auto* label : labels)
        captionWidth = juce::jmax (captionWidth, XLookAndFeel::XtextLabelWidth (*label, 120));

    const auto captionRight = juce::jmax (190, 55 + captionWidth);

    for (int row = 0; row < C_numRows; ++row)
    {
        labels[row]->setBounds (captionRight - captionWidth, tops[row], captionWidth, heights[row]);
        editors[row]->setBounds (captionRight + 5, tops[row], w - 70 - captionRight - 5, heights[row]);
    }
}

//==============================================================================
XZuvovazDocumentDataDialog* XZuvovazDocumentDataDialog::C_Singleton = nullptr;
XZuvovazDocumentDataScreen* XZuvovazDocumentDataDialog::C_documentScreen = nullptr;
XScrollWindow* XZuvovazDocumentDataDialog::C_documentScroll = nullptr;

XZuvovazDocumentDataDialog* XZuvovazDocumentDataDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovazDocumentDataDialog();

    return C_Singleton;
}

void XZuvovazDocumentDataDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XZuvovazDocumentDataDialog::XZuvovazDocumentDataDialog()
{
    C_documentScreen = new XZuvovazDocumentDataScreen();
    C_documentScroll = new XScrollWindow();
    C_documentScroll->setViewedComponent (C_documentScreen, false);
    addAndMakeVisible (C_documentScroll);

    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    setSize (630, 490);
}

XZuvovazDocumentDataDialog::~XZuvovazDocumentDataDialog()
{
    C_documentScroll->setViewedComponent (nullptr, false);
    delete C_documentScreen;
    delete C_documentScroll;
    C_documentScreen = nullptr;
    C_documentScroll = nullptr;
}

void XZuvovazDocumentDataDialog::XsetupDialog (XProjectContainer* projectIn, XDocumentContainer* documentIn)
{
    project = projectIn;
    document = documentIn;
    C_documentScreen->XsetupScreen (projectIn, documentIn);
}

void XZuvovazDocumentDataDialog::XdetachObjects()
{
    if (auto* window = XModalDialog::XfindDialogWindow (this))
    {
        window->clearContentComponent();
        window->exitModalState (0);
    }

    XsetupDialog (nullptr, nullptr);
}

void XZuvovazDocumentDataDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        C_documentScreen->XacceptScreen();
        XendDialog (1);
    }
    else if (button == &cancelButton)
    {
        XendDialog (0);
    }
}

void XZuvovazDocumentDataDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovazDocumentDataDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto c = (w - 4) / 2;
    C_documentScroll->setSize (w - 4, h - 54);
    C_documentScreen->setSize (w < 504 ? 480 : w - 24, C_documentScreen->getHeight());

    // 80 apart about the middle, each at least 70 and as wide as its text needs.
    const auto okWidth = XLookAndFeel::XtextButtonWidth (okButton, 30, 70);
    okButton.setBounds (c - 40 - okWidth, h - 39, okWidth, 30);
    cancelButton.setBounds (c + 40, h - 39, XLookAndFeel::XtextButtonWidth (cancelButton, 30, 70), 30);
}
