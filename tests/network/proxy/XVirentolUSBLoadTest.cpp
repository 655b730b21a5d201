#include "XProxyTestSupport.h"
#include "network/support/XSimulatedSerialBoard.h"

#include "foundation/text/XLiteral.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XProxyClock.h"
#include "network/serial/XUSBFirmwareImage.h"

using namespace HVTest;

namespace
{
    using Kind = XSimulatedSerialBoard::Kind;
    using Options = XSimulatedSerialBoard::Options;

    class XFastClock : public XProxyClock
    {
    public:
        juce::int64 XgetMilliseconds() const override   { return virtualMs.load(); }

        void XsleepMilliseconds (int milliseconds) const override
        {
            virtualMs += milliseconds;
            juce::Thread::sleep (juce::jlimit (0, 5, milliseconds / 20));
        }

        mutable std::atomic<juce::int64> virtualMs { 0 };
    };

    // A proxy that keeps every status text and can have its cancel flag rise at a given time.
    template <typename Base>
    class XWatchedProxy : public Base
    {
    public:
        XWatchedProxy (XDeviceID* id, XFastClock& c) : Base (id), clock (c)     { this->XsetClock (&clock); }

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
        XFastClock& clock;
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

        static XUSBFirmwareImage::Ptr XmakeFile (const juce::MemoryBlock& data, const juce::String& port)
        {
            XUSBFirmwareImage::Ptr file (new XUSBFirmwareImage());
            file->firmwareType = 1;
            file->firstImage = data;
            file->serialPortPath = port;
            return file;
        }

        XFastClock clock;
    };
}

TEST_F (XVirentolUSBLoadTest, AWaitingBoardTakesEveryBlockAfterTheStartCommand)
{
    Options options;
    options.blockCount = 4;
    options.blockSize = 18;
    options.splitFrames = true;     // 06 02 | 03 still acknowledges
    XSimulatedSerialBoard board (Kind::virentol, options);
    auto proxy = XmakeProxy();
    auto file = XmakeFile (xvirentolImage (4), board.XgetPortPath());

    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadUSBFirmware, juce::var (file.get())));

    EXPECT_TRUE (board.XisDone());
    const auto received = board.XgetReceived();
    ASSERT_GE (received.getSize(), 4u);
    EXPECT_EQ (juce::MemoryBlock (received.getData(), 4), juce::MemoryBlock ("\x02\x05\x07\x03", 4));
    EXPECT_EQ (board.XgetFlash(), juce::MemoryBlock (file->firstImage.getData(), 4 * 18)) << "the records with the model text written in";
    EXPECT_EQ (proxy->XgetTexts().joinIntoString ("|"),
               XLiteral::XgetText (249) + "|" + XLiteral::XgetText (252) + "|" + XLiteral::XgetText (253));
    EXPECT_FALSE (proxy->XisUSBUpgradeRunning());
    EXPECT_FALSE (proxy->XisFirmwareUpgrading());
}

TEST_F (XVirentolUSBLoadTest, ABoardThatIsNotReadyIsPowerCycledAndASilentOneTimesOutAfter121s)
{
    {
        Options late;
        late.blockCount = 1;
        late.blockSize = 18;
        late.readyDelayMs = 400;    // well after the first (virtual) second
        XSimulatedSerialBoard board (Kind::virentol, late);
        auto proxy = XmakeProxy();
        auto file = XmakeFile (xvirentolImage (1), board.XgetPortPath());

        EXPECT_TRUE (proxy->xloadDeviceUSBFirmware (file.get()));
        EXPECT_TRUE (proxy->XgetTexts().contains (XLiteral::XgetText (250)));
        EXPECT_TRUE (proxy->XgetTexts().contains (XLiteral::XgetText (251)));
    }

    Options silent;
    silent.silent = true;
    XSimulatedSerialBoard board (Kind::virentol, silent);
    auto proxy = XmakeProxy();
    auto file = XmakeFile (xvirentolImage (1), board.XgetPortPath());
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
        EXPECT_FALSE (proxy->xloadDeviceUSBFirmware (file.get())) << c.what;
        EXPECT_TRUE (proxy->XgetTexts().isEmpty()) << c.what;
    }

    juce::Thread::sleep (50);
    EXPECT_EQ (board.XgetReceived().getSize(), 0u);

    // A firmware of another type is nothing for command 24 to do.
    auto proxy = XmakeProxy();
    auto file = XmakeFile (xvirentolImage (1), board.XgetPortPath());
    file->firmwareType = 4;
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
