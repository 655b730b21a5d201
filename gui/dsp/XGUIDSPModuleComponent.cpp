#include "gui/dsp/XGUIDSPModuleComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/thirdparty/XDSP3rdPartyControlList.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"

namespace
{
    constexpr int C_menuRemove3rdParty = 81;
    constexpr int C_menuCopy = 41;
    constexpr int C_menuDelete = 40;
    constexpr int C_menuMoveToTop = 42;
    constexpr int C_menuMoveToBack = 43;
    constexpr int C_menuRemoveFromPreset = 80;
    constexpr int C_menuCopyParameters = 82;
    constexpr int C_menuPasteParameters = 83;
    constexpr int C_menuResetParameters = 84;
    constexpr int C_menuExportValues = 85;
    constexpr int C_menuImportValues = 86;
    constexpr int C_menuFirstPreset = 200;
    constexpr int C_menuLastPreset = 399;
    constexpr int C_menuNewPreset = 401;
    constexpr int C_noPreset = 1000;

    const juce::String C_valueFilePattern ("*.dspxml");

    /** The coefficient parameter of an FIR module: channel 0xFF, parameter 6. */
    constexpr juce::uint8 C_coefficientChannel = 0xFF;
    constexpr juce::uint8 C_coefficientParameter = 6;

    XProjectContainer* xprojectOf (XDSPModuleComponent& module)
    {
        return dynamic_cast<XProjectContainer*> (module.XgetContainerProject());
    }
}

XGUIDSPModuleComponent::XGUIDSPModuleComponent (XComponent* modelToShow)
    : XGUIModuleConnectivityComponent (modelToShow)
{
    baseMinimumWidth = 100;
    baseMinimumHeight = 50;
    minimumWidth = 100;
    maximumWidth = 300;
    minimumHeight = 50;
    maximumHeight = 400;
    widenForLabels = true;
}

XGUIDSPModuleComponent::~XGUIDSPModuleComponent()
{
    XModalDialog::XremoveDialogResultListener (this);
}

XDSPModuleComponent* XGUIDSPModuleComponent::XgetModuleModel() const noexcept
{
    return dynamic_cast<XDSPModuleComponent*> (model);
}

void XGUIDSPModuleComponent::XobjectInitialize()
{
    fixedColour = false;
    XGUIConnectivityComponent::XobjectInitialize();
    labelColour = juce::Colours::white;
    borderColour = juce::Colours::black;
    baseColour = XGUIConstant::C_dspModuleDefaultBaseColour;
}

void XGUIDSPModuleComponent::XobtainDataFromModel()
{
    XGUIConnectivityComponent::XobtainDataFromModel();

    if (auto* module = XgetModuleModel())
        dspDeviceType = module->XgetDSPDeviceType();
}

