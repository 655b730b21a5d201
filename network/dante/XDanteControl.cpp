#include "network/dante/XDanteControl.h"

#include <atomic>

namespace
{
    std::atomic<int> C_runningControls { 0 };
}

XDanteControl::XDanteControl() noexcept
{
    ++C_runningControls;
}

XDanteControl::~XDanteControl()
{
    --C_runningControls;
}

bool XDanteControl::XisAnyRunning() noexcept
{
    return C_runningControls.load() > 0;
}

const char* XDanteRequest::XgetName (QueltaDanteRequest kind) noexcept
{
    switch (kind)
    {
        case QueltaDanteRequest::cleanupAndDisconnect:  return "XcleanupAndDisconnectDevice";
        case QueltaDanteRequest::softReset:             return "XsendDeviceSoftReset";
        case QueltaDanteRequest::identify:              return "XsendDeviceIdentify";
        case QueltaDanteRequest::ifstatQuery:           return "XsendDeviceIfstatQuery";
        case QueltaDanteRequest::ifstatClearError:      return "XsendDeviceIfstatClearError";
        case QueltaDanteRequest::clockPreferredMaster:  return "XconfigDeviceClockingPerferredMaster";
        case QueltaDanteRequest::clockSlaveOnly:        return "XconfigDeviceClockingSlaveOnly";
        case QueltaDanteRequest::samplingRate:          return "XconfigDeviceSamplingRate";
        case QueltaDanteRequest::encoding:              return "XconfigDeviceEncodingFormat";
        case QueltaDanteRequest::interfaceDynamic:      return "XconfigDeviceInterfaceDynamic";
        case QueltaDanteRequest::interfaceStatic:       return "XconfigDeviceInterfaceStatic";
        case QueltaDanteRequest::unicastPerformance:    return "XconfigDeviceUnicastPerformance";
        case QueltaDanteRequest::connectReceive:        return "XconfigConnectDeviceReceiveChannel";
        case QueltaDanteRequest::clearReceive:          return "XconfigClearDeviceReceiveChannel";
        case QueltaDanteRequest::receiveName:           return "XconfigSetDeviceReceiveChannelName";
        case QueltaDanteRequest::transmitLabel:         return "XconfigSetDeviceTransmitChannelLabel";
        case QueltaDanteRequest::receiveMute:           return "XconfigSetDeviceReceiveChannelMute";
        case QueltaDanteRequest::transmitMute:          return "XconfigSetDeviceTransmitChannelMute";
        case QueltaDanteRequest::transmitEnable:        return "XconfigSetDeviceTransmitChannelEnable";
        case QueltaDanteRequest::deviceName:            return "XconfigSetDeviceName";
    }

    return "XDanteRequest";
}
