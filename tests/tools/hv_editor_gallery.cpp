// The gallery of editors the program has no opener for: the Lua driver's form and script,
// hosted in a real multi-page editor panel on a driver file, for scripts that drive them with
// xdotool and for looking at them by hand; and the site manager's scheduler file as its compile
// writes it; and the parameter pages of a dozen representative modules, opened as the project
// editor opens them (module-pages: page-<definition>.png each and module-pages.png, all of them
// on one sheet); and the simple device panels the network view opens from a tile (device-panels:
// the KPL I/O boxes' hardware pages and the Marvessa processor's page, opened through the
// application's opener on a network view, panel-<model>.png each and device-panels.png, the view);
// and the page size dialog as a PC device's and a touch panel's pages show it (page-sizes).
//
//   hv_editor_gallery lua <driver.xml> --shots <folder> [--picture]
//   hv_editor_gallery site-schedule <project.pjxml> <folder>
//   hv_editor_gallery module-pages <folder>
//   hv_editor_gallery device-panels <folder>
//   hv_editor_gallery page-sizes <folder>
//   hv_editor_gallery card-schematic <folder>    (a processor's schematic with a 64-point Dante card)
//   hv_editor_gallery schematic-blocks <folder>  (blocks with long names on a processor's schematic and the control logic)
//   hv_editor_gallery language-texts <folder> <presets.pjxml>
//                                                (boxes, pages and dialogs whose texts come from the text tables, in the
//                                                 LANGUAGE of the settings: box-*.png, page-*.png, can-panel-window.png,
//                                                 tooltip-*.png, preset-details.png, dialog-*.png, every setup page in
//                                                 its editing states too, setup-*.png and dante-setup-*.png)
//
// HV_LOG_LEVEL (0 to 4) sets the log level, as for the program: at 4 every label or button text
// drawn squeezed is logged.
//
// The lua view shows the form first. SIGUSR1 writes the pictures (lua-form.png, lua-script.png,
// lua-script-online.png) into the --shots folder; --picture writes them and quits. Every line a
// script waits for goes to standard output, starting "Gallery:".

#include <atomic>
#include <csignal>
#include <cstdio>

#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/platform/XInputQueueWake.h"

#include "app/panels/XControlPanel.h"
#include "app/panels/XMultiPageEditorPanel.h"
#include "app/panels/XNetworkViewSimplePanels.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/project/XProjectEditor.h"
#include "model/ctl/base/XCTLModuleComponent.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "editors/lua/XLuaDriverEditor.h"
#include "editors/lua/XLuaDriverScriptEditor.h"
#include "editors/processor/XProcessorControlPanelK7.h"
#include "editors/registry/XEditorClassRegistry.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/dialogs/XModalDialog.h"
#include "gui/dialogs/XAsyncControlPageSizeDialog.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/text/XTooltips.h"
#include "app/XProjectFromDevices.h"
#include "app/dialogs/device/XDeviceSetupInfoScreens.h"
#include "app/dialogs/device/XDeviceSetupWallScreens.h"
#include "app/dialogs/project/XZuvovazPresetDetailDialog.h"
#include "app/XAboutDialog.h"
#include "app/XAboutScreen.h"
#include "app/XZuvovazProjectPasswordDialog.h"
#include "app/XZuvovazProjectPasswordScreen.h"
#include "app/XZuvovazStartUpDialog.h"
#include "app/dialogs/device/XDeviceSetupDialog.h"
#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerDialog.h"
#include "app/dialogs/project/XZuvovazPresetManagerDialog.h"
#include "app/dialogs/project/XZuvovazProjectPrintDialog.h"
#include "foundation/XOem.h"
#include "foundation/text/XLabelText.h"
#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerScreen.h"
#include "app/dialogs/project/XZuvovazProjectPrintScreen.h"
#include "foundation/XVersion.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "model/project/XProjectPassword.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "app/dialogs/project/XZuvovazProjectPrintScreen.h"
#include "gui/devices/XMurvelDeviceGUIComponent.h"
#include "gui/dialogs/XAsyncCANPanelConfigDialog.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"
#include "model/panels/XCANControllerContainer.h"
#include "model/physical/XDevoziKPLIOPhysicalDevice.h"
#include "model/physical/XDevoziPhysicalDevice.h"
#include "model/physical/XIP232PhysicalDevice.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/proxy/XIP232DeviceProxy.h"
#include "app/dialogs/device/XIP232DeviceSetupDialog.h"
#include "app/dialogs/device/XDeviceSetupForceDanteNetworkScreen.h"
#include "app/dialogs/device/XDeviceSetupGeneralScreen.h"
#include "app/dialogs/device/XDeviceSetupNetworkScreen.h"
#include "app/dialogs/dante/XDanteDeviceSetupChannelScreen.h"
#include "app/dialogs/dante/XDanteDeviceSetupConfigScreen.h"
#include "app/dialogs/dante/XDanteDeviceSetupDialog.h"
#include "app/dialogs/dante/XDanteDeviceSetupGeneralScreen.h"
#include "app/dialogs/dante/XDanteDeviceSetupNetworkScreen.h"
#include "gui/dialogs/XZuvovazDocumentDataDialog.h"
#include "gui/dialogs/XZuvovazWanDeviceDialog.h"
#include "gui/dialogs/XZuvovazWanDeviceScreen.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/physical/XDantePhysicalDevice.h"
#include "network/dante/XDanteControl.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XSpeakerParameterDialog.h"
#include "gui/networkview/XNetworkViewPanel.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "model/devices/QueltaResultStatus.h"
#include "model/devices/XBaseDevice.h"
#include "model/core/components/XNamedComponent.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/core/connectivity/XModuleConnectivityComponent.h"
#include "editors/schematic/XControlSchematicEditor.h"
#include "editors/schematic/XSchematicEditor.h"
#include "gui/blocks/XGUINamedComponent.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/panels/XLuaDriverContainer.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/processor/XSpeakerPreset.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

namespace
{
    std::atomic<int> C_shotRequests { 0 };

    void xgallerySignal (int)
    {
        ++C_shotRequests;
    }

    void xsay (const juce::String& line)
    {
        std::printf ("Gallery: %s\n", line.toRawUTF8());
        std::fflush (stdout);
    }

    bool xwritePicture (juce::Component& component, const juce::File& file)
    {
        auto image = component.createComponentSnapshot (component.getLocalBounds());
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (image, out);
    }

    /** The driver's editors in a multi-page editor panel: page 0 the form, 1 the script. */
    class XGalleryWindow : public juce::DocumentWindow,
                           private juce::Timer
    {
    public:
        XGalleryWindow (const juce::File& source, const juce::File& shotsFolder)
            : juce::DocumentWindow ("Editor Gallery", juce::Colours::darkgrey, juce::DocumentWindow::allButtons),
              shots (shotsFolder)
        {
            setUsingNativeTitleBar (false);
            driver.reset (dynamic_cast<XLuaDriverContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130026, nullptr, nullptr)));
            auto file = juce::parseXML (source);

            if (driver == nullptr || file == nullptr || ! driver->XloadXML (file.get()))
            {
                xsay ("error the driver did not load");
                return;
            }

            // A driver file carries no page size: the form's own page.
            driver->XsetContainerSize (600, XLuaDriverEditor::XgetFormHeight (driver->driverDefinition.deviceParamIDs.size()));

            juce::Array<XBaseObject*> editors;
            QueltaEditingPanelType kind = QueltaEditingPanelTypeSingle;

            if (! driver->XcreateObjectEditor (nullptr, kind, editors) || kind != QueltaEditingPanelTypeMultiPage)
            {
                xsay ("error the driver made no page editors");
                return;
            }

