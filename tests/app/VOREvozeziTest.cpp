#include <gtest/gtest.h>

#include "app/VOREvozezi.h"

TEST (ConsoleStartupFilter, UsableAddressesDropLoopbackAnyAndMulticast)
{
    const juce::StringArray found { "127.0.0.1", "10.77.0.1", "0.0.0.0", "224.0.0.251", "239.255.255.250",
                                    "223.1.2.3", "240.0.0.1", "192.168.1.20" };

    EXPECT_EQ (VOREvozezi::XfilterUsableAddresses (found),
               juce::StringArray ({ "10.77.0.1", "223.1.2.3", "240.0.0.1", "192.168.1.20" }));
    EXPECT_TRUE (VOREvozezi::XfilterUsableAddresses ({ "127.0.0.1" }).isEmpty());
}
