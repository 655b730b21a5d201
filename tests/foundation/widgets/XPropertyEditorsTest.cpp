#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "support/XScriptedFileChooser.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/property/XBaseActionButton.h"
#include "foundation/widgets/property/XBaseActionList.h"
#include "foundation/widgets/property/XBasePercentageBar.h"
#include "foundation/widgets/property/XBooleanCheckBox.h"
#include "foundation/widgets/property/XBooleanComboBox.h"
#include "foundation/widgets/property/XColorComboBox.h"
#include "foundation/widgets/property/XDateSelectorBox.h"
#include "foundation/widgets/property/XFileSelectionBox.h"
#include "foundation/widgets/property/XInt32InputTextBox.h"
#include "foundation/widgets/property/XInt64InputTextBox.h"
#include "foundation/widgets/property/XMultilineInputTextBox.h"
#include "foundation/widgets/property/XNumberComboBox.h"
#include "foundation/widgets/property/XStringComboBox.h"
#include "foundation/widgets/property/XStringInputTextBox.h"
#include "support/TestEnvironment.h"

using HVWidgetTest::XPropertyRecorder;

namespace
{
    /** Types into a field as the toolkit would deliver it: the new text, then the change call. */
    void xtype (XBaseInputTextBox& box, const juce::String& text)
    {
        box.XgetEditor().setText (text, false);
        box.textEditorTextChanged (box.XgetEditor());
    }

    void xmakeMixed (XPropertyInputBox& box)
    {
        box.multiple = true;
        box.valuesEqual = false;
    }

}

TEST (NumberInputTextBox, RefusesKeystrokesThatBreakTheNumberRules)
{
    XInt32InputTextBox box;
    box.XshowValue (12);

    struct Case { const char* typed; const char* shown; };
    const Case cases[] = {
        { "-", "-" },                            // a leading minus
        { "-5", "-5" },
        { "-5-", "-5" },                         // a sign after the first character
        { "+", "+" },                            // a lone plus
        { "4+", "+" },
        { "12a", "+" },
        { "1152921504606846975", "1152921504606846975" },   // 2^60 - 1 is the limit
        { "1152921504606846976", "1152921504606846975" },
        { "99999999999999999999999", "1152921504606846975" },
    };

    for (auto& c : cases)
    {
        xtype (box, c.typed);
        EXPECT_EQ (box.XgetEditor().getText(), c.shown) << c.typed;
    }
}

TEST (NumberInputTextBox, TypingIntoTheMixedPlaceholderKeepsOnlyTheDigitAndALonePlusCommitsZero)
{
    XPropertyRecorder recorder;
    XInt64InputTextBox box;
    box.propertyID = 5;
    box.XaddPropertyInputBoxListener (&recorder);
    xmakeMixed (box);
    box.XshowValue (40);
    EXPECT_EQ (box.XgetEditor().getText(), "<-->");

    xtype (box, "<-->7");
    EXPECT_EQ (box.XgetEditor().getText(), "7");

    xtype (box, "+");
    box.textEditorReturnKeyPressed (box.XgetEditor());
    EXPECT_EQ (recorder.reports, juce::StringArray ({ "5=0" }));
    EXPECT_TRUE (recorder.values[0].isInt64());
}

TEST (StringInputTextBox, MixedReportsAnUnchangedTextAndEscapeRestoresTheOwnersText)
{
    XPropertyRecorder recorder;
    XStringInputTextBox box;
    box.propertyID = 1;
    box.XaddPropertyInputBoxListener (&recorder);
    box.XshowValue ("Amp");

    box.textEditorReturnKeyPressed (box.XgetEditor());
    EXPECT_TRUE (recorder.reports.isEmpty()) << "an unchanged text is not reported";

    xtype (box, "Amp 2");
    box.textEditorReturnKeyPressed (box.XgetEditor());
    xtype (box, "Amp 3");
    box.textEditorEscapeKeyPressed (box.XgetEditor());
    EXPECT_EQ (box.XgetEditor().getText(), "Amp") << "the owner's text, not the last committed one";
    EXPECT_EQ (recorder.reports, juce::StringArray ({ "1=Amp 2" }));

    XStringInputTextBox mixed;
    mixed.XaddPropertyInputBoxListener (&recorder);
    xmakeMixed (mixed);
    mixed.XshowValue ("x");
    mixed.XgetEditor().setText ("same", false);
    mixed.committedText = "same";
    mixed.textEditorReturnKeyPressed (mixed.XgetEditor());
    EXPECT_EQ (recorder.reports.size(), 2) << "a mixed box reports even an unchanged text";
}

