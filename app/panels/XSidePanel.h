#pragma once

#include "foundation/widgets/label/XRotatableLabel.h"
#include "foundation/widgets/text/XClickableLabel.h"
#include "gui/panels/XTopLevelPanelResizeListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    What the palette and property side panels share: a title strip, minimise and restore buttons,
    a narrow strip with a vertical title while minimised (a click on it restores), an inner edge
    to drag (100 to 350 pixels wide, the panel kept inside its parent), the notice shown over the
    body while the project is online, and the resize listeners told after every layout and
    minimise or restore.

    Message thread only.

    @see XComponentSelectionPanel, XObjectPropertyPanel
*/
class XSidePanel : public XClickableLabelListener,
                   public juce::Component,
                   public juce::Button::Listener
{
public:
    /** Which edge the user drags. */
    enum class Edge { right, left };

    struct Look
    {
        QueltaTopLevelPanelType type;
        Edge draggableEdge;
        int titleLabelID;
        int tooltipID;
        juce::Colour titleBackground, titleText, onlineNoticeBackground;
        const char* minimiseImage;
        const char* restoreImage;
    };

    explicit XSidePanel (const Look& look);
    ~XSidePanel() override;

    /** Minimises (true) or restores the panel; the listeners hear of a change only. */
    void xminimizePanel (bool minimise);

    /** 1 while the project is online (the notice covers the body), else 0. */
    virtual void XsetOperatingMode (int mode);

    void buttonClicked (juce::Button*) override;
    void XclickableLabelMouseUp (const juce::MouseEvent&) override;

    void XaddResizeListener (XTopLevelPanelResizeListener* listener);
    void XremoveResizeListener (XTopLevelPanelResizeListener* listener);

    bool XisMinimized() const noexcept                   { return minimised; }
    int XgetOperatingMode() const noexcept               { return operatingMode; }
    QueltaTopLevelPanelType XgetPanelType() const noexcept { return look.type; }

    juce::Label& XgetTitleLabel() noexcept               { return titleLabel; }
    juce::Label& XgetOnlineNotice() noexcept             { return onlineNotice; }
    XRotatableLabel& XgetVerticalTitle() noexcept        { return verticalTitle; }
    XClickableLabel& XgetRestoreStrip() noexcept         { return restoreStrip; }
    juce::ImageButton* XgetMinimiseButton() const noexcept { return minimiseButton.get(); }
    juce::ImageButton* XgetRestoreButton() const noexcept  { return restoreButton.get(); }
    juce::ResizableBorderComponent& XgetResizeBorder() noexcept { return *resizeBorder; }
    juce::ComponentBoundsConstrainer& XgetConstrainer() noexcept { return constrainer; }

    static constexpr int C_minimumWidth = 100;
    static constexpr int C_maximumWidth = 350;

protected:
    /** Adds the panel's own parts above the hosted display (call after adding the display). */
    void xaddOverlayParts();

    /** Tells every resize listener, the last added first. */
    void xnotifyResizeListeners();

    const Look look;
    juce::Label titleLabel;
    XRotatableLabel verticalTitle;
    XClickableLabel restoreStrip;
    std::unique_ptr<juce::ImageButton> minimiseButton;
    std::unique_ptr<juce::ImageButton> restoreButton;
    juce::Label onlineNotice;
    juce::ComponentBoundsConstrainer constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> resizeBorder;
    bool minimised = false;
    int operatingMode = 0;

private:
    void xapplyVisibility();

    juce::ListenerList<XTopLevelPanelResizeListener> resizeListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSidePanel)
};
