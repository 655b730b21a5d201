#include "editors/support/XEditorTestSupport.h"

#include "gui/io/XGUIIO.h"

// The selectable display: twins for every child, the selection handlers, the rubber band and
// the zoom wheel.

using namespace HVTest;

namespace
{
    class SelectableDisplay : public XEditorFixture
    {
    protected:
        void SetUp() override
        {
            XEditorFixture::SetUp();
            first = xaddDevice (C_genericDevice, 100, 100);
            second = xaddDevice (C_thirdPartyDevice, 400, 100);
            ASSERT_NE (second, nullptr);
            xmakeEditor();
            editor->XaddDisplayListener (&panel);
        }

        XConnectivityComponent* first = nullptr;
        XConnectivityComponent* second = nullptr;
        XRecordingDisplayListener panel;
    };
}

TEST_F (SelectableDisplay, HandlerTableForComponentsIOPointsAndWires)
{
    XGUIIO io (first->inputPoints[0]);
    io.XobjectInitialize();
    XLink wire;
    XRecordingLinkView link (&wire);

    struct Family
    {
        const char* name;
        XBaseObject* object;
        XBaseObject* other;      // a second object of the same kind
        std::function<bool (XBaseObject*)> isSelected;
        void (XSelectableDisplay::*single) (XBaseObject*);
        void (XSelectableDisplay::*multiple) (XBaseObject*);
        void (XSelectableDisplay::*toggle) (XBaseObject*);
        void (XSelectableDisplay::*deselect) (XBaseObject*);
        const char* handlerPrefix;
    };

    XGUIIO otherIO (second->inputPoints[0]);
    otherIO.XobjectInitialize();
    XLink otherWire;
    XRecordingLinkView otherLink (&otherWire);
    auto& e = *editor;

    const Family families[] = {
        { "component", xtwin (first), xtwin (second),
          [&] (XBaseObject* o) { return e.selectedComponents.contains (dynamic_cast<XGUISizableComponent*> (o)); },
          &XSelectableDisplay::XguiComponentSingleSelectRequestHandler, &XSelectableDisplay::XguiComponentMultipleSelectRequestHandler,
          &XSelectableDisplay::XguiComponentToggleSelectRequestHandler, &XSelectableDisplay::XguiComponentDeSelectRequestHandler,
          "XguiComponent" },
        { "IO point", &io, &otherIO,
          [&] (XBaseObject* o) { return e.selectedIOs.contains (dynamic_cast<XGUIIO*> (o)); },
          &XSelectableDisplay::XguiIOSingleSelectRequestHandler, &XSelectableDisplay::XguiIOMultipleSelectRequestHandler,
          &XSelectableDisplay::XguiIOToggleSelectRequestHandler, &XSelectableDisplay::XguiIODeSelectRequestHandler,
          "XguiIO" },
        { "wire", &link, &otherLink,
          [&] (XBaseObject* o) { return e.selectedLinks.contains (dynamic_cast<XGUIComponent*> (o)); },
          &XSelectableDisplay::XguiLinkSingleSelectRequestHandler, &XSelectableDisplay::XguiLinkMultipleSelectRequestHandler,
          &XSelectableDisplay::XguiLinkToggleSelectRequestHandler, &XSelectableDisplay::XguiLinkDeSelectRequestHandler,
          "XguiLink" },
    };

    for (const auto& f : families)
    {
        SCOPED_TRACE (f.name);
        e.xdeSelectAll();
        panel.selected = 0;

        // Single select: selects and notifies; again on a selected object: nothing, no notify.
        (e.*f.single) (f.object);
        EXPECT_TRUE (f.isSelected (f.object));
        EXPECT_EQ (panel.selected, 1);
        (e.*f.multiple) (f.other);
        EXPECT_EQ (panel.selected, 1) << "a multiple select does not notify";
        (e.*f.single) (f.object);
        EXPECT_EQ (panel.selected, 1) << "an already selected object gives no notify";
        EXPECT_TRUE (f.isSelected (f.other)) << "and the others stay selected";

        // Toggle notifies both ways.
        (e.*f.toggle) (f.object);
        EXPECT_FALSE (f.isSelected (f.object));
        EXPECT_EQ (panel.selected, 2);
        (e.*f.toggle) (f.object);
        EXPECT_TRUE (f.isSelected (f.object));
        EXPECT_EQ (panel.selected, 3);

        // Deselect takes it out without a notification.
        (e.*f.deselect) (f.object);
        EXPECT_FALSE (f.isSelected (f.object));
        EXPECT_EQ (panel.selected, 3);

        // Objects of another kind: logged with the handler's name, except single selects.
        XBaseObject* wrong = f.object == &io ? static_cast<XBaseObject*> (xtwin (first)) : &io;
        (e.*f.toggle) (wrong);
        EXPECT_TRUE (log.XcontainsLine (juce::String ("XBaseEditor::") + f.handlerPrefix
                                        + "ToggleSelectRequestHandler: Trying to handle non-GUI object. Skipped!"));
        (e.*f.single) (nullptr);
        EXPECT_EQ (panel.selected, 3);
    }

    e.xdeSelectAll();
}

