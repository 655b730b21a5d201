#include <gtest/gtest.h>

#include "app/panels/XControlPanel.h"
#include "app/panels/XEditorPanel.h"
#include "app/panels/XNetworkViewSimplePanels.h"
#include "editors/schematic/XSchematicEditor.h"
#include "gui/networkview/XNetworkViewPanel.h"
#include "gui/networkview/tiles/XNVDeviceFacts.h"
#include "gui/support/XTileTestSupport.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/physical/XMarvessaDSPPhysicalDevice.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/support/XLogCapture.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XMarvessaDSPDeviceProxy.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"

// The design panel the network view opens for a processor that runs a design of its own: the
// schematic its proxy read back, configured from the device's definition, in the schematic editor
// online for the device, where a module's page opens live; a Marvessa design description goes
// through the design import. The K7 keeps its processor panel.

using namespace HVTest;

namespace
{
    /** A discovered DSP processor of a real catalogue model: its proxy of the model's class (no
        socket is opened: online and ready are set on the proxy), wrapped in the physical device
        class the discovery makes for it. */
    struct XProcessorRig
    {
        enum class Family { devozi, virentol, marvessa };

        XProcessorRig (Family family, unsigned int definitionID, juce::uint64 id)
        {
            XDeviceID* identity = family == Family::virentol ? static_cast<XDeviceID*> (new XVirentolDeviceID())
                                                              : static_cast<XDeviceID*> (new XDevoziDeviceID());
            identity->deviceID = id;
            identity->name = "Hall " + juce::String (definitionID);

            switch (family)
            {
                case Family::devozi:    proxy = new XDevoziDSPDeviceProxy (identity); break;
                case Family::virentol:  proxy = new XVirentolDSPDeviceProxy (identity); break;
                case Family::marvessa:  proxy = new XMarvessaDSPDeviceProxy (identity); break;
            }

            proxy->XobjectInitialize();
            auto* found = dynamic_cast<XDevoziDeviceDefinition*> (XDefinitionLibraryManager::XgetDefinition (definitionID));

            if (found != nullptr && family != Family::marvessa)
            {
                definition = found;
            }
            else
            {
                // A Marvessa processor that runs a design: its definition without FIXED_ARCHI.
                model.networkViewObjectID = 410013;
                own.definitionID = definitionID;
                own.name = "MARVESSA-DSP";
                own.processorName = "MARVESSA";
                own.deviceModel = &model;
                own.fixedArchitecture = false;
                definition = &own;
            }

            proxy->XsetDeviceDefinitionCache (definition);

            switch (family)
            {
                case Family::devozi:    device = std::make_unique<XDevoziDSPPhysicalDevice> (proxy.get()); break;
                case Family::virentol:  device = std::make_unique<XVirentolDSPPhysicalDevice> (proxy.get()); break;
                case Family::marvessa:  device = std::make_unique<XMarvessaDSPPhysicalDevice> (proxy.get()); break;
            }

            device->XobjectInitialize();
            device->name = identity->name;
            proxy->XBaseProxy::XsetProxyOnlineStatus (true);
            proxy->XsetReadyStatus (1);

            // Its firmware is one the program supports (the identity carries no version here).
            const juce::ScopedLock identityScope (proxy->XgetIdentityLock());
            proxy->XgetDeviceID()->localStatusFlags = 0;
        }

        ~XProcessorRig()    { device.reset(); }

        /** What the proxy keeps as the design it read back. */
        XDSPQueltaSchematic& image() const
        {
            if (auto* devozi = dynamic_cast<XDevoziDSPDeviceProxy*> (proxy.get()))
                return devozi->XgetSchematicImage();

            if (auto* virentol = dynamic_cast<XVirentolDSPDeviceProxy*> (proxy.get()))
                return virentol->XgetSchematicImage();

            return const_cast<XDSPQueltaSchematic&> (dynamic_cast<XMarvessaDSPDeviceProxy&> (*proxy).XgetSchematicImage());
        }

        void setImage (const juce::MemoryBlock& bytes) const
        {
            auto& target = image();
            std::memcpy (target.XcreateSchematicBuffer ((juce::uint32) bytes.getSize()), bytes.getData(), bytes.getSize());
            target.bufferSize = (juce::uint32) bytes.getSize();
        }

        juce::int64 id() const          { return device->XgetProxyDeviceID(); }

