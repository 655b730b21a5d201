#pragma once

#include "model/system/XSystemIO.h"

/**
    The plain port classes of the system drawing: each is an XSystemIO of one kind (point type,
    cable class, element names, DXF mark) and adds nothing else. The network audio port and the
    Dante connection-detail port carry data of their own and have their own files.

    Message thread only.
*/
struct XSystemPortKinds
{
    static const XSystemIO::Kind networkAudio, networkLogic, audio, logic, networkControl, control,
                                 ethernet, rs232, rs485, pot, danteDetail, usb;
};

class XSystemNetworkLogicIO : public XSystemIO { public: XSystemNetworkLogicIO() : XSystemIO (XSystemPortKinds::networkLogic) {} };
class XSystemAudioIO : public XSystemIO { public: XSystemAudioIO() : XSystemIO (XSystemPortKinds::audio) {} };
class XSystemLogicIO : public XSystemIO { public: XSystemLogicIO() : XSystemIO (XSystemPortKinds::logic) {} };
class XSystemNetworkControlIO : public XSystemIO { public: XSystemNetworkControlIO() : XSystemIO (XSystemPortKinds::networkControl) {} };
class XSystemControlIO : public XSystemIO { public: XSystemControlIO() : XSystemIO (XSystemPortKinds::control) {} };
class XSystemEthernetIO : public XSystemIO { public: XSystemEthernetIO() : XSystemIO (XSystemPortKinds::ethernet) {} };
class XSystemRS232IO : public XSystemIO { public: XSystemRS232IO() : XSystemIO (XSystemPortKinds::rs232) {} };
class XSystemRS485IO : public XSystemIO { public: XSystemRS485IO() : XSystemIO (XSystemPortKinds::rs485) {} };
class XSystemPotIO : public XSystemIO { public: XSystemPotIO() : XSystemIO (XSystemPortKinds::pot) {} };
class XSystemUSBIO : public XSystemIO { public: XSystemUSBIO() : XSystemIO (XSystemPortKinds::usb) {} };
