#include <gtest/gtest.h>

#include "HVBinaryData.h"
#include "app/panels/XControlPanel.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/panel/XControlDisplay.h"
#include "editors/project/XProjectEditor.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/titlebar/XTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/XGUIControlMeterComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XModuleDefinitionLibraries.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/core/components/XComponentEditingAttributes.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/support/XScriptedMessageBox.h"

// Texts on the parameter pages, measured in the font each is drawn in against the box it is
// drawn in, on pages opened as a double-click on a module opens them: every meter's readout at
// either end of its range (the compressor's and limiter's gain reduction, the RMS meter's
// levels), and the window title of a small page, which the first size of the window holds.

namespace
{
    constexpr int C_fitGain = 5, C_fitCompressor = 8;

    class XModulePageTextFitTest : public ::testing::Test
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
            host.setBounds (0, 0, 3004, 2400);
            panel = std::make_unique<XProjectEditorPanel>();
            host.addAndMakeVisible (*panel);
            panel->setBounds (0, 0, 3000, 2400);
            auto* editor = dynamic_cast<XProjectEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr,
                                                                                      static_cast<XBaseContainer*> (project.get())));
            ASSERT_NE (editor, nullptr);
            panel->XsetEditor (editor);
        }

        void TearDown() override
        {
            panel.reset();
            modules.clear();
            project.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** A module of the definition with channels inputs (where it has a choice), named. */
        XDSPModuleComponent* xmodule (unsigned int definitionID, int channels, const juce::String& name)
        {
            std::unique_ptr<XDSPModuleComponent> module (dynamic_cast<XDSPModuleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) definitionID, nullptr, nullptr)));

            if (module == nullptr)
                return nullptr;

            if (module->numInGroups > 0)
                module->numInGroups = channels;

            module->XreConstructIOPointsFromDefinition();
            module->xreGenerateCurrentValueList (true, false, 0);
            module->XsetName (name);
            modules.push_back (std::move (module));
            return modules.back().get();
        }

        /** The page window a double-click opens for the module. */
        XControlPanel* xopen (XDSPModuleComponent& module)
        {
            panel->XeditDSPParameterRequest (nextID, &module);
            return panel->XgetChildControlPanel (nextID++);
        }

        XScriptedMessageBox boxes;
        std::unique_ptr<XProjectContainer> project;
        juce::Component host;
        std::unique_ptr<XProjectEditorPanel> panel;
        std::vector<std::unique_ptr<XDSPModuleComponent>> modules;
        unsigned short nextID = 100;
    };
}

TEST_F (XModulePageTextFitTest, EveryMeterOnAModulePageShowsTheReadoutsOfItsRangeWhole)
{
    std::vector<const XObjectDefinition*> metered;

    for (auto id : XDefinitionLibraryManager::C_Singleton.dspLibrary.XgetDefinitionIDList())
    {
        auto* definition = XDefinitionLibraryManager::C_Singleton.dspLibrary.XgetDefinition (id);
        int size = 0;
        const auto resource = definition != nullptr ? "Quelta_" + definition->name + "_xml" : juce::String();
        const auto* data = definition != nullptr ? HVBinaryData::getNamedResource (resource.toRawUTF8(), size) : nullptr;

        // A page holding a meter control.
        if (data != nullptr && juce::String::fromUTF8 (data, size).contains ("DEF_ID=\"112003\""))
            metered.push_back (definition);
    }

    ASSERT_GE (metered.size(), 10u);
    int meters = 0;
    juce::StringArray pages;

    for (auto* definition : metered)
    {
        SCOPED_TRACE (definition->name.toStdString());
        auto* module = xmodule (definition->definitionID, 2, definition->description + "-1");

        if (module == nullptr)
            continue;

        auto* window = xopen (*module);
        ASSERT_NE (window, nullptr);
        auto* display = window->XgetDisplay();
        ASSERT_NE (display, nullptr);
        auto* page = dynamic_cast<XExpandableControlPanelContainer*> (display->XgetDataContainer());
        ASSERT_NE (page, nullptr);
        pages.add (definition->name);

        for (auto* child : page->XgetChildren())
        {
            auto* model = dynamic_cast<XControlMeterComponent*> (child);
            auto* meter = model != nullptr ? dynamic_cast<XGUIControlMeterComponent*> (display->XgetTwinOf (model->componentID)) : nullptr;

            if (meter == nullptr)
                continue;

            ++meters;
            const auto box = meter->XgetReadoutBox();
            const auto font = meter->XgetReadoutFont();

            for (const auto& text : meter->XgetEndReadouts())
                EXPECT_LE (font.getStringWidthFloat (text), (float) box.getWidth())
                    << "readout \"" << text << "\" at " << font.getHeight() << " px in " << box.toString()
                    << " of a meter " << meter->getWidth() << " wide";
        }
    }

    EXPECT_TRUE (pages.contains ("Comp___0") && pages.contains ("Limit__0") && pages.contains ("RMSMtr_0")) << pages.joinIntoString (" ");
    EXPECT_GE (meters, (int) metered.size());
    EXPECT_TRUE (boxes.shown.empty());
}

TEST_F (XModulePageTextFitTest, ASmallPageOpensWideEnoughForItsWindowTitleAndAStoredSizeIsKept)
{
    struct Case { int definition; int channels; const char* name; };
    const Case cases[] {
        { C_fitGain, 1, "Gain-1" },
        { C_fitGain, 1, "Lobby Ceiling Zone Gain" },
        { C_fitCompressor, 2, "Compressor-1" },      // a page already wider than its title: as it was
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* module = xmodule ((unsigned int) c.definition, c.channels, c.name);
        ASSERT_NE (module, nullptr);
        auto* window = xopen (*module);
        ASSERT_NE (window, nullptr);
        auto* bar = window->XgetTitleBar();
        ASSERT_NE (bar, nullptr);
        ASSERT_EQ (bar->XgetTitle(), juce::String (c.name));
        auto* page = window->XgetDisplay() != nullptr ? window->XgetDisplay()->XgetDataContainer() : nullptr;
        ASSERT_NE (page, nullptr);

        const auto box = bar->XgetTitleBox();
        const auto width = XTitleBar::XgetTitleFont().getStringWidthFloat (c.name);
        EXPECT_LE (width, (float) box.getWidth()) << "title box " << box.toString() << " of a window " << window->getWidth() << " wide";
        EXPECT_EQ (window->getWidth(), juce::jmax (page->containerWidth + 4, bar->XgetWidthForTitle (c.name) + 4));

        // The zoom slider keeps its full width beside the title.
        ASSERT_NE (bar->XgetSlider(), nullptr);
        EXPECT_EQ (bar->XgetSlider()->getWidth(), 70);
        EXPECT_LE (box.getRight(), bar->XgetSlider()->getX());

        // The first size is the module's stored one from now on.
        auto* attributes = module->XcreateEditingAttributes();         // the one made at the first open
        ASSERT_NE (attributes, nullptr);
        EXPECT_EQ (attributes->editorWidth, window->getWidth());
    }

    // A size the project stored (a user who made the window narrow) is not widened again.
    auto* narrow = xmodule (C_fitGain, 1, "Lobby Ceiling Zone Gain Left");
    ASSERT_NE (narrow, nullptr);
    auto* attributes = narrow->XcreateEditingAttributes();
    ASSERT_NE (attributes, nullptr);
    attributes->editorX = attributes->editorY = 40;
    attributes->editorScale = 1.0;
    attributes->editorWidth = 120;
    attributes->editorHeight = 130;
    auto* window = xopen (*narrow);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), 120);
}
