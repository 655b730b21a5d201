#pragma once

#include "model/core/connectivity/XModuleConnectivityComponent.h"

/**
    A piece of equipment of the system drawing that is not a project device: loudspeakers,
    amplifiers, microphones, sources and destinations, Dante virtual transmitters and
    receivers, network switches and the equipment models of the system component library.
    Its ports come from its definition; it shows the definition's picture in DXF drawings and
    lists its manufacturer and model/part texts (properties 20 and 42) in the bill of material.

    Written as a "COMPONENT" element whose point children are read by the system drawing's
    port element names (case included). Only the project document accepts it.

    Message thread only.

    @see XSystemIO, XSystemLink
*/
class XSystemComponent : public XModuleConnectivityComponent
{
public:
    XSystemComponent() = default;
    ~XSystemComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool flag2) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;
    void XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                       bool newItem, int& itemNumber, int& subNumber) override;

    /** The definition's picture name; empty without a system component definition. */
    juce::String XgetPictureName() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSystemComponent)
};
