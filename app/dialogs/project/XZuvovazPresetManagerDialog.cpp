#include "app/dialogs/project/XZuvovazPresetManagerDialog.h"

#include "app/dialogs/project/XZuvovazPresetDetailDialog.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogRules.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "model/devices/XBaseDevice.h"
#include "model/devices/XDSPBaseDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"

namespace
{
    constexpr int C_invalidNumberMessage = 86;
    constexpr int C_emptyNameMessage = 87;
    constexpr int C_duplicateNameMessage = 88;
    constexpr int C_deleteQuestion = 91;
    constexpr int C_deleteFailedMessage = 92;
    constexpr int C_copyFailedMessage = 93;
    constexpr int C_beyondSmallDevicesMessage = 262;

    constexpr int C_copyDialogType = 2;
    constexpr int C_detailDialogType = 3;

    enum XRowWidget { nameWidget, muteWidget, detailsWidget, deleteWidget, copyWidget };

    void xwarn (int literal)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (literal));
    }

    /** Runs action on every DSP device of the project in child order; true when none failed.
        called tells whether any device was asked. */
    template <typename Action>
    bool xforEachDSPDevice (XProjectContainer& project, bool& called, Action action)
    {
        bool ok = true;
        called = false;

        for (auto* child : project.XgetChildren())
            if (auto* device = dynamic_cast<XBaseDevice*> (child); device != nullptr && device->XisDSPDevice())
                if (auto* dsp = dynamic_cast<XDSPBaseDevice*> (child))
                {
                    called = true;
                    ok = action (*dsp) && ok;
                }

        return ok;
    }

    juce::String xpresetTitle (int number, const juce::String& name)
    {
        return "(" + juce::String (number + 1) + ") - " + name;
    }
}

//==============================================================================
XZuvovazPresetManagerScreen::XZuvovazPresetManagerScreen()
{
    const juce::Font large (XLookAndFeel::C_fontSizeLarge);

    nameHeader.setText (XLabelText::XgetText (304), juce::dontSendNotification);
    muteHeader.setText (XLabelText::XgetText (305), juce::dontSendNotification);

    for (auto* header : { &nameHeader, &muteHeader })
    {
        header->setJustificationType (juce::Justification::centred);
        header->setFont (large);
        header->setColour (juce::Label::textColourId, juce::Colours::darkgrey);
        addAndMakeVisible (header);
    }

    for (int r = 0; r < C_numRows; ++r)
    {
        auto* row = rows.add (new Row());
        row->label.setText ("Preset " + juce::String (r + 1) + " :", juce::dontSendNotification);
        row->label.setJustificationType (juce::Justification::centredRight);
        row->name.setFont (large);
        row->name.setMultiLine (false);
        row->name.addListener (this);
        row->details.setButtonText (XLabelText::XgetText (552));
        row->remove.setButtonText (XLabelText::XgetText (89));
        row->remove.setColour (juce::TextButton::buttonColourId, juce::Colours::pink);
        row->copy.setButtonText (XLabelText::XgetText (306));

        addAndMakeVisible (row->label);
        addAndMakeVisible (row->name);
        addAndMakeVisible (row->mute);

        for (auto* button : std::initializer_list<juce::Button*> { &row->mute, &row->details, &row->remove, &row->copy })
            button->addListener (this);

        for (auto* button : { &row->details, &row->remove, &row->copy })
            addChildComponent (button);

        xsetRowFree (r, false);
    }

    setSize (XgetNeededWidth(), 5050);
}

XZuvovazPresetManagerScreen::~XZuvovazPresetManagerScreen()
{
    XModalDialog::XremoveDialogResultListener (this);
    project = nullptr;
    presets = nullptr;
}

void XZuvovazPresetManagerScreen::XsetupScreen (XProjectContainer* projectIn, XProjectPresetContainer* container)
{
    project = projectIn;
    presets = container;
    copySource = -1;

    for (int r = 0; r < C_numRows; ++r)
    {
        rows[r]->label.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));

        if (presets != nullptr && presets->XgetProjectPreset ((juce::uint16) r) != nullptr)
            xsetRowOccupied (r);
        else
            xsetRowFree (r, false);
    }

    xcheckCopyStatus();
}

void XZuvovazPresetManagerScreen::xsetRowOccupied (int r)
{
    auto& row = *rows[r];
    auto* preset = presets != nullptr ? presets->XgetProjectPreset ((juce::uint16) r) : nullptr;

    if (preset == nullptr)
        return;

    row.label.setColour (juce::Label::textColourId, juce::Colours::black);
    row.name.setText (preset->name, false);
    row.name.setEnabled (true);
    row.mute.setToggleState (preset->noMute, juce::dontSendNotification);
    row.mute.setEnabled (true);

    for (auto* button : { &row.details, &row.remove, &row.copy })
    {
        button->setVisible (true);
        button->setEnabled (true);
    }
}

