#include "gui/blocks/XGUIConnectivityComponent.h"
#include "foundation/XFastCast.h"

#include "foundation/XLogger.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"

XGUIConnectivityComponent::XGUIConnectivityComponent (XComponent* modelToShow)
    : XGUINamedComponent (modelToShow)
{
}

XGUIConnectivityComponent::~XGUIConnectivityComponent()
{
    for (auto* view : inputViews)
        delete view;

    for (auto* view : outputViews)
        delete view;

    inputViews.clear();
    outputViews.clear();
}

XConnectivityComponent* XGUIConnectivityComponent::XgetConnectivityModel() const noexcept
{
    return XfastCast<XConnectivityComponent> (model);
}

//==============================================================================
XGUIIO* XGUIConnectivityComponent::xcreatePointView (XComponent* point)
{
    if (point == nullptr || point->guiObjectID == QueltaObjectIDNone)
        return nullptr;

    auto* created = XBaseObject::XcreateObject (point->guiObjectID, this, point);
    auto* view = XfastCast<XGUIIO> (created);

    if (view == nullptr)
    {
        delete created;
        return nullptr;
    }

    view->pointStyle = pointStyle;

    if (pointStyle == 1)
    {
        view->ioWidth = 12;
        view->ioHeight = 20;
    }
    else if (pointStyle == 2)
    {
        view->ioWidth = 20;
        view->ioHeight = 12;
    }

    return view;
}

void XGUIConnectivityComponent::xaddAt (juce::Array<XGUIIO*>& views, int index, XGUIIO* view)
{
    if (index < 0)
        return;

    if (index < views.size())
        views.set (index, view);
    else
        views.add (view);
}

void XGUIConnectivityComponent::xaddInputPoints (int index, XGUIIO* view)
{
    xaddAt (inputViews, index, view);

    if (view != nullptr)
        view->XaddIOListener (this);
}

void XGUIConnectivityComponent::xaddOutputPoints (int index, XGUIIO* view)
{
    xaddAt (outputViews, index, view);

    if (view != nullptr)
        view->XaddIOListener (this);
}

void XGUIConnectivityComponent::xremoveInputPoints (XGUIIO* view)
{
    if (view == nullptr)
        return;

    view->XremoveIOListener (this);

    if (view->getParentComponent() == this)
    {
        XnotifyListeners ([view] (XGUIComponentListener& l) { l.XguiComponentClearIOSelectionHandler (view); });
        removeChildComponent (view);
    }

    delete view;
}

void XGUIConnectivityComponent::xunplaceAndDelete (XGUIIO* view)
{
    view->XunInstantiateGUIChildObject();
    view->XdisconnectGUIComponent();
    xremoveInputPoints (view);
}

void XGUIConnectivityComponent::xforEachView (const std::function<void (XGUIIO&)>& action)
{
    for (int i = 0; i < juce::jmin (inputViews.size(), C_maxPointViews); ++i)
        if (auto* view = inputViews.getUnchecked (i))
            action (*view);

    for (int i = 0; i < juce::jmin (outputViews.size(), C_maxPointViews); ++i)
        if (auto* view = outputViews.getUnchecked (i))
            action (*view);
}

//==============================================================================
void XGUIConnectivityComponent::xcalculateMinimumSize()
{
    const auto step = XgetPointStep();
    int needInWidth = 9, needInHeight = 9, needOutWidth = 9, needOutHeight = 9;

    auto need = [&] (int side, int count, int& needWidth, int& needHeight)
    {
        if (side == 3 || side == 4)
            needHeight = step * (count + 1) + topOffset + 9;
        else if (side == 1 || side == 2)
            needWidth = step * (count + 1) + leftOffset + 9;
    };

    need (inputSide, juce::jmin (inputCount, C_maxPointViews), needInWidth, needInHeight);
    need (outputSide, juce::jmin (outputCount, C_maxPointViews), needOutWidth, needOutHeight);

    // The name across the top is held whole the same way, in whole tens up to the largest width.
    const auto nameWidth = widenForLabels ? juce::jmin ((XgetNameWidth() + 9) / 10 * 10, maximumWidth) : 0;
    minimumWidth = juce::jmax (juce::jmax (needInWidth / 10 * 10, needOutWidth / 10 * 10, baseMinimumWidth),
                               widenForLabels ? xgetLabelWidth() : 0, nameWidth);
    minimumHeight = juce::jmax (needInHeight / 10 * 10, needOutHeight / 10 * 10, baseMinimumHeight) + extraHeight;
}

