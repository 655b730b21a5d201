// Fuzz target of the replies devices send to the console's requests, through the real clients
// and services: a peer on the loopback interface answers every request with the input's bytes,
// which arrive through the TCP stream framing of the family's client and then the request's own
// reading. The first input byte picks the request: Devozi Get/GetStr reads, clock, configuration,
// file and preset information, device information; Virentol information, clock, time zone
// (Hubra), multi-preset information and DSP reads. Every text a request answers must be valid.

#include "model/identities/device/XDevoziDeviceID.h"
#include "foundation/XThreadStop.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/services/XDevoziService.h"
#include "network/services/XVirentolService.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XTCPDevoziClient.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace
{
    void xcheckText (const juce::String& text)
    {
        if (! juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()))
            __builtin_trap();
    }

    /** Answers every read on its one connection with the current reply, on 127.0.0.1 only. */
    class XLoopbackPeer : public juce::Thread
    {
    public:
        XLoopbackPeer() : juce::Thread ("fuzz peer")
        {
            listener.createListener (0, "127.0.0.1");
            startThread();
        }

        ~XLoopbackPeer() override { stopThread (XThreadStop::C_limitMs); }

        int XgetPort() const { return listener.getBoundPort(); }

        void XsetReply (const uint8_t* data, size_t size)
        {
            const std::lock_guard<std::mutex> g (mutex);
            reply.assign (data, data + size);
        }

        void run() override
        {
            std::unique_ptr<juce::StreamingSocket> connection;
            std::vector<juce::uint8> buffer (65536);

            while (! threadShouldExit())
            {
                // A new connection replaces the old one (the client gave it up).
                if (listener.waitUntilReady (true, connection == nullptr ? 20 : 0) == 1)
                    if (auto* next = listener.waitForNextConnection())
                        connection.reset (next);

                if (connection == nullptr)
                    continue;

                if (connection->waitUntilReady (true, 10) != 1)
                    continue;

                const int got = connection->read (buffer.data(), (int) buffer.size(), false);
                if (got <= 0)
                {
                    connection.reset();
                    continue;
                }

                std::vector<juce::uint8> answer;
                {
                    const std::lock_guard<std::mutex> g (mutex);
                    answer = reply;
                }
                if (! answer.empty())
                    connection->write (answer.data(), (int) answer.size());
            }
        }

    private:
        juce::StreamingSocket listener;
        std::mutex mutex;
        std::vector<juce::uint8> reply;
    };

    /** The peer, the Virentol service and the device identities live for the whole run; the
        clients are made for each input, so an exchange that failed leaves nothing behind for
        the next one (in the program the network tick reaps such connections). */
    struct XHarness
    {
        XHarness()
        {
            virentol.tcpPort = peer.XgetPort();
            virentol.busyRetryDelayMs = 1;

            devozi.deviceID = 0x0200DE0000A0ull;
            devozi.ipText = "127.0.0.1";
            devozi.controlPort = (juce::uint32) peer.XgetPort();
            virentolDevice.ipText = "127.0.0.1";
            const juce::uint8 mac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0xA0 };
            std::memcpy (virentolDevice.mac, mac, 6);
        }

        XLoopbackPeer peer;
        XVirentolService virentol;
        XDevoziDeviceID devozi;
        XVirentolDeviceID virentolDevice;
    };

    /** The clients of one input. */
    struct XClients
    {
        explicit XClients (XHarness& h) : harness (h)
        {
            devoziClient.connectTimeoutMs = 500;
            devoziClient.replyTimeoutMs = 60;
            devoziClient.busyRetryDelayMs = 1;
            devoziClient.XstartClient (nullptr, 0, false);
            XDevoziService::XgetInstance()->XsetControlClient (&devoziClient);
            virentolClient.replyWaitLimitMs = 60;
            virentolClient.XstartClient();
            harness.virentol.XsetTCPClient (&virentolClient);
        }

        ~XClients()
        {
            XDevoziService::XgetInstance()->XsetControlClient (nullptr);
            devoziClient.XstopClient();
            harness.virentol.XsetTCPClient (nullptr);
            virentolClient.XstopClient();
        }

        XHarness& harness;
        XTCPDevoziClient devoziClient;
        XTCPClient virentolClient;
    };

    void xdevoziRequest (XHarness& h, int which)
    {
        juce::String text, hash, other;
        juce::uint32 size = 0, otherSize = 0;
        juce::int32 value = 0;
        switch (which)
        {
            case 0:  XDevoziService::XsendDSPRead (&h.devozi, "/DSP/1/Gain", 0, value); break;
            case 1:  XDevoziService::XsendCTLRead (&h.devozi, "/CTL/1/Text", 0, text); xcheckText (text); break;
            case 2:  XDevoziService::XreadDeviceRTClock (&h.devozi, text); xcheckText (text); break;
            case 3:
                XDevoziService::XreadDeviceConfigInfo (&h.devozi, text, hash, size, other, otherSize);
                for (auto* t : { &text, &hash, &other })
                    xcheckText (*t);
                break;
            case 4:  XDevoziService::XreadDeviceFileInfo (&h.devozi, "/CPU/File/a.bin", size, hash); xcheckText (hash); break;
            case 5:
            {
                juce::uint8 present[200] = {};
                juce::int32 sizes[200] = {};
                juce::String names[200], hashes[200];
                XDevoziService::XreadDevicePresetInfo (&h.devozi, present, sizes, names, hashes);
                for (int i = 0; i < 200; ++i)
                {
                    xcheckText (names[i]);
                    xcheckText (hashes[i]);
                }
                break;
            }
            default: XDevoziService::XsendDeviceInfoRequest (&h.devozi); break;
        }
    }

    void xvirentolRequest (XHarness& h, int which)
    {
        juce::String text, hash;
        unsigned int size = 0;
        switch (which)
        {
            case 0:  h.virentol.XsendNetlistInfoRequest (&h.virentolDevice, &size, hash); xcheckText (hash); break;
            case 1:  h.virentol.XreadDeviceRTClock (&h.virentolDevice, text); xcheckText (text); break;
            case 2:
            {
                bool ntp = false;
                juce::uint8 dns[4] = {};
                h.virentol.XreadDeviceHubraInfo (&h.virentolDevice, ntp, text, dns);
                xcheckText (text);
                break;
            }
            case 3:
            {
                unsigned char states[70] = {};
                juce::String names[70], hashes[70];
                h.virentol.XsendPresetInfoRequest (&h.virentolDevice, states, names, hashes);
                for (int i = 0; i < 70; ++i)
                {
                    xcheckText (names[i]);
                    xcheckText (hashes[i]);
                }
                break;
            }
            case 4:
            {
                XDSPQueltaParameterID parameter;
                int value = 0;
                h.virentol.XsendDSPReadCommand (&h.virentolDevice, &parameter, &value);
                break;
            }
            default: h.virentol.XreadFileInfoFromDevice (&h.virentolDevice, text, hash, &size); xcheckText (text); xcheckText (hash); break;
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static XHarness harness;
    if (size < 1)
        return 0;

    harness.peer.XsetReply (data + 1, size - 1);
    XClients clients (harness);
    const int which = data[0] & 0x07;
    if ((data[0] & 0x80) != 0)
        xvirentolRequest (harness, which % 6);
    else
        xdevoziRequest (harness, which);
    return 0;
}
