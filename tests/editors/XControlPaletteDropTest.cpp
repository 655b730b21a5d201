#include "editors/support/XEditorTestSupport.h"

#include "editors/panel/XControlPanelEditor.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/controls/XGUIControlDialComponent.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/panels/XControlPanelContainer.h"

// Every dial and button entry of the shipped palette lands on a panel with the look its entry
// names, though one class stands behind several entries.

using namespace HVTest;

namespace
{
    constexpr int C_panelObjectType = 130020;
    constexpr unsigned int C_pcPanelDevice = 700100;   // a device whose panels take Devozi-only entries

    class ControlPaletteDrop : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

            owner.definition = XDefinitionLibraryManager::XgetDefinition (C_pcPanelDevice);
            ASSERT_NE (owner.definition, nullptr);
            panel.reset (dynamic_cast<XControlPanelContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) C_panelObjectType, &owner, nullptr)));
            ASSERT_NE (panel, nullptr);
            panel->parent = &owner;
            editor = std::make_unique<XControlPanelEditor> (panel.get());
            editor->XsetContainerSize (800, 600);
            editor->XinstantiateContainerGUIComponent();
        }

        void TearDown() override
        {
            editor.reset();
            panel.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** The object a drop of palette entry `id` placed, or null. */
        XBaseObject* xdrop (unsigned int id)
        {
            auto* entry = dynamic_cast<XObjectDefinition*> (XDefinitionLibraryManager::XgetDefinition (id));

            if (entry == nullptr)
            {
                ADD_FAILURE() << "no palette entry " << (int) id;
                return nullptr;
            }

            const auto before = panel->XgetChildren().size();
            editor->XdropPayload (XDragAndDropTypePanelControl, entry, { 100, 100 });
            return panel->XgetChildren().size() > before ? panel->XgetChildren().getLast() : nullptr;
        }

        XSizableComponent owner;
        XScriptedMessageBox boxes;
        std::unique_ptr<XControlPanelContainer> panel;
        std::unique_ptr<XControlPanelEditor> editor;
    };
}

TEST_F (ControlPaletteDrop, EachDialEntryPlacesTheDialItNames)
{
    struct Case { unsigned int entry; const char* description; int dialType; };
    const Case cases[] = {
        { 112000, "Dial",               1 },
        { 112001, "Vertical Slider",    2 },
        { 112002, "Horizontal Slider",  3 },
        { 112009, "Text Dial",          4 },
        { 112011, "Option Dial",        7 },
        { 112013, "Up/Down Dial",       5 },
        { 112014, "Up/Down Scale Dial", 6 },
        { 112021, "Compact Dial",       8 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        auto* entry = dynamic_cast<XObjectDefinition*> (XDefinitionLibraryManager::XgetDefinition (c.entry));
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->description, juce::String (c.description)) << "the palette shows another entry";

        auto* dial = dynamic_cast<XControlDialComponent*> (xdrop (c.entry));
        ASSERT_NE (dial, nullptr);
        EXPECT_EQ (dial->dialType, c.dialType);

        // The view was built for that look.
        auto* view = dynamic_cast<XGUIControlDialComponent*> (editor->XgetChildComponent (dial->componentID));
        ASSERT_NE (view, nullptr);
        EXPECT_EQ (view->dialType, c.dialType);
    }
}

TEST_F (ControlPaletteDrop, EachButtonEntryPlacesTheButtonItNames)
{
    struct Case { unsigned int entry; int buttonType; };
    const Case cases[] = {
        { 112005, 4 },   // "On/OFF Red Button"
        { 112017, 1 },   // "Action Button"
        { 112018, 6 },   // "Round Toggle Button"
        { 112019, 5 },   // "Colour Toggle Button"
        { 112020, 3 },   // "Round Action Button"
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.entry);
        auto* button = dynamic_cast<XControlButtonComponent*> (xdrop (c.entry));
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->buttonType, c.buttonType);
    }
}

TEST_F (ControlPaletteDrop, ASavedPaletteDialKeepsItsLookAfterReopening)
{
    auto* dial = dynamic_cast<XControlDialComponent*> (xdrop (112000));
    ASSERT_NE (dial, nullptr);

    juce::MemoryOutputStream out;
    ASSERT_TRUE (dial->XupdateXML (&out, true, false, false));
    auto element = juce::parseXML (out.toString());
    ASSERT_NE (element, nullptr) << out.toString();

    XControlDialComponent reopened;
    reopened.XobjectInitialize();
    ASSERT_TRUE (reopened.XloadXML (element.get()));
    EXPECT_EQ (reopened.dialType, 1);
}
