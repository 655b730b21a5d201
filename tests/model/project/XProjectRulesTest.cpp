#include <gtest/gtest.h>

#include "model/project/XProjectContainer.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/definitions/XVirentolDeviceDefinition.h"
#include "model/devices/XVirZuvovazDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/support/XScriptedMessageBox.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/support/XLogCapture.h"
#include "../devices/XDeviceTestSupport.h"

using namespace HVTest;

namespace
{
    /** A DSP device that defines the presets it is told to. */
    class XPresetDSPDevice : public XDevoziDSPDevice
    {
    public:
        using XDevoziDSPDevice::XDevoziDSPDevice;

        bool XhasPresetDefined (juce::uint16 id) override   { return definedPresets.contains ((int) id); }
        juce::Array<int> definedPresets;
    };

    class XProjectRules : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701001" NAME="DSP_A" MASTER_IO_CARD="CARD_3RD_MASTER" SCHEDULER="TRUE" CONTROLLER="TRUE"
                     DSP_D_TYPE="1"/>)");
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701003" NAME="CONTROL_A" MASTER_IO_CARD="CARD_3RD_MASTER"/>)");
            XaddDeviceTestDefinition<XVirentolDeviceDefinition> (
                R"(<DEFINITION ID="200101" NAME="CONSOLE_SM" COMPILE_TYPE="VIRENTOL_SITE_MANAGER"/>)");
            XaddDeviceTestDefinition<XVirentolDeviceDefinition> (
                R"(<DEFINITION ID="200110" NAME="CONSOLE_PC" COMPILE_TYPE="VIRENTOL_PC"/>)");
            project = std::make_unique<XProjectContainer>();
        }

        void TearDown() override
        {
            project.reset();
            XDeviceFixture::TearDown();
        }

        template <typename DeviceType>
        DeviceType* xadd (int definitionID)
        {
            auto* device = XmakeDevice<DeviceType> (definitionID, project.get());
            project->XaddChild (device);
            return device;
        }

        std::unique_ptr<XProjectContainer> project;
    };
}

TEST_F (XProjectRules, OnlyTheFirstNewDSPDeviceTakesTheRoles)
{
    auto* first = xadd<XDevoziDSPDevice> (701001);
    EXPECT_TRUE (first->schedulerEnabled);
    EXPECT_TRUE (first->projectControllerEnabled);
    EXPECT_TRUE (first->modified);

    auto* second = xadd<XDevoziDSPDevice> (701001);
    EXPECT_FALSE (second->schedulerEnabled);
    EXPECT_FALSE (second->projectControllerEnabled);
    EXPECT_TRUE (project->XcheckProjectOptionComponentExists (QueltaProjectOptionComponentScheduler));
    EXPECT_FALSE (project->XcheckProjectOptionComponentExists ((QueltaProjectOptionComponent) 7));
    EXPECT_EQ (project->XgetProjectOptionComponentDevice (QueltaProjectOptionComponentController), first);

    // A device read from a file keeps what the file says.
    auto* loaded = XmakeDevice<XDevoziDSPDevice> (701001, project.get());
    loaded->newlyCreated = false;
    loaded->schedulerEnabled = true;
    project->XaddChild (loaded);
    EXPECT_TRUE (loaded->schedulerEnabled);
    EXPECT_FALSE (loaded->projectControllerEnabled);

    auto* plain = xadd<XDevoziDSPDevice> (900001);
    EXPECT_FALSE (plain->schedulerEnabled) << "a definition without the capability";
}

TEST_F (XProjectRules, ARemovedControlDeviceLeavesTheAssociatedLists)
{
    auto* a = xadd<XDevoziDSPDevice> (701001);
    auto* b = xadd<XDevoziDSPDevice> (701001);
    auto* control = xadd<XDevoziControlDevice> (701003);
    a->XaddAssociatedControlDevice (control);
    b->XaddAssociatedControlDevice (control);
    b->associatedControlDeviceIDs.add (77);
    b->XreGenerateAssociatedControlDeviceObject();

    project->XremoveChild (control);
    EXPECT_TRUE (a->associatedControlDeviceIDs.isEmpty());
    EXPECT_EQ (b->associatedControlDeviceIDs, juce::Array<juce::uint16> (77));

    project->XperformUndoAction();
    EXPECT_EQ (project->XgetChildren().size(), 3) << "the removal is an undo step";
}

