#include "support/TestEnvironment.h"
#include "XProxyTestSupport.h"
#include "network/support/XFastSerialClock.h"
#include "network/support/XSimulatedSerialBoard.h"

#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/proxy/XDevoziPanelDeviceProxy.h"
#include "network/proxy/XProxyClock.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"
#include "support/XFirmwareFixtures.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace HVTest;

namespace
{
    using Kind = XSimulatedSerialBoard::Kind;
    using Options = XSimulatedSerialBoard::Options;

    class XActionRecorder : public juce::ActionListener
    {
    public:
        void actionListenerCallback (const juce::String& text) override     { texts.add (text); }
        juce::StringArray texts;
    };

    juce::MemoryBlock xerased (size_t size)
    {
        juce::MemoryBlock block (size);
        block.fillWith (0xFF);
        return block;
    }

    // A recovery file of the recovery type holding the payload, loaded as the physical device
    // loads it, with the serial port named.
    XDevoziRecoveryFirmware::Ptr xrecoveryImage (int type, const juce::MemoryBlock& payload, const juce::String& port)
    {
        juce::TemporaryFile file (".rcv");
        XDevoziRecoveryFirmware::Ptr image (new XDevoziRecoveryFirmware ((QueltaDevoziRecoveryType) type));

        if (! HVFirmwareFixtures::XwriteFile (file.getFile(), HVFirmwareFixtures::XmakeRecoveryFile (0x1234, payload))
            || ! image->XloadDataFromFirmwareFile (QueltaFirmwareTypeDevoziXfw, file.getFile()))
            return nullptr;

        image->XsetSerialPortName (port);
        return image;
    }

    bool xcontains (const juce::MemoryBlock& haystack, const juce::MemoryBlock& needle)
    {
        return haystack.toString().isNotEmpty() && haystack.getSize() >= needle.getSize()
               && std::search ((const char*) haystack.getData(), (const char*) haystack.getData() + haystack.getSize(),
                               (const char*) needle.getData(), (const char*) needle.getData() + needle.getSize())
                      != (const char*) haystack.getData() + haystack.getSize();
    }

    bool xstartsWith (const juce::MemoryBlock& data, std::initializer_list<juce::uint8> prefix)
    {
        return data.getSize() >= prefix.size() && std::memcmp (data.getData(), prefix.begin(), prefix.size()) == 0;
    }

    // Every status text a run shows, in order (the run's thread sets them).
    class XStatusRecordingProxy : public XDevoziDeviceProxy
    {
    public:
        using XDevoziDeviceProxy::XDevoziDeviceProxy;

        void XsetUSBStatusText (const juce::String& text) override
        {
            {
                const std::lock_guard<std::mutex> scope (textLock);
                texts.add (text);
                events.add ("text " + text);
            }
            XDevoziDeviceProxy::XsetUSBStatusText (text);
        }

        void XsetUSBProgress (double progress) override
        {
            {
                const std::lock_guard<std::mutex> scope (textLock);
                events.add ("progress " + juce::String (progress));
            }
            XDevoziDeviceProxy::XsetUSBProgress (progress);
        }

        juce::StringArray XgetTexts() const
        {
            const std::lock_guard<std::mutex> scope (textLock);
            return texts;
        }

        /** Texts ("text ...") and progress values ("progress ...") in the order they were set. */
        juce::StringArray XgetEvents() const
        {
            const std::lock_guard<std::mutex> scope (textLock);
            return events;
        }

    private:
        mutable std::mutex textLock;
        juce::StringArray texts, events;
    };

    class XDevoziUSBRecoveryTest : public XProxyFixture
    {
    protected:
        template <typename Proxy = XDevoziDeviceProxy>
        juce::ReferenceCountedObjectPtr<Proxy> XmakeProxy()
        {
            juce::ReferenceCountedObjectPtr<Proxy> proxy (new Proxy (XmakeDevozi (77).release()));
            proxy->XsetClock (&clock);
            proxy->addActionListener (&recorder);
            return proxy;
        }

        // The announcements ("l" progress, "m" success, "n" failure) as one text, repeats folded.
        juce::String Xannouncements()
        {
            XpumpMessages (50);
            juce::String folded;

            for (const auto& t : recorder.texts)
                if (! folded.endsWith (t))
                    folded += t;

            return folded;
        }

