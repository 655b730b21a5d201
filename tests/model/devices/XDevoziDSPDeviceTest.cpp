#include "XDevoziDSPTestSupport.h"

#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"
#include "model/panels/XCANControllerContainer.h"
#include "foundation/XUserDefinitionFile.h"
#include "model/core/XPropertyDataList.h"
#include "model/project/XProjectPresetContainer.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"

using namespace HVTest;

namespace
{
    using DevoziDSPDevice = XDevoziDSPFixture;

    std::unique_ptr<juce::XmlElement> xparse (const juce::String& text)
    {
        auto problem = XUserDefinitionFile::Problem::none;
        juce::String error;
        auto element = XUserDefinitionFile::XparseText (text, problem, error);
        EXPECT_NE (element, nullptr) << error;
        return element;
    }

    /** The card-module slots of a device's schematic, sorted. */
    juce::Array<int> xcardModuleIDs (XDevoziDSPDevice& device)
    {
        juce::Array<int> ids;

        if (auto* schematic = device.XgetSchematic())
            for (auto* child : schematic->XgetChildren())
                if (dynamic_cast<XDSPPhysicalIOCardBase*> (child) != nullptr)
                    ids.add ((int) child->objectID);

        ids.sort();
        return ids;
    }
}

//==============================================================================
// Element

TEST_F (DevoziDSPDevice, AFullDeviceSavesReopensAndSavesToTheSameBytes)
{
    auto* device = XaddDSPDevice (900300);
    ASSERT_NE (device->XgetSchematic(), nullptr);
    ASSERT_NE (device->XgetCANController(), nullptr) << "a CAN model starts with its CAN controller";
    ASSERT_NE (device->XgetCANController()->XcreateSpecificChild ("CAN_B4_xml", "Bus panel", 3), nullptr);

    device->XgiveEmbeddedControlDevice (XmakeEmbeddedControl (*device, "1234"));
    auto* control = XaddControlDevice ("Lobby");
    device->XaddAssociatedControlDevice (control);
    device->webEnabled = true;
    device->XgetSchematic()->XsetCurrentValueToPreset (3);
    ASSERT_TRUE (project->XgetPresetContainer()->XaddProjectPresetData (3, "Evening", true));

    const auto first = XwriteDeviceElement (*device);
    EXPECT_NE (first.find ("<DEVOZI_DSP_DEVICE"), std::string::npos);
    EXPECT_NE (first.find ("<SCHEMATIC"), std::string::npos);
    EXPECT_NE (first.find ("<DEVOZI_CONTROL_DEVICE"), std::string::npos);
    EXPECT_NE (first.find ("<CAN_CONTROLLER"), std::string::npos);
    EXPECT_NE (first.find (" TACTRA_ID=\"" + std::to_string (control->componentID) + "\""), std::string::npos);
    EXPECT_NE (first.find (" WEB_OPTION=\"TRUE\""), std::string::npos);

    // Read back, the device writes the same bytes: a module's values keep the order they were
    // read in.
    auto element = xparse (first);
    ASSERT_NE (element, nullptr);
    auto* reopened = XmakeDevice<XDevoziDSPDevice> (900300, project.get());
    ASSERT_TRUE (reopened->XloadXML (element.get()));
    project->XaddChild (reopened);
    reopened->XreGenerateAssociatedControlDeviceObject();

    const auto second = XwriteDeviceElement (*reopened);
    EXPECT_EQ (second, first);
    EXPECT_FALSE (reopened->newlyCreated);
    ASSERT_NE (reopened->XgetEmbeddedControlDevice(), nullptr);
    EXPECT_EQ (reopened->XgetEmbeddedControlDevice()->password, "1234");
    EXPECT_EQ (reopened->XgetAssociatedControlDeviceIDList(),
               juce::Array<juce::uint16> (XDevoziDSPDevice::C_embeddedControlDeviceID, control->componentID));
    EXPECT_EQ (reopened->XgetAssociatedControlDeviceList(),
               juce::Array<XBaseDevice*> ({ (XBaseDevice*) reopened->XgetEmbeddedControlDevice(), (XBaseDevice*) control }));
    ASSERT_NE (reopened->XgetCANController(), nullptr);
    EXPECT_EQ (reopened->XgetCANController()->XgetChildren().size(), 1);
}

