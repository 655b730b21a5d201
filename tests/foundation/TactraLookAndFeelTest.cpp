#include <gtest/gtest.h>

#include "foundation/lookandfeel/TactraLookAndFeel.h"
#include "LookAndFeelTestSupport.h"

using HVLookAndFeelTest::ScopedLanguage;
using HVLookAndFeelTest::ScopedLogCapture;
using HVLookAndFeelTest::XrenderImage;
using HVLookAndFeelTest::XsamePixels;

namespace
{
    const juce::Colour outline (TactraLookAndFeel::C_outlineArgb);

    struct TactraPickCase
    {
        const char* what;
        int language;
        juce::StringArray installed;
        juce::String family;
    };
}

//==============================================================================
TEST (TactraLookAndFeel, PicksTheFirstInstalledPreferredFamily)
{
    const TactraPickCase cases[] =
    {
        { "English, first choice",           0, { "Arial", "Avenir" },                   "Avenir" },
        { "English, only Arial",             0, { "Arial" },                             "Arial" },
        { "case matters",                    0, { "avenir", "arial" },                   {} },
        { "nothing installed",               0, {},                                      {} },
        { "no family of the list",           3, { "Avenir", "Helvetica" },               {} },
        { "stand-in of the second choice",   0, { "DejaVu Sans", "Noto Sans CJK SC" },   "DejaVu Sans" },
        { "simplified Chinese, third",       1, { "Hannotate SC" },                      "Hannotate SC" },
        { "German, stand-in of the third",   3, { "DejaVu Serif" },                      "DejaVu Serif" },
        { "damaged language reads English", 17, { "Avenir" },                            "Avenir" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScopedLanguage language (c.language);
        TactraLookAndFeel lnf (c.installed);
        EXPECT_EQ (lnf.fontName, c.family);
    }
}

TEST (TactraLookAndFeel, LogsOnePickPerInstanceAndNothingWithoutAFamily)
{
    ScopedLanguage language (0);
    const juce::String pickLine ("TactraLookAndFeel::TactraLookAndFeel: Pick preferred font for language :0 Font name :Avenir");

    {
        ScopedLogCapture log;
        TactraLookAndFeel first (juce::StringArray { "Avenir" });
        TactraLookAndFeel second (juce::StringArray { "Avenir" });
        EXPECT_EQ (log.XcountLines ("INFO", pickLine), 2);
    }

    {
        ScopedLogCapture log;
        TactraLookAndFeel none (juce::StringArray { "Helvetica" });
        EXPECT_EQ (log.XnumLines(), 0);
    }
}

TEST (TactraLookAndFeel, FontsUseThePickedFamilyOrTheDefaultSansSerif)
{
    ScopedLanguage language (0);
    juce::Label label;

    TactraLookAndFeel picked (juce::StringArray { "DejaVu Sans" });
    ASSERT_EQ (picked.fontName, "DejaVu Sans");
    EXPECT_EQ (picked.getLabelFont (label).getTypefaceName(), "DejaVu Sans");
    EXPECT_EQ (picked.getPopupMenuFont().getStyleFlags(), juce::Font::plain);

    // Without a family the toolkit's default sans-serif stands in, never an empty name.
    TactraLookAndFeel none (juce::StringArray {});
    EXPECT_EQ (none.getPopupMenuFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_FLOAT_EQ (none.getPopupMenuFont().getHeight(), 28.0f);
}

TEST (TactraLookAndFeel, LabelHeightDependsOnTheClassAndEveryOtherFontIs28)
{
    ScopedLanguage language (0);
    TactraLookAndFeel base;
    TactraSmallLabelLookAndFeel small;
    TactraMediumLabelLookAndFeel medium;
    TactraLargeLabelLookAndFeel large;

    const struct { TactraLookAndFeel* lnf; float labelHeight; const char* name; } cases[] =
    {
        { &base, 28.0f, "base" }, { &small, 20.0f, "small" }, { &medium, 24.0f, "medium" }, { &large, 28.0f, "large" }
    };

    juce::Label label;
    label.setFont (juce::Font (9.0f));   // the label's own font is not consulted
    juce::TextButton button ("OK");
    button.setSize (100, 20);
    juce::ComboBox box;
    box.setSize (200, 30);

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_FLOAT_EQ (c.lnf->getLabelFont (label).getHeight(), c.labelHeight);
        EXPECT_FLOAT_EQ (c.lnf->getTextButtonFont (button, 20).getHeight(), 28.0f);
        EXPECT_FLOAT_EQ (c.lnf->getPopupMenuFont().getHeight(), 28.0f);
        EXPECT_FLOAT_EQ (c.lnf->getComboBoxFont (box).getHeight(), 28.0f);
        EXPECT_EQ (c.lnf->getLabelFont (label).getTypefaceName(), c.lnf->getComboBoxFont (box).getTypefaceName());
    }
}

TEST (TactraLookAndFeel, ComboBoxTextIsInsetByTheBoxHeight)
{
    TactraLookAndFeel lnf (juce::StringArray {});
    juce::ComboBox box;
    juce::Label label;

    box.setSize (200, 40);
    lnf.positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (40, 0, 120, 40));

    box.setSize (60, 40);
    lnf.positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (40, 0, 0, 40));
}