        // The CPU board's flash image: erased except block 1 (one byte) and block 2049 - 1
        // (full of data).
        static juce::MemoryBlock XcpuImage()
        {
            auto image = xerased (XDevoziDeviceProxy::C_flashImageSize);
            image[16384 + 77] = 0x12;

            for (int i = 0; i < 16384; ++i)
                image[(size_t) 2047 * 16384 + (size_t) i] = (char) (i * 7);

            return image;
        }

        XFastSerialClock clock;
        XActionRecorder recorder;
    };
}

TEST_F (XDevoziUSBRecoveryTest, TheCPUBoardTakesTheProgramAndTheWholeFlash)
{
    clock.speedUp = 5;
    const juce::MemoryBlock program ("PROGRAM1", 8);
    const auto image = XcpuImage();
    Options options;
    options.programLength = 8;
    XSimulatedSerialBoard board (Kind::cpuBoard, options);
    ASSERT_TRUE (board.XisReady());
    auto proxy = XmakeProxy();

    EXPECT_TRUE (proxy->xprocessDevoziUSBDSPFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) program.getData(), 8,
                                                             (const juce::uint8*) image.getData(), (juce::uint32) image.getSize()))
        << proxy->XgetUSBStatusText();

    ASSERT_TRUE (board.XwaitUntilDone ((int) HVTest::C_hangMilliseconds));
    const auto flash = board.XgetFlash();
    EXPECT_EQ (flash.getSize(), 8 + image.getSize());
    EXPECT_EQ (std::memcmp (flash.getData(), "PROGRAM1", 8), 0);
    EXPECT_EQ (std::memcmp ((const char*) flash.getData() + 8, image.getData(), image.getSize()), 0);

    const auto received = board.XgetReceived();
    EXPECT_TRUE (xstartsWith (received, { 0x07, 0x01, 0x06 }));
    EXPECT_TRUE (xcontains (received, juce::MemoryBlock ("\x02\x50\x20\x03", 4)));
    EXPECT_TRUE (xcontains (received, juce::MemoryBlock ("\r\r\r\r\rrun rcvboot\r", 17)));

    // Block 1 differs from erased flash in one byte: marker, data, CRC-32 most significant first.
    const auto* block1 = (const juce::uint8*) image.getData() + 16384;
    const auto crc = ~XUtility::XcalculateCRC32 (0xFFFFFFFF, block1, 16384);
    juce::MemoryBlock frame;
    frame.append ("\x01", 1);
    frame.append (block1, 16384);
    const juce::uint8 crcBytes[] = { (juce::uint8) (crc >> 24), (juce::uint8) (crc >> 16), (juce::uint8) (crc >> 8), (juce::uint8) crc };
    frame.append (crcBytes, 4);
    EXPECT_TRUE (xcontains (received, frame));

    // The blocks go at 460,800 bit/s; the connection is opened anew after block 99.
    EXPECT_EQ (board.XgetSpeedAtBlock (0), 460800);
    EXPECT_EQ (board.XgetSpeedAtBlock (100), 460800);

    EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (253));
    EXPECT_EQ (proxy->XgetUSBProgress(), 1.0);
    EXPECT_EQ (Xannouncements(), "lm");
}