        XDeviceModelDefinition model;
        XDevoziDeviceDefinition own;
        const XDevoziDeviceDefinition* definition = nullptr;
        juce::ReferenceCountedObjectPtr<XDeviceProxy> proxy;
        std::unique_ptr<XPhysicalDevice> device;
    };

    constexpr int C_gainID = 900;

    class NetworkViewDesignPanels : public XTileFixture
    {
    protected:
        void SetUp() override
        {
            XTileFixture::SetUp();
            XSystemSetting::XensureInitialized();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
            XNetworkViewSimplePanels::XinstallOpener();
            view.setBounds (0, 0, 1200, 900);
        }

        void TearDown() override
        {
            XNetworkViewSimplePanels::XremoveOpener();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** The schematic file a processor of the model holds after a design with one Gain module
            (component ID C_gainID) was loaded into it: the model's template, saved with values,
            the Gain module added as the program writes it. */
        juce::MemoryBlock xdesignOf (unsigned int definitionID)
        {
            std::unique_ptr<XBaseObject> model (XBaseObject::XcreateObject ((QueltaObjectID) definitionID, nullptr, nullptr));
            XSchematicContainer* schematic = nullptr;

            if (auto* devozi = dynamic_cast<XDevoziDSPDevice*> (model.get()); devozi != nullptr && devozi->XcreateDefaultChild())
                schematic = devozi->XgetSchematic();
            else if (auto* virentol = dynamic_cast<XVirentolDSPDevice*> (model.get()); virentol != nullptr && virentol->XcreateDefaultChild())
                schematic = virentol->XgetSchematic();

            if (schematic == nullptr)
            {
                ADD_FAILURE() << "no schematic for the model " << definitionID;
                return {};
            }

            const auto file = scratch.getChildFile ("design-" + juce::String (definitionID) + ".sxml");
            EXPECT_TRUE (schematic->XsaveSchematicXML (file, true));
            auto text = file.loadFileAsString();
            const auto dspType = schematic->dspType;
            const auto ports = [] (const char* kind, bool output)
            { return juce::String ("<") + kind + " DEF_ID=\"280000\" GT=\"1\"" + (output ? " IO=\"1\"" : "") + "></" + kind + ">\n"; };
            const auto gain = "<COMPONENT DEF_ID=\"5\" COMP_ID=\"" + juce::String (C_gainID) + "\" DISPLAY_ORDER=\"900\" X=\"300\" Y=\"40\""
                              " NAME=\"Gain\" NUM_IN_IO=\"1\" NUM_OUT_IO=\"1\" CH_OFFSET_DONE=\"TRUE\" NUM_IN=\"1\" DSP_TYPE=\""
                              + juce::String (dspType) + "\">\n" + ports ("LA_IN", false) + ports ("LA_OUT", true) + "</COMPONENT>\n";
            const auto end = text.lastIndexOf ("</SCHEMATIC>");
            EXPECT_GT (end, 0);
            text = text.substring (0, end) + gain + text.substring (end);
            return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
        }

        XEditorPanel* xdesignPanel (const XProcessorRig& rig) const
        {
            return dynamic_cast<XEditorPanel*> (view.XgetDesignPanel (rig.id()));
        }

        XLogCapture log { "nv-design-panels", XLogLevelInfo };
        juce::File scratch { XmakeScratchFolder ("nv-design-files") };
        XNetworkViewPanel view;
    };
}

TEST_F (NetworkViewDesignPanels, AProcessorRunningADesignShowsItsReadBackSchematicOnlineWithLiveModulePages)
{
    const struct { const char* name; XProcessorRig::Family family; unsigned int definitionID; } rows[] = {
        { "Devozi DSP-1U", XProcessorRig::Family::devozi, 701001 },
        { "Virentol A1608", XProcessorRig::Family::virentol, 700000 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        XProcessorRig rig (row.family, row.definitionID, 0x0200AA000100ull + row.definitionID);
        ASSERT_NE (rig.definition, nullptr);
        rig.setImage (xdesignOf (row.definitionID));
        const auto children = view.getNumChildComponents();

        view.XopenDSPDeviceControlRequestHandler (rig.device.get(), 40, 50);
        auto* panel = xdesignPanel (rig);
        ASSERT_NE (panel, nullptr) << log.XgetText();
        EXPECT_EQ (view.XgetFullPanel (rig.id()), nullptr) << "not the K7 pages";
        EXPECT_EQ (view.getNumChildComponents(), children + 1);
        EXPECT_EQ (panel->getParentComponent(), &view);
        EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (40, 50, 500, 400));
        EXPECT_EQ (panel->XgetOperatingMode(), QueltaGUIOperatingModeControl);

        // Its largest size follows the view when the window shrinks and grows again.
        view.setSize (700, 500);
        EXPECT_EQ (panel->XgetMaximumSize(), juce::Point<int> (696, 500));
        view.setSize (1200, 900);
        EXPECT_EQ (panel->XgetMaximumSize(), juce::Point<int> (1196, 900));
        EXPECT_EQ (panel->XgetAssociatedDevice(), rig.id());

        // The editor works on the schematic read back, configured from the definition.
        auto* editor = dynamic_cast<XSchematicEditor*> (panel->XgetEditor());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->XgetDeviceModelName(), rig.definition->name);
        EXPECT_EQ (editor->XgetDeviceProcessorName(), rig.definition->processorName);
        auto* schematic = view.XgetDesignSchematic (rig.id());
        ASSERT_NE (schematic, nullptr);
        EXPECT_EQ (editor->XgetDataContainer(), schematic);
        EXPECT_EQ (schematic->hardwarePanelName, rig.definition->hardwarePanelName);
        EXPECT_EQ (schematic->dspType, (int) rig.definition->dspDeviceType);
        ASSERT_NE (schematic->hardwareModule, nullptr);
        EXPECT_EQ (schematic->hardwareModule->numInGroups, (int) rig.definition->maxHWChannels);
        auto* gain = dynamic_cast<XDSPModuleComponent*> (schematic->XfindModule ((juce::uint16) C_gainID));
        ASSERT_NE (gain, nullptr) << "the design's module";
        EXPECT_EQ (gain->dspType, (int) rig.definition->dspDeviceType);

        // A double-click on the module asks for its page: it opens over the design, live for the
        // device.
        panel->XeditDSPParameterRequest ((unsigned short) C_gainID, gain);
        auto* page = panel->XgetChildControlPanel ((unsigned short) C_gainID);
        ASSERT_NE (page, nullptr) << log.XgetText();
        EXPECT_EQ (page->XgetOperatingMode(), QueltaGUIOperatingModeControl);
        EXPECT_EQ (page->XgetAssociatedDevice(), rig.id());

        // A second request shows the same panel; closing deletes the panel, then its schematic.
        view.XopenDSPDeviceControlRequestHandler (rig.device.get(), 0, 0);
        EXPECT_EQ (xdesignPanel (rig), panel);
        EXPECT_EQ (view.getNumChildComponents(), children + 1);
        juce::Component::SafePointer<juce::Component> closed (panel);
        view.XpanelCloseHandler (panel);
        EXPECT_EQ (view.XgetDesignPanel (rig.id()), nullptr);
        EXPECT_EQ (view.XgetDesignSchematic (rig.id()), nullptr);
        EXPECT_EQ (view.getNumChildComponents(), children);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (closed.getComponent(), nullptr);
    }
}

