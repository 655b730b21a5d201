#include "XDSPTestSupport.h"

#include "model/core/components/XDSPComponentEditingAttributes.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"

using namespace HVTest;

namespace
{
    /** AW DSP modules made by the factory from the embedded AW catalogue. */
    class AWDSPModule : public XEmbeddedCatalogueFixture
    {
    protected:
        void TearDown() override
        {
            document.reset();
            XEmbeddedCatalogueFixture::TearDown();
        }

        XAWDSPModuleComponent* xcreate (int objectID = 2068)
        {
            auto* object = XBaseObject::XcreateObject ((QueltaObjectID) objectID, document.get(), nullptr);
            auto* module = dynamic_cast<XAWDSPModuleComponent*> (object);

            if (module == nullptr)
            {
                ADD_FAILURE() << "no AW DSP module for " << objectID;
                delete object;
                return nullptr;
            }

            module->XsetName ("Scaler");
            document->XaddChild (module);
            return module;
        }

        XAWDSPModuleComponent* xload (const juce::String& xml)
        {
            auto* module = xcreate();
            auto element = juce::parseXML (xml);

            if (module == nullptr || element == nullptr || ! module->XloadXML (element.get()))
                ADD_FAILURE() << "could not load " << xml;

            return module;
        }

        std::unique_ptr<XTestDocument> document = std::make_unique<XTestDocument>();
    };

    const juce::String C_values = "<DSP_V MT=\"3\" C=\"0\" A=\"0\" P=\"1\" VT=\"0\" V=\"7\"/>";
}

TEST_F (AWDSPModule, FactoryMakesTheAWClassesWithTheirView)
{
    for (int id : { 2057, 2068, 2155 })
    {
        auto* module = xcreate (id);
        ASSERT_NE (module, nullptr);
        EXPECT_EQ ((int) module->guiObjectID, 500008);
        EXPECT_EQ (module->channelCount, 1);
    }
}

TEST_F (AWDSPModule, ChannelCountIsWrittenOnlyWhenNotOneAndRightAfterTheDSPType)
{
    auto* module = xcreate();
    ASSERT_NE (module, nullptr);
    EXPECT_EQ (XwriteModule (*module).find ("NUM_CH"), std::string::npos);

    module->channelCount = 4;
    EXPECT_NE (XwriteModule (*module).find (" DSP_TYPE=\"0\" NUM_CH=\"4\""), std::string::npos) << XwriteModule (*module);

    module->channelCount = 0;
    EXPECT_NE (XwriteModule (*module).find (" NUM_CH=\"0\""), std::string::npos);
}

