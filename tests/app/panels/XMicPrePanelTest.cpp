#include <gtest/gtest.h>

#include "app/panels/XControlPanel.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/panel/XControlDisplay.h"
#include "editors/project/XProjectEditor.h"
#include "editors/schematic/XSchematicEditor.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/titlebar/XTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "gui/base/XGUISizableComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/core/QueltaPropertyID.h"
#include "model/definitions/XCardBasedDeviceDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XBaseDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XDevoziKPLIODevice.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/core/components/XNamedComponent.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/identities/parameter/XDSPParameterID.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"

#include <map>
#include <set>

// The option cards of a card-based processor open their parameter pages the same way.
//
// The mic/line-pre page of every processor family with analogue inputs, opened the ways a user
// opens it: from the analogue input's own page in the device's schematic (its "Mic/Line Pre"
// button asks the schematic's panel for the page), and for the wall I/O boxes and the amplifier
// also by a double-click on the device in the project. Each time the page binds the analogue
// input, system and hardware modules of that device's schematic, one control per input channel
// in each per-channel row, and goes online with that device.

using namespace HVTest;

namespace
{
    struct Model
    {
        int definitionID;
        const char* panelName;      // the schematic's mic/line-pre page
        bool openedFromDevice;      // a double-click on the device in the project opens it too
    };

    // One model per schematic that has analogue inputs.
    const Model C_models[] {
        { 700000, "Virentol_16HW", false },     // Virentol processor, analogue input "InAnlg_0"
        { 701001, "Devozi_HW", false },         // Devozi processor, "InACor_0"
        { 701008, "Devozi_HW", false },
        { 701023, "Kemo_HW", true },            // wall I/O boxes and the amplifier, "InACor_0"
        { 701025, "Kemo_HW", true },
        { 701028, "Kemo_HW", true },
        { 701030, "Kemo_HW", true },
    };

    constexpr juce::int64 C_mappedDevice = 0x5a0001;