TEST_F (SelectableDisplay, AnIOPointSingleSelectClearsTheOtherKindsAMultipleSelectKeepsThem)
{
    XGUIIO io (first->inputPoints[0]);
    io.XobjectInitialize();
    editor->XguiComponentSingleSelectRequestHandler (xtwin (first));

    editor->XguiIOMultipleSelectRequestHandler (&io);
    EXPECT_EQ (editor->selectedComponents.size(), 1);

    editor->XguiIODeSelectRequestHandler (&io);
    editor->XguiIOSingleSelectRequestHandler (&io);
    EXPECT_TRUE (editor->selectedComponents.isEmpty());
    EXPECT_EQ (editor->selectedIOs.size(), 1);
    editor->xdeSelectAll();
}

TEST_F (SelectableDisplay, RubberBandUnderTenPixelsOnlyClearsDownEnclosesUpCrosses)
{
    // first spans (100, 100)-(350, 220), second (400, 100)-(650, 220).
    struct Band { const char* name; juce::Point<float> from, to; int selected; };
    const Band bands[] = {
        { "a click", { 30, 30 }, { 35, 36 }, 0 },
        { "wide but 5 high", { 30, 30 }, { 690, 35 }, 0 },
        { "down around the first only", { 90, 90 }, { 360, 230 }, 1 },
        { "down across both encloses the first", { 90, 90 }, { 500, 230 }, 1 },
        { "up across both crosses both", { 500, 230 }, { 90, 90 }, 2 },
        { "down around both", { 90, 90 }, { 660, 230 }, 2 },
    };

    for (const auto& band : bands)
    {
        SCOPED_TRACE (band.name);
        editor->XguiComponentSingleSelectRequestHandler (xtwin (second));
        panel.selected = 0;
        xband (band.from, band.to);
        EXPECT_EQ (editor->selectedComponents.size(), band.selected);
        EXPECT_EQ (panel.selected, 1) << "every band ends with the display selected";
        EXPECT_EQ (editor->getIndexOfChildComponent (&editor->rubberBand), -1) << "the band is gone";
    }
}

TEST_F (SelectableDisplay, CtrlWheelAsksForOneHundredthZoomSteps)
{
    juce::MouseWheelDetails wheel {};
    const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier);
    auto event = xmouse (*editor, { 10, 10 }, { 10, 10 }, ctrl);

    wheel.deltaY = 0.2f;
    editor->mouseWheelMove (event, wheel);
    wheel.deltaY = -0.5f;
    editor->mouseWheelMove (event, wheel);
    wheel.deltaY = 0.0f;
    editor->mouseWheelMove (event, wheel);
    wheel.deltaY = 0.3f;
    wheel.isInertial = true;
    editor->mouseWheelMove (event, wheel);
    wheel.isInertial = false;
    editor->mouseWheelMove (xmouse (*editor, { 10, 10 }, { 10, 10 }, {}), wheel);

    ASSERT_EQ (panel.zooms.size(), 2);
    EXPECT_FLOAT_EQ (panel.zooms[0], 0.01f);
    EXPECT_FLOAT_EQ (panel.zooms[1], -0.01f);
}

