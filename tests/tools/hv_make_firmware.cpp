// Writes the firmware files of the end-to-end firmware run into a folder, built from the same
// fixtures as the unit tests, together with the parts a device must end up holding, so that a
// script can compare what the simulators received byte for byte.

#include "support/XFirmwareFixtures.h"

#include <iostream>

using namespace HVFirmwareFixtures;

namespace
{
    bool xwrite (const juce::File& folder, const char* name, const juce::MemoryBlock& bytes)
    {
        if (XwriteFile (folder.getChildFile (name), bytes))
            return true;

        std::cerr << "hv_make_firmware: cannot write " << name << "\n";
        return false;
    }
}

int main (int argc, char** argv)
{
    if (argc != 2 || ! juce::File::isAbsolutePath (argv[1]))
    {
        std::cerr << "usage: hv_make_firmware FOLDER (an absolute path)\n"
                     "  writes into FOLDER: bundle.zip (a 0x5020 processor bundle: CPU package 4.1.3 of 4 MiB,\n"
                     "  main board 6.1) with its parts bundle-cpu.zip and bundle-main.xfw, card.xfw (one I/O\n"
                     "  card image), recovery.xfw (a 0x5020 CPU-board recovery file, format 6) and\n"
                     "  virentol.img (a 0x2021 image with its trailer)\n";
        return 2;
    }

    const juce::File folder (argv[1]);
    const auto cpuPackage = XmakeDevoziImageFile (0x5020, XmakePayload (4 * 1024 * 1024, 53));
    const auto mainImage = XmakePayload (300000, 54);
    const auto bundle = XmakeBundle ("devozi_unified_v4.1.3.zip", cpuPackage, "devozi_mj_main_v6.1.xfw", mainImage, "", {});
    const auto recovery = XmakeCPURecoveryFile (0x5020, XmakePayload (4096, 55), XmakePayload (200000, 56), XmakePayload (100000, 57));

    const bool written = xwrite (folder, "bundle.zip", bundle)
                         && xwrite (folder, "bundle-cpu.zip", cpuPackage)
                         && xwrite (folder, "bundle-main.xfw", mainImage)
                         && xwrite (folder, "card.xfw", XmakePayload (3000, 58))
                         && xwrite (folder, "recovery.xfw", recovery)
                         && xwrite (folder, "virentol.img", XmakeVirentolImage (XmakePayload (600000, 59), "2021", "00"));

    return written ? 0 : 1;
}
