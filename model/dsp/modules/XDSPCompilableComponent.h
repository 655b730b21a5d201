#pragma once

#include "model/dsp/modules/XDSPModuleComponent.h"

/**
    An ordinary DSP module: the DSP module plus the compile results the user sees in the
    property grid (the DSP core, the MIPS share and the seven memory figures), saved with the
    module as "CORE", "MIPS" and "Memory".

    The compile pass itself (sequence, netlist records, resource figures) is added with the
    schematic compiler.

    Message thread only.
*/
class XDSPCompilableComponent : public XDSPModuleComponent
{
public:
    static constexpr int C_numMemoryKinds = 7;

    XDSPCompilableComponent() = default;
    ~XDSPCompilableComponent() override = default;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;

    /** Rebuilds the points and values; on success tells the resource listeners. */
    bool XreConstructIOPointsFromDefinition() override;

    bool XisSource() override;
    bool XisOutput() override;
    int XgetCoreNumber() override   { return coreNumber; }

    //==============================================================================
    XDSPModuleDefinition* moduleDefinition = nullptr;
    juce::uint16 compileWorkingID = 0;
    int compileCounters[4] = {};
    int coreNumber = 0;
    double mipsShare = 0.0;
    double memoryUse[C_numMemoryKinds] = {};

    static const juce::String C_compileCoreTag;
    static const juce::String C_compileMIPSTag;
    static const juce::String C_compileMemoryTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPCompilableComponent)
};
