#include "app/panels/XMultiPageEditorPanel.h"

#include "editors/base/XBaseEditor.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/titlebar/XTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XAsyncCANPanelConfigDialog.h"
#include "gui/dialogs/XAsyncControlPageSizeDialog.h"
#include "gui/dialogs/XAsyncUserInputDialog.h"
#include "gui/dialogs/XDialogRules.h"
#include "model/core/components/XContainerEditingAttributes.h"
#include "model/core/containers/XNamedContainer.h"
#include "model/devices/XBaseDevice.h"
#include "model/panels/XCANControllerContainer.h"
#include "model/panels/XControlPanelCANContainer.h"

namespace
{
    constexpr int C_pageNameTitleLabel = 376;
    constexpr int C_pageNamePromptLabel = 377;
    constexpr int C_resizeTitleLabel = 421;
    constexpr int C_newPanelLabel = 868;
    constexpr int C_settingsLabel = 3;

    constexpr int C_emptyNameLiteral = 118;
    constexpr int C_sameNameLiteral = 119;
    constexpr int C_deletePageLiteral = 120;
    constexpr int C_nameInUseLiteral = 121;
    constexpr int C_maximumCANLiteral = 427;

    constexpr int C_maximumPageSide = 8192;
}

//==============================================================================
// Construction

XMultiPageEditorPanel::XMultiPageEditorPanel (XBaseTitleBarPanel* parent)
    : XEditorPanel (parent)
{
    ownsEditor = false;
    leftInset = pageListWidth;
    pageList.setSize (140, 200);
    pageList.XaddResizeListener (this);
    pageList.XaddPageListener (this);
    addAndMakeVisible (pageList);
}

XMultiPageEditorPanel::~XMultiPageEditorPanel()
{
    XModalDialog::XremoveDialogResultListener (this);
    xdiscardDialog();
    pageList.XremoveResizeListener (this);
    pageList.XremovePageListener (this);
    XclearEditor();

    for (auto* page : pageEditors)
        delete page;

    pageEditors.clear();
    ownerContainer = nullptr;
}

XBaseEditor* XMultiPageEditorPanel::XgetPageEditor (int index) const
{
    return dynamic_cast<XBaseEditor*> (pageEditors[index]);
}

XBaseContainer* XMultiPageEditorPanel::xcurrentPageContainer() const
{
    auto* page = XgetPageEditor (currentPage);
    return page != nullptr ? page->XgetDataContainer() : nullptr;
}

void XMultiPageEditorPanel::XsetMultiPageEditors (XBaseObject* owner, juce::Array<XBaseObject*>& editors, XBaseContainer* container)
{
    XclearEditor();

    for (auto* page : pageEditors)
        delete page;

    pageEditors = editors;

    for (auto* page : pageEditors)
        if (auto* pageEditor = dynamic_cast<XBaseEditor*> (page))
            pageEditor->XinstantiateContainerGUIComponent();

    ownerContainer = container;
    ownerObject = owner;
    currentPage = 0;
    canMode = dynamic_cast<XCANControllerContainer*> (container) != nullptr;

    if (canMode)
    {
        pageList.minimiseButton.setVisible (false);
        pageList.resizePanelButton.setVisible (false);
        pageList.addButton.setButtonText (XLabelText::XgetText (C_newPanelLabel));
        pageList.renameButton.setButtonText (XLabelText::XgetText (C_settingsLabel));
        pageList.resized();
    }

    xrebuildTree (0);
}

void XMultiPageEditorPanel::xrebuildTree (int select)
{
    if (ownerContainer != nullptr)
        pageList.XreConstructPageItems (ownerContainer);

    if (select >= 0 && select < pageList.XgetNumPageItems())
        pageList.XselectPageItem (select);
    else
        xswitchEditor (select);
}

//==============================================================================
// Pages

void XMultiPageEditorPanel::XpageSelected (int row, void*)
{
    xswitchEditor (row);
}

void XMultiPageEditorPanel::xswitchEditor (int index)
{
    auto* current = XgetPageEditor (currentPage);

    if (current == editor || (current == nullptr && editor == nullptr))
    {
        XclearEditor();
        currentPage = -1;
    }

    if (auto* page = XgetPageEditor (index))
    {
        xenableEditor (page);
        currentPage = index;
    }

    if (editor != nullptr && editor->XgetDataContainer() != nullptr)
        if (auto* attributes = editor->XgetDataContainer()->XgetEditingAttributes())
            editor->setTransform (juce::AffineTransform::scale ((float) attributes->XgetUsableScale()));
}

