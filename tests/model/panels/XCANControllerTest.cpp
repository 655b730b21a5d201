#include "XPanelTestSupport.h"

#include "model/core/XPropertyDataList.h"
#include "model/panels/XCANControllerContainer.h"
#include "model/panels/XControlPanelCANContainer.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XCANControllerContainer> xcontroller()
    {
        auto controller = XmakePanelObject<XCANControllerContainer> (130025);
        EXPECT_NE (controller, nullptr);
        return controller;
    }
}

TEST (CANPanels, EachTemplateMakesItsPanelWithTheBusSuffix)
{
    struct Case { const char* resource; int controls; };
    const Case cases[] { { "CAN_B4D1_xml", 5 }, { "CAN_B4_xml", 4 }, { "CAN_D1_xml", 1 } };

    for (const auto& c : cases)
    {
        auto controller = xcontroller();
        auto* panel = controller->XcreateSpecificChild (c.resource, "Lobby", 3);
        ASSERT_NE (panel, nullptr) << c.resource;
        EXPECT_EQ (panel->XgetChildren().size(), c.controls) << c.resource;
        EXPECT_EQ (panel->name, "Lobby (ID:3)");
        EXPECT_EQ (panel->canBusID, 3);
        EXPECT_EQ (panel->resourceName, c.resource);
        EXPECT_TRUE (panel->backgroundImageName.startsWith ("Mini_")) << panel->backgroundImageName;
        EXPECT_EQ (controller->XgetChildren().size(), 1);
    }
}

TEST (CANPanels, BusIDsAboveFifteenAndUnknownTemplatesAddNothing)
{
    XLogCapture log ("can-refused");
    auto controller = xcontroller();
    EXPECT_EQ (controller->XcreateSpecificChild ("CAN_B4_xml", "P", 16), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("Error creating child web panel :CAN_B4_xml ID :16"));
    EXPECT_EQ (controller->XcreateSpecificChild ("NoSuchTemplate_xml", "P", 1), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("Cannot Parse XML from resource:NoSuchTemplate_xml"));
    EXPECT_EQ (controller->XgetChildren().size(), 0);

    EXPECT_NE (controller->XcreateSpecificChild ("CAN_B4_xml", "P", 15), nullptr);

    // Same name and bus twice: the controller enforces neither.
    EXPECT_NE (controller->XcreateSpecificChild ("CAN_B4_xml", "P", 15), nullptr);
    EXPECT_EQ (controller->XgetChildren().size(), 2);
    EXPECT_FALSE (controller->XcreateDefaultChild());
}

TEST (CANPanels, SettingTheBusIDAgainKeepsOneSuffix)
{
    auto panel = XmakePanelObject<XControlPanelCANContainer> (130024);
    panel->XsetName ("Door");
    panel->XsetCANBusID (4);
    panel->XsetCANBusID (4);
    EXPECT_EQ (panel->name, "Door (ID:4)");
    panel->XsetCANBusID (5);
    EXPECT_EQ (panel->name, "Door (ID:4) (ID:5)");   // only the new suffix is taken out
}

TEST (CANPanels, BusIDReadsKeepEightBits)
{
    struct Case { const char* attribute; int busID; };
    const Case cases[] { { "", 0 }, { "BUS_ID=\"7\"", 7 }, { "BUS_ID=\"300\"", 44 }, { "BUS_ID=\"-1\"", 255 }, { "BUS_ID=\"x\"", 0 } };

    for (const auto& c : cases)
    {
        auto panel = XmakePanelObject<XControlPanelCANContainer> (130024);
        auto element = juce::parseXML (juce::String ("<CAN_PANEL NAME=\"A\" ") + c.attribute + "/>");
        ASSERT_TRUE (panel->XloadXML (element.get()));
        EXPECT_EQ ((int) panel->canBusID, c.busID) << c.attribute;
    }
}

TEST (CANPanels, ElementIsWrittenWithBusAndEscapedResource)
{
    auto panel = XmakePanelObject<XControlPanelCANContainer> (130024);
    panel->XsetName ("Hall");
    panel->XsetCANBusID (12);
    panel->resourceName = "A\"B<C";
    panel->password = {};
    panel->backgroundColour = {};
    panel->systemImage = false;

    EXPECT_EQ (XwriteObjectAsSaved (*panel), "\n<CAN_PANEL DEF_ID=\"130024\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
                                      " TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"800\" CONTAINER_HEIGHT=\"600\" NAME=\"Hall (ID:12)\""
                                      " BUS_ID=\"12\" RESOURCE=\"A&quot;B&lt;C\">\n</CAN_PANEL>");

    // Reading back: name with suffix, bus ID and resource kept; the stored suffix is empty.
    auto element = XparseElement (XwriteObjectAsSaved (*panel));
    auto back = XmakePanelObject<XControlPanelCANContainer> (130024);
    ASSERT_TRUE (back->XloadXML (element.get()));
    EXPECT_EQ (back->name, "Hall (ID:12)");
    EXPECT_EQ (back->canBusID, 12);
    EXPECT_EQ (back->resourceName, "A\"B<C");
    EXPECT_TRUE (back->idSuffix.isEmpty());
}

TEST (CANPanels, ControllerRoundTripKeepsEveryPanel)
{
    auto controller = xcontroller();
    controller->XcreateSpecificChild ("CAN_B4D1_xml", "One", 1);
    controller->XcreateSpecificChild ("CAN_D1_xml", "Two", 2);
    const auto saved = XwriteObjectAsSaved (*controller);
    EXPECT_EQ (saved.find ("\n<CAN_CONTROLLER"), 0u);

    auto element = XparseElement (saved);
    auto back = xcontroller();
    ASSERT_TRUE (back->XloadXML (element.get()));
    ASSERT_EQ (back->XgetChildren().size(), 2);
    EXPECT_EQ (XwriteObjectAsSaved (*back), saved);
}

TEST (CANPanels, EditorsAreOnlyMadeForOwnPanels)
{
    XLogCapture log ("can-editor");
    auto controller = xcontroller();
    auto other = XmakePanelObject<XControlPanelCANContainer> (130024);
    EXPECT_EQ (controller->XcreateObjectEditorForChild (nullptr, other.get()), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XCANControllerContainer->XcreateObjectEditorForChild: Child not found!"));
}
