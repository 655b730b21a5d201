#pragma once

#include "gui/drawing/XGUIDrawingComponent.h"
#include "gui/drawing/XGUIDrawingPageButtonListener.h"

/**
    The view of a page button: a text button (its label, or the page name when the label is
    empty) or an image button. Pressed and released in control mode it asks its listeners,
    the run-time display, for the page it names; the logout buttons ask for a page or panel
    logout instead. The release position is not tested: a press released outside still acts.

    Message thread only.

    @see XGUIDrawingPageButtonListener, XGUIDrawingPageLogoutButtonComponent
*/
class XGUIDrawingPageButtonComponent : public XGUIDrawingComponent
{
public:
    explicit XGUIDrawingPageButtonComponent (XComponent* model);
    ~XGUIDrawingPageButtonComponent() override;

    void XobjectInitialize() override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void xcontrolMouseDown (const juce::MouseEvent& event) override;
    void xcontrolMouseUp (const juce::MouseEvent& event) override;

    /** Listener registration (each once), called the last registered first. */
    void XaddPageButtonListener (XGUIDrawingPageButtonListener* listener)      { pageButtonListeners.add (listener); }
    void XremovePageButtonListener (XGUIDrawingPageButtonListener* listener)   { pageButtonListeners.remove (listener); }
    int XgetNumPageButtonListeners() const noexcept                            { return pageButtonListeners.size(); }

    bool pressed = false;
    int buttonType = 0;

protected:
    /** Tells the listeners what the release asks for. */
    virtual void xnotifyRelease();

    juce::ListenerList<XGUIDrawingPageButtonListener> pageButtonListeners;

private:
    void xprepareImageCache();

    bool warned = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDrawingPageButtonComponent)
};