TEST (StringInputTextBox, ALongValueShowsFromItsFirstCharacterAlsoReadOnly)
{
    for (const bool enabled : { true, false })
    {
        XStringInputTextBox box;
        box.XgetEditor().setBounds (0, 0, 90, 22);
        box.XsetEnable (enabled);
        box.XshowValue ("Virentol DSP Processor A1608 in the rack of the east hall");
        auto& field = box.XgetEditor();
        EXPECT_EQ (field.getCaretPosition(), 0) << "enabled " << enabled;
        EXPECT_EQ (field.getTextIndexAt (field.getLeftIndent() + 2, field.getHeight() / 2), 0)
            << "the first character is at the field's left edge (enabled " << enabled << ")";

        // A second, shorter-then-longer value starts at its beginning too.
        box.XshowValue ("Amp");
        box.XshowValue ("Another rather long device name for the grid");
        EXPECT_EQ (field.getTextIndexAt (field.getLeftIndent() + 2, field.getHeight() / 2), 0);
    }
}

TEST (StringInputTextBox, MultilineCommitsOnLeavingAndDateBoxesNeverReport)
{
    XPropertyRecorder recorder;
    XMultilineInputTextBox notes;
    notes.XaddPropertyInputBoxListener (&recorder);
    EXPECT_TRUE (notes.XgetEditor().isMultiLine());
    EXPECT_TRUE (notes.XgetEditor().getReturnKeyStartsNewLine());
    xtype (notes, "a\nb");
    notes.textEditorFocusLost (notes.XgetEditor());

    XDateSelectorBox date;
    date.XaddPropertyInputBoxListener (&recorder);
    xtype (date, "2026-12-12");
    date.textEditorReturnKeyPressed (date.XgetEditor());
    date.textEditorFocusLost (date.XgetEditor());

    EXPECT_EQ (recorder.reports, juce::StringArray ({ "-1=a\nb" }));
}

TEST (BooleanCheckBox, TwoClicksReportTrueThenFalseAndTheCaptionFollows)
{
    XPropertyRecorder recorder;
    XBooleanCheckBox box;
    box.XaddPropertyInputBoxListener (&recorder);

    box.toggle.setToggleState (true, juce::dontSendNotification);
    box.buttonClicked (&box.toggle);
    EXPECT_EQ (box.toggle.getButtonText(), "ON");
    box.toggle.setToggleState (false, juce::dontSendNotification);
    box.buttonClicked (&box.toggle);
    EXPECT_EQ (box.toggle.getButtonText(), "OFF");
    box.buttonClicked (&box.toggle);

    EXPECT_EQ (recorder.reports, juce::StringArray ({ "-1=1", "-1=0" }));
    ASSERT_TRUE (recorder.values[0].isBool());

    box.XsetMultipleDataValue();
    EXPECT_EQ (box.toggle.getButtonText(), "<-->");
}

TEST (FileSelectionBox, ReportsANewExistingFileAndEveryClear)
{
    XSystemSetting::XensureInitialized();
    auto folder = HVTest::XmakeScratchFolder ("file-box");
    auto image = folder.getChildFile ("logo.png");
    ASSERT_TRUE (image.replaceWithText ("png"));
    auto savedFolder = XSystemSetting::C_Singleton.lastUsedFolder;

    HVTest::XScriptedFileChooser presenter;
    XPropertyRecorder recorder;
    XFileSelectionBox box;
    box.propertyID = 9;
    box.XaddPropertyInputBoxListener (&recorder);
    box.XsetSizeAndPosition (0, 0, 200, 40);
    EXPECT_EQ (box.selectButton.getBounds(), juce::Rectangle<int> (30, 21, 85, 19));
    EXPECT_EQ (box.clearButton.getBounds(), juce::Rectangle<int> (115, 21, 85, 19));

    presenter.answer = image;
    box.buttonClicked (&box.selectButton);
    box.buttonClicked (&box.selectButton);   // the same path again: nothing new
    EXPECT_EQ (presenter.asked[0], "Please select the property file.|*.png");
    EXPECT_EQ (XSystemSetting::C_Singleton.lastUsedFolder, folder);

    presenter.answer = folder;               // a folder is never a property file
    box.buttonClicked (&box.selectButton);

    box.buttonClicked (&box.clearButton);
    box.buttonClicked (&box.clearButton);

    juce::StringArray expected;
    expected.add ("9=" + image.getFullPathName());
    expected.add ("9=");
    expected.add ("9=");
    EXPECT_EQ (recorder.reports, expected);
    EXPECT_TRUE (box.pathField.getText().isEmpty());
    XSystemSetting::C_Singleton.lastUsedFolder = savedFolder;
}

