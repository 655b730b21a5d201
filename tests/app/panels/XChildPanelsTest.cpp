#include <gtest/gtest.h>

#include "app/panels/XComponentSelectionPanel.h"
#include "app/panels/XControlPanel.h"
#include "app/panels/XObjectPropertyPanel.h"
#include "editors/palette/XComponentSelectionDisplay.h"
#include "app/panels/XMultiPageEditorPanel.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/project/XProjectEditor.h"
#include "editors/tables/XSchedulerEditor.h"
#include "foundation/XSystemSetting.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/titlebar/XProjectTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "gui/devices/XDevoziDSPDeviceGUIComponent.h"
#include "gui/dialogs/XAsyncCANPanelConfigDialog.h"
#include "gui/controls/XGUIControlCTLTextEditorComponent.h"
#include "gui/dialogs/XAsyncControlPageSizeDialog.h"
#include "gui/dialogs/XAsyncUserInputDialog.h"
#include "gui/controls/XGUIControlComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/ctl/base/XCTLModuleComponent.h"
#include "model/controls/text/XControlCTLTextEditorComponent.h"
#include "model/core/components/XContainerEditingAttributes.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/devices/XVirentolPCDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/parameter/XDSPParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/thirdparty/XDSP3rdPartyConfigData.h"
#include "model/dsp/thirdparty/XDSP3rdPartyControlList.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/panels/XCANControllerContainer.h"
#include "model/panels/XControlPanelCANContainer.h"
#include "model/panels/XDevoziControlPanelContainer.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"

// The child panels of an editor panel: container editors found again by key, module parameter
// panels from the embedded pages, device resource and mic/line-pre panels, tiling, the
// multi-page editor panel's page operations and the control panels' pages.

using namespace HVTest;

namespace
{
    /** Records the dialogs a panel opens instead of showing them. */
    struct XRecordedDialogs
    {
        XRecordedDialogs()
        {
            XModalDialog::XsetPresenter ([this] (juce::Component* content, const juce::String& title, bool, bool, int type)
            {
                shown.push_back ({ content, title, type });
            });
        }

        ~XRecordedDialogs() { XModalDialog::XsetPresenter (nullptr); }

        struct Shown { juce::Component* content; juce::String title; int type; };
        std::vector<Shown> shown;
    };

    class ChildPanels : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
            host.setBounds (0, 0, 1004, 800);
            panel = std::make_unique<XProjectEditorPanel>();
            host.addAndMakeVisible (*panel);
            panel->setBounds (0, 0, 1000, 800);
            editor = dynamic_cast<XProjectEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr,
                                                                                static_cast<XBaseContainer*> (project.get())));
            ASSERT_NE (editor, nullptr);
            panel->XsetEditor (editor);
        }

        void TearDown() override
        {
            panel.reset();
            XAsyncCANPanelConfigDialog::XdeleteInstance();
            XAsyncControlPageSizeDialog::XdeleteInstance();
            XAsyncUserInputDialog::XdeleteInstance();
            modules.clear();
            containers.clear();
            project.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** A CAN controller with n panels: a container whose editors come as pages. */
        XCANControllerContainer* xcontroller (int panels, int width = 500, int height = 600)
        {
            auto controller = XBaseObject::XcreateObjectOfClass<XCANControllerContainer> ((QueltaObjectID) 130025, nullptr, nullptr);
            EXPECT_NE (controller, nullptr);

            for (int i = 0; i < panels; ++i)
                EXPECT_NE (controller->XcreateSpecificChild ("CAN_B4_xml", "P" + juce::String (i), (juce::uint8) i), nullptr);

            controller->containerWidth = width;
            controller->containerHeight = height;
            auto* raw = controller.get();
            containers.emplace_back (controller.release());
            return raw;
        }

        /** A catalogue module (5 gain, 10 matrix, 11 PEQ) with its points from the definition. */
        XDSPModuleComponent* xmodule (int definitionID, int dspType = 0)
        {
            auto* module = dynamic_cast<XDSPModuleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) definitionID, nullptr, nullptr));
            EXPECT_NE (module, nullptr) << definitionID;

            if (module == nullptr)
                return nullptr;

            module->XreConstructIOPointsFromDefinition();
            module->dspType = dspType;
            module->XsetName ("Module " + juce::String (definitionID));
            modules.emplace_back (module);
            return module;
        }

        juce::String xlastBox() const { return boxes.shown.empty() ? juce::String() : boxes.shown.back().message; }

        juce::Component host;
        XLogCapture log { "child-panels" };
        XScriptedMessageBox boxes;
        std::unique_ptr<XProjectContainer> project;
        std::unique_ptr<XProjectEditorPanel> panel;
        XProjectEditor* editor = nullptr;
        std::vector<std::unique_ptr<XBaseObject>> containers;
        std::vector<std::unique_ptr<XDSPModuleComponent>> modules;
    };
}

//==============================================================================
// Child editor panels

TEST_F (ChildPanels, AContainerRequestedTwiceGivesOnePanelCountsTwiceAndOneCloseLowersOnce)
{
    auto* controller = xcontroller (2);
    panel->XeditContainerRequest (7, QueltaContainerComponentTypeProject, controller, 0);
    auto* child = panel->XgetChildEditorPanel (7);
    ASSERT_NE (child, nullptr);
    EXPECT_NE (dynamic_cast<XMultiPageEditorPanel*> (child), nullptr) << "a CAN controller's editors are pages";

    panel->XeditContainerRequest (7, QueltaContainerComponentTypeProject, controller, 0);
    EXPECT_EQ (panel->XgetChildEditorPanel (7), child) << "the same panel again";
    EXPECT_EQ (panel->XgetChildPanels().size(), 1);
    EXPECT_EQ (panel->openChildCount, 2);

    panel->XpanelCloseHandler (child);
    EXPECT_TRUE (child->XisHidden());
    EXPECT_EQ (panel->openChildCount, 1);
    panel->XpanelCloseHandler (child);
    panel->XpanelCloseHandler (child);
    EXPECT_EQ (panel->openChildCount, 0) << "never below 0";

    panel->XeditContainerRequest (7, QueltaContainerComponentTypeProject, controller, 0);
    EXPECT_FALSE (child->XisHidden()) << "a closed panel comes back";
}

TEST_F (ChildPanels, ThePaletteFollowsTheEditorThatOpensAndTheOneLeftWhenItCloses)
{
    XBaseEditor::XinstallSidePanelDisplays (&XObjectPropertyPanel::XgetInstance().XgetDisplay(),
                                            XComponentSelectionPanel::XgetInstance().XgetDisplay());
    auto* palette = XComponentSelectionPanel::XgetInstance().XgetDisplay();
    editor->xupdatePropertyEditor (true);
    const auto projectTree = palette->XgetSelectionTree();
    EXPECT_EQ ((int) projectTree, (int) project->containerKind);

    auto* controller = xcontroller (1);
    panel->XeditContainerRequest (7, QueltaContainerComponentTypeProject, controller, 0);
    auto* child = panel->XgetChildEditorPanel (7);
    ASSERT_NE (child, nullptr);
    auto* pages = dynamic_cast<XMultiPageEditorPanel*> (child);
    ASSERT_NE (pages, nullptr);
    auto* page = pages->XgetPageEditor (pages->XgetCurrentPage());
    ASSERT_NE (page, nullptr) << "current page " << pages->XgetCurrentPage() << " shown " << (int) child->XisShownWithAncestors();
    ASSERT_NE ((int) page->XgetDataContainer()->containerKind, (int) projectTree) << "the fixture needs two palettes";
    EXPECT_EQ ((int) palette->XgetSelectionTree(), (int) page->XgetDataContainer()->containerKind) << "the opened editor's palette at once";

    panel->XpanelCloseHandler (child);
    EXPECT_EQ (palette->XgetSelectionTree(), projectTree) << "closed: the drawing left in front gives the palette";

    XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);
    XObjectPropertyPanel::XdeleteInstance();
    XComponentSelectionPanel::XdeleteInstance();
}

