#include "gui/support/XRecordingGUIListener.h"
#include "gui/support/XTileTestSupport.h"
#include "model/support/XLogCapture.h"

#include "gui/networkview/XNetworkViewDisplay.h"
#include "gui/networkview/XNetworkViewPanel.h"
#include "network/proxy/XProxyProcessorPool.h"

using namespace HVTest;

namespace
{
    /** Records what the display tells its owner. */
    struct XRecordingDisplayListener : public XNetworkViewDisplayListener
    {
        juce::StringArray calls;

        void XupdateCreateButtonStateHandler (bool any) override        { calls.add (any ? "true" : "false"); }
        void XopenDSPDeviceControlRequestHandler (XBaseObject*, int x, int y) override
        {
            calls.add ("open " + juce::String (x) + "," + juce::String (y));
        }
        void XopenSimpleDSPDeviceControlRequestHandler (XBaseObject*, int, int) override { calls.add ("simple"); }
    };

    struct XDisplayRig
    {
        explicit XDisplayRig (int count, int viewWidth = 1000, int viewHeight = 600)
        {
            display.viewWidth = viewWidth;
            display.viewHeight = viewHeight;
            display.XaddDisplayListener (&listener);

            for (int i = 0; i < count; ++i)
            {
                devices.add (new XTileDevice (410001, false, (juce::uint64) (100 + i)));
                display.XdeviceAddedHandler (devices.getLast()->device.get());
            }

            display.XcompletePendingLayout();
        }

        XNVDeviceGUIComponent* tile (int i) const   { return display.XgetTiles()[i]; }

        juce::OwnedArray<XTileDevice> devices;
        XNetworkViewDisplay display { nullptr };
        XRecordingDisplayListener listener;
    };
}

struct XNetworkViewDisplayTest : public XTileFixture {};

TEST_F (XNetworkViewDisplayTest, TilesWrapWhenTheNextOneWouldPassTheRightMargin)
{
    // The fourth tile starts at 20 + 3 x 235 = 725 and fits while 725 + 220 + 20 <= W - 25.
    XDisplayRig rig (5, 990);
    EXPECT_EQ (rig.tile (0)->getPosition(), juce::Point<int> (20, 35));
    EXPECT_EQ (rig.tile (3)->getPosition(), juce::Point<int> (20 + 3 * 235, 35));
    // Rows are as high as the tiles, which raise the display's 90 to what their texts need.
    const auto h = XNVDeviceGUIComponent::C_minimumTileHeight;
    EXPECT_EQ (rig.tile (4)->getPosition(), juce::Point<int> (20, 35 + h + 10));

    // One pixel narrower and the fourth tile wraps too (a full layout, as after a resize).
    rig.display.viewWidth = 989;
    rig.display.xlayoutChild();
    EXPECT_EQ (rig.tile (3)->getPosition(), juce::Point<int> (20, 35 + h + 10));
}

TEST_F (XNetworkViewDisplayTest, TilesOfOnePassShareOneLayoutPass)
{
    // Counts the full layouts and every change of the display's own bounds.
    struct XCountingDisplay : public XNetworkViewDisplay, private juce::ComponentListener
    {
        XCountingDisplay() : XNetworkViewDisplay (nullptr)   { addComponentListener (this); }
        ~XCountingDisplay() override                       { removeComponentListener (this); }
        void xlayoutChild() override                       { ++layouts; XNetworkViewDisplay::xlayoutChild(); }
        void componentMovedOrResized (juce::Component&, bool, bool) override   { ++boundsChanges; }
        int layouts = 0, boundsChanges = 0;
    };

    // 40 tiles, four to a row, in a view 300 high: ten rows, most of them below the view, so a
    // display that grew with each appended row would change its bounds again and again.
    XCountingDisplay display;
    display.viewWidth = 1000;
    display.viewHeight = 300;
    juce::OwnedArray<XTileDevice> devices;

    for (int i = 0; i < 40; ++i)
    {
        devices.add (new XTileDevice (410001, false, (juce::uint64) (900 + i)));
        display.XdeviceAddedHandler (devices.getLast()->device.get());
    }

    EXPECT_EQ (display.boundsChanges, 0);

    // The pass comes with the message loop (bounded far above any load).
    for (int i = 0; i < 2000 && display.boundsChanges == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (display.boundsChanges, 1);
    EXPECT_EQ (display.layouts, 0);       // appended tiles only: no full layout
    const auto row = XNVDeviceGUIComponent::C_minimumTileHeight + 10;
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (0, 0, 975, 35 + 10 * row));
    ASSERT_EQ (display.XgetTiles().size(), 40);
    EXPECT_EQ (display.XgetTiles()[39]->getPosition(), juce::Point<int> (20 + 3 * 235, 35 + 9 * row));

    // Removals of one pass share one full layout; the display shrinks once.
    for (int i = 0; i < 8; ++i)
        display.XdeviceRemovedHandler (devices[i]->device.get());

    for (int i = 0; i < 2000 && display.layouts == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (display.layouts, 1);
    EXPECT_EQ (display.boundsChanges, 2);
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (0, 0, 975, 35 + 8 * row));
    EXPECT_EQ (display.XgetTiles()[0]->getPosition(), juce::Point<int> (20, 35));
}