TEST (ActionList, ShowsAtMost32RowsAndKeepsTheLastRowWhenAsked)
{
    XPropertyRecorder recorder;
    XBaseActionList list;
    list.XaddPropertyInputBoxListener (&recorder);
    list.setSize (300, 1200);

    juce::Array<juce::var> many;
    for (int i = 0; i < 33; ++i)
        many.add ("row " + juce::String (i));

    list.XshowValue (&many);
    EXPECT_EQ (list.getNumChildComponents(), 32);
    EXPECT_EQ (list.XgetDeleteButton (31)->getBounds(), juce::Rectangle<int> (268, 18 + 35 * 31, 30, 18));
    list.buttonClicked (list.XgetDeleteButton (4));
    EXPECT_EQ (recorder.reports, juce::StringArray ({ "-1=4" }));

    juce::Array<juce::var> one { "only" };
    list.keepLastRow = true;
    list.XshowValue (&one);
    EXPECT_EQ (list.getNumChildComponents(), 1);
    EXPECT_FALSE (list.XgetDeleteButton (0)->isEnabled());
    EXPECT_EQ (list.XgetRowsHeight(), 53);

    list.XsetEnable (true);
    EXPECT_FALSE (list.XgetDeleteButton (0)->isEnabled());

    list.buttonClicked (list.XgetDeleteButton (5));   // not a shown row
    EXPECT_EQ (recorder.reports.size(), 1);
}

TEST (PercentageBar, StopsJustShortOfFullAndColoursByThreshold)
{
    XBasePercentageBar bar;
    bar.warningThreshold = 0.5;
    bar.errorThreshold = 0.9;

    struct Case { double percent, progress; juce::Colour colour; };
    const Case cases[] = {
        { 100.0, 0.9999, XBasePercentageBar::C_errorColour },
        { 250.0, 0.9999, XBasePercentageBar::C_errorColour },
        { 60.0, 0.6, XBasePercentageBar::C_warningColour },
        { 10.0, 0.1, XBasePercentageBar::C_normalColour },
    };

    for (auto& c : cases)
    {
        bar.XshowValue (c.percent);
        EXPECT_DOUBLE_EQ (bar.XgetProgress(), c.progress) << c.percent;
        EXPECT_EQ (bar.XgetBar().findColour (juce::ProgressBar::foregroundColourId), c.colour) << c.percent;
    }
}

TEST (ComboBoxEditors, SameOptionsKeepTheSelectionAndAnyDifferenceClearsIt)
{
    XStringComboBox box;
    box.XsetOptions ({ "Low", "High" }, { 1, 2 });
    box.XsetValue ("High");
    EXPECT_EQ (box.comboBox.getSelectedItemIndex(), 2);
    EXPECT_EQ (box.comboBox.getItemText (0), "<-->");
    EXPECT_FALSE (box.comboBox.isItemEnabled (XBaseComboBox::C_placeholderID));

    box.XsetOptions ({ "Low", "High" }, { 1, 2 });
    EXPECT_EQ (box.comboBox.getSelectedItemIndex(), 2);

    box.XsetOptions ({ "Low", "High" }, { 1, 3 });
    EXPECT_EQ (box.comboBox.getSelectedItemIndex(), -1);
    EXPECT_EQ (box.lastItemIndex, 0);

    box.XsetValue ("Low");
    box.XsetValue ("Unknown");
    EXPECT_EQ (box.comboBox.getSelectedItemIndex(), 0) << "a text not among the options shows the placeholder";
}

