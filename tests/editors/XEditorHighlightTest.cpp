#include "support/XEditorTestSupport.h"

#include "editors/schematic/XSchematicEditor.h"
#include "gui/devices/XDevoziDSPDeviceGUIComponent.h"
#include "gui/devices/XVirentolDSPDeviceGUIComponent.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XVirZuvovazDevice.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"

// The editors light the modules and processors that take part in the chosen preset or carry
// 3rd-party control configurations; a Virentol processor's block shows the latter as a red dot.

using namespace HVTest;

namespace
{
    constexpr int C_virentolProcessor = 700001;   // A0808, block: XVirentolDSPDeviceGUIComponent
    constexpr int C_olderProcessor = 200001;      // the older generation's processor, block: XVirentolDeviceGUIComponent

    class EditorHighlight : public XEditorFixture
    {
    protected:
        void TearDown() override
        {
            schematicEditor.reset();
            XEditorFixture::TearDown();
        }

        /** A processor placed on the project with its template schematic. */
        template <typename DeviceType>
        DeviceType* xprocessor (int objectType, int x)
        {
            auto* device = dynamic_cast<DeviceType*> (xaddDevice (objectType, x, 100));

            if (device == nullptr)
            {
                ADD_FAILURE() << "no processor for " << objectType;
                return nullptr;
            }

            EXPECT_TRUE (device->XcreateDefaultChild());
            return device;
        }

        /** A gain module in a schematic. */
        static XDSPCompilableComponent* xgain (XSchematicContainer& schematic, int x)
        {
            auto* gain = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 5, &schematic, nullptr));

            if (gain == nullptr)
            {
                ADD_FAILURE() << "no gain module in the catalogue";
                return nullptr;
            }

            gain->XreConstructIOPointsFromDefinition();
            gain->x = x;
            gain->y = 400;
            schematic.XaddChild (gain);
            return gain;
        }

        /** Whether the block shows the red dot in its top-left corner. */
        static bool xshowsDot (juce::Component& block)
        {
            juce::Image image (juce::Image::ARGB, block.getWidth(), block.getHeight(), true);
            {
                juce::Graphics g (image);
                block.paintEntireComponent (g, false);
            }
            return image.getPixelAt (6, 6) == juce::Colours::red;
        }

        std::unique_ptr<XSchematicEditor> schematicEditor;
    };
}

