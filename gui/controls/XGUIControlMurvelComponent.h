#pragma once

#include "gui/controls/XGUIControlComponent.h"

class XControlMurvelControlComponent;

/**
    The view of one control of a Murvel wall panel (XControlMurvelControlComponent): a mock-up
    of the line the panel's small display shows, with the label (text, or a 128 x 24 one-bit
    bitmap) and the operating element of the control's wall control type (toggle, action
    button, slider, selection list, momentary on/off button; none).

    The label is set through the property rows 205 to 207 (a text rendered into the bitmap, or a
    picture file of at most 128 x 24 pixels); "Clear Control" (popup item 90) unbinds the control;
    dropping a project preset makes it an action button that recalls the preset, dropping a
    control widget takes over its parameters and makes the wall control type follow the dropped
    control (toggle, action button, selection list or slider).

    Message thread only.
*/
class XGUIControlMurvelComponent : public XGUIControlComponent
{
public:
    explicit XGUIControlMurvelComponent (XComponent* model);
    ~XGUIControlMurvelComponent() override = default;

    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void paint (juce::Graphics& g) override;
    bool xcheckDropOkay (XDragAndDropData* data) override;
    bool xperformDrop (XDragAndDropData* data) override;

    /** The model as a wall control, or null. */
    XControlMurvelControlComponent* XgetWallModel() const noexcept;

    /** The 384-byte bitmap of a label text: black text of height 24 on white, fitted on one
        line and centred in 128 x 24. */
    static juce::MemoryBlock xconvertPNGImageFromLabel (const juce::String& text);

    static constexpr int C_labelWidth = 128;
    static constexpr int C_labelHeight = 24;
    static constexpr int C_labelBytes = C_labelWidth * C_labelHeight / 8;

private:
    void xdrawItemLabel (juce::Graphics& g, XControlMurvelControlComponent& wall);
    bool xsetLabelImageFile (XControlMurvelControlComponent& wall, const juce::String& path);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlMurvelComponent)
};