TEST_F (XNetworkViewDisplayTest, AViewNarrowerThanATileGivesEveryTileItsOwnRow)
{
    XDisplayRig rig (3, 200, 100);
    const auto row = XNVDeviceGUIComponent::C_minimumTileHeight + 10;
    EXPECT_EQ (rig.tile (0)->getPosition(), juce::Point<int> (20, 20));
    EXPECT_EQ (rig.tile (1)->getPosition(), juce::Point<int> (20, 20 + row));
    EXPECT_EQ (rig.tile (2)->getPosition(), juce::Point<int> (20, 20 + 2 * row));
    EXPECT_EQ (rig.display.getBounds(), juce::Rectangle<int> (0, 0, 175, 20 + 3 * row));
}

TEST_F (XNetworkViewDisplayTest, AnEmptyViewShowsOnlyTheHeader)
{
    XSystemSetting::C_Singleton.networkInterfaces.clear();
    XDisplayRig rig (0, 800, 500);
    rig.display.xlayoutChild();
    EXPECT_EQ (rig.display.getBounds(), juce::Rectangle<int> (0, 0, 795, 495));
    EXPECT_TRUE (rig.display.XgetHeaderText().endsWith ("No interface detected."));

    XSystemSetting::C_Singleton.networkInterfaces = { "10.77.0.1", "192.168.1.5" };
    EXPECT_EQ (XNetworkViewDisplay::XbuildHeaderText (XSystemSetting::C_Singleton.networkInterfaces),
               "  [10.77.0.1]  [192.168.1.5]");
}

TEST_F (XNetworkViewDisplayTest, SelectionChangesAreReportedToTheOwner)
{
    XDisplayRig rig (3);
    auto& d = rig.display;
    auto& calls = rig.listener.calls;

    d.XguiComponentSingleSelectRequestHandler (rig.tile (0));
    EXPECT_EQ (calls.joinIntoString (","), "false,true");
    calls.clear();

    // Again on the selected tile: no change, still reported.
    d.XguiComponentSingleSelectRequestHandler (rig.tile (0));
    EXPECT_EQ (calls.joinIntoString (","), "true");
    calls.clear();

    d.XguiComponentToggleSelectRequestHandler (rig.tile (1));
    EXPECT_EQ (d.XgetSelection().size(), 2);
    calls.clear();

    // A single click on an unselected tile while others are selected: false, then true.
    d.XguiComponentSingleSelectRequestHandler (rig.tile (2));
    EXPECT_EQ (calls.joinIntoString (","), "false,true");
    EXPECT_EQ (d.XgetSelection(), juce::Array<XNVDeviceGUIComponent*> ({ rig.tile (2) }));
    EXPECT_TRUE (rig.tile (2)->XisSelected());
    EXPECT_FALSE (rig.tile (0)->XisSelected());
    calls.clear();

    d.XguiComponentDeSelectRequestHandler (rig.tile (2));
    d.XguiComponentDeSelectRequestHandler (rig.tile (2));
    EXPECT_EQ (calls.joinIntoString (","), "false,false");
    calls.clear();

    // Objects that are no tiles change nothing.
    XBaseObject stranger;
    d.XguiComponentToggleSelectRequestHandler (&stranger);
    d.XguiComponentSingleSelectRequestHandler (&stranger);
    EXPECT_EQ (calls.joinIntoString (","), "false");
}

TEST_F (XNetworkViewDisplayTest, TilesReportThroughTheirListenersToTheDisplay)
{
    XDisplayRig rig (2);
    HVTest::XRecordingGUIListener extra;
    rig.tile (1)->XaddGUIComponentListener (&extra);

    // A right click selects the tile first (the popup itself is asynchronous).
    rig.tile (1)->XtriggerContainerSelect();
    EXPECT_EQ (rig.display.XgetSelection().getFirst(), rig.tile (1));
    EXPECT_EQ (extra.calls.joinIntoString (","), "single");
}

