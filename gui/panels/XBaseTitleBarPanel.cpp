#include "gui/panels/XBaseTitleBarPanel.h"

#include "foundation/XLogger.h"
#include "foundation/widgets/titlebar/XLuaEditorTitleBar.h"
#include "foundation/widgets/titlebar/XProjectTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/components/XComponentEditingAttributes.h"

#include <cmath>

namespace
{
    // Large enough that the constrainer keeps a nested panel wholly inside its parent.
    constexpr int C_wholeOnScreen = 268435455;
    constexpr int C_unlimitedSize = 1073741823;
}

XBaseTitleBarPanel::XBaseTitleBarPanel (XBaseTitleBarPanel* parent)
    : XBaseTitleBarPanel (parent, QueltaTitleBarTypesGeneric)
{
}

XBaseTitleBarPanel::XBaseTitleBarPanel (XBaseTitleBarPanel* parent, QueltaTitleBarTypes type)
    : titleBarType (type)
{
    xinitializePanel (parent);
}

XBaseTitleBarPanel::~XBaseTitleBarPanel()
{
    if (titleBar != nullptr)
        titleBar->XremoveTitleBarListener (this);

    resizeBorder.reset();
    constrainer.reset();
    titleBar.reset();
    scrollWindow->setViewedComponent (nullptr, false);
    scrollWindow.reset();
    contentComponent.reset();
}

void XBaseTitleBarPanel::xinitializePanel (XBaseTitleBarPanel* parent)
{
    normalX = normalY = 0;
    normalW = normalH = 400;
    maximumW = maximumH = tileW = tileH = 400;
    tileCount = tilePosition = 0;
    parentPanel = parent;
    operatingMode = QueltaGUIOperatingModeEdit;
    associatedDevice = 0;
    genericParameterID = nullptr;
    maximized = tiled = dragging = false;
    draggable = parent != nullptr;

    contentComponent = std::make_unique<juce::Component>();
    scrollWindow = std::make_unique<XScrollWindow>();
    scrollWindow->fillBackground = true;
    scrollWindow->backgroundColour = XGUIConstant::C_editorBackColour;
    scrollWindow->setViewedComponent (contentComponent.get(), false);
    addAndMakeVisible (*scrollWindow);

    switch (titleBarType)
    {
        case QueltaTitleBarTypesGeneric:   titleBar = std::make_unique<XTitleBar>(); break;
        case QueltaTitleBarTypesProject:   titleBar = std::make_unique<XProjectTitleBar>(); break;
        case QueltaTitleBarTypesLuaEditor: titleBar = std::make_unique<XLuaEditorTitleBar>(); break;
        default: break;
    }

    if (titleBar != nullptr)
    {
        titleBar->XaddTitleBarListener (this);
        titleBar->XshowButton (QueltaTitleBarButtonsClose);

        if (parent != nullptr)
            titleBar->XshowButton (QueltaTitleBarButtonsMaximize);

        titleBar->XsetBackgroundColour (XGUIConstant::C_editorTitleBarColour);
        titleBar->repaint();
        addAndMakeVisible (*titleBar);
    }

    if (parent != nullptr)
    {
        constrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
        constrainer->setSizeLimits (C_minimumWidth, C_minimumHeight, C_unlimitedSize, C_unlimitedSize);
        constrainer->setMinimumOnscreenAmounts (C_wholeOnScreen, C_wholeOnScreen, C_wholeOnScreen, C_wholeOnScreen);
        resizeBorder = std::make_unique<juce::ResizableBorderComponent> (this, constrainer.get());
        resizeBorder->setBorderThickness (juce::BorderSize<int> (3));
        addAndMakeVisible (*resizeBorder);
        XupdateMaximumPanelSize();
    }

    XBaseTitleBarPanel::XshowPanel();
}

//==============================================================================
bool XBaseTitleBarPanel::XisShownWithAncestors() const noexcept
{
    for (auto* panel = this; panel != nullptr; panel = panel->parentPanel)
        if (panel->hidden)
            return false;

    return true;
}

