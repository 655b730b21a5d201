#include "gui/controls/XGUIControlDialComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "gui/base/XGUIConstant.h"
#include "model/controls/dial/XControlDialComponent.h"

using namespace XControlWidgetMaths;

namespace
{
    float xclampFontHeight (int size) noexcept
    {
        return juce::jlimit (0.1f, 10000.0f, (float) size);
    }

    bool xisBaseThumb (int type) noexcept
    {
        return type < 7 || type > 20 || type == 17;
    }
}

XGUIControlDialComponent::XGUIControlDialComponent (XComponent* dialModel)
    : XGUIControlComponent (dialModel)
{
    minimumWidth = baseMinimumWidth = 40;
    minimumHeight = baseMinimumHeight = 30;
}

XGUIControlDialComponent::~XGUIControlDialComponent()
{
    stripThumb.reset();
    step10xButton.reset();
    step5xButton.reset();
    step1xButton.reset();
    downButton.reset();
    upButton.reset();
    selector.reset();
    mainThumb.reset();
    valueLabel.reset();
}

XControlDialComponent* XGUIControlDialComponent::XgetDialModel() const noexcept
{
    return dynamic_cast<XControlDialComponent*> (model);
}

int XGUIControlDialComponent::XgetClampedValue() const
{
    auto* dial = XgetDialModel();
    return dial != nullptr ? XclampValue (dial->displayRawValue, minimum, maximum) : minimum;
}

void XGUIControlDialComponent::xdeleteChildren()
{
    selector.reset();
    valueLabel.reset();
    mainThumb.reset();
    upButton.reset();
    downButton.reset();
    step1xButton.reset();
    step5xButton.reset();
    step10xButton.reset();
    stripThumb.reset();
}

void XGUIControlDialComponent::xreadColours()
{
    if (auto* dial = XgetDialModel())
    {
        knobColour = juce::Colours::findColourForName (dial->knobColor, juce::Colours::darkgrey);
        railColour = juce::Colours::findColourForName (dial->railColor, juce::Colours::white);
    }
}

void XGUIControlDialComponent::XobjectInitialize()
{
    xdeleteChildren();
    dialType = 0;
    maxText = minText = optionText = {};
    noTextInput = false;
    options.clear();
    knobColour = juce::Colours::darkgrey;
    railColour = juce::Colours::white;
    XGUIControlComponent::XobjectInitialize();
    lastPosition = INT_MAX;
    pressed = false;
    geometry = {};
    dragOriginX = dragOriginY = 0;
    stepMultiplier = 1;
    xreadColours();
}

//==============================================================================
// Model
//==============================================================================

void XGUIControlDialComponent::xapplyLabelEditing()
{
    if (valueLabel != nullptr)
        valueLabel->setEditable (false, ! noTextInput && ! inoperable, false);
}