// The CPU board's line is opened anew at 460,800 bit/s each time 100 blocks have been acknowledged,
// the first time after block 99, before block 100 goes out; after the 2,048th acknowledgement
// the progress drops back to 0 with message 308 and the line goes back to 57,600 bit/s.
TEST_F (XDevoziUSBRecoveryTest, TheCPUBoardLineIsOpenedAnewEveryHundredBlocksAndTheEndDropsToZero)
{
    clock.speedUp = 5;
    const juce::MemoryBlock program ("PROGRAM1", 8);
    const auto image = XcpuImage();
    Options options;
    options.programLength = 8;
    options.holdAckAtBlock = 100;
    XSimulatedSerialBoard board (Kind::cpuBoard, options);
    ASSERT_TRUE (board.XisReady());
    auto proxy = XmakeProxy<XStatusRecordingProxy>();
    auto opensAt = [this] (int speed) { return log->Xcount (" open at " + juce::String (speed) + " bit/s"); };

    std::atomic<bool> result { false };
    std::thread run ([&] { result = proxy->xprocessDevoziUSBDSPFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) program.getData(), 8,
                                                                               (const juce::uint8*) image.getData(), (juce::uint32) image.getSize()); });

    const auto end = juce::Time::getMillisecondCounter() + 120000;   // a hang guard only
    while (! board.XisHoldingAck() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (1);

    EXPECT_TRUE (board.XisHoldingAck()) << proxy->XgetUSBStatusText();
    // Block 100 went out on a line opened anew after block 99's acknowledgement.
    EXPECT_EQ (opensAt (460800), 2) << "the boot stage's opening and the one after block 99";
    board.XreleaseAck();
    run.join();
    ASSERT_TRUE (result.load()) << proxy->XgetUSBStatusText();

    // The boot stage's opening and one after each 100th block (100, 200, ..., 2,000).
    EXPECT_EQ (opensAt (460800), 21);
    EXPECT_EQ (opensAt (57600), 2);

    // The end of the run: the last block's progress, then 308 with 0 while the device reboots,
    // then success.
    const auto events = proxy->XgetEvents();
    const auto tail = events.joinIntoString ("|", juce::jmax (0, events.size() - 6), 6);
    EXPECT_EQ (tail, "text " + XLiteral::XgetText (252) + "|progress " + juce::String (2047.0 / 2048.0) + "|text " + XLiteral::XgetText (308)
                         + "|progress 0|text " + XLiteral::XgetText (253) + "|progress 1");
}

TEST_F (XDevoziUSBRecoveryTest, CPUBoardFaultsEndWithTheirTextAndN)
{
    struct Case { const char* what; Options options; int message; };
    Options refused, lone, writeError, crcError, silent, eraseRefused, secondID;
    refused.refuseBootID = true;
    lone.loneBootIDByte = true;
    writeError.writeErrorAtBlock = 3;
    crcError.crcErrorAtBlock = 2;
    silent.silent = true;
    eraseRefused.eraseFails = true;

    const Case cases[] = {
        { "boot ID refused", refused, 301 },
        { "a lone boot-ID byte", lone, 301 },
        { "write error at block 3", writeError, 309 },
        { "CRC error at block 2", crcError, 310 },
        { "no answer at all", silent, 248 },
        { "boot ID refused by the loader", eraseRefused, 301 },
    };

    const juce::MemoryBlock program ("ABCD", 4);
    const auto image = XcpuImage();

    for (auto c : cases)
    {
        c.options.programLength = 4;
        XSimulatedSerialBoard board (Kind::cpuBoard, c.options);
        auto proxy = XmakeProxy();
        recorder.texts.clear();

        EXPECT_FALSE (proxy->xprocessDevoziUSBDSPFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) program.getData(), 4,
                                                                  (const juce::uint8*) image.getData(), (juce::uint32) image.getSize())) << c.what;
        EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (c.message)) << c.what;
        EXPECT_EQ (proxy->XgetUSBProgress(), 0.0) << c.what;
        EXPECT_TRUE (Xannouncements().endsWith ("n")) << c.what;
    }
}

TEST_F (XDevoziUSBRecoveryTest, BootID2150IsTakenLike2050)
{
    Options options;
    options.programLength = 4;
    options.bootID1 = 0x21;
    XSimulatedSerialBoard board (Kind::cpuBoard, options);
    auto proxy = XmakeProxy();
    const auto image = xerased (XDevoziDeviceProxy::C_flashImageSize);

    EXPECT_TRUE (proxy->xprocessDevoziUSBDSPFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) "ABCD", 4,
                                                             (const juce::uint8*) image.getData(), (juce::uint32) image.getSize()));
    EXPECT_TRUE (board.XwaitUntilDone ((int) HVTest::C_hangMilliseconds));
}