void XMultiPageEditorPanel::xdiscardDialog()
{
    // A dialog still on screen lets go of its content before the content goes; the shared page
    // dialogs forget the pages they were set up with.
    if (shownDialog != nullptr)
        if (auto* window = XModalDialog::XfindDialogWindow (shownDialog))
        {
            window->clearContentComponent();
            window->exitModalState (1);
        }

    if (auto* canDialog = XAsyncCANPanelConfigDialog::C_Singleton.get(); canDialog != nullptr && shownDialog == canDialog)
        canDialog->XsetupDialog (nullptr, nullptr, {});

    shownDialog = nullptr;
}

void XMultiPageEditorPanel::xshowDialog (juce::Component* content, int dialogType, int titleLabel)
{
    shownDialog = content;
    XModalDialog::XaddDialogResultListener (this);
    XModalDialog::XdisplayModalDialog (content, XLabelText::XgetText (titleLabel), false, true, dialogType);
}

void XMultiPageEditorPanel::xshowNameDialog (const juce::String& name, int dialogType)
{
    xdiscardDialog();
    auto* input = XAsyncUserInputDialog::XgetInstance();
    input->XsetDialogSize ((int) XLookAndFeel::C_fontSizeLarge);
    input->prompt.setText (XLabelText::XgetText (C_pageNamePromptLabel), juce::dontSendNotification);
    input->resultText = name;
    input->textField.setText (name, false);
    xshowDialog (input, dialogType, C_pageNameTitleLabel);
}

void XMultiPageEditorPanel::xshowCANDialog (XControlPanelCANContainer* panel, int dialogType)
{
    auto* controller = dynamic_cast<XCANControllerContainer*> (ownerContainer);

    if (controller == nullptr)
        return;

    xdiscardDialog();
    auto* canDialog = XAsyncCANPanelConfigDialog::XgetInstance();
    canDialog->XsetupDialog (controller, panel, panel == nullptr ? controller->XobtainAvailableName ("Panel 1") : juce::String());
    xshowDialog (canDialog, dialogType, C_pageNameTitleLabel);
}

void XMultiPageEditorPanel::XpageAddRequest()
{
    if (ownerContainer == nullptr)
        return;

    if (! canMode)
    {
        xshowNameDialog (ownerContainer->XobtainAvailableName (XBaseDevice::C_deviceDefaultScreenName), C_addDialog);
        return;
    }

    juce::Array<int> used;

    for (auto* child : ownerContainer->XgetChildren())
        if (auto* panel = dynamic_cast<XControlPanelCANContainer*> (child))
            used.addIfNotAlreadyThere ((int) panel->canBusID);

    if (XDialogRules::XlowestFreeCANBusID (used) == XDialogRules::C_noFreeBusID)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_maximumCANLiteral) + juce::String (C_maximumCANPanels));
        return;
    }

    xshowCANDialog (nullptr, C_addCANDialog);
}

void XMultiPageEditorPanel::XpageRenameRequest()
{
    auto* named = dynamic_cast<XNamedComponent*> (xcurrentPageContainer());

    if (named == nullptr)
        return;

    if (! canMode)
    {
        xshowNameDialog (named->name, C_renameDialog);
        return;
    }

    if (auto* panel = dynamic_cast<XControlPanelCANContainer*> (xcurrentPageContainer()))
        xshowCANDialog (panel, C_canSettingsDialog);
}

void XMultiPageEditorPanel::XpageDeleteRequest()
{
    auto* named = dynamic_cast<XNamedComponent*> (xcurrentPageContainer());
    auto* page = XgetPageEditor (currentPage);

    if (named == nullptr || page == nullptr || dynamic_cast<XComponent*> (ownerContainer) == nullptr)
        return;

    if (! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_deletePageLiteral) + named->name))
        return;

    auto* pageContainer = xcurrentPageContainer();
    const int deleted = currentPage;
    XclearEditor();
    pageEditors.remove (deleted);
    delete page;
    currentPage = -1;

    ownerContainer->XremoveChild (dynamic_cast<XBaseObject*> (pageContainer));
    ownerContainer->XreArrangeChildDisplayOrder();
    xrebuildTree (pageEditors.isEmpty() ? -1 : (deleted > 0 ? deleted - 1 : 0));
    xmarkOwnerModified();
}

