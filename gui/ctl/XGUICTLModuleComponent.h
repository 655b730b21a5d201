#pragma once

#include "gui/blocks/XGUIModuleConnectivityComponent.h"

/**
    The canvas block of an ordinary control-logic block (logic, numeric, byte-stream,
    conversion, storage, network, user-interface and script blocks): name across the top,
    inputs down the left edge, outputs down the right, grey body. Its menu copies or deletes
    it; changing its point counts asks the editor to reopen its editor when one is open.

    The feedback and IO bridge blocks derive from it and change colour, size and drawing.

    Message thread only.

    @see XGUICTLFeedbackModuleComponent, XGUICTLIOModuleComponent
*/
class XGUICTLModuleComponent : public XGUIModuleConnectivityComponent
{
public:
    explicit XGUICTLModuleComponent (XComponent* model);

    void XobjectInitialize() override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void paint (juce::Graphics& g) override;

    virtual bool XallowDelete()     { return true; }
    virtual bool XallowCopy()       { return true; }

protected:
    /** The base colour by the model's class: IO bridge, feedback, ordinary block. */
    void xchooseBaseColour();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUICTLModuleComponent)
};

/** A feedback block: a thick grey bar down the middle of its body. */
class XGUICTLFeedbackModuleComponent : public XGUICTLModuleComponent
{
public:
    using XGUICTLModuleComponent::XGUICTLModuleComponent;
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUICTLFeedbackModuleComponent)
};

/** An IO bridge block: larger, green, its kind ("Logic", "Numeric", "Binary") under the name
    and below that, in light grey, the description name of the device parameter it is bound to;
    it cannot be copied. */
class XGUICTLIOModuleComponent : public XGUICTLModuleComponent
{
public:
    explicit XGUICTLIOModuleComponent (XComponent* model);
    bool XallowCopy() override      { return false; }
    void paint (juce::Graphics& g) override;

    /** The description name of the bound parameter; empty when none is bound. */
    juce::String XgetBoundParameterName() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUICTLIOModuleComponent)
};
