#pragma once

/**
    The object-type ID space of the factory: every model, proxy, editor and GUI object has one,
    written to XML as "DEF_ID". The IDs fall into bands (DSP modules, system components and
    drawing items, IO points and links, controls, containers, devices, editors, proxies and
    physical devices, GUI objects, IO cards, device models, control-logic blocks, Dante devices).

    The complete table of IDs with their classes lives in XObjectFactoryTable.cpp; only the values
    that code names directly are listed here.
*/
enum QueltaObjectID : int
{
    QueltaObjectIDNone = 9999999,   ///< no object: a fresh object's type, "no view", a skipped element

    // Generic points and links
    QueltaObjectIDIO = 80000,
    QueltaObjectIDCompilableIO = 80001,
    QueltaObjectIDSystemIO = 80002,
    QueltaObjectIDCTLIO = 80003,
    QueltaObjectIDLink = 90000,
    QueltaObjectIDCompilableLink = 90001,
    QueltaObjectIDSystemLink = 90002,
    QueltaObjectIDCTLLink = 90003,

    // Containers that code creates by ID
    QueltaObjectIDProjectContainer = 130001,
    QueltaObjectIDPCPanelContainer = 130003,
    QueltaObjectIDSchematicContainer = 130005,
    QueltaObjectIDDevicePCPanelContainer = 130007,
    QueltaObjectIDWallPanelContainer = 130008,
    QueltaObjectIDWebServerContainer = 130014,
    QueltaObjectIDWebPanelContainer = 130015,
    QueltaObjectIDThirdPartyControlContainer = 130016,
    QueltaObjectIDScheduleContainer = 130017,
    QueltaObjectIDMurvelPanelContainer = 130023,

    // Editing-attribute records
    QueltaObjectIDComponentEditingAttributes = 231000,
    QueltaObjectIDContainerEditingAttributes = 231001,
    QueltaObjectIDDSPComponentEditingAttributes = 231002,

    // Typed points: 280000 + the IO type (XIO::C_IOTypeToObjectID)
    QueltaObjectIDLocalAudioIO = 280000,
    QueltaObjectIDLocalLogicIO = 280001,
    QueltaObjectIDSystemNetworkAudioIO = 280002,
    QueltaObjectIDSystemNetworkLogicIO = 280003,
    QueltaObjectIDSystemAudioIO = 280004,
    QueltaObjectIDSystemLogicIO = 280005,
    QueltaObjectIDLocalControlIO = 280006,
    QueltaObjectIDSystemNetworkControlIO = 280007,
    QueltaObjectIDSystemControlIO = 280008,
    QueltaObjectIDSystemEthernetIO = 280009,
    QueltaObjectIDSystemRS232IO = 280010,
    QueltaObjectIDSystemRS485IO = 280011,
    QueltaObjectIDSystemPotIO = 280012,
    QueltaObjectIDSystemDanteConnectionDetailIO = 280013,
    QueltaObjectIDDSPPhysicalAudioIO = 280014,
    QueltaObjectIDDSPPhysicalLogicIO = 280015,
    QueltaObjectIDDSPPhysicalControlIO = 280016,
    QueltaObjectIDCtlLogicIO = 280017,
    QueltaObjectIDCtlNumericIO = 280018,
    QueltaObjectIDCtlByteStreamIO = 280019,
    QueltaObjectIDSystemUSBIO = 280020,

    // Typed links
    QueltaObjectIDLocalAudioLink = 290000,
    QueltaObjectIDLocalLogicLink = 290001,
    QueltaObjectIDSystemNetworkAudioLink = 290002,
    QueltaObjectIDSystemNetworkLogicLink = 290003,
    QueltaObjectIDSystemAudioLink = 290004,
    QueltaObjectIDSystemLogicLink = 290005,
    QueltaObjectIDLocalControlLink = 290006,
    QueltaObjectIDSystemNetworkControlLink = 290007,
    QueltaObjectIDSystemControlLink = 290008,
    QueltaObjectIDSystemEthernetLink = 290009,
    QueltaObjectIDSystemRS232Link = 290010,
    QueltaObjectIDSystemRS485Link = 290011,
    QueltaObjectIDSystemPotLink = 290012,
    QueltaObjectIDSystemDanteConnectionDetailLink = 290013,
    QueltaObjectIDCtlLogicLink = 290014,
    QueltaObjectIDCtlNumericLink = 290015,
    QueltaObjectIDCtlByteStreamLink = 290016,
    QueltaObjectIDSystemUSBLink = 290017,

    // Proxies and IO cards
    QueltaObjectIDDSPGenericProxy = 310003,
    QueltaObjectIDCustomMasterCard = 600000,
};
