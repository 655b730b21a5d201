#include "model/system/XSystemPorts.h"

using Mark = XSystemIO::MarkKind;

// One row per port kind: class, point type, cable object type, element prefix, cable element,
// closing tag on a new line, DXF mark, network colours, picture of an image mark.
const XSystemIO::Kind XSystemPortKinds::networkAudio   { "XSystemNetworkAudioIO", QueltaIOTypeNetworkAudio, 290002, "NA", "NA_LNK", true, Mark::rectangle, true, nullptr };
const XSystemIO::Kind XSystemPortKinds::networkLogic   { "XSystemNetworkLogicIO", QueltaIOTypeNetworkLogic, 290003, "NL", "NL_LNK", true, Mark::triangle, true, nullptr };
const XSystemIO::Kind XSystemPortKinds::audio          { "XSystemAudioIO", QueltaIOTypeSystemAudio, 290004, "SA", "SA_LNK", false, Mark::rectangle, false, nullptr };
const XSystemIO::Kind XSystemPortKinds::logic          { "XSystemLogicIO", QueltaIOTypeSystemLogic, 290005, "SL", "SL_LNK", false, Mark::triangle, false, nullptr };
const XSystemIO::Kind XSystemPortKinds::networkControl { "XSystemNetworkControlIO", QueltaIOTypeNetworkControl, 290007, "NC", "NC_LNK", true, Mark::triangle, true, nullptr };
const XSystemIO::Kind XSystemPortKinds::control        { "XSystemControlIO", QueltaIOTypeSystemControl, 290008, "SC", "SC_LNK", false, Mark::control, false, nullptr };
const XSystemIO::Kind XSystemPortKinds::ethernet       { "XSystemEthernetIO", QueltaIOTypeEthernet, 290009, "SE", "SE_LNK", false, Mark::image, false, "NetworkInterface_png" };
const XSystemIO::Kind XSystemPortKinds::rs232          { "XSystemRS232IO", QueltaIOTypeRS232, 290010, "S232", "S232_LNK", false, Mark::image, false, "RS232_png" };
const XSystemIO::Kind XSystemPortKinds::rs485          { "XSystemRS485IO", QueltaIOTypeRS485, 290011, "S485", "S485_LNK", false, Mark::image, false, "RS485_png" };
const XSystemIO::Kind XSystemPortKinds::pot            { "XSystemPotIO", QueltaIOTypePot, 290012, "SPOT", "SPOT_LNK", false, Mark::image, false, "Pot_png" };
const XSystemIO::Kind XSystemPortKinds::danteDetail    { "XSystemDanteConnectionDetailIO", QueltaIOTypeDanteDetail, 290013, "DD", "DD_LNK", false, Mark::none, false, nullptr };
const XSystemIO::Kind XSystemPortKinds::usb            { "XSystemUSBIO", QueltaIOTypeUSB, 290017, "SUSB", "SUSB_LNK", false, Mark::image, false, "Usb_png" };
