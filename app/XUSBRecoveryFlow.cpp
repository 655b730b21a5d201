#include "app/XUSBRecoveryFlow.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "gui/dialogs/XZuvovazDeviceUSBUpgradeDialog.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XDevoziPhysicalDevice.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/proxy/XDevoziPanelDeviceProxy.h"

namespace
{
    const juce::String C_logPrefix ("Vevidez->XmodalDialogResultCallback ");

    // The firmware files of a USB recovery are read whole; nothing larger is a firmware image.
    constexpr juce::int64 C_maxFirmwareFileSize = 64 * 1024 * 1024;

    // The boards first, then the boots, which need no file.
    const int C_devoziBoardTypes[] = { 2, 3, 4, 5, 9, 10, 11, 12, 13, 6, 7, 8 };
    constexpr int C_boardChoiceTitleLabel = 993;
    constexpr int C_boardChoicePromptMessage = 512;

    bool xisRecoveryBoot (int type)     { return type >= 6 && type <= 8; }
}

XUSBRecoveryFlow::XUSBRecoveryFlow() = default;

XUSBRecoveryFlow::~XUSBRecoveryFlow()
{
    XModalDialog::XremoveDialogResultListener (this);

    // The dialog may still follow the device: it forgets it as the device goes.
    recoveryDevice.reset();
    recoveryProxy = nullptr;
}

bool XUSBRecoveryFlow::xchooseFirmwareFile (juce::File& file)
{
    if (! XFileChooser::XbrowseForFileToOpen (XLiteral::XgetText (215), "*.img", file))
        return false;

    return file.getFullPathName().isNotEmpty() && file.existsAsFile();
}

bool XUSBRecoveryFlow::xreadModelList (const juce::File& file)
{
    const auto size = file.getSize();

    if (size <= 0 || size > C_maxFirmwareFileSize)
        return false;

    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
        return false;

    juce::uint32 count = 0, length = 0, first = 0, second = 0;

    if (! XUtility::XgetVirentolFirmwareInfo (static_cast<const juce::uint8*> (data.getData()), (juce::uint32) data.getSize(),
                                              count, length, first, second))
        return false;

    const auto modelID = (juce::uint16) (((first & 0xFF) << 8) + (second & 0xFF));
    const auto* model = XDefinitionLibraryManager::XgetDeviceModelDefinition (modelID);

    if (model == nullptr || model->modelTypeNames.isEmpty())
        return false;

    modelList = model->modelTypeNames;
    return true;
}

void XUSBRecoveryFlow::XstartRecovery (bool diagnostic)
{
    devoziRoad = false;

    if (! XMessageBox::XshowOkCancelMessage (XLiteral::XgetText (244)))
        return;

    if (! XMessageBox::XshowOkCancelMessage (XLiteral::XgetText (diagnostic ? 221 : 215)))
        return;

    juce::File file;

    if (! xchooseFirmwareFile (file))
        return;

    if (! diagnostic)
    {
        firmwarePath = file.getFullPathName();
        recoveryType = QueltaDevoziRecoveryTypeVirentolUSB;
    }

    if (! xreadModelList (file))
        return;

    if (diagnostic)
    {
        if (! XMessageBox::XshowOkCancelMessage (XLiteral::XgetText (355)))
            return;

        juce::File diagnosticFile;

        if (! XFileChooser::XbrowseForFileToOpen (XLiteral::XgetText (215), "*.img", diagnosticFile))
            return;

        firmwarePath = diagnosticFile.getFullPathName();
        recoveryType = QueltaDevoziRecoveryTypeVirentolDiagnostic;

        if (! diagnosticFile.existsAsFile())
            return;
    }

    xshowModelChoice();
}

void XUSBRecoveryFlow::xshowModelChoice()
{
    auto* dialog = XAsyncUserSelectionDialog::XgetInstance();
    dialog->XsetOptionList (XLiteral::XgetText (258), modelList, 0);
    XModalDialog::XaddDialogResultListener (this);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (682), true, false, C_dialogModel);
}

