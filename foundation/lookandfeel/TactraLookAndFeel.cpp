#include "foundation/lookandfeel/TactraLookAndFeel.h"
#include "foundation/lookandfeel/XPreferredTypeface.h"
#include "foundation/XLogger.h"

namespace
{
    constexpr float cornerRadius = 10.0f;
    constexpr float outlineThickness = 2.0f;
    constexpr float textHeight = 28.0f;

    struct ColourSetting
    {
        int colourId;
        juce::uint32 argb;
    };

    // The panel colour scheme, set in this order by the constructor.
    const ColourSetting colourSettings[] =
    {
        { juce::ComboBox::backgroundColourId,          0xff000000 },
        { juce::ComboBox::outlineColourId,             0xff000000 },
        { juce::ComboBox::focusedOutlineColourId,      0xff000000 },
        { juce::ComboBox::arrowColourId,               0xff002d9c },
        { juce::ComboBox::textColourId,                0xffffffff },
        { juce::PopupMenu::backgroundColourId,         0xff001141 },
        { juce::PopupMenu::textColourId,               0xffffffff },
        { juce::TextButton::buttonColourId,            0xff001141 },
        { juce::TextButton::textColourOnId,            0xffffffff },
        { juce::TextButton::textColourOffId,           0xffffffff },
        { juce::TextEditor::backgroundColourId,        0xff000000 },
        { juce::TextEditor::outlineColourId,           0xff000000 },
        { juce::TextEditor::focusedOutlineColourId,    0xff000000 },
        { juce::TextEditor::highlightColourId,         0xffffffff },
        { juce::TextEditor::highlightedTextColourId,   0xff002d9c },
        { juce::TextEditor::textColourId,              0xffffffff },
        { juce::CaretComponent::caretColourId,         0xffffffff },
        { juce::ToggleButton::tickColourId,            0xffffffff },
        { juce::ToggleButton::textColourId,            0xffffffff },
        { juce::Slider::thumbColourId,                 0xff002d9c },
        { juce::Slider::trackColourId,                 0xff001141 },
        { juce::ScrollBar::thumbColourId,              0xff0043ce }
    };
}

//==============================================================================
juce::String TactraLookAndFeel::C_preferredFonts[XSystemSetting::C_numLanguages][C_numPreferredFonts] =
{
    { "Avenir",           "Arial Unicode MS", "Arial" },            // English
    { "Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC" },     // simplified Chinese
    { "Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC" },     // traditional Chinese
    { "Arial",            "Courier New",      "Times New Roman" },  // German
    { "Arial",            "Times New Roman",  "Courier" },          // Italian
    { "Arial",            "Times New Roman",  "Courier" },          // French
    { "Arial",            "Times New Roman",  "Courier" }           // Spanish
};

namespace
{
    int xsettingsLanguage()
    {
        XSystemSetting::XensureInitialized();
        return XSystemSetting::XgetLanguageIndex();
    }
}

TactraLookAndFeel::TactraLookAndFeel()
    : TactraLookAndFeel (XPreferredTypeface::XfindAllTypefaceNames (xsettingsLanguage()))
{
}

TactraLookAndFeel::TactraLookAndFeel (const juce::StringArray& installedTypefaces)
{
    for (auto& setting : colourSettings)
        setColour (setting.colourId, juce::Colour (setting.argb));

    XSystemSetting::XensureInitialized();

    // Confined to 0..6: a damaged settings file must not index outside the table.
    const auto language = XSystemSetting::XgetLanguageIndex();

    juce::String family;

    if (XPreferredTypeface::XpickFirstInstalled (installedTypefaces, C_preferredFonts[language],
                                                 C_numPreferredFonts, language, family) >= 0)
    {
        XLogger::Xlog (XLogLevelInfo, "TactraLookAndFeel::TactraLookAndFeel: Pick preferred font for language :"
                                          + juce::String (language) + " Font name :" + family);
        fontName = family;
        setDefaultSansSerifTypefaceName (fontName);
    }
}