TEST_F (XProjectRules, MissingPresetsAreTakenFromTheDevices)
{
    auto* dsp = xadd<XPresetDSPDevice> (701001);
    dsp->definedPresets = { 0, 2 };
    auto& presets = *project->XgetPresetContainer();
    ASSERT_TRUE (presets.XaddProjectPresetData (1, "Mine", true));

    project->XregenerateMissingPresetEntry();
    EXPECT_EQ (presets.XgetPresetName (0), "Preset 1");
    EXPECT_EQ (presets.XgetPresetName (2), "Preset 3");
    EXPECT_EQ (presets.XgetPresetName (1), "Mine");
    EXPECT_EQ (presets.XgetChildren().size(), 3);
}

TEST_F (XProjectRules, RequestsReachTheRightDevice)
{
    auto* controlled = xadd<X3rdPartyDevice> (900002);
    controlled->XsetName ("Screen");
    controlled->XsetControlDeviceID ("10.0.0.9");
    auto* dsp = xadd<XDevoziDSPDevice> (701001);

    juce::String address ("10.0.0.9"), message;
    EXPECT_TRUE (project->XpropagateParentCheckConfigIPUsedRequest (address, message));
    EXPECT_TRUE (message.contains ("Screen"));

    juce::String name ("x");
    EXPECT_FALSE (project->XpropagateParentCheck3rdPartyControlConfigNameRequest (controlled->componentID, name))
        << "not a DSP device";
    EXPECT_EQ (project->XpropagateParentCheck3rdPartyControlConfigCountRequest (999), 0);
    EXPECT_FALSE (project->XpropagateParentSet3rdPartyControlConfigRequest (1, dsp->componentID, 2, name));
    EXPECT_EQ (project->XgetProjectDeviceModuleName (controlled->componentID, 1), "");

    EXPECT_TRUE (project->XallowComponentPaste (1u));
    EXPECT_FALSE (project->XallowComponentPaste (2u));

    HVTest::XLogCapture log ("editor");
    XBaseObject stranger;
    EXPECT_EQ (project->XcreateObjectEditorForChild (nullptr, &stranger), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XProjectContainer->XcreateObjectEditorForChild: Child not found!"));
}

TEST_F (XProjectRules, ASiteManagerTakesTheSchedulerFromEveryDSPDevice)
{
    struct Case { const char* what; bool siteManagerDevice; int definition; bool siteManager; };
    const Case cases[] = {
        { "site-manager device", true, 700070, true },
        { "console with the site-manager role", false, 200101, true },
        { "console with another role", false, 200110, false },
        { "console without a definition", false, 200199, false },
    };

    juce::var enable (XLabelText::XgetText (721));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        project = std::make_unique<XProjectContainer>();
        auto* scheduler = xadd<XDevoziDSPDevice> (701001);
        auto* other = xadd<XDevoziDSPDevice> (701001);
        ASSERT_TRUE (scheduler->schedulerEnabled);
        EXPECT_FALSE (project->XcheckSiteManagerDeviceExists());
        project->XpropagateChildModifiedState (false);

        if (c.siteManagerDevice)
            xadd<XVirentolSMDevice> (c.definition);
        else
            xadd<XVirZuvovazDevice> (c.definition);
        EXPECT_EQ (project->XcheckSiteManagerDeviceExists(), c.siteManager);
        EXPECT_EQ (scheduler->schedulerEnabled, ! c.siteManager);
        EXPECT_EQ (scheduler->modified, c.siteManager) << "only a device that lost the scheduler is marked";
        EXPECT_FALSE (other->modified);
        EXPECT_TRUE (scheduler->projectControllerEnabled) << "the controller role stays";

        // A new device does not take the role back, and the user cannot switch it on.
        auto* added = xadd<XDevoziDSPDevice> (701001);
        EXPECT_FALSE (added->schedulerEnabled);
        EXPECT_EQ (project->XcheckProjectOptionComponentExists (QueltaProjectOptionComponentScheduler), ! c.siteManager);

        HVTest::XScriptedMessageBox boxes;
        boxes.XqueueAnswer (false);
        EXPECT_FALSE (added->XupdatePropertyAttributes (QueltaPropertyIDProjectScheduler, enable));
        ASSERT_EQ (boxes.shown.size(), 1u);
        EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (c.siteManager ? 286 : 282));
        EXPECT_FALSE (added->schedulerEnabled);

        // A device read from a file written before the site manager was known keeps no
        // scheduler beside it either.
        auto* loaded = XmakeDevice<XDevoziDSPDevice> (701001, project.get());
        loaded->newlyCreated = false;
        loaded->schedulerEnabled = true;
        project->XaddChild (loaded);
        EXPECT_EQ (loaded->schedulerEnabled, ! c.siteManager);

        int schedulers = 0;
        for (auto* child : project->XgetChildren())
            if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (child))
                schedulers += dsp->schedulerEnabled ? 1 : 0;

        EXPECT_EQ (schedulers, c.siteManager ? 0 : 2);
    }
}
