#pragma once

#include "model/compiler/XDSPQueltaNetlist.h"

/**
    The netlist image of a Virentol DSP device: one core, a fixed image of 65,536 bytes. Behind
    the 4,096-byte program block lie ten parameter sections; entry i of the six per-parameter
    sections together describes parameter index i (0 to 4,093):

    | Offset | Size   | Section                                            |
    |--------|--------|----------------------------------------------------|
    | 4,096  | 8,192  | Module Number (u16 perm ID; 0xFFFF: no parameter)  |
    | 12,288 | 8,192  | Channel Number (u16, the number in the low byte)   |
    | 20,480 | 8,192  | Aux Number                                         |
    | 28,672 | 8,192  | Parameter Number                                   |
    | 36,864 | 4,096  | Mod Type (one byte)                                |
    | 40,960 | 16,384 | Default Value (signed 32-bit)                      |
    | 57,344 | 4,096  | Module Name (512 fields of 8 bytes)                |
    | 61,440 | 1,024  | Network Config (reserved, kept 0xFF)               |
    | 62,464 | 1,024  | Perm ID (512 × u16, module order)                  |
    | 63,488 | 2,048  | Dynamic ID (512 × u16 in the first 1,024 bytes)    |

    Threads as XDSPQueltaNetlist.

    @see XDSPQueltaNetlist, XDSPDevoziNetlist
*/
class XDSPVirentolNetlist : public XDSPQueltaNetlist
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDSPVirentolNetlist>;

    static constexpr juce::uint32 C_blockSize = 4096;
    static constexpr juce::uint32 C_sectionsSize = 61440;
    static constexpr juce::uint32 C_maxModulePerCore = 512;
    static constexpr juce::uint32 C_numOfParamIndex = 4094;
    static constexpr int C_moduleNameFieldSize = 8;
    static constexpr juce::uint32 C_maxModuleNameOffset = 4095;

    static constexpr juce::uint32 C_moduleNumberOffset = 4096;
    static constexpr juce::uint32 C_channelNumberOffset = 12288;
    static constexpr juce::uint32 C_auxNumberOffset = 20480;
    static constexpr juce::uint32 C_paramNumberOffset = 28672;
    static constexpr juce::uint32 C_modTypeOffset = 36864;
    static constexpr juce::uint32 C_defaultValueOffset = 40960;
    static constexpr juce::uint32 C_moduleNameOffset = 57344;
    static constexpr juce::uint32 C_networkConfigOffset = 61440;
    static constexpr juce::uint32 C_permIDOffset = 62464;
    static constexpr juce::uint32 C_dynamicIDOffset = 63488;

    XDSPVirentolNetlist();
    ~XDSPVirentolNetlist() override;

    /** Only one core: any other count is logged and leaves the image as it was. */
    void XinitializeNetlistHeader (juce::uint64 deviceID, juce::uint32 numOfCores) override;
    void XreAllocateMemory (juce::uint32 numOfCores) override;

    /** The base rebuild, then the module names of the perm IDs. */
    void XUpdateCacheFromBuffer (juce::uint32 size) override;
    void XdumpParamSection() override;
    juce::uint32 xgetBlockSize() const noexcept override   { return C_blockSize; }

    /** Fills the parameter identity of parameter entry index. False (logged) from index 4,094
        up; false without a log line for an index that holds no parameter. */
    bool XobtainParamIDFromIndex (juce::uint32& index, XDSPQueltaParameterID& parameterID);

    //==============================================================================
    // Entry counts and section starts, advanced by the module writers.
    juce::uint16 moduleNumberCount = 0;
    juce::uint16 channelNumberCount = 0;
    juce::uint16 auxNumberCount = 0;
    juce::uint16 paramNumberCount = 0;
    juce::uint16 modTypeCount = 0;
    juce::uint16 defaultValueCount = 0;
    juce::uint16 moduleNameOffset = 0;

    juce::uint8* moduleNumberSection = nullptr;
    juce::uint8* channelNumberSection = nullptr;
    juce::uint8* auxNumberSection = nullptr;
    juce::uint8* paramNumberSection = nullptr;
    juce::uint8* modTypeSection = nullptr;
    juce::uint8* defaultValueSection = nullptr;
    juce::uint8* moduleNameSection = nullptr;
    juce::uint8* networkConfigSection = nullptr;

private:
    void xsetSectionStarts();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPVirentolNetlist)
};
