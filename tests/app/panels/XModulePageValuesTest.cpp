#include <gtest/gtest.h>

#include "app/panels/XControlPanel.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/panel/XControlDisplay.h"
#include "editors/project/XProjectEditor.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/ctl/base/XCTLModuleComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/identities/parameter/XDSPParameterID.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/TestEnvironment.h"

// The parameter page of a compressor in a Devozi processor and of a logic timer of the project's
// control logic, opened as a double-click on the module opens it: a control turned on the page
// sets the module's value offline, and the value is in the project that is saved and opened again.

using namespace HVTest;

namespace
{
    constexpr int C_compressor = 8, C_logicTimer = 800105, C_devoziProcessor = 701001;
    constexpr int C_threshold = 0, C_triggerTime = 2;

    /** The first control of a panel's page bound to that parameter of the module. */
    XControlBaseComponent* xcontrolFor (XControlPanel* panel, int parameter)
    {
        if (panel == nullptr || panel->XgetDisplay() == nullptr)
            return nullptr;

        auto* page = dynamic_cast<XExpandableControlPanelContainer*> (panel->XgetDisplay()->XgetDataContainer());

        if (page == nullptr)
            return nullptr;

        for (auto* child : page->XgetChildren())
            if (auto* control = dynamic_cast<XControlBaseComponent*> (child))
                if (! control->dspParameters.isEmpty() && (int) control->dspParameters.getFirst()->XgetDSPParamID() == parameter)
                    return control;

        return nullptr;
    }

    juce::var xvalueOf (XCompilableComponent* module, int key)
    {
        if (module == nullptr || module->currentValues == nullptr)
            return {};

        auto* value = module->currentValues->XgetValue (key);
        return value != nullptr ? value->value : juce::var();
    }

    XDSPModuleComponent* xcompressorOf (XProjectContainer& project)
    {
        for (auto* child : project.XgetChildren())
            if (auto* device = dynamic_cast<XDevoziDSPDevice*> (child); device != nullptr && device->XgetSchematic() != nullptr)
                for (auto* module : device->XgetSchematic()->XgetAllModules())
                    if (module->XgetModuleDefinitionName() == "Comp___0")
                        return module;

        return nullptr;
    }

    XCTLModuleComponent* xtimerOf (XProjectContainer& project)
    {
        if (auto* logic = project.XgetControlSchematic())
            for (auto* child : logic->XgetChildren())
                if (auto* block = dynamic_cast<XCTLModuleComponent*> (child); block != nullptr && block->XgetModuleDefinitionName() == "LTIMER_C")
                    return block;

        return nullptr;
    }
}

