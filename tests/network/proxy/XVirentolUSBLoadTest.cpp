#include "XProxyTestSupport.h"
#include "network/support/XFastSerialClock.h"
#include "network/support/XSimulatedSerialBoard.h"

#include "foundation/text/XLiteral.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XProxyClock.h"
#include "model/firmware/XQueltaFirmware.h"

using namespace HVTest;

namespace
{
    using Kind = XSimulatedSerialBoard::Kind;
    using Options = XSimulatedSerialBoard::Options;

    // A proxy that keeps every status text and can have its cancel flag rise at a given time.
    template <typename Base>
    class XWatchedProxy : public Base
    {
    public:
        XWatchedProxy (XDeviceID* id, XFastSerialClock& c) : Base (id), clock (c)     { this->XsetClock (&clock); }

        void XsetUSBStatusText (const juce::String& text) override
        {
            Base::XsetUSBStatusText (text);
            const std::lock_guard<std::mutex> scope (lock);

            if (texts.isEmpty() || texts[texts.size() - 1] != text)
                texts.add (text);
        }

        bool XisUSBCancelRequested() const override
        {
            return Base::XisUSBCancelRequested() || (cancelAtMs >= 0 && clock.virtualMs.load() >= cancelAtMs);
        }

        juce::StringArray XgetTexts() const
        {
            const std::lock_guard<std::mutex> scope (lock);
            return texts;
        }

        juce::int64 cancelAtMs = -1;

    private:
        XFastSerialClock& clock;
        mutable std::mutex lock;
        juce::StringArray texts;
    };

    // A Virentol USB image: count records of 18 hex characters and the trailer naming them.
    juce::MemoryBlock xvirentolImage (int count, const char* trailerCount = nullptr)
    {
        juce::MemoryOutputStream out;

        for (int k = 0; k < count; ++k)
            out << juce::String::toHexString (k * 7 + 1).paddedLeft ('0', 16) << "00";

        out << (trailerCount != nullptr ? juce::String (trailerCount) : juce::String::toHexString (count).paddedLeft ('0', 4))
            << "0012" << "05" << "07" << "zz";
        return out.getMemoryBlock();
    }

    class XVirentolUSBLoadTest : public XProxyFixture
    {
    protected:
        juce::ReferenceCountedObjectPtr<XWatchedProxy<XVirentolDeviceProxy>> XmakeProxy()
        {
            return new XWatchedProxy<XVirentolDeviceProxy> (XmakeVirentol (5).release(), clock);
        }

        // The image loaded as the physical device loads it, with the serial port named.
        static XQueltaFirmware::Ptr XmakeFile (const juce::MemoryBlock& data, const juce::String& port,
                                               QueltaFirmwareType type = QueltaFirmwareTypeVirentolImg)
        {
            juce::TemporaryFile temporary (".img");
            auto path = temporary.getFile();
            path.replaceWithData (data.getData(), data.getSize());
            XQueltaFirmware::Ptr file (new XQueltaFirmware());
            juce::String error;

            if (! file->XloadFirmwareFile (type, path, error))
                return nullptr;

            file->XsetSerialPortName (port);
            return file;
        }

        XFastSerialClock clock;
    };
}

TEST_F (XVirentolUSBLoadTest, AWaitingBoardTakesEveryBlockAfterTheStartCommand)
{
    Options options;
    options.blockCount = 4;
    options.blockSize = 18;
    options.splitFrames = true;     // 06 02 | 03 still acknowledges
    // The ready signal comes again after the run's start has dropped what was waiting, and the
    // first second is a real one: the board is seen ready, never power cycled.
    options.readyEveryMs = 100;
    clock.realTime = true;
    XSimulatedSerialBoard board (Kind::virentol, options);
    auto proxy = XmakeProxy();
    auto file = XmakeFile (xvirentolImage (4), board.XgetPortPath());
    ASSERT_NE (file, nullptr);

    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var (file.get())));

    // The board counts itself done once its split acknowledgement is out, a moment after the
    // run has read it (5 s: a hang guard only).
    for (int waited = 0; waited < 500 && ! board.XisDone(); ++waited)
        juce::Thread::sleep (10);

    EXPECT_TRUE (board.XisDone());
    const auto received = board.XgetReceived();
    ASSERT_GE (received.getSize(), 4u);
    EXPECT_EQ (juce::MemoryBlock (received.getData(), 4), juce::MemoryBlock ("\x02\x05\x07\x03", 4));
    EXPECT_EQ (board.XgetFlash(), juce::MemoryBlock (file->XgetData(), 4 * 18)) << "the records with the model text written in";
    EXPECT_EQ (proxy->XgetTexts().joinIntoString ("|"),
               XLiteral::XgetText (249) + "|" + XLiteral::XgetText (252) + "|" + XLiteral::XgetText (253));
    EXPECT_FALSE (proxy->XisUSBUpgradeRunning());
    EXPECT_FALSE (proxy->XisFirmwareUpgrading());
}