TEST_F (XDevoziUSBRecoveryTest, ImagesThatCannotBeSentWholeAreRefusedBeforeThePortOpens)
{
    auto proxy = XmakeProxy();
    const auto image = xerased (XDevoziDeviceProxy::C_flashImageSize + 1);
    const auto* bytes = (const juce::uint8*) image.getData();
    XSimulatedSerialBoard board (Kind::cpuBoard, {});
    const auto port = board.XgetPortPath();

    EXPECT_FALSE (proxy->xprocessDevoziUSBDSPFirmwareUpgrade (port, bytes, 4, bytes, XDevoziDeviceProxy::C_flashImageSize - 1));
    EXPECT_FALSE (proxy->xprocessDevoziUSBDSPFirmwareUpgrade (port, bytes, 4, bytes, XDevoziDeviceProxy::C_flashImageSize + 1));
    EXPECT_FALSE (proxy->xprocessDevoziUSBDSPFirmwareUpgrade (port, bytes, 10, bytes, XDevoziDeviceProxy::C_flashImageSize));
    EXPECT_FALSE (proxy->xprocessDevoziUSBDSPFirmwareUpgrade (port, bytes, 0, bytes, XDevoziDeviceProxy::C_flashImageSize));
    EXPECT_FALSE (proxy->xprocessDevoziUSBMainIOFirmwareUpgrade (2, port, bytes, 4351, 1, 2));
    EXPECT_FALSE (proxy->xprocessOrlinaUSBFirmwareUpgrade (port, bytes, XDevoziDeviceProxy::C_flashImageSize - 1));
    EXPECT_FALSE (proxy->xbootDeviceIntoRecoveryMode (port, 5));
    EXPECT_FALSE (proxy->xbootDeviceIntoRecoveryMode (port, 9));

    juce::Thread::sleep (50);
    EXPECT_EQ (board.XgetReceived().getSize(), 0u) << "no routine opened the port";
    EXPECT_EQ (Xannouncements(), "");
}

TEST_F (XDevoziUSBRecoveryTest, APortThatDoesNotOpenGives303AndN)
{
    auto proxy = XmakeProxy();
    const auto image = xerased (XDevoziDeviceProxy::C_flashImageSize);

    EXPECT_FALSE (proxy->xprocessOrlinaUSBFirmwareUpgrade ("/nonexistent/ttySIM", (const juce::uint8*) image.getData(),
                                                           (juce::uint32) image.getSize()));
    EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (303));
    EXPECT_EQ (Xannouncements(), "n");
}

TEST_F (XDevoziUSBRecoveryTest, TheMainBoardSendsNRecordsAndTheNextRequestEndsTheRun)
{
    juce::MemoryBlock image (256 + 3 * 4096);

    for (size_t i = 0; i < image.getSize(); ++i)
        image[i] = (char) (i * 13 + 1);

    Options options;
    options.recordCount = 3;
    options.bootID1 = 0x60;
    options.bootID2 = 0x24;
    XSimulatedSerialBoard board (Kind::mainBoard, options);
    auto proxy = XmakeProxy();

    EXPECT_TRUE (proxy->xprocessDevoziUSBMainIOFirmwareUpgrade (2, board.XgetPortPath(), (const juce::uint8*) image.getData(),
                                                                (juce::uint32) image.getSize(), 0x60, 0x24));
    EXPECT_TRUE (xstartsWith (board.XgetReceived(), { 0x05, 0x03, 0x08 }));
    EXPECT_EQ (board.XgetBlocksTaken(), 3);
    const auto flash = board.XgetFlash();
    ASSERT_EQ (flash.getSize(), 3u * 4098u);
    EXPECT_EQ (std::memcmp (flash.getData(), image.getData(), flash.getSize()), 0);
    EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (253));
}

