#pragma once

/**
    The numbers of the remote commands a proxy carries out. The numbers are fixed for the whole
    system; what a number means depends on the proxy class that receives it, and a class handles
    a number only in the overload of XperformRemoteCommand for that command's argument count.

    @see XBaseProxy::XprocessRemoteCommand
*/
enum XProxyCommandType : int
{
    XProxyCommandRemoteReset = 0,
    XProxyCommandSetDeviceName = 1,
    XProxyCommandFlashDevice = 2,
    XProxyCommandMuteDevice = 3,
    XProxyCommandSetDevicePassword = 4,
    XProxyCommandSetDeviceEthernet = 5,
    XProxyCommandOnlineAction = 6,
    XProxyCommandOfflineAction = 7,
    XProxyCommandRecheckDSPDevice = 8,
    XProxyCommandTCPTest = 9,
    XProxyCommandUDPTest = 10,
    XProxyCommandUDPLoopTestStart = 11,
    XProxyCommandUDPLoopTestStop = 12,
    XProxyCommandLoadDSPImages = 13,
    XProxyCommandForceLoadDSPImages = 14,
    XProxyCommandReadAllDSPValues = 15,
    XProxyCommandClearAllUserData = 16,
    XProxyCommandLoadPanelConfig = 17,
    XProxyCommandLoadMiniPanelConfig = 18,
    XProxyCommandLoadControlDeviceConfig = 19,
    XProxyCommandLoadSiteManagerFiles = 20,
    XProxyCommandActivatePreset = 21,
    XProxyCommandConfigZU232 = 22,
    XProxyCommandLoadFirmware = 23,
    XProxyCommandLoadUSBFirmware = 24,
    XProxyCommandSyncDeviceClock = 25,
    XProxyCommandSetDNS = 26,
    XProxyCommandSetTimeZone = 27,
    XProxyCommandBootRecoveryMode = 30,
    XProxyCommandReadDiagnosticReport = 31,
    XProxyCommandReadResourceInfo = 32,
    XProxyCommandSetSamplingRate = 36,
    XProxyCommandReadProjectBackup = 37,
    XProxyCommandReadTactraConfig = 38,
    XProxyCommandReconnectWanDevice = 39,
    XProxyCommandReadDeviceClock = 40,
    XProxyCommandReadBluetoothInfo = 41,
    XProxyCommandReadUSBInfo = 42,
    XProxyCommandReadLogFile = 43,
    XProxyCommandQueryAmplifierInfo = 44,
    XProxyCommandWriteDSPValue = 100,
    XProxyCommandReadDSPValue = 101
};

/** How XprocessRemoteCommand runs a command. */
enum XProxyProcessingMode : int
{
    XProxyProcessingPooled = 0,     ///< later, on a processor thread of the pool; true means "handed over"
    XProxyProcessingImmediate = 1   ///< now, on the calling thread; the command's own result
};
