#include "editors/support/XEditorTestSupport.h"

#include "editors/panel/XControlDisplay.h"
#include "editors/panel/XControlPanelEditor.h"
#include "editors/panel/XPanelBackground.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/controls/XGUIControlComponent.h"
#include "gui/drawing/XGUIDrawingPageButtonComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/preset/XControlPresetButtonComponent.h"
#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/controls/XControlTestSupport.h"
#include "model/definitions/XComponentDefinitions.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/panels/XDevoziControlPanelContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/registry/XModelClassRegistry.h"

// The control panel editor and the run-time control display: which controls a panel takes,
// where they land, the background and hint, design and live values, and the device binding.

using namespace HVTest;

namespace
{
    constexpr int C_dial = 112000;
    constexpr int C_meter = 112003;
    constexpr int C_panelObjectType = 130020;

    /** PNG bytes of a tiny image whose header states the given size. */
    juce::MemoryBlock xpngHeader (juce::uint32 width, juce::uint32 height)
    {
        juce::MemoryOutputStream out;
        const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
        out.write (signature, sizeof (signature));
        out.writeIntBigEndian (13);
        out.write ("IHDR", 4);
        out.writeIntBigEndian ((int) width);
        out.writeIntBigEndian ((int) height);
        const juce::uint8 rest[] = { 8, 6, 0, 0, 0, 0, 0, 0, 0 };
        out.write (rest, sizeof (rest));
        return out.getMemoryBlock();
    }

    juce::MemoryBlock xpng (const juce::Image& image)
    {
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return out.getMemoryBlock();
    }

    class ControlPanel : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XaddDefinition<XControlDefinition> ("<DEFINITION ID=\"112000\" NAME=\"Dial\" DESC=\"Dial\"/>");
            XaddDefinition<XControlDefinition> ("<DEFINITION ID=\"112003\" NAME=\"Devozi Meter\" DESC=\"Meter\" DEVOZI_ONLY=\"TRUE\"/>");
            XaddDefinition<XControlDefinition> ("<DEFINITION ID=\"112012\" NAME=\"Preset Button\" DESC=\"Preset\"/>");
            XaddModule (20, "Gains", Xparameter (1, "MODULE", "D_MIN=\"0\" D_MAX=\"255\" DEFAULT=\"10\""));
            panel.reset (dynamic_cast<XControlPanelContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) C_panelObjectType,
                                                                                           nullptr, nullptr)));
            ASSERT_NE (panel, nullptr);
            panel->containerWidth = 800;
            panel->containerHeight = 600;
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

        /** A control of that type, sized, offered as a paste at (x, y); the model when added. */
        XSizableComponent* xpaste (int type, int x, int y, int w = 100, int h = 40)
        {
            std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) type, panel.get(), nullptr));
            auto* sizable = dynamic_cast<XSizableComponent*> (object.get());

            if (sizable == nullptr)
            {
                ADD_FAILURE() << "nothing made for " << type;
                return nullptr;
            }

            sizable->x = x;
            sizable->y = y;
            sizable->width = w;
            sizable->height = h;

            if (! editor->XdropOrPasteComponentToContainer (sizable))
                return nullptr;

            object.release();
            return sizable;
        }

        XSizableComponent* xnewest() const
        {
            return dynamic_cast<XSizableComponent*> (panel->XgetChildren().getLast());
        }

        juce::String xlastBox() const   { return boxes.shown.empty() ? juce::String() : boxes.shown.back().message; }

        XLogCapture log { "panel-editor" };
        XScriptedMessageBox boxes;
        std::unique_ptr<XControlPanelContainer> panel;
        std::unique_ptr<XControlPanelEditor> editor;
    };
}

