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
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XVirentolPhysicalDevice.h"

namespace
{
    const juce::String C_logPrefix ("Vevidez->XmodalDialogResultCallback ");

    // The firmware files of a USB recovery are read whole; nothing larger is a firmware image.
    constexpr juce::int64 C_maxFirmwareFileSize = 64 * 1024 * 1024;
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

void XUSBRecoveryFlow::XmodalDialogResultCallback (int dialogType, int result)
{
    if (dialogType != C_dialogModel && dialogType != C_dialogSerialPort)
        return;

    XModalDialog::XremoveDialogResultListener (this);
    const int index = XAsyncUserSelectionDialog::XgetInstance()->selectedIndex;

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
