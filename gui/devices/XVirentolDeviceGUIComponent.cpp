#include "gui/devices/XVirentolDeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "gui/dialogs/XDeviceCardConfigWarningDialog.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "model/core/connectivity/XDeviceIOCard.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/devices/XDSPBaseDevice.h"
#include "model/devices/XDevoziDevice.h"
#include "model/devices/XVirentolDevice.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "network/proxy/XDevoziDeviceProxy.h"

namespace
{
    constexpr int C_maxCheckedSlots = 24;

    /** The object type ID of a designed card, 0 for none. */
    int xdesignedCardID (const XDeviceIOCard* card)
    {
        return card == nullptr || (int) card->objectID == 9999999 ? 0 : (int) card->objectID;
    }

    /** An installed card conflicts with the designed one unless the slot is empty, the card is
        the designed one, it is no IO card we know, or it may stand in for the designed card. */
    bool xconflicts (int installed, int designed)
    {
        if (installed == 0 || installed == designed)
            return false;

        auto* board = dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) installed));
        return board != nullptr && ! board->affiliates.contains (designed);
    }
}

XVirentolDeviceGUIComponent::XVirentolDeviceGUIComponent (XComponent* modelToShow)
    : XDeviceGUIComponent (modelToShow)
{
}

XVirentolDeviceGUIComponent::~XVirentolDeviceGUIComponent()
{
    XModalDialog::XremoveDialogResultListener (this);
}

int XVirentolDeviceGUIComponent::XgetPresetCount (XBaseDevice& device)
{
    return device.XgetDSPDeviceType() == (QueltaDSPType) 0 ? 70 : 200;
}

//==============================================================================
// Popup menu

bool XVirentolDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    auto* device = XgetDeviceModel();

    if (menu != nullptr && operatingMode != QueltaGUIOperatingModeControl && device != nullptr)
    {
        if (auto* dsp = dynamic_cast<XDSPBaseDevice*> (device); dsp != nullptr && device->XisDSPDevice())
            xaddDSPEntries (*menu, *device, *dsp);

        if (device->XisSupportConfigMapping())
            xaddMappingEntries (*menu, *device);
    }

    return XDeviceGUIComponent::XpreparePopup (menu);
}

void XVirentolDeviceGUIComponent::xaddDSPEntries (juce::PopupMenu& menu, XBaseDevice& device, XDSPBaseDevice& dsp)
{
    const auto presetCount = XgetPresetCount (device);
    menu.addSeparator();

    if (auto* project = XfindProject (model))
    {
        auto* presets = project->XgetPresetContainer();
        juce::PopupMenu presetMenu;
        auto anyFree = false;

        for (int n = 0; n < presetCount; ++n)
        {
            const auto* name = presets != nullptr ? presets->XgetIndexedPresetName (n) : nullptr;

            if (name == nullptr || name->isEmpty())
            {
                anyFree = true;
                continue;
            }

            presetMenu.addItem (C_firstPresetItemID + n, "(" + juce::String (n + 1) + ") - " + *name, true,
                                dsp.XhasPresetDefined ((juce::uint16) n));
        }

        if (anyFree)
        {
            presetMenu.addSeparator();
            presetMenu.addItem (C_newPresetItemID, XLabelText::XgetText (299), true, false);
        }

        menu.addSubMenu (XLabelText::XgetText (311), presetMenu);

        const auto current = presets != nullptr ? presets->lastOfflinePreset : XProjectPreset::C_notNumbered;
        menu.addItem (C_removeFromPresetItemID, XLabelText::XgetText (242),
                      current != XProjectPreset::C_notNumbered && dsp.XhasPresetDefined (current), false);
    }

    if (dynamic_cast<XVirentolDevice*> (&device) != nullptr && device.XgetDSPDeviceType() == (QueltaDSPType) 0)
    {
        menu.addSeparator();

        if (dsp.Xhas3rdPartyConfigDefined())
            menu.addItem (C_remove3rdPartyItemID, XLabelText::XgetText (505) + " - (" + juce::String (dsp.Xget3rdPartyControlConfigCount())
                                                      + " " + XLabelText::XgetText (506) + ")", true, false);
        else
            menu.addItem (C_remove3rdPartyItemID, XLabelText::XgetText (505), false, false);
    }

    menu.addSeparator();
    const auto canImport = device.XisSupportImportDesign();
    const auto canExport = device.XisSupportExportDesign();

    if (! canImport && ! canExport)
        return;

    if (canImport)
    {
        menu.addItem (C_importFromFileItemID, XLabelText::XgetText (248), true, false);
        importCandidates.clear();

        if (XPhysicalDeviceManager::XgetInstance().XgetDeviceListForModel (device.XgetDevicePhysicalModelName(), importCandidates))
            menu.addItem (C_importFromDeviceItemID, XLabelText::XgetText (249), true, false);
    }

    if (canExport)
        menu.addItem (C_exportToFileItemID, XLabelText::XgetText (250), true, false);

    menu.addSeparator();
}

