#pragma once

#include "model/system/XSystemLink.h"

/**
    The concrete cable classes: each differs from XSystemLink only in its element name (and
    its object type, which the factory gives). The Dante connection-detail link has its own
    file.

    Message thread only.
*/
#define HV_SYSTEM_CABLE_CLASS(ClassName, element) \
    class ClassName : public XSystemLink \
    { \
    public: \
        bool XupdateXML (juce::OutputStream* stream, bool, bool flag2, bool flag3) override \
        { \
            return xupdateCableElement (stream, element, flag2, flag3); \
        } \
    };

HV_SYSTEM_CABLE_CLASS (XSystemNetworkAudioLink, "NA_LNK")
HV_SYSTEM_CABLE_CLASS (XSystemNetworkLogicLink, "NL_LNK")
HV_SYSTEM_CABLE_CLASS (XSystemAudioLink, "SA_LNK")
HV_SYSTEM_CABLE_CLASS (XSystemLogicLink, "SL_LNK")
HV_SYSTEM_CABLE_CLASS (XSystemNetworkControlLink, "NC_LNK")
HV_SYSTEM_CABLE_CLASS (XSystemControlLink, "SC_LNK")
HV_SYSTEM_CABLE_CLASS (XSystemEthernetLink, "SE_LNK")
HV_SYSTEM_CABLE_CLASS (XSystemRS232Link, "S232_LNK")
HV_SYSTEM_CABLE_CLASS (XSystemRS485Link, "S485_LNK")
HV_SYSTEM_CABLE_CLASS (XSystemPotLink, "SPOT_LNK")
HV_SYSTEM_CABLE_CLASS (XSystemUSBLink, "SUSB_LNK")

#undef HV_SYSTEM_CABLE_CLASS
