#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/XSystemSetting.h"

/**
    The look-and-feel of the touch-screen panels: white text on black and dark-blue fields,
    buttons, text fields and combo boxes drawn as rectangles with corners of radius 10 and a
    2-pixel blue outline, and 28-point text. Its typeface is the first installed family of a
    per-language list of three (the same scheme as XLookAndFeel, without font scaling).

    The settings start-up creates one instance of this class and of each label-size subclass and
    the console's teardown deletes them; none of them becomes the toolkit's default.

    Threads: message thread only.

    @see XLookAndFeel, XPreferredTypeface
*/
class TactraLookAndFeel : public juce::LookAndFeel_V3
{
public:
    /** Sets the panel colours and picks the preferred family of the current language among the
        installed typefaces. */
    TactraLookAndFeel();

    /** The same with a given list of installed typeface names instead of the system's. */
    explicit TactraLookAndFeel (const juce::StringArray& installedTypefaces);

    ~TactraLookAndFeel() override;

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled,
                      bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    juce::Font getLabelFont (juce::Label&) override;

    //==============================================================================
    /** The family of every font this look-and-feel makes; empty when no preferred family is
        installed (the toolkit's default sans-serif typeface is used then). */
    juce::String fontName;

    static constexpr int C_numPreferredFonts = 3;

    /** The preferred families per language, first choice first; the design's names. */
    static juce::String C_preferredFonts[XSystemSetting::C_numLanguages][C_numPreferredFonts];

    /** Fixed colours of the drawing code. */
    static constexpr juce::uint32 C_outlineArgb = 0xff0043ce;
    static constexpr juce::uint32 C_onStateArgb = 0xff001141;
    static constexpr juce::uint32 C_disabledOutlineArgb = 0xff303030;
    static constexpr juce::uint32 C_disabledTextArgb = 0xff555555;

protected:
    /** A plain font of this look-and-feel's family. */
    juce::Font xmakeFont (float height) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TactraLookAndFeel)
};

//==============================================================================
/** The touch-panel look-and-feel with 20-point label text. */
class TactraSmallLabelLookAndFeel : public TactraLookAndFeel
{
public:
    TactraSmallLabelLookAndFeel() = default;
    ~TactraSmallLabelLookAndFeel() override;

    juce::Font getLabelFont (juce::Label&) override;
};

/** The touch-panel look-and-feel with 24-point label text. */
class TactraMediumLabelLookAndFeel : public TactraLookAndFeel
{
public:
    TactraMediumLabelLookAndFeel() = default;
    ~TactraMediumLabelLookAndFeel() override;

    juce::Font getLabelFont (juce::Label&) override;
};

/** The touch-panel look-and-feel with 28-point label text, the same as its base. */
class TactraLargeLabelLookAndFeel : public TactraLookAndFeel
{
public:
    TactraLargeLabelLookAndFeel() = default;
    ~TactraLargeLabelLookAndFeel() override;

    juce::Font getLabelFont (juce::Label&) override;
};