            panel = std::make_unique<XMultiPageEditorPanel> (nullptr);
            panel->XsetMultiPageEditors (nullptr, editors, driver.get());
            panel->xswitchEditor (0);
            panel->setSize (900, 900);
            setContentNonOwned (panel.get(), true);
            setResizable (true, false);
            setTopLeftPosition (0, 0);
            setVisible (true);
            opened = true;
            xsay ("opened " + juce::String (panel->XgetNumPages()) + " pages, " + juce::String (driver->driverDefinition.deviceParamIDs.size())
                  + " parameters");
            startTimer (50);
        }

        ~XGalleryWindow() override
        {
            clearContentComponent();
            panel.reset();
            driver.reset();
        }

        void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }

        void timerCallback() override
        {
            for (; C_shotRequests.load() > 0; --C_shotRequests)
                xshots();
        }

        /** Writes the form, the script offline and the script online. */
        bool xshots()
        {
            if (! opened)
                return false;

            shots.createDirectory();
            bool ok = true;

            panel->xswitchEditor (0);
            ok = xwritePicture (*panel, shots.getChildFile ("lua-form.png")) && ok;
            panel->xswitchEditor (1);

            if (auto* script = dynamic_cast<XLuaDriverScriptEditor*> (panel->XgetPageEditor (1)))
            {
                ok = xwritePicture (*panel, shots.getChildFile ("lua-script.png")) && ok;
                script->XsetGUIContainerMode (QueltaGUIOperatingModeControl);
                script->zuvovazDocument.replaceAllContent ("driver log: started\n");
                ok = xwritePicture (*panel, shots.getChildFile ("lua-script-online.png")) && ok;
                script->XsetGUIContainerMode (QueltaGUIOperatingModeEdit);
            }
            else
            {
                ok = false;
            }

            panel->xswitchEditor (0);
            xsay (ok ? "pictures written" : "error a picture was not written");
            return ok;
        }

        bool opened = false;

    private:
        juce::File shots;
        std::unique_ptr<XLuaDriverContainer> driver;
        std::unique_ptr<XMultiPageEditorPanel> panel;
    };

    /** Answers the speaker dialog's file chooser with one file. */
    struct XGalleryFileChoice final : public XFileChooserPresenter
    {
        explicit XGalleryFileChoice (const juce::File& f) : file (f) { previous = XFileChooser::XsetPresenter (this); }
        ~XGalleryFileChoice() override                                 { XFileChooser::XsetPresenter (previous); }

        bool XpresentFileChooser (const juce::String&, const juce::File&, const juce::String&, bool, juce::File& chosen) override
        {
            chosen = file;
            return true;
        }

        juce::File file;
        XFileChooserPresenter* previous = nullptr;
    };

    /** A window showing one component at a place of the screen, not owning it. */
    class XK7Window : public juce::DocumentWindow
    {
    public:
        XK7Window (const juce::String& name, juce::Component& shown, juce::Point<int> at)
            : juce::DocumentWindow (name, juce::Colours::darkgrey, juce::DocumentWindow::allButtons)
        {
            setUsingNativeTitleBar (false);
            setContentNonOwned (&shown, true);
            setResizable (true, false);
            setTopLeftPosition (at.x, at.y);
            setVisible (true);
        }

        ~XK7Window() override { clearContentComponent(); }
        void closeButtonPressed() override { juce::MessageManager::getInstance()->stopDispatchLoop(); }
    };

    /** The K7 factory pages and the speaker page of one output, and the speaker dialog. */
    class XK7Gallery : private juce::Timer
    {
    public:
        XK7Gallery (juce::uint64 device, int output, const juce::File& shotsFolder) : deviceID (device), shots (shotsFolder)
        {
            map = XControlDSPDataManager::XgetInstance();

            if (map == nullptr || output < 1 || output > map->outNum)
            {
                xsay ("error no K7 map or no output " + juce::String (output));
                return;
            }

            const int types[] = { QueltaProcessorK7PanelTypeSpeakerSettings, QueltaProcessorK7PanelTypeDriverSettings, QueltaProcessorK7PanelTypeDynamicEQ,
                                  QueltaProcessorK7PanelTypeFactoryCompressor, QueltaProcessorK7PanelTypeSpeaker };
            int at = 0;

            for (const int type : types)
            {
                auto* page = pages.add (new XProcessorControlPanelK7 (map, (QueltaProcessorK7PanelType) type, deviceID, (juce::uint8) (output - 1)));
                auto& content = page->XgetContent();
                page->setSize (juce::jmin (content.getWidth() + page->getScrollBarThickness(), 1240),
                               juce::jmin (content.getHeight() + page->getScrollBarThickness(), 960));
                windows.add (new XK7Window ("K7 page " + juce::String (type), *page, { 10 + 20 * at, 10 + 20 * at }));
                ++at;
                xsay ("page " + juce::String (type) + " " + juce::String (content.getWidth()) + " x " + juce::String (content.getHeight())
                      + " controls " + juce::String (page->XgetControlList().size()));
            }

            opened = true;
            startTimer (50);
        }

        ~XK7Gallery() override
        {
            stopTimer();
            dialogWindow.reset();
            XSpeakerParameterDialog::XdeleteInstance();
            windows.clear();
            pages.clear();
        }

        /** Writes every page and the dialog in both modes. */
        bool xshots()
        {
            if (! opened)
                return false;

            shots.createDirectory();
            bool ok = true;

            for (auto* page : pages)
                ok = xwritePicture (page->XgetContent(), shots.getChildFile ("k7-page-" + juce::String ((int) page->XgetPanelType()) + ".png")) && ok;

            // Save mode, then import mode listing a file saved from outputs 1 and 2.
            ok = xdialogShot (XSPEAKERARAMETERIOTYPESave, "save") && ok;
            const auto preset = shots.getChildFile ("k7-gallery.spa");
            auto document = XSpeakerPreset::XbuildDocument (*map, deviceID, { 0, 1 });
            ok = XSpeakerPreset::XsaveToFile (*document, preset, shots) && ok;
            ok = xdialogShot (XSPEAKERARAMETERIOTYPEImport, "import", preset) && ok;
            preset.deleteFile();

            xsay (ok ? "pictures written" : "error a picture was not written");
            return ok;
        }

        bool opened = false;

    private:
        bool xdialogShot (int mode, const juce::String& name, const juce::File& preset = {})
        {
            dialogWindow.reset();
            auto* dialog = XSpeakerParameterDialog::XgetInstance (deviceID, map, mode);

            if (dialog == nullptr)
                return false;

            dialogWindow = std::make_unique<XK7Window> (XSpeakerParameterDialog::XgetTitle (mode), *dialog, juce::Point<int> (300, 200));

            if (preset != juce::File())
            {
                XGalleryFileChoice choice (preset);
                dialog->XgetImportButton().triggerClick();
                juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            }

            xsay ("dialog " + name + " " + juce::String (dialog->getWidth()) + " x " + juce::String (dialog->getHeight())
                  + " rows " + juce::String (mode == XSPEAKERARAMETERIOTYPESave ? dialog->XgetSaveTicks().size() : dialog->XgetImportChoices().size()));
            return xwritePicture (*dialog, shots.getChildFile ("k7-dialog-" + name + ".png"));
        }

        void timerCallback() override
        {
            for (; C_shotRequests.load() > 0; --C_shotRequests)
                xshots();
        }

        juce::uint64 deviceID = 0;
        juce::File shots;
        const XControlDSPData* map = nullptr;
        juce::OwnedArray<XProcessorControlPanelK7> pages;
        juce::OwnedArray<XK7Window> windows;
        std::unique_ptr<XK7Window> dialogWindow;
    };

    /** Loads a project and writes the scheduler file of its first site manager into folder. */
    int xsiteSchedule (const juce::File& projectFile, const juce::File& folder)
    {
        std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

        if (project == nullptr || ! project->XloadProjectXML (projectFile.getFullPathName()))
        {
            xsay ("error the project did not load");
            return 1;
        }

        for (auto* child : project->XgetChildren())
        {
            auto* site = dynamic_cast<XVirentolSMDevice*> (child);

            if (site == nullptr)
                continue;

            for (auto* document : site->XgetChildren())
            {
                if (auto* schedule = dynamic_cast<XProjectScheduleContainer*> (document))
                {
                    folder.createDirectory();
                    QueltaResultStatus status = QueltaResultStatusOkay;
                    juce::String message;
                    const bool ok = XVirentolSMDevice::XgenericCompileScheduler (schedule->XgetChildren(), status, message, folder);
                    xsay (ok ? "wrote " + folder.getChildFile ("scheduler.conf").getFullPathName() : juce::String ("error the schedule was not written"));
                    return ok ? 0 : 1;
                }
            }
        }

        xsay ("error the project has no site manager schedule");
        return 1;
    }
}

