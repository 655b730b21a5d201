#include "editors/support/XEditorTestSupport.h"
#include "editors/schematic/XSchematicEditor.h"
#include "gui/base/XGUISizableComponent.h"
#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/devices/XBaseDevice.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"

// A double-click on an IO card in a Devozi schematic asks the hosting panel for the page the
// card shares with the schematic's CPU and system modules, named by the card's definition.

using namespace HVTest;

namespace
{
    constexpr int C_devoziDSP1U = 701001;
    constexpr unsigned int C_dante2x2 = 600103;

    struct XMicPreRequests : public XRecordingEditorListener
    {
        void XeditDSPMicPreParameterRequest (unsigned short id, juce::String& name, XDSPModuleComponent* first,
                                             XDSPModuleComponent* second, XDSPModuleComponent* third) override
        {
            XRecordingEditorListener::XeditDSPMicPreParameterRequest (id, name, first, second, third);
            names.add (name);
            modules = { first, second, third };
        }

        juce::StringArray names;
        juce::Array<XDSPModuleComponent*> modules;
    };

    class CardDoubleClick : public XEditorFixture
    {
    protected:
        void SetUp() override
        {
            XEditorFixture::SetUp();
            xmakeEditor();
            auto* placed = xaddDevice (C_devoziDSP1U, 100, 100);
            auto* cards = dynamic_cast<XCardConnectivityComponent*> (placed);
            auto* device = dynamic_cast<XBaseDevice*> (placed);
            ASSERT_TRUE (cards != nullptr && device != nullptr && device->XcreateDefaultChild());
            cards->XupdateDanteSlotFromCardID ((QueltaObjectID) C_dante2x2);
            schematic = dynamic_cast<XSchematicContainer*> (device->XgetChildren().getFirst());
            ASSERT_NE (schematic, nullptr);

            for (auto* module : schematic->XgetCardModules())
                if (card == nullptr)
                    card = dynamic_cast<XDSPPhysicalIOCardComponent*> (module);

            ASSERT_NE (card, nullptr);
            schematicEditor = std::make_unique<XSchematicEditor> (schematic);
            schematicEditor->XinstantiateContainerGUIComponent();
            schematicEditor->XaddEditorListener (&requests);
        }

        void TearDown() override
        {
            schematicEditor.reset();
            XEditorFixture::TearDown();
        }

        void xdoubleClick()
        {
            auto* twin = dynamic_cast<XGUISizableComponent*> (schematicEditor->XgetTwinOf (card->componentID));
            ASSERT_NE (twin, nullptr);
            schematicEditor->XguiComponentDoubleClickRequestHandler (twin);
        }

        XSchematicContainer* schematic = nullptr;
        XDSPPhysicalIOCardComponent* card = nullptr;
        std::unique_ptr<XSchematicEditor> schematicEditor;
        XMicPreRequests requests;
    };
}

TEST_F (CardDoubleClick, AsksForTheMicPrePageWithTheCardItsCPUAndItsSystemModule)
{
    ASSERT_NE (card->hardwareModule, nullptr);
    ASSERT_NE (card->cpuModule, nullptr);
    ASSERT_NE (card->systemModule, nullptr);

    xdoubleClick();

    EXPECT_EQ (requests.calls.joinIntoString (", "), "editMicPre " + juce::String (card->componentID));
    EXPECT_EQ (requests.names.joinIntoString (", "), card->XgetModuleDefinitionName());
    EXPECT_EQ (requests.modules, (juce::Array<XDSPModuleComponent*> { card, dynamic_cast<XDSPModuleComponent*> (card->cpuModule),
                                                                       dynamic_cast<XDSPModuleComponent*> (card->systemModule) }));
}

TEST_F (CardDoubleClick, ACardWithoutItsSchematicsFixedModulesAsksForNothing)
{
    auto* cpu = card->cpuModule;
    card->cpuModule = nullptr;

    xdoubleClick();
    card->cpuModule = cpu;

    EXPECT_TRUE (requests.calls.isEmpty()) << requests.calls.joinIntoString (", ");
}
