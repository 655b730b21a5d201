#include "gui/controls/XGUIControlComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/controls/XControlWidgetMaths.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyControlConfigDialog.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyDialog.h"
#include "gui/dialogs/thirdparty/XZuvovazGenericControlDialog.h"
#include "gui/dialogs/thirdparty/XZuvovazNativeControlStringDialog.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"

namespace
{
    constexpr auto C_detailConfigRow = (QueltaPropertyID) 146;
    constexpr int C_detailConfigLabel = 470;
    constexpr int C_detailConfigTitleLabel = 427;
    constexpr int C_maxParametersMessage = 358;
    constexpr int C_remove3rdPartyErrorMessage = 153;

    /** A new empty identity of the class a binding kind binds. */
    std::unique_ptr<XDSPParameterID> xidentityForKind (int kind)
    {
        switch (kind)
        {
            case 1:  return std::make_unique<XDSPQueltaParameterID>();
            case 3:
            case 4:  return std::make_unique<XDSPGenericParameterID>();
            case 5:  return std::make_unique<XDSPMarvessaParameterID>();
            default: return {};
        }
    }

    /** A new empty identity of the class of parameter, with the binding kind it calls for
        (kind unchanged for a protocol outside both ID bands); none for another class. */
    std::unique_ptr<XDSPParameterID> xidentityLike (XDSPParameterID* parameter, juce::int32& kind)
    {
        if (dynamic_cast<XDSPQueltaParameterID*> (parameter) != nullptr)
        {
            kind = 1;
            return std::make_unique<XDSPQueltaParameterID>();
        }

        if (dynamic_cast<XDSPMarvessaParameterID*> (parameter) != nullptr)
        {
            kind = 5;
            return std::make_unique<XDSPMarvessaParameterID>();
        }

        if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (parameter))
        {
            if (generic->protocolID >= 2000000 && generic->protocolID < 4000000)
                kind = 3;
            else if (generic->protocolID >= 4000000 && generic->protocolID < 6000000)
                kind = 4;

            return std::make_unique<XDSPGenericParameterID>();
        }

        return {};
    }
}

XGUIControlComponent::XGUIControlComponent (XComponent* controlModel)
    : XGUIDragableComponent (controlModel)
{
    baseMinimumWidth = baseMinimumHeight = 10;
    minimumWidth = 10;
    maximumWidth = 1030;
    minimumHeight = 10;
    maximumHeight = 1000;

    if (auto* control = XgetControlModel())
        control->XaddControlListener (this);
}

XGUIControlComponent::~XGUIControlComponent()
{
    if (auto* control = XgetControlModel())
        control->XremoveControlListener (this);

    // A dialog still open must not call back into a widget that is gone.
    XModalDialog::XremoveDialogResultListener (this);

    selectionThumb.reset();
    editThumb.reset();
    cover.reset();
}

XControlBaseComponent* XGUIControlComponent::XgetControlModel() const noexcept
{
    return dynamic_cast<XControlBaseComponent*> (model);
}

//==============================================================================
void XGUIControlComponent::xreadRangeFromModel()
{
    auto* control = XgetControlModel();

    if (control == nullptr)
        return;

    const auto* definition = control->parameterDefinition;
    const auto range = XControlWidgetMaths::XeffectiveRange (control->uiMax, control->uiMin, control->uiStep,
                                                             definition != nullptr,
                                                             definition != nullptr ? definition->maximum : 0,
                                                             definition != nullptr ? definition->minimum : 0,
                                                             definition != nullptr ? definition->step : 1);
    maximum = range.maximum;
    minimum = range.minimum;
    step = range.step;
    actionValue = control->targetValue;
    inoperable = control->nonControllable || control->offlineAttached;
}

void XGUIControlComponent::XobjectInitialize()
{
    xreadRangeFromModel();
    XGUIDragableComponent::XobjectInitialize();
    textBandHeight = 0;
    lastShownValue = C_nothingShown;
}

void XGUIControlComponent::XobtainDataFromModel()
{
    xreadRangeFromModel();
    XGUIDragableComponent::XobtainDataFromModel();
}

void XGUIControlComponent::XinstantiateGUIChildObject()
{
    auto* control = XgetControlModel();

    if (control == nullptr)
        return;

    if (operatingMode == QueltaGUIOperatingModeEdit)
        XControlSelectThumb::XensureThumb (editThumb, QueltaControlThumbEdit, this).XshowOverOwner();
    else if (operatingMode == QueltaGUIOperatingModeControl && control->valueMode == 1
             && (! control->onlineAvailable || control->onlineDisabled))
        XControlSelectThumb::XensureThumb (cover, QueltaControlThumbCover, this).XshowOverOwner();

    XobtainDataFromModel();
    setBounds (x, y, width, height);
}

