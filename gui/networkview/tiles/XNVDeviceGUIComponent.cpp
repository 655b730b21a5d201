#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTooltips.h"
#include "gui/base/XGUIConstant.h"
#include "gui/networkview/XDevicePanelOpener.h"
#include "gui/networkview/XNetworkViewPanel.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "foundation/dialogs/XFileChooser.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "foundation/text/XLiteral.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/services/XDevoziService.h"

namespace
{
    struct XAmplifierLine
    {
        juce::uint32 bit;
        const char* text;
    };

    // In the order the tooltips list them.
    const XAmplifierLine C_amplifierWarnings[] = {
        { 0x4000, "Amp DC voltage fault\n" },
        { 0x8000, "Amp over current fault\n" },
        { 0x10000, "Amp over voltage fault\n" },
        { 0x20000, "Amp under voltage fault\n" },
        { 0x80000, "Amp over temp warning\n" },
    };

    const XAmplifierLine C_amplifierFaults[] = {
        { 0x40000, "Amp over temp fault. Shutdown!\n" },
        { 0x100000, "Amp fault shutdown\n" },
    };

    template <size_t N>
    juce::String xamplifierTooltip (const XAmplifierLine (&lines)[N], juce::uint32 flags)
    {
        juce::String text;

        for (const auto& line : lines)
            if ((flags & line.bit) != 0)
                text << line.text;

        return text;
    }

    void xstyleBadge (juce::Label& badge, const juce::String& text, const juce::String& tooltip,
                      juce::Colour background, juce::Colour foreground)
    {
        badge.setText (text, juce::dontSendNotification);
        badge.setTooltip (tooltip);
        badge.setColour (juce::Label::backgroundColourId, background);
        badge.setColour (juce::Label::textColourId, foreground);
    }
}

//==============================================================================
XNVDeviceGUIComponent::XNVDeviceGUIComponent (XComponent* modelToShow)
    : XGUINamedComponent (modelToShow)
{
    namePosition = 1;
    minimumHeight = C_minimumTileHeight;
    identifyButton.setButtonText (XLabelText::XgetText (958));
    identifyButton.setTooltip (XTooltips::XgetText (221));
    identifyButton.addListener (this);
    addAndMakeVisible (identifyButton);

    if (auto* device = XgetPhysicalDevice())
    {
        device->XaddStatusListener (this);
        listeningToDevice = true;
    }
}

XNVDeviceGUIComponent::~XNVDeviceGUIComponent()
{
    XdetachFromDevice();
    identifyButton.removeListener (this);
    panelButton.removeListener (this);
}

void XNVDeviceGUIComponent::xshowPanelButton()
{
    panelButton.setButtonText (XLabelText::XgetText (570));
    panelButton.setEnabled (false);
    panelButton.addListener (this);
    addAndMakeVisible (panelButton);
}

void XNVDeviceGUIComponent::xsetPanelButtonState (bool online, bool ready, bool supported, bool loggedIn)
{
    const auto tooltip = xpanelButtonTooltip (online, ready, supported, loggedIn);
    panelButton.setEnabled (tooltip == 4);
    panelButton.setTooltip (XTooltips::XgetText (tooltip));
}

bool XNVDeviceGUIComponent::XhasProcessorPanel (const XNVDeviceFacts& facts) noexcept
{
    // The fixed-architecture processors have a panel of their own pages; a processor that runs
    // a design (the DSP-1U) shows that design instead, as the fixed pages would write values
    // its design does not hold.
    return (facts.definition != nullptr && XNetworkViewPanel::XisK7PanelModel (facts.definition->definitionID))
        || XDevicePanelOpener::XhasDesignPanel (facts);
}

void XNVDeviceGUIComponent::xapplyFullPanelAvailability (const XNVDeviceFacts& facts)
{
    if (! XhasProcessorPanel (facts))
    {
        xdisablePanelButtonWithoutPanel();
        return;
    }

    // Offline, not ready or locked already say why; a ready processor may still hold no design.
    if (panelButton.isEnabled() && XDevicePanelOpener::XhasDesignPanel (facts) && ! XDevicePanelOpener::XholdsReadBackDesign (facts))
    {
        panelButton.setEnabled (false);
        panelButton.setTooltip (XTooltips::XgetText (C_noDesignTooltipID));
    }
}

void XNVDeviceGUIComponent::xdisablePanelButtonWithoutPanel()
{
    panelButton.setEnabled (false);
    panelButton.setTooltip (XTooltips::XgetText (C_noPanelTooltipID));
}

void XNVDeviceGUIComponent::xrequestPanel (bool simple)
{
    auto* device = XgetPhysicalDevice();

    if (device == nullptr)
        return;

    const auto px = x, py = y;

    if (simple)
        XnotifyNVListeners ([=] (XNVDeviceGUIComponentListener& l) { l.XnvComponentSimpleDeviceOpenControlRequestHandler (device, px, py); });
    else
        XnotifyNVListeners ([=] (XNVDeviceGUIComponentListener& l) { l.XnvComponentOpenControlRequestHandler (device, px, py); });
}