namespace
{
    /** Opens the pages of representative modules in a project editor panel, as a double-click on
        each module does, and draws each page and a sheet of all of them into folder. */
    int xmodulePages (const juce::File& folder)
    {
        struct Shown { const char* definition; int id; int inputs, outputs, bands; };
        // compressor, limiter, RMS meter, a one-channel gain (the smallest page), parametric EQ with its curve, FIR filter (crossover curve), delay, gated
        // automixer, matrix, logic timer, the analogue and Devozi audio IO modules, the graphic EQ,
        // a high-pass filter, the three blocks of an outside DSP design and the Lua script block
        const Shown shown[] { { "Comp___0", 8, 2, 0, 0 }, { "Limit__0", 27, 2, 0, 0 }, { "RMSMtr_0", 56, 2, 0, 0 }, { "Level__0", 5, 1, 0, 0 },
                              { "PEQ____0", 11, 2, 0, 8 }, { "FIR____0", 65, 1, 0, 0 },
                              { "D100ms_0", 1003, 4, 0, 0 }, { "GATEAM_0", 31, 4, 2, 0 }, { "MatrixM0", 10, 4, 4, 0 },
                              { "LTIMER_C", 800105, 1, 0, 0 }, { "InAnlg_0", 3, 4, 0, 0 }, { "OutAnlg0", 4, 4, 0, 0 },
                              { "InACor_0", 116, 4, 0, 0 }, { "OutACor0", 117, 4, 0, 0 }, { "GEQ____0", 12, 1, 0, 31 },
                              { "HPF24__0", 17, 2, 0, 0 }, { "AW_TONE", 2057, 1, 0, 0 }, { "AW_SCALER", 2068, 4, 0, 0 },
                              { "AW_METER", 2155, 4, 0, 0 }, { "ULUA___C", 800800, 0, 0, 0 } };

        std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

        if (project == nullptr)
        {
            xsay ("error no project");
            return 1;
        }

        juce::Component host;
        host.setBounds (0, 0, 3000, 2400);
        auto panel = std::make_unique<XProjectEditorPanel>();
        host.addAndMakeVisible (*panel);
        panel->setBounds (0, 0, 3000, 2400);
        auto* editor = dynamic_cast<XProjectEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr,
                                                                                  static_cast<XBaseContainer*> (project.get())));

        if (editor == nullptr)
        {
            xsay ("error no project editor");
            return 1;
        }

        panel->XsetEditor (editor);
        folder.createDirectory();
        std::vector<std::unique_ptr<XCompilableComponent>> modules;
        std::vector<std::pair<juce::String, juce::Image>> pictures;
        unsigned short id = 100;
        bool ok = true;

        for (const auto& s : shown)
        {
            std::unique_ptr<XCompilableComponent> module (dynamic_cast<XCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) s.id, nullptr, nullptr)));

            if (module == nullptr)
            {
                xsay ("error no module " + juce::String (s.definition));
                ok = false;
                continue;
            }

            if (s.inputs > 0)
                module->numInGroups = s.inputs;

            if (s.outputs > 0)
                module->numOutGroups = s.outputs;

            if (auto* dsp = dynamic_cast<XDSPModuleComponent*> (module.get()); dsp != nullptr && s.bands > 0)
                dsp->bandCount = dsp->auxCount = s.bands;

            // A block of an outside design counts its channels itself.
            if (auto* aw = dynamic_cast<XAWDSPModuleComponent*> (module.get()))
                aw->channelCount = juce::jmax (1, s.inputs);

            module->XreConstructIOPointsFromDefinition();
            module->xreGenerateCurrentValueList (true, false, 0);
            // Named as a drop names it, so each window shows the title a user meets.
            auto* definition = module->definition;
            module->XsetName ((definition != nullptr && definition->description.isNotEmpty() ? definition->description
                                                                                              : module->XgetModuleDefinitionName()) + "-1");

            if (auto* ctl = dynamic_cast<XCTLModuleComponent*> (module.get()))
                panel->XeditCTLParameterRequest (id, ctl);
            else if (auto* dsp = dynamic_cast<XDSPModuleComponent*> (module.get()))
                panel->XeditDSPParameterRequest (id, dsp);
            else if (auto* aw = dynamic_cast<XAWDSPModuleComponent*> (module.get()))
                panel->XeditAWDSPParameterRequest (id, aw);

            auto* child = panel->XgetChildControlPanel (id);

            if (child == nullptr)
            {
                xsay ("error no page for " + juce::String (s.definition));
                ok = false;
                continue;
            }

            auto image = child->createComponentSnapshot (child->getLocalBounds());
            const auto file = folder.getChildFile ("page-" + juce::String (s.definition) + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat png;
            ok = out.openedOk() && png.writeImageToStream (image, out) && ok;
            xsay ("page " + juce::String (s.definition) + " " + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight()));
            pictures.emplace_back (s.definition, image);
            modules.push_back (std::move (module));
            ++id;
        }

        // The mic/line-pre pages as a user reaches them: the one a double-click on a wall I/O box
        // asks for, and the one the analogue input page's button asks a Devozi processor's
        // schematic for.
        const std::pair<int, const char*> devices[] { { 701023, "MicPre-KPL-IO-XLR" }, { 701001, "MicPre-DEVOZI-DSP-1U" } };

        for (const auto& [definitionID, label] : devices)
        {
            std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) definitionID, project.get(), nullptr));
            auto* device = dynamic_cast<XBaseDevice*> (made.get());
            auto* named = dynamic_cast<XNamedComponent*> (made.get());

            if (device == nullptr || named == nullptr || ! device->XcreateDefaultChild())
            {
                xsay ("error no device " + juce::String (label));
                ok = false;
                continue;
            }

            named->XsetName (label);
            project->XaddChild (made.release());
            auto* schematic = dynamic_cast<XSchematicContainer*> (device->XgetChildren().getFirst());
            XControlPanel* child = nullptr;

            if (schematic != nullptr && definitionID == 701023)
            {
                auto title = named->name;
                panel->XeditSimpleDSPDeviceParameterRequest (named->componentID, device, title,
                                                             dynamic_cast<XDSPModuleComponent*> (schematic->hardwareModule.get()));
                child = panel->XgetChildControlPanel (named->componentID);
            }
            else if (schematic != nullptr)
            {
                panel->XeditContainerRequest (named->componentID, QueltaContainerComponentTypeProject, device, 0);
                auto* schematicPanel = panel->XgetChildEditorPanel (named->componentID);

                if (auto* schematicEditor = schematicPanel != nullptr ? dynamic_cast<XSchematicEditor*> (schematicPanel->XgetEditor()) : nullptr)
                {
                    schematicEditor->XeditMicPreParameters();
                    child = schematicPanel->XgetChildControlPanel (schematic->cpuModule->componentID);
                }
            }

            if (child == nullptr)
            {
                xsay ("error no mic/line-pre page for " + juce::String (label));
                ok = false;
                continue;
            }

            auto image = child->createComponentSnapshot (child->getLocalBounds());
            const auto file = folder.getChildFile ("page-" + juce::String (label) + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat png;
            ok = out.openedOk() && png.writeImageToStream (image, out) && ok;
            xsay ("page " + juce::String (label) + " " + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight()));
            pictures.emplace_back (label, image);
        }

        // The sheet: the pictures in rows, each under its definition's name, at most 1800 wide.
        constexpr int C_sheetWidth = 1800, C_gap = 12, C_caption = 20;
        int x = C_gap, y = C_gap, rowHeight = 0, height = 0;
        std::vector<juce::Point<int>> places;

        for (auto& [name, image] : pictures)
        {
            const int w = juce::jmin (image.getWidth(), C_sheetWidth - 2 * C_gap);

            if (x + w > C_sheetWidth - C_gap && x > C_gap)
            {
                x = C_gap;
                y += rowHeight + C_gap;
                rowHeight = 0;
            }

            places.push_back ({ x, y });
            x += w + C_gap;
            rowHeight = juce::jmax (rowHeight, C_caption + juce::jmin (image.getHeight(), 900));
            height = y + rowHeight + C_gap;
        }

        juce::Image sheet (juce::Image::ARGB, C_sheetWidth, juce::jmax (1, height), true);
        {
            juce::Graphics g (sheet);
            g.fillAll (juce::Colours::lightgrey);

            for (size_t i = 0; i < pictures.size(); ++i)
            {
                const auto& image = pictures[i].second;
                const auto at = places[i];
                g.setColour (juce::Colours::black);
                g.setFont (14.0f);
                g.drawText (pictures[i].first, at.x, at.y, 400, C_caption, juce::Justification::centredLeft);
                g.drawImageAt (image.getClippedImage ({ 0, 0, juce::jmin (image.getWidth(), C_sheetWidth - 2 * C_gap),
                                                        juce::jmin (image.getHeight(), 900) }),
                               at.x, at.y + C_caption);
            }
        }

        const auto sheetFile = folder.getChildFile ("module-pages.png");
        sheetFile.deleteFile();
        juce::FileOutputStream out (sheetFile);
        juce::PNGImageFormat png;
        ok = out.openedOk() && png.writeImageToStream (sheet, out) && ok;
        panel.reset();
        xsay (ok ? "pictures written to " + folder.getFullPathName() : juce::String ("error a page was not drawn"));
        return ok ? 0 : 1;
    }
}

namespace
{
    /** A discovered device as the network view sees it, online and ready; nothing is sent. */
    struct XGalleryDevice
    {
        XGalleryDevice (unsigned int definitionID, int tile, juce::uint64 id, const juce::String& name)
        {
            auto* identity = new XDevoziDeviceID();
            identity->deviceID = id;
            identity->name = name;
            proxy = new XDevoziDeviceProxy (identity);
            proxy->XobjectInitialize();
            model.networkViewObjectID = tile;
            definition.deviceModel = &model;
            definition.definitionID = definitionID;
            definition.fixedArchitecture = true;
            proxy->XsetDeviceDefinitionCache (&definition);
            device = std::make_unique<XPhysicalDevice> (proxy.get());
            device->XobjectInitialize();
            device->name = name;
            proxy->XBaseProxy::XsetProxyOnlineStatus (true);
            proxy->XsetReadyStatus (1);
        }

        XDeviceModelDefinition model;
        XDevoziDeviceDefinition definition;
        juce::ReferenceCountedObjectPtr<XVirentolDeviceProxy> proxy;
        std::unique_ptr<XPhysicalDevice> device;
    };

