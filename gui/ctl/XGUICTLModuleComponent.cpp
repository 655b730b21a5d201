#include "gui/ctl/XGUICTLModuleComponent.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/ctl/base/XCTLFeedbackModuleComponent.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/ctl/base/XCTLModuleComponent.h"
#include "model/ctl/blocks/bridge/XCTLBinaryIOModuleComponent.h"
#include "model/ctl/blocks/bridge/XCTLLogicIOModuleComponent.h"
#include "model/ctl/blocks/bridge/XCTLNumericIOModuleComponent.h"

namespace
{
    constexpr int C_menuCopy = 41;
    constexpr int C_menuDelete = 40;
}

XGUICTLModuleComponent::XGUICTLModuleComponent (XComponent* modelToShow)
    : XGUIModuleConnectivityComponent (modelToShow)
{
    namePosition = 1;
    inputSide = 3;
    outputSide = 4;
    leftOffset = 3;
    topOffset = 35;
    pointStyle = 0;
    baseMinimumWidth = 100;
    baseMinimumHeight = 50;
    minimumWidth = 100;
    maximumWidth = 300;
    minimumHeight = 50;
    maximumHeight = 400;
    widenForLabels = true;
}

void XGUICTLModuleComponent::XobjectInitialize()
{
    XGUIConnectivityComponent::XobjectInitialize();
    labelColour = juce::Colours::white;
    borderColour = juce::Colours::black;
    baseColour = XGUIConstant::C_ctlModuleDefaultBaseColour;
}

void XGUICTLModuleComponent::xchooseBaseColour()
{
    if (dynamic_cast<XCTLIOModuleComponent*> (model) != nullptr)
        baseColour = XGUIConstant::C_controlAllowDropColour;
    else if (dynamic_cast<XCTLFeedbackModuleComponent*> (model) != nullptr)
        baseColour = XGUIConstant::C_ctlModuleInputOutputBaseColour;
    else if (dynamic_cast<XCTLModuleComponent*> (model) != nullptr)
        baseColour = XGUIConstant::C_ctlModuleDefaultBaseColour;
}

bool XGUICTLModuleComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (model == nullptr || ! model->XupdatePropertyAttributes (id, value))
        return false;

    if ((int) id == 10 || (int) id == 11 || (int) id == 12)
    {
        auto opened = false;
        XnotifyListeners ([this, &opened] (XGUIComponentListener& l) { l.XguiComponentCheckChildEditorOpenedHandler (this, opened); });

        if (opened)
            XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentDoubleClickRequestHandler (this); });
    }

    return true;
}

bool XGUICTLModuleComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu != nullptr && dragAndDrop)
    {
        menu->addSeparator();
        menu->addItem (C_menuCopy, XLabelText::XgetText (87), XallowCopy());
        menu->addItem (C_menuDelete, XLabelText::XgetText (89), XallowDelete());
    }

    return true;
}

void XGUICTLModuleComponent::XperformPopupAction (int id)
{
    if (id == C_menuDelete)
        XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentDeleteRequestHandler(); });
    else if (id == C_menuCopy)
        XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentCopyRequestHandler(); });
    else
        XGUIComponent::XperformPopupAction (id);
}

void XGUICTLModuleComponent::paint (juce::Graphics& g)
{
    xchooseBaseColour();
    XGUIConnectivityComponent::paint (g);
}

//==============================================================================
void XGUICTLFeedbackModuleComponent::paint (juce::Graphics& g)
{
    XGUICTLModuleComponent::paint (g);
    g.setColour (juce::Colours::grey);
    g.drawLine ((float) (getWidth() / 2), 20.0f, (float) (getWidth() / 2), (float) (getHeight() - 3), 10.0f);
}

//==============================================================================
XGUICTLIOModuleComponent::XGUICTLIOModuleComponent (XComponent* modelToShow)
    : XGUICTLModuleComponent (modelToShow)
{
    baseMinimumWidth = 120;
    baseMinimumHeight = 100;
    minimumWidth = 120;
    minimumHeight = 100;
}

void XGUICTLIOModuleComponent::paint (juce::Graphics& g)
{
    XGUICTLModuleComponent::paint (g);

    int kind = 0;

    if (dynamic_cast<XCTLLogicIOModuleComponent*> (model) != nullptr)
        kind = 331;
    else if (dynamic_cast<XCTLNumericIOModuleComponent*> (model) != nullptr)
        kind = 133;
    else if (dynamic_cast<XCTLBinaryIOModuleComponent*> (model) != nullptr)
        kind = 137;

    if (kind != 0)
    {
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        g.drawFittedText (XLabelText::XgetText (kind), 0, 20, getWidth(), 15, juce::Justification::centred, 1);
    }

    // Which device parameter the bridge is tied to.
    const auto parameterName = XgetBoundParameterName();

    if (parameterName.isNotEmpty())
    {
        g.setColour (juce::Colours::lightgrey);
        g.setFont (juce::Font (XLookAndFeel::C_fontSizeMedium));
        g.drawFittedText (parameterName, 0, 30, getWidth(), getHeight() - 30, juce::Justification::centred, 3);
    }
}

juce::String XGUICTLIOModuleComponent::XgetBoundParameterName() const
{
    auto* block = dynamic_cast<XCTLModuleComponent*> (model);
    auto* bound = block != nullptr ? block->XgetBoundParameter() : nullptr;
    return bound != nullptr ? bound->XgetParameterDescriptionName() : juce::String();
}