void XGUIControlComponent::XsetGUIOperatingMode (QueltaGUIOperatingMode mode, bool editable)
{
    if (mode == operatingMode)
        return;

    xpressLost();
    operatingMode = mode;
    dragAndDrop = editable;

    if (mode == QueltaGUIOperatingModeControl || mode == QueltaGUIOperatingModeEdit)
        XControlSelectThumb::XsetShownOverOwner (editThumb, QueltaControlThumbEdit, this, mode == QueltaGUIOperatingModeEdit);
}

void XGUIControlComponent::XsetSelectState (bool state)
{
    const auto was = selected;
    XGUIDragableComponent::XsetSelectState (state);

    if (was == state)
        return;

    XControlSelectThumb::XsetShownOverOwner (selectionThumb, QueltaControlThumbSelection, this, state);
}

void XGUIControlComponent::XsetPresetHighlightState (bool state)
{
    if (operatingMode != QueltaGUIOperatingModeControl || presetHighlighted == state)
        return;

    presetHighlighted = state;
    repaint();
}

//==============================================================================
bool XGUIControlComponent::XisVisibleInParents() const noexcept
{
    for (auto* c = static_cast<const juce::Component*> (this); c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    return true;
}

bool XGUIControlComponent::XisShowingThumb (const XControlSelectThumb* thumb) const noexcept
{
    return thumb != nullptr && thumb->getParentComponent() == this;
}

void XGUIControlComponent::xregenerateControlThumb()
{
    if (operatingMode == QueltaGUIOperatingModeControl && XisShowingThumb (cover.get()))
        cover->toFront (false);

    if (operatingMode == QueltaGUIOperatingModeEdit && XisShowingThumb (editThumb.get()))
        editThumb->toFront (false);

    if (selected && XisShowingThumb (selectionThumb.get()))
        selectionThumb->toFront (false);
}

//==============================================================================
void XGUIControlComponent::XcontrolComponentOnlineStatusChangedHandler (XBaseObject*, bool online)
{
    // Only a change is logged (at level 4: a page of hundreds of widgets changes at once).
    const bool wasVeiled = XisShowingThumb (cover.get());
    const auto logChange = [this] (const char* what)
    {
        if (XLogger::C_CurrentLogLevel.load() >= XLogLevelDebug)
            if (auto* control = XgetControlModel())
                XLogger::Xlog (XLogLevelDebug, "XGUIControlComponent: control " + juce::String ((int) control->componentID) + " " + what);
    };

    if (online)
    {
        XControlSelectThumb::XhideFromOwner (cover.get());

        if (wasVeiled)
            logChange ("unveiled");

        return;
    }

    xpressLost();
    XControlSelectThumb::XensureThumb (cover, QueltaControlThumbCover, this).XshowOverOwner();

    if (! wasVeiled)
        logChange ("veiled: its device values are not usable");
}

void XGUIControlComponent::XcontrolComponentValueChangedHandler (XBaseObject*)
{
    if (XisVisibleInParents())
        repaint();
}

//==============================================================================
void XGUIControlComponent::resized()
{
    auto* control = XgetControlModel();

    if (control == nullptr)
        return;

    for (auto* thumb : { cover.get(), selectionThumb.get(), editThumb.get() })
        if (thumb != nullptr && thumb->getBounds() != getLocalBounds())
            thumb->XsetThumbSize (getWidth(), getHeight());

    textBandHeight = (int) (control->fontSize * 1.5);
}

void XGUIControlComponent::paint (juce::Graphics& g)
{
    XGUIDragableComponent::paint (g);

    if (operatingMode != QueltaGUIOperatingModeControl)
        return;

    if (selected)
    {
        g.setColour (juce::Colours::orange.withAlpha ((juce::uint8) 0x80));
        g.fillRect (getLocalBounds());
    }

    if (thirdPartyControlHighlighted)
    {
        g.setColour (juce::Colours::white);
        g.drawEllipse (2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
        g.setColour (juce::Colours::red);
        g.fillEllipse (3.0f, 3.0f, 6.0f, 6.0f);
    }
}

//==============================================================================
// Context menu
//==============================================================================

bool XGUIControlComponent::XpreparePopup (juce::PopupMenu* menu)
{
    auto* control = XgetControlModel();

    if (control == nullptr || menu == nullptr)
        return true;

    auto* first = control->dspParameters.getFirst();
    auto* quelta = dynamic_cast<XDSPQueltaParameterID*> (first);
    const auto presetCount = (control->controlType == 1 && quelta != nullptr && quelta->XgetDSPType() == QueltaDSPTypeVirentol) ? 70 : 200;

    if (operatingMode != QueltaGUIOperatingModeControl)
    {
        if (dragAndDrop && ! control->nonEditable)
        {
            menu->addSeparator();
            menu->addItem (C_itemCopy, XLabelText::XgetText (87));
            menu->addItem (C_itemDelete, XLabelText::XgetText (89));
            menu->addSeparator();
            menu->addItem (C_itemMoveToTop, XLabelText::XgetText (438));
            menu->addItem (C_itemMoveToBack, XLabelText::XgetText (439));
        }

        return true;
    }

    if (control->valueMode == 1)
    {
        if (control->controlType == 1 && control->dspParameters.size() == 1 && XcountSelectedInDisplay() == 1)
            menu->addItem (C_itemNativeString, XLabelText::XgetText (659));

        return true;
    }

    auto* project = control->XgetDSPComponentProjectObject();
    auto* presets = project != nullptr ? project->XgetPresetContainer() : nullptr;

    if (! control->periodicBroadcast && control->controlType == 1 && control->parameterDefinition != nullptr
        && ! control->parameterDefinition->noPreset && presets != nullptr)
    {
        juce::PopupMenu presetMenu;
        auto anyFree = false;

        for (int i = 0; i < presetCount; ++i)
        {
            const auto* name = presets->XgetIndexedPresetName (i);

            if (name == nullptr || name->isEmpty())
            {
                anyFree = true;
                continue;
            }

            presetMenu.addItem (C_itemFirstPreset + i, "(" + juce::String (i + 1) + ") - " + *name, true,
                                control->XhasPresetDefined ((unsigned short) i));
        }

        if (anyFree)
        {
            presetMenu.addSeparator();
            presetMenu.addItem (C_itemCreatePreset, XLabelText::XgetText (299));
        }

        menu->addSubMenu (XLabelText::XgetText (247), presetMenu);

        const auto current = presets->lastOfflinePreset;
        menu->addItem (C_itemRemoveFromPreset, XLabelText::XgetText (242),
                       current != 1000 && control->XhasPresetDefined (current));
        menu->addSeparator();
    }

    if (control->controlType == 1 && quelta != nullptr && quelta->XgetDevoziProcessType() == 0
        && control->dspParameters.size() == 1 && control->Xget3rdPartyConfigDataType() != 0
        && XcountSelectedInDisplay() == 1)
    {
        juce::String configName;

        if (control->Xhas3rdPartyConfigDefined() && control->Xget3rdPartyConfigName (configName))
        {
            menu->addItem (C_itemChange3rdPartyName, XLabelText::XgetText (499) + configName + "\"");
            menu->addItem (C_itemRemove3rdPartyName, XLabelText::XgetText (500), true);
        }
        else
        {
            menu->addItem (C_itemCreate3rdPartyName, XLabelText::XgetText (501));
            menu->addItem (C_itemRemove3rdPartyName, XLabelText::XgetText (500), false);
        }

        if (control->XgetDSPDeviceType() == QueltaDSPTypeDevozi)
        {
            menu->addItem (C_itemTargetString, XLabelText::XgetText (833) + " : " + control->Xget3rdPartyDevoziControlTargetString());
            menu->addItem (C_itemPrecision, XLabelText::XgetText (834) + " : " + control->Xget3rdPartyDevoziControlPrecision());
        }
    }

    return true;
}

void XGUIControlComponent::xshowDialog (juce::Component* content, int labelID, bool escapeCloses, int type, bool listen)
{
    if (listen)
        XModalDialog::XaddDialogResultListener (this);

    XModalDialog::XdisplayModalDialog (content, XLabelText::XgetText (labelID), true, escapeCloses, type);
}

void XGUIControlComponent::xmarkProjectModified (XProjectContainer* project)
{
    if (project != nullptr)
        project->XpropagateParentModifiedState (true);
}

void XGUIControlComponent::XperformPopupAction (int id)
{
    auto* control = XgetControlModel();

    switch (id)
    {
        case C_itemDelete:     XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentDeleteRequestHandler(); }); return;
        case C_itemCopy:       XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentCopyRequestHandler(); }); return;
        case C_itemMoveToTop:  XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToTopRequestHandler(); }); return;
        case C_itemMoveToBack: XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToBackRequestHandler(); }); return;
        case C_itemTargetString:
        case C_itemPrecision:
            return;
        default:
            break;
    }

    if (control == nullptr)
    {
        XGUIDragableComponent::XperformPopupAction (id);
        return;
    }

    if (id == C_itemRemoveFromPreset)
    {
        auto* project = control->XgetDSPComponentProjectObject();
        auto* presets = project != nullptr ? project->XgetPresetContainer() : nullptr;

        if (presets != nullptr && presets->lastOfflinePreset != 1000)
        {
            const auto number = (unsigned short) presets->lastOfflinePreset;
            // Only a preset that held the control's values changes; marking any other would
            // show a save where nothing was saved.
            const bool held = control->XhasPresetDefined (number);
            XnotifyListeners ([number] (XGUIComponentListener& l) { l.XguiComponentRemovePresetRequestHandler (number); });

            if (held)
                xmarkProjectModified (project);
        }

        return;
    }

    if (id == C_itemCreate3rdPartyName || id == C_itemChange3rdPartyName)
    {
        auto* dialog = XZuvovaz3rdPartyControlConfigDialog::XgetInstance();
        dialog->XsetupDialog (control);
        xshowDialog (dialog, 477, true, id == C_itemCreate3rdPartyName ? C_dialogCreate3rdPartyName : C_dialogChange3rdPartyName, true);
        return;
    }

    if (id == C_itemRemove3rdPartyName)
    {
        if (! control->Xremove3rdPartyConfigRequest())
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_remove3rdPartyErrorMessage));

        return;
    }

    if (id == C_itemNativeString)
    {
        auto* dialog = XZuvovazNativeControlStringDialog::XgetInstance();
        dialog->XsetupDialog (control);
        xshowDialog (dialog, 660, false, C_dialogNativeString, false);
        return;
    }

    if (id >= C_itemFirstPreset && id < C_itemFirstPreset + 200)
    {
        const auto number = (unsigned short) (id - C_itemFirstPreset);
        XnotifyListeners ([number] (XGUIComponentListener& l) { l.XguiComponentCopyValueToPresetRequestHandler (number); });

        // A control whose values the preset cannot take (NO_PRESET, no current value) wrote nothing.
        if (control->controlType == 1 && control->valueMode == 0 && control->offlineModule != nullptr
            && control->XhasPresetDefined (number))
            xmarkProjectModified (control->XgetDSPComponentProjectObject());

        return;
    }

    if (id == C_itemCreatePreset)
    {
        auto* project = control->XgetDSPComponentProjectObject();
        auto* presets = project != nullptr ? project->XgetPresetContainer() : nullptr;

        if (presets == nullptr)
            return;

        auto* dialog = XZuvovazNewPresetDialog::XgetInstance();
        dialog->XsetupDialog (presets, control->XgetDSPDeviceType() == QueltaDSPTypeVirentol ? 70u : 200u, XLabelText::XgetText (309));
        xshowDialog (dialog, 307, true, C_dialogNewPreset, true);
        return;
    }

    XGUIDragableComponent::XperformPopupAction (id);
}