TEST_F (XDevoziUSBRecoveryTest, BoardCommandsAndFaults)
{
    juce::MemoryBlock image (256 + 4 * 4096);
    image.fillWith (0x33);

    struct Case { const char* what; Kind kind; int type; Options options; std::initializer_list<juce::uint8> golden; int message; bool ok; };
    Options io, front, writeError, crcError, wrongID, split;
    io.recordCount = front.recordCount = writeError.recordCount = crcError.recordCount = wrongID.recordCount = split.recordCount = 4;
    split.splitFrames = true;       // every answer arrives a byte at a time, over several cycles
    io.bootID1 = front.bootID1 = 0xB1;
    io.bootID2 = front.bootID2 = 0xB2;
    writeError.writeErrorAtBlock = 1;
    crcError.crcErrorAtBlock = 2;
    wrongID.refuseBootID = true;

    const Case cases[] = {
        { "I/O board", Kind::ioBoard, 4, io, { 0x06, 0x09, 0x02, 0xB1, 0xB2 }, 253, true },
        { "front panel", Kind::frontPanel, 5, front, { 0x08, 0x02, 0x07, 0xB1, 0xB2 }, 253, true },
        { "write error", Kind::mainBoard, 2, writeError, { 0x05, 0x03, 0x08 }, 313, false },
        { "CRC error", Kind::mainBoard, 2, crcError, { 0x05, 0x03, 0x08 }, 310, false },
        { "boot ID of another board", Kind::mainBoard, 2, wrongID, { 0x05, 0x03, 0x08 }, 301, false },
        { "answers split over reads", Kind::ioBoard, 4, split, { 0x06, 0x09, 0x02, 0x20, 0x50 }, 253, true },
    };

    for (const auto& c : cases)
    {
        XSimulatedSerialBoard board (c.kind, c.options);
        auto proxy = XmakeProxy();
        EXPECT_EQ (proxy->xprocessDevoziUSBMainIOFirmwareUpgrade (c.type, board.XgetPortPath(), (const juce::uint8*) image.getData(),
                                                                  (juce::uint32) image.getSize(), c.options.bootID1, c.options.bootID2), c.ok) << c.what;
        EXPECT_TRUE (xstartsWith (board.XgetReceived(), c.golden)) << c.what;
        EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (c.message)) << c.what;
    }
}

TEST_F (XDevoziUSBRecoveryTest, ThePanelGetsItsBootIDAndTheWholeImage)
{
    clock.speedUp = 5;
    auto image = xerased (XDevoziDeviceProxy::C_flashImageSize);

    for (int i = 0; i < 8192; ++i)
        image[(size_t) 5 * 8192 + (size_t) i] = (char) i;

    XSimulatedSerialBoard board (Kind::panel, {});
    auto file = xrecoveryImage (9, image, board.XgetPortPath());
    ASSERT_NE (file, nullptr);
    auto orlina = XmakeProxy<XKPLOrlinaDeviceProxy>();

    EXPECT_TRUE (orlina->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var (file.get())));
    EXPECT_TRUE (board.XwaitUntilDone ((int) HVTest::C_hangMilliseconds));
    EXPECT_TRUE (xcontains (board.XgetReceived(), juce::MemoryBlock ("\x08\x61\x20\x05", 4)));

    image[(size_t) XDevoziDeviceProxy::C_panelBootIDOffset] = 0x20;
    image[(size_t) XDevoziDeviceProxy::C_panelBootIDOffset + 1] = 0x61;
    EXPECT_EQ (board.XgetFlash(), image);
    EXPECT_EQ (orlina->XgetUSBStatusText(), XLiteral::XgetText (253));
    EXPECT_FALSE (orlina->XisUSBUpgradeRunning());
}

// The panel changes speed with its erase command and answers once the erase is done: an
// answer that comes while the port is re-opened at the new speed is the erase's, not lost.
TEST_F (XDevoziUSBRecoveryTest, AnEraseAnsweredWhileThePortReopensIsNotLost)
{
    for (const int delayMs : { 0, 3, 30, 120 })
    {
        auto image = xerased (XDevoziDeviceProxy::C_flashImageSize);
        image.fillWith (0x5A);

        // Block 1's acknowledgement is held: blocks past the erase show its answer was taken.
        Options options;
        options.eraseAnswerDelayMs = delayMs;
        options.holdAckAtBlock = 1;
        XSimulatedSerialBoard board (Kind::panel, options);
        auto proxy = XmakeProxy();
        std::thread run ([&] { proxy->xprocessOrlinaUSBFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) image.getData(),
                                                                        (juce::uint32) image.getSize()); });

        const auto end = juce::Time::getMillisecondCounter() + 20000;
        while (! board.XisHoldingAck() && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (1);

        EXPECT_TRUE (board.XisHoldingAck()) << delayMs << " ms: " << proxy->XgetUSBStatusText();
        proxy->XrequestUSBCancel();
        run.join();
        board.XreleaseAck();
        EXPECT_EQ (board.XgetFlash().getSize(), 2u * 8192u) << delayMs;
    }
}

