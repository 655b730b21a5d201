#include <gtest/gtest.h>

#include "editors/property/XObjectPropertyDisplay.h"
#include "editors/support/XEditorTestSupport.h"
#include "foundation/text/XLabelText.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "model/core/QueltaPropertyID.h"
#include "foundation/text/XTooltips.h"
#include "foundation/widgets/property/XBaseActionButton.h"
#include "foundation/widgets/property/XBaseActionList.h"
#include "foundation/widgets/property/XBasePercentageBar.h"
#include "foundation/widgets/property/XBooleanCheckBox.h"
#include "foundation/widgets/property/XColorComboBox.h"
#include "foundation/widgets/property/XInt32InputTextBox.h"
#include "foundation/widgets/property/XNumberComboBox.h"
#include "foundation/widgets/property/XStringComboBox.h"
#include "foundation/widgets/property/XStringInputTextBox.h"
#include "model/core/XBaseObject.h"

using namespace HVTest;

namespace
{
    void xprepare()
    {
        XSystemSetting::XensureInitialized();
        XGUIConstant::XinitializeConstant();
    }

    /** A selectable object that supplies a chosen set of properties with its own values. */
    struct XGridObject final : XBaseObject
    {
        bool XloadPropertyAttributes (XPropertyDataList& list, bool, bool) override
        {
            ++loads;

            for (auto& [id, value] : values)
            {
                list.XaddPropertyData ((QueltaPropertyID) id, readOnly.contains (id), value);

                if (choices.contains (id))
                    list.XsetPropertyOptions ((QueltaPropertyID) id, choiceTexts, { 1, 2, 3 });
            }

            return true;
        }

        bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override
        {
            updates.add ((int) id);
            values[(int) id] = value;

            if (onUpdate)
                onUpdate();

            return true;
        }

        std::map<int, juce::var> values;
        juce::Array<int> readOnly, choices, updates;
        juce::StringArray choiceTexts { "One", "Two", "Three" };
        std::function<void()> onUpdate;
        int loads = 0;
    };

    juce::String xtooltipOf (const juce::String& cell)
    {
        if (cell == "-")
            return {};

        // "84 + "1."" : a tooltip row followed by a fixed suffix.
        const auto id = cell.upToFirstOccurrenceOf (" ", false, false).getIntValue();
        const auto suffix = cell.contains ("\"") ? cell.fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\"", false, false)
                                                 : juce::String();
        return XTooltips::XgetText (id) + suffix;
    }

    juce::String xshownText (XPropertyInputBox* editor)
    {
        auto* box = dynamic_cast<XBaseInputTextBox*> (editor);
        return box != nullptr ? box->XgetEditor().getText() : juce::String ("(no text box)");
    }
}

TEST (PropertyCatalogue, EveryRowMatchesTheTranscribedTable)
{
    xprepare();
    XObjectPropertyDisplay grid;   // fills the name tables

    const auto file = juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", "."))
                          .getChildFile ("tests/editors/data/property_catalogue.tsv");
    juce::StringArray lines;
    file.readLines (lines);
    lines.removeEmptyStrings();
    ASSERT_EQ (lines.size(), 212) << file.getFullPathName();

    for (int i = 1; i < lines.size(); ++i)
    {
        const auto cells = juce::StringArray::fromTokens (lines[i], "\t", {});
        ASSERT_EQ (cells.size(), 8) << lines[i];
        const auto id = cells[0].getIntValue();
        SCOPED_TRACE ("property " + cells[0]);
        ASSERT_EQ (id, i - 1);

        const auto& entry = XObjectPropertyDisplay::C_catalogue[id];

        // The name is the label row's text and its suffix; where the table gives an English name
        // it must be that one (row 77's label is left to the label table).
        const auto label = cells[2].upToFirstOccurrenceOf (" ", false, false).getIntValue();
        const auto suffix = cells[2].contains ("\"") ? cells[2].fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\"", false, false)
                                                     : juce::String();
        EXPECT_EQ (XObjectPropertyDisplay::C_PropertyName[id], XLabelText::XgetText (label) + suffix);

        if (cells[1].isNotEmpty())
            EXPECT_EQ (XObjectPropertyDisplay::C_PropertyName[id], cells[1]);

        EXPECT_EQ (entry.group, cells[3].getIntValue());
        EXPECT_EQ (entry.kind, cells[4].getIntValue());
        EXPECT_EQ ((int) entry.systemDefinedLimits, cells[5].getIntValue());
        EXPECT_EQ ((int) entry.enableMultipleEdit, cells[6].getIntValue());
        EXPECT_EQ (grid.XgetLabelOf (id)->getTooltip(), xtooltipOf (cells[7]));
        EXPECT_EQ (grid.XgetLabelOf (id)->getText(), XObjectPropertyDisplay::C_PropertyName[id]);
    }

    EXPECT_EQ (XObjectPropertyDisplay::C_GroupName[0], "Component");
    EXPECT_EQ (XObjectPropertyDisplay::C_GroupName[25], "Resource Usage (Core 1)");
    EXPECT_EQ (XObjectPropertyDisplay::C_GroupName[26], "Resource Usage (Core 2)");
    EXPECT_EQ (XObjectPropertyDisplay::C_GroupName[37], "SuperUser");
    EXPECT_EQ (XObjectPropertyDisplay::C_GroupName[38], "Project Options : (Devozi Devices Only!)");
    EXPECT_TRUE (XObjectPropertyDisplay::C_GroupName[43].isEmpty());
    EXPECT_EQ (grid.XgetLabelOf (44)->getTooltip().getLastCharacters (2), "1.");
}

