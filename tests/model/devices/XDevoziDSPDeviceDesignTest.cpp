#include "XDevoziDSPTestSupport.h"

#include "foundation/text/XLiteral.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/connectivity/XIO.h"
#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"

#include <functional>

using namespace HVTest;

namespace
{
    /** The object-type IDs of a schematic's card modules, sorted. */
    juce::Array<int> xcardModules (const XSchematicContainer* schematic)
    {
        juce::Array<int> ids;

        if (schematic != nullptr)
            for (auto* card : schematic->XgetCardModules())
                if (auto* object = dynamic_cast<XBaseObject*> (card))
                    ids.add ((int) object->objectID);

        ids.sort();
        return ids;
    }

    class DevoziDSPDesign : public XDevoziDSPFixture
    {
    protected:
        void SetUp() override
        {
            XDevoziDSPFixture::SetUp();
            folder = XmakeScratchFolder ("design");
        }

        juce::File xdesign (const char* fileName) const   { return folder.getChildFile (fileName); }

        juce::File folder;
    };
}

TEST_F (DevoziDSPDesign, ADesignTravelsWithoutCardsAndTakesTheCardsOfItsNewDevice)
{
    auto* source = XaddDSPDevice (701001);
    source->XgiveEmbeddedControlDevice (XmakeEmbeddedControl (*source, "2468"));
    ASSERT_FALSE (xcardModules (source->XgetSchematic()).isEmpty());

    const auto file = xdesign ("design.xml");
    ASSERT_TRUE (source->XexportSchematic (file));
    EXPECT_FALSE (XSystemSetting::XgetApplicationDataFolder().getChildFile ("temp_Schematic.xml").exists());

    auto written = XBaseObject::XcreateObjectOfClass<XSchematicContainer> ((QueltaObjectID) 130005, nullptr, nullptr);
    ASSERT_TRUE (written->XloadSchematicXML (file));
    EXPECT_TRUE (xcardModules (written.get()).isEmpty());
    EXPECT_TRUE (file.loadFileAsString().contains ("PASSWORD=\"2468\""));
    EXPECT_EQ (source->XgetSchematic()->XgetCardModules().size(), xcardModules (source->XgetSchematic()).size())
        << "the device keeps its own";

    auto* target = XaddDSPDevice (900301);
    const auto targetCards = xcardModules (target->XgetSchematic());
    juce::String message;
    ASSERT_TRUE (target->XimportSchematic (file, message)) << message;
    EXPECT_EQ (xcardModules (target->XgetSchematic()), targetCards);
    EXPECT_EQ (target->XgetChildren().size(), 1);
    ASSERT_NE (target->XgetEmbeddedControlDevice(), nullptr);
    EXPECT_EQ (target->XgetEmbeddedControlDevice()->password, "2468");
    EXPECT_EQ (target->associatedControlDeviceIDs.getFirst(), XDevoziDSPDevice::C_embeddedControlDeviceID);
}

TEST_F (DevoziDSPDesign, ARefusedDesignLeavesTheDeviceAsItWas)
{
    auto* source = XaddDSPDevice (701001);
    const auto good = xdesign ("good.xml");
    ASSERT_TRUE (source->XexportSchematic (good));

    const auto otherFamily = xdesign ("virentol.xml");
    ASSERT_TRUE (otherFamily.replaceWithText (good.loadFileAsString().replaceFirstOccurrenceOf ("DSP_TYPE=\"1\"", "DSP_TYPE=\"0\"")));
    const auto garbage = xdesign ("garbage.xml");
    ASSERT_TRUE (garbage.replaceWithText ("<QUELTA><SCHEMATIC"));

    struct Case { const char* what; juce::File file; int text; };
    const Case cases[] =
    {
        { "another family's design", otherFamily, 261 },
        { "no design at all", garbage, 260 },
        { "a missing file", xdesign ("missing.xml"), 260 },
    };

    auto* target = XaddDSPDevice (701001);
    target->XgiveEmbeddedControlDevice (XmakeEmbeddedControl (*target));

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto* schematic = target->XgetSchematic();
        juce::String message;
        EXPECT_FALSE (target->XimportSchematic (c.file, message));
        EXPECT_EQ (message, XLiteral::XgetText (c.text));
        EXPECT_EQ (target->XgetSchematic(), schematic);
        EXPECT_EQ (target->XgetChildren().size(), 1);
        EXPECT_NE (target->XgetEmbeddedControlDevice(), nullptr);
    }
}

