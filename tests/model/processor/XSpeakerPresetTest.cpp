#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "model/controls/XControlTestSupport.h"
#include "model/processor/XSpeakerPreset.h"

#include <mutex>
#include <optional>

using namespace HVTest;

namespace
{
    constexpr juce::uint64 C_device = 0x4b37;

    /** The shipped map and catalogue, fake proxies, and a scratch folder for files. */
    class SpeakerPreset : public XEmbeddedCatalogueFixture
    {
    protected:
        void SetUp() override
        {
            XEmbeddedCatalogueFixture::SetUp();
            map = XControlDSPDataManager::XgetInstance();
            ASSERT_NE (map, nullptr);
            // This process's own folder: test processes run side by side.
            folder = HVTest::XmakeScratchFolder ("spa");
            ASSERT_TRUE (folder.isDirectory());
        }

        void TearDown() override
        {
            folder.deleteRecursively();
            XEmbeddedCatalogueFixture::TearDown();
        }

        XFakeDSPProxy* xproxy (const XDSPData& item)
        {
            return dynamic_cast<XFakeDSPProxy*> (item.XgetProxy (C_device));
        }

        /** Every item of the output side's factory blocks at a channel (what a preset holds). */
        std::vector<const XDSPData*> xfactoryItems (int channel) const
        {
            std::vector<const XDSPData*> found;

            for (int kind = 0; kind < QueltaProcessorDSPTypeCount; ++kind)
                for (auto* block : map->outputs.XgetBlocks (kind))
                    if (block->factory && kind != QueltaProcessorDSPTypeMeter && kind != QueltaProcessorDSPTypeMixer)
                        for (auto* item : block->XgetItems())
                            if (block->XgetItemList (item->p, item->a) != nullptr
                                && block->XgetItemList (item->p, item->a)->indexOf (item) == channel)
                                found.push_back (item);

            return found;
        }

        /** A value inside the parameter's range that differs per item. */
        static juce::var xvalueFor (const XDSPData& item, int salt)
        {
            juce::var value;
            juce::String reason;
            const auto text = item.moduleName == "ChName_0" ? juce::String ("4C46") : juce::String (salt % 2);
            EXPECT_TRUE (item.XconvertPresetValue (text, value, reason)) << reason;
            return value;
        }

        juce::File xwrite (const juce::String& name, const juce::String& text)
        {
            auto file = folder.getChildFile (name);
            EXPECT_TRUE (file.replaceWithText (text));
            return file;
        }

        juce::File xsave (const juce::Array<int>& channels, const juce::String& name = "preset.spa")
        {
            auto document = XSpeakerPreset::XbuildDocument (*map, C_device, channels);
            auto file = folder.getChildFile (name);
            EXPECT_TRUE (XSpeakerPreset::XsaveToFile (*document, file, folder));
            return file;
        }

        /** The last value written to each proxy. */
        static std::map<XControlDSPProxy*, juce::var> xlastWrites (const std::vector<XSpeakerPresetWrite>& writes)
        {
            std::map<XControlDSPProxy*, juce::var> last;

            for (const auto& write : writes)
                last[write.proxy] = write.value;

            return last;
        }

        XFakeProxyRegistry registry;
        XControlDSPData* map = nullptr;
        juce::File folder;
    };

    /** A preset with one channel row per entry: its MARK (empty: none) and its FUNCTION elements. */
    juce::String xpresetText (const std::vector<std::pair<juce::String, juce::String>>& channels, const juce::String& before = {})
    {
        juce::String text = "<DEVOZI_CHANNEL_PRESET>" + before + "<IO MARK=\"1\">";

        for (const auto& [mark, functions] : channels)
            text << "<CHANNEL" << (mark.isEmpty() ? juce::String() : " MARK=\"" + mark + "\"") << ">" << functions << "</CHANNEL>";

        return text + "</IO></DEVOZI_CHANNEL_PRESET>";
    }

    /** One FUNCTION of the GAIN block 1 with the value v, and one name. */
    juce::String xgainAndName (const juce::String& v, const juce::String& nameHex = "4C46")
    {
        return "<FUNCTION MARK=\"0\" INDEX=\"1\" FACTORY=\"1\"><DSP_CONTROL CH=\"0\" V=\"" + v + "\"/></FUNCTION>"
               "<FUNCTION MARK=\"16\" INDEX=\"0\" FACTORY=\"1\"><DSP_CONTROL CH=\"0\" V=\"" + nameHex + "\"/></FUNCTION>";
    }
}

