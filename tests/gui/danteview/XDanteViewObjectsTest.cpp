#include <gtest/gtest.h>

#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "gui/danteview/XDVDanteOverviewGUIComponent.h"
#include "gui/danteview/XDVDanteStripGUIComponents.h"
#include "gui/io/XGUIIO.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/core/containers/XNamedContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

// The Dante view's objects on their own: the overview tile's clock summary, columns and
// reordering, the strips' point positions and channel names, the cross-point notice.
namespace
{
    /** A Dante device with what the view objects read. */
    class XViewPhysical : public XPhysicalDevice
    {
    public:
        bool XisDantePhysicalDevice() const override                        { return true; }
        int XgetDanteNumOfInterface() const override                        { return interfaces; }
        int XgetDanteNumOfInput() const override                            { return inputs; }
        int XgetDanteNumOfOutput() const override                           { return outputs; }
        int XgetDanteDeviceClockState (int i) const override                { return clockState[juce::jlimit (0, 1, i)]; }
        int XgetDanteDeviceClockServoState() const override                 { return servoState; }
        juce::String XgetDanteDeviceClockServoStateName() const override    { return "LOCKING"; }
        const juce::String* XgetDanteTransmitChannelNames() const override  { return txNames; }
        const juce::String* XgetDanteTransmitChannelLabels() const override { return txLabels; }
        const juce::String* XgetDanteReceiveChannelNames() const override   { return rxNames; }

        int interfaces = 1, inputs = 2, outputs = 16, servoState = 0;
        int clockState[2] = {};
        juce::String txNames[128], txLabels[128], rxNames[128];
    };

    class XDanteViewObjectsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XGUIConstant::XinitializeConstant();

            // The channels are points of the custom master card, a definition of the catalogue.
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

            for (int k = 0; k < 128; ++k)
            {
                physical.txNames[k] = "tx" + juce::String (k);
                physical.rxNames[k] = "rx" + juce::String (k);
            }
        }

        void TearDown() override
        {
            XMouseMoveEventFilter::XdeleteInstance();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** A detail device of the physical device with its channels as points, in a container
            (as the Dante view keeps them). */
        XDanteConnectionDetailDevice* xdeviceIn (XNamedContainer& container)
        {
            auto device = XBaseObject::XcreateObjectOfClass<XDanteConnectionDetailDevice> ((QueltaObjectID) 702000, &container, &physical);
            device->XsetNumOfDanteInputOutput (physical.interfaces, physical.inputs, physical.outputs);
            device->name = "Stage";
            auto* kept = device.get();
            container.XaddChild (device.release());
            return kept;
        }

        std::unique_ptr<XDanteConnectionDetailDevice> xdevice()
        {
            auto device = XBaseObject::XcreateObjectOfClass<XDanteConnectionDetailDevice> ((QueltaObjectID) 702000, nullptr, nullptr);
            device->mappedPhysicalDevice = &physical;
            device->mappedDeviceID = 7;
            device->name = "Stage";
            return device;
        }

        template <typename View>
        std::unique_ptr<View> xview (int objectID, XDanteConnectionDetailDevice& device)
        {
            std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) objectID, nullptr, &device));
            auto* view = dynamic_cast<View*> (object.get());
            EXPECT_NE (view, nullptr) << objectID;
            object.release();
            return std::unique_ptr<View> (view);
        }

        XViewPhysical physical;
    };
}