bool XVirentolDeviceGUIComponent::XcardsMatch (XBaseDevice& design, juce::int64 physicalDeviceID)
{
    auto* physical = XPhysicalDeviceManager::XgetInstance().XgetDevice (physicalDeviceID);
    auto* proxy = physical != nullptr ? dynamic_cast<XDevoziDeviceProxy*> (physical->XgetDeviceProxy()) : nullptr;

    if (proxy == nullptr || dynamic_cast<XDevoziDSPPhysicalDevice*> (physical) == nullptr)
        return true;

    const auto* physicalDefinition = proxy->XgetDeviceDefinitionCache();

    if (physicalDefinition == nullptr || ! physicalDefinition->slotsConfigurable)
        return true;

    // The designed cards.
    int designedSlots[C_maxCheckedSlots] = {};
    int slotCount = 0;
    int designedDante = 0;

    if (auto* virentol = dynamic_cast<XVirentolDevice*> (&design))
    {
        if (auto* definition = virentol->XgetDeviceDefinition(); definition != nullptr && definition->slotsConfigurable)
        {
            slotCount = juce::jlimit (0, C_maxCheckedSlots, definition->slotCount);

            for (int i = 0; i < slotCount; ++i)
                designedSlots[i] = xdesignedCardID (virentol->XgetSlotCard (i));
        }

        designedDante = xdesignedCardID (virentol->danteCard.get());
    }

    // The installed cards, copied under the identity lock.
    int installedSlots[C_maxCheckedSlots] = {};
    int installedDante = 0;

    {
        const juce::ScopedLock identity (proxy->XgetIdentityLock());
        auto* id = dynamic_cast<XDevoziDeviceID*> (physical->proxyIdentity);

        if (id == nullptr)
            return true;

        installedDante = id->slotCardDefinitions[0];

        for (int i = 0; i < slotCount && i + 1 < XDevoziDeviceID::C_numSlots; ++i)
            installedSlots[i] = id->slotCardDefinitions[i + 1];
    }

    for (int i = 0; i < slotCount; ++i)
        if (xconflicts (installedSlots[i], designedSlots[i]))
            return false;

    return ! xconflicts (installedDante, designedDante);
}

void XVirentolDeviceGUIComponent::xaddMappingEntries (juce::PopupMenu& menu, XBaseDevice& device)
{
    const auto mapped = XisMapped (device);
    juce::PopupMenu mapMenu;
    mappingCandidates.clear();
    cardMatchFlags.clear();

    if (! XcollectMappingCandidates (juce::StringArray (device.XgetDevicePhysicalModelName())))
    {
        mapMenu.addItem (C_noDeviceItemID, XLabelText::XgetText (255), false, false);
    }
    else
    {
        for (int k = 0; k < mappingCandidates.size(); ++k)
        {
            const auto candidate = mappingCandidates.getUnchecked (k);
            const auto summary = XdescribePhysicalDevice (candidate);

            if (! summary.registered)
            {
                cardMatchFlags.add (false);
                continue;
            }

            const auto match = XcardsMatch (device, candidate);
            cardMatchFlags.add (match);
            auto text = summary.name + " <" + summary.mac + ">";

            if (match)
                text += summary.online ? "" : " [OFF]";
            else
                text += " " + juce::String (summary.online ? "" : "[OFF] ") + XLabelText::XgetText (675);

            mapMenu.addItem (C_firstCandidateItemID + k, text, true, mapped && candidate == device.mappedDeviceID);
        }
    }

    // Where the mapping list sits among the entries a key press can reach (drivers count on it).
    int reachable = 0;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (const auto& item = it.getItem(); item.isEnabled && ! item.isSeparator && ! item.isSectionHeader)
            ++reachable;

    menu.addSubMenu (XLabelText::XgetText (246), mapMenu);
    menu.addSeparator();
    XLogger::Xlog (XLogLevelInfo, "XVirentolDeviceGUIComponent: the mapping list is entry " + juce::String (reachable + 1)
                                      + " of the menu, with " + juce::String (mappingCandidates.size()) + " candidate(s)");
}

//==============================================================================
// Actions

