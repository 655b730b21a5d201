#include "XDSPTestSupport.h"

using namespace HVTest;

namespace
{
    std::string xwrite (XModulePreset& preset)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (preset.XupdateXML (&stream, false, false, false));
        return XwrittenBytes (stream);
    }

    std::unique_ptr<XModulePreset> xread (const juce::String& xml)
    {
        auto element = juce::parseXML (xml);
        auto preset = std::make_unique<XModulePreset>();
        EXPECT_TRUE (preset->XloadXML (element.get()));
        return preset;
    }

    juce::var xbinary (std::initializer_list<int> bytes)
    {
        juce::MemoryBlock block;

        for (auto b : bytes)
            block.append (&b, 1);

        return juce::var (std::move (block));
    }
}

TEST (ModulePreset, OneBooleanInPresetFiveIsWrittenExactly)
{
    XModulePreset preset;
    preset.objectID = (QueltaObjectID) 230000;
    preset.presetID = 5;
    ASSERT_TRUE (preset.XsetValue (3, 0, 0, 1, juce::var (true)));

    EXPECT_EQ (xwrite (preset), "\n<PRESET DEF_ID=\"230000\" ID=\"5\">\n<DSP_V MT=\"3\" C=\"0\" A=\"0\" P=\"1\" VT=\"1\" V=\"1\"></DSP_V>\n</PRESET>");
}

TEST (ModulePreset, AnEmptySetIsTheTwoTagLines)
{
    XModulePreset preset;
    preset.objectID = (QueltaObjectID) 230000;
    preset.presetID = 1000;
    EXPECT_EQ (xwrite (preset), "\n<PRESET DEF_ID=\"230000\" ID=\"1000\">\n</PRESET>");
}

/** Each value is written as its text and type code, and reads back as the same kind. */
TEST (ModulePreset, ValueTextsByKind)
{
    struct Case { juce::var value; const char* attributes; juce::var readBack; };
    const Case cases[] =
    {
        { juce::var (-42), " V=\"-42\"", juce::var (-42) },
        { juce::var ((juce::int64) 0x100000005LL), " V=\"5\"", juce::var (5) },
        { juce::var (false), " VT=\"1\" V=\"0\"", juce::var (false) },
        { juce::var (0.987654321), " VT=\"2\" V=\"0.987654\"", juce::var (0.987654) },
        { juce::var (1234567.0), " VT=\"2\" V=\"1.23457e+06\"", juce::var (1234570.0) },
        { juce::var ("a \"b\" & <c>"), " VT=\"3\" V=\"a &quot;b&quot; &amp; &lt;c&gt;\"", juce::var ("a \"b\" & <c>") },
        { xbinary ({ 0x0A, 0xFF }), " VT=\"4\" V=\"0aff\"", xbinary ({ 0x0A, 0xFF }) },
        { juce::var(), " VT=\"4\" V=\"\"", juce::var (juce::MemoryBlock()) },
    };

    for (const auto& c : cases)
    {
        XModulePreset preset;
        preset.objectID = (QueltaObjectID) 230000;
        preset.XsetValue (0x03000102, c.value);
        const auto text = xwrite (preset);
        const auto expected = std::string ("<DSP_V MT=\"3\" C=\"0\" A=\"1\" P=\"2\"") + c.attributes + "></DSP_V>";
        EXPECT_NE (text.find (expected), std::string::npos) << text;

        auto back = xread (juce::String (text) );
        auto* value = back->XgetValue (0x03000102);
        ASSERT_NE (value, nullptr) << text;

        if (c.readBack.isDouble())
            EXPECT_NEAR ((double) value->value, (double) c.readBack, 1.0e-9 * std::abs ((double) c.readBack)) << text;
        else if (c.readBack.isBinaryData())
            EXPECT_EQ (XUtility::XconvertVarDataValueToString (value->value, QueltaValueDataTypeBinary),
                       XUtility::XconvertVarDataValueToString (c.readBack, QueltaValueDataTypeBinary)) << text;
        else
            EXPECT_TRUE (value->value.equalsWithSameType (c.readBack)) << text << " read " << value->value.toString();
    }
}