TEST_F (DevoziDSPDevice, AssociationsAndRolesAreWrittenOnlyWhenThere)
{
    auto* device = XaddDSPDevice (701001, false);
    device->schedulerEnabled = device->projectControllerEnabled = device->webEnabled = false;

    struct Case { juce::Array<juce::uint16> ids; const char* expected; };
    const Case cases[] =
    {
        { {}, nullptr },
        { { 0xFFFF }, nullptr },
        { { 0xFFFF, 12, 7 }, " TACTRA_ID=\"12 7\"" },
        { { 5, 0xFFFF, 6 }, " TACTRA_ID=\"5 6\"" },
    };

    for (auto& c : cases)
    {
        device->associatedControlDeviceIDs = c.ids;
        const auto written = XwriteDeviceElement (*device);
        SCOPED_TRACE (c.expected != nullptr ? c.expected : "none");

        if (c.expected == nullptr)
            EXPECT_EQ (written.find ("TACTRA_ID"), std::string::npos);
        else
            EXPECT_NE (written.find (c.expected), std::string::npos);

        for (auto* option : { "WEB_OPTION", "SCHEDULE_OPTION", "CONTROLLER_OPTION" })
            EXPECT_EQ (written.find (option), std::string::npos) << option;
    }
}

TEST_F (DevoziDSPDevice, AttributesFromAFileAreReadAsTheyStandAndBounded)
{
    struct Case { juce::String attributes; juce::Array<juce::uint16> ids; bool web, scheduler, controller; };
    const Case cases[] =
    {
        { R"( TACTRA_ID=" 3	 5 ")", { 3, 5 }, false, false, false },
        { R"( TACTRA_ID="x 9")", { 0, 9 }, false, false, false },
        { R"( TACTRA_ID="70000 -1")", { (juce::uint16) 70000, 0xFFFF }, false, false, false },
        { R"( WEB_OPTION="TRUE" SCHEDULE_OPTION="true" CONTROLLER_OPTION="TRUE")", {}, true, false, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        auto element = xparse ("<DEVOZI_DSP_DEVICE DEF_ID=\"701001\"" + c.attributes + "/>");
        std::unique_ptr<XDevoziDSPDevice> device (XmakeDevice<XDevoziDSPDevice> (701001));
        ASSERT_TRUE (device->XloadXMLAttribute (element.get()));
        EXPECT_EQ (device->associatedControlDeviceIDs, c.ids);
        EXPECT_EQ (device->webEnabled, c.web);
        EXPECT_EQ (device->schedulerEnabled, c.scheduler);
        EXPECT_EQ (device->projectControllerEnabled, c.controller);
        EXPECT_FALSE (device->newlyCreated);
    }

    // A hostile count is cut instead of growing without end.
    juce::String many;

    for (int i = 0; i < XDevoziDSPDevice::C_maxAssociatedIDs + 10; ++i)
        many << "1 ";

    auto element = xparse ("<DEVOZI_DSP_DEVICE DEF_ID=\"701001\" TACTRA_ID=\"" + many + "\"/>");
    std::unique_ptr<XDevoziDSPDevice> device (XmakeDevice<XDevoziDSPDevice> (701001));
    ASSERT_TRUE (device->XloadXMLAttribute (element.get()));
    EXPECT_EQ (device->associatedControlDeviceIDs.size(), XDevoziDSPDevice::C_maxAssociatedIDs);
}

TEST_F (DevoziDSPDevice, EmbeddedControlAndCANElementsLoadAsTheFileHoldsThem)
{
    const auto controlNamed = [] (const char* controlName, const char* password)
    {
        return R"(<DEVOZI_CONTROL_DEVICE DEF_ID="701012" NAME=")" + juce::String (controlName) + R"(" PASSWORD=")"
               + juce::String (password) + R"("/>)";
    };

    struct Case { const char* what; int model; juce::String children; bool loads; const char* password; bool can; };
    const Case cases[] =
    {
        { "two control devices: the first counts", 701001, controlNamed ("First", "1111") + controlNamed ("Second", "2222"), true, "1111", false },
        { "no control device", 701001, {}, true, nullptr, false },
        { "a control element of a stranger type", 701001, R"(<DEVOZI_CONTROL_DEVICE DEF_ID="130005"/>)", false, nullptr, false },
        { "a control element of a junk type", 701001, R"(<DEVOZI_CONTROL_DEVICE DEF_ID="junk"/>)", false, nullptr, false },
        { "a CAN model without its element", 900300, {}, true, nullptr, false },
        { "a CAN model with its element", 900300, R"(<CAN_CONTROLLER DEF_ID="130025" NAME="CAN"></CAN_CONTROLLER>)", true, nullptr, true },
        { "a CAN element on a model without CAN", 701001, R"(<CAN_CONTROLLER DEF_ID="130025"></CAN_CONTROLLER>)", true, nullptr, false },
        { "unknown children", 701001, R"(<BOGUS DEF_ID="1"/><SCHEMATIC_X/><DEVOZI_CONTROL_DEVICEX DEF_ID="701012"/>)", true, nullptr, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto element = xparse (R"(<DEVOZI_DSP_DEVICE DEF_ID=")" + juce::String (c.model) + R"(" NAME="P">)" + c.children
                               + "</DEVOZI_DSP_DEVICE>");
        std::unique_ptr<XDevoziDSPDevice> device (XmakeDevice<XDevoziDSPDevice> (c.model, project.get()));
        EXPECT_EQ (device->XloadXML (element.get()), c.loads);

        if (! c.loads)
            continue;

        auto* embedded = device->XgetEmbeddedControlDevice();
        EXPECT_EQ (embedded != nullptr, c.password != nullptr);
        EXPECT_EQ (device->associatedControlDeviceIDs.contains (XDevoziDSPDevice::C_embeddedControlDeviceID), c.password != nullptr);

        if (embedded != nullptr)
            EXPECT_EQ (embedded->password, c.password);

        EXPECT_EQ (device->XgetCANController() != nullptr, c.can);
        EXPECT_EQ (XwriteDeviceElement (*device).find ("CAN_CONTROLLER") != std::string::npos, c.can);
    }
}

