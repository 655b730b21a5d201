#pragma once

#include "model/controls/XControlBaseComponent.h"

/**
    One entry of the control panel of a Murvel wall panel: its number (controllerID), a label or a
    label image, and how it acts on its parameter (actionType: 1 toggle, 2 action button sending
    targetValue, 3 slider, 4 selection list, 5 momentary on/off; 0 none). A selection list bound
    to a user-described protocol parameter names its values with its own option texts.

    Message thread only.
*/
class XControlMurvelControlComponent : public XControlBaseComponent
{
public:
    XControlMurvelControlComponent() = default;
    ~XControlMurvelControlComponent() override = default;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    const juce::StringArray& XgetParameterStringList() override;
    juce::String XgetDSPDisplayStringFromDSPValue (int raw) override;
    juce::String XgetDSPDisplayStirngFromDisplayRawValue (int uiRaw) override;

    /** Used by the entry's view, which checks the text first; no modified mark. */
    void XsetMurvelLabel (const juce::String& label)   { murvelLabel = label; }

    /** The name of the label image; marks the panel modified. */
    void XsetLabelImageFileName (const juce::String& name);

    /** Reads the label image the user picked (relative names against the project folder) and
        keeps its name and bytes; false, with a log line, for a file that is not a usable image. */
    bool XsetLabelImageFromFile (const juce::String& name, const juce::File& projectFolder);

    /** Replaces the option texts by those of an option string (split at commas outside
        apostrophe pairs; nothing trimmed, empty texts kept); no modified mark. */
    void XsetGenericControlOptionStringList (const juce::String& optionString);

    /** The option texts of an option string by that rule. */
    static juce::StringArray XsplitOptionString (const juce::String& optionString);

    //==============================================================================
    juce::uint8 controllerID = 0;
    juce::String murvelLabel;
    juce::uint8 reverse = 0;
    juce::int32 actionType = 0;
    juce::String toggleOnText;
    juce::String toggleOffText;
    juce::StringArray optionStrings;
    bool advance = false;
    bool useLabelImage = false;
    juce::String imageName;
    juce::MemoryBlock imageData;
    juce::int32 sliderTimeout = 0;

    static constexpr int C_maxLabelLength = 10;
    static constexpr int C_maxSelectionItems = 64;

    static const juce::String C_murvelControlIDTag;
    static const juce::String C_murvelLabelTag;
    static const juce::String C_murvelInvertTag;
    static const juce::String C_murvelActionTag;
    static const juce::String C_murvelOnTextTag;
    static const juce::String C_murvelOffTextTag;
    static const juce::String C_murvelAdvanceTag;
    static const juce::String C_murvelOptionStringTag;
    static const juce::String C_murvelLabelImageTag;
    static const juce::String C_murvelImageNameTag;
    static const juce::String C_murvelImageDataTag;
    static const juce::String C_murvelSliderTimeoutTag;

private:
    /** The step in force, never below 1 (a file may hold 0 or a negative step). */
    int xeffectiveStep() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlMurvelControlComponent)
};