void XUSBRecoveryFlow::xshowPortChoice()
{
    portChoice.XreadPorts();
    auto* dialog = XAsyncUserSelectionDialog::XgetInstance();
    dialog->XsetOptionList (XLiteral::XgetText (245), portChoice.XgetNames(), 0);
    XModalDialog::XaddDialogResultListener (this);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (679), true, false, C_dialogSerialPort);
}

juce::Array<int> XUSBRecoveryFlow::XgetDevoziBoardTypes()
{
    return juce::Array<int> (C_devoziBoardTypes, (int) std::size (C_devoziBoardTypes));
}

void XUSBRecoveryFlow::XstartDevoziRecovery()
{
    if (! XMessageBox::XshowOkCancelMessage (XLiteral::XgetText (244)))
        return;

    devoziRoad = true;
    firmwarePath.clear();
    xshowDevoziBoardChoice();
}

void XUSBRecoveryFlow::xshowDevoziBoardChoice()
{
    juce::StringArray names;

    for (const int type : C_devoziBoardTypes)
        names.add (XZuvovazDeviceUSBUpgradeDialog::XgetTitleText (type).trim());

    auto* dialog = XAsyncUserSelectionDialog::XgetInstance();
    dialog->XsetOptionList (XLiteral::XgetText (C_boardChoicePromptMessage), names, 0);
    XModalDialog::XaddDialogResultListener (this);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (C_boardChoiceTitleLabel), true, false, C_dialogDevoziBoard);
}

void XUSBRecoveryFlow::XmodalDialogResultCallback (int dialogType, int result)
{
    if (dialogType != C_dialogModel && dialogType != C_dialogSerialPort && dialogType != C_dialogDevoziBoard)
        return;

    XModalDialog::XremoveDialogResultListener (this);
    const int index = XAsyncUserSelectionDialog::XgetInstance()->selectedIndex;

    if (dialogType == C_dialogDevoziBoard)
    {
        if (result != 0 || index < 0 || index >= (int) std::size (C_devoziBoardTypes))
            return;

        recoveryType = (QueltaDevoziRecoveryType) C_devoziBoardTypes[index];
        firmwarePath.clear();

        if (! xisRecoveryBoot ((int) recoveryType))
        {
            if (! XMessageBox::XshowOkCancelMessage (XLiteral::XgetText (215)))
                return;

            juce::File file;

            if (! XFileChooser::XbrowseForFileToOpen (XLiteral::XgetText (215), "*.xfw", file)
                || file.getFullPathName().isEmpty() || ! file.existsAsFile())
                return;

            firmwarePath = file.getFullPathName();
        }

        xshowPortChoice();
        return;
    }

    if (dialogType == C_dialogModel)
    {
        if (result != 0 || index < 0 || index >= modelList.size())
            return;

        modelName = modelList[index];
        xshowPortChoice();
        return;
    }

    // The port picked from the list shown: one plugged in meanwhile must not shift the choice.
    const auto portPath = portChoice.XgetPath (index);

    if (result != 0 || portPath.isEmpty())
        return;

    if (devoziRoad)
        xrunDevoziRecovery (portPath);
    else
        xrunRecovery (portPath);
}

void XUSBRecoveryFlow::xrunRecovery (const juce::String& portPath)
{
    juce::File file (firmwarePath);

    if (firmwarePath.isEmpty() || ! file.existsAsFile())
    {
        XLogger::Xlog (XLogLevelDebug, C_logPrefix + "Cannot locate firmware file: " + firmwarePath);
        return;
    }

    // The previous recovery's proxy and device go only once their run has ended.
    if (recoveryProxy != nullptr && recoveryProxy->XisUSBUpgradeRunning())
    {
        XMessageBox::XshowWarningMessage (XLabelText::XgetText (624));
        return;
    }

    recoveryDevice.reset();
    recoveryProxy = nullptr;

    const XDevoziDeviceDefinition* definition = nullptr;

    for (const auto& name : { modelName, modelName + "-N", modelName + "-ND" })
        if (auto* found = dynamic_cast<const XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (name)))
        {
            definition = found;
            break;
        }

    if (definition == nullptr)
    {
        XLogger::Xlog (XLogLevelDebug, C_logPrefix + "Cannot obtain device definition for model : " + modelName);
        return;
    }

    recoveryProxy = new XVirentolDeviceProxy (new XVirentolDeviceID());
    recoveryProxy->XobjectInitialize();
    recoveryProxy->XsetDeviceDefinitionCache (definition);
    recoveryDevice = std::make_unique<XVirentolPhysicalDevice> (recoveryProxy.get());

    juce::String errorText;

    if (! recoveryDevice->XperformDeviceUSBFirmwareRecovery (recoveryType, portPath, file, errorText))
    {
        XMessageBox::XshowWarningMessage (errorText);
        return;
    }

    auto* dialog = XZuvovazDeviceUSBUpgradeDialog::XgetInstance();
    dialog->XsetupDialog (recoveryDevice.get(), recoveryType);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (681), true, false, 2);
}

