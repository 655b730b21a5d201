#include "model/compiler/XDSPDevoziNetlist.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/compiler/XDeviceImageBytes.h"

XDSPDevoziNetlist::XDSPDevoziNetlist() = default;

XDSPDevoziNetlist::~XDSPDevoziNetlist() = default;

void XDSPDevoziNetlist::XinitializeNetlistHeader (juce::uint64 newDeviceID, juce::uint32 cores)
{
    if (cores >= 3)
    {
        XLogger::Xlog (XLogLevelError, "XDSPDevoziNetlist::XinitializeNetlistHeader: exceed max number of core");
        return;
    }

    maxNumOfModulePerCore = C_maxModulePerCore;
    XreAllocateMemory (cores);
    deviceID = newDeviceID;
    numOfCores = cores;
    xzeroCoreHeaders();
    permIDCount = 0;
    dynamicIDCount = 0;
    parameterWritePosition = 0;
    xsetSectionStarts();
    netlistSize = programAreaSize + C_parameterSectionOffset;
    XclearCardConfig();
}

void XDSPDevoziNetlist::XreAllocateMemory (juce::uint32 cores)
{
    const auto oldBuffer = buffer.get();
    xallocate (cores, C_sectionsSize);

    if (buffer.get() != oldBuffer)
        netlistSize = 0;

    xsetSectionStarts();
}

void XDSPDevoziNetlist::xsetSectionStarts()
{
    auto* area = buffer != nullptr ? buffer.get() + programAreaSize : nullptr;

    permIDSection = area;
    dynamicIDSection = area != nullptr ? area + C_permIDSectionSize : nullptr;
    actionTriggerSection = area != nullptr ? area + C_actionTriggerOffset : nullptr;
    parameterSection = area != nullptr ? area + C_parameterSectionOffset : nullptr;
}

//==============================================================================
// Parameter section
//==============================================================================

juce::uint32 XDSPDevoziNetlist::XgetParameterSectionCapacity() const noexcept
{
    return parameterSection != nullptr ? bufferSize - programAreaSize - C_parameterSectionOffset : 0;
}

bool XDSPDevoziNetlist::XwriteParameterTarget (const juce::String& target, const juce::String& value)
{
    if (parameterSection == nullptr)
        return false;

    const bool textTarget = target.startsWith (XUtility::C_ctlTargetPrefix) || target.startsWith (XUtility::C_d_bTargetPrefix);

    // A juce::String never holds a zero byte, so only the separators are left to refuse.
    if (! textTarget && (value.containsChar (';') || value.containsChar ('\r')))
    {
        XLogger::Xlog (XLogLevelError, "XDSPDevoziNetlist->XwriteParameterTarget: Value would end its record early, refused for target:" + target);
        return false;
    }

    const auto targetLength = (juce::uint32) target.getNumBytesAsUTF8();
    const auto valueLength = (juce::uint32) value.getNumBytesAsUTF8();
    const auto capacity = XgetParameterSectionCapacity();

    if ((juce::uint64) parameterWritePosition + targetLength + valueLength + 3 > capacity)
        return false;

    // Text values of other targets are a normal part of every compile; the record is written.
    if (! textTarget)
        XLogger::Xlog (XLogLevelDebug, "XUtility::XaddNextStringSegmentToBuffer: Detected writing non CTL and D_B target as string. Warning this can cause error !!!!");

    if (parameterWritePosition > 0)
        parameterSection[parameterWritePosition - 1] = ';';

    auto* write = parameterSection + parameterWritePosition;
    std::memcpy (write, target.toRawUTF8(), targetLength);
    write += targetLength;
    *write++ = ':';
    std::memcpy (write, value.toRawUTF8(), valueLength);
    write += valueLength;
    *write++ = 0;
    *write = '\r';

    parameterWritePosition += targetLength + valueLength + 3;
    netlistSize = programAreaSize + C_parameterSectionOffset + parameterWritePosition;
    return true;
}

//==============================================================================
// Device tables
//==============================================================================

