#include "../XDSPTestSupport.h"

#include "model/core/XPropertyDataList.h"
#include "model/core/components/XNamedComponent.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/dsp/modules/XDSPIOModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/XUniqueName.h"

#include "HVBinaryData.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XSchematicContainer> xcreateSchematic()
    {
        auto* object = XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr);
        auto* schematic = dynamic_cast<XSchematicContainer*> (object);
        EXPECT_NE (schematic, nullptr);
        return std::unique_ptr<XSchematicContainer> (schematic);
    }

    juce::String xattributes (XSchematicContainer& schematic)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (schematic.XupdateXMLAttribute (&stream, false, false));
        return stream.toString();
    }

    juce::String xelement (XSchematicContainer& schematic, bool withValues = true)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (schematic.XupdateXML (&stream, withValues, false, false));
        return stream.toString();
    }

    juce::File xfile (const char* name)   { return XSystemSetting::XgetApplicationDataFolder().getChildFile (name); }

    /** Counts the value notifications a module sends. */
    struct XValueCounter : public XModuleComponentListener
    {
        void XcurrentValueUpdatedHandler (juce::uint32 key, bool all) override   { calls += (key == 0 && all) ? 1 : 100; }
        int calls = 0;
    };

    /** A schematic and modules built on small test definitions. */
    class SchematicDocument : public XDSPFixture
    {
    protected:
        void SetUp() override
        {
            XDSPFixture::SetUp();
            // It answers whether this was the first start, which holds only for the first test of a
            // process (ctest runs one test per process; a whole-program run does not).
            XSystemSetting::XinitializeApplication();
            ASSERT_TRUE (XSystemSetting::XgetApplicationDataFolder().isDirectory());
            XaddModule (5, "Gain", Xparameter (1, "MODULE", "VT=\"2\" DEFAULT=\"0.5\""));
            XaddModule (65530, "SYSTEM", Xparameter (1, "MODULE", "VT=\"2\" DEFAULT=\"1\""));
            schematic = xcreateSchematic();
        }

        void TearDown() override
        {
            schematic.reset();
            XDSPFixture::TearDown();
        }

        XDSPCompilableComponent* xadd (int id, const juce::String& moduleName)
        {
            auto* module = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) id, schematic.get(), nullptr));
            EXPECT_NE (module, nullptr);
            module->XsetName (moduleName);
            module->XreConstructIOPointsFromDefinition();
            schematic->XaddChild (module);
            return module;
        }

        std::unique_ptr<XSchematicContainer> schematic;
    };

    /** A schematic loaded from the embedded catalogue's templates and card modules. */
    using SchematicCatalogue = XEmbeddedCatalogueFixture;
}

//==============================================================================
// Attributes

TEST_F (SchematicDocument, ResourceFiguresAreWrittenPerCore)
{
    schematic->resourceUse[0] = 69.8207;
    schematic->resourceUse[1] = 69.1492;
    schematic->resourceUse[8] = 0.862885;
    schematic->resourceUse[15] = 0.120544;

    struct Case { juce::uint32 cores; const char* mips; const char* memory7; };
    const Case cases[] = { { 2, "69.8207 69.1492", "0.862885 0.120544" }, { 1, "69.8207", "0.862885" }, { 0, "", "" } };

    for (const auto& c : cases)
    {
        schematic->numDSPCores = c.cores;
        const auto text = xattributes (*schematic);
        EXPECT_TRUE (text.contains (juce::String (" MIPS=\"") + c.mips + "\"")) << text;
        EXPECT_TRUE (text.contains (juce::String (" Memory7=\"") + c.memory7 + "\"")) << text;
        EXPECT_TRUE (text.contains (" Memory1=\"" + juce::String (c.cores == 0 ? "" : (c.cores == 1 ? "0" : "0 0")) + "\"")) << text;
    }

    const auto text = xattributes (*schematic);
    EXPECT_TRUE (text.contains (" MODEL=\"Generic\" FILE_HASH=\"" + juce::String::repeatedString (" ", 32) + "\""));
    EXPECT_FALSE (text.contains ("Phatom"));

    schematic->resourceUse[16] = 0.0;
    EXPECT_TRUE (xattributes (*schematic).contains (" Phatom=\"0\""));
}

TEST_F (SchematicDocument, ResourceFiguresReadBackTokenByToken)
{
    schematic->numDSPCores = 2;
    schematic->resourceUse[1] = 7.0;
    schematic->resourceUse[5] = 3.0;

    auto element = juce::parseXML ("<SCHEMATIC NUM_DSP_CORE=\"2\" MIPS=\"12.5\" Memory4=\"00\" Memory7=\" 1.5x\t2.25 \" IO_BUFFER=\"9\"/>");
    ASSERT_TRUE (schematic->XloadXMLAttribute (element.get()));
    EXPECT_DOUBLE_EQ (schematic->resourceUse[0], 12.5);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[1], 7.0);      // no second token: kept
    EXPECT_DOUBLE_EQ (schematic->resourceUse[5], 0.0);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[8], 1.5);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[15], 2.25);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[16], -1.0);
    EXPECT_EQ (schematic->dspType, 0);

    // A core count from a file is bounded: it decides how many figures are written and shown.
    auto hostile = juce::parseXML ("<SCHEMATIC NUM_DSP_CORE=\"-1\" DSP_TYPE=\"1\" Phatom=\"2.5\" MIPS=\"1e3011314260 -2.5E-0002\""
                                   " Memory1=\"1e-99999999999 .5e1x\"/>");
    ASSERT_TRUE (schematic->XloadXMLAttribute (hostile.get()));
    EXPECT_EQ (schematic->numDSPCores, 0u);
    EXPECT_EQ (schematic->dspType, 1);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[16], 2.5);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[0], 0.0);      // out of range
    EXPECT_DOUBLE_EQ (schematic->resourceUse[1], -0.025);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[2], 0.0);
    EXPECT_DOUBLE_EQ (schematic->resourceUse[9], 5.0);
}

