#include "model/dsp/compile/XModuleLevelling.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/dsp/points/XCompilableLink.h"
#include "foundation/XLogger.h"
#include "foundation/XFastCast.h"

#include <limits>
#include <unordered_map>
#include <vector>

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    int xpointLimit (int count, const juce::OwnedArray<XIO>& points) noexcept
    {
        return juce::jlimit (0, points.size(), count);
    }

    /** The connected compilable inputs of a module (those its level waits for). */
    int xwiredInputs (XCompilableComponent& module)
    {
        int count = 0;

        for (int i = 0; i < xpointLimit (module.numInPoints, module.inputPoints); ++i)
            if (auto* point = XfastCast<XCompilableIO> (module.inputPoints.getUnchecked (i)); point != nullptr && point->connected)
                ++count;

        return count;
    }
}

bool XModuleLevelling::XlevelModule (XCompilableComponent& module)
{
    if (module.compiled)
        return true;

    if (module.XisSource())
    {
        module.largestInputHop = 0;
        module.inputHopKnown = true;
    }
    else if (! module.inputHopKnown)
    {
        module.largestInputHop = 0;
        module.inputHopKnown = true;

        for (int i = 0; i < xpointLimit (module.numInPoints, module.inputPoints); ++i)
        {
            auto* point = XfastCast<XCompilableIO> (module.inputPoints.getUnchecked (i));

            if (point == nullptr || ! point->connected)
                continue;

            if (point->direction != QueltaIOBehaviorInput)
            {
                xlogError ("XCompilableIO::XgetInputHopCount: Invalid IO point behaviour!");
                module.inputHopKnown = false;
                return false;
            }

            // Not known yet: the module is levelled when its last source passes its count on.
            if (point->hopCount < 0)
            {
                module.inputHopKnown = false;
                return false;
            }

            module.largestInputHop = juce::jmax (module.largestInputHop, point->hopCount);
        }
    }

    module.hopLevel = module.largestInputHop + 1;

    for (int i = 0; i < xpointLimit (module.numOutPoints, module.outputPoints); ++i)
        if (auto* point = XfastCast<XCompilableIO> (module.outputPoints.getUnchecked (i)); point != nullptr && point->connected)
            point->XsetOutputHopCount (module.hopLevel);

    module.compiled = true;
    return true;
}

void XModuleLevelling::XlevelModules (const juce::Array<XCompilableComponent*>& starts)
{
    // Per module reached: how many of its wired inputs still wait for their source's level, or
    // C_walked once its outputs have passed its level on (once, as XcompileObject's walk does).
    constexpr int C_walked = std::numeric_limits<int>::min();
    std::unordered_map<XCompilableComponent*, int> waiting;
    waiting.reserve ((size_t) starts.size() * 2);
    std::vector<XCompilableComponent*> ready (starts.begin(), starts.end());

    while (! ready.empty())
    {
        auto* module = ready.back();
        ready.pop_back();

        auto& state = waiting.try_emplace (module, 0).first->second;

        if (state == C_walked || ! XlevelModule (*module))
            continue;

        state = C_walked;

        for (int i = 0; i < xpointLimit (module->numOutPoints, module->outputPoints); ++i)
        {
            auto* point = XfastCast<XCompilableIO> (module->outputPoints.getUnchecked (i));

            if (point == nullptr || ! point->connected || point->destinationsCompiled)
                continue;

            point->destinationsCompiled = true;

            for (auto* link : point->outputLinks)
            {
                if (XfastCast<XCompilableLink> (link) == nullptr)
                    continue;

                auto* destination = XCompilableIO::XgetLinkDestinationModule (link);

                if (destination == nullptr)
                {
                    xlogError ("XCompilableLink::XcompileDestinationObject: Non compilable destionation object");
                    continue;
                }

                auto [entry, added] = waiting.try_emplace (destination, 0);

                if (added)
                    entry->second = xwiredInputs (*destination);

                if (entry->second == C_walked)
                    continue;

                // The last awaited input lets the module level; a count that does not match the
                // wiring (a damaged file) only costs another look at its inputs.
                if (--entry->second <= 0)
                    ready.push_back (destination);
            }
        }
    }
}