TEST_F (ControlPanel, PastesAreSnappedOnlyWhenPulledBackIntoThePanel)
{
    struct Case { int x, y, w; juce::Point<int> expected; };
    const Case cases[] = {
        { 695, 13, 100, { 695, 13 } },     // fits: kept as pasted
        { 705, 13, 100, { 700, 10 } },     // overflows: pulled back, then both snapped
        { 790, 13, 100, { 700, 10 } },
        { 0, 0, 835, { -30, 0 } },         // wider than the panel: W - w snapped toward zero
    };

    for (const auto& c : cases)
    {
        auto* placed = xpaste (C_dial, c.x, c.y, c.w);
        ASSERT_NE (placed, nullptr);
        EXPECT_EQ (juce::Point<int> (placed->x, placed->y), c.expected) << c.x << "," << c.y << " w " << c.w;
    }
}

TEST_F (ControlPanel, APaletteDropSnapsTheDropPoint)
{
    auto* dial = dynamic_cast<XObjectDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_dial));
    ASSERT_NE (dial, nullptr);

    editor->XdropPayload (XDragAndDropTypePanelControl, dial, { 37, 129 });
    ASSERT_EQ (panel->XgetChildren().size(), 1);
    EXPECT_EQ (juce::Point<int> (xnewest()->x, xnewest()->y), juce::Point<int> (30, 120));
    EXPECT_FALSE (editor->autoSelectNewComponent);
}

TEST_F (ControlPanel, APanelWithoutDevoziSupportRefusesDevoziItemsButTakesPresetButtons)
{
    auto* meter = dynamic_cast<XObjectDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_meter));
    auto* dial = dynamic_cast<XObjectDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_dial));

    editor->XdropPayload (XDragAndDropTypePanelControl, meter, { 10, 10 });
    EXPECT_EQ (xlastBox(), XLiteral::XgetText (226) + "\n\n    - Devozi Meter");

    for (int type : { (int) XDragAndDropType3rdPartyControl, (int) XDragAndDropTypeGenericControl, (int) XDragAndDropTypeLuaGenericControl })
    {
        boxes.shown.clear();
        editor->XdropPayload (type, dial, { 10, 10 });
        EXPECT_EQ (xlastBox(), XLiteral::XgetText (226) + "\n\n    - Dial") << type;
    }

    EXPECT_TRUE (panel->XgetChildren().isEmpty());

    XProjectPreset preset;
    preset.XobjectInitialize();
    preset.presetID = 7;
    preset.name = "Evening";
    boxes.shown.clear();
    editor->XdropPayload (XDragAndDropTypeProjectPreset, &preset, { 55, 65 });

    ASSERT_EQ (panel->XgetChildren().size(), 1);
    EXPECT_TRUE (boxes.shown.empty());
    auto* button = dynamic_cast<XControlPresetButtonComponent*> (xnewest());
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->presetID, 7);
    EXPECT_TRUE (button->toAllDevices);
    EXPECT_EQ (juce::Point<int> (button->x, button->y), juce::Point<int> (50, 60));
    ASSERT_EQ (button->dspParameters.size(), 1);
    auto* parameter = dynamic_cast<XDSPQueltaParameterID*> (button->dspParameters.getFirst());
    ASSERT_NE (parameter, nullptr);
    EXPECT_EQ (parameter->XgetModuleDefinitionName(), juce::String ("CPU____0"));
    EXPECT_EQ ((int) parameter->XgetDSPModType(), 7);
    EXPECT_EQ ((int) parameter->XgetDSPChannelID(), 255);
}

TEST_F (ControlPanel, APastedDevoziBoundControlSilentlyDisappears)
{
    std::unique_ptr<XControlBaseComponent> control (dynamic_cast<XControlBaseComponent*> (
        XBaseObject::XcreateObject ((QueltaObjectID) C_dial, panel.get(), nullptr)));
    ASSERT_NE (control, nullptr);
    control->controlType = 1;
    auto* parameter = new XDSPQueltaParameterID();
    parameter->XsetDSPType (QueltaDSPTypeDevozi);
    ASSERT_TRUE (control->XaddDSPParameter (parameter));

    EXPECT_FALSE (editor->XdropOrPasteComponentToContainer (control.get()));
    EXPECT_TRUE (boxes.shown.empty());
    EXPECT_TRUE (panel->XgetChildren().isEmpty());
}