void XNVDeviceGUIComponent::XsetSelectState (bool state)
{
    XGUISizableComponent::XsetSelectState (state);
    xupdateUIButtonState();
}

XPhysicalDevice* XNVDeviceGUIComponent::XgetPhysicalDevice() const noexcept
{
    return dynamic_cast<XPhysicalDevice*> (model);
}

void XNVDeviceGUIComponent::XdetachFromDevice()
{
    if (popupMenuOpen)
    {
        juce::PopupMenu::dismissAllActiveMenus();
        popupMenuOpen = false;
    }

    if (model == nullptr)
        return;

    if (auto* device = XgetPhysicalDevice(); device != nullptr && listeningToDevice)
        device->XremoveStatusListener (this);

    listeningToDevice = false;
    model->XremoveComponentDestroyedListener (this);
    model->removeChangeListener (this);
    model = nullptr;
}

void XNVDeviceGUIComponent::XdeviceDestroyedHandler (XComponent* device)
{
    if (device != nullptr && device == model)
        XdetachFromDevice();
}

//==============================================================================
void XNVDeviceGUIComponent::XobjectInitialize()
{
    // The tile keeps its geometry itself: nothing of it goes into the physical device.
    positionBound = false;
    sizeBound = false;
    XGUISizableComponent::XobjectInitialize();
    statusFlags = 0xffffffffu;
    localStatusFlags = 0xffffffffu;
    shownState = xreadShownState();
}

void XNVDeviceGUIComponent::xreadFlags (juce::uint32& flags, juce::uint32& local) const
{
    const auto facts = XgetFacts();

    // A firmware job of this computer that failed shows as the failed upgrade the device
    // itself reports with 0x2000.
    flags = facts.statusFlags | (facts.firmwareJobFailed ? C_upgradeFailedFlag : 0u);
    local = facts.localStatusFlags;
}

void XNVDeviceGUIComponent::XobtainDataFromModel()
{
    juce::uint32 flags = 0, local = 0;
    xreadFlags (flags, local);

    if (flags != statusFlags)
        xupdateDeviceStatusFlag (flags);

    if (local != localStatusFlags)
        xupdateDeviceLocalStatusFlag (local);

    XGUISizableComponent::XobtainDataFromModel();
}

bool XNVDeviceGUIComponent::ShownState::operator== (const ShownState& other) const
{
    return online == other.online && name == other.name && mac == other.mac && address == other.address
           && model == other.model && version == other.version;
}

XNVDeviceGUIComponent::ShownState XNVDeviceGUIComponent::xreadShownState() const
{
    ShownState state;
    auto* device = XgetPhysicalDevice();

    if (device == nullptr)
        return state;

    state.name = device->name;
    state.version = device->XgetDeviceVersionString();
    auto* proxy = device->XgetDeviceProxy();

    if (proxy == nullptr)
    {
        state.address = XUtility::XconvertIpAddressToString (nullptr) + " (FIXED IP)";
        return state;
    }

    state.online = proxy->XisProxyOnline();
    state.model = proxy->XgetDeviceModelDescription();

    const juce::ScopedLock identityScope (proxy->XgetIdentityLock());
    state.mac = XUtility::XconvertMacAddressToString (proxy->XgetDeviceMacAddress());
    state.address = XUtility::XconvertIpAddressToString (proxy->XgetDeviceIPAddress())
                    + (proxy->XgetDeviceDHCPEnableFlag() ? " (DHCP)" : " (FIXED IP)")
                    + (proxy->XisWanBasedDevice() ? " (Remote)" : "");
    return state;
}

void XNVDeviceGUIComponent::XrefreshGUIObject()
{
    // A heartbeat re-sends the same data: only a change of what the tile shows costs a repaint.
    if (getBounds() != juce::Rectangle<int> (x, y, width, height))
        setBounds (x, y, width, height);

    auto state = xreadShownState();

    if (! (state == shownState))
    {
        xlogAddressChange (state);
        shownState = std::move (state);
        repaint();
    }

    // A processor's design arrives with a full read or an upload, which no status change
    // announces: the panel button follows it with the device's heartbeat.
    if (panelButton.isVisible())
        xupdateUIButtonState();
}

void XNVDeviceGUIComponent::xlogAddressChange (const ShownState& next) const
{
    // A device that moved: support can follow where the tile says it lives.
    if (shownState.address.isNotEmpty() && next.address != shownState.address)
        XLogger::Xlog (XLogLevelInfo, "XNVDeviceGUIComponent: tile of " + next.name + " shows " + next.address
                                          + " (was " + shownState.address + ")");
}

