#include "model/compiler/XDSPVirentolNetlist.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

XDSPVirentolNetlist::XDSPVirentolNetlist() = default;

XDSPVirentolNetlist::~XDSPVirentolNetlist() = default;

void XDSPVirentolNetlist::XinitializeNetlistHeader (juce::uint64 newDeviceID, juce::uint32 cores)
{
    if (cores != 1)
    {
        XLogger::Xlog (XLogLevelError, "XDSPVirentolNetlist::XinitializeNetlistHeader: number of core must be 1");
        return;
    }

    maxNumOfModulePerCore = C_maxModulePerCore;
    XreAllocateMemory (1);
    deviceID = newDeviceID;
    numOfCores = 1;
    xzeroCoreHeaders();

    moduleNumberCount = channelNumberCount = auxNumberCount = 0;
    paramNumberCount = modTypeCount = defaultValueCount = 0;
    moduleNameOffset = 0;
    xsetSectionStarts();
}

void XDSPVirentolNetlist::XreAllocateMemory (juce::uint32 cores)
{
    xallocate (cores, C_sectionsSize);
    netlistSize = bufferSize;
    xsetSectionStarts();
}

void XDSPVirentolNetlist::xsetSectionStarts()
{
    // The section offsets are those of the one-core image; other sizes get no sections.
    const bool valid = buffer != nullptr && bufferSize == C_blockSize + C_sectionsSize;
    auto* base = buffer.get();

    moduleNumberSection = valid ? base + C_moduleNumberOffset : nullptr;
    channelNumberSection = valid ? base + C_channelNumberOffset : nullptr;
    auxNumberSection = valid ? base + C_auxNumberOffset : nullptr;
    paramNumberSection = valid ? base + C_paramNumberOffset : nullptr;
    modTypeSection = valid ? base + C_modTypeOffset : nullptr;
    defaultValueSection = valid ? base + C_defaultValueOffset : nullptr;
    moduleNameSection = valid ? base + C_moduleNameOffset : nullptr;
    networkConfigSection = valid ? base + C_networkConfigOffset : nullptr;
    permIDSection = valid ? base + C_permIDOffset : nullptr;
    dynamicIDSection = valid ? base + C_dynamicIDOffset : nullptr;
}

void XDSPVirentolNetlist::XUpdateCacheFromBuffer (juce::uint32 size)
{
    XDSPQueltaNetlist::XUpdateCacheFromBuffer (size);

    if (permIDSection == nullptr || moduleNameSection == nullptr)
        return;

    const int last = xgetModuleLimit() + 2;

    for (int k = 0; k <= last; ++k)
    {
        const juce::int64 permID = juce::ByteOrder::bigEndianShort (permIDSection + 2 * k);

        if (! moduleNameByPermID.contains (permID))
            moduleNameByPermID.set (permID, XUtility::XcreateStringFromCharArray (
                                                reinterpret_cast<const char*> (moduleNameSection + C_moduleNameFieldSize * k),
                                                C_moduleNameFieldSize));
    }
}

bool XDSPVirentolNetlist::XobtainParamIDFromIndex (juce::uint32& index, XDSPQueltaParameterID& parameterID)
{
    if (index >= C_numOfParamIndex)
    {
        XLogger::Xlog (XLogLevelError, "XDSPVirentolNetlist->XobtainParamIDFromIndex: Index out of range. Max number of module:"
                                           + juce::String (xgetModuleLimit()) + " index:" + juce::String (index));
        return false;
    }

    if (moduleNumberSection == nullptr)
        return false;

    const auto permID = juce::ByteOrder::bigEndianShort (moduleNumberSection + 2 * index);

    if (permID == 0xFFFF)
        return false;

    parameterID.XsetDevicePhysicalID (deviceID);
    parameterID.XsetModulePermID (permID);
    parameterID.XsetDSPModType (modTypeSection[index]);
    parameterID.XsetDSPChannelID (channelNumberSection[2 * index + 1]);
    parameterID.XsetDSPAuxID (auxNumberSection[2 * index + 1]);
    parameterID.XsetDSPParamID (paramNumberSection[2 * index + 1]);

    if (moduleNameByPermID.contains ((juce::int64) permID))
        parameterID.XsetModuleDefinitionName (moduleNameByPermID[(juce::int64) permID]);

    parameterID.XregenerateProxyKey();
    return true;
}

//==============================================================================
// Debug dump
//==============================================================================

void XDSPVirentolNetlist::XdumpParamSection()
{
    if (buffer == nullptr || moduleNumberSection == nullptr)
        return;

    struct Section { const char* title; juce::uint32 offset; juce::uint32 size; };
    static const Section sections[] =
    {
        { "******** Module Number Section *********** \n", C_moduleNumberOffset, 8192 },
        { "\n\n******** Channel Number Section *********** \n", C_channelNumberOffset, 8192 },
        { "\n\n******** Aux Number Section *********** \n", C_auxNumberOffset, 8192 },
        { "\n\n******** Parameter Number Section *********** \n", C_paramNumberOffset, 8192 },
        { "\n\n******** Mod Type Section *********** \n", C_modTypeOffset, 4096 },
        { "\n\n******** Default Value Section *********** \n", C_defaultValueOffset, 16384 },
        { "\n\n******** Module Name Section *********** \n", C_moduleNameOffset, 4096 },
        { "\n\n******** Network Config Section *********** \n", C_networkConfigOffset, 1024 },
        { "\n\n******** Perm ID Section *********** \n", C_permIDOffset, 1024 },
        { "\n\n******** Dynamic ID Section *********** \n", C_dynamicIDOffset, 1024 },
    };

    juce::String out;
    out.preallocateBytes (700000);

    for (const auto& section : sections)
    {
        xappendDebugText (out, section.title);

        for (juce::uint32 offset = 0; offset < section.size; offset += 16)
        {
            const auto* bytes = buffer.get() + section.offset + offset;
            juce::String line = xformatHexLine ((int) offset, bytes);
            char tail[96];

            if (section.offset == C_defaultValueOffset)
            {
                std::snprintf (tail, sizeof (tail), "     (%10d, %10d, %10d, %10d)\n",
                               (int) juce::ByteOrder::bigEndianInt (bytes), (int) juce::ByteOrder::bigEndianInt (bytes + 4),
                               (int) juce::ByteOrder::bigEndianInt (bytes + 8), (int) juce::ByteOrder::bigEndianInt (bytes + 12));
            }
            else if (section.offset == C_moduleNameOffset)
            {
                // Unprintable bytes (the zero padding above all) show as '.', so the line stays
                // one line of text.
                char c[16];

                for (int i = 0; i < 16; ++i)
                    c[i] = (bytes[i] >= 0x20 && bytes[i] < 0x7F) ? (char) bytes[i] : '.';

                std::snprintf (tail, sizeof (tail), "     (%c%c%c%c%c%c%c%c %c%c%c%c%c%c%c%c)\n",
                               c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7],
                               c[8], c[9], c[10], c[11], c[12], c[13], c[14], c[15]);
            }
            else
            {
                std::snprintf (tail, sizeof (tail), " \n");
            }

            xappendDebugText (out, line + juce::String (tail));
        }
    }

    xwriteDebugFile (out);
}
