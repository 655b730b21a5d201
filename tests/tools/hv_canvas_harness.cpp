// The gallery of canvas views that the program has no opener for yet: one window showing a DSP
// schematic file, a project's control schematic, its device blocks or its system drawing on the
// test host (tests/gui/support/XCanvasTestHost), for scripts that drive it with xdotool and for
// looking at the views by hand.
//
//   hv_canvas_harness dsp <schematic.xml> [--save <file>] [--shot <png>] [--resave]
//   hv_canvas_harness control|devices|system <project.pjxml> [--save <file>] [--shot <png>] [--resave]
//   hv_canvas_harness panel <panel.xml> [--mode edit|control] [--select] [--values] [--shot <png>] [--picture]
//   hv_canvas_harness graphs - [--shot <png>] [--picture]
//   hv_canvas_harness dialogs <folder>
//
// The panel view shows the factory-made widgets of a control panel file (edit mode unless
// --mode control; --select selects the first widget, --values puts every control at the middle
// of its range); in control mode every write a widget sends is reported as "Harness: write".
// The graphs view shows the EQ and filter graphs of tests/tools/XHarnessGraphGallery.h; its
// pictures go beside the --shot picture, one per graph. The dialogs view draws the dialogs that
// have no opener of their own in the program yet, or none a script reaches without a device
// (language, one-line input, page size, CAN panel, control IP), each set up as its opener would, into
// <folder>/<name>.png, and says "dialog <name> <width> <height> ok <x> <y>" for each (the middle of
// its "Ok" button) before it quits.
//
// Ctrl+S or SIGUSR2 saves to the --save file, Ctrl+P or SIGUSR1 writes the canvas to the --shot picture; --resave saves
// and quits at once, --picture writes the picture and quits. Every line a script waits for goes
// to standard output, starting "Harness:".

#include <atomic>
#include <csignal>
#include <cstdio>

#include <juce_gui_basics/juce_gui_basics.h>

#include "foundation/platform/XInputQueueWake.h"

#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "app/dialogs/project/XZuvovazLanguageSetupDialog.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/dialogs/XAsyncCANPanelConfigDialog.h"
#include "gui/dialogs/XAsyncControlPageSizeDialog.h"
#include "gui/dialogs/XAsyncUserInputDialog.h"
#include "gui/dialogs/XZuvovazDeviceIPMappingDialog.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "model/panels/XCANControllerContainer.h"
#include "network/protocols/generic/XGenericParameterIDDescription.h"
#include "gui/dsp/XGUIDSPPhysicalIOCardComponent.h"
#include "gui/controls/XGUIControlComponent.h"
#include "gui/drawing/XGUIDrawingPageButtonComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/panels/XControlPanelContainer.h"
#include "network/proxy/XControlDSPProxy.h"
#include "gui/io/XGUIIO.h"
#include "gui/io/XGUILink.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "gui/support/XCanvasTestHost.h"
#include "tools/XHarnessGraphGallery.h"
#include "model/core/QueltaObjectID.h"
#include "model/core/components/XSizableComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/core/connectivity/XLink.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

namespace
{
    void xsay (const juce::String& line)
    {
        std::printf ("Harness: %s\n", line.toRawUTF8());
        std::fflush (stdout);
    }

    /** The test host, telling the script where each new wire lies on the screen. */
    class XHarnessHost : public HVTest::XCanvasTestHost
    {
    public:
        void XaddChild (XGUIComponent* object) override
        {
            HVTest::XCanvasTestHost::XaddChild (object);

            if (auto* wire = dynamic_cast<XGUILink*> (object))
                xreportWire (*wire);
        }

        /** A right click selects the wire before its menu opens: say which one was hit. */
        void XguiLinkSingleSelectRequestHandler (XBaseObject* link) override
        {
            HVTest::XCanvasTestHost::XguiLinkSingleSelectRequestHandler (link);

            if (auto* wire = dynamic_cast<XGUILink*> (link))
                if (auto* model = wire->XgetLinkModel())
                    xsay ("selected wire " + juce::String (model->sourceComponentID) + " -> " + juce::String (model->destComponentID)
                          + " links " + juce::String (XgetNumSelectedLinks()));
        }

        void XguiComponentEndMoveResizeRequestHandler() override
        {
            HVTest::XCanvasTestHost::XguiComponentEndMoveResizeRequestHandler();
            xsay ("end move at " + juce::String (juce::Time::getMillisecondCounter() - C_harnessStart));
        }