void XZuvovazPresetManagerScreen::xsetRowFree (int r, bool buttonsShown)
{
    auto& row = *rows[r];
    row.label.setColour (juce::Label::textColourId, juce::Colours::darkgrey);
    row.name.setText ({}, false);
    row.name.setEnabled (false);
    row.mute.setToggleState (false, juce::dontSendNotification);
    row.mute.setEnabled (false);

    for (auto* button : { &row.details, &row.remove, &row.copy })
    {
        button->setVisible (buttonsShown);
        button->setEnabled (false);
    }
}

void XZuvovazPresetManagerScreen::xrebuildRow (int r)
{
    // After a failed change the row shows what the model holds, not what was tried.
    if (presets != nullptr && presets->XgetProjectPreset ((juce::uint16) r) != nullptr)
        xsetRowOccupied (r);
    else
        xsetRowFree (r, true);

    xcheckCopyStatus();
}

void XZuvovazPresetManagerScreen::xcheckCopyStatus()
{
    juce::StringArray names;

    for (int n = 0; n < C_numRows; ++n)
    {
        const auto* preset = presets != nullptr ? presets->XgetProjectPreset ((juce::uint16) n) : nullptr;
        names.add (preset != nullptr ? (preset->name.isNotEmpty() ? preset->name : juce::String ("-")) : juce::String());
    }

    const auto canCopy = XDialogRules::XcanCopyPreset (names);

    for (int n = 0; n < C_numRows; ++n)
        rows[n]->copy.setEnabled (canCopy && names[n].isNotEmpty());
}

void XZuvovazPresetManagerScreen::xmarkProjectModified()
{
    if (project != nullptr)
        project->XpropagateParentModifiedState (true);
}

int XZuvovazPresetManagerScreen::xfindRow (const juce::Component* widget, int& kind) const
{
    for (int r = 0; r < rows.size(); ++r)
    {
        auto& row = *rows[r];
        const juce::Component* widgets[] = { &row.name, &row.mute, &row.details, &row.remove, &row.copy };

        for (int k = 0; k < 5; ++k)
            if (widgets[k] == widget)
            {
                kind = k;
                return r;
            }
    }

    return -1;
}

void XZuvovazPresetManagerScreen::buttonClicked (juce::Button* button)
{
    int kind = -1;
    const auto r = xfindRow (button, kind);

    if (r < 0)
        return;

    switch (kind)
    {
        case muteWidget:    xtoggleMute (r); break;
        case detailsWidget: xshowDetails (r); break;
        case deleteWidget:  xdeletePreset (r); break;
        case copyWidget:    xcopyPreset (r); break;
        default: break;
    }
}

void XZuvovazPresetManagerScreen::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    int kind = -1;

    if (const auto r = xfindRow (&editor, kind); r >= 0)
        xsetPresetName (r, editor.getText());
}

void XZuvovazPresetManagerScreen::textEditorFocusLost (juce::TextEditor& editor)
{
    textEditorReturnKeyPressed (editor);
}

void XZuvovazPresetManagerScreen::xsetPresetName (int row, const juce::String& name)
{
    if (row < 0 || row >= C_numRows || presets == nullptr)
    {
        xwarn (C_invalidNumberMessage);
        return;
    }

    if (name.isEmpty())
    {
        xwarn (C_emptyNameMessage);
        return;
    }

    for (int n = 0; n < C_numRows; ++n)
        if (n != row)
            if (auto* other = presets->XgetProjectPreset ((juce::uint16) n); other != nullptr && other->name == name)
            {
                xwarn (C_duplicateNameMessage);
                return;
            }

    if (auto* preset = presets->XgetProjectPreset ((juce::uint16) row))
    {
        if (preset->name != name)
            presets->XmodifyProjectPresetName ((juce::uint16) row, name);
    }
    else if (presets->XaddProjectPresetData ((juce::uint16) row, name, true))
    {
        xsetRowOccupied (row);
    }

    xcheckCopyStatus();
    xmarkProjectModified();
}

void XZuvovazPresetManagerScreen::xtoggleMute (int row)
{
    auto* preset = row >= 0 && row < C_numRows && presets != nullptr ? presets->XgetProjectPreset ((juce::uint16) row) : nullptr;

    if (preset == nullptr)
    {
        xwarn (C_invalidNumberMessage);
        return;
    }

    preset->noMute = rows[row]->mute.getToggleState();
    rows[row]->mute.setToggleState (preset->noMute, juce::dontSendNotification);
    xcheckCopyStatus();
    xmarkProjectModified();
}

