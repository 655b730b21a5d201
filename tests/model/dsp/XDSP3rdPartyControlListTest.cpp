#include "XDSPTestSupport.h"

#include "model/identities/XUniqueName.h"

using namespace HVTest;

class ThirdPartyConfigs : public XDSPFixture
{
protected:
    void SetUp() override
    {
        XDSPFixture::SetUp();
        XaddModule (30, "Mixer", Xparameter (1, "CHANNEL_AUX", "D_MAX=\"120\" D_MIN=\"-800\" PRECISION=\"1\" THIRD_TYPE=\"3\" THIRD_INC=\"TRUE\""),
                    "IS_USE_AUX=\"TRUE\"");
    }

    XUniqueName names;
    juce::uint32 count = 0;
};

TEST_F (ThirdPartyConfigs, TheCapacityFollowsTheDSPTypeOrTheLoadedMaximum)
{
    struct Case { int dspType; const char* maxConfig; juce::uint32 capacity; };
    const Case cases[] = { { 0, nullptr, 100 }, { 1, nullptr, 1000 }, { 1, "5", 5 } };

    for (const auto& c : cases)
    {
        auto* module = Xcreate (30);
        module->dspType = c.dspType;

        if (c.maxConfig != nullptr)
        {
            auto element = juce::parseXML ("<COMPONENT DEF_ID=\"30\" DSP_TYPE=\"" + juce::String (c.dspType)
                                           + "\"><DSP_3RDPARTY_LIST DEF_ID=\"230003\" MAX_CONFIG=\"" + c.maxConfig
                                           + "\"/><DSP_3RDPARTY_LIST MAX_CONFIG=\"77\"/></COMPONENT>");
            ASSERT_TRUE (module->XloadXML (element.get()));
        }

        XUniqueName deviceNames;
        juce::uint32 deviceCount = c.capacity - 1;
        juce::String first ("first"), second ("second");
        EXPECT_TRUE (module->Xset3rdPartyConfig (0x03000001, first, deviceNames, deviceCount)) << c.capacity;
        EXPECT_EQ (deviceCount, c.capacity);
        EXPECT_FALSE (module->Xset3rdPartyConfig (0x03000002, second, deviceNames, deviceCount)) << c.capacity;
        EXPECT_FALSE (deviceNames.XisNameUsed ("second"));
    }
}

TEST_F (ThirdPartyConfigs, NamesStayUniqueAcrossRenames)
{
    auto* module = Xcreate (30);
    juce::String a ("Volume"), b ("Mute"), aAgain ("Volume"), upper ("MUTE");

    ASSERT_TRUE (module->Xset3rdPartyConfig (1, a, names, count));
    ASSERT_TRUE (module->Xset3rdPartyConfig (2, b, names, count));
    module->modified = false;
    EXPECT_TRUE (module->Xset3rdPartyConfig (1, aAgain, names, count)) << "the same name again";
    EXPECT_TRUE (module->modified);
    EXPECT_EQ (count, 2u);
    EXPECT_FALSE (module->Xset3rdPartyConfig (1, upper, names, count)) << "a name in use, case ignored";
    EXPECT_EQ (module->thirdPartyList->XgetConfig (1)->name, "Volume");

    juce::String renamed ("Level");
    EXPECT_TRUE (module->Xset3rdPartyConfig (1, renamed, names, count));
    EXPECT_FALSE (names.XisNameUsed ("Volume"));
    EXPECT_TRUE (names.XisNameUsed ("Level"));
}

TEST_F (ThirdPartyConfigs, KeysSharingASlotAreWrittenNewestFirstAndNamesEscaped)
{
    auto* module = Xcreate (30);
    juce::String first ("a\"&b"), second ("second");
    module->Xset3rdPartyConfig (5, first, names, count);
    module->Xset3rdPartyConfig (106, second, names, count);

    juce::MemoryOutputStream stream;
    ASSERT_TRUE (module->thirdPartyList->XupdateXML (&stream, false, false, false));
    EXPECT_EQ (XwrittenBytes (stream), "\n<DSP_3RDPARTY_LIST DEF_ID=\"230003\" MAX_CONFIG=\"100\">"
                                       "\n<DSP_3RD_PARTY MT=\"0\" C=\"0\" A=\"0\" P=\"106\" N=\"second\"></DSP_3RD_PARTY>"
                                       "\n<DSP_3RD_PARTY MT=\"0\" C=\"0\" A=\"0\" P=\"5\" N=\"a&quot;&amp;b\"></DSP_3RD_PARTY>"
                                       "\n</DSP_3RDPARTY_LIST>");

    auto element = juce::parseXML (XwrittenBytes (stream));
    XDSP3rdPartyControlList back;
    back.XobjectInitialize();
    ASSERT_TRUE (back.XloadXML (element.get()));
    EXPECT_EQ (back.XgetConfig (5)->name, "a\"&b");
}