TEST_F (NetworkViewDesignPanels, WithoutADesignHeldNothingOpensAndTheLogSaysWhy)
{
    XProcessorRig rig (XProcessorRig::Family::devozi, 701001, 0x0200AA000201ull);

    view.XopenDSPDeviceControlRequestHandler (rig.device.get(), 0, 0);
    EXPECT_EQ (view.XgetDesignPanel (rig.id()), nullptr);
    EXPECT_EQ (view.XgetFullPanel (rig.id()), nullptr);
    EXPECT_EQ (log.Xcount ("holds no design read back from the device"), 1) << log.XgetText();

    // Bytes that are no schematic file open nothing either.
    const juce::String broken ("<QUELTA><SCHEMATIC");
    rig.setImage ({ broken.toRawUTF8(), (size_t) broken.length() });
    view.XopenDSPDeviceControlRequestHandler (rig.device.get(), 0, 0);
    EXPECT_EQ (view.XgetDesignPanel (rig.id()), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("the design of Hall 701001 did not load")) << log.XgetText();
    EXPECT_EQ (view.getNumChildComponents(), 6) << "the five buttons and the viewport";

    // Without the application's opener (a view shown alone) the panel is not offered at all.
    rig.setImage (xdesignOf (701001));
    XNetworkViewSimplePanels::XremoveOpener();
    view.XopenDSPDeviceControlRequestHandler (rig.device.get(), 0, 0);
    EXPECT_EQ (view.XgetDesignPanel (rig.id()), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("this device model has no control panel in the Network View")) << log.XgetText();
}

