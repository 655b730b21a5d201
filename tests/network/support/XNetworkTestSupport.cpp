#include "XNetworkTestSupport.h"

#include "network/services/X3rdPartyService.h"
#include "network/services/XDevoziService.h"
#include "network/services/XGenericDSPService.h"
#include "network/services/XIP232Service.h"
#include "network/services/XVirentolService.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XTCPProcessor.h"

#include <cstdlib>
#include <net/if.h>

namespace HVTest
{
    bool XisInsideIsolatedNetwork()
    {
        auto* flag = std::getenv ("HV_ISOLATED_NET");
        if (flag == nullptr || juce::String (flag) != "1")
            return false;

        // The flag alone could be set by hand: the namespace also has nothing but lo and the
        // veth pair.
        auto* interfaces = if_nameindex();
        if (interfaces == nullptr)
            return false;
        bool onlyPrivate = true;
        for (auto* entry = interfaces; entry->if_index != 0 && entry->if_name != nullptr; ++entry)
            onlyPrivate = onlyPrivate && juce::StringArray { "lo", "lan0", "lan1" }.contains (entry->if_name);
        if_freenameindex (interfaces);
        return onlyPrivate;
    }

    bool XaddNamespaceAddress (const juce::String& address)
    {
        if (! XisInsideIsolatedNetwork() || ! address.startsWith ("10.77.0."))
            return false;
        juce::ChildProcess ip;
        if (! ip.start (juce::StringArray { "ip", "addr", "add", address + "/24", "dev", "lan0" }))
            return false;
        ip.waitForProcessToFinish (5000);
        // "File exists" from a parallel test is fine: the address is there.
        juce::ChildProcess show;
        if (! show.start (juce::StringArray { "ip", "-4", "addr", "show", "dev", "lan0" }))
            return false;
        return show.readAllProcessOutput().contains (address + "/");
    }

    std::string XmakeVirentolFrame (juce::uint32 payloadLength, char fill)
    {
        std::string frame (payloadLength + 20, fill);
        const auto length = payloadLength + 18;
        frame[0] = 0x04;
        frame[1] = (char) (length >> 8);
        frame[2] = (char) length;
        frame[length + 1] = 0x05;
        return frame;
    }

    bool XwaitFor (const std::function<bool()>& condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep (5);
        }
        return true;
    }

    void XRecordingListener::XtcpConnectionCreatedHandler (XTCPProcessor* processor, int)
    {
        processor->XsetConnectionID (++created);
    }

    void XRecordingListener::XtcpConnectionRemovedHandler (XTCPProcessor*, int)
    {
        ++removed;
    }

    void XRecordingListener::XtcpMessageHandler (int, juce::MemoryBlock& request, unsigned int requestLength,
                                                 juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char*)
    {
        std::string text (static_cast<const char*> (request.getData()), requestLength);
        {
            const std::lock_guard<std::mutex> guard (mutex);
            messages.push_back (text);
        }
        std::string answer = replyFor ? replyFor (text) : std::string();
        if (answer.size() > reply.getSize())
            reply.setSize (answer.size(), false);
        if (! answer.empty())
            reply.copyFrom (answer.data(), 0, answer.size());
        *replyLength = (unsigned int) answer.size();
    }

    void XRecordingListener::XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char*)
    {
        if (beforeRecord)
            beforeRecord();
        const std::lock_guard<std::mutex> guard (mutex);
        messages.emplace_back (static_cast<const char*> (message.getData()), length);
    }

    std::vector<std::string> XRecordingListener::XgetMessages() const
    {
        const std::lock_guard<std::mutex> guard (mutex);
        return messages;
    }

    size_t XRecordingListener::XgetNumMessages() const
    {
        const std::lock_guard<std::mutex> guard (mutex);
        return messages.size();
    }

    /** Deletes the network singletons before JUCE shuts down. */
    class XNetworkEnvironment : public ::testing::Environment
    {
    public:
        void TearDown() override
        {
            XNetworkTimerManager::XdeleteInstance();
            XNetworkThreadCleanupManager::XdeleteInstance();
        }
    };

    static auto* const C_networkEnvironment = ::testing::AddGlobalTestEnvironment (new XNetworkEnvironment());

    void XresetConsoleServices()
    {
        XVirentolService::XresetForTesting();
        XDevoziService::XresetForTesting();
        XIP232Service::XresetForTesting();
        X3rdPartyService::XresetForTesting();
        XGenericDSPService::XresetForTesting();

        // A test that stopped a console network leaves the closing flag set: the next one waits
        // for its peers again.
        XNetworkStop::XclearStop();
    }
}