void XUSBRecoveryFlow::xrunDevoziRecovery (const juce::String& portPath)
{
    const int type = (int) recoveryType;
    const bool boot = xisRecoveryBoot (type);
    juce::File file (firmwarePath);

    if (! boot && (firmwarePath.isEmpty() || ! file.existsAsFile()))
    {
        XLogger::Xlog (XLogLevelDebug, C_logPrefix + "Cannot locate firmware file: " + firmwarePath);
        return;
    }

    if (recoveryProxy != nullptr && recoveryProxy->XisUSBUpgradeRunning())
    {
        XMessageBox::XshowWarningMessage (XLabelText::XgetText (624));
        return;
    }

    // Nothing is known of a device found on its USB console alone: the recovery file names the
    // boot ID it is for, and the board's own boot loader checks it against the board.
    juce::uint16 bootID = 0;

    if (! boot)
    {
        bootID = XDevoziRecoveryFirmware::XValidategetFWFileBootID (file);

        if (bootID == 0)
        {
            XLogger::Xlog (XLogLevelWarning, C_logPrefix + "Devozi recovery file refused (damaged or not a recovery file): " + firmwarePath);
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (214));
            return;
        }
    }

    recoveryDevice.reset();
    recoveryProxy = nullptr;
    devoziDefinition = std::make_unique<XDevoziDeviceDefinition>();
    devoziDefinition->modelID = bootID;

    // Each panel family writes its own boot ID into the image; the other boards share the
    // processor's proxy.
    XDevoziDeviceProxy* proxy = nullptr;

    if (type == 9)
        proxy = new XKPLOrlinaDeviceProxy (new XDevoziDeviceID());
    else if (type >= 10 && type <= 13)
        proxy = new XDevoziKPLIODeviceProxy (new XDevoziDeviceID());
    else
        proxy = new XDevoziDeviceProxy (new XDevoziDeviceID());

    recoveryProxy = proxy;
    recoveryProxy->XobjectInitialize();
    recoveryProxy->XsetDeviceDefinitionCache (devoziDefinition.get());
    recoveryDevice = std::make_unique<XDevoziPhysicalDevice> (proxy);

    XLogger::Xlog (XLogLevelInfo, C_logPrefix + "Devozi USB recovery: " + XZuvovazDeviceUSBUpgradeDialog::XgetTitleText (type).trim()
                                      + " on " + portPath + (boot ? juce::String() : " from " + file.getFileName()));

    // The dialog follows the device before the run can report anything.
    auto* dialog = XZuvovazDeviceUSBUpgradeDialog::XgetInstance();
    dialog->XsetupDialog (recoveryDevice.get(), recoveryType);

    juce::String errorText;
    const bool started = boot ? proxy->XbootDeviceIntoRecoveryMode (portPath, type)
                              : recoveryDevice->XperformDeviceUSBFirmwareRecovery (recoveryType, portPath, file, errorText);

    if (! started)
    {
        dialog->XsetupDialog (nullptr, recoveryType);
        XMessageBox::XshowWarningMessage (errorText.isNotEmpty() ? errorText : XLiteral::XgetText (XZuvovazDeviceUSBUpgradeDialog::C_failureMessage));
        return;
    }

    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (681), true, false, 2);
}