TEST_F (XDanteViewObjectsTest, ClockSummaryAndLampFollowTheClockStates)
{
    juce::Colour lamp;

    struct Row { int clock0, clock1, servo; const char* text; juce::Colour lamp; };
    const Row rows[] =
    {
        { 0, 0, 0, "LOCKING", juce::Colours::yellow },
        { 0, 0, 3, "LOCKING", juce::Colours::lime },
        { 6, 0, 0, "SYNC",    juce::Colours::lime },
    };

    for (auto& row : rows)
    {
        physical.clockState[0] = row.clock0;
        physical.clockState[1] = row.clock1;
        physical.servoState = row.servo;
        EXPECT_EQ (XDVDanteOverviewGUIComponent::XgetClockSummary (&physical, lamp), row.text);
        EXPECT_EQ (lamp, row.lamp) << row.text;
    }

    // Interface 1 counts only on a device with two interfaces.
    physical.clockState[0] = 0;
    physical.clockState[1] = 6;
    physical.interfaces = 2;
    EXPECT_EQ (XDVDanteOverviewGUIComponent::XgetClockSummary (&physical, lamp), "SYNC");

    EXPECT_EQ (XDVDanteOverviewGUIComponent::XgetClockSummary (nullptr, lamp), juce::String());
    EXPECT_EQ (lamp, juce::Colours::yellow);
}

TEST_F (XDanteViewObjectsTest, InterfaceColumnsShareTheTileWidth)
{
    const int w = XDVDanteOverviewGUIComponent::C_tileWidth;
    EXPECT_EQ (XDVDanteOverviewGUIComponent::XgetColumnWidth (w, 0), w - 71);
    EXPECT_EQ (XDVDanteOverviewGUIComponent::XgetColumnWidth (w, 1), w - 71);
    EXPECT_EQ (XDVDanteOverviewGUIComponent::XgetColumnWidth (w, 2), (w - 71) / 2);
}

TEST_F (XDanteViewObjectsTest, ATileDroppedOnTheLowerHalfGoesAfterAndOrdersCloseUp)
{
    auto device = xdevice();
    std::vector<std::unique_ptr<XDVDanteOverviewGUIComponent>> tiles;
    juce::Array<XBaseObject*> children;

    for (int i = 0; i < 4; ++i)
    {
        tiles.push_back (xview<XDVDanteOverviewGUIComponent> (420000, *device));
        tiles.back()->displayOrder = i * 3;     // gapped orders close up too
        children.add (tiles.back().get());
    }

    // Tile 0 dropped on the lower half of tile 2: right after it.
    const int highest = XDVDanteOverviewGUIComponent::XreorderTiles (children, tiles[0].get(), tiles[2]->displayOrder + 1);
    EXPECT_EQ (highest, 3);
    EXPECT_EQ (tiles[1]->displayOrder, 0);
    EXPECT_EQ (tiles[2]->displayOrder, 1);
    EXPECT_EQ (tiles[0]->displayOrder, 2);
    EXPECT_EQ (tiles[3]->displayOrder, 3);

    // Tile 3 dropped on the upper half of tile 1: right before it.
    XDVDanteOverviewGUIComponent::XreorderTiles (children, tiles[3].get(), tiles[1]->displayOrder);
    EXPECT_EQ (tiles[3]->displayOrder, 0);
    EXPECT_EQ (tiles[1]->displayOrder, 1);
    EXPECT_EQ (tiles[2]->displayOrder, 2);
    EXPECT_EQ (tiles[0]->displayOrder, 3);
}

TEST_F (XDanteViewObjectsTest, OnlyAnotherTileIsADropCandidate)
{
    auto device = xdevice();
    auto a = xview<XDVDanteOverviewGUIComponent> (420000, *device);
    auto b = xview<XDVDanteOverviewGUIComponent> (420000, *device);
    b->setSize (XDVDanteOverviewGUIComponent::C_tileWidth, XDVDanteOverviewGUIComponent::C_tileHeight);

    auto details = [&] (int type, void* payload, int y)
    {
        return juce::DragAndDropTarget::SourceDetails (juce::var (new XDragAndDropData (type, payload)), a.get(), { 10, y });
    };

    EXPECT_FALSE (b->isInterestedInDragSource (details (XDragAndDropTypeDanteOverview, b.get(), 90)));
    EXPECT_FALSE (b->isInterestedInDragSource (details (8, a.get(), 90)));
    EXPECT_FALSE (b->dropAbove || b->dropBelow);

    EXPECT_TRUE (b->isInterestedInDragSource (details (XDragAndDropTypeDanteOverview, a.get(), 90)));
    EXPECT_TRUE (b->dropBelow);
    EXPECT_FALSE (b->dropAbove);

    EXPECT_TRUE (b->isInterestedInDragSource (details (XDragAndDropTypeDanteOverview, a.get(), 20)));
    EXPECT_TRUE (b->dropAbove);

    b->itemDragExit (details (XDragAndDropTypeDanteOverview, a.get(), 20));
    EXPECT_FALSE (b->dropAbove || b->dropBelow);
}

