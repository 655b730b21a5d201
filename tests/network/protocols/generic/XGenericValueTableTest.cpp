#include "model/identities/parameter/ParameterIDTestSupport.h"

#include "network/protocols/generic/XGenericStringToValueTable.h"
#include "network/protocols/generic/XGenericValueTable.h"

#include <cmath>
#include <random>

using namespace HVParamTest;

namespace
{
    std::unique_ptr<XGenericValueTable> xmakeTable (const juce::String& xml)
    {
        auto element = XparseElement (xml);
        EXPECT_NE (element, nullptr) << xml;
        auto table = std::make_unique<XGenericValueTable>();
        table->XloadXML (element.get());
        return table;
    }

    juce::String xelementOf (const XGenericValueTable& table)
    {
        return XwrittenText ([&] (juce::OutputStream* s) { return table.XupdateXML (s); });
    }

    int xuiOf (const XGenericValueTable& table, double number)
    {
        int ui = -999;
        return table.XgetUIValueFromDisplayNumber (number, ui) ? ui : -999;
    }
}

TEST (GenericValueTable, EntryWithoutTextShowsItsUIValue)
{
    auto table = xmakeTable ("<VALUE_TABLE TABLE_ID=\"4\"><ENTRY DSP=\"3\" UI=\"7\"/></VALUE_TABLE>");
    juce::String text;
    EXPECT_TRUE (table->XgetDisplayTextFromDeviceValue (3, text));
    EXPECT_EQ (text, "7");
    EXPECT_EQ (xuiOf (*table, 7.0), 7);
    EXPECT_EQ (xelementOf (*table), "\n<VALUE_TABLE TABLE_ID=\"4\">\n<ENTRY DSP=\"3\" UI=\"7\" DS=\"7\"></ENTRY>\n</VALUE_TABLE>");
}

TEST (GenericValueTable, LookupsInBothDirections)
{
    auto table = xmakeTable ("<VALUE_TABLE TABLE_ID=\"1\"><ENTRY DSP=\"-10\" UI=\"0\" DS=\"Off\"/>"
                             "<entry DSP=\"20\" UI=\"1\" DS=\"On\"/><OTHER DSP=\"30\"/></VALUE_TABLE>");
    EXPECT_EQ (table->XgetTableID(), 1);
    EXPECT_EQ (table->XgetNumOfEntries(), 2);

    int value = 0;
    EXPECT_TRUE (table->XgetUIValueFromDeviceValue (20, value));
    EXPECT_EQ (value, 1);
    EXPECT_TRUE (table->XgetDeviceValueFromUIValue (0, value));
    EXPECT_EQ (value, -10);
    EXPECT_EQ (table->XgetDisplayTextFromUIValue (1), "On");
    EXPECT_EQ (table->XgetDisplayTextFromUIValue (5), "");

    value = 42;
    EXPECT_FALSE (table->XgetUIValueFromDeviceValue (30, value));
    EXPECT_FALSE (table->XgetDeviceValueFromUIValue (9, value));
    EXPECT_EQ (value, 42);
}

TEST (GenericValueTable, RepeatedDeviceValueIsLoggedAndTheFirstEntryWins)
{
    XLogCapture log ("value-table-duplicate");
    auto table = xmakeTable ("<VALUE_TABLE TABLE_ID=\"1\"><ENTRY DSP=\"5\" UI=\"1\" DS=\"one\"/>"
                             "<ENTRY DSP=\"5\" UI=\"2\" DS=\"2.5\"/></VALUE_TABLE>");
    int value = 0;
    juce::String text;
    EXPECT_TRUE (table->XgetUIValueFromDeviceValue (5, value));
    EXPECT_EQ (value, 1);
    EXPECT_TRUE (table->XgetDisplayTextFromDeviceValue (5, text));
    EXPECT_EQ (text, "one");

    // The repeated entry's new UI value and display number still count.
    EXPECT_TRUE (table->XgetDeviceValueFromUIValue (2, value));
    EXPECT_EQ (value, 5);
    EXPECT_EQ (xuiOf (*table, 2.5), 2);
    EXPECT_TRUE (log.XgetLog().contains ("XGenericValueTable::XloadXML: Duplicate table entry:5"));
}

TEST (GenericValueTable, RepeatedUIValueGoesToTheFirstEntry)
{
    auto table = xmakeTable ("<VALUE_TABLE TABLE_ID=\"1\"><ENTRY DSP=\"1\" UI=\"9\" DS=\"a\"/><ENTRY DSP=\"2\" UI=\"9\" DS=\"b\"/></VALUE_TABLE>");
    EXPECT_EQ (table->XgetDisplayTextFromUIValue (9), "a");
}

