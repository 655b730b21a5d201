#include <gtest/gtest.h>

#include "foundation/lookandfeel/XLookAndFeel.h"

#include "support/TestEnvironment.h"
#include "app/VOREvozezi.h"
#include "app/XAboutDialog.h"
#include "app/XConsoleNetwork.h"
#include "app/XZuvovazStartUpDialog.h"
#include "app/dialogs/project/XZuvovazLanguageSetupDialog.h"
#include "foundation/XOem.h"
#include "foundation/XVersion.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTextLanguage.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLiteral.h"
#include "model/identities/device/XDeviceListReadAhead.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/support/XScriptedMessageBox.h"
#include "network/services/X3rdPartyService.h"
#include "network/services/XDevoziService.h"
#include "network/services/XGenericDSPService.h"
#include "network/services/XIP232Service.h"
#include "network/services/XVirentolService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedRawPeer.h"
#include "network/virentol/XVirentolDSPWriteMessage.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/identities/device/XDevoziDeviceID.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <thread>

namespace
{
    /** Installs an interface list for event 1 for its lifetime. */
    struct XInterfaces
    {
        explicit XInterfaces (juce::StringArray list)
        {
            VOREvozezi::XsetInterfaceSource ([list] { return list; });
        }
        ~XInterfaces() { VOREvozezi::XsetInterfaceSource (nullptr); }
    };

    /** Runs start-up event 1 of a fresh console. */
    void xrunEvent1 (VOREvozezi& console)
    {
        XSystemSetting::XensureInitialized();
        console.startNetworkServices = false;
        XSystemSetting::C_Singleton.DISPLAY_STARTUP = false;
        console.XstartStartupEvents();
        ASSERT_EQ (console.XgetStartupEvent(), 1);
        console.timerCallback();
    }