int XGUIConnectivityComponent::xgetLabelWidth() const
{
    auto* connectivity = XgetConnectivityModel();

    if (connectivity == nullptr)
        return 0;

    // Each side's labels take half the block (see XgetPointLabels): the block is wide enough
    // for the widest label of either side, in whole tens, up to its largest width.
    const juce::Font font (XLookAndFeel::C_fontSizeSmall);
    auto* first = ! inputViews.isEmpty() && inputViews.getFirst() != nullptr ? inputViews.getFirst()
                : (! outputViews.isEmpty() && outputViews.getFirst() != nullptr ? outputViews.getFirst() : nullptr);
    const auto pw = first != nullptr ? first->ioWidth : 15;

    auto widest = [&font] (const juce::OwnedArray<XIO>& points, int count)
    {
        auto width = 0;

        for (int k = 0; k < juce::jmin (count, points.size(), C_maxPointViews); ++k)
            if (auto* point = points.getUnchecked (k))
                width = juce::jmax (width, (int) std::ceil (font.getStringWidthFloat (point->XgetDisplayLabel())));

        return width;
    };

    auto half = 0;
    const auto inputs = inputSide != 0 ? connectivity->numInPoints : 0;
    const auto outputs = outputSide != 0 ? connectivity->numOutPoints : 0;

    if (inputSide == 3)
        half = juce::jmax (half, widest (connectivity->inputPoints, inputs) + leftOffset + pw + 3);

    if (outputSide == 4)
        half = juce::jmax (half, widest (connectivity->outputPoints, outputs) + pw + 4);
    else if (outputSide == 3)
        half = juce::jmax (half, widest (connectivity->outputPoints, outputs) + pw + leftOffset + 3);

    return juce::jmin ((2 * half + 9) / 10 * 10, maximumWidth);
}

void XGUIConnectivityComponent::XobjectInitialize()
{
    inputHighlightCount = 0;
    outputHighlightCount = 0;

    auto* connectivity = XgetConnectivityModel();
    inputCount = (connectivity != nullptr && inputSide != 0) ? connectivity->numInPoints : 0;
    outputCount = (connectivity != nullptr && outputSide != 0) ? connectivity->numOutPoints : 0;

    if (connectivity != nullptr)
    {
        for (int i = 0; i < juce::jmin (inputCount, connectivity->inputPoints.size(), C_maxPointViews); ++i)
            if (auto* view = xcreatePointView (connectivity->inputPoints[i]))
                xaddInputPoints (i, view);

        for (int i = 0; i < juce::jmin (outputCount, connectivity->outputPoints.size(), C_maxPointViews); ++i)
            if (auto* view = xcreatePointView (connectivity->outputPoints[i]))
                xaddOutputPoints (i, view);
    }

    xcalculateMinimumSize();
    XGUISizableComponent::XobjectInitialize();
    labelColour = juce::Colours::white;
}

void XGUIConnectivityComponent::XinstantiateGUIChildObject()
{
    xforEachView ([this] (XGUIIO& view)
    {
        if (view.getParentComponent() != this)
            addAndMakeVisible (view);

        view.XinstantiateGUIChildObject();
    });

    XobtainDataFromModel();
    setBounds (x, y, width, height);
}