TEST (GenericValueTable, DecimalsAreBoundedAndNegativeDisablesNumberLookups)
{
    auto six = xmakeTable ("<VALUE_TABLE TABLE_ID=\"1\" NUM_DECIMAL=\"6\"><ENTRY DSP=\"1\" UI=\"1\" DS=\"0.0001\"/></VALUE_TABLE>");
    EXPECT_EQ (six->XgetNumOfDecimal(), 4);
    EXPECT_TRUE (xelementOf (*six).contains (" NUM_DECIMAL=\"4\">"));
    EXPECT_EQ (xuiOf (*six, 0.0001), 1);

    auto negative = xmakeTable ("<VALUE_TABLE TABLE_ID=\"1\" NUM_DECIMAL=\"-1\"><ENTRY DSP=\"1\" UI=\"1\" DS=\"3\"/></VALUE_TABLE>");
    EXPECT_EQ (negative->XgetNumOfDecimal(), -1);
    EXPECT_EQ (xuiOf (*negative, 3.0), -999);
    EXPECT_FALSE (xelementOf (*negative).contains ("NUM_DECIMAL"));

    auto reread = xmakeTable (xelementOf (*negative));
    EXPECT_EQ (reread->XgetNumOfDecimal(), 0);
    EXPECT_EQ (reread->XgetTableID(), 1);
}

TEST (GenericValueTable, DisplayNumberKeysTruncateAtEachScale)
{
    auto two = xmakeTable ("<VALUE_TABLE TABLE_ID=\"1\" NUM_DECIMAL=\"2\"><ENTRY DSP=\"1\" UI=\"58\" DS=\"0.58\"/></VALUE_TABLE>");
    EXPECT_EQ (xuiOf (*two, 0.58), 58);
    EXPECT_EQ (xuiOf (*two, 0.575), 58);   // 57.4999... and 57.9999... both truncate to 57

    auto one = xmakeTable ("<VALUE_TABLE TABLE_ID=\"1\" NUM_DECIMAL=\"1\">"
                           "<ENTRY DSP=\"1\" UI=\"3\" DS=\"0.3\"/><ENTRY DSP=\"2\" UI=\"4\" DS=\"0.4\"/></VALUE_TABLE>");
    EXPECT_EQ (xuiOf (*one, 0.35), 3);
    EXPECT_EQ (xuiOf (*one, 0.05), 3);     // no key 0 at scale 10, key 0 at scale 1 belongs to "0.3"
    EXPECT_EQ (xuiOf (*one, 5.0), -999);
}

TEST (GenericValueTable, NumbersBeyondThe32BitRangeHaveNoKey)
{
    auto table = xmakeTable ("<VALUE_TABLE TABLE_ID=\"1\" NUM_DECIMAL=\"4\"><ENTRY DSP=\"1\" UI=\"1\" DS=\"1e20\"/>"
                             "<ENTRY DSP=\"2\" UI=\"2\" DS=\"300000\"/><ENTRY DSP=\"3\" UI=\"3\" DS=\"inf\"/></VALUE_TABLE>");
    EXPECT_EQ (xuiOf (*table, 1e20), -999);
    EXPECT_EQ (xuiOf (*table, 300000.0), 2);              // found at scale 1000; 10^4 would leave the range
    EXPECT_EQ (xuiOf (*table, std::nan ("")), -999);
    EXPECT_EQ (xuiOf (*table, 0.0), 3);                    // "inf" is no number: display number 0
}

TEST (GenericValueTable, TextsAreEscapedAndReadBack)
{
    auto table = xmakeTable ("<VALUE_TABLE TABLE_ID=\"2\" NUM_DECIMAL=\"1\">"
                             "<ENTRY DSP=\"2\" UI=\"20\" DS=\"&lt;2 &amp; &quot;dB&quot;\"/>"
                             "<ENTRY DSP=\"1\" UI=\"10\" DS=\"one\"/></VALUE_TABLE>");
    const auto text = xelementOf (*table);
    EXPECT_EQ (text, "\n<VALUE_TABLE TABLE_ID=\"2\" NUM_DECIMAL=\"1\">"
                     "\n<ENTRY DSP=\"1\" UI=\"10\" DS=\"one\"></ENTRY>"
                     "\n<ENTRY DSP=\"2\" UI=\"20\" DS=\"&lt;2 &amp; &quot;dB&quot;\"></ENTRY>"
                     "\n</VALUE_TABLE>");

    auto reread = xmakeTable (text);
    EXPECT_EQ (reread->XgetDisplayTextFromUIValue (20), "<2 & \"dB\"");
    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return table->XupdateXML (s); });
}

TEST (GenericValueTable, MissingTableIDIsMinusOne)
{
    auto table = xmakeTable ("<VALUE_TABLE/>");
    EXPECT_EQ (table->XgetTableID(), -1);
    EXPECT_EQ (table->XgetNumOfDecimal(), 0);
}

//==============================================================================