    /** Starts the console's network without a device list: the Devozi and ZU232 services on
        ports of the system's choosing, the Virentol services on the ports given (0: any; the
        DSP broadcast port second). The ports that could not be opened. */
    juce::Array<int> xstartNetwork (XConsoleNetwork& network, XVirentolDeviceID& system,
                                    const std::array<int, 3>& virentolPorts = { 0, 0, 0 })
    {
        static_assert (XConsoleNetwork::C_dspBroadcastPortIndex == 1);
        std::copy (virentolPorts.begin(), virentolPorts.end(), network.virentolPorts);
        network.devoziPort = 0;
        network.zu232Port = 0;
        XDeviceListReadAhead noList (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no-such-folder/Devices.xml"));
        return network.XstartNetwork (&system, noList);
    }
}

TEST (ConsoleStartup, UsableAddressesDropLoopbackAnyMulticastAndRepeats)
{
    const juce::StringArray found { "127.0.0.1", "10.77.0.1", "0.0.0.0", "224.0.0.1", "239.1.2.3", "239.255.255.250",
                                    "223.255.255.255", "240.0.0.1", "192.168.1.20", "10.77.0.1" };

    EXPECT_EQ (VOREvozezi::XfilterUsableAddresses (found),
               juce::StringArray ({ "10.77.0.1", "223.255.255.255", "240.0.0.1", "192.168.1.20" }));
    EXPECT_TRUE (VOREvozezi::XfilterUsableAddresses ({ "127.0.0.1" }).isEmpty());
}

TEST (ConsoleStartup, InterfaceListsDecideBetweenNetworkOfflineAndQuitting)
{
    struct Case
    {
        const char* name;
        juce::StringArray interfaces;
        std::vector<bool> answers;       // to the offline question, then to the abort box
        size_t boxes;
        bool offline;
        int nextEvent;                   // 2 goes on, 0 quit (no application instance to ask)
        juce::String systemIP;
    };

    const Case cases[] = {
        { "none, go offline", {}, { true }, 1, true, 2, {} },
        { "loopback only, go offline", { "127.0.0.1" }, { true }, 1, true, 2, {} },
        { "none, decline", {}, { false, true }, 2, true, 0, {} },
        { "one LAN", { "127.0.0.1", "10.77.0.1" }, {}, 0, false, 2, "10.77.0.1" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HVTest::XScriptedMessageBox boxes;
        for (auto answer : c.answers)
            boxes.XqueueAnswer (answer);

        XInterfaces interfaces (c.interfaces);
        VOREvozezi console;
        xrunEvent1 (console);

        ASSERT_EQ (boxes.shown.size(), c.boxes);
        if (c.boxes >= 1)
        {
            EXPECT_EQ (boxes.shown[0].title, "Please Select");
            EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (230));
            EXPECT_EQ (boxes.shown[0].button1, "Yes");
            EXPECT_EQ (boxes.shown[0].button2, "No");
        }
        if (c.boxes == 2)
            EXPECT_EQ (boxes.shown[1].message, "No Network Interface detected. Abort Application.");

        EXPECT_EQ (XSystemSetting::C_Singleton.noNetworkInterface, c.offline);
        EXPECT_EQ (console.XgetStartupEvent(), c.nextEvent);

        if (c.nextEvent == 2)
        {
            auto* device = static_cast<XVirentolDeviceID*> (XSystemSetting::C_Singleton.systemDevice.get());
            ASSERT_NE (device, nullptr);
            if (c.systemIP.isNotEmpty())
                EXPECT_EQ (device->ipText, c.systemIP);
            EXPECT_EQ (XSystemSetting::C_Singleton.networkInterfaces,
                       VOREvozezi::XfilterUsableAddresses (c.interfaces));
        }
    }
}

TEST (ConsoleStartup, ExitWhileAnEventIsPendingQueuesNoSecondQuit)
{
    XInterfaces interfaces ({ "10.77.0.1" });
    VOREvozezi console;
    xrunEvent1 (console);
    ASSERT_EQ (console.XgetStartupEvent(), 2);

    console.perform (juce::ApplicationCommandTarget::InvocationInfo (XConsoleCommandTable::C_exitApplication));
    EXPECT_EQ (console.XgetStartupEvent(), 2);

    console.timerCallback();   // event 2: libraries, top bar, first view
    EXPECT_TRUE (console.XisStartupDone());
    EXPECT_EQ (console.XgetViewMode(), 0);
    EXPECT_EQ (console.XgetNetwork(), nullptr);

    console.perform (juce::ApplicationCommandTarget::InvocationInfo (XConsoleCommandTable::C_exitApplication));
    EXPECT_EQ (console.XgetStartupEvent(), 3);
    console.perform (juce::ApplicationCommandTarget::InvocationInfo (XConsoleCommandTable::C_exitApplication));
    EXPECT_EQ (console.XgetStartupEvent(), 3);

    EXPECT_FALSE (console.perform (juce::ApplicationCommandTarget::InvocationInfo (9999)));
    EXPECT_TRUE (console.perform (juce::ApplicationCommandTarget::InvocationInfo (XConsoleCommandTable::C_backupToSiteManager)));
}

TEST (ConsoleStartup, UnreadableSettingsAreToldOnceAfterTheStartUp)
{
    XInterfaces interfaces ({ "10.77.0.1" });
    HVTest::XScriptedMessageBox boxes;
    XSystemSetting::XensureInitialized();
    XSystemSetting::C_Singleton.damagedSettingsNotice = "The settings file could not be read (cut). It was kept as /x/Settings.xml.damaged.";

    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE (run);
        VOREvozezi console;
        xrunEvent1 (console);
        ASSERT_EQ (console.XgetStartupEvent(), 2);
        EXPECT_EQ (boxes.notices.size(), (size_t) run);   // not before the window has its first view
        console.timerCallback();
        ASSERT_TRUE (console.XisStartupDone());

        // The first start tells the user; a later one (the notice taken) stays quiet.
        ASSERT_EQ (boxes.notices.size(), 1u);
        EXPECT_TRUE (boxes.shown.empty());
        EXPECT_EQ (boxes.notices[0].title, "Application Information");
        EXPECT_TRUE (boxes.notices[0].message.contains ("/x/Settings.xml.damaged"));
    }

    EXPECT_TRUE (XSystemSetting::C_Singleton.damagedSettingsNotice.isEmpty());
}

