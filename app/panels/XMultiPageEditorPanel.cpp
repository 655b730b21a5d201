#include "app/panels/XMultiPageEditorPanel.h"

#include "editors/base/XBaseEditor.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/titlebar/XTitleBar.h"
#include "gui/base/XGUIConstant.h"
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
    constexpr int C_customSizeLabel = 424;
    constexpr int C_newPanelLabel = 868;
    constexpr int C_settingsLabel = 3;
    constexpr int C_okLabel = 79;
    constexpr int C_cancelLabel = 80;

    constexpr int C_emptyNameLiteral = 118;
    constexpr int C_sameNameLiteral = 119;
    constexpr int C_deletePageLiteral = 120;
    constexpr int C_nameInUseLiteral = 121;
    constexpr int C_maximumCANLiteral = 427;

    constexpr int C_customSizeItem = 10000;
    constexpr int C_maximumPageSide = 8192;
}

//==============================================================================
// Page dialogs

const juce::StringArray XPageDialog::C_canPanelNames { "Mini-B4D1", "Mini-B4", "Mini-D1" };
const juce::StringArray XPageDialog::C_canPanelResources { "CAN_B4D1_xml", "CAN_B4_xml", "CAN_D1_xml" };

XPageDialog::XPageDialog (Kind k)
    : kind (k)
{
    prompt.setText (XLabelText::XgetText (C_pageNamePromptLabel), juce::dontSendNotification);
    okButton.setButtonText (XLabelText::XgetText (C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (C_cancelLabel));
    okButton.onClick = [this] { xclose (true); };
    cancelButton.onClick = [this] { xclose (false); };
    nameField.onReturnKey = [this] { xclose (true); };

    for (auto* c : std::initializer_list<juce::Component*> { &okButton, &cancelButton })
        addAndMakeVisible (c);

    if (kind == Kind::size)
    {
        widthField.setInputRestrictions (5, "0123456789");
        heightField.setInputRestrictions (5, "0123456789");
        addAndMakeVisible (sizeBox);
        addAndMakeVisible (widthField);
        addAndMakeVisible (heightField);
        sizeBox.onChange = [this]
        {
            const bool custom = sizeBox.getSelectedId() == C_customSizeItem;
            widthField.setEnabled (custom);
            heightField.setEnabled (custom);
        };
        setSize (350, 180);
        return;
    }

    addAndMakeVisible (prompt);
    addAndMakeVisible (nameField);

    if (kind == Kind::canPanel)
    {
        for (int i = 0; i < C_canPanelNames.size(); ++i)
            panelTypeBox.addItem (C_canPanelNames[i], i + 1);

        for (int id = 0; id < XMultiPageEditorPanel::C_maximumCANPanels; ++id)
            busIDBox.addItem (juce::String (id), id + 1);

        panelTypeBox.setSelectedId (1, juce::dontSendNotification);
        busIDBox.setSelectedId (1, juce::dontSendNotification);
        addAndMakeVisible (panelTypeBox);
        addAndMakeVisible (busIDBox);
        setSize (350, 180);
        return;
    }

    setSize (350, 120);
}

void XPageDialog::resized()
{
    auto area = getLocalBounds().reduced (10);
    auto buttons = area.removeFromBottom (26);
    cancelButton.setBounds (buttons.removeFromRight (80));
    buttons.removeFromRight (10);
    okButton.setBounds (buttons.removeFromRight (80));

    if (kind == Kind::size)
    {
        sizeBox.setBounds (area.removeFromTop (26));
        area.removeFromTop (10);
        auto row = area.removeFromTop (26);
        widthField.setBounds (row.removeFromLeft (row.getWidth() / 2 - 5));
        heightField.setBounds (row.removeFromRight (row.getWidth() - 10));
        return;
    }

    prompt.setBounds (area.removeFromTop (24));
    nameField.setBounds (area.removeFromTop (26));

    if (kind == Kind::canPanel)
    {
        area.removeFromTop (8);
        auto row = area.removeFromTop (26);
        panelTypeBox.setBounds (row.removeFromLeft (row.getWidth() / 2 - 5));
        busIDBox.setBounds (row.removeFromRight (row.getWidth() - 10));
    }
}

void XPageDialog::xclose (bool ok)
{
    accepted = ok;

    if (auto* window = XModalDialog::XfindDialogWindow (this))
        window->exitModalState (ok ? 0 : 1);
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
    // A dialog still on screen lets go of its content before the content goes.
    if (dialog != nullptr)
        if (auto* window = XModalDialog::XfindDialogWindow (dialog.get()))
        {
            window->clearContentComponent();
            window->exitModalState (1);
        }

    dialog.reset();
}

void XMultiPageEditorPanel::xnewDialog (XPageDialog::Kind kind)
{
    xdiscardDialog();
    dialog = std::make_unique<XPageDialog> (kind);
}

void XMultiPageEditorPanel::xshowDialog (XPageDialog::Kind kind, int dialogType, int titleLabel)
{
    XModalDialog::XaddDialogResultListener (this);
    XModalDialog::XdisplayModalDialog (dialog.get(), XLabelText::XgetText (titleLabel), false, true, dialogType);
    juce::ignoreUnused (kind);
}

void XMultiPageEditorPanel::XpageAddRequest()
{
    if (ownerContainer == nullptr)
        return;

    if (! canMode)
    {
        const auto proposed = ownerContainer->XobtainAvailableName (XBaseDevice::C_deviceDefaultScreenName);
        xnewDialog (XPageDialog::Kind::name);
        dialog->nameField.setText (proposed, false);
        xshowDialog (dialog->kind, C_addDialog, C_pageNameTitleLabel);
        return;
    }

    juce::Array<int> used;

    for (auto* child : ownerContainer->XgetChildren())
        if (auto* panel = dynamic_cast<XControlPanelCANContainer*> (child))
            used.addIfNotAlreadyThere ((int) panel->canBusID);

    int freeID = -1;

    for (int id = 0; id < C_maximumCANPanels && freeID < 0; ++id)
        if (! used.contains (id))
            freeID = id;

    if (freeID < 0)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_maximumCANLiteral) + juce::String (C_maximumCANPanels));
        return;
    }

    xnewDialog (XPageDialog::Kind::canPanel);
    dialog->nameField.setText (ownerContainer->XobtainAvailableName ("Panel 1"), false);
    xshowDialog (dialog->kind, C_addCANDialog, C_pageNameTitleLabel);
}

