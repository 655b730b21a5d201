#pragma once

#include "model/ctl/base/XCTLModuleComponent.h"

#include <array>

/**
    The base of every concrete control-logic block. It records one IO-buffer ID per point (the
    first 64 inputs and outputs), hands its control-logic points (logic, numeric, byte stream)
    their buffers from the one logic allocator of the running compile, never giving one back,
    and answers the source and output questions from its definition.

    Message thread, except XneedToProcessModule (engine threads, under the block lock).

    @see XCTLModuleComponent, XControlSchematicContainer
*/
class XCTLCompilableComponent : public XCTLModuleComponent
{
public:
    static constexpr int C_maxRecordedBuffers = 64;

    XCTLCompilableComponent() = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** The module attributes, DYNAMIC_ID, then "IN_BUF_i" and "OUT_BUF_j" of the recorded
        buffers that are not 0. */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    bool XisSource() override;
    bool XisOutput() override;
    int XgetDSPDeviceType() override   { return 1; }

    juce::uint16 XgetNextIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) override;
    void XreleaseIOBuffer (QueltaIOType type, juce::uint16 bufferID) override;
    juce::uint16 XgetEmptyInputIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) override;
    juce::uint16 XgetEmptyOutputIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax) override;

    /** Marks the inputs read and the outputs of the blocks that feed them released once all
        their readers are placed. Nothing is given back, so unlike the DSP modules' walk it goes
        no further than those blocks: each placement costs its own wires only. */
    void XreleaseAllInputPointIOBuffers() override;

    /** True while an update is pending or the flag of any recorded input buffer is set. */
    bool XneedToProcessModule (bool* updatedFlags) override;

    /** Refreshes the cached definition (the pre-compile does it for every block). */
    void XrefreshModuleDefinition()   { moduleDefinition = XgetDSPModuleDefinition(); }

    /** The number of recorded input (output) buffer IDs: the point count, at most 64. */
    int XgetRecordedInputCount() const noexcept;
    int XgetRecordedOutputCount() const noexcept;

    //==============================================================================
    std::array<int, C_maxRecordedBuffers> inputBuffers {};
    std::array<int, C_maxRecordedBuffers> outputBuffers {};
    juce::uint16 dynamicID = 0;
    XDSPModuleDefinition* moduleDefinition = nullptr;

    static const juce::String C_dynamicIDTag;

private:
    static bool xisControlLogicType (QueltaIOType type) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLCompilableComponent)
};
