#include <gtest/gtest.h>

#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "gui/ctl/XGUICTLModuleComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "gui/support/XRecordingGUIListener.h"
#include "model/ctl/base/XCTLModuleComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

// The control-logic blocks on the schematic: what their menu offers, when a change of their
// point counts asks the editor to reopen the block's editor, the feedback block's bar and what
// an IO bridge block writes under its name.

using namespace HVTest;

namespace
{
    constexpr int C_logicBridge = 800000, C_numericBridge = 800001, C_binaryBridge = 800006;
    constexpr int C_logicTimer = 800105, C_logicFeedback = 800600, C_logicAnd = 800100;

    /** The editor's part: whether the block's editor is open. */
    struct XEditorSide : public XRecordingGUIListener
    {
        void XguiComponentCheckChildEditorOpenedHandler (XBaseObject* o, bool& opened) override
        {
            xrecord ("checkEditor", o);
            opened = opened || editorOpen;
        }

        bool editorOpen = false;
    };

    class XCTLBlockTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
        }

        void TearDown() override
        {
            views.clear();
            models.clear();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** A block of that definition and its view as the factory makes it, w x h. */
        XGUICTLModuleComponent* xblock (int definitionID, int w = 0, int h = 0)
        {
            auto* model = dynamic_cast<XCTLModuleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) definitionID, nullptr, nullptr));
            EXPECT_NE (model, nullptr) << definitionID;

            if (model == nullptr)
                return nullptr;

            model->XreConstructIOPointsFromDefinition();
            model->XsetName ("Block");
            models.emplace_back (model);
            auto* view = dynamic_cast<XGUICTLModuleComponent*> (XBaseObject::XcreateObject (model->guiObjectID, nullptr, model));
            EXPECT_NE (view, nullptr) << definitionID;

            if (view == nullptr)
                return nullptr;

            views.emplace_back (view);
            view->XinstantiateGUIChildObject();
            view->XobtainDataFromModel();

            if (w > 0)
                view->setSize (w, h);

            return view;
        }

        static juce::StringArray xmenu (XGUICTLModuleComponent& view, bool& shown)
        {
            juce::PopupMenu menu;
            shown = view.XpreparePopup (&menu);
            juce::StringArray texts;

            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                if (! it.getItem().isSeparator)
                    texts.add (juce::String (it.getItem().itemID) + " " + it.getItem().text + (it.getItem().isEnabled ? "" : " [off]"));

            return texts;
        }

        static juce::Image xpicture (juce::Component& view)
        {
            juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
            juce::Graphics g (image);
            view.paintEntireComponent (g, false);
            return image;
        }

        /** Pixels of the area that are light grey or whiter: text drawn over the green body. */
        static int xpaleIn (const juce::Image& image, juce::Rectangle<int> area)
        {
            int pale = 0;

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                {
                    const auto c = image.getPixelAt (x, y);
                    pale += (c.getRed() > 170 && c.getGreen() > 170 && c.getBlue() > 170) ? 1 : 0;
                }

            return pale;
        }

        std::vector<std::unique_ptr<XBaseObject>> models;
        std::vector<std::unique_ptr<XGUICTLModuleComponent>> views;
    };
}

TEST_F (XCTLBlockTest, ABridgeOffersDeleteButNotCopyOtherBlocksBothAndWithoutDragAndDropNothing)
{
    struct Case { int definition; const char* expected; };
    const Case cases[] {
        { C_logicBridge, "41 Copy [off] | 40 Delete" },
        { C_numericBridge, "41 Copy [off] | 40 Delete" },
        { C_binaryBridge, "41 Copy [off] | 40 Delete" },
        { C_logicTimer, "41 Copy | 40 Delete" },
        { C_logicFeedback, "41 Copy | 40 Delete" },
    };

    for (const auto& c : cases)
    {
        auto* view = xblock (c.definition);
        ASSERT_NE (view, nullptr);
        bool shown = false;
        EXPECT_EQ (xmenu (*view, shown).joinIntoString (" | "), c.expected) << c.definition;
        EXPECT_TRUE (shown);

        // An editor without drag and drop: no item, but the menu still counts as to be shown,
        // in either operating mode.
        view->dragAndDrop = false;

        for (auto mode : { QueltaGUIOperatingModeEdit, QueltaGUIOperatingModeControl })
        {
            view->operatingMode = mode;
            shown = false;
            EXPECT_TRUE (xmenu (*view, shown).isEmpty()) << c.definition;
            EXPECT_TRUE (shown);
        }
    }

    // The items reach the editor.
    auto* timer = xblock (C_logicTimer);
    XEditorSide editorSide;
    timer->XaddGUIComponentListener (&editorSide);
    timer->XperformPopupAction (41);
    timer->XperformPopupAction (40);
    EXPECT_EQ (editorSide.calls.joinIntoString (" "), "copy delete");
    timer->XremoveGUIComponentListener (&editorSide);
}

