// The least a JUCE program does to show a window: a document window with the native title bar,
// centred at the size of the primary display's work area (as the main window opens), shown from
// initialise. The start-up benchmark times it beside the application, in the same run, as the
// floor of process start to window on screen.

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    class MinimalWindow final : public juce::DocumentWindow
    {
    public:
        MinimalWindow()
            : juce::DocumentWindow ("Minimal Window", juce::Colours::lightgrey, juce::DocumentWindow::allButtons, false)
        {
            setUsingNativeTitleBar (true);
            setResizable (true, false);

            auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
            const auto area = display != nullptr ? display->userArea : juce::Rectangle<int> (0, 0, 1280, 1024);
            centreWithSize (area.getWidth(), area.getHeight());
            addToDesktop();
            setVisible (true);
        }

        void closeButtonPressed() override
        {
            juce::JUCEApplication::getInstance()->systemRequestedQuit();
        }
    };

    class MinimalWindowApplication final : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override      { return "Minimal Window"; }
        const juce::String getApplicationVersion() override   { return "1"; }
        bool moreThanOneInstanceAllowed() override            { return true; }

        void initialise (const juce::String&) override        { window = std::make_unique<MinimalWindow>(); }
        void shutdown() override                              { window.reset(); }

    private:
        std::unique_ptr<MinimalWindow> window;
    };
}

START_JUCE_APPLICATION (MinimalWindowApplication)