void XGUIDSPModuleComponent::paint (juce::Graphics& g)
{
    if (! fixedColour)
        if (auto* module = XgetModuleModel())
            baseColour = module->valid ? XGUIConstant::C_dspModuleDefaultBaseColour : XGUIConstant::C_dspModuleDisabledBaseColour;

    XGUIConnectivityComponent::paint (g);

    if (operatingMode == QueltaGUIOperatingModeEdit && thirdPartyControlHighlighted)
    {
        g.setColour (juce::Colours::white);
        g.drawEllipse (2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
        g.setColour (juce::Colours::red);
        g.fillEllipse (3.0f, 3.0f, 6.0f, 6.0f);
    }
}

bool XGUIDSPModuleComponent::XpreparePopup (juce::PopupMenu* menu)
{
    auto* module = XgetModuleModel();

    if (menu == nullptr || operatingMode == QueltaGUIOperatingModeControl || module == nullptr)
        return true;

    menu->addSeparator();
    auto* project = xprojectOf (*module);
    auto* presets = project != nullptr ? project->XgetPresetContainer() : nullptr;
    auto* definition = module->XgetDSPModuleDefinition();

    if (presets != nullptr && definition != nullptr && ! definition->noPreset)
    {
        juce::PopupMenu presetMenu;
        auto anyFree = false;

        for (int i = 0; i < XgetPresetCount(); ++i)
        {
            const auto* name = presets->XgetIndexedPresetName (i);

            if (name == nullptr || name->isEmpty())
            {
                anyFree = true;
                continue;
            }

            presetMenu.addItem (C_menuFirstPreset + i, "(" + juce::String (i + 1) + ") - " + *name, true,
                                module->XgetPreset (i) != nullptr);
        }

        if (anyFree)
        {
            presetMenu.addSeparator();
            presetMenu.addItem (C_menuNewPreset, XLabelText::XgetText (299));
        }

        menu->addSubMenu (XLabelText::XgetText (241), presetMenu);
        const int current = presets->lastOfflinePreset;
        menu->addItem (C_menuRemoveFromPreset, XLabelText::XgetText (242),
                       juce::isPositiveAndBelow (current, 200) && module->XgetPreset (current) != nullptr);
    }

    if (dspDeviceType == 0)
    {
        menu->addSeparator();
        const auto entries = module->thirdPartyList != nullptr ? module->thirdPartyList->XgetNumConfigs() : 0;

        if (entries > 0)
            menu->addItem (C_menuRemove3rdParty, XLabelText::XgetText (505) + " - (" + juce::String (entries) + " "
                                                     + XLabelText::XgetText (506) + ")");
        else
            menu->addItem (C_menuRemove3rdParty, XLabelText::XgetText (505), false);
    }

    const auto single = XcountSelectedInDisplay() == 1;
    menu->addSeparator();
    menu->addItem (C_menuCopyParameters, XLabelText::XgetText (243), single);
    menu->addItem (C_menuPasteParameters, XLabelText::XgetText (244), single && module->XmatchesParamCopyBuffer());
    menu->addItem (C_menuResetParameters, XLabelText::XgetText (245), single);

    if (definition != nullptr && definition->exportConfiguration)
    {
        menu->addSeparator();
        menu->addItem (C_menuExportValues, XLabelText::XgetText (737), single);
        menu->addItem (C_menuImportValues, XLabelText::XgetText (738), single);
    }

    if (dragAndDrop)
    {
        menu->addSeparator();
        menu->addItem (C_menuCopy, XLabelText::XgetText (87), XallowCopy());
        menu->addItem (C_menuDelete, XLabelText::XgetText (89), XallowDelete());
        menu->addSeparator();
        menu->addItem (C_menuMoveToTop, XLabelText::XgetText (438));
        menu->addItem (C_menuMoveToBack, XLabelText::XgetText (439));
    }

    return true;
}

void XGUIDSPModuleComponent::XperformPopupAction (int id)
{
    auto* module = XgetModuleModel();

    if (id >= C_menuFirstPreset && id <= C_menuLastPreset)
    {
        if (module != nullptr)
        {
            const auto number = (unsigned short) (id - C_menuFirstPreset);
            XnotifyListeners ([number] (XGUIComponentListener& l) { l.XguiComponentCopyValueToPresetRequestHandler (number); });
        }

        return;
    }

    switch (id)
    {
        case C_menuRemoveFromPreset:
            if (module != nullptr)
            {
                auto* project = xprojectOf (*module);
                auto* presets = project != nullptr ? project->XgetPresetContainer() : nullptr;

                if (presets != nullptr && presets->lastOfflinePreset != C_noPreset)
                {
                    const auto number = (unsigned short) presets->lastOfflinePreset;
                    XnotifyListeners ([number] (XGUIComponentListener& l) { l.XguiComponentRemovePresetRequestHandler (number); });
                }
            }
            break;
        case C_menuCopyParameters:
            if (module != nullptr && ! module->XsetCurrentValueToParamCopyBuffer())
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (161));
            break;
        case C_menuPasteParameters:
            if (module != nullptr && ! module->XapplyParamCopyBuffer())
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (162));
            break;
        case C_menuResetParameters:
            if (module != nullptr)
                module->XapplyDefaultValueToModule();
            break;
        case C_menuExportValues:
            XexportModuleValues();
            break;
        case C_menuImportValues:
            XimportModuleValues();
            break;
        case C_menuNewPreset:
            if (module != nullptr)
            {
                auto* project = xprojectOf (*module);
                auto* presets = project != nullptr ? project->XgetPresetContainer() : nullptr;

                if (presets == nullptr)
                    break;

                awaitingNewPreset = true;
                XModalDialog::XaddDialogResultListener (this);
                auto* dialog = XZuvovazNewPresetDialog::XgetInstance();
                dialog->XsetupDialog (presets, (unsigned int) XgetPresetCount(), XLabelText::XgetText (309));
                XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (307), true, true, C_newPresetDialog);
            }
            break;
        case C_menuRemove3rdParty:
            // Through the project: the device frees the configurations' names and lowers its
            // count, and the project's listeners (the 3rd-party table) refresh.
            if (auto* module = XgetModuleModel(); module != nullptr
                && module->XpropagateParentRemove3rdPartyControlConfigRequest (-1, 0, module->componentID))
                module->XpropagateParentModifiedState (true);
            break;
        case C_menuDelete:    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentDeleteRequestHandler(); }); break;
        case C_menuCopy:      XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentCopyRequestHandler(); }); break;
        case C_menuMoveToTop: XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToTopRequestHandler(); }); break;
        case C_menuMoveToBack: XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToBackRequestHandler(); }); break;
        default:              XGUIComponent::XperformPopupAction (id); break;
    }
}