TEST_F (ChildPanels, TheProcessorsSchedulerButtonOpensTheProjectScheduleEditor)
{
    auto device = XBaseObject::XcreateObjectOfClass<XDevoziDSPDevice> ((QueltaObjectID) 701008, project.get(), nullptr);
    ASSERT_NE (device, nullptr);
    device->schedulerEnabled = true;
    auto* processor = device.get();
    project->XaddChild (device.release());
    auto* block = dynamic_cast<XDevoziDSPDeviceGUIComponent*> (editor->XgetTwinOf (processor->componentID));
    ASSERT_NE (block, nullptr);
    block->XobtainDataFromModel();

    block->buttonClicked (&block->buttons[XDevoziDSPDeviceGUIComponent::scheduler]);
    auto* child = panel->XgetChildEditorPanel (65535);
    ASSERT_NE (child, nullptr);
    auto* schedule = dynamic_cast<XSchedulerEditor*> (child->XgetEditor());
    ASSERT_NE (schedule, nullptr) << "the schedule table, not a console device";
    EXPECT_EQ (schedule->XgetDataContainer(), static_cast<XBaseContainer*> (project->XgetScheduleContainer()));
    EXPECT_TRUE (log.XcontainsLine ("XEditorPanel: shows the child panel \"Project Schedule Editor\""));

    // The menu entry reaches the same panel.
    panel->XpanelCloseHandler (child);
    block->XperformPopupAction (XDevoziDSPDeviceGUIComponent::C_schedulerItemID);
    EXPECT_EQ (panel->XgetChildEditorPanel (65535), child);
    EXPECT_FALSE (child->XisHidden());
}

TEST_F (ChildPanels, ANewChildPanelIsSizedFromItsContainer)
{
    struct Case { int w, h; juce::Point<int> expected; };
    const Case cases[] { { 500, 600, { 400, 400 } }, { 200, 150, { 220, 150 } }, { 380, 400, { 400, 400 } } };

    for (const auto& c : cases)
        EXPECT_EQ (XEditorPanel::XchildPanelSize (c.w, c.h), c.expected) << c.w << " x " << c.h;

    // Through a request: the attributes made for the container hold the size and the place
    // 30 pixels right of and below the container's own position (10, 10 for a container
    // without one), below the project title bar.
    auto* big = xcontroller (1, 500, 600);
    panel->XeditContainerRequest (1, QueltaContainerComponentTypeProject, big, 0);
    auto* attributes = big->XgetEditingAttributes();
    ASSERT_NE (attributes, nullptr);
    EXPECT_EQ (attributes->editorWidth, 400);
    EXPECT_EQ (attributes->editorHeight, 400);
    EXPECT_EQ (panel->XgetChildEditorPanel (1)->getBounds(), juce::Rectangle<int> (attributes->editorX, attributes->editorY, 400, 400));

    auto* small = xcontroller (1, 200, 150);
    panel->XeditContainerRequest (2, QueltaContainerComponentTypeProject, small, 0);
    EXPECT_EQ (panel->XgetChildEditorPanel (2)->getWidth(), 220);
    EXPECT_EQ (panel->XgetChildEditorPanel (2)->getHeight(), 150);
}

TEST_F (ChildPanels, RemovalDeletesThePanelOfEitherKeyAndLogsWhenThereIsNone)
{
    auto* controller = xcontroller (1);
    panel->XeditContainerRequest (3, QueltaContainerComponentTypeDevoziDevice, controller, 0);
    ASSERT_NE (panel->XgetChildEditorPanel (3 + 0x10000), nullptr);
    EXPECT_EQ (panel->XgetChildEditorPanel (3), nullptr) << "the type is part of the key";

    panel->XeditComponentRemoveRequest (3);
    EXPECT_EQ (panel->XgetChildEditorPanel (3 + 0x10000), nullptr);
    EXPECT_TRUE (panel->XgetChildPanels().isEmpty());

    panel->XeditComponentRemoveRequest (99);
    EXPECT_TRUE (log.XcontainsLine ("XEditorPanel::XeditComponentRemoveRequest: component editing panel not found. ID:99"));

    panel->XeditContainerRequest (4, QueltaContainerComponentTypeProject, nullptr, 0);
    EXPECT_TRUE (log.XcontainsLine ("XEditorPanel::XeditContainerRequest: Cannot edit child container component."));
    panel->XeditDeviceControlContainerRequest (4, nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XEditorPanel::XeditDeviceControlContainerRequest: Cannot edit Device component."));
    EXPECT_EQ (panel->openChildCount, 1) << "refused requests count nothing";
}

//==============================================================================
// Module parameter panels

TEST_F (ChildPanels, EachAuthoredModulePageOpensAsAParameterPanelWithItsControls)
{
    struct Case { int definition; int minimumControls; };
    // gain, matrix mixer, parametric EQ, analogue input and output
    const Case cases[] { { 5, 1 }, { 10, 3 }, { 11, 5 }, { 3, 3 }, { 4, 3 } };
    unsigned short id = 20;

    for (const auto& c : cases)
    {
        auto* module = xmodule (c.definition);
        ASSERT_NE (module, nullptr);
        panel->XeditDSPParameterRequest (id, module);
        auto* child = panel->XgetChildControlPanel (id);
        ASSERT_NE (child, nullptr) << c.definition;
        ASSERT_NE (child->XgetDisplay(), nullptr);
        auto* page = dynamic_cast<XExpandableControlPanelContainer*> (child->XgetDisplay()->XgetDataContainer());
        ASSERT_NE (page, nullptr);
        EXPECT_GE (page->XgetChildren().size(), c.minimumControls) << c.definition;
        EXPECT_EQ (page->modules.getFirst(), module);
        EXPECT_EQ (child->XgetTitleBar()->XgetTitle(), module->name);
        EXPECT_FALSE (child->XisHidden());
        ++id;
    }

    EXPECT_TRUE (boxes.shown.empty()) << xlastBox();
    EXPECT_EQ (panel->openChildCount, 5);
}

TEST_F (ChildPanels, AVirentolProcessorsAnalogModulesOpenWithAGainFaderBoundToEachChannel)
{
    // The fixed schematic of a 16 x 16 Virentol processor: a double-click on "Analog In" or
    // "Analog Out" asks for the module's page, whose faders are the channels' gains.
    auto* device = dynamic_cast<XVirentolDSPDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) 700002, project.get(), nullptr));
    ASSERT_NE (device, nullptr);
    ASSERT_TRUE (device->XcreateDefaultChild());
    project->XaddChild (device);

    struct Case { const char* module; const char* definition; };
    const Case cases[] { { "Analog In", "InAnlg_0" }, { "Analog Out", "OutAnlg0" } };
    unsigned short id = 80;

    for (const auto& c : cases)
    {
        XDSPModuleComponent* module = nullptr;

        for (auto* candidate : device->XgetSchematic()->XgetAllModules())
            if (candidate->name == c.module)
                module = candidate;

        ASSERT_NE (module, nullptr) << c.module;
        panel->XeditDSPParameterRequest (id, module);
        auto* child = panel->XgetChildControlPanel (id);
        ASSERT_NE (child, nullptr) << c.module << ": " << xlastBox();
        EXPECT_EQ (child->XgetTitleBar()->XgetTitle(), c.module);
        auto* page = dynamic_cast<XExpandableControlPanelContainer*> (child->XgetDisplay()->XgetDataContainer());
        ASSERT_NE (page, nullptr);

        juce::Array<int> gainChannels;

        for (auto* object : page->XgetChildren())
        {
            auto* fader = dynamic_cast<XControlDialComponent*> (object);

            if (fader == nullptr || fader->dspParameters.isEmpty())
                continue;

            auto* parameter = fader->dspParameters.getFirst();
            EXPECT_EQ (parameter->XgetModuleDefinitionName(), c.definition);
            EXPECT_EQ (parameter->XgetDSPParamID(), 0) << "the gain";
            EXPECT_EQ (parameter->XgetModulePermID(), module->componentID);
            EXPECT_EQ (parameter->XgetDeviceProjectPermID(), device->componentID);
            gainChannels.addIfNotAlreadyThere (parameter->XgetDSPChannelID());
        }

        gainChannels.sort();
        ASSERT_EQ (gainChannels.size(), 16) << c.module;
        EXPECT_EQ (gainChannels.getFirst(), 0);
        EXPECT_EQ (gainChannels.getLast(), 15);
        ++id;
    }

    EXPECT_TRUE (boxes.shown.empty()) << xlastBox();
}