        static inline juce::uint32 C_harnessStart = juce::Time::getMillisecondCounter();

        void xreportWire (XGUILink& wire)
        {
            // The middle of the first segment (a tag: of its source stub).
            const auto toX = wire.isTag ? wire.startX + 10 : (wire.cornerCount > 0 ? wire.cornerX[0] : wire.endX);
            const auto at = canvas.localPointToGlobal (juce::Point<int> ((wire.startX + toX) / 2, wire.startY));
            auto* link = wire.XgetLinkModel();
            xsay ("wire " + juce::String (link != nullptr ? link->sourceComponentID : 0) + " -> "
                  + juce::String (link != nullptr ? link->destComponentID : 0) + " at " + juce::String (at.x) + " "
                  + juce::String (at.y) + (wire.isTag ? " tag " + wire.tagName : juce::String()));
        }
    };

    /** Reports every value a widget writes, with the milliseconds since the harness started. */
    class XReportingProxy : public XControlDSPProxy
    {
    public:
        bool XupdateNetwork (juce::var& value, bool, int interval) override
        {
            xsay ("write " + value.toString() + " at " + juce::String (juce::Time::getMillisecondCounter() - XHarnessHost::C_harnessStart)
                  + " delay " + juce::String (interval));
            return true;
        }

        void XreadProxyDSPValueFromNetwork() override {}
        bool XisOnline() const override                     { return true; }
        bool XisSynchronized() const override               { return true; }
        XDSPParameterID* XgetParameterID() const override   { return nullptr; }
        juce::var XgetCurrentValue() const override         { return {}; }
        void XwaitForPendingUpdate() const override         {}
    };

    /** Reports what the page and logout buttons of a panel ask for. */
    class XReportingPageListener : public XGUIDrawingPageButtonListener
    {
    public:
        void XpageButtonPressedHandler (const juce::String& pageName) override   { xsay ("page " + pageName); }
        void XpageLogoutPressedHandler() override                                { xsay ("page logout"); }
        void XpanelLogoutPressedHandler() override                               { xsay ("panel logout"); }
    };

    // The scripts may ask for a picture (SIGUSR1) or a save (SIGUSR2) without the keyboard, which
    // another test's window can take on the shared display.
    std::atomic<int> C_shotRequests { 0 }, C_saveRequests { 0 };

    extern "C" void xharnessSignal (int number)
    {
        if (number == SIGUSR1)
            ++C_shotRequests;
        else if (number == SIGUSR2)
            ++C_saveRequests;
    }

    class XHarnessWindow : public juce::DocumentWindow,
                           private juce::Timer
    {
    public:
        XHarnessWindow (const juce::String& mode, const juce::File& source, const juce::File& saveFile, const juce::File& shotFile)
            : juce::DocumentWindow ("Canvas Harness", juce::Colours::darkgrey, juce::DocumentWindow::allButtons),
              kind (mode), saveTo (saveFile), shotTo (shotFile)
        {
            setUsingNativeTitleBar (false);
            // The whole canvas in view, scaled down when it is larger than the screen, so that
            // every point can be reached with the mouse.
            content.addAndMakeVisible (host.canvas);
            content.setSize (1260, 980);
            setContentNonOwned (&content, true);
            setResizable (true, false);
            setTopLeftPosition (0, 0);
            setVisible (true);
            panelMode = C_panelMode;
            selectFirst = C_selectFirst;
            valuesInMiddle = C_valuesInMiddle;
            opened = xopen (source);
            startTimer (50);
        }

        void timerCallback() override
        {
            for (; C_shotRequests.load() > 0; --C_shotRequests)
                xshot();

            for (; C_saveRequests.load() > 0; --C_saveRequests)
                xsave();
        }

        ~XHarnessWindow() override
        {
            stopTimer();
            host.XclearViews();

            if (panel != nullptr)
                for (auto* child : panel->XgetChildren())
                    if (auto* control = dynamic_cast<XControlBaseComponent*> (child))
                        control->dspProxies.removeAllInstancesOf (&reporter);
        }

        bool xopen (const juce::File& source)
        {
            XBaseContainer* shown = nullptr;

            if (kind == "panel")
                return xopenPanel (source);

            if (kind == "graphs")
                return xopenGraphs();

            if (kind == "dialogs")
                return xshootDialogs (source);

            if (kind == "dsp" && ! source.hasFileExtension ("pjxml"))
            {
                schematic.reset (dynamic_cast<XSchematicContainer*> (XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr)));

                if (schematic == nullptr || ! schematic->XloadSchematicXML (source))
                    return xfail ("cannot read the schematic " + source.getFullPathName());

                shown = schematic.get();
            }
            else
            {
                project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

                if (project == nullptr || ! project->XloadProjectXML (source.getFullPathName()))
                    return xfail ("cannot read the project " + source.getFullPathName()
                                  + (project != nullptr ? " " + project->luaDriverCheckMessages : juce::String()));

                if (kind == "dsp")
                    shown = xlargestSchematic();
                else if (kind == "control")
                    shown = project->XgetControlSchematic();
                else if (kind == "devices")
                {
                    xlayOutSideBySide (*project);
                    shown = project.get();
                }
                else if (kind == "system")
                    shown = project.get();
                else
                    return xfail ("unknown view " + kind);
            }

            if (shown != nullptr)
                xsay ("views " + juce::String (host.XshowContainer (*shown)));

            xsizeCanvas();
            xreportPoints();

            for (auto* wire : host.XgetWires())
                host.xreportWire (*wire);

            xsay ("ready");
            return true;
        }