void XGUIConnectivityComponent::XunInstantiateGUIChildObject()
{
    xforEachView ([this] (XGUIIO& view)
    {
        view.XunInstantiateGUIChildObject();

        if (view.getParentComponent() == this)
        {
            XnotifyListeners ([&view] (XGUIComponentListener& l) { l.XguiComponentClearIOSelectionHandler (&view); });
            removeChildComponent (&view);
        }
    });

    xsetThumbVisible (false);
}

void XGUIConnectivityComponent::XrefreshGUIObject()
{
    XinstantiateGUIChildObject();
    setBounds (x, y, width, height);
    xupdateThumbPosition();
    XfollowLinks();
    repaint();
}

void XGUIConnectivityComponent::XsetGUIOperatingMode (QueltaGUIOperatingMode mode, bool dnd)
{
    XGUIComponent::XsetGUIOperatingMode (mode, dnd);
    xforEachView ([mode, dnd] (XGUIIO& view) { view.XsetGUIOperatingMode (mode, dnd); });
}

void XGUIConnectivityComponent::XsetSelectState (bool state)
{
    if (state != selected)
        XGUISizableComponent::XsetSelectState (state);

    xforEachView ([this, state] (XGUIIO& view)
    {
        auto* io = &view;

        if (state)
            XnotifyListeners ([io] (XGUIComponentListener& l) { l.XguiIOMultipleSelectRequestHandler (io); });
        else
            XnotifyListeners ([io] (XGUIComponentListener& l) { l.XguiIODeSelectRequestHandler (io); });
    });
}

bool XGUIConnectivityComponent::XcheckMultipleSelect (int left, int top, int right, int bottom, bool fullyInside)
{
    const auto blockTaken = XGUISizableComponent::XcheckMultipleSelect (left, top, right, bottom, fullyInside);
    auto anything = blockTaken;

    auto test = [&] (XGUIIO& view, bool askView)
    {
        auto taken = blockTaken;

        if (! taken)
        {
            const auto vx = x + view.getX(), vy = y + view.getY(), vw = view.getWidth(), vh = view.getHeight();
            const auto inside = left <= vx && vx + vw <= right && top <= vy && vy + vh <= bottom;
            const auto overlaps = vx <= right && left <= vx + vw && vy <= bottom && top <= vy + vh;
            taken = inside || (! fullyInside && overlaps);
        }

        if (taken)
        {
            auto* io = &view;
            XnotifyListeners ([io] (XGUIComponentListener& l) { l.XguiIOMultipleSelectRequestHandler (io); });
            anything = true;
        }

        if (askView && view.XcheckMultipleSelect (left, top, right, bottom, fullyInside))
            anything = true;
    };

    for (int i = 0; i < juce::jmin (inputViews.size(), C_maxPointViews); ++i)
        if (auto* view = inputViews.getUnchecked (i))
        {
            if (view->ioBehavior == QueltaIOBehaviorNone)
                view->XobtainDataFromModel();

            test (*view, view->ioBehavior == QueltaIOBehaviorInOut);
        }

    for (int i = 0; i < juce::jmin (outputViews.size(), C_maxPointViews); ++i)
        if (auto* view = outputViews.getUnchecked (i))
            test (*view, true);

    return anything;
}

void XGUIConnectivityComponent::XstartMoveResize()
{
    XGUISizableComponent::XstartMoveResize();
    xforEachView ([] (XGUIIO& view) { view.setVisible (false); });
}

void XGUIConnectivityComponent::XendMoveResize()
{
    XGUISizableComponent::XendMoveResize();
    xforEachView ([] (XGUIIO& view) { view.setVisible (true); });
}

void XGUIConnectivityComponent::XupdateToDataModel()
{
    XGUISizableComponent::XupdateToDataModel();
}

void XGUIConnectivityComponent::XdisconnectGUIComponent()
{
    xforEachView ([] (XGUIIO& view) { view.XdisconnectGUIComponent(); });
}