TEST_F (ChildPanels, TheLuaScriptPageEditsTheScriptInTheScriptEditorAndShowsTheLogReadOnly)
{
    std::unique_ptr<XCTLModuleComponent> lua (dynamic_cast<XCTLModuleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 800800, nullptr, nullptr)));
    ASSERT_NE (lua, nullptr);
    lua->XreConstructIOPointsFromDefinition();
    lua->XsetName ("Lobby Script");
    lua->xreGenerateCurrentValueList (true, false, 0);
    panel->XeditCTLParameterRequest (40, lua.get());
    auto* child = panel->XgetChildControlPanel (40);
    ASSERT_NE (child, nullptr) << xlastBox();
    auto* display = child->XgetDisplay();
    ASSERT_NE (display, nullptr);
    auto* page = dynamic_cast<XExpandableControlPanelContainer*> (display->XgetDataContainer());
    ASSERT_NE (page, nullptr);

    struct Expected { int parameter; bool editable; };
    const Expected expected[] { { 0, true }, { 2, false } };   // the script body, the debug log

    for (const auto& e : expected)
    {
        SCOPED_TRACE ("parameter " + std::to_string (e.parameter));
        XControlBaseComponent* found = nullptr;

        for (auto* object : page->XgetChildren())
            if (auto* control = dynamic_cast<XControlBaseComponent*> (object))
                if (! control->dspParameters.isEmpty() && (int) control->dspParameters.getFirst()->XgetDSPParamID() == e.parameter)
                    found = control;

        ASSERT_NE (found, nullptr) << "no control for the parameter";
        auto* editorModel = dynamic_cast<XControlCTLTextEditorComponent*> (found);
        ASSERT_NE (editorModel, nullptr) << "a one-line text box, not the script editor";
        EXPECT_EQ (editorModel->loadFromFile, e.editable);
        EXPECT_EQ (editorModel->nonControllable, ! e.editable);
        EXPECT_GE (editorModel->width, 200);
        EXPECT_GE (editorModel->height, 200);

        display->XbuildTwinsIn ({ 0, 0, 5000, 5000 });
        auto* view = dynamic_cast<XGUIControlCTLTextEditorComponent*> (display->XgetTwinOf (found->componentID));
        ASSERT_NE (view, nullptr);
        ASSERT_NE (view->codeEditor, nullptr);
        EXPECT_EQ (view->codeEditor->isEnabled(), e.editable);
        EXPECT_TRUE (view->codeEditor->isVisible());
        EXPECT_EQ (view->codeEditor->getBounds(), e.editable ? juce::Rectangle<int> (2, 37, view->getWidth() - 4, view->getHeight() - 39)
                                                            : juce::Rectangle<int> (2, 2, view->getWidth() - 4, view->getHeight() - 5))
            << "the code editor is laid out in the widget";
        EXPECT_EQ (view->loadButton.isVisible(), e.editable);
        EXPECT_EQ (view->submitButton.isVisible(), e.editable);

        if (e.editable)
        {
            // The block's script, line breaks and all, and each change written back offline.
            EXPECT_TRUE (view->document.getAllContent().contains ("return OutTable, DebugMessage;"));
            EXPECT_GT (view->document.getNumLines(), 5);
            view->document.replaceAllContent ("return {}, 'ok'");
            auto* value = lua->currentValues->XgetValue (found->dspParameters.getFirst()->XgenerateParamKey());
            ASSERT_NE (value, nullptr);
            EXPECT_EQ (value->value.toString(), "return {}, 'ok'");
        }
    }

    panel->XdestroyDSPCTLParameterEditorRequest (40);   // the page goes before its block
}

TEST_F (ChildPanels, AParameterPanelIsFoundAgainReportedOpenOnlyWhenSeenAndDestroyedWithItsPage)
{
    auto* module = xmodule (5);
    panel->XeditDSPParameterRequest (30, module);
    auto* child = panel->XgetChildControlPanel (30);
    ASSERT_NE (child, nullptr);
    panel->XeditDSPParameterRequest (30, module);
    EXPECT_EQ (panel->XgetChildControlPanel (30), child);
    EXPECT_EQ (panel->openChildCount, 2);

    bool opened = false;
    panel->XcheckDSPCTLParameterEditorOpenedRequest (30, opened);
    EXPECT_TRUE (opened);

    panel->XhidePanel();
    panel->XcheckDSPCTLParameterEditorOpenedRequest (30, opened);
    EXPECT_FALSE (opened) << "a hidden parent hides the child";
    panel->XshowPanel();

    panel->XdestroyDSPCTLParameterEditorRequest (30);
    EXPECT_EQ (panel->XgetChildControlPanel (30), nullptr);
    panel->XcheckDSPCTLParameterEditorOpenedRequest (30, opened);
    EXPECT_FALSE (opened);
}