void XGUIControlComponent::XmodalDialogResultCallback (int dialogType, int result)
{
    XModalDialog::XremoveDialogResultListener (this);

    if (dialogType == C_dialogNewPreset)
    {
        if (result >= 0 && result < 200)
        {
            const auto number = (unsigned short) result;
            XnotifyListeners ([number] (XGUIComponentListener& l) { l.XguiComponentCopyValueToPresetRequestHandler (number); });
        }

        return;
    }

    if ((dialogType == C_dialog3rdPartyCommand || dialogType == C_dialogGenericMessage) && result == 0)
        if (model != nullptr)
            model->XpropagateParentModifiedState (true);
}

//==============================================================================
// "Detail Config"
//==============================================================================

void XGUIControlComponent::xaddDetailConfigRow (XPropertyDataList& list, bool genericOnly, bool enabled)
{
    auto* control = XgetControlModel();

    if (control == nullptr || control->dspParameters.isEmpty())
        return;

    auto* first = control->dspParameters.getFirst();
    const auto thirdParty = ! genericOnly && dynamic_cast<XDSP3rdPartyParameterID*> (first) != nullptr;
    const auto generic = dynamic_cast<XDSPGenericParameterID*> (first) != nullptr && control->controlType == 3
                         && XSystemSetting::C_Singleton.SUPER_USER;

    if (thirdParty || generic)
        list.XaddPropertyData (C_detailConfigRow, ! enabled, XLabelText::XgetText (C_detailConfigLabel));
}

