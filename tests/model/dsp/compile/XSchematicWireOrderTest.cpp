#include "XDSPCompileTestSupport.h"

#include <algorithm>
#include <numeric>

using namespace HVTest;

// A design compiles to the same images whatever order its wires were drawn in: each graph is
// built afresh for every order of its wires (same modules, same component IDs) and compiled;
// every compile must succeed and give the bytes of the first.

namespace
{
    constexpr int C_input = 10;     // signal source, two audio outputs
    constexpr int C_output = 12;    // signal output, two audio inputs
    constexpr int C_plain = 13;     // one audio input and output per channel
    constexpr int C_feedback = 64000;

    struct Module { int definition; int channels; };
    struct Wire { int from, output, to, input; };

    struct Graph
    {
        const char* name;
        std::vector<Module> modules;
        std::vector<Wire> wires;
    };

    const std::vector<Graph>& xgraphs()
    {
        static const std::vector<Graph> graphs {
            // in -> a -> b -> join.1 and in -> join.0, join -> out.
            { "diamond",
              { { C_input, 0 }, { C_plain, 1 }, { C_plain, 1 }, { C_plain, 2 }, { C_output, 0 } },
              { { 0, 0, 1, 0 }, { 1, 0, 2, 0 }, { 2, 0, 3, 1 }, { 0, 0, 3, 0 }, { 3, 0, 4, 0 }, { 3, 1, 4, 1 } } },
            // A split inside a split: in -> a -> b -> inner.1, a -> inner.0; inner -> outer.1, in -> outer.0.
            { "nested splits",
              { { C_input, 0 }, { C_plain, 1 }, { C_plain, 1 }, { C_plain, 2 }, { C_plain, 2 } },
              { { 0, 0, 1, 0 }, { 1, 0, 2, 0 }, { 2, 0, 3, 1 }, { 1, 0, 3, 0 }, { 3, 0, 4, 1 }, { 0, 0, 4, 0 } } },
            // Dry, compressed and compressed-and-equalised copies of one signal mixed again.
            { "parallel compression",
              { { C_input, 0 }, { C_plain, 1 }, { C_plain, 1 }, { C_plain, 1 }, { C_plain, 3 } },
              { { 0, 0, 1, 0 }, { 1, 0, 4, 1 }, { 0, 0, 2, 0 }, { 2, 0, 3, 0 }, { 3, 0, 4, 2 }, { 0, 0, 4, 0 } } },
            // in -> sum.0; sum -> delay -> feedback -> sum.1; sum -> out.
            { "feedback loop",
              { { C_input, 0 }, { C_plain, 2 }, { C_plain, 1 }, { C_feedback, 1 }, { C_output, 0 } },
              { { 0, 0, 1, 0 }, { 1, 0, 2, 0 }, { 2, 0, 3, 0 }, { 3, 0, 1, 1 }, { 1, 0, 4, 0 } } },
        };

        return graphs;
    }

    struct Images
    {
        std::vector<juce::uint8> netlist;
        juce::String netlistHash, configHash;

        bool operator== (const Images& other) const
        {
            return netlist == other.netlist && netlistHash == other.netlistHash && configHash == other.configHash;
        }
    };

    class SchematicWireOrder : public XCompileFixture
    {
    protected:
        /** Builds the graph with its wires drawn in that order and compiles it. */
        bool xcompile (int type, const Graph& graph, const std::vector<size_t>& order, Images& images)
        {
            XmakeSchematic (type);

            if (type == QueltaDSPTypeDevozi)
            {
                device.audio = 0;
                device.processor = "DEV_PROC";
            }

            std::vector<XDSPCompilableComponent*> modules;

            for (const auto& module : graph.modules)
                modules.push_back (XplaceModule (module.definition, module.channels));

            for (auto w : order)
            {
                const auto& wire = graph.wires[w];
                Xwire (modules[(size_t) wire.from], wire.output, modules[(size_t) wire.to], wire.input);
            }

            status = QueltaResultStatusOkay;
            message.clear();
            bool compiled = false;

            if (type == QueltaDSPTypeVirentol)
            {
                XDSPVirentolNetlist::Ptr netlist;
                XDSPVirentolPreset::Ptr presets;
                XDSPVirentol3rdPartyControlConfig::Ptr config;
                compiled = XcompileVirentol (netlist, presets, config);
                xkeep (*netlist, *config, images);
            }
            else
            {
                XDSPDevoziNetlist::Ptr netlist (new XDSPDevoziNetlist());
                netlist->XinitializeNetlistHeader (88, 2);
                XDSPDevoziPreset::Ptr presets (new XDSPDevoziPreset());
                presets->XinitializePresetHeader (88);
                XDSPDevozi3rdPartyControlConfig::Ptr config (new XDSPDevozi3rdPartyControlConfig());
                compiled = schematic->XcompileSchematic (&device, netlist.get(), presets.get(), config.get(), status, message);
                xkeep (*netlist, *config, images);
            }

            return compiled;
        }

        /** The bytes that go to the device, the netlist's hash and the 3rd-party image's. */
        static void xkeep (XDSPQueltaNetlist& netlist, XDSPQuelta3rdPartyControlConfig& config, Images& images)
        {
            const auto size = juce::jmin (netlist.netlistSize, netlist.bufferSize);
            images.netlist.assign (netlist.XgetBuffer(), netlist.XgetBuffer() + size);
            images.netlistHash = netlist.hash;
            images.configHash = config.XgenerateHash();
        }

        static juce::String xdescribe (const Graph& graph, const std::vector<size_t>& order)
        {
            juce::String text;

            for (auto w : order)
            {
                const auto& wire = graph.wires[w];
                text << " " << wire.from << "." << wire.output << "->" << wire.to << "." << wire.input;
            }

            return text;
        }

        void xcompileInEveryOrder (int type)
        {
            for (const auto& graph : xgraphs())
            {
                std::vector<size_t> order (graph.wires.size());
                std::iota (order.begin(), order.end(), 0);
                Images first;
                bool haveFirst = false;
                int orders = 0, failures = 0;

                do
                {
                    Images images;
                    ++orders;

                    if (! xcompile (type, graph, order, images))
                    {
                        if (++failures == 1)
                            ADD_FAILURE() << graph.name << ": wires" << xdescribe (graph, order) << ": " << message;

                        continue;
                    }

                    if (! haveFirst)
                    {
                        first = images;
                        haveFirst = true;
                    }
                    else if (! (images == first) && ++failures == 1)
                    {
                        ADD_FAILURE() << graph.name << ": wires" << xdescribe (graph, order) << " give other images";
                    }
                }
                while (std::next_permutation (order.begin(), order.end()));

                EXPECT_EQ (failures, 0) << graph.name << ": of " << orders << " wire orders";
            }
        }
    };
}

TEST_F (SchematicWireOrder, VirentolImagesDoNotDependOnTheOrderWiresWereDrawnIn)
{
    xcompileInEveryOrder (QueltaDSPTypeVirentol);
}

TEST_F (SchematicWireOrder, DevoziImagesDoNotDependOnTheOrderWiresWereDrawnIn)
{
    xcompileInEveryOrder (QueltaDSPTypeDevozi);
}
