#pragma once

// The graph page of the canvas harness: four EQ and filter graphs made by the factory in control
// mode on one canvas. The first shows an offline 8-band parametric EQ module with a high-pass and
// a low-pass; every value it writes into the module is reported as "Harness: write <key> <value>
// at <ms>", and the module's modified flag as "Harness: modified 0|1" (once after the page has
// been shown for a moment, then at every change). With a picture folder it also draws the EQ
// into "graph-peq-shown.png" at the first report and into "graph-peq-after.png" once its writes
// have stopped for half a second ("Harness: shot shown|after <file>"). The others: first- and second-order all-pass,
// a 31-band graphic EQ and an FIR band-pass crossover.

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/controls/graph/XGUIControlGraphComponent.h"
#include "model/controls/graph/XControlGraphComponent.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/dsp/compile/XModuleComponentListener.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/identities/parameter/XControlGraphID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace HVTest
{
    class XHarnessGraphGallery : private XModuleComponentListener,
                                 private juce::Timer
    {
    public:
        using Say = std::function<void (const juce::String&)>;

        XHarnessGraphGallery (juce::Component& canvas, Say sayLine, juce::uint32 startMs, juce::File pictureFolder = {})
            : say (std::move (sayLine)), start (startMs), pictures (std::move (pictureFolder))
        {
            if (! xmakeModule())
                return;

            xaddGraph (canvas, "peq", { 10, 10 }, [this] (XControlGraphComponent& g) { xpeq (g); });
            xaddGraph (canvas, "allpass", { 630, 10 }, [] (XControlGraphComponent& g)
            {
                xtype (g, 3, 1);
                xtype (g, 4, 1);
                g.bandRoundedValues[3][1][0] = 500.0;
                g.bandRoundedValues[3][4][0] = 90.0;
                g.bandRoundedValues[4][1][0] = 3000.0;
                g.bandRoundedValues[4][2][0] = 1.0;
            });
            xaddGraph (canvas, "geq31", { 10, 280 }, [] (XControlGraphComponent& g)
            {
                xtype (g, 7, 31);

                for (int b = 0; b < 31; ++b)
                    g.bandRoundedValues[7][0][b] = 9.0 * std::sin (b * 0.45);
            });
            xaddGraph (canvas, "fir", { 630, 280 }, [] (XControlGraphComponent& g)
            {
                xtype (g, 8, 10);
                g.bandRawValues[8][7][0] = g.bandRawValues[8][8][0] = 1;
                g.bandRoundedValues[8][9][0] = 200.0;
                g.bandRoundedValues[8][10][0] = 4000.0;
            });

            module->modified = false;
            module->XaddModuleListener (this);
            startTimer (100);
            ready = true;
        }

        ~XHarnessGraphGallery() override
        {
            stopTimer();

            if (module != nullptr)
                module->XremoveModuleListener (this);

            views.clear();
            graphs.clear();
            module.reset();
        }

        /** Each graph's picture into folder as "graph-<name>.png". */
        void xshoot (const juce::File& folder)
        {
            for (size_t i = 0; i < views.size(); ++i)
                xpicture (*views[i], folder.getChildFile ("graph-" + names[i] + ".png"), {});
        }

        bool ready = false;

    private:
        /** An offline module of the parametric EQ's parameters, per band (aux), 8 bands. */
        bool xmakeModule()
        {
            auto definitionXml = juce::parseXML (
                "<DEFINITION ID=\"9043\" NAME=\"HPEQ___0\" DESC=\"Harness Parametric Equalizer\" CAT1=\"EQUALIZERS\">"
                "<IO G_1_T_0_IN=\"1\" G_1_T_0_OUT=\"1\" IN_1_TO_64=\"TRUE\"/>"
                "<DSP_PARAMETER ID=\"0\" NAME=\"Gain\" DEFAULT=\"0\" D_MIN=\"-300\" D_MAX=\"300\" PRECISION=\"1\" UNIT=\"dB\" MODTYPE=\"3\" DUPLICATE_POLICY=\"AUX\"/>"
                "<DSP_PARAMETER ID=\"1\" NAME=\"Frequency\" DEFAULT=\"1000\" D_MIN=\"20\" D_MAX=\"20000\" UNIT=\"Hz\" MODTYPE=\"3\" DUPLICATE_POLICY=\"AUX\"/>"
                "<DSP_PARAMETER ID=\"2\" NAME=\"Bandwidth\" DEFAULT=\"100\" D_MIN=\"1\" D_MAX=\"400\" PRECISION=\"2\" MODTYPE=\"3\" DUPLICATE_POLICY=\"AUX\"/>"
                "<DSP_PARAMETER ID=\"3\" NAME=\"Bypass\" DEFAULT=\"0\" D_MIN=\"0\" D_MAX=\"1\" MODTYPE=\"3\" DUPLICATE_POLICY=\"AUX\"/>"
                "<DSP_PARAMETER ID=\"5\" NAME=\"Slope\" DEFAULT=\"3\" D_MIN=\"0\" D_MAX=\"7\" MODTYPE=\"3\" DUPLICATE_POLICY=\"AUX\"/>"
                "<DSP_PARAMETER ID=\"6\" NAME=\"Family\" DEFAULT=\"2\" D_MIN=\"0\" D_MAX=\"3\" MODTYPE=\"3\" DUPLICATE_POLICY=\"AUX\"/>"
                "<DSP_PARAMETER ID=\"7\" NAME=\"High-pass\" DEFAULT=\"40\" D_MIN=\"20\" D_MAX=\"20000\" UNIT=\"Hz\" MODTYPE=\"3\" DUPLICATE_POLICY=\"AUX\"/>"
                "<DSP_PARAMETER ID=\"8\" NAME=\"Low-pass\" DEFAULT=\"16000\" D_MIN=\"20\" D_MAX=\"20000\" UNIT=\"Hz\" MODTYPE=\"3\" DUPLICATE_POLICY=\"AUX\"/>"
                "</DEFINITION>");
            auto definition = std::make_unique<XDSPModuleDefinition>();

            if (definitionXml == nullptr || definition->XloadXML (definitionXml.get()) == 0)
                return xfail ("the harness module definition did not load");

            auto* added = definition.get();

            if (! XDefinitionLibraryManager::XaddDefinition (std::move (definition)))
                return xfail ("the harness module definition was refused");

            // A module of the factory's plain DSP class, then given the harness definition.
            module.reset (dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 11, nullptr, nullptr)));

            if (module == nullptr)
                return xfail ("no DSP module from the factory");

            module->definition = added;
            module->XsetName ("PEQ 1");
            module->numOutGroups = 0;    // the values come per band (aux), 8 of them
            module->auxCount = 8;
            module->xreGenerateCurrentValueList (false, false, 0);
            return true;
        }

        void xpicture (juce::Component& view, const juce::File& file, const juce::String& what)
        {
            auto image = view.createComponentSnapshot (view.getLocalBounds());
            file.deleteFile();
            juce::FileOutputStream stream (file);
            juce::PNGImageFormat png;
            const auto written = stream.openedOk() && png.writeImageToStream (image, stream);
            say ((written ? "shot " : "shot failed ") + (what.isEmpty() ? juce::String() : what + " ") + file.getFullPathName());
        }

        bool xfail (const juce::String& why)
        {
            say ("error " + why);
            return false;
        }

        static void xtype (XControlGraphComponent& g, int type, int bands)
        {
            auto set = std::make_unique<XControlGraphID>();
            set->graphType = (QueltaControlGraphType) type;
            set->graphModuleDefinitionName = "HPEQ___0";
            set->graphModulePermID = 7;
            set->paramID[XControlGraphID::gainSlot] = 0;
            set->paramID[XControlGraphID::frequencySlot] = (juce::int16) (type == 5 ? 7 : type == 6 ? 8 : 1);
            set->paramID[XControlGraphID::bandSlot] = 2;
            set->paramID[XControlGraphID::bypassSlot] = 3;
            set->paramID[XControlGraphID::slopeSlot] = 5;
            set->paramID[XControlGraphID::filterTypeSlot] = 6;
            set->numOfBand = (juce::uint8) bands;
            g.graphParameters[(size_t) type] = std::move (set);
            g.bandCounts[(size_t) type] = (juce::uint8) bands;
        }

        /** The parametric EQ of the module: 8 bands spread over the range, a 40 Hz high-pass and
            a 16 kHz low-pass (they share the module's slope and family: Linkwitz-Riley, order 4). */
        void xpeq (XControlGraphComponent& g)
        {
            auto* own = new XDSPQueltaParameterID();
            own->XsetModuleDefinitionName ("HPEQ___0");
            own->XsetModulePermID (7);
            own->XsetDSPModType (3);
            own->XsetDSPChannelID (255);
            own->XregenerateProxyKey();
            own->XregenerateParamKey();
            g.XaddDSPParameter (own);

            for (int type : { 0, 5, 6 })
            {
                xtype (g, type, type == 0 ? 8 : 1);
                g.xexpandDSPParameterBasedOnBand (type);
            }

            g.valueMode = 0;
            g.xattachOfflineDSPModule (module.get());
            static const int gains[8] = { 60, -40, 30, -80, 50, -20, 90, -60 };

            for (int b = 0; b < 8; ++b)
            {
                g.XupdateGraphNetworkDSPValue (0, 0, b, gains[b]);
                g.XupdateGraphNetworkDSPValue (0, 1, b, juce::roundToInt (60.0 * std::pow (2.0, b)));
            }

            g.XcurrentValueUpdatedHandler (0, true);
        }

        void xaddGraph (juce::Component& canvas, const juce::String& name, juce::Point<int> at,
                        const std::function<void (XControlGraphComponent&)>& fill)
        {
            std::unique_ptr<XControlGraphComponent> graph (dynamic_cast<XControlGraphComponent*> (
                XBaseObject::XcreateObject ((QueltaObjectID) 112010, nullptr, nullptr)));

            if (graph == nullptr)
                return;

            graph->valueMode = 1;
            fill (*graph);
            graph->onlineAvailable = true;   // nothing veils the drawings of the others
            graph->x = at.x;
            graph->y = at.y;
            graph->width = 600;
            graph->height = 250;

            std::unique_ptr<XGUIControlGraphComponent> view (dynamic_cast<XGUIControlGraphComponent*> (
                XBaseObject::XcreateObject ((QueltaObjectID) 501309, nullptr, graph.get())));

            if (view == nullptr)
                return;

            view->XobjectInitialize();
            view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
            view->XinstantiateGUIChildObject();
            canvas.addAndMakeVisible (*view);

            const auto centre = view->localPointToGlobal (view->getLocalBounds().getCentre());
            say ("graph " + name + " at " + juce::String (centre.x) + " " + juce::String (centre.y) + " box "
                 + juce::String (view->getX()) + " " + juce::String (view->getY()) + " "
                 + juce::String (view->getWidth()) + " " + juce::String (view->getHeight()));

            if (name == "peq")
                peqView = view.get();

            names.add (name);
            graphs.push_back (std::move (graph));
            views.push_back (std::move (view));
        }

    public:
        /** Where the thumb of a band of the parametric EQ is on the screen (band from 1). */
        void xreportThumb (int band)
        {
            if (peqView == nullptr || peqView->thumbs[0][band - 1] == nullptr)
                return;

            auto& thumb = *peqView->thumbs[0][band - 1];
            const auto at = thumb.localPointToGlobal (juce::Point<int> (thumb.getWidth() / 2, thumb.getHeight() / 2));
            say ("thumb " + juce::String (band) + " at " + juce::String (at.x) + " " + juce::String (at.y));
        }

    private:
        void XcurrentValueUpdatedHandler (juce::uint32 key, bool) override
        {
            juce::var value;
            const auto parameter = (int) (key & 0xFF);
            const auto aux = (int) ((key >> 8) & 0xFF);
            module->XgetCurrentValue (3, 255, (juce::uint8) aux, (juce::uint8) parameter, value);
            ++writes;
            lastWriteAt = juce::Time::getMillisecondCounter();
            say ("write " + juce::String (parameter) + "/" + juce::String (aux) + " " + value.toString() + " at "
                 + juce::String (juce::Time::getMillisecondCounter() - start));
        }

        void timerCallback() override
        {
            // First report after the page has been shown a moment, then every change.
            if (++ticks < 3)
                return;

            const int now = module != nullptr && module->modified ? 1 : 0;

            if (now != lastModified)
            {
                if (lastModified < 0 && pictures != juce::File() && peqView != nullptr)
                    xpicture (*peqView, pictures.getChildFile ("graph-peq-shown.png"), "shown");

                lastModified = now;
                say ("modified " + juce::String (now));
            }

            if (writes > shotWrites && juce::Time::getMillisecondCounter() - lastWriteAt > 500
                && pictures != juce::File() && peqView != nullptr)
            {
                shotWrites = writes;
                xpicture (*peqView, pictures.getChildFile ("graph-peq-after.png"), "after");
            }
        }

        Say say;
        juce::uint32 start = 0;
        std::unique_ptr<XDSPCompilableComponent> module;
        std::vector<std::unique_ptr<XControlGraphComponent>> graphs;
        std::vector<std::unique_ptr<XGUIControlGraphComponent>> views;
        juce::StringArray names;
        XGUIControlGraphComponent* peqView = nullptr;
        int ticks = 0;
        int lastModified = -1;
        juce::File pictures;
        int writes = 0, shotWrites = 0;
        juce::uint32 lastWriteAt = 0;
    };
}
