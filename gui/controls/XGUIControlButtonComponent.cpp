#include "gui/controls/XGUIControlButtonComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/XControlImageCheck.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/definitions/XParameterDefinition.h"

#include <HVBinaryData.h>

namespace
{
    bool xisRound (int type) noexcept   { return type == 3 || type == 6 || type == 11; }
    bool xisFlat (int type) noexcept    { return type == 9 || type == 10 || type == 13; }
}

XGUIControlButtonComponent::XGUIControlButtonComponent (XComponent* buttonModel)
    : XGUIControlComponent (buttonModel)
{
    hold.clock = [] { return (juce::int64) juce::Time::getMillisecondCounterHiRes(); };
    hold.write = [this] (bool on)
    {
        if (auto* button = XgetButtonModel())
            button->XupdateNetworkDSPValue (on ? XgetOnValue() : XgetOffValue());

        repaint();
    };
    hold.held = [this]
    {
        using Held = XControlWidgetMaths::XPressHoldSchedule::XHeld;
        auto* button = XgetButtonModel();

        if (button == nullptr)
            return Held::other;

        // With an empty range both ends are one value: it counts as OFF, so a release ends.
        if (button->displayRawValue == XgetOffValue())
            return Held::off;

        return button->displayRawValue == XgetOnValue() ? Held::on : Held::other;
    };
    hold.startTimer = [this] (int ms) { pendingTimerMs = ms; startTimer (ms); };
    hold.stopTimer = [this] { pendingTimerMs = 0; stopTimer(); };
}

XGUIControlButtonComponent::~XGUIControlButtonComponent()
{
    hold.XcancelPress();
    stopTimer();
    onImage = {};
}

XControlButtonComponent* XGUIControlButtonComponent::XgetButtonModel() const noexcept
{
    return dynamic_cast<XControlButtonComponent*> (model);
}

void XGUIControlButtonComponent::XsetClock (std::function<juce::int64()> clock)
{
    hold.clock = std::move (clock);
}

bool XGUIControlButtonComponent::XisOn() const
{
    auto* button = XgetButtonModel();
    return button != nullptr && ((button->displayRawValue != minimum) != button->buttonReverse);
}

int XGUIControlButtonComponent::XgetOnValue() const
{
    auto* button = XgetButtonModel();
    return button != nullptr && button->buttonReverse ? minimum : maximum;
}

int XGUIControlButtonComponent::XgetOffValue() const
{
    auto* button = XgetButtonModel();
    return button != nullptr && button->buttonReverse ? maximum : minimum;
}