    /** The page size dialog as the pages' "Resize Panel" button shows it, for a PC device's
        pages and a touch panel's: page-size-<kind>.png each, and one line per dialog with its
        list ("*" before the chosen entry) and fields. */
    int xpageSizes (const juce::File& folder)
    {
        std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

        if (project == nullptr)
        {
            xsay ("error no project");
            return 1;
        }

        juce::Component host;
        host.setBounds (0, 0, 1600, 1000);
        auto panel = std::make_unique<XProjectEditorPanel>();
        host.addAndMakeVisible (*panel);
        panel->setBounds (host.getLocalBounds());
        auto* editor = dynamic_cast<XProjectEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr,
                                                                                  static_cast<XBaseContainer*> (project.get())));

        if (editor == nullptr)
        {
            xsay ("error no project editor");
            return 1;
        }

        panel->XsetEditor (editor);
        folder.createDirectory();

        // The dialog is drawn here, not shown in a window of its own.
        juce::Component* shown = nullptr;
        XModalDialog::XsetPresenter ([&shown] (juce::Component* content, const juce::String&, bool, bool, int) { shown = content; });

        const std::pair<int, const char*> kinds[] { { 700100, "pc" }, { 700104, "touch" } };
        std::vector<std::unique_ptr<XBaseObject>> devices;
        unsigned short key = 700;
        bool ok = true;

        for (const auto& [definitionID, kind] : kinds)
        {
            devices.emplace_back (XBaseObject::XcreateObject ((QueltaObjectID) definitionID, nullptr, nullptr));
            auto* device = dynamic_cast<XBaseContainer*> (devices.back().get());

            if (device != nullptr && device->XgetChildren().isEmpty())
                device->XcreateDefaultChild();

            if (device != nullptr)
                panel->XeditContainerRequest (key, QueltaContainerComponentTypeProject, device, 0);

            auto* pages = device != nullptr ? dynamic_cast<XMultiPageEditorPanel*> (panel->XgetChildEditorPanel (key)) : nullptr;
            shown = nullptr;

            if (pages != nullptr)
                pages->XpageResizeRequest();

            auto* dialog = dynamic_cast<XAsyncControlPageSizeDialog*> (shown);

            if (dialog == nullptr)
            {
                xsay ("error no page size dialog for the " + juce::String (kind) + " pages");
                ok = false;
                continue;
            }

            juce::StringArray items;

            for (int i = 0; i < dialog->presetBox.getNumItems(); ++i)
                items.add ((dialog->presetBox.getItemId (i) == dialog->presetBox.getSelectedId() ? "*" : "") + dialog->presetBox.getItemText (i));

            ok = xwritePicture (*dialog, folder.getChildFile ("page-size-" + juce::String (kind) + ".png")) && ok;
            xsay ("page size " + juce::String (kind) + " " + items.joinIntoString (", ") + " | fields "
                  + (dialog->widthField.isEnabled() ? "open " : "closed ") + dialog->widthField.getText() + " x "
                  + dialog->heightField.getText());
            XModalDialog::XdialogExitCallback (1, XMultiPageEditorPanel::C_resizeDialog);
            panel->XeditComponentRemoveRequest (key);
            ++key;
        }

        XModalDialog::XsetPresenter (nullptr);
        panel.reset();
        XAsyncControlPageSizeDialog::XdeleteInstance();
        xsay (ok ? "pictures written to " + folder.getFullPathName() : juce::String ("error a dialog was not drawn"));
        return ok ? 0 : 1;
    }

    /** Opens the simple panel of each KPL I/O model and of a Marvessa processor on a network
        view, as their tiles' buttons do, and draws each panel and the whole view into folder. */
    int xdevicePanels (const juce::File& folder)
    {
        struct Shown { unsigned int model; int tile; const char* name; int x, y; };
        const Shown shown[] { { 701023, 410012, "Lobby Wall XLR", 10, 10 }, { 701025, 410012, "Lobby Wall USB", 340, 10 },
                              { 701028, 410012, "Lobby Wall BT", 670, 10 }, { 701030, 410012, "Lobby Amplifier", 1000, 10 },
                              { 701500, 410013, "Hall Marvessa", 10, 520 } };

        XNetworkViewSimplePanels::XinstallOpener();
        juce::Component host;
        host.setBounds (0, 0, 1400, 900);
        XNetworkViewPanel view;
        host.addAndMakeVisible (view);
        view.setBounds (host.getLocalBounds());
        folder.createDirectory();
        std::vector<std::unique_ptr<XGalleryDevice>> devices;
        bool ok = true;
        juce::uint64 id = 0x0A0000000101ull;

        for (const auto& s : shown)
        {
            devices.push_back (std::make_unique<XGalleryDevice> (s.model, s.tile, id++, s.name));
            auto& device = *devices.back()->device;

            // The Marvessa tile asks for the full panel; the view hands it to the simple one.
            if (s.tile == 410013)
                view.XopenDSPDeviceControlRequestHandler (&device, s.x, s.y);
            else
                view.XopenSimpleDSPDeviceControlRequestHandler (&device, s.x, s.y);

            const auto* open = view.XgetSimplePanel (device.XgetProxyDeviceID());

            if (open == nullptr)
            {
                xsay ("error no panel for " + juce::String (s.model));
                ok = false;
                continue;
            }

            const auto file = folder.getChildFile ("panel-" + juce::String (s.model) + ".png");
            ok = xwritePicture (*open->panel, file) && ok;
            xsay ("panel " + juce::String (s.model) + " " + juce::String (open->panel->getWidth()) + " x "
                  + juce::String (open->panel->getHeight()) + " at " + open->panel->getPosition().toString());
        }

        ok = xwritePicture (view, folder.getChildFile ("device-panels.png")) && ok;
        XNetworkViewSimplePanels::XremoveOpener();
        xsay (ok ? "pictures written to " + folder.getFullPathName() : juce::String ("error a panel was not drawn"));
        return ok ? 0 : 1;
    }

    /** A proxy of the given family that sends nothing: every remote command a page asks for
        answers true at once. */
    template <typename Base>
    class XQuietProxy final : public Base
    {
    public:
        explicit XQuietProxy (XDeviceID* identity) : Base (identity) {}

        bool XperformRemoteCommand (XProxyCommandType) override                        { return true; }
        bool XperformRemoteCommand (XProxyCommandType, juce::var) override             { return true; }
        bool XperformRemoteCommand (XProxyCommandType, juce::var, juce::var) override  { return true; }
        using Base::XperformRemoteCommand;
    };

    /** A discovered, online device of a family for a setup page, behind a quiet proxy. */
    template <typename Proxy, typename Physical, typename Identity>
    struct XGallerySetupDevice
    {
        XGallerySetupDevice (const juce::String& modelName, juce::uint64 id, const juce::String& name)
        {
            identity = new Identity();
            identity->deviceID = id;
            identity->name = name;
            identity->modelName = modelName;
            proxy = new XQuietProxy<Proxy> (identity);
            proxy->XobjectInitialize();
            definition.deviceModel = &model;
            proxy->XsetDeviceDefinitionCache (&definition);
            device = std::make_unique<Physical> (proxy.get());
            device->XobjectInitialize();
            device->name = name;
            proxy->XBaseProxy::XsetProxyOnlineStatus (true);
        }

        ~XGallerySetupDevice()     { device.reset(); }

        Identity* identity = nullptr;       // owned by the proxy
        XDeviceModelDefinition model;
        XDevoziDeviceDefinition definition;
        juce::ReferenceCountedObjectPtr<XQuietProxy<Proxy>> proxy;
        std::unique_ptr<Physical> device;
    };

    /** Records the message boxes the program's code asks for and draws each as the toolkit's
        alert window would show it: box-<name>.png. */
    class XGalleryBoxes final : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                  const juce::String& button1Text, const juce::String& button2Text) override
        {
            xdraw (icon, title, message, { button1Text, button2Text });
            return false;
        }

        void XpresentInfoBox (const juce::String& title, const juce::String& message, const juce::String& buttonText) override
        {
            xdraw (juce::MessageBoxIconType::InfoIcon, title, message, { buttonText });
        }

        int XpresentYesNoCancelBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                    const juce::String& button1Text, const juce::String& button2Text,
                                    const juce::String& button3Text) override
        {
            xdraw (icon, title, message, { button1Text, button2Text, button3Text });
            return 0;
        }

        juce::File folder;
        juce::String name;
        int drawn = 0;
        bool ok = true;

    private:
        void xdraw (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message, const juce::StringArray& buttons)
        {
            juce::AlertWindow window (title, message, icon);

            for (int i = 0; i < buttons.size(); ++i)
                window.addButton (buttons[i], i == 0 ? 1 : 0);

            ok = xwritePicture (window, folder.getChildFile ("box-" + name + ".png")) && ok;
            ++drawn;
            xsay ("box " + name + " " + title.quoted() + " " + juce::String (window.getWidth()) + " x " + juce::String (window.getHeight())
                  + " buttons " + buttons.joinIntoString (" | ") + " text " + message.replace ("\n", " / ").quoted());
        }
    };

    /** Draws a component at its own size (size given where it has none) as <name>.png. */
    bool xdrawNamed (juce::Component& component, const juce::File& folder, const juce::String& name, int width = 0, int height = 0)
    {
        if (component.getWidth() <= 0 || component.getHeight() <= 0)
            component.setSize (juce::jmax (component.getWidth(), width), juce::jmax (component.getHeight(), height));

        if (component.getWidth() <= 0 || component.getHeight() <= 0)
        {
            xsay ("error " + name + " has no size");
            return false;
        }

        const auto ok = xwritePicture (component, folder.getChildFile (name + ".png"));
        xsay ("drawn " + name + " " + juce::String (component.getWidth()) + " x " + juce::String (component.getHeight()));
        return ok;
    }

    /** The buttons that put a setup page into one of its editing states, each with the button
        that leaves it again, as a user finds them on the page (a page of another kind has none). */
    std::vector<std::pair<juce::Button*, juce::Button*>> xeditingButtons (juce::Component& page)
    {
        if (auto* general = dynamic_cast<XDeviceSetupGeneralScreen*> (&page))
            return { { &general->modifyButton, &general->cancelButton } };

        if (auto* network = dynamic_cast<XDeviceSetupNetworkScreen*> (&page))
            return { { &network->changeNetworkButton, &network->cancelNetworkButton },
                     { &network->changeTimeButton, &network->cancelTimeButton } };

        if (auto* forced = dynamic_cast<XDeviceSetupForceDanteNetworkScreen*> (&page))
            return { { &forced->changeButton, &forced->cancelButton } };

        if (auto* wall = dynamic_cast<XDeviceSetupWallPage*> (&page))
            return { { &wall->modifyButton, &wall->cancelButton } };

        if (auto* amplifier = dynamic_cast<XDeviceSetupAurelAmpScreen*> (&page))
        {
            std::vector<std::pair<juce::Button*, juce::Button*>> rows;

            for (int row = 0; row < XDeviceSetupAurelAmpScreen::C_numRows; ++row)
                rows.emplace_back (&amplifier->modifyButtons[row], &amplifier->cancelButtons[row]);

            return rows;
        }

        if (auto* adapterGeneral = dynamic_cast<XIP232DeviceSetupGeneralScreen*> (&page))
            return { { &adapterGeneral->modifyButton, &adapterGeneral->cancelButton } };

        if (auto* adapterNetwork = dynamic_cast<XIP232DeviceSetupNetworkScreen*> (&page))
            return { { &adapterNetwork->changeButton, &adapterNetwork->cancelButton } };

        if (auto* serial = dynamic_cast<XIP232DeviceSetupSerialScreen*> (&page))
            return { { &serial->modifyButton, &serial->cancelButton } };

        if (auto* danteGeneral = dynamic_cast<XDanteDeviceSetupGeneralScreen*> (&page))
            return { { &danteGeneral->modifyButton, &danteGeneral->cancelButton } };

        if (auto* danteNetwork = dynamic_cast<XDanteDeviceSetupNetworkScreen*> (&page))
            return { { &danteNetwork->changeButton, &danteNetwork->cancelButton } };

        return {};
    }

    /** Each editing state of a setup page, entered as a user enters it (its Modify or Change
        button clicked) and left again by its Cancel: <name>-edit<n>.png each, and a line naming
        the buttons the state shows. A state whose button the page does not offer (a fixed name,
        a device that cannot take the change) is said, not drawn. */
    bool xdrawEditingStates (juce::Component& page, const juce::File& folder, const juce::String& name)
    {
        auto* listener = dynamic_cast<juce::Button::Listener*> (&page);
        bool ok = true;
        int state = 0;

        for (auto [open, close] : xeditingButtons (page))
        {
            const auto stateName = name + "-edit" + juce::String (++state);

            if (listener == nullptr || ! open->isVisible() || ! open->isEnabled())
            {
                xsay ("editing " + stateName + " not offered (" + open->getButtonText().quoted() + ")");
                continue;
            }

            listener->buttonClicked (open);
            juce::StringArray shown;

            for (auto* child : page.getChildren())
                if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->isVisible())
                    shown.add (button->getButtonText().quoted());

            ok = xdrawNamed (page, folder, stateName) && ok;
            xsay ("editing " + stateName + " buttons " + shown.joinIntoString (" "));
            listener->buttonClicked (close);
        }

        return ok;
    }

    /** Every page of a tabbed setup dialog set up for device: setup-<kind>-<tab>.png each, the
        page at the width the dialog gives it and its own height, and each of its editing states
        (setup-<kind>-<tab>-edit<n>.png). */
    bool xdrawSetupPages (XDeviceSetupTabbedDialog& dialog, XPhysicalDevice* device, const juce::File& folder, const juce::String& kind)
    {
        bool ok = true;
        juce::Component window;
        window.setSize (1200, 1000);
        window.addAndMakeVisible (dialog);
        dialog.XsetupDevice (device);
        juce::StringArray titles;

        for (int tab = 0; tab < dialog.getNumTabs(); ++tab)
        {
            dialog.setCurrentTabIndex (tab);
            titles.add (dialog.getTabNames()[tab]);
            auto* page = dialog.XgetPageComponent (tab);

            if (page == nullptr)
            {
                xsay ("error setup " + kind + " tab " + juce::String (tab) + " has no page");
                ok = false;
                continue;
            }

            // A page not yet laid out (the Dante pages until their scroll window is shown) takes
            // the width the dialog's pages have.
            ok = xdrawNamed (*page, folder, "setup-" + kind + "-" + juce::String (tab), dialog.getWidth() - 30, 500) && ok;
            ok = xdrawEditingStates (*page, folder, "setup-" + kind + "-" + juce::String (tab)) && ok;
        }

        ok = xdrawNamed (dialog, folder, "setup-" + kind) && ok;
        xsay ("setup " + kind + " tabs " + titles.joinIntoString (" | "));
        dialog.XpressDone();
        window.removeChildComponent (&dialog);
        return ok;
    }

    /** A Dante control that takes every request and does nothing with it. */
    struct XQuietDanteControl final : public XDanteControl
    {
        bool XsubmitRequest (juce::uint64, const XDanteRequest&) override  { return true; }
    };

    /** The Dante device's own setup dialog, as the network view opens it for a Dante device of
        another maker with two interfaces: every page (dante-setup-<tab>.png) and each editing
        state of its pages (dante-setup-<tab>-edit<n>.png), then the dialog (dante-setup.png). */
    bool xdrawDanteSetup (const juce::File& folder)
    {
        XQuietDanteControl control;
        auto* identity = new XDanteDeviceID();
        identity->deviceID = 0x0A0000000215ull;
        identity->name = "Stage-Box";
        identity->vendorName = "Sim Audio";
        identity->productType = "Stage Box 16";
        identity->productVersion = "2.1.0";
        identity->danteModelName = "Brooklyn II";
        identity->softwareVersion = "4.2.1";
        identity->firmwareVersion = "4.1.6";
        identity->capabilityMask = 2;
        identity->samplingRate = 48000;
        identity->availableSamplingRates = { 44100, 48000, 96000 };
        identity->encoding = 24;
        identity->availableEncodings = { 16, 24, 32 };
        identity->numInputs = identity->numOutputs = 16;
        identity->numInterfaces = 2;

        for (int i = 0; i < 2; ++i)
        {
            const juce::uint8 ip[] = { 10, 77, 0, (juce::uint8) (80 + i) }, mask[] = { 255, 255, 255, 0 }, gateway[] = { 10, 77, 0, 1 };
            std::memcpy (identity->interfaceIP[i], ip, 4);
            std::memcpy (identity->interfaceSubnet[i], mask, 4);
            std::memcpy (identity->interfaceGateway[i], gateway, 4);
            identity->interfaceMAC[i][5] = (juce::uint8) (0x15 + i);
        }

        juce::ReferenceCountedObjectPtr<XDanteDeviceProxy> proxy (new XDanteDeviceProxy (identity));
        proxy->XsetDanteControl (&control);
        proxy->XsetProxyOnlineStatus (true);
        auto device = std::make_unique<XDantePhysicalDevice> (proxy.get());

        bool ok = true;
        auto* dialog = XDanteDeviceSetupDialog::XgetInstance();
        juce::Component window;
        window.setSize (1200, 1000);
        window.addAndMakeVisible (dialog);
        dialog->setCurrentTabIndex (0);
        dialog->XsetupPhysicalDevice (device.get());
        juce::Component* screens[] = { XDanteDeviceSetupDialog::C_generalScreen, XDanteDeviceSetupDialog::C_networkScreen,
                                       XDanteDeviceSetupDialog::C_configScreen, XDanteDeviceSetupDialog::C_channelScreen };

        for (int tab = 0; tab < dialog->getNumTabs(); ++tab)
        {
            dialog->setCurrentTabIndex (tab);
            const auto name = "dante-setup-" + juce::String (tab);
            ok = xdrawNamed (*screens[tab], folder, name) && ok;
            ok = xdrawEditingStates (*screens[tab], folder, name) && ok;
        }

        ok = xdrawNamed (*dialog, folder, "dante-setup") && ok;
        xsay ("dante-setup tabs " + dialog->getTabNames().joinIntoString (" | "));
        dialog->XpressDone();
        window.removeChildComponent (dialog);
        device.reset();
        proxy->XsetDanteControl (nullptr);
        return ok;
    }

    /** "Project Information" of a project and one of its drawings, with the texts a user has
        typed (dialog-project-information.png). */
    bool xdrawProjectInformation (const juce::File& folder, XProjectContainer& project)
    {
        std::unique_ptr<XProjectContainer> drawing (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

        if (drawing == nullptr)
        {
            xsay ("error no drawing for the project information");
            return false;
        }

        auto* dialog = XZuvovazDocumentDataDialog::XgetInstance();
        dialog->XsetupDialog (&project, drawing.get());
        dialog->resized();
        const auto ok = xdrawNamed (*dialog, folder, "dialog-project-information");
        xsay ("dialog project-information buttons " + dialog->okButton.getButtonText().quoted() + " "
              + dialog->cancelButton.getButtonText().quoted());
        dialog->XsetupDialog (nullptr, nullptr);
        XZuvovazDocumentDataDialog::XdeleteInstance();
        return ok;
    }

    /** "Search for Remote Device" as the network view prepares it (dialog-wan-search.png) and
        after a device at the typed address answered the query: its MAC address, name and model
        shown and Connect offered (dialog-wan-found.png). The answer is handed to the screen as its
        query's proxy hands it over when the query ends; nothing is sent. */
    bool xdrawRemoteSearch (const juce::File& folder)
    {
        auto* dialog = XZuvovazWanDeviceDialog::XgetInstance();
        auto& screen = *XZuvovazWanDeviceDialog::C_wanScreen;
        screen.XresetForm();
        bool ok = xdrawNamed (*dialog, folder, "dialog-wan-search");

        screen.ipField.setText ("10.77.0.90", false);
        screen.deviceID = XZuvovazWanDeviceScreen::C_searchDeviceID;
        auto* identity = screen.xreCreateWanProxy() ? dynamic_cast<XDevoziDeviceID*> (screen.wanProxy->XgetDeviceID()) : nullptr;

        if (identity == nullptr)
        {
            xsay ("error no query proxy for the remote search");
            XZuvovazWanDeviceDialog::XdeleteInstance();
            return false;
        }

        const juce::uint8 mac[6] = { 0x00, 0x1d, 0xc1, 0x0a, 0x00, 0x90 };
        std::copy (mac, mac + 6, identity->mac);
        identity->name = "Remote Hall";
        identity->modelName = "DEVOZI-TL1616";
        screen.wanProxy->addChangeListener (&screen);
        screen.changeListenerCallback (screen.wanProxy.get());
        ok = xdrawNamed (*dialog, folder, "dialog-wan-found") && ok;
        xsay ("dialog wan-found status " + screen.status.getText().quoted() + " connect " + screen.connectButton.getButtonText().quoted()
              + (screen.connectButton.isEnabled() ? " offered" : " not offered"));
        screen.XresetForm();
        XZuvovazWanDeviceDialog::XdeleteInstance();
        return ok;
    }

    /** The dialogs the language walks of the program do not open, and the setup pages of every
        device kind, drawn in the settings' language through the code that fills them: the preset
        manager with its copy and new-preset dialogs, the project password dialog (without and with
        a password), the 3rd-party control manager, the drawing export ("Print Project"), About,
        the start-up dialog, "Project Information", the remote device search before and after a
        device answered, the plain, with-Dante, force-Dante and serial adapter setup dialogs for a
        Virentol and a Devozi processor and the KPL I/O boxes with Bluetooth and USB and the
        amplifier, and the Dante device's own setup dialog; every setup page also in each of its
        editing states. */
    bool xlanguageDialogs (const juce::File& folder, XProjectContainer& project)
    {
        bool ok = true;
        // Any box or dialog the set-ups ask for is drawn and named, never left waiting.
        XGalleryBoxes boxes;
        boxes.folder = folder;
        boxes.name = "asked-by-a-dialog";
        auto* previous = XMessageBox::XsetPresenter (&boxes);
        XModalDialog::XsetPresenter ([] (juce::Component*, const juce::String& title, bool, bool, int type)
                                     { xsay ("dialog asked for " + title.quoted() + " type " + juce::String (type)); });

        {
            auto* manager = XZuvovazPresetManagerDialog::XgetInstance();
            manager->XsetupDialog (&project, project.XgetPresetContainer());
            ok = xdrawNamed (*manager, folder, "dialog-preset-manager") && ok;
            auto* copy = XZuvovazNewPresetDialog::XgetInstance();
            copy->XsetupDialog (project.XgetPresetContainer(), 200, XLabelText::XgetText (310) + "(1) - " + "Preset 1");
            ok = xdrawNamed (*copy, folder, "dialog-copy-preset") && ok;
            copy->XsetupDialog (project.XgetPresetContainer(), 70, XLabelText::XgetText (309));
            ok = xdrawNamed (*copy, folder, "dialog-new-preset") && ok;
            xsay ("dialog preset-manager header " + XZuvovazPresetManagerDialog::C_managerScreen->muteHeader.getText().quoted()
                  + " copy " + XZuvovazPresetManagerDialog::C_managerScreen->XgetRow (0).copy.getButtonText().quoted()
                  + " cancel " + copy->cancelButton.getButtonText().quoted());
        }

        {
            auto* password = XZuvovazProjectPasswordDialog::XgetInstance();
            const auto key = project.key;
            project.key = {};
            password->XsetupDialog (&project);
            ok = xdrawNamed (*password, folder, "dialog-password-none") && ok;
            project.key = XProjectPassword::XlegacyKey ("gallery");
            password->XsetupDialog (&project);
            ok = xdrawNamed (*password, folder, "dialog-password-set") && ok;
            xsay ("dialog password status " + XZuvovazProjectPasswordDialog::C_passwordScreen->XgetStatusText().quoted());
            project.key = key;
            password->XsetupDialog (nullptr);
        }

        {
            XZuvovaz3rdPartyControlManagerDialog::XgetInstance();
            XZuvovaz3rdPartyControlManagerDialog::XsetupDialog (&project);
            ok = xdrawNamed (*XZuvovaz3rdPartyControlManagerDialog::C_Singleton, folder, "dialog-3rd-party-control-manager") && ok;
            ok = xdrawNamed (*XZuvovaz3rdPartyControlManagerDialog::C_3rdPartyScreen, folder, "dialog-3rd-party-control-manager-screen") && ok;
            XZuvovazProjectPrintDialog::XgetInstance();
            XZuvovazProjectPrintDialog::XsetupDialog (&project);
            ok = xdrawNamed (*XZuvovazProjectPrintDialog::C_Singleton, folder, "dialog-print-project") && ok;
            ok = xdrawNamed (*XZuvovazProjectPrintDialog::C_PrintScreen, folder, "dialog-print-project-screen") && ok;
        }

        {
            // As the program fills them: its brand's logo and name.
            const auto brand = XOem::XisValidBrand (XOem::C_CurrentOEM) ? (int) XOem::C_CurrentOEM : 0;
            auto* about = XAboutDialog::XgetInstance();

            if (auto* screen = XAboutDialog::C_aboutScreen)
                screen->XloadScreen (XOem::C_oemImageName[brand], XOem::C_oemLiteral[brand] + " " + XVersion::C_applicationVersion, {});

            about->resized();
            ok = xdrawNamed (*about, folder, "dialog-about") && ok;
            auto* startUp = XZuvovazStartUpDialog::XgetInstance();
            startUp->XloadDialogData (XOem::C_oemImageName[brand], XOem::C_oemLiteral[brand] + XLabelText::XgetText (525));
            ok = xdrawNamed (*startUp, folder, "dialog-start-up") && ok;
        }

        ok = xdrawProjectInformation (folder, project) && ok;
        ok = xdrawRemoteSearch (folder) && ok;

        // The setup dialogs of every device kind, with the Dante pages the program installs.
        XDeviceSetupDialogs::XinstallOpeners();
        using XVirentolGallery = XGallerySetupDevice<XVirentolDeviceProxy, XVirentolPhysicalDevice, XVirentolDeviceID>;
        using XDevoziGallery = XGallerySetupDevice<XDevoziDeviceProxy, XDevoziPhysicalDevice, XDevoziDeviceID>;
        using XWallGallery = XGallerySetupDevice<XDevoziKPLIODeviceProxy, XDevoziKPLIOPhysicalDevice, XDevoziDeviceID>;
        const auto everySection = [] (XDevoziDeviceDefinition& definition)
        {
            definition.setNetwork = true;
            definition.networkTest = true;
            definition.setPassword = true;
            definition.remoteReset = true;
            definition.slotsConfigurable = true;
            definition.slotCount = 2;
            definition.danteOptionAvailable = true;
        };

        {
            XVirentolGallery virentol ("VIRENTOL-A1616", 0x0A0000000211ull, "Hall Processor");
            everySection (virentol.definition);
            ok = xdrawSetupPages (*XDeviceSetupDialog::XgetInstance(), virentol.device.get(), folder, "virentol") && ok;
            ok = xdrawSetupPages (*XDeviceWithDanteSetupDialog::XgetInstance(), virentol.device.get(), folder, "with-dante") && ok;
            ok = xdrawSetupPages (*XDeviceForceDanteSetupDialog::XgetInstance(), virentol.device.get(), folder, "force-dante") && ok;
        }

        {
            XDevoziGallery devozi ("DEVOZI-TL1616", 0x0A0000000212ull, "Stage Processor");
            everySection (devozi.definition);
            ok = xdrawSetupPages (*XDeviceSetupDialog::XgetInstance(), devozi.device.get(), folder, "devozi") && ok;
        }

        for (const auto* model : { "KPL-IO-BT", "KPL-IO-USB", "AUREL-AMP" })
        {
            XWallGallery wall (model, 0x0A0000000213ull, "Lobby Wall");
            everySection (wall.definition);
            ok = xdrawSetupPages (*XDeviceSetupDialog::XgetInstance(), wall.device.get(), folder, juce::String (model).toLowerCase()) && ok;
        }

        {
            XGallerySetupDevice<XIP232DeviceProxy, XIP232PhysicalDevice, XIP232DeviceID> adapter ("ZU-232", 0x0A0000000214ull, "Lobby Adapter");
            ok = xdrawSetupPages (*XIP232DeviceSetupDialog::XgetInstance(), adapter.device.get(), folder, "adapter") && ok;
        }

        ok = xdrawDanteSetup (folder) && ok;

        XDeviceSetupDialogs::XdeleteDialogs();
        XZuvovazPresetManagerDialog::XdeleteInstance();
        XZuvovazNewPresetDialog::XdeleteInstance();
        XZuvovazProjectPasswordDialog::XdeleteInstance();
        XZuvovaz3rdPartyControlManagerDialog::XdeleteInstance();
        XZuvovazProjectPrintDialog::XdeleteInstance();
        XAboutDialog::XdeleteInstance();
        XZuvovazStartUpDialog::XdeleteInstance();
        XModalDialog::XsetPresenter (nullptr);
        XMessageBox::XsetPresenter (previous);
        return ok && boxes.ok;
    }

    /** The boxes, pages and dialogs whose texts the program reads from the text tables, drawn in
        the language of the settings: the Murvel logo refusal, the devices left out of a new
        project, the drawing export's closing box for drawings not saved, the question that moves
        a Lua-driven device to another driver and the ZU232 adapter's rename question (boxes), the Bluetooth page of a KPL I/O box and the card page of a processor
        with empty slots, the CAN panel dialog in its window with the title, the network view
        tiles' panel-button tooltips and a preset's detail table of presets. */
    int xlanguageTexts (const juce::File& folder, const juce::File& presetsProject)
    {
        folder.createDirectory();
        bool ok = true;

        // Message boxes, through the code that says them.
        XGalleryBoxes boxes;
        boxes.folder = folder;
        auto* previous = XMessageBox::XsetPresenter (&boxes);

        {
            boxes.name = "murvel-logo";
            const auto notAPicture = folder.getChildFile ("not-a-picture.png");
            notAPicture.replaceWithText ("no picture here");
            juce::String message;
            XMurvelDeviceGUIComponent::XconvertLogoFile (notAPicture.getFullPathName(), message);
            notAPicture.deleteFile();

            if (message.isNotEmpty())
                XMessageBox::XshowWarningMessage (message);
        }

        {
            boxes.name = "devices-not-added";
            std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            juce::String warnings;

            if (project != nullptr)
                XProjectFromDevices::XaddDevices (*project, { (juce::int64) 0x0A00000009F1ll }, warnings);

            if (warnings.isNotEmpty())
                XMessageBox::XshowWarningMessage (warnings.trimEnd());
        }

        {
            // The drawing export's closing box when drawings were not saved: one too large, one
            // whose file name is taken by a folder.
            boxes.name = "drawings-not-saved";
            std::unique_ptr<XProjectContainer> tooLarge (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            std::unique_ptr<XProjectContainer> blocked (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

            if (tooLarge != nullptr && blocked != nullptr)
            {
                tooLarge->containerWidth = 40000;
                tooLarge->containerHeight = 600;
                blocked->containerWidth = 800;
                blocked->containerHeight = 600;
                const auto exportFolder = folder.getChildFile ("export");
                exportFolder.getChildFile ("Overview.jpg").createDirectory();
                XZuvovazProjectPrintScreen screen;
                juce::Array<XZuvovazProjectPrintScreen::Selection> selection;
                selection.add ({ tooLarge.get(), "Schematic.jpg" });
                selection.add ({ blocked.get(), "Overview.jpg" });
                XMessageBox::XshowInfoMessage (screen.XexportJPEG (exportFolder, selection));
                exportFolder.deleteRecursively();
            }
        }

        {
            // The question that moves a project device to another installed driver carrying the
            // signature it was saved with (answered no: nothing moves).
            boxes.name = "lua-driver-move";
            XLuaDeviceDriverDefinitionLibrary lua;
            auto driver = juce::parseXML ("<DEFINITION ID=\"4500801\" NAME=\"Stage Amplifier Driver\" AUTHOR=\"Sound Works\""
                                          " VERSION=\"1.2.0\" SIGN=\"gallery-amp\"/>");

            if (driver != nullptr && lua.xloadComponentDefinition (driver.get()))
                lua.XchooseDriverForProjectDevice ("Stage Amplifier", 4500900, "gallery-amp");
        }

        XMessageBox::XsetPresenter (previous);

        // The Bluetooth page of a KPL I/O box with Bluetooth, and the card page of a processor
        // whose four slots hold no card.
        {
            XGallerySetupDevice<XDevoziKPLIODeviceProxy, XDevoziKPLIOPhysicalDevice, XDevoziDeviceID> wall ("KPL-BT", 0x0A0000000201ull, "Lobby Wall BT");
            XDeviceSetupBluetoothScreen bluetooth;
            bluetooth.setSize (576, 300);
            bluetooth.XactivateScreen (wall.device.get());
            ok = xwritePicture (bluetooth, folder.getChildFile ("page-bluetooth.png")) && ok;
            xsay ("page bluetooth switch " + bluetooth.revealPinSwitch.getButtonText().quoted()
                  + (bluetooth.revealPinSwitch.isVisible() ? " shown" : " hidden"));
            bluetooth.XdeActivateScreen();
        }

        {
            XGallerySetupDevice<XDevoziDeviceProxy, XDevoziPhysicalDevice, XDevoziDeviceID> processor ("DSP-88", 0x0A0000000202ull, "Hall Processor");
            processor.definition.slotsConfigurable = true;
            processor.definition.slotCount = 4;
            processor.definition.danteOptionAvailable = true;
            XDeviceSetupCardConfigScreen cards;
            cards.setSize (576, 300);
            cards.XactivateScreen (processor.device.get());
            ok = xwritePicture (cards, folder.getChildFile ("page-cards.png")) && ok;
            xsay ("page cards slot 1 " + cards.cardFields[0].getText().quoted());
            cards.XdeActivateScreen();
        }

        // The ZU232 adapter's rename question, asked when a new name is applied on its page.
        {
            XGallerySetupDevice<XIP232DeviceProxy, XIP232PhysicalDevice, XIP232DeviceID> adapter ("ZU-232", 0x0A0000000203ull, "Lobby Adapter");
            XIP232DeviceSetupGeneralScreen general;
            general.setSize (576, 300);
            general.XactivateScreen (adapter.device.get());
            previous = XMessageBox::XsetPresenter (&boxes);
            boxes.name = "adapter-rename";
            general.buttonClicked (&general.modifyButton);
            general.nameField.setText ("Stage Left", false);
            general.buttonClicked (&general.modifyButton);
            XMessageBox::XsetPresenter (previous);
            general.XdeActivateScreen();
        }

        ok = boxes.ok && boxes.drawn == 5 && ok;

        if (boxes.drawn != 5)
            xsay ("error " + juce::String (boxes.drawn) + " of 5 boxes drawn");

        // The CAN panel dialog as a CAN controller's pages open it for a new panel, in a window
        // with the title the pages give it.
        {
            std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            juce::Component host;
            host.setBounds (0, 0, 1600, 1000);
            auto panel = std::make_unique<XProjectEditorPanel>();
            host.addAndMakeVisible (*panel);
            panel->setBounds (host.getLocalBounds());
            auto* editor = dynamic_cast<XProjectEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr,
                                                                                      static_cast<XBaseContainer*> (project.get())));
            std::unique_ptr<XCANControllerContainer> controller (XBaseObject::XcreateObjectOfClass<XCANControllerContainer> ((QueltaObjectID) 130025, nullptr, nullptr));
            juce::Component* shown = nullptr;
            juce::String shownTitle;
            XModalDialog::XsetPresenter ([&] (juce::Component* content, const juce::String& title, bool, bool, int) { shown = content; shownTitle = title; });

            if (editor != nullptr && controller != nullptr)
            {
                panel->XsetEditor (editor);
                controller->XcreateSpecificChild ("CAN_B4_xml", "Lobby", 0);
                panel->XeditContainerRequest (900, QueltaContainerComponentTypeProject, controller.get(), 0);

                if (auto* pages = dynamic_cast<XMultiPageEditorPanel*> (panel->XgetChildEditorPanel (900)))
                    pages->XpageAddRequest();
            }

            if (dynamic_cast<XAsyncCANPanelConfigDialog*> (shown) == nullptr)
            {
                xsay ("error no CAN panel dialog");
                ok = false;
            }
            else
            {
                juce::DocumentWindow window (shownTitle, juce::Colours::lightgrey, juce::DocumentWindow::closeButton, false);
                window.setUsingNativeTitleBar (false);
                window.setContentNonOwned (shown, true);
                ok = xwritePicture (window, folder.getChildFile ("can-panel-window.png")) && ok;
                xsay ("window can-panel " + shownTitle.quoted());
                window.clearContentComponent();
                XModalDialog::XdialogExitCallback (0, XMultiPageEditorPanel::C_addCANDialog);
            }

            XModalDialog::XsetPresenter (nullptr);
            panel->XeditComponentRemoveRequest (900);
            panel.reset();
            XAsyncCANPanelConfigDialog::XdeleteInstance();
        }

        // The network view tiles' panel-button tooltips, as the tooltip window draws them.
        {
            auto& laf = juce::LookAndFeel::getDefaultLookAndFeel();
            const std::pair<int, const char*> tips[] { { XNVDeviceGUIComponent::C_noPanelTooltipID, "no-panel" },
                                                       { XNVDeviceGUIComponent::C_noDesignTooltipID, "no-design" } };

            for (const auto& [id, tipName] : tips)
            {
                const auto text = XTooltips::XgetText (id);
                const auto bounds = laf.getTooltipBounds (text, { 0, 0 }, { 0, 0, 1600, 1000 });
                juce::Image image (juce::Image::ARGB, juce::jmax (1, bounds.getWidth()), juce::jmax (1, bounds.getHeight()), true);
                juce::Graphics g (image);
                juce::TooltipWindow tip (nullptr);
                tip.setSize (bounds.getWidth(), bounds.getHeight());
                laf.drawTooltip (g, text, bounds.getWidth(), bounds.getHeight());
                const auto file = folder.getChildFile ("tooltip-" + juce::String (tipName) + ".png");
                file.deleteFile();
                juce::FileOutputStream out (file);
                juce::PNGImageFormat png;
                ok = out.openedOk() && png.writeImageToStream (image, out) && ok;
                xsay ("tooltip " + juce::String (tipName) + " " + text.quoted());
            }
        }

        // A preset's detail table of a project with presets.
        {
            std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            auto file = juce::parseXML (presetsProject);
            auto* element = file != nullptr ? file->getChildByName ("PROJECT") : nullptr;

            if (project == nullptr || element == nullptr || ! project->XloadXML (element))
            {
                xsay ("error the presets project did not load");
                ok = false;
            }
            else
            {
                XZuvovazPresetDetailScreen details;
                details.XloadPreset (project.get(), 0);
                ok = xwritePicture (details, folder.getChildFile ("preset-details.png")) && ok;
                juce::StringArray rows;

                for (int row = 0; row < juce::jmin (2, details.entries.size()); ++row)
                {
                    juce::StringArray cells;

                    for (int column = 1; column <= 6; ++column)
                        cells.add (details.XgetCellText (row, column));

                    rows.add (cells.joinIntoString (" | "));
                }

                xsay ("preset details " + juce::String (details.entries.size()) + " rows, the first: " + rows.joinIntoString (" / "));
                ok = xlanguageDialogs (folder, *project) && ok;
            }
        }

        xsay (ok ? "pictures written to " + folder.getFullPathName() : juce::String ("error a picture was not drawn"));
        return ok ? 0 : 1;
    }
}