    class MicPrePanel : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
        }

        void TearDown() override
        {
            panel.reset();
            project.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** A project holding one device of the model, shown in a project editor panel. */
        XBaseDevice* xopenProjectWith (int definitionID)
        {
            panel.reset();
            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

            if (project == nullptr)
                return nullptr;

            std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) definitionID, project.get(), nullptr));
            auto* device = dynamic_cast<XBaseDevice*> (made.get());
            auto* named = dynamic_cast<XNamedComponent*> (made.get());

            if (device == nullptr || named == nullptr || ! device->XcreateDefaultChild())
                return nullptr;

            named->x = 200;
            named->y = 120;
            named->XsetName ("Stage Box");
            device->mappedDeviceID = C_mappedDevice;
            project->XaddChild (made.release());
            deviceID = named->componentID;

            host.setBounds (0, 0, 1204, 900);
            panel = std::make_unique<XProjectEditorPanel>();
            host.addAndMakeVisible (*panel);
            panel->setBounds (0, 0, 1200, 900);
            editor = dynamic_cast<XProjectEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr,
                                                                                static_cast<XBaseContainer*> (project.get())));

            if (editor == nullptr)
                return nullptr;

            panel->XsetEditor (editor);
            return device;
        }

        static XExpandableControlPanelContainer* xpageOf (XControlPanel* child)
        {
            auto* display = child != nullptr ? child->XgetDisplay() : nullptr;
            return display != nullptr ? dynamic_cast<XExpandableControlPanelContainer*> (display->XgetDataContainer()) : nullptr;
        }

        /** Checks that the page binds the three modules of the schematic: every control to a
            value one of them holds, each per-channel row once per analogue input channel. */
        static void xexpectBoundTo (XExpandableControlPanelContainer& page, XSchematicContainer& schematic, juce::uint16 deviceID)
        {
            auto* input = schematic.XgetAnalogInputModule();
            ASSERT_NE (input, nullptr);
            std::map<juce::String, XCompilableComponent*> modules { { input->XgetModuleDefinitionName(), input } };

            for (auto* fixed : { schematic.systemModule.get(), schematic.hardwareModule.get() })
                modules[fixed->XgetModuleDefinitionName()] = fixed;

            // One column per preamplifier: the analogue input's channels that the model's
            // hardware module has.
            int channels = input->numInPoints - input->inOffset > 0 ? input->numInPoints - input->inOffset
                                                                    : input->numOutPoints - input->outOffset;

            if (schematic.hardwareModule->numInGroups > 0)
                channels = juce::jmin (channels, schematic.hardwareModule->numInGroups);
            std::map<juce::String, std::set<int>> rows;
            int controls = 0;

            for (auto* object : page.XgetChildren())
            {
                auto* control = dynamic_cast<XControlBaseComponent*> (object);

                if (control == nullptr)
                    continue;

                ++controls;
                ASSERT_FALSE (control->dspParameters.isEmpty()) << "control " << controls << " is bound to nothing";
                auto* identity = control->dspParameters.getFirst();
                const auto name = identity->XgetModuleDefinitionName();
                ASSERT_EQ (modules.count (name), 1u) << "control " << controls << " is bound to " << name
                                                      << ", which is not a module of this device's page";
                EXPECT_TRUE (modules[name]->currentValues->XhasKey (identity->XgenerateParamKey()))
                    << name << " parameter " << (int) identity->XgetDSPParamID() << " channel " << (int) identity->XgetDSPChannelID()
                    << " is not a value of the device's module";
                EXPECT_EQ (identity->XgetDeviceProjectPermID(), deviceID) << "bound to another device";

                if (identity->XgetDSPChannelID() != 255)
                    rows[name + "/" + juce::String ((int) identity->XgetDSPParamID())].insert (identity->XgetDSPChannelID());
            }

            EXPECT_GT (controls, 0);
            EXPECT_FALSE (rows.empty()) << "no per-channel row";

            for (auto& [row, seen] : rows)
            {
                EXPECT_EQ ((int) seen.size(), channels) << row;
                EXPECT_EQ (seen.empty() ? -1 : *seen.rbegin(), channels - 1) << row;
            }
        }

        XLogCapture log { "mic-pre-panel" };
        XScriptedMessageBox boxes;
        juce::Component host;
        std::unique_ptr<XProjectContainer> project;
        std::unique_ptr<XProjectEditorPanel> panel;
        XProjectEditor* editor = nullptr;
        juce::uint16 deviceID = 0;
    };

    juce::String xlastBox (const XScriptedMessageBox& boxes)
    {
        return boxes.shown.empty() ? juce::String() : boxes.shown.back().message;
    }
}