TEST_F (ControlPanel, AGroupDraggedFromAnotherPanelKeepsItsShapeInsideThePanel)
{
    XControlPanelContainer source;
    source.XobjectInitialize();
    source.containerWidth = 800;
    source.containerHeight = 600;
    juce::OwnedArray<XGUIControlComponent> views;
    juce::Array<XBaseObject*> dragged;

    for (auto at : { juce::Point<int> (100, 100), juce::Point<int> (200, 150) })
    {
        auto* model = dynamic_cast<XControlBaseComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) C_dial, &source, nullptr));
        ASSERT_NE (model, nullptr);
        model->x = at.x;
        model->y = at.y;
        model->width = 50;
        model->height = 50;
        source.XaddChild (model);
        views.add (new XGUIControlComponent (model));
        dragged.add (views.getLast());
    }

    editor->XdropPayload (XDragAndDropTypeCanvasObjects, &dragged, { 745, 555 });

    ASSERT_EQ (panel->XgetChildren().size(), 2);
    auto* first = dynamic_cast<XSizableComponent*> (panel->XgetChildren()[0]);
    auto* second = dynamic_cast<XSizableComponent*> (panel->XgetChildren()[1]);
    EXPECT_EQ (juce::Point<int> (first->x, first->y), juce::Point<int> (650, 500));
    EXPECT_EQ (juce::Point<int> (second->x, second->y), juce::Point<int> (750, 550));
    EXPECT_NE (first, source.XgetChildren()[0]);    // copies, the originals stay
    EXPECT_EQ (source.XgetChildren().size(), 2);
    views.clear();
}

TEST_F (ControlPanel, RefusedDraggedControlsAreListedInOneWarning)
{
    XControlPanelContainer source;
    source.XobjectInitialize();
    juce::OwnedArray<XGUIControlComponent> views;
    juce::Array<XBaseObject*> dragged;

    for (int type : { C_meter, C_dial, C_meter })
    {
        auto* model = dynamic_cast<XControlBaseComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) type, &source, nullptr));
        ASSERT_NE (model, nullptr);
        source.XaddChild (model);
        views.add (new XGUIControlComponent (model));
        dragged.add (views.getLast());
    }

    editor->XdropPayload (XDragAndDropTypeCanvasObjects, &dragged, { 10, 10 });

    EXPECT_EQ (panel->XgetChildren().size(), 1);
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (xlastBox(), XLiteral::XgetText (226) + "\n\n    - Devozi Meter\n\n\n    - Devozi Meter\n\n" + XLiteral::XgetText (227));
    views.clear();
}

TEST_F (ControlPanel, ADraggedDevoziBoundControlStopsTheWholeDrop)
{
    XControlPanelContainer source;
    source.XobjectInitialize();
    auto* model = dynamic_cast<XControlBaseComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) C_dial, &source, nullptr));
    ASSERT_NE (model, nullptr);
    auto* parameter = new XDSPQueltaParameterID();
    parameter->XsetDSPType (QueltaDSPTypeDevozi);
    model->XaddDSPParameter (parameter);
    source.XaddChild (model);
    XGUIControlComponent view (model);
    juce::Array<XBaseObject*> dragged { &view };

    editor->XdropPayload (XDragAndDropTypeCanvasObjects, &dragged, { 10, 10 });

    EXPECT_EQ (xlastBox(), XLiteral::XgetText (340));
    EXPECT_TRUE (panel->XgetChildren().isEmpty());
    EXPECT_FALSE (editor->autoSelectNewComponent);
}