TEST (GenericStringToValueTable, LooksTextsUpByHashAndSkipsBadEntries)
{
    XLogCapture log ("string-table");
    auto element = XparseElement ("<STRING_TO_INT_TABLE TABLE_ID=\"3\">"
                                  "<ENTRY DSP_STR=\"ON\" DSP_INT=\"1\"/><ENTRY DSP_STR=\"OFF\" DSP_INT=\"0\"/>"
                                  "<ENTRY DSP_INT=\"5\"/><ENTRY DSP_STR=\"\" DSP_INT=\"6\"/>"
                                  "<ENTRY DSP_STR=\"AN\" DSP_INT=\"1\"/><ENTRY DSP_STR=\"ON\" DSP_INT=\"7\"/></STRING_TO_INT_TABLE>");
    XGenericStringToValueTable table;
    table.XloadXML (element.get());
    EXPECT_EQ (table.XgetTableID(), 3);

    int value = -1;
    EXPECT_TRUE (table.XgetValueFromText ("ON", value));
    EXPECT_EQ (value, 1);
    EXPECT_TRUE (table.XgetValueFromText ("OFF", value));
    EXPECT_EQ (value, 0);
    EXPECT_FALSE (table.XgetValueFromText ("AN", value));
    EXPECT_FALSE (table.XgetValueFromText ("MAYBE", value));
    EXPECT_EQ (table.XgetTextFromValue (1), "ON");
    EXPECT_EQ (table.XgetTextFromValue (7), "");
    EXPECT_EQ (table.XgetTextFromValue (5), "");

    const auto logText = log.XgetLog();
    EXPECT_TRUE (logText.contains ("XGenericStringToValueTable::XloadXML: Duplicate table entry:AN : 1"));
    EXPECT_TRUE (logText.contains ("XGenericStringToValueTable::XloadXML: Duplicate table entry:ON : 7"));
    EXPECT_FALSE (logText.contains ("entry: : 6"));
}

TEST (GenericStringToValueTable, WritesEscapedEntriesThatReadBack)
{
    auto element = XparseElement ("<STRING_TO_INT_TABLE TABLE_ID=\"8\"><ENTRY DSP_STR=\"B&amp;&lt;\" DSP_INT=\"2\"/>"
                                  "<ENTRY DSP_STR=\"A\" DSP_INT=\"-1\"/></STRING_TO_INT_TABLE>");
    XGenericStringToValueTable table;
    table.XloadXML (element.get());

    const auto text = XwrittenText ([&] (juce::OutputStream* s) { return table.XupdateXML (s); });
    EXPECT_EQ (text, "\n<STRING_TO_INT_TABLE TABLE_ID=\"8\">"
                     "\n<ENTRY DSP_STR=\"A\" DSP_INT=\"-1\"></ENTRY>"
                     "\n<ENTRY DSP_STR=\"B&amp;&lt;\" DSP_INT=\"2\"></ENTRY>"
                     "\n</STRING_TO_INT_TABLE>");

    auto reread = XparseElement (text);
    XGenericStringToValueTable copy;
    copy.XloadXML (reread.get());
    int value = 0;
    EXPECT_TRUE (copy.XgetValueFromText ("B&<", value));
    EXPECT_EQ (value, 2);
    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return table.XupdateXML (s); });
}

//==============================================================================

TEST (GenericValueTableFuzz, RandomEntriesLoadAndLookUpSafely)
{
    std::mt19937 engine (4242);
    auto pick = [&engine] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (engine); };
    const char* const texts[] = { "", "0.58", "-1e300", "1e20", "nan", "inf", "2147483647.9", "-2147483648.5", "x", "3.14159", "&<\"" };

    for (int round = 0; round < 300; ++round)
    {
        juce::XmlElement element ("VALUE_TABLE");
        element.setAttribute ("TABLE_ID", pick (-2, 5));
        element.setAttribute ("NUM_DECIMAL", pick (-3, 9));

        for (int entry = pick (0, 12); entry > 0; --entry)
        {
            auto* child = element.createNewChildElement ("ENTRY");
            child->setAttribute ("DSP", pick (-5, 5));
            child->setAttribute ("UI", pick (-5, 5));
            child->setAttribute ("DS", juce::String (texts[pick (0, (int) std::size (texts) - 1)]));
        }

        XGenericValueTable table;
        table.XloadXML (&element);

        for (double number : { 0.0, 0.58, 1e20, -1e20, std::nan (""), 2147483647.9, -0.5 })
        {
            int ui = 0;
            table.XgetUIValueFromDisplayNumber (number, ui);
        }

        auto written = XparseElement (XwrittenText ([&] (juce::OutputStream* s) { return table.XupdateXML (s); }));
        ASSERT_NE (written, nullptr);
        XGenericValueTable reread;
        reread.XloadXML (written.get());
        EXPECT_EQ (reread.XgetNumOfEntries(), table.XgetNumOfEntries());
    }
}