TEST_F (ChildPanels, AModuleWithoutAPageOrNoModuleAtAllShowsLiteral242AndAddsNothing)
{
    auto* withoutPage = xmodule (512);  // logic AND: no values, so no page
    panel->XeditDSPParameterRequest (40, withoutPage);
    EXPECT_EQ (xlastBox(), XLiteral::XgetText (242));
    EXPECT_EQ (panel->XgetChildControlPanel (40), nullptr);
    // The box tells the user; the log notes it below ERROR, as no fault.
    EXPECT_FALSE (log.XcontainsLine ("Cannot Parse XML from resource")) << log.XgetText();
    EXPECT_FALSE (log.XcontainsLine ("ERROR")) << log.XgetText();
    EXPECT_TRUE (log.XcontainsLine ("no parameter page for \"AND____0\""));

    boxes.shown.clear();
    panel->XeditDSPParameterRequest (41, nullptr);
    EXPECT_EQ (xlastBox(), XLiteral::XgetText (242));
    EXPECT_TRUE (log.XcontainsLine ("XEditorPanel::XeditDSPParameterRequest: Cannot edit DSP component."));

    juce::String devozi ("Devozi_HW");
    panel->XeditCTLParameterRequest (42, nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XEditorPanel::XeditCTLParameterRequest: Cannot edit CTL component."));
    panel->XeditDSPMicPreParameterRequest (43, devozi, nullptr, nullptr, nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XEditorPanel::XeditDSPMicPreParameterRequest: Cannot edit DSP component."));
    EXPECT_EQ (panel->openChildCount, 0);
    EXPECT_TRUE (panel->XgetChildPanels().isEmpty());
}

TEST_F (ChildPanels, TheDeviceResourcePageFollowsTheDSPFamilyAndTheMicPrePageBindsAllThreeModules)
{
    struct Case { int dspType; const char* title; };
    const Case cases[] { { 0, "Device Resource" }, { 1, "Device Resource" } };
    unsigned short id = 50;

    for (const auto& c : cases)
    {
        auto* cpu = xmodule (c.dspType == 0 ? 65529 : 65517, c.dspType);
        auto* system = xmodule (c.dspType == 0 ? 65530 : 65518, c.dspType);
        ASSERT_TRUE (cpu != nullptr && system != nullptr);
        panel->XeditSystemMIPsRequest (id, cpu, system);
        auto* child = panel->XgetChildControlPanel (id);
        ASSERT_NE (child, nullptr) << "family " << c.dspType << ": " << xlastBox();
        auto* page = dynamic_cast<XExpandableControlPanelContainer*> (child->XgetDisplay()->XgetDataContainer());
        ASSERT_NE (page, nullptr);
        EXPECT_EQ (page->modules.size(), 2);
        EXPECT_EQ (child->XgetTitleBar()->XgetTitle(), c.title);
        EXPECT_EQ (child->getWidth(), page->containerWidth + 4) << "no attributes: the page's own size at zoom 1";
        ++id;
    }

    // The two mic/line-pre pages of the processors: the Virentol one (family 0) expands again,
    // the Devozi one is built anew on every request.
    auto* virentolInput = xmodule (65531, 0);
    juce::String virentolName ("Virentol_16HW");
    panel->XeditDSPMicPreParameterRequest (59, virentolName, virentolInput, xmodule (65530, 0), xmodule (65531, 0));
    ASSERT_NE (panel->XgetChildControlPanel (59), nullptr) << xlastBox();
    auto* virentolPanel = panel->XgetChildControlPanel (59);
    panel->XeditDSPMicPreParameterRequest (59, virentolName, virentolInput, xmodule (65530, 0), xmodule (65531, 0));
    EXPECT_EQ (panel->XgetChildControlPanel (59), virentolPanel);

    auto* input = xmodule (65519, 1);
    auto* system = xmodule (65518, 1);
    auto* hardware = xmodule (65519, 1);
    juce::String name ("Devozi_HW");
    panel->XeditDSPMicPreParameterRequest (60, name, input, system, hardware);
    auto* micPre = panel->XgetChildControlPanel (60);
    ASSERT_NE (micPre, nullptr) << xlastBox();
    EXPECT_EQ (micPre->XgetTitleBar()->XgetTitle(), "Mic/Line Pre Control Panel");

    // Another family than 0 builds the panel anew on the next request.
    panel->XeditDSPMicPreParameterRequest (60, name, input, system, hardware);
    EXPECT_NE (panel->XgetChildControlPanel (60), nullptr);
    EXPECT_EQ (panel->openChildCount, 6);
}

//==============================================================================
// Tiling

TEST_F (ChildPanels, TheTileButtonShowsForTwoToFourChildrenWhenNoneIsMaximised)
{
    auto* bar = dynamic_cast<XProjectTitleBar*> (panel->XgetTitleBar());
    ASSERT_NE (bar, nullptr);
    const auto shown = [bar] (int id) { auto* b = bar->XgetMemberButton (id); return b != nullptr && b->getParentComponent() == bar; };
    const auto tileShown = [&] { return shown (QueltaTitleBarButtonsTile); };

    for (int count = 1; count <= 5; ++count)
    {
        panel->XeditContainerRequest ((unsigned short) (100 + count), QueltaContainerComponentTypeProject, xcontroller (1, 300, 300), 0);
        EXPECT_EQ (tileShown(), count >= 2 && count <= 4) << count << " open children";
    }

    panel->XpanelCloseHandler (panel->XgetChildEditorPanel (105));
    EXPECT_TRUE (tileShown()) << "four open children";

    panel->XgetChildEditorPanel (101)->XtitleButtonActionHandler (QueltaTitleBarButtonsMaximize);
    panel->XrefreshTileButtons();
    EXPECT_FALSE (tileShown()) << "a maximised child";
    panel->XgetChildEditorPanel (101)->XtitleButtonActionHandler (QueltaTitleBarButtonsResume);
    panel->XrefreshTileButtons();

    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsTile);
    EXPECT_TRUE (shown (QueltaTitleBarButtonsTileResume));
    EXPECT_FALSE (tileShown());
    const auto maximum = panel->XgetChildEditorPanel (101)->XgetMaximumSize();

    for (unsigned short id = 101; id <= 104; ++id)
    {
        auto* child = panel->XgetChildEditorPanel (id);
        EXPECT_TRUE (child->XisTiled()) << id;
        EXPECT_EQ (child->getWidth(), maximum.x / 2) << "a 2 x 2 grid";
        EXPECT_EQ (child->getHeight(), maximum.y / 2);
    }

    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsTileResume);

    for (unsigned short id = 101; id <= 104; ++id)
        EXPECT_FALSE (panel->XgetChildEditorPanel (id)->XisTiled()) << id;

    EXPECT_TRUE (tileShown());
}

//==============================================================================
// Multi-page editor panel

namespace
{
    class MultiPage : public ChildPanels
    {
    protected:
        void SetUp() override
        {
            ChildPanels::SetUp();
            device = XBaseObject::XcreateObjectOfClass<XVirentolPCDevice> ((QueltaObjectID) 700100, nullptr, nullptr);
            ASSERT_NE (device, nullptr);

            while (device->XgetChildren().size() < 5)
                ASSERT_TRUE (device->XcreateDefaultChild());

            int n = 0;

            for (auto* page : device->XgetChildren())
                dynamic_cast<XNamedComponent*> (page)->XreplaceName ("Page " + juce::String (n++));

            panel->XeditContainerRequest (9, QueltaContainerComponentTypeProject, device.get(), 0);
            pages = dynamic_cast<XMultiPageEditorPanel*> (panel->XgetChildEditorPanel (9));
            ASSERT_NE (pages, nullptr);
            ASSERT_EQ (pages->XgetNumPages(), 5);
        }

        void TearDown() override
        {
            panel->XeditComponentRemoveRequest (9);
            device.reset();
            ChildPanels::TearDown();
        }

        juce::String xpageName (int index) const
        {
            auto* editorOfPage = pages->XgetPageEditor (index);
            auto* named = editorOfPage != nullptr ? dynamic_cast<XNamedComponent*> (editorOfPage->XgetDataContainer()) : nullptr;
            return named != nullptr ? named->name : juce::String ("<none>");
        }

        /** The text input dialog the last request showed. */
        XAsyncUserInputDialog* xinput() const
        {
            auto* input = XAsyncUserInputDialog::C_Singleton;
            EXPECT_TRUE (! dialogs.shown.empty() && input != nullptr && dialogs.shown.back().content == input);
            return input;
        }

        /** Answers the last dialog with Ok and the text, as the window would. */
        void xok (const juce::String& text)
        {
            auto* input = xinput();
            ASSERT_NE (input, nullptr);
            input->textField.setText (text, false);
            input->buttonClicked (&input->okButton);
            XModalDialog::XdialogExitCallback (0, dialogs.shown.back().type);
        }

        XRecordedDialogs dialogs;
        std::unique_ptr<XVirentolPCDevice> device;
        XMultiPageEditorPanel* pages = nullptr;
    };
}