TEST_F (ControlPanel, TheHintShowsOnlyOnAnEmptyPanel)
{
    editor->setSize (800, 600);

    auto hintPixels = [this]
    {
        const auto image = editor->createComponentSnapshot ({ 0, 0, 400, 60 });
        int grey = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0 && image.getPixelAt (x, y).getRed() > 60
                    && std::abs (image.getPixelAt (x, y).getRed() - image.getPixelAt (x, y).getBlue()) < 8)
                    ++grey;

        return grey;
    };

    editor->XsetEditingState (false);     // no tile behind the text
    EXPECT_GT (hintPixels(), 20);

    auto* control = xpaste (C_dial, 500, 500);
    ASSERT_NE (control, nullptr);
    EXPECT_EQ (hintPixels(), 0);

    panel->XremoveChild (control);
    EXPECT_GT (hintPixels(), 20);
}

TEST_F (ControlPanel, GoingOnlineAndBackLeavesEveryControlAtZero)
{
    auto* control = dynamic_cast<XControlBaseComponent*> (xpaste (C_dial, 10, 10));
    ASSERT_NE (control, nullptr);
    control->controlType = 1;
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    control->dspValue = 42;

    editor->XsetEditingState (false);
    EXPECT_EQ (editor->operatingMode, QueltaGUIOperatingModeControl);
    EXPECT_FALSE (editor->showTileBackground);

    editor->XsetEditingState (true);
    EXPECT_EQ (editor->operatingMode, QueltaGUIOperatingModeEdit);
    EXPECT_EQ ((int) control->dspValue, 0);
    EXPECT_TRUE (editor->showTileBackground);
}

// Designing offline, a control of the maker's own parameters shows what its module holds (the
// value the device will get), not 0.
TEST_F (ControlPanel, DesignModeShowsTheValueTheControlsModuleHolds)
{
    XregisterModelClasses();
    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) 20, nullptr, nullptr));
    auto* module = dynamic_cast<XCompilableComponent*> (object.get());
    ASSERT_NE (module, nullptr);
    module->xreGenerateCurrentValueList (false, false, 0);
    ASSERT_TRUE (module->XsetCurrentValue (3, 255, 0, 1, juce::var (77)));

    auto* control = dynamic_cast<XControlBaseComponent*> (xpaste (C_dial, 10, 10));
    ASSERT_NE (control, nullptr);
    control->controlType = 1;
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    control->xattachOfflineDSPModule (module);      // as on the module's page

    editor->XsetEditingState (false);
    EXPECT_EQ (control->offlineModule, nullptr);
    EXPECT_EQ (control->valueMode, 1);
    editor->XsetEditingState (true);
    EXPECT_EQ (control->offlineModule, module);
    EXPECT_EQ ((int) control->dspValue, 77);

    // The module's value changes on its page: the panel follows.
    ASSERT_TRUE (module->XsetCurrentValue (3, 255, 0, 1, juce::var (12)));
    control->XcurrentValueUpdatedHandler (0, true);
    EXPECT_EQ ((int) control->dspValue, 12);

    control->xdetachOfflineDSPModule();
}

TEST_F (ControlPanel, TheDevoziSubscriptionChangesOnlyWithVisibleAndOnlineTogether)
{
    struct Step { bool visible, online, expected; };
    const Step steps[] = { { true, false, false }, { true, true, true }, { true, true, true }, { false, true, false },
                           { false, false, false }, { true, true, true } };

    for (const auto& s : steps)
    {
        editor->XcheckEditorDevoziSubscriptionState (s.visible, s.online);
        EXPECT_EQ (editor->XisDevoziSubscribed(), s.expected);
    }
}