//==============================================================================
// Fixed modules

TEST_F (SchematicDocument, FixedModulesAreReachedByIDUntilAChildHoldsIt)
{
    auto element = juce::parseXML ("<SCHEMATIC DSP_TYPE=\"1\"><COMPONENT DEF_ID=\"5\" COMP_ID=\"7\" NAME=\"Gain 1\"/>"
                                   "<SYS_COMP><COMPONENT DEF_ID=\"65530\" COMP_ID=\"3\" NAME=\"First\"/>"
                                   "<COMPONENT DEF_ID=\"65530\" COMP_ID=\"3\" NAME=\"Second\"/></SYS_COMP>"
                                   "<CPU_COMP><COMPONENT DEF_ID=\"5\" COMP_ID=\"1\" NAME=\"Cpu\"/></CPU_COMP></SCHEMATIC>");
    ASSERT_TRUE (schematic->XloadXML (element.get()));

    ASSERT_NE (schematic->systemModule, nullptr);
    EXPECT_EQ (schematic->systemModule->name, "Second");
    EXPECT_EQ (schematic->systemModule->parent, schematic.get());
    EXPECT_EQ (schematic->XgetChildren().size(), 1);            // the CPU's COMPONENT is no child
    EXPECT_EQ (schematic->XgetChildComponent (3), schematic->systemModule.get());
    EXPECT_EQ (schematic->XgetChildComponent (1), schematic->cpuModule.get());
    EXPECT_EQ (schematic->XgetChildComponent (2), nullptr);
    EXPECT_EQ (schematic->XgetChildComponentName (3), "Second");

    auto* child = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 5, schematic.get(), nullptr));
    child->componentID = 3;
    child->XsetName ("Gain 3");
    schematic->XaddChild (child);
    EXPECT_EQ (schematic->XgetChildComponent (3), child);
    EXPECT_EQ (schematic->XgetChildComponentName (3), "Gain 3");

    // The fixed modules follow the children, CPU first, under their wrappers; the family
    // reached the child when it was added.
    EXPECT_EQ (child->dspType, 1);
    const auto text = xelement (*schematic);
    EXPECT_TRUE (text.startsWith ("\n<SCHEMATIC DEF_ID=\"130005\""));
    EXPECT_TRUE (text.endsWith ("\n</SYS_COMP>\n</SCHEMATIC>"));
    EXPECT_LT (text.indexOf ("NAME=\"Gain 3\""), text.indexOf ("<CPU_COMP>"));
    EXPECT_LT (text.indexOf ("<CPU_COMP>"), text.indexOf ("<SYS_COMP>"));
}

TEST_F (SchematicDocument, AFixedModuleThatCannotBeMadeFailsTheLoadButKeepsTheChildren)
{
    struct Case { const char* wrapper; const char* line; };
    const Case cases[] =
    {
        { "CPU_COMP", "XSchematicContainer::XloadXML: Error loading in cpu module." },
        { "HW_COMP", "XSchematicContainer::XloadXML: Error loading in hardward module." },
        { "SYS_COMP", "XSchematicContainer::XloadXML: Error loading in system module." },
        { "SYS_COMP_CORE2", "XSchematicContainer::XloadXML: Error loading in system module core2." },
    };

    for (const auto& c : cases)
    {
        XLogCapture log;
        auto fresh = xcreateSchematic();
        const auto xml = juce::String ("<SCHEMATIC><COMPONENT DEF_ID=\"5\" NAME=\"Gain\"/><") + c.wrapper
                         + "><COMPONENT NAME=\"no definition\"/></" + c.wrapper + "></SCHEMATIC>";
        auto element = juce::parseXML (xml);
        EXPECT_FALSE (fresh->XloadXML (element.get())) << c.wrapper;
        EXPECT_TRUE (log.XcontainsLine (c.line)) << c.wrapper;
        EXPECT_EQ (fresh->XgetChildren().size(), 1) << c.wrapper;
    }
}