void XGUIControlButtonComponent::xapplyCursor()
{
    if (inoperable && XGUIConstant::C_customStopCursorPtr != nullptr)
        setMouseCursor (*XGUIConstant::C_customStopCursorPtr);
    else
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void XGUIControlButtonComponent::xreadTimes()
{
    auto* button = XgetButtonModel();
    const auto momentary = button != nullptr && XControlButtonComponent::XisMomentaryKind (buttonType);
    holdTime = momentary ? juce::jmax (0, button->momentaryMinHoldTime) : 50;
    repeatTime = momentary ? juce::jmax (0, button->momentaryRepeatTime) : 0;
    hold.XsetTimes (holdTime, repeatTime);
}

void XGUIControlButtonComponent::XobjectInitialize()
{
    XGUIControlComponent::XobjectInitialize();
    pressed = false;
    gradient = true;
    gradientSideColour = juce::Colours::black;
    baseColour = juce::Colours::red;
    offColour = bodyColour;
    holdTime = 50;
    repeatTime = 0;
    hold.XsetTimes (holdTime, repeatTime);
    hold.releaseAllowedTime = hold.nextOnTime = hold.nextOffTime = 0;

    if (auto* button = XgetButtonModel())
    {
        buttonType = button->buttonType;
        offColour = juce::Colours::findColourForName (button->buttonOffColor, bodyColour);
        xprepareImageCache();
        gradient = ! xisFlat (buttonType);
    }
    else
    {
        buttonType = 0;
    }

    xapplyCursor();
}

void XGUIControlButtonComponent::XobtainDataFromModel()
{
    offColour = bodyColour;
    auto typeChanged = false;

    if (auto* button = XgetButtonModel())
    {
        typeChanged = button->buttonType != buttonType;
        buttonType = button->buttonType;
        offColour = juce::Colours::findColourForName (button->buttonOffColor, bodyColour);
        xreadTimes();
        xprepareImageCache();
    }

    XGUIControlComponent::XobtainDataFromModel();
    xapplyCursor();

    if (typeChanged)
    {
        resized();
        repaint();
    }

    gradient = ! xisFlat (buttonType);
}

//==============================================================================
// Pictures
//==============================================================================

bool XGUIControlButtonComponent::xloadImageData (bool on)
{
    auto* button = XgetButtonModel();
    auto& data = on ? button->buttonOnImageData : button->buttonImageData;
    auto& reload = on ? button->onImageChanged : button->imageChanged;
    const auto& name = on ? button->buttonOnImageName : button->buttonImageName;

    if (! data.isEmpty() && ! reload)
        return true;

    if (name.isEmpty())
        return false;

    auto load = [button, on, &name] (const juce::File& folder)
    {
        juce::String message;
        return on ? button->XloadButtonOnImageDataFromFile (name, folder, message)
                  : button->XloadButtonImageDataFromFile (name, folder, message);
    };

    auto loaded = false;

    // A name just chosen in the property grid may name any file; one read from a project file
    // resolves only inside the application data folder (or names a resource).
    if (reload)
        loaded = load (juce::File::getCurrentWorkingDirectory());

    if (! loaded && XControlImageCheck::XisContainedName (name))
        loaded = load (XSystemSetting::XgetApplicationDataFolder());

    if (! loaded)
    {
        int size = 0;
        const auto resource = XUtility::XconvertFileNameToResourceName (name);

        if (const auto* bytes = HVBinaryData::getNamedResource (resource.toRawUTF8(), size); bytes != nullptr && size > 0)
        {
            data.replaceAll (bytes, (size_t) size);
            loaded = true;
        }
    }

    if (loaded)
        reload = false;

    return loaded;
}

void XGUIControlButtonComponent::xprepareImageCache()
{
    auto* button = XgetButtonModel();

    if (button == nullptr || ! XControlButtonComponent::XisImageKind (buttonType))
        return;

    auto prepare = [this, button] (bool on, juce::Image& image, int& w, int& h)
    {
        const auto haveData = xloadImageData (on);
        const auto& data = on ? button->buttonOnImageData : button->buttonImageData;
        image = {};
        juce::ImageCache::releaseUnusedImages();

        if (haveData)
            image = XControlImageCheck::XdecodeAcceptable (data);

        if (! image.isValid())
        {
            if (haveData && ! imageWarningLogged)
            {
                imageWarningLogged = true;
                XLogger::Xlog (XLogLevelError, "XGUIControlButtonComponent->xprepareImageCache: Image is not a PNG or JPEG of at most 4096 x 4096 pixels: "
                                                   + (on ? button->buttonOnImageName : button->buttonImageName));
            }

            image = XGUIConstant::XloadResourceImage ("BlankImage_png");
        }

        w = image.isValid() ? image.getWidth() : 0;
        h = image.isValid() ? image.getHeight() : 0;
    };

    prepare (false, iconImage, iconWidth, iconHeight);

    if (XControlButtonComponent::XisTwoImageKind (buttonType))
        prepare (true, onImage, onImageWidth, onImageHeight);
}

//==============================================================================
// Painting
//==============================================================================

void XGUIControlButtonComponent::paint (juce::Graphics& g)
{
    auto* button = XgetButtonModel();
    const auto noBorder = borderColour == juce::Colours::transparentBlack || borderColour == juce::Colours::transparentWhite;
    const auto area = noBorder ? getLocalBounds().toFloat()
                               : juce::Rectangle<float> (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f);
    const auto on = XisOn();
    const auto known = buttonType >= 1 && buttonType <= 13;

    switch (buttonType)
    {
        case 1: baseColour = juce::Colours::green; gradientSideColour = juce::Colours::white; break;
        case 2: baseColour = bodyColour; gradientSideColour = juce::Colours::white; break;
        case 3: case 6: case 7: case 8: case 11: case 12: baseColour = juce::Colours::transparentBlack; break;
        case 4: baseColour = XGUIConstant::C_controlToggleButtonCenterColour; gradientSideColour = XGUIConstant::C_controlToggleButtonEdgeColour; break;
        case 5: baseColour = on ? bodyColour : offColour; gradientSideColour = juce::Colours::white; break;
        case 9: baseColour = bodyColour; break;
        case 10: case 13: baseColour = on ? bodyColour : offColour; break;
        default:
            xlogUnknownType ("paint");
            break;
    }

    XGUIControlComponent::paint (g);

    if (xisRound (buttonType))
    {
        g.setGradientFill (juce::ColourGradient (on ? bodyColour : offColour, (float) (getWidth() / 2), (float) (getHeight() / 2),
                                                 juce::Colours::white, 0.0f, (float) getHeight(), true));
        g.fillEllipse (area);
    }

    const auto actionCover = XControlButtonComponent::XisActionKind (buttonType) && buttonType != 7 && button != nullptr
                             && actionValue != -1 && button->displayRawValue != actionValue;

    g.setColour (XGUIConstant::C_controlButtonOffCoverColour);

    if (actionCover && buttonType == 3)
        g.fillEllipse (area);
    else if (actionCover || (buttonType == 4 && ! on))
        g.fillRoundedRectangle (area, 5.0f);

    if (XControlButtonComponent::XisImageKind (buttonType))
    {
        const auto& image = (buttonType != 7 && on) ? onImage : iconImage;

        if (image.isValid())
            g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, 0, image.getWidth(), image.getHeight());
    }
    else if (button != nullptr)
    {
        const auto action = XControlButtonComponent::XisActionKind (buttonType);
        g.setColour (textColour);
        g.setFont (juce::Font (juce::jlimit (0.1f, 10000.0f, (float) button->fontSize)));
        g.drawFittedText (action || ! on ? button->buttonOffText : button->buttonOnText, area.toNearestInt(),
                          juce::Justification::centred, 10);
    }

    if (! pressed)
        return;

    if (! known)
        return;

    g.setColour (XGUIConstant::C_controlButtonPressedCoverColour);

    if (xisRound (buttonType))
        g.fillEllipse (area);
    else
        g.fillRoundedRectangle (area, 5.0f);
}