TEST_F (XDanteViewObjectsTest, TheSetupItemIsTheOnlyPopupEntry)
{
    auto device = xdevice();
    auto tile = xview<XDVDanteOverviewGUIComponent> (420000, *device);
    juce::PopupMenu menu;
    EXPECT_TRUE (tile->XpreparePopup (&menu));
    EXPECT_EQ (menu.getNumItems(), 1);
    juce::PopupMenu::MenuItemIterator items (menu);
    ASSERT_TRUE (items.next());
    EXPECT_EQ (items.getItem().itemID, XDVDanteOverviewGUIComponent::C_setupItemID);
}

TEST_F (XDanteViewObjectsTest, StripsPlaceTheirPointsThirteenPixelsApart)
{
    physical.txLabels[3] = "Kick";
    XNamedContainer container;
    auto* device = xdeviceIn (container);

    ASSERT_EQ (device->outputPoints.size(), 16);
    ASSERT_EQ (device->numOutPoints, 16);
    auto transmitter = xview<XDVDanteHorTransmitterGUIComponent> (420002, *device);
    ASSERT_NE (transmitter->XgetConnectivityModel(), nullptr);
    transmitter->XinstantiateGUIChildObject();
    transmitter->setBounds (0, 0, 240, 120);
    ASSERT_EQ (transmitter->outputViews.size(), 16);

    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (transmitter->outputViews[k]->getX(), 10 + 13 * k) << k;

    EXPECT_EQ (transmitter->XgetListLength(), 208);
    EXPECT_EQ (transmitter->XgetChannelTexts()[3], "Kick");
    EXPECT_EQ (transmitter->XgetChannelTexts()[4], "tx4");
    EXPECT_TRUE (transmitter->inputViews.isEmpty());

    auto receiver = xview<XDVDanteVerReceiverGUIComponent> (420003, *device);
    receiver->XinstantiateGUIChildObject();
    receiver->setBounds (0, 0, 120, 60);
    ASSERT_EQ (receiver->inputViews.size(), 2);
    EXPECT_EQ (receiver->inputViews[0]->getY(), 10);
    EXPECT_EQ (receiver->inputViews[1]->getY(), 23);
    EXPECT_EQ (receiver->inputViews[1]->getRight(), 120 - 3);
    EXPECT_EQ (receiver->XgetListLength(), 26);
    bool self = true, children = false;
    receiver->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);

    transmitter->XunInstantiateGUIChildObject();
    receiver->XunInstantiateGUIChildObject();
}

TEST_F (XDanteViewObjectsTest, TheNoticeCoversTheDevicesOwnCrossing)
{
    XNamedContainer container;
    auto* device = xdeviceIn (container);
    auto area = xview<XDVDanteDetailGUIComponent> (420001, *device);
    area->XinstantiateGUIChildObject();
    EXPECT_EQ (area->XgetNoticeBounds(), juce::Rectangle<int> (10, 10, 13 * 16, 13 * 2));
    ASSERT_NE (area->notice, nullptr);

    device->mappedPhysicalDevice = nullptr;
    EXPECT_TRUE (area->XgetNoticeBounds().isEmpty());
    device->mappedPhysicalDevice = &physical;
    area->XunInstantiateGUIChildObject();
}
