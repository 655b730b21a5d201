#pragma once

#include "network/transport/XServerListener.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>
#include <vector>

namespace HVTest
{
    /** Socket tests run only inside the private network namespace (scripts/isolated-net sets
        HV_ISOLATED_NET=1), so nothing they send can leave the machine. */
    bool XisInsideIsolatedNetwork();

    /** Adds an address to lan0 inside the namespace (already present is fine); false outside. */
    bool XaddNamespaceAddress (const juce::String& address);

    /** Makes the console's five services creatable again (each is gone for good once deleted). */
    void XresetConsoleServices();

    /** The device identity a MAC address gives: its six bytes, the first the most significant. */
    inline juce::uint64 XdeviceIDOf (const juce::uint8* mac)
    {
        juce::uint64 id = 0;

        for (int i = 0; i < 6; ++i)
            id = (id << 8) | mac[i];

        return id;
    }

    /** A Virentol-shaped frame of payloadLength bytes of fill: 0x04, length, ..., 0x05 (no checksum). */
    std::string XmakeVirentolFrame (juce::uint32 payloadLength, char fill = 'p');

    /** Polls a condition every 5 ms for at most timeoutMs (the default is far beyond what a loaded
        machine needs, and costs nothing where the condition comes). */
    bool XwaitFor (const std::function<bool()>& condition, int timeoutMs = 30000);

    /** A server listener that records what reaches it and can answer TCP requests. */
    class XRecordingListener : public XServerListener
    {
    public:
        void XtcpConnectionCreatedHandler (XTCPProcessor* processor, int port) override;
        void XtcpConnectionRemovedHandler (XTCPProcessor* processor, int port) override;
        void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                                 juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
        void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) override;

        std::vector<std::string> XgetMessages() const;
        size_t XgetNumMessages() const;
        int XgetCreated() const   { return created; }
        int XgetRemoved() const   { return removed; }

        /** Builds the reply of a TCP request (default: none). */
        std::function<std::string (const std::string&)> replyFor;

        /** Runs before each message is recorded (a test may block processors with it). */
        std::function<void()> beforeRecord;

    private:
        mutable std::mutex mutex;
        std::vector<std::string> messages;
        std::atomic<int> created { 0 }, removed { 0 };
    };
}

#define HV_REQUIRE_ISOLATED_NETWORK() \
    if (! HVTest::XisInsideIsolatedNetwork()) GTEST_SKIP() << "socket test: runs only inside scripts/isolated-net"