void XNVDeviceGUIComponent::xlogProgress (bool shown)
{
    const auto tenth = shown ? juce::jlimit (0, 10, (int) (progressValue * 10.0)) : -1;

    if (tenth == loggedProgressTenth)
        return;

    loggedProgressTenth = tenth;

    // A Devozi device's name may come only after the transfer: the address names the tile too.
    const auto state = xreadShownState();
    const auto tile = "XNVDeviceGUIComponent: tile of " + state.name + " at " + state.address;

    if (shown)
        XLogger::Xlog (XLogLevelDebug, tile + " shows progress " + juce::String (tenth * 10) + " %");
    else
        XLogger::Xlog (XLogLevelDebug, tile + " shows no progress");
}

//==============================================================================
void XNVDeviceGUIComponent::XdeviceOnlineStatusChangedHandler (XComponent*, bool)
{
    // The line names what the tile now shows, read once for the tile and the log.
    auto state = xreadShownState();
    xlogAddressChange (state);
    shownState = std::move (state);
    XLogger::Xlog (XLogLevelInfo, "XNVDeviceGUIComponent::XdeviceOnlineStatusChangedHandler: tile of " + shownState.name
                                      + (shownState.online ? " shown online" : " shown offline"));
    repaint();
    xupdateUIButtonState();
}

void XNVDeviceGUIComponent::XdeviceStatusFlagChangedHandler (XComponent*)
{
    juce::uint32 flags = 0, local = 0;
    xreadFlags (flags, local);

    if (flags != statusFlags)
        xupdateDeviceStatusFlag (flags);
}

void XNVDeviceGUIComponent::XdeviceLocalStatusFlagChangedHandler (XComponent*)
{
    juce::uint32 flags = 0, local = 0;
    xreadFlags (flags, local);

    if (auto* proxy = XgetFacts().proxy)
    {
        const juce::ScopedLock identityScope (proxy->XgetIdentityLock());

        if (auto* identity = proxy->XgetDeviceID())
        {
            progressValue = identity->localProgress;

            if (progressBar != nullptr)
                progressBar->setTextToDisplay (identity->localProgressText);
        }
    }

    xlogProgress ((local & 0x1) != 0);

    if (local != localStatusFlags)
    {
        xupdateDeviceLocalStatusFlag (local);
        repaint();
    }
}

void XNVDeviceGUIComponent::XdeviceNetworkTestResultChangedHandler (XComponent*)
{
    repaint();
}

void XNVDeviceGUIComponent::XdeviceReadyStatusChangedHandler (XComponent* device, QueltaDeviceReadyStatus status)
{
    if (readyBadge == nullptr)
    {
        readyBadge = std::make_unique<juce::Label> (juce::String(), juce::String());
        readyBadge->setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        xstyleBadge (*readyBadge, XLabelText::XgetText (784), {}, juce::Colours::yellow, juce::Colours::black);
    }

    const auto value = (int) status;
    XLogger::Xlog (XLogLevelDebug, "XNVDeviceGUIComponent: tile of " + shownState.name + " shows ready status " + juce::String (value));

    if (value == 3)
    {
        xstyleBadge (*readyBadge, XLabelText::XgetText (784), XTooltips::XgetText (175), juce::Colours::yellow, juce::Colours::black);
    }
    else if (value == 2)
    {
        auto inSubnet = true;

        if (auto* physical = dynamic_cast<XPhysicalDevice*> (device))
        {
            auto* proxy = physical->XgetDeviceProxy();
            inSubnet = false;

            if (proxy != nullptr)
            {
                const juce::ScopedLock identityScope (proxy->XgetIdentityLock());
                inSubnet = XNVDeviceFacts::XisInSubnet (proxy->XgetDeviceIPAddress(), proxy->XgetDeviceSubnetMaskAddress(),
                                                        XSystemSetting::C_Singleton.networkInterfaces);
            }
        }

        if (inSubnet)
            xstyleBadge (*readyBadge, XLabelText::XgetText (782), XTooltips::XgetText (174), juce::Colours::red, juce::Colours::white);
        else
            xstyleBadge (*readyBadge, XLabelText::XgetText (785), XTooltips::XgetText (176), juce::Colours::red, juce::Colours::white);
    }

    shownReadyStatus = value;
    xshowReadyBadge();
    resized();
    xupdateUIButtonState();
}

void XNVDeviceGUIComponent::xshowReadyBadge()
{
    const bool loadFailed = (XgetFacts().localStatusFlags & XDeviceID::C_localLoadErrorFlag) != 0;
    const bool show = readyBadge != nullptr && (shownReadyStatus == 3 || (shownReadyStatus == 2 && ! loadFailed));
    xshowChild (readyBadge.get(), show);
    const auto text = show ? readyBadge->getText() : juce::String();

    if (text != readyBadgeShown)
    {
        readyBadgeShown = text;
        XLogger::Xlog (XLogLevelInfo, "XNVDeviceGUIComponent: tile of " + shownState.name + " ready badge "
                                          + (show ? "\"" + text + "\"" : juce::String ("hidden")));
    }
}

