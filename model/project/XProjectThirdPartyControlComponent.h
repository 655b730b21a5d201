#pragma once

#include "model/core/components/XNamedComponent.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

/**
    One entry of a 3rd-party control list: a control name (the entry's name, unique in its
    list without regard to case) bound to one DSP parameter of the maker's devices, with the
    precision written with it into the translator configuration.

    Written as "THIRD_PARTY_CONTROL_OBJECT": the named attributes, PRECISION (always), then the
    parameter identity's attributes.

    Message thread only.

    @see XProjectThirdPartyControlContainer
*/
class XProjectThirdPartyControlComponent : public XNamedComponent
{
public:
    XProjectThirdPartyControlComponent() = default;
    ~XProjectThirdPartyControlComponent() override = default;

    /** The named component's initialisation; the precision starts at 0. */
    void XobjectInitialize() override;

    /** The named part, then the parameter identity and the precision. */
    void XobjectClone (XBaseObject* target, bool flag) override;

    bool XloadXML (juce::XmlElement* element) override;

    /** The named attributes, the parameter identity's, then PRECISION (0 when absent). */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    //==============================================================================
    XDSPQueltaParameterID parameter;
    int precision = 0;

    static const juce::String C_elementName;
    static const juce::String C_precisionTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectThirdPartyControlComponent)
};