void XGUIControlDialComponent::XobtainDataFromModel()
{
    auto* dial = XgetDialModel();
    auto typeChanged = false, rebuild = false;

    if (dial != nullptr)
    {
        typeChanged = dial->dialType != dialType;
        dialType = dial->dialType;
        maxText = dial->maxLabel;
        minText = dial->minLabel;

        if (dial->optionLabel != optionText)
        {
            optionText = dial->optionLabel;
            options.clear();

            if (optionText.isNotEmpty())
                options.addTokens (optionText, XControlBaseComponent::C_optionStringTokens, XControlBaseComponent::C_optionStringQuotes);

            rebuild = true;
        }

        noTextInput = dial->noTextInput;

        // A selector whose items follow the module's dynamic values (channel names, counts)
        // is built again at every refresh: a renamed channel keeps its item count.
        if (dialType == 7 && (dial->dynInputMax || dial->dynOutputMax || dial->dynFreqMax
                              || dial->dynInputLabel || dial->dynOutputLabel))
            rebuild = true;

        xreadColours();
    }

    XGUIControlComponent::XobtainDataFromModel();

    if (valueLabel != nullptr)
        valueLabel->setColour (juce::Label::textColourId, textColour);

    // A new range or step changes the selector's items.
    if (dialType == 7 && selector != nullptr)
    {
        bool tooMany = false;
        rebuild = rebuild || XselectorItems (minimum, maximum, step, tooMany).size() + (tooMany ? 1 : 0) != selector->getNumItems();
    }

    if (typeChanged || rebuild)
    {
        xregenerateControlThumb();
        resized();
    }
    else if (valueLabel != nullptr && dial != nullptr)
    {
        valueLabel->setFont (juce::Font (xclampFontHeight (dial->fontSize)));
    }

    xapplyLabelEditing();
    lastPosition = INT_MAX;
    lastShownValue = C_nothingShown;

    if (dialType == 7)
    {
        if (selector != nullptr)
        {
            selector->setEnabled (! inoperable);
            selector->setMouseCursor (inoperable && XGUIConstant::C_customStopCursorPtr != nullptr
                                          ? *XGUIConstant::C_customStopCursorPtr : juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
            selector->setColour (juce::ComboBox::backgroundColourId, bodyColour);
            selector->setColour (juce::ComboBox::textColourId, textColour);
        }

        repaint();
        return;
    }

    if (mainThumb != nullptr && (dialType >= 9 && dialType <= 11))
    {
        mainThumb->knobColour = knobColour;
        mainThumb->railColour = railColour;
        mainThumb->repaint();
    }

    for (auto* thumb : { mainThumb.get(), upButton.get(), downButton.get(), step1xButton.get(),
                         step5xButton.get(), step10xButton.get(), stripThumb.get() })
        if (thumb != nullptr)
            thumb->XsetNonControllable (inoperable);

    xplaceThumb (XgetClampedValue());
    repaint();
}

std::unique_ptr<XControlSliderThumb> XGUIControlDialComponent::xmakeThumb (QueltaThumbType type)
{
    auto thumb = std::make_unique<XControlSliderThumb> (type, this, inoperable);
    return thumb;
}

void XGUIControlDialComponent::xregenerateControlThumb()
{
    xdeleteChildren();

    if (auto* dial = XgetDialModel())
        dialType = dial->dialType;

    auto* dial = XgetDialModel();

    if (dial == nullptr || dialType < 1 || dialType > 12)
    {
        XGUIControlComponent::xregenerateControlThumb();
        return;
    }

    switch (dialType)
    {
        case 1:  mainThumb = xmakeThumb (XControlSliderThumb::C_knob); break;
        case 2:  mainThumb = xmakeThumb (XControlSliderThumb::C_verticalCap); break;
        case 3:  mainThumb = xmakeThumb (XControlSliderThumb::C_horizontalCap); break;
        case 4:  mainThumb = xmakeThumb (XControlSliderThumb::C_levelBar); break;
        case 9:  mainThumb = xmakeThumb (XControlSliderThumb::C_colouredVertical); break;
        case 10: mainThumb = xmakeThumb (XControlSliderThumb::C_colouredHorizontal); break;
        case 11: mainThumb = xmakeThumb (XControlSliderThumb::C_colouredKnob); break;
        case 8:  stripThumb = xmakeThumb (XControlSliderThumb::C_dragStrip); break;
        case 5:
        case 6:
            upButton = xmakeThumb (XControlSliderThumb::C_upArrow);
            downButton = xmakeThumb (XControlSliderThumb::C_downArrow);

            if (dialType == 6)
            {
                step1xButton = xmakeThumb (XControlSliderThumb::C_step1x);
                step5xButton = xmakeThumb (XControlSliderThumb::C_step5x);
                step10xButton = xmakeThumb (XControlSliderThumb::C_step10x);
                step1xButton->XsetSelected (stepMultiplier == 1);
                step5xButton->XsetSelected (stepMultiplier == 5);
                step10xButton->XsetSelected (stepMultiplier == 10);
            }
            break;
        default:
            break;
    }

    if (mainThumb != nullptr && dialType != 4)
    {
        mainThumb->knobColour = knobColour;
        mainThumb->railColour = railColour;
    }

    if (dialType != 7 && dialType != 12)
    {
        valueLabel = std::make_unique<XClickableLabel>();
        valueLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        valueLabel->setColour (juce::Label::textColourId, textColour);
        valueLabel->setJustificationType (juce::Justification::centred);
        valueLabel->setFont (juce::Font (xclampFontHeight (dial->fontSize)));
        xapplyLabelEditing();
        valueLabel->setText (dial->XgetDisplayString(), juce::dontSendNotification);
        valueLabel->addListener (this);
        valueLabel->XaddClickListener (this);
        addAndMakeVisible (*valueLabel);
    }

    for (auto* thumb : { upButton.get(), downButton.get(), step1xButton.get(), step5xButton.get(),
                         step10xButton.get(), mainThumb.get(), stripThumb.get() })
        if (thumb != nullptr)
            addAndMakeVisible (*thumb);

    if (dialType == 7)
    {
        selector = std::make_unique<XControlComboBox> (this);
        selector->setColour (juce::ComboBox::backgroundColourId, bodyColour);
        selector->setColour (juce::ComboBox::textColourId, textColour);

        // The model's own range, narrowed like the base's.
        bool tooMany = false;
        const auto items = XselectorItems (minimum, maximum, step, tooMany);

        if (tooMany)
            selector->addItem ("Too many items", C_tooManyItemsID);

        for (int i = 0; i < items.size(); ++i)
        {
            auto text = i < options.size() ? options[i] : dial->XgetDSPDisplayStirngFromDisplayRawValue (items[i].value);

            if (text.isEmpty())
                text = juce::String (items[i].value);

            selector->addItem (text, items[i].id);
        }

        selector->setSelectedId (XselectorIdForValue (dial->displayRawValue, minimum), juce::dontSendNotification);
        selector->setEnabled (! inoperable);
        selector->setMouseCursor (inoperable && XGUIConstant::C_customStopCursorPtr != nullptr
                                      ? *XGUIConstant::C_customStopCursorPtr : juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
        selector->addListener (this);
        addAndMakeVisible (*selector);
    }

    XGUIControlComponent::xregenerateControlThumb();
}

//==============================================================================
// Layout and painting
//==============================================================================

void XGUIControlDialComponent::xlayoutThumb (XControlSliderThumb* thumb, juce::Rectangle<int> bounds)
{
    if (thumb == nullptr)
        return;

    // A damaged file (a huge font, a tiny widget) must not give negative sizes.
    bounds.setSize (juce::jmax (0, bounds.getWidth()), juce::jmax (0, bounds.getHeight()));
    thumb->XsetSize (bounds.getWidth(), bounds.getHeight());

    if (thumb->getBounds() != bounds)
        thumb->setBounds (bounds);
}

void XGUIControlDialComponent::resized()
{
    XGUIControlComponent::resized();

    const auto w = getWidth(), h = getHeight(), l = textBandHeight;
    juce::Rectangle<int> label;
    geometry = {};

    switch (dialType)
    {
        case 1: case 11:
        {
            const auto side = juce::jmin (w - 6, h - l - 3);
            geometry = { 3, 3, w - 6, h - l - 3, 3, 3, side, side };
            xlayoutThumb (mainThumb.get(), { 3, 3, side, side });
            label = { 0, h - l, w, l };
            break;
        }
        case 2: case 9:
            geometry = XverticalFaderGeometry (w, h, l, dialType == 9);
            label = { 0, h - l, w, l };
            xlayoutThumb (mainThumb.get(), { geometry.thumbX, geometry.thumbY, geometry.thumbWidth, geometry.thumbHeight });
            break;
        case 3: case 10:
            geometry = XhorizontalFaderGeometry (w, h, l, dialType == 10);
            label = { 0, h - l, w, l };
            xlayoutThumb (mainThumb.get(), { geometry.thumbX, geometry.thumbY, geometry.thumbWidth, geometry.thumbHeight });
            break;
        case 4:
            geometry = { w - 13, 3, 10, h - 6, w - 13, 3, 10, h - 6 };
            xlayoutThumb (mainThumb.get(), { w - 13, 3, 10, h - 6 });
            label = { 3, 3, w - 16, h - 6 };
            break;
        case 5: case 6:
        {
            const auto stepper = XstepperGeometry (w, h, dialType == 6);
            geometry.trackX = stepper.track.getX();
            geometry.trackY = stepper.track.getY();
            geometry.trackWidth = stepper.track.getWidth();
            geometry.trackHeight = stepper.track.getHeight();
            xlayoutThumb (upButton.get(), stepper.up);
            xlayoutThumb (downButton.get(), stepper.down);
            xlayoutThumb (step1xButton.get(), stepper.steps[0]);
            xlayoutThumb (step5xButton.get(), stepper.steps[1]);
            xlayoutThumb (step10xButton.get(), stepper.steps[2]);
            label = stepper.label;
            break;
        }
        case 7:
            geometry = { 3, 3, w - 6, h - 6, 3, 3, w - 6, h - 6 };

            if (selector != nullptr)
                selector->setBounds (3, 3, juce::jmax (0, w - 6), juce::jmax (0, h - 6));
            break;
        case 8:
            geometry = { 3, 3, w - 6, h - 6, 3, 3, w - 6, h - 6 };
            xlayoutThumb (stripThumb.get(), { 3, 3, w - 6, h - 6 });
            label = { 3, 3, w - 6, h - 6 };
            break;
        default:
            break;
    }

    if (valueLabel != nullptr)
        valueLabel->setBounds (label.withSize (juce::jmax (0, label.getWidth()), juce::jmax (0, label.getHeight())));

    lastPosition = INT_MAX;
    xplaceThumb (XgetClampedValue());
}

void XGUIControlDialComponent::xplaceThumb (int v)
{
    const auto& g = geometry;

    switch (dialType)
    {
        case 1: case 11:
            if (mainThumb != nullptr)
            {
                mainThumb->XsetFraction (1.0f - XvalueFraction (v, minimum, maximum));
                mainThumb->repaint();
            }
            break;
        case 2: case 9:
            geometry.thumbY = XdistanceFromTop (v, minimum, maximum, g.trackHeight - g.thumbHeight) + 3;
            lastPosition = geometry.thumbY;

            if (mainThumb != nullptr)
                mainThumb->setTopLeftPosition (geometry.thumbX, geometry.thumbY);
            break;
        case 3: case 10:
            geometry.thumbX = XdistanceFromStart (v, minimum, maximum, g.trackWidth - g.thumbWidth) + 3;
            lastPosition = geometry.thumbX;

            if (mainThumb != nullptr)
                mainThumb->setTopLeftPosition (geometry.thumbX, geometry.thumbY);
            break;
        case 4:
        {
            const auto f = XvalueFraction (v, minimum, maximum);
            lastPosition = (int) ((1.0f - f) * (float) (g.thumbHeight - 2));

            if (mainThumb != nullptr)
            {
                mainThumb->XsetFraction (f);
                mainThumb->repaint();
            }
            break;
        }
        case 8:
        {
            const auto f = XvalueFraction (v, minimum, maximum);
            lastPosition = (int) ((1.0f - f) * (float) g.thumbHeight);

            if (stripThumb != nullptr)
            {
                stripThumb->XsetFraction (f);
                stripThumb->repaint();
            }
            break;
        }
        case 7:
            xsyncSelector (v);
            break;
        default:
            break;
    }
}

void XGUIControlDialComponent::xsyncSelector (int v)
{
    lastPosition = v;

    if (selector != nullptr && (juce::int64) selector->getSelectedId() + minimum - 1 != v)
        selector->setSelectedId (XselectorIdForValue (v, minimum), juce::dontSendNotification);
}

void XGUIControlDialComponent::xrefreshValueText (int v)
{
    auto* dial = XgetDialModel();

    if (dial == nullptr || valueLabel == nullptr)
        return;

    if (dial->displayValue == lastShownValue && lastShownValue != C_nothingShown)
        return;

    lastShownValue = dial->displayValue;
    juce::String text;

    if (v >= maximum && maxText.isNotEmpty())
        text = maxText;
    else if (v <= minimum && minText.isNotEmpty())
        text = minText;
    else
        text = dial->XgetDisplayString();

    valueLabel->setText (text, juce::dontSendNotification);
}

void XGUIControlDialComponent::paint (juce::Graphics& g)
{
    baseColour = bodyColour;
    XGUIControlComponent::paint (g);

    auto* dial = XgetDialModel();

    if (dial == nullptr || dialType < 1 || dialType > 12)
        return;

    const auto v = XgetClampedValue();
    const auto& geo = geometry;

    if (dialType == 2 || dialType == 9)
    {
        g.setColour (railColour);
        g.fillRoundedRectangle ((float) (3 + (geo.trackWidth - 3) / 2), (float) (3 + geo.thumbHeight / 2),
                                3.0f, (float) (geo.trackHeight - geo.thumbHeight), 2.0f);
    }
    else if (dialType == 3 || dialType == 10)
    {
        g.setColour (railColour);
        g.fillRoundedRectangle ((float) (3 + geo.thumbWidth / 2), (float) (3 + (geo.trackHeight - 3) / 2),
                                (float) (geo.trackWidth - geo.thumbWidth), 3.0f, 2.0f);
    }
    else if (dialType == 12)
    {
        const auto noBorder = borderColour == juce::Colours::transparentBlack || borderColour == juce::Colours::transparentWhite;
        const auto face = noBorder ? getLocalBounds().toFloat() : juce::Rectangle<float> (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f);

        if (v != actionValue)
        {
            g.setColour (XGUIConstant::C_controlButtonOffCoverColour);
            g.fillRoundedRectangle (face, 5.0f);
        }

        if (pressed)
        {
            g.setColour (XGUIConstant::C_controlButtonPressedCoverColour);
            g.fillRoundedRectangle (face, 5.0f);
        }

        g.setColour (textColour);
        g.setFont (juce::Font (xclampFontHeight (dial->fontSize)));
        g.drawFittedText (dial->radioLabel.isNotEmpty() ? dial->radioLabel : dial->XgetDSPDisplayStringFromDSPValue (actionValue),
                          face.toNearestInt(), juce::Justification::centred, 10);
        return;
    }

    if (dialType != 7)
        xrefreshValueText (v);
}

//==============================================================================
// Values from the model
//==============================================================================

void XGUIControlDialComponent::xrepaintArea (juce::Rectangle<int> area)
{
    area = area.getIntersection (getLocalBounds());
    lastRepaintArea = area;

    if (! area.isEmpty())
        repaint (area);
}

void XGUIControlDialComponent::XcontrolComponentValueChangedHandler (XBaseObject*)
{
    if (XgetDialModel() == nullptr)
        return;

    const auto v = XgetClampedValue();
    const auto& geo = geometry;
    lastRepaintArea = {};

    if (dialType == 12)
    {
        xrepaintArea (getLocalBounds());
        return;
    }

    if (dialType == 7)
    {
        if (lastPosition != INT_MAX && lastPosition == v)
            return;

        xsyncSelector (v);
        return;
    }

    xrefreshValueText (v);
    const auto before = lastPosition;
    const auto track = juce::Rectangle<int> (geo.trackX, geo.trackY, geo.trackWidth, geo.trackHeight);

    switch (dialType)
    {
        case 1: case 11:
            xplaceThumb (v);
            xrepaintArea (track);
            break;
        case 2: case 9:
        {
            const auto newY = XdistanceFromTop (v, minimum, maximum, geo.trackHeight - geo.thumbHeight) + 3;

            if (newY == before)
                return;

            xplaceThumb (v);

            if (before == INT_MAX)
                xrepaintArea (track);
            else
                xrepaintArea ({ geo.thumbX, juce::jmin (before, newY), geo.thumbWidth, std::abs (newY - before) + geo.thumbHeight });
            break;
        }
        case 3: case 10:
        {
            const auto newX = XdistanceFromStart (v, minimum, maximum, geo.trackWidth - geo.thumbWidth) + 3;

            if (newX == before)
                return;

            xplaceThumb (v);

            if (before == INT_MAX)
                xrepaintArea (track);
            else
                xrepaintArea ({ juce::jmin (before, newX), geo.thumbY, std::abs (newX - before) + geo.thumbWidth, geo.thumbHeight });
            break;
        }
        case 4: case 8:
        {
            const auto f = XvalueFraction (v, minimum, maximum);
            const auto at = dialType == 4 ? (1.0f - f) * (float) (geo.thumbHeight - 2) : (1.0f - f) * (float) geo.thumbHeight;

            if (before != INT_MAX && (float) before == at)
                return;

            xplaceThumb (v);
            xrepaintArea (track);
            break;
        }
        default:
            break;
    }
}

//==============================================================================
// Input
//==============================================================================

void XGUIControlDialComponent::xsend (int value)
{
    if (auto* dial = XgetDialModel())
        dial->XupdateNetworkDSPValue (value);
}

void XGUIControlDialComponent::XperformThumbAction (QueltaThumbType type, QueltaThumbAction action, double dx, double dy, int modifier)
{
    auto* dial = XgetDialModel();

    if (dial == nullptr)
        return;

    if (xisBaseThumb (type) && action != QueltaThumbActionEnd)
    {
        XGUIControlComponent::XperformThumbAction (type, action, dx, dy, modifier);
        return;
    }

    const auto c = dial->displayRawValue;
    const auto& geo = geometry;
    const auto T = geo.trackHeight;

    if (action == QueltaThumbActionStart)
    {
        switch ((int) type)
        {
            case 7: case 8: case 18: case 19:
                dragOriginX = geo.thumbX;
                dragOriginY = geo.thumbY;
                break;
            case 9: case 20:
                dragOriginY = XdistanceFromTop (c, minimum, maximum, T) + 3;
                break;
            case 10:
                dragOriginY = XdistanceFromTop (c, minimum, maximum, T - 2);
                break;
            case 11:
                dragOriginX = XdistanceFromStart (c, minimum, maximum, geo.trackWidth);
                break;
            case 12:
                xsend ((int) juce::jmin ((juce::int64) c + (juce::int64) stepMultiplier * step, (juce::int64) maximum));
                break;
            case 13:
                xsend ((int) juce::jmax ((juce::int64) c - (juce::int64) stepMultiplier * step, (juce::int64) minimum));
                break;
            case 14: case 15: case 16:
                stepMultiplier = type == XControlSliderThumb::C_step1x ? 1 : (type == XControlSliderThumb::C_step5x ? 5 : 10);

                if (step1xButton != nullptr && step5xButton != nullptr && step10xButton != nullptr)
                {
                    step1xButton->XsetSelected (stepMultiplier == 1);
                    step5xButton->XsetSelected (stepMultiplier == 5);
                    step10xButton->XsetSelected (stepMultiplier == 10);
                    step1xButton->repaint();
                    step5xButton->repaint();
                    step10xButton->repaint();
                }
                break;
            default:
                break;
        }
    }
    else if (action == QueltaThumbActionDrag)
    {
        int value = 0;
        auto have = false;

        switch ((int) type)
        {
            case 7: case 18:
                have = XvalueAtTrackPosition (dy + dragOriginY - 3, (double) T - geo.thumbHeight, minimum, maximum, true, value);
                break;
            case 8: case 19:
                have = XvalueAtTrackPosition (dx + dragOriginX - 3, (double) geo.trackWidth - geo.thumbWidth, minimum, maximum, false, value);
                break;
            case 9: case 20:
                have = XvalueAtTrackPosition (dy + dragOriginY - 3, (double) T, minimum, maximum, true, value);
                break;
            case 10:
                have = XvalueAtTrackPosition (dy + dragOriginY, (double) T - 2, minimum, maximum, true, value);
                break;
            case 11:
                have = XvalueAtTrackPosition (dx + dragOriginX, (double) geo.trackWidth, minimum, maximum, false, value);
                break;
            default:
                return;     // the step buttons and arrows do nothing on a drag
        }

        if (have)
            xsend (value);
    }
    else if (action == QueltaThumbActionEnd)
    {
        XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentEndMoveResizeRequestHandler(); });
    }
    else
    {
        XLogger::Xlog (XLogLevelError, "XGUIControlDialComponent->XperformThumbAction : Invalid Thumb action:" + juce::String ((int) action));
    }

    XcontrolComponentValueChangedHandler (dial);
}