void XMultiPageEditorPanel::XpageResizeRequest()
{
    auto* page = dynamic_cast<XNamedContainer*> (xcurrentPageContainer());

    if (page == nullptr)
        return;

    // The page kind's own sizes (static tables of the kind, so they outlive the showing); a
    // custom size only where the kind takes one.
    juce::StringArray presetNames;

    if (page->sizeChoiceNames != nullptr && page->sizeChoiceWidths != nullptr && page->sizeChoiceHeights != nullptr)
        for (int i = 0; i < page->numSizeChoices; ++i)
            presetNames.add (page->sizeChoiceNames[i]);

    xdiscardDialog();
    auto* sizeDialog = XAsyncControlPageSizeDialog::XgetInstance();
    sizeDialog->XprepareDialog (page->containerWidth, page->containerHeight, presetNames, page->sizeChoiceWidths,
                                page->sizeChoiceHeights, page->customSizeAllowed);
    xshowDialog (sizeDialog, C_resizeDialog, C_resizeTitleLabel);
}

void XMultiPageEditorPanel::XpageReorder (int target, void* dropped)
{
    auto* owner = ownerContainer;
    const int n = pageEditors.size();

    if (dynamic_cast<XComponent*> (owner) == nullptr || target < 0 || target >= n || currentPage < 0 || currentPage >= n
        || target == currentPage)
        return;

    // The page list's entries carry their page as a named component.
    XBaseObject* droppedPage = static_cast<XNamedComponent*> (dropped);

    for (auto* child : owner->XgetChildren())
        if (child != droppedPage && child->displayOrder >= target)
            ++child->displayOrder;

    if (droppedPage != nullptr && owner->XgetChildren().contains (droppedPage))
        droppedPage->displayOrder = target;

    const int newIndex = juce::jmin (currentPage < target ? target - 1 : target, n - 1);
    pageEditors.move (currentPage, newIndex);
    currentPage = newIndex;

    owner->XreArrangeChildDisplayOrder();
    xmarkOwnerModified();
    xrebuildTree (newIndex);
}

//==============================================================================
// Dialog results

void XMultiPageEditorPanel::xmarkOwnerModified()
{
    if (auto* component = dynamic_cast<XComponent*> (ownerContainer))
        component->XpropagateParentModifiedState (true);
}

bool XMultiPageEditorPanel::xcheckName (juce::String& name)
{
    if (ownerContainer == nullptr)
        return true;

    const auto proposed = ownerContainer->XobtainAvailableName (name);

    if (proposed == name)
        return true;

    if (! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_nameInUseLiteral) + proposed))
        return false;

    name = proposed;
    return true;
}

void XMultiPageEditorPanel::xaddPageEditor (XBaseObject* child)
{
    auto* pageEditor = dynamic_cast<XBaseEditor*> (ownerContainer->XcreateObjectEditorForChild (ownerObject, child));

    if (pageEditor == nullptr)
        return;

    pageEditor->XinstantiateContainerGUIComponent();
    pageEditors.add (pageEditor);
    ownerContainer->XreArrangeChildDisplayOrder();
    xrebuildTree (pageEditors.size() - 1);
}

void XMultiPageEditorPanel::xapplyCANDialog (int dialogType)
{
    auto* controller = dynamic_cast<XCANControllerContainer*> (ownerContainer);
    auto* canDialog = XAsyncCANPanelConfigDialog::C_Singleton.get();

    if (controller == nullptr || canDialog == nullptr || canDialog->controller != controller)
        return;

    // The dialog has already kept the name unique (asking about a taken one) and the bus ID free.
    juce::String name, resourceName;
    juce::uint8 busID = 0;
    canDialog->XgetResult (name, resourceName, busID);
    name = name.trim();

    if (name.isEmpty())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyNameLiteral));
        return;
    }

    if (busID > XCANControllerContainer::C_maxBusID)
        return;

    if (dialogType == C_addCANDialog)
    {
        if (ownerObject == nullptr || dynamic_cast<XComponent*> (ownerContainer) == nullptr)
            return;

        auto* current = dynamic_cast<XNamedContainer*> (xcurrentPageContainer());

        if (auto* child = controller->XcreateSpecificChild (resourceName, name, busID))
        {
            xmarkOwnerModified();

            if (auto* page = dynamic_cast<XNamedContainer*> (child); page != nullptr && current != nullptr)
                page->XsetContainerSize (current->containerWidth, current->containerHeight);

            xaddPageEditor (child);
        }

        resized();
        return;
    }

    auto* panel = dynamic_cast<XControlPanelCANContainer*> (xcurrentPageContainer());

    if (panel == nullptr || panel != canDialog->panel)
        return;

    auto shown = panel->name;

    if (panel->idSuffix.isNotEmpty() && shown.endsWith (panel->idSuffix))
        shown = shown.dropLastCharacters (panel->idSuffix.length());

    if (name != shown)
        panel->XreplaceName (name);

    panel->XsetCANBusID (busID);
    panel->XpropagateParentModifiedState (true);
    xrebuildTree (currentPage);
}

