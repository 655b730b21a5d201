#pragma once

#include "model/devices/XMarvessaBasedDevice.h"

/**
    The project model of the Marvessa DSP processor: a module block with settable input and
    output counts that holds one DSP schematic, made from the embedded template its definition
    names (CHILD) when the device is placed. It compiles and pushes nothing itself.

    Its element is "MARVESSA_DSP_DEVICE".

    Message thread only.

    @see XMarvessaBasedDevice
*/
class XMarvessaDSPDevice : public XMarvessaBasedDevice
{
public:
    explicit XMarvessaDSPDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XMarvessaDSPDevice() override = default;

    void XobjectInitialize() override;

    /** The module clone only; mapping and control IP stay with the source. */
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** The connectivity load, then maps when a positive mapped device ID was read. */
    bool XloadXML (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The schematic from the embedded template named by CHILD. */
    bool XcreateDefaultChild() override;

    static const juce::String C_elementName;   ///< "MARVESSA_DSP_DEVICE"

    /** The base name of the parameter page that every Marvessa processor without a hardware
        module of ours shares (the embedded control-panel resource "Quelta_MARVESSA_xml"),
        expanded for one input and one output. */
    static const juce::String C_simplePanelName;   ///< "MARVESSA"

    static constexpr int C_defaultWidth = 200;
    static constexpr int C_defaultHeight = 300;
    static constexpr int C_schematicObjectID = 130005;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMarvessaDSPDevice)
};
