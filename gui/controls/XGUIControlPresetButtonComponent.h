#pragma once

#include "gui/controls/XGUIControlComponent.h"

class XControlPresetButtonComponent;

/**
    The view of a preset button: the preset's name, a red outline while the device reports
    that preset recalled, and in control mode a release that writes the preset ID (every
    release, wherever the pointer is). An inoperable preset button ignores input.

    Message thread only.

    @see XControlPresetButtonComponent
*/
class XGUIControlPresetButtonComponent : public XGUIControlComponent
{
public:
    explicit XGUIControlPresetButtonComponent (XComponent* model);
    ~XGUIControlPresetButtonComponent() override;

    void XobjectInitialize() override;
    void paint (juce::Graphics& g) override;
    void xcontrolMouseDown (const juce::MouseEvent& event) override;
    void xcontrolMouseUp (const juce::MouseEvent& event) override;

    XControlPresetButtonComponent* XgetPresetModel() const noexcept;

    /** True while the device reports this button's preset recalled. */
    bool XisRecalled() const;

    bool pressed = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlPresetButtonComponent)
};