//==============================================================================
void XGUIDSPModuleComponent::XmodalDialogResultCallback (int dialogType, int result)
{
    // Another dialog's result (another block's, or another kind) neither ends this block's
    // wait nor copies anything.
    if (dialogType != C_newPresetDialog || ! awaitingNewPreset)
        return;

    awaitingNewPreset = false;
    XModalDialog::XremoveDialogResultListener (this);

    if (result >= 0 && result < 200)
    {
        const auto number = (unsigned short) result;
        XnotifyListeners ([number] (XGUIComponentListener& l) { l.XguiComponentCopyValueToPresetRequestHandler (number); });
    }
}

//==============================================================================
void XGUIDSPModuleComponent::XexportModuleValues()
{
    auto* module = XgetModuleModel();
    juce::File chosen;

    if (module == nullptr || ! XFileChooser::XbrowseForFileToSave (XLiteral::XgetText (288), C_valueFilePattern, chosen))
        return;

    // The module writes beside the file and moves over it: a failed export keeps the old file.
    juce::String errorText;

    if (module->XexportCurrentValueToFile (chosen, errorText))
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (289) + chosen.getFileName());
    else
        XMessageBox::XshowWarningMessage (errorText);
}

void XGUIDSPModuleComponent::XimportModuleValues()
{
    auto* module = XgetModuleModel();
    juce::File chosen;

    if (module == nullptr || ! XFileChooser::XbrowseForFileToOpen (XLiteral::XgetText (288), C_valueFilePattern, chosen))
        return;

    // An open editor of the module closes before its values change.
    XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentDestroyChildEditorRequestHandler (this); });
    juce::String errorText;

    if (module->XimportCurrentValueFromFile (chosen, errorText))
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (290));
    else
        XMessageBox::XshowWarningMessage (errorText);
}

//==============================================================================
bool XGUIDSPModuleComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (model != nullptr && model->XupdatePropertyAttributes (id, value))
    {
        const auto number = (int) id;

        if (number == 10 || number == 11 || number == 12)
        {
            auto opened = false;
            XnotifyListeners ([this, &opened] (XGUIComponentListener& l) { l.XguiComponentCheckChildEditorOpenedHandler (this, opened); });

            if (opened)
                XnotifyListeners ([this] (XGUIComponentListener& l) { l.XguiComponentDoubleClickRequestHandler (this); });
        }

        return true;
    }

    if ((int) id == C_loadCoefficientsProperty)
    {
        XloadCoefficients();
        return true;
    }

    return false;
}

void XGUIDSPModuleComponent::XloadCoefficients()
{
    auto* module = XgetModuleModel();

    if (module == nullptr)
        return;

    // The tap choice is the module's band count, 1 to 12; anything else (a damaged file) has no
    // coefficient count and reads nothing.
    if (module->bandCount < 1 || module->bandCount > XDSPModuleComponent::C_numFIRTapSettings)
    {
        XLogger::Xlog (XLogLevelError, "XGUIDSPModuleComponent::XloadCoefficients: no FIR tap setting "
                                           + juce::String (module->bandCount));
        return;
    }

    const auto count = XDSPModuleComponent::C_firTapTable[module->bandCount - 1] + 1;

    if (! XMessageBox::XshowOkCancelMessage (XLiteral::XgetText (405) + juce::String (count) + XLiteral::XgetText (406)))
        return;

    juce::File chosen;

    if (! XFileChooser::XbrowseForFileToOpen (XLabelText::XgetText (847), "*", chosen))
        return;

    juce::MemoryBlock coefficients;
    juce::String errorText;

    if (! XUtility::XloadFIRCoefficientFromFile (chosen, coefficients, count, errorText))
    {
        XMessageBox::XshowWarningMessage (errorText);
        return;
    }

    const auto taps = (int) (coefficients.getSize() / 4);

    if (! module->XsetCurrentValue (0, C_coefficientChannel, 0, C_coefficientParameter, juce::var (coefficients)))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (407));
        return;
    }

    XMessageBox::XshowInfoMessage (XLiteral::XgetText (408) + juce::String (taps));
}