//==============================================================================
bool XGUIConnectivityComponent::xreConstructIOPoints (QueltaIOBehavior behaviour, int count, juce::Array<XGUIIO*>& views,
                                                      bool& changed)
{
    auto* connectivity = XgetConnectivityModel();

    if (connectivity == nullptr)
        return true;

    const auto& points = (behaviour == QueltaIOBehaviorInput || behaviour == QueltaIOBehaviorInOut)
                             ? connectivity->inputPoints : connectivity->outputPoints;
    count = juce::jlimit (0, C_maxPointViews, count);

    auto unchanged = views.size() == count;

    for (int i = 0; unchanged && i < count; ++i)
        unchanged = views.getUnchecked (i) != nullptr && views.getUnchecked (i)->model != nullptr;

    if (unchanged)
        return true;

    auto setAside = views;
    views.clearQuick();
    changed = true;
    int scan = 0;
    auto result = true;

    for (int j = 0; j < count; ++j)
    {
        auto* point = j < points.size() ? points.getUnchecked (j) : nullptr;

        if (point == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::xreConstructIOPoints: Datamodel array has nullpot");
            result = false;
            break;
        }

        XGUIIO* reused = nullptr;

        while (scan < setAside.size())
        {
            auto* candidate = setAside.getUnchecked (scan);

            if (candidate == nullptr || candidate->model == nullptr)
            {
                if (candidate != nullptr)
                    xunplaceAndDelete (candidate);

                setAside.set (scan++, nullptr);
                continue;
            }

            if (candidate->model == point)
            {
                reused = candidate;
                setAside.set (scan++, nullptr);
            }

            break;
        }

        if (reused != nullptr)
        {
            xaddAt (views, j, reused);
            continue;
        }

        auto* view = xcreatePointView (point);

        if (view == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::xreConstructIOPoints: Error creating GUI IO object");
            views.add (nullptr);
            continue;
        }

        xaddAt (views, j, view);
        view->XaddIOListener (this);
    }

    for (auto* leftOver : setAside)
        if (leftOver != nullptr)
            xunplaceAndDelete (leftOver);

    return result;
}

void XGUIConnectivityComponent::XobtainDataFromModel()
{
    auto* connectivity = XgetConnectivityModel();
    auto changed = false;

    if (connectivity != nullptr)
    {
        if (inputSide != 0 && ! xreConstructIOPoints (QueltaIOBehaviorInput, connectivity->numInPoints, inputViews, changed))
        {
            XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::XobtainDataFromModel: Error reconstructing input array");
            return;
        }

        if (outputSide != 0 && ! xreConstructIOPoints (QueltaIOBehaviorOutput, connectivity->numOutPoints, outputViews, changed))
        {
            XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::XobtainDataFromModel: Error reconstructing output array");
            return;
        }

        inputCount = inputSide != 0 ? connectivity->numInPoints : 0;
        outputCount = outputSide != 0 ? connectivity->numOutPoints : 0;
    }

    xcalculateMinimumSize();
    XGUISizableComponent::XobtainDataFromModel();

    if (changed)
    {
        // The new views take their places here; the wires of every view, kept or new, re-read
        // their ends when the model's change reaches the block (XrefreshGUIObject follows this
        // and calls XfollowLinks).
        for (auto* view : inputViews)
            if (view != nullptr && view->getParentComponent() != this)
                addAndMakeVisible (view);

        for (auto* view : outputViews)
            if (view != nullptr && view->getParentComponent() != this)
                addAndMakeVisible (view);

        resized();
    }
}