TEST_F (DevoziDSPDevice, ACopyKeepsRolesAndControlDeviceButOnlyItsOwnAssociation)
{
    auto* device = XaddDSPDevice (900300);
    device->XgiveEmbeddedControlDevice (XmakeEmbeddedControl (*device, "4321"));
    device->XaddAssociatedControlDevice (XaddControlDevice ("Lobby"));
    device->webEnabled = true;
    device->XgetCANController()->XcreateSpecificChild ("CAN_B4_xml", "Bus panel", 2);

    auto* copy = XmakeDevice<XDevoziDSPDevice> (900300, project.get());
    device->XobjectClone (copy, true);
    device->XcontainerClone (copy);
    project->XaddChild (copy);

    EXPECT_TRUE (copy->webEnabled);
    ASSERT_NE (copy->XgetEmbeddedControlDevice(), nullptr);
    EXPECT_NE (copy->XgetEmbeddedControlDevice(), device->XgetEmbeddedControlDevice());
    EXPECT_EQ (copy->XgetEmbeddedControlDevice()->password, "4321");
    EXPECT_EQ (copy->XgetEmbeddedControlDevice()->XgetChildren().size(), device->XgetEmbeddedControlDevice()->XgetChildren().size());
    EXPECT_EQ (copy->associatedControlDeviceIDs, juce::Array<juce::uint16> (XDevoziDSPDevice::C_embeddedControlDeviceID));
    ASSERT_NE (copy->XgetCANController(), nullptr);
    EXPECT_EQ (copy->XgetCANController()->XgetChildren().size(), 1);

    // A CAN model read without its element has none; a copy of it gets an empty one.
    auto element = xparse (R"(<DEVOZI_DSP_DEVICE DEF_ID="900300" NAME="Bare"></DEVOZI_DSP_DEVICE>)");
    std::unique_ptr<XDevoziDSPDevice> bare (XmakeDevice<XDevoziDSPDevice> (900300, project.get()));
    ASSERT_TRUE (bare->XloadXML (element.get()));
    ASSERT_EQ (bare->XgetCANController(), nullptr);
    std::unique_ptr<XDevoziDSPDevice> bareCopy (XmakeDevice<XDevoziDSPDevice> (900300, project.get()));
    bare->XobjectClone (bareCopy.get(), true);
    ASSERT_NE (bareCopy->XgetCANController(), nullptr);
    EXPECT_TRUE (bareCopy->XgetCANController()->XgetChildren().isEmpty());

    HVTest::XLogCapture log ("clone");
    X3rdPartyDevice stranger;
    device->XobjectClone (&stranger, true);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziDSPDevice::XobjectClone: Invalid object type!"));
}

