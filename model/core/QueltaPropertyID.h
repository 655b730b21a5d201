#pragma once

/**
    The identifiers of the properties that objects exchange with the property grid through
    XPropertyDataList. Values are fixed numbers shared with the grid's tables.
*/
enum QueltaPropertyID : int
{
    QueltaPropertyIDComponentID = 0,   ///< "ID"
    QueltaPropertyIDName = 1,          ///< "Name"
    QueltaPropertyIDType = 2,          ///< "Type"
    QueltaPropertyIDX = 3,             ///< "X"
    QueltaPropertyIDY = 4,             ///< "Y"
    QueltaPropertyIDWidth = 5,         ///< "Width"
    QueltaPropertyIDHeight = 6,        ///< "Height"
    QueltaPropertyIDObjectColour = 7,  ///< "Object Color"
    QueltaPropertyIDBorderColour = 8,  ///< "Border Color"
    QueltaPropertyIDTextColour = 9,    ///< "Text Color"
    QueltaPropertyIDManufacturer = 20, ///< "Manufacturer"
    QueltaPropertyIDFontSize = 22,     ///< "Font Size"
    QueltaPropertyIDModel = 42,        ///< "Model/Part"
    QueltaPropertyIDLogo = 208,        ///< "Logo": a Murvel panel's logo image file
    QueltaPropertyIDNumInputGroups = 10,       ///< "# of Input"
    QueltaPropertyIDNumOutputGroups = 11,      ///< "# of Output"
    QueltaPropertyIDNumBands = 12,             ///< "# of Bands"
    QueltaPropertyIDDSPCore = 60,              ///< "DSP Core" (core number + 1)
    QueltaPropertyIDMIPS = 61,                 ///< "MIPs %"
    QueltaPropertyIDPanelSettingsPassword = 69,    ///< "Panel Settings Password"
    QueltaPropertyIDControlInterfacePassword = 70, ///< "Control Interface Password"
    QueltaPropertyIDRemoteLoadingPassword = 173,   ///< "Remote Loading Password"
    QueltaPropertyIDPanelMasterPassword = 174,     ///< "Panel Master Password"
    QueltaPropertyIDMasterTimeout = 175,           ///< "Master Timeout"
    QueltaPropertyIDShowLaunchpad = 200,           ///< "Show Launchpad"
    QueltaPropertyIDMemoryFirst = 62,          ///< the seven memory figures, 62 to 68
    QueltaPropertyIDProjectScheduler = 166,    ///< "Project Scheduler" (Devozi DSP device)
    QueltaPropertyIDProjectController = 167,   ///< "Project Controller" (Devozi DSP device)
    QueltaPropertyIDNumGroups = 168,           ///< "# Of Groups" (room combiner)
    QueltaPropertyIDNumTaps = 180,             ///< "Number Of Taps" (FIR filters)
    QueltaPropertyIDLoadCoefficients = 181,    ///< "Load Coefficients" (custom FIR filter)
    QueltaPropertyIDCoefficientTaps = 182,     ///< "# of Taps in coef. data" (custom FIR filter)
    QueltaPropertyIDCableID = 34,              ///< "Cable ID"
    QueltaPropertyIDLinkSourceLabel = 35,      ///< "Source Label"
    QueltaPropertyIDLinkDestLabel = 36,        ///< "Dest. Label"
    QueltaPropertyIDLinkPropagateLabel = 37,   ///< "Propagate Label" (of a link)
    QueltaPropertyIDCableType = 38,            ///< "Type" (of a cable)
    QueltaPropertyIDCableLength = 39,          ///< "Length"
    QueltaPropertyIDCableDescription = 40,     ///< "Description"
    QueltaPropertyIDCableColour = 41,          ///< "Cable Color"
    QueltaPropertyIDPointLabel = 73,           ///< "Label"
    QueltaPropertyIDPointPropagateLabel = 74,  ///< "Propagate Label" (of an output point)
    QueltaPropertyIDMasterEthernet = 96,       ///< "Ethernet" (master card in-out count + 1)
    QueltaPropertyIDMasterRS232 = 97,          ///< "RS232"
    QueltaPropertyIDMasterRS485 = 98,          ///< "RS485"
    QueltaPropertyIDMasterPot = 99,            ///< "POT"
    QueltaPropertyIDMasterUSB = 100,           ///< "USB"
    QueltaPropertyIDMasterAudioIn = 101,       ///< "Audio" (inputs)
    QueltaPropertyIDMasterAudioOut = 102,      ///< "Audio" (outputs)
    QueltaPropertyIDMasterLogicIn = 103,       ///< "Logic" (inputs)
    QueltaPropertyIDMasterLogicOut = 104,      ///< "Logic" (outputs)
    QueltaPropertyIDMasterControlIn = 105,     ///< "Control" (inputs)
    QueltaPropertyIDMasterControlOut = 106,    ///< "Control" (outputs)
    QueltaPropertyIDMasterDanteIn = 107,       ///< "Dante Audio" (inputs)
    QueltaPropertyIDMasterDanteOut = 108,      ///< "Dante Audio" (outputs)
    QueltaPropertyIDCardSlot1 = 114,           ///< "Card Slot 1"; slots 2 to 24 follow (115 to 137)
    QueltaPropertyIDCardSlot24 = 137,          ///< "Card Slot 24"
    QueltaPropertyIDDanteOptionCard = 162,     ///< "Dante Option Card"
    QueltaPropertyIDNumDante = 184,            ///< "Num Of Dante"
    QueltaPropertyIDNumNetworkLogic = 185,     ///< "Num Of Network Logic"
    QueltaPropertyIDNumNetworkVoltage = 186,   ///< "Num Of Network Voltage"
    QueltaPropertyIDWireTagLabel = 199,        ///< "Wire Tag Label"
    QueltaPropertyIDPowerOnPreset = 113,       ///< "Power On Preset" (project)
    QueltaPropertyIDTitle = 156,               ///< "Title" (document)
    QueltaPropertyIDNumber = 157,              ///< "Number" (document)
    QueltaPropertyIDDate = 158,                ///< "Date" (document)
};