//==============================================================================
void XGUIConnectivityComponent::resized()
{
    const auto CW = getWidth();
    const auto CH = getHeight();
    const auto W = juce::jmax (minimumWidth, CW);
    const auto H = juce::jmax (minimumHeight, CH);
    const auto step = XgetPointStep();

    auto firstView = [this]() -> XGUIIO*
    {
        if (! inputViews.isEmpty() && inputViews.getFirst() != nullptr)
            return inputViews.getFirst();

        if (! outputViews.isEmpty() && outputViews.getFirst() != nullptr)
            return outputViews.getFirst();

        return nullptr;
    };

    auto* first = firstView();
    const auto pw = first != nullptr ? first->ioWidth : 15;
    const auto ph = first != nullptr ? first->ioHeight : 10;

    auto layout = [&] (juce::Array<XGUIIO*>& views, int side, bool inputs)
    {
        for (int i = 0; i < juce::jmin (views.size(), C_maxPointViews); ++i)
        {
            auto* view = views.getUnchecked (i);

            if (view == nullptr)
                continue;

            int px = 0, py = 0;

            switch (side)
            {
                case 1: px = leftOffset + i * step; py = topOffset; break;
                case 2: px = leftOffset + i * step; py = H - ph - topOffset; break;
                case 3: px = leftOffset; py = topOffset + i * step; break;
                case 4: px = W - pw - leftOffset; py = topOffset + i * step; break;
                case 5:
                    if (inputs)
                    {
                        px = 0; py = topOffset + i * step;
                        view->ioWidth = CW - 10; view->ioHeight = 12;
                    }
                    else
                    {
                        px = leftOffset + i * step; py = 0;
                        view->ioWidth = 12; view->ioHeight = CH - 10;
                    }
                    break;
                default: continue;
            }

            view->ioX = px;
            view->ioY = py;
            view->setBounds (px, py, view->ioWidth, view->ioHeight);
        }
    };

    layout (inputViews, inputSide, true);
    layout (outputViews, outputSide, false);
}

juce::Array<XGUIConnectivityComponent::XPointLabel> XGUIConnectivityComponent::XgetPointLabels() const
{
    juce::Array<XPointLabel> labels;
    auto* connectivity = XgetConnectivityModel();

    if (connectivity == nullptr)
        return labels;

    const auto CW = getWidth();
    const auto step = XgetPointStep();
    auto* first = ! inputViews.isEmpty() && inputViews.getFirst() != nullptr ? inputViews.getFirst()
                : (! outputViews.isEmpty() && outputViews.getFirst() != nullptr ? outputViews.getFirst() : nullptr);
    const auto pw = first != nullptr ? first->ioWidth : 15;
    int boxWidth = 0;

    auto add = [&] (const juce::OwnedArray<XIO>& points, int count, int boxX, int labelWidth, juce::Justification just, bool input)
    {
        for (int k = 0; k < juce::jmin (count, points.size(), C_maxPointViews); ++k)
        {
            auto* point = points.getUnchecked (k);
            const auto text = point != nullptr ? point->XgetDisplayLabel() : juce::String();

            if (text.isNotEmpty() && labelWidth > 0)
                labels.add ({ text, { boxX, topOffset - 1 + k * step, labelWidth, 10 }, just, input, k });
        }
    };

    if (inputSide == 3)
    {
        const auto boxX = leftOffset + pw;
        boxWidth = CW / 2 - boxX - 3;
        add (connectivity->inputPoints, inputCount, boxX, boxWidth, juce::Justification::centredLeft, true);
    }

    if (outputSide == 4)
        add (connectivity->outputPoints, outputCount, CW / 2, CW - CW / 2 - pw - 4, juce::Justification::centredRight, false);
    else if (outputSide == 3)
        add (connectivity->outputPoints, outputCount, CW / 2, CW / 2 - pw - leftOffset - 3, juce::Justification::centredRight, false);
    else if (outputSide == 1 || outputSide == 2)
        add (connectivity->outputPoints, outputCount, CW / 2, boxWidth, juce::Justification::centredRight, false);

    return labels;
}