TEST_F (AWDSPModule, MissingAttributesLoadAsTheirDefaultsAndHugeCountsAreCut)
{
    struct Case { const char* attributes; int channels; int dspType; };
    const Case cases[] =
    {
        { "", 1, 0 },
        { " NUM_CH=\"6\" DSP_TYPE=\"1\"", 6, 1 },
        { " NUM_CH=\"99999999\"", XAWDSPModuleComponent::C_maxChannelCount, 0 },
        { " NUM_CH=\"-5\"", 0, 0 },
        { " NUM_CH=\"abc\"", 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        auto* module = xload (juce::String ("<COMPONENT DEF_ID=\"2068\"") + c.attributes + "/>");
        ASSERT_NE (module, nullptr);
        EXPECT_EQ (module->channelCount, c.channels);
        EXPECT_EQ (module->dspType, c.dspType);
    }
}

TEST_F (AWDSPModule, ValuesAreWrittenAsCurrentThenPresetsInNumberOrderThenEditingAttributes)
{
    // The element lists them out of order; the writer puts them in its own order.
    auto* module = xload ("<COMPONENT DEF_ID=\"2068\" NUM_CH=\"2\">"
                          "<EDIT_ATTR DEF_ID=\"231002\" GARPH_MIN=\"-60\"/>"
                          "<PRESET DEF_ID=\"230000\" ID=\"150\">" + C_values + "</PRESET>"
                          "<PRESET DEF_ID=\"230000\" ID=\"1000\">" + C_values + "</PRESET>"
                          "<PRESET DEF_ID=\"230000\" ID=\"3\">" + C_values + "</PRESET>"
                          "</COMPONENT>");
    ASSERT_NE (module, nullptr);

    const auto text = XwriteModule (*module);
    const auto current = text.find ("ID=\"1000\"");
    const auto preset3 = text.find ("ID=\"3\"");
    const auto preset150 = text.find ("ID=\"150\"");
    const auto edit = text.find ("<EDIT_ATTR DEF_ID=\"231002\"");
    ASSERT_NE (current, std::string::npos) << text;
    ASSERT_NE (preset3, std::string::npos);
    ASSERT_NE (preset150, std::string::npos);
    ASSERT_NE (edit, std::string::npos);
    EXPECT_LT (current, preset3);
    EXPECT_LT (preset3, preset150);
    EXPECT_LT (preset150, edit);
    EXPECT_EQ (text.rfind ("\n</COMPONENT>"), text.size() - 13);
    EXPECT_EQ (text.rfind ("\n<COMPONENT", 0), 0u);

    for (const auto* absent : { "NUM_FRQ", "INVALID", "CORE=", "MIPS", "Memory", "DSP_3RDPARTY_LIST" })
        EXPECT_EQ (text.find (absent), std::string::npos) << absent;

    // Without values only the element and its points.
    const auto bare = XwriteModule (*module, false);
    EXPECT_EQ (bare.find ("PRESET"), std::string::npos);
    EXPECT_EQ (bare.find ("EDIT_ATTR"), std::string::npos);

    // What was written loads back to the same text.
    auto* copy = xload (juce::String (text));
    ASSERT_NE (copy, nullptr);
    copy->XsetName (module->name);
    EXPECT_EQ (XwriteModule (*copy), text);
}

TEST_F (AWDSPModule, EditingAttributesAreTheDSPKindCreatedOnce)
{
    auto* module = xcreate();
    ASSERT_NE (module, nullptr);

    auto* attributes = dynamic_cast<XDSPComponentEditingAttributes*> (module->XcreateEditingAttributes());
    ASSERT_NE (attributes, nullptr);
    EXPECT_EQ ((int) attributes->objectID, 231002);
    EXPECT_EQ (attributes->parent, module);
    EXPECT_EQ (attributes->graphMaximum, 40.0);
    EXPECT_EQ (attributes->graphMinimum, -40.0);
    EXPECT_EQ (module->XcreateEditingAttributes(), attributes);
}

TEST_F (AWDSPModule, TakesNoPartInTheCompile)
{
    auto* module = xcreate();
    ASSERT_NE (module, nullptr);

    juce::uint16 audio = 17, logic = 23;

    for (auto type : { QueltaIOTypeLocalAudio, QueltaIOTypeLocalLogic, QueltaIOTypeLocalControl })
    {
        EXPECT_EQ (module->XgetNextIOBuffer (type, audio, logic), 0);
        EXPECT_EQ (module->XgetEmptyInputIOBuffer (type, audio, logic), 0);
        EXPECT_EQ (module->XgetEmptyOutputIOBuffer (type, audio, logic), 0);
        module->XreleaseIOBuffer (type, 5);
    }

    EXPECT_EQ (audio, 17);
    EXPECT_EQ (logic, 23);
    EXPECT_EQ (module->XdetermineDevoziProcessType (QueltaValueDataTypeBinary), 0);
}

TEST_F (AWDSPModule, CloneCopiesTheChannelCountOnlyIntoAnotherAWModule)
{
    auto* module = xcreate();
    auto* target = xcreate (2155);
    ASSERT_TRUE (module != nullptr && target != nullptr);

    module->channelCount = 12;
    module->XobjectClone (target, false);
    EXPECT_EQ (target->channelCount, 12);

    XLogCapture log;
    XDSPCompilableComponent other;
    module->XobjectClone (&other, false);
    EXPECT_TRUE (log.XcontainsLine ("XAWDSPModuleComponent::XobjectClone: Invalid object type!"));
}