//==============================================================================
void XNVDeviceGUIComponent::xshowChild (juce::Component* child, bool show)
{
    if (child == nullptr)
        return;

    if (show)
    {
        child->setVisible (true);

        if (child->getParentComponent() != this)
            addChildComponent (child);

        child->toFront (false);
    }
    else if (child->getParentComponent() == this)
    {
        removeChildComponent (child);
    }
}

juce::ImageComponent& XNVDeviceGUIComponent::xindicator (std::unique_ptr<juce::ImageComponent>& slot, const juce::Image& image,
                                                         const juce::String& tooltip)
{
    if (slot == nullptr)
    {
        slot = std::make_unique<juce::ImageComponent>();
        slot->setImage (image);
        slot->setTooltip (tooltip);
        slot->setInterceptsMouseClicks (false, false);
    }

    return *slot;
}

juce::Label& XNVDeviceGUIComponent::xoverlay (std::unique_ptr<juce::Label>& slot, const juce::String& text)
{
    if (slot == nullptr)
    {
        slot = std::make_unique<juce::Label> (juce::String(), text);
        slot->setColour (juce::Label::backgroundColourId, juce::Colour (0x80000000u));
        slot->setColour (juce::Label::textColourId, juce::Colours::lime);
        slot->setFont (juce::Font (25.0f));
        slot->setJustificationType (juce::Justification::centred);
        slot->setInterceptsMouseClicks (false, true);
    }

    return *slot;
}

void XNVDeviceGUIComponent::xshowLoadingBadge (bool loading)
{
    if (! loading)
    {
        xshowChild (configurationBadge.get(), false);
        return;
    }

    if (configurationBadge == nullptr)
        configurationBadge = std::make_unique<juce::Label> (juce::String(), juce::String());

    xstyleBadge (*configurationBadge, XLabelText::XgetText (932), XTooltips::XgetText (219), juce::Colours::white, juce::Colours::grey);
    xshowChild (configurationBadge.get(), true);
}

void XNVDeviceGUIComponent::xupdateDeviceStatusFlag (unsigned int flags)
{
    if (flags == statusFlags)
        return;

    statusFlags = flags;

    auto image = [this, flags] (std::unique_ptr<juce::ImageComponent>& slot, bool condition, const juce::Image& picture,
                                const juce::String& tooltip)
    {
        if (condition)
            xshowChild (&xindicator (slot, picture, tooltip), true);
        else
            xshowChild (slot.get(), false);

        juce::ignoreUnused (flags);
    };

    image (busyIndicator, (flags & 0x1) != 0, XGUIConstant::C_deviceBusyImageData, XTooltips::XgetText (27));
    image (muteIndicator, (flags & 0x4) != 0, XGUIConstant::C_deviceMuteImageData, XTooltips::XgetText (28));

    if ((flags & 0x2) != 0)
        xshowChild (&xoverlay (flashingOverlay, "Flashing"), true);
    else
        xshowChild (flashingOverlay.get(), false);

    if ((flags & 0x800) != 0)
        xshowChild (&xoverlay (recoveryOverlay, "FW Recovery"), true);
    else
        xshowChild (recoveryOverlay.get(), false);

    if ((flags & 0x1000) != 0)
    {
        if (samplingRateBadge == nullptr)
        {
            samplingRateBadge = std::make_unique<juce::Label> (juce::String(), juce::String());
            xstyleBadge (*samplingRateBadge, XLabelText::XgetText (806), XTooltips::XgetText (185), juce::Colours::red, juce::Colours::white);
        }

        xshowChild (samplingRateBadge.get(), true);
    }
    else
    {
        xshowChild (samplingRateBadge.get(), false);
    }

    image (upgradeFailureIndicator, (flags & C_upgradeFailedFlag) != 0, XGUIConstant::C_warningIconImageData, XTooltips::XgetText (217));

    const auto warnings = xamplifierTooltip (C_amplifierWarnings, flags);
    image (amplifierWarningIndicator, warnings.isNotEmpty(), XGUIConstant::C_warningIconImageData, warnings);

    if (amplifierWarningIndicator != nullptr && warnings.isNotEmpty())
        amplifierWarningIndicator->setTooltip (warnings);

    const auto faults = xamplifierTooltip (C_amplifierFaults, flags);
    image (amplifierFaultIndicator, faults.isNotEmpty(), XGUIConstant::C_errorIconImageData, faults);

    if (amplifierFaultIndicator != nullptr && faults.isNotEmpty())
        amplifierFaultIndicator->setTooltip (faults);

    // The local word as cached; before its first reading (all bits set) the device's own word
    // stands in, or a first refresh would hide a configuration load in progress.
    const auto local = localStatusFlags != 0xffffffffu ? localStatusFlags : XgetFacts().localStatusFlags;
    xshowLoadingBadge ((flags & 0x20) != 0 && (local & 0x40) == 0);
    resized();
}

