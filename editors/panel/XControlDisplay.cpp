#include "editors/panel/XControlDisplay.h"

#include "editors/panel/XPanelBackground.h"
#include "editors/panel/XPanelControlModes.h"
#include "gui/controls/XGUIControlComponent.h"
#include "gui/drawing/XGUIDrawingPageButtonComponent.h"
#include "model/panels/XControlPanelContainer.h"

XControlDisplay::XControlDisplay (XBaseContainer* container)
    : XSelectableDisplay (container)
{
    if (auto* panel = dynamic_cast<XControlPanelContainer*> (container))
    {
        auto colour = panel->backgroundColour;
        auto image = panel->backgroundImageName;
        XcontainerBackgroundChangedHandler (colour, image);
    }

    devoziSubscribed = false;
    showZoomSlider = true;
    operatingMode = QueltaGUIOperatingModeControl;
}

XControlDisplay::~XControlDisplay()
{
    pageChangeListeners.clear();
    backgroundImage = {};
}

void XControlDisplay::XaddChild (XBaseObject* guiObject)
{
    XSelectableDisplay::XaddChild (guiObject);

    if (auto* twin = dynamic_cast<XGUIComponent*> (guiObject))
        twin->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);

    if (auto* pageButton = dynamic_cast<XGUIDrawingPageButtonComponent*> (guiObject))
        pageButton->XaddPageButtonListener (this);
}

void XControlDisplay::XremoveChild (XBaseObject* guiObject)
{
    if (auto* pageButton = dynamic_cast<XGUIDrawingPageButtonComponent*> (guiObject))
        pageButton->XremovePageButtonListener (this);

    XSelectableDisplay::XremoveChild (guiObject);
}

//==============================================================================
// Pages

void XControlDisplay::XpageButtonPressedHandler (const juce::String& pageName)
{
    pageChangeListeners.call ([&] (XControlPanelPageChangeListener& l) { l.XpageChangeRequestHandler (pageName); });
}

void XControlDisplay::XpageLogoutPressedHandler()
{
    pageChangeListeners.call ([] (XControlPanelPageChangeListener& l) { l.XpageLogoutRequestHandler(); });
}

void XControlDisplay::XpanelLogoutPressedHandler()
{
    pageChangeListeners.call ([] (XControlPanelPageChangeListener& l) { l.XpanelLogoutRequestHandler(); });
}

//==============================================================================
// Device binding and meters

void XControlDisplay::XsetDisplayAssociatedDevice (juce::int64 deviceID, XDeviceGenericParameterID* deviceParameter)
{
    for (auto* child : XgetChildren())
    {
        auto* view = dynamic_cast<XGUIControlComponent*> (child);
        auto* control = view != nullptr ? view->XgetControlModel() : nullptr;

        if (control != nullptr)
            XPanelControlModes::XbindToDevice (*control, *view, deviceID, deviceParameter);
    }
}

void XControlDisplay::XcheckControlDisplayDevoziSubscriptionState (bool visible, bool online)
{
    const bool state = visible && online;

    if (state == devoziSubscribed)
        return;

    devoziSubscribed = state;
    XPanelControlModes::XsubscribeOnlineControls (XgetChildren(), state);
}

//==============================================================================
// Background

void XControlDisplay::XcontainerBackgroundChangedHandler (juce::String& colourName, juce::String&)
{
    juce::Image decoded = backgroundImage;

    if (XPanelBackground::XupdateImage (dataContainer, decoded))
    {
        // Scaled once to the panel's size; painting then copies the clip's part.
        if (decoded.isValid() && dataContainer != nullptr && dataContainer->containerWidth > 0 && dataContainer->containerHeight > 0)
            decoded = decoded.rescaled (dataContainer->containerWidth, dataContainer->containerHeight);

        backgroundImage = decoded;
        backgroundImageWidth = backgroundImage.isValid() ? backgroundImage.getWidth() : 0;
        backgroundImageHeight = backgroundImage.isValid() ? backgroundImage.getHeight() : 0;

        if (backgroundImage.isValid() && getCachedComponentImage() == nullptr)
            setBufferedToImage (true);
    }

    const auto use = XPanelBackground::XchooseColour (colourName, backgroundImage.isValid(), backgroundColour);
    useBackgroundColour = use != XPanelBackground::C_noColour;
    repaint();
}

void XControlDisplay::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid() && dataContainer != nullptr && getWidth() > 0 && getHeight() > 0)
    {
        const auto clip = g.getClipBounds();
        const int panelWidth = dataContainer->containerWidth, panelHeight = dataContainer->containerHeight;

        if (getWidth() == panelWidth && getHeight() == panelHeight)
        {
            g.drawImage (backgroundImage, clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight(),
                         clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight());
        }
        else
        {
            const double sx = (double) panelWidth / getWidth(), sy = (double) panelHeight / getHeight();
            g.drawImage (backgroundImage, clip.getX(), clip.getY(), clip.getWidth(), clip.getHeight(),
                         (int) (clip.getX() * sx), (int) (clip.getY() * sy), (int) (clip.getWidth() * sx), (int) (clip.getHeight() * sy));
        }
    }

    XSelectableDisplay::paint (g);
}