void XGUIConnectivityComponent::paint (juce::Graphics& g)
{
    XGUINamedComponent::paint (g);

    if (moveResizeInProgress)
        return;

    auto* connectivity = XgetConnectivityModel();

    if (connectivity == nullptr)
        return;

    const auto CW = getWidth();
    const auto CH = getHeight();
    const auto step = XgetPointStep();
    auto* first = ! inputViews.isEmpty() && inputViews.getFirst() != nullptr ? inputViews.getFirst()
                : (! outputViews.isEmpty() && outputViews.getFirst() != nullptr ? outputViews.getFirst() : nullptr);
    const auto pw = first != nullptr ? first->ioWidth : 15;

    auto bandDrawn = false;
    auto highlightCount = 0;

    if ((inputHighlightCount > 0 && inputSide == 3) || (outputHighlightCount > 0 && outputSide == 4))
    {
        highlightCount = juce::jmax (inputHighlightCount, outputHighlightCount);
        const auto x0 = pw + leftOffset;
        const auto y0 = topOffset - 1;
        g.setColour (juce::Colours::grey.withAlpha ((juce::uint8) 0x80));
        g.fillRoundedRectangle ((float) x0, (float) y0, (float) (CW - 2 * x0),
                                (float) juce::jmin (10 * highlightCount + 2, CH - topOffset - 3), 4.0f);
        bandDrawn = true;
    }

    g.setFont (juce::Font (XLookAndFeel::C_fontSizeSmall));

    for (const auto& label : XgetPointLabels())
    {
        g.setColour (bandDrawn && label.index < highlightCount ? juce::Colours::lime : labelColour);
        g.drawText (label.text, label.box, label.justification, true);
    }

    const auto inputTerm = (inputSide >= 1 && inputSide <= 4) ? 10 * inputCount : 0;

    if (inputTerm > 0 || outputCount > 0)
        paintCursor += topOffset + juce::jmax (inputTerm, step * outputCount);
}

//==============================================================================
void XGUIConnectivityComponent::XguiIOStartSelectRequestHandler()
{
    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
}

void XGUIConnectivityComponent::XguiIOEndSelectRequestHandler()
{
    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
}

void XGUIConnectivityComponent::XguiIODeSelectRequestHandler (XBaseObject* io)
{
    XnotifyListeners ([io] (XGUIComponentListener& l) { l.XguiIODeSelectRequestHandler (io); });
}

void XGUIConnectivityComponent::XguiIOSingleSelectRequestHandler (XBaseObject* io)
{
    XnotifyListeners ([io] (XGUIComponentListener& l) { l.XguiIOSingleSelectRequestHandler (io); });
}

void XGUIConnectivityComponent::XguiIOMultipleSelectRequestHandler (XBaseObject* io)
{
    XnotifyListeners ([io] (XGUIComponentListener& l) { l.XguiIOMultipleSelectRequestHandler (io); });
}

void XGUIConnectivityComponent::XguiIOToggleSelectRequestHandler (XBaseObject* io)
{
    XnotifyListeners ([io] (XGUIComponentListener& l) { l.XguiIOToggleSelectRequestHandler (io); });
}

void XGUIConnectivityComponent::XguiIOClearLinkSelectionHandler (XBaseObject* object)
{
    XnotifyListeners ([object] (XGUIComponentListener& l) { l.XguiComponentClearLinkSelectionHandler (object); });
}

void XGUIConnectivityComponent::XguiIODanteConnectionSelectRequestHandler (XBaseObject* object, int first, int second)
{
    XnotifyListeners ([=] (XGUIComponentListener& l) { l.XguiComponentDanteConnectionRequestHandler (object, first, second); });
}

void XGUIConnectivityComponent::XguiIODanteLocateIOObjectRequestHandler (XBaseObject* object, int first, int second,
                                                                         XBaseObject*& found)
{
    XnotifyListeners ([&] (XGUIComponentListener& l) { l.XguiComponentDanteLocateIOObjectRequestHandler (object, first, second, found); });
}

//==============================================================================
// Wire anchors and lanes

