// "Devices.xml" (and, through the same identity-file reader, "SystemDevice.xml"): parsed, cut
// short files repaired, every identity element read into its family's record and written back.

#include "model/identities/device/XDeviceListFile.h"
#include "support/XFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    HVFuzz::XprepareDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = HVFuzz::XprepareDataFolder().getChildFile (XDeviceListFile::C_deviceListFileName);
    HVFuzz::XwriteInput (file, data, size);

    for (auto& record : XDeviceListFile::XreadDeviceList (file))
    {
        juce::MemoryOutputStream out;
        record->XupdateDeviceIDXML (&out);
    }

    return 0;
}
