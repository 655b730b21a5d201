#pragma once

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/dialogs/XModalDialogResultListener.h"
#include "foundation/widgets/text/XTextEditor.h"
#include "foundation/widgets/window/XScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XProjectContainer;
class XProjectPresetContainer;

/**
    One row per preset number 1 to 200: the name (renamed on Return or when the field loses the
    focus), the mute flag, and "Details", "Copy to" and "Delete". Every change goes into the
    model at once and marks the project modified. Message thread only.

    @see XZuvovazPresetManagerDialog
*/
class XZuvovazPresetManagerScreen : public XModalDialogResultListener,
                                    public juce::Component,
                                    private juce::Button::Listener,
                                    private juce::TextEditor::Listener
{
public:
    static constexpr int C_numRows = 200;

    XZuvovazPresetManagerScreen();
    ~XZuvovazPresetManagerScreen() override;

    /** Rebuilds every row from the presets of container. */
    void XsetupScreen (XProjectContainer* project, XProjectPresetContainer* container);

    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** Renames (or, on a row freed by a failed deletion, creates) the preset of row. */
    void xsetPresetName (int row, const juce::String& name);

    /** Enables "Copy to" on occupied rows while a preset number is free. */
    void xcheckCopyStatus();

    /** The row actions, as the buttons run them. */
    void xtoggleMute (int row);
    void xdeletePreset (int row);
    void xcopyPreset (int row);
    void xshowDetails (int row);

    /** The screen's width: 650, or more where the texts of the current language need it. */
    int XgetNeededWidth();

    void paint (juce::Graphics&) override;
    void resized() override;

    struct Row
    {
        juce::Label label;
        XTextEditor name;
        juce::ToggleButton mute;
        juce::TextButton details, remove, copy;
    };

    Row& XgetRow (int row) { return *rows[row]; }
    juce::Label nameHeader, muteHeader;
    int copySource = -1;

private:
    void buttonClicked (juce::Button*) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    static int xbuttonWidth (juce::TextButton& button);
    int xheaderWidth();
    void xsetRowOccupied (int row);
    void xsetRowFree (int row, bool buttonsShown);
    void xrebuildRow (int row);
    void xmarkProjectModified();
    int xfindRow (const juce::Component* widget, int& kind) const;

    XProjectContainer* project = nullptr;
    XProjectPresetContainer* presets = nullptr;
    juce::OwnedArray<Row> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazPresetManagerScreen)
};

/**
    "System Preset Manager": the preset rows in a scrolling window over "Done" (which only closes
    the window). One instance, created on first use and deleted at shutdown.
*/
class XZuvovazPresetManagerDialog : public XBaseDialog,
                                    public juce::Component,
                                    private juce::Button::Listener
{
public:
    static XZuvovazPresetManagerDialog* XgetInstance();
    static void XdeleteInstance();

    /** Binds the dialog to the project and its presets and rebuilds the rows. */
    void XsetupDialog (XProjectContainer* project, XProjectPresetContainer* container);

    juce::Component* XgetDialogComponent() override { return this; }
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton doneButton;

    static XZuvovazPresetManagerDialog* C_Singleton;
    static XZuvovazPresetManagerScreen* C_managerScreen;
    static XScrollWindow* C_managerScroll;

private:
    XZuvovazPresetManagerDialog();
    ~XZuvovazPresetManagerDialog() override;
    void buttonClicked (juce::Button*) override;

    XProjectContainer* project = nullptr;
    XProjectPresetContainer* presets = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazPresetManagerDialog)
};
