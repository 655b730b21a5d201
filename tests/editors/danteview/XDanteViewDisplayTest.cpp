#include "network/proxy/XProxyTestSupport.h"
#include "editors/danteview/XDanteViewDisplay.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/base/XGUIConstant.h"
#include "gui/danteview/XDVDanteOverviewGUIComponent.h"
#include "gui/danteview/XDVDanteStripGUIComponents.h"
#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/core/connectivity/XIO.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"
#include "network/dante/XDanteControl.h"
#include "network/dante/XDanteSimulation.h"
#include "network/proxy/XDanteDeviceProxyManager.h"

using namespace HVTest;

// The Dante view on the simulated devices: one model and four views per device, the matrix
// layout, subscriptions as model links that follow the devices' reports, and the locate rule.
namespace
{
    class XDanteViewDisplayTest : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XGUIConstant::XinitializeConstant();

            manager = std::make_unique<XDanteDeviceProxyManager>();
            manager->XaddProxyAddedListener (&XPhysicalDeviceManager::XgetInstance());
            simulation = std::make_unique<XDanteSimulation> (*manager);
            const auto fixture = juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", "."))
                                     .getChildFile ("tests/network/dante/fixtures/dante_simulation.xml");
            ASSERT_TRUE (simulation->XloadFixture (fixture));
            XpumpMessages (10);
            display = std::make_unique<XDanteViewDisplay> (&XPhysicalDeviceManager::XgetInstance());
            display->setSize (1200, 800);
            display->XlayoutObjects();
        }

        void TearDown() override
        {
            display.reset();
            XpumpMessages (5);
            simulation.reset();
            // The registry goes first, as at shutdown: it still knows the module waiting for its host.
            XPhysicalDeviceManager::XdeleteInstance();
            manager.reset();
            XMouseMoveEventFilter::XdeleteInstance();
            XProxyFixture::TearDown();
        }

        int xindex (const juce::String& name)
        {
            for (int i = 0; i < display->XgetNumDevices(); ++i)
                if (display->XgetDevice (i)->mappedPhysicalDevice->XgetDanteDeviceName() == name)
                    return i;

            ADD_FAILURE() << name;
            return 0;
        }

        XPhysicalDevice& xphysical (const juce::String& name)   { return *display->XgetDevice (xindex (name))->mappedPhysicalDevice; }

        void xanswer()
        {
            simulation->XrunDue (juce::Time::getMillisecondCounterHiRes() + 1000.0);
            XpumpMessages (10);
        }

        /** The transmit point a receive channel's model link comes from, or null. */
        XIO* xsourceOf (const juce::String& device, int channel)
        {
            auto* point = display->XgetDevice (xindex (device))->inputPoints[channel];
            return point != nullptr && point->inputLink != nullptr ? dynamic_cast<XIO*> (point->inputLink->parent) : nullptr;
        }

        std::unique_ptr<XDanteDeviceProxyManager> manager;
        std::unique_ptr<XDanteSimulation> simulation;
        std::unique_ptr<XDanteViewDisplay> display;
    };
}

TEST_F (XDanteViewDisplayTest, EveryDanteDeviceGetsAModelAndFourViews)
{
    // The module waits for its host device; the three devices of their own are shown.
    ASSERT_EQ (display->XgetNumDevices(), 3);

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NE (display->XgetTile (i), nullptr);
        EXPECT_NE (display->XgetTransmitter (i), nullptr);
        EXPECT_NE (display->XgetReceiver (i), nullptr);
        EXPECT_NE (display->XgetArea (i), nullptr);
        EXPECT_EQ (display->XgetTile (i)->getWidth(), XDanteViewDisplay::C_tileWidth);
        EXPECT_EQ (display->XgetTile (i)->getHeight(), XDanteViewDisplay::C_tileHeight);
    }

    // Area i at (x of transmitter strip i, y of receiver strip i), to the matrix's edges.
    const int last = display->XgetNumDevices() - 1;

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (display->XgetArea (i)->getX(), display->XgetTransmitter (i)->getX());
        EXPECT_EQ (display->XgetArea (i)->getY(), display->XgetReceiver (i)->getY());
        EXPECT_EQ (display->XgetArea (i)->getRight(), display->XgetTransmitter (last)->getRight());
        EXPECT_EQ (display->XgetArea (i)->getBottom(), display->XgetReceiver (last)->getBottom());
    }
}

TEST_F (XDanteViewDisplayTest, SubscriptionsBecomeModelLinksAndFollowTheReports)
{
    // From the fixture: A's receive channel 0 listens to "02@C".
    auto* source = xsourceOf ("A", 0);
    ASSERT_NE (source, nullptr);
    EXPECT_EQ (source->parent, display->XgetDevice (xindex ("C")));
    EXPECT_EQ (source->number, 1);

    // Transmit channel 1 of A onto receive channel 3 of B.
    xphysical ("B").XconfigConnectDeviceReceiveChannel (3, "A", "01");
    xanswer();
    EXPECT_EQ (xphysical ("B").XgetDanteReceiveConnectionName (3), "01@A");
    source = xsourceOf ("B", 3);
    ASSERT_NE (source, nullptr);
    EXPECT_EQ (source->parent, display->XgetDevice (xindex ("A")));
    EXPECT_EQ (source->number, 0);

    xphysical ("B").XconfigClearDeviceReceiveChannel (3);
    xanswer();
    EXPECT_EQ (xsourceOf ("B", 3), nullptr);
}

