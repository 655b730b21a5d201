#include "XControlTestSupport.h"

#include "model/project/XProjectContainer.h"
#include "model/controls/preset/XControlPresetButtonComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/project/XProjectPresetContainer.h"
#include "foundation/text/XLabelText.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XProjectContainer> xproject()
    {
        XregisterModelClasses();
        return std::unique_ptr<XProjectContainer> (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    }

    std::unique_ptr<XControlPresetButtonComponent> xbutton (const XBaseObject* parent)
    {
        XregisterModelClasses();
        return std::unique_ptr<XControlPresetButtonComponent> (
            dynamic_cast<XControlPresetButtonComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 112012, parent, nullptr)));
    }

    /** Counts how often the preset container calls it. */
    struct XCountingListener : public XProjectPresetContainerListener
    {
        void XpresetModified (XBaseObject*) override { ++calls; }
        int calls = 0;
    };
}

class ControlPreset : public XControlFixture {};

TEST_F (ControlPreset, DefaultsAndAttributes)
{
    auto button = xbutton (nullptr);
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->presetID, 1000);
    EXPECT_TRUE (button->alwaysSend);
    EXPECT_FALSE (button->onlineAvailable);
    EXPECT_EQ (button->width, 80);

    juce::MemoryOutputStream stream;
    ASSERT_TRUE (button->XupdateXML (&stream, true, false, false));
    const auto written = XwrittenBytes (stream);
    EXPECT_NE (written.find (" PRESET_ID=\"1000\""), std::string::npos);
    EXPECT_EQ (written.find ("PRESET_NAME"), std::string::npos);

    auto element = juce::parseXML ("<COMPONENT PRESET_NAME=\"Evening &amp; late\" PRESET_ID=\"65537\"/>");
    auto loaded = xbutton (nullptr);
    ASSERT_TRUE (loaded->XloadXML (element.get()));
    EXPECT_EQ (loaded->presetName, "Evening & late");
    EXPECT_EQ (loaded->presetID, 1);   // 16 bits

    XPropertyDataList list;
    loaded->XloadPropertyAttributes (list, true, true);
    for (int row : { 23, 24, 25 })
        EXPECT_FALSE (list.XgetPropertyData ((QueltaPropertyID) row)->present) << row;
}

TEST_F (ControlPreset, FollowsTheProjectsPresetNamesAndLeavesWhenDestroyed)
{
    auto project = xproject();
    ASSERT_NE (project, nullptr);
    auto* container = project->XgetPresetContainer();
    ASSERT_NE (container, nullptr);

    auto button = xbutton (project.get());
    button->XobjectInitialize();   // twice: registered once

    button->presetID = 1000;
    button->XpresetModified (container);
    EXPECT_EQ (button->presetName, XLabelText::XgetText (696));

    button->XpresetModified (project.get());
    EXPECT_TRUE (button->presetName.isEmpty());

    // The container calls the button once per change, and not at all once it is gone.
    XCountingListener after;
    container->XaddPresetContainerListener (&after);
    button->presetID = 5;
    button->presetName = "kept";
    button.reset();
    container->XnotifyPresetModified();   // a listener left behind would be called here
    EXPECT_EQ (after.calls, 1);
    container->XremovePresetContainerListener (&after);
}

TEST_F (ControlPreset, MovedOutOfItsProjectTheButtonLeavesTheContainer)
{
    auto project = xproject();
    auto button = xbutton (project.get());
    button->parent = nullptr;
    button->XupdateParentContainer (nullptr);
    button->presetName = "kept";
    project->XgetPresetContainer()->XnotifyPresetModified();
    EXPECT_EQ (button->presetName, "kept");   // no longer told

    // Destroying the project afterwards must not reach the button, nor the button the project.
    project.reset();
    button.reset();
    SUCCEED();
}

TEST_F (ControlPreset, PressingTheSamePresetWritesAgain)
{
    XFakeProxyRegistry registry;
    auto button = xbutton (nullptr);
    auto* id = XmakeOwnParameter (XControlBaseComponent::C_virentolPresetModuleDefName, 0, 0x44);
    ASSERT_TRUE (button->XaddDSPParameter (id));
    ASSERT_TRUE (button->xremapAllDSPProxy());
    button->XupdateNetworkDSPValue (3);
    button->XupdateNetworkDSPValue (3);
    auto* proxy = static_cast<XFakeDSPProxy*> (button->dspProxies.getFirst());
    ASSERT_EQ (proxy->writes.size(), 2u);
    EXPECT_TRUE (proxy->writes[1].force);
}