void XGUIControlDialComponent::xcontrolMouseDown (const juce::MouseEvent&)
{
    if (inoperable)
        return;

    pressed = true;
    repaint();
}

void XGUIControlDialComponent::xcontrolMouseUp (const juce::MouseEvent&)
{
    if (inoperable)
        return;

    pressed = false;

    if (dialType == 12)
        xsend (actionValue);

    repaint();
}

void XGUIControlDialComponent::XclickableLabelMouseDown (const juce::MouseEvent& event)
{
    if (! inoperable && (event.mods.isCommandDown() || event.mods.isCtrlDown()))
        XperformControlThumbAction (QueltaControlSelectThumbPressed, event.getEventRelativeTo (this));
}

void XGUIControlDialComponent::XclickableLabelMouseUp (const juce::MouseEvent& event)
{
    if (! inoperable && (event.mods.isCommandDown() || event.mods.isCtrlDown()))
        XperformControlThumbAction (QueltaControlSelectThumbReleased, event.getEventRelativeTo (this));
}

void XGUIControlDialComponent::editorShown (juce::Label*, juce::TextEditor& editor)
{
    if (auto* dial = XgetDialModel())
        editor.setFont (juce::Font (xclampFontHeight (dial->fontSize)));

    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::textColourId, textColour);
    editor.setColour (juce::TextEditor::highlightColourId, textColour);
}

