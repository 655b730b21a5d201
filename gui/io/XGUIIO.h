#pragma once

#include "gui/base/XGUIComponent.h"
#include "gui/io/XGUIIOListener.h"
#include "model/core/connectivity/QueltaIOType.h"

class XIO;

/**
    The view of one IO point of a block: a small rectangle the connectivity block places along
    its edge. This is the part the blocks rely on: geometry inside the block, point style, the
    block listeners, the behaviour copied from the model point, selection relayed to the
    blocks. Dragging points into wires and the wire views attached to a point come with the wire
    classes.

    Message thread only.

    @see XGUIConnectivityComponent, XGUIIOListener
*/
class XGUIIO : public XGUIComponent,
               public juce::Component
{
public:
    explicit XGUIIO (XComponent* model);
    ~XGUIIO() override;

    void XobjectInitialize() override;

    void XtriggerContainerAutoSelectNewComponent (bool) override {}
    void XtriggerContainerMultiObjectUndo (bool) override {}
    void XtriggerContainerSelect() override;
    void XtriggerContainerToggleSelect() override;
    void XtriggerContainerStartMultipleSelect() override;
    void XtriggerContainerMulitpleSelect() override;
    void XtriggerContainerEndMultipleSelect() override;
    void XtriggerContainerDeSelect() override;

    void XinstantiateGUIChildObject() override;
    void XunInstantiateGUIChildObject() override {}
    void XrefreshGUIObject() override;
    void XsetSelectState (bool state) override;
    void XobtainDataFromModel() override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;

    //==============================================================================
    /** Block registration (each block once). */
    void XaddIOListener (XGUIIOListener* listener);
    void XremoveIOListener (XGUIIOListener* listener);
    bool XhasIOListener (XGUIIOListener* listener) const    { return ioListeners.contains (listener); }

    /** The model as an IO point, or null. */
    XIO* XgetIOModel() const noexcept;

    //==============================================================================
    int ioWidth = 15;
    int ioHeight = 10;
    int ioX = 0;
    int ioY = 0;
    int pointStyle = 0;
    bool dropHighlight = false;
    QueltaIOBehavior ioBehavior = QueltaIOBehaviorInput;

private:
    juce::ListenerList<XGUIIOListener> ioListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIIO)
};
