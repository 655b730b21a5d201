#pragma once

#include "app/online/XDeviceReadyWatch.h"
#include "app/online/XGoOnlineSequence.h"
#include "app/panels/XEditorPanel.h"
#include "foundation/dialogs/XModalDialogResultListener.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainerListener.h"

class XProjectEditor;

/**
    The top-level panel of the open project: the project title bar (save, tile, untile, online
    button, preset choice) over the project editor. It keeps the project at least as large as
    the panel, shows the save button when the project changes, tiles the open child panels,
    applies the chosen project preset to the design or the devices, and takes the project online
    and back offline.

    Its tile buttons arrange two to four open child panels side by side or in a grid.
    Going online: the online button marks the project online and shows the going-online cover;
    200 ms later the project is compiled and checked (XGoOnlineSequence) and the go-online dialog
    (dialog type 1) shows what loading means per device; its "Ok" pushes the chosen devices and
    the device-ready watch (XDeviceReadyWatch) waits until every loading device is ready, then
    runs the devices' post-processing, turns the periodic 3rd-party reads on, removes the cover
    and selects "no preset" (item 201) in the preset combo. Going offline may read the devices'
    run-time values back into the project first.

    Message thread only. The destructor stops the watch and leaves every list it joined.

    @see XEditorPanel, XProjectEditor, XGoOnlineSequence, XDeviceReadyWatch
*/
class XProjectEditorPanel : public XEditorPanel,
                            public XProjectPresetContainerListener,
                            public XProject3rdPartyConfigListener,
                            public XModalDialogResultListener,
                            private juce::Timer
{
public:
    /** Always a top-level panel with the project title bar; both arguments are ignored. */
    XProjectEditorPanel (XBaseTitleBarPanel* parent = nullptr, QueltaTitleBarTypes type = QueltaTitleBarTypesProject);
    ~XProjectEditorPanel() override;

    void XtitleButtonActionHandler (int buttonID) override;
    void XtitleComboBoxActionHandler (int itemID) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void XsetEditor (XBaseEditor* editor) override;


    void XpresetModified (XBaseObject* object) override;
    void X3rdPartyConfigModified() override;
    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** The hosted project editor, or null. */
    XProjectEditor* XgetProjectEditor() const;

    /** The project the hosted editor shows, or null. */
    XProjectContainer* XgetProject() const;

    //==============================================================================
    /** The switch request: online (true) or offline (false); askToSave offers to read the
        devices' values back when going offline. */
    void xgoOnline (bool goOnline, bool askToSave);

    /** Compiles and checks the project and shows the go-online dialog; false (after the error
        box) when going online cannot go on. */
    bool xprojectGoOnline();

    /** Runs the armed go-online step now (what the 200 ms timer does). */
    void XrunGoOnlineTimerNow();

    /** True from the online request until the project is offline again. */
    bool XisOnline() const noexcept                     { return online; }

    /** True once every loading device reported ready. */
    bool XisOnlineComplete() const noexcept             { return onlineComplete; }

    /** The go-online timer is armed. */
    bool XisGoOnlineTimerRunning() const                { return isTimerRunning(); }

    XDeviceReadyWatch& XgetWatch() noexcept             { return watch; }
    XGoOnlineSequence& XgetSequence() noexcept          { return sequence; }
    double XgetProgress() const noexcept                { return progressValue; }
    juce::Label& XgetGoingOnlineLabel() noexcept        { return goingOnlineLabel; }
    juce::ProgressBar& XgetProgressBar() noexcept       { return *progressBar; }

    /** Shown on the cover once a device's load failed: switches the project offline. */
    juce::TextButton& XgetLeaveButton() noexcept        { return leaveButton; }

    /** The failures shown on the cover since the last switch, one "<device>: <reason>" each. */
    const juce::StringArray& XgetLoadFailures() const noexcept  { return loadFailures; }


private:
    void timerCallback() override;
    void xfillPresetItems();
    void xstopListening();
    void xshowCover (bool show);
    void xonAllReady();
    void xshowLoadFailure (XPhysicalDevice* device, const juce::String& reason);

    bool online = false;
    bool onlineComplete = false;
    XProjectContainer* listenedProject = nullptr;
    XProjectPresetContainer* listenedPresets = nullptr;

    XGoOnlineSequence sequence;
    XDeviceReadyWatch watch;
    juce::Label goingOnlineLabel;
    double progressValue = 0.0;
    std::unique_ptr<juce::ProgressBar> progressBar;
    juce::TextButton leaveButton;
    juce::StringArray loadFailures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectEditorPanel)
};
