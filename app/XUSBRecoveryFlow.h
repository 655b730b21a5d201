#pragma once

#include "foundation/dialogs/XModalDialogResultListener.h"
#include "model/firmware/QueltaDevoziRecoveryType.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/serial/XSerialPortChoice.h"

#include <juce_core/juce_core.h>

#include <memory>

class XVirentolPhysicalDevice;

/**
    The console's USB firmware recovery of a device reached only on its USB serial console
    ("Firmware Recovery" and "Diagnostic Firmware update" of the Advanced menu): the firmware
    file (and for a diagnostic load the normal firmware file that names the models), the device
    model, the serial port, then the stand-alone recovery proxy and physical device that run the
    load and the USB upgrade dialog that follows it.

    The recovery proxy and device live until the next recovery or the console's end; a new
    recovery while the previous one still runs is refused, so a running load is never deleted.

    Message thread only.
*/
class XUSBRecoveryFlow : public XModalDialogResultListener
{
public:
    XUSBRecoveryFlow();
    ~XUSBRecoveryFlow() override;

    /** Command 8240 (diagnostic false) or 8241 (true): the questions, the file choice and the
        model choice (dialog type 11). Every cancel or unusable file ends quietly. */
    void XstartRecovery (bool diagnostic);

    /** Dialog types 11 (model) and 12 (serial port); other types are not this flow's. */
    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** The device that runs (or ran) the last recovery; null before the first. */
    XVirentolPhysicalDevice* XgetRecoveryDevice() const noexcept     { return recoveryDevice.get(); }

    static constexpr int C_dialogModel = 11;
    static constexpr int C_dialogSerialPort = 12;

private:
    bool xchooseFirmwareFile (juce::File& file);
    bool xreadModelList (const juce::File& file);
    void xshowModelChoice();
    void xshowPortChoice();
    void xrunRecovery (const juce::String& portPath);

    QueltaDevoziRecoveryType recoveryType = QueltaDevoziRecoveryTypeVirentolUSB;
    juce::String firmwarePath, modelName;
    juce::StringArray modelList;
    XSerialPortChoice portChoice;   // the ports the port dialog shows; its answer is resolved here
    juce::ReferenceCountedObjectPtr<XVirentolDeviceProxy> recoveryProxy;
    std::unique_ptr<XVirentolPhysicalDevice> recoveryDevice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUSBRecoveryFlow)
};
