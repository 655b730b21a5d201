#pragma once

#include <gtest/gtest.h>

#include "editors/base/XEditorListener.h"
#include "editors/project/XProjectEditor.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/base/XGUIComponent.h"
#include "gui/base/XGUIConstant.h"
#include "gui/base/XGUISizableComponent.h"
#include "gui/panels/XSelectableDisplayListener.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/containers/XUndoableContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/project/XProjectContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"

namespace HVTest
{
    /** Object types the editor tests place, with the blocks the view registry builds for them. */
    constexpr int C_genericDevice = 701004;     // block: XGenericDeviceGUIComponent
    constexpr int C_thirdPartyDevice = 701005;  // block: X3rdPartyDeviceGUIComponent
    constexpr int C_danteDevice = 701002;       // block: XDanteDeviceGUIComponent
    constexpr int C_controlDevice = 701003;     // block: XDevoziControlDeviceGUIComponent
    constexpr int C_devoziProcessor = 701008;   // block: XDevoziDSPDeviceGUIComponent, configurable cards
    constexpr int C_projectObjectID = 130001;

    inline juce::MouseEvent xmouse (juce::Component& target, juce::Point<float> downAt, juce::Point<float> at,
                                    juce::ModifierKeys mods, int clicks = 1)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, juce::Time::getCurrentTime(), downAt,
                                 juce::Time::getCurrentTime(), clicks, at != downAt);
    }

    /** A plain block (shown by the plain connectivity block view, 100 x 80 at bx, by) with its
        input and output points, added to container. */
    inline XConnectivityComponent* xaddPlainBlock (XUndoableContainer& container, int bx, int by, int inputs, int outputs)
    {
        auto* block = new XConnectivityComponent();
        block->componentID = (unsigned short) (container.XgetChildren().size() + 1);
        block->guiObjectID = (QueltaObjectID) 500001;
        block->displayOrder = container.XgetChildren().size();
        block->x = bx;
        block->y = by;
        block->width = 100;
        block->height = 80;

        for (int i = 0; i < inputs + outputs; ++i)
        {
            const bool input = i < inputs;
            auto* point = new XIO();
            point->guiObjectID = (QueltaObjectID) 500100;
            point->direction = input ? QueltaIOBehaviorInput : QueltaIOBehaviorOutput;
            point->number = input ? i : i - inputs;
            point->parent = block;
            (input ? block->inputPoints : block->outputPoints).add (point);
            (input ? block->numInPoints : block->numOutPoints)++;
        }

        container.XaddChild (block);
        block->parent = &container;
        block->XupdateParentContainer (&container);
        return block;
    }

    const juce::ModifierKeys C_left (juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys C_right (juce::ModifierKeys::rightButtonModifier);

    /** Records what a display tells its panel. */
    struct XRecordingDisplayListener : public XSelectableDisplayListener
    {
        int selected = 0;
        juce::Array<int> presets;
        juce::Array<float> zooms;

        void XdisplaySelectedRequest (XBaseContainer*) override          { ++selected; }
        void XdisplayPresetModifiedRequest (unsigned short p) override   { presets.add (p); }
        void XdisplaySwipeRequest (QueltaSwipeType) override             {}
        void XdisplayZoomChangeRequest (float step) override             { zooms.add (step); }
    };

    /** Records every request an editor sends its panel, as text. */
    struct XRecordingEditorListener : public XEditorListener
    {
        juce::StringArray calls;

        void XeditContainerRequest (unsigned short id, QueltaContainerComponentType kind, XBaseContainer*, int flag) override
        { calls.add ("editContainer " + juce::String (id) + " " + juce::String ((int) kind) + " " + juce::String (flag)); }
        void XdestroyContainerEditorRequest (unsigned short id, XBaseContainer*) override   { calls.add ("destroyContainer " + juce::String (id)); }
        void XeditDSPParameterRequest (unsigned short id, XDSPModuleComponent*) override    { calls.add ("editDSP " + juce::String (id)); }
        void XeditAWDSPParameterRequest (unsigned short id, XAWDSPModuleComponent*) override { calls.add ("editAW " + juce::String (id)); }
        void XeditSimpleDSPDeviceParameterRequest (unsigned short id, XBaseDevice*, juce::String&, XDSPModuleComponent*) override
        { calls.add ("editSimple " + juce::String (id)); }
        void XeditDSPMicPreParameterRequest (unsigned short id, juce::String&, XDSPModuleComponent*, XDSPModuleComponent*,
                                             XDSPModuleComponent*) override { calls.add ("editMicPre " + juce::String (id)); }
        void XeditSystemMIPsRequest (unsigned short id, XDSPModuleComponent*, XDSPModuleComponent*) override
        { calls.add ("editMIPs " + juce::String (id)); }
        void XdestroyDSPCTLParameterEditorRequest (unsigned short id) override    { calls.add ("destroyParameter " + juce::String (id)); }
        void XcheckDSPCTLParameterEditorOpenedRequest (unsigned short id, bool&) override { calls.add ("checkParameter " + juce::String (id)); }
        void XeditCTLParameterRequest (unsigned short id, XCTLModuleComponent*) override  { calls.add ("editCTL " + juce::String (id)); }
        void XeditDeviceControlContainerRequest (unsigned short id, XBaseDevice*) override { calls.add ("editDeviceControl " + juce::String (id)); }
        void XdestroyDeviceControlContainerRequest (unsigned short id, XBaseDevice*) override { calls.add ("destroyDeviceControl " + juce::String (id)); }
        void XeditComponentRemoveRequest (unsigned short id) override             { calls.add ("removed " + juce::String (id)); }
        void XeditorResized (int w, int h) override                               { calls.add ("resized " + juce::String (w) + " " + juce::String (h)); }
        void XeditorDragAndDropMousePosition (int x, int y) override              { calls.add ("dragAt " + juce::String (x) + " " + juce::String (y)); }
    };

    /** A wire view stand-in: a GUI object whose model is a link. It records what the editor
        asks of it and reports a fixed box to the gesture. */
    class XRecordingLinkView : public XGUIComponent,
                               public juce::Component
    {
    public:
        explicit XRecordingLinkView (XLink* link) : XGUIComponent (link) {}

        void XtriggerContainerAutoSelectNewComponent (bool) override {}
        void XtriggerContainerMultiObjectUndo (bool) override {}
        void XtriggerContainerSelect() override {}
        void XtriggerContainerToggleSelect() override {}
        void XtriggerContainerStartMultipleSelect() override {}
        void XtriggerContainerMulitpleSelect() override {}
        void XtriggerContainerEndMultipleSelect() override {}
        void XtriggerContainerDeSelect() override {}
        void XinstantiateGUIChildObject() override {}
        void XunInstantiateGUIChildObject() override {}
        void XrefreshGUIObject() override                          { calls.add ("refresh"); }

        void XsetSelectState (bool state) override                 { XGUIComponent::XsetSelectState (state); calls.add (state ? "select" : "deselect"); }
        void XstartMoveResize() override                           { calls.add ("start"); }
        void XendMoveResize() override                             { calls.add ("end"); }
        void XdragMoveResize (int dx, int dy, int dw, int dh, bool segments) override
        {
            calls.add ("drag " + juce::String (dx) + " " + juce::String (dy) + " " + juce::String (dw) + " "
                       + juce::String (dh) + " " + juce::String ((int) segments));
        }
        void XcalculateBoundingBox (int& l, int& t, int& r, int& b, int&, int&, int&, int&) override
        {
            l = juce::jmin (l, box.getX());
            t = juce::jmin (t, box.getY());
            r = juce::jmax (r, box.getRight());
            b = juce::jmax (b, box.getBottom());
        }

        juce::StringArray calls;
        juce::Rectangle<int> box { 100, 100, 50, 10 };
    };

    /** A project with the embedded definitions loaded and GUI constants set up; an editor on it
        made by the test. The editor goes before the project. */
    class XEditorFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.ZUVOVAZ_EDITING_SIMPLIFY_COUNT = 0;
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) C_projectObjectID,
                                                                                        nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
            XBaseEditor::XclearCopyBuffer();
            XBaseEditor::C_nextPasteOffset = 1;
        }

        void TearDown() override
        {
            editor.reset();
            project.reset();
            XBaseEditor::XclearCopyBuffer();
            XSystemSetting::C_Singleton.ZUVOVAZ_EDITING_SIMPLIFY_COUNT = 0;

            if (XMouseMoveEventFilter::XhasInstance())
                XMouseMoveEventFilter::XgetInstance().XcancelEvent();

            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** Builds the editor on the project and its twins. */
        XProjectEditor& xmakeEditor()
        {
            editor = std::make_unique<XProjectEditor> (project.get());
            editor->XinstantiateContainerGUIComponent();
            return *editor;
        }

        /** A device made from its definition and added to the project at (x, y). */
        XConnectivityComponent* xaddDevice (int objectType, int x, int y, int width = 0, int height = 0)
        {
            auto device = XBaseObject::XcreateObjectOfClass<XConnectivityComponent> ((QueltaObjectID) objectType, project.get(), nullptr);

            if (device == nullptr)
                return nullptr;

            device->x = x;
            device->y = y;

            if (width > 0)
                device->width = width;

            if (height > 0)
                device->height = height;

            auto* placed = device.get();
            project->XaddChild (device.release());
            return placed;
        }

        /** A plain sizable twin for a model whose block is not registered, added to the editor. */
        XGUISizableComponent* xplainTwin (XSizableComponent* model)
        {
            auto* twin = new XGUISizableComponent (model);
            twin->XobjectInitialize();
            editor->XaddChild (twin);
            twin->XinstantiateGUIChildObject();
            return twin;
        }

        /** A press and release of the left button on the editor's background. */
        void xband (juce::Point<float> from, juce::Point<float> to)
        {
            editor->mouseDown (xmouse (*editor, from, from, C_left));
            editor->mouseDrag (xmouse (*editor, from, to, C_left));
            xflushFilter();
            editor->mouseUp (xmouse (*editor, from, to, C_left));
        }

        /** The twin of a model on the editor. */
        XGUISizableComponent* xtwin (XBaseObject* model)
        {
            return dynamic_cast<XGUISizableComponent*> (editor->XgetTwinOf (model->componentID));
        }

        /** Delivers the mouse filter's pending event now. */
        static void xflushFilter()
        {
            if (XMouseMoveEventFilter::XgetInstance().XisPending())
                XMouseMoveEventFilter::XgetInstance().timerCallback();
        }

        XLogCapture log { "editors" };
        XScriptedMessageBox boxes;
        std::unique_ptr<XProjectContainer> project;
        std::unique_ptr<XProjectEditor> editor;
    };
}
