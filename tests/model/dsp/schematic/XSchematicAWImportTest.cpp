#include "../XDSPTestSupport.h"

#include "foundation/XUntrustedJson.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"

using namespace HVTest;

namespace
{
    class AWDesignImport : public XEmbeddedCatalogueFixture
    {
    protected:
        void SetUp() override
        {
            XEmbeddedCatalogueFixture::SetUp();
            xrenew();
            ASSERT_NE (schematic, nullptr);
        }

        void xrenew()
        {
            schematic.reset();
            auto* object = XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr);
            schematic.reset (dynamic_cast<XSchematicContainer*> (object));
        }

        void TearDown() override
        {
            schematic.reset();
            XEmbeddedCatalogueFixture::TearDown();
        }

        bool ximport (const std::string& text)
        {
            std::vector<unsigned char> bytes (text.begin(), text.end());
            return schematic->XloadContainerAWJsonFromDataBuffer (bytes.empty() ? nullptr : bytes.data(),
                                                                  (unsigned int) bytes.size());
        }

        juce::Array<XAWDSPModuleComponent*> xmodules() const
        {
            juce::Array<XAWDSPModuleComponent*> modules;

            for (auto* child : schematic->XgetChildren())
                if (auto* module = dynamic_cast<XAWDSPModuleComponent*> (child))
                    modules.add (module);

            return modules;
        }

        static std::string xfixture()
        {
            const auto file = juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", {}))
                                  .getChildFile ("tests/model/dsp/schematic/data/AWDesign.json");
            EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
            return file.loadFileAsString().toStdString();
        }

        static std::string xscaler (const std::string& controlName, const std::string& size = "\"8\"")
        {
            return R"({"mod_name":"Scaler 1","classID":"814","ctrlList":[{"ctrl_name":")" + controlName
                   + R"(","size":)" + size + "}]}";
        }

        std::unique_ptr<XSchematicContainer> schematic;
    };
}

TEST_F (AWDesignImport, TheDeviceDescriptionBecomesAColumnOfAWModules)
{
    ASSERT_TRUE (ximport (xfixture()));

    const auto modules = xmodules();
    ASSERT_EQ (modules.size(), 2);   // the third block has no class ID and is skipped

    struct Expected { const char* name; int objectID; int channels; int y; };
    const Expected expected[] = { { "Scaler 1", 2068, 8, 10 }, { "Meter 1", 2155, 2, 80 } };

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (expected[i].name);
        auto* module = modules[i];
        EXPECT_EQ (module->name, expected[i].name);
        EXPECT_EQ ((int) module->objectID, expected[i].objectID);
        EXPECT_EQ (module->channelCount, expected[i].channels);
        EXPECT_EQ (module->x, 10);
        EXPECT_EQ (module->y, expected[i].y);
        EXPECT_EQ (module->width, 100);
        EXPECT_EQ (module->height, 60);
        EXPECT_NE (module->componentID, 0);
    }
}

TEST_F (AWDesignImport, ChannelCountComesFromTheLastControlNamedAfterTheChannelParameter)
{
    struct Case { std::string json; int channels; };
    const Case cases[] =
    {
        { "[" + xscaler ("trimGain") + "]", 8 },
        { "[" + xscaler ("TrimGain") + "]", 0 },                       // exact name only
        { "[" + xscaler ("trimGain", "\"1F\"") + "]", 31 },            // hexadecimal
        { "[" + xscaler ("trimGain", "\"FFFFFF\"") + "]", 256 },       // cut to the most a module holds
        { "[" + xscaler ("trimGain", "\"FFFFFFFF\"") + "]", 0 },       // negative as 32 bits
        { "[" + xscaler ("trimGain", "10") + "]", 16 },                // a number is read as its text
        { "[" + xscaler ("trimGain", "[1]") + "]", 0 },                // no text: ignored
        { R"([{"mod_name":"S","classID":"814","ctrlList":[{"ctrl_name":"trimGain","size":"4"},)"
          R"({"ctrl_name":"trimGain","size":"6"},{"ctrl_name":"trimGain"}]}])", 6 },
        { R"([{"mod_name":"S","classID":"814","ctrlList":{"ctrl_name":"trimGain","size":"4"}}])", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.json);
        xrenew();
        EXPECT_TRUE (ximport (c.json));
        ASSERT_EQ (xmodules().size(), 1);
        EXPECT_EQ (xmodules()[0]->channelCount, c.channels);
    }
}

