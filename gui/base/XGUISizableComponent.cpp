#include "gui/base/XGUISizableComponent.h"
#include "foundation/XFastCast.h"

#include "foundation/XLogger.h"
#include "gui/base/XGUIConstant.h"
#include "gui/blocks/XGUICanvasHost.h"
#include "gui/blocks/XGUIThumb.h"
#include "model/core/components/XSizableComponent.h"

XGUISizableComponent::XGUISizableComponent (XComponent* modelToShow)
    : XGUIComponent (modelToShow)
{
    positionBound = modelToShow != nullptr;
    sizeBound = modelToShow != nullptr;
}

XGUISizableComponent::~XGUISizableComponent() = default;

XSizableComponent* XGUISizableComponent::XgetSizableModel() const noexcept
{
    return XfastCast<XSizableComponent> (model);
}

//==============================================================================
void XGUISizableComponent::XobjectInitialize()
{
    for (auto& thumb : thumbs)
        thumb.reset();

    setEnabled (true);
    setVisible (true);

    bodyColour = XGUIConstant::C_componentDefaultBodyColour;
    borderColour = XGUIConstant::C_componentDefaultBorderColour;
    textColour = XGUIConstant::C_componentDefaultTextColour;
    baseColour = XGUIConstant::C_componentDefaultBaseColour;
    gradientSideColour = XGUIConstant::C_componentDefaultGradientSideColour;
    gradient = false;
    paintDevice = false;
    moveResizeInProgress = false;
    startX = startY = startWidth = startHeight = 0;
    minimumWidth = juce::jmax (minimumWidth, 10);
    minimumHeight = juce::jmax (minimumHeight, 10);

    if (model != nullptr)
    {
        if (auto* sizable = XgetSizableModel())
        {
            x = sizable->x;
            y = sizable->y;
            width = juce::jmax (sizable->width, minimumWidth);
            height = juce::jmax (sizable->height, minimumHeight);

            // Objects that keep their geometry themselves (tiles) never write it back.
            if (sizeBound && (sizable->width < minimumWidth || sizable->height < minimumHeight))
                xupdateSizePositionToDataModel();
        }
        else if (sizeBound)
        {
            xupdateSizePositionToDataModel();
        }

        xreadColoursFromModel();
    }
    else
    {
        x = y = 0;
        width = minimumWidth;
        height = minimumHeight;
    }

    XGUIComponent::XobjectInitialize();
}

void XGUISizableComponent::XobtainDataFromModel()
{
    auto* sizable = XgetSizableModel();

    if (sizable == nullptr)
        return;

    if (sizeBound)
    {
        width = sizable->width;
        height = sizable->height;
    }

    if (positionBound)
    {
        x = sizable->x;
        y = sizable->y;
    }

    width = juce::jmax (width, minimumWidth);
    height = juce::jmax (height, minimumHeight);
    xreadColoursFromModel();

    if (sizeBound && (width != sizable->width || height != sizable->height))
        xupdateSizePositionToDataModel();
}

void XGUISizableComponent::XupdateToDataModel()
{
    if (auto* sizable = XgetSizableModel())
    {
        sizable->x = x;
        sizable->y = y;
        sizable->width = width;
        sizable->height = height;
    }
}

void XGUISizableComponent::xupdateSizePositionToDataModel()
{
    auto* sizable = XgetSizableModel();

    if (sizable == nullptr)
    {
        xlogNullModel ("XGUIComponent", "XupdateSizePositionToDataModel");
        return;
    }

    sizable->x = x;
    sizable->y = y;
    sizable->width = width;
    sizable->height = height;
}

juce::Colour XGUISizableComponent::XcolourFromName (const juce::String& name, juce::Colour fallback)
{
    if (name.isEmpty()
        || name.equalsIgnoreCase (XComponent::C_transparentBlackName)
        || name.equalsIgnoreCase (XComponent::C_transparentWhiteName)
        || name.equalsIgnoreCase (XComponent::C_transparentName))
        return juce::Colours::transparentBlack;

    return juce::Colours::findColourForName (name, fallback);
}

void XGUISizableComponent::xreadColoursFromModel()
{
    auto* sizable = XgetSizableModel();

    if (sizable == nullptr)
        return;

    juce::String body, border, text;
    sizable->XgetComponentColourName (body, border, text);
    bodyColour = XcolourFromName (body, XGUIConstant::C_componentDefaultBodyColour);
    borderColour = XcolourFromName (border, XGUIConstant::C_componentDefaultBorderColour);
    textColour = XcolourFromName (text, XGUIConstant::C_componentDefaultTextColour);
}