TEST_F (XDanteViewDisplayTest, ADanteDeviceOfItsOwnFollowsItsProxyOnlineAndOffline)
{
    // The fixture's devices come online after they were entered: the physical device must say so,
    // or a project's Dante device mapped to it counts as offline and is never pushed.
    auto* proxy = simulation->XfindDeviceByName ("A");
    ASSERT_NE (proxy, nullptr);
    EXPECT_TRUE (xphysical ("A").proxyOnline);

    proxy->XsetProxyOnlineStatus (false);
    XpumpMessages (10);
    EXPECT_FALSE (xphysical ("A").proxyOnline);

    proxy->XsetProxyOnlineStatus (true);
    XpumpMessages (10);
    EXPECT_TRUE (xphysical ("A").proxyOnline);
}

TEST_F (XDanteViewDisplayTest, ASquareStaysOnTopOfItsAreaAfterALayout)
{
    // A's receive channel 0 listens to "02@C": its square sits at the crossing of C's transmit
    // column 1 and A's receive row 0. A layout (a tile moved, a device found) must leave it
    // where a click reaches it, above the cross-point area.
    auto* receivePoint = display->XgetDevice (xindex ("A"))->inputPoints[0];
    ASSERT_NE (receivePoint, nullptr);
    ASSERT_NE (receivePoint->inputLink, nullptr);

    auto squareAt = [this]
    {
        for (auto* child : display->getChildren())
            if (auto* square = dynamic_cast<XGUILink*> (child))
                return square;

        return (XGUILink*) nullptr;
    };

    // Children later in the display's list lie above earlier ones.
    auto* area = display->XgetArea (xindex ("A"));

    for (int layout = 0; layout < 2; ++layout)
    {
        auto* square = squareAt();
        ASSERT_NE (square, nullptr);
        EXPECT_TRUE (area->getBounds().contains (square->getBounds().getCentre()));
        EXPECT_GT (display->getIndexOfChildComponent (square), display->getIndexOfChildComponent (area)) << "after layout " << layout;
        display->XlayoutObjects();
    }
}

TEST_F (XDanteViewDisplayTest, LocateFindsTheOtherDirectionAndNothingOnOwnCrossings)
{
    const int a = xindex ("A"), c = xindex ("C");
    auto* row = display->XgetArea (a)->inputViews[2];
    ASSERT_NE (row, nullptr);

    // In C's column 1: C's transmit point 1 of its area.
    const int x = display->XgetTransmitter (c)->getX() + 10 + 13 * 1 + 5;
    const int y = display->XgetReceiver (a)->getY() + 10 + 13 * 2 + 5;
    EXPECT_EQ (display->XlocatePoint (row, x, y), display->XgetArea (c)->outputViews[1]);

    // A's own column: nothing.
    const int ownX = display->XgetTransmitter (a)->getX() + 10 + 5;
    EXPECT_EQ (display->XlocatePoint (row, ownX, y), nullptr);

    // Between two columns (the 1-pixel gap): nothing.
    EXPECT_EQ (display->XlocatePoint (row, display->XgetTransmitter (c)->getX() + 10 + 12, y), nullptr);

    // A column point asks for the receiver under it.
    auto* column = display->XgetArea (c)->outputViews[1];
    EXPECT_EQ (display->XlocatePoint (column, x, y), display->XgetArea (a)->inputViews[2]);
}

TEST_F (XDanteViewDisplayTest, ARenamedDeviceKeepsItsViewsAndTheirNames)
{
    const int b = xindex ("B");
    xphysical ("B").XconfigSetDeviceName ("Bee");
    xanswer();

    EXPECT_EQ (display->XgetDevice (b)->name, "Bee");
    EXPECT_EQ (display->XgetNumDevices(), 3);
    EXPECT_EQ (display->XfindDeviceByName ("Bee"), display->XgetDevice (b));
}

TEST_F (XDanteViewDisplayTest, WithoutARegistryTheViewIsEmpty)
{
    XDanteViewDisplay empty (nullptr);
    EXPECT_EQ (empty.XgetNumDevices(), 0);
}

namespace
{
    /** Pixels of the display's notice strip (where the first tile would be) bright enough to be text. */
    int xbrightPixelsWhereTheFirstTileGoes (XDanteViewDisplay& view)
    {
        view.setSize (1200, 400);
        const auto image = view.createComponentSnapshot ({ 0, 0, 600, 50 }, false);
        int bright = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > 128 && pixel.getBrightness() > 0.8f)
                    ++bright;

        return bright;
    }
}

TEST_F (XDanteViewDisplayTest, OnlyWithoutADanteControlDoesTheEmptyViewSayTheFunctionIsNotAvailable)
{
    const juce::String notice ("\"Function not available in this platform\" shown: no Dante control source runs");
    XLogCapture log ("dante-view-notice");

    // A control runs: an empty view is only a network without Dante devices.
    {
        XDanteViewDisplay empty (nullptr);
        EXPECT_EQ (xbrightPixelsWhereTheFirstTileGoes (empty), 0);
    }

    EXPECT_FALSE (log.XcontainsLine (notice));

    display.reset();
    XpumpMessages (5);
    simulation.reset();
    ASSERT_FALSE (XDanteControl::XisAnyRunning());

    // No control: the notice is drawn, logged once however often it is painted, and again
    // after the next rebuild (the view shown once more).
    XDanteViewDisplay empty (nullptr);
    EXPECT_GT (xbrightPixelsWhereTheFirstTileGoes (empty), 50);
    xbrightPixelsWhereTheFirstTileGoes (empty);
    EXPECT_EQ (log.Xcount (notice), 1);
    empty.XrebuildDevices();
    xbrightPixelsWhereTheFirstTileGoes (empty);
    EXPECT_EQ (log.Xcount (notice), 2);
}
