#pragma once

#include "gui/controls/XGUIControlMiniControlComponent.h"

/** A mini-panel button: takes controls bound to Virentol parameters that suit a button (mini control type button, or dial or button), or a project preset that it then recalls. */
class XGUIControlMiniButtonComponent : public XGUIControlMiniControlComponent
{
public:
    explicit XGUIControlMiniButtonComponent (XComponent* model) : XGUIControlMiniControlComponent (model) {}
    ~XGUIControlMiniButtonComponent() override = default;

    bool xcheckDropOkay (XDragAndDropData* data) override;
    bool xperformDrop (XDragAndDropData* data) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlMiniButtonComponent)
};