TEST_F (MultiPage, RenamingRefusesEmptyAndSameNamesAndCancelChangesNothing)
{
    pages->xswitchEditor (1);
    struct Case { const char* typed; int literal; const char* after; };
    const Case cases[] { { "", 118, "Page 1" }, { "Page 1", 119, "Page 1" }, { "Lobby", 0, "Lobby" } };

    for (const auto& c : cases)
    {
        boxes.shown.clear();
        pages->XpageRenameRequest();
        ASSERT_EQ (dialogs.shown.back().type, XMultiPageEditorPanel::C_renameDialog);
        xok (c.typed);
        EXPECT_EQ (xlastBox(), c.literal != 0 ? XLiteral::XgetText (c.literal) : juce::String()) << c.typed;
        EXPECT_EQ (xpageName (1), c.after) << c.typed;
    }

    // Cancel, Escape in the field and the window's close button change nothing.
    const std::function<void (XAsyncUserInputDialog&)> declines[] = {
        [] (XAsyncUserInputDialog& d) { d.buttonClicked (&d.cancelButton); XModalDialog::XdialogExitCallback (1, XMultiPageEditorPanel::C_renameDialog); },
        [] (XAsyncUserInputDialog& d) { d.textEditorEscapeKeyPressed (d.textField); XModalDialog::XdialogExitCallback (1, XMultiPageEditorPanel::C_renameDialog); },
        [] (XAsyncUserInputDialog& d) { XModalDialog::XdialogExitCallback (XModalDialog::XgetCloseResult (&d), XMultiPageEditorPanel::C_renameDialog); },
    };

    for (const auto& decline : declines)
    {
        pages->XpageRenameRequest();
        auto* input = xinput();
        ASSERT_NE (input, nullptr);
        input->textField.setText ("Closed", false);
        decline (*input);
        EXPECT_EQ (xpageName (1), "Lobby");
    }

    // Return in the field accepts like Ok.
    pages->XpageRenameRequest();
    xinput()->textField.setText ("Stage", false);
    xinput()->textEditorReturnKeyPressed (xinput()->textField);
    XModalDialog::XdialogExitCallback (0, XMultiPageEditorPanel::C_renameDialog);
    EXPECT_EQ (xpageName (1), "Stage");
}

TEST_F (MultiPage, AddingAndRenamingShowTheSharedTextInputDialogWithTheProposedName)
{
    pages->xswitchEditor (2);
    struct Case { std::function<void()> request; int type; const char* proposed; };
    const Case cases[] {
        { [this] { pages->XpageAddRequest(); }, XMultiPageEditorPanel::C_addDialog, nullptr },
        { [this] { pages->XpageRenameRequest(); }, XMultiPageEditorPanel::C_renameDialog, "Page 2" },
    };

    for (const auto& c : cases)
    {
        c.request();
        ASSERT_FALSE (dialogs.shown.empty());
        EXPECT_EQ (dialogs.shown.back().type, c.type);
        EXPECT_EQ (dialogs.shown.back().title, "Rename Page");
        auto* input = xinput();
        ASSERT_NE (input, nullptr);
        EXPECT_EQ (input->prompt.getText(), "Please enter new page name");
        EXPECT_EQ (input->getWidth(), 350) << "the compact form";
        EXPECT_EQ (input->getHeight(), 150);
        EXPECT_EQ (input->textField.getText(), input->resultText) << "the field and the result start alike";

        if (c.proposed != nullptr)
            EXPECT_EQ (input->textField.getText(), c.proposed);
        else
            EXPECT_TRUE (input->textField.getText().isNotEmpty()) << "a free name is proposed";

        XModalDialog::XdialogExitCallback (1, c.type);
    }

    EXPECT_EQ (pages->XgetNumPages(), 5);
}

TEST_F (MultiPage, AddingAPageTakesTheCurrentSizeAndAnsweringNoToTheFreeNameAddsNothing)
{
    pages->XpageAddRequest();
    ASSERT_EQ (dialogs.shown.back().type, XMultiPageEditorPanel::C_addDialog);
    xok ("Foyer");
    ASSERT_EQ (pages->XgetNumPages(), 6);
    EXPECT_EQ (pages->XgetCurrentPage(), 5) << "the new page is shown";
    EXPECT_EQ (xpageName (5), "Foyer");

    boxes.XqueueAnswer (false);
    pages->XpageAddRequest();
    xok ("Foyer");
    EXPECT_EQ (pages->XgetNumPages(), 6);
    EXPECT_TRUE (xlastBox().startsWith (XLiteral::XgetText (121)));
}

TEST_F (MultiPage, DeletingIndexTwoOfFiveSelectsIndexOneAndNoKeepsThePage)
{
    pages->xswitchEditor (2);
    boxes.XqueueAnswer (false);
    pages->XpageDeleteRequest();
    EXPECT_EQ (pages->XgetNumPages(), 5);
    EXPECT_EQ (xlastBox(), XLiteral::XgetText (120) + "Page 2");

    boxes.XqueueAnswer (true);
    pages->XpageDeleteRequest();
    EXPECT_EQ (pages->XgetNumPages(), 4);
    EXPECT_EQ (pages->XgetCurrentPage(), 1);
    EXPECT_EQ (device->XgetChildren().size(), 4);

    pages->xswitchEditor (0);
    boxes.XqueueAnswer (true);
    pages->XpageDeleteRequest();
    EXPECT_EQ (pages->XgetCurrentPage(), 0) << "deleting index 0 selects the new index 0";
    EXPECT_EQ (xpageName (0), "Page 1");
}

TEST_F (MultiPage, ReorderingPageOneToThreePutsItsEditorAtIndexTwo)
{
    pages->xswitchEditor (1);
    auto* moved = pages->XgetPageEditor (1);
    pages->XpageReorder (3, dynamic_cast<XNamedComponent*> (moved->XgetDataContainer()));
    EXPECT_EQ (pages->XgetPageEditor (2), moved);
    EXPECT_EQ (pages->XgetCurrentPage(), 2);
    EXPECT_EQ (xpageName (2), "Page 1");
    EXPECT_EQ (dynamic_cast<XBaseObject*> (moved->XgetDataContainer())->displayOrder, 2);
}

TEST_F (MultiPage, TheSharedSizeDialogResizesEveryPageOnlyOnOk)
{
    const int before = pages->XgetPageEditor (0)->XgetDataContainer()->containerWidth;

    // "Cancel" (1) and an accepted size: only the second changes the pages.
    for (const int result : { 1, 0 })
    {
        pages->XpageResizeRequest();
        ASSERT_EQ (dialogs.shown.back().type, XMultiPageEditorPanel::C_resizeDialog);
        auto* sizeDialog = XAsyncControlPageSizeDialog::C_Singleton.get();
        ASSERT_EQ (dialogs.shown.back().content, sizeDialog) << "the page size dialog, not a dialog of the panel's own";
        EXPECT_EQ (sizeDialog->widthField.getText(), juce::String (before));

        // A PC page takes a custom size besides its three.
        sizeDialog->presetBox.setSelectedId (XAsyncControlPageSizeDialog::C_customSizeID, juce::sendNotificationSync);
        EXPECT_TRUE (sizeDialog->widthField.isEnabled());

        sizeDialog->widthField.setText ("640", false);
        sizeDialog->textEditorReturnKeyPressed (sizeDialog->widthField);
        sizeDialog->heightField.setText ("480", false);
        sizeDialog->textEditorFocusLost (sizeDialog->heightField);
        XModalDialog::XdialogExitCallback (result, XMultiPageEditorPanel::C_resizeDialog);

        for (int i = 0; i < pages->XgetNumPages(); ++i)
        {
            EXPECT_EQ (pages->XgetPageEditor (i)->XgetDataContainer()->containerWidth, result == 0 ? 640 : before) << i;
            EXPECT_EQ (pages->XgetPageEditor (i)->XgetDataContainer()->containerHeight == 480, result == 0) << i;
        }
    }

    // A side the dialog refuses (under 200) keeps what was there.
    pages->XpageResizeRequest();
    auto* sizeDialog = XAsyncControlPageSizeDialog::C_Singleton.get();
    EXPECT_EQ (sizeDialog->presetBox.getSelectedId(), XAsyncControlPageSizeDialog::C_customSizeID) << "640 x 480 is none of the three";
    sizeDialog->widthField.setText ("150", false);
    sizeDialog->textEditorReturnKeyPressed (sizeDialog->widthField);
    XModalDialog::XdialogExitCallback (0, XMultiPageEditorPanel::C_resizeDialog);
    EXPECT_EQ (pages->XgetPageEditor (0)->XgetDataContainer()->containerWidth, 640);
}

