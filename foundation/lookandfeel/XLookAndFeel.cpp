#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/lookandfeel/XPreferredTypeface.h"
#include "foundation/XLogger.h"

#include <future>
#include <mutex>

//==============================================================================
// Font tables. The names are the design's; XPreferredTypeface maps a name that is not installed
// to an installed stand-in.
juce::String XLookAndFeel::C_preferredFonts[XSystemSetting::C_numLanguages][C_numPreferredFonts] =
{
    { "Arial Unicode MS", "Arial",            "Times New Roman" },  // English
    { "Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC" },     // simplified Chinese
    { "Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC" },     // traditional Chinese
    { "Arial",            "Courier New",      "Times New Roman" },  // German
    { "Arial",            "Times New Roman",  "Courier" },          // Italian
    { "Arial",            "Times New Roman",  "Courier" },          // French
    { "Arial",            "Times New Roman",  "Courier" }           // Spanish
};

const int XLookAndFeel::C_preferredFontSize[XSystemSetting::C_numLanguages][C_numPreferredFonts] =
{
    { 1, 2, 2 },
    { 1, 2, 0 },
    { 1, 2, 0 },
    { 2, 2, 2 },
    { 2, 2, 2 },
    { 2, 2, 2 },
    { 2, 2, 2 }
};

// Index order is historical: 0 Huge, 1 Normal, 2 Medium, 3 Small, 4 Extra Large, 5 Large.
const float XLookAndFeel::C_fontScaleForIndex[C_numFontSizes] = { 1.3f, 1.0f, 0.9f, 0.8f, 1.2f, 1.1f };

float XLookAndFeel::C_fontScaleFactor = 1.0f;
float XLookAndFeel::C_fontSizeHuge = 30.0f;
float XLookAndFeel::C_fontSizeTitle = 18.0f;
float XLookAndFeel::C_fontSizeLarge = 15.0f;
float XLookAndFeel::C_fontSizeMedium = 12.0f;
float XLookAndFeel::C_fontSizeSmall = 11.0f;
float XLookAndFeel::C_fontSizeTinny = 10.0f;

//==============================================================================
XLookAndFeel::XLookAndFeel()
    : XLookAndFeel (XgetInstalledTypefaces())
{
}

namespace
{
    struct XTypefaceScan
    {
        std::mutex lock;
        std::future<juce::StringArray> running;
    };

    XTypefaceScan& xtypefaceScan()
    {
        static XTypefaceScan scan;
        return scan;
    }
}

void XLookAndFeel::XstartTypefaceScan()
{
    auto& scan = xtypefaceScan();
    const std::lock_guard<std::mutex> scoped (scan.lock);

    if (! scan.running.valid())
        scan.running = std::async (std::launch::async, [] { return juce::Font::findAllTypefaceNames(); });
}

juce::StringArray XLookAndFeel::XgetInstalledTypefaces()
{
    auto& scan = xtypefaceScan();
    const std::lock_guard<std::mutex> scoped (scan.lock);

    auto names = scan.running.valid() ? scan.running.get() : juce::Font::findAllTypefaceNames();

    // The scan starts before the settings are read; the language is known by now. A Chinese
    // user interface needs the font collections added, which lists the families again.
    XSystemSetting::XensureInitialized();
    const auto language = XSystemSetting::XgetLanguageIndex();

    if (language == 1 || language == 2)
        return XPreferredTypeface::XfindAllTypefaceNames (language);

    return names;
}

XLookAndFeel::XLookAndFeel (const juce::StringArray& installedTypefaces)
    : installedFontNames (installedTypefaces)
{
    if (! XpickPerferredFonts())
        XLogger::Xlog (XLogLevelWarning, "XLookAndFeel::XLookAndFeel: Preferred font not found. Use system default font");
}

XLookAndFeel::~XLookAndFeel() = default;

//==============================================================================
bool XLookAndFeel::XpickPerferredFonts()
{
    XSystemSetting::XensureInitialized();

    // Confined to 0..6: a damaged settings file must not index outside the tables.
    const auto language = XSystemSetting::XgetLanguageIndex();

    if (installedFontNames.isEmpty())
        return false;

    juce::String family;
    const auto k = XPreferredTypeface::XpickFirstInstalled (installedFontNames, C_preferredFonts[language],
                                                            C_numPreferredFonts, language, family);
    if (k < 0)
        return false;

    XLogger::Xlog (XLogLevelInfo, "XLookAndFeel::xpickPerferredFonts: Pick preferred font for language :"
                                      + juce::String (language) + " Font name :" + family);

    currentFontName = family;
    fontSizeIndex = C_preferredFontSize[language][k];
    XapplyFontScale (fontSizeIndex);
    setDefaultSansSerifTypefaceName (currentFontName);
    return true;
}

bool XLookAndFeel::XsetDefaultFontTypeFaceName (const juce::String& fontName)
{
    XSystemSetting::XensureInitialized();
    const auto language = XSystemSetting::XgetLanguageIndex();

    if (fontName.isEmpty() || ! installedFontNames.contains (fontName, false))
        return false;

    XLogger::Xlog (XLogLevelInfo, "XLookAndFeel::XsetDefaultFontTypeFaceName: Switching font for language :"
                                      + juce::String (language) + " Font name :" + fontName);

    currentFontName = fontName;
    setDefaultSansSerifTypefaceName (currentFontName);
    return true;
}