int XBaseTitleBarPanel::xtitleHeight() const noexcept
{
    return XTitleBar::XgetTitleBarHeight (titleBarType);
}

int XBaseTitleBarPanel::xparentContentTop() const noexcept
{
    return XTitleBar::XgetContentTop (parentPanel != nullptr ? parentPanel->titleBarType : titleBarType);
}

bool XBaseTitleBarPanel::xeditingAttributesFollow() const noexcept
{
    return editingAttributes != nullptr && operatingMode == QueltaGUIOperatingModeEdit;
}

void XBaseTitleBarPanel::XaddPanelListener (XPanelListener* listener)
{
    if (listener != nullptr)
        panelListeners.add (listener);
}

void XBaseTitleBarPanel::XremovePanelListener (XPanelListener* listener)
{
    panelListeners.remove (listener);
}

void XBaseTitleBarPanel::XsetPanelName (const juce::String& name)
{
    if (titleBar == nullptr)
        return;

    titleBar->XsetTitle (name);
    titleBar->repaint();
}

//==============================================================================
void XBaseTitleBarPanel::XshowPanel()
{
    if (! hidden)
        return;

    setVisible (true);
    hidden = false;
    XsetSelectState (true);
}

void XBaseTitleBarPanel::XhidePanel()
{
    if (hidden)
        return;

    setVisible (false);
    hidden = true;

    if (maximized)
        xrestoreFromMaximized();
}

void XBaseTitleBarPanel::XsetSelectState (bool selectedState)
{
    selected = selectedState;

    if (selectedState)
        toFront (true);

    if (titleBar != nullptr)
    {
        titleBar->XsetSelected (selectedState);
        titleBar->repaint();
    }
}

void XBaseTitleBarPanel::XsetPanelSelected (XBaseTitleBarPanel* panel)
{
    XsetSelectState (panel == this);
}

void XBaseTitleBarPanel::XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID,
                                                 XDeviceGenericParameterID* parameterID)
{
    operatingMode = mode;
    associatedDevice = deviceID;
    genericParameterID = parameterID;

    if (titleBar != nullptr)
    {
        titleBar->XsetBackgroundColour (mode != QueltaGUIOperatingModeEdit ? XGUIConstant::C_editorOnlineTitleBarColour
                                                                             : XGUIConstant::C_editorTitleBarColour);
        titleBar->repaint();
    }
}

void XBaseTitleBarPanel::XsetContentZoomScale (float zoom)
{
    if (titleBar != nullptr)
        titleBar->XsetSliderScale (zoom);

    if (! xeditingAttributesFollow())
        return;

    // Slider steps below one hundredth are not worth a modified project.
    if (std::abs ((editingAttributes->editorScale - zoom) * 100.0) >= 1.0)
    {
        editingAttributes->editorScale = zoom;
        XsetContentModified();
    }
}

//==============================================================================
void XBaseTitleBarPanel::XtitleSelectedHandler()
{
    XsetSelectState (true);
}

void XBaseTitleBarPanel::XtitleZoomScaleChangedHandler (double scale)
{
    XsetContentZoomScale ((float) scale);
}

void XBaseTitleBarPanel::XdisplaySelectedRequest (XBaseContainer*)
{
    xcallPanelListeners ([this] (XPanelListener& l) { l.XpanelSelectedRequestHandler (this); });
}

void XBaseTitleBarPanel::XdisplayPresetModifiedRequest (unsigned short preset)
{
    xcallPanelListeners ([preset] (XPanelListener& l) { l.XpanelPresetModifiedRequestHandler (preset); });
}

void XBaseTitleBarPanel::XdisplayZoomChangeRequest (float delta)
{
    if (titleBar == nullptr)
        return;

    // Applied at once, so that a click or drag queued behind a wheel notch meets the new scale.
    const auto before = titleBar->XgetZoomScale();
    titleBar->XsetSliderScale (before + delta);

    if (titleBar->XgetZoomScale() != before)
        XsetContentZoomScale ((float) titleBar->XgetZoomScale());
}