TEST (ConsoleStartup, LayoutPutsTheTopBarControlsAtTheRightEnd)
{
    // Inside a document window with a menu bar, as the application builds it.
    XInterfaces interfaces ({ "10.77.0.1" });
    juce::DocumentWindow window ("w", juce::Colours::grey, 0, false);
    auto* console = new VOREvozezi();
    window.setContentOwned (console, false);
    window.setMenuBar (console);
    xrunEvent1 (*console);
    console->timerCallback();

    console->setSize (400, 300);
    auto* bar = window.getMenuBarComponent();
    ASSERT_NE (bar, nullptr);
    juce::Array<juce::Rectangle<int>> bounds;
    juce::TextButton* view = nullptr;
    for (auto* child : bar->getChildren())
    {
        bounds.add (child->getBounds());
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            view = button;
    }

    // The project view button as wide as its caption needs (at least 80), the project's name
    // 20 before it.
    ASSERT_NE (view, nullptr);
    const auto viewWidth = XLookAndFeel::XtextButtonWidth (*view, 22, 80);
    EXPECT_TRUE (bounds.contains ({ 399 - viewWidth, 1, viewWidth, 22 }));
    EXPECT_TRUE (bounds.contains ({ 179 - viewWidth, 1, 200, 22 }));
    window.setMenuBar (nullptr);
}

TEST (ConsoleNetwork, StartsEveryServiceAndStopsThemAllInTheShutdownOrder)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XresetConsoleServices();

    XVirentolDeviceID system;
    system.ipText = "10.77.0.1";
    HVTest::XScriptedMessageBox boxes;

    // One of the Virentol ports is taken by another program: only that port is reported.
    // (a plain socket without address reuse, as another program would hold it)
    const int taken = ::socket (AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE (taken, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_ANY);
    ASSERT_EQ (::bind (taken, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0);
    socklen_t length = sizeof (address);
    ASSERT_EQ (::getsockname (taken, reinterpret_cast<sockaddr*> (&address), &length), 0);
    const int takenPort = ntohs (address.sin_port);

    {
        XConsoleNetwork network;
        auto failed = xstartNetwork (network, system, { 0, takenPort, 0 });
        EXPECT_EQ (failed, juce::Array<int> ({ takenPort }));
        ASSERT_EQ (boxes.shown.size(), 1u);
        EXPECT_EQ (boxes.shown[0].title, "Warning Detected.");
        EXPECT_TRUE (boxes.shown[0].message.contains ("\n    " + juce::String (takenPort) + "\n"));
        EXPECT_TRUE (boxes.shown[0].message.startsWith (XLiteral::XgetText (116)));
        EXPECT_TRUE (boxes.shown[0].message.endsWith (XLiteral::XgetText (117)));

        EXPECT_TRUE (network.XisRunning());
        // The Virentol service loops; the services whose work is not built leave their loop at
        // once with a log line, so only their existence is checked.
        EXPECT_TRUE (XVirentolService::XgetInstance()->isThreadRunning());
        for (juce::Thread* service : { (juce::Thread*) XDevoziService::XgetInstance(), (juce::Thread*) XIP232Service::XgetInstance(),
                                       (juce::Thread*) X3rdPartyService::XgetInstance(), (juce::Thread*) XGenericDSPService::XgetInstance() })
            ASSERT_NE (service, nullptr);
        EXPECT_NE (XVirentolService::XgetInstance()->XgetTCPClient(), nullptr);
        EXPECT_EQ (network.XgetReplayedDevices(), 0);

        const auto started = juce::Time::getMillisecondCounter();
        network.XstopNetwork();
        EXPECT_LT (juce::Time::getMillisecondCounter() - started, HVTest::C_hangMilliseconds);
        EXPECT_FALSE (network.XisRunning());

        for (juce::Thread* service : { (juce::Thread*) XVirentolService::XgetInstance(), (juce::Thread*) XDevoziService::XgetInstance(),
                                       (juce::Thread*) XIP232Service::XgetInstance(), (juce::Thread*) X3rdPartyService::XgetInstance(),
                                       (juce::Thread*) XGenericDSPService::XgetInstance() })
            EXPECT_FALSE (service->isThreadRunning()) << service->getThreadName();
        EXPECT_EQ (XVirentolService::XgetInstance()->XgetTCPClient(), nullptr);

        network.XstopNetwork();   // a second stop changes nothing
    }

    ::close (taken);
    HVTest::XresetConsoleServices();
}

TEST (ConsoleNetwork, StartingAsksEveryVirentolDeviceForItsInformation)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XresetConsoleServices();

    XVirentolDeviceID system;
    system.ipText = "10.77.0.1";
    HVTest::XScriptedMessageBox boxes;

    juce::DatagramSocket listener (true);
    ASSERT_TRUE (listener.bindToPort (0));      // broadcasts reach only a socket bound to any address
    XVirentolService::XgetInstance()->udpPort = listener.getBoundPort();

    {
        XConsoleNetwork network;
        xstartNetwork (network, system);

        // The device-information request (CPU command 0x000E) leaves without any heartbeat.
        bool asked = false;
        juce::uint8 buffer[64] = {};
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;
        while (! asked && juce::Time::getMillisecondCounter() < deadline && listener.waitUntilReady (true, 500) >= 0)
            if (listener.read (buffer, 64, false) >= 26)
                asked = buffer[19] == 0x00 && buffer[20] == 0x0E;
        EXPECT_TRUE (asked);

        network.XstopNetwork();
    }

    HVTest::XresetConsoleServices();
}

