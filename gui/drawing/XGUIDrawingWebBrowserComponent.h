#pragma once

#include "gui/drawing/XGUIDrawingComponent.h"

/**
    The view of the web browser drawing item: the rectangle of the panel reserved for a web
    page, with the home, back, forward and reload buttons along its bottom edge as the model
    asks. This build has no embedded web view: the item shows the placeholder picture with
    the caption "Embedded Web Browser", and its buttons do nothing.

    Message thread only.
*/
class XGUIDrawingWebBrowserComponent : public XGUIDrawingComponent,
                                       public juce::Button::Listener
{
public:
    explicit XGUIDrawingWebBrowserComponent (XComponent* model);
    ~XGUIDrawingWebBrowserComponent() override;

    void XobjectInitialize() override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    /** The buttons in row order: home, back, forward, reload (null while not shown). */
    enum XButtonIndex { home = 0, back, forward, reload, numButtons };

    juce::ImageButton* XgetButton (XButtonIndex index) const noexcept   { return buttons[(size_t) index].get(); }

    /** The area the page (or the placeholder) takes. */
    juce::Rectangle<int> XgetPageArea() const noexcept;

    juce::String homeURL;
    bool shown[numButtons] = { false, false, false, false };

    static constexpr int C_buttonSize = 25;
    static constexpr int C_buttonPitch = 45;
    static constexpr int C_menuBarHeight = 34;
    static constexpr int C_buttonRowOffset = 29;

private:
    void xsetButtonShown (XButtonIndex index, bool show);

    std::unique_ptr<juce::ImageButton> buttons[numButtons];
    bool switchLogged = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingWebBrowserComponent)
};
