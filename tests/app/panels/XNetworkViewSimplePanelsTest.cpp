#include <gtest/gtest.h>

#include "app/panels/XControlPanel.h"
#include "app/panels/XNetworkViewSimplePanels.h"
#include "foundation/widgets/titlebar/XTitleBar.h"
#include "gui/networkview/XNetworkViewPanel.h"
#include "gui/support/XTileTestSupport.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDevoziKPLIODevice.h"
#include "model/devices/XMarvessaDSPDevice.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/support/XLogCapture.h"

// The simple control panels the network view opens from a tile: the hardware page of a KPL I/O
// box and the shared page of a Marvessa processor of fixed design, each built from a device
// model of the tile's device's definition, online against that device, one per device.

using namespace HVTest;

namespace
{
    class NetworkViewSimplePanels : public XTileFixture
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

        /** A device of the model on a tile of its family, online and ready. */
        static std::unique_ptr<XTileDevice> xdevice (unsigned int definitionID, bool fixed = true)
        {
            auto rig = std::make_unique<XTileDevice> (definitionID >= 701500 ? 410013 : 410012, true, 0x0A00000000F1ull);
            rig->definition.definitionID = definitionID;
            rig->definition.fixedArchitecture = fixed;
            rig->identity().name = "Wall " + juce::String (definitionID);
            rig->device->name = rig->identity().name;
            rig->setOnline (true);
            rig->proxy->XsetReadyStatus (1);
            return rig;
        }

        static XExpandableControlPanelContainer* xpageOf (const XDevicePanelOpener::XSimplePanel& open)
        {
            auto* panel = dynamic_cast<XControlPanel*> (open.panel.get());
            auto* display = panel != nullptr ? panel->XgetDisplay() : nullptr;
            auto* page = display != nullptr ? dynamic_cast<XExpandableControlPanelContainer*> (display->XgetDataContainer()) : nullptr;
            EXPECT_EQ (page, open.page.get()) << "the panel shows the page kept with it";
            return page;
        }

        static juce::StringArray xlabels (XExpandableControlPanelContainer& page)
        {
            juce::StringArray labels;

            for (auto* child : page.XgetChildren())
                if (auto* label = dynamic_cast<XDrawingLabelComponent*> (child))
                    labels.add (label->labelText);

            return labels;
        }

        XLogCapture log { "nv-simple-panels" };
        XNetworkViewPanel view;
    };
}

TEST_F (NetworkViewSimplePanels, AKplIOBoxOpensItsOwnHardwarePageOnlineAgainstTheDevice)
{
    // One mic/line-pre page serves the wall boxes and the amplifier: each keeps its own rows.
    const struct { unsigned int model; const char* hardware; const char* shown; const char* hidden; } rows[] = {
        { 701023, "KMOXLR_0", "Phantom Power", "USB Volume" },
        { 701025, "KMOUSB_0", "USB Volume", "Phantom Power" },
        { 701028, "KMOBT__0", "Pairing", "Amplifier Gain" },
        { 701030, "AUREL_A0", "Amplifier Gain", "Input Gain" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.hardware);
        auto rig = xdevice (row.model);
        const auto id = rig->device->XgetProxyDeviceID();
        view.XopenSimpleDSPDeviceControlRequestHandler (rig->device.get(), 40, 60);

        const auto* open = view.XgetSimplePanel (id);
        ASSERT_NE (open, nullptr) << log.XgetText();
        auto* model = dynamic_cast<XDevoziKPLIODevice*> (open->deviceModel.get());
        ASSERT_NE (model, nullptr);
        auto* page = xpageOf (*open);
        ASSERT_NE (page, nullptr);

        // The page serves the model's own hardware module.
        XDSPCompilableComponent* hardware = nullptr;
        XDSPCompilableComponent* system = nullptr;
        XDSPCompilableComponent* cpu = nullptr;
        model->XgetSystemModules (hardware, system, cpu);
        ASSERT_NE (hardware, nullptr);
        EXPECT_EQ (hardware->XgetModuleDefinitionName(), juce::String (row.hardware));
        EXPECT_TRUE (page->modules.contains (hardware));
        const auto labels = xlabels (*page).joinIntoString (", ");
        EXPECT_TRUE (labels.contains (row.shown)) << labels;
        EXPECT_FALSE (labels.contains (row.hidden)) << labels;

        // Shown over the view at the tile's place, titled with the device, online against it.
        auto& panel = *open->panel;
        EXPECT_EQ (panel.getParentComponent(), &view);
        EXPECT_TRUE (panel.isVisible());
        EXPECT_EQ (panel.getPosition(), juce::Point<int> (40, 60));
        EXPECT_EQ (panel.getWidth(), page->containerWidth + 4);
        EXPECT_EQ (panel.XgetTitleBar()->XgetTitle(), rig->identity().name);
        EXPECT_EQ (panel.XgetOperatingMode(), QueltaGUIOperatingModeControl);
        EXPECT_EQ (panel.XgetAssociatedDevice(), id);

        // A second request shows the same panel; closing deletes it with its page and model.
        const auto children = view.getNumChildComponents();
        view.XopenSimpleDSPDeviceControlRequestHandler (rig->device.get(), 300, 300);
        EXPECT_EQ (view.XgetSimplePanel (id), open);
        EXPECT_EQ (view.getNumChildComponents(), children);

        juce::Component::SafePointer<juce::Component> closed (&panel);
        view.XpanelCloseHandler (&panel);
        EXPECT_EQ (view.XgetSimplePanel (id), nullptr);
        EXPECT_EQ (view.getNumChildComponents(), children - 1);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (closed.getComponent(), nullptr);
    }
}