//==============================================================================
void XGUISizableComponent::XtriggerContainerAutoSelectNewComponent (bool on)
{
    XnotifyListeners ([on] (XGUIComponentListener& l) { l.XguiAutoSelectNewlyCreatedComponentRequestHandler (on); });
}

void XGUISizableComponent::XtriggerContainerMultiObjectUndo (bool open)
{
    XnotifyListeners ([open] (XGUIComponentListener& l) { l.XguiContainerMultiObjectUndo (open); });
}

void XGUISizableComponent::XtriggerContainerSelect()
{
    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentSingleSelectRequestHandler (this); });
}

void XGUISizableComponent::XtriggerContainerToggleSelect()
{
    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentToggleSelectRequestHandler (this); });
}

void XGUISizableComponent::XtriggerContainerStartMultipleSelect()
{
    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
}

void XGUISizableComponent::XtriggerContainerMulitpleSelect()
{
    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentMultipleSelectRequestHandler (this); });
}

void XGUISizableComponent::XtriggerContainerEndMultipleSelect()
{
    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
}

void XGUISizableComponent::XtriggerContainerDeSelect()
{
    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentDeSelectRequestHandler (this); });
}

//==============================================================================
void XGUISizableComponent::XinstantiateGUIChildObject()
{
    XobtainDataFromModel();
    setBounds (x, y, width, height);
}

void XGUISizableComponent::XunInstantiateGUIChildObject()
{
    xsetThumbVisible (false);
}

void XGUISizableComponent::XrefreshGUIObject()
{
    setBounds (x, y, width, height);
    xupdateThumbPosition();
    repaint();
}

XComponent* XGUISizableComponent::XgetGUIContainerComponent()
{
    if (cachedContainer == nullptr && parent != nullptr)
        cachedContainer = XfastCast<XComponent> (parent);

    return cachedContainer;
}

void XGUISizableComponent::XsetSelectState (bool state)
{
    if (state == selected)
        return;

    XGUIComponent::XsetSelectState (state);
    xsetThumbVisible (state);
    setMouseCursor (state ? juce::MouseCursor::UpDownLeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void XGUISizableComponent::XsetPresetHighlightState (bool state)
{
    if (state == presetHighlighted)
        return;

    XGUIComponent::XsetPresetHighlightState (state);
    repaint();
}

void XGUISizableComponent::Xset3rdPartyControlHighlightState (bool state)
{
    if (state == thirdPartyControlHighlighted)
        return;

    XGUIComponent::Xset3rdPartyControlHighlightState (state);
    repaint();
}

void XGUISizableComponent::XcalculateBoundingBox (int& left, int& top, int& right, int& bottom,
                                                  int& growWidth, int& growHeight, int& shrinkWidth, int& shrinkHeight)
{
    left = juce::jmin (left, x);
    top = juce::jmin (top, y);
    right = juce::jmax (right, x + width);
    bottom = juce::jmax (bottom, y + height);
    growWidth = juce::jmax (growWidth, maximumWidth - width);
    growHeight = juce::jmax (growHeight, maximumHeight - height);
    shrinkWidth = juce::jmax (shrinkWidth, minimumWidth - width);
    shrinkHeight = juce::jmax (shrinkHeight, minimumHeight - height);
}

bool XGUISizableComponent::XcheckMultipleSelect (int left, int top, int right, int bottom, bool fullyInside)
{
    const auto inside = left <= x && x + width <= right && top <= y && y + height <= bottom;
    const auto overlaps = x <= right && left <= x + width && y <= bottom && top <= y + height;

    if (! (inside || (! fullyInside && overlaps)))
        return false;

    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentMultipleSelectRequestHandler (this); });
    return true;
}

//==============================================================================
void XGUISizableComponent::XstartMoveResize()
{
    auto* sizable = XgetSizableModel();

    auto modelValue = [sizable] (int XSizableComponent::* field, const char* getter)
    {
        if (sizable != nullptr)
            return sizable->*field;

        xlogNullModel ("XGUISizableComponent", getter);
        return 0;
    };

    startX = positionBound ? modelValue (&XSizableComponent::x, "XgetComponentX") : x;
    startY = positionBound ? modelValue (&XSizableComponent::y, "XgetComponentY") : y;
    startWidth = sizeBound ? juce::jmax (modelValue (&XSizableComponent::width, "XgetComponentWidth"), minimumWidth) : width;
    startHeight = sizeBound ? juce::jmax (modelValue (&XSizableComponent::height, "XgetComponentHeight"), minimumHeight) : height;

    moveResizeInProgress = true;
    xsetThumbVisible (false);
}

