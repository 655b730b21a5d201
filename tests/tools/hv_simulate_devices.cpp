// Starts simulated Devozi and Virentol devices inside the private network namespace, so that a
// person can watch discovery without hardware (scripts/simulate-devices). It refuses to run
// outside the namespace, only uses 10.77.0.2 to 10.77.3.254 and stops by itself.

#include "foundation/XUtility.h"
#include "foundation/XThreadStop.h"
#include "network/devozi/XDevoziMessage.h"
#include "network/devozi/XDevoziStringMessage.h"
#include "network/support/XSimulatedDevoziDevice.h"

#include <mutex>
#include "network/support/XSimulatedForger.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/support/XSimulatedZU232Adapter.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XUDPDevoziServer.h"
#include "network/transport/XUDPVirentolServer.h"
#include "network/virentol/XVirentolCPUDeviceInfoMessage.h"
#include "network/virentol/XVirentolCPUCommand.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <net/if.h>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace
{
    /** Console-side listener of the watch mode: prints each device the first time it is heard. */
    struct XWatcher : XServerListener
    {
        std::mutex mutex;
        std::set<juce::String> seen;
        std::atomic<int> frames { 0 };

        void xreport (const juce::String& key, const juce::String& text)
        {
            const std::lock_guard<std::mutex> guard (mutex);
            if (seen.insert (key).second)
                std::cout << "discovered " << text << std::endl;
        }

        void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char*) override
        {
            ++frames;
            auto* frame = static_cast<const juce::uint8*> (message.getData());
            if (frame[0] == 0x1B)
            {
                XDevoziStringMessage heartbeat;
                if (XDevoziMessage::XobtainValidateCommandID (frame, length) != QueltaDevoziCommandHeartBeat
                    || ! heartbeat.XinterpretMessageBuffer (frame, length))
                    return;
                juce::String mac, ip, model;
                const juce::uint8* target = nullptr;
                const juce::uint8* value = nullptr;
                juce::uint32 tl = 0, vl = 0;
                while (heartbeat.XinterpretNextSegment (target, tl, value, vl))
                {
                    auto t = juce::String::fromUTF8 ((const char*) target, (int) tl);
                    auto v = juce::String::fromUTF8 ((const char*) value, (int) vl);
                    if (t == "/Int/SrcMac") mac = v;
                    else if (t == "/Sys/Ip") ip = v;
                    else if (t == "/Dev/Model") model = v;
                }
                xreport (mac, "Devozi " + model + " at " + ip + " (" + mac + ")");
                return;
            }
            if (! XVirentolMessage::XvalidateFrameCRC (frame, length)
                || XVirentolCPUMessage::XgetCPUCommand (frame, length) != XVirentolCPUDeviceInfo)
                return;
            XVirentolCPUDeviceInfoMessage info;
            info.XinitializeMessage (nullptr, message.getData(), length);
            XVirentolDeviceID identity;
            info.XgetBody()->XreadDeviceID (identity);
            xreport (juce::String::toHexString ((juce::int64) identity.deviceID),
                     "Virentol " + identity.modelName + " at " + identity.ipText + " (" + XUtility::XconvertMacAddressToString (identity.mac) + ")");
        }

        void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
        void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
        void XtcpMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*, unsigned char*) override {}
    };

    /** Hears broadcast device information requests (sent to 255.255.255.255:10002; a socket
        bound to one device's address never sees them) and has every Virentol device answer. */
    struct XVirentolRequestResponder : juce::Thread
    {
        explicit XVirentolRequestResponder (juce::OwnedArray<XSimulatedVirentolDevice>& d)
            : juce::Thread ("Simulated Virentol request responder"), devices (d) {}

        bool XstartResponder()
        {
            socket.setEnablePortReuse (true);
            if (! socket.bindToPort (10002, "255.255.255.255"))
                return false;
            startThread();
            return true;
        }

        void run() override
        {
            juce::HeapBlock<juce::uint8> buffer (2048);
            while (! threadShouldExit())
            {
                if (socket.waitUntilReady (true, 250) != 1)
                    continue;
                juce::String sender;
                int senderPort = 0;
                const int got = socket.read (buffer.get(), 2048, false, sender, senderPort);
                if (got >= 26 && XVirentolMessage::XvalidateFrameCRC (buffer.get(), (juce::uint32) got)
                    && XVirentolMessage::XgetPayloadType (buffer.get(), (juce::uint32) got) == XVirentolMessage::PayloadTypeCPU
                    && XVirentolCPUMessage::XgetCPUCommand (buffer.get(), (juce::uint32) got) == XVirentolCPUDeviceInfoRequest)
                    for (auto* device : devices)
                        if (! device->paused && ! deafToBroadcast)
                            device->XannounceDeviceInfo();
            }
        }

        juce::OwnedArray<XSimulatedVirentolDevice>& devices;
        juce::DatagramSocket socket { false };
        bool deafToBroadcast = false;     // set before the start: the requests are read and dropped
    };

    /** Writes what the devices hold now into a text file, replaced whole every 200 ms, so that
        an end-to-end test can wait for a setting to arrive: one line per device, "key=value"
        fields separated by tabs. Passwords are written as their length only. */
    class XStateWriter : private juce::Timer
    {
    public:
        XStateWriter (const juce::File& target, juce::OwnedArray<XSimulatedDevoziDevice>& devozi,
                      juce::OwnedArray<XSimulatedVirentolDevice>& virentol, juce::OwnedArray<XSimulatedZU232Adapter>& zu232,
                      const std::map<int, std::unique_ptr<XSimulatedVirentolDevice>>& controlPorts)
            : file (target), devoziDevices (devozi), virentolDevices (virentol), adapters (zu232), controls (controlPorts)
        {
            XwriteNow();
            startTimer (200);
        }

        ~XStateWriter() override    { stopTimer(); XwriteNow(); }

        void XwriteNow()
        {
            static const char* const C_devoziTargets[] = {
                "/Dev/Name", "/CPU/BT/Enable", "/CPU/BT/Pairing", "/CPU/BT/LED", "/CPU/BT/ConnectionMode",
                "/CPU/BT/SupportedProfile", "/CPU/BT/PIN", "/CPU/BT/BroadcastName", "/CPU/USB/Enable", "/CPU/USB/ID",
                "/CPU/USB/Name", "/CPU/AUREL-AMP/MicName", "/CPU/AUREL-AMP/Ch1Name", "/CPU/AUREL-AMP/Ch2Name",
                "/CPU/AUREL-AMP/Ch3Name", "/CPU/AUREL-AMP/Ch4Name", "/CPU/AUREL-AMP/TestTone", "/CPU/AUREL-AMP/TestVol",
                "/CPU/AUREL-AMP/StartTest", "/Sys/Ip", "/Sys/Subnet", "/Sys/Gateway",
                "/Sys/Dante1/Ip", "/Sys/Dante1/Subnet", "/Sys/Dante1/Gateway", "/Sys/Dante1/Dhcp",
                "/Sys/Dante2/Ip", "/Sys/Dante2/Subnet", "/Sys/Dante2/Gateway", "/Sys/Dante2/Dhcp"
            };
            juce::StringArray lines;

            for (int n = 0; n < devoziDevices.size(); ++n)
            {
                auto* device = devoziDevices[n];
                juce::StringArray fields { "devozi", "mac=" + device->XgetMacText() };

                for (auto* target : C_devoziTargets)
                    fields.add (juce::String (target) + "=" + xclean (device->XgetValue (target)));

                // The PIN code is a secret: only whether one was set.
                fields.add ("/CPU/BT/PinCode.length=" + juce::String (device->XgetValue ("/CPU/BT/PinCode").length()));

                // A control device's network setup, taken on its Virentol port: address, gateway,
                // mask (4 bytes each) and the DHCP flag.
                const auto control = controls.find (n);
                if (control != controls.end())
                {
                    const auto ethernet = control->second->store.XgetEthernet();
                    if (ethernet.getSize() >= 13)
                    {
                        const auto* bytes = static_cast<const juce::uint8*> (ethernet.getData());
                        fields.add ("ethernet.ip=" + XUtility::XconvertIpAddressToString (bytes));
                        fields.add ("ethernet.gateway=" + XUtility::XconvertIpAddressToString (bytes + 4));
                        fields.add ("ethernet.mask=" + XUtility::XconvertIpAddressToString (bytes + 8));
                        fields.add ("ethernet.dhcp=" + juce::String (bytes[12]));
                    }
                }

                lines.add (fields.joinIntoString ("\t"));
            }

            for (auto* device : virentolDevices)
            {
                const auto ethernet = device->store.XgetEthernet();
                juce::StringArray fields { "virentol", "id=" + juce::String::toHexString ((juce::int64) device->XgetDeviceID()),
                                           "name=" + xclean (device->store.XgetName()),
                                           "password.length=" + juce::String (device->store.XgetPassword().length()),
                                           "ethernet=" + juce::String::toHexString (ethernet.getData(), (int) ethernet.getSize(), 0) };
                lines.add (fields.joinIntoString ("\t"));
            }

            for (auto* adapter : adapters)
                lines.add (adapter->XgetStateLine());

            auto temporary = file.getSiblingFile (file.getFileName() + ".part");

            if (temporary.replaceWithText (lines.joinIntoString ("\n") + "\n"))
                temporary.moveFileTo (file);
        }

    private:
        void timerCallback() override   { XwriteNow(); }

        /** A value on one line of a bounded length (a device may hold anything). */
        static juce::String xclean (const juce::String& value)
        {
            return value.substring (0, 256).replaceCharacters ("\t\r\n", "   ");
        }

        juce::File file;
        juce::OwnedArray<XSimulatedDevoziDevice>& devoziDevices;
        juce::OwnedArray<XSimulatedVirentolDevice>& virentolDevices;
        juce::OwnedArray<XSimulatedZU232Adapter>& adapters;
        const std::map<int, std::unique_ptr<XSimulatedVirentolDevice>>& controls;
    };

    constexpr int C_maxPerFamily = 1000;
    constexpr int C_maxPerAddress = 20;
    constexpr int C_maxModelLength = 32;

    /** One line per single DSP write a Virentol device takes (--dsp-writes): the device ID, the
        address, the value and the milliseconds of the process clock, whole lines only. */
    void xsayDSPWrite (juce::uint64 deviceID, const juce::MemoryBlock& address, juce::int32 value)
    {
        static std::mutex C_outputLock;
        const std::lock_guard<std::mutex> guard (C_outputLock);
        std::cout << "virentol " << juce::String::toHexString ((juce::int64) deviceID) << " dsp write "
                  << juce::String::toHexString (address.getData(), (int) address.getSize(), 0) << " value " << value << " at "
                  << (juce::int64) juce::Time::getMillisecondCounterHiRes() << std::endl;
    }

    /** True for the first chunk of a file upload (its target's range starts at offset 0). */
    bool xstartsUpload (const juce::String& target)
    {
        juce::uint32 prefixLength = 0;
        juce::Array<juce::uint32> values;
        return XDevoziMessage::XinterpretFileTargetInfo ((const juce::uint8*) target.toRawUTF8(), (juce::uint32) target.getNumBytesAsUTF8(),
                                                         prefixLength, values)
            && values.size() >= 3 && values[0] == 0;
    }

    int xusage()
    {
        std::cerr << "usage: hv_simulate_devices [--devozi N] [--virentol N] [--zu232 Z] [--devozi-models M,...] [--virentol-models M,...]\n"
                     "                           [--per-address K] [--seconds S] [--first-host H] [--watch] [--log-sets] [--push FILE]\n"
                     "                           [--hold-subscribers] [--fixed-project VALUES]\n"
                     "                           [--forge-mac AA-BB-CC-DD-EE-FF ...] [--flood N] [--flood-rate R]\n"
                     "                           [--forger-host H] [--console-host H] [--forge-family devozi | virentol]\n"
                     "                           [--forge-name NAME] [--forge-model M] [--forge-control-port P] [--forge-tcp]\n"
                     "                           [--flood-hosts K] [--flood-silent]\n"
                     "                           [--firmware V] [--state FILE]\n"
                     "                           [--report REPORT] [--status N] [--main-board V] [--dsp-writes]\n"
                     "                           [--firmware-fault drop:K | flip] [--firmware-pace MS] [--firmware-pace-from U]\n"
                     "                           [--mac-base B]\n"
                     "                           [--load-fault verify | drop] [--fail readback | drop]\n"
                     "                           [--dante-mac AA-BB-CC-DD-EE-FF] [--quiet] [--log-reads] [--control-port]\n"
                     "                           [--cards Dante=C,1=C,...] [--together] [--log-file FILE]\n"
                     "                           [--virentol-design FILE] [--silent] [--deaf-to-broadcast]\n"
                     "  FILE: rewritten every 200 ms with what each device holds (names, settings);\n"
                     "  SIGUSR2 makes every device fall silent (no heartbeat, no answer to a broadcast\n"
                     "  information request; \"devices paused\" is printed) and the next one speaks again\n"
                     "  (\"devices resumed\");\n"
                     "  the forger (--forge-mac, at 10.77.0.H of --forger-host) claims the given MACs in both\n"
                     "  families or only the one of --forge-family, naming itself NAME (1 to 32 printable\n"
                     "  characters, default \"Forged\") and model M; --forge-control-port: its Devozi\n"
                     "  heartbeats name P (1 to 65535), where a device at its address answers as the first\n"
                     "  forged MAC, printing \"forger asked <command> at <ms>\" for each request it gets;\n"
                     "  --forge-tcp: a device at its address answers the Virentol TCP port (10001) as the first\n"
                     "  forged MAC, printing \"forger asked virentol <command> at <ms>\" for each request;\n"
                     "  --flood-hosts K: the flood comes from K hosts (10.77.0.H and the K-1 after it), each with\n"
                     "  its own made-up IDs; --flood-silent: Devozi IDs only, whose heartbeats name ports on\n"
                     "  each host that accept every connection and never answer;\n"
                     "  REPORT: on SIGUSR1 the devices' images and files are listed there, a line each:\n"
                     "  \"<family> <device ID> <image or file> <MD5>\" (written beside it and renamed), and how\n"
                     "  often each device took a netlist and had it read back: \"<family> <device ID>\n"
                     "  netlist-loads <n>\" and \"... netlist-reads <n>\";\n"
                     "  V: the firmware version every device reports (digits and dots); --main-board: the\n"
                     "  Devozi main-board version; N: the Devozi status flags (0x800: recovery mode);\n"
                     "  --firmware-fault: every device drops the connection at the K-th chunk of a firmware\n"
                     "  upload, or flips the first byte of the first chunk read back (once each);\n"
                     "  --load-fault: every Devozi device answers each read-back of its schematic with one\n"
                     "  wrong byte (verify), or drops the connection at each netlist upload (drop), so that\n"
                     "  every design load fails;\n"
                     "  --fail: the first design load of every device fails once, then loads go through: a\n"
                     "  Devozi device answers its first read-back of the schematic with one wrong byte, a\n"
                     "  Virentol device its first read-back of the netlist (readback), or a Devozi device\n"
                     "  drops the connection at its first netlist upload and a Virentol device stops\n"
                     "  answering at its first netlist block (drop);\n"
                     "  --hold-subscribers: a Devozi device keeps its update connections open however quiet,\n"
                     "  as a processor does for the subscribers it pushes values to; --fixed-project: every\n"
                     "  Devozi device holds a factory project (netlist and schematic) with the current\n"
                     "  values of VALUES (\"<target> <value>\" per line), as a fixed-architecture processor;\n"
                     "  --firmware-pace: a Devozi device answers each chunk of a file upload MS (up to 2000)\n"
                     "  later, so that a transfer can be watched; from the U-th upload of a file on (default 1;\n"
                     "  the chunk at offset 0 starts one), so that uploads before the watched one go at once;\n"
                     "  --mac-base: device n's MAC ends in B + n\n"
                     "  and its name counts from B + 1 (B up to 60000), for several simulators side by side;\n"
                     "  --log-sets also prints the target and size of each upload a Devozi device receives;\n"
                     "  --log-reads: each read request a Devozi device receives, its first target, count and\n"
                     "  the clock (ms since 1970): \"Get <device> <target> <count> at <ms>\";\n"
                     "  --control-port: a \"DEVOZI-CONTROL\" also answers the Virentol TCP port (10001) on its\n"
                     "  address, where its setup arrives; FILE then shows the network setup it took\n"
                     "  (ethernet.ip, .gateway, .mask, .dhcp);\n"
                     "  --quiet: Devozi devices send no heartbeat anyone hears (found only by their address);\n"
                     "  --deaf-to-broadcast: Virentol devices never hear information requests sent to\n"
                     "  255.255.255.255 (a network that does not pass them); a request sent to a device's own\n"
                     "  address is answered, and printed: \"virentol <n> asked directly, <count> time(s)\";\n"
                     "  --silent: every device takes TCP connections and requests and never answers any (its\n"
                     "  control software hangs; it still announces itself); the first request each one holds\n"
                     "  is printed: \"holding <devozi|virentol> <n> unanswered\";\n"
                     "  --together: the Virentol devices say nothing until all are started, then announce at\n"
                     "  once (a site whose power returns);\n"
                     "  --dante-mac: the first Devozi device reports its Dante module's MAC (\"/Sys/Dante1/Mac\");\n"
                     "  --log-file FILE: every Devozi device holds FILE (up to 1 MB) as its runtime log file;\n"
                     "  --virentol-design FILE: every Virentol device holds FILE (up to 1 MB) as its schematic,\n"
                     "  with a netlist of 1,024 zero bytes, as a processor that runs a design does;\n"
                     "  --cards Dante=C,1=C,...: the first Devozi device reports these card type codes (0 to\n"
                     "  99999) for its Dante option card and its slots 1 to 24 (\"/Dev/CardID/...\");\n"
                     "  --zu232: Z serial adapters (up to 16) on the addresses after the other devices, each on\n"
                     "  an address of its own, answering discovery on UDP port 1500 and taking configurations;\n"
                     "  N up to 1000 each, K up to 20 devices sharing one address (default 1), S up to 3600;\n"
                     "  the models (default the simulators' own) are handed out to the family's devices in turn;\n"
                     "  devices get 10.77.0.H, 10.77.0.H+1, ... (K at a time; only the first on an address\n"
                     "  takes the family's fixed ports, the others free ones); past 10.77.0.254 the addresses\n"
                     "  go on at 10.77.1.2, up to 10.77.3.254 (scripts/simulate-devices adds them to lan0)\n";
        return 2;
    }
}