void XNVDeviceGUIComponent::xupdateDeviceLocalStatusFlag (unsigned int flags)
{
    if (flags == localStatusFlags)
        return;

    localStatusFlags = flags;
    auto* proxy = XgetFacts().proxy;

    if ((flags & 0x1) != 0 && proxy != nullptr && proxy->XgetDeviceID() != nullptr)
    {
        if (progressBar == nullptr)
        {
            progressBar = std::make_unique<juce::ProgressBar> (progressValue);
            progressBar->setPercentageDisplay (false);
        }

        const juce::ScopedLock identityScope (proxy->XgetIdentityLock());
        progressValue = proxy->XgetDeviceID()->localProgress;
        progressBar->setTextToDisplay (proxy->XgetDeviceID()->localProgressText);
        xshowChild (progressBar.get(), true);
    }
    else
    {
        xshowChild (progressBar.get(), false);
    }

    if ((flags & 0x40) != 0)
    {
        if (configurationBadge == nullptr)
            configurationBadge = std::make_unique<juce::Label> (juce::String(), juce::String());

        xstyleBadge (*configurationBadge, XLabelText::XgetText (933), XTooltips::XgetText (220), juce::Colours::red, juce::Colours::white);
        xshowChild (configurationBadge.get(), true);
        XLogger::Xlog (XLogLevelInfo, "XNVDeviceGUIComponent: tile of " + shownState.name + " shows \"" + configurationBadge->getText() + "\"");
    }
    else
    {
        // A load still in progress keeps its badge when the load-error bit clears.
        xshowLoadingBadge (statusFlags != 0xffffffffu && (statusFlags & 0x20) != 0);
    }

    xshowReadyBadge();

    resized();
}

//==============================================================================
void XNVDeviceGUIComponent::paint (juce::Graphics& g)
{
    auto* device = XgetPhysicalDevice();

    if (device == nullptr)
        return;

    borderColour = juce::Colours::transparentBlack;
    XGUINamedComponent::paint (g);

    const auto T = paintCursor;
    const auto W = getWidth();
    const auto H = getHeight();
    g.setColour (shownState.online ? juce::Colours::green : juce::Colours::grey);
    g.fillRoundedRectangle (3.0f, (float) T, (float) (W - 6), (float) (H - T - 2), 5.0f);

    g.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    const int captions[] = { 21, 22, 23, 381 };
    const juce::String* values[] = { &shownState.mac, &shownState.address, &shownState.model, &shownState.version };
    textTop = juce::jmax (T + 4, C_badgeRowTop + C_badgeRowHeight + 2);
    const auto boxes = XgetTextBoxes();

    for (int line = 0; line < 4; ++line)
    {
        const auto caption = boxes[line * 2];
        const auto value = boxes[line * 2 + 1];
        g.setColour (juce::Colours::lightgrey);
        g.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        g.drawText (XLabelText::XgetText (captions[line]), caption, juce::Justification::centredRight, false);
        g.setColour (juce::Colours::white);

        // A long model text wraps; any value shrinks a little when its lines are too short, and
        // only one too long even then ends in an ellipsis.
        juce::Font font;
        const auto lines = XwrapValueText (*values[line], value.getWidth(), value.getHeight() / C_textLineHeight, font);
        g.setFont (font);

        for (int k = 0; k < lines.size(); ++k)
            g.drawText (lines[k], value.getX(), value.getY() + k * C_textLineHeight, value.getWidth(), C_textLineHeight,
                        juce::Justification::centredLeft, false);
    }

    paintCursor = boxes.getLast().getY();
}

juce::Array<juce::Rectangle<int>> XNVDeviceGUIComponent::XgetTextBoxes() const
{
    // The boxes keep 3 pixels inside the body, whose rounded edge is 3 pixels in from the
    // tile's side: a text that fills its box still keeps clear of the edge. The caption column
    // is as wide as the widest caption ("Mac Addr. :") at the large font.
    const auto valueWidth = juce::jmax (0, getWidth() - C_valueLeft - 6);
    const int linesOf[] = { 1, 1, 2, 1 };
    juce::Array<juce::Rectangle<int>> boxes;
    auto top = textTop;

    for (const auto lines : linesOf)
    {
        boxes.add ({ 6, top, C_valueLeft - 8, C_textLineHeight });
        boxes.add ({ C_valueLeft, top, valueWidth, lines * C_textLineHeight });
        top += lines * C_textLineHeight;
    }

    return boxes;
}