namespace
{
    /** A Devozi processor's schematic after a large Dante card was chosen for it, as its editor
        draws it: card-schematic.png, with the title block's corner. */
    int xcardSchematic (const juce::File& folder)
    {
        folder.createDirectory();
        std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        auto device = project != nullptr ? XBaseObject::XcreateObjectOfClass<XCardConnectivityComponent> ((QueltaObjectID) 701001, project.get(), nullptr)
                                         : nullptr;

        if (device == nullptr)
        {
            xsay ("error no DEVOZI-DSP-1U");
            return 1;
        }

        auto* placed = device.get();
        auto* asDevice = dynamic_cast<XBaseDevice*> (placed);

        if (asDevice == nullptr || ! asDevice->XcreateDefaultChild())
        {
            xsay ("error no default schematic");
            return 1;
        }

        project->XaddChild (device.release());
        placed->XupdateDanteSlotFromCardID ((QueltaObjectID) 600111);   // "Dante Card 64 x 64"
        auto* schematic = asDevice != nullptr ? dynamic_cast<XSchematicContainer*> (asDevice->XgetChildren().getFirst()) : nullptr;

        if (schematic == nullptr)
        {
            xsay ("error no schematic");
            return 1;
        }

        XSchematicEditor editor (schematic);
        editor.XinstantiateContainerGUIComponent();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        editor.setSize (schematic->containerWidth, schematic->containerHeight);
        const juce::Rectangle<int> titleBlock (schematic->containerWidth - 300, schematic->containerHeight - 200, 300, 200);

        for (auto* child : schematic->XgetChildren())
            if (auto* card = dynamic_cast<XDSPPhysicalIOCardComponent*> (child))
                if (auto* twin = dynamic_cast<juce::Component*> (editor.XgetTwinOf (card->componentID)))
                    xsay ("card " + card->name.quoted() + " at " + twin->getBounds().toString()
                          + (twin->getBounds().intersects (titleBlock) ? " under the title block" : " clear of the title block"));

        const auto ok = xwritePicture (editor, folder.getChildFile ("card-schematic.png"));
        xsay (ok ? "picture written to " + folder.getFullPathName() : juce::String ("error the schematic was not drawn"));
        return ok ? 0 : 1;
    }
}