void XBaseTitleBarPanel::XtitleButtonActionHandler (int buttonID)
{
    switch (buttonID)
    {
        case QueltaTitleBarButtonsClose:
            xcallPanelListeners ([this] (XPanelListener& l) { l.XpanelCloseHandler (this); });
            break;

        case QueltaTitleBarButtonsSave:
            xcallPanelListeners ([this] (XPanelListener& l) { l.XpanelSaveHandler (this); });
            break;

        case QueltaTitleBarButtonsMaximize:
            maximized = true;

            if (parentPanel != nullptr && titleBar != nullptr)
            {
                titleBar->XhideButton (QueltaTitleBarButtonsMaximize);
                titleBar->XshowButton (QueltaTitleBarButtonsResume);
                titleBar->resized();
            }

            if (resizeBorder != nullptr)
                resizeBorder->setVisible (false);

            setBounds (2, xparentContentTop(), maximumW, maximumH);
            XLogger::Xlog (XLogLevelInfo, "XBaseTitleBarPanel: maximised " + (titleBar != nullptr ? titleBar->XgetTitle() : juce::String()).quoted());
            break;

        case QueltaTitleBarButtonsResume:
            xrestoreFromMaximized();
            break;

        default:
            XLogger::Xlog (XLogLevelError,
                           "XBaseTitleBarPanel::XtitleButtonActionHandler: Unexpected title bar button ID:" + juce::String (buttonID));
            break;
    }
}

void XBaseTitleBarPanel::xrestoreFromMaximized()
{
    maximized = false;

    if (titleBar != nullptr && parentPanel != nullptr)
    {
        titleBar->XshowButton (QueltaTitleBarButtonsMaximize);
        titleBar->XhideButton (QueltaTitleBarButtonsResume);
        titleBar->resized();
    }

    if (resizeBorder != nullptr)
        resizeBorder->setVisible (true);

    xapplyNormalBounds();
    XLogger::Xlog (XLogLevelInfo, "XBaseTitleBarPanel: restored " + (titleBar != nullptr ? titleBar->XgetTitle() : juce::String()).quoted());
}

void XBaseTitleBarPanel::xapplyNormalBounds()
{
    setBounds (normalX, normalY, normalW, normalH);
}

//==============================================================================
void XBaseTitleBarPanel::XtitleDragStartHandler()
{
    if (! draggable || maximized || tiled)
        return;

    scrollWindow->setVisible (false);
    dragging = true;
    dragOriginX = normalX;
    dragOriginY = normalY;
    repaint();
}

void XBaseTitleBarPanel::XtitleDragEventHandler (int dx, int dy)
{
    if (! draggable || maximized || tiled)
        return;

    // Integer division cuts towards zero: the panel moves in steps of 10 pixels.
    auto newX = dragOriginX + (dx / 10) * 10;
    auto newY = dragOriginY + (dy / 10) * 10;
    const auto top = xparentContentTop();

    if (newX < 0)
        newX = 0;
    else if (newX + normalW > maximumW + 2)
        newX = maximumW - normalW + 2;

    if (newY < top)
        newY = top;
    else if (newY + normalH > top + maximumH)
        newY = top + maximumH - normalH;

    normalX = newX;
    normalY = newY;
    xapplyNormalBounds();

    if (xeditingAttributesFollow() && (editingAttributes->editorX != newX || editingAttributes->editorY != newY))
    {
        editingAttributes->editorX = newX;
        editingAttributes->editorY = newY;
        XsetContentModified();
    }
}

void XBaseTitleBarPanel::XtitleDragEndHandler()
{
    if (! draggable || maximized || tiled)
        return;

    scrollWindow->setVisible (true);
    dragging = false;
    dragOriginX = dragOriginY = 0;
    repaint();
}

