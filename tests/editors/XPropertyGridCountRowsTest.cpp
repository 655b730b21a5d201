#include <gtest/gtest.h>

#include "editors/property/XObjectPropertyDisplay.h"
#include "editors/support/XEditorTestSupport.h"
#include "foundation/widgets/property/XNumberComboBox.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/core/connectivity/XModuleConnectivityComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

// The "# of Input" and "# of Output" rows of a module in the property grid: a side the
// definition offers a choice of counts for shows the chosen count to choose again; a side it
// offers none for (a compressor's outputs come one per channel, a logic timer has one fixed
// output) shows how many points the side has, read-only, never an empty box; a side without
// points and without a choice (a generator's inputs) has no row. Each row's text
// is measured in the combo box's own font against the box it is drawn in.

using namespace HVTest;

namespace
{
    constexpr int C_rowInputs = 10, C_rowOutputs = 11;

    class XPropertyGridCountRowsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
        }

        void TearDown() override
        {
            modules.clear();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        XModuleConnectivityComponent* xmodule (int definitionID, int inputs, int outputs)
        {
            std::unique_ptr<XModuleConnectivityComponent> module (dynamic_cast<XModuleConnectivityComponent*> (
                XBaseObject::XcreateObject ((QueltaObjectID) definitionID, nullptr, nullptr)));

            if (module == nullptr)
                return nullptr;

            if (inputs > 0)
                module->numInGroups = inputs;

            if (outputs > 0)
                module->numOutGroups = outputs;

            module->XreConstructIOPointsFromDefinition();
            modules.push_back (std::move (module));
            return modules.back().get();
        }

        /** The text a count row shows, or why it shows none that fits. */
        static juce::String xshown (XObjectPropertyDisplay& grid, int row, bool& fits, bool& enabled)
        {
            auto* box = dynamic_cast<XNumberComboBox*> (grid.XgetEditorOf (row));

            if (box == nullptr)
                return "(no combo box)";

            const auto text = box->comboBox.getText();
            juce::Label* label = nullptr;

            for (auto* child : box->comboBox.getChildren())
                if ((label = dynamic_cast<juce::Label*> (child)) != nullptr)
                    break;

            const auto font = box->comboBox.getLookAndFeel().getComboBoxFont (box->comboBox);
            const auto area = label != nullptr ? box->comboBox.getLookAndFeel().getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds())
                                               : juce::Rectangle<int>();
            fits = text.isNotEmpty() && label != nullptr && font.getStringWidthFloat (text) <= (float) area.getWidth();
            enabled = box->comboBox.isEnabled();
            return text;
        }

        std::vector<std::unique_ptr<XModuleConnectivityComponent>> modules;
    };
}

TEST_F (XPropertyGridCountRowsTest, ACountWithoutChoicesShowsThePointsOfItsSideReadOnly)
{
    struct Case { const char* what; int definition; int inputs, outputs; const char* in; bool inEditable; const char* out; bool outEditable; };
    const Case cases[] {
        { "logic timer: one fixed input group and output", 800105, 0, 0, "1", true, "1", false },
        { "compressor of 1 channel", 8, 1, 0, "1", true, "1", false },
        { "compressor of 3 channels", 8, 3, 0, "3", true, "3", false },
        { "matrix 4 x 2: both counts chosen", 10, 4, 2, "4", true, "2", true },
        { "sine generator: no inputs, outputs chosen", 21, 0, 2, nullptr, false, "2", true },
    };
    XObjectPropertyDisplay grid;
    grid.layoutWidth = 240;
    grid.layoutHeight = 1000;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto* module = xmodule (c.definition, c.inputs, c.outputs);
        ASSERT_NE (module, nullptr);
        const auto groups = std::make_pair (module->numInGroups, module->numOutGroups);
        XPropertySource selection;
        selection.components.add (module);
        grid.XloadSelection (nullptr, selection, true, true);     // a design-mode editor's selection

        // What is shown is the points' number; the group counts the file keeps stay as they were.
        EXPECT_EQ (std::make_pair (module->numInGroups, module->numOutGroups), groups);

        bool fits = false, enabled = false;

        if (c.in == nullptr)
        {
            EXPECT_FALSE (grid.XgetLabelOf (C_rowInputs)->isVisible()) << "\"# of Input\" without inputs";
        }
        else
        {
            EXPECT_TRUE (grid.XgetLabelOf (C_rowInputs)->isVisible());
            EXPECT_EQ (xshown (grid, C_rowInputs, fits, enabled).toStdString(), std::string (c.in));
            EXPECT_TRUE (fits);
            EXPECT_EQ (enabled, c.inEditable);
        }

        EXPECT_TRUE (grid.XgetLabelOf (C_rowOutputs)->isVisible());
        EXPECT_EQ (xshown (grid, C_rowOutputs, fits, enabled).toStdString(), std::string (c.out));
        EXPECT_TRUE (fits) << "\"# of Output\" shows no text that fits its box";
        EXPECT_EQ (enabled, c.outEditable);
    }
}