//==============================================================================
// Roles

TEST_F (DevoziDSPDevice, SwitchingARoleOnAsksBeforeTakingItFromAnotherDevice)
{
    auto* first = XaddDSPDevice (701001, false);
    auto* second = XaddDSPDevice (701001, false);
    ASSERT_TRUE (first->projectControllerEnabled && first->schedulerEnabled);
    ASSERT_FALSE (second->projectControllerEnabled);

    const juce::String on = XLabelText::XgetText (721), off = XLabelText::XgetText (269);
    juce::var enable (on);

    {
        XScriptedMessageBox boxes;
        boxes.XqueueAnswer (false);
        EXPECT_FALSE (second->XupdatePropertyAttributes (QueltaPropertyIDProjectController, enable));
        ASSERT_EQ (boxes.shown.size(), 1u);
        EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (283));
        EXPECT_TRUE (first->projectControllerEnabled) << "a refusal changes nothing";
        EXPECT_FALSE (second->projectControllerEnabled);
    }

    {
        XScriptedMessageBox boxes;
        boxes.XqueueAnswer (true);
        EXPECT_TRUE (second->XupdatePropertyAttributes (QueltaPropertyIDProjectController, enable));
        EXPECT_FALSE (first->projectControllerEnabled);
        EXPECT_TRUE (second->projectControllerEnabled);
        EXPECT_EQ (project->XgetProjectOptionComponentDevice (QueltaProjectOptionComponentController), second);

        boxes.XqueueAnswer (true);
        EXPECT_TRUE (second->XupdatePropertyAttributes (QueltaPropertyIDProjectScheduler, enable));
        EXPECT_EQ (boxes.shown.back().message, XLiteral::XgetText (282));
        EXPECT_FALSE (first->schedulerEnabled);
    }

    juce::var disable (off);
    EXPECT_FALSE (first->XupdatePropertyAttributes (QueltaPropertyIDProjectScheduler, disable)) << "already off";
    EXPECT_TRUE (second->XupdatePropertyAttributes (QueltaPropertyIDProjectScheduler, disable));
    EXPECT_FALSE (second->schedulerEnabled || first->schedulerEnabled);

    XPropertyDataList list;
    EXPECT_TRUE (second->XloadPropertyAttributes (list, true, true));
}

//==============================================================================
// Points, cards and the default schematic

TEST_F (DevoziDSPDevice, TheDefaultSchematicTakesTheCardsTheModelOffers)
{
    auto* offered = XaddDSPDevice (701001);
    auto* schematic = offered->XgetSchematic();
    ASSERT_NE (schematic, nullptr);
    EXPECT_EQ (schematic->hardwarePanelName, "Devozi_HW");
    EXPECT_EQ (schematic->numDSPCores, 2u);
    EXPECT_EQ (schematic->dspType, 1);
    EXPECT_TRUE (xcardModuleIDs (*offered).contains (XDevoziDSPDevice::C_presetTriggerModuleID));
    EXPECT_GE (xcardModuleIDs (*offered).size(), 3) << "network logic, network control and preset trigger cards";

    // A fixed model places no network card modules, whatever its definition offers, and a
    // Dante card change leaves its schematic alone.
    auto* fixed = XaddDSPDevice (900301);
    const auto before = xcardModuleIDs (*fixed);
    EXPECT_TRUE (before.contains (XDevoziDSPDevice::C_presetTriggerModuleID));
    EXPECT_EQ (before.size(), 1);
    fixed->xpostDanteCardSlotChangedAction ((QueltaObjectID) 65525, 8);
    fixed->xpostNetworkLogicCardSlotChangedAction ((QueltaObjectID) 65525, 8);
    EXPECT_EQ (xcardModuleIDs (*fixed), before);

    HVTest::XLogCapture log ("default");
    std::unique_ptr<XDevoziDSPDevice> orphan (XmakeDevice<XDevoziDSPDevice> (701003));
    EXPECT_FALSE (orphan->XcreateDefaultChild()) << "a model without a schematic resource";
    EXPECT_TRUE (log.XcontainsLine ("XDevoziDSPDevice::XcreateDefaultChild: Error creating child schematic"));
}