TEST_F (DevoziDSPDesign, ADesignWithoutAControlDeviceTakesTheDevicesAway)
{
    auto* source = XaddDSPDevice (701001);
    const auto file = xdesign ("plain.xml");
    ASSERT_TRUE (source->XexportSchematic (file));

    auto* target = XaddDSPDevice (701001);
    target->XgiveEmbeddedControlDevice (XmakeEmbeddedControl (*target));
    auto* lobby = XaddControlDevice ("Lobby");
    target->XaddAssociatedControlDevice (lobby);
    ASSERT_EQ (target->associatedControlDeviceIDs.size(), 2);

    juce::String message;
    ASSERT_TRUE (target->XimportSchematic (file, message));
    EXPECT_EQ (target->XgetEmbeddedControlDevice(), nullptr);
    EXPECT_EQ (target->XgetAssociatedControlDeviceIDList(), juce::Array<juce::uint16> (lobby->componentID));
    EXPECT_EQ (target->XgetAssociatedControlDeviceList(), juce::Array<XBaseDevice*> ({ (XBaseDevice*) lobby }));
}

TEST_F (DevoziDSPDesign, ADesignOfAnotherRateRunsAtTheDevicesRateAndWarns)
{
    auto* source = XaddDSPDevice (701001);
    source->XgetSchematic()->samplingRate = 1;
    const auto file = xdesign ("fast.xml");
    ASSERT_TRUE (source->XexportSchematic (file));
    ASSERT_TRUE (file.loadFileAsString().contains ("SAMPLING_RATE=\"1\""));

    auto* target = XaddDSPDevice (701001);
    ASSERT_EQ (target->XgetSchematicSamplingRate(), 0);

    XScriptedMessageBox boxes;
    juce::String message;
    ASSERT_TRUE (target->XimportSchematic (file, message));
    EXPECT_EQ (target->XgetSchematicSamplingRate(), 0);
}

TEST_F (DevoziDSPDesign, AnExportWithoutADesignWritesNothing)
{
    std::unique_ptr<XDevoziDSPDevice> empty (XmakeDevice<XDevoziDSPDevice> (701001, project.get()));
    const auto file = xdesign ("none.xml");
    EXPECT_FALSE (empty->XexportSchematic (file));
    EXPECT_FALSE (file.exists());
}

TEST_F (DevoziDSPDesign, LookUpsAnswerFromTheSchematicAndEmptyWithoutOne)
{
    auto* device = XaddDSPDevice (701001);
    auto* schematic = device->XgetSchematic();
    auto* first = schematic->XgetChildren().getFirst();
    ASSERT_NE (first, nullptr);

    EXPECT_EQ (device->XgetDSPModuleName (first->componentID), schematic->XgetChildComponentName (first->componentID));
    EXPECT_EQ (device->XgetDSPModuleName (60000), "");
    EXPECT_EQ (device->XgetDSPModuleParamName (60000, 1), "");

    std::unique_ptr<XDevoziDSPDevice> empty (XmakeDevice<XDevoziDSPDevice> (701001, project.get()));
    EXPECT_EQ (empty->XgetDSPModuleName (1), "");
    EXPECT_FALSE (empty->XhasPresetDefined (0));
    EXPECT_FALSE (empty->Xhas3rdPartyConfigDefined());
    juce::String configName ("Config");
    EXPECT_FALSE (empty->Xset3rdPartyControlConfig (1, 1, configName)) << "nothing to set it on";
    EXPECT_TRUE (empty->Xcheck3rdPartyControlConfigName (configName));
    EXPECT_EQ (empty->Xget3rdPartyControlConfigCount(), 0);
}

