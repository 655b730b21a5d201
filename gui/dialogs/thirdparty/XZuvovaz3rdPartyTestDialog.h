#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XDSP3rdPartyParameterID;
class XDSP3rdPartyTestProcessor;
class XScrollWindow;

/**
    The screen of the command test: activating it starts one write or read test of a 3rd-party
    parameter on a thread of its own and then repaints once a second, showing every byte that
    went out and every byte that came back (up to 99), coloured by role, with a status line
    that reads the reply. Over UDP nothing is read back and only the sent bytes show.

    A second activation while the previous test still runs is refused (warning 158); the
    screen then shows the bytes as they stand without the refresh.

    Message thread only; the test thread writes the parameter's test blocks under its lock and
    the painter copies them.
*/
class XZuvovaz3rdPartyTestScreen : public juce::Component,
                                   public juce::Timer
{
public:
    XZuvovaz3rdPartyTestScreen();
    ~XZuvovaz3rdPartyTestScreen() override;

    /** Starts a read test (readTest) or a write test of parameter (not owned; it must outlive
        the test or the next activation). */
    void XactivateScreen (XDSP3rdPartyParameterID* parameter, bool readTest);

    XDSP3rdPartyTestProcessor* XgetTestProcessor() const noexcept   { return testProcessor.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    XDSP3rdPartyParameterID* parameterObject = nullptr;
    bool readTest = false;

    static constexpr int C_top = 10;

    juce::Label sentTitle, sentAsciiCaption, sentHexCaption, replyTitle, replyAsciiCaption, replyHexCaption;

private:
    void xpaintBytes (juce::Graphics& g, const juce::MemoryBlock& bytes, int top, int valueRange);

    std::unique_ptr<XDSP3rdPartyTestProcessor> testProcessor;
    juce::String lastReport;   ///< what the log was last told, so each change is one line

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyTestScreen)
};

/**
    "Test Write Command" / "Test Read Command": the command test screen in a scroll window with
    one "Ok" button that closes the window (result 0) and leaves a running test alone. One
    instance, created on first use.

    Message thread only.
*/
class XZuvovaz3rdPartyTestDialog : public XBaseDialog,
                                   public juce::Component,
                                   public juce::Button::Listener
{
public:
    static XZuvovaz3rdPartyTestDialog* XgetInstance();

    /** Deletes the instance; a running test is asked to stop and waited for. At shutdown. */
    static void XdeleteInstance();

    juce::Component* XgetDialogComponent() override   { return this; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    juce::TextButton okButton;
    XDSP3rdPartyParameterID* parameterObject = nullptr;

    static XZuvovaz3rdPartyTestScreen* C_3rdPartyScreen;
    static XScrollWindow* C_3rdPartyScroll;

private:
    XZuvovaz3rdPartyTestDialog();
    friend struct std::default_delete<XZuvovaz3rdPartyTestDialog>;
    ~XZuvovaz3rdPartyTestDialog() override;

    static std::unique_ptr<XZuvovaz3rdPartyTestDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyTestDialog)
};
