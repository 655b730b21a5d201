#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/base/QueltaGUITypes.h"
#include "gui/base/XGUIComponentListener.h"
#include "model/core/components/XComponent.h"

/**
    The root of every GUI object: the view of one model component on a canvas, a network view,
    a Dante view or a control panel. It keeps a plain pointer to its model, re-reads the model
    whenever the model broadcasts a change (XobtainDataFromModel, then XrefreshGUIObject),
    forgets the model when the model is destroyed, and reports every gesture to the editors
    that show it through XGUIComponentListener.

    It owns no pixels: the toolkit component comes with the subclasses (XGUISizableComponent,
    the IO point and wire views). The editor registers as listener when it adds the object,
    and calls XunInstantiateGUIChildObject and XdisconnectGUIComponent before deleting it.

    Message thread only: the model's change messages arrive asynchronously on it and every
    listener call is a synchronous call on it.

    @see XGUIComponentListener, XGUISizableComponent
*/
class XGUIComponent : public XBaseObject,
                      public XComponentDestroyedListener,
                      public juce::ChangeListener
{
public:
    /** Stores the model (may be null) and, with one, listens to its destruction and changes. */
    explicit XGUIComponent (XComponent* model);

    /** Stops listening to the model that is still set; the listeners are not told. */
    ~XGUIComponent() override;

    //==============================================================================
    /** Mode 0, drag and drop on, no cached container, no highlights, the model's component ID,
        then the base-object reset (no GUI object type). */
    void XobjectInitialize() override;

    /** Refused: GUI objects are never cloned (logged). */
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** Forward to the model; true (load) and false (update) without one. */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    //==============================================================================
    virtual void XtriggerContainerAutoSelectNewComponent (bool on) = 0;
    virtual void XtriggerContainerMultiObjectUndo (bool open) = 0;
    virtual void XtriggerContainerSelect() = 0;
    virtual void XtriggerContainerToggleSelect() = 0;
    virtual void XtriggerContainerStartMultipleSelect() = 0;
    virtual void XtriggerContainerMulitpleSelect() = 0;
    virtual void XtriggerContainerEndMultipleSelect() = 0;
    virtual void XtriggerContainerDeSelect() = 0;

    /** Creates and places the child views (IO points, labels). */
    virtual void XinstantiateGUIChildObject() = 0;
    /** Removes them again. */
    virtual void XunInstantiateGUIChildObject() = 0;
    /** Re-applies the bounds and repaints. */
    virtual void XrefreshGUIObject() = 0;

    /** The model-side container of this object; null here. */
    virtual XComponent* XgetGUIContainerComponent()                     { return nullptr; }

    virtual void XsetGUIOperatingMode (QueltaGUIOperatingMode mode, bool dragAndDrop);
    virtual void XsetSelectState (bool selected);
    virtual void XsetPresetHighlightState (bool highlighted);
    virtual void Xset3rdPartyControlHighlightState (bool highlighted);

    /** Folds this object into a group's box (left, top, right, bottom, grow width, grow height,
        shrink width, shrink height); nothing here. */
    virtual void XcalculateBoundingBox (int&, int&, int&, int&, int&, int&, int&, int&) {}

    /** The rubber-band test; false here. */
    virtual bool XcheckMultipleSelect (int left, int top, int right, int bottom, bool fullyInside);

    virtual void XstartMoveResize()                                     {}
    virtual void XendMoveResize()                                       {}
    virtual void XdragMoveResize (int dx, int dy, int dw, int dh, bool apply);
    virtual void XperformThumbAction (QueltaThumbType type, QueltaThumbAction action, double dx, double dy, int index);

    /** Fills a popup menu; true when it is to be shown. No menu here. */
    virtual bool XpreparePopup (juce::PopupMenu* menu);

    /** Carries out a popup choice. 0 (dismissed) is ignored; any ID that reaches this root is
        logged as invalid. */
    virtual void XperformPopupAction (int id);

    virtual void XupdateToDataModel()                                   {}
    virtual void XobtainDataFromModel()                                 {}
    virtual void XdisconnectGUIComponent()                              {}

    /** The model is being destroyed: forget it (the view stays until its owner removes it). */
    void XcomponentDestroyedHandler (XComponent* component) override;

    /** A model change: XobtainDataFromModel, then XrefreshGUIObject. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    /** Listener registration (each listener once). */
    void XaddGUIComponentListener (XGUIComponentListener* listener);
    void XremoveGUIComponentListener (XGUIComponentListener* listener);
    int XgetNumGUIComponentListeners() const noexcept                   { return listeners.size(); }

    /** Calls one operation on every listener, the last registered first; a listener may remove
        itself or others while it is called. */
    template <typename Callback>
    void XnotifyListeners (Callback&& callback)
    {
        listeners.call (std::forward<Callback> (callback));
    }

    /** How many objects the hosting display has selected (it answers the listeners' request;
        0 without a display). */
    int XcountSelectedInDisplay();

    XComponent* XgetModel() const noexcept                              { return model; }
    bool XisSelected() const noexcept                                   { return selected; }

    //==============================================================================
    XComponent* model = nullptr;
    QueltaGUIOperatingMode operatingMode = QueltaGUIOperatingModeEdit;
    bool dragAndDrop = true;
    XComponent* cachedContainer = nullptr;
    bool selected = false;
    bool presetHighlighted = false;
    bool thirdPartyControlHighlighted = false;
    bool showIcon = true;
    juce::Image iconImage;
    int iconWidth = 0;
    int iconHeight = 0;

protected:
    /** Logs "<className>-><operation> : Null data model" at level ERROR. */
    static void xlogNullModel (const char* className, const char* operation);

    /** Takes the resource picture of that name as the icon, at the picture's own size; an
        unknown name leaves the icon as it was. */
    void xloadIcon (const juce::String& resourceName);

private:
    juce::ListenerList<XGUIComponentListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIComponent)
};