TEST_F (XNetworkViewDisplayTest, ARemovedDeviceLeavesTheSelectionAndItsTileLetsGo)
{
    XDisplayRig rig (4);
    rig.display.XguiComponentSingleSelectRequestHandler (rig.tile (1));
    rig.listener.calls.clear();
    auto* removedTile = rig.tile (1);
    juce::Component::SafePointer<juce::Component> watch (removedTile);

    // An unselected tile that goes leaves the selection as it was, and says nothing.
    rig.display.XdeviceRemovedHandler (rig.devices[3]->device.get());
    EXPECT_TRUE (rig.listener.calls.isEmpty());
    EXPECT_EQ (rig.display.XgetSelection().size(), 1);

    // The selected one empties the selection, and the owner hears it.
    rig.display.XdeviceRemovedHandler (rig.devices[1]->device.get());
    EXPECT_TRUE (rig.display.XgetSelection().isEmpty());
    EXPECT_EQ (rig.listener.calls.joinIntoString (","), "false");
    EXPECT_FALSE (removedTile->XisSelected());
    EXPECT_EQ (rig.display.XgetTiles().size(), 2);
    // The tiles after it move up with the next layout pass.
    EXPECT_EQ (rig.tile (1)->getPosition(), juce::Point<int> (490, 35));
    rig.display.XcompletePendingLayout();
    EXPECT_EQ (rig.tile (1)->getPosition(), juce::Point<int> (255, 35));

    // Detached at once: the device can go before the tile does.
    EXPECT_EQ (removedTile->XgetModel(), nullptr);
    rig.devices.remove (1);
    EXPECT_NE (watch.getComponent(), nullptr);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (watch.getComponent(), nullptr);
}

TEST_F (XNetworkViewDisplayTest, DeleteRequestsForOnlineDevicesChangeNothing)
{
    XScriptedMessageBoxes boxes;
    XDisplayRig rig (1);
    rig.devices[0]->setOnline (true);

    rig.display.XnvComponentDeleteRequestHandler (rig.tile (0));
    EXPECT_EQ (rig.display.XgetTiles().size(), 1);
    EXPECT_TRUE (boxes.messages.isEmpty());
    EXPECT_EQ (rig.listener.calls.joinIntoString (","), "false");

    // Offline and no registry to remove it: the warning names the device.
    rig.devices[0]->setOnline (false);
    rig.display.XnvComponentDeleteRequestHandler (rig.tile (0));
    ASSERT_EQ (boxes.messages.size(), 1);
    EXPECT_EQ (boxes.messages[0], XLiteral::XgetText (30) + rig.devices[0]->device->name);
}

TEST_F (XNetworkViewDisplayTest, IdentifyReachesOnlyOnlineTiles)
{
    XDisplayRig rig (2);
    rig.devices[0]->setOnline (true);

    // No command can be queued without a running pool; what matters is that the offline tile
    // is skipped and nothing breaks.
    rig.display.XnvComponentLocateDeviceRequestHandler (rig.devices[0]->device.get());
    rig.display.XnvComponentOpenControlRequestHandler (rig.devices[0]->device.get(), 7, 9);
    EXPECT_EQ (rig.listener.calls.joinIntoString (","), "open 7,9");
}

TEST_F (XNetworkViewDisplayTest, ThePanelFollowsTheSelectionAndHandsTheSelectedIDsOn)
{
    struct XProjectListener : public XNetworkViewPanelListener
    {
        juce::Array<juce::int64> ids;
        void XcreateNewProjectHandler (juce::Array<juce::int64>& deviceIDs) override   { ids = deviceIDs; }
    } projects;

    juce::OwnedArray<XTileDevice> devices;
    XNetworkViewPanel panel;
    panel.XaddPanelListener (&projects);
    auto* display = new XNetworkViewDisplay (nullptr);
    panel.XsetDisplay (display);
    panel.setSize (1200, 700);

    for (int i = 0; i < 3; ++i)
    {
        devices.add (new XTileDevice (410001, false, (juce::uint64) (500 + i)));
        display->XdeviceAddedHandler (devices.getLast()->device.get());
    }

    EXPECT_FALSE (panel.createButton.isEnabled());
    display->XguiComponentSingleSelectRequestHandler (display->XgetTiles()[2]);
    display->XguiComponentToggleSelectRequestHandler (display->XgetTiles()[0]);
    EXPECT_TRUE (panel.createButton.isEnabled());

    panel.XcreateProjectFromSelection();
    EXPECT_EQ (projects.ids, juce::Array<juce::int64> ({ 502, 500 }));

    // A left click on the background clears the selection.
    const auto event = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, juce::ModifierKeys::leftButtonModifier,
                                         0.0f, 0.0f, 0.0f, 0.0f, 0.0f, display, display, juce::Time(), {}, juce::Time(), 1, false);
    display->mouseDown (event);
    EXPECT_FALSE (panel.createButton.isEnabled());
    panel.XsetDisplay (nullptr);
}