TEST (PropertyGrid, ADocumentsNumberIsNamedAsItsTitleBlockNamesItAndTheDataTypeKeepsItsOwnWord)
{
    xprepare();

    // The name tables are filled in the language current when the first grid is built: each
    // language builds them again here, English last.
    for (int language : { 3, 1, 2, 5, 6, 0 })
    {
        const juce::ScopedValueSetter<int> current (XLabelText::C_CurrentLanguage, language);
        XObjectPropertyDisplay::C_initialized = false;
        XObjectPropertyDisplay grid;
        SCOPED_TRACE ("language " + juce::String (language));

        const auto titleBlock = XLabelText::XgetText (397);
        const auto name = XObjectPropertyDisplay::C_PropertyName[QueltaPropertyIDNumber];
        ASSERT_TRUE (name.isNotEmpty());
        EXPECT_TRUE (titleBlock.startsWith (name)) << name << " / " << titleBlock;
        EXPECT_FALSE (name.containsAnyOf (juce::String::fromUTF8 (u8":\uff1a"))) << name;
        EXPECT_FALSE (name.endsWithChar (' '));
    }

    EXPECT_EQ (XObjectPropertyDisplay::C_PropertyName[QueltaPropertyIDNumber], "Number");

    // Under German the title block and the grid say "Nummer"; the data type stays "Zahl".
    const juce::ScopedValueSetter<int> german (XLabelText::C_CurrentLanguage, 3);
    EXPECT_NE (XLabelText::XgetText (490), XLabelText::XgetText (397).upToFirstOccurrenceOf (" ", false, false));
    XObjectPropertyDisplay::C_initialized = false;
    {
        XObjectPropertyDisplay grid;
        EXPECT_EQ (XObjectPropertyDisplay::C_PropertyName[QueltaPropertyIDNumber], "Nummer");
    }
    XLabelText::C_CurrentLanguage = 0;
    XObjectPropertyDisplay::C_initialized = false;
    XObjectPropertyDisplay english;
}