TEST (ModulePreset, ReadingCutsNumbersAndKeepsTheFirstOfTwoKeys)
{
    XLogCapture log ("preset-read");
    auto preset = xread ("<PRESET DEF_ID=\"230000\" ID=\"65536\">"
                         "<DSP_V MT=\"3\" C=\"256\" A=\"0\" P=\"7\" V=\"11\"/>"
                         "<DSP_V MT=\"3\" C=\"0\" A=\"0\" P=\"7\" V=\"22\"/>"
                         "<DSP_V MT=\"1\" C=\"2\" A=\"0\" P=\"1\" VT=\"1\" V=\"true\"/>"
                         "<dsp_v MT=\"9\" C=\"9\" A=\"9\" P=\"9\" V=\"9\"/>"
                         "<DSP_V MOD_DEF_NAME=\"X\" MOD_TYPE=\"2\" CHNL_ID=\"3\" AUX_ID=\"4\" PARAM_ID=\"5\" V=\"7\"/>"
                         "</PRESET>");

    EXPECT_EQ (preset->presetID, 0) << "an ID of 65536 is cut to 16 bits";
    EXPECT_EQ (preset->XgetNumValues(), 3);
    EXPECT_EQ ((int) preset->XgetValue (0x03000007)->value, 11) << "C=\"256\" reads as channel 0; the first of two stays";
    EXPECT_EQ (log.Xcount ("XModulePreset::XaddValue: Error adding DSP value to preset"), 1);
    EXPECT_TRUE (preset->XgetValue (0x01020001)->value.equalsWithSameType (juce::var (false))) << "only \"1\" is true";
    EXPECT_EQ ((int) preset->XgetValue (0x02030405)->value, 7) << "the long attribute form";
}

TEST (ModulePreset, AnUnknownValueTypeReadsAsZeroWithALogLineAndKeepsItsCode)
{
    XLogCapture log ("preset-vt");
    auto preset = xread ("<PRESET ID=\"1\"><DSP_V MT=\"0\" C=\"0\" A=\"0\" P=\"1\" VT=\"9\" V=\"abc\"/></PRESET>");
    auto* value = preset->XgetValue (1);
    ASSERT_NE (value, nullptr);
    EXPECT_TRUE (value->value.equalsWithSameType (juce::var (0)));
    EXPECT_EQ (value->valueType, 9);
    EXPECT_TRUE (log.XcontainsLine ("Unknown value type 9"));
    EXPECT_NE (xwrite (*preset).find ("VT=\"9\" V=\"\""), std::string::npos);
}

TEST (ModulePreset, KeysPackTheFourNumbersMostSignificantFirst)
{
    XModulePreset preset;
    ASSERT_TRUE (preset.XsetValue (3, 255, 0, 7, juce::var (9)));
    ASSERT_NE (preset.XgetValue (0x3FF0007), nullptr);
    EXPECT_EQ ((int) preset.XgetValue (0x3FF0007)->value, 9);

    preset.XsetValue (0x3FF0007, juce::var (1.5));
    EXPECT_EQ (preset.XgetNumValues(), 1);
    EXPECT_EQ (preset.XgetValue (0x3FF0007)->valueType, (int) QueltaValueDataTypeDouble) << "the code follows the new kind";
}

TEST (ModulePreset, ApplyingWritesOnlyTheKeysTheTargetHolds)
{
    XLogCapture log ("preset-apply");
    XModulePreset source, target;
    source.XsetValue (0x03000102, juce::var (5));
    source.XsetValue (0x03000103, juce::var (6));
    target.XsetValue (0x03000103, juce::var (0));
    target.XsetValue (0x03000104, juce::var (8));

    source.XapplyPreset (&target);

    EXPECT_EQ (target.XgetNumValues(), 2);
    EXPECT_FALSE (target.XhasKey (0x03000102));
    EXPECT_EQ ((int) target.XgetValue (0x03000103)->value, 6);
    EXPECT_EQ ((int) target.XgetValue (0x03000104)->value, 8);
    EXPECT_TRUE (log.XgetText().trimEnd().endsWith ("XModulePreset::XapplyPreset: Error applying preset value key:03000102"));
}

TEST (ModulePreset, CopyingMakesAnExactCopy)
{
    XModulePreset source, target;
    source.XsetValue (1, juce::var (true));
    source.XsetValue (2, juce::var ("x"));
    target.XsetValue (2, juce::var (0));
    target.XsetValue (3, juce::var (4));

    target.XcopyPreset (&source);
    EXPECT_EQ (target.XgetKeys().size(), 2);
    EXPECT_TRUE (target.XgetValue (1)->value.equalsWithSameType (juce::var (true)));
    EXPECT_EQ (target.XgetValue (2)->valueType, (int) QueltaValueDataTypeString);

    target.XcopyPreset (&target);
    EXPECT_EQ (target.XgetNumValues(), 2) << "a set copied onto itself is unchanged";

    XModulePreset empty;
    target.XcopyPreset (&empty);
    EXPECT_EQ (target.XgetNumValues(), 0);
}

