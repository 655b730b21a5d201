#pragma once

#include "app/panels/XEditorPanel.h"
#include "editors/pages/XPageSelectionDisplay.h"
#include "foundation/dialogs/XModalDialogResultListener.h"

class XControlPanelCANContainer;

//==============================================================================
/**
    An editor panel for a container whose children are pages (a device's control panels, a CAN
    controller's panels): a page list on the left and one page editor shown at a time. The
    list adds, renames, deletes and resizes pages and reorders them by drag; every change goes
    through a dialog and is checked (empty and repeated names, the 16 CAN bus IDs).

    Message thread only.
*/
class XMultiPageEditorPanel : public XEditorPanel,
                              public XPageSelectionDisplayListener,
                              public XTopLevelPanelResizeListener,
                              public XModalDialogResultListener
{
public:
    explicit XMultiPageEditorPanel (XBaseTitleBarPanel* parent);
    ~XMultiPageEditorPanel() override;

    /** Takes the page editors (owned from now on; earlier ones are deleted), builds their views
        and shows the first page. */
    void XsetMultiPageEditors (XBaseObject* ownerObject, juce::Array<XBaseObject*>& editors, XBaseContainer* ownerContainer);

    /** Hosts the editor of that page (none for an invalid index). */
    void xswitchEditor (int index);

    void XpageSelected (int row, void* page) override;
    void XpageAddRequest() override;
    void XpageRenameRequest() override;
    void XpageDeleteRequest() override;
    void XpageResizeRequest() override;
    void XpageReorder (int insertIndex, void* page) override;

    void XtopLevelPanelResizedHandler (QueltaTopLevelPanelType type) override;
    void XmodalDialogResultCallback (int dialogType, int result) override;

    void XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID) override;
    void resized() override;

    //==============================================================================
    XPageSelectionDisplay& XgetPageList() noexcept              { return pageList; }
    int XgetCurrentPage() const noexcept                        { return currentPage; }
    int XgetNumPages() const noexcept                           { return pageEditors.size(); }
    XBaseEditor* XgetPageEditor (int index) const;
    XBaseContainer* XgetOwnerContainer() const noexcept         { return ownerContainer; }
    bool XisCANMode() const noexcept                            { return canMode; }
    int XgetPageListWidth() const noexcept                      { return pageListWidth; }

    static constexpr int C_renameDialog = 100;
    static constexpr int C_resizeDialog = 101;
    static constexpr int C_addDialog = 102;
    static constexpr int C_addCANDialog = 103;
    static constexpr int C_canSettingsDialog = 104;
    static constexpr int C_maximumCANPanels = 16;

protected:
    /** The page list's layout state, which the site manager panel also drives. */
    int pageListWidth = 140;
    bool pageListMinimised = false;
    bool pageListShown = true;

private:
    XBaseContainer* xcurrentPageContainer() const;

    XBaseEditor* xeditorInFront() const override    { return XgetPageEditor (currentPage); }
    void xshowDialog (juce::Component* content, int dialogType, int titleLabel);
    void xshowNameDialog (const juce::String& name, int dialogType);
    void xshowCANDialog (XControlPanelCANContainer* panel, int dialogType);
    bool xcheckName (juce::String& name);
    void xaddPageEditor (XBaseObject* child);
    void xrebuildTree (int select);
    void xmarkOwnerModified();
    void xdiscardDialog();
    void xapplyCANDialog (int dialogType);

    XPageSelectionDisplay pageList;
    juce::Array<XBaseObject*> pageEditors;
    XBaseContainer* ownerContainer = nullptr;
    XBaseObject* ownerObject = nullptr;
    int currentPage = -1;
    bool canMode = false;
    /** What the last request showed: one of the shared dialogs (page name, size or CAN panel). */
    juce::Component* shownDialog = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMultiPageEditorPanel)
};