TEST_F (AWDesignImport, WrappedQuotedTextAndNumberClassIDsAreRead)
{
    // As a device sends it inside another JSON text: quoted, with its quotes escaped.
    EXPECT_TRUE (ximport (R"("[{\"mod_name\":\"Scaler 1\",\"classID\":\"814\"}]")"));
    ASSERT_EQ (xmodules().size(), 1);
    EXPECT_EQ (xmodules()[0]->channelCount, 0);

    // The number 809 reads as the text "809", hexadecimal: the tone generator.
    EXPECT_TRUE (ximport (R"([{"mod_name":"Tone","classID":809}])"));
    ASSERT_EQ (xmodules().size(), 2);
    EXPECT_EQ ((int) xmodules()[1]->objectID, 2057);

    // Only the low 16 bits of the class ID count.
    EXPECT_TRUE (ximport (R"([{"mod_name":"Meter","classID":"BEEF086B"}])"));
    ASSERT_EQ (xmodules().size(), 3);
    EXPECT_EQ ((int) xmodules()[2]->objectID, 2155);
}

TEST_F (AWDesignImport, NamesAreMadeUniqueAndLatin1BytesKept)
{
    EXPECT_TRUE (ximport ("[{\"mod_name\":\"Gain \xE9\",\"classID\":\"814\"},{\"mod_name\":\"Gain \xE9\",\"classID\":\"814\"}]"));
    const auto modules = xmodules();
    ASSERT_EQ (modules.size(), 2);
    EXPECT_EQ (modules[0]->name, juce::String::fromUTF8 ("Gain \xC3\xA9"));
    EXPECT_NE (modules[1]->name, modules[0]->name);
}

TEST_F (AWDesignImport, WhatIsNoArrayOfModulesAddsNothing)
{
    for (const char* json : { "{\"mod_name\":\"Scaler 1\",\"classID\":\"814\"}", "[]", "[1, \"x\", null, []]",
                              "[{\"classID\":\"814\"}]", "[{\"mod_name\":\"x\"}]" })
    {
        SCOPED_TRACE (json);
        EXPECT_TRUE (ximport (json));
        EXPECT_TRUE (schematic->XgetChildren().isEmpty());
    }
}

TEST_F (AWDesignImport, TextThatIsNoJSONFailsWithALogLine)
{
    for (const char* text : { "not json", "[{\"mod_name\":", "42", "", "   " })
    {
        SCOPED_TRACE (text);
        XLogCapture log;
        EXPECT_FALSE (ximport (text));
        EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer->XloadContainerAWJsonFromDataBuffer: ")) << log.XgetText();
        EXPECT_TRUE (schematic->XgetChildren().isEmpty());
    }

    XLogCapture log;
    EXPECT_FALSE (schematic->XloadContainerAWJsonFromDataBuffer (nullptr, 10));
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer->XloadContainerAWJsonFromDataBuffer: No data."));
}

TEST_F (AWDesignImport, ClassIDsOutsideTheAWCatalogueAreSkippedNeverMade)
{
    // 5 is an ordinary DSP module, 130005 (low bits 0xFBD5) nothing, 1FBD5 cut to 0xFBD5; the
    // schematic container itself (0x1FBD5 = 130005) must never be made from outside input.
    XLogCapture log;
    EXPECT_FALSE (ximport (R"([{"mod_name":"A","classID":"5"},{"mod_name":"B","classID":"814"},)"
                           R"({"mod_name":"C","classID":"1FBD5"},{"mod_name":"D","classID":{"x":1}},)"
                           R"({"mod_name":"E","classID":"zz"}])"));

    const auto modules = xmodules();
    ASSERT_EQ (modules.size(), 1);
    EXPECT_EQ (modules[0]->name, "B");
    EXPECT_EQ (modules[0]->y, 10);
    EXPECT_EQ (schematic->XgetChildren().size(), 1);
    EXPECT_TRUE (log.XcontainsLine ("Module \"A\" skipped: class ID 5 names no AW DSP module"));
    EXPECT_TRUE (log.XcontainsLine ("Module skipped: its name or class ID is not text"));
}

TEST_F (AWDesignImport, HostileTextIsRefusedBeforeAnythingIsBuilt)
{
    const std::string deep = std::string (100000, '[') + std::string (100000, ']');
    std::string manyModules = "[";

    for (int i = 0; i <= XSchematicContainer::C_maxModules; ++i)
        manyModules += std::string (i == 0 ? "" : ",") + R"({"mod_name":"M","classID":"814"})";

    manyModules += "]";

    std::string manyKeys = "{";

    for (int i = 0; i <= XUntrustedJson::C_maxDistinctKeys; ++i)
        manyKeys += std::string (i == 0 ? "" : ",") + "\"k" + std::to_string (i) + "\":0";

    manyKeys += "}";

    std::string manyValues = "[" + std::string ((size_t) XUntrustedJson::C_maxValues + 1, ',') + "]";

    struct Case { const char* what; std::string text; const char* logged; };
    const Case cases[] =
    {
        { "deep", deep, "Nested 100000 levels deep" },
        { "deep inside a string is fine until the brackets", "[\"" + std::string (1000, '[') + "\"," + deep + "]", "levels deep" },
        { "many modules", manyModules, "Too many modules: 2049" },
        { "many keys", manyKeys, "distinct keys" },
        { "many values", manyValues, "values" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        xrenew();
        XLogCapture log;
        EXPECT_FALSE (ximport (c.text));
        EXPECT_TRUE (log.XcontainsLine (c.logged)) << log.XgetText();
        EXPECT_TRUE (schematic->XgetChildren().isEmpty());
    }

    // A buffer beyond the limit is refused by its length alone, before a byte is read.
    XLogCapture log;
    unsigned char byte = '[';
    EXPECT_FALSE (schematic->XloadContainerAWJsonFromDataBuffer (&byte, XSchematicContainer::C_maxDeviceBufferSize + 1));
    EXPECT_TRUE (log.XcontainsLine ("Buffer too large"));
}

TEST_F (AWDesignImport, ManySkippedBlocksLogAFewLinesAndASummary)
{
    std::string json = "[";

    for (int i = 0; i < 500; ++i)
        json += std::string (i == 0 ? "" : ",") + R"({"mod_name":"M","classID":"5"})";

    XLogCapture log;
    EXPECT_FALSE (ximport (json + "]"));
    EXPECT_EQ (log.XgetText().retainCharacters ("\n").length(), XSchematicContainer::C_awMaxSkipLogLines + 1);
    EXPECT_TRUE (log.XcontainsLine ("490 more modules skipped"));
}

TEST (XUntrustedJson, NumbersTooLongToReadAreRefusedOthersRead)
{
    struct Case { const char* text; bool parses; };
    const Case cases[] =
    {
        { "[999999999999999999]", true },                           // 18 digits
        { "[9999999999999999999]", false },                         // 19: beyond 64 bits
        { "[-0000000000000000000000000000012.5]", true },           // leading zeros add nothing
        { "[20000000000000000000000000000000.5]", false },          // read whole before the point
        { "[0.123456789012345678901234567890]", true },             // fraction digits are not summed
        { "[1e999999]", true },
        { "[1e-0000000000000000005]", true },
        { "[1e1234567890]", false },                                // exponent beyond an int
        { "[\"12345678901234567890123\", 1]", true },              // digits inside a string
        { "{\"99999999999999999999\": 1}", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::var result;
        juce::String error;
        EXPECT_EQ (XUntrustedJson::XparseJson (c.text, result, error), c.parses) << error;

        if (! c.parses)
            EXPECT_EQ (error, "Holds a number of more digits than a value can hold");
    }
}

TEST (XUntrustedJson, MeasuresNestingValuesAndKeysOutsideStrings)
{
    struct Case { const char* text; int depth; int values; int keys; };
    const Case cases[] =
    {
        { "[]", 1, 1, 0 },
        { "[[1,2],{\"a\":[3]}]", 3, 7, 1 },
        { "[\"[[[{,:\"]", 1, 1, 0 },
        { "[\"\\\"[[\",\"a\\\\\"]", 1, 2, 0 },
        { "{\"a\":1,\"a\":2,\"b\" : 3}", 1, 6, 2 },
        { "]]]][", 1, 1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto measure = XUntrustedJson::XmeasureJson (c.text);
        EXPECT_EQ (measure.depth, c.depth);
        EXPECT_EQ (measure.values, c.values);
        EXPECT_EQ (measure.distinctKeys, c.keys);
    }
}