TEST_F (XDevoziUSBRecoveryTest, KPLIORefusesType9AndAPanelThatCannotEraseGives484)
{
    Options eraseFails;
    eraseFails.eraseFails = true;
    XSimulatedSerialBoard board (Kind::panel, eraseFails);
    const auto erased = xerased (XDevoziDeviceProxy::C_flashImageSize);
    auto file = xrecoveryImage (9, erased, board.XgetPortPath());
    ASSERT_NE (file, nullptr);

    auto kpl = XmakeProxy<XDevoziKPLIODeviceProxy>();
    EXPECT_FALSE (kpl->xloadDeviceUSBFirmware (file.get()));
    EXPECT_EQ (board.XgetReceived().getSize(), 0u);

    file = xrecoveryImage (10, erased, board.XgetPortPath());
    ASSERT_NE (file, nullptr);
    EXPECT_FALSE (kpl->xloadDeviceUSBFirmware (file.get()));
    EXPECT_EQ (file->XgetPartData (1)[XDevoziDeviceProxy::C_panelBootIDOffset], 0x21);
    EXPECT_EQ (file->XgetPartData (1)[XDevoziDeviceProxy::C_panelBootIDOffset + 1], 0x61);
    EXPECT_EQ (kpl->XgetUSBStatusText(), XLiteral::XgetText (484));
}

// The erase wait shows how long the board has been erasing, as minutes and seconds.
TEST_F (XDevoziUSBRecoveryTest, TheEraseWaitShowsMinutesAndSeconds)
{
    const juce::MemoryBlock program ("PROGRAM1", 8);
    const auto image = XcpuImage();
    Options options;
    options.programLength = 8;
    options.holdEraseAnswer = true;
    XSimulatedSerialBoard board (Kind::cpuBoard, options);
    ASSERT_TRUE (board.XisReady());
    auto proxy = XmakeProxy<XStatusRecordingProxy>();
    const auto erasing = XLiteral::XgetText (307);

    std::atomic<bool> finished { false }, succeeded { false };
    std::thread run ([&]
    {
        succeeded = proxy->xprocessDevoziUSBDSPFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) program.getData(), 8,
                                                                (const juce::uint8*) image.getData(), (juce::uint32) image.getSize());
        finished = true;
    });

    // The board answers the erase once the wait has shown 61 s.
    const auto end = juce::Time::getMillisecondCounter() + HVTest::C_hangMilliseconds;
    while (! proxy->XgetTexts().contains (erasing + "1:1") && ! finished.load() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (5);

    clock.speedUp = 5;
    board.XreleaseAck();
    run.join();

    EXPECT_TRUE (succeeded.load()) << proxy->XgetUSBStatusText();
    const auto texts = proxy->XgetTexts();
    const int at1 = texts.indexOf (erasing + "0:1"), at59 = texts.indexOf (erasing + "0:59");
    const int at60 = texts.indexOf (erasing + "1:0"), at61 = texts.indexOf (erasing + "1:1");
    EXPECT_GE (at1, 0);
    EXPECT_GT (at59, at1);
    EXPECT_EQ (at60, at59 + 1);
    EXPECT_EQ (at61, at60 + 1);
}

TEST_F (XDevoziUSBRecoveryTest, RecoveryModeBootSendsTheBootCommandsAndEndsWithM)
{
    struct Case { int type; bool enter; juce::MemoryBlock sent; juce::String status; };
    const Case cases[] = {
        { 6, false, juce::MemoryBlock ("\r\r\r\r\rrun rcvboot\r", 17), XLiteral::XgetText (331) },
        { 6, true, juce::MemoryBlock ("\r\r\r\r\rrun rcvboot\r", 17), XLiteral::XgetText (331) },
        { 7, false, juce::MemoryBlock ("g1", 2), XLiteral::XgetText (331) },
        { 8, false, juce::MemoryBlock ("g0", 2), XLiteral::XgetText (331) },
    };

    for (const auto& c : cases)
    {
        Options options;
        options.enterPrompt = c.enter;
        XSimulatedSerialBoard board (Kind::console, options);
        auto proxy = XmakeProxy();
        recorder.texts.clear();

        EXPECT_TRUE (proxy->xbootDeviceIntoRecoveryMode (board.XgetPortPath(), c.type)) << c.type;
        EXPECT_EQ (board.XwaitForReceived (c.sent.getSize(), (int) HVTest::C_hangMilliseconds), c.sent) << c.type;
        EXPECT_EQ (proxy->XgetUSBStatusText(), c.status);
        EXPECT_EQ (Xannouncements(), "lm");
    }
}