TEST_F (SchematicDocument, UnknownModulesAndHugeCountsAreRefusedOrBounded)
{
    XLogCapture log;
    auto element = juce::parseXML ("<SCHEMATIC><COMPONENT DEF_ID=\"5\" NAME=\"Kept\" NUM_IN=\"99999999\"/>"
                                   "<COMPONENT DEF_ID=\"54321\" NAME=\"Unknown\"/><COMPONENT DEF_ID=\"5\" NAME=\"After\"/></SCHEMATIC>");
    EXPECT_FALSE (schematic->XloadXML (element.get()));
    ASSERT_EQ (schematic->XgetChildren().size(), 1);

    auto* kept = dynamic_cast<XDSPCompilableComponent*> (schematic->XgetChildren()[0]);
    EXPECT_EQ (kept->numInGroups, XCompilableComponent::C_maxChannels);
    EXPECT_TRUE (log.XcontainsLine ("NUM_IN 99999999"));
    EXPECT_EQ (schematic->XgetUndoBufferSize(), 0);     // a load records nothing to undo

    // Thousands of same-named modules would take hours to name: refused before any is made.
    juce::String many ("<SCHEMATIC>");

    for (int i = 0; i <= XSchematicContainer::C_maxModules; ++i)
        many << "<COMPONENT DEF_ID=\"5\" NAME=\"Gain\"/>";

    auto crowded = juce::parseXML (many + "</SCHEMATIC>");
    auto fresh = xcreateSchematic();
    EXPECT_FALSE (fresh->XloadXML (crowded.get()));
    EXPECT_TRUE (fresh->XgetChildren().isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XloadXML: Too many modules: 2049 (at most 2048)"));
}

//==============================================================================
// Document behaviour

TEST_F (SchematicDocument, ModifiedStateReachesChildrenAndFixedModules)
{
    auto element = juce::parseXML ("<SCHEMATIC><HW_COMP><COMPONENT DEF_ID=\"65530\" COMP_ID=\"2\"/></HW_COMP></SCHEMATIC>");
    ASSERT_TRUE (schematic->XloadXML (element.get()));
    auto* gain = xadd (5, "Gain");

    schematic->XpropagateChildModifiedState (true);
    EXPECT_TRUE (gain->modified && schematic->hardwareModule->modified && schematic->modified);
    schematic->XpropagateChildModifiedState (false);
    EXPECT_FALSE (gain->modified || schematic->hardwareModule->modified || schematic->modified);

    EXPECT_TRUE (schematic->XallowComponentPaste (2));
    EXPECT_TRUE (schematic->XallowComponentPaste (7));
    EXPECT_FALSE (schematic->XallowComponentPaste (5));
}

TEST_F (SchematicDocument, RemovingAModuleIsUndoableAndStopsItsReports)
{
    auto* gain = xadd (5, "Gain");
    schematic->resourcesDirty = false;
    schematic->XclearUndoBuffer();

    schematic->XremoveChild (gain);
    EXPECT_TRUE (schematic->resourcesDirty);
    EXPECT_TRUE (schematic->XgetChildren().isEmpty());
    ASSERT_GT (schematic->XgetUndoBufferSize(), 0);

    schematic->XperformUndoAction();
    ASSERT_EQ (schematic->XgetChildren().size(), 1);
    EXPECT_EQ (schematic->XgetChildren()[0], gain);
}

TEST_F (SchematicDocument, SamplingRateRowOffersTheAllowedRates)
{
    schematic->allowedSamplingRates = { 0, 1 };
    schematic->numDSPCores = 2;

    XPropertyDataList list;
    schematic->XloadPropertyAttributes (list, true, true);
    ASSERT_TRUE (list.XgetPropertyData ((QueltaPropertyID) 43)->present);
    EXPECT_EQ ((int) list.XgetPropertyData ((QueltaPropertyID) 43)->value, 1);
    EXPECT_TRUE (list.XgetPropertyData ((QueltaPropertyID) 59)->present);
    EXPECT_FALSE (list.XgetPropertyData ((QueltaPropertyID) 210)->present);

    juce::var same (1), other (2);
    EXPECT_FALSE (schematic->XupdatePropertyAttributes ((QueltaPropertyID) 43, same));
    EXPECT_FALSE (schematic->modified);
    EXPECT_TRUE (schematic->XupdatePropertyAttributes ((QueltaPropertyID) 43, other));
    EXPECT_EQ (schematic->samplingRate, 1);
    EXPECT_FALSE (schematic->resourcesDirty) << "the totals are computed again for the new rate";
}

//==============================================================================
// Files and device buffers

TEST_F (SchematicDocument, SavedFileReopensAndAFailedSaveKeepsTheOldFile)
{
    auto* gain = xadd (5, "Gain & <1>");
    gain->XsetCurrentValueToPreset (4);
    schematic->XpropagateChildModifiedState (true);

    const auto target = xfile ("Schematic.xml");
    ASSERT_TRUE (schematic->XsaveSchematicXML (target, true));
    EXPECT_FALSE (gain->modified);
    const auto saved = target.loadFileAsString();

    auto reopened = xcreateSchematic();
    ASSERT_TRUE (reopened->XloadSchematicXML (target));
    ASSERT_TRUE (reopened->XhasPresetDefined (4));
    ASSERT_TRUE (reopened->XsaveSchematicXML (target, true));
    EXPECT_EQ (target.loadFileAsString(), saved);

    // The temporary name taken by a folder: the save fails and the file stays as it was.
    XLogCapture log;
    ASSERT_TRUE (xfile ("temp_Schematic.xml").deleteFile() && xfile ("temp_Schematic.xml").createDirectory());
    schematic->XpropagateChildModifiedState (true);
    EXPECT_FALSE (schematic->XsaveSchematicXML (target, false));
    EXPECT_TRUE (gain->modified);
    EXPECT_EQ (target.loadFileAsString(), saved);
    xfile ("temp_Schematic.xml").deleteRecursively();

    EXPECT_FALSE (xcreateSchematic()->XloadSchematicXML (xfile ("missing.xml")));
    ASSERT_TRUE (xfile ("project.xml").replaceWithText ("<QUELTA><QUELTA_HEADER XML_TYPE=\"4\"/><PROJECT/></QUELTA>"));
    EXPECT_FALSE (xcreateSchematic()->XloadSchematicXML (xfile ("project.xml")));
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XloadSchematicXML: Schematic Node not found, Invalid XML file!"));
}

TEST_F (SchematicDocument, DeviceBuffersAreCheckedBeforeTheyAreParsed)
{
    {
        XLogCapture log;
        unsigned char none = 0;
        EXPECT_FALSE (schematic->XloadContainerXMLFromDataBuffer (&none, 0));
        EXPECT_FALSE (schematic->XloadContainerXMLFromDataBuffer (nullptr, 10));
        EXPECT_EQ (log.Xcount ("XSchematicContainer->XloadContainerXMLFromDataBuffer: No data."), 2);
    }
    {
        XLogCapture log;
        juce::MemoryBlock garbage (1234);
        juce::Random random (22);
        random.fillBitsRandomly (garbage.getData(), garbage.getSize());
        EXPECT_FALSE (schematic->XloadContainerXMLFromDataBuffer (static_cast<unsigned char*> (garbage.getData()), 1234));
        EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer->XloadContainerXMLFromDataBuffer: Cannot Parse XML from buffer. Buffer size:1234 *** Error : "));
    }
    {
        XLogCapture log;
        juce::MemoryBlock huge (XSchematicContainer::C_maxDeviceBufferSize + 1, true);
        EXPECT_FALSE (schematic->XloadContainerXMLFromDataBuffer (static_cast<unsigned char*> (huge.getData()), (unsigned int) huge.getSize()));
        EXPECT_TRUE (log.XcontainsLine ("Buffer too large. Buffer size:16777217"));
    }

    juce::String text ("<QUELTA><QUELTA_HEADER/><SCHEMATIC DSP_TYPE=\"1\"><COMPONENT DEF_ID=\"5\" NAME=\"From device\"/></SCHEMATIC></QUELTA>");
    EXPECT_TRUE (schematic->XloadContainerXMLFromDataBuffer ((unsigned char*) text.toRawUTF8(), (unsigned int) text.getNumBytesAsUTF8()));
    EXPECT_EQ (schematic->XgetChildComponentName (schematic->XgetChildren()[0]->componentID), "From device");
    EXPECT_EQ (schematic->dspType, 1);
}

//==============================================================================
// Presets and 3rd-party configurations

TEST_F (SchematicDocument, OfflinePresetReachesOnlyTheModulesThatHoldIt)
{
    auto* a = xadd (5, "A");
    auto* b = xadd (5, "B");
    auto* c = xadd (5, "C");
    a->XsetCurrentValueToPreset (5);
    c->XsetCurrentValueToPreset (5);

    EXPECT_TRUE (schematic->XhasPresetDefined (5));
    EXPECT_FALSE (schematic->XhasPresetDefined (6));
    EXPECT_FALSE (schematic->XhasPresetDefined (200));

    a->XsetCurrentValue (3, 255, 0, 1, juce::var (0.75));
    XValueCounter counters[3];
    a->XaddModuleListener (&counters[0]);
    b->XaddModuleListener (&counters[1]);
    c->XaddModuleListener (&counters[2]);
    schematic->XpropagateChildModifiedState (false);

    schematic->XapplyOfflinePreset (5);
    EXPECT_TRUE (a->modified && c->modified);
    EXPECT_FALSE (b->modified);
    EXPECT_EQ (counters[0].calls, 1);
    EXPECT_EQ (counters[1].calls, 0);
    EXPECT_EQ (counters[2].calls, 1);

    juce::var value;
    ASSERT_TRUE (a->XgetCurrentValue (3, 255, 0, 1, value));
    EXPECT_DOUBLE_EQ ((double) value, 0.5);

    schematic->XapplyOfflinePreset (205);
    schematic->XremovePresetValues (5);
    EXPECT_FALSE (schematic->XhasPresetDefined (5));

    for (int i = 0; i < 3; ++i)
        std::array<XDSPCompilableComponent*, 3> { a, b, c }[(size_t) i]->XremoveModuleListener (&counters[i]);
}

TEST_F (SchematicDocument, DeviceValuesLandInNewOrExistingPresets)
{
    auto* a = xadd (5, "A");
    XLogCapture log;

    schematic->XsetDataValueToPreset (9, a->componentID, 3, 255, 0, 1, juce::var (0.25));
    ASSERT_NE (a->XgetPreset (9), nullptr);
    schematic->XsetDataValueToPreset (9, a->componentID, 3, 255, 0, 1, juce::var (0.125));
    auto* stored = a->XgetPreset (9)->XgetValue (XModuleValue::XpackKey (3, 255, 0, 1));
    ASSERT_NE (stored, nullptr);
    EXPECT_DOUBLE_EQ ((double) stored->value, 0.125);

    schematic->XsetDataValueToPreset (201, a->componentID, 3, 255, 0, 1, juce::var (1));
    EXPECT_TRUE (log.XcontainsLine ("XCompilableComponent::xcreateEmptyPreset: Invalid Preset ID:201"));
    schematic->XsetDataValueToPreset (9, 999, 3, 255, 0, 1, juce::var (1));   // no such module: nothing

    EXPECT_TRUE (schematic->XcopyPresetValues (9, 10));
    EXPECT_NE (a->XgetPreset (10), nullptr);
}

TEST_F (SchematicDocument, ThirdPartyConfigurationsAreCountedAndRemovedAcrossModules)
{
    auto* a = xadd (5, "A");
    auto* b = xadd (5, "B");
    XUniqueName names;
    juce::uint32 count = 0;
    juce::String first ("first"), second ("second");
    const auto key = XModuleValue::XpackKey (3, 255, 0, 1);

    EXPECT_FALSE (schematic->Xhas3rdPartyConfigDefined());
    EXPECT_TRUE (schematic->Xset3rdPartyControlConfig (key, a->componentID, first, names, count));
    EXPECT_TRUE (schematic->Xset3rdPartyControlConfig (key, b->componentID, second, names, count));
    EXPECT_FALSE (schematic->Xset3rdPartyControlConfig (key, 999, second, names, count));
    EXPECT_TRUE (schematic->Xhas3rdPartyConfigDefined());

    juce::uint32 total = 3;
    schematic->Xcheck3rdPartyControlConfigCount (total);
    EXPECT_EQ (total, 5u);

    XUniqueName rebuilt;
    schematic->Xregenerate3rdPartyControlNameChecker (rebuilt);
    EXPECT_TRUE (rebuilt.XisNameUsed ("FIRST") && rebuilt.XisNameUsed ("second"));

    juce::Array<XDSP3rdPartyConfigData*> list;
    int counter = 0;
    schematic->XfillSchematic3rdPartyControlConfigList (list, counter, 7, "Device");
    EXPECT_EQ (list.size(), 2);

    EXPECT_TRUE (schematic->Xremove3rdPartyControlConfig (key, 0, names, count));
    EXPECT_FALSE (schematic->Xhas3rdPartyConfigDefined());
    EXPECT_TRUE (schematic->Xremove3rdPartyControlConfig (key, 0, names, count));   // none left: still true
}

//==============================================================================
// Templates

TEST_F (SchematicCatalogue, EveryTemplateBuildsItsPointsAndSavesToTheSameBytesTwice)
{
    int templates = 0;

    for (int i = 0; i < HVBinaryData::namedResourceListSize; ++i)
    {
        const juce::String resource (HVBinaryData::namedResourceList[i]);

        if (! resource.endsWith ("_Schematic_xml"))
            continue;

        ++templates;
        SCOPED_TRACE (resource);
        auto schematic = xcreateSchematic();
        ASSERT_TRUE (schematic->XloadContainerXMLFromResource (resource.toRawUTF8()));

        // The Marvessa DSPs read their design from the device into an empty schematic.
        if (resource == "Marvessa_Schematic_xml")
        {
            EXPECT_EQ (schematic->cpuModule, nullptr);
            EXPECT_TRUE (schematic->XgetChildren().isEmpty());
            continue;
        }

        ASSERT_NE (schematic->cpuModule, nullptr);
        ASSERT_NE (schematic->hardwareModule, nullptr);
        ASSERT_NE (schematic->systemModule, nullptr);

        int ioModules = 0;

        for (auto* child : schematic->XgetChildren())
        {
            auto* module = dynamic_cast<XDSPIOModuleComponent*> (child);
            ASSERT_NE (module, nullptr);
            ++ioModules;
            const auto points = module->XisSignalSourceModule() ? module->outputPoints.size() : module->inputPoints.size();
            EXPECT_EQ (points, module->numInGroups) << module->name;
            EXPECT_GT (points, 0) << module->name;
        }

        EXPECT_GT (ioModules, 0);

        const auto first = xfile ("first.xml"), second = xfile ("second.xml");
        ASSERT_TRUE (schematic->XsaveSchematicXML (first, false));
        auto reopened = xcreateSchematic();
        ASSERT_TRUE (reopened->XloadSchematicXML (first));
        ASSERT_TRUE (reopened->XsaveSchematicXML (second, false));
        EXPECT_EQ (first.loadFileAsString(), second.loadFileAsString());
        EXPECT_EQ (reopened->XgetChildren().size(), schematic->XgetChildren().size());
    }

    EXPECT_EQ (templates, 16);

    XLogCapture log;
    EXPECT_FALSE (xcreateSchematic()->XloadContainerXMLFromResource ("NoSuch_Schematic_xml"));
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer->XloadContainerXMLFromResource: Cannot Parse XML from resource:NoSuch_Schematic_xml"));
}

TEST_F (SchematicCatalogue, IOModulesTakeTheDevicePointsAndLabels)
{
    auto schematic = xcreateSchematic();
    ASSERT_TRUE (schematic->XloadContainerXMLFromResource ("VIRENTOL_A0808_Schematic_xml"));

    schematic->XsetAvailablePhysicalIO (QueltaIOTypeSystemAudio, 4, 6);
    XDSPIOModuleComponent* input = nullptr;
    XDSPIOModuleComponent* output = nullptr;

    for (auto* child : schematic->XgetChildren())
        if (auto* module = dynamic_cast<XDSPIOModuleComponent*> (child); module != nullptr && module->ioType == QueltaIOTypeSystemAudio)
            (module->XisSignalSourceModule() ? input : output) = module;

    ASSERT_TRUE (input != nullptr && output != nullptr);
    // The device's counts say how many points it backs; the template's points stay.
    EXPECT_EQ (input->XgetPhysicalOutputConnection(), 4);
    EXPECT_EQ (input->XgetPhysicalInputConnection(), 0);
    EXPECT_EQ (output->XgetPhysicalInputConnection(), 6);
    EXPECT_EQ (output->XgetPhysicalOutputConnection(), 0);
    EXPECT_EQ (input->outputPoints.size(), input->numInGroups);
    EXPECT_GE (output->inputPoints.size(), 6);
    EXPECT_EQ (schematic->availableOutputs[QueltaIOTypeSystemAudio], 6);

    schematic->XsetIOModulePointLabel (QueltaIOTypeSystemAudio, QueltaIOBehaviorInput, 2, "Lectern");
    schematic->XsetIOModulePointLabel (QueltaIOTypeSystemAudio, QueltaIOBehaviorOutput, 5, "Hall");
    schematic->XsetIOModulePointLabel (QueltaIOTypeSystemAudio, QueltaIOBehaviorOutput, 99, "Nowhere");
    EXPECT_EQ (input->XgetOutputPoint (2)->label, "Lectern");
    EXPECT_EQ (output->XgetInputPoint (5)->label, "Hall");

    XLogCapture log;
    schematic->dspType = 1;
    schematic->XsetIOModulePointLabel (QueltaIOTypeSystemAudio, QueltaIOBehaviorInput, 2, "x");
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XsetIOModulePointLabel: Invalid Schematic type"));
}

//==============================================================================
// Card modules

namespace
{
    XDSPPhysicalIOCardComponent* xcardIn (XSchematicContainer& schematic, unsigned int slot, bool input)
    {
        for (auto* card : schematic.XgetCardModules())
            if (card->slotNumber == slot && card->isInputCard == input)
                return dynamic_cast<XDSPPhysicalIOCardComponent*> (card);

        return nullptr;
    }
}

TEST_F (SchematicCatalogue, CardsGoBelowTheirColumnAndAreNumbered)
{
    auto schematic = xcreateSchematic();
    ASSERT_TRUE (schematic->XloadContainerXMLFromResource ("Devozi_1U_Schematic_xml"));

    schematic->XreplaceCardModuleToSchematic (65527, 1, 8);
    auto* first = xcardIn (*schematic, 1, true);
    ASSERT_NE (first, nullptr);
    // An input card goes to the left edge, below every module the template has on that side.
    const auto firstBounds = first->XgetCardBounds();
    EXPECT_EQ (firstBounds.getX(), 10);

    for (auto* child : schematic->XgetChildren())
        if (auto* module = dynamic_cast<XNamedComponent*> (child); module != nullptr && module != first && module->x < 500)
            EXPECT_GE (firstBounds.getY(), module->y + module->height) << module->name;

    EXPECT_EQ (first->hardwareModule, schematic->hardwareModule.get());
    EXPECT_EQ (first->inputPoints.size() + first->outputPoints.size(), 8);
    first->height = 60;

    schematic->XreplaceCardModuleToSchematic (65527, 2, 8);
    auto* second = xcardIn (*schematic, 2, true);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->XgetCardBounds().getPosition(), juce::Point<int> (10, firstBounds.getY() + 140));
    EXPECT_EQ (second->typeOrder, 1);

    // Replacing with the same direction keeps the place; the old module goes.
    second->XsetCardPosition (10, 400);
    schematic->XreplaceCardModuleToSchematic (65515, 2, 8);
    auto* replaced = xcardIn (*schematic, 2, true);
    ASSERT_NE (replaced, nullptr);
    EXPECT_EQ (replaced->objectID, (QueltaObjectID) 65515);
    EXPECT_EQ (replaced->XgetCardBounds().getPosition(), juce::Point<int> (10, 400));
    EXPECT_EQ (schematic->XgetCardModules().size(), 2);

    // A relay output card counts with the logic outputs.
    schematic->XreplaceCardModuleToSchematic (65522, 4, 8);
    schematic->XreplaceCardModuleToSchematic (65505, 5, 8);
    EXPECT_EQ (xcardIn (*schematic, 5, false)->typeOrder, 1);

    // A serial card brings its output partner.
    schematic->XreplaceCardModuleToSchematic (65507, 6, 2);
    ASSERT_NE (xcardIn (*schematic, 6, false), nullptr);
    EXPECT_EQ (xcardIn (*schematic, 6, false)->objectID, (QueltaObjectID) 65506);
    EXPECT_EQ (xcardIn (*schematic, 6, false)->guiObjectID, (QueltaObjectID) 500002);

    // Named device points reach the card that carries them.
    schematic->XsetPhysicalIOCardModulePointLabel (QueltaIOTypePhysicalAudio, QueltaIOBehaviorInput, 1, "Podium");
    schematic->XsetPhysicalIOCardModulePointLabel (first->ioType, QueltaIOBehaviorInput, 1, "Podium");
    EXPECT_EQ (first->XgetOutputPoint (1)->label, "Podium");

    const auto cardsBefore = schematic->XgetCardModules().size();
    const auto orderBefore = replaced->typeOrder;
    schematic->XreplaceCardModuleToSchematic (9999999, 9, 8);      // empty slot: nothing at all
    EXPECT_EQ (schematic->XgetCardModules().size(), cardsBefore);
    EXPECT_EQ (replaced->typeOrder, orderBefore);

    schematic->XreplaceCardModuleToSchematic (9999999, 1, 8);
    EXPECT_EQ (xcardIn (*schematic, 1, true), nullptr);
    EXPECT_EQ (replaced->typeOrder, 0);

    // The saved schematic brings the cards back with their slots.
    const auto target = xfile ("cards.xml");
    ASSERT_TRUE (schematic->XsaveSchematicXML (target, false));
    auto reopened = xcreateSchematic();
    ASSERT_TRUE (reopened->XloadSchematicXML (target));
    ASSERT_NE (xcardIn (*reopened, 2, true), nullptr);
    EXPECT_EQ (xcardIn (*reopened, 2, true)->cpuModule, reopened->cpuModule.get());

    EXPECT_TRUE (schematic->XclearAllCardModuleFromSchematic() == false);
    EXPECT_TRUE (schematic->XgetCardModules().isEmpty());
}