TactraLookAndFeel::~TactraLookAndFeel() = default;

juce::Font TactraLookAndFeel::xmakeFont (float height) const
{
    // The toolkit asserts on a font with an empty family name and finds no typeface for it, so
    // without a preferred family the toolkit's default sans-serif family is used.
    if (fontName.isEmpty())
        return juce::Font (height, juce::Font::plain);

    return juce::Font (fontName, height, juce::Font::plain);
}

//==============================================================================
juce::Typeface::Ptr TactraLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    return juce::LookAndFeel_V3::getTypefaceForFont (font);
}

void TactraLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                              bool, bool)
{
    // Touch panels have no hover and show no pressed state, so both flags are ignored.
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight());

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (area, cornerRadius);

    g.setColour (juce::Colour (C_outlineArgb));
    g.drawRoundedRectangle (area, cornerRadius, outlineThickness);
}

juce::Font TactraLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return xmakeFont (textHeight);
}

void TactraLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight());

    // The toggle state is shown by the fill alone; there is no tick box.
    g.setColour (button.getToggleState() ? juce::Colour (C_onStateArgb) : juce::Colours::black);
    g.fillRoundedRectangle (area, cornerRadius);

    g.setColour (juce::Colour (C_outlineArgb));
    g.drawRoundedRectangle (area, cornerRadius, outlineThickness);

    g.setColour (button.isEnabled() ? juce::Colours::white : juce::Colour (C_disabledTextArgb));
    g.setFont (g.getCurrentFont().withHeight (textHeight));
    g.drawText (button.getButtonText(), area, juce::Justification::centred, true);
}

void TactraLookAndFeel::drawTickBox (juce::Graphics&, juce::Component&, float, float, float, float,
                                     bool, bool, bool, bool)
{
}

void TactraLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRect (0, 0, width, height);
}

void TactraLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    g.setColour (juce::Colour (C_outlineArgb));
    g.drawRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerRadius, outlineThickness);
}

void TactraLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                           bool isSeparator, bool isActive, bool isHighlighted, bool,
                                           bool hasSubMenu, const juce::String& text,
                                           const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const juce::Colour* textColour)
{
    // Panel menus never show ticks.
    juce::LookAndFeel_V3::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, false,
                                             hasSubMenu, text, shortcutKeyText, icon, textColour);
}

juce::Font TactraLookAndFeel::getPopupMenuFont()
{
    return xmakeFont (textHeight);
}

void TactraLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                      int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    juce::LookAndFeel_V3::drawComboBox (g, width, height, false, buttonX, buttonY, buttonW, buttonH, box);

    g.setColour (juce::Colour (box.isEnabled() ? C_outlineArgb : C_disabledOutlineArgb));
    g.drawRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerRadius, outlineThickness);
}

juce::Font TactraLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return xmakeFont (textHeight);
}

void TactraLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Inset by the box's height on both sides, which keeps the text clear of the arrow.
    const auto w = box.getWidth();
    const auto h = box.getHeight();
    label.setBounds (h, 0, juce::jmax (0, w - 2 * h), h);
}

juce::Font TactraLookAndFeel::getLabelFont (juce::Label&)
{
    return xmakeFont (textHeight);
}

//==============================================================================
TactraSmallLabelLookAndFeel::~TactraSmallLabelLookAndFeel() = default;

juce::Font TactraSmallLabelLookAndFeel::getLabelFont (juce::Label&)
{
    return xmakeFont (20.0f);
}

TactraMediumLabelLookAndFeel::~TactraMediumLabelLookAndFeel() = default;

juce::Font TactraMediumLabelLookAndFeel::getLabelFont (juce::Label&)
{
    return xmakeFont (24.0f);
}

TactraLargeLabelLookAndFeel::~TactraLargeLabelLookAndFeel() = default;

juce::Font TactraLargeLabelLookAndFeel::getLabelFont (juce::Label&)
{
    return xmakeFont (28.0f);
}