bool XGUIConnectivityComponent::XgetInputPointContainerPosition (int index, int& px, int& py) const
{
    auto* view = index >= 0 && index < juce::jmin (inputViews.size(), C_maxPointViews) ? inputViews.getUnchecked (index) : nullptr;

    if (view == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::XgetInputPointContainerPosition: Error getting input Point index:" + juce::String (index));
        return false;
    }

    px = x + view->ioX;
    py = y + view->ioY + 10;
    return true;
}

bool XGUIConnectivityComponent::XgetOutputPointContainerPosition (int index, int& px, int& py) const
{
    auto* view = index >= 0 && index < juce::jmin (outputViews.size(), C_maxPointViews) ? outputViews.getUnchecked (index) : nullptr;

    if (view == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::XgetOutputPointContainerPosition: Error getting Output Point index:" + juce::String (index));
        return false;
    }

    px = x + view->ioX + view->ioWidth + 8;
    py = y + view->ioY + 10;
    return true;
}

namespace
{
    constexpr int C_laneTries = 32;

    bool xanyView (const juce::Array<XGUIIO*>& views)
    {
        for (int i = 0; i < juce::jmin (views.size(), XGUIConnectivityComponent::C_maxPointViews); ++i)
            if (views.getUnchecked (i) != nullptr)
                return true;

        return false;
    }

    int xviewCount (const juce::Array<XGUIIO*>& views)
    {
        return juce::jmin (views.size(), XGUIConnectivityComponent::C_maxPointViews);
    }

    bool xcolumnUsed (const juce::Array<XGUIIO*>& views, int column)
    {
        for (int i = 0; i < xviewCount (views); ++i)
            if (auto* view = views.getUnchecked (i))
                if (view->XisVerticalPositionUsed (column))
                    return true;

        return false;
    }

    bool xrowUsed (const juce::Array<XGUIIO*>& views, int row)
    {
        for (int i = 0; i < xviewCount (views); ++i)
            if (auto* view = views.getUnchecked (i))
                if (view->XisHorizontalPositionUsed (row))
                    return true;

        return false;
    }

    /** The first of 32 lanes from start, step apart, that the test leaves free; start + 32 steps
        when all are taken. */
    template <typename Used>
    int xfirstFree (int start, int step, Used&& used)
    {
        for (int i = 0; i < C_laneTries; ++i)
            if (! used (start + i * step))
                return start + i * step;

        return start + C_laneTries * step;
    }
}

int XGUIConnectivityComponent::XgetNextOutputVerticalPosition (int after) const
{
    const auto start = (after + 1) / 10 * 10 + 10;

    if (! xanyView (outputViews))
        return start;

    return xfirstFree (start, 10, [this] (int c) { return xcolumnUsed (outputViews, c); });
}

int XGUIConnectivityComponent::XgetNextInputVerticalPosition (int after) const
{
    const auto start = after < 0 ? (x - xviewCount (inputViews) * 10) / 10 * 10 : (after - 1) / 10 * 10 - 10;
    auto answer = start;

    if (xanyView (inputViews))
        answer = xfirstFree (start, 10, [this] (int c) { return xcolumnUsed (inputViews, c); });

    return juce::jmax (0, answer);
}

int XGUIConnectivityComponent::XgetNextOutputVerticalPositionRight (int after) const
{
    const auto right = x + width;
    const auto limit = (right + xviewCount (outputViews) * 10 + 10) / 10 * 10;
    auto candidate = after < 0 ? (right + 10) / 10 * 10 : (after + 1) / 10 * 10 + 10;

    if (candidate >= limit || ! xanyView (outputViews))
        return candidate;

    for (int i = 0; i < C_laneTries && candidate < limit && xcolumnUsed (outputViews, candidate); ++i)
        candidate += 10;

    return candidate;
}

int XGUIConnectivityComponent::XgetNextOutputHorizontalPositionAbove (int after) const
{
    const auto start = after < 0 ? (y - 10) / 10 * 10 : (after - 1) / 10 * 10 - 10;

    if (! xanyView (outputViews))
        return start;

    return xfirstFree (start, -10, [this] (int r) { return xrowUsed (outputViews, r); });
}

