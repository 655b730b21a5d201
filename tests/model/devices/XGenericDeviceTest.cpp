#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XGenericDevice.h"

using namespace HVTest;

namespace
{
    class XGenericDeviceTest : public XDeviceFixture
    {
    protected:
        /** A panel file in the folder the definitions name their default pages in. */
        void xwritePanelFile (const juce::String& name, int xmlType)
        {
            auto folder = XSystemSetting::XgetApplicationDataFolder().getChildFile ("ThirdPartyControlScreen");
            folder.createDirectory();
            folder.getChildFile (name).replaceWithText ("<QUELTA><QUELTA_HEADER XML_TYPE=\"" + juce::String (xmlType)
                                                        + "\"/><DEVOZI_PANEL NAME=\"P1\"/></QUELTA>");
        }

        void xaddDefinitionWithChild (int id, const juce::String& child)
        {
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> ("<DEFINITION ID=\"" + juce::String (id) + "\" NAME=\"G" + juce::String (id)
                                                               + "\" MASTER_IO_CARD=\"CARD_3RD_MASTER\" CHILD=\"" + child + "\"/>");
        }
    };
}

TEST_F (XGenericDeviceTest, ElementIsGenericWithoutDeviceParametersAndRoundTrips)
{
    std::unique_ptr<XGenericDevice> device (dynamic_cast<XGenericDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) 701004, nullptr, nullptr)));
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->guiObjectID, 400012);
    EXPECT_EQ (device->XgetNetworkViewGUIObjectID(), 410000);
    device->XsetControlDeviceID ("10.77.0.3");

    const auto text = XwriteElement (*device);
    EXPECT_EQ (text.rfind ("\n<GENERIC_DEVICE DEF_ID=\"701004\"", 0), 0u) << text;
    EXPECT_EQ (text.find ("DEV_ATTR"), std::string::npos);

    auto element = XparseElement (text);
    std::unique_ptr<XGenericDevice> reopened (XmakeDevice<XGenericDevice> (701004));
    ASSERT_TRUE (reopened->XloadXML (element.get()));
    EXPECT_EQ (XwriteElement (*reopened), text);
}

TEST_F (XGenericDeviceTest, DefaultPagesNeedAPanelFileOfTheRightTypeInsideTheFolder)
{
    XLogCapture log;
    xwritePanelFile ("wrong_type.xml", 3);

    struct Case { int id; const char* child; };
    const Case cases[] = {
        { 930001, "" },
        { 930002, "missing.xml" },
        { 930003, "wrong_type.xml" },
        { 930004, "../../etc/passwd" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.child);
        xaddDefinitionWithChild (c.id, c.child);
        std::unique_ptr<XGenericDevice> generic (XmakeDevice<XGenericDevice> (c.id));
        EXPECT_FALSE (generic->XcreateDefaultChild());
        EXPECT_EQ (generic->XgetChildren().size(), 0);
    }

    EXPECT_FALSE (log.XcontainsLine ("XGenericDevice::XcreateDefaultChild")) << "the generic device is silent about missing files";

    std::unique_ptr<XDanteDevice> dante (XmakeDevice<XDanteDevice> (930003));
    EXPECT_FALSE (dante->XcreateDefaultChild());
    EXPECT_TRUE (log.XcontainsLine ("XDanteDevice::XcreateDefaultChild: Cannot locate panel config. Aborted!"));
}
