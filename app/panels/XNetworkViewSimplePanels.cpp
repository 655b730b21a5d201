#include "app/panels/XNetworkViewSimplePanels.h"

#include "app/panels/XControlPanel.h"
#include "app/panels/XEditorPanel.h"
#include "editors/panel/XControlDisplay.h"
#include "editors/schematic/XSchematicEditor.h"
#include "foundation/XLogger.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XDevoziKPLIODevice.h"
#include "model/devices/XMarvessaDSPDevice.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/modules/XDSPIOModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"

namespace
{
    /** Room the panel's title bar and frame take around the page. */
    constexpr int C_frameWidth = 4;
    constexpr int C_titleBarControlsWidth = 110;
    constexpr int C_widestTitle = 400;
    constexpr int C_frameHeight = 27;

    /** The object types of the analogue input modules (the Virentol one and the Devozi one). */
    constexpr int C_analogInputTypes[] = { 3, 116 };

    /** The schematic's first analogue input module, whose channels the hardware page shows. */
    XDSPCompilableComponent* xanalogInput (XSchematicContainer& schematic)
    {
        for (auto* child : schematic.XgetChildren())
            if (auto* io = dynamic_cast<XDSPIOModuleComponent*> (child))
                for (auto type : C_analogInputTypes)
                    if ((int) io->objectID == type)
                        return io;

        return nullptr;
    }

    void xfailed (const juce::String& what)
    {
        XLogger::Xlog (XLogLevelWarning, "XNetworkViewSimplePanels::XbuildSimplePanel: " + what);
    }

    /** The page named base, expanded for the modules (or, without any, for the device's own
        points); null (logged) when it cannot load. */
    std::unique_ptr<XExpandableControlPanelContainer> xloadPage (const juce::String& base, juce::Array<XCompilableComponent*>& modules,
                                                                 XBaseDevice* device)
    {
        auto page = XEditorPanel::XloadModulePage (base, modules, device);

        if (page == nullptr)
            xfailed ("the page " + ("Quelta_" + base + "_xml").quoted() + " did not load");

        return page;
    }
}

void XNetworkViewSimplePanels::XinstallOpener()
{
    XDevicePanelOpener::XsetSimpleOpener ([] (XPhysicalDevice& device) { return XbuildSimplePanel (device); });
    XDevicePanelOpener::XsetDesignOpener ([] (XBaseObject& schematic, const juce::String& model, const juce::String& processor)
                                          { return XbuildDesignPanel (schematic, model, processor); });
}

void XNetworkViewSimplePanels::XremoveOpener()
{
    XDevicePanelOpener::XsetSimpleOpener ({});
    XDevicePanelOpener::XsetDesignOpener ({});
}

std::unique_ptr<XBaseTitleBarPanel> XNetworkViewSimplePanels::XbuildDesignPanel (XBaseObject& object, const juce::String& modelName,
                                                                                const juce::String& processorName)
{
    auto* schematic = dynamic_cast<XSchematicContainer*> (&object);

    if (schematic == nullptr)
    {
        XLogger::Xlog (XLogLevelWarning, "XNetworkViewSimplePanels::XbuildDesignPanel: no schematic to show");
        return {};
    }

    QueltaEditingPanelType kind = QueltaEditingPanelTypeSingle;
    juce::Array<XBaseObject*> made;

    if (! schematic->XcreateObjectEditor (nullptr, kind, made) || made.isEmpty())
        return {};

    std::unique_ptr<XBaseObject> first (made.getFirst());

    for (int i = 1; i < made.size(); ++i)
        delete made[i];

    auto* editor = dynamic_cast<XSchematicEditor*> (first.get());

    if (editor == nullptr)
    {
        XLogger::Xlog (XLogLevelWarning, "XNetworkViewSimplePanels::XbuildDesignPanel: the schematic has no schematic editor");
        return {};
    }

    // The panel owns the editor from here on.
    first.release();
    auto panel = std::make_unique<XEditorPanel> (nullptr, QueltaTitleBarTypesGeneric);
    panel->XsetEditor (editor);
    editor->XsetEditingDeviceModelName (modelName, processorName);
    editor->XsetSupportDragAndDrop (false);
    return panel;
}