TEST_F (XDevoziUSBRecoveryTest, ABootWithoutPromptEndsAt300sAndCancelReachesIt)
{
    Options silent;
    silent.silent = true;

    {
        XSimulatedSerialBoard board (Kind::console, silent);
        auto proxy = XmakeProxy();
        EXPECT_FALSE (proxy->xbootDeviceIntoRecoveryMode (board.XgetPortPath(), 6));
        EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (248));
        EXPECT_GE (clock.virtualMs.load(), 300000);
    }

    XSimulatedSerialBoard board (Kind::console, silent);
    auto proxy = XmakeProxy();
    std::atomic<bool> result { true };
    std::thread run ([&] { result = proxy->xbootDeviceIntoRecoveryMode (board.XgetPortPath(), 6); });

    const auto end = juce::Time::getMillisecondCounter() + 60000;     // a hang guard only
    while (! proxy->XisUSBUpgradeRunning() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (1);

    proxy->XrequestUSBCancel();
    run.join();
    EXPECT_FALSE (result.load());
    EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (247));
    EXPECT_FALSE (proxy->XisUSBUpgradeRunning());
}

TEST_F (XDevoziUSBRecoveryTest, CancelWhileAnAckIsHeldEndsWith247AndTheBlockWentOutWhole)
{
    auto image = xerased (XDevoziDeviceProxy::C_flashImageSize);
    image.fillWith (0x42);      // every block carries data

    Options options;
    options.holdAckAtBlock = 2;
    XSimulatedSerialBoard board (Kind::panel, options);
    auto proxy = XmakeProxy();
    std::atomic<bool> result { true };
    std::thread run ([&] { result = proxy->xprocessOrlinaUSBFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) image.getData(),
                                                                            (juce::uint32) image.getSize()); });

    const auto end = juce::Time::getMillisecondCounter() + 60000;    // a hang guard only
    while (! board.XisHoldingAck() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (1);

    EXPECT_TRUE (board.XisHoldingAck()) << proxy->XgetUSBStatusText();
    EXPECT_NEAR (proxy->XgetUSBProgress(), 2.0 / 4096.0, 1e-9);
    proxy->XrequestUSBCancel();
    run.join();
    board.XreleaseAck();

    EXPECT_FALSE (result.load());
    EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (247));
    EXPECT_EQ (board.XgetFlash().getSize(), 3u * 8192u);
    EXPECT_TRUE (Xannouncements().endsWith ("n"));
}

TEST_F (XDevoziUSBRecoveryTest, AnUnpluggedDeviceEndsTheRunWith254)
{
    auto image = xerased (XDevoziDeviceProxy::C_flashImageSize);
    image.fillWith (0x42);
    Options options;
    options.holdAckAtBlock = 1;
    XSimulatedSerialBoard board (Kind::panel, options);
    auto proxy = XmakeProxy();
    std::atomic<bool> result { true };
    std::thread run ([&] { result = proxy->xprocessOrlinaUSBFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) image.getData(),
                                                                            (juce::uint32) image.getSize()); });

    const auto end = juce::Time::getMillisecondCounter() + 60000;    // a hang guard only
    while (! board.XisHoldingAck() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (1);

    board.XunplugNow();
    board.XreleaseAck();
    run.join();

    EXPECT_FALSE (result.load());
    EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (254));
    EXPECT_TRUE (Xannouncements().endsWith ("n"));
}

TEST_F (XDevoziUSBRecoveryTest, Command24RunsTheBoardOfTheRecoveryType)
{
    // A panel type: not a board of the Devozi proxy.
    auto file = xrecoveryImage (9, xerased (256 + 4096), "/nonexistent/ttySIM");
    ASSERT_NE (file, nullptr);
    auto proxy = XmakeProxy();

    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var (file.get())));
    EXPECT_EQ (Xannouncements(), "j");

    // Not a recovery file: nothing to do.
    XQueltaFirmware::Ptr plain (new XQueltaFirmware());
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var (plain.get())));
}