TEST_F (DevoziDSPDevice, ALabelChangeFindsThePointByNumberOrByType)
{
    auto* device = XaddDSPDevice (701001);
    ASSERT_GT (device->inputPoints.size(), 2);

    XIO* firstOfType = device->inputPoints[0];
    XIO probe;
    probe.direction = QueltaIOBehaviorInput;
    probe.pointType = firstOfType->pointType;
    probe.number = 1;

    juce::String label ("Mic 2");
    ASSERT_TRUE (device->XtriggerConnectivityComponentLabelChange (true, &probe, nullptr, false, label));
    EXPECT_EQ (device->inputPoints[1]->label, "Mic 2");

    juce::String blanks ("   ");
    ASSERT_TRUE (device->XtriggerConnectivityComponentLabelChange (true, &probe, nullptr, true, blanks));
    EXPECT_EQ (device->inputPoints[1]->label, "") << "blanks clear the label";

    probe.number = 100000;
    EXPECT_FALSE (device->XtriggerConnectivityComponentLabelChange (true, &probe, nullptr, false, label));
    probe.direction = (QueltaIOBehavior) 2;
    probe.number = 0;
    EXPECT_FALSE (device->XtriggerConnectivityComponentLabelChange (true, &probe, nullptr, false, label));
    EXPECT_FALSE (device->XtriggerConnectivityComponentLabelChange (true, nullptr, nullptr, false, label));
}

//==============================================================================
// Associated control devices

TEST_F (DevoziDSPDevice, AssociationsFollowAddRemoveAndDeletedDevices)
{
    auto* device = XaddDSPDevice (701001, false);
    auto* lobby = XaddControlDevice ("Lobby");
    auto* hall = XaddControlDevice ("Hall");
    device->XpropagateChildModifiedState (false);

    device->XaddAssociatedControlDevice (lobby);
    device->XaddAssociatedControlDevice (lobby);
    device->XaddAssociatedControlDevice (device);   // not a control device
    EXPECT_EQ (device->XgetAssociatedControlDeviceIDList(), juce::Array<juce::uint16> (lobby->componentID));
    EXPECT_TRUE (device->modified);

    device->XremoveAssoicatedControlDevice (hall);
    EXPECT_EQ (device->XgetAssociatedControlDeviceList(), juce::Array<XBaseDevice*> ({ (XBaseDevice*) lobby }));

    // A deleted device leaves a null entry until its ID goes.
    device->associatedControlDeviceIDs.add (hall->componentID);
    device->associatedControlDeviceIDs.add (9999);
    device->XreGenerateAssociatedControlDeviceObject();
    EXPECT_EQ (device->XgetAssociatedControlDeviceList(), juce::Array<XBaseDevice*> ({ (XBaseDevice*) lobby, (XBaseDevice*) hall, nullptr }));

    project->XremoveChild (lobby);
    EXPECT_EQ (device->XgetAssociatedControlDeviceIDList(), juce::Array<juce::uint16> (hall->componentID, 9999));
}

//==============================================================================
// Drawing

TEST_F (DevoziDSPDevice, TheRoleBoxesStackAtTheBottomOfTheBlock)
{
    auto* device = XaddDSPDevice (701001, false);
    device->x = 0;
    device->y = 0;

    // The block is 250 x 120 under an origin at y 1000: the boxes are centred (x 80, text at
    // 125) and stand 29 and 46 above the bottom edge at 880; a text sits half a box lower.
    struct Case { bool controller, scheduler; const char* controllerText; const char* schedulerText; };
    const Case cases[] =
    {
        { true, true, "\n10\n125\n20\n902\n", "\n10\n125\n20\n919\n" },
        { false, true, nullptr, "\n10\n125\n20\n902\n" },
        { true, false, "\n10\n125\n20\n902\n", nullptr },
        { false, false, nullptr, nullptr },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.controller ? "controller " : "") + (c.scheduler ? "scheduler" : ""));
        device->projectControllerEnabled = c.controller;
        device->schedulerEnabled = c.scheduler;

        juce::MemoryOutputStream stream;
        juce::Point<int> origin (0, 1000), extent (2000, 0);
        unsigned int handle = 1;
        ASSERT_TRUE (device->XprintDXFAttribute (&stream, &origin, &extent, handle, 0));
        const auto text = stream.toString();

        const auto placedAt = [&text] (const char* label, const char* position)
        {
            const int at = text.indexOf (label);
            return at >= 0 && text.substring (0, at).lastIndexOf (position) >= 0
                   && text.substring (0, at).lastIndexOf (position) > text.substring (0, at).lastIndexOf ("MTEXT");
        };

        EXPECT_EQ (text.contains ("Project Controller"), c.controller);
        EXPECT_EQ (text.contains ("Project Scheduler"), c.scheduler);

        if (c.controllerText != nullptr)
            EXPECT_TRUE (placedAt ("Project Controller", c.controllerText));

        if (c.schedulerText != nullptr)
            EXPECT_TRUE (placedAt ("Project Scheduler", c.schedulerText));
    }
}