// A selected tile whose device goes (offline devices removed, a device replaced) takes the
// create button with it when it was the whole selection, and only then.
TEST_F (XNetworkViewDisplayTest, ThePanelsCreateButtonFollowsASelectedTileThatGoes)
{
    juce::OwnedArray<XTileDevice> devices;
    XNetworkViewPanel panel;
    auto* display = new XNetworkViewDisplay (nullptr);
    panel.XsetDisplay (display);
    panel.setSize (1200, 700);

    for (int i = 0; i < 3; ++i)
    {
        devices.add (new XTileDevice (410001, false, (juce::uint64) (600 + i)));
        display->XdeviceAddedHandler (devices.getLast()->device.get());
    }

    display->XguiComponentSingleSelectRequestHandler (display->XgetTiles()[0]);
    display->XguiComponentToggleSelectRequestHandler (display->XgetTiles()[1]);
    ASSERT_TRUE (panel.createButton.isEnabled());

    display->XdeviceRemovedHandler (devices[0]->device.get());
    EXPECT_TRUE (panel.createButton.isEnabled());
    display->XdeviceRemovedHandler (devices[1]->device.get());
    EXPECT_FALSE (panel.createButton.isEnabled());
    EXPECT_TRUE (display->XgetSelection().isEmpty());
    panel.XsetDisplay (nullptr);
}

// The panel is the frame panel without title bar: the display scrolls in the frame's scroll
// window below the button row, the panel covers its parent whole (the console's content area),
// and the window deletes a display when another replaces it.
TEST_F (XNetworkViewDisplayTest, ThePanelShowsTheDisplayInItsFramesScrollWindow)
{
    juce::Component parent;
    parent.setSize (1000, 700);
    XNetworkViewPanel panel;
    XBaseTitleBarPanel& frame = panel;
    EXPECT_EQ (frame.XgetTitleBarType(), (int) QueltaTitleBarTypesNone);
    EXPECT_EQ (frame.XgetTitleBar(), nullptr);

    parent.addAndMakeVisible (panel);
    auto* display = new XNetworkViewDisplay (nullptr);
    panel.XsetDisplay (display);
    panel.setBounds (parent.getLocalBounds());
    EXPECT_EQ (panel.getBounds(), parent.getLocalBounds());

    auto& window = frame.XgetScrollWindow();
    EXPECT_EQ (window.getViewedComponent(), display);
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (2, XNetworkViewPanel::C_buttonRowHeight, 996, 700 - XNetworkViewPanel::C_buttonRowHeight - 2));
    EXPECT_EQ (display->viewWidth, window.getWidth());
    EXPECT_EQ (display->viewHeight, window.getHeight());
    EXPECT_FALSE (window.isHorizontalScrollBarShown());

    juce::Component::SafePointer<juce::Component> first (display);
    auto* second = new XNetworkViewDisplay (nullptr);
    panel.XsetDisplay (second);
    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_EQ (window.getViewedComponent(), second);
    parent.removeChildComponent (&panel);
}

TEST_F (XNetworkViewDisplayTest, ADeviceRemovedWhileItsMenuIsOpenClosesTheMenu)
{
    // A real menu needs a desktop window, which the bare test display cannot give; the tile's
    // open-menu state stands in for it.
    XDisplayRig rig (1);
    auto* tile = rig.tile (0);
    tile->popupMenuOpen = true;

    rig.display.XdeviceRemovedHandler (rig.devices[0]->device.get());
    EXPECT_FALSE (tile->popupMenuOpen);
    EXPECT_EQ (tile->XgetModel(), nullptr);

    // A choice that still arrives finds no device to act on.
    tile->XperformPopupAction (XNVDeviceGUIComponent::C_itemRemove);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_TRUE (rig.display.XgetTiles().isEmpty());
}