juce::StringArray XNVDeviceGUIComponent::XwrapValueText (const juce::String& text, int width, int maxLines, juce::Font& font)
{
    struct Piece
    {
        juce::String text;
        bool afterSpace;
    };

    auto fits = [width] (const juce::Font& f, const juce::String& s) { return f.getStringWidthFloat (s) <= (float) width; };

    // The pieces a line may break between: words, a too-wide word after each "-", and a word
    // with no such break cut where the line ends.
    auto piecesFor = [&] (const juce::Font& f)
    {
        std::vector<Piece> pieces;

        for (const auto& word : juce::StringArray::fromTokens (text, " ", {}))
        {
            if (word.isEmpty())
                continue;

            juce::StringArray parts;

            if (fits (f, word))
            {
                parts.add (word);
            }
            else
            {
                juce::String part;

                for (auto c : word)
                {
                    if (! part.isEmpty() && ! fits (f, part + juce::String::charToString (c)))
                    {
                        parts.add (part);
                        part.clear();
                    }

                    part += juce::String::charToString (c);

                    if (c == '-')
                    {
                        parts.add (part);
                        part.clear();
                    }
                }

                if (part.isNotEmpty())
                    parts.add (part);
            }

            for (int i = 0; i < parts.size(); ++i)
                pieces.push_back ({ parts[i], i == 0 });
        }

        return pieces;
    };

    auto wrap = [&] (const juce::Font& f)
    {
        juce::StringArray lines;
        juce::String line;

        for (const auto& piece : piecesFor (f))
        {
            const auto joined = line.isEmpty() ? piece.text : line + (piece.afterSpace ? " " : "") + piece.text;

            if (line.isEmpty() || fits (f, joined))
            {
                line = joined;
            }
            else
            {
                lines.add (line);
                line = piece.text;
            }
        }

        if (line.isNotEmpty())
            lines.add (line);

        return lines;
    };

    maxLines = juce::jmax (1, maxLines);

    for (auto height = XLookAndFeel::C_fontSizeLarge; height >= C_minimumValueFontHeight - 0.01f; height -= 0.5f)
    {
        font = juce::Font (height);
        auto lines = wrap (font);

        if (lines.size() <= maxLines)
            return lines;
    }

    // Too long even at the smallest font: the last line keeps what fits and an ellipsis.
    font = juce::Font (C_minimumValueFontHeight);
    auto lines = wrap (font);
    auto last = lines.joinIntoString (" ", maxLines - 1);
    lines.removeRange (maxLines - 1, lines.size());

    while (last.isNotEmpty() && ! fits (font, last + "..."))
        last = last.dropLastCharacters (1).trimEnd();

    lines.add (last + "...");
    return lines;
}

void XNVDeviceGUIComponent::xlayoutBase()
{
    const auto w = getWidth();
    const auto h = getHeight();
    auto placed = [this] (juce::Component* child)
    {
        return child != nullptr && child->isVisible() && child->getParentComponent() == this;
    };

    for (auto* overlay : { flashingOverlay.get(), recoveryOverlay.get() })
        if (placed (overlay))
            overlay->setBounds (0, 0, w, h);

    for (auto* badge : { samplingRateBadge.get(), configurationBadge.get() })
        if (placed (badge))
            badge->setBounds (w - XGUIConstant::C_danteIconImageWidth - 100, C_badgeRowTop, 96, C_badgeRowHeight);

    if (placed (busyIndicator.get()))
        busyIndicator->setBounds ((w - XGUIConstant::C_deviceBusyImageWidth) / 2, (h - XGUIConstant::C_deviceBusyImageHeight) / 2,
                                  XGUIConstant::C_deviceBusyImageWidth, XGUIConstant::C_deviceBusyImageHeight);

    const auto rowY = h - XGUIConstant::C_deviceMuteImageHeight - 7;
    auto rowX = 8;

    auto rowChild = [&] (juce::ImageComponent* child, int childWidth, int childHeight)
    {
        if (! placed (child))
            return;

        child->setBounds (rowX, rowY, childWidth, childHeight);
        rowX += childWidth;
    };

    rowChild (muteIndicator.get(), XGUIConstant::C_deviceMuteImageWidth, XGUIConstant::C_deviceMuteImageHeight);
    rowChild (firmwareWarningIndicator.get(), XGUIConstant::C_warningIconImageWidth, XGUIConstant::C_warningIconImageHeight);
    rowChild (upgradeFailureIndicator.get(), XGUIConstant::C_warningIconImageWidth, XGUIConstant::C_warningIconImageHeight);
    rowChild (firmwareErrorIndicator.get(), XGUIConstant::C_errorIconImageWidth, XGUIConstant::C_errorIconImageHeight);
    rowChild (amplifierWarningIndicator.get(), XGUIConstant::C_warningIconImageWidth, XGUIConstant::C_warningIconImageHeight);
    rowChild (amplifierFaultIndicator.get(), XGUIConstant::C_errorIconImageWidth, XGUIConstant::C_errorIconImageHeight);

    // The clock icons of the Virentol family sit at the end of the same row.
    rowChild (clockOKIndicator.get(), XGUIConstant::C_warningIconImageWidth, XGUIConstant::C_warningIconImageHeight);
    rowChild (clockErrorIndicator.get(), XGUIConstant::C_warningIconImageWidth, XGUIConstant::C_warningIconImageHeight);

    if (placed (readyBadge.get()))
    {
        // As wide as its text needs, no narrower than 61.
        const auto textWidth = readyBadge->getFont().getStringWidthFloat (readyBadge->getText());
        const auto badgeWidth = juce::jmax (61, (int) std::ceil (textWidth) + readyBadge->getBorderSize().getLeftAndRight() + 2);
        readyBadge->setBounds (6, C_badgeRowTop, badgeWidth, C_badgeRowHeight);
    }

    if (progressBar != nullptr)
        progressBar->setBounds (37, 2, w - 40, 15);

    // Right-aligned, as wide as its caption needs in the language's font, no narrower than 40.
    const auto identifyWidth = XLookAndFeel::XtextButtonWidth (identifyButton, 20, 40);
    identifyButton.setBounds (w - 10 - identifyWidth, h - 30, identifyWidth, 20);

    // Centred, 60 in from either side where its caption fits there; a longer caption widens it,
    // never past 10 from the left or into "Identify".
    if (panelButton.getParentComponent() == this)
    {
        const auto room = identifyButton.getX() - 5 - 10;
        const auto panelWidth = juce::jmin (room, XLookAndFeel::XtextButtonWidth (panelButton, 20, w - 120));
        const auto panelX = juce::jlimit (10, juce::jmax (10, identifyButton.getX() - 5 - panelWidth), (w - panelWidth) / 2);
        panelButton.setBounds (panelX, h - 30, panelWidth, 20);
    }
}

