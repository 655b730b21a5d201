#pragma once

#include "foundation/widgets/titlebar/QueltaTitleBarTypes.h"
#include "foundation/widgets/titlebar/XTitleBarListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/**
    The strip across the top of a panel: its name, a row of small image buttons (created on
    first show, kept when hidden) and an optional zoom slider. It owns no behaviour beyond
    drawing and layout: presses, drags, button clicks and zoom changes go to its listeners,
    normally the one panel that owns it.

    Message thread only.

    @see XProjectTitleBar, XLuaEditorTitleBar, XTitleBarListener
*/
class XTitleBar : public juce::Component,
                  public juce::Button::Listener,
                  public juce::Slider::Listener
{
public:
    XTitleBar();
    ~XTitleBar() override;

    /** Shows the button of that ID, creating it on first use (IDs 0 to 10 and 13). IDs 11 and
        12 only clear the shown flag; others are ignored. Does not lay the bar out. */
    virtual void XshowButton (QueltaTitleBarButtons id);

    /** Hides an existing button; it stays for the next show. */
    virtual void XhideButton (QueltaTitleBarButtons id);

    /** Creates the zoom slider (0.3 to 1.0, step 0.01) on first use and shows it. */
    virtual void XshowSlider();

    virtual void XhideSlider();

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    /** Stores the scale clamped to 0.3 to 1.0 and moves the slider to it without telling the
        listeners: the caller applies the scale itself. */
    void XsetSliderScale (double scale);

    void XaddTitleBarListener (XTitleBarListener* listener);
    void XremoveTitleBarListener (XTitleBarListener* listener);

    void XsetTitle (const juce::String& text)            { title = text; }
    const juce::String& XgetTitle() const noexcept       { return title; }
    void XsetBackgroundColour (juce::Colour colour)      { backgroundColour = colour; }
    juce::Colour XgetBackgroundColour() const noexcept   { return backgroundColour; }
    void XsetSelected (bool state)                       { selected = state; }
    bool XisSelected() const noexcept                    { return selected; }
    double XgetZoomScale() const noexcept                { return zoomScale; }
    bool XisSliderShown() const noexcept                 { return sliderShown; }
    /** True while the button of that ID is on the bar. */
    virtual bool XisButtonShown (int id) const noexcept;

    /** The slot button of an ID, or null while it was never shown. */
    juce::ImageButton* XgetButton (int id) const noexcept;

    /** The zoom slider, or null before the first XshowSlider. */
    juce::Slider* XgetSlider() const noexcept            { return zoomSlider.get(); }

    /** Where the title is drawn at the present layout: from x 10 up to 4 pixels before the
        leftmost button or the slider, at most 400 wide; and the font it is drawn in. */
    juce::Rectangle<int> XgetTitleBox() const;
    static juce::Font XgetTitleFont();

    /** The least bar width at which the buttons and the slider now shown leave the slider its
        full width and the title (at most 400 pixels of it) whole. */
    int XgetWidthForTitle (const juce::String& text) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    /** Title-bar height and the top of the area below it, by QueltaTitleBarTypes; any value
        outside 0 to 2 reads the last row (no title bar). */
    static int XgetTitleBarHeight (int type) noexcept;
    static int XgetContentTop (int type) noexcept;

    /** The image resource and tooltip row of each slot button (null, -1: none). */
    static const char* const C_buttonImageName[QueltaTitleBarButtonsCount];
    static const int C_buttonTooltip[QueltaTitleBarButtonsCount];

    static constexpr double C_minimumZoom = 0.3;
    static constexpr double C_maximumZoom = 1.0;

    /** An image button as every title bar builds it: the image at opacity 0.7, 1.0 under the
        mouse, no overlay colours; null when the image resource is missing. */
    static std::unique_ptr<juce::ImageButton> XcreateImageButton (const char* imageName, int tooltipID,
                                                                  juce::Button::Listener* listener);

protected:
    /** Calls every listener, last registered first, coping with removal during the call. */
    template <typename Callback>
    void xcallListeners (Callback&& callback) { listeners.call (std::forward<Callback> (callback)); }

    juce::String title;
    juce::ListenerList<XTitleBarListener> listeners;
    juce::Colour backgroundColour { juce::Colours::darkgrey };
    std::unique_ptr<juce::Slider> zoomSlider;
    double zoomScale = 1.0;
    bool sliderShown = false;
    std::array<std::unique_ptr<juce::ImageButton>, QueltaTitleBarButtonsCount> buttons;
    std::array<bool, QueltaTitleBarButtonsCount> buttonShown {};
    bool selected = false;

private:
    juce::Point<float> pressPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTitleBar)
};