TEST_F (XNetworkViewDisplayTest, ThePanelsRemovalAsksFirstAndWarnsForWhatItCannotRemove)
{
    XScriptedMessageBoxes boxes;
    XNetworkViewPanel panel;
    auto* display = new XNetworkViewDisplay (nullptr);
    panel.XsetDisplay (display);
    juce::OwnedArray<XTileDevice> devices;

    for (int i = 0; i < 3; ++i)
    {
        devices.add (new XTileDevice (410001, false, (juce::uint64) (600 + i)));
        display->XdeviceAddedHandler (devices.getLast()->device.get());
    }

    devices[1]->setOnline (true);

    boxes.answer = false;
    panel.XremoveOfflineDevices();
    EXPECT_EQ (boxes.messages, juce::StringArray ({ XLiteral::XgetText (115) }));

    // Without a registry nothing can be removed: one warning per offline device, none for the
    // online one.
    boxes.answer = true;
    boxes.messages.clear();
    panel.XremoveOfflineDevices();
    ASSERT_EQ (boxes.messages.size(), 3);
    EXPECT_EQ (boxes.messages[1], XLiteral::XgetText (30) + devices[0]->device->name);
    EXPECT_EQ (boxes.messages[2], XLiteral::XgetText (30) + devices[2]->device->name);
    EXPECT_EQ (display->XgetTiles().size(), 3);
    panel.XsetDisplay (nullptr);
}

TEST_F (XNetworkViewDisplayTest, ClockSynchronisationAsksOnlyForUnlockedDevicesWithADifferentClock)
{
    XScriptedMessageBoxes boxes;
    XNetworkViewPanel panel;
    auto* display = new XNetworkViewDisplay (nullptr);
    panel.XsetDisplay (display);
    juce::OwnedArray<XTileDevice> devices;

    // 0: differing clock, unlocked; 1: differing clock, locked; 2: clock in step; 3: offline.
    for (int i = 0; i < 4; ++i)
    {
        auto* rig = devices.add (new XTileDevice (410006, false, (juce::uint64) (700 + i)));
        rig->definition.checkClock = true;
        rig->setOnline (i != 3);
        rig->identity().localStatusFlags = i == 2 ? 0u : 0x2u;
        display->XdeviceAddedHandler (rig->device.get());
    }

    devices[1]->setPassword ("PW", "");

    // Ok for the first question, then Cancel for every device: nothing is sent.
    int asked = 0;
    struct XCountingBoxes : public XScriptedMessageBoxes
    {
        int* asked = nullptr;
        bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                  const juce::String& a, const juce::String& b) override
        {
            XScriptedMessageBoxes::XpresentOkCancelBox (icon, title, message, a, b);
            return (*asked)++ == 0;
        }
    } counting;
    counting.asked = &asked;

    panel.XsynchronizeDeviceClocks();
    ASSERT_EQ (counting.messages.size(), 2);
    EXPECT_TRUE (counting.messages[0].startsWith (XLiteral::XgetText (259) + "All Devices -> "));
    EXPECT_TRUE (counting.messages[1].startsWith (XLiteral::XgetText (397) + "Dev-700 -> "));
    panel.XsetDisplay (nullptr);
}