TEST (PanelBackground, ColourNamesFollowTheTransparentAndUnknownRules)
{
    struct Case { const char* name; bool image; XPanelBackground::ColourUse use; juce::uint32 colour; };
    const Case cases[] = {
        { "", false, XPanelBackground::C_noColour, 0 },
        { "transparentBlack", false, XPanelBackground::C_noColour, 0 },
        { "TRANSPARENTBLACK", false, XPanelBackground::C_transparent, 0 },
        { "transparentWhite", false, XPanelBackground::C_transparent, 0 },
        { "Transparent", false, XPanelBackground::C_transparent, 0 },
        { "red", false, XPanelBackground::C_namedColour, juce::Colours::red.getARGB() },
        { "RED", false, XPanelBackground::C_namedColour, juce::Colours::red.getARGB() },
        { "no such colour", false, XPanelBackground::C_namedColour, 0 },
        { "red", true, XPanelBackground::C_noColour, 0 },
    };

    for (const auto& c : cases)
    {
        juce::uint32 colour = 0;
        EXPECT_EQ (XPanelBackground::XchooseColour (c.name, c.image, colour), c.use) << c.name;

        if (c.use != XPanelBackground::C_noColour)
            EXPECT_EQ (colour, c.colour) << c.name;
    }
}

TEST (PanelBackground, AnImageDeclaringHugeSidesIsNotDecoded)
{
    XLogCapture log { "panel-background" };

    EXPECT_FALSE (XPanelBackground::XdecodeChecked (xpngHeader (30000, 30000)).isValid());
    EXPECT_FALSE (XPanelBackground::XdecodeChecked (xpngHeader (8193, 10)).isValid());
    EXPECT_FALSE (XPanelBackground::XdecodeChecked (juce::MemoryBlock ("not an image", 12)).isValid());
    EXPECT_TRUE (log.XgetText().contains ("30000 x 30000"));

    juce::Image small (juce::Image::ARGB, 4, 3, true);
    EXPECT_TRUE (XPanelBackground::XdecodeChecked (xpng (small)).isValid());
}

TEST (PanelBackground, NewBytesAtTheAddressOfShownOnesAreDecodedAfresh)
{
    juce::Image red (juce::Image::ARGB, 4, 4, false), blue (juce::Image::ARGB, 4, 4, false);
    red.clear (red.getBounds(), juce::Colours::red);
    blue.clear (blue.getBounds(), juce::Colours::blue);
    const auto redBytes = xpng (red), blueBytes = xpng (blue);

    // One block, rewritten in place while the first picture is still shown.
    juce::MemoryBlock data (juce::jmax (redBytes.getSize(), blueBytes.getSize()), true);
    data.copyFrom (redBytes.getData(), 0, redBytes.getSize());
    const auto shown = XPanelBackground::XdecodeChecked (data);
    ASSERT_TRUE (shown.isValid());

    data.fillWith (0);
    data.copyFrom (blueBytes.getData(), 0, blueBytes.getSize());
    const auto next = XPanelBackground::XdecodeChecked (data);

    ASSERT_TRUE (next.isValid());
    EXPECT_EQ (next.getPixelAt (1, 1), juce::Colours::blue);
    EXPECT_EQ (shown.getPixelAt (1, 1), juce::Colours::red);
}

TEST_F (ControlPanel, AHostileBackgroundLeavesThePanelWithoutImageAndNoCrash)
{
    panel->backgroundImageName = "huge.png";
    panel->backgroundImageData = xpngHeader (30000, 30000);
    panel->imagePending = false;
    juce::String colour ("red"), image ("huge.png");
    editor->XcontainerBackgroundChangedHandler (colour, image);

    EXPECT_FALSE (editor->XgetBackgroundImage().isValid());
    EXPECT_EQ (editor->backgroundImageWidth, 0);
    EXPECT_TRUE (editor->useBackgroundColour);     // the colour shows instead
    EXPECT_TRUE (log.XgetText().contains ("no background shown"));
}

//==============================================================================
namespace
{
    struct XRecordingPageListener : public XControlPanelPageChangeListener
    {
        void XpageChangeRequestHandler (const juce::String& page) override
        {
            calls.add ("page " + page);

            if (leaveDuringCall != nullptr)
                leaveDuringCall->XremovePageChangeListener (this);
        }

        void XpageLogoutRequestHandler() override   { calls.add ("page logout"); }
        void XpanelLogoutRequestHandler() override  { calls.add ("panel logout"); }

