#pragma once

#include "model/core/connectivity/XIO.h"

/**
    The point class of one point type: fixes the type at initialisation, names the link class
    of the type (XgetLinkObjectID) and writes and reads its XML element, whose name is the
    type's prefix and "_IN", "_OUT" or "_INOUT" by direction (as "SA_OUT"); its links are the
    element's children.

    The concrete classes below are the thin point classes of the system drawings; the schematic
    points (local, control-logic and hardware points) live with the DSP module model.

    Message thread only.
*/
class XTypedIO : public XIO
{
public:
    void XobjectInitialize() override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    QueltaObjectID XgetLinkObjectID() override;

    /** The element name for this point's type and direction. */
    juce::String XgetElementName() const;

    /** The object-type ID of the link class of a point type (physical points use the local
        link classes); the plain link for a type outside the table. */
    static QueltaObjectID XgetLinkObjectIDForType (int type) noexcept;

    /** The element name of the link class with that object-type ID ("SA_LNK"); empty for an
        ID that is not a typed link class. */
    static const juce::String& XgetLinkElementName (int linkObjectID) noexcept;

protected:
    explicit XTypedIO (QueltaIOType type) : fixedType (type) {}

private:
    const QueltaIOType fixedType;
};

/** A network (Dante) audio point: also knows its place among the network audio points of its list. */
class XSystemNetworkAudioIO : public XTypedIO
{
public:
    XSystemNetworkAudioIO() : XTypedIO (QueltaIOTypeNetworkAudio) {}

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool withLinks) override;
    XSystemNetworkAudioIO* XgetAsNetworkAudioPoint() noexcept override  { return this; }

    /** Position among the network audio points of the component's list, from 0 ("DANTE_IDX"). */
    int danteIndex = 0;
};

class XSystemNetworkLogicIO : public XTypedIO { public: XSystemNetworkLogicIO() : XTypedIO (QueltaIOTypeNetworkLogic) {} };
class XSystemAudioIO : public XTypedIO { public: XSystemAudioIO() : XTypedIO (QueltaIOTypeSystemAudio) {} };
class XSystemLogicIO : public XTypedIO { public: XSystemLogicIO() : XTypedIO (QueltaIOTypeSystemLogic) {} };
class XSystemNetworkControlIO : public XTypedIO { public: XSystemNetworkControlIO() : XTypedIO (QueltaIOTypeNetworkControl) {} };
class XSystemControlIO : public XTypedIO { public: XSystemControlIO() : XTypedIO (QueltaIOTypeSystemControl) {} };
class XSystemEthernetIO : public XTypedIO { public: XSystemEthernetIO() : XTypedIO (QueltaIOTypeEthernet) {} };
class XSystemRS232IO : public XTypedIO { public: XSystemRS232IO() : XTypedIO (QueltaIOTypeRS232) {} };
class XSystemRS485IO : public XTypedIO { public: XSystemRS485IO() : XTypedIO (QueltaIOTypeRS485) {} };
class XSystemPotIO : public XTypedIO { public: XSystemPotIO() : XTypedIO (QueltaIOTypePot) {} };
class XSystemDanteConnectionDetailIO : public XTypedIO { public: XSystemDanteConnectionDetailIO() : XTypedIO (QueltaIOTypeDanteDetail) {} };
class XSystemUSBIO : public XTypedIO { public: XSystemUSBIO() : XTypedIO (QueltaIOTypeUSB) {} };