void XLookAndFeel::XapplyFontScale (int index)
{
    if (index >= 0 && index < C_numFontSizes)
        C_fontScaleFactor = C_fontScaleForIndex[index];

    C_fontSizeHuge = 30.0f * C_fontScaleFactor;
    C_fontSizeTitle = 18.0f * C_fontScaleFactor;
    C_fontSizeLarge = 15.0f * C_fontScaleFactor;
    C_fontSizeMedium = 12.0f * C_fontScaleFactor;
    C_fontSizeSmall = 11.0f * C_fontScaleFactor;
    C_fontSizeTinny = 10.0f * C_fontScaleFactor;
}

//==============================================================================
juce::Typeface::Ptr XLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // The base maps the default sans-serif name to the family set by setDefaultSansSerifTypefaceName.
    return juce::LookAndFeel_V3::getTypefaceForFont (font);
}

juce::Font XLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The scaled height is truncated before the 0.6, and the cap of 15 is deliberately unscaled.
    const auto scaledHeight = (int) ((float) buttonHeight * C_fontScaleFactor);
    return juce::Font (juce::jmin (15.0f, (float) scaledHeight * 0.6f));
}

juce::Font XLookAndFeel::getPopupMenuFont()
{
    return juce::Font (17.0f * C_fontScaleFactor);
}

int XLookAndFeel::getMenuBarItemWidth (juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText)
{
    return juce::jmax (40, getMenuBarFont (menuBar, itemIndex, itemText).getStringWidth (itemText) + menuBar.getHeight());
}

juce::Font XLookAndFeel::getMenuBarFont (juce::MenuBarComponent& menuBar, int, const juce::String&)
{
    return juce::Font ((float) menuBar.getHeight() * 0.7f * C_fontScaleFactor);
}

juce::Font XLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return juce::Font ((float) box.getHeight() * 0.8f * C_fontScaleFactor);
}

//==============================================================================
bool XLookAndFeel::XtextFits (const juce::String& text, const juce::Font& font, float width, float height, int maxLines)
{
    // A pixel of slack for the rounding of glyph positions.
    const auto room = width + 1.0f;
    const auto lineHeight = juce::jmax (1.0f, font.getHeight());
    const auto linesThatFit = juce::jmax (1, juce::jmin (maxLines, (int) ((height + 1.0f) / lineHeight)));
    int lines = 0;

    for (auto& line : juce::StringArray::fromLines (text.trimEnd()))
    {
        // Words wrap at blanks; each line is measured whole, as it is drawn.
        ++lines;
        juce::String current;

        for (auto& word : juce::StringArray::fromTokens (line, " ", ""))
        {
            if (font.getStringWidthFloat (word) > room)
                return false;

            const auto candidate = current.isEmpty() ? word : current + " " + word;

            if (current.isNotEmpty() && font.getStringWidthFloat (candidate) > room)
            {
                ++lines;
                current = word;
            }
            else
            {
                current = candidate;
            }
        }
    }

    return lines <= linesThatFit;
}

int XLookAndFeel::XtextButtonWidth (juce::TextButton& button, int height, int minimum)
{
    const auto font = button.getLookAndFeel().getTextButtonFont (button, height);
    return juce::jmax (minimum, (int) std::ceil (font.getStringWidthFloat (button.getButtonText())) + 2 * (2 + height / 4));
}

namespace
{
    /** Logs a text that did not fit its place, once per run and text. Message thread only. */
    void xreportTextThatDoesNotFit (const juce::Component& where, const juce::String& text, const juce::Font& font, int width)
    {
        static juce::StringArray reported;

        if (reported.contains (text))
            return;

        reported.add (text);
        XLogger::Xlog (XLogLevelDebug, "XLookAndFeel: text does not fit: \"" + text.replace ("\n", "\\n") + "\" needs "
                                           + juce::String (juce::roundToInt (font.getStringWidthFloat (text))) + " px, has "
                                           + juce::String (width) + " (" + where.getName() + " in "
                                           + (where.getParentComponent() != nullptr ? where.getParentComponent()->getName() : juce::String())
                                           + ")");
    }

    bool xcheckingFit()
    {
        return XLogger::C_CurrentLogLevel.load() >= XLogLevelDebug;
    }
}

void XLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton, bool isButtonDown)
{
    juce::LookAndFeel_V3::drawButtonText (g, button, isMouseOverButton, isButtonDown);

    if (! xcheckingFit() || button.getButtonText().isEmpty())
        return;

    // The text box of LookAndFeel_V2::drawButtonText.
    const auto font = getTextButtonFont (button, button.getHeight());
    const auto yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const auto cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const auto leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = button.getWidth() - leftIndent - rightIndent;

    if (textWidth > 0 && ! XtextFits (button.getButtonText(), font, (float) textWidth, (float) (button.getHeight() - yIndent * 2), 2))
        xreportTextThatDoesNotFit (button, button.getButtonText(), font, textWidth);
}

void XLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    juce::LookAndFeel_V3::drawLabel (g, label);

    if (! xcheckingFit() || label.isBeingEdited() || label.getText().isEmpty())
        return;

    // The text box of LookAndFeel_V2::drawLabel.
    const auto font = getLabelFont (label);
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    const auto maxLines = juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()));

    if (area.getWidth() > 0 && ! XtextFits (label.getText(), font, (float) area.getWidth(), (float) area.getHeight(), maxLines))
        xreportTextThatDoesNotFit (label, label.getText(), font, area.getWidth());
}
