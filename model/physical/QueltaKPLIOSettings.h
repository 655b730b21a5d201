#pragma once

/** How a KPL I/O device's Bluetooth receiver takes connections (names: XSystemSetting::C_bluetoothConnectModeName). */
enum QueltaBluetoothConnectMode : int
{
    QueltaBluetoothConnectModeManual = 0,
    QueltaBluetoothConnectModeReconnect = 1
};

/** The Bluetooth profiles a KPL I/O device offers (names: XSystemSetting::C_bluetoothProfileName). */
enum QueltaBluetoothProfile : int
{
    QueltaBluetoothProfileHFP = 0,
    QueltaBluetoothProfileA2DP = 1,
    QueltaBluetoothProfileHFPA2DP = 2
};

/** What a KPL I/O device's USB port presents to a computer (names: XSystemSetting::C_usbConnectionTypeName). */
enum QueltaUSBConnectionType : int
{
    QueltaUSBConnectionSpeakerphoneNoAEC = 0,
    QueltaUSBConnectionSpeakerphoneAEC = 1,
    QueltaUSBConnectionLineInOut = 2
};

/** A setting that the setup pages write to a KPL I/O device: one Devozi target each (the table
    of XDevoziKPLIOPhysicalDevice). */
enum QueltaKPLIOSetting : int
{
    QueltaKPLIOSettingBTEnable = 0,
    QueltaKPLIOSettingBTBroadcastName,
    QueltaKPLIOSettingBTPairing,
    QueltaKPLIOSettingBTConnectionMode,
    QueltaKPLIOSettingBTLED,
    QueltaKPLIOSettingBTSupportedProfile,
    QueltaKPLIOSettingBTPIN,
    QueltaKPLIOSettingBTPinCode,
    QueltaKPLIOSettingBTClearPairing,
    QueltaKPLIOSettingBTDisconnect,
    QueltaKPLIOSettingBTConfigApply,
    QueltaKPLIOSettingUSBEnable,
    QueltaKPLIOSettingUSBName,
    QueltaKPLIOSettingUSBID,
    QueltaKPLIOSettingUSBConfigApply,
    QueltaKPLIOSettingAmpMicName,
    QueltaKPLIOSettingAmpCh1Name,
    QueltaKPLIOSettingAmpCh2Name,
    QueltaKPLIOSettingAmpCh3Name,
    QueltaKPLIOSettingAmpCh4Name,
    QueltaKPLIOSettingAmpCh1Test,
    QueltaKPLIOSettingAmpCh2Test,
    QueltaKPLIOSettingAmpCh3Test,
    QueltaKPLIOSettingAmpCh4Test,
    QueltaKPLIOSettingAmpTestTone,
    QueltaKPLIOSettingAmpTestVolume,
    QueltaKPLIOSettingAmpStartTest,
    QueltaKPLIOSettingCount
};