        /** Draws one dialog into folder/name.png at the size its opener gives it. */
        bool xshootDialog (const juce::File& folder, const juce::String& name, juce::Component& dialog,
                           juce::Button& ok, juce::Rectangle<int> size)
        {
            content.addAndMakeVisible (dialog);
            dialog.setBounds (size);
            // On the background a dialog window gives its content (XModalDialog).
            juce::Image image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
            {
                juce::Graphics g (image);
                g.fillAll (juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
                g.drawImageAt (dialog.createComponentSnapshot (dialog.getLocalBounds()), 0, 0);
            }

            auto file = folder.getChildFile (name + ".png");
            file.deleteFile();
            auto written = false;

            {
                juce::FileOutputStream stream (file);
                juce::PNGImageFormat png;
                written = stream.openedOk() && png.writeImageToStream (image, stream);
            }

            const auto middle = ok.getBounds().getCentre();
            content.removeChildComponent (&dialog);

            if (! written)
                return xfail ("cannot write " + file.getFullPathName());

            xsay ("dialog " + name + " " + juce::String (size.getWidth()) + " " + juce::String (size.getHeight()) + " ok "
                  + juce::String (middle.x) + " " + juce::String (middle.y));
            return true;
        }

        /** The dialogs a script cannot open in the program, set up as their openers do. */
        bool xshootDialogs (const juce::File& folder)
        {
            if (! folder.createDirectory())
                return xfail ("cannot make " + folder.getFullPathName());

            auto* language = XZuvovazLanguageSetupDialog::XgetInstance();
            language->XloadDialogData();
            auto shot = xshootDialog (folder, "language", *language, language->okButton, language->getLocalBounds());

            // As a page list asks for a page's name: the compact form in the large font.
            auto* input = XAsyncUserInputDialog::XgetInstance();
            input->XsetDialogSize ((int) XLookAndFeel::C_fontSizeLarge);
            input->prompt.setText ("Please enter new page name", juce::dontSendNotification);
            input->textField.setText ("Page 2", false);
            shot = shot && xshootDialog (folder, "input", *input, input->okButton, input->getLocalBounds());

            auto* size = XAsyncControlPageSizeDialog::XgetInstance();
            size->XprepareDialog (800, 600, {}, nullptr, nullptr, true);
            shot = shot && xshootDialog (folder, "page-size", *size, size->okButton, size->getLocalBounds());

            canController = XBaseObject::XcreateObjectOfClass<XCANControllerContainer> ((QueltaObjectID) 130025, nullptr, nullptr);

            if (canController == nullptr)
                return xfail ("no CAN controller");

            canController->XcreateSpecificChild ("CAN_B4_xml", "Lobby", 0);
            auto* can = XAsyncCANPanelConfigDialog::XgetInstance();
            can->XsetupDialog (canController.get(), nullptr, canController->XobtainAvailableName ("Panel 1"));
            shot = shot && xshootDialog (folder, "can-panel", *can, can->okButton, can->getLocalBounds());

            // A device whose control protocol takes a byte block, a signed byte and a switch.
            const juce::uint8 bytes[] = { 0x01, 0x0a };
            ipDevice.XaddDeviceAttr (bytes, 2);
            ipDevice.XaddDeviceAttr ((juce::int8) -5);
            ipDevice.XaddDeviceAttr (true);
            const char* names[] = { "Start Sequence", "Volume Step", "Standby" };
            const int types[] = { 1, 6, 11 };

            for (int i = 0; i < 3; ++i)
            {
                auto* description = ipDescriptions.add (new XGenericParameterIDDescription());
                description->dataType = types[i];
                description->name = names[i];
                ipDescriptionList.add (description);
            }

            auto* ip = XZuvovazDeviceIPMappingDialog::XgetInstance();
            ip->XsetupDialog ("10.77.0.5", &ipDevice, &ipDescriptionList);
            shot = shot && xshootDialog (folder, "control-ip", *ip, ip->okButton, XZuvovazDeviceIPMappingDialog::XgetDialogSize (3));

            XZuvovazLanguageSetupDialog::XdeleteInstance();
            XAsyncControlPageSizeDialog::XdeleteInstance();
            XAsyncUserInputDialog::XdeleteInstance();
            XAsyncCANPanelConfigDialog::XdeleteInstance();
            XZuvovazDeviceIPMappingDialog::XdeleteInstance();
            canController.reset();

            if (shot)
                xsay ("ready");

            return shot;
        }

        /** A control panel file: its widgets as the factory makes them, in the mode asked for. */
        bool xopenPanel (const juce::File& source)
        {
            auto document = juce::parseXML (source);
            juce::XmlElement* element = nullptr;

            if (document != nullptr)
                for (auto* child : document->getChildIterator())
                    if (! child->hasTagName ("QUELTA_HEADER"))
                    {
                        element = child;
                        break;
                    }

            panel.reset (dynamic_cast<XControlPanelContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130003, nullptr, nullptr)));