TEST_F (ThirdPartyConfigs, RemovingAllReleasesEveryNameAndKeepsAnEmptyList)
{
    auto* module = Xcreate (30);
    juce::String n1 ("n1"), n2 ("n2"), n3 ("n3");
    module->Xset3rdPartyConfig (1, n1, names, count);
    module->Xset3rdPartyConfig (2, n2, names, count);
    module->Xset3rdPartyConfig (3, n3, names, count);
    count = 2;      // the device count never goes below 0

    EXPECT_FALSE (module->Xremove3rdPartyConfig (9, names, count));
    EXPECT_TRUE (module->Xremove3rdPartyConfig (-1, names, count));
    EXPECT_EQ (count, 0u);
    EXPECT_EQ (names.XgetNumNames(), 0);
    EXPECT_NE (XwriteModule (*module).find ("\n<DSP_3RDPARTY_LIST DEF_ID=\"230003\" MAX_CONFIG=\"100\">\n</DSP_3RDPARTY_LIST>"),
               std::string::npos);

    auto* without = Xcreate (30);
    EXPECT_FALSE (without->Xremove3rdPartyConfig (-1, names, count));
    EXPECT_EQ (XwriteModule (*without).find ("DSP_3RDPARTY_LIST"), std::string::npos);
}

TEST_F (ThirdPartyConfigs, ListingsAreSortedNumberedAndFilledOnce)
{
    auto* b = Xcreate (30, "B");
    auto* a = Xcreate (30, "A");
    juce::String n1 ("x1"), n2 ("x2"), n3 ("x3"), n4 ("x4");
    b->Xset3rdPartyConfig (XModuleValue::XpackKey (3, 1, 0, 1), n1, names, count);
    b->Xset3rdPartyConfig (XModuleValue::XpackKey (3, 0, 2, 1), n2, names, count);
    a->Xset3rdPartyConfig (XModuleValue::XpackKey (1, 0, 0, 9), n3, names, count);
    a->Xset3rdPartyConfig (XModuleValue::XpackKey (3, 0, 1, 1), n4, names, count);

    const juce::String device ("Dev");
    juce::Array<XDSP3rdPartyConfigData*> list;
    int counter = 0;
    b->XfillModule3rdPartyControlConfigList (list, counter, 7, device);
    a->XfillModule3rdPartyControlConfigList (list, counter, 7, device);

    ASSERT_EQ (list.size(), 4);
    EXPECT_EQ (counter, 4);
    EXPECT_EQ (list[0]->name, "x3") << "module A first, then channel, aux (-1 first), parameter";
    EXPECT_EQ (list[0]->aux, 0) << "no parameter definition: aux stays 0";
    EXPECT_TRUE (list[0]->readOnly) << "module type 1";
    EXPECT_EQ (list[0]->parameterName, nullptr);
    EXPECT_EQ (list[1]->name, "x4");
    EXPECT_EQ (list[2]->name, "x2");
    EXPECT_EQ (list[3]->name, "x1");
    EXPECT_FALSE (list[3]->readOnly);
    EXPECT_EQ (list[3]->maximumText, "12.0");
    EXPECT_EQ (list[3]->minimumRaw, -800);
    EXPECT_EQ (list[3]->dataType, 3);
    EXPECT_TRUE (list[3]->incrementSupported);
    EXPECT_EQ (list[3]->deviceProjectID, 7);
    EXPECT_EQ (list[3]->moduleID, b->componentID);

    const auto firstNumbers = [&list] { juce::Array<int> n; for (auto* e : list) n.add (e->itemNumber); return n; }();
    list[3]->maximumText = "kept";
    juce::Array<XDSP3rdPartyConfigData*> again;
    counter = 0;
    const juce::String renamed ("Renamed");   // the device was renamed between the listings
    b->XfillModule3rdPartyControlConfigList (again, counter, 7, renamed);
    a->XfillModule3rdPartyControlConfigList (again, counter, 7, renamed);
    EXPECT_EQ (again[3]->deviceName, &renamed);
    EXPECT_EQ (again[3]->moduleName, &b->name);
    const auto secondNumbers = [&again] { juce::Array<int> n; for (auto* e : again) n.add (e->itemNumber); return n; }();
    EXPECT_EQ (firstNumbers, secondNumbers);
    EXPECT_EQ (again[3]->maximumText, "kept") << "display fields are filled at the first listing only";
}

TEST_F (ThirdPartyConfigs, LoadingAndCloningKeepTheFirstOfTwoKeys)
{
    XLogCapture log ("third-party-load");
    auto element = juce::parseXML ("<DSP_3RDPARTY_LIST DEF_ID=\"230003\">"
                                   "<DSP_3RD_PARTY MT=\"1\" C=\"0\" A=\"0\" P=\"2\" N=\"one\"/>"
                                   "<DSP_3RD_PARTY MT=\"1\" C=\"0\" A=\"0\" P=\"2\" N=\"two\"/>"
                                   "<dsp_3rd_party MT=\"1\" C=\"0\" A=\"0\" P=\"3\" N=\"skipped\"/>"
                                   "</DSP_3RDPARTY_LIST>");
    XDSP3rdPartyControlList list;
    list.XobjectInitialize();
    ASSERT_TRUE (list.XloadXML (element.get()));
    EXPECT_EQ (list.maxConfig, 100u);
    EXPECT_EQ (list.XgetNumConfigs(), 1);
    EXPECT_EQ (list.XgetConfig (0x01000002)->name, "one");
    EXPECT_EQ (log.Xcount ("XDSP3rdPartyControlList::xaddConfig: Error adding 3rd party config to list"), 1);

    XDSP3rdPartyControlList copy;
    copy.XobjectInitialize();
    list.XobjectClone (&copy, false);
    EXPECT_EQ (copy.XgetConfig (0x01000002)->name, "one");

    XModulePreset other;
    list.XobjectClone (&other, false);
    EXPECT_TRUE (log.XcontainsLine ("XDSP3rdPartyControlList::XobjectClone: Invalid object type!"));
}