TEST (PropertyGrid, ConstructionBuildsEveryRowOnceWithItsHeightAndChoices)
{
    xprepare();
    XObjectPropertyDisplay grid;

    EXPECT_EQ (grid.XgetNumPoolWidgets(), 214);
    EXPECT_EQ (grid.getHeight(), 0);
    EXPECT_EQ (grid.XgetNumRows(), 0);

    const std::pair<int, int> heights[] = { { 1, 18 }, { 7, 20 }, { 33, 36 }, { 31, 36 }, { 19, 136 }, { 203, 500 }, { 44, 18 } };

    for (auto [id, height] : heights)
        EXPECT_EQ (grid.XgetEditorHeight (id), height) << id;

    for (int id = 0; id < XObjectPropertyDisplay::C_numProperties; ++id)
    {
        if (XObjectPropertyDisplay::C_catalogue[id].kind != 14)
            continue;

        auto* bar = dynamic_cast<XBasePercentageBar*> (grid.XgetEditorOf (id));
        ASSERT_NE (bar, nullptr) << id;
        EXPECT_EQ (bar->warningThreshold, 0.9);
        EXPECT_EQ (bar->errorThreshold, 0.999);
    }

    // Each property keeps its own widget; the tall text is the sixth multi-line box.
    juce::Array<XPropertyInputBox*> seen;

    for (int id = 0; id < XObjectPropertyDisplay::C_numProperties; ++id)
    {
        ASSERT_NE (grid.XgetEditorOf (id), nullptr) << id;
        EXPECT_FALSE (seen.contains (grid.XgetEditorOf (id))) << id;
        seen.add (grid.XgetEditorOf (id));
        EXPECT_EQ (grid.XgetEditorOf (id)->propertyID, id);
    }

    auto* timeout = dynamic_cast<XNumberComboBox*> (grid.XgetEditorOf (175));
    ASSERT_NE (timeout, nullptr);
    EXPECT_EQ (timeout->optionIDs[timeout->optionTexts.indexOf ("30 mins")], 1200000);
    EXPECT_EQ (dynamic_cast<XNumberComboBox*> (grid.XgetEditorOf (97))->optionTexts.size(), 65);
    EXPECT_EQ (dynamic_cast<XNumberComboBox*> (grid.XgetEditorOf (107))->optionTexts.size(), 129);
    EXPECT_EQ (dynamic_cast<XNumberComboBox*> (grid.XgetEditorOf (22))->optionIDs,
               juce::Array<int> ({ 7, 8, 9, 10, 12, 14, 15, 16, 20, 24, 32, 48, 72 }));
    EXPECT_EQ (dynamic_cast<XStringComboBox*> (grid.XgetEditorOf (165))->optionTexts,
               juce::StringArray ({ "Disable", "Enable as Master" }));

    for (int id : { 10, 11, 12, 43, 168, 184, 185, 186 })
        EXPECT_TRUE (dynamic_cast<XNumberComboBox*> (grid.XgetEditorOf (id))->optionTexts.isEmpty()) << id;

    auto* list = dynamic_cast<XBaseActionList*> (grid.XgetEditorOf (19));
    ASSERT_NE (list, nullptr);
    EXPECT_TRUE (list->keepLastRow);
    EXPECT_EQ (list->XgetDeleteButton (31)->getButtonText(), "Delete");

    for (int id : { 146, 159, 181 })
        EXPECT_TRUE (dynamic_cast<XBaseActionButton*> (grid.XgetEditorOf (id))->button.getButtonText().isEmpty());

    // Passwords are masked from the start.
    for (int id : { 69, 70, 173, 174 })
        EXPECT_NE (dynamic_cast<XBaseInputTextBox*> (grid.XgetEditorOf (id))->XgetEditor().getPasswordCharacter(), 0);
}