TEST_F (NetworkViewSimplePanels, AnOpenPanelMaximisesIntoTheViewAsItIsAfterTheWindowShrinks)
{
    auto rig = xdevice (701023);
    view.XopenSimpleDSPDeviceControlRequestHandler (rig->device.get(), 40, 60);
    const auto* open = view.XgetSimplePanel (rig->device->XgetProxyDeviceID());
    ASSERT_NE (open, nullptr) << log.XgetText();
    auto& panel = *open->panel;
    EXPECT_EQ (panel.XgetMaximumSize(), juce::Point<int> (1196, 900));

    // The window shrinks, then the user maximises the panel: it fills the smaller view.
    view.setSize (700, 500);
    EXPECT_EQ (panel.XgetMaximumSize(), juce::Point<int> (696, 500));
    EXPECT_LE (panel.getRight(), 700) << "the normal bounds are pulled back inside";
    panel.XtitleButtonActionHandler (QueltaTitleBarButtonsMaximize);
    EXPECT_EQ (panel.getWidth(), 696);
    EXPECT_EQ (panel.getHeight(), 500);

    // Maximised, it follows the view as it grows again.
    view.setSize (1000, 800);
    EXPECT_EQ (panel.getWidth(), 996);
    EXPECT_EQ (panel.getHeight(), 800);
}

TEST_F (NetworkViewSimplePanels, AMarvessaProcessorOfFixedDesignGetsTheSharedPageFromItsFullRequest)
{
    auto rig = xdevice (701500);
    const auto id = rig->device->XgetProxyDeviceID();

    // The tile asks for the full panel; a processor of fixed design has only the simple one.
    view.XopenDSPDeviceControlRequestHandler (rig->device.get(), 20, 30);
    EXPECT_EQ (view.XgetFullPanel (id), nullptr);
    const auto* open = view.XgetSimplePanel (id);
    ASSERT_NE (open, nullptr) << log.XgetText();
    EXPECT_NE (dynamic_cast<XMarvessaDSPDevice*> (open->deviceModel.get()), nullptr);
    auto* page = xpageOf (*open);
    ASSERT_NE (page, nullptr);
    EXPECT_TRUE (page->modules.isEmpty()) << "the page stands for the processor itself";

    juce::StringArray bound;

    for (auto* object : page->XgetChildren())
        if (auto* control = dynamic_cast<XControlBaseComponent*> (object))
            for (auto* parameter : control->dspParameters)
                if (auto* marvessa = dynamic_cast<XDSPMarvessaParameterID*> (parameter))
                    bound.add (marvessa->XgetAWModuleName() + "/" + marvessa->handle);

    EXPECT_EQ (bound.joinIntoString (", "), "Master/masterGain, Master/masterMute");
    EXPECT_EQ (open->panel->XgetAssociatedDevice(), id);
    EXPECT_EQ (open->panel->XgetOperatingMode(), QueltaGUIOperatingModeControl);
}

TEST_F (NetworkViewSimplePanels, DevicesWithoutASimplePanelOpenNothingAndSayWhy)
{
    // A Marvessa processor that runs a design of its own, a model with no simple panel behind a
    // KPL tile, and a KPL box while no opener is installed.
    auto running = xdevice (701500, false);
    view.XopenDSPDeviceControlRequestHandler (running->device.get(), 0, 0);
    view.XopenSimpleDSPDeviceControlRequestHandler (running->device.get(), 0, 0);
    EXPECT_EQ (view.XgetSimplePanel (running->device->XgetProxyDeviceID()), nullptr);

    auto wrongModel = xdevice (701001);
    view.XopenSimpleDSPDeviceControlRequestHandler (wrongModel->device.get(), 0, 0);
    EXPECT_EQ (view.XgetSimplePanel (wrongModel->device->XgetProxyDeviceID()), nullptr);
    EXPECT_TRUE (log.XgetText().contains ("the model 701001 has no simple panel")) << log.XgetText();

    XNetworkViewSimplePanels::XremoveOpener();
    auto kpl = xdevice (701023);
    view.XopenSimpleDSPDeviceControlRequestHandler (kpl->device.get(), 0, 0);
    EXPECT_EQ (view.XgetSimplePanel (kpl->device->XgetProxyDeviceID()), nullptr);
    EXPECT_TRUE (log.XgetText().contains ("this device model has no control panel in the Network View")) << log.XgetText();
    EXPECT_EQ (view.getNumChildComponents(), 6) << "the five buttons and the viewport";
}
