#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/XSystemSetting.h"

/**
    The look-and-feel of the desktop application. It keeps all the drawing of LookAndFeel_V3 and
    adds typography: one installed typeface, chosen per user-interface language from three
    preferred families, becomes the default sans-serif typeface, and one font scale factor scales
    the fonts of text buttons, popup menus, the menu bar and combo boxes as well as six published
    font heights that the desktop views take their text sizes from.

    There is one instance per run, created and owned by the settings start-up
    (XSystemSetting::XinitializeApplication) and made the toolkit's default look-and-feel by the
    application.

    Threads: message thread only, including every static member (plain globals without a lock).

    @see TactraLookAndFeel, XPreferredTypeface, XSystemSetting
*/
class XLookAndFeel : public juce::LookAndFeel_V3
{
public:
    /** Lists the installed typefaces and picks the preferred family of the current language;
        when none is installed, logs a warning and keeps the toolkit's default typeface. */
    XLookAndFeel();

    /** The same with a given list of installed typeface names instead of the system's. */
    explicit XLookAndFeel (const juce::StringArray& installedTypefaces);

    /** Starts listing the installed typefaces on a thread of its own (once per run): the
        toolkit reads every font file for it, which takes a few hundred milliseconds on a
        desktop with many fonts. The program starts it once its main window is on screen, so
        that it overlaps the rest of the start-up. Nothing may use a font until
        XgetInstalledTypefaces has answered. */
    static void XstartTypefaceScan();

    /** The installed typeface names: those of the scan XstartTypefaceScan started (waiting for
        its end), or listed now when none was started; under a Chinese user-interface language
        with the faces of the system's font collections added (XPreferredTypeface::
        XfindAllTypefaceNames). Message thread. */
    static juce::StringArray XgetInstalledTypefaces();

    ~XLookAndFeel() override;

    //==============================================================================
    /** Applies the first installed preferred family of the current language together with its
        font size index (and so the font scale). Answers false and changes nothing when none of
        the three is installed. */
    bool XpickPerferredFonts();

    /** Makes an installed family the default sans-serif typeface, keeping the font size index
        and the scale. Answers false, without a log line, when the name is not installed
        (compared exactly, case included). */
    bool XsetDefaultFontTypeFaceName (const juce::String& fontName);

    /** The font size rule: an index 0 to 5 sets C_fontScaleFactor from C_fontScaleForIndex, any
        other index keeps it; the six font heights are recomputed from the factor in every case.
        Callers that apply a saved or chosen index store it in fontSizeIndex first. */
    static void XapplyFontScale (int index);

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    int getMenuBarItemWidth (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    /** A combo box whose C_comboLineHeightProperty is a line height above 0 keeps the font, arrow
        and popup rows of a box that high, and draws its text on as many lines as its height
        holds, words wrapping as XwrapText breaks them: a taller box shows a long choice whole. */
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    /** The property of a combo box that holds its line height (see positionComboBoxText). */
    static const juce::Identifier C_comboLineHeightProperty;

    /** The line height of a combo box (C_comboLineHeightProperty), 0 when it has none. */
    static int XgetComboLineHeight (const juce::ComboBox& box);

    /** Draw as LookAndFeel_V3 does; while the log level is DEBUG, a text that had to be squeezed
        or cut for want of room is logged once per run and text ("XLookAndFeel: text does not
        fit: ..."), so that a layout too narrow for a language shows in the log. */
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** The same for a toggle button's caption; one that wraps whole onto the lines a taller
        toggle holds is drawn on them in its font, where LookAndFeel_V2 would shrink it. */
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isMouseOverButton, bool isButtonDown) override;

    /** The one check behind the "text does not fit" lines: while the log level is DEBUG, a text
        that does not fit a box of the given size on at most maxLines lines (XtextFits) is logged
        once per run, text and box size, naming where (the component that draws it) and its parent. Texts
        painted straight onto a component (the setup pages' row captions) call it with the box
        they draw into. */
    static void XcheckTextFits (const juce::Component& where, const juce::String& text, const juce::Font& font,
                                int width, int height, int maxLines);

    /** Whether the text, in the font, fits a box of the given size on at most maxLines lines
        (fewer when the box is lower) without being squeezed or cut: each line break of the text
        starts a line and words wrap at blanks. */
    static bool XtextFits (const juce::String& text, const juce::Font& font, float width, float height, int maxLines);

    /** The lines of a text laid out in the font at the width: each line break of the text starts
        a line and words wrap at blanks; a word wider than the width stands on a line of its own. */
    static juce::StringArray XwrapText (const juce::String& text, const juce::Font& font, float width);

    /** The width a text button of the given height needs to show its text whole in the font its
        look-and-feel gives it (the text is indented by up to 2 + height / 4 on each side), and
        no less than the minimum: layouts give a longer translation the room it needs. */
    static int XtextButtonWidth (juce::TextButton& button, int height, int minimum);

    /** As above for the widest of the texts the button shows by turns (a "Modify" that becomes
        "Apply"), so that its place does not move when its text changes. */
    static int XtextButtonWidth (juce::TextButton& button, const juce::StringArray& texts, int height, int minimum);

    /** The width a label needs to show its text whole on one line in the font its look-and-feel
        gives it, inside its border, and no less than the minimum. */
    static int XtextLabelWidth (juce::Label& label, int minimum);

    //==============================================================================
    /** The typefaces installed when this object was made; fonts are looked up here only. */
    juce::StringArray installedFontNames;

    /** The family in use; empty while no preferred or chosen family has been applied. */
    juce::String currentFontName;

    /** The font size index in use (see XapplyFontScale). */
    int fontSizeIndex = 1;

    //==============================================================================
    static constexpr int C_numPreferredFonts = 3;
    static constexpr int C_numFontSizes = 6;

    static float C_fontScaleFactor;
    static float C_fontSizeHuge;
    static float C_fontSizeTitle;
    static float C_fontSizeLarge;
    static float C_fontSizeMedium;
    static float C_fontSizeSmall;
    static float C_fontSizeTinny;

    /** The preferred families per language, first choice first; the design's names. */
    static juce::String C_preferredFonts[XSystemSetting::C_numLanguages][C_numPreferredFonts];

    /** The font size index that goes with each preferred family. */
    static const int C_preferredFontSize[XSystemSetting::C_numLanguages][C_numPreferredFonts];

    /** The font scale factor of each font size index 0 to 5. */
    static const float C_fontScaleForIndex[C_numFontSizes];

private:
    void xdrawWrappedLabel (juce::Graphics&, juce::Label&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XLookAndFeel)
};