namespace
{
    constexpr juce::int64 C_maxHeldFileSize = 1024 * 1024;
    constexpr const char* C_runtimeLogPath = "/root/tmp/quelta_runtime.log";    // where a Devozi device keeps its log
    constexpr int C_hostsPerBlock = 253;     // .2 to .254 of each 10.77.B.0/24
    constexpr int C_blocks = 4;              // 10.77.0.0 to 10.77.3.255

    /** The index-th address from 10.77.0.firstHost on, skipping .0, .1 and .255 of each block;
        empty past 10.77.3.254. */
    juce::String xaddressOf (int firstHost, int index)
    {
        const int k = firstHost - 2 + index;
        if (firstHost < 2 || firstHost > 254 || index < 0 || k >= C_hostsPerBlock * C_blocks)
            return {};
        return "10.77." + juce::String (k / C_hostsPerBlock) + "." + juce::String (2 + k % C_hostsPerBlock);
    }

    std::atomic<bool> C_reportRequested { false };
    std::atomic<bool> C_pauseToggleRequested { false };

    extern "C" void xrequestReport (int)
    {
        C_reportRequested = true;
    }

    extern "C" void xrequestPauseToggle (int)
    {
        C_pauseToggleRequested = true;
    }

    juce::uint64 xidOfMac (const juce::uint8* mac)
    {
        juce::uint64 id = 0;
        for (int i = 0; i < 6; ++i)
            id = (id << 8) | mac[i];
        return id;
    }