namespace
{
    /** Blocks whose names and port labels are long, as their editors draw them on a processor's
        schematic and on the project's control logic: schematic-blocks.png and logic-blocks.png,
        with a line per block that says whether its name is drawn whole. */
    int xschematicBlocks (const juce::File& folder)
    {
        folder.createDirectory();
        std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        auto element = juce::parseXML ("<PROJECT DEF_ID=\"130001\"><CTL_SCHEMATIC DEF_ID=\"130022\"/></PROJECT>");

        if (project == nullptr || element == nullptr || ! project->XloadXML (element.get()) || project->XgetControlSchematic() == nullptr)
        {
            xsay ("error no project with control logic");
            return 1;
        }

        auto* logic = project->XgetControlSchematic();
        const std::tuple<int, const char*, int> blocks[] { { 800301, "Numeric Value Range Convertor-1", 40 }, { 800105, "Logic Timer-1", 140 } };

        for (const auto& [id, name, top] : blocks)
        {
            auto* block = dynamic_cast<XModuleConnectivityComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) id, logic, nullptr));

            if (block == nullptr)
            {
                xsay ("error no block " + juce::String (name));
                return 1;
            }

            block->XreConstructIOPointsFromDefinition();
            block->XsetName (name);
            block->x = 40;
            block->y = top;
            logic->XaddChild (block);
        }

        auto device = XBaseObject::XcreateObjectOfClass<XCardConnectivityComponent> ((QueltaObjectID) 701001, project.get(), nullptr);
        auto* asDevice = dynamic_cast<XBaseDevice*> (device.get());

        if (asDevice == nullptr || ! asDevice->XcreateDefaultChild())
        {
            xsay ("error no DEVOZI-DSP-1U");
            return 1;
        }

        auto* schematic = dynamic_cast<XSchematicContainer*> (asDevice->XgetChildren().getFirst());
        project->XaddChild (device.release());

        if (schematic == nullptr)
        {
            xsay ("error no schematic");
            return 1;
        }

        // Two filters in the free middle of the processor's schematic, named as a drop names them.
        const std::tuple<int, const char*, int> filters[] { { 11, "Parametric Equalizer-1", 200 }, { 17, "High Pass Filter 24 dB/Oct-1", 320 } };

        for (const auto& [id, name, top] : filters)
        {
            auto* module = dynamic_cast<XDSPModuleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) id, schematic, nullptr));

            if (module == nullptr)
            {
                xsay ("error no module " + juce::String (name));
                return 1;
            }

            module->numInGroups = 2;
            module->XreConstructIOPointsFromDefinition();
            module->XsetName (name);
            module->x = 560;
            module->y = top;
            schematic->XaddChild (module);
        }

        auto ok = true;

        auto draw = [&ok, &folder] (XSelectableDisplay& editor, XBaseContainer& container, const juce::Rectangle<int>& area, const char* file)
        {
            editor.XinstantiateContainerGUIComponent();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
            editor.setSize (container.containerWidth, container.containerHeight);

            for (auto* child : container.XgetChildren())
                if (auto* named = dynamic_cast<XNamedComponent*> (child))
                    if (auto* block = dynamic_cast<XGUINamedComponent*> (editor.XgetTwinOf (named->componentID)))
                        if (named->name.endsWith ("-1"))
                        {
                            const auto layout = block->XgetNameLayout();
                            const auto whole = layout.font.getStringWidthFloat (named->name) <= (float) layout.box.getWidth();
                            xsay ("block " + named->name.quoted() + " at " + block->getBounds().toString()
                                  + (whole ? " name whole" : " name cut"));
                        }

            auto image = editor.createComponentSnapshot (area);
            const auto target = folder.getChildFile (file);
            target.deleteFile();
            juce::FileOutputStream out (target);
            juce::PNGImageFormat png;
            ok = out.openedOk() && png.writeImageToStream (image, out) && ok;
        };

        {
            XSchematicEditor editor (schematic);
            draw (editor, *schematic, { 0, 0, schematic->containerWidth, juce::jmin (schematic->containerHeight, 900) }, "schematic-blocks.png");
        }

        {
            XControlSchematicEditor editor (logic);
            draw (editor, *logic, { 0, 0, 320, 240 }, "logic-blocks.png");
        }

        xsay (ok ? "pictures written to " + folder.getFullPathName() : juce::String ("error a schematic was not drawn"));
        return ok ? 0 : 1;
    }
}

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.size() < 2)
    {
        std::fprintf (stderr, "usage: hv_editor_gallery lua <driver.xml> --shots <folder> [--picture]\n"
                              "       hv_editor_gallery site-schedule <project.pjxml> <folder>\n"
                              "       hv_editor_gallery k7-pages <device id> <output> --shots <folder> [--picture]\n"
                              "       hv_editor_gallery module-pages <folder>\n"
                              "       hv_editor_gallery device-panels <folder>\n"
                              "       hv_editor_gallery page-sizes <folder>\n"
                              "       hv_editor_gallery card-schematic <folder>\n"
                              "       hv_editor_gallery schematic-blocks <folder>\n"
                              "       hv_editor_gallery language-texts <folder> <presets.pjxml>\n");
        return 2;
    }

    std::signal (SIGUSR1, xgallerySignal);
    juce::ScopedJuceInitialiser_GUI juce;

    XSystemSetting::XinitializeApplication();

    if (auto* laf = XSystemSetting::C_Singleton.lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (laf);

    if (auto level = juce::SystemStats::getEnvironmentVariable ("HV_LOG_LEVEL", {}); level.isNotEmpty())
        XLogger::C_CurrentLogLevel = juce::jlimit (0, 4, level.getIntValue());

    XregisterModelClasses();
    XregisterNetworkClasses();
    XregisterGUIClasses();
    XregisterEditorClasses();
    XGUIConstant::XinitializeConstant();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();

    if (! XDefinitionLibraryManager::XloadEmbeddedLibraries())
        xsay ("error the definition libraries did not load");

    int result = 0;

    if (args[0] == "module-pages")
    {
        result = xmodulePages (juce::File (args[1]));
    }
    else if (args[0] == "card-schematic")
    {
        result = xcardSchematic (juce::File (args[1]));
    }
    else if (args[0] == "schematic-blocks")
    {
        result = xschematicBlocks (juce::File (args[1]));
    }
    else if (args[0] == "device-panels")
    {
        result = xdevicePanels (juce::File (args[1]));
    }
    else if (args[0] == "language-texts" && args.size() >= 3)
    {
        result = xlanguageTexts (juce::File (args[1]), juce::File (args[2]));
    }
    else if (args[0] == "page-sizes")
    {
        result = xpageSizes (juce::File (args[1]));
    }
    else if (args[0] == "site-schedule" && args.size() >= 3)
    {
        result = xsiteSchedule (juce::File (args[1]), juce::File (args[2]));
    }
    else if (args[0] == "lua")
    {
        const auto at = args.indexOf ("--shots");
        const auto shots = at >= 0 && at + 1 < args.size() ? juce::File (args[at + 1]) : juce::File::getCurrentWorkingDirectory();
        XGalleryWindow window (juce::File (args[1]), shots);

        if (! window.opened)
            result = 1;
        else if (args.contains ("--picture"))
            result = window.xshots() ? 0 : 1;
        else
        {
            // Driven by a script: a click or close request that a reply left in the display
            // queue must not wait for the next event.
            XInputQueueWake inputWake;
            inputWake.Xstart();
            juce::MessageManager::getInstance()->runDispatchLoop();
        }
    }
    else if (args[0] == "k7-pages" && args.size() >= 3)
    {
        const auto at = args.indexOf ("--shots");
        const auto shots = at >= 0 && at + 1 < args.size() ? juce::File (args[at + 1]) : juce::File::getCurrentWorkingDirectory();
        const auto device = args[1].startsWithIgnoreCase ("0x") ? (juce::uint64) args[1].substring (2).getHexValue64() : (juce::uint64) args[1].getLargeIntValue();
        XK7Gallery gallery (device, args[2].getIntValue(), shots);

        if (! gallery.opened)
            result = 1;
        else if (args.contains ("--picture"))
            result = gallery.xshots() ? 0 : 1;
        else
        {
            // Driven by a script: a click or close request that a reply left in the display
            // queue must not wait for the next event.
            XInputQueueWake inputWake;
            inputWake.Xstart();
            juce::MessageManager::getInstance()->runDispatchLoop();
        }
    }
    else
    {
        result = 2;
    }

    XControlDSPDataManager::XdeleteInstance();

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    XPhysicalDeviceManager::XgetInstance().XclearDevices();
    XDefinitionLibraryManager::XcleanupLibraries();
    XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
    XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
    XGUIConstant::XreleaseConstant();
    return result;
}
