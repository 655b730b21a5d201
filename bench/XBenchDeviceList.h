#pragma once

#include "foundation/XXMLUtility.h"
#include "model/identities/device/XDeviceListFile.h"

#include <juce_core/juce_core.h>

#include <algorithm>

/** The "Devices.xml" of a large site, shared by the start-up and replay benchmarks. */
namespace XBenchDeviceList
{
    /** A "Devices.xml" of n devices of both families, as the registry writes it. */
    inline void xwriteDeviceList (const juce::File& file, int count)
    {
        juce::MemoryOutputStream stream;
        XXMLUtility::XwriteXMLHeader (&stream, QueltaXMLTypeProject);
        stream << "\n<DEVICES>";

        for (int i = 0; i < count; ++i)
        {
            const bool devozi = (i % 2) == 0;
            auto record = XDeviceListFile::XcreateDeviceIDForElement (devozi ? "DEVICE_DEVOZI" : "DEVICE_VIRENTOL");
            const juce::uint8 mac[6] = { 0x02, 0x77, (juce::uint8) (devozi ? 0xD0 : 0x70), 0, (juce::uint8) (i >> 8), (juce::uint8) i };
            std::copy (mac, mac + 6, record->mac);

            for (auto byte : mac)
                record->deviceID = (record->deviceID << 8) | byte;

            const juce::uint8 ip[4] = { 10, 77, (juce::uint8) (i / 250), (juce::uint8) (10 + i % 240) };
            const juce::uint8 mask[4] = { 255, 255, 252, 0 };
            std::copy (mask, mask + 4, record->subnetMask);
            record->XsetDeviceIP (ip);
            record->name = (devozi ? "Processor " : "Amplifier ") + juce::String (i + 1);
            record->modelName = devozi ? "DEVOZI-DSP-1U" : "VIRENTOL-A1608";
            record->version = "1.0.0";
            record->XupdateDeviceIDXML (&stream);
        }

        stream << "\n</DEVICES>";
        XXMLUtility::XwriteXMLFooter (&stream);
        file.replaceWithData (stream.getData(), stream.getDataSize());
    }
}
