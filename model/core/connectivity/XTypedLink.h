#pragma once

#include "model/core/connectivity/XLink.h"

/**
    The link class of one point family: writes the link as an element of its own name (as
    "SA_LNK") inside its source point's element.

    The concrete classes below are the thin link classes of the system drawings (cable data and
    views are theirs); the schematic wires live with the DSP module model.

    Message thread only.
*/
class XTypedLink : public XLink
{
public:
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The element name of this link class. */
    const juce::String& XgetElementName() const noexcept   { return elementName; }

protected:
    explicit XTypedLink (const char* name) : elementName (name) {}

private:
    const juce::String elementName;
};

class XSystemNetworkAudioLink : public XTypedLink { public: XSystemNetworkAudioLink() : XTypedLink ("NA_LNK") {} };
class XSystemNetworkLogicLink : public XTypedLink { public: XSystemNetworkLogicLink() : XTypedLink ("NL_LNK") {} };
class XSystemAudioLink : public XTypedLink { public: XSystemAudioLink() : XTypedLink ("SA_LNK") {} };
class XSystemLogicLink : public XTypedLink { public: XSystemLogicLink() : XTypedLink ("SL_LNK") {} };
class XSystemNetworkControlLink : public XTypedLink { public: XSystemNetworkControlLink() : XTypedLink ("NC_LNK") {} };
class XSystemControlLink : public XTypedLink { public: XSystemControlLink() : XTypedLink ("SC_LNK") {} };
class XSystemEthernetLink : public XTypedLink { public: XSystemEthernetLink() : XTypedLink ("SE_LNK") {} };
class XSystemRS232Link : public XTypedLink { public: XSystemRS232Link() : XTypedLink ("S232_LNK") {} };
class XSystemRS485Link : public XTypedLink { public: XSystemRS485Link() : XTypedLink ("S485_LNK") {} };
class XSystemPotLink : public XTypedLink { public: XSystemPotLink() : XTypedLink ("SPOT_LNK") {} };
class XSystemDanteConnectionDetailLink : public XTypedLink { public: XSystemDanteConnectionDetailLink() : XTypedLink ("DD_LNK") {} };
class XSystemUSBLink : public XTypedLink { public: XSystemUSBLink() : XTypedLink ("SUSB_LNK") {} };