TEST_F (SchematicCatalogue, SlotsAndFamiliesAreChecked)
{
    auto schematic = xcreateSchematic();
    schematic->dspType = 1;

    {
        XLogCapture log;
        schematic->XreplaceCardModuleToSchematic (65527, 25, 8);
        EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XreplaceCardModuleToSchematic: Slot number larger than system max slot 25"));
        EXPECT_TRUE (schematic->XgetCardModules().isEmpty());
    }

    schematic->XreplaceCardModuleToSchematic (65520, 32, 8);
    ASSERT_EQ (schematic->XgetCardModules().size(), 1);

    schematic->XreplaceNetworkCardModuleToSchematic (65525, 31, 32);
    auto* danteIn = xcardIn (*schematic, 31, true);
    auto* danteOut = xcardIn (*schematic, 31, false);
    ASSERT_TRUE (danteIn != nullptr && danteOut != nullptr);
    EXPECT_EQ (danteOut->objectID, (QueltaObjectID) 65524);
    EXPECT_EQ (danteIn->outputPoints.size(), 32);

    schematic->XreplaceNetworkCardModuleToSchematic (65525, 31, 64);
    EXPECT_EQ (xcardIn (*schematic, 31, true), danteIn);
    EXPECT_EQ (xcardIn (*schematic, 31, false), danteOut);
    EXPECT_EQ (danteIn->outputPoints.size(), 64);
    EXPECT_EQ (danteOut->inputPoints.size(), 64);
    EXPECT_EQ (schematic->XgetCardModules().size(), 3);

    // A Dante point is the card's point of the same index.
    schematic->XsetPhysicalIOCardModulePointLabel (danteOut->ioType, QueltaIOBehaviorOutput, 40, "Stream 41");
    EXPECT_EQ (danteOut->XgetInputPoint (40)->label, "Stream 41");

    XLogCapture log;
    schematic->XreplaceNetworkCardModuleToSchematic (65525, 32, 8);
    EXPECT_TRUE (log.XcontainsLine ("Invalid slot number for network IO slots32"));
    schematic->XreplaceCardModuleToSchematic (5, 3, 8);
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XreplaceCardModuleToSchematic: Not a card module: 5"));

    schematic->dspType = 0;
    schematic->XreplaceCardModuleToSchematic (65527, 1, 8);
    schematic->XreplaceNetworkCardModuleToSchematic (65525, 31, 8);
    EXPECT_FALSE (schematic->xclearCardModuleFromSchematic (31));
    schematic->xreOrderCardModulesInSchematic();
    schematic->XsetPhysicalIOCardModulePointLabel (QueltaIOTypeSystemAudio, QueltaIOBehaviorInput, 0, "x");
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XreplaceCardModuleToSchematic: Not supported for NON Devozi system. Abort!"));
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XreplaceNetworkCardModuleToSchematic: Not supported for NON Devozi system. Abort!"));
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::xclearCardModuleFromSchematic: Not supported for NON Devozi system. Abort!"));
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::xreOrderCardModulesInSchematic: Invalid Schematic type"));
    EXPECT_TRUE (log.XcontainsLine ("XSchematicContainer::XsetPhysicalIOCardModulePointLabel: Invalid Schematic type"));
    EXPECT_EQ (schematic->XgetCardModules().size(), 3);
}

