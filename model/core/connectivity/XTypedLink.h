#pragma once

#include "model/core/connectivity/XLink.h"

/**
    The link class of one point family: writes the link as an element of its own name (as
    "SA_LNK") inside its source point's element.

    The concrete classes below are the thin link classes of the drawing, schematic and
    control-logic subsystems (cable data and views are theirs).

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

class XLocalAudioLink : public XTypedLink { public: XLocalAudioLink() : XTypedLink ("LA_LNK") {} };
class XLocalLogicLink : public XTypedLink { public: XLocalLogicLink() : XTypedLink ("LL_LNK") {} };
class XSystemNetworkAudioLink : public XTypedLink { public: XSystemNetworkAudioLink() : XTypedLink ("NA_LNK") {} };
class XSystemNetworkLogicLink : public XTypedLink { public: XSystemNetworkLogicLink() : XTypedLink ("NL_LNK") {} };
class XSystemAudioLink : public XTypedLink { public: XSystemAudioLink() : XTypedLink ("SA_LNK") {} };
class XSystemLogicLink : public XTypedLink { public: XSystemLogicLink() : XTypedLink ("SL_LNK") {} };
class XLocalControlLink : public XTypedLink { public: XLocalControlLink() : XTypedLink ("LC_LNK") {} };
class XSystemNetworkControlLink : public XTypedLink { public: XSystemNetworkControlLink() : XTypedLink ("NC_LNK") {} };
class XSystemControlLink : public XTypedLink { public: XSystemControlLink() : XTypedLink ("SC_LNK") {} };
class XSystemEthernetLink : public XTypedLink { public: XSystemEthernetLink() : XTypedLink ("SE_LNK") {} };
class XSystemRS232Link : public XTypedLink { public: XSystemRS232Link() : XTypedLink ("S232_LNK") {} };
class XSystemRS485Link : public XTypedLink { public: XSystemRS485Link() : XTypedLink ("S485_LNK") {} };
class XSystemPotLink : public XTypedLink { public: XSystemPotLink() : XTypedLink ("SPOT_LNK") {} };
class XSystemDanteConnectionDetailLink : public XTypedLink { public: XSystemDanteConnectionDetailLink() : XTypedLink ("DD_LNK") {} };
class XCtlLogicLink : public XTypedLink { public: XCtlLogicLink() : XTypedLink ("CL_LNK") {} };
class XCtlNumericLink : public XTypedLink { public: XCtlNumericLink() : XTypedLink ("CN_LNK") {} };
class XCtlByteStreamLink : public XTypedLink { public: XCtlByteStreamLink() : XTypedLink ("CB_LNK") {} };
class XSystemUSBLink : public XTypedLink { public: XSystemUSBLink() : XTypedLink ("SUSB_LNK") {} };