//==============================================================================
// In a project file

TEST_F (DevoziDSPDevice, AProjectReadBackResolvesTheAssociationsOfItsProcessors)
{
    const auto folder = XmakeScratchFolder ("dsp-project");
    const auto file = folder.getChildFile ("site.pjxml");
    ASSERT_TRUE (file.replaceWithText (R"(<?xml version="1.0" encoding="utf-8" ?>
<QUELTA>
<QUELTA_HEADER XML_TYPE="4" XML_ZUVOVAZ_APP="DevoziZuvovaz" XML_APP_VERSION="4.6.3 Beta2" XML_OEM_ID="0"></QUELTA_HEADER>
<PROJECT DEF_ID="130001" NAME="Hall" PROJECT_TYPE="1">
<DEVOZI_CONTROL_DEVICE DEF_ID="701003" COMP_ID="2" NAME="Lobby"></DEVOZI_CONTROL_DEVICE>
<DEVOZI_DSP_DEVICE DEF_ID="701001" COMP_ID="1" NAME="Main" TACTRA_ID="2 9">
<DEVOZI_CONTROL_DEVICE DEF_ID="701012" NAME="Own" PASSWORD="55"></DEVOZI_CONTROL_DEVICE>
</DEVOZI_DSP_DEVICE>
</PROJECT>
</QUELTA>
)"));

    auto loaded = XBaseObject::XcreateObjectOfClass<XProjectContainer> ((QueltaObjectID) 130001, nullptr, nullptr);
    ASSERT_NE (loaded, nullptr);
    ASSERT_TRUE (loaded->XloadProjectXML (file.getFullPathName()));

    auto* dsp = dynamic_cast<XDevoziDSPDevice*> (loaded->XgetChildComponent (1));
    auto* lobby = dynamic_cast<XBaseDevice*> (loaded->XgetChildComponent (2));
    ASSERT_NE (dsp, nullptr);
    ASSERT_NE (lobby, nullptr);
    EXPECT_FALSE (dsp->schedulerEnabled) << "a device read from a file keeps its roles";
    EXPECT_EQ (dsp->XgetAssociatedControlDeviceIDList(), juce::Array<juce::uint16> ({ 0xFFFF, 2, 9 }));
    EXPECT_EQ (dsp->XgetAssociatedControlDeviceList(),
               juce::Array<XBaseDevice*> ({ (XBaseDevice*) dsp->XgetEmbeddedControlDevice(), lobby, nullptr }));
}

TEST_F (DevoziDSPDevice, EditorsAreAskedOnlyForTheDevicesOwnSchematic)
{
    HVTest::XLogCapture log ("editors");
    std::unique_ptr<XDevoziDSPDevice> empty (XmakeDevice<XDevoziDSPDevice> (701001, project.get()));
    QueltaEditingPanelType type = QueltaEditingPanelTypeMultiPage;
    juce::Array<XBaseObject*> editors;
    EXPECT_FALSE (empty->XcreateObjectEditor (nullptr, type, editors));
    EXPECT_EQ (type, QueltaEditingPanelTypeSingle);
    EXPECT_TRUE (editors.isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("XDevoziDSPDevice::XcreateObjectEditor: Not able to obtain schematic for device"));

    auto* device = XaddDSPDevice (701001);
    XBaseObject stranger;
    EXPECT_EQ (device->XcreateObjectEditorForChild (nullptr, &stranger), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziDSPDevice->XcreateObjectEditorForChild: Child not found!"));
}