//==============================================================================
// Removal and cloning

namespace
{
    /** Stands for the device: records the configuration drops the schematic passes on. */
    struct XRecordingDevice : public XComponent
    {
        bool XpropagateParentRemove3rdPartyControlConfigRequest (int index, unsigned short deviceID, unsigned short configID) override
        {
            requests.add (juce::String (index) + "/" + juce::String (deviceID) + "/" + juce::String (configID) + "/"
                          + juce::String (undoSizeWhenAsked != nullptr ? undoSizeWhenAsked() : -1));
            return true;
        }

        juce::StringArray requests;
        std::function<int()> undoSizeWhenAsked;
    };
}

TEST_F (SchematicDocument, RemovingAModuleDropsItsConfigurationsAtTheDeviceBeforeTheUndoEntry)
{
    XRecordingDevice device;
    schematic->parent = &device;
    auto* gain = xadd (5, "Gain");
    schematic->XclearUndoBuffer();
    device.undoSizeWhenAsked = [this] { return schematic->XgetUndoBufferSize(); };

    const auto id = gain->componentID;
    schematic->XremoveChild (gain);
    EXPECT_EQ (device.requests, juce::StringArray ("-1/0/" + juce::String (id) + "/0"));
    EXPECT_GT (schematic->XgetUndoBufferSize(), 0);
    schematic->XclearUndoBuffer();
    schematic->parent = nullptr;
}