bool XGUIControlComponent::xopenDetailConfig (bool genericOnly)
{
    auto* control = XgetControlModel();

    if (control == nullptr || control->dspParameters.isEmpty())
        return false;

    auto* first = control->dspParameters.getFirst();

    if (auto* thirdParty = dynamic_cast<XDSP3rdPartyParameterID*> (first); thirdParty != nullptr && ! genericOnly)
    {
        auto* dialog = XZuvovaz3rdPartyDialog::XgetInstance();
        dialog->XsetupDialog (control, thirdParty);
        xshowDialog (dialog, C_detailConfigTitleLabel, false, C_dialog3rdPartyCommand, true);
        return true;
    }

    if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (first))
    {
        auto* dialog = XZuvovazGenericControlDialog::XgetInstance();
        dialog->XsetupDialog (control, generic);
        xshowDialog (dialog, C_detailConfigTitleLabel, false, C_dialogGenericMessage, true);
        return true;
    }

    return false;
}

//==============================================================================
// Dropped widgets
//==============================================================================

bool XGUIControlComponent::xcheckDropOkay (XDragAndDropData* data)
{
    auto* control = XgetControlModel();

    if (control == nullptr || control->nonControllable || data == nullptr
        || data->type != XDragAndDropTypeCanvasObjects || data->payload == nullptr)
        return false;

    const auto& dragged = *static_cast<juce::Array<XBaseObject*>*> (data->payload);

    for (auto* object : dragged)
    {
        auto* widget = dynamic_cast<XGUIControlComponent*> (object);
        auto* other = widget != nullptr ? widget->XgetControlModel() : nullptr;

        if (other == nullptr)
            return false;

        auto* mine = control->dspParameters.getFirst();
        auto* theirs = other->dspParameters.getFirst();

        if (mine != nullptr && theirs != nullptr && ! mine->XisSimilarModuleParamType (theirs))
            return false;
    }

    return true;
}