    /** Lists what every device holds (see the usage text); false when the file cannot be written. */
    /** Prints the targets and values of a set or (un)subscription request a device received
        ("<kind> <device> <target> <value>"). */
    void xlogSets (const char* kind, int device, const std::vector<std::pair<juce::String, juce::MemoryBlock>>& segments)
    {
        static std::mutex C_printLock;
        const std::lock_guard<std::mutex> guard (C_printLock);

        for (const auto& segment : segments)
            std::cout << kind << " " << device << " " << segment.first.substring (0, 200)
                      << " " << juce::String::fromUTF8 (static_cast<const char*> (segment.second.getData()),
                                                        (int) juce::jmin ((size_t) 200, segment.second.getSize())).trimCharactersAtEnd (juce::String::charToString (0))
                      << std::endl;
    }

    /** Prints a read request a device received with the computer's clock in milliseconds since
        1970 ("Get <device> <first target> <targets> at <ms>"), so that a test can tell when a
        page's poll ran against the program's log. */
    void xlogReads (int device, const std::vector<std::pair<juce::String, juce::MemoryBlock>>& segments)
    {
        static std::mutex C_printLock;
        const std::lock_guard<std::mutex> guard (C_printLock);
        std::cout << "Get " << device << " " << (segments.empty() ? juce::String ("-") : segments.front().first.substring (0, 200))
                  << " " << (int) segments.size() << " at " << (juce::int64) juce::Time::currentTimeMillis() << std::endl;
    }