namespace
{
    /** What the page size dialog offers: its list ("*" marks the selected entry), whether the
        fields are open and what they hold. */
    juce::String xsizeOffer (const XAsyncControlPageSizeDialog& d)
    {
        juce::StringArray items;

        for (int i = 0; i < d.presetBox.getNumItems(); ++i)
            items.add ((d.presetBox.getItemId (i) == d.presetBox.getSelectedId() ? "*" : "") + d.presetBox.getItemText (i));

        return items.joinIntoString (", ") + " | " + (d.widthField.isEnabled() ? "open " : "closed ")
               + d.widthField.getText() + " x " + d.heightField.getText();
    }
}

// Each page kind offers its own sizes; the screens' kinds (touch panel, Lua driver and Devozi
// control panels) take nothing else, the others also a typed size.
TEST_F (ChildPanels, ThePageSizeDialogOffersThePageKindsSizesAndACustomSizeOnlyWhereTheKindTakesOne)
{
    XRecordedDialogs dialogs;
    const juce::String luaSizes = "Tactra50 Landscape, Tactra80 Landscape, Tactra50 Portrait, Tactra80 Portrait, 360 x 640, "
                                  "800 x 480, 1024 x 620, 1024 x 768, 1920 x 1080, 1366 x 768";
    auto marked = [] (juce::String list, const juce::String& entry) { return list.replaceFirstOccurrenceOf (entry, "*" + entry); };

    struct Case
    {
        const char* what;
        int device;              // the device whose pages are shown
        juce::String offer;      // at the page's own size
        int choose;              // then this entry is chosen
        juce::String chosen;
        int width, height;       // and Ok gives every page this size
    };

    const Case cases[] {
        { "PC panel", 700100, "*800 x 600, 1000 x 750, 1200 x 900, Custom Defined Size | closed 800 x 600",
          2, "800 x 600, *1000 x 750, 1200 x 900, Custom Defined Size | closed 1000 x 750", 1000, 750 },
        { "touch panel", 700104, "*800 x 430 | closed 800 x 430", 1, "*800 x 430 | closed 800 x 430", 800, 430 },
        { "Devozi control panel", 700165, marked (luaSizes, "Tactra50 Landscape") + " | closed 699 x 395",
          8, marked (luaSizes, "1024 x 768") + " | closed 1024 x 768", 1024, 768 },
    };

    unsigned short key = 50;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) c.device, nullptr, nullptr));
        auto* device = dynamic_cast<XBaseContainer*> (made.get());
        ASSERT_NE (device, nullptr);

        while (device->XgetChildren().size() < 2)
            ASSERT_TRUE (device->XcreateDefaultChild());

        panel->XeditContainerRequest (key, QueltaContainerComponentTypeProject, device, 0);
        auto* shown = dynamic_cast<XMultiPageEditorPanel*> (panel->XgetChildEditorPanel (key));
        ASSERT_NE (shown, nullptr);

        shown->XpageResizeRequest();
        ASSERT_EQ (dialogs.shown.back().type, XMultiPageEditorPanel::C_resizeDialog);
        auto* sizeDialog = XAsyncControlPageSizeDialog::C_Singleton.get();
        ASSERT_NE (sizeDialog, nullptr);
        EXPECT_EQ (xsizeOffer (*sizeDialog), c.offer);

        sizeDialog->presetBox.setSelectedId (c.choose, juce::sendNotificationSync);
        EXPECT_EQ (xsizeOffer (*sizeDialog), c.chosen);
        XModalDialog::XdialogExitCallback (0, XMultiPageEditorPanel::C_resizeDialog);

        for (auto* page : device->XgetChildren())
        {
            auto* sized = dynamic_cast<XBaseContainer*> (page);
            ASSERT_NE (sized, nullptr);
            EXPECT_EQ (sized->containerWidth, c.width);
            EXPECT_EQ (sized->containerHeight, c.height);
        }

        panel->XeditComponentRemoveRequest (key);
        containers.push_back (std::move (made));
        ++key;
    }

    // A touch page of a size of its own (an older file) shows no entry chosen and closed fields;
    // Ok keeps its size, and nothing can be typed.
    std::unique_ptr<XBaseObject> madeTouch (XBaseObject::XcreateObject ((QueltaObjectID) 700104, nullptr, nullptr));
    auto* touch = dynamic_cast<XBaseContainer*> (madeTouch.get());
    ASSERT_NE (touch, nullptr);

    if (touch->XgetChildren().isEmpty())
        ASSERT_TRUE (touch->XcreateDefaultChild());

    auto* odd = dynamic_cast<XBaseContainer*> (touch->XgetChildren().getFirst());
    ASSERT_NE (odd, nullptr);
    odd->containerWidth = 640;
    odd->containerHeight = 480;
    panel->XeditContainerRequest (key, QueltaContainerComponentTypeProject, touch, 0);
    auto* shown = dynamic_cast<XMultiPageEditorPanel*> (panel->XgetChildEditorPanel (key));
    ASSERT_NE (shown, nullptr);
    shown->XpageResizeRequest();
    auto* sizeDialog = XAsyncControlPageSizeDialog::C_Singleton.get();
    EXPECT_EQ (xsizeOffer (*sizeDialog), "800 x 430 | closed 640 x 480");
    EXPECT_EQ (sizeDialog->presetBox.getSelectedId(), 0);
    XModalDialog::XdialogExitCallback (0, XMultiPageEditorPanel::C_resizeDialog);
    EXPECT_EQ (odd->containerWidth, 640);
    EXPECT_EQ (odd->containerHeight, 480);
    panel->XeditComponentRemoveRequest (key);
    containers.push_back (std::move (madeTouch));
}

TEST_F (MultiPage, APanelDeletedWhileItsDialogIsOpenLeavesTheResultListAndHearsNothing)
{
    pages->XpageRenameRequest();
    ASSERT_TRUE (XModalDialog::C_callbackListener.contains (pages));
    panel->XeditComponentRemoveRequest (9);
    EXPECT_EQ (panel->XgetChildEditorPanel (9), nullptr);
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (pages));
    XModalDialog::XdialogExitCallback (0, XMultiPageEditorPanel::C_renameDialog);   // nobody left to hear it
    pages = nullptr;
}

TEST_F (MultiPage, OnlineDisablesEveryPageButtonAndNoPagesLeaveOnlyAdd)
{
    pages->XsetPanelOperatingMode (QueltaGUIOperatingModeControl, 0, nullptr);

    for (auto* button : { &pages->XgetPageList().addButton, &pages->XgetPageList().renameButton,
                          &pages->XgetPageList().deleteButton, &pages->XgetPageList().resizePanelButton })
        EXPECT_FALSE (button->isEnabled());

    pages->XsetPanelOperatingMode (QueltaGUIOperatingModeEdit, 0, nullptr);
    EXPECT_TRUE (pages->XgetPageList().renameButton.isEnabled());
}

