#pragma once

#include "model/dsp/compile/XCompilableComponent.h"

/**
    One processing block of an externally designed DSP program, imported from the design's JSON
    description (XSchematicContainer::XloadContainerAWJsonFromDataBuffer). The schematic keeps,
    shows and saves it with its values, presets and graph editing attributes, but it never
    takes part in a netlist: it asks for no IO buffers and gives none back.

    On top of the compilable module it keeps the block's channel count, saved as "NUM_CH" only
    when it is not 1. It has no band count, valid flag or 3rd-party control list.

    Message thread only (schematic reader and writer, design import, schematic editor).

    @see XCompilableComponent, XAWDSPModuleDefinition
*/
class XAWDSPModuleComponent : public XCompilableComponent
{
public:
    XAWDSPModuleComponent() = default;
    ~XAWDSPModuleComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** The connectivity attributes, "DSP_TYPE" (0 when absent) and "NUM_CH" (1 when absent). */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The whole "COMPONENT" element: points, and with flag1 the current values, the presets in
        number order and the editing attributes. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The compilable module's attributes (ending with "DSP_TYPE"), then "NUM_CH" unless it is 1. */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    //==============================================================================
    /** The block is never compiled: no buffer is handed out or taken back, and the two
        counters are left exactly as the caller passed them. */
    juce::uint16 XgetNextIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) override;
    void XreleaseIOBuffer (QueltaIOType type, juce::uint16 bufferID) override;
    juce::uint16 XgetEmptyInputIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) override;
    juce::uint16 XgetEmptyOutputIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) override;

    /** The name of the block's AW definition (its object type), which names its parameter
        page; empty when the catalogue has no such definition. */
    const juce::String& XgetModuleDefinitionName() override;

    /** 0 for every value type. */
    int XdetermineDevoziProcessType (QueltaValueDataType type) override;

    /** The DSP editing attributes (graph range), created on first call. */
    XComponentEditingAttributes* XcreateEditingAttributes() override;

    //==============================================================================
    int channelCount = 1;

    static const juce::String C_numChannelTag;

    /** The most channels a block may have; larger counts from a file or a design are cut to it. */
    static constexpr int C_maxChannelCount = C_maxChannels;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAWDSPModuleComponent)
};