void XGUISizableComponent::XdragMoveResize (int dx, int dy, int dw, int dh, bool apply)
{
    if (! apply)
        return;

    x = startX + dx;
    y = startY + dy;
    width = juce::jmax (startWidth + dw, minimumWidth);
    height = juce::jmax (startHeight + dh, minimumHeight);

    if (positionBound)
    {
        auto* sizable = XgetSizableModel();

        if (sizable == nullptr)
        {
            xlogNullModel ("XGUISizableComponent", "XsetComponentSizeAndPosition");
            return;
        }

        sizable->x = x;
        sizable->y = y;
        sizable->width = width;
        sizable->height = height;
    }

    setBounds (x, y, width, height);
}

void XGUISizableComponent::XendMoveResize()
{
    const auto changed = x != startX || y != startY || width != startWidth || height != startHeight;

    if (changed && model != nullptr)
        model->XpropagateParentModifiedState (true);

    moveResizeInProgress = false;
    startX = startY = startWidth = startHeight = 0;
    xsetThumbVisible (true);
    xupdateThumbPosition();
    repaint();
    XupdateToDataModel();
}

void XGUISizableComponent::XperformThumbAction (QueltaThumbType type, QueltaThumbAction action, double dx, double dy, int)
{
    switch (action)
    {
        case QueltaThumbActionStart:
            XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentStartMoveResizeRequestHandler(); });
            return;

        case QueltaThumbActionEnd:
            XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentEndMoveResizeRequestHandler(); });
            return;

        case QueltaThumbActionDrag:
            break;

        default:
            XLogger::Xlog (XLogLevelError, "XGUISizableComponent->XperformThumbAction : Invalid Thumb action:" + juce::String ((int) action));
            return;
    }

    const auto ix = (int) dx;
    const auto iy = (int) dy;
    int mx = 0, my = 0, mw = 0, mh = 0;

    switch (type)
    {
        case QueltaThumbTopLeft:     mx = ix; my = iy; mw = -ix; mh = -iy; break;
        case QueltaThumbTopRight:    my = iy; mw = ix; mh = -iy; break;
        case QueltaThumbBottomLeft:  mx = ix; mw = -ix; mh = iy; break;
        case QueltaThumbBottomRight: mw = ix; mh = iy; break;
        default:
            XLogger::Xlog (XLogLevelError, "XGUISizableComponent->XperformThumbAction : Invalid Thumb type:" + juce::String ((int) type));
            return;
    }

    XnotifyListeners ([=] (XGUIComponentListener& l) { l.XguiComponentDragRequestHandler (mx, my, mw, mh); });
}

//==============================================================================
void XGUISizableComponent::xsetThumbVisible (bool visible)
{
    auto* host = XfastCast<XGUICanvasHost> (XgetGUIContainerComponent());
    auto* canvas = host != nullptr ? host->XgetCanvasComponent() : nullptr;

    if (canvas == nullptr)
        return;

    // Thumbs exist only while the object is selected.
    if (! visible || ! selected)
    {
        for (auto& thumb : thumbs)
        {
            if (thumb == nullptr)
                continue;

            if (moveResizeInProgress)
                thumb->setVisible (false);
            else
                thumb.reset();          // a component leaves its parent when it is deleted
        }

        return;
    }

    static constexpr QueltaThumbType types[] = { QueltaThumbTopLeft, QueltaThumbTopRight,
                                                 QueltaThumbBottomLeft, QueltaThumbBottomRight };

    for (int i = 0; i < 4; ++i)
    {
        // A thumb that is still there is reused: it may be the one whose release ends the
        // gesture, and deleting it inside its own mouse handler would pull the floor away.
        if (thumbs[i] == nullptr)
            thumbs[i] = std::make_unique<XGUIThumb> (types[i], juce::Colours::red, 8, 8, this);
    }

    xupdateThumbPosition();

    for (auto& thumb : thumbs)
    {
        if (thumb->getParentComponent() != canvas)
            canvas->addChildComponent (*thumb);

        thumb->setVisible (true);
        thumb->toFront (false);
    }
}

void XGUISizableComponent::xupdateThumbPosition()
{
    const int corners[4][2] = { { x, y }, { x + width - 8, y }, { x, y + height - 8 }, { x + width - 8, y + height - 8 } };

    for (int i = 0; i < 4; ++i)
        if (thumbs[i] != nullptr)
            thumbs[i]->XsetThumbPosition (corners[i][0], corners[i][1]);
}

void XGUISizableComponent::XperformControlThumbAction (QueltaControlSelectThumbAction, const juce::MouseEvent&) {}

//==============================================================================
void XGUISizableComponent::XsetComponentPosition (int newX, int newY)
{
    x = newX;
    y = newY;
    auto w = width;
    auto h = height;

    if (positionBound)
    {
        auto* sizable = XgetSizableModel();

        if (sizable == nullptr)
        {
            xlogNullModel ("XGUISizableComponent", "XsetComponentPosition");
            return;
        }

        sizable->x = newX;
        sizable->y = newY;
        w = sizable->width;
        h = sizable->height;
    }

    setBounds (newX, newY, juce::jmax (w, minimumWidth), juce::jmax (h, minimumHeight));

    if (selected)
        xupdateThumbPosition();
}