void XNVDeviceGUIComponent::resized()
{
    xlayoutBase();
}

//==============================================================================
void XNVDeviceGUIComponent::XaddNVListener (XNVDeviceGUIComponentListener* listener)
{
    if (listener != nullptr)
        tileListeners.add (listener);
}

void XNVDeviceGUIComponent::XremoveNVListener (XNVDeviceGUIComponentListener* listener)
{
    tileListeners.remove (listener);
}

void XNVDeviceGUIComponent::xaddRemoveEntry (juce::PopupMenu& menu, const XNVDeviceFacts& facts)
{
    if (facts.proxy != nullptr && facts.online)
        return;

    menu.addSeparator();
    menu.addItem (C_itemRemove, XLabelText::XgetText (38));
}

bool XNVDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu != nullptr)
        xaddRemoveEntry (*menu, XgetFacts());

    return true;
}

void XNVDeviceGUIComponent::xrequestRemoval()
{
    XnotifyNVListeners ([this] (XNVDeviceGUIComponentListener& l) { l.XnvComponentDeleteRequestHandler (this); });
}

void XNVDeviceGUIComponent::XperformPopupAction (int id)
{
    if (id == C_itemRemove)
    {
        xrequestRemoval();
        return;
    }

    XGUIComponent::XperformPopupAction (id);
}

void XNVDeviceGUIComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    XperformPopupAction (C_itemSetup);
    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentDoubleClickRequestHandler (this); });
}

void XNVDeviceGUIComponent::buttonClicked (juce::Button* button)
{
    if (button == &panelButton)
    {
        xpanelButtonClicked();
        return;
    }

    if (button != &identifyButton)
        return;

    if (auto* device = XgetPhysicalDevice())
        XnotifyNVListeners ([device] (XNVDeviceGUIComponentListener& l) { l.XnvComponentLocateDeviceRequestHandler (device); });
}

void XNVDeviceGUIComponent::XsetDeviceFlashingState (XBaseObject* deviceToLocate)
{
    const auto facts = XgetFacts();

    if (facts.virentolProxy == nullptr)
        return;

    const auto isRequester = deviceToLocate == static_cast<XBaseObject*> (facts.device);
    const auto flashing = statusFlags != 0xffffffffu && (statusFlags & 0x2) != 0;

    if (isRequester && ! flashing)
        xsendCommand (XProxyCommandFlashDevice, true);
    else if (! isRequester && flashing)
        xsendCommand (XProxyCommandFlashDevice, false);
}

//==============================================================================
bool XNVDeviceGUIComponent::xconfirm (const juce::String& message)
{
    return XMessageBox::XshowOkCancelMessage (message);
}

bool XNVDeviceGUIComponent::xsendCommand (int command)
{
    auto* proxy = XgetFacts().virentolProxy;
    return proxy != nullptr && proxy->XprocessRemoteCommand (XProxyProcessingPooled, (XProxyCommandType) command);
}