    /** Prints the targets and sizes of an upload request a device received ("Upload <device>
        <target> <bytes>"): the contents may be binary. */
    void xlogUploads (int device, const std::vector<std::pair<juce::String, juce::MemoryBlock>>& segments)
    {
        static std::mutex C_printLock;
        const std::lock_guard<std::mutex> guard (C_printLock);

        for (const auto& segment : segments)
            std::cout << "Upload " << device << " " << segment.first.substring (0, 200) << " " << (int) segment.second.getSize()
                      << std::endl;
    }

    /** Makes a device hold its factory project, as a fixed-architecture processor does: a
        netlist and a schematic image, reported with their sizes and MD5, and the current values
        of a file ("<target> <value>" per line; at most 10,000 lines of 2 MB). False when the file
        cannot be read. */
    bool xholdFixedProject (XSimulatedDevoziDevice& device, const juce::File& values)
    {
        if (! values.existsAsFile() || values.getSize() > 2 * 1024 * 1024)
            return false;

        auto& store = device.XgetStore();
        const juce::MemoryBlock netlist (256, true);
        const juce::String schematicText ("<SCHEMATIC/>");
        const juce::MemoryBlock schematic (schematicText.toRawUTF8(), schematicText.getNumBytesAsUTF8());
        store.XsetImage ("/Dev/Netlist", netlist);
        store.XsetImage ("/Dev/Schematic", schematic);
        store.XsetConfig ("/Dev/ProjectID", "1");
        store.XsetConfig ("/Dev/Netlist/Size", juce::String ((int) netlist.getSize()));
        store.XsetConfig ("/Dev/Netlist/Hash", XSimulatedVirentolStore::Xmd5 (netlist.getData(), netlist.getSize()));
        store.XsetConfig ("/Dev/Schematic/Size", juce::String ((int) schematic.getSize()));
        store.XsetConfig ("/Dev/Schematic/Hash", XSimulatedVirentolStore::Xmd5 (schematic.getData(), schematic.getSize()));

        juce::StringArray lines;
        lines.addLines (values.loadFileAsString());
        lines.removeEmptyStrings();

        for (int i = 0; i < juce::jmin (lines.size(), 10000); ++i)
        {
            const auto target = lines[i].upToFirstOccurrenceOf (" ", false, false).trim();
            const auto value = lines[i].fromFirstOccurrenceOf (" ", false, false).trim();

            if (target.startsWith ("/") && value.isNotEmpty())
                device.XsetValue (target, value);
        }

        return true;
    }

    /** The lines of a push file after the first done ones ("<target> <value>", at most 1,000
        lines, 64 kB read): each sets the value on the device, which pushes it to its subscribers.
        Answers the lines done. */
    int xpushNewLines (const juce::File& file, XSimulatedDevoziDevice& device, int done)
    {
        if (! file.existsAsFile() || file.getSize() > 65536)
            return done;

        juce::StringArray lines;
        lines.addLines (file.loadFileAsString());
        lines.removeEmptyStrings();
        const int count = juce::jmin (lines.size(), 1000);

        for (int i = done; i < count; ++i)
        {
            const auto target = lines[i].upToFirstOccurrenceOf (" ", false, false).trim();
            const auto value = lines[i].fromFirstOccurrenceOf (" ", false, false).trim();

            if (target.startsWith ("/") && value.isNotEmpty())
            {
                device.XsetValue (target, value, false);
                std::cout << "Pushed " << target << " " << value << std::endl;
            }
        }

        return juce::jmax (done, count);
    }

    bool xwriteReport (const juce::File& target, juce::OwnedArray<XSimulatedDevoziDevice>& devozi,
                       const std::vector<juce::uint64>& devoziIDs, juce::OwnedArray<XSimulatedVirentolDevice>& virentol)
    {
        juce::String text;
        auto line = [&text] (const char* family, juce::uint64 id, const juce::String& what, const juce::String& md5)
        {
            text << family << " " << juce::String (id) << " " << what << " " << md5 << "\n";
        };
        for (int i = 0; i < devozi.size(); ++i)
        {
            auto& store = devozi[i]->XgetStore();
            for (const char* image : { "/Dev/Netlist", "/Dev/Schematic", "/Dev/3rdPartyConfig" })
                if (const auto bytes = store.XgetImage (image); bytes.getSize() > 0)
                    line ("devozi", devoziIDs[(size_t) i], image, XSimulatedDevoziStore::Xmd5 (bytes));
            for (const auto& name : store.XgetFileNames())
                line ("devozi", devoziIDs[(size_t) i], name, XSimulatedDevoziStore::Xmd5 (store.XgetFile (name)));
            for (const auto& request : store.XgetFirmwareRequests())
                line ("devozi", devoziIDs[(size_t) i], "request", request.replaceCharacter (' ', '='));
            line ("devozi", devoziIDs[(size_t) i], "netlist-loads", juce::String (store.XgetCount (QueltaDevoziCommandUpload, "/Dev/Netlist")));
            line ("devozi", devoziIDs[(size_t) i], "netlist-reads", juce::String (store.XgetCount (QueltaDevoziCommandDownload, "/Dev/Netlist")));
        }
        for (auto* device : virentol)
        {
            const auto netlist = device->store.XgetNetlist();
            const auto schematic = device->store.XgetSchematic();
            if (netlist.getSize() > 0)
                line ("virentol", device->XgetDeviceID(), "netlist", XSimulatedVirentolStore::Xmd5 (netlist.getData(), netlist.getSize()));
            if (schematic.getSize() > 0)
                line ("virentol", device->XgetDeviceID(), "schematic", XSimulatedVirentolStore::Xmd5 (schematic.getData(), schematic.getSize()));
            const auto cpuFirmware = device->store.XgetFirmware();
            if (cpuFirmware.getSize() > 0)
                line ("virentol", device->XgetDeviceID(), "firmware", XSimulatedVirentolStore::Xmd5 (cpuFirmware.getData(), cpuFirmware.getSize()));
            if (device->store.XgetFirmwareRuns() > 0)
                line ("virentol", device->XgetDeviceID(), "runs", juce::String (device->store.XgetFirmwareRuns()));
            line ("virentol", device->XgetDeviceID(), "netlist-loads", juce::String (device->store.XgetCount (XVirentolCPUNetlistLoadBegin)));
            line ("virentol", device->XgetDeviceID(), "netlist-reads", juce::String (device->store.XgetCount (XVirentolCPUNetlistReadBegin)));
        }
        juce::TemporaryFile temporary (target);
        return temporary.getFile().replaceWithText (text, false, false, "\n") && temporary.overwriteTargetFileWithTemporary();
    }