TEST (PropertyGrid, LayoutFollowsTheWidthAndTheShownGroups)
{
    xprepare();
    XGridObject object;
    object.values = { { 1, "Amp" }, { 3, 10 }, { 19, juce::Array<juce::var> ({ "a", "b" }) } };
    XObjectPropertyDisplay grid;

    struct Case { int width; int labelWidth; };

    for (auto c : { Case { 131, 60 }, Case { 132, 60 }, Case { 200, 82 }, Case { 311, 119 }, Case { 312, 120 }, Case { 500, 120 } })
    {
        SCOPED_TRACE (c.width);
        grid.layoutWidth = c.width;
        grid.layoutHeight = 1000;
        grid.XloadObjects ({ &object });
        const auto b = c.labelWidth - 20;

        auto* name = grid.XgetLabelOf (1);
        EXPECT_EQ (name->getBounds(), juce::Rectangle<int> (5, 20, c.labelWidth, 18));
        EXPECT_TRUE (name->isVisible());
        EXPECT_EQ (grid.XgetEditorOf (1)->XgetPropertyUI()->getBounds(), juce::Rectangle<int> (b + 25, 20, c.width - b - 47, 18));
        // Group 0 (Component), then group 2 (Position) 30 pixels further, then the list in 29.
        EXPECT_EQ (grid.XgetRowTop (3), 20 + 20 + 30);
        EXPECT_EQ (grid.XgetRowTop (19), 70 + 20 + 30);
        EXPECT_EQ (grid.XgetEditorHeight (19), 18 + 35 * 2);
        EXPECT_EQ (grid.XgetEditorOf (19)->XgetPropertyUI()->getBounds(), juce::Rectangle<int> (10, 120, c.width - 32, 88));
        EXPECT_EQ (grid.getHeight(), 120 + 90 + 30 - 22);
        EXPECT_EQ (grid.getWidth(), c.width);
        EXPECT_FALSE (grid.XgetLabelOf (2)->isVisible());
    }

    grid.layoutHeight = 100;
    grid.xrepositionAttributes();
    EXPECT_EQ (grid.getWidth(), 500 - 12) << "room for the scroll bar";

    grid.XclearObjects();
    EXPECT_EQ (grid.getHeight(), 0);
    EXPECT_FALSE (grid.XisGroupShown (0));
    EXPECT_FALSE (grid.XgetLabelOf (1)->isVisible());
}


