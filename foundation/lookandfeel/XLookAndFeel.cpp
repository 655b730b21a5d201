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