TEST (ConsoleNetwork, DevoziControlAndUpdateConnectionsSendKeepAlives)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XresetConsoleServices();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.54"));
    XSimulatedDevoziDevice device (XSimulatedDevoziDevice::XquietConfig ("10.77.0.54", 60000));
    ASSERT_TRUE (device.XstartDevice());

    XVirentolDeviceID system;
    system.ipText = "10.77.0.1";
    HVTest::XScriptedMessageBox boxes;
    {
        XConsoleNetwork network;
        xstartNetwork (network, system);
        XDevoziService::XgetInstance()->keepAlivePort = device.XgetControlPort();

        XDevoziDeviceID identity;
        identity.deviceID = 0x0200DE000054ull;
        identity.ipText = "10.77.0.54";
        identity.controlPort = (juce::uint32) device.XgetControlPort();
        identity.updatePort = (juce::uint32) device.XgetUpdatePort();
        EXPECT_TRUE (XDevoziService::XsendDSPWrite (&identity, "/Dev/Gain", 3));
        XDevoziService::XgetInstance()->XreconnectRemoteDeviceUpdateConnection (&identity);

        // The first keep-alive goes out at once on each connection, the second 5 s later.
        EXPECT_TRUE (HVTest::XwaitFor ([&] { return device.XgetKeepAlivesOnControl() >= 2 && device.XgetKeepAlivesOnUpdate() >= 3; }, 20000))
            << device.XgetKeepAlivesOnControl() << " on control, " << device.XgetKeepAlivesOnUpdate() << " on update";
        network.XstopNetwork();
    }
    device.XstopDevice();
    HVTest::XresetConsoleServices();
}

TEST (ConsoleNetwork, StoppingGivesUpOnPeersThatAcceptAndNeverAnswer)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XresetConsoleServices();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.56"));
    XSimulatedRawPeer devoziPeer ("10.77.0.56", 60000), virentolPeer ("10.77.0.56", 60000);
    ASSERT_TRUE (devoziPeer.XstartPeer());
    ASSERT_TRUE (virentolPeer.XstartPeer());

    XVirentolDeviceID system;
    system.ipText = "10.77.0.1";
    HVTest::XScriptedMessageBox boxes;
    XConsoleNetwork network;
    xstartNetwork (network, system);
    XVirentolService::XgetInstance()->tcpPort = virentolPeer.XgetTCPPort();

    // One exchange of each family waits for its reply (55 s of silence each).
    XDevoziDeviceID devozi;
    devozi.deviceID = 0x0200DE000056ull;
    devozi.ipText = "10.77.0.56";
    devozi.controlPort = (juce::uint32) devoziPeer.XgetTCPPort();
    devozi.updatePort = (juce::uint32) devoziPeer.XgetTCPPort();
    XVirentolDeviceID virentol;
    virentol.ipText = "10.77.0.56";
    std::atomic<int> finished { 0 };
    std::thread devoziRequest ([&] { XDevoziService::XsendDSPWrite (&devozi, "/Dev/Gain", 3); ++finished; });
    std::thread virentolRequest ([&] { juce::String clock; XVirentolService::XgetInstance()->XreadDeviceRTClock (&virentol, clock); ++finished; });
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return ! devoziPeer.XgetReceived().empty() && ! virentolPeer.XgetReceived().empty(); }, 10000));
    juce::Thread::sleep (200);
    EXPECT_EQ (finished.load(), 0);

    const auto started = juce::Time::getMillisecondCounter();
    network.XstopNetwork();
    devoziRequest.join();
    virentolRequest.join();
    const auto took = juce::Time::getMillisecondCounter() - started;
    EXPECT_LT (took, 5000u);
    std::cerr << "stopped in " << took << " ms\n";
    EXPECT_EQ (finished.load(), 2);

    devoziPeer.XstopPeer();
    virentolPeer.XstopPeer();
    HVTest::XresetConsoleServices();
}