XDevicePanelOpener::XSimplePanel XNetworkViewSimplePanels::XbuildSimplePanel (XPhysicalDevice& device)
{
    auto* proxy = device.XgetDeviceProxy();
    const auto* definition = proxy != nullptr ? proxy->XgetDeviceDefinitionCache() : nullptr;

    if (definition == nullptr)
    {
        xfailed ("the device has no definition yet");
        return {};
    }

    std::unique_ptr<XBaseObject> model (XBaseObject::XcreateObject ((QueltaObjectID) definition->definitionID, nullptr, nullptr));
    auto* kpl = dynamic_cast<XDevoziKPLIODevice*> (model.get());
    auto* marvessa = dynamic_cast<XMarvessaDSPDevice*> (model.get());

    if (kpl == nullptr && marvessa == nullptr)
    {
        xfailed ("the model " + juce::String (definition->definitionID) + " has no simple panel");
        return {};
    }

    auto* baseDevice = dynamic_cast<XBaseDevice*> (model.get());
    std::unique_ptr<XExpandableControlPanelContainer> page;

    if (kpl != nullptr)
    {
        if (! kpl->XcreateDefaultChild())
        {
            xfailed ("the model " + juce::String (definition->definitionID) + " has no schematic");
            return {};
        }

        kpl->XreConstructIOPointsFromDefinition();
        XDSPCompilableComponent* hardware = nullptr;
        XDSPCompilableComponent* system = nullptr;
        XDSPCompilableComponent* cpu = nullptr;
        kpl->XgetSystemModules (hardware, system, cpu);
        auto* schematic = kpl->XgetSchematic();
        auto* input = schematic != nullptr ? xanalogInput (*schematic) : nullptr;

        if (hardware == nullptr || system == nullptr || input == nullptr || schematic->hardwarePanelName.isEmpty())
        {
            xfailed ("the model " + juce::String (definition->definitionID) + " has no hardware page");
            return {};
        }

        // The first module gives the channel count; the others keep their rows on the page.
        juce::Array<XCompilableComponent*> modules { input, system, hardware };
        page = xloadPage (schematic->hardwarePanelName, modules, nullptr);
    }
    else
    {
        // A processor of fixed design holds no hardware module of ours: the page stands for the
        // device itself.
        marvessa->XcreateDefaultChild();
        marvessa->XreConstructIOPointsFromDefinition();
        juce::Array<XCompilableComponent*> noModules;
        page = xloadPage (XMarvessaDSPDevice::C_simplePanelName, noModules, baseDevice);
    }

    if (page == nullptr)
        return {};

    auto* display = dynamic_cast<XControlDisplay*> (page->XcreateControlDisplay (nullptr));

    if (display == nullptr)
    {
        xfailed ("the page has no display");
        return {};
    }

    // A narrow page (a processor's one fader) still gets a frame wide enough for the device's
    // name beside the title bar's zoom slider and close button.
    const auto titleWidth = juce::jmin (C_widestTitle, juce::Font().getStringWidth (device.name) + C_titleBarControlsWidth);
    const auto width = juce::jmax (page->containerWidth + C_frameWidth, titleWidth);
    const auto height = page->containerHeight + C_frameHeight;
    auto panel = std::make_unique<XControlPanel> (nullptr);
    panel->XsetDisplay (display);
    panel->XsetPanelName (device.name);
    panel->setSize (width, height);
    panel->XsetContentZoomScale (1.0f);

    XDevicePanelOpener::XSimplePanel built;
    built.deviceModel = std::move (model);
    built.page.reset (page.release());
    built.panel = std::move (panel);
    return built;
}
