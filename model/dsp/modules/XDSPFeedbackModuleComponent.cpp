#include "model/dsp/modules/XDSPFeedbackModuleComponent.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/compiler/XDSPQueltaNetlist.h"
#include "foundation/XLogger.h"

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }
}

bool XDSPFeedbackModuleComponent::XcheckLinkLoop (XComponent*, bool, unsigned int)
{
    return true;
}

bool XDSPFeedbackModuleComponent::XcompileObject()
{
    // As a signal source the module levels at 1 with no input considered; the base walk then
    // levels everything its outputs reach.
    return XDSPCompilableComponent::XcompileObject();
}

bool XDSPFeedbackModuleComponent::XcompileInitialization (juce::uint16& moduleCount, juce::uint16& ioPinCount)
{
    countToggle = 1;
    recordToggle = 1;

    return XDSPCompilableComponent::XcompileInitialization (moduleCount, ioPinCount)
           && XDSPCompilableComponent::XcompileInitialization (moduleCount, ioPinCount);
}

bool XDSPFeedbackModuleComponent::XupdateModuleCountAndIOPin (juce::uint16* moduleCounts, juce::uint16* ioPinCounts)
{
    const int core = countToggle != 0 ? 0 : 1;
    moduleCounts[core] = (juce::uint16) (moduleCounts[core] + 1);
    ioPinCounts[core] = (juce::uint16) (ioPinCounts[core] + numInPoints + numOutPoints + 1);
    countToggle = countToggle != 0 ? 0 : 1;
    return true;
}

void XDSPFeedbackModuleComponent::XfillInSequenceArray (int level, juce::Array<XDSPCompilableComponent*>& sequence, int& added,
                                                        juce::uint16& audioMax, juce::uint16& logicMax)
{
    if (level != 1)
    {
        XDSPCompilableComponent::XfillInSequenceArray (level, sequence, added, audioMax, logicMax);
        return;
    }

    ++added;
    readyForAssignment = true;
    sequence.add (this);
    XassignIOBuffer (1, audioMax, logicMax);
}

void XDSPFeedbackModuleComponent::XassignIOBuffer (int level, juce::uint16& audioMax, juce::uint16& logicMax)
{
    if (level == 1)
    {
        if (! readyForAssignment)
        {
            xlogError ("XDSPFeedbackModuleComponent::XassignIOBuffer: Module not ready for assignment");
            return;
        }

        for (auto* item : outputPoints)
        {
            if (auto* point = dynamic_cast<XCompilableIO*> (item))
                point->XassignPointAndLinkIOBuffer (point->connected ? XgetNextIOBuffer (point->pointType, audioMax, logicMax)
                                                                     : XgetEmptyOutputIOBuffer (point->pointType, audioMax, logicMax));
        }

        return;
    }

    if (level != hopLevel)
    {
        xlogError ("XDSPFeedbackModuleComponent::XassignIOBuffer: coding logic issue. Calling assign IO buffer at wrong hop count!");
        return;
    }

    if (! readyForAssignment)
    {
        xlogError ("XDSPFeedbackModuleComponent::XassignIOBuffer: Module not ready for assignment");
        return;
    }

    for (auto* item : inputPoints)
        if (auto* point = dynamic_cast<XCompilableIO*> (item); point != nullptr && ! point->connected)
            point->XassignPointAndLinkIOBuffer (XgetEmptyInputIOBuffer (point->pointType, audioMax, logicMax));

    XreleaseAllInputPointIOBuffers();
}

juce::uint16 XDSPFeedbackModuleComponent::XwriteNetlistData (XDSPQueltaNetlist* netlist, bool remap, const XIOBufferReMap& audioMap,
                                                             const XIOBufferReMap&)
{
    if (netlist == nullptr)
    {
        xlogError ("XDSPFeedbackModuleComponent::XwriteNetlistData: null netlist parameter");
        return 0;
    }

    // A processor of one core runs both halves on core 0: the sink half at the end of the
    // program fills the store that the source half at its start reads in the next pass.
    const bool sourceHalf = recordToggle != 0;
    const juce::uint32 core = sourceHalf || netlist->numOfCores < 2 ? 0 : 1;

    auto bufferWord = [&] (XCompilableIO& point) -> juce::uint16
    {
        auto id = point.ioBufferID;

        if (remap && id >= C_firstCrossCoreID)
        {
            const auto found = audioMap.find (id);
            return found != audioMap.end() ? found->second : (juce::uint16) 0;
        }

        return id;
    };

    netlist->XwriteBinaryDataArray (core, C_recordID);
    netlist->XwriteBinaryDataArray (core, (juce::uint16) numInPoints);
    netlist->XwriteBinaryDataArray (core, (juce::uint16) numInPoints);
    netlist->XwriteBinaryDataArray (core, 0);

    for (int i = 0; i < numInGroups; ++i)
    {
        const auto pair = (juce::uint16) (C_channelPairBase + i);

        if (sourceHalf)
        {
            auto* point = dynamic_cast<XCompilableIO*> (outputPoints[i]);

            if (point == nullptr)
            {
                xlogError ("XDSPFeedbackModuleComponent::XwriteNetlistData: null output point. logic error!");
                continue;
            }

            netlist->XwriteBinaryDataArray (core, pair);
            netlist->XwriteBinaryDataArray (core, bufferWord (*point));
        }
        else
        {
            auto* point = dynamic_cast<XCompilableIO*> (inputPoints[i]);

            if (point == nullptr)
            {
                xlogError ("XDSPFeedbackModuleComponent::XwriteNetlistData: null input point. logic error!");
                continue;
            }

            netlist->XwriteBinaryDataArray (core, bufferWord (*point));
            netlist->XwriteBinaryDataArray (core, pair);
        }
    }

    recordToggle = sourceHalf ? 0 : 1;
    return xfinishRecord (*netlist, core);
}

void XDSPFeedbackModuleComponent::XreMapInterCoreIOBuffers (XIOBufferReMap& audioMap, juce::uint16& nextAudio,
                                                            XIOBufferReMap&, juce::uint16&)
{
    for (int i = 0; i < xwalkLimit (numOutPoints, outputPoints); ++i)
        if (auto* point = dynamic_cast<XCompilableIO*> (outputPoints.getUnchecked (i)); point != nullptr && point->connected)
            if (audioMap.emplace (point->ioBufferID, nextAudio).second)
                ++nextAudio;
}