TEST_F (ChildPanels, TheSeventeenthCANPanelIsRefusedWithLiteral427And16)
{
    XRecordedDialogs dialogs;
    auto* controller = xcontroller (16);
    panel->XeditContainerRequest (11, QueltaContainerComponentTypeProject, controller, 0);
    auto* pages = dynamic_cast<XMultiPageEditorPanel*> (panel->XgetChildEditorPanel (11));
    ASSERT_NE (pages, nullptr);
    EXPECT_TRUE (pages->XisCANMode());

    pages->XpageAddRequest();
    EXPECT_EQ (xlastBox(), XLiteral::XgetText (427) + "16");
    EXPECT_TRUE (dialogs.shown.empty());

    // With a free bus ID the shared CAN dialog opens, proposing that ID, and adds a panel of
    // the chosen kind.
    boxes.XqueueAnswer (true);
    pages->xswitchEditor (15);
    pages->XpageDeleteRequest();
    pages->XpageAddRequest();
    ASSERT_FALSE (dialogs.shown.empty());
    EXPECT_EQ (dialogs.shown.back().type, XMultiPageEditorPanel::C_addCANDialog);
    auto* canDialog = XAsyncCANPanelConfigDialog::C_Singleton.get();
    ASSERT_EQ (dialogs.shown.back().content, canDialog);
    EXPECT_EQ (canDialog->busID, 15);
    canDialog->nameField.setText ("Door", false);
    canDialog->textEditorReturnKeyPressed (canDialog->nameField);
    canDialog->typeBox.setSelectedId (3, juce::sendNotificationSync);
    XModalDialog::XdialogExitCallback (0, XMultiPageEditorPanel::C_addCANDialog);
    EXPECT_EQ (pages->XgetNumPages(), 16);
    ASSERT_EQ (controller->XgetChildren().size(), 16);
    auto* door = dynamic_cast<XControlPanelCANContainer*> (controller->XgetChildren().getLast());
    ASSERT_NE (door, nullptr);
    EXPECT_TRUE (door->name.startsWith ("Door"));
    EXPECT_EQ (door->canBusID, 15);
    EXPECT_EQ (door->resourceName, "CAN_D1_xml");
    panel->XeditComponentRemoveRequest (11);
}

TEST_F (ChildPanels, CANPanelSettingsGoThroughTheSharedDialogAndOnlyOkAppliesThem)
{
    XRecordedDialogs dialogs;
    auto* controller = xcontroller (3);
    panel->XeditContainerRequest (12, QueltaContainerComponentTypeProject, controller, 0);
    auto* pages = dynamic_cast<XMultiPageEditorPanel*> (panel->XgetChildEditorPanel (12));
    ASSERT_NE (pages, nullptr);
    pages->xswitchEditor (1);
    auto* second = dynamic_cast<XControlPanelCANContainer*> (pages->XgetPageEditor (1)->XgetDataContainer());
    ASSERT_NE (second, nullptr);
    const auto nameBefore = second->name;
    const auto busBefore = second->canBusID;

    struct Case { int result; const char* name; int bus; bool applied; };
    const Case cases[] { { 1, "Stage", 9, false }, { 0, "Stage", 9, true } };

    for (const auto& c : cases)
    {
        pages->XpageRenameRequest();
        ASSERT_EQ (dialogs.shown.back().type, XMultiPageEditorPanel::C_canSettingsDialog);
        auto* canDialog = XAsyncCANPanelConfigDialog::C_Singleton.get();
        ASSERT_EQ (canDialog->panel, second);
        EXPECT_FALSE (canDialog->typeBox.isEnabled()) << "the template of a panel is kept";
        canDialog->nameField.setText (c.name, false);
        canDialog->textEditorReturnKeyPressed (canDialog->nameField);
        canDialog->busBox.setSelectedId (c.bus + 1, juce::sendNotificationSync);
        XModalDialog::XdialogExitCallback (c.result, XMultiPageEditorPanel::C_canSettingsDialog);

        EXPECT_EQ (second->name.startsWith ("Stage"), c.applied) << second->name;
        EXPECT_EQ (second->name == nameBefore, ! c.applied);
        EXPECT_EQ (second->canBusID, c.applied ? c.bus : busBefore);
    }

    // A panel deleted while its CAN dialog is up: the dialog forgets the controller and a late
    // "Ok" reaches nobody.
    pages->XpageRenameRequest();
    panel->XeditComponentRemoveRequest (12);
    EXPECT_EQ (XAsyncCANPanelConfigDialog::C_Singleton->controller, nullptr);
    EXPECT_EQ (XAsyncCANPanelConfigDialog::C_Singleton->panel, nullptr);
    XModalDialog::XdialogExitCallback (0, XMultiPageEditorPanel::C_canSettingsDialog);
    EXPECT_EQ (second->canBusID, 9);
}

//==============================================================================
// Control panels

TEST_F (ChildPanels, AMultiPageControlPanelChangesPageByNameIgnoringCaseAndLogsInvalidNumbers)
{
    auto* first = xcontroller (2);
    juce::Array<XBaseObject*> displays;

    for (auto* page : first->XgetChildren())
        displays.add (dynamic_cast<XControlPanelContainer*> (page)->XcreateControlDisplay (nullptr));

    ASSERT_NE (displays.getFirst(), nullptr);
    XMultiPageControlPanel pagesPanel (panel.get(), displays, { "MAIN", "Second" });
    EXPECT_EQ (pagesPanel.XgetCurrentPage(), 0);

    pagesPanel.XpageChangeRequestHandler ("second");
    EXPECT_EQ (pagesPanel.XgetCurrentPage(), 1);
    EXPECT_EQ (pagesPanel.XgetDisplay(), pagesPanel.XgetPageDisplay (1));

    pagesPanel.XpageChangeRequestHandler ("nowhere");
    EXPECT_EQ (pagesPanel.XgetCurrentPage(), 1);

    for (int bad : { -1, 2 })
    {
        pagesPanel.xchangePage (bad);
        EXPECT_TRUE (log.XcontainsLine ("XMultiPageControlPanel->xchangePage: Invalid Page Number" + juce::String (bad)));
    }

    EXPECT_EQ (pagesPanel.XgetCurrentPage(), 1);
}

TEST_F (ChildPanels, ZoomingAControlPanelToHalfHalvesTheScrollableArea)
{
    auto* module = xmodule (10);
    panel->XeditDSPParameterRequest (70, module);
    auto* child = panel->XgetChildControlPanel (70);
    ASSERT_NE (child, nullptr);
    auto* page = child->XgetDisplay()->XgetDataContainer();
    child->XsetContentZoomScale (0.5f);
    EXPECT_EQ (child->XgetContentComponent().getWidth(), page->containerWidth / 2);
    EXPECT_EQ (child->XgetContentComponent().getHeight(), page->containerHeight / 2);
}