//==============================================================================
void XBaseTitleBarPanel::XupdateMaximumPanelSize()
{
    if (parentPanel != nullptr)
    {
        const auto source = parentPanel->maximized ? juce::Point<int> (parentPanel->maximumW, parentPanel->maximumH)
                          : parentPanel->tiled     ? juce::Point<int> (parentPanel->tileW, parentPanel->tileH)
                                                   : juce::Point<int> (parentPanel->normalW, parentPanel->normalH);
        maximumW = source.x - 4;
        maximumH = source.y - parentPanel->xtitleHeight() - 4;
        maximumBottom = parentPanel->xtitleHeight() + maximumH;
    }
    else if (titleBarType == QueltaTitleBarTypesNone)
    {
        // A top-level panel without title bar (the network view) is placed by its owner over
        // the owner's whole area: there is no title bar to drag and no frame to keep clear of
        // the edge, so the bounds it is given are its largest and nothing is fitted.
        maximumW = getWidth();
        maximumH = getHeight();
        maximumBottom = getBottom();
        return;
    }
    else if (auto* parent = getParentComponent())
    {
        maximumW = parent->getWidth() - 4;
        maximumH = parent->getHeight();
        maximumBottom = xtitleHeight() + maximumH;
    }
    else
    {
        maximumBottom = 20 + maximumH;
    }

    if (maximized)
    {
        setBounds (getX(), getY(), maximumW, maximumH);
        return;
    }

    const auto w = juce::jmax (juce::jmin (wantedW > 0 ? wantedW : normalW, maximumW), C_minimumWidth);
    const auto h = juce::jmax (juce::jmin (wantedH > 0 ? wantedH : normalH, maximumH), C_minimumHeight);
    auto newX = normalX + w <= maximumW ? normalX : maximumW - w;
    auto newY = normalY + h <= maximumBottom ? normalY : maximumBottom - h;
    newX = juce::jmax (0, newX);
    newY = juce::jmax (0, newY);

    if (newX == normalX && newY == normalY && w == normalW && h == normalH)
        return;

    normalX = newX;
    normalY = newY;
    normalW = w;
    normalH = h;

    // A tiled panel keeps its tile; the clamped normal bounds wait for the end of tile mode.
    if (! tiled)
    {
        const juce::ScopedValueSetter<bool> fitting (fittingIntoParent, true);
        xapplyNormalBounds();
    }
}

void XBaseTitleBarPanel::XsetSizeAndPosition (int newX, int newY, int newWidth, int newHeight)
{
    wantedW = newWidth;
    wantedH = newHeight;
    XupdateMaximumPanelSize();

    if (newX + newWidth > maximumW)
    {
        if (maximumW - newWidth > 0)
        {
            newX = maximumW - newWidth;
        }
        else
        {
            newWidth = juce::jmax (maximumW, C_minimumWidth);
            newX = maximumW < C_minimumWidth ? maximumW - C_minimumWidth : 0;
        }
    }

    if (newY + newHeight > maximumH)
    {
        if (maximumH - newHeight > 0)
        {
            newY = maximumH - newHeight;
        }
        else
        {
            newHeight = juce::jmax (maximumH, C_minimumHeight);
            newY = maximumH < C_minimumHeight ? maximumH - C_minimumHeight : 0;
        }
    }

    normalX = newX;
    normalY = newY;
    normalW = newWidth;
    normalH = newHeight;

    {
        const juce::ScopedValueSetter<bool> fitting (fittingIntoParent, true);

        if (maximized)
            setBounds (newX, newY, maximumW, maximumH);
        else
            setBounds (newX, newY, newWidth, newHeight);
    }

    if (! xeditingAttributesFollow())
        return;

    bool changed = false;

    if (editingAttributes->editorWidth != wantedW || editingAttributes->editorHeight != wantedH)
    {
        editingAttributes->editorWidth = wantedW;
        editingAttributes->editorHeight = wantedH;
        changed = true;
    }

    if (editingAttributes->editorX != newX || editingAttributes->editorY != newY)
    {
        editingAttributes->editorX = newX;
        editingAttributes->editorY = newY;
        changed = true;
    }

    if (changed)
        XsetContentModified();
}

