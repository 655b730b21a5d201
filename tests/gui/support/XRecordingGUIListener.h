#pragma once

#include "gui/base/XGUIComponentListener.h"

#include <functional>
#include <juce_core/juce_core.h>

namespace HVTest
{
    /** Records every call it gets as one text ("single", "drag 1 2 0 0", ...); onCall runs after
        each record, so a test can act in the middle of a notification. */
    class XRecordingGUIListener : public XGUIComponentListener
    {
    public:
        juce::StringArray calls;
        juce::Array<XBaseObject*> objects;
        std::function<void()> onCall;

        void xrecord (const juce::String& text, XBaseObject* object = nullptr)
        {
            calls.add (text);
            objects.add (object);

            if (onCall)
                onCall();
        }

        void XguiAutoSelectNewlyCreatedComponentRequestHandler (bool on) override   { xrecord ("autoSelect " + juce::String ((int) on)); }
        void XguiContainerMultiObjectUndo (bool open) override                      { xrecord ("undo " + juce::String ((int) open)); }
        void XguiStartSelectRequestHandler() override                               { xrecord ("startSelect"); }
        void XguiEndSelectRequestHandler() override                                 { xrecord ("endSelect"); }
        void XguiComponentDeSelectRequestHandler (XBaseObject* o) override          { xrecord ("deselect", o); }
        void XguiComponentSingleSelectRequestHandler (XBaseObject* o) override      { xrecord ("single", o); }
        void XguiComponentMultipleSelectRequestHandler (XBaseObject* o) override    { xrecord ("multiple", o); }
        void XguiComponentToggleSelectRequestHandler (XBaseObject* o) override      { xrecord ("toggle", o); }
        void XguiIODeSelectRequestHandler (XBaseObject* o) override                 { xrecord ("ioDeselect", o); }
        void XguiIOSingleSelectRequestHandler (XBaseObject* o) override             { xrecord ("ioSingle", o); }
        void XguiIOMultipleSelectRequestHandler (XBaseObject* o) override           { xrecord ("ioMultiple", o); }
        void XguiIOToggleSelectRequestHandler (XBaseObject* o) override             { xrecord ("ioToggle", o); }
        void XguiLinkDeSelectRequestHandler (XBaseObject* o) override               { xrecord ("linkDeselect", o); }
        void XguiLinkSingleSelectRequestHandler (XBaseObject* o) override           { xrecord ("linkSingle", o); }
        void XguiLinkMultipleSelectRequestHandler (XBaseObject* o) override         { xrecord ("linkMultiple", o); }
        void XguiLinkToggleSelectRequestHandler (XBaseObject* o) override           { xrecord ("linkToggle", o); }
        void XguiLinkStartEndSelectRequestHandler (XBaseObject* o) override         { xrecord ("linkEnds", o); }
        void XguiLinkStartEndDeSelectRequestHandler (XBaseObject* o) override       { xrecord ("linkEndsOff", o); }
        void XguiComponentDoubleClickRequestHandler (XBaseObject* o) override       { xrecord ("doubleClick", o); }
        void XguiComponentSpecialActionRequestHandler (XBaseObject* o, QueltaGUIAction a) override { xrecord ("special " + juce::String ((int) a), o); }
        void XguiComponentDestroyChildEditorRequestHandler (XBaseObject* o) override { xrecord ("destroyEditor", o); }
        void XguiComponentCheckChildEditorOpenedHandler (XBaseObject* o, bool&) override { xrecord ("checkEditor", o); }
        void XguiComponentClearSelectionHandler (XBaseObject* o) override           { xrecord ("clearSelection", o); }
        void XguiComponentClearIOSelectionHandler (XBaseObject* o) override         { xrecord ("clearIOSelection", o); }
        void XguiComponentClearLinkSelectionHandler (XBaseObject* o) override       { xrecord ("clearLinkSelection", o); }
        void XguiComponentDanteConnectionRequestHandler (XBaseObject* o, int, int) override { xrecord ("dante", o); }
        void XguiComponentDanteLocateIOObjectRequestHandler (XBaseObject* o, int, int, XBaseObject*&) override { xrecord ("danteLocate", o); }
        void XguiComponentParentContainerRepaintRequestHandler() override           { xrecord ("repaint"); }
        void XguiComponentParentSelectedComponentRequestHandler (juce::Array<XBaseObject*>&) override { xrecord ("selected"); }
        void XguiComponentGainFocusRequestHandler() override                        { xrecord ("focus"); }
        void XguiComponentStartMoveResizeRequestHandler() override                  { xrecord ("startMove"); }
        void XguiComponentEndMoveResizeRequestHandler() override                    { xrecord ("endMove"); }
        void XguiComponentDragRequestHandler (int dx, int dy, int dw, int dh) override
        {
            xrecord ("drag " + juce::String (dx) + " " + juce::String (dy) + " " + juce::String (dw) + " " + juce::String (dh));
        }
        void XguiComponentDeleteRequestHandler() override                           { xrecord ("delete"); }
        void XguiComponentCopyRequestHandler() override                             { xrecord ("copy"); }
        void XguiComponentPasteRequestHandler() override                            { xrecord ("paste"); }
        void XguiComponentMoveToTopRequestHandler() override                        { xrecord ("top"); }
        void XguiComponentMoveToBackRequestHandler() override                       { xrecord ("back"); }
        void XguiComponentCopyValueToPresetRequestHandler (unsigned short n) override { xrecord ("copyPreset " + juce::String (n)); }
        void XguiComponentRemovePresetRequestHandler (unsigned short n) override    { xrecord ("removePreset " + juce::String (n)); }
    };
}
