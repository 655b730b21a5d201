#include "model/dsp/compile/XModuleLevelling.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/points/XCompilableIO.h"
#include "foundation/XLogger.h"
#include "foundation/XFastCast.h"

#include <algorithm>
#include <vector>

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    int xpointLimit (int count, const juce::OwnedArray<XIO>& points) noexcept
    {
        return juce::jlimit (0, points.size(), count);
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
        // The maximum is kept only once every wired input is known: a module still waiting
        // carries no part of it, whichever of its sources was levelled first.
        module.largestInputHop = 0;
        int largest = 0;

        for (int i = 0; i < xpointLimit (module.numInPoints, module.inputPoints); ++i)
        {
            auto* point = XfastCast<XCompilableIO> (module.inputPoints.getUnchecked (i));

            if (point == nullptr || ! point->connected)
                continue;

            if (point->direction != QueltaIOBehaviorInput)
            {
                xlogError ("XCompilableIO::XgetInputHopCount: Invalid IO point behaviour!");
                return false;
            }

            // Not known yet: the module is levelled when its last source passes its count on.
            if (point->hopCount < 0)
                return false;

            largest = juce::jmax (largest, point->hopCount);
        }

        module.largestInputHop = largest;
        module.inputHopKnown = true;
    }

    module.hopLevel = module.largestInputHop + 1;

    for (int i = 0; i < xpointLimit (module.numOutPoints, module.outputPoints); ++i)
        if (auto* point = XfastCast<XCompilableIO> (module.outputPoints.getUnchecked (i)); point != nullptr && point->connected)
            point->XsetOutputHopCount (module.hopLevel);

    module.compiled = true;
    return true;
}

bool XModuleLevelling::XlevelModules (const juce::Array<XCompilableComponent*>& starts)
{
    // A module reached before the last of its wired inputs knows its level is left as it is:
    // each of its sources reaches it again once levelled, and the last one levels it. So the
    // result is the longest path whatever order the wires were drawn in. Each levelled module
    // passes its level on once (its outputs' destinations-compiled flags), so the work list
    // never holds more than the starts and one entry per wire.
    std::vector<XCompilableComponent*> pending (starts.begin(), starts.end());
    std::vector<XCompilableComponent*> waiting;

    while (! pending.empty())
    {
        auto* module = pending.back();
        pending.pop_back();

        if (! XlevelModule (*module))
        {
            waiting.push_back (module);
            continue;
        }

        for (int i = 0; i < xpointLimit (module->numOutPoints, module->outputPoints); ++i)
            if (auto* point = XfastCast<XCompilableIO> (module->outputPoints.getUnchecked (i)); point != nullptr && point->connected)
                point->XcompileDestinationObject (pending);
    }

    return std::all_of (waiting.begin(), waiting.end(), [] (const XCompilableComponent* module) { return module->compiled; });
}