            if (element == nullptr || panel == nullptr || ! panel->XloadXML (element))
                return xfail ("cannot read the panel " + source.getFullPathName());

            xsay ("views " + juce::String (host.XshowContainer (*panel)));
            const auto control = panelMode == "control";
            auto first = true;

            // Selecting puts the corner thumbs on the canvas: walk a copy of its children.
            const auto children = host.canvas.getChildren();

            for (auto* child : children)
            {
                auto* widget = dynamic_cast<XGUIControlComponent*> (child);
                auto* model = widget != nullptr ? widget->XgetControlModel() : nullptr;

                if (auto* item = dynamic_cast<XGUIDrawingComponent*> (child); item != nullptr && item->XgetModel() != nullptr)
                {
                    if (control)
                        item->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);

                    if (auto* pageButton = dynamic_cast<XGUIDrawingPageButtonComponent*> (item))
                        pageButton->XaddPageButtonListener (&pages);

                    if (selectFirst && first)
                        item->XsetSelectState (true);

                    first = false;
                    const auto at = item->localPointToGlobal (item->getLocalBounds().getCentre());
                    xsay ("item " + juce::String (item->XgetModel()->componentID) + " at " + juce::String (at.x) + " " + juce::String (at.y)
                          + " box " + juce::String (item->getX()) + " " + juce::String (item->getY()) + " "
                          + juce::String (item->getWidth()) + " " + juce::String (item->getHeight()));
                    continue;
                }

                if (model == nullptr)
                    continue;

                if (control)
                {
                    model->dspProxies.add (&reporter);
                    widget->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
                    widget->XcontrolComponentOnlineStatusChangedHandler (model, ! model->onlineDisabled);
                }

                if (valuesInMiddle)
                {
                    model->displayRawValue = (int) (((juce::int64) widget->maximum + widget->minimum) / 2);

                    // The gallery's controls are bound to no parameter, which would give them their
                    // texts; they show the plain number, as a bound control shows its value.
                    if (model->displayString.isEmpty())
                    {
                        model->displayValue = model->displayRawValue;
                        model->displayString = juce::String (model->displayRawValue);
                    }

                    widget->XcontrolComponentValueChangedHandler (model);
                    widget->repaint();
                }

                if (selectFirst && first)
                    widget->XsetSelectState (true);