TEST_F (EditorHighlight, PresetsAnd3rdPartyConfigurationsLightTheirModulesAndProcessorsAndTheVirentolBlockShowsTheDot)
{
    auto* virentol = xprocessor<XVirentolDSPDevice> (C_virentolProcessor, 100);
    auto* devozi = xprocessor<XDevoziDSPDevice> (C_devoziProcessor, 500);
    auto* older = xprocessor<XVirZuvovazDevice> (C_olderProcessor, 900);
    auto* other = xaddDevice (C_thirdPartyDevice, 1300, 100);
    ASSERT_TRUE (virentol != nullptr && devozi != nullptr && older != nullptr && other != nullptr);
    auto* olderSchematic = dynamic_cast<XSchematicContainer*> (older->XgetChildren().getFirst());
    ASSERT_NE (olderSchematic, nullptr);

    // The Virentol processor's gain holds preset 3 and a 3rd-party configuration; the Devozi
    // processor's gain holds preset 4; a second gain holds neither. The older processor's gain
    // holds preset 4 and a configuration.
    auto* configured = xgain (*virentol->XgetSchematic(), 100);
    auto* plain = xgain (*virentol->XgetSchematic(), 400);
    auto* devoziGain = xgain (*devozi->XgetSchematic(), 100);
    auto* olderGain = xgain (*olderSchematic, 100);
    ASSERT_TRUE (configured != nullptr && plain != nullptr && devoziGain != nullptr && olderGain != nullptr);
    configured->xcreateEmptyPreset (3);
    devoziGain->xcreateEmptyPreset (4);
    olderGain->xcreateEmptyPreset (4);
    juce::String configName ("Hall Level"), olderName ("Foyer Level");
    ASSERT_TRUE (virentol->Xset3rdPartyControlConfig (1, configured->componentID, configName));
    ASSERT_TRUE (older->Xset3rdPartyControlConfig (1, olderGain->componentID, olderName));

    xmakeEditor();
    schematicEditor = std::make_unique<XSchematicEditor> (virentol->XgetSchematic());
    schematicEditor->XinstantiateContainerGUIComponent();

    auto* virentolBlock = dynamic_cast<XVirentolDSPDeviceGUIComponent*> (xtwin (virentol));
    auto* devoziBlock = dynamic_cast<XDevoziDSPDeviceGUIComponent*> (xtwin (devozi));
    auto* olderBlock = xtwin (older);
    auto* otherBlock = xtwin (other);
    auto* configuredTwin = schematicEditor->XgetTwinOf (configured->componentID);
    auto* plainTwin = schematicEditor->XgetTwinOf (plain->componentID);
    ASSERT_TRUE (virentolBlock != nullptr && devoziBlock != nullptr && olderBlock != nullptr && otherBlock != nullptr);
    EXPECT_EQ (dynamic_cast<XVirentolDSPDeviceGUIComponent*> (olderBlock), nullptr) << "the plain Virentol block";
    ASSERT_TRUE (configuredTwin != nullptr && plainTwin != nullptr);

    // A block of another kind is left as it is.
    otherBlock->presetHighlighted = true;
    otherBlock->thirdPartyControlHighlighted = true;

    struct Row { unsigned short preset; bool virentolLit, devoziLit, olderLit, configuredLit; };
    const Row rows[] =
    {
        { 3, true, false, false, true },
        { 1000, false, false, false, false },    // no preset: every highlight goes
        { 4, false, true, true, false },
        { 200, false, false, false, false },     // modules hold presets 0 to 199 only
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.preset);
        editor->XsetEditorComponentPresetHighlightState (row.preset);
        schematicEditor->XsetEditorComponentPresetHighlightState (row.preset);
        EXPECT_EQ (virentolBlock->presetHighlighted, row.virentolLit);
        EXPECT_EQ (devoziBlock->presetHighlighted, row.devoziLit);
        EXPECT_EQ (olderBlock->presetHighlighted, row.olderLit);
        EXPECT_EQ (configuredTwin->presetHighlighted, row.configuredLit);
        EXPECT_FALSE (plainTwin->presetHighlighted);
        EXPECT_TRUE (otherBlock->presetHighlighted);
    }

    // 3rd-party configurations: the configured module and its processor, drawn with the dot in
    // edit mode only.
    EXPECT_FALSE (xshowsDot (*virentolBlock));
    editor->XsetEditorComponent3rdPartyControlConfigHighlightState();
    schematicEditor->XsetEditorComponent3rdPartyControlConfigHighlightState();
    EXPECT_TRUE (virentolBlock->thirdPartyControlHighlighted);
    EXPECT_FALSE (devoziBlock->thirdPartyControlHighlighted);
    EXPECT_TRUE (olderBlock->thirdPartyControlHighlighted);
    EXPECT_TRUE (configuredTwin->thirdPartyControlHighlighted);
    EXPECT_FALSE (plainTwin->thirdPartyControlHighlighted);
    EXPECT_TRUE (otherBlock->thirdPartyControlHighlighted);
    EXPECT_TRUE (xshowsDot (*virentolBlock));
    EXPECT_FALSE (xshowsDot (*devoziBlock));
    EXPECT_FALSE (xshowsDot (*olderBlock)) << "only the Virentol processor's own block draws it";

    virentolBlock->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
    EXPECT_TRUE (virentolBlock->thirdPartyControlHighlighted);
    EXPECT_FALSE (xshowsDot (*virentolBlock)) << "no dot in control mode";
    virentolBlock->XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, false);

    // The configuration removed: the dot goes with the next highlight pass.
    ASSERT_TRUE (virentol->Xremove3rdPartyControlConfig (1, configured->componentID));
    editor->XsetEditorComponent3rdPartyControlConfigHighlightState();
    schematicEditor->XsetEditorComponent3rdPartyControlConfigHighlightState();
    EXPECT_FALSE (virentolBlock->thirdPartyControlHighlighted);
    EXPECT_FALSE (configuredTwin->thirdPartyControlHighlighted);
    EXPECT_FALSE (xshowsDot (*virentolBlock));
}