TEST (ModulePreset, CloningAddsCopiesAndRefusesOtherTypes)
{
    XLogCapture log ("preset-clone");
    XModulePreset source;
    source.presetID = 7;
    source.XsetValue (1, xbinary ({ 1, 2 }));

    XModulePreset copy;
    source.XobjectClone (&copy, false);
    EXPECT_EQ (copy.presetID, 7);
    ASSERT_NE (copy.XgetValue (1), nullptr);
    EXPECT_EQ (copy.XgetValue (1)->value.getBinaryData()->getSize(), 2u);
    EXPECT_NE (copy.XgetValue (1)->value.getBinaryData(), source.XgetValue (1)->value.getBinaryData()) << "a deep copy";

    XComponentEditingAttributes other;
    source.XobjectClone (&other, false);
    EXPECT_TRUE (log.XcontainsLine ("XModulePreset::XobjectClone: Invalid object type!"));
}

TEST (ModulePreset, ATakenValueIsTheCallersAndPutBackItSavesAsBefore)
{
    XModulePreset preset;

    for (int key : { 0x01000001, 0x01000102, 0x02000003, 0x7f000004 })
        ASSERT_TRUE (preset.XsetValue (key, juce::var (key & 0xff)));

    const auto before = xwrite (preset);
    const auto keysBefore = preset.XgetKeys();

    auto taken = preset.xtakeValue (0x01000102);
    ASSERT_NE (taken, nullptr);
    EXPECT_EQ (taken->XgetKey(), 0x01000102);
    EXPECT_EQ (preset.XgetNumValues(), 3);
    EXPECT_FALSE (preset.XhasKey (0x01000102));
    EXPECT_EQ (preset.xtakeValue (0x01000102), nullptr);
    EXPECT_FALSE (preset.XremoveValue (0x01000102));

    // Put back, it joins the end of the walk, like any value added.
    ASSERT_TRUE (preset.XaddValue (std::move (taken)));
    auto keysAfter = keysBefore;
    keysAfter.removeFirstMatchingValue (0x01000102);
    keysAfter.add (0x01000102);
    EXPECT_EQ (preset.XgetKeys(), keysAfter);
    EXPECT_EQ ((int) preset.XgetValue (0x01000102)->value, 2);

    // Emptied and filled again, nothing of the old values is left behind.
    preset.XclearValues();
    EXPECT_EQ (preset.XgetNumValues(), 0);
    ASSERT_TRUE (preset.XsetValue (0x01000001, juce::var (5)));
    EXPECT_EQ ((int) preset.XgetValue (0x01000001)->value, 5);
}

TEST (ModulePreset, RemovingAMissingKeyFailsWithALogLine)
{
    XLogCapture log ("preset-remove");
    XModulePreset preset;
    preset.XsetValue (1, juce::var (1));
    EXPECT_TRUE (preset.XremoveValue (1));
    EXPECT_FALSE (preset.XremoveValue (1));
    EXPECT_TRUE (log.XcontainsLine ("XModulePreset::XremoveValue: Error removing DSP value from preset"));
}

TEST (ModulePreset, AWriteFailureStopsTheElement)
{
    XModulePreset preset;
    preset.XsetValue (1, juce::var (1));

    for (int allowed = 0; allowed < 8; ++allowed)
    {
        XFailingOutputStream stream (allowed);
        EXPECT_FALSE (preset.XupdateXML (&stream, false, false, false)) << allowed;
        EXPECT_EQ (stream.attempts, allowed + 1) << "nothing is written after the failure";
    }
}

TEST (ModulePreset, ASetReadBackSavesItsValuesInTheSameOrder)
{
    // Keys 101 apart share a slot of the look-up map, and 400 of them make it grow: an order
    // taken from the map would change with every reload.
    XModulePreset original;
    original.presetID = 1000;

    for (int i = 0; i < 400; ++i)
        original.XsetValue (((i * 37) % 400) * 101 + 5, juce::var (i));

    const auto first = xwrite (original);
    auto reread = xread (first);
    const auto second = xwrite (*reread);
    EXPECT_EQ (second, first);
    EXPECT_EQ (xwrite (*xread (second)), first);

    XModulePreset copy;
    copy.presetID = 1000;
    copy.XsetValue (7, juce::var (1));
    copy.XcopyPreset (reread.get());
    EXPECT_EQ (xwrite (copy), first) << "an exact copy keeps the source's order too";
}