void XGUISizableComponent::XsetComponentSize (int newWidth, int newHeight)
{
    width = juce::jmax (newWidth, minimumWidth);
    height = juce::jmax (newHeight, minimumHeight);

    if (positionBound)
    {
        auto* sizable = XgetSizableModel();

        if (sizable == nullptr)
        {
            xlogNullModel ("XGUISizableComponent", "XsetComponentSize");
            setBounds (x, y, width, height);
            return;
        }

        sizable->width = width;
        sizable->height = height;
        setBounds (sizable->x, sizable->y, width, height);
        return;
    }

    setBounds (x, y, width, height);
}

//==============================================================================
void XGUISizableComponent::XpopupMenuCallback (int result, XGUISizableComponent* object)
{
    if (object != nullptr)
    {
        object->popupMenuOpen = false;
        object->XperformPopupAction (result);
    }
}

void XGUISizableComponent::XshowPopupMenu()
{
    juce::PopupMenu menu;

    if (! XpreparePopup (&menu))
        return;

    popupMenuOpen = true;
    juce::Component::SafePointer<juce::Component> weak (this);

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [weak] (int result)
                        {
                            if (auto* component = weak.getComponent())
                                XpopupMenuCallback (result, XfastCast<XGUISizableComponent> (component));
                        });
}

void XGUISizableComponent::mouseDown (const juce::MouseEvent& event)
{
    const auto& mods = event.mods;

    if (mods.isPopupMenu())
    {
        XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentSingleSelectRequestHandler (this); });
        XshowPopupMenu();
        return;
    }

    if (! mods.isLeftButtonDown())
        return;

    if (mods.isCtrlDown() || mods.isCommandDown())
        XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentToggleSelectRequestHandler (this); });
    else
        XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentSingleSelectRequestHandler (this); });

    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentStartMoveResizeRequestHandler(); });
}

void XGUISizableComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    const auto offset = event.position - event.mouseDownPosition;
    const auto dx = juce::roundToInt (offset.x);
    const auto dy = juce::roundToInt (offset.y);
    XnotifyListeners ([dx, dy] (XGUIComponentListener& l) { l.XguiComponentDragRequestHandler (dx, dy, 0, 0); });
}

void XGUISizableComponent::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentEndMoveResizeRequestHandler(); });
}

void XGUISizableComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentDoubleClickRequestHandler (this); });
}

//==============================================================================
void XGUISizableComponent::paint (juce::Graphics& g)
{
    auto* sizable = XgetSizableModel();

    if (sizable == nullptr)
        return;

    paintCursor = 0;

    if (sizeBound)
    {
        width = juce::jmax (sizable->width, minimumWidth);
        height = juce::jmax (sizable->height, minimumHeight);
    }

    const auto W = getWidth();
    const auto H = getHeight();
    const auto clip = g.getClipBounds();
    const auto cx = clip.getX(), cy = clip.getY(), cw = clip.getWidth(), ch = clip.getHeight();

    const auto fullPaint = (cx <= 4 && cy <= 4) || (cx <= 4 && cy + ch > H - 5)
                           || (cx + cw > W - 5 && cy < 5) || (cx + cw > W - 5 && cy + ch > H - 5);

    const auto isTransparent = [] (juce::Colour c)
    {
        return c == juce::Colours::transparentBlack || c == juce::Colours::transparentWhite;
    };

    if (! isTransparent (baseColour))
    {
        if (gradient)
            g.setGradientFill (juce::ColourGradient (baseColour, (float) (W / 2), (float) (H / 2),
                                                     gradientSideColour, 0.0f, (float) H, true));
        else
            g.setColour (baseColour);

        if (fullPaint)
            g.fillRoundedRectangle (0.0f, 0.0f, (float) W, (float) H, 5.0f);
        else
            g.fillRect (clip);
    }

    if (fullPaint && (selected || presetHighlighted))
    {
        g.setColour (selected ? juce::Colours::orange : juce::Colours::red);
        g.drawRoundedRectangle (0.0f, 0.0f, (float) W, (float) H, 5.0f, 5.0f);
        return;
    }

    if (isTransparent (borderColour))
        return;

    if (! fullPaint && cx > 0 && cy > 0 && cx + cw < W && cy + ch < H)
        return;

    g.setColour (borderColour);
    g.drawRoundedRectangle (1.0f, 1.0f, (float) (W - 2), (float) (H - 2), 3.0f, 1.0f);
}