TEST (ComboBoxEditors, ACutChoiceOffersItsWholeTextAsTheTooltip)
{
    const juce::String card ("Analog Input Card, 2 Channels Mic/Line with Phantom Power");
    XStringComboBox box;
    box.XsetOptions ({ "Empty", card }, { 1, 2 });

    struct Case { const char* name; int width; const char* value; bool offered; };

    // 124 pixels: the value column of the property grid at its starting width.
    const Case cases[] = {
        { "long text, narrow box", 124, nullptr, true },
        { "long text, wide box", 900, nullptr, false },
        { "short text, narrow box", 124, "Empty", false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        box.comboBox.setSize (c.width, 20);
        box.XsetValue (c.value != nullptr ? juce::String (c.value) : card);
        EXPECT_EQ (box.comboBox.getTooltip(), c.offered ? box.comboBox.getText() : juce::String());
        EXPECT_EQ (box.comboBox.XshownTextFits(), ! c.offered);
    }

    // A tooltip set on purpose stays.
    box.comboBox.setSize (124, 20);
    box.XsetValue (card);
    box.comboBox.setTooltip ("Slot");
    EXPECT_EQ (box.comboBox.getTooltip(), "Slot");
}

namespace
{
    /** The rows of pixels in the box's text area that hold ink (clearly darker than the
        background), grouped into runs of adjacent rows: one run per line of drawn text. */
    juce::Rectangle<int> xtextAreaOf (juce::ComboBox& box)
    {
        for (auto* child : box.getChildren())
            if (dynamic_cast<juce::Label*> (child) != nullptr)
                return child->getBounds();

        return {};
    }

    int xlinesOfInk (juce::ComboBox& box)
    {
        const auto area = xtextAreaOf (box);

        const auto image = box.createComponentSnapshot (box.getLocalBounds());
        int runs = 0;
        bool inRun = false;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            bool ink = false;

            for (int x = area.getX() + 2; x < area.getRight() - 2 && ! ink; ++x)
                ink = image.getPixelAt (x, y).getBrightness() < 0.4f;

            runs += ink && ! inRun ? 1 : 0;
            inRun = ink;
        }

        return runs;
    }
}

TEST (ComboBoxEditors, ALongChoiceTakesTheLinesItNeedsAndIsDrawnWhole)
{
    XLookAndFeel lookAndFeel (juce::StringArray {});
    const juce::String card ("Analog Input Card, 2 Channels");
    const auto german = juce::String::fromUTF8 ("Letzter Wert vor dem Ausschalten");
    const juce::String endless ("Analog Input Card, 2 Channels Mic/Line with Phantom Power and a Name that runs on for ever and ever");
    XStringComboBox box;
    box.comboBox.setLookAndFeel (&lookAndFeel);
    box.XsetOptions ({ "Empty", card, german, endless }, { 1, 2, 3, 4 });
    box.XsetEnable (true);

    // 124 pixels in rows of 18: the value column of the property grid at its starting width.
    // How many lines a text takes depends on the typeface; a name wraps onto two at least.
    struct Case { const char* name; juce::String value; int minLines, maxLines; bool whole; };
    const Case cases[] = {
        { "a short choice keeps its row", "Empty", 1, 1, true },
        { "a card's name", card, 2, XBaseComboBox::C_maxTextLines, true },
        { "a German choice", german, 2, XBaseComboBox::C_maxTextLines, true },
        { "a longer text is cut on the last line", endless, XBaseComboBox::C_maxTextLines, XBaseComboBox::C_maxTextLines, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        box.XsetValue (c.value);
        const auto height = box.XheightAtWidth (124, 18);
        box.XsetSizeAndPosition (0, 0, 124, height);
        const auto lineStep = (int) std::ceil (lookAndFeel.getComboBoxFont (box.comboBox).getHeight());
        const auto lines = xlinesOfInk (box.comboBox);
        EXPECT_GE (lines, c.minLines);
        EXPECT_LE (lines, c.maxLines);
        EXPECT_EQ (height, 18 + (lines - 1) * lineStep) << "the row is as high as the lines drawn";
        EXPECT_EQ (box.comboBox.XshownTextFits(), c.whole);
        EXPECT_EQ (box.comboBox.getTooltip().isNotEmpty(), ! c.whole);
        // The font and arrow stay those of one row.
        EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (box.comboBox).getHeight(), 18.0f * 0.8f * XLookAndFeel::C_fontScaleFactor);
        EXPECT_EQ (xtextAreaOf (box.comboBox).getWidth(), 124 + 3 - 18);
    }

    // Without a line height the box draws one line as high as itself, cut.
    XStringComboBox plain;
    plain.comboBox.setLookAndFeel (&lookAndFeel);
    plain.XsetOptions ({ card }, { 1 });
    plain.XsetValue (card);
    plain.XsetSizeAndPosition (0, 0, 124, 18);
    EXPECT_FALSE (plain.comboBox.XshownTextFits());
    EXPECT_EQ (plain.comboBox.XheightToShowText (124, XBaseComboBox::C_maxTextLines), 18);

    box.comboBox.setLookAndFeel (nullptr);
    plain.comboBox.setLookAndFeel (nullptr);
}