bool XGUIControlComponent::xperformDrop (XDragAndDropData* data)
{
    auto* control = XgetControlModel();

    if (control == nullptr || data == nullptr || data->payload == nullptr)
        return false;

    // A copy: deselecting in the source display may change the dragged list.
    const auto dragged = *static_cast<juce::Array<XBaseObject*>*> (data->payload);

    for (auto* object : dragged)
    {
        auto* widget = dynamic_cast<XGUIControlComponent*> (object);
        auto* other = widget != nullptr ? widget->XgetControlModel() : nullptr;

        if (other == nullptr)
            return false;

        if (control->dspParameters.size() >= C_maxControlParameters)
        {
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_maxParametersMessage));
            return true;
        }

        const auto kind = control->controlType;

        if (kind != 1 && kind != 3 && kind != 4 && kind != 5)
            return false;

        const auto heldBefore = control->dspParameters.size();
        auto added = 0;
        auto limitReached = false;

        for (auto* parameter : other->dspParameters)
        {
            if (parameter == nullptr)
                continue;

            // The limit holds for every parameter, not only before each dropped widget.
            if (control->dspParameters.size() >= C_maxControlParameters)
            {
                limitReached = true;
                break;
            }

            std::unique_ptr<XDSPParameterID> identity;

            if (heldBefore > 0)
            {
                auto present = false;

                for (int i = 0; i < heldBefore && ! present; ++i)
                    present = control->dspParameters[i]->XisTheSame (parameter);

                if (present)
                    continue;

                identity = xidentityForKind (control->controlType);
            }
            else
            {
                identity = xidentityLike (parameter, control->controlType);
            }

            if (identity == nullptr)
                continue;

            identity->XcopyFromIDObject (parameter);
            const auto key = identity->XregenerateParamKey();
            control->dspParameters.add (identity.release());

            if (! control->dspParameterKeys.contains (key))
                control->dspParameterKeys.set (key, key);

            ++added;
        }

        if (! control->dspParameters.isEmpty())
            control->xobtainDSPParameterCache (control->dspParameters.getFirst());
        else
            XLogger::Xlog (XLogLevelError, "XControlBaseComponent::XupdateDSPParameterCache: Parameter ID not found");

        control->XpropagateParentModifiedState (true);

        if (limitReached)
        {
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_maxParametersMessage));
            return true;
        }

        if (added == 0)
            return false;
    }

    if (auto* first = control->dspParameters.getFirst())
        XLogger::Xlog (XLogLevelInfo, "XGUIControlComponent: control " + juce::String ((int) control->componentID) + " holds "
                                          + juce::String (control->dspParameters.size()) + " parameter(s) after a drop, the first "
                                          + first->XgetModuleDefinitionName().quoted() + " channel " + juce::String ((int) first->XgetDSPChannelID())
                                          + " parameter " + juce::String ((int) first->XgetDSPParamID()));

    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiStartSelectRequestHandler(); });
    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentSingleSelectRequestHandler (this); });
    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiEndSelectRequestHandler(); });
    return true;
}
