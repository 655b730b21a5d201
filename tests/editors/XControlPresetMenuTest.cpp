#include "editors/support/XEditorTestSupport.h"

#include "editors/panel/XControlPanelEditor.h"
#include "gui/controls/XGUIControlComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/XControlTestSupport.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/project/XProjectPresetContainer.h"

// The preset entries of a control's menu on a panel being designed: the control's values go
// into its module's preset through the panel's display, and come out again.

using namespace HVTest;

namespace
{
    constexpr int C_dial = 112000;
    constexpr int C_panelObjectType = 130020;
    constexpr int C_gainsModule = 20;

    class ControlPresetMenu : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XaddDefinition<XControlDefinition> ("<DEFINITION ID=\"112000\" NAME=\"Dial\" DESC=\"Dial\"/>");
            XaddModule (C_gainsModule, "Gains", Xparameter (0, "MODULE", "D_MIN=\"-100\" D_MAX=\"100\" DEFAULT=\"0\"")
                                                + Xparameter (1, "MODULE", "D_MIN=\"0\" D_MAX=\"255\" DEFAULT=\"10\""));

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) C_projectObjectID, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
            ASSERT_TRUE (project->XgetPresetContainer()->XaddProjectPresetData (3, "Three", false));

            module.reset (dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) C_gainsModule, project.get(), nullptr)));
            ASSERT_NE (module, nullptr);
            module->XreConstructIOPointsFromDefinition();
            module->xreGenerateCurrentValueList (true, false, 0);
            ASSERT_TRUE (module->XsetCurrentValue (3, 255, 0, 0, juce::var (-20)));
            ASSERT_TRUE (module->XsetCurrentValue (3, 255, 0, 1, juce::var (42)));

            panel.reset (dynamic_cast<XControlPanelContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) C_panelObjectType, nullptr, nullptr)));
            ASSERT_NE (panel, nullptr);
            editor = std::make_unique<XControlPanelEditor> (panel.get());
            editor->XsetContainerSize (800, 600);
            editor->XinstantiateContainerGUIComponent();
            editor->XaddDisplayListener (&panelListener);

            // A dial bound to the module's parameter 1, offline, and selected (as a right press makes it).
            auto dial = XBaseObject::XcreateObjectOfClass<XControlBaseComponent> ((QueltaObjectID) C_dial, panel.get(), nullptr);
            ASSERT_NE (dial, nullptr);
            control = dial.get();
            ASSERT_TRUE (editor->XdropOrPasteComponentToContainer (dial.release()));
            ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
            control->valueMode = 0;
            control->xattachOfflineDSPModule (module.get());
            view = dynamic_cast<XGUIControlComponent*> (editor->XgetChildComponent (control->componentID));
            ASSERT_NE (view, nullptr);
            editor->XguiComponentSingleSelectRequestHandler (view);
            project->modified = false;
        }

        void TearDown() override
        {
            if (editor != nullptr)
                editor->XremoveDisplayListener (&panelListener);

            editor.reset();
            panel.reset();
            module.reset();
            project.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        static int xkey (int p)   { return XModuleValue::XpackKey (3, 255, 0, (juce::uint8) p); }

        XRecordingDisplayListener panelListener;
        std::unique_ptr<XProjectContainer> project;
        std::unique_ptr<XDSPCompilableComponent> module;
        std::unique_ptr<XControlPanelContainer> panel;
        std::unique_ptr<XControlPanelEditor> editor;
        XControlBaseComponent* control = nullptr;
        XGUIControlComponent* view = nullptr;
    };
}

TEST_F (ControlPresetMenu, SavingToAPresetWritesTheControlsValueIntoTheModulesPreset)
{
    view->XperformPopupAction (XGUIControlComponent::C_itemFirstPreset + 3);

    auto* preset = module->XgetPreset (3);
    ASSERT_NE (preset, nullptr) << "the preset was not written";
    ASSERT_NE (preset->XgetValue (xkey (1)), nullptr);
    EXPECT_EQ ((int) preset->XgetValue (xkey (1))->value, 42);
    EXPECT_EQ (preset->XgetValue (xkey (0)), nullptr) << "parameter 0 is not bound to the dial";
    EXPECT_EQ (panelListener.presets, juce::Array<int> ({ 3 }));
    EXPECT_TRUE (project->modified);

    // The menu now ticks preset 3, and removing from the current preset takes the value out.
    EXPECT_TRUE (control->XhasPresetDefined (3));
    project->XgetPresetContainer()->lastOfflinePreset = 3;
    project->modified = false;
    view->XperformPopupAction (XGUIControlComponent::C_itemRemoveFromPreset);

    EXPECT_EQ (module->XgetPreset (3), nullptr) << "the preset held only the dial's value";
    EXPECT_FALSE (control->XhasPresetDefined (3));
    EXPECT_EQ (panelListener.presets, juce::Array<int> ({ 3, 3 }));
    EXPECT_TRUE (project->modified);
}

TEST_F (ControlPresetMenu, ANewPresetsNumberFromTheDialogReceivesTheValue)
{
    // The "Create New Preset ..." dialog answers the new preset's number.
    view->XmodalDialogResultCallback (XGUIControlComponent::C_dialogNewPreset, 17);

    auto* preset = module->XgetPreset (17);
    ASSERT_NE (preset, nullptr);
    ASSERT_NE (preset->XgetValue (xkey (1)), nullptr);
    EXPECT_EQ ((int) preset->XgetValue (xkey (1))->value, 42);
}

TEST_F (ControlPresetMenu, AParameterThatTakesNoPresetLeavesModuleAndProjectUnchanged)
{
    ASSERT_NE (control->parameterDefinition, nullptr);
    control->parameterDefinition->noPreset = true;
    view->XperformPopupAction (XGUIControlComponent::C_itemFirstPreset + 3);
    EXPECT_EQ (module->XgetPreset (3), nullptr);
    EXPECT_FALSE (project->modified) << "nothing was written: the project is left as it was";

    // Nor does removing what is not there mark the project.
    project->XgetPresetContainer()->lastOfflinePreset = 3;
    view->XperformPopupAction (XGUIControlComponent::C_itemRemoveFromPreset);
    EXPECT_FALSE (project->modified);
}