bool XNVDeviceGUIComponent::xsendCommand (int command, bool argument)
{
    auto* proxy = XgetFacts().virentolProxy;
    return proxy != nullptr && proxy->XprocessRemoteCommand (XProxyProcessingPooled, (XProxyCommandType) command, juce::var (argument));
}

int XNVDeviceGUIComponent::xpanelButtonTooltip (bool online, bool ready, bool supported, bool loggedIn) noexcept
{
    if (! online)       return 0;
    if (! ready)        return 1;
    if (! supported)    return 2;
    if (! loggedIn)     return 3;
    return 4;
}

//==============================================================================
// Firmware steps

bool XNVDeviceGUIComponent::xconfirmEntry (int label)
{
    return xconfirm (XLabelText::XgetText (label) + XLiteral::XgetText (36));
}

void XNVDeviceGUIComponent::xshowFirmwareRefusal (const juce::String& message)
{
    XComponent::xshowWarningMessage (message.isEmpty() ? XLiteral::XgetText (327) : message);
}

void XNVDeviceGUIComponent::xrunFirmwareFileStep (const juce::String& logPrefix, int firmwareType, int kind, const juce::String& pattern)
{
    auto* device = dynamic_cast<XVirentolPhysicalDevice*> (XgetFacts().device);

    if (device == nullptr)
        return;

    juce::File file;

    if (! XFileChooser::XbrowseForFileToOpen (XLiteral::XgetText (215), pattern, file))
        return;

    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
    {
        XLogger::Xlog (XLogLevelDebug, logPrefix + "Cannot locate firmware file: " + file.getFileName());
        return;
    }

    juce::String message;

    if (! device->XperformDeviceFirmwareUpgrade ((QueltaFirmwareType) firmwareType, (QueltaDevoziFWUpgradeType) kind, file, message))
        xshowFirmwareRefusal (message);
    else if (firmwareType == QueltaFirmwareTypeAndroidZip)
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (209));
}

void XNVDeviceGUIComponent::xrunNetworkRecovery (const juce::String& logPrefix, int firmwareType)
{
    auto* device = dynamic_cast<XVirentolPhysicalDevice*> (XgetFacts().device);

    if (device == nullptr || ! xconfirm (XLiteral::XgetText (328)))
        return;

    juce::File file;

    if (! XFileChooser::XbrowseForFileToOpen (XLiteral::XgetText (215), "*.xfw", file))
        return;

    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
    {
        XLogger::Xlog (XLogLevelDebug, logPrefix + "Cannot locate firmware recovery file: " + file.getFileName());
        return;
    }

    juce::String message;

    if (! device->XperformDeviceNetworkRecovery ((QueltaFirmwareType) firmwareType, file, message))
        xshowFirmwareRefusal (message);
}

bool XNVDeviceGUIComponent::xrequestRecoveryBoot()
{
    const auto facts = XgetFacts();

    if (facts.devoziProxy == nullptr || facts.devoziProxy->XgetDeviceID() == nullptr)
    {
        XLogger::Xlog (XLogLevelDebug, juce::String (xclassName()) + "->XperformPopupAction : recovery boot needs a Devozi device");
        return false;
    }

    return XDevoziService::XsendDeviceFirmwareUpgradeSetRequest (facts.devoziProxy->XgetDeviceID(), 8);
}

bool XNVDeviceGUIComponent::xloginToDevice()
{
    auto* proxy = XgetFacts().virentolProxy;

    if (proxy == nullptr)
        return false;

    juce::String password;

    if (! XMessageBox::XgetUserStringInput (XLabelText::XgetText (223), XLiteral::XgetText (40), password, true))
        return false;

    if (! proxy->XloginToDevice (password.toUpperCase(), false))
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (47));

    return true;
}

void XNVDeviceGUIComponent::xlogoutFromDevice()
{
    auto* proxy = XgetFacts().virentolProxy;

    if (proxy != nullptr && xconfirm (XLiteral::XgetText (62)))
        proxy->XloginToDevice ({}, false);
}

void XNVDeviceGUIComponent::xmuteDevice (bool mute)
{
    const auto facts = XgetFacts();

    if (facts.virentolProxy == nullptr)
        return;

    if (xconfirm (XLiteral::XgetText (mute ? 32 : 33) + facts.deviceName + XLiteral::XgetText (36)))
        xsendCommand (XProxyCommandMuteDevice, mute);
}

void XNVDeviceGUIComponent::xrebootDevice()
{
    const auto facts = XgetFacts();

    if (facts.virentolProxy == nullptr)
        return;

    if (! facts.XdestructiveActionsAllowed())
    {
        XLogger::Xlog (XLogLevelWarning, juce::String (xclassName()) + "->XperformPopupAction : the device is locked; log in first");
        return;
    }

    if (xconfirm (XLiteral::XgetText (31) + facts.deviceName + XLiteral::XgetText (477) + XLiteral::XgetText (36)))
        xsendCommand (XProxyCommandRemoteReset);
}
