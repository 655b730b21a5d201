#include "model/ctl/schematic/XCTLBlockGraph.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/dsp/points/XCompilableLink.h"
#include "model/identities/iobuffer/XIOBufferIDAllocator.h"
#include "foundation/XFastCast.h"
#include "foundation/XLogger.h"

#include <algorithm>

namespace
{
    bool xisControlLogicType (QueltaIOType type) noexcept
    {
        return type == QueltaIOTypeControllerLogic || type == QueltaIOTypeControllerNumeric
            || type == QueltaIOTypeControllerByteStream;
    }

    /** The points a walk visits: below the count and the list's length. */
    int xlimit (int count, const juce::OwnedArray<XIO>& points) noexcept
    {
        return juce::jlimit (0, points.size(), count);
    }

    /** A compilable control-logic point of that direction. */
    bool xisControlPoint (const XCompilableIO* point, QueltaIOBehavior direction) noexcept
    {
        return point != nullptr && point->direction == direction && xisControlLogicType (point->pointType);
    }

    void xlogBadLink()
    {
        XLogger::Xlog (XLogLevelError, "XCompilableIO::XcompileInitialization: Error initialize link object");
    }

    /** Marks the point's compilable links consumed. An entry that is empty or not a compilable
        link is logged and skipped; the block's other points and links are still reset, so that
        none keeps what the last compile left (its levels would order this one). False when
        there was such an entry. */
    bool xconsumeLinks (XCompilableIO& point)
    {
        bool allCompilable = true;

        for (auto* item : point.outputLinks)
        {
            if (auto* link = XfastCast<XCompilableLink> (item))
            {
                link->consumed = true;
                continue;
            }

            xlogBadLink();
            allCompilable = false;
        }

        return allCompilable;
    }

    // How many blocks ahead the passes ask for the objects they will touch.
    constexpr size_t C_prefetchDistance = 6;