TEST_F (XCTLBlockTest, APointCountChangeAsksForADoubleClickOnlyWhenTheBlocksEditorIsOpen)
{
    auto* view = xblock (C_logicAnd);   // "# of Input" 2 to 64
    ASSERT_NE (view, nullptr);
    XEditorSide first, second;
    view->XaddGUIComponentListener (&first);
    view->XaddGUIComponentListener (&second);

    struct Case { int property; int value; bool open; const char* calls; };
    const Case cases[] {
        { 10, 3, false, "checkEditor" },
        { 11, 1, false, "checkEditor" },
        { 10, 4, true, "checkEditor doubleClick" },
        { 11, 2, true, "checkEditor doubleClick" },
        // A count the block refuses (a control-logic block has no bands) asks nobody.
        { 12, 4, true, "" },
    };

    for (const auto& c : cases)
    {
        first.calls.clear();
        second.calls.clear();
        second.editorOpen = c.open;   // one listener answering yes is enough
        juce::var value (c.value);
        EXPECT_EQ (view->XupdatePropertyAttributes ((QueltaPropertyID) c.property, value), juce::String (c.calls).isNotEmpty());
        EXPECT_EQ (first.calls.joinIntoString (" "), c.calls) << "property " << c.property;
        EXPECT_EQ (second.calls.joinIntoString (" "), c.calls) << "property " << c.property;

        if (c.open && juce::String (c.calls).isNotEmpty())
            EXPECT_EQ (first.objects.getLast(), view);
    }

    // Any other property never reaches the listeners, whatever the editor.
    first.calls.clear();
    second.calls.clear();
    second.editorOpen = true;
    juce::var colour ("red");
    EXPECT_TRUE (view->XupdatePropertyAttributes ((QueltaPropertyID) 9, colour));   // text colour
    EXPECT_TRUE (first.calls.isEmpty()) << first.calls.joinIntoString (" ");
    EXPECT_TRUE (second.calls.isEmpty());

    view->XremoveGUIComponentListener (&first);
    view->XremoveGUIComponentListener (&second);
}

TEST_F (XCTLBlockTest, AFeedbackBlockDrawsAGreyBarDownItsMiddle)
{
    auto* feedback = xblock (C_logicFeedback, 100, 50);
    auto* timer = xblock (C_logicTimer, 100, 50);
    ASSERT_NE (feedback, nullptr);
    ASSERT_NE (timer, nullptr);
    const auto withBar = xpicture (*feedback);
    const auto without = xpicture (*timer);

    // The bar: 10 pixels wide around x = 50, from y = 20 to y = 47, toolkit grey (0x808080).
    for (int y : { 25, 35, 44 })
        for (int x : { 46, 50, 53 })
        {
            const auto c = withBar.getPixelAt (x, y);
            EXPECT_EQ (c.getRed(), 0x80) << x << ", " << y;
            EXPECT_EQ (c.getGreen(), 0x80) << x << ", " << y;
            EXPECT_EQ (c.getBlue(), 0x80) << x << ", " << y;
        }

    EXPECT_NE (without.getPixelAt (50, 35), withBar.getPixelAt (50, 35)) << "an ordinary block has no bar";
    EXPECT_NE (withBar.getPixelAt (40, 35), withBar.getPixelAt (50, 35)) << "the bar is only 10 wide";
}

TEST_F (XCTLBlockTest, ABridgeShowsTheDescriptionNameOfItsBoundParameterUnderItsKind)
{
    auto* bare = xblock (C_numericBridge, 160, 120);
    auto* bound = xblock (C_numericBridge, 160, 120);
    ASSERT_NE (bare, nullptr);
    ASSERT_NE (bound, nullptr);

    XDSPQueltaParameterID parameter;
    parameter.XsetParameterDescriptionName ("Lobby Zone Volume");
    auto* block = dynamic_cast<XCTLModuleComponent*> (bound->model);
    ASSERT_NE (block, nullptr);
    ASSERT_TRUE (block->XaddDSPParameter (&parameter));

    auto* bridge = dynamic_cast<XGUICTLIOModuleComponent*> (bound);
    ASSERT_NE (bridge, nullptr);
    EXPECT_EQ (bridge->XgetBoundParameterName(), "Lobby Zone Volume");
    EXPECT_EQ (dynamic_cast<XGUICTLIOModuleComponent*> (bare)->XgetBoundParameterName(), "");

    // Below the kind's line and the first points' captions: the bound block's name is drawn
    // there, the bare block's body is plain green.
    const juce::Rectangle<int> below (10, 50, 140, 60);
    const auto barePicture = xpicture (*bare);
    const auto boundPicture = xpicture (*bound);
    EXPECT_EQ (xpaleIn (barePicture, below), 0) << "a bridge bound to nothing shows only its kind";
    EXPECT_GT (xpaleIn (boundPicture, below), 30) << "no parameter name under the kind";

    // The kind's line is the same on both.
    const juce::Rectangle<int> kindLine (20, 21, 120, 13);
    EXPECT_GT (xpaleIn (barePicture, kindLine), 10) << "no kind on the bare bridge";
    EXPECT_EQ (xpaleIn (barePicture, kindLine), xpaleIn (boundPicture, kindLine));
}