TEST_F (SelectableDisplay, AChildAddedLaterGetsATwinAndARemovedSelectedOneIsDeselectedQuietly)
{
    auto* third = xaddDevice (C_danteDevice, 100, 300);
    auto* twin = xtwin (third);
    ASSERT_NE (twin, nullptr);
    EXPECT_TRUE (twin->isVisible());
    EXPECT_EQ (editor->getIndexOfChildComponent (twin), editor->getNumChildComponents() - 1) << "on top";

    editor->XguiComponentSingleSelectRequestHandler (twin);
    panel.selected = 0;
    project->XremoveChild (third->componentID);
    EXPECT_TRUE (editor->selectedComponents.isEmpty());
    EXPECT_EQ (editor->XgetTwinOf (third->componentID), nullptr);
    EXPECT_EQ (panel.selected, 0);
}

TEST_F (SelectableDisplay, AChildWithoutAViewIsLoggedAndKept)
{
    // A device whose view type has no class (as a file from a newer build may name): the
    // editor keeps it in the model, unseen.
    auto device = XBaseObject::XcreateObjectOfClass<XConnectivityComponent> ((QueltaObjectID) C_genericDevice, project.get(), nullptr);
    ASSERT_NE (device, nullptr);
    device->guiObjectID = (QueltaObjectID) 499999;
    device->x = 100;
    device->y = 300;
    auto* control = device.get();
    project->XaddChild (device.release());
    EXPECT_EQ (editor->XgetTwinOf (control->componentID), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("no view for component ID " + juce::String (control->componentID)));
    EXPECT_EQ (project->XgetChildComponent (control->componentID), control);
}

TEST_F (SelectableDisplay, AnUndoBringsBackItsObjectsSelected)
{
    editor->XguiComponentSingleSelectRequestHandler (xtwin (first));
    editor->XguiComponentMultipleSelectRequestHandler (xtwin (second));
    editor->XguiComponentDeleteRequestHandler();
    ASSERT_EQ (editor->XgetChildren().size(), 0);

    editor->XperformUndo();
    ASSERT_EQ (editor->XgetChildren().size(), 2);
    EXPECT_EQ (editor->selectedComponents.size(), 2);
    EXPECT_FALSE (editor->autoSelectNewComponent);
}

//==============================================================================
namespace
{
    class HostileOrders : public XEditorFixture {};
}

TEST_F (HostileOrders, NegativeDuplicateAndGappedOrdersShowEveryObjectInOrder)
{
    // Display orders as a damaged file may leave them: the twins stack in a stable sort.
    const int orders[] = { 7, -3, 7, 40, 0 };
    juce::Array<XConnectivityComponent*> devices;

    for (size_t i = 0; i < std::size (orders); ++i)
    {
        auto* device = xaddDevice (C_genericDevice, 100, 100);
        ASSERT_NE (device, nullptr);
        devices.add (device);
    }

    for (int i = 0; i < devices.size(); ++i)
        devices[i]->displayOrder = orders[i];

    xmakeEditor();
    ASSERT_EQ (editor->XgetChildren().size(), 5);

    // Back to front: -3 (1), 0 (4), 7 (0), 7 (2), 40 (3).
    const int expected[] = { 1, 4, 0, 2, 3 };

    for (int z = 0; z < 5; ++z)
        EXPECT_EQ (editor->getChildComponent (z), xtwin (devices[expected[z]])) << "stack position " << z;
}