TEST_F (NetworkViewDesignPanels, AMarvessaProcessorRunningADesignShowsTheImportedDescription)
{
    XProcessorRig rig (XProcessorRig::Family::marvessa, 701500, 0x0200AA000301ull);
    const juce::String design (R"([{"mod_name":"Main Gain","classID":"814","ID":"7","ctrlList":[{"ctrl_name":"trimGain","handle":"0x00003C01","mask":"0xFFFFFFFF","size":"2"}]}])");
    rig.setImage ({ design.toRawUTF8(), (size_t) design.length() });

    view.XopenDSPDeviceControlRequestHandler (rig.device.get(), 10, 20);
    auto* panel = xdesignPanel (rig);
    ASSERT_NE (panel, nullptr) << log.XgetText();
    EXPECT_EQ (view.XgetSimplePanel (rig.id()), nullptr) << "the simple panel is for a fixed design only";
    EXPECT_EQ (panel->XgetAssociatedDevice(), rig.id());
    auto* schematic = view.XgetDesignSchematic (rig.id());
    ASSERT_NE (schematic, nullptr);
    int blocks = 0;

    for (auto* child : schematic->XgetChildren())
        if (auto* block = dynamic_cast<XAWDSPModuleComponent*> (child))
            blocks += block->name == "Main Gain" ? 1 : 0;

    EXPECT_EQ (blocks, 1) << "the design's block";
    auto* editor = dynamic_cast<XSchematicEditor*> (panel->XgetEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->XgetDeviceModelName(), "MARVESSA-DSP");
}

TEST_F (NetworkViewDesignPanels, ThePanelButtonWaitsForTheDesignAndTheK7KeepsItsPages)
{
    struct XRequests : XNVDeviceGUIComponentListener
    {
        void XnvComponentDeleteRequestHandler (XBaseObject*) override {}
        void XnvComponentOpenControlRequestHandler (XBaseObject*, int, int) override     { ++full; }
        void XnvComponentLocateDeviceRequestHandler (XBaseObject*) override {}
        void XnvComponentSimpleDeviceOpenControlRequestHandler (XBaseObject*, int, int) override {}
        int full = 0;
    };

    for (const auto family : { XProcessorRig::Family::devozi, XProcessorRig::Family::virentol })
    {
        const auto definitionID = family == XProcessorRig::Family::devozi ? 701001u : 700000u;
        SCOPED_TRACE ((int) definitionID);
        XProcessorRig rig (family, definitionID, 0x0200AA000400ull + definitionID);
        auto tile = XmakeTile (*rig.device);
        ASSERT_NE (tile, nullptr);
        XRequests requests;
        tile->XaddNVListener (&requests);

        // Ready but nothing read back: disabled, and the tooltip says why.
        tile->xupdateUIButtonState();
        EXPECT_FALSE (tile->panelButton.isEnabled());
        EXPECT_EQ (tile->panelButton.getTooltip(), juce::String (XNVDeviceGUIComponent::C_noDesignTooltip));

        // The design arrives with the device's next heartbeat refresh.
        rig.setImage (xdesignOf (definitionID));
        tile->XrefreshGUIObject();
        EXPECT_TRUE (tile->panelButton.isEnabled());
        EXPECT_EQ (tile->panelButton.getTooltip(), XTooltips::XgetText (4));
        tile->panelButton.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (requests.full, 1);

        // Offline says so rather than naming the design.
        rig.proxy->XBaseProxy::XsetProxyOnlineStatus (false);
        tile->xupdateUIButtonState();
        EXPECT_FALSE (tile->panelButton.isEnabled());
        EXPECT_NE (tile->panelButton.getTooltip(), juce::String (XNVDeviceGUIComponent::C_noDesignTooltip));
        tile->XremoveNVListener (&requests);
    }

    // The K7 models keep their processor pages and never ask for the design.
    XProcessorRig k7 (XProcessorRig::Family::devozi, 701037, 0x0200AA000501ull);
    auto facts = XNVDeviceFacts::XreadFrom (k7.device.get());
    EXPECT_FALSE (XDevicePanelOpener::XrunsDesign (facts));
    EXPECT_TRUE (XNVDeviceGUIComponent::XhasProcessorPanel (facts));
}
