#pragma once

#include "editors/base/XSelectableDisplay.h"
#include "gui/drawing/XGUIDrawingPageButtonListener.h"

class XDeviceGenericParameterID;

/** What a run-time display asks of the multi-page panel that hosts it. */
class XControlPanelPageChangeListener
{
public:
    virtual ~XControlPanelPageChangeListener() = default;
    virtual void XpageChangeRequestHandler (const juce::String& pageName) = 0;
    virtual void XpageLogoutRequestHandler() = 0;
    virtual void XpanelLogoutRequestHandler() = 0;
};

/**
    A control panel shown at run time: every twin online without drag and drop, the controls
    bound to one device when the hosting panel goes online and back to the project's module
    values offline, the background image scaled to the panel or its colour, page and log-out
    presses passed to the hosting panel, and the Devozi meters subscribed while shown online.

    Message thread only.

    @see XControlPanelEditor, XControlPanelContainer
*/
class XControlDisplay : public XSelectableDisplay,
                        public XGUIDrawingPageButtonListener
{
public:
    explicit XControlDisplay (XBaseContainer* container);
    ~XControlDisplay() override;

    /** Every child goes into control mode without drag and drop; page buttons report their
        presses to this display. */
    void XaddChild (XBaseObject* guiObject) override;
    void XremoveChild (XBaseObject* guiObject) override;
    using XSelectableDisplay::XaddChild;
    using XSelectableDisplay::XremoveChild;

    /** The run-time display is switched through XsetDisplayAssociatedDevice instead. */
    void XsetGUIContainerMode (QueltaGUIOperatingMode) override {}

    void XcontainerBackgroundChangedHandler (juce::String& colourName, juce::String& imageName) override;
    void paint (juce::Graphics& g) override;

    void XpageButtonPressedHandler (const juce::String& pageName) override;
    void XpageLogoutPressedHandler() override;
    void XpanelLogoutPressedHandler() override;

    /** Online against the device with that physical ID, or offline with ID 0. */
    void XsetDisplayAssociatedDevice (juce::int64 deviceID, XDeviceGenericParameterID* deviceParameter);

    /** Subscribes or unsubscribes the Devozi meters when visible and online changed as a pair. */
    void XcheckControlDisplayDevoziSubscriptionState (bool visible, bool online);

    /** Page-change listeners (each once), called the last registered first. */
    void XaddPageChangeListener (XControlPanelPageChangeListener* listener)     { pageChangeListeners.add (listener); }
    void XremovePageChangeListener (XControlPanelPageChangeListener* listener)  { pageChangeListeners.remove (listener); }

    bool XisDevoziSubscribed() const noexcept               { return devoziSubscribed; }
    const juce::Image& XgetBackgroundImage() const noexcept { return backgroundImage; }

    bool showZoomSlider = true;
    int backgroundImageWidth = 0;
    int backgroundImageHeight = 0;

private:
    juce::Image backgroundImage;
    bool devoziSubscribed = false;
    juce::ListenerList<XControlPanelPageChangeListener> pageChangeListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlDisplay)
};