TEST_F (XVirentolUSBLoadTest, ABoardThatDropsTheLineAfterItsLastAcknowledgementWasLoaded)
{
    // The line goes as soon as the acknowledgement was taken: what came before it counts.
    Options options;
    options.blockCount = 2;
    options.blockSize = 18;
    options.unplugWhenDone = true;
    // A board waiting in its boot loader repeats its ready signal: the run drops what came
    // before its start, and a single signal sent as the board came up was dropped whenever the
    // port's reader had taken it by then (every time in a slow process).
    options.readyEveryMs = 100;
    clock.realTime = true;
    XSimulatedSerialBoard board (Kind::virentol, options);
    auto proxy = XmakeProxy();
    auto file = XmakeFile (xvirentolImage (2), board.XgetPortPath());

    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var (file.get())));
    EXPECT_EQ (board.XgetBlocksTaken(), 2);
    EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (253));
}

TEST_F (XVirentolUSBLoadTest, ABoardThatIsNotReadyIsPowerCycledAndASilentOneTimesOutAfter121s)
{
    {
        Options late;
        late.blockCount = 1;
        late.blockSize = 18;
        // Ready only well after the first second of the program's clock: a delay in real time
        // can pass within that second when the machine is slow.
        late.readyWhen = [this] { return clock.virtualMs.load() >= 3000; };
        XSimulatedSerialBoard board (Kind::virentol, late);
        auto proxy = XmakeProxy();
        auto file = XmakeFile (xvirentolImage (1), board.XgetPortPath());
        ASSERT_NE (file, nullptr);

        EXPECT_TRUE (proxy->xloadDeviceUSBFirmware (file.get()));
        EXPECT_TRUE (proxy->XgetTexts().contains (XLiteral::XgetText (250)));
        EXPECT_TRUE (proxy->XgetTexts().contains (XLiteral::XgetText (251)));
    }

    Options silent;
    silent.silent = true;
    XSimulatedSerialBoard board (Kind::virentol, silent);
    auto proxy = XmakeProxy();
    auto file = XmakeFile (xvirentolImage (1), board.XgetPortPath());
    ASSERT_NE (file, nullptr);
    clock.virtualMs = 0;

    EXPECT_FALSE (proxy->xloadDeviceUSBFirmware (file.get()));
    EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (248));
    EXPECT_GE (clock.virtualMs.load(), 121000);
    EXPECT_LT (clock.virtualMs.load(), 122000);
}

TEST_F (XVirentolUSBLoadTest, ImagesWhoseTrailerDoesNotFitAreRefusedBeforeThePortOpens)
{
    XSimulatedSerialBoard board (Kind::virentol, {});

    auto noSize = xvirentolImage (1);
    std::memcpy ((char*) noSize.getData() + noSize.getSize() - 10, "0000", 4);

    struct Case { const char* what; juce::MemoryBlock data; };
    const Case cases[] = {
        { "13 bytes", juce::MemoryBlock ("0001001205071", 13) },
        { "no blocks", xvirentolImage (0) },
        { "more blocks than the image holds", xvirentolImage (2, "0003") },
        { "blocks of no bytes", noSize },
    };

    for (const auto& c : cases)
    {
        auto proxy = XmakeProxy();
        auto file = XmakeFile (c.data, board.XgetPortPath());
        ASSERT_NE (file, nullptr) << c.what;
        EXPECT_FALSE (proxy->xloadDeviceUSBFirmware (file.get())) << c.what;
        EXPECT_TRUE (proxy->XgetTexts().isEmpty()) << c.what;
    }

    juce::Thread::sleep (50);
    EXPECT_EQ (board.XgetReceived().getSize(), 0u);

    // A firmware of another type is nothing for command 24 to do.
    auto proxy = XmakeProxy();
    auto file = XmakeFile (xvirentolImage (1), board.XgetPortPath(), QueltaFirmwareTypeDevoziXfw);
    ASSERT_NE (file, nullptr);
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var (file.get())));
    EXPECT_TRUE (proxy->XgetTexts().isEmpty());
}

TEST_F (XVirentolUSBLoadTest, ACancelInTheCycleOfTheTimeOutEndsWithTheTimeOut)
{
    // The CPU board's first wait runs out at 60 s: a cancel one cycle earlier is the user's
    // abort, a cancel in that very cycle loses to the time-out.
    struct Case { juce::int64 cancelAtMs; int message; };
    const Case cases[] = { { 59980, 247 }, { 60000, 248 } };

    for (const auto& c : cases)
    {
        Options silent;
        silent.silent = true;
        XSimulatedSerialBoard board (Kind::cpuBoard, silent);
        juce::ReferenceCountedObjectPtr<XWatchedProxy<XDevoziDeviceProxy>> proxy (new XWatchedProxy<XDevoziDeviceProxy> (XmakeDevozi (8).release(), clock));
        clock.virtualMs = 0;
        proxy->cancelAtMs = c.cancelAtMs;
        juce::MemoryBlock image (XDevoziDeviceProxy::C_flashImageSize);

        EXPECT_FALSE (proxy->xprocessDevoziUSBDSPFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) "ABCD", 4,
                                                                  (const juce::uint8*) image.getData(), (juce::uint32) image.getSize()));
        EXPECT_EQ (proxy->XgetUSBStatusText(), XLiteral::XgetText (c.message)) << c.cancelAtMs;
    }
}
