#include <gtest/gtest.h>

#include "app/panels/XControlPanel.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/project/XProjectEditor.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/titlebar/XTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "gui/base/XGUISizableComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XMarvessaDSPDevice.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"

// The simple parameter panel of a Marvessa processor, opened from the system drawing: the page
// all such processors share, bound to the processor's own controls.

using namespace HVTest;

namespace
{
    class MarvessaPanel : public ::testing::Test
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
            auto made = XBaseObject::XcreateObjectOfClass<XMarvessaDSPDevice> ((QueltaObjectID) 701500, project.get(), nullptr);
            ASSERT_NE (made, nullptr);
            ASSERT_TRUE (made->XcreateDefaultChild());
            made->x = 200;
            made->y = 120;
            made->XsetName ("Hall DSP");
            device = made.get();
            project->XaddChild (made.release());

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
            project.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        XLogCapture log { "marvessa-panel" };
        XScriptedMessageBox boxes;
        juce::Component host;
        std::unique_ptr<XProjectContainer> project;
        std::unique_ptr<XProjectEditorPanel> panel;
        XProjectEditor* editor = nullptr;
        XMarvessaDSPDevice* device = nullptr;
    };
}

TEST_F (MarvessaPanel, ADoubleClickOpensTheSharedPageBoundToTheProcessorsControls)
{
    const auto id = device->componentID;
    auto* twin = dynamic_cast<XGUISizableComponent*> (editor->XgetChildComponent (id));
    ASSERT_NE (twin, nullptr);
    editor->XguiComponentDoubleClickRequestHandler (twin);

    auto* child = panel->XgetChildControlPanel (id);
    ASSERT_NE (child, nullptr) << "no panel; shown: " << (boxes.shown.empty() ? juce::String() : boxes.shown.back().message)
                               << "\n" << log.XgetText();
    EXPECT_TRUE (boxes.shown.empty());
    EXPECT_EQ (child->XgetTitleBar()->XgetTitle(), juce::String ("Hall DSP"));
    EXPECT_FALSE (child->XisHidden());
    EXPECT_EQ (panel->openChildCount, 1);

    ASSERT_NE (child->XgetDisplay(), nullptr);
    auto* page = dynamic_cast<XExpandableControlPanelContainer*> (child->XgetDisplay()->XgetDataContainer());
    ASSERT_NE (page, nullptr);
    juce::StringArray bound;

    for (auto* object : page->XgetChildren())
        if (auto* control = dynamic_cast<XControlBaseComponent*> (object))
        {
            EXPECT_EQ (control->controlType, 5) << "bound to the processor's own controls";
            EXPECT_NE (control->parameterDefinition, nullptr) << "range and value names from the scaler's definition";

            for (auto* parameter : control->dspParameters)
                if (auto* marvessa = dynamic_cast<XDSPMarvessaParameterID*> (parameter))
                    bound.add (marvessa->XgetAWModuleName() + "/" + marvessa->handle);
        }

    EXPECT_EQ (bound.joinIntoString (", "), "Master/masterGain, Master/masterMute");
    EXPECT_FALSE (log.XgetText().contains ("Error obtaining Marvessa parameter cache")) << log.XgetText();

    // A second double-click shows the same panel again.
    editor->XguiComponentDoubleClickRequestHandler (twin);
    EXPECT_EQ (panel->XgetChildControlPanel (id), child);
    EXPECT_EQ (panel->openChildCount, 2);
}