void XDSPDevoziNetlist::XsetNetworkLogicConfig (int index, juce::uint64 entryDeviceID, int value)
{
    if (index < 0 || index >= C_numOfNetworkEntries)
    {
        XLogger::Xlog (XLogLevelError, "XDSPDevoziNetlist->XsetNetworkLogicConfig: Invalid Index : " + juce::String (index));
        return;
    }

    auto* entry = XgetNetworkLogicTable() + C_networkEntrySize * index;

    XDeviceImageBytes::XwriteBigEndianInt (entry, (juce::uint32) (entryDeviceID >> 32));
    XDeviceImageBytes::XwriteBigEndianInt (entry + 4, (juce::uint32) entryDeviceID);
    XDeviceImageBytes::XwriteBigEndianInt (entry + 8, (juce::uint32) value);
}

juce::uint8* XDSPDevoziNetlist::XcreateGenericProtocolBuffer (juce::uint32 size)
{
    genericProtocolBuffer.free();
    genericProtocolBuffer.malloc (juce::jmax ((juce::uint32) 1, size));
    genericProtocolBufferSize = size;
    return genericProtocolBuffer.get();
}

void XDSPDevoziNetlist::XclearCardConfig()
{
    cardCount = 0;
    cardTypes.fill (0);
}

void XDSPDevoziNetlist::XsetCardType (int index, juce::uint32 type)
{
    if (index < 0 || index >= C_maxNumOfCards)
        return;

    for (int i = 0; i < 4; ++i)
        cardTypes[(size_t) (4 * index + i)] = (juce::uint8) (type >> (8 * i));
}

juce::uint32 XDSPDevoziNetlist::XgetCardType (int index) const noexcept
{
    if (index < 0 || index >= C_maxNumOfCards)
        return 0;

    return juce::ByteOrder::littleEndianInt (cardTypes.data() + 4 * index);
}

//==============================================================================
// Debug dump
//==============================================================================

void XDSPDevoziNetlist::XdumpParamSection()
{
    if (buffer == nullptr || permIDSection == nullptr)
        return;

    juce::String out;
    out.preallocateBytes (200000);

    const char* const titles[] = { "\n\n******** Perm ID Section *********** \n", "\n\n******** Dynamic ID Section *********** \n" };
    const juce::uint8* const sections[] = { permIDSection, dynamicIDSection };

    for (int s = 0; s < 2; ++s)
    {
        xappendDebugText (out, titles[s]);

        for (juce::uint32 offset = 0; offset < C_permIDSectionSize; offset += 16)
            xappendDebugText (out, xformatHexLine ((int) offset, sections[s] + offset) + " \n");
    }

    xappendDebugText (out, "******** Action Trigger section *********** \n");

    for (int channel = 0; channel < C_numOfActionTriggerRecords; ++channel)
    {
        xappendDebugText (out, "     * Channel : " + juce::String (channel) + "\n");
        const auto* record = actionTriggerSection + C_actionTriggerRecordSize * (juce::uint32) channel;

        for (juce::uint32 offset = 0; offset < C_actionTriggerRecordSize; offset += 16)
        {
            // The record lines carry no offset: the hex line without its "000000: " lead.
            xappendDebugText (out, "        " + xformatHexLine (0, record + offset).substring (8) + "\n");
        }
    }

    xappendDebugText (out, "******** Parameter section *********** \n");

    const int used = (int) juce::jmin (parameterWritePosition, XgetParameterSectionCapacity());
    int position = 0;
    const juce::uint8* target = nullptr;
    const juce::uint8* data = nullptr;
    int targetLength = 0, dataLength = 0;

    while (XUtility::XobtainNextTargetDataPairFromBuffer (parameterSection, used, position, target, targetLength, data, dataLength))
    {
        const juce::String targetText = target != nullptr ? juce::String::fromUTF8 ((const char*) target, targetLength) : "Null Target";
        const juce::String dataText = data != nullptr ? juce::String::fromUTF8 ((const char*) data, dataLength) : "Null Data";
        xappendDebugText (out, targetText + " : " + dataText + "\n");
    }

    xwriteDebugFile (out);
}
