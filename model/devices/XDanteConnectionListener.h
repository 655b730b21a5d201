#pragma once

class XBaseDevice;

/** What changed on one Dante channel of a detail device (the "true" codes are the second of
    each pair, see XDanteConnectionDetailDevice). */
enum QueltaDanteConnectionChangeType : int
{
    QueltaDanteReceiveName = 0,
    QueltaDanteReceiveMute = 1,
    QueltaDanteReceiveSampling = 2,
    QueltaDanteReceiveConnection = 3,
    QueltaDanteReceiveNameAlt = 4,
    QueltaDanteReceiveMuteAlt = 5,
    QueltaDanteReceiveConnectionAlt = 6,
    QueltaDanteTransmitName = 7,
    QueltaDanteTransmitLabel = 8,
    QueltaDanteTransmitMute = 9,
    QueltaDanteTransmitSampling = 10,
    QueltaDanteTransmitEnable = 11,
    QueltaDanteTransmitNameAlt = 12,
    QueltaDanteTransmitLabelAlt = 13,
    QueltaDanteTransmitMuteAlt = 14,
    QueltaDanteTransmitEnableAlt = 15
};

/** Told of every per-channel change of a detail device. Message thread. */
class XDanteConnectionListener
{
public:
    virtual ~XDanteConnectionListener() = default;
    virtual void XdanteConnectionInputModifiedHandler (QueltaDanteConnectionChangeType change, XBaseDevice* device, int channel) = 0;
    virtual void XdanteConnectionOutputModifiedHandler (QueltaDanteConnectionChangeType change, XBaseDevice* device, int channel) = 0;
};

/** Told when a detail device's Dante detail changed. Message thread. */
class XDanteDetailListener
{
public:
    virtual ~XDanteDetailListener() = default;
    virtual void XdanteDeviceDetailUpdatedHandler() = 0;
};