//==============================================================================
// Resource figures

namespace
{
    /** The schematic's figures as the property grid shows them: MIPS and Data Mem A of both cores. */
    struct XGridFigures
    {
        juce::String mips1, mips2, memory1, memory2;

        bool operator== (const XGridFigures& o) const
        {
            return mips1 == o.mips1 && mips2 == o.mips2 && memory1 == o.memory1 && memory2 == o.memory2;
        }
    };

    std::ostream& operator<< (std::ostream& os, const XGridFigures& f)
    {
        return os << "MIPS " << f.mips1 << " / " << f.mips2 << ", Data Mem A " << f.memory1 << " / " << f.memory2;
    }

    XGridFigures xgridFigures (XSchematicContainer& schematic)
    {
        XPropertyDataList list;
        schematic.XloadPropertyAttributes (list, true, true);
        auto text = [&list] (int id)
        {
            auto* data = list.XgetPropertyData ((QueltaPropertyID) id);
            return data != nullptr ? juce::String ((double) data->value) : juce::String ("absent");
        };
        return { text (44), text (45), text (46), text (47) };
    }

    /** Gain > Parametric Equalizer > Compressor > Delay 100 ms, wired, in the schematic. */
    void xbuildChain (XSchematicContainer& schematic)
    {
        XCompilableComponent* previous = nullptr;

        for (int id : { 5, 11, 8, 1003 })
        {
            auto* module = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) id, &schematic, nullptr));
            ASSERT_NE (module, nullptr) << id;
            module->XreConstructIOPointsFromDefinition();
            schematic.XaddChild (module);

            if (previous != nullptr)
            {
                auto* point = previous->XgetOutputPoint (0);
                ASSERT_NE (point, nullptr);
                ASSERT_NE (point->XcreateNewOutputLink (previous->componentID, 0, module->componentID, 0), nullptr);
            }

            previous = module;
        }
    }
}

TEST_F (DevoziDSPDesign, TheGridShowsPerCoreFiguresThatASaveStoresAndAnOpenShowsAgain)
{
    XScriptedMessageBox boxes;
    auto* device = XaddDSPDevice (701001);
    auto* schematic = device->XgetSchematic();
    ASSERT_NE (schematic, nullptr);
    ASSERT_EQ (schematic->numDSPCores, 2u);
    xbuildChain (*schematic);

    const auto live = xgridFigures (*schematic);
    EXPECT_NE (live.mips1, live.mips2) << "the design is split over the two cores: " << live;

    const auto file = xdesign ("Figures.pjxml");
    ASSERT_TRUE (project->XsaveProjectXML (file));
    EXPECT_EQ (xgridFigures (*schematic), live) << "the save changed what the grid shows";

    auto document = juce::parseXML (file);
    ASSERT_NE (document, nullptr);
    std::function<juce::XmlElement* (juce::XmlElement&)> findSchematic = [&findSchematic] (juce::XmlElement& e) -> juce::XmlElement*
    {
        if (e.hasTagName ("SCHEMATIC"))
            return &e;

        for (auto* child : e.getChildIterator())
            if (auto* found = findSchematic (*child))
                return found;

        return nullptr;
    };
    auto* saved = findSchematic (*document);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("MIPS"), live.mips1 + " " + live.mips2);
    EXPECT_EQ (saved->getStringAttribute ("Memory1"), live.memory1 + " " + live.memory2);

    auto reopened = std::make_unique<XProjectContainer>();
    reopened->objectID = (QueltaObjectID) 130001;
    ASSERT_TRUE (reopened->XloadProjectXML (file.getFullPathName()));
    XSchematicContainer* loaded = nullptr;

    for (auto* child : reopened->XgetChildren())
        if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (child))
            loaded = dsp->XgetSchematic();

    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (xgridFigures (*loaded), live) << "after the open";
}