TEST_F (SchematicDocument, CloneCopiesChildrenFamilyAndFixedModules)
{
    auto element = juce::parseXML ("<SCHEMATIC DSP_TYPE=\"1\" NUM_DSP_CORE=\"2\"><COMPONENT DEF_ID=\"5\" NAME=\"Gain\"/>"
                                   "<HW_COMP><COMPONENT DEF_ID=\"65530\" COMP_ID=\"2\" NAME=\"Hardware\"/></HW_COMP></SCHEMATIC>");
    ASSERT_TRUE (schematic->XloadXML (element.get()));

    auto copy = xcreateSchematic();
    schematic->XcontainerClone (copy.get());
    EXPECT_EQ (copy->dspType, 1);
    EXPECT_EQ (copy->numDSPCores, 1u);          // processor facts come from the device, not the clone
    ASSERT_NE (copy->hardwareModule, nullptr);
    EXPECT_NE (copy->hardwareModule.get(), schematic->hardwareModule.get());
    EXPECT_EQ (copy->hardwareModule->name, "Hardware");
    EXPECT_EQ (copy->hardwareModule->parent, copy.get());
    EXPECT_EQ (copy->cpuModule, nullptr);
    EXPECT_EQ (copy->XgetChildren().size(), 1);
}

TEST_F (SchematicCatalogue, CardFactsFromAFileAreBounded)
{
    XLogCapture log;
    auto schematic = xcreateSchematic();
    juce::String text ("<QUELTA><SCHEMATIC DSP_TYPE=\"1\">"
                       "<COMPONENT DEF_ID=\"65527\" NAME=\"A\" Slot=\"4294967295\" PointsPerCard=\"100000\" TypeOrder=\"-7\"/>"
                       "<COMPONENT DEF_ID=\"65525\" NAME=\"B\" Slot=\"31\" PointsPerCard=\"-5\" NUM_IN=\"4\"/></SCHEMATIC></QUELTA>");
    ASSERT_TRUE (schematic->XloadContainerXMLFromDataBuffer ((unsigned char*) text.toRawUTF8(), (unsigned int) text.getNumBytesAsUTF8()));

    auto* a = xcardIn (*schematic, 255, true);
    ASSERT_NE (a, nullptr);
    EXPECT_EQ (a->pointsPerCard, XDSPPhysicalIOCardComponent::C_maxPointsPerCard);
    EXPECT_EQ (a->typeOrder, 0);
    EXPECT_TRUE (log.XcontainsLine ("PointsPerCard 100000"));

    auto* b = xcardIn (*schematic, 31, true);
    ASSERT_NE (b, nullptr);
    EXPECT_EQ (b->pointsPerCard, 0);

    // Clearing every slot leaves the card of an impossible slot where it is.
    schematic->XclearAllCardModuleFromSchematic();
    EXPECT_EQ (schematic->XgetCardModules().size(), 1);
}

TEST_F (SchematicDocument, ExtremeModuleGeometryDoesNotOverflowTheDocumentSize)
{
    auto element = juce::parseXML ("<SCHEMATIC><COMPONENT DEF_ID=\"5\" NAME=\"Far\" X=\"2147483647\" Y=\"2147483000\" WIDTH=\"2147483647\""
                                   " HEIGHT=\"100\"/></SCHEMATIC>");
    ASSERT_TRUE (schematic->XloadXML (element.get()));
    EXPECT_EQ (schematic->containerWidth, std::numeric_limits<int>::max());
    EXPECT_EQ (schematic->containerHeight, 2147483000 + 100 + 200);
}