TEST (PropertyGrid, ALongChoiceTakesTheLinesItNeedsAndTheRowsBelowMoveDown)
{
    xprepare();
    XLookAndFeel lookAndFeel (juce::StringArray {});
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    // The power-on preset and two card slots, at the grid's starting width.
    const auto german = juce::String::fromUTF8 ("Letzter Wert vor dem Ausschalten");
    XGridObject object;
    object.choiceTexts = { "Empty", "Analog Input Card, 2 Channels", german };
    object.choices = { 113, 114, 115 };
    object.values = { { 113, german }, { 114, "Analog Input Card, 2 Channels" }, { 115, "Empty" } };

    {
        XObjectPropertyDisplay grid;
        grid.layoutWidth = 250;
        grid.layoutHeight = 1000;
        grid.XloadObjects ({ &object });

        auto boxOf = [&] (int id) { return dynamic_cast<XBaseComboBox*> (grid.XgetEditorOf (id)); };

        for (int id : { 113, 114, 115 })
        {
            SCOPED_TRACE (id);
            ASSERT_NE (boxOf (id), nullptr);
            EXPECT_EQ (boxOf (id)->comboBox.getWidth(), 124);
            EXPECT_TRUE (boxOf (id)->comboBox.XshownTextFits()) << boxOf (id)->comboBox.getText();
        }

        EXPECT_GT (boxOf (113)->comboBox.getHeight(), 18);
        EXPECT_GT (boxOf (114)->comboBox.getHeight(), 18);
        EXPECT_EQ (boxOf (115)->comboBox.getHeight(), 18);
        // The card slots' group, then the power-on preset's group 30 further.
        EXPECT_EQ (grid.XgetRowTop (113), grid.XgetRowTop (115) + 18 + 2 + 30);
        EXPECT_EQ (grid.XgetRowTop (115), grid.XgetRowTop (114) + boxOf (114)->comboBox.getHeight() + 2);
        // The name stays on the row's first line.
        EXPECT_EQ (grid.XgetLabelOf (114)->getBounds().getHeight(), 18);
        EXPECT_EQ (grid.XgetLabelOf (114)->getY(), grid.XgetRowTop (114));

        // A short choice gives the row its single line back.
        object.values[114] = "Empty";
        grid.XreloadShownObjects();
        EXPECT_EQ (boxOf (114)->comboBox.getHeight(), 18);
        EXPECT_EQ (grid.XgetRowTop (115), grid.XgetRowTop (114) + 18 + 2);
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
TEST (PropertyGrid, ALongNameTakesTwoLinesAndTheRowsBelowMoveDown)
{
    xprepare();
    XLookAndFeel lookAndFeel (juce::StringArray {});
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    {
        XGridObject object;
        object.values = { { 1, "Amp" }, { 3, 10 } };
        XObjectPropertyDisplay grid;
        grid.layoutWidth = 250;
        grid.layoutHeight = 1000;
        grid.XloadObjects ({ &object });
        const auto shortHeight = grid.getHeight();
        const auto shortTop = grid.XgetRowTop (3);
        auto* name = grid.XgetLabelOf (1);
        EXPECT_EQ (name->getHeight(), 18);

        // A name wider than its column at the grid's starting width (German label 150, and the
        // English label 863, which has no German cell).
        name->setText (juce::String::fromUTF8 ("Beschriftung übernehmen"), juce::dontSendNotification);
        grid.xrepositionAttributes();
        const auto area = name->getBorderSize().subtractedFrom (name->getLocalBounds());
        EXPECT_GT (name->getHeight(), 18);
        EXPECT_TRUE (XLookAndFeel::XtextFits (name->getText(), name->getFont(), (float) area.getWidth(), (float) area.getHeight(), 2))
            << name->getText() << " in " << area.toString();
        EXPECT_EQ (grid.XgetRowTop (3) - shortTop, name->getHeight() - 18);
        EXPECT_EQ (grid.getHeight() - shortHeight, name->getHeight() - 18);
        EXPECT_EQ (grid.XgetEditorOf (1)->XgetPropertyUI()->getHeight(), 18) << "the value keeps its one line";
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (PropertyGrid, LoadsShowDifferingValuesAndTheMultipleEditRules)
{
    xprepare();
    XGridObject first, second;

    for (auto* object : { &first, &second })
    {
        object->values = { { 1, "Amp" }, { 3, 10 }, { 19, juce::Array<juce::var> ({ "x", "y" }) }, { 0, 4 }, { 10, 2 },
                           { 7, "Red" }, { 44, 12.5 }, { 69, "secret" }, { 27, "Two" } };
        object->readOnly = { 0 };
        object->choices = { 10, 27 };
    }

    second.values[1] = "Mixer";
    second.values[3] = 20;
    second.values[7] = "Blue";
    second.values[27] = "Three";
    second.values[69] = "other";
    XObjectPropertyDisplay grid;
    grid.layoutWidth = 240;

    grid.XloadObjects ({ &first });
    EXPECT_EQ (xshownText (grid.XgetEditorOf (1)), "Amp");
    EXPECT_TRUE (dynamic_cast<XBaseActionList*> (grid.XgetEditorOf (19))->XgetDeleteButton (0)->isEnabled());
    EXPECT_FALSE (dynamic_cast<XInt32InputTextBox*> (grid.XgetEditorOf (0))->XgetEditor().isEnabled()) << "read-only";
    EXPECT_EQ (dynamic_cast<XNumberComboBox*> (grid.XgetEditorOf (10))->optionTexts, juce::StringArray ({ "One", "Two", "Three" }));
    EXPECT_EQ (dynamic_cast<XNumberComboBox*> (grid.XgetEditorOf (10))->comboBox.getText(), "Two");
    EXPECT_EQ (dynamic_cast<XBaseInputTextBox*> (grid.XgetEditorOf (69))->XgetEditor().getPasswordCharacter(), (juce::juce_wchar) 0x2022);

    grid.XloadObjects ({ &first, &second });
    EXPECT_EQ (xshownText (grid.XgetEditorOf (1)), "<-->");
    EXPECT_EQ (xshownText (grid.XgetEditorOf (3)), "<-->");
    EXPECT_EQ (dynamic_cast<XInt32InputTextBox*> (grid.XgetEditorOf (3))->committedValue, -2147483647);
    EXPECT_EQ (dynamic_cast<XColorComboBox*> (grid.XgetEditorOf (7))->comboBox.getSelectedItemIndex(), 0);
    EXPECT_EQ (dynamic_cast<XStringComboBox*> (grid.XgetEditorOf (27))->comboBox.getSelectedItemIndex(), 0);
    EXPECT_EQ (xshownText (grid.XgetEditorOf (69)), "<-->");
    EXPECT_EQ (dynamic_cast<XBaseInputTextBox*> (grid.XgetEditorOf (69))->XgetEditor().getPasswordCharacter(), 0)
        << "the marker stays readable";
    EXPECT_TRUE (dynamic_cast<XStringInputTextBox*> (grid.XgetEditorOf (1))->XgetEditor().isEnabled());
    auto* list = dynamic_cast<XBaseActionList*> (grid.XgetEditorOf (19));
    EXPECT_FALSE (list->XgetDeleteButton (0)->isEnabled()) << "row 19 cannot be edited for several objects";

    // Back to one object: the values are written again, the password masked again.
    grid.XloadObjects ({ &second });
    EXPECT_EQ (xshownText (grid.XgetEditorOf (1)), "Mixer");
    EXPECT_EQ (xshownText (grid.XgetEditorOf (3)), "20");
    EXPECT_NE (dynamic_cast<XBaseInputTextBox*> (grid.XgetEditorOf (69))->XgetEditor().getPasswordCharacter(), 0);

    // A numeric choice not offered keeps the selection; a text choice not offered shows "<-->".
    second.values[10] = 9;
    second.values[27] = "Nine";
    grid.XloadObjects ({ &second });
    EXPECT_EQ (dynamic_cast<XNumberComboBox*> (grid.XgetEditorOf (10))->comboBox.getText(), "Two");
    EXPECT_EQ (dynamic_cast<XStringComboBox*> (grid.XgetEditorOf (27))->comboBox.getSelectedItemIndex(), 0);

    // Text in an int row shows 0; an unchanged reload leaves the text alone.
    second.values[3] = "not a number";
    grid.XloadObjects ({ &second });
    EXPECT_EQ (xshownText (grid.XgetEditorOf (3)), "0");
    dynamic_cast<XStringInputTextBox*> (grid.XgetEditorOf (1))->XgetEditor().setText ("typed", false);
    grid.XloadObjects ({ &second });
    EXPECT_EQ (xshownText (grid.XgetEditorOf (1)), "typed");
}

TEST (PropertyGrid, PercentageBarsColourByLevel)
{
    xprepare();
    XGridObject object;
    XObjectPropertyDisplay grid;

    struct Case { double value; juce::Colour colour; const char* text; };
    const Case cases[] = {
        { 90.0, XBasePercentageBar::C_warningColour, "90.00%" },
        { 89.99, XBasePercentageBar::C_normalColour, "89.99%" },
        { 100.0, XBasePercentageBar::C_errorColour, "100.00%" },
        { 123.45, XBasePercentageBar::C_errorColour, "123.45%" },
    };

    for (auto c : cases)
    {
        object.values = { { 61, c.value } };
        grid.XloadObjects ({ &object });
        auto* bar = dynamic_cast<XBasePercentageBar*> (grid.XgetEditorOf (61));
        EXPECT_EQ (bar->XgetBar().findColour (juce::ProgressBar::foregroundColourId), c.colour) << c.value;
        EXPECT_LT (bar->XgetProgress(), 1.0);
    }
}

TEST (PropertyGrid, TheSourceIsTheFirstNonEmptySelection)
{
    xprepare();
    XGridObject component, editorObject;
    component.values = { { 1, "Component" } };
    editorObject.values = { { 156, "Document" } };
    XObjectPropertyDisplay grid;

    XPropertySource source;
    source.components = { &component };
    source.editor = &editorObject;
    grid.XloadSelection (nullptr, source, true, false);
    EXPECT_TRUE (grid.XisRowShown (1));
    EXPECT_FALSE (grid.XisRowShown (156));
    EXPECT_EQ (editorObject.loads, 0);

    source.components.clear();
    grid.XloadSelection (nullptr, source, true, false);
    EXPECT_TRUE (grid.XisRowShown (156));

    // A forgotten object gets no edit.
    source.components = { &component };
    grid.XloadSelection (nullptr, source, true, false);
    grid.XforgetObject (&component);
    juce::var value ("late");
    grid.XpropertyDataChangedHandler (1, value);
    EXPECT_TRUE (component.updates.isEmpty());
}

TEST (PropertyGrid, ACommitDuringACommitIsIgnored)
{
    xprepare();
    XGridObject object;
    object.values = { { 1, "Amp" } };
    XObjectPropertyDisplay grid;
    grid.XloadObjects ({ &object });

    // A prompt inside the update lets a focus loss commit again.
    object.onUpdate = [&grid]
    {
        juce::var again ("focus lost");
        grid.XpropertyDataChangedHandler (1, again);
    };

    juce::var value ("Mixer");
    grid.XpropertyDataChangedHandler (1, value);
    EXPECT_EQ (object.updates.size(), 1);
    EXPECT_EQ (object.values[1].toString(), "Mixer");
    EXPECT_EQ (xshownText (grid.XgetEditorOf (1)), "Mixer");
}

namespace
{
    class PropertyGridOnTheProject : public XEditorFixture
    {
    protected:
        void SetUp() override
        {
            XEditorFixture::SetUp();
            xmakeEditor();
            grid = std::make_unique<XObjectPropertyDisplay>();
            XBaseEditor::XinstallSidePanelDisplays (grid.get(), nullptr);
        }

        void TearDown() override
        {
            XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);
            XEditorFixture::TearDown();
            grid.reset();
        }

        std::unique_ptr<XObjectPropertyDisplay> grid;
    };
}

TEST_F (PropertyGridOnTheProject, OneEditOnTwoDevicesIsOneUndoStep)
{
    auto* a = xaddDevice (C_genericDevice, 100, 100);
    auto* b = xaddDevice (C_genericDevice, 400, 100);
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);
    const auto idA = a->componentID, idB = b->componentID;

    editor->XguiComponentSingleSelectRequestHandler (xtwin (a));
    editor->XguiComponentToggleSelectRequestHandler (xtwin (b));
    editor->XguiEndSelectRequestHandler();
    ASSERT_TRUE (grid->XisRowShown (3));
    EXPECT_EQ (xshownText (grid->XgetEditorOf (3)), "<-->");

    auto* undoable = dynamic_cast<XUndoableContainer*> (project.get());
    ASSERT_NE (undoable, nullptr);
    const auto before = undoable->XgetUndoBufferSize();
    juce::var value (300);
    grid->XpropertyDataChangedHandler (3, value);
    EXPECT_EQ (a->x, 300);
    EXPECT_EQ (b->x, 300);
    EXPECT_GT (undoable->XgetUndoBufferSize(), before);
    EXPECT_FALSE (undoable->groupOpen);
    EXPECT_EQ (xshownText (grid->XgetEditorOf (3)), "300");

    // One undo takes back the change of both.
    editor->XperformUndo();
    auto* undoneA = dynamic_cast<XSizableComponent*> (project->XgetChildComponent (idA));
    auto* undoneB = dynamic_cast<XSizableComponent*> (project->XgetChildComponent (idB));
    ASSERT_NE (undoneA, nullptr);
    ASSERT_NE (undoneB, nullptr);
    EXPECT_EQ (undoneA->x, 100);
    EXPECT_EQ (undoneB->x, 400);

    // The editor going away takes its objects out of the grid.
    EXPECT_GT (grid->XgetNumSelectedObjects(), 0);
    editor.reset();
    EXPECT_EQ (grid->XgetNumSelectedObjects(), 0);
    EXPECT_EQ (grid->getHeight(), 0);
}

TEST_F (PropertyGridOnTheProject, TenThousandSelectedObjectsLoadAndRemovedTwinsAreForgotten)
{
    auto* device = xaddDevice (C_genericDevice, 100, 100);
    editor->XguiComponentSingleSelectRequestHandler (xtwin (device));
    editor->XguiEndSelectRequestHandler();
    EXPECT_EQ (grid->XgetNumSelectedObjects(), 1);

    editor->XguiComponentDeleteRequestHandler();
    EXPECT_TRUE (grid->XisRowShown (XDocumentEditor::C_documentDetailsProperty)) << "the project's rows again";

    std::vector<std::unique_ptr<XGridObject>> many;
    juce::Array<XBaseObject*> objects;

    for (int i = 0; i < 10000; ++i)
    {
        many.push_back (std::make_unique<XGridObject>());
        many.back()->values = { { 1, "n" + juce::String (i % 3) }, { 3, i } };
        objects.add (many.back().get());
    }

    grid->XloadObjects (objects);
    EXPECT_EQ (grid->XgetNumSelectedObjects(), 10000);
    EXPECT_EQ (xshownText (grid->XgetEditorOf (1)), "<-->");
}