void XVirentolDeviceGUIComponent::XperformPopupAction (int id)
{
    auto* device = XgetDeviceModel();
    auto* dsp = dynamic_cast<XDSPBaseDevice*> (device);

    if (id >= C_firstPresetItemID && id < C_firstPresetItemID + 200)
    {
        XnotifyListeners ([id] (XGUIComponentListener& l) { l.XguiComponentCopyValueToPresetRequestHandler ((unsigned short) (id - C_firstPresetItemID)); });
        return;
    }

    switch (id)
    {
        case C_newPresetItemID:
            if (dsp != nullptr)
                xshowNewPresetDialog();
            return;

        case C_removeFromPresetItemID:
            if (dsp != nullptr)
                if (auto* project = XfindProject (model); project != nullptr && project->XgetPresetContainer() != nullptr)
                {
                    const auto current = project->XgetPresetContainer()->lastOfflinePreset;

                    if (current != XProjectPreset::C_notNumbered)
                        XnotifyListeners ([preset = current] (XGUIComponentListener& l) { l.XguiComponentRemovePresetRequestHandler (preset); });
                }
            return;

        case C_remove3rdPartyItemID:
            if (dsp != nullptr)
                model->XpropagateParentRemove3rdPartyControlConfigRequest (-1, model->componentID, 0);
            return;

        case 52:
            return;

        case C_importFromFileItemID:
            if (dsp != nullptr)
                ximportDesignFromFile();
            return;

        case C_importFromDeviceItemID:
            xshowImportSelection();
            return;

        case C_exportToFileItemID:
            if (dsp != nullptr)
                xexportDesignToFile();
            return;

        case C_noDeviceItemID:
            XLogger::Xlog (XLogLevelDebug, "XVirentolDeviceGUIComponent->XperformPopupAction ID pressed : 1000");
            return;

        default:
            break;
    }

    if (id > C_noDeviceItemID)
    {
        if (device != nullptr)
            xmapCandidate (id);

        return;
    }

    XDeviceGUIComponent::XperformPopupAction (id);
}

void XVirentolDeviceGUIComponent::xmapCandidate (int id)
{
    auto* device = XgetDeviceModel();
    const auto k = id - C_firstCandidateItemID;

    if (id < C_firstCandidateItemID || k >= mappingCandidates.size() || k >= cardMatchFlags.size())
    {
        XLogger::Xlog (XLogLevelDebug, "XVirentolDeviceGUIComponent->XperformPopupAction Unable to map device : " + juce::String (id));
        return;
    }

    const auto candidate = mappingCandidates.getUnchecked (k);

    if (XisMapped (*device) && candidate == device->mappedDeviceID)
    {
        device->XunMapPhysicalDevice();
        XLogger::Xlog (XLogLevelInfo, "XVirentolDeviceGUIComponent: the block unmapped its device");
    }
    else
    {
        device->XmapPhysicalDevice (candidate);
        XLogger::Xlog (XLogLevelInfo, "XVirentolDeviceGUIComponent: the block mapped to device "
                                          + juce::String ((juce::int64) candidate)
                                          + (cardMatchFlags.getUnchecked (k) ? " (cards match)" : " (cards differ)"));

        auto* devozi = dynamic_cast<XDevoziDevice*> (device);
        auto* physical = dynamic_cast<XDevoziPhysicalDevice*> (XPhysicalDeviceManager::XgetInstance().XgetDevice (candidate));

        if (! cardMatchFlags.getUnchecked (k) && devozi != nullptr && physical != nullptr)
            XDeviceCardConfigWarningDialog::XshowForDevices (devozi, physical);
    }

    repaint();
}

void XVirentolDeviceGUIComponent::ximportDesignFromFile()
{
    auto* device = XgetDeviceModel();
    auto* dsp = dynamic_cast<XDSPBaseDevice*> (device);

    if (device == nullptr || dsp == nullptr || ! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (138)))
        return;

    juce::File file;

    if (! XFileChooser::XbrowseForFileToOpen (XLiteral::XgetText (139), "*.sxml", file))
        return;

    // A fixed-architecture device takes only a design made for such devices, which carries the
    // signature; a drag-and-drop design would not fit its fixed modules.
    if (device->XisDeviceFixedArchitecture() && ! XUtility::XvalidateFileSignature (file))
    {
        XLogger::Xlog (XLogLevelWarning, "XVirentolDeviceGUIComponent: the design file " + file.getFullPathName()
                                             + (file.existsAsFile() ? " carries no valid signature" : " cannot be read"));
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (file.existsAsFile() ? 142 : 395));
        return;
    }

    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentDestroyChildEditorRequestHandler (this); });
    juce::String message;

    if (dsp->XimportSchematic (file, message))
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (141));
    else
        XMessageBox::XshowWarningMessage (message);
}

void XVirentolDeviceGUIComponent::xexportDesignToFile()
{
    auto* dsp = dynamic_cast<XDSPBaseDevice*> (XgetDeviceModel());
    juce::File file;

    if (dsp == nullptr || ! XFileChooser::XbrowseForFileToSave (XLiteral::XgetText (135), "*.sxml", file))
        return;

    if (dsp->XexportSchematic (file))
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (137));
    else
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (136));
}