                first = false;
                const auto at = widget->localPointToGlobal (widget->getLocalBounds().getCentre());
                xsay ("widget " + juce::String (model->componentID) + " at " + juce::String (at.x) + " " + juce::String (at.y)
                      + " box " + juce::String (widget->getX()) + " " + juce::String (widget->getY()) + " "
                      + juce::String (widget->getWidth()) + " " + juce::String (widget->getHeight()));
            }

            xsizeCanvas();
            xsay ("ready");
            return true;
        }

        /** The EQ and filter graphs, in control mode. */
        bool xopenGraphs()
        {
            graphs = std::make_unique<HVTest::XHarnessGraphGallery> (host.canvas, [] (const juce::String& line) { xsay (line); },
                                                                     XHarnessHost::C_harnessStart,
                                                                     shotTo == juce::File() ? juce::File() : shotTo.getParentDirectory());

            if (! graphs->ready)
                return xfail ("the graphs were not made");

            xsizeCanvas();
            graphs->xreportThumb (2);
            xsay ("ready");
            return true;
        }

        /** The gallery of device blocks: each block in its stored size, in rows from the top left
            with a 20-pixel gap, a new row where the next block would pass 1,600 pixels. (The
            project's own drawing may stack them; the system view shows it as stored.) */
        static void xlayOutSideBySide (XProjectContainer& shownProject)
        {
            constexpr int gap = 20, rowWidth = 1600;
            int nextX = gap, nextY = gap, rowHeight = 0;

            for (auto* child : shownProject.XgetChildren())
            {
                auto* block = dynamic_cast<XSizableComponent*> (child);

                if (block == nullptr || block->guiObjectID == QueltaObjectIDNone)
                    continue;

                if (nextX > gap && nextX + block->width > rowWidth)
                {
                    nextX = gap;
                    nextY += rowHeight + gap;
                    rowHeight = 0;
                }

                block->x = nextX;
                block->y = nextY;
                nextX += block->width + gap;
                rowHeight = juce::jmax (rowHeight, block->height);
            }
        }

        /** The DSP schematic of the project's devices with the most modules. */
        XBaseContainer* xlargestSchematic()
        {
            XSchematicContainer* best = nullptr;

            for (auto* child : project->XgetChildren())
            {
                XSchematicContainer* candidate = nullptr;

                if (auto* devozi = dynamic_cast<XDevoziDSPDevice*> (child))
                    candidate = devozi->XgetSchematic();
                else if (auto* virentol = dynamic_cast<XVirentolDSPDevice*> (child))
                    candidate = virentol->XgetSchematic();

                if (candidate != nullptr && (best == nullptr || candidate->XgetChildren().size() > best->XgetChildren().size()))
                    best = candidate;
            }

            return best;
        }

        bool xfail (const juce::String& why)
        {
            xsay ("error " + why);
            return false;
        }

        void xsizeCanvas()
        {
            int right = 800, bottom = 600;

            for (auto* child : host.canvas.getChildren())
            {
                right = juce::jmax (right, child->getRight() + 40);
                bottom = juce::jmax (bottom, child->getBottom() + 40);
            }

            host.canvas.setSize (right, bottom);
            const auto scale = juce::jmin (1.0f, (float) content.getWidth() / (float) right, (float) content.getHeight() / (float) bottom);
            host.canvas.setTransform (juce::AffineTransform::scale (scale));
        }

        /** Every point's middle on the screen, for the script's drags. */
        void xreportPoints()
        {
            for (auto* child : host.canvas.getChildren())
                if (auto* block = dynamic_cast<XGUIConnectivityComponent*> (child))
                {
                    auto report = [this, block] (juce::Array<XGUIIO*>& views, const char* side)
                    {
                        for (auto* view : views)
                            // Only points the mouse can reach: blocks may lie over others.
                            if (view != nullptr && view->isShowing()
                                && host.canvas.getComponentAt (host.canvas.getLocalPoint (view, view->getLocalBounds().getCentre())) == view)
                            {
                                const auto at = view->localPointToGlobal (view->getLocalBounds().getCentre());
                                // The physical channels of IO card blocks are "card-point" lines: no
                                // wire joins two cards, so the scripts wire module points.
                                xsay (juce::String (dynamic_cast<XGUIDSPPhysicalIOCardComponent*> (block) != nullptr ? "card-point " : "point ")
                                      + juce::String (block->model != nullptr ? block->model->componentID : 0)
                                      + " " + side + " " + juce::String (view->XgetPointIndex()) + " type "
                                      + juce::String (view->XgetDescription().ioType) + " at " + juce::String (at.x) + " "
                                      + juce::String (at.y) + (view->inputLink != nullptr ? " wired" : ""));
                            }
                    };

                    report (block->outputViews, "out");
                    report (block->inputViews, "in");
                }
        }

        bool xsave()
        {
            if (saveTo == juce::File())
                return xfail ("no file to save to");

            auto saved = false;

            if (schematic != nullptr)
                saved = schematic->XsaveSchematicXML (saveTo, true);
            else if (project != nullptr)
                saved = project->XsaveProjectXML (saveTo);

            xsay (saved ? "saved " + saveTo.getFullPathName() : "save failed");
            return saved;
        }

        void xshot()
        {
            if (shotTo == juce::File())
                return;

            if (graphs != nullptr)
                graphs->xshoot (shotTo.getParentDirectory());

            auto image = host.canvas.createComponentSnapshot (host.canvas.getLocalBounds());
            shotTo.deleteFile();
            juce::FileOutputStream stream (shotTo);
            juce::PNGImageFormat png;
            const auto written = stream.openedOk() && png.writeImageToStream (image, stream);
            xsay (written ? "shot " + shotTo.getFullPathName() : "shot failed");
        }

        bool keyPressed (const juce::KeyPress& key) override
        {
            if (key == juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0))
            {
                xsave();
                return true;
            }

            if (key == juce::KeyPress ('p', juce::ModifierKeys::ctrlModifier, 0))
            {
                xshot();
                return true;
            }

            return juce::DocumentWindow::keyPressed (key);
        }

        void closeButtonPressed() override
        {
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }

        static inline juce::String C_panelMode = "edit";
        static inline bool C_selectFirst = false, C_valuesInMiddle = false;

        juce::String kind;
        juce::File saveTo, shotTo;
        XHarnessHost host;
        /** The editor's part in a drag of points: the container that finds the drop targets. */
        struct XDragArea : public juce::Component, public juce::DragAndDropContainer {};
        XDragArea content;
        std::unique_ptr<XSchematicContainer> schematic;
        std::unique_ptr<XProjectContainer> project;
        XReportingProxy reporter;
        XReportingPageListener pages;
        std::unique_ptr<XControlPanelContainer> panel;
        std::unique_ptr<HVTest::XHarnessGraphGallery> graphs;
        std::unique_ptr<XCANControllerContainer> canController;
        XDeviceGenericParameterID ipDevice;
        juce::OwnedArray<XGenericParameterIDDescription> ipDescriptions;
        juce::Array<XGenericParameterIDDescription*> ipDescriptionList;
        juce::String panelMode = "edit";
        bool selectFirst = false, valuesInMiddle = false;
        bool opened = false;
    };
}

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.size() < 2)
    {
        std::fprintf (stderr, "usage: hv_canvas_harness dsp|control|devices|system <file> [--save <file>] [--shot <png>] [--resave | --picture]\n");
        return 2;
    }

    auto option = [&args] (const char* name)
    {
        const auto at = args.indexOf (name);
        return at >= 0 && at + 1 < args.size() ? juce::File (args[at + 1]) : juce::File();
    };

    std::signal (SIGUSR1, xharnessSignal);
    std::signal (SIGUSR2, xharnessSignal);
    juce::ScopedJuceInitialiser_GUI juce;

    // The data folder, settings and look of the program (the folder follows XDG_DATA_HOME).
    XSystemSetting::XinitializeApplication();

    if (auto* laf = XSystemSetting::C_Singleton.lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (laf);

    XregisterModelClasses();
    XregisterNetworkClasses();
    XregisterGUIClasses();
    XGUIConstant::XinitializeConstant();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();

    if (! XDefinitionLibraryManager::XloadEmbeddedLibraries())
        xsay ("error the definition libraries did not load");

    int result = 0;
    XHarnessWindow::C_panelMode = args.contains ("--mode") ? args[args.indexOf ("--mode") + 1] : juce::String ("edit");
    XHarnessWindow::C_selectFirst = args.contains ("--select");
    XHarnessWindow::C_valuesInMiddle = args.contains ("--values");

    {
        XHarnessWindow window (args[0], juce::File (args[1]), option ("--save"), option ("--shot"));

        if (! window.opened)
            result = 1;
        else if (args.contains ("--resave"))
            result = window.xsave() ? 0 : 1;
        else if (args.contains ("--picture"))
            window.xshot();
        else if (args[0] == "dialogs")
            result = 0;     // drawn while opening
        else
        {
            // Driven by a script: a click or close request that a reply left in the display
            // queue must not wait for the next event.
            XInputQueueWake inputWake;
            inputWake.Xstart();
            juce::MessageManager::getInstance()->runDispatchLoop();
        }
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    XPhysicalDeviceManager::XgetInstance().XclearDevices();
    XDefinitionLibraryManager::XcleanupLibraries();
    XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
    XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
    XGUIConstant::XreleaseConstant();
    return result;
}