void XZuvovazPresetManagerScreen::xdeletePreset (int row)
{
    auto* preset = row >= 0 && row < C_numRows && presets != nullptr ? presets->XgetProjectPreset ((juce::uint16) row) : nullptr;

    if (preset == nullptr)
    {
        xwarn (C_invalidNumberMessage);
        return;
    }

    if (! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_deleteQuestion) + xpresetTitle (row, preset->name)))
        return;

    if (! presets->XremoveProjectPresetData ((juce::uint16) row))
    {
        xwarn (C_deleteFailedMessage);
        xrebuildRow (row);
        return;
    }

    bool called = false;
    const auto ok = project == nullptr
                    || xforEachDSPDevice (*project, called, [row] (XDSPBaseDevice& dsp) { return dsp.XremovePresetValues ((juce::uint16) row); });

    if (called)
        project->XpropagateParentModifiedState (true);

    if (! ok)
    {
        xwarn (C_deleteFailedMessage);
        xrebuildRow (row);
        return;
    }

    xsetRowFree (row, true);
    xcheckCopyStatus();
    xmarkProjectModified();
    XLogger::Xlog (XLogLevelInfo, "XZuvovazPresetManagerScreen: preset " + juce::String (row + 1) + " deleted");
}

void XZuvovazPresetManagerScreen::xcopyPreset (int row)
{
    auto* preset = row >= 0 && row < C_numRows && presets != nullptr ? presets->XgetProjectPreset ((juce::uint16) row) : nullptr;

    if (preset == nullptr)
        return;

    copySource = row;
    XModalDialog::XaddDialogResultListener (this);

    auto* dialog = XZuvovazNewPresetDialog::XgetInstance();
    dialog->XsetupDialog (presets, (unsigned int) C_numRows, XLabelText::XgetText (310) + xpresetTitle (row, preset->name));
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (308), true, true, C_copyDialogType);
}

void XZuvovazPresetManagerScreen::xshowDetails (int row)
{
    if (project == nullptr || row < 0 || row >= C_numRows)
        return;

    XModalDialog::XaddDialogResultListener (this);
    auto* dialog = XZuvovazPresetDetailDialog::XgetInstance();
    XZuvovazPresetDetailDialog::C_presetDetailScreen->XloadPreset (project, (juce::uint16) row);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (553), true, true, C_detailDialogType);
}

void XZuvovazPresetManagerScreen::XmodalDialogResultCallback (int dialogType, int result)
{
    XModalDialog::XremoveDialogResultListener (this);

    if (dialogType != C_copyDialogType)
    {
        copySource = -1;
        return;
    }

    const auto target = (int) (juce::uint16) result;
    const auto source = copySource;

    if (target >= C_numRows || source < 0 || target == source || presets == nullptr)
    {
        xwarn (C_copyFailedMessage);
        copySource = -1;
        return;
    }

    copySource = -1;

    // Values go only into the preset this use of the dialog created.
    if (presets->XgetProjectPreset ((juce::uint16) target) == nullptr)
        return;

    if (project == nullptr)
    {
        xwarn (C_copyFailedMessage);
        return;
    }

    bool called = false;
    const auto ok = xforEachDSPDevice (*project, called, [source, target] (XDSPBaseDevice& dsp)
                                       { return dsp.XcopyPresetValues ((juce::uint16) source, (juce::uint16) target); });

    if (called)
        project->XpropagateParentModifiedState (true);

    if (! ok)
    {
        xwarn (C_copyFailedMessage);
        xrebuildRow (target);
        return;
    }

    xsetRowOccupied (target);
    xcheckCopyStatus();
    xmarkProjectModified();
    XLogger::Xlog (XLogLevelInfo, "XZuvovazPresetManagerScreen: preset " + juce::String (source + 1) + " copied to "
                                      + juce::String (target + 1));

    if (target >= XDialogRules::C_smallDevicePresets)
        xwarn (C_beyondSmallDevicesMessage);
}

void XZuvovazPresetManagerScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour (juce::Colours::red);
    g.drawRect (10, 32, getWidth() - 20, 202, 1);
}