namespace
{
    /** Records the DSP values the Virentol service hands to its listeners, by value. */
    struct XRecordingDSPListener : XVirentolDSPServiceListener
    {
        void XDSPVirentolDataUpdated (juce::uint64 deviceID, XDSPQueltaParameterID*, int value) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            values.push_back ({ deviceID, value });
        }
        void XDSPQueryInterestedInDevice (juce::uint64, bool&) override {}

        bool XhasValue (int value)
        {
            const std::lock_guard<std::mutex> g (mutex);
            return std::any_of (values.begin(), values.end(), [value] (auto& v) { return v.second == value; });
        }

        std::mutex mutex;
        std::vector<std::pair<juce::uint64, int>> values;
    };

    /** A DSP value broadcast of one parameter, as a Virentol device sends it. */
    juce::MemoryBlock xdspWriteFrame (const juce::uint8* sourceMac, int value)
    {
        XDSPQueltaParameterID parameter;
        parameter.XsetModuleDefinitionName ("GAIN");
        parameter.XsetModulePermID (12);
        XVirentolDSPWriteMessage write;
        write.XinitializeMessage (nullptr, nullptr, 0);
        write.XgetEntry()->XloadDSPParameter (&parameter);
        write.XgetEntry()->XsetValue (value);
        write.XsetSourceID (sourceMac);
        write.XsetBroadcastDestination();
        write.XsetTransport (XVirentolMessage::C_transportUDP);
        write.XupdateMessageLengthAndCRC();
        return juce::MemoryBlock (write.XgetBuffer(), write.XgetFrameSize());
    }

    /** A UDP port that nothing holds right now (the servers reuse ports, so a port that was
        just probed binds again). */
    int xfreeUDPPort()
    {
        juce::DatagramSocket probe (false);
        return probe.bindToPort (0) ? probe.getBoundPort() : -1;
    }
}

TEST (ConsoleNetwork, DSPBroadcastsReachTheServiceOnlyFromDevicesSomebodyListensTo)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XresetConsoleServices();

    XVirentolDeviceID system;
    system.ipText = "10.77.0.1";
    HVTest::XScriptedMessageBox boxes;

    const juce::uint8 listenedTo[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x61 };
    const juce::uint8 nobodysDevice[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x62 };
    const juce::uint64 listenedToID = 0x0200EE000061ull;
    const int requestPort = xfreeUDPPort(), broadcastPort = xfreeUDPPort();
    ASSERT_TRUE (requestPort > 0 && broadcastPort > 0 && requestPort != broadcastPort);

    XRecordingDSPListener listener;
    {
        XConsoleNetwork network;
        ASSERT_TRUE (xstartNetwork (network, system, { requestPort, broadcastPort, 0 }).isEmpty());

        auto* service = XVirentolService::XgetInstance();
        service->XaddDSPServiceListener (&listener);
        service->XaddInterestedDSPBroadcastDeviceID (listenedToID);

        juce::DatagramSocket device (false);
        auto send = [&device] (const juce::MemoryBlock& frame, int port)
        {
            return device.write ("127.0.0.1", port, frame.getData(), (int) frame.getSize()) == (int) frame.getSize();
        };

        // On the broadcast port: the other device's value first, then the listened-to one's.
        ASSERT_TRUE (send (xdspWriteFrame (nobodysDevice, 22), broadcastPort));
        ASSERT_TRUE (send (xdspWriteFrame (listenedTo, 11), broadcastPort));
        EXPECT_TRUE (HVTest::XwaitFor ([&] { return listener.XhasValue (11); }, 10000));

        // The same device's value on the request port is not filtered.
        ASSERT_TRUE (send (xdspWriteFrame (nobodysDevice, 33), requestPort));
        EXPECT_TRUE (HVTest::XwaitFor ([&] { return listener.XhasValue (33); }, 10000));
        juce::Thread::sleep (200);

        {
            const std::lock_guard<std::mutex> g (listener.mutex);
            EXPECT_EQ (listener.values, (std::vector<std::pair<juce::uint64, int>> { { listenedToID, 11 }, { 0x0200EE000062ull, 33 } }));
        }

        network.XstopNetwork();
        service->XremoveDSPServiceListener (&listener);
        service->XremoveInterestedDSPBroadcastDeviceID (listenedToID);
    }

    HVTest::XresetConsoleServices();
}