//==============================================================================
TEST (TactraLookAndFeel, ButtonBackgroundIsARoundedFieldWithABlueOutline)
{
    TactraLookAndFeel lnf (juce::StringArray {});
    juce::TextButton button ("OK");
    button.setSize (100, 40);
    const juce::Colour fill (0xff123456);

    auto draw = [&] (bool over, bool down)
    {
        return XrenderImage (100, 40, [&] (juce::Graphics& g) { lnf.drawButtonBackground (g, button, fill, over, down); });
    };

    auto normal = draw (false, false);
    EXPECT_EQ (normal.getPixelAt (50, 20), fill);
    EXPECT_EQ (normal.getPixelAt (50, 0), outline);
    EXPECT_EQ (normal.getPixelAt (0, 0).getAlpha(), 0);   // outside the rounded corner

    EXPECT_TRUE (XsamePixels (normal, draw (true, false)));
    EXPECT_TRUE (XsamePixels (normal, draw (false, true)));
}

namespace
{
    struct TextPixels
    {
        int white = 0;
        int disabledGrey = 0;
        int brighterThanGrey = 0;
    };

    // Looks inside the field, clear of the outline and corners, where only fill and text are.
    TextPixels xclassifyText (const juce::Image& image)
    {
        TextPixels result;

        for (int y = 4; y < image.getHeight() - 4; ++y)
        {
            for (int x = 12; x < image.getWidth() - 12; ++x)
            {
                auto pixel = image.getPixelAt (x, y);

                if (pixel == juce::Colours::white)
                    ++result.white;

                if (pixel == juce::Colour (TactraLookAndFeel::C_disabledTextArgb))
                    ++result.disabledGrey;

                if (pixel.getRed() > 0x55 || pixel.getGreen() > 0x55)
                    ++result.brighterThanGrey;
            }
        }

        return result;
    }
}