TEST (ModulePageValues, ACompressorAndALogicTimerSetFromTheirPagesKeepTheirValuesThroughSaveAndOpen)
{
    XLogCapture log { "module-page-values" };
    XScriptedMessageBox boxes;
    XSystemSetting::XensureInitialized();
    XGUIConstant::XinitializeConstant();
    XDefinitionLibraryManager::XcleanupLibraries();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

    std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    ASSERT_NE (project, nullptr);
    auto element = juce::parseXML (juce::String ("<PROJECT DEF_ID=\"130001\"><CTL_SCHEMATIC DEF_ID=\"130022\"><COMPONENT DEF_ID=\"")
                                   + juce::String (C_logicTimer) + "\" COMP_ID=\"7\" NAME=\"Timer\"/></CTL_SCHEMATIC></PROJECT>");
    ASSERT_TRUE (project->XloadXML (element.get()));

    auto* device = dynamic_cast<XDevoziDSPDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) C_devoziProcessor, project.get(), nullptr));
    ASSERT_NE (device, nullptr);
    ASSERT_TRUE (device->XcreateDefaultChild());
    project->XaddChild (device);
    auto* schematic = device->XgetSchematic();
    ASSERT_NE (schematic, nullptr);

    auto* compressor = dynamic_cast<XDSPModuleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) C_compressor, schematic, nullptr));
    ASSERT_NE (compressor, nullptr);
    compressor->dspType = 1;
    compressor->numInGroups = 2;
    compressor->XreConstructIOPointsFromDefinition();
    compressor->XsetName ("Compressor 1");
    schematic->XaddChild (compressor);
    compressor->xreGenerateCurrentValueList (true, false, 0);
    auto* timer = xtimerOf (*project);
    ASSERT_NE (timer, nullptr);
    timer->xreGenerateCurrentValueList (true, false, 0);

    // The editor panel the project is designed in, offline.
    juce::Component host;
    host.setBounds (0, 0, 1604, 1000);
    auto panel = std::make_unique<XProjectEditorPanel>();
    host.addAndMakeVisible (*panel);
    panel->setBounds (0, 0, 1600, 1000);
    auto* editor = dynamic_cast<XProjectEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr,
                                                                              static_cast<XBaseContainer*> (project.get())));
    ASSERT_NE (editor, nullptr);
    panel->XsetEditor (editor);

    panel->XeditDSPParameterRequest (compressor->componentID, compressor);
    panel->XeditCTLParameterRequest (timer->componentID, timer);
    EXPECT_TRUE (boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown.back().message);

    auto* threshold = xcontrolFor (panel->XgetChildControlPanel (compressor->componentID), C_threshold);
    auto* triggerTime = xcontrolFor (panel->XgetChildControlPanel (timer->componentID), C_triggerTime);
    ASSERT_NE (threshold, nullptr) << "the compressor's page has no threshold control";
    ASSERT_NE (triggerTime, nullptr) << "the logic timer's page has no trigger time control";

    const int thresholdKey = threshold->dspParameters.getFirst()->XgenerateParamKey();
    const int triggerKey = triggerTime->dspParameters.getFirst()->XgenerateParamKey();
    const auto thresholdBefore = xvalueOf (compressor, thresholdKey);
    const auto triggerBefore = xvalueOf (timer, triggerKey);
    ASSERT_FALSE (thresholdBefore.isVoid());
    ASSERT_FALSE (triggerBefore.isVoid());

    // Typed into the page's controls: a -40 dB threshold and a 5 s trigger time.
    auto* thresholdDial = dynamic_cast<XControlDialComponent*> (threshold);
    auto* triggerDial = dynamic_cast<XControlDialComponent*> (triggerTime);
    ASSERT_NE (thresholdDial, nullptr);
    ASSERT_NE (triggerDial, nullptr);
    thresholdDial->XupdateNetworkDSPValue (thresholdDial->XconvertDisplayDoubleToDisplayRawValue (-40.0));
    triggerDial->XupdateNetworkDSPValue (triggerDial->XconvertDisplayDoubleToDisplayRawValue (5.0));
    const auto thresholdSet = xvalueOf (compressor, thresholdKey);
    const auto triggerSet = xvalueOf (timer, triggerKey);
    EXPECT_EQ ((int) thresholdSet, -40000) << "the page did not set the compressor (" << (int) thresholdBefore << " before)";
    EXPECT_EQ ((int) triggerSet, 5000) << "the page did not set the timer (" << (int) triggerBefore << " before)";

    const auto target = XmakeScratchFolder ("module-page-values").getChildFile ("pages.pjxml");
    ASSERT_TRUE (project->XsaveProjectXML (target));
    panel.reset();

    std::unique_ptr<XProjectContainer> reopened (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    ASSERT_NE (reopened, nullptr);
    ASSERT_TRUE (reopened->XloadProjectXML (target.getFullPathName()));
    auto* compressorAgain = xcompressorOf (*reopened);
    auto* timerAgain = xtimerOf (*reopened);
    ASSERT_NE (compressorAgain, nullptr);
    ASSERT_NE (timerAgain, nullptr);
    EXPECT_EQ ((int) xvalueOf (compressorAgain, thresholdKey), (int) thresholdSet);
    EXPECT_EQ ((int) xvalueOf (timerAgain, triggerKey), (int) triggerSet);

    reopened.reset();
    project.reset();
    XDefinitionLibraryManager::XcleanupLibraries();
}
