#include "model/physical/XPhysicalDevice.h"

#include <gtest/gtest.h>

namespace
{
    using Getter = const juce::String* (XPhysicalDevice::*)() const;
    using Table = juce::String (XPhysicalDevice::DanteStandInNames::*)[XPhysicalDevice::C_numDanteChannels];

    struct StandInTable
    {
        const char* what;
        Getter getter;
        Table table;
    };

    const StandInTable C_tables[] = {
        { "transmit names", &XPhysicalDevice::XgetDanteTransmitChannelNames, &XPhysicalDevice::DanteStandInNames::transmitNames },
        { "transmit labels", &XPhysicalDevice::XgetDanteTransmitChannelLabels, &XPhysicalDevice::DanteStandInNames::transmitLabels },
        { "receive names", &XPhysicalDevice::XgetDanteReceiveChannelNames, &XPhysicalDevice::DanteStandInNames::receiveNames },
    };
}

// The stand-in names of a device without proxy are made on first use: until then the tables
// answer as the empty names always did, and what is stood in later is what they answer.
TEST (PhysicalDeviceStandIns, TablesAnswerEmptyNamesUntilNamesAreStoodIn)
{
    XPhysicalDevice device;

    for (const auto& entry : C_tables)
        EXPECT_EQ ((device.*entry.getter)(), nullptr) << entry.what << ": no Dante data, no table";

    device.hasDanteData = true;

    for (const auto& entry : C_tables)
    {
        const auto* names = (device.*entry.getter)();
        ASSERT_NE (names, nullptr) << entry.what;

        for (int channel = 0; channel < XPhysicalDevice::C_numDanteChannels; ++channel)
            EXPECT_TRUE (names[channel].isEmpty()) << entry.what << " " << channel;
    }

    auto& standIns = device.XgetDanteStandInNames();
    EXPECT_EQ (&standIns, &device.XgetDanteStandInNames()) << "made once";

    for (const auto& entry : C_tables)
    {
        (standIns.*entry.table)[0] = juce::String (entry.what) + " 0";
        (standIns.*entry.table)[XPhysicalDevice::C_numDanteChannels - 1] = juce::String (entry.what) + " last";
    }

    for (const auto& entry : C_tables)
    {
        const auto* names = (device.*entry.getter)();
        ASSERT_NE (names, nullptr) << entry.what;
        EXPECT_EQ (names[0], juce::String (entry.what) + " 0");
        EXPECT_TRUE (names[1].isEmpty()) << entry.what;
        EXPECT_EQ (names[XPhysicalDevice::C_numDanteChannels - 1], juce::String (entry.what) + " last");
    }

    device.hasDanteData = false;

    for (const auto& entry : C_tables)
        EXPECT_EQ ((device.*entry.getter)(), nullptr) << entry.what << ": Dante data gone";
}