TEST (TactraLookAndFeel, ToggleButtonShowsItsStateByFillAndGreysItsTextWhenDisabled)
{
    TactraLookAndFeel lnf (juce::StringArray {});
    juce::ToggleButton button ("MMMM");
    button.setSize (200, 60);

    auto draw = [&]
    {
        return XrenderImage (200, 60, [&] (juce::Graphics& g) { lnf.drawToggleButton (g, button, false, false); });
    };

    auto off = draw();
    EXPECT_EQ (off.getPixelAt (15, 30), juce::Colours::black);
    EXPECT_EQ (off.getPixelAt (100, 0), outline);
    EXPECT_GT (xclassifyText (off).white, 0);

    button.setToggleState (true, juce::dontSendNotification);
    auto on = draw();
    EXPECT_EQ (on.getPixelAt (15, 30), juce::Colour (TactraLookAndFeel::C_onStateArgb));

    button.setToggleState (false, juce::dontSendNotification);
    button.setEnabled (false);
    auto disabled = xclassifyText (draw());
    EXPECT_GT (disabled.disabledGrey, 0);
    EXPECT_EQ (disabled.brighterThanGrey, 0);

    // No tick box is drawn at all.
    auto tick = XrenderImage (40, 40, [&] (juce::Graphics& g)
    {
        lnf.drawTickBox (g, button, 0.0f, 0.0f, 40.0f, 40.0f, true, true, false, false);
    });
    EXPECT_TRUE (XsamePixels (tick, juce::Image (juce::Image::ARGB, 40, 40, true)));
}

TEST (TactraLookAndFeel, TextFieldHasItsBackgroundAndAnOutlineOnlyWhenEnabled)
{
    TactraLookAndFeel lnf (juce::StringArray {});
    juce::Component parent;
    juce::TextEditor editor;
    parent.addChildComponent (editor);
    editor.setLookAndFeel (&lnf);
    editor.setSize (100, 40);

    auto background = XrenderImage (100, 40, [&] (juce::Graphics& g) { lnf.fillTextEditorBackground (g, 100, 40, editor); });
    EXPECT_EQ (background.getPixelAt (0, 0), juce::Colours::black);
    EXPECT_EQ (background.getPixelAt (99, 39), juce::Colours::black);

    auto drawOutline = [&]
    {
        return XrenderImage (100, 40, [&] (juce::Graphics& g) { lnf.drawTextEditorOutline (g, 100, 40, editor); });
    };

    EXPECT_EQ (drawOutline().getPixelAt (50, 0), outline);

    parent.setEnabled (false);   // a disabled parent disables the field
    EXPECT_TRUE (XsamePixels (drawOutline(), juce::Image (juce::Image::ARGB, 100, 40, true)));

    editor.setLookAndFeel (nullptr);
}

TEST (TactraLookAndFeel, ComboBoxOutlineIsBlueOrGreyWhenDisabled)
{
    TactraLookAndFeel lnf (juce::StringArray {});
    juce::Component parent;
    juce::ComboBox box;
    parent.addChildComponent (box);
    box.setLookAndFeel (&lnf);
    box.setSize (200, 40);

    auto draw = [&] (bool down)
    {
        return XrenderImage (200, 40, [&] (juce::Graphics& g) { lnf.drawComboBox (g, 200, 40, down, 160, 0, 40, 40, box); });
    };

    auto enabled = draw (false);
    EXPECT_EQ (enabled.getPixelAt (100, 0), outline);
    EXPECT_EQ (enabled.getPixelAt (100, 39), outline);
    EXPECT_TRUE (XsamePixels (enabled, draw (true)));   // never drawn pressed

    parent.setEnabled (false);
    EXPECT_EQ (draw (false).getPixelAt (100, 0), juce::Colour (TactraLookAndFeel::C_disabledOutlineArgb));

    box.setLookAndFeel (nullptr);
}

TEST (TactraLookAndFeel, PopupMenuItemsAreDrawnWithoutTicks)
{
    TactraLookAndFeel lnf (juce::StringArray {});
    juce::LookAndFeel_V3 plain;
    const juce::Rectangle<int> area (0, 0, 200, 36);

    auto draw = [&] (juce::LookAndFeel& l, bool ticked)
    {
        return XrenderImage (200, 36, [&] (juce::Graphics& g)
        {
            l.drawPopupMenuItem (g, area, false, true, false, ticked, false, "Item", {}, nullptr, nullptr);
        });
    };

    // The base draws a tick, so the comparison below can see one.
    ASSERT_FALSE (XsamePixels (draw (plain, true), draw (plain, false)));
    EXPECT_TRUE (XsamePixels (draw (lnf, true), draw (lnf, false)));
}