TEST (ConsoleNetwork, PortFailureTextListsEachPortOnItsOwnLine)
{
    auto text = XConsoleNetwork::XbuildPortFailureText ({ 10002, 10006, 10003 });
    EXPECT_EQ (text, XLiteral::XgetText (116) + "    10002\n    10006\n    10003\n" + XLiteral::XgetText (117));
}

TEST (ConsoleStartup, TheStartupDialogsResultChoosesTheFirstViewOrQuits)
{
    XInterfaces interfaces ({ "10.77.0.1" });

    struct Shown { juce::Component* content; juce::String title; bool resizable; bool escape; int type; };
    std::vector<Shown> shown;
    XModalDialog::XsetPresenter ([&] (juce::Component* c, const juce::String& t, bool r, bool e, int type)
                                 { shown.push_back ({ c, t, r, e, type }); });

    struct Case { int result; int nextEvent; int choice; };
    const Case cases[] = { { 1, 2, 2 }, { 2, 2, 3 }, { 3, 2, 0 }, { 0, 2, 0 }, { 4, 2, 1 }, { 7, 0, -1 }, { -1, 0, -1 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.result);
        shown.clear();
        XModalDialog::C_callbackListener.clear();
        VOREvozezi console;
        XSystemSetting::XensureInitialized();
        console.startNetworkServices = false;
        XSystemSetting::C_Singleton.DISPLAY_STARTUP = true;
        console.XstartStartupEvents();
        console.timerCallback();

        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].content, XZuvovazStartUpDialog::XgetInstance());
        EXPECT_EQ (shown[0].title, "Dadazadu Application Startup");
        EXPECT_TRUE (shown[0].resizable);
        EXPECT_FALSE (shown[0].escape);
        EXPECT_EQ (shown[0].type, 3);
        EXPECT_EQ (console.XgetStartupEvent(), 0);   // waiting for the dialog, no timer
        EXPECT_TRUE (XModalDialog::C_callbackListener.contains (&console));

        XModalDialog::XdialogExitCallback (c.result, 3);
        EXPECT_FALSE (XModalDialog::C_callbackListener.contains (&console));
        EXPECT_EQ (console.XgetStartupEvent(), c.nextEvent);
        if (c.choice >= 0)
            EXPECT_EQ (console.XgetStartChoice(), c.choice);
    }

    // A waiting project skips the dialog.
    shown.clear();
    {
        VOREvozezi console;
        console.startNetworkServices = false;
        XSystemSetting::C_Singleton.DISPLAY_STARTUP = true;
        console.XsetWaitingProjectPath ("/tmp/x.pjxml");
        console.XstartStartupEvents();
        console.timerCallback();
        EXPECT_TRUE (shown.empty());
        EXPECT_EQ (console.XgetStartupEvent(), 2);
    }

    XModalDialog::XsetPresenter (nullptr);
}

