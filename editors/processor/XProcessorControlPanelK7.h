#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/processor/XControlDSPData.h"

#include <array>

class XBaseObject;
class XControlBaseComponent;

/** Told by a K7 page when the user asks for another page (a channel button, a page button). */
class XProcessorPanelActionListener
{
public:
    virtual ~XProcessorPanelActionListener() = default;
    virtual void XpanelActionRequest (XProcessorPanelAction action, QueltaProcessorDSPIO side, unsigned char channel) = 0;
};

/**
    One page of the K7 processor panel: a scrolling view whose content holds live controls bound
    to items of the K7 parameter map, online at one processor. The constructor runs the one
    builder of its panel type; the page owns every object it made.

    Lists: the page control list (model objects), the page view list (views and plain labels),
    the value-subscription list (meters whose pushed values the panel subscribes while the page
    is shown; not owned), four button lists (the third holds the channel buttons) and four single
    buttons (FIR, dynamic EQ, compressor, limiter).

    Message thread only.
*/
class XProcessorControlPanelK7 : public juce::Viewport,
                                 public juce::Button::Listener
{
public:
    XProcessorControlPanelK7 (const XControlDSPData* map, QueltaProcessorK7PanelType type, juce::uint64 deviceID, juce::uint8 channel);
    ~XProcessorControlPanelK7() override;

    void buttonClicked (juce::Button* button) override;

    void XaddActionListener (XProcessorPanelActionListener* listener)   { actionListeners.addIfNotAlreadyThere (listener); }
    void XremoveActionListener (XProcessorPanelActionListener* listener) { actionListeners.removeFirstMatchingValue (listener); }

    /** Subscribes (true) or unsubscribes the pushed values of the value-subscription list. */
    void XsubscribeValues (bool subscribe);

    //==============================================================================
    QueltaProcessorK7PanelType XgetPanelType() const noexcept       { return panelType; }
    juce::uint8 XgetChannel() const noexcept                        { return channel; }
    juce::Component& XgetContent() noexcept                         { return *content; }
    const juce::OwnedArray<XBaseObject>& XgetControlList() const noexcept     { return controlList; }
    const juce::OwnedArray<juce::Component>& XgetViewList() const noexcept    { return viewList; }
    const juce::Array<XControlBaseComponent*>& XgetSubscriptionList() const noexcept { return subscriptionList; }
    const juce::OwnedArray<juce::Button>& XgetButtonList (int which) const noexcept  { return buttonLists[(size_t) juce::jlimit (0, 3, which)]; }
    const juce::OwnedArray<juce::Button>& XgetChannelButtons() const noexcept  { return buttonLists[2]; }

    /** The action a channel button of this page asks for, and the side it asks it of. */
    static XProcessorPanelAction XchannelAction (QueltaProcessorK7PanelType type) noexcept;
    static QueltaProcessorDSPIO XchannelSide (QueltaProcessorK7PanelType type) noexcept;

private:
    //==============================================================================
    /** The inputs of one bound control. */
    struct XBound
    {
        int objectType = 0;
        XDSPData* item = nullptr;
        int typeValue = -1;                  // dial or button type; -1 none
        juce::Rectangle<int> bounds;
        std::vector<std::pair<int, juce::var>> properties;
        bool linkKey = false;
        int side = 0, function = 0, blockIndex = 0, parameter = 0, band = 0;
        int linkChannel = -1;                // -1: the page's channel
        bool subscribe = false;
    };

    // Procedures
    void xaddLabelComponent (juce::String text, const juce::Rectangle<int>& bounds,
                             const juce::var& colour, const juce::var& borderColour, const juce::var& textColour);
    XControlBaseComponent* xaddBoundControl (const XBound& control);
    void xaddPlainLabel (const juce::String& text, const juce::Rectangle<int>& bounds);
    void xaddChannelButtons (int count, const std::function<juce::String (int)>& caption,
                             const std::function<juce::Rectangle<int> (int)>& bounds);
    bool xaddView (XBaseObject* object);
    void xclose (int width, int height);

    // Builders
    void xaddInSelectComponents (QueltaProcessorK7PanelType type);
    void xaddInputFilterComponents();
    void xaddInputCompressorComponents();
    void xaddOutputUserFilterComponents();
    void xaddSpeakerSettingsComponents();
    void xaddDriverSettingsComponents();
    void xaddSpeakerOrDriverComponents (bool driver);
    void xaddDynamicEqComponents();
    void xaddFactoryCompressorComponents();
    void xaddSpeakerPageComponents();
    void xopenSpeakerParameterDialog (int ioType);

    // Helpers of the builders
    XBound xdial (int objectType, XDSPData* item, int dialType, juce::Rectangle<int> bounds, int side, int function, int block, int p, int band = 0) const;
    XBound xbutton (XDSPData* item, juce::Rectangle<int> bounds, int side, int function, int block, int p, int band, bool bypassTexts) const;
    XDSPData* xitem (const XParameterBase* block, int p, int band, int position) const;
    /** The parametric equaliser's block: its bypass button at origin, the row labels below it and
        bandCount columns of level, frequency, bandwidth and bypass to its right. */
    void xaddPEQColumns (int side, int eqIndex, juce::Point<int> origin, int bandCount);
    /** One column of level, frequency, bandwidth and bypass whose level row starts at top. */
    void xaddFilterColumn (const XParameterBase* block, int x, int top, int side, int function, int blockIndex, int bypassP, int band);

    //==============================================================================
    const XControlDSPData* map = nullptr;
    QueltaProcessorK7PanelType panelType;
    juce::uint64 deviceID = 0;
    juce::uint8 channel = 0;
    std::unique_ptr<juce::Component> content;
    juce::OwnedArray<XBaseObject> controlList;
    juce::OwnedArray<juce::Component> viewList;
    juce::Array<XControlBaseComponent*> subscriptionList;
    std::array<juce::OwnedArray<juce::Button>, 4> buttonLists;
    std::unique_ptr<juce::Button> firButton, dynamicEQButton, compressorButton, limiterButton;
    juce::Array<XProcessorPanelActionListener*> actionListeners;

    // The colour values of the builders.
    const juce::var grey { "Grey" }, red { "Red" }, darkGrey { "DarkGrey" }, white { "White" }, textWhite { "White" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProcessorControlPanelK7)
};