void XMultiPageEditorPanel::XpageRenameRequest()
{
    auto* named = dynamic_cast<XNamedComponent*> (xcurrentPageContainer());

    if (named == nullptr)
        return;

    if (! canMode)
    {
        xnewDialog (XPageDialog::Kind::name);
        dialog->nameField.setText (named->name, false);
        xshowDialog (dialog->kind, C_renameDialog, C_pageNameTitleLabel);
        return;
    }

    auto* panel = dynamic_cast<XControlPanelCANContainer*> (xcurrentPageContainer());

    if (panel == nullptr || dynamic_cast<XCANControllerContainer*> (ownerContainer) == nullptr)
        return;

    auto name = panel->name;

    if (panel->idSuffix.isNotEmpty())
        name = name.replace (panel->idSuffix, {});

    xnewDialog (XPageDialog::Kind::canPanel);
    dialog->nameField.setText (name, false);
    dialog->busIDBox.setSelectedId ((int) panel->canBusID + 1, juce::dontSendNotification);
    const int type = XPageDialog::C_canPanelResources.indexOf (panel->resourceName);
    dialog->panelTypeBox.setSelectedId (type >= 0 ? type + 1 : 1, juce::dontSendNotification);
    xshowDialog (dialog->kind, C_canSettingsDialog, C_pageNameTitleLabel);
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

    // No page kind offers predefined sizes here: the size is always custom.
    xnewDialog (XPageDialog::Kind::size);
    dialog->sizeBox.addItem (XLabelText::XgetText (C_customSizeLabel), C_customSizeItem);
    dialog->sizeBox.setSelectedId (C_customSizeItem, juce::dontSendNotification);
    dialog->widthField.setText (juce::String (page->containerWidth), false);
    dialog->heightField.setText (juce::String (page->containerHeight), false);

    for (auto* field : { &dialog->widthField, &dialog->heightField })
        field->setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);

    xshowDialog (dialog->kind, C_resizeDialog, C_resizeTitleLabel);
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