TEST_F (MicPrePanel, TheAnalogueInputsPageOfEveryFamilysSchematicOpensTheMicPrePageBoundToTheDevice)
{
    std::set<juce::String> pagesSeen;

    for (const auto& m : C_models)
    {
        SCOPED_TRACE ("model " + std::to_string (m.definitionID));
        auto* device = xopenProjectWith (m.definitionID);
        ASSERT_NE (device, nullptr);
        auto* schematic = dynamic_cast<XSchematicContainer*> (device->XgetChildren().getFirst());
        ASSERT_NE (schematic, nullptr);
        ASSERT_EQ (schematic->hardwarePanelName, juce::String (m.panelName));
        auto* input = schematic->XgetAnalogInputModule();
        ASSERT_NE (input, nullptr) << "the schematic has no analogue input module";

        // The device's schematic in its child panel, as a double-click on the device opens it
        // (the wall I/O boxes open their page instead, so their schematic is asked for directly).
        panel->XeditContainerRequest (deviceID, QueltaContainerComponentTypeProject, device, 0);
        auto* schematicPanel = panel->XgetChildEditorPanel (deviceID);
        ASSERT_NE (schematicPanel, nullptr) << xlastBox (boxes);
        auto* schematicEditor = dynamic_cast<XSchematicEditor*> (schematicPanel->XgetEditor());
        ASSERT_NE (schematicEditor, nullptr);
        EXPECT_EQ (schematicPanel->XgetAssociatedDevice(), C_mappedDevice);

        // A double-click on the analogue input opens its own page, which ends with the button.
        auto* twin = dynamic_cast<XGUISizableComponent*> (schematicEditor->XgetChildComponent (input->componentID));
        ASSERT_NE (twin, nullptr);
        schematicEditor->XguiComponentDoubleClickRequestHandler (twin);
        auto* inputPanel = schematicPanel->XgetChildControlPanel (input->componentID);
        ASSERT_NE (inputPanel, nullptr) << xlastBox (boxes);
        auto* inputPage = xpageOf (inputPanel);
        ASSERT_NE (inputPage, nullptr);
        XDrawingPageButtonComponent* button = nullptr;

        for (auto* object : inputPage->XgetChildren())
            if (auto* b = dynamic_cast<XDrawingPageButtonComponent*> (object))
                button = b;

        ASSERT_NE (button, nullptr) << "the analogue input's page has no mic/line-pre button";
        EXPECT_EQ (button->buttonLabel, juce::String ("Mic/Line Pre"));

        // Pressing it: the page's display asks the schematic's panel for the page it names.
        inputPanel->XgetDisplay()->XpageButtonPressedHandler (button->pageName);
        auto* micPre = schematicPanel->XgetChildControlPanel (schematic->cpuModule->componentID);
        ASSERT_NE (micPre, nullptr) << "no mic/line-pre panel: " << xlastBox (boxes) << "\n" << log.XgetText();
        EXPECT_TRUE (boxes.shown.empty()) << xlastBox (boxes);
        EXPECT_EQ (micPre->XgetTitleBar()->XgetTitle(), juce::String ("Mic/Line Pre Control Panel"));
        EXPECT_FALSE (micPre->XisHidden());
        EXPECT_EQ (micPre->XgetAssociatedDevice(), C_mappedDevice) << "online it follows the device";
        auto* page = xpageOf (micPre);
        ASSERT_NE (page, nullptr);
        xexpectBoundTo (*page, *schematic, deviceID);
        pagesSeen.insert (m.panelName);

        if (::testing::Test::HasFailure())
            break;
    }

    EXPECT_EQ (pagesSeen, (std::set<juce::String> { "Virentol_16HW", "Devozi_HW", "Kemo_HW" }));
}

TEST_F (MicPrePanel, ADoubleClickOnAWallIOBoxOrTheAmplifierOpensItsMicPrePageBoundToIt)
{
    for (const auto& m : C_models)
    {
        if (! m.openedFromDevice)
            continue;

        SCOPED_TRACE ("model " + std::to_string (m.definitionID));
        auto* device = xopenProjectWith (m.definitionID);
        ASSERT_NE (device, nullptr);
        ASSERT_NE (dynamic_cast<XDevoziKPLIODevice*> (device), nullptr);
        auto* schematic = dynamic_cast<XSchematicContainer*> (device->XgetChildren().getFirst());
        ASSERT_NE (schematic, nullptr);

        auto* twin = dynamic_cast<XGUISizableComponent*> (editor->XgetChildComponent (deviceID));
        ASSERT_NE (twin, nullptr);
        editor->XguiComponentDoubleClickRequestHandler (twin);

        auto* child = panel->XgetChildControlPanel (deviceID);
        ASSERT_NE (child, nullptr) << "no panel: " << xlastBox (boxes) << "\n" << log.XgetText();
        EXPECT_TRUE (boxes.shown.empty()) << xlastBox (boxes);
        EXPECT_EQ (child->XgetTitleBar()->XgetTitle(), juce::String ("Stage Box"));
        EXPECT_EQ (child->XgetAssociatedDevice(), C_mappedDevice) << "online it follows the device";
        auto* page = xpageOf (child);
        ASSERT_NE (page, nullptr);
        EXPECT_EQ (page->containerWidth > 0, true);
        xexpectBoundTo (*page, *schematic, deviceID);

        // A second double-click shows the same panel again.
        editor->XguiComponentDoubleClickRequestHandler (twin);
        EXPECT_EQ (panel->XgetChildControlPanel (deviceID), child);
        EXPECT_EQ (panel->openChildCount, 2);

        if (::testing::Test::HasFailure())
            break;
    }
}

