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
    const auto lineHeight = XgetComboLineHeight (box);
    return juce::Font ((float) (lineHeight > 0 ? lineHeight : box.getHeight()) * 0.8f * C_fontScaleFactor);
}

const juce::Identifier XLookAndFeel::C_comboLineHeightProperty ("comboLineHeight");

int XLookAndFeel::XgetComboLineHeight (const juce::ComboBox& box)
{
    return juce::jmax (0, (int) box.getProperties().getWithDefault (C_comboLineHeightProperty, 0));
}

void XLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto lineHeight = XgetComboLineHeight (box);

    if (lineHeight <= 0)
    {
        juce::LookAndFeel_V3::positionComboBoxText (box, label);
        return;
    }

    // The arrow keeps the width it has in a box one line high.
    label.setBounds (1, 1, box.getWidth() + 3 - lineHeight, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

void XLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                                 int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    // The arrows stay one line high, centred beside the lines of text.
    if (const auto lineHeight = XgetComboLineHeight (box); lineHeight > 0 && buttonH > lineHeight)
    {
        buttonY += (buttonH - lineHeight) / 2;
        buttonH = lineHeight;
    }

    juce::LookAndFeel_V3::drawComboBox (g, width, height, isButtonDown, buttonX, buttonY, buttonW, buttonH, box);
}

juce::PopupMenu::Options XLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    auto options = juce::LookAndFeel_V3::getOptionsForComboBoxPopupMenu (box, label);
    const auto lineHeight = XgetComboLineHeight (box);
    return lineHeight > 0 ? options.withStandardItemHeight (lineHeight - 2) : options;
}

//==============================================================================
juce::StringArray XLookAndFeel::XwrapText (const juce::String& text, const juce::Font& font, float width)
{
    // A pixel of slack for the rounding of glyph positions.
    const auto room = width + 1.0f;
    juce::StringArray lines;

    for (auto& line : juce::StringArray::fromLines (text.trimEnd()))
    {
        juce::String current;

        for (auto& word : juce::StringArray::fromTokens (line, " ", ""))
        {
            const auto candidate = current.isEmpty() ? word : current + " " + word;

            if (current.isNotEmpty() && font.getStringWidthFloat (candidate) > room)
            {
                lines.add (current);
                current = word;
            }
            else
            {
                current = candidate;
            }
        }

        lines.add (current);
    }

    return lines;
}

bool XLookAndFeel::XtextFits (const juce::String& text, const juce::Font& font, float width, float height, int maxLines)
{
    const auto lineHeight = juce::jmax (1.0f, font.getHeight());
    const auto linesThatFit = juce::jmax (1, juce::jmin (maxLines, (int) ((height + 1.0f) / lineHeight)));
    const auto lines = XwrapText (text, font, width);

    for (auto& line : lines)
        if (font.getStringWidthFloat (line) > width + 1.0f)
            return false;

    return lines.size() <= linesThatFit;
}

int XLookAndFeel::XtextButtonWidth (juce::TextButton& button, int height, int minimum)
{
    return XtextButtonWidth (button, juce::StringArray (button.getButtonText()), height, minimum);
}

int XLookAndFeel::XtextButtonWidth (juce::TextButton& button, const juce::StringArray& texts, int height, int minimum)
{
    const auto font = button.getLookAndFeel().getTextButtonFont (button, height);
    auto width = minimum;

    for (const auto& text : texts)
        width = juce::jmax (width, (int) std::ceil (font.getStringWidthFloat (text)) + 2 * (2 + height / 4));

    return width;
}

int XLookAndFeel::XtextLabelWidth (juce::Label& label, int minimum)
{
    const auto font = label.getLookAndFeel().getLabelFont (label);
    return juce::jmax (minimum, (int) std::ceil (font.getStringWidthFloat (label.getText())) + label.getBorderSize().getLeftAndRight());
}

namespace
{
    bool xcheckingFit()
    {
        return XLogger::C_CurrentLogLevel.load() >= XLogLevelDebug;
    }
}

void XLookAndFeel::XcheckTextFits (const juce::Component& where, const juce::String& text, const juce::Font& font,
                                   int width, int height, int maxLines)
{
    if (! xcheckingFit() || text.isEmpty() || width <= 0
        || XtextFits (text, font, (float) width, (float) height, maxLines))
        return;

    // Once per run, text and box: a page repaints often, and the same text cut in another
    // place (a "Cancel" on another page) is another fault to report. Message thread only.
    static juce::StringArray reported;
    const auto place = text + "\n" + juce::String (width) + " x " + juce::String (height);

    if (! reported.contains (place))
    {
        reported.add (place);
        XLogger::Xlog (XLogLevelDebug, "XLookAndFeel: text does not fit: \"" + text.replace ("\n", "\\n") + "\" needs "
                                           + juce::String (juce::roundToInt (font.getStringWidthFloat (text))) + " px, has "
                                           + juce::String (width) + " (" + where.getName() + " in "
                                           + (where.getParentComponent() != nullptr ? where.getParentComponent()->getName() : juce::String())
                                           + ")");
    }
}

void XLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton, bool isButtonDown)
{
    juce::LookAndFeel_V3::drawButtonText (g, button, isMouseOverButton, isButtonDown);

    if (! xcheckingFit())
        return;

    // The text box of LookAndFeel_V2::drawButtonText.
    const auto font = getTextButtonFont (button, button.getHeight());
    const auto yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const auto cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const auto leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));

    XcheckTextFits (button, button.getButtonText(), font, button.getWidth() - leftIndent - rightIndent,
                    button.getHeight() - yIndent * 2, 2);
}

void XLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isMouseOverButton, bool isButtonDown)
{
    // The font, tick and text box of LookAndFeel_V2::drawToggleButton: right of the tick, 2 px
    // short of the edge.
    const auto fontSize = juce::jmin (15.0f, (float) button.getHeight() * 0.75f);
    const auto tickWidth = fontSize * 1.1f;
    const auto font = juce::Font (fontSize);
    const auto area = button.getLocalBounds().withTrimmedLeft (juce::roundToInt (tickWidth) + 5).withTrimmedRight (2);
    const auto maxLines = juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()));
    const auto lines = XwrapText (button.getButtonText(), font, (float) area.getWidth());

    // A caption the base would squeeze (it shrinks the font to share a tall box among more
    // lines) but that wraps whole into the lines this box holds is drawn on those lines, in the
    // box's font: a toggle made two lines high for a long caption shows it at its size.
    if (lines.size() < 2 || ! XtextFits (button.getButtonText(), font, (float) area.getWidth(), (float) area.getHeight(), maxLines))
    {
        juce::LookAndFeel_V3::drawToggleButton (g, button, isMouseOverButton, isButtonDown);
        XcheckTextFits (button, button.getButtonText(), font, area.getWidth(), area.getHeight(), maxLines);
        return;
    }

    if (button.hasKeyboardFocus (true))
    {
        g.setColour (button.findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRect (0, 0, button.getWidth(), button.getHeight());
    }

    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - tickWidth) * 0.5f, tickWidth, tickWidth,
                 button.getToggleState(), button.isEnabled(), isMouseOverButton, isButtonDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (font);

    if (! button.isEnabled())
        g.setOpacity (0.5f);

    const auto lineHeight = font.getHeight();
    auto y = (float) area.getY() + ((float) area.getHeight() - lineHeight * (float) lines.size()) / 2.0f;

    for (auto& line : lines)
    {
        g.drawText (line, juce::Rectangle<float> ((float) area.getX(), y, (float) area.getWidth(), lineHeight),
                    juce::Justification::centredLeft, false);
        y += lineHeight;
    }
}

void XLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    auto* box = dynamic_cast<juce::ComboBox*> (label.getParentComponent());

    if (box != nullptr && XgetComboLineHeight (*box) > 0 && ! label.isBeingEdited())
        xdrawWrappedLabel (g, label);
    else
        juce::LookAndFeel_V3::drawLabel (g, label);

    if (! xcheckingFit() || label.isBeingEdited())
        return;

    // The text box of LookAndFeel_V2::drawLabel.
    const auto font = getLabelFont (label);
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    const auto maxLines = juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()));

    XcheckTextFits (label, label.getText(), font, area.getWidth(), area.getHeight(), maxLines);
}

void XLookAndFeel::xdrawWrappedLabel (juce::Graphics& g, juce::Label& label)
{
    // LookAndFeel_V2::drawLabel with the text on the lines XwrapText makes, centred as a block;
    // what the box has no line for goes on its last line, cut with an ellipsis.
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto font = getLabelFont (label);
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    const auto lineHeight = juce::jmax (1.0f, font.getHeight());
    auto lines = XwrapText (label.getText(), font, (float) area.getWidth());
    const auto shown = juce::jlimit (1, juce::jmax (1, lines.size()), (int) (((float) area.getHeight() + 1.0f) / lineHeight));

    if (lines.size() > shown)
    {
        lines.set (shown - 1, lines.joinIntoString (" ", shown - 1));
        lines.removeRange (shown, lines.size());
    }

    const auto justification = juce::Justification (label.getJustificationType().getOnlyHorizontalFlags()
                                                    | juce::Justification::verticallyCentred);
    auto y = (float) area.getY() + ((float) area.getHeight() - lineHeight * (float) lines.size()) / 2.0f;

    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);

    for (auto& line : lines)
    {
        g.drawText (line, juce::Rectangle<float> ((float) area.getX(), y, (float) area.getWidth(), lineHeight), justification, true);
        y += lineHeight;
    }

    g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (label.getLocalBounds());
}