void XVirentolDeviceGUIComponent::xshowImportSelection()
{
    if (importCandidates.isEmpty())
        return;

    juce::StringArray options;

    for (auto candidate : importCandidates)
    {
        const auto summary = XdescribePhysicalDevice (candidate);
        options.add (summary.registered ? summary.name + " <" + summary.mac + ">" : juce::String ("Unknown device."));
    }

    auto* dialog = XAsyncUserSelectionDialog::XgetInstance();
    dialog->XsetOptionList (XLabelText::XgetText (249), options);
    awaitedDialogType = C_importSelectionDialogType;
    XModalDialog::XaddDialogResultListener (this);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (546), true, false, C_importSelectionDialogType);
}

void XVirentolDeviceGUIComponent::XmodalDialogResultCallback (int dialogType, int result)
{
    // Every dialog's result reaches every registered listener: another dialog's result neither
    // ends the wait for our own nor is acted on.
    if (awaitedDialogType != 0 && dialogType != awaitedDialogType)
        return;

    XModalDialog::XremoveDialogResultListener (this);
    const auto awaited = awaitedDialogType;
    awaitedDialogType = 0;

    if (awaited == C_newPresetDialogType && juce::isPositiveAndBelow (result, 200))
        XnotifyListeners ([result] (XGUIComponentListener& l) { l.XguiComponentCopyValueToPresetRequestHandler ((unsigned short) result); });
    else if (awaited == C_importSelectionDialogType && result >= 0)
        ximportFromPhysicalDevice();
}

void XVirentolDeviceGUIComponent::ximportFromPhysicalDevice()
{
    const auto chosen = XAsyncUserSelectionDialog::XgetInstance()->selectedIndex;

    if (! juce::isPositiveAndBelow (chosen, importCandidates.size()) || importCandidates.getUnchecked (chosen) == 0
        || dynamic_cast<XDSPBaseDevice*> (XgetDeviceModel()) == nullptr)
        return;

    const auto deviceID = importCandidates.getUnchecked (chosen);
    auto* physical = XPhysicalDeviceManager::XgetInstance().XgetDevice (deviceID);

    if (physical == nullptr)
        return;

    const auto summary = XdescribePhysicalDevice (deviceID);

    if (! summary.online || (dynamic_cast<XVirentolDSPPhysicalDevice*> (physical) == nullptr
                             && dynamic_cast<XDevoziDSPPhysicalDevice*> (physical) == nullptr))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (284));
        return;
    }

    // The design read back from the processor passes through a file in the data folder, which
    // the device model imports as it would a design file the user chose; it never outlives the
    // action.
    auto temporary = XSystemSetting::XgetApplicationDataFolder().getChildFile ("temp_" + juce::String ((juce::uint64) deviceID)
                                                                                + "_Schematic.xml");

    if (temporary.exists())
        temporary.deleteFile();

    if (! XexportPhysicalDesign (*physical, temporary))
    {
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (136));
        temporary.deleteFile();
        return;
    }

    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentDestroyChildEditorRequestHandler (this); });
    juce::String message;

    // The editors on the device have closed meanwhile: the model is taken afresh from the block.
    if (auto* dsp = dynamic_cast<XDSPBaseDevice*> (XgetDeviceModel());
        dsp != nullptr && temporary.existsAsFile() && dsp->XimportSchematic (temporary, message))
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (285));
    else
        XMessageBox::XshowWarningMessage (message.isNotEmpty() ? message : XLiteral::XgetText (395));

    if (temporary.exists())
        temporary.deleteFile();
}

bool XVirentolDeviceGUIComponent::XexportPhysicalDesign (XPhysicalDevice& physical, juce::File& file)
{
    if (auto* virentol = dynamic_cast<XVirentolDSPPhysicalDevice*> (&physical))
        return virentol->XexportDeviceSchamaticAndPresetToFile (file);

    if (auto* devozi = dynamic_cast<XDevoziDSPPhysicalDevice*> (&physical))
        return devozi->XexportDeviceSchamaticAndPresetToFile (file);

    return false;
}

void XVirentolDeviceGUIComponent::xshowNewPresetDialog()
{
    auto* device = XgetDeviceModel();
    auto* project = XfindProject (model);
    auto* presets = project != nullptr ? project->XgetPresetContainer() : nullptr;

    if (device == nullptr || presets == nullptr)
        return;

    const auto count = dynamic_cast<XVirentolDevice*> (device) != nullptr ? XgetPresetCount (*device) : 70;
    auto* dialog = XZuvovazNewPresetDialog::XgetInstance();
    dialog->XsetupDialog (presets, (unsigned int) count, XLabelText::XgetText (309));
    awaitedDialogType = C_newPresetDialogType;
    XModalDialog::XaddDialogResultListener (this);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (307), true, true, C_newPresetDialogType);
}