TEST (ComboBoxEditors, ChoicesReportOnceAndThePlaceholderNever)
{
    XPropertyRecorder recorder;
    XBooleanComboBox flag;
    flag.XaddPropertyInputBoxListener (&recorder);
    EXPECT_EQ (flag.comboBox.getText(), "False");

    auto choose = [] (XBaseComboBox& box, int index)
    {
        box.comboBox.setSelectedItemIndex (index, juce::dontSendNotification);
        box.comboBoxChanged (&box.comboBox);
    };

    choose (flag, 1);
    choose (flag, 1);   // the item already selected
    choose (flag, 0);   // the placeholder
    choose (flag, 2);
    EXPECT_EQ (recorder.reports, juce::StringArray ({ "-1=1", "-1=0" }));

    XNumberComboBox number;
    number.XaddPropertyInputBoxListener (&recorder);
    number.XsetOptions ({ "A", "B" }, { 10, 20 });
    number.XsetValue (20);
    xmakeMixed (number);
    number.lastItemIndex = 1;
    choose (number, 2);
    EXPECT_EQ (recorder.reports[recorder.reports.size() - 1], "-1=20") << "a mixed box reports the committed ID too";
    EXPECT_TRUE (recorder.values.getLast().isInt());

    XNumberComboBox unknown;
    unknown.XsetOptions ({ "A", "B" }, { 10, 20 });
    unknown.XsetValue (10);
    unknown.XsetValue (99);
    EXPECT_EQ (unknown.comboBox.getSelectedItemIndex(), 1) << "an unknown ID leaves the selection";
}

TEST (ComboBoxEditors, ColourBoxListsTheColourTableWithSwatches)
{
    XPropertyRecorder recorder;
    XColorComboBox colours;
    colours.XaddPropertyInputBoxListener (&recorder);

    ASSERT_EQ (colours.comboBox.getNumItems(), 141);
    EXPECT_EQ (colours.comboBox.getItemText (1), "DEFAULT");
    EXPECT_EQ (colours.comboBox.getItemId (1), 1);
    EXPECT_EQ (colours.comboBox.getItemText (140), "YellowGreen");
    EXPECT_EQ (colours.comboBox.getItemId (140), 140);
    EXPECT_EQ (XColorComboBox::XgetColourOfName ("DEFAULT"), juce::Colours::black);
    EXPECT_EQ (XColorComboBox::XgetColourOfName ("darkslategrey"), juce::Colours::darkslategrey);

    colours.XsetValue ("yellowgreen");
    EXPECT_EQ (colours.comboBox.getSelectedItemIndex(), 140);

    colours.comboBox.setSelectedItemIndex (2, juce::dontSendNotification);
    colours.comboBoxChanged (&colours.comboBox);
    EXPECT_EQ (recorder.reports, juce::StringArray ({ "-1=TransparentBlack" }));
}

TEST (PropertyEditors, EnabledStateColoursAndActionButtons)
{
    XPropertyRecorder recorder;
    XBaseActionButton action;
    action.XaddPropertyInputBoxListener (&recorder);
    action.XshowValue ("Load...");
    action.buttonClicked (&action.button);
    EXPECT_EQ (action.button.getButtonText(), "Load...");
    EXPECT_EQ (recorder.reports, juce::StringArray ({ "-1=Load..." }));

    action.XsetEnable (false);
    EXPECT_EQ (action.button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xFF9A9A9A));

    XStringInputTextBox text;
    text.XsetEnable (false);
    EXPECT_FALSE (text.XgetEditor().isEnabled());
    EXPECT_EQ (text.XgetEditor().findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFF9A9A9A));
    text.XsetEnable (true);
    EXPECT_EQ (text.XgetEditor().findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFFEDEDED));

    text.XsetSizeAndPosition (4, 5, 60, 20);
    text.XsetPosition (10, 11);
    EXPECT_EQ (text.XgetEditor().getBounds(), juce::Rectangle<int> (10, 11, 60, 20));
}