int XZuvovazPresetManagerScreen::XgetNeededWidth()
{
    // Where the texts fit, the columns end at 621 on a 650 wide screen; longer texts first take
    // room from the name column (down to 180), then widen the screen.
    auto& row = *rows[0];
    const auto buttons = xbuttonWidth (row.details) + xbuttonWidth (row.copy) + xbuttonWidth (row.remove) + 6;
    const auto muteShift = juce::jmax (0, (xheaderWidth() - 80) / 2);
    return juce::jmax (650, 495 + muteShift + buttons + 29 - (300 - 180));
}

int XZuvovazPresetManagerScreen::xbuttonWidth (juce::TextButton& button)
{
    return XLookAndFeel::XtextButtonWidth (button, 17, 40);
}

int XZuvovazPresetManagerScreen::xheaderWidth()
{
    return XLookAndFeel::XtextLabelWidth (muteHeader, 80);
}

void XZuvovazPresetManagerScreen::resized()
{
    const auto w = getWidth();
    auto& first = *rows[0];
    const auto detailsWidth = xbuttonWidth (first.details), copyWidth = xbuttonWidth (first.copy),
               removeWidth = xbuttonWidth (first.remove);
    const auto headerWidth = xheaderWidth();
    // The mute header is centred over its toggle and may reach over the buttons' column: the
    // buttons start right of the toggle, and the name column gives up what the row lacks.
    const auto muteShift = juce::jmax (0, (headerWidth - 80) / 2);
    const auto rowEnd = 495 + muteShift + detailsWidth + copyWidth + removeWidth + 6;
    const auto nameWidth = juce::jlimit (180, 300, 300 - (rowEnd - (w - 29)));
    const auto toggleX = 125 + nameWidth + 35 + muteShift;
    const auto headerX = toggleX + 15 - headerWidth / 2;
    nameHeader.setBounds (125, 10, juce::jmin (300, headerX - 5 - 125), 20);
    muteHeader.setBounds (headerX, 10, headerWidth, 20);

    for (int r = 0; r < rows.size(); ++r)
    {
        auto& row = *rows[r];
        const auto y = 35 + 25 * r;
        row.label.setBounds (50, y, 70, 20);
        row.name.setBounds (125, y, nameWidth, 20);
        row.mute.setBounds (toggleX, y, 30, 20);
        row.details.setBounds (toggleX + 35, y, detailsWidth, 17);
        row.copy.setBounds (row.details.getRight() + 3, y, copyWidth, 17);
        row.remove.setBounds (row.copy.getRight() + 3, y, removeWidth, 17);
    }
}

//==============================================================================
XZuvovazPresetManagerDialog* XZuvovazPresetManagerDialog::C_Singleton = nullptr;
XZuvovazPresetManagerScreen* XZuvovazPresetManagerDialog::C_managerScreen = nullptr;
XScrollWindow* XZuvovazPresetManagerDialog::C_managerScroll = nullptr;

XZuvovazPresetManagerDialog* XZuvovazPresetManagerDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovazPresetManagerDialog();

    return C_Singleton;
}

void XZuvovazPresetManagerDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XZuvovazPresetManagerDialog::XZuvovazPresetManagerDialog()
{
    C_managerScreen = new XZuvovazPresetManagerScreen();
    C_managerScroll = new XScrollWindow();
    C_managerScroll->setViewedComponent (C_managerScreen, false);
    addAndMakeVisible (C_managerScroll);

    doneButton.setButtonText (XLabelText::XgetText (219));
    doneButton.addListener (this);
    addAndMakeVisible (doneButton);
    // As wide as the rows need, so that they never scroll sideways.
    setSize (C_managerScreen->getWidth() + 20, 400);
}

XZuvovazPresetManagerDialog::~XZuvovazPresetManagerDialog()
{
    C_managerScroll->setViewedComponent (nullptr, false);
    delete C_managerScreen;
    delete C_managerScroll;
    C_managerScreen = nullptr;
    C_managerScroll = nullptr;
}

void XZuvovazPresetManagerDialog::XsetupDialog (XProjectContainer* projectIn, XProjectPresetContainer* container)
{
    project = projectIn;
    presets = container;

    if (container != nullptr)
        C_managerScreen->XsetupScreen (projectIn, container);
}

void XZuvovazPresetManagerDialog::buttonClicked (juce::Button* button)
{
    if (button == &doneButton)
        XendDialog (0);
}

void XZuvovazPresetManagerDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovazPresetManagerDialog::resized()
{
    C_managerScroll->setBounds (0, 0, getWidth() - 4, getHeight() - 54);
    const auto doneWidth = XLookAndFeel::XtextButtonWidth (doneButton, 30, 70);
    doneButton.setBounds ((getWidth() - doneWidth - 4) / 2, getHeight() - 44, doneWidth, 30);
}
