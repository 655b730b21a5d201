#pragma once

#include "foundation/dialogs/XModalDialogResultListener.h"
#include "gui/blocks/XGUIDragableComponent.h"
#include "gui/controls/XControlSelectThumb.h"
#include "model/controls/XControlComponentListener.h"

#include <memory>

class XControlBaseComponent;
class XProjectContainer;
class XDragAndDropData;
class XPropertyDataList;

/**
    The common base of every control-panel widget: the view of one control model on a panel
    editor (edit mode) or a run-time display (control mode).

    It takes the effective range from the model (the model's MAX, MIN and STEP narrowed by the
    bound parameter's definition), shows the three overlays (the edit thumb that takes all input
    while a panel is edited, the selection thumb, and the cover that veils a widget whose device
    values are not usable), follows the model's online status and value, offers the context menu
    (copy, delete, stacking, presets, 3rd-party configuration names, native control string),
    handles the results of the dialogs it opens and binds the parameters of widgets dropped onto
    it.

    Concrete widgets override paint, the control-mode mouse hooks, XobtainDataFromModel and
    xregenerateControlThumb, and call the base versions.

    Message thread only; the model calls its listeners there.

    @see XControlBaseComponent, XControlSelectThumb
*/
class XGUIControlComponent : public XGUIDragableComponent,
                             public XControlComponentListener,
                             public XModalDialogResultListener
{
public:
    explicit XGUIControlComponent (XComponent* model);

    /** Leaves the model's listeners and the dialog results, then deletes the overlays. */
    ~XGUIControlComponent() override;

    //==============================================================================
    void XobjectInitialize() override;
    void XobtainDataFromModel() override;
    void XinstantiateGUIChildObject() override;
    void XsetGUIOperatingMode (QueltaGUIOperatingMode mode, bool editable) override;
    void XsetSelectState (bool state) override;
    void XsetPresetHighlightState (bool state) override;
    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Nothing here. */
    virtual void XretypeControlComponent() {}

    //==============================================================================
    void XcontrolComponentOnlineStatusChangedHandler (XBaseObject* control, bool online) override;
    void XcontrolComponentValueChangedHandler (XBaseObject* control) override;
    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** Brings the overlays above the widget's own children: the cover in control mode, the
        edit thumb in edit mode, the selection thumb while selected. */
    virtual void xregenerateControlThumb();

    /** Whether the widgets a drag carries may be dropped here (their parameters bound). */
    virtual bool xcheckDropOkay (XDragAndDropData* data);

    /** Binds the parameters of the dropped widgets; true when the drop took. */
    virtual bool xperformDrop (XDragAndDropData* data);

    //==============================================================================
    /** The model as a control, or null. */
    XControlBaseComponent* XgetControlModel() const noexcept;

    XControlSelectThumb* XgetCover() const noexcept            { return cover.get(); }
    XControlSelectThumb* XgetEditThumb() const noexcept        { return editThumb.get(); }
    XControlSelectThumb* XgetSelectionThumb() const noexcept   { return selectionThumb.get(); }

    /** True while the widget and every component above it are visible: what a value change
        needs before it repaints (a widget on a hidden page does no work). Unlike isShowing it
        asks for no window, so widgets can be checked off screen. */
    bool XisVisibleInParents() const noexcept;

    /** True while the overlay is one of the widget's children. */
    bool XisShowingThumb (const XControlSelectThumb* thumb) const noexcept;

    //==============================================================================
    double lastShownValue = C_nothingShown;
    int textBandHeight = 0;
    bool inoperable = false;
    int maximum = 0;
    int minimum = 0;
    int step = 1;
    int actionValue = -1;

    static constexpr double C_nothingShown = 999999999.0;

    /** Popup item IDs. */
    enum XPopupItem : int
    {
        C_itemDelete = 40, C_itemCopy = 41, C_itemMoveToTop = 42, C_itemMoveToBack = 43,
        C_itemRemoveFromPreset = 95, C_itemCreate3rdPartyName = 96, C_itemChange3rdPartyName = 97,
        C_itemRemove3rdPartyName = 98, C_itemNativeString = 99, C_itemTargetString = 100,
        C_itemPrecision = 101, C_itemFirstPreset = 200, C_itemCreatePreset = 401
    };

    /** Dialog types of the control widgets. */
    enum XDialogType : int
    {
        C_dialogNewPreset = 1, C_dialogCreate3rdPartyName = 2, C_dialogChange3rdPartyName = 3,
        C_dialog3rdPartyCommand = 4, C_dialogGenericMessage = 5, C_dialogNativeString = 6
    };

    /** The most parameters a control is bound to by drops. */
    static constexpr int C_maxControlParameters = 32;

protected:
    /** Reads range, action value and the inoperable flag from the model. */
    void xreadRangeFromModel();

    /** A press that has not seen its release is lost (the widget was covered or changed mode);
        nothing here, the press-and-hold button ends its hold. */
    virtual void xpressLost() {}

    /** The "Detail Config" row (146) of a widget bound to a 3rd-party parameter, or to a
        user-protocol parameter of binding kind 3 under SUPER_USER. With genericOnly (the text
        box) only the latter. */
    void xaddDetailConfigRow (XPropertyDataList& list, bool genericOnly, bool enabled);

    /** Opens the 3rd-party command (type 4) or protocol message (type 5) dialog for the first
        bound parameter; false for any other parameter. twoValues tells the command screen that
        the control has ON and OFF values. */
    bool xopenDetailConfig (bool genericOnly);

private:
    void xshowDialog (juce::Component* content, int labelID, bool escapeCloses, int type, bool listen);
    void xmarkProjectModified (XProjectContainer* project);

    std::unique_ptr<XControlSelectThumb> cover, editThumb, selectionThumb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlComponent)
};