//==============================================================================
// Input
//==============================================================================

void XGUIControlButtonComponent::xcontrolMouseDown (const juce::MouseEvent&)
{
    if (inoperable)
        return;

    pressed = true;

    if (XgetButtonModel() != nullptr)
    {
        if (XControlButtonComponent::XisMomentaryKind (buttonType))
            hold.Xpress();
        else if (buttonType < 1 || buttonType > 10)
            xlogUnknownType ("xcontrolMouseDown");
    }

    repaint();
}

void XGUIControlButtonComponent::xcontrolMouseUp (const juce::MouseEvent&)
{
    if (inoperable)
        return;

    pressed = false;

    if (auto* button = XgetButtonModel())
    {
        if (XControlButtonComponent::XisActionKind (buttonType))
            button->XupdateNetworkDSPValue (actionValue);
        else if (buttonType == 4 || buttonType == 5 || buttonType == 6 || buttonType == 8 || buttonType == 10)
            button->XupdateNetworkDSPValue (button->displayRawValue == minimum ? maximum : minimum);
        else if (XControlButtonComponent::XisMomentaryKind (buttonType))
            hold.Xrelease();
        else
            xlogUnknownType ("xcontrolMouseUp");
    }

    repaint();
}

void XGUIControlButtonComponent::xlogUnknownType (const char* operation)
{
    // A damaged file would otherwise log on every repaint.
    if (unknownTypeLogged)
        return;

    unknownTypeLogged = true;
    XLogger::Xlog (XLogLevelError, juce::String ("XGUIControlButtonComponent->") + operation + ": Unknown button type :" + juce::String (buttonType));
}

void XGUIControlButtonComponent::timerCallback()
{
    if (XgetButtonModel() == nullptr)
    {
        hold.stopTimer();
        return;
    }

    hold.XtimerFired();
    repaint();
}

void XGUIControlButtonComponent::xpressLost()
{
    pressed = false;

    if (hold.XisActive())
        hold.XcancelPress();
}

//==============================================================================
// Properties
//==============================================================================

bool XGUIControlButtonComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    if (! XGUIControlComponent::XloadPropertyAttributes (list, flag1, flag2))
        return false;

    xaddDetailConfigRow (list, false, true);
    return true;
}

bool XGUIControlButtonComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XGUIControlComponent::XupdatePropertyAttributes (id, value))
        return true;

    return id == (QueltaPropertyID) 146 && xopenDetailConfig (false);
}