void XGUIControlDialComponent::editorHidden (juce::Label*, juce::TextEditor&)
{
    lastShownValue = C_nothingShown;
}

void XGUIControlDialComponent::labelTextChanged (juce::Label* label)
{
    auto* dial = XgetDialModel();

    if (dial == nullptr || label == nullptr)
        return;

    const auto text = label->getText();

    if (! XUtility::XisDoubleNumberString (text))
    {
        label->setText (dial->XgetDisplayString(), juce::dontSendNotification);
        return;
    }

    const auto raw = XclampValue (dial->XconvertDisplayDoubleToDisplayRawValue (text.getDoubleValue()), minimum, maximum);

    if (raw != dial->displayRawValue)
        xsend (raw);

    XcontrolComponentValueChangedHandler (dial);
}

void XGUIControlDialComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (box == nullptr || box->getSelectedId() == C_tooManyItemsID || inoperable)
        return;

    xsend (XselectorValueForId (box->getSelectedId(), minimum, maximum));
    repaint();
}

//==============================================================================
// Properties
//==============================================================================

bool XGUIControlDialComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    if (! XGUIControlComponent::XloadPropertyAttributes (list, flag1, flag2))
        return false;

    if (XgetDialModel() != nullptr)
        xaddDetailConfigRow (list, false, true);

    return true;
}

bool XGUIControlDialComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XGUIControlComponent::XupdatePropertyAttributes (id, value))
        return true;

    return id == (QueltaPropertyID) 146 && XgetDialModel() != nullptr && xopenDetailConfig (false);
}