TEST (ConsoleStartup, TheRegionThenLanguageChainStoresTheChoicesAndStartsAgain)
{
    XInterfaces interfaces ({ "10.77.0.1" });
    const auto savedBrand = XOem::C_CurrentOEM;
    XOem::C_CurrentOEM = (QueltaOemID) 0;
    XSystemSetting::XensureInitialized();
    auto& settings = XSystemSetting::C_Singleton;
    const auto folder = HVTest::XmakeScratchFolder ("language-chain");
    settings.applicationDataFolder = folder.getFullPathName();
    settings.REGION = 1;
    settings.LANGUAGE = 0;

    struct Shown { juce::Component* content; juce::String title; bool escape; int type; };
    std::vector<Shown> shown;
    XModalDialog::XsetPresenter ([&] (juce::Component* c, const juce::String& t, bool, bool e, int type)
                                 { shown.push_back ({ c, t, e, type }); });
    XModalDialog::C_callbackListener.clear();

    {
        VOREvozezi console;
        console.startNetworkServices = false;

        // An empty region list stores nothing and leads to the language question.
        XModalDialog::XaddDialogResultListener (&console);
        XModalDialog::XdialogExitCallback (-1, 1);
        EXPECT_EQ (settings.REGION, 1);
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].content, XZuvovazLanguageSetupDialog::XgetInstance());
        EXPECT_EQ (shown[0].title, "Language Setup");
        EXPECT_FALSE (shown[0].escape);
        EXPECT_EQ (shown[0].type, 2);
        EXPECT_EQ (XZuvovazLanguageSetupDialog::XgetInstance()->choiceBox.getNumItems(), 6);

        // French is item ID 6: LANGUAGE 5, saved and applied at once, then start-up event 1.
        XZuvovazLanguageSetupDialog::XgetInstance()->choiceBox.setSelectedId (6, juce::dontSendNotification);
        XModalDialog::XdialogExitCallback (5, 2);
        EXPECT_EQ (settings.LANGUAGE, 5);
        EXPECT_EQ (XLabelText::C_CurrentLanguage, 5);
        EXPECT_TRUE (folder.getChildFile ("Settings.xml").loadFileAsString().contains ("LANGUAGE=\"5\""));
        EXPECT_EQ (console.XgetStartupEvent(), 1);
        EXPECT_EQ (console.XgetStartChoice(), 0);
    }

    XTextLanguage::XsetCurrentLanguage (0);
    XModalDialog::XsetPresenter (nullptr);
    XModalDialog::C_callbackListener.clear();
    XOem::C_CurrentOEM = savedBrand;
    XSystemSetting::XsingletonInitialization();
}

TEST (StartUpDialog, ButtonsSaveTheDisplayChoiceAndLogosFitTheirBox)
{
    XSystemSetting::XensureInitialized();
    auto* dialog = XZuvovazStartUpDialog::XgetInstance();
    EXPECT_EQ (dialog, XZuvovazStartUpDialog::XgetInstance());

    const std::pair<bool, int> clicks[] = { { false, 0 }, { true, 4 }, { false, 2 } };
    for (auto& [ticked, index] : clicks)
    {
        XSystemSetting::C_Singleton.DISPLAY_STARTUP = ticked;
        dialog->XgetDoNotShowToggle().setToggleState (ticked, juce::dontSendNotification);
        dialog->XgetChoiceButton (index)->triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (XSystemSetting::C_Singleton.DISPLAY_STARTUP, ! ticked);
        EXPECT_EQ (dialog->XgetLastResult(), index == 4 ? -1 : index + 1);

        // The choice is on disk at once, not only when something else saves the settings later.
        const auto stored = juce::parseXML (XSystemSetting::XgetApplicationDataFolder().getChildFile ("Settings.xml"));
        ASSERT_NE (stored, nullptr);
        const auto* settings = stored->getChildByName ("SYSTEM_SETTINGS");
        ASSERT_NE (settings, nullptr);
        EXPECT_EQ (settings->getStringAttribute ("DISPLAY_STARTUP"), ticked ? "FALSE" : "TRUE") << "button " << index;
    }

    EXPECT_EQ (XZuvovazStartUpDialog::XfitLogo (300, 60), juce::Rectangle<int> (50, 20, 150, 30));
    EXPECT_EQ (XZuvovazStartUpDialog::XfitLogo (100, 100), juce::Rectangle<int> (50, 20, 50, 50));
    EXPECT_EQ (XZuvovazStartUpDialog::XfitLogo (400, 400), juce::Rectangle<int> (50, 20, 50, 50));
    EXPECT_TRUE (XZuvovazStartUpDialog::XfitLogo (0, 10).isEmpty());

    XZuvovazStartUpDialog::XdeleteInstance();
    EXPECT_EQ (XZuvovazStartUpDialog::C_Singleton, nullptr);
}