void XMultiPageEditorPanel::XmodalDialogResultCallback (int dialogType, int result)
{
    XModalDialog::XremoveDialogResultListener (this);

    if (dialogType < C_renameDialog || dialogType > C_canSettingsDialog)
        return;

    // Only "Ok" counts: the window's close button and Escape also end the dialog with 0.
    if (result != 0 || dialog == nullptr || ! dialog->accepted)
        return;

    auto name = dialog->nameField.getText().trim();

    switch (dialogType)
    {
        case C_renameDialog:
        {
            auto* named = dynamic_cast<XNamedComponent*> (xcurrentPageContainer());

            if (named == nullptr)
                return;

            if (name.isEmpty())
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyNameLiteral));
            else if (name == named->name)
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_sameNameLiteral));
            else if (xcheckName (name))
            {
                named->XreplaceName (name);
                named->XpropagateParentModifiedState (true);
                xrebuildTree (currentPage);
            }

            return;
        }

        case C_resizeDialog:
        {
            const int width = juce::jlimit (1, C_maximumPageSide, dialog->widthField.getText().getIntValue());
            const int height = juce::jlimit (1, C_maximumPageSide, dialog->heightField.getText().getIntValue());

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

        case C_addDialog:
        case C_addCANDialog:
        {
            if (name.isEmpty())
            {
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyNameLiteral));
                return;
            }

            if (xcheckName (name) && dynamic_cast<XComponent*> (ownerContainer) != nullptr)
            {
                auto* current = dynamic_cast<XNamedContainer*> (xcurrentPageContainer());
                const int countBefore = ownerContainer->XgetChildren().size();
                XBaseObject* child = nullptr;

                if (dialogType == C_addDialog)
                {
                    if (ownerContainer->XcreateDefaultChild() && ownerContainer->XgetChildren().size() > countBefore)
                        child = ownerContainer->XgetChildren().getLast();
                }
                else if (auto* controller = dynamic_cast<XCANControllerContainer*> (ownerContainer); controller != nullptr && ownerObject != nullptr)
                {
                    const int type = juce::jmax (0, dialog->panelTypeBox.getSelectedId() - 1);
                    const int busID = juce::jlimit (0, C_maximumCANPanels - 1, dialog->busIDBox.getSelectedId() - 1);
                    child = controller->XcreateSpecificChild (XPageDialog::C_canPanelResources[type], name, (juce::uint8) busID);
                }

                if (child != nullptr)
                {
                    xmarkOwnerModified();

                    if (auto* page = dynamic_cast<XNamedContainer*> (child))
                    {
                        if (current != nullptr)
                            page->XsetContainerSize (current->containerWidth, current->containerHeight);

                        if (dialogType == C_addDialog)
                            page->XreplaceName (name);
                    }

                    xaddPageEditor (child);
                }
            }

            resized();
            return;
        }

        case C_canSettingsDialog:
        {
            auto* panel = dynamic_cast<XControlPanelCANContainer*> (xcurrentPageContainer());

            if (panel == nullptr)
                return;

            if (name.isEmpty())
            {
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyNameLiteral));
                return;
            }

            if (! xcheckName (name))
                return;

            panel->XreplaceName (name);
            panel->XsetCANBusID ((juce::uint8) juce::jlimit (0, C_maximumCANPanels - 1, dialog->busIDBox.getSelectedId() - 1));
            panel->XpropagateParentModifiedState (true);
            xrebuildTree (currentPage);
            return;
        }

        default:
            return;
    }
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
