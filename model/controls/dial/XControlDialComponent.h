#pragma once

#include "model/controls/XControlBaseComponent.h"

/**
    The control through which the user sets one continuous or stepped value: round dials,
    sliders, text and up/down dials, option boxes and radio-button groups, chosen by dialType.
    It adds labels, custom colours, a switch against typed values, and an optional display
    remap: the value is shown, typed and converted on a second linear scale (remapMin to
    remapMax, its own decimals and unit) while the bound parameter keeps its raw range.

    Message thread only.

    @see XControlBaseComponent
*/
class XControlDialComponent : public XControlBaseComponent
{
public:
    XControlDialComponent() = default;
    ~XControlDialComponent() override = default;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** The dial kind of the palette entry: the kinds of `XdialTypeOfDefinitionName`, and
        "CompactDial" the compact dial (8); any other name keeps the kind. */
    void XapplyPaletteEntryName (const juce::String& entryName) override;

    /** The dial kind a DEF_NAME stands for: "Dial" 1, "VerticalSlider" 2, "HorizontalSlider" 3,
        "TextDial" 4, "UpDownDial" 5, "UpDownScaleDial" 6, "OptionDial" 7; 0 for any other name. */
    static int XdialTypeOfDefinitionName (const juce::String& name);
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    juce::String XgetDisplayString() override;
    juce::String XgetDSPDisplayStringFromDSPValue (int raw) override;
    juce::var XconvertDisplayDoubleToDSPRawValue (double display) override;
    int XconvertDisplayDoubleToDisplayRawValue (double display) override;
    int XconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck (double display) override;
    double XconvertDisplayRawValueToDisplayDouble (int uiRaw) override;

    /** The remapped value of a raw value; remapMin when the raw range is empty. */
    double XremapForward (int raw) const;

    /** The native display value of a remapped value (the conversions' pre-step). */
    double XremapBackward (double remapped);

    //==============================================================================
    juce::int32 dialType = 2;
    juce::String maxLabel;
    juce::String minLabel;
    juce::String optionLabel;
    juce::String radioLabel;
    juce::String knobColor;
    juce::String railColor;
    bool noTextInput = false;
    juce::String zuvovazTypeName;
    bool ctlRemap = false;
    double remapMax = 0.0;
    double remapMin = 0.0;
    juce::int32 remapDecimals = 0;
    juce::String remapUnit;
    juce::String remapDisplayString;

    /** Remap decimals read from a file are held to this range. */
    static constexpr int C_maxRemapDecimals = 10;

    static const juce::String C_dialTypeTag;
    static const juce::String C_maxLabelTag;
    static const juce::String C_minLabelTag;
    static const juce::String C_optionLabelTag;
    static const juce::String C_radioLabelTag;
    static const juce::String C_knobColorNameTag;
    static const juce::String C_railColorNameTag;
    static const juce::String C_ctlRemapTag;
    static const juce::String C_ctlRemapMaxTag;
    static const juce::String C_ctlRemapMinTag;
    static const juce::String C_ctlRemapDecTag;
    static const juce::String C_ctlRemapUnitTag;
    static const juce::String C_optionNotextInputTag;
    static const juce::String C_virentolConsoleDialTypeTag;

    /** The kind labels in the order the grid offers them, with their kind numbers. */
    static const juce::StringArray C_dialTypeLabels;
    static const juce::Array<int> C_dialTypeValues;

private:
    juce::String xremapText (int raw);

    /** lo, hi, st and n of a radio-button group. */
    void xradioRange (int& lo, int& hi, int& st, int& n) const;
    juce::String xradioChoiceText (int v);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlDialComponent)
};
