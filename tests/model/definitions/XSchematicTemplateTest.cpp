#include "XDefinitionTestSupport.h"

#include "foundation/XUtility.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/dsp/schematic/XSchematicFile.h"

#include "HVBinaryData.h"

#include <map>
#include <set>

// Every DSP schematic template that a device definition names in CHILD: it is embedded under the
// name either spelling reaches, has the family, fixed modules and IO modules of its models, and
// every module in it is a module of the DSP catalogue.

namespace
{
    /** What a device definition asks of its template. */
    struct XTemplateUse
    {
        juce::String definitionName, child;
        int dspType;
        int counts[6];     // inputs, outputs, network in and out, logic in and out
    };

    // IO module definition IDs per family, in the order of XTemplateUse::counts.
    const unsigned int C_virentolIOModules[6] = { 3, 4, 63, 64, 73, 74 };
    const unsigned int C_devoziIOModules[6] = { 116, 117, 116, 117, 118, 119 };

    class XSchematicTemplates : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

            auto& catalogue = XDefinitionLibraryManager::C_Singleton;
            xcollect<XVirentolDeviceDefinition> (catalogue.virentolDeviceLibrary, true);
            xcollect<XDevoziDeviceDefinition> (catalogue.devoziDeviceLibrary, false);
        }

        void TearDown() override
        {
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }

        template <typename Definition>
        void xcollect (XObjectDefinitionLibrary& library, bool virentolLibrary)
        {
            for (auto id : library.XgetDefinitionIDList())
            {
                auto* d = dynamic_cast<Definition*> (library.XgetDefinition (id));

                // A model without a processor of ours reads its design from the device into an
                // empty schematic; the rules below are those of the processor templates.
                if (d == nullptr || ! d->defaultChild.contains ("_Schematic") || ! xhasProcessor (*d))
                    continue;

                uses.push_back ({ d->name, d->defaultChild, virentolLibrary ? 0 : d->dspDeviceType,
                                  { d->numInputs, d->numOutputs, d->numNetworkInputs, d->numNetworkOutputs,
                                    d->numLogicInputs, d->numLogicOutputs } });
            }
        }

        static bool xhasProcessor (const XDevoziDeviceDefinition& d)   { return d.processorName != "NO_PROCESSOR"; }
        static bool xhasProcessor (const XVirentolDeviceDefinition&)   { return true; }

        /** The first child of that name, ignoring letter case as the schematic loader does. */
        static juce::XmlElement* xfindChild (juce::XmlElement& parent, const char* name)
        {
            for (auto* child : parent.getChildIterator())
                if (child->getTagName().equalsIgnoreCase (name))
                    return child;

            return nullptr;
        }

        static bool xisDSPModule (unsigned int id)
        {
            return dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition (id)) != nullptr;
        }

        std::vector<XTemplateUse> uses;
    };
}

TEST_F (XSchematicTemplates, EveryNamedTemplateIsEmbeddedAndHoldsCatalogueModules)
{
    std::set<juce::String> templates;
    ASSERT_GE (uses.size(), 30u);

    for (const auto& use : uses)
    {
        SCOPED_TRACE ((use.definitionName + " " + use.child).toStdString());
        juce::XmlElement* schematic = nullptr;
        const auto resource = XUtility::XconvertFileNameToResourceName (use.child);
        auto root = XSchematicFile::XreadTemplate (resource.toRawUTF8(), schematic);
        ASSERT_NE (root, nullptr);
        ASSERT_NE (schematic, nullptr);
        templates.insert (resource);
        EXPECT_TRUE (root->getTagName() == "QUELTA");
        EXPECT_EQ (root->getChildElement (0)->getTagName(), "QUELTA_HEADER");
        EXPECT_EQ (root->getChildElement (0)->getIntAttribute ("XML_TYPE"), 1);
        EXPECT_EQ (schematic->getIntAttribute ("DSP_TYPE", -1), use.dspType);
        EXPECT_GE (schematic->getIntAttribute ("NUM_DSP_CORE", -1), 1);
        EXPECT_LE (schematic->getIntAttribute ("NUM_DSP_CORE", -1), use.dspType == 0 ? 1 : 2);
        EXPECT_EQ (schematic->getIntAttribute ("SAMPLING_RATE", -1), 0);

        // The fixed modules, each once under its wrapper with its component ID.
        const std::pair<const char*, int> wrappers[] = { { "CPU_COMP", 1 }, { "HW_COMP", 2 }, { "SYS_COMP", 3 } };

        for (const auto& [wrapper, componentID] : wrappers)
        {
            auto* element = xfindChild (*schematic, wrapper);
            ASSERT_NE (element, nullptr) << wrapper;
            auto* module = xfindChild (*element, "COMPONENT");
            ASSERT_NE (module, nullptr) << wrapper;
            EXPECT_EQ (module->getIntAttribute ("COMP_ID"), componentID) << wrapper;
            EXPECT_TRUE (xisDSPModule ((unsigned int) module->getIntAttribute ("DEF_ID"))) << wrapper;
        }

        EXPECT_EQ (xfindChild (*xfindChild (*schematic, "CPU_COMP"), "COMPONENT")->getIntAttribute ("DEF_ID"),
                   use.dspType == 0 ? 65529 : 65517);

        // Children: catalogue modules with unique component IDs above the fixed ones, and an IO
        // module large enough for each of the model's point counts.
        std::set<int> componentIDs;
        std::map<unsigned int, int> largest;

        for (auto* child : schematic->getChildWithTagNameIterator ("COMPONENT"))
        {
            const auto id = (unsigned int) child->getIntAttribute ("DEF_ID");
            EXPECT_TRUE (xisDSPModule (id)) << id;
            EXPECT_GT (child->getIntAttribute ("COMP_ID"), 4);
            EXPECT_TRUE (componentIDs.insert (child->getIntAttribute ("COMP_ID")).second);
            largest[id] = juce::jmax (largest[id], child->getIntAttribute ("NUM_IN"));
        }

        const auto* ioModules = use.dspType == 0 ? C_virentolIOModules : C_devoziIOModules;

        for (int kind = 0; kind < 6; ++kind)
            if (use.counts[kind] > 0)
                EXPECT_GE (largest[ioModules[kind]], use.counts[kind]) << "IO module " << ioModules[kind];
    }

    EXPECT_EQ (templates.size(), 15u);
}

TEST_F (XSchematicTemplates, BothSpellingsOfANameReachOneTemplate)
{
    for (const auto& [file, resource] : { std::pair<const char*, const char*> { "VIRENTOL-A0808_Schematic.xml", "VIRENTOL_A0808_Schematic_xml" },
                                          { "VIRENTOL-N1616_Schematic.xml", "VIRENTOL_N1616_Schematic_xml" },
                                          { "Devozi_1U_Schematic.xml", "Devozi_1U_Schematic_xml" } })
    {
        int fileSize = 0, resourceSize = 0;
        const auto* viaFile = HVBinaryData::getNamedResource (XUtility::XconvertFileNameToResourceName (file).toRawUTF8(), fileSize);
        const auto* viaResource = HVBinaryData::getNamedResource (XUtility::XconvertFileNameToResourceName (resource).toRawUTF8(), resourceSize);

        ASSERT_NE (viaFile, nullptr) << file;
        EXPECT_EQ (viaFile, viaResource) << file;
        EXPECT_EQ (fileSize, resourceSize);
    }
}
