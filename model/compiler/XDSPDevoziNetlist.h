#pragma once

#include "model/compiler/XDSPQueltaNetlist.h"

#include <array>

/**
    The netlist image of a Devozi DSP device: one or two cores of 8,192 bytes (program area A),
    then

    | Offset     | Size      | Section                                                   |
    |------------|-----------|-----------------------------------------------------------|
    | A          | 4,096     | Perm ID (2,048 × u16, module order)                       |
    | A + 4,096  | 4,096     | Dynamic ID (entry k for perm ID entry k)                  |
    | A + 8,192  | 16,384    | Action Trigger: 64 records of 256 bytes                   |
    | A + 24,576 | 1,048,576 | Parameter section: "target:value" records, ';' between,   |
    |            |           | CR after the last                                         |

    Only the used part of the Parameter section is sent and cached: the netlist size is always
    A + 24,576 + the parameter write position.

    Beside the image the object carries what the device push fills and the proxy uploads next to
    it: the card configuration, the network logic and voltage tables, the generic-protocol
    definition file and the Lua driver list.

    Threads as XDSPQueltaNetlist.

    @see XDSPQueltaNetlist, XDSPVirentolNetlist
*/
class XDSPDevoziNetlist : public XDSPQueltaNetlist
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDSPDevoziNetlist>;

    static constexpr juce::uint32 C_blockSize = 8192;
    static constexpr juce::uint32 C_maxModulePerCore = 1024;
    static constexpr juce::uint32 C_permIDSectionSize = 4096;
    static constexpr juce::uint32 C_actionTriggerOffset = 8192;
    static constexpr juce::uint32 C_actionTriggerRecordSize = 256;
    static constexpr int C_numOfActionTriggerRecords = 64;
    static constexpr juce::uint32 C_parameterSectionOffset = 24576;
    static constexpr juce::uint32 C_parameterSectionSize = 1048576;
    static constexpr juce::uint32 C_sectionsSize = C_parameterSectionOffset + C_parameterSectionSize;

    static constexpr int C_maxNumOfCards = 24;
    static constexpr juce::uint32 C_emptyCardSlot = 9999999;
    static constexpr int C_numOfNetworkEntries = 64;
    static constexpr int C_networkEntrySize = 12;
    static constexpr juce::uint32 C_networkTableSize = C_numOfNetworkEntries * C_networkEntrySize;

    XDSPDevoziNetlist();
    ~XDSPDevoziNetlist() override;

    /** One or two cores; three or more are logged and leave the image as it was. Empties the
        Parameter section and the card configuration; the network tables, the generic-protocol
        buffer and the Lua driver list stay. */
    void XinitializeNetlistHeader (juce::uint64 deviceID, juce::uint32 numOfCores) override;
    void XreAllocateMemory (juce::uint32 numOfCores) override;
    void XdumpParamSection() override;
    juce::uint32 xgetBlockSize() const noexcept override   { return C_blockSize; }

    //==============================================================================
    /** Appends the text record "target:value", a zero byte and CR to the Parameter section.
        False, nothing written, before XinitializeNetlistHeader, when the record does not fit, or
        when the value holds ';' or CR for a target other than "/CTL" and "/D_B" (logged): those
        values are read up to the next ';' or CR, so such a value would end its record early and
        start records of its own. Called by the compilation on the message thread. */
    bool XwriteParameterTarget (const juce::String& target, const juce::String& value);

    /** Bytes the Parameter section may take in all (1,048,576 once initialised; 0 before). */
    juce::uint32 XgetParameterSectionCapacity() const noexcept;

    /** Sets entry index (0 to 63) of the network logic table: 8 bytes device ID, 4 bytes value,
        big-endian. Other indexes are logged and write nothing. */
    void XsetNetworkLogicConfig (int index, juce::uint64 deviceID, int value);

    /** Replaces the generic-protocol buffer by size new bytes for the caller to fill. */
    juce::uint8* XcreateGenericProtocolBuffer (juce::uint32 size);

    void XsetLuaDriverList (const juce::String& list)       { luaDriverList = list; }

    //==============================================================================
    /** The card configuration: count and 24 card types, kept little-endian whatever the host,
        because the proxy sends count × 4 bytes as they stand. */
    void XclearCardConfig();
    void XsetCardType (int index, juce::uint32 type);
    juce::uint32 XgetCardType (int index) const noexcept;
    const juce::uint8* XgetCardTypeBytes() const noexcept   { return cardTypes.data(); }

    juce::uint8* XgetNetworkLogicTable() noexcept           { return networkTables.data(); }
    juce::uint8* XgetNetworkVoltageTable() noexcept         { return networkTables.data() + C_networkTableSize; }

    //==============================================================================
    juce::uint8* actionTriggerSection = nullptr;
    juce::uint8* parameterSection = nullptr;
    juce::uint32 parameterWritePosition = 0;
    /** The device's project roles as the push sends them: web interface host, scheduler,
        project controller; 1 on, 0 off. */
    std::array<juce::uint8, 3> optionFlags {};

    juce::uint32 cardCount = 0;
    std::array<juce::uint8, 4 * C_maxNumOfCards> cardTypes {};
    juce::uint32 genericProtocolBufferSize = 0;
    juce::HeapBlock<juce::uint8> genericProtocolBuffer;
    juce::String luaDriverList;
    juce::uint32 networkLogicLength = C_networkTableSize;
    juce::uint32 networkVoltageLength = C_networkTableSize;

private:
    void xsetSectionStarts();

    // The logic table, then the voltage table, back to back.
    std::array<juce::uint8, 2 * C_networkTableSize> networkTables {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPDevoziNetlist)
};