TEST_F (SpeakerPreset, SavedDocumentsHoldTheTickedChannelsFactoryBlocks)
{
    // No channel: the root and the output IO only.
    auto empty = XSpeakerPreset::XbuildDocument (*map, C_device, {});
    EXPECT_EQ (empty->getTagName(), "DEVOZI_CHANNEL_PRESET");
    ASSERT_EQ (empty->getNumChildElements(), 1);
    EXPECT_EQ (empty->getFirstChildElement()->getStringAttribute ("MARK"), "1");
    EXPECT_EQ (empty->getFirstChildElement()->getNumChildElements(), 0);

    // Channels 2 and 5 of the panel: CHANNEL 1 and 4, no meter or mixer function.
    auto document = XSpeakerPreset::XbuildDocument (*map, C_device, { 1, 4 });
    auto* io = document->getFirstChildElement();
    ASSERT_EQ (io->getNumChildElements(), 2);
    juce::StringArray marks, kinds;

    for (auto* channel : io->getChildIterator())
    {
        marks.add (channel->getStringAttribute ("MARK") + "/" + channel->getStringAttribute ("NAME"));

        for (auto* function : channel->getChildIterator())
        {
            kinds.addIfNotAlreadyThere (function->getStringAttribute ("MARK"));
            EXPECT_EQ (function->getStringAttribute ("FACTORY"), "1");
        }
    }

    EXPECT_EQ (marks, juce::StringArray ({ "1/1", "4/4" }));
    EXPECT_FALSE (kinds.contains ("10"));
    EXPECT_FALSE (kinds.contains ("11"));
    EXPECT_TRUE (kinds.contains ("16"));

    // Every value of the channel, each naming its channel, and its band where the block has bands.
    auto* first = io->getFirstChildElement();
    int values = 0;

    for (auto* function : first->getChildIterator())
        for (auto* control : function->getChildIterator())
        {
            ++values;
            EXPECT_EQ (control->getStringAttribute ("CH"), "1");
            EXPECT_TRUE (control->hasAttribute ("V"));
            EXPECT_EQ (control->hasAttribute ("A"), function->getStringAttribute ("MARK") == "6" || function->getStringAttribute ("MARK") == "13");
        }

    EXPECT_EQ (values, (int) xfactoryItems (1).size());

    // On disk: CR LF, attribute lines wrapped (no line as long as a whole value element).
    const auto text = xsave ({ 1, 4 }).loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    int longest = 0;

    for (const auto& line : juce::StringArray::fromLines (text))
        longest = juce::jmax (longest, line.length());

    EXPECT_LT (longest, 80);
    EXPECT_FALSE (folder.getChildFile (XSpeakerPreset::C_tempFileName).exists());
}

TEST_F (SpeakerPreset, SavingThenImportingRestoresEveryValueOnAnotherChannel)
{
    const auto saved = xfactoryItems (1);
    ASSERT_GT (saved.size(), 300u);
    int salt = 0;

    for (auto* item : saved)
        xproxy (*item)->value = xvalueFor (*item, salt++);

    const auto file = xsave ({ 1 });
    juce::StringArray names;
    juce::String reason;
    ASSERT_TRUE (XSpeakerPreset::XreadRows (file, names, reason)) << reason;
    EXPECT_EQ (names, juce::StringArray ({ "LF" }));

    std::vector<XSpeakerPresetWrite> writes;
    ASSERT_TRUE (XSpeakerPreset::XprepareImport (*map, C_device, file, { 3 }, writes));
    EXPECT_EQ (writes.size(), saved.size());

    const auto last = xlastWrites (writes);
    const auto target = xfactoryItems (3);
    ASSERT_EQ (target.size(), saved.size());
    salt = 0;

    for (auto* item : target)
    {
        auto found = last.find (xproxy (*item));
        ASSERT_NE (found, last.end()) << item->moduleName << " P " << (int) item->p;
        EXPECT_EQ (found->second, xvalueFor (*item, salt++));
    }

    // Applied: the values reach the proxies of channel 3 (through the proxies, unpaced here).
    XSpeakerPreset::XapplyWrites (writes, 0);
    auto* name = map->outputs.XfindBlock (QueltaProcessorDSPTypeSpeakerChannelName, 0)->XgetItem (0, 0, 3);
    ASSERT_FALSE (xproxy (*name)->writes.empty());
    EXPECT_EQ (xproxy (*name)->writes.back().value, juce::var (juce::MemoryBlock ("LF", 2)));
}