int XGUIConnectivityComponent::XgetNextOutputHorizontalPositionBelow (int after) const
{
    const auto start = after < 0 ? (height + y + 10) / 10 * 10 : (after + 1) / 10 * 10 + 10;

    if (! xanyView (outputViews))
        return start;

    return xfirstFree (start, 10, [this] (int r) { return xrowUsed (outputViews, r); });
}

int XGUIConnectivityComponent::XgetNextInputVerticalPositionRight (int) const
{
    auto candidate = (x - xviewCount (inputViews) * 10) / 10 * 10;
    const auto limit = (x - 10) / 10 * 10;

    if (candidate < limit && xanyView (inputViews))
        for (int i = 0; i < C_laneTries && candidate < limit && xcolumnUsed (inputViews, candidate); ++i)
            candidate += 10;

    return juce::jmax (0, candidate);
}

int XGUIConnectivityComponent::XgetNextInputVerticalPositionLeft (int) const
{
    auto candidate = (x - 10) / 10 * 10;
    const auto limit = (x - 10 - xviewCount (inputViews) * 10) / 10 * 10;

    if (limit < candidate && xanyView (inputViews))
        for (int i = 0; i < C_laneTries && candidate > limit && xcolumnUsed (inputViews, candidate); ++i)
            candidate -= 10;

    return juce::jmax (0, candidate);
}

bool XGUIConnectivityComponent::XconnectInputPoint (int index, XGUIComponent* wire)
{
    auto* view = index >= 0 && index < xviewCount (inputViews) ? inputViews.getUnchecked (index) : nullptr;

    if (view == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::XconnectInputPoint: Error conencting Input Point index:"
                                           + juce::String (index) + " Available points:" + juce::String (inputViews.size()));
        return false;
    }

    return view->XaddInputLink (wire);
}

bool XGUIConnectivityComponent::XconnectInOutDestPoint (int index, XGUIComponent* wire)
{
    auto* view = index >= 0 && index < xviewCount (inputViews) ? inputViews.getUnchecked (index) : nullptr;

    if (view == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGUIConnectivityComponent::XconnectInOutDestPoint: Error conencting INOUT Point index:" + juce::String (index));
        return false;
    }

    return view->XaddInOutDestLink (wire);
}

void XGUIConnectivityComponent::XcheckLinkLoop (XGUIConnectivityComponent* source, juce::uint32 marker)
{
    auto* connectivity = XgetConnectivityModel();

    if (connectivity == nullptr || source == nullptr)
        return;

    if (connectivity->XcheckLinkLoop (source->model, false, marker))
        return;

    if (visitMarker == marker)
        return;

    visitMarker = marker;

    if (this == source)
        return;

    for (int i = 0; i < xviewCount (outputViews); ++i)
        if (auto* view = outputViews.getUnchecked (i))
            if (! view->XhighlightLinkLoop (source, false, marker))
                break;
}

void XGUIConnectivityComponent::XfollowLinks()
{
    juce::Array<XGUILink*> wires;

    auto collect = [&wires] (XGUIIO& view)
    {
        for (auto* list : { &view.outputLinks, &view.inOutSourceLinks, &view.inOutDestLinks })
            for (auto* item : *list)
                if (auto* wire = XfastCast<XGUILink> (item))
                    wires.addIfNotAlreadyThere (wire);

        if (auto* wire = XfastCast<XGUILink> (view.inputLink))
            wires.addIfNotAlreadyThere (wire);
    };

    xforEachView (collect);

    for (auto* wire : wires)
        wire->XfollowBlocks();
}

juce::uint32 XGUIConnectivityComponent::XnextVisitMarker()
{
    static juce::uint32 last = 0;
    auto now = juce::Time::getMillisecondCounter();

    if (now <= last)
        now = last + 1;

    last = now;
    return now;
}
