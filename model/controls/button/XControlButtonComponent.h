#pragma once

#include "model/controls/XControlBaseComponent.h"

/**
    The push (action), toggle and momentary button of a control panel, in plain, colour, round,
    image and custom looks (buttonType 1 to 13). An action button sends targetValue on every
    press; a toggle switches between the ends of the range; a momentary button holds one end for
    at least momentaryMinHoldTime and may repeat. Image buttons keep their image files' bytes,
    read only when the user picks a file.

    Message thread only.
*/
class XControlButtonComponent : public XControlBaseComponent
{
public:
    XControlButtonComponent() = default;
    ~XControlButtonComponent() override = default;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** The button kind of the palette entry, by the DEF_NAME table ("ActionButton" 1,
        "ActionColourButton" 2, "ActionRoundButton" 3, "ToggleButton" 4, "ToggleColorButton" 5,
        "ToggleRoundButton" 6); any other name keeps the kind. */
    void XapplyPaletteEntryName (const juce::String& entryName) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** Reads the off-state (or on-state) image the user picked; relative names resolve against
        the project folder. False with message set when the file is missing, over 2 MiB,
        unreadable or not an image; the bytes are then unchanged. */
    bool XloadButtonImageDataFromFile (const juce::String& fileName, const juce::File& projectFolder, juce::String& message);
    bool XloadButtonOnImageDataFromFile (const juce::String& fileName, const juce::File& projectFolder, juce::String& message);

    static bool XisActionKind (int kind) noexcept     { return kind == 1 || kind == 2 || kind == 3 || kind == 7 || kind == 9; }
    static bool XisTwoLabelKind (int kind) noexcept   { return kind == 4 || kind == 5 || kind == 6 || kind == 10 || kind == 11 || kind == 13; }
    static bool XisOffColourKind (int kind) noexcept  { return kind == 5 || kind == 6 || kind == 10 || kind == 11 || kind == 13; }
    static bool XisImageKind (int kind) noexcept      { return kind == 7 || kind == 8 || kind == 12; }
    static bool XisTwoImageKind (int kind) noexcept   { return kind == 8 || kind == 12; }
    static bool XisMomentaryKind (int kind) noexcept  { return kind >= 11 && kind <= 13; }
    /** The toggle buttons (4, 5, 6, 8, 10) and the momentary on/off buttons (11 to 13): the
        kinds that hold a state rather than act once. */
    static bool XisToggleOrMomentaryKind (int kind) noexcept
    {
        return kind == 4 || kind == 5 || kind == 6 || kind == 8 || kind == 10 || XisMomentaryKind (kind);
    }

    //==============================================================================
    juce::int32 buttonType = 1;
    juce::String buttonOffText;
    juce::String buttonOnText;
    juce::String buttonImageName;
    juce::String buttonOnImageName;
    juce::String buttonOffColor;
    juce::MemoryBlock buttonImageData;
    juce::MemoryBlock buttonOnImageData;
    bool imageInSystem = true;
    bool onImageInSystem = true;
    bool imageChanged = false;
    bool onImageChanged = false;
    bool buttonReverse = false;
    juce::int32 momentaryMinHoldTime = 50;
    juce::int32 momentaryRepeatTime = 0;
    juce::String zuvovazTypeName;

    static constexpr int C_minHoldTime = 50;

    static const juce::String C_buttonOffTextTag;
    static const juce::String C_buttonOnTextTag;
    static const juce::String C_buttonImageNameTag;
    static const juce::String C_buttonOnImageNameTag;
    static const juce::String C_buttonOffColorTag;
    static const juce::String C_buttonImageDataTag;
    static const juce::String C_buttonOnImageDataTag;
    static const juce::String C_buttonImgLocationTag;
    static const juce::String C_buttonOnImgLocationTag;
    static const juce::String C_buffonTypeTag;
    static const juce::String C_buttonNameTag;
    static const juce::String C_buttonReverseTag;
    static const juce::String C_buttonMomentaryMinHoldTimeTag;
    static const juce::String C_buttonMomentaryRepeatTimeTag;
    static const juce::String C_virentolConsoleButtonTypeTag;

private:
    int xrangeLow() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlButtonComponent)
};