//==============================================================================
void XBaseTitleBarPanel::XtilePanel (int count, int position)
{
    if (maximized)
    {
        XLogger::Xlog (XLogLevelError, "XBaseTitleBarPanel::XtilePanel: Cannot go to tile mode when in maximized state");
        return;
    }

    if (parentPanel == nullptr || titleBar == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XBaseTitleBarPanel::XtilePanel: Cannot perform tile for top level");
        return;
    }

    if (count < 2 || count > 4 || count < position)
    {
        XLogger::Xlog (XLogLevelError, "XBaseTitleBarPanel::XtilePanel: Invalid tile position");
        return;
    }

    tiled = true;
    tileCount = count;
    tilePosition = position;
    titleBar->XhideButton (QueltaTitleBarButtonsClose);
    titleBar->XhideButton (QueltaTitleBarButtonsMaximize);
    titleBar->resized();

    if (resizeBorder != nullptr)
        resizeBorder->setVisible (false);

    XrepositionTilePanel();
}

void XBaseTitleBarPanel::XrepositionTilePanel()
{
    if (! tiled)
        return;

    int w = 0, h = 0;

    switch (tileCount)
    {
        case 2: w = maximumW / 2; h = maximumH; break;
        case 3: w = maximumW / 3; h = maximumH; break;
        case 4: w = maximumW / 2; h = maximumH / 2; break;
        default: return;
    }

    juce::Point<int> offset;

    switch (tilePosition)
    {
        case 1: break;
        case 2: offset = { w, 0 }; break;
        case 3: offset = tileCount == 4 ? juce::Point<int> (0, h) : tileCount == 3 ? juce::Point<int> (2 * w, 0) : juce::Point<int>(); break;
        case 4: offset = { w, h }; break;
        default: return;
    }

    tileW = w;
    tileH = h;
    setBounds (offset.x + 2, xparentContentTop() + offset.y, w, h);
}

void XBaseTitleBarPanel::XleaveTileMode()
{
    tiled = false;
    tileCount = tilePosition = 0;

    if (titleBar != nullptr && parentPanel != nullptr)
    {
        titleBar->XshowButton (QueltaTitleBarButtonsClose);
        titleBar->XshowButton (QueltaTitleBarButtonsMaximize);
        titleBar->resized();
    }

    if (resizeBorder != nullptr)
        resizeBorder->setVisible (true);

    xapplyNormalBounds();
}

//==============================================================================
void XBaseTitleBarPanel::resized()
{
    // A size from outside (the user's resize border) is the one the panel keeps; the panel's
    // own fitting into a smaller parent, and its moves, are not.
    if (! maximized && ! tiled && ! fittingIntoParent)
    {
        if (getWidth() != normalW || getHeight() != normalH)
        {
            wantedW = getWidth();
            wantedH = getHeight();
        }

        normalX = getX();
        normalY = getY();
        normalW = getWidth();
        normalH = getHeight();
    }

    XupdateMaximumPanelSize();

    if (! maximized && ! tiled)
    {
        normalX = getX();
        normalY = getY();
        normalW = getWidth();
        normalH = getHeight();
    }

    const auto w = getWidth();
    const auto h = getHeight();
    const auto t = xtitleHeight();

    scrollWindow->setBounds (leftInset + 2, t + topInset, w - leftInset - 4, h - (t + topInset) - 2);

    if (titleBar != nullptr)
        titleBar->setBounds (2, 2, w - 4, t);

    if (resizeBorder != nullptr)
        resizeBorder->setBounds (0, 0, w, h);

    const auto keptW = wantedW > 0 ? wantedW : normalW;
    const auto keptH = wantedH > 0 ? wantedH : normalH;

    if (xeditingAttributesFollow() && (editingAttributes->editorWidth != keptW || editingAttributes->editorHeight != keptH))
    {
        editingAttributes->editorWidth = keptW;
        editingAttributes->editorHeight = keptH;
    }
}

void XBaseTitleBarPanel::paint (juce::Graphics& g)
{
    if (dragging)
        g.fillAll (juce::Colours::pink.withAlpha ((juce::uint8) 0xB2));

    const auto size = maximized ? juce::Point<int> (maximumW, maximumH)
                    : tiled     ? juce::Point<int> (tileW, tileH)
                                : juce::Point<int> (normalW, normalH);
    g.setColour (juce::Colours::darkgrey);
    g.drawRect (0, 0, size.x, size.y, 2);
}