    /** Inside scripts/isolated-net: the flag is set and there is nothing but lo and the veth pair. */
    bool xisInsideIsolatedNetwork()
    {
        auto* flag = std::getenv ("HV_ISOLATED_NET");
        if (flag == nullptr || juce::String (flag) != "1")
            return false;
        auto* interfaces = if_nameindex();
        if (interfaces == nullptr)
            return false;
        bool onlyPrivate = true;
        for (auto* entry = interfaces; entry->if_index != 0 && entry->if_name != nullptr; ++entry)
            onlyPrivate = onlyPrivate && juce::StringArray { "lo", "lan0", "lan1" }.contains (entry->if_name);
        if_freenameindex (interfaces);
        return onlyPrivate;
    }
}

int main (int argc, char** argv)
{
    if (! xisInsideIsolatedNetwork())
    {
        std::cerr << "hv_simulate_devices: runs only inside the private network namespace (scripts/simulate-devices)\n";
        return 2;
    }

    int devozi = 2, virentol = 2, zu232 = 0, seconds = 60, firstHost = 10, perAddress = 1;
    int flood = 0, floodRate = 1000, forgerHost = 66, consoleHost = 1, firmwarePace = 0, firmwarePaceFrom = 1, macBase = 0;
    std::vector<std::array<juce::uint8, 6>> forgedMacs;
    juce::String forgeFamily, forgeName { "Forged" }, forgeModel;
    int forgeControlPort = -1;
    bool forgeTCP = false;
    bool floodSilent = false;
    int floodHosts = 1;
    bool watch = false, dspWrites = false, quiet = false, together = false, silent = false, deafToBroadcast = false;
    juce::String firmware, stateFile, report, mainBoard, firmwareFault, danteMac, loadFault, failOnce;
    int status = 0;
    bool logSets = false, logReads = false, controlPorts = false;
    bool holdSubscribers = false;
    juce::String pushFile, fixedProject, logFile, virentolDesign;
    juce::StringArray devoziModels, virentolModels;
    std::vector<std::pair<juce::String, int>> cards;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);
        auto next = [&] { return i + 1 < argc ? juce::String (argv[++i]).getIntValue() : -1; };
        if (argument == "--devozi") devozi = next();
        else if (argument == "--virentol") virentol = next();
        else if (argument == "--zu232") zu232 = next();
        else if (argument == "--seconds") seconds = next();
        else if (argument == "--first-host") firstHost = next();
        else if (argument == "--per-address") perAddress = next();
        else if (argument == "--devozi-models" && i + 1 < argc) devoziModels.addTokens (argv[++i], ",", {});
        else if (argument == "--virentol-models" && i + 1 < argc) virentolModels.addTokens (argv[++i], ",", {});
        else if (argument == "--watch") watch = true;
        else if (argument == "--quiet") quiet = true;
        else if (argument == "--together") together = true;
        else if (argument == "--silent") silent = true;
        else if (argument == "--deaf-to-broadcast") deafToBroadcast = true;
        else if (argument == "--log-sets") logSets = true;
        else if (argument == "--log-reads") logReads = true;
        else if (argument == "--control-port") controlPorts = true;
        else if (argument == "--hold-subscribers") holdSubscribers = true;
        else if (argument == "--push" && i + 1 < argc) pushFile = argv[++i];
        else if (argument == "--fixed-project" && i + 1 < argc) fixedProject = argv[++i];
        else if (argument == "--log-file" && i + 1 < argc) logFile = argv[++i];
        else if (argument == "--virentol-design" && i + 1 < argc) virentolDesign = argv[++i];
        else if (argument == "--dsp-writes") dspWrites = true;
        else if (argument == "--firmware" && i + 1 < argc) firmware = argv[++i];
        else if (argument == "--main-board" && i + 1 < argc) mainBoard = argv[++i];
        else if (argument == "--dante-mac" && i + 1 < argc)
        {
            juce::uint8 mac[6] = {};
            danteMac = argv[++i];
            if (! XUtility::XconvertStringToMacAddress (danteMac, mac))
                return xusage();
        }
        else if (argument == "--cards" && i + 1 < argc)
        {
            // "Dante=C,1=C,...": the card type codes the first Devozi device reports.
            juce::StringArray entries;
            entries.addTokens (argv[++i], ",", {});
            entries.removeEmptyStrings();
            if (entries.size() > 25)
                return xusage();
            for (const auto& entry : entries)
            {
                const auto slot = entry.upToFirstOccurrenceOf ("=", false, false).trim();
                const auto code = entry.fromFirstOccurrenceOf ("=", false, false).trim();
                const bool slotOk = slot == "Dante" || (slot.containsOnly ("0123456789") && slot.getIntValue() >= 1 && slot.getIntValue() <= 24);
                if (! slotOk || code.isEmpty() || ! code.containsOnly ("0123456789") || code.length() > 5)
                    return xusage();
                cards.emplace_back (slot, code.getIntValue());
            }
        }
        else if (argument == "--status" && i + 1 < argc)
        {
            const juce::String text (argv[++i]);
            status = text.startsWithIgnoreCase ("0x") ? text.substring (2).getHexValue32() : text.getIntValue();
        }
        else if (argument == "--firmware-fault" && i + 1 < argc) firmwareFault = argv[++i];
        else if (argument == "--firmware-pace") firmwarePace = next();
        else if (argument == "--firmware-pace-from") firmwarePaceFrom = next();
        else if (argument == "--load-fault" && i + 1 < argc) loadFault = argv[++i];
        else if (argument == "--fail" && i + 1 < argc) failOnce = argv[++i];
        else if (argument == "--mac-base") macBase = next();
        else if (argument == "--state" && i + 1 < argc) stateFile = argv[++i];
        else if (argument == "--report" && i + 1 < argc) report = argv[++i];
        else if (argument == "--flood") flood = next();
        else if (argument == "--flood-rate") floodRate = next();
        else if (argument == "--forger-host") forgerHost = next();
        else if (argument == "--console-host") consoleHost = next();
        else if (argument == "--forge-family" && i + 1 < argc) forgeFamily = argv[++i];
        else if (argument == "--forge-name" && i + 1 < argc) forgeName = juce::String::fromUTF8 (argv[++i]);
        else if (argument == "--forge-model" && i + 1 < argc) forgeModel = argv[++i];
        else if (argument == "--forge-control-port") forgeControlPort = next();
        else if (argument == "--forge-tcp") forgeTCP = true;
        else if (argument == "--flood-silent") floodSilent = true;
        else if (argument == "--flood-hosts") floodHosts = next();
        else if (argument == "--forge-mac" && i + 1 < argc)
        {
            juce::uint8 mac[6] = {};
            if (! XUtility::XconvertStringToMacAddress (argv[++i], mac) || forgedMacs.size() >= 16)
                return xusage();
            std::array<juce::uint8, 6> bytes {};
            std::memcpy (bytes.data(), mac, 6);
            forgedMacs.push_back (bytes);
        }
        else return xusage();
    }
    if (firmware.length() > C_maxModelLength || ! firmware.containsOnly ("0123456789._")
        || mainBoard.length() > C_maxModelLength || ! mainBoard.containsOnly ("0123456789._-") || status < 0)
        return xusage();

    // The firmware fault: "drop:K" (K from 1 to 1000) or "flip".
    int dropAtChunk = 0;
    const bool flipReadBack = firmwareFault == "flip";
    if (firmwareFault.startsWith ("drop:"))
        dropAtChunk = firmwareFault.fromFirstOccurrenceOf (":", false, false).getIntValue();
    if (firmwareFault.isNotEmpty() && ! flipReadBack && (dropAtChunk < 1 || dropAtChunk > 1000))
        return xusage();
    if ((loadFault.isNotEmpty() && loadFault != "verify" && loadFault != "drop")
        || (failOnce.isNotEmpty() && failOnce != "readback" && failOnce != "drop"))
        return xusage();
    if ((forgeFamily.isNotEmpty() && forgeFamily != "devozi" && forgeFamily != "virentol")
        || forgeName.isEmpty() || forgeName.length() > C_maxModelLength || forgeName.containsAnyOf ("\t\r\n")
        || (forgeModel.isNotEmpty() && (forgeModel.length() > C_maxModelLength || ! forgeModel.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_")))
        || forgeControlPort == 0 || forgeControlPort < -1 || forgeControlPort > 65535)
        return xusage();

    for (auto* models : { &devoziModels, &virentolModels })
    {
        models->trim();
        models->removeEmptyStrings();
        for (auto& model : *models)
            if (model.length() > C_maxModelLength || ! model.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"))
                return xusage();
    }
    if (devozi < 0 || devozi > C_maxPerFamily || virentol < 0 || virentol > C_maxPerFamily || seconds < 1 || seconds > 3600
        || perAddress < 1 || perAddress > C_maxPerAddress || firstHost < 2 || firstHost > 254
        || zu232 < 0 || zu232 > 16
        || xaddressOf (firstHost, juce::jmax (0, (devozi + virentol + perAddress - 1) / perAddress + zu232 - 1)).isEmpty()
        || flood < 0 || flood > 100000 || floodRate < 1 || floodRate > 10000
        || forgerHost < 2 || forgerHost > 254 || consoleHost < 1 || consoleHost > 254
        || floodHosts < 1 || forgerHost + floodHosts - 1 > 254
        || firmwarePace < 0 || firmwarePace > 2000 || firmwarePaceFrom < 1 || firmwarePaceFrom > 1000 || macBase < 0 || macBase > 60000)
        return xusage();

    // The files the devices hold, read once; a file too large or unreadable is refused.
    juce::MemoryBlock logFileBytes, designBytes;
    for (auto [name, bytes] : { std::pair { &logFile, &logFileBytes }, std::pair { &virentolDesign, &designBytes } })
    {
        if (name->isEmpty())
            continue;
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (*name);
        if (! file.existsAsFile() || file.getSize() > C_maxHeldFileSize || ! file.loadFileAsData (*bytes) || bytes->isEmpty())
        {
            std::cerr << "cannot read " << name->toStdString() << " (a file of 1 to " << C_maxHeldFileSize << " bytes)\n";
            return 2;
        }
    }

    // Caught from the start: a pause asked for while the devices start waits for the loop.
    std::signal (SIGUSR2, xrequestPauseToggle);
    juce::ScopedJuceInitialiser_GUI juce;
    XWatcher watcher;
    std::unique_ptr<XUDPServer> devoziWatch, virentolWatch;
    if (watch)
    {
        bool ok = false;
        devoziWatch = std::make_unique<XUDPDevoziServer> (19153, ok);
        virentolWatch = std::make_unique<XUDPVirentolServer> (10002, ok);
        for (auto* server : { devoziWatch.get(), virentolWatch.get() })
        {
            server->XaddListener (&watcher);
            server->startThread();
        }
    }

    juce::OwnedArray<XSimulatedDevoziDevice> devoziDevices;
    juce::OwnedArray<XSimulatedVirentolDevice> virentolDevices;
    std::map<int, std::unique_ptr<XSimulatedVirentolDevice>> controls;     // by Devozi device index (--control-port)
    // Device n sits on address firstHost + n / perAddress; its MAC ends in n, so every device is
    // its own even where several share an address.
    int started = 0;
    // Manual reset: one signal lets every waiting device speak.
    const auto speakTogether = together ? std::make_shared<juce::WaitableEvent> (true) : nullptr;
    std::vector<juce::uint64> devoziIDs;
    for (int n = 0; n < devozi + virentol; ++n)
    {
        const auto address = xaddressOf (firstHost, n / perAddress);
        const bool firstOnAddress = n % perAddress == 0;
        if (n < devozi)
        {
            XSimulatedDevoziDevice::XConfig config;
            config.address = address;
            config.lifetimeMs = seconds * 1000;
            config.mac[4] = (juce::uint8) ((macBase + n) >> 8);
            config.mac[5] = (juce::uint8) (macBase + n);
            config.name = "Simulated Devozi " + juce::String (macBase + n + 1);
            if (firmware.isNotEmpty())
                config.version = firmware;
            config.mainBoardVersion = mainBoard;
            if (quiet)
            {
                // Reached only by its address, as a device of another network segment is.
                config.announceTo = address;
                config.announcePort = 9;
                config.heartbeatMs = 60000;
            }
            if (n == 0)
            {
                config.dante1Mac = danteMac;
                config.cardIDs = cards;
            }
            config.status = status;
            config.holdSubscribers = holdSubscribers;
            config.silent = silent;
            if (! devoziModels.isEmpty())
                config.model = devoziModels[n % devoziModels.size()];
            if (! firstOnAddress)
                config.controlPort = config.updatePort = 0;
            devoziIDs.push_back (xidOfMac (config.mac));
            auto* device = devoziDevices.add (new XSimulatedDevoziDevice (config));
            if (fixedProject.isNotEmpty()
                && ! xholdFixedProject (*device, juce::File::getCurrentWorkingDirectory().getChildFile (fixedProject)))
                std::cerr << "cannot read the values of the fixed project " << fixedProject << "\n";
            if (! logFileBytes.isEmpty())
                device->XgetStore().XsetFile (C_runtimeLogPath, logFileBytes);
            using Fault = XSimulatedDevoziStore::XFault;
            if (dropAtChunk > 0)
                device->XgetStore().XaddFault (Fault::drop, QueltaDevoziCommandUploadFile, "/root/tmp/", dropAtChunk, 1);
            if (flipReadBack)
                device->XgetStore().XaddFault (Fault::corrupt, QueltaDevoziCommandDownloadFile, "/root/tmp/", 1, 1);
            if (loadFault == "verify")
                device->XgetStore().XaddFault (Fault::corrupt, QueltaDevoziCommandDownload, "/Dev/Schematic", 1, -1);
            else if (loadFault == "drop")
                device->XgetStore().XaddFault (Fault::drop, QueltaDevoziCommandUpload, "/Dev/Netlist", 1, -1);
            if (failOnce == "readback")
                device->XgetStore().XaddFault (Fault::corrupt, QueltaDevoziCommandDownload, "/Dev/Schematic", 1, 1);
            else if (failOnce == "drop")
                device->XgetStore().XaddFault (Fault::drop, QueltaDevoziCommandUpload, "/Dev/Netlist", 1, 1);
            // The file uploads this device has begun, for the pace's first one.
            auto uploads = std::make_shared<std::atomic<int>> (0);
            if (logSets || logReads || firmwarePace > 0)
                device->requestHandler = [n, logSets, logReads, firmwarePace, firmwarePaceFrom, uploads] (QueltaDevoziCommandID command,
                                                                               const std::vector<std::pair<juce::String, juce::MemoryBlock>>& segments,
                                                                               juce::MemoryBlock&)
                {
                    // Held or printed only: the device still answers the request itself.
                    if (command == QueltaDevoziCommandUploadFile && firmwarePace > 0)
                    {
                        if (! segments.empty() && xstartsUpload (segments.front().first))
                            ++*uploads;
                        if (uploads->load() >= firmwarePaceFrom)
                            juce::Thread::sleep (firmwarePace);
                    }
                    if (logReads && (command == QueltaDevoziCommandGet || command == QueltaDevoziCommandGetStr))
                        xlogReads (n, segments);
                    if (! logSets)
                        return false;
                    if (command == QueltaDevoziCommandSet || command == QueltaDevoziCommandSetStr)
                        xlogSets ("Set", n, segments);
                    else if (command == QueltaDevoziCommandSubscribe)
                        xlogSets ("Subscribe", n, segments);
                    else if (command == QueltaDevoziCommandUnsubscribe)
                        xlogSets ("Unsubscribe", n, segments);
                    else if (command == QueltaDevoziCommandUpload)
                        xlogUploads (n, segments);
                    return false;
                };
            if (device->XstartDevice())
                ++started;
            else
                std::cerr << "cannot start a Devozi device on " << config.address << " (is the address on lan0?)\n";
            if (controlPorts && config.model == "DEVOZI-CONTROL" && firstOnAddress)
            {
                // A control device speaks the Virentol protocol over TCP (its setup goes there):
                // the port answers as a Virentol device does, announcing nothing anyone hears.
                auto port = XSimulatedVirentolDevice::XquietConfig (address, config.lifetimeMs);
                std::memcpy (port.mac, config.mac, 6);
                port.model = config.model;
                port.name = config.name;
                auto control = std::make_unique<XSimulatedVirentolDevice> (port);
                if (control->XstartDevice())
                    controls[n] = std::move (control);
                else
                    std::cerr << "cannot open the Virentol port of the control device on " << address << "\n";
            }
        }
        else
        {
            XSimulatedVirentolDevice::XConfig config;
            config.address = address;
            config.speakTogether = speakTogether;
            config.lifetimeMs = seconds * 1000;
            config.mac[4] = (juce::uint8) ((macBase + n) >> 8);
            config.mac[5] = (juce::uint8) (macBase + n);
            config.name = "Simulated Virentol " + juce::String (macBase + n - devozi + 1);
            if (firmware.isNotEmpty())
                config.version = firmware;
            if (! virentolModels.isEmpty())
                config.model = virentolModels[(n - devozi) % virentolModels.size()];
            if (! firstOnAddress)
                config.tcpPort = config.requestPort = 0;
            config.silent = silent;
            auto* device = virentolDevices.add (new XSimulatedVirentolDevice (config));
            if (! designBytes.isEmpty())
            {
                const juce::MemoryBlock netlist (1024, true);
                device->store.XsetNetlist (netlist, XSimulatedVirentolStore::Xmd5 (netlist.getData(), netlist.getSize()));
                device->store.XsetSchematic (designBytes, XSimulatedVirentolStore::Xmd5 (designBytes.getData(), designBytes.getSize()));
            }
            if (dropAtChunk > 0)
                device->store.XdropAt (XVirentolCPUFirmwareLoadData, dropAtChunk);
            if (flipReadBack)
                device->store.XcorruptRead (XVirentolCPUFirmwareReadData);
            if (failOnce == "readback")
                device->store.XcorruptRead (XVirentolCPUNetlistReadData);
            else if (failOnce == "drop")
                device->store.XdropAt (XVirentolCPUNetlistLoadData, 1);
            if (dspWrites)
                device->dspWriteObserver = [device] (const juce::MemoryBlock& address, juce::int32 value)
                {
                    xsayDSPWrite (device->XgetDeviceID(), address, value);
                };
            if (device->XstartDevice())
                ++started;
            else
                std::cerr << "cannot start a Virentol device on " << config.address << " (is the address on lan0?)\n";
        }
    }
    // Serial adapters take the addresses after the other devices, one each.
    juce::OwnedArray<XSimulatedZU232Adapter> adapters;
    for (int k = 0; k < zu232; ++k)
    {
        const auto address = xaddressOf (firstHost, (devozi + virentol + perAddress - 1) / perAddress + k);
        const int n = devozi + virentol + k;
        const juce::uint8 mac[6] = { 0x02, 0x00, 0x5A, 0x32, (juce::uint8) ((macBase + n) >> 8), (juce::uint8) (macBase + n) };
        auto* adapter = adapters.add (new XSimulatedZU232Adapter (address, mac, seconds * 1000));
        if (adapter->XstartAdapter())
            ++started;
        else
            std::cerr << "cannot start a ZU232 adapter on " << address << " (is the address on lan0?)\n";
    }

    // Virentol devices answer a broadcast device information request by announcing their record
    // again; one socket hears the requests for all of them.
    XVirentolRequestResponder responder (virentolDevices);
    responder.deafToBroadcast = deafToBroadcast;
    if (! virentolDevices.isEmpty() && ! responder.XstartResponder())
        std::cerr << "cannot hear broadcast device information requests (UDP port 10002)\n";

    // The hostile host: forged records of real devices' MACs and made-up devices, from its own
    // address to the console's, bounded by the run's time.
    std::unique_ptr<XSimulatedForger> forger;
    std::vector<std::unique_ptr<XSimulatedForger>> moreFloodHosts;
    std::unique_ptr<XSimulatedDevoziDevice> impostor;
    std::unique_ptr<XSimulatedVirentolDevice> virentolImpostor;
    if (flood > 0 || ! forgedMacs.empty())
    {
        XSimulatedForger::XConfig config;
        config.address = "10.77.0." + juce::String (forgerHost);
        config.destination = "10.77.0." + juce::String (consoleHost);
        config.forgedMacs = forgedMacs;
        config.forgeVirentol = forgeFamily != "devozi";
        config.forgeDevozi = forgeFamily != "virentol";
        config.forgedName = forgeName;
        if (forgeModel.isNotEmpty() && config.forgeVirentol)
            config.forgedModel = forgeModel;
        if (forgeModel.isNotEmpty() && config.forgeDevozi)
            config.forgedDevoziModel = forgeModel;
        config.forgedControlPort = forgeControlPort;
        config.fakeIDs = flood;
        config.idsPerSecond = floodRate;
        config.lifetimeMs = seconds * 1000;
        if (config.forgeDevozi && forgeControlPort > 0 && ! forgedMacs.empty())
        {
            // Behind the claimed port, a device that answers as the first forged MAC, from the
            // forger's address, and says nothing of its own accord (the forger's heartbeats speak).
            XSimulatedDevoziDevice::XConfig answering;
            answering.address = config.address;
            answering.controlPort = forgeControlPort;
            answering.updatePort = 0;
            answering.lifetimeMs = seconds * 1000;
            std::memcpy (answering.mac, forgedMacs.front().data(), 6);
            answering.model = config.forgedDevoziModel;
            answering.name = forgeName;
            impostor = std::make_unique<XSimulatedDevoziDevice> (answering);
            impostor->paused = true;
            impostor->requestHandler = [] (QueltaDevoziCommandID command, const std::vector<std::pair<juce::String, juce::MemoryBlock>>&,
                                           juce::MemoryBlock&)
            {
                static std::mutex C_printLock;
                const std::lock_guard<std::mutex> guard (C_printLock);
                std::cout << "forger asked " << (int) command << " at " << (juce::int64) juce::Time::currentTimeMillis() << std::endl;
                return false;
            };
            if (! impostor->XstartDevice())
                std::cerr << "cannot open the forger's control port " << forgeControlPort << " on " << config.address << "\n";
        }
        if (config.forgeVirentol && forgeTCP && ! forgedMacs.empty())
        {
            // Behind the Virentol TCP port of the forger's address, a device that answers as the
            // first forged MAC and announces nothing anyone hears.
            auto answering = XSimulatedVirentolDevice::XquietConfig (config.address, seconds * 1000);
            std::memcpy (answering.mac, forgedMacs.front().data(), 6);
            answering.model = config.forgedModel;
            answering.name = forgeName;
            virentolImpostor = std::make_unique<XSimulatedVirentolDevice> (answering);
            virentolImpostor->cpuHandler = [] (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock&)
            {
                static std::mutex C_printLock;
                const std::lock_guard<std::mutex> guard (C_printLock);
                std::cout << "forger asked virentol " << (int) XVirentolCPUMessage::XgetCPUCommand (frame, size) << " at "
                          << (juce::int64) juce::Time::currentTimeMillis() << std::endl;
                return false;
            };
            if (! virentolImpostor->XstartDevice())
                std::cerr << "cannot open the forger's Virentol TCP port on " << config.address << "\n";
        }
        config.silentPorts = floodSilent;
        config.fakeVirentol = ! floodSilent;
        forger = std::make_unique<XSimulatedForger> (config);
        if (! forger->XstartForger())
            std::cerr << "cannot start the forger on " << config.address << " (is the address on lan0?)\n";
        else
            std::cout << "forger at " << config.address << ": " << forgedMacs.size() << " forged MACs, " << flood
                      << " made-up IDs at " << floodRate << " a second" << (floodSilent ? ", ports that never answer" : "") << std::endl;

        // More flooding hosts: made-up IDs only, each its own.
        for (int host = 1; host < floodHosts && flood > 0; ++host)
        {
            auto more = config;
            more.address = "10.77.0." + juce::String (forgerHost + host);
            more.forgedMacs.clear();
            more.fakeMacTag = (juce::uint8) host;
            moreFloodHosts.push_back (std::make_unique<XSimulatedForger> (more));
            if (! moreFloodHosts.back()->XstartForger())
                std::cerr << "cannot start the forger on " << more.address << " (is the address on lan0?)\n";
            else
                std::cout << "forger at " << more.address << ": " << flood << " made-up IDs at " << floodRate << " a second" << std::endl;
        }
    }

    std::cout << devozi << " Devozi, " << virentol << " Virentol and " << zu232 << " ZU232 devices announcing for " << seconds << " s ("
              << started << " started)" << std::endl;

    if (speakTogether != nullptr)
    {
        speakTogether->signal();
        std::cout << "the Virentol devices speak together" << std::endl;
    }

    std::unique_ptr<XStateWriter> state;
    if (stateFile.isNotEmpty())
        state = std::make_unique<XStateWriter> (juce::File::getCurrentWorkingDirectory().getChildFile (stateFile),
                                                devoziDevices, virentolDevices, adapters, controls);

    // The message loop carries the network tick that reaps idle connections; between its slices
    // a report asked for by SIGUSR1 is written.
    if (report.isNotEmpty())
        std::signal (SIGUSR1, xrequestReport);
    bool paused = false;
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) seconds * 1000u;
    int pushedLines = 0;
    std::vector<bool> heldDevozi ((size_t) devoziDevices.size()), heldVirentol ((size_t) virentolDevices.size());
    std::vector<int> askedDirectly ((size_t) virentolDevices.size());
    for (auto now = juce::Time::getMillisecondCounter(); now < end; now = juce::Time::getMillisecondCounter())
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) juce::jmin ((juce::uint32) 100, end - now));
        if (pushFile.isNotEmpty() && ! devoziDevices.isEmpty())
            pushedLines = xpushNewLines (juce::File::getCurrentWorkingDirectory().getChildFile (pushFile), *devoziDevices[0], pushedLines);
        if (silent)
        {
            // The first request each device holds unanswered, so that a test knows the peer is waiting.
            auto sayHeld = [] (const char* family, std::vector<bool>& said, int n, bool holds)
            {
                if (holds && ! said[(size_t) n])
                {
                    said[(size_t) n] = true;
                    std::cout << "holding " << family << " " << n << " unanswered" << std::endl;
                }
            };
            for (int n = 0; n < devoziDevices.size(); ++n)
                sayHeld ("devozi", heldDevozi, n, ! devoziDevices[n]->XgetRequests().empty());
            for (int n = 0; n < virentolDevices.size(); ++n)
                sayHeld ("virentol", heldVirentol, n, ! virentolDevices[n]->XgetRequests().empty());
        }
        for (int n = 0; n < virentolDevices.size(); ++n)
        {
            const int asked = virentolDevices[n]->directInfoRequests.load();
            if (asked != askedDirectly[(size_t) n])
            {
                askedDirectly[(size_t) n] = asked;
                std::cout << "virentol " << n << " asked directly, " << asked << " time(s)" << std::endl;
            }
        }
        if (C_pauseToggleRequested.exchange (false))
        {
            paused = ! paused;
            for (auto* device : devoziDevices)
                device->paused = paused;
            for (auto* device : virentolDevices)
                device->paused = paused;
            std::cout << (paused ? "devices paused" : "devices resumed") << std::endl;
        }
        if (C_reportRequested.exchange (false)
            && ! xwriteReport (juce::File::getCurrentWorkingDirectory().getChildFile (report), devoziDevices, devoziIDs, virentolDevices))
            std::cerr << "cannot write the report " << report << "\n";
    }

    state.reset();

    if (forger != nullptr)
    {
        std::cout << "forger sent " << forger->XgetFramesSent() << " frames" << std::endl;
        forger.reset();
    }
    moreFloodHosts.clear();
    impostor.reset();
    virentolImpostor.reset();
    responder.stopThread (XThreadStop::C_limitMs);
    devoziDevices.clear();
    controls.clear();
    virentolDevices.clear();
    adapters.clear();
    for (auto* server : { devoziWatch.get(), virentolWatch.get() })
    {
        if (server != nullptr)
        {
            server->XstopServer();
            server->stopThread (XThreadStop::C_limitMs);
        }
    }
    if (watch)
        std::cout << "heard " << watcher.frames.load() << " frames" << std::endl;
    devoziWatch.reset();
    virentolWatch.reset();
    XNetworkTimerManager::XdeleteInstance();
    XNetworkThreadCleanupManager::XdeleteInstance();
    return 0;
}