TEST_F (ChildPanels, AControlPanelLightsTheControlsOfTheChosenPresetAndOfTheModules3rdPartyList)
{
    auto* module = xmodule (11);
    panel->XeditDSPParameterRequest (90, module);
    auto* child = panel->XgetChildControlPanel (90);
    ASSERT_NE (child, nullptr);

    // Two controls of the page, each bound to one parameter of the module: the preset holds the
    // first one's value, the module's 3rd-party list names the second one's parameter.
    const auto controlOf = [] (XGUIComponent* twin) { return dynamic_cast<XControlBaseComponent*> (twin->model); };
    juce::Array<XGUIControlComponent*> twins;

    for (auto* object : child->XgetDisplay()->XgetChildren())
        if (auto* twin = dynamic_cast<XGUIControlComponent*> (object))
            if (auto* control = controlOf (twin); control != nullptr && control->controlType == 1 && control->offlineModule == module
                                                   && control->dspParameters.size() == 1
                                                   && (twins.isEmpty() || controlOf (twins[0])->dspParameters[0]->XgenerateParamKey()
                                                                              != control->dspParameters[0]->XgenerateParamKey()))
                twins.add (twin);

    ASSERT_GE (twins.size(), 2);
    auto* held = twins[0];
    auto* configured = twins[1];
    auto* heldControl = controlOf (held);
    auto* configuredControl = controlOf (configured);
    const auto heldKey = heldControl->dspParameters[0]->XgenerateParamKey();
    const auto configuredKey = configuredControl->dspParameters[0]->XgenerateParamKey();
    module->xcreateEmptyPreset (3);
    ASSERT_TRUE (module->XgetPreset (3)->XsetValue (heldKey, 0));
    module->thirdPartyList = std::make_unique<XDSP3rdPartyControlList>();
    auto config = std::make_unique<XDSP3rdPartyConfigData>();
    config->XsetKey (configuredKey);
    config->name = "Room Level";
    ASSERT_TRUE (module->thirdPartyList->xaddConfig (std::move (config)));

    struct Row
    {
        const char* what;
        std::function<void()> arrange;
        unsigned short preset;
        bool heldLit, configuredLit;           // preset highlight
        bool heldMarked, configuredMarked;     // 3rd-party highlight
    };

    const Row rows[] =
    {
        { "the preset that holds a value", [] {}, 3, true, false, false, true },
        { "no preset", [] {}, 200, false, false, false, true },
        { "a preset the module does not hold", [] {}, 4, false, false, false, true },
        { "a control that cannot be operated", [&] { heldControl->nonControllable = true; configuredControl->nonControllable = true; },
          3, false, false, false, true },
        { "controls disabled online", [&] { heldControl->onlineDisabled = true; configuredControl->onlineDisabled = true; },
          3, false, false, false, false },
        { "a second bound parameter, the held one",
          [&] {
              auto* extra = new XDSPQueltaParameterID();
              extra->XcopyFromIDObject (heldControl->dspParameters[0]);
              configuredControl->dspParameters.add (extra);
          },
          3, true, true, false, false },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        row.arrange();
        child->XsetPanelComponentPresetHighlightState (row.preset);
        child->XsetPanelComponent3rdPartyControlConfigHighlightState();
        EXPECT_EQ (held->presetHighlighted, row.heldLit);
        EXPECT_EQ (configured->presetHighlighted, row.configuredLit);
        EXPECT_EQ (held->thirdPartyControlHighlighted, row.heldMarked);
        EXPECT_EQ (configured->thirdPartyControlHighlighted, row.configuredMarked);

        for (auto* control : { heldControl, configuredControl })
            control->nonControllable = control->onlineDisabled = false;

        configuredControl->dspParameters.removeRange (1, configuredControl->dspParameters.size() - 1);
    }

    // The editor panel hands the choice down to its control panels.
    panel->XsetPanelComponentPresetHighlightState (3);
    EXPECT_TRUE (held->presetHighlighted);
    panel->XsetPanelComponentPresetHighlightState (200);
    EXPECT_FALSE (held->presetHighlighted);
}

TEST_F (ChildPanels, TheModeReachesEveryChildAndDeviceResourceShowsOnlyOutsideDesign)
{
    auto* controller = xcontroller (1);
    panel->XeditContainerRequest (12, QueltaContainerComponentTypeProject, controller, 0);
    panel->XeditDSPParameterRequest (13, xmodule (5));
    panel->XsetPanelOperatingMode (QueltaGUIOperatingModeControl, 0, nullptr);

    for (auto* child : panel->XgetChildPanels())
        EXPECT_EQ (child->XgetOperatingMode(), QueltaGUIOperatingModeControl);

    panel->XsetPanelOperatingMode (QueltaGUIOperatingModeEdit, 0, nullptr);

    for (auto* child : panel->XgetChildPanels())
        EXPECT_EQ (child->XgetOperatingMode(), QueltaGUIOperatingModeEdit);

    // A DSP processor's schematic: the device resource button shows only outside design mode.
    std::unique_ptr<XBaseObject> processor (XBaseObject::XcreateObject ((QueltaObjectID) 701008, project.get(), nullptr));
    auto* device = dynamic_cast<XBaseContainer*> (processor.get());
    ASSERT_NE (device, nullptr);
    device->XcreateDefaultChild();
    panel->XeditContainerRequest (14, QueltaContainerComponentTypeProject, device, 0);
    auto* schematicPanel = panel->XgetChildEditorPanel (14);
    ASSERT_NE (schematicPanel, nullptr);
    const auto resourceShown = [schematicPanel] { return schematicPanel->XgetTitleBar()->XisButtonShown (QueltaTitleBarButtonsDeviceResource); };
    EXPECT_FALSE (resourceShown());
    panel->XsetPanelOperatingMode (QueltaGUIOperatingModeControl, 0, nullptr);
    EXPECT_TRUE (resourceShown());
    panel->XsetPanelOperatingMode (QueltaGUIOperatingModeEdit, 0, nullptr);
    EXPECT_FALSE (resourceShown());
    panel->XeditComponentRemoveRequest (14);
}

//==============================================================================
// Device control pages

TEST_F (ChildPanels, ADevicesControlPagesOpenInOnePanelBoundToTheDeviceWhoseContextThePanelTakes)
{
    auto* device = dynamic_cast<XDanteDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) 701002, project.get(), nullptr));
    ASSERT_NE (device, nullptr);
    project->XaddChild (device);
    device->XsetName ("Stage Box");
    device->XsetControlDeviceID ("10.77.0.9");
    const auto projectID = device->XgetDeviceProjectPermID();
    ASSERT_NE (projectID, 0);
    ASSERT_NE (panel->XgetAssociatedDevice(), device->controlDeviceID);

    // Two pages, each with a dial bound to a parameter of no device yet.
    juce::Array<XControlDialComponent*> dials;
    const struct { const char* name; int w, h; } pages[] = { { "Main", 300, 200 }, { "Second", 500, 400 } };

    for (int i = 0; i < 2; ++i)
    {
        auto* page = dynamic_cast<XDevoziControlPanelContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130020, device, nullptr));
        ASSERT_NE (page, nullptr);
        page->XsetName (pages[i].name);
        device->XaddChild (page);
        page->displayOrder = i;
        page->containerWidth = pages[i].w;
        page->containerHeight = pages[i].h;
        auto* dial = dynamic_cast<XControlDialComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 112000, page, nullptr));
        ASSERT_NE (dial, nullptr);
        dial->dspParameters.add (new XDSPQueltaParameterID());
        page->XaddChild (dial);
        dials.add (dial);
    }

    panel->XeditDeviceControlContainerRequest (40, device);
    auto* opened = panel->XgetDeviceControlPanel (40);
    ASSERT_NE (opened, nullptr);
    EXPECT_EQ (opened->XgetNumPages(), 2);
    EXPECT_EQ (opened->XgetCurrentPage(), 0);
    EXPECT_EQ (opened->XgetTitleBar()->XgetTitle(), "Stage Box");

    // Sized from the first page: 4 wider, 27 higher, kept in the device's attributes.
    auto* attributes = device->XgetEditingAttributes();
    ASSERT_NE (attributes, nullptr);
    EXPECT_EQ (attributes->editorWidth, 304);
    EXPECT_EQ (attributes->editorHeight, 227);

    for (auto* dial : dials)
        EXPECT_EQ (dial->dspParameters.getFirst()->XgetDeviceProjectPermID(), projectID);

    // The opening panel now speaks for that device.
    EXPECT_EQ (panel->XgetAssociatedDevice(), device->controlDeviceID);
    EXPECT_EQ (panel->XgetGenericParameterID(), device->XgetGenericControlDeviceParameter());

    // Asked again: the same panel.
    panel->XeditDeviceControlContainerRequest (40, device);
    EXPECT_EQ (panel->XgetDeviceControlPanel (40), opened);
}
