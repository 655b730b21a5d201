#include "network/virentol/XVirentolDSPReadPayload.h"

#include "model/identities/parameter/XDSPQueltaParameterID.h"

void XVirentolDSPReadPayload::XloadDSPParameter (XDSPQueltaParameterID* parameter)
{
    if (parameter != nullptr)
        XwriteAddress (0, *parameter);
}

void XVirentolDSPReadPayload::XwriteAddress (juce::uint32 at, XDSPQueltaParameterID& parameter)
{
    XwriteText (at, C_nameWidth, parameter.XgetModuleDefinitionName());
    XwriteU8 (at + 8, parameter.XgetDSPModType());
    XwriteU16 (at + 9, (juce::uint16) ((writeFlag ? C_writeBit : 0) | (parameter.XgetModulePermID() & 0x7FFF)));
    XwriteU8 (at + 11, parameter.XgetDSPChannelID());
    XwriteU8 (at + 12, parameter.XgetDSPAuxID());
    XwriteU8 (at + 13, parameter.XgetDSPParamID());
}

bool XVirentolDSPReadPayload::XreadAddress (juce::uint32 at, XDSPQueltaParameterID& parameter) const
{
    if (XgetField (at, C_addressLength) == nullptr)
        return false;
    parameter.XsetModuleDefinitionName (XreadText (at, C_nameWidth));
    parameter.XsetDSPModType (XreadU8 (at + 8));
    parameter.XsetModulePermID ((juce::uint16) (XreadU16 (at + 9) & 0x7FFF));
    parameter.XsetDSPChannelID (XreadU8 (at + 11));
    parameter.XsetDSPAuxID (XreadU8 (at + 12));
    parameter.XsetDSPParamID (XreadU8 (at + 13));
    return true;
}