TEST (AboutDialog, LayoutWithAndWithoutALogo)
{
    auto* dialog = XAboutDialog::XgetInstance();
    auto* screen = XAboutDialog::C_aboutScreen;
    ASSERT_NE (screen, nullptr);

    // No logo: 85 pixels of content centred in the visible area.
    screen->XsetLogoSize (0, 0);
    screen->XupdateContentSize (250, 250);
    EXPECT_EQ (screen->XgetTopOffset(), (250 - 85) / 2);
    EXPECT_EQ (screen->XgetTitle().getBounds(), juce::Rectangle<int> (10, screen->XgetTopOffset() + 20, 230, 25));
    EXPECT_EQ (screen->XgetNotice().getBounds(), juce::Rectangle<int> (10, screen->XgetTopOffset() + 55, 230, 20));

    // A logo twice as wide as high in a 250-pixel screen: 230 x 115.
    screen->XsetLogoSize (400, 200);
    EXPECT_EQ (screen->XgetScaledLogoHeight (250), 115);
    screen->XupdateContentSize (250, 100);   // taller than the area: no offset, scrolls
    EXPECT_EQ (screen->XgetTopOffset(), 0);
    EXPECT_EQ (screen->getHeight(), 85 + 115);

    // Wide dialogs keep the boxes 270 wide and centred.
    screen->XsetLogoSize (0, 0);
    screen->XupdateContentSize (500, 100);
    EXPECT_EQ (screen->XgetTitle().getBounds().getWidth(), 270);
    EXPECT_EQ (screen->XgetTitle().getX(), 115);

    // The screen scrolls in the program's scroll window (12-pixel bars).
    auto* scroll = screen->findParentComponentOfClass<XScrollWindow>();
    ASSERT_NE (scroll, nullptr);
    EXPECT_EQ (scroll->getParentComponent(), dialog);
    EXPECT_EQ (scroll->getScrollBarThickness(), 12);

    XAboutDialog::XdeleteInstance();
    EXPECT_EQ (XAboutDialog::C_aboutScreen, nullptr);
}

TEST (AboutDialog, TheAboutCommandShowsTheBrandsNameAndVersionUnderTheTitleAbout)
{
    struct Shown { juce::Component* content; juce::String title; bool resizable; bool escape; int type; };
    std::vector<Shown> shown;
    XModalDialog::XsetPresenter ([&] (juce::Component* c, const juce::String& t, bool r, bool e, int type)
                                 { shown.push_back ({ c, t, r, e, type }); });
    {
        XInterfaces interfaces ({ "10.77.0.1" });
        VOREvozezi console;
        xrunEvent1 (console);
        ASSERT_EQ (console.XgetStartupEvent(), 2);
        console.timerCallback();   // event 2 fills the about screen once
        ASSERT_TRUE (console.XisStartupDone());
        shown.clear();

        juce::ApplicationCommandTarget::InvocationInfo about (XConsoleCommandTable::C_about);
        ASSERT_TRUE (console.perform (about));

        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].content, XAboutDialog::XgetInstance());
        EXPECT_EQ (shown[0].title, XLabelText::XgetText (204));
        EXPECT_EQ (shown[0].title, "About");
        EXPECT_TRUE (shown[0].resizable);
        EXPECT_FALSE (shown[0].escape);
        EXPECT_EQ (shown[0].type, 0);   // no result is reported

        ASSERT_NE (XAboutDialog::C_aboutScreen, nullptr);
        EXPECT_EQ (XAboutDialog::C_aboutScreen->XgetTitle().getText(),
                   XOem::C_oemLiteral[XOem::C_CurrentOEM] + " " + XVersion::C_applicationVersion);
    }
    XModalDialog::XsetPresenter (nullptr);
}