TEST_F (SpeakerPreset, RowsAndTargetsFollowTheListedChannels)
{
    auto* gainBlock = map->outputs.XfindBlock (QueltaProcessorDSPTypeGain, 1);
    auto gainOf = [&] (int channel) { return xproxy (*gainBlock->XgetItem (0, 0, channel)); };

    struct Case
    {
        const char* name;
        juce::String text;
        juce::Array<int> targets;
        int rows;
        bool prepared;
        std::map<int, int> gains;   // channel -> gain written last
    };

    const Case cases[] = {
        { "first IO is the input side", "<DEVOZI_CHANNEL_PRESET><IO MARK=\"0\"/>" + xpresetText ({ { "0", xgainAndName ("-5") } }).fromFirstOccurrenceOf ("<DEVOZI_CHANNEL_PRESET>", false, false),
          {}, 0, true, {} },
        { "a row without target is skipped", xpresetText ({ { "0", xgainAndName ("-5") }, { "1", xgainAndName ("-6") } }), { -1, 2 }, 2, true, { { 2, -6 } } },
        { "two rows on one channel: the later wins", xpresetText ({ { "0", xgainAndName ("-5") }, { "1", xgainAndName ("-6") } }), { 4, 4 }, 2, true, { { 4, -6 } } },
        { "a channel without MARK makes no row and takes no target",
          xpresetText ({ { "", xgainAndName ("-4") }, { "0", xgainAndName ("-5") }, { "1", xgainAndName ("-6") } }), { 1, 2 }, 2, true, { { 1, -5 }, { 2, -6 } } },
        { "an IO of no known side before the output one is skipped",
          xpresetText ({ { "0", xgainAndName ("-5") } }, "<IO MARK=\"7\"><CHANNEL MARK=\"0\"/></IO>"), { 6 }, 1, true, { { 6, -5 } } },
        { "more rows in the file than listed", xpresetText ({ { "0", xgainAndName ("-5") }, { "1", xgainAndName ("-6") } }), { 5 }, 2, false, { { 5, -5 } } },
        { "a value out of range is clamped", xpresetText ({ { "0", xgainAndName ("99999") } }), { 0 }, 1, true, { { 0, 15000 } } },
        { "a value below range is clamped", xpresetText ({ { "0", xgainAndName ("-2000000") } }), { 0 }, 1, true, { { 0, -100000 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = xwrite ("case.spa", c.text);
        juce::StringArray names;
        juce::String reason;
        ASSERT_TRUE (XSpeakerPreset::XreadRows (file, names, reason)) << reason;
        EXPECT_EQ (names.size(), c.rows);

        std::vector<XSpeakerPresetWrite> writes;
        EXPECT_EQ (XSpeakerPreset::XprepareImport (*map, C_device, file, c.targets, writes), c.prepared);
        const auto last = xlastWrites (writes);
        std::map<int, int> gains;

        for (int channel = 0; channel < 8; ++channel)
            if (auto found = last.find (gainOf (channel)); found != last.end())
                gains[channel] = (int) found->second;

        EXPECT_EQ (gains, c.gains);
    }
}

TEST_F (SpeakerPreset, NamesShowTheirOwnChannelsTextCutAndCheckedAsBytes)
{
    const juce::String long40 = juce::String::repeatedString ("41", 40);
    const auto file = xwrite ("names.spa", xpresetText ({ { "0", xgainAndName ("0", "4C46") },
                                                          { "1", "<FUNCTION MARK=\"0\" INDEX=\"1\"/>" },
                                                          { "2", xgainAndName ("0", long40) },
                                                          { "3", xgainAndName ("0", "4G46") } }));
    juce::StringArray names;
    juce::String reason;
    ASSERT_TRUE (XSpeakerPreset::XreadRows (file, names, reason));
    juce::StringArray expected;
    expected.add ("LF");
    expected.add ({});
    expected.add (juce::String::repeatedString ("A", 32));
    expected.add ({});
    EXPECT_EQ (names, expected);

    std::vector<XSpeakerPresetWrite> writes;
    EXPECT_FALSE (XSpeakerPreset::XprepareImport (*map, C_device, file, { 0, 1, 2, 3 }, writes));   // the non-hex name
    auto* names16 = map->outputs.XfindBlock (QueltaProcessorDSPTypeSpeakerChannelName, 0);
    const auto last = xlastWrites (writes);
    EXPECT_EQ (last.at (xproxy (*names16->XgetItem (0, 0, 2))), juce::var (juce::MemoryBlock (juce::String::repeatedString ("A", 32).toRawUTF8(), 32)));
    EXPECT_EQ (last.count (xproxy (*names16->XgetItem (0, 0, 3))), 0u);
    EXPECT_EQ (last.count (xproxy (*names16->XgetItem (0, 0, 1))), 0u);
}

TEST_F (SpeakerPreset, HostileFilesFailWithoutWritingBeyondTheirRows)
{
    // Built in streams: a text grown by appending copies itself each time.
    juce::MemoryOutputStream many, nested, large;
    many << "<DEVOZI_CHANNEL_PRESET><IO MARK=\"1\">";

    for (int i = 0; i < 10000; ++i)
        many << "<CHANNEL MARK=\"" << i << "\">" << xgainAndName ("-3") << "</CHANNEL>";

    many << "</IO></DEVOZI_CHANNEL_PRESET>";
    nested << "<DEVOZI_CHANNEL_PRESET><IO MARK=\"1\">";

    for (int i = 0; i < 10000; ++i)
        nested << "<CHANNEL MARK=\"0\">";

    large << "<DEVOZI_CHANNEL_PRESET><IO MARK=\"1\"><CHANNEL MARK=\"0\">";

    for (int i = 0; i < 10 * 1024 * 1024 / 30; ++i)
        large << "<FUNCTION MARK=\"0\" INDEX=\"1\"/>";

    large << "</CHANNEL></IO></DEVOZI_CHANNEL_PRESET>";
    const auto manyChannels = many.toString(), deep = nested.toString(), huge = large.toString();

    struct Case { const char* name; juce::String text; bool listed; int rows; bool prepared; };
    const Case cases[] = {
        { "10 MB", huge, false, 0, false },
        { "nesting 10,000 deep", deep, false, 0, false },
        { "10,000 channels", manyChannels, true, XSpeakerPreset::C_maxRows, false },
        { "a value that is no number", xpresetText ({ { "0", xgainAndName ("zz") } }), true, 1, false },
        { "a function of no kind", xpresetText ({ { "0", "<FUNCTION MARK=\"99\" INDEX=\"0\"><DSP_CONTROL V=\"1\"/></FUNCTION>" + xgainAndName ("-2") } }), true, 1, false },
        { "a value of no parameter", xpresetText ({ { "0", "<FUNCTION MARK=\"0\" INDEX=\"1\"><DSP_CONTROL PARAMETER_TYPE=\"300\" V=\"1\"/></FUNCTION>" } }), true, 1, false },
        { "not a preset", "<QUELTA/>", false, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = xwrite ("hostile.spa", c.text);
        juce::StringArray names;
        juce::String reason;
        EXPECT_EQ (XSpeakerPreset::XreadRows (file, names, reason), c.listed);
        EXPECT_EQ (names.size(), c.rows);

        // Every row gets a target; nothing beyond them is written.
        juce::Array<int> targets;

        for (int i = 0; i < names.size(); ++i)
            targets.add (i % 8);

        std::vector<XSpeakerPresetWrite> writes;
        EXPECT_EQ (XSpeakerPreset::XprepareImport (*map, C_device, file, targets, writes), c.prepared);
        EXPECT_LE (writes.size(), (size_t) (2 * names.size()));
    }
}

TEST_F (SpeakerPreset, AFailedSaveLeavesNoTemporaryFileAndNoTarget)
{
    auto document = XSpeakerPreset::XbuildDocument (*map, C_device, { 0 });
    const auto target = folder.getChildFile ("missing").getChildFile ("preset.spa");
    EXPECT_FALSE (XSpeakerPreset::XsaveToFile (*document, target, folder));
    EXPECT_FALSE (target.exists());
    EXPECT_FALSE (folder.getChildFile (XSpeakerPreset::C_tempFileName).exists());
}

TEST_F (SpeakerPreset, TheImportJobMutesWritesAndAlwaysUnmutes)
{
    auto* gain = xproxy (*map->outputs.XfindBlock (QueltaProcessorDSPTypeGain, 1)->XgetItem (0, 0, 0));
    ASSERT_NE (gain, nullptr);

    for (const bool prepared : { true, false })
    {
        SCOPED_TRACE (prepared);
        gain->writes.clear();
        std::vector<XSpeakerPresetWrite> writes { { gain, juce::var (-7) }, { gain, juce::var (-8) } };
        juce::StringArray events;
        std::mutex lock;
        std::optional<bool> result;
        XSpeakerPresetImportJob job (writes, prepared,
                                     [&] (bool mute) { const std::lock_guard<std::mutex> g (lock); events.add (mute ? "mute" : "unmute"); return true; },
                                     [&] (bool imported) { result = imported; }, 1);
        ASSERT_TRUE (job.XstartImport());

        for (int i = 0; i < 200 && ! result.has_value(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        ASSERT_TRUE (result.has_value());
        EXPECT_EQ (*result, prepared);
        EXPECT_EQ (events, juce::StringArray ({ "mute", "unmute" }));
        ASSERT_EQ (gain->writes.size(), 2u);
        EXPECT_EQ (gain->writes[1].value, juce::var (-8));
    }

    // Deleted while writing: the writes stop, the unmute is still sent, nobody is told.
    std::vector<XSpeakerPresetWrite> many (500, { gain, juce::var (-9) });
    std::atomic<int> unmutes { 0 };
    bool told = false;
    {
        XSpeakerPresetImportJob job (many, true, [&] (bool mute) { if (! mute) ++unmutes; return true; }, [&] (bool) { told = true; }, 5);
        ASSERT_TRUE (job.XstartImport());
        juce::Thread::sleep (30);
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (unmutes.load(), 1);
    EXPECT_FALSE (told);
}

TEST_F (SpeakerPreset, TheImportJobReadsItsFileAndWritesItsValuesBetweenTheMuteAndTheUnmute)
{
    const auto saved = xfactoryItems (1);
    int salt = 0;

    for (auto* item : saved)
        xproxy (*item)->value = xvalueFor (*item, salt++);

    const auto target = xfactoryItems (3);
    ASSERT_EQ (target.size(), saved.size());

    // Writes that reached channel 3's proxies so far.
    auto written = [&]
    {
        size_t count = 0;

        for (auto* item : target)
            count += xproxy (*item)->writes.size();

        return count;
    };

    struct Case { const char* name; juce::File file; bool imported; bool writesAll; };
    const Case cases[] = {
        { "a saved channel", xsave ({ 1 }), true, true },
        { "a value that is no number", xwrite ("zz.spa", xpresetText ({ { "0", xgainAndName ("zz") } })), false, false },
        { "not a preset", xwrite ("root.spa", "<QUELTA/>"), false, false },
        { "no file", folder.getChildFile ("missing.spa"), false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        for (auto* item : target)
        {
            xproxy (*item)->value = juce::var (-100);   // differs from every saved value
            xproxy (*item)->writes.clear();
        }

        std::vector<std::pair<juce::String, size_t>> events;
        std::mutex lock;
        std::optional<bool> result;
        XSpeakerPresetImportJob job (*map, C_device, c.file, { 3 },
                                     [&] (bool mute)
                                     {
                                         const std::lock_guard<std::mutex> g (lock);
                                         events.push_back ({ mute ? "mute" : "unmute", written() });
                                         return true;
                                     },
                                     [&] (bool imported) { result = imported; }, 0);
        ASSERT_TRUE (job.XstartImport());

        for (int i = 0; i < 500 && ! result.has_value(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        ASSERT_TRUE (result.has_value());
        EXPECT_EQ (*result, c.imported);
        ASSERT_EQ (events.size(), 2u);
        EXPECT_EQ (events[0], std::make_pair (juce::String ("mute"), (size_t) 0));
        EXPECT_EQ (events[1].first, "unmute");
        EXPECT_EQ (events[1].second, written());

        if (c.writesAll)
        {
            EXPECT_EQ (written(), target.size());
            salt = 0;

            for (auto* item : target)
            {
                ASSERT_EQ (xproxy (*item)->writes.size(), 1u) << item->moduleName << " P " << (int) item->p;
                EXPECT_EQ (xproxy (*item)->writes[0].value, xvalueFor (*item, salt++)) << item->moduleName << " P " << (int) item->p;
            }
        }
        else
        {
            EXPECT_LE (written(), 2u);   // at most the rows' own values
        }
    }
}

TEST_F (SpeakerPreset, AnImportJobDeletedWhileItsValuesAreLookedUpSendsNothing)
{
    // The message thread never takes a look-up slice here, so the job is still preparing.
    const auto file = xsave ({ 1 });
    std::atomic<int> mutes { 0 };
    bool told = false;
    {
        XSpeakerPresetImportJob job (*map, C_device, file, { 3 }, [&] (bool) { ++mutes; return true; }, [&] (bool) { told = true; }, 0);
        ASSERT_TRUE (job.XstartImport());
        juce::Thread::sleep (50);
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (mutes.load(), 0);
    EXPECT_FALSE (told);
}