    size_t xhash (const XComponent* component, size_t mask) noexcept
    {
        return (size_t) (((juce::uint64) (juce::pointer_sized_uint) component >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
    }
}

//==============================================================================
void XCTLBlockGraph::Xclear()
{
    blocks.clear();
    blockInfo.clear();
    inputs.clear();
    outputs.clear();
    wires.clear();
    usable = true;
}

void XCTLBlockGraph::XaddBlock (XCTLCompilableComponent& block)
{
    // XCompilableComponent::XresetCompileState, done here while the points are cast anyway.
    block.hopLevel = -1;
    block.largestInputHop = 0;
    block.inputHopKnown = block.compiled = block.readyForAssignment = block.outputsReleased = false;

    Block info;
    info.source = block.XisSource();
    info.feedback = block.XisFeedback();
    info.sink = block.XisOutput() && ! info.feedback;
    info.firstInput = (int) inputs.size();
    info.firstOutput = (int) outputs.size();
    info.firstWire = (int) wires.size();

    const int inputLimit = xlimit (block.numInPoints, block.inputPoints);

    for (int i = 0; i < block.inputPoints.size(); ++i)
    {
        auto* point = XfastCast<XCompilableIO> (block.inputPoints.getUnchecked (i));

        if (point != nullptr)
        {
            point->XresetPointCompileState();

            if (! xconsumeLinks (*point))
                usable = false;
        }

        if (i >= inputLimit)
            continue;

        Input input;
        input.point = point;

        if (! xisControlPoint (point, QueltaIOBehaviorInput))
        {
            usable = false;
        }
        else
        {
            input.connected = point->connected;
            input.link = point->connected ? point->inputLink : nullptr;
            info.wiredInputs += point->connected ? 1 : 0;
        }

        inputs.push_back (input);
    }

    const int outputLimit = xlimit (block.numOutPoints, block.outputPoints);

    for (int i = 0; i < block.outputPoints.size(); ++i)
    {
        auto* point = XfastCast<XCompilableIO> (block.outputPoints.getUnchecked (i));

        if (i >= outputLimit || point == nullptr)
        {
            if (point != nullptr)
            {
                point->XresetPointCompileState();
                xconsumeLinks (*point);
            }

            if (i < outputLimit)
            {
                usable = false;
                outputs.emplace_back().firstWire = (int) wires.size();
            }

            continue;
        }

        point->XresetPointCompileState();

        Output output;
        output.point = point;
        output.firstWire = (int) wires.size();
        output.connected = point->connected;

        // Links on an output that is not connected would still be handed its buffer.
        if (! xisControlPoint (point, QueltaIOBehaviorOutput) || (! point->connected && ! point->outputLinks.isEmpty()))
            usable = false;

        for (auto* item : point->outputLinks)
        {
            auto* link = XfastCast<XCompilableLink> (item);

            if (link == nullptr)
            {
                xlogBadLink();
                usable = false;
                continue;
            }

            link->consumed = true;

            if (link->sourceComponent != &block)
                usable = false;

            Wire wire;
            wire.link = link;
            wire.destination = link->destComponent;
            wire.destinationIndex = link->destIndex;
            wires.push_back (wire);
        }

        outputs.push_back (output);
    }

    blocks.push_back (&block);
    blockInfo.push_back (info);
}

void XCTLBlockGraph::XprefetchAhead (const juce::OwnedArray<XBaseObject>& children, int index) noexcept
{
    const int count = children.size();

    if (index == 0)
    {
        ahead.fill (nullptr);

        for (int c = 0; c < juce::jmin (count, 12); ++c)
            ahead[(size_t) c % ahead.size()] = XfastCast<XCTLCompilableComponent> (children.getUnchecked (c));
    }

    if (index + 14 < count)
        __builtin_prefetch (children.getUnchecked (index + 14));

    if (index + 12 < count)
    {
        auto* block = XfastCast<XCTLCompilableComponent> (children.getUnchecked (index + 12));
        ahead[(size_t) (index + 12) % ahead.size()] = block;

        if (block != nullptr)
        {
            __builtin_prefetch (&block->inputPoints);
            __builtin_prefetch (&block->hopLevel, 1);
            __builtin_prefetch (&block->moduleDefinition, 1);
        }
    }

    if (auto* block = index + 8 < count ? ahead[(size_t) (index + 8) % ahead.size()] : nullptr)
    {
        __builtin_prefetch (block->inputPoints.data());
        __builtin_prefetch (block->outputPoints.data());
    }

    if (auto* block = index + 4 < count ? ahead[(size_t) (index + 4) % ahead.size()] : nullptr)
    {
        for (auto* list : { &block->inputPoints, &block->outputPoints })
        {
            for (auto* point : *list)
            {
                if (point == nullptr)
                    continue;

                __builtin_prefetch (point);
                __builtin_prefetch (&point->connected);
                __builtin_prefetch (&point->outputLinks);
            }
        }
    }

    if (auto* block = index + 2 < count ? ahead[(size_t) (index + 2) % ahead.size()] : nullptr)
        for (auto* point : block->outputPoints)
            if (point != nullptr)
                __builtin_prefetch (point->outputLinks.data());

    if (auto* block = index + 1 < count ? ahead[(size_t) (index + 1) % ahead.size()] : nullptr)
        for (auto* point : block->outputPoints)
            if (point != nullptr)
                for (auto* link : point->outputLinks)
                    __builtin_prefetch (link);
}

int XCTLBlockGraph::xfindBlock (const XComponent* component) const noexcept
{
    const auto mask = slotKeys.size() - 1;

    for (auto slot = xhash (component, mask);; slot = (slot + 1) & mask)
    {
        if (slotKeys[slot] == component)
            return slotValues[slot];

        if (slotKeys[slot] == nullptr)
            return -1;
    }
}

bool XCTLBlockGraph::XresolveWires()
{
    if (! usable || blocks.size() > 0xFFFF)
        return usable = false;

    size_t slots = 64;

    while (slots < blocks.size() * 2)
        slots *= 2;

    slotKeys.assign (slots, nullptr);
    slotValues.resize (slots);

    for (size_t b = 0; b < blocks.size(); ++b)
    {
        const XComponent* key = blocks[b];

        for (auto slot = xhash (key, slots - 1);; slot = (slot + 1) & (slots - 1))
        {
            if (slotKeys[slot] == nullptr)
            {
                slotKeys[slot] = key;
                slotValues[slot] = (int) b;
                break;
            }
        }
    }

    int source = 0;
    int matched = 0;
    const auto outputCount = (int) outputs.size();

    for (int o = 0; o < outputCount; ++o)
    {
        while (source + 1 < (int) blocks.size() && blockInfo[(size_t) source + 1].firstOutput <= o)
            ++source;

        const int end = o + 1 < outputCount ? outputs[(size_t) o + 1].firstWire : (int) wires.size();

        for (int w = outputs[(size_t) o].firstWire; w < end; ++w)
        {
            auto& wire = wires[(size_t) w];
            const int destination = wire.destination != nullptr ? xfindBlock (wire.destination) : -1;

            if (destination < 0)
                return usable = false;

            const auto& target = blockInfo[(size_t) destination];
            const int lastInput = destination + 1 < (int) blocks.size() ? blockInfo[(size_t) destination + 1].firstInput
                                                                         : (int) inputs.size();

            if (wire.destinationIndex < 0 || wire.destinationIndex >= lastInput - target.firstInput)
                return usable = false;

            auto& input = inputs[(size_t) (target.firstInput + wire.destinationIndex)];

            if (! input.connected || input.link != wire.link || input.sourceBlock >= 0)
                return usable = false;

            input.sourceBlock = source;
            input.sourceOutput = o;
            wire.destinationBlock = destination;
            ++matched;
        }
    }

    // Every wired input must be reached by its own wire: one from a block the run left out, or
    // a link the input names but no output holds, leaves the input waiting for ever.
    int wired = 0;

    for (const auto& info : blockInfo)
        wired += info.wiredInputs;

    return usable = (matched == wired);
}

//==============================================================================
void XCTLBlockGraph::xlevel()
{
    const auto count = blocks.size();
    level.assign (count, 0);
    highestInput.assign (count, 0);
    waiting.resize (count);
    ready.clear();

    // A source, and a block none of whose inputs is wired, starts at level 1; every other block
    // is levelled once the last of its wired inputs has its source's level.
    for (size_t b = 0; b < count; ++b)
    {
        waiting[b] = blockInfo[b].wiredInputs;

        if (blockInfo[b].source || blockInfo[b].wiredInputs == 0)
        {
            level[b] = 1;
            ready.push_back ((int) b);
        }
    }

    while (! ready.empty())
    {
        const auto b = (size_t) ready.back();
        ready.pop_back();

        const int end = b + 1 < count ? blockInfo[b + 1].firstWire : (int) wires.size();

        for (int w = blockInfo[b].firstWire; w < end; ++w)
        {
            const auto d = (size_t) wires[(size_t) w].destinationBlock;

            if (level[d] != 0)
                continue;

            highestInput[d] = std::max (highestInput[d], level[b]);

            if (--waiting[d] == 0)
            {
                level[d] = highestInput[d] + 1;
                ready.push_back ((int) d);
            }
        }
    }
}

void XCTLBlockGraph::xplace (juce::uint16 blockCount)
{
    // By level, in the order the blocks were added within a level (a counting sort); output
    // blocks come last whatever their level, and a block without a level from 1 to the block
    // count is not placed.
    const auto count = blocks.size();
    place.resize (count);
    position.assign (count, -1);
    levelStart.assign ((size_t) blockCount + 2, 0);

    for (size_t b = 0; b < count; ++b)
    {
        place[b] = blockInfo[b].sink ? (int) blockCount : level[b];

        if (place[b] >= 1 && place[b] <= (int) blockCount)
            ++levelStart[(size_t) place[b] + 1];
    }

    for (size_t l = 1; l < levelStart.size(); ++l)
        levelStart[l] += levelStart[l - 1];

    sequence.resize ((size_t) levelStart.back());

    for (size_t b = 0; b < count; ++b)
    {
        if (place[b] >= 1 && place[b] <= (int) blockCount)
        {
            const auto at = levelStart[(size_t) place[b]]++;
            sequence[(size_t) at] = (int) b;
            position[b] = at;
        }
    }
}

void XCTLBlockGraph::xdrawBuffers (XIOBufferIDAllocator& allocator, juce::uint16& logicCounter)
{
    // In processing order, as XassignIOBuffer draws them: the IDs depend on it.
    emptyInputID = allocator.XgetEmptyInputIOBufferID();

    for (auto b : sequence)
    {
        const auto& info = blockInfo[(size_t) b];
        const int inputEnd = b + 1 < (int) blocks.size() ? blockInfo[(size_t) b + 1].firstInput : (int) inputs.size();
        const int outputEnd = b + 1 < (int) blocks.size() ? blockInfo[(size_t) b + 1].firstOutput : (int) outputs.size();

        for (int i = info.firstInput; i < inputEnd; ++i)
            if (! inputs[(size_t) i].connected)
                logicCounter = juce::jmax (logicCounter, allocator.XgetEmptyInputIOBufferID());

        for (int o = info.firstOutput; o < outputEnd; ++o)
        {
            auto& output = outputs[(size_t) o];

            if (output.connected)
            {
                output.bufferID = allocator.XgetNextIOBufferID();
                logicCounter = output.bufferID == XIOBufferIDAllocator::C_noID ? output.bufferID
                                                                               : juce::jmax (logicCounter, output.bufferID);
            }
            else
            {
                output.bufferID = allocator.XgetEmptyOutputIOBufferID();
                logicCounter = juce::jmax (logicCounter, output.bufferID);
            }
        }
    }
}

void XCTLBlockGraph::xprefetchBlock (size_t b) const noexcept
{
    // The arrays hold every object the write-back touches: asking for the objects of a block a
    // few blocks ahead lets their cache misses overlap instead of following one another.
    __builtin_prefetch (&blocks[b]->hopLevel, 1);

    const int inputEnd = b + 1 < blocks.size() ? blockInfo[b + 1].firstInput : (int) inputs.size();
    const int outputEnd = b + 1 < blocks.size() ? blockInfo[b + 1].firstOutput : (int) outputs.size();
    const int wireEnd = b + 1 < blocks.size() ? blockInfo[b + 1].firstWire : (int) wires.size();

    for (int i = blockInfo[b].firstInput; i < inputEnd; ++i)
        __builtin_prefetch (&inputs[(size_t) i].point->hopCount, 1);

    for (int o = blockInfo[b].firstOutput; o < outputEnd; ++o)
        __builtin_prefetch (&outputs[(size_t) o].point->hopCount, 1);

    for (int w = blockInfo[b].firstWire; w < wireEnd; ++w)
        __builtin_prefetch (&static_cast<XCompilableLink*> (wires[(size_t) w].link)->ioBufferID, 1);
}

bool XCTLBlockGraph::xconsumed (int source, int destination) const noexcept
{
    // A wire's link starts consumed; its source's placement hands it a buffer (not consumed),
    // and the placement of a non-feedback reader at or after that consumes it again.
    const auto from = position[(size_t) source];
    const auto to = position[(size_t) destination];
    return from < 0 || (to >= from && ! blockInfo[(size_t) destination].feedback);
}

void XCTLBlockGraph::xwriteBack()
{
    const auto count = blocks.size();

    // A block not placed whose outputs a placed non-feedback block reads has been released by it.
    readByPlacedBlock.assign (count, 0);

    for (size_t d = 0; d < count; ++d)
    {
        if (position[d] < 0 || blockInfo[d].feedback)
            continue;

        const int end = d + 1 < count ? blockInfo[d + 1].firstInput : (int) inputs.size();

        for (int i = blockInfo[d].firstInput; i < end; ++i)
            if (inputs[(size_t) i].connected)
                readByPlacedBlock[(size_t) inputs[(size_t) i].sourceBlock] = 1;
    }

    for (size_t b = 0; b < count; ++b)
    {
        if (b + C_prefetchDistance < count)
            xprefetchBlock (b + C_prefetchDistance);

        auto& block = *blocks[b];
        const auto& info = blockInfo[b];
        const bool levelled = level[b] != 0;
        const bool placed = position[b] >= 0;

        block.hopLevel = info.sink ? place[b] : (levelled ? level[b] : -1);
        block.largestInputHop = levelled ? level[b] - 1 : 0;
        block.inputHopKnown = block.inputHopKnown || levelled;
        block.compiled = levelled;
        block.readyForAssignment = placed;

        const int inputEnd = b + 1 < count ? blockInfo[b + 1].firstInput : (int) inputs.size();

        for (int i = info.firstInput; i < inputEnd; ++i)
        {
            const auto& input = inputs[(size_t) i];
            auto* point = input.point;

            if (input.connected)
            {
                const auto source = (size_t) input.sourceBlock;

                if (level[source] != 0)
                    point->hopCount = level[source];

                if (position[source] >= 0)
                    point->ioBufferID = outputs[(size_t) input.sourceOutput].bufferID;

                point->released = xconsumed ((int) source, (int) b);
            }
            else if (placed)
            {
                point->ioBufferID = emptyInputID;
                point->released = false;
            }
        }

        bool allReleased = true;
        const int outputEnd = b + 1 < count ? blockInfo[b + 1].firstOutput : (int) outputs.size();

        for (int o = info.firstOutput; o < outputEnd; ++o)
        {
            const auto& output = outputs[(size_t) o];
            auto* point = output.point;

            if (levelled && output.connected)
            {
                point->hopCount = level[b];
                point->destinationsCompiled = true;
            }

            if (! placed)
                continue;

            point->ioBufferID = output.bufferID;

            if (! output.connected)
            {
                point->released = false;
                continue;
            }

            bool released = true;
            const int wireEnd = o + 1 < (int) outputs.size() ? outputs[(size_t) o + 1].firstWire : (int) wires.size();

            for (int w = output.firstWire; w < wireEnd; ++w)
            {
                auto* link = static_cast<XCompilableLink*> (wires[(size_t) w].link);
                const bool consumed = xconsumed ((int) b, wires[(size_t) w].destinationBlock);
                link->ioBufferID = output.bufferID;
                link->consumed = consumed;
                released = released && consumed;
            }

            point->released = released;
            allReleased = allReleased && released;
        }

        block.outputsReleased = placed ? allReleased : readByPlacedBlock[b] != 0;
    }
}

int XCTLBlockGraph::XorderAndAssign (juce::uint16 blockCount, XIOBufferIDAllocator& allocator, juce::uint16& logicCounter,
                                     juce::Array<XCTLCompilableComponent*>& order)
{
    xlevel();
    xplace (blockCount);
    logicCounter = 0;
    xdrawBuffers (allocator, logicCounter);
    xwriteBack();

    order.ensureStorageAllocated (order.size() + (int) sequence.size());

    for (auto b : sequence)
        order.add (blocks[(size_t) b]);

    return (int) sequence.size();
}