        juce::StringArray calls;
        XControlDisplay* leaveDuringCall = nullptr;
    };
}

TEST_F (ControlPanel, APageListenerMayLeaveDuringItsCall)
{
    XControlDisplay display (panel.get());
    XRecordingPageListener a, b, c;
    display.XaddPageChangeListener (&a);
    display.XaddPageChangeListener (&b);
    display.XaddPageChangeListener (&c);
    c.leaveDuringCall = &display;
    b.leaveDuringCall = &display;

    display.XpageButtonPressedHandler ("Two");
    EXPECT_EQ (a.calls, juce::StringArray ("page Two"));
    EXPECT_EQ (b.calls, juce::StringArray ("page Two"));
    EXPECT_EQ (c.calls, juce::StringArray ("page Two"));

    display.XpanelLogoutPressedHandler();
    EXPECT_EQ (a.calls.size(), 2);
    EXPECT_EQ (b.calls.size(), 1);
}

TEST_F (ControlPanel, APageButtonClickAtRunTimeReachesThePanelWithItsPageName)
{
    auto* model = dynamic_cast<XDrawingPageButtonComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 112016, panel.get(), nullptr));
    ASSERT_NE (model, nullptr);
    model->pageName = "Two";
    model->width = 80;
    model->height = 40;
    panel->XaddChild (model);

    XControlDisplay display (panel.get());
    display.XinstantiateContainerGUIComponent();
    XRecordingPageListener pages;
    display.XaddPageChangeListener (&pages);

    XGUIDrawingPageButtonComponent* button = nullptr;

    for (auto* child : display.XgetChildren())
        if (auto* view = dynamic_cast<XGUIDrawingPageButtonComponent*> (child))
            button = view;

    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->XgetNumPageButtonListeners(), 1);

    const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, left, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  button, button, juce::Time::getCurrentTime(), { 5.0f, 5.0f }, juce::Time::getCurrentTime(), 1, false);
    button->mouseDown (click);
    button->mouseUp (click);
    EXPECT_EQ (pages.calls, juce::StringArray ("page Two"));
}

TEST_F (ControlPanel, TheDisplayTakingItsPanelOfflineShowsModuleValuesAsOnline)
{
    auto* control = dynamic_cast<XControlBaseComponent*> (xpaste (C_dial, 10, 10));
    ASSERT_NE (control, nullptr);
    XControlDisplay display (panel.get());
    display.XinstantiateContainerGUIComponent();
    EXPECT_EQ (display.operatingMode, QueltaGUIOperatingModeControl);

    XRecordingControlView view;
    control->XaddControlListener (&view);
    control->onlineAvailable = false;
    display.XsetDisplayAssociatedDevice (0, nullptr);

    EXPECT_EQ (control->valueMode, 0);
    ASSERT_FALSE (view.statusCalls.isEmpty());
    EXPECT_TRUE (view.statusCalls.getLast());
    control->XremoveControlListener (&view);
}

TEST_F (ControlPanel, AHalfSizeDisplayShowsTheWholeBackgroundImage)
{
    // Left half red, right half blue, in the panel's own size.
    juce::Image picture (juce::Image::ARGB, 800, 600, true);
    {
        juce::Graphics g (picture);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 400, 600);
        g.setColour (juce::Colours::blue);
        g.fillRect (400, 0, 400, 600);
    }

    panel->backgroundImageName = "split.png";
    panel->backgroundImageData = xpng (picture);
    panel->imagePending = false;

    XControlDisplay display (panel.get());
    EXPECT_EQ (display.backgroundImageWidth, 800);
    display.setSize (400, 300);
    const auto shot = display.createComponentSnapshot ({ 0, 0, 400, 300 });

    EXPECT_EQ (shot.getPixelAt (10, 150).getRed(), 255);
    EXPECT_EQ (shot.getPixelAt (390, 150).getBlue(), 255);     // the right edge of the image is in view
    EXPECT_EQ (shot.getPixelAt (390, 150).getRed(), 0);
}