TEST_F (XDevoziUSBRecoveryTest, BoardNoiseNeverEndsTheWaitEarlyAndTheRunTimesOut)
{
    Options silent;
    silent.silent = true;
    XSimulatedSerialBoard board (Kind::cpuBoard, silent);
    auto proxy = XmakeProxy();
    const auto image = xerased (XDevoziDeviceProxy::C_flashImageSize);
    std::atomic<bool> result { true }, finished { false };

    std::thread run ([&]
    {
        result = proxy->xprocessDevoziUSBDSPFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) "ABCD", 4,
                                                             (const juce::uint8*) image.getData(), (juce::uint32) image.getSize());
        finished = true;
    });

    // 64 MiB of bytes that hold no pattern of the CPU wait, far more than the run's buffer.
    juce::MemoryBlock noise (65536);
    noise.fillWith (0x0C);
    int sent = 0;

    while (! finished.load() && sent < 1024)
    {
        board.XsendRaw (noise.getData(), noise.getSize());
        ++sent;
    }

    run.join();
    EXPECT_FALSE (result.load());
    EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (248));
}

namespace
{
    // Whether the device showed as upgrading at every status text of a run.
    template <typename Base>
    class XUpgradingRecordingProxy : public Base
    {
    public:
        using Base::Base;

        void XsetUSBStatusText (const juce::String& text) override
        {
            {
                const std::lock_guard<std::mutex> scope (flagLock);
                flags.push_back (this->XisFirmwareUpgrading());
            }
            Base::XsetUSBStatusText (text);
        }

        std::vector<bool> XgetFlags() const
        {
            const std::lock_guard<std::mutex> scope (flagLock);
            return flags;
        }

    private:
        mutable std::mutex flagLock;
        std::vector<bool> flags;
    };
}

TEST_F (XDevoziUSBRecoveryTest, TheDeviceShowsAsUpgradingForTheWholeUSBLoadAndNoLonger)
{
    clock.speedUp = 5;
    juce::MemoryBlock records (256 + 2 * 4096);
    records.fillWith (0x5A);
    Options mainBoard;
    mainBoard.recordCount = 2;
    mainBoard.bootID1 = 0x12;
    mainBoard.bootID2 = 0x34;

    struct Case { const char* what; Kind kind; int type; Options options; juce::MemoryBlock payload; bool orlina; };
    const Case cases[] = {
        { "main board", Kind::mainBoard, 2, mainBoard, records, false },
        { "KPL Orlina panel", Kind::panel, 9, {}, xerased (XDevoziDeviceProxy::C_flashImageSize), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        XSimulatedSerialBoard board (c.kind, c.options);
        ASSERT_TRUE (board.XisReady());
        auto file = xrecoveryImage (c.type, c.payload, board.XgetPortPath());
        ASSERT_NE (file, nullptr);

        juce::ReferenceCountedObjectPtr<XDevoziDeviceProxy> proxy;
        std::function<std::vector<bool>()> flags;

        if (c.orlina)
        {
            auto* orlina = new XUpgradingRecordingProxy<XKPLOrlinaDeviceProxy> (XmakeDevozi (78).release());
            proxy = orlina;
            flags = [orlina] { return orlina->XgetFlags(); };
        }
        else
        {
            auto* devozi = new XUpgradingRecordingProxy<XDevoziDeviceProxy> (XmakeDevozi (77).release());
            proxy = devozi;
            flags = [devozi] { return devozi->XgetFlags(); };
        }

        proxy->XsetClock (&clock);
        EXPECT_FALSE (proxy->XisFirmwareUpgrading());

        EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var (file.get())))
            << proxy->XgetUSBStatusText();
        EXPECT_TRUE (board.XwaitUntilDone ((int) HVTest::C_hangMilliseconds));
        EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (253));

        const auto seen = flags();
        ASSERT_FALSE (seen.empty());
        EXPECT_EQ (std::count (seen.begin(), seen.end(), false), 0) << "status texts shown while not upgrading";
        EXPECT_FALSE (proxy->XisFirmwareUpgrading()) << "the flag stays after the load";
        EXPECT_FALSE (proxy->XisUSBUpgradeRunning());
    }

    // A load refused before it starts leaves the flag clear too.
    auto refused = XmakeProxy();
    auto panelImage = xrecoveryImage (9, xerased (256 + 4096), "/nonexistent/ttySIM");
    ASSERT_NE (panelImage, nullptr);
    EXPECT_FALSE (refused->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var (panelImage.get())));
    EXPECT_FALSE (refused->XisFirmwareUpgrading());
}