TEST_F (XNetworkViewDisplayTest, DanteAdditionsInOnePassRefreshEveryTileOnce)
{
    struct XCountingTile : public XNVDeviceGUIComponent
    {
        using XNVDeviceGUIComponent::XNVDeviceGUIComponent;
        void XrefreshGUIObject() override   { ++refreshes; XNVDeviceGUIComponent::XrefreshGUIObject(); }
        int refreshes = 0;
    };

    XDisplayRig rig (0);
    XPhysicalDevice first, second;
    XCountingTile a (&first), b (&second);
    a.XobjectInitialize();
    b.XobjectInitialize();
    rig.display.XaddChild (&a);
    rig.display.XaddChild (&b);

    for (int i = 0; i < 3; ++i)
        rig.display.XdeviceDanteAddedHandler (&first);

    // The refresh is posted: wait for it (bounded far above any load), then a little longer to
    // see that no second one follows.
    for (int i = 0; i < 2000 && (a.refreshes == 0 || b.refreshes == 0); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (a.refreshes, 1);
    EXPECT_EQ (b.refreshes, 1);

    // Tiles the display does not own are taken off but left to their owner.
    rig.display.XremoveChild (&a);
    rig.display.XremoveChild (&b);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (rig.display.XgetTiles().isEmpty());
}

namespace
{
    using XRecordingVirentolProxy = XCommandRecordingProxy<XVirentolDeviceProxy>;

    /** A Virentol-family device whose proxy records the commands it is handed. */
    XTileDevice* xaddRecordingDevice (juce::OwnedArray<XTileDevice>& devices, int tileID, juce::uint64 id)
    {
        return devices.add (new XTileDevice (tileID, false, id, [] (XDeviceID* identity) { return new XRecordingVirentolProxy (identity); }));
    }

    XRecordingVirentolProxy& xrecorder (XTileDevice& device) { return *dynamic_cast<XRecordingVirentolProxy*> (device.proxy.get()); }
}

// The display hands the located device to every online tile: the located one starts flashing,
// another online one that flashes stops, and an offline tile is never asked (its own side would
// tell its flashing device to stop).
TEST_F (XNetworkViewDisplayTest, IdentifyHandsTheLocatedDeviceToEveryOnlineTileOnly)
{
    juce::OwnedArray<XTileDevice> devices;
    XNetworkViewDisplay display (nullptr);
    const struct { bool online; juce::uint32 flags; const char* expected; } rows[] = {
        { true,  0x0, "2 on" },    // the located device
        { true,  0x2, "2 off" },
        { false, 0x2, "" },
        { true,  0x0, "" },
    };

    for (int i = 0; i < 4; ++i)
    {
        auto* rig = xaddRecordingDevice (devices, 410001, (juce::uint64) (300 + i));
        rig->setOnline (rows[i].online);
        rig->identity().statusFlag = rows[i].flags;
        display.XdeviceAddedHandler (rig->device.get());
        display.XgetTiles()[i]->XdeviceStatusFlagChangedHandler (rig->device.get());
    }

    display.XnvComponentLocateDeviceRequestHandler (devices[0]->device.get());

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (xrecorder (*devices[i]).xsentAfter (juce::String (rows[i].expected).isEmpty() ? 0 : 1), juce::String (rows[i].expected))
            << "device " << i;

    XProxyProcessorPool::XdeleteInstance();
}

// Ok to both questions: the device whose clock differs gets the clock set (25) and then the
// reset (0), in this order even when the clock set is slow; a device whose clock agrees gets
// nothing. When the clock set fails, no reset follows and the log says so.
TEST_F (XNetworkViewDisplayTest, ClockSynchronisationSetsTheClockAndResetsTheDeviceOnOk)
{
    const struct { bool clockSetFails; const char* expected; int count; } rows[] = {
        { false, "25,0", 2 },
        { true,  "25",   1 },
    };

    for (const auto& row : rows)
    {
        XLogCapture log ("clock-synchronisation", XLogLevelWarning);
        XScriptedMessageBoxes boxes;
        XNetworkViewPanel panel;
        auto* display = new XNetworkViewDisplay (nullptr);
        panel.XsetDisplay (display);
        juce::OwnedArray<XTileDevice> devices;

        for (int i = 0; i < 2; ++i)
        {
            auto* rig = xaddRecordingDevice (devices, 410006, (juce::uint64) (720 + i));
            rig->definition.checkClock = true;
            rig->setOnline (true);
            rig->identity().localStatusFlags = i == 0 ? 0x2u : 0u;
            // The clock set takes a network round trip; the reset must still come second.
            xrecorder (*rig).slowCommand = (int) XProxyCommandSyncDeviceClock;
            xrecorder (*rig).failingCommand = row.clockSetFails ? (int) XProxyCommandSyncDeviceClock : -1;
            display->XdeviceAddedHandler (rig->device.get());
        }

        panel.XsynchronizeDeviceClocks();
        EXPECT_EQ (boxes.messages.size(), 2);
        // Long enough for a reset that was wrongly sent after a failed clock set to show.
        const auto sent = xrecorder (*devices[0]).xsentAfter (row.count);
        juce::Thread::sleep (row.clockSetFails ? 300 : 0);
        EXPECT_EQ (xrecorder (*devices[0]).xsent().joinIntoString (","), juce::String (row.expected)) << "sent " << sent;
        EXPECT_EQ (xrecorder (*devices[1]).xsentAfter (0), "");
        EXPECT_EQ (log.XcontainsLine ("command 25 failed, command 0 not sent"), row.clockSetFails);

        panel.XsetDisplay (nullptr);
        XProxyProcessorPool::XdeleteInstance();
    }
}