// Every card a user can put in a slot of a card-based processor and that holds values opens its
// parameter page by a double-click in the schematic, bound to the card's own values.
TEST_F (MicPrePanel, ADoubleClickOnACardThatHoldsValuesOpensItsPageBoundToTheCard)
{
    constexpr int C_cardProcessor = 701008;     // eight configurable slots
    auto* definition = dynamic_cast<const XCardBasedDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_cardProcessor));
    ASSERT_NE (definition, nullptr);
    const auto& choices = definition->XgetSlotChoices (0, 0);
    juce::StringArray opened;

    for (int i = 0; i < choices.names.size(); ++i)
    {
        if (choices.names[i].isEmpty())
            continue;

        SCOPED_TRACE (choices.names[i].toStdString());
        auto* device = dynamic_cast<XDevoziDSPDevice*> (xopenProjectWith (C_cardProcessor));
        ASSERT_NE (device, nullptr);
        auto* schematic = device->XgetSchematic();
        ASSERT_NE (schematic, nullptr);
        const auto before = schematic->XgetCardModules();
        juce::var choice (choices.texts[i]);
        device->XupdatePropertyAttributes (QueltaPropertyIDCardSlot1, choice);
        XDSPModuleComponent* card = nullptr;

        for (auto* c : schematic->XgetCardModules())
            if (! before.contains (c))
                card = dynamic_cast<XDSPModuleComponent*> (c);

        ASSERT_NE (card, nullptr) << "no block for the card";

        if (card->currentValues == nullptr || card->currentValues->XgetKeys().isEmpty())
            continue;

        panel->XeditContainerRequest (deviceID, QueltaContainerComponentTypeProject, device, 0);
        auto* schematicPanel = panel->XgetChildEditorPanel (deviceID);
        ASSERT_NE (schematicPanel, nullptr);
        auto* schematicEditor = dynamic_cast<XSchematicEditor*> (schematicPanel->XgetEditor());
        ASSERT_NE (schematicEditor, nullptr);
        auto* twin = dynamic_cast<XGUISizableComponent*> (schematicEditor->XgetChildComponent (card->componentID));
        ASSERT_NE (twin, nullptr);
        schematicEditor->XguiComponentDoubleClickRequestHandler (twin);

        auto* child = schematicPanel->XgetChildControlPanel (card->componentID);
        ASSERT_NE (child, nullptr) << "no page for the card " << card->XgetModuleDefinitionName() << ": " << xlastBox (boxes);
        auto* page = xpageOf (child);
        ASSERT_NE (page, nullptr);
        std::set<int> reached;

        for (auto* object : page->XgetChildren())
            if (auto* control = dynamic_cast<XControlBaseComponent*> (object))
            {
                ASSERT_FALSE (control->dspParameters.isEmpty());
                auto* identity = control->dspParameters.getFirst();
                EXPECT_EQ (identity->XgetModuleDefinitionName(), card->XgetModuleDefinitionName());
                EXPECT_EQ (identity->XgetDeviceProjectPermID(), deviceID);
                EXPECT_TRUE (card->currentValues->XhasKey (identity->XgenerateParamKey()))
                    << "parameter " << (int) identity->XgetDSPParamID() << " channel " << (int) identity->XgetDSPChannelID();
                reached.insert (identity->XgenerateParamKey());
            }

        EXPECT_EQ (reached.size(), (size_t) card->currentValues->XgetKeys().size()) << "a value of the card has no control";
        opened.addIfNotAlreadyThere (card->XgetModuleDefinitionName());

        if (::testing::Test::HasFailure())
            break;
    }

    EXPECT_FALSE (opened.isEmpty()) << "no card with values among the processor's choices";
    RecordProperty ("cards", opened.joinIntoString (" ").toStdString());
}
