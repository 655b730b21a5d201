#pragma once

#include "foundation/dialogs/XModalDialogResultListener.h"
#include "model/firmware/QueltaDevoziRecoveryType.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/serial/XSerialPortChoice.h"

#include <juce_core/juce_core.h>

#include <memory>

class XDevoziDeviceDefinition;
class XVirentolPhysicalDevice;

/**
    The console's USB firmware recovery of a device reached only on its USB serial console
    ("Firmware Recovery" and "Diagnostic Firmware update" of the Advanced menu): the firmware
    file (and for a diagnostic load the normal firmware file that names the models), the device
    model, the serial port, then the stand-alone recovery proxy and physical device that run the
    load and the USB upgrade dialog that follows it. The Devozi road ("Devozi USB Firmware
    Recovery") picks a board type instead of a model and runs it through a stand-alone Devozi
    proxy of that board's family.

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

    /** The Devozi road: the board (or recovery boot) chosen from the list of the Devozi board
        types (dialog type 13), for a board its recovery file, then the serial port; a
        stand-alone proxy of the board's family runs it. Every cancel ends quietly. */
    void XstartDevoziRecovery();

    /** The recovery types the Devozi board list offers, in its order. */
    static juce::Array<int> XgetDevoziBoardTypes();

    /** Dialog types 11 (model), 12 (serial port) and 13 (Devozi board); other types are not
        this flow's. */
    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** The device that runs (or ran) the last recovery; null before the first. */
    XVirentolPhysicalDevice* XgetRecoveryDevice() const noexcept     { return recoveryDevice.get(); }

    static constexpr int C_dialogModel = 11;
    static constexpr int C_dialogSerialPort = 12;
    static constexpr int C_dialogDevoziBoard = 13;

private:
    bool xchooseFirmwareFile (juce::File& file);
    bool xreadModelList (const juce::File& file);
    void xshowModelChoice();
    void xshowPortChoice();
    void xrunRecovery (const juce::String& portPath);
    void xshowDevoziBoardChoice();
    void xrunDevoziRecovery (const juce::String& portPath);

    QueltaDevoziRecoveryType recoveryType = QueltaDevoziRecoveryTypeVirentolUSB;
    bool devoziRoad = false;        // the port choice ends in the Devozi run
    juce::String firmwarePath, modelName;
    juce::StringArray modelList;
    XSerialPortChoice portChoice;   // the ports the port dialog shows; its answer is resolved here
    std::unique_ptr<XDevoziDeviceDefinition> devoziDefinition;     // the boot ID of the chosen file; outlives the proxy
    juce::ReferenceCountedObjectPtr<XVirentolDeviceProxy> recoveryProxy;
    std::unique_ptr<XVirentolPhysicalDevice> recoveryDevice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUSBRecoveryFlow)
};