void XMultiPageEditorPanel::XmodalDialogResultCallback (int dialogType, int result)
{
    if (dialogType < C_renameDialog || dialogType > C_canSettingsDialog)
        return;

    XModalDialog::XremoveDialogResultListener (this);
    shownDialog = nullptr;

    // Every page dialog ends with 0 only through "Ok" (or Return in the name field); Cancel,
    // Escape and the window's close button end with 1.
    if (result != 0)
        return;

    switch (dialogType)
    {
        case C_resizeDialog:
        {
            auto* sizeDialog = XAsyncControlPageSizeDialog::C_Singleton.get();

            if (sizeDialog == nullptr || sizeDialog->width <= 0 || sizeDialog->height <= 0)
                return;

            const int width = juce::jlimit (1, C_maximumPageSide, sizeDialog->width);
            const int height = juce::jlimit (1, C_maximumPageSide, sizeDialog->height);

            for (auto* page : pageEditors)
            {
                auto* pageEditor = dynamic_cast<XBaseEditor*> (page);
                auto* container = pageEditor != nullptr ? dynamic_cast<XNamedContainer*> (pageEditor->XgetDataContainer()) : nullptr;

                if (container != nullptr)
                {
                    container->XsetContainerSize (width, height);
                    container->XpropagateParentModifiedState (true);
                }
            }

            resized();
            return;
        }

        case C_addCANDialog:
        case C_canSettingsDialog:
            xapplyCANDialog (dialogType);
            return;

        default:
            break;
    }

    auto* input = XAsyncUserInputDialog::C_Singleton;

    if (input == nullptr)
        return;

    auto name = input->resultText.trim();

    if (name.isEmpty())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyNameLiteral));
        return;
    }

    if (dialogType == C_renameDialog)
    {
        auto* named = dynamic_cast<XNamedComponent*> (xcurrentPageContainer());

        if (named == nullptr)
            return;

        if (name == named->name)
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_sameNameLiteral));
        else if (xcheckName (name))
        {
            named->XreplaceName (name);
            named->XpropagateParentModifiedState (true);
            xrebuildTree (currentPage);
        }

        return;
    }

    if (dialogType != C_addDialog || ! xcheckName (name) || dynamic_cast<XComponent*> (ownerContainer) == nullptr)
        return;

    auto* current = dynamic_cast<XNamedContainer*> (xcurrentPageContainer());
    const int countBefore = ownerContainer->XgetChildren().size();

    if (ownerContainer->XcreateDefaultChild() && ownerContainer->XgetChildren().size() > countBefore)
    {
        auto* child = ownerContainer->XgetChildren().getLast();
        xmarkOwnerModified();

        if (auto* page = dynamic_cast<XNamedContainer*> (child))
        {
            if (current != nullptr)
                page->XsetContainerSize (current->containerWidth, current->containerHeight);

            page->XreplaceName (name);
        }

        xaddPageEditor (child);
    }

    resized();
}

//==============================================================================
// Mode and layout

void XMultiPageEditorPanel::XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID)
{
    pageList.operatingMode = mode;
    const bool design = mode == QueltaGUIOperatingModeEdit;
    const bool hasPages = pageList.XgetNumPageItems() > 0;

    for (auto* button : { &pageList.renameButton, &pageList.resizePanelButton, &pageList.deleteButton })
        button->setEnabled (hasPages && design);

    pageList.addButton.setEnabled (design);

    for (auto* page : pageEditors)
    {
        auto* pageEditor = dynamic_cast<XBaseEditor*> (page);

        if (pageEditor != nullptr && pageEditor != editor)
        {
            pageEditor->XsetGUIContainerMode (mode);
            pageEditor->XsetEditingState (design);
        }
    }

    XEditorPanel::XsetPanelOperatingMode (mode, deviceID, parameterID);
}

void XMultiPageEditorPanel::resized()
{
    if (pageListShown)
        leftInset = pageListMinimised ? 20 : pageListWidth;

    XEditorPanel::resized();

    const int th = XTitleBar::XgetTitleBarHeight (XgetTitleBarType());
    pageList.setBounds (2, th + topInset + 2, leftInset, getHeight() - topInset - th - 4);
}

void XMultiPageEditorPanel::XtopLevelPanelResizedHandler (QueltaTopLevelPanelType type)
{
    if ((int) type != 2)
        return;

    if (pageList.XisMinimised() != pageListMinimised)
    {
        pageListMinimised = pageList.XisMinimised();
        resized();
        return;
    }

    if (! pageListMinimised && pageList.getWidth() != leftInset)
    {
        pageListWidth = pageList.getWidth();
        resized();
    }
}
