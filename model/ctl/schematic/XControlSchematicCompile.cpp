// The two compile steps of the control-logic schematic: block order with IO buffers, and the
// "/CTL/..." parameter records of a Devozi netlist.

#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/schematic/XCTLLogicIOBufferID.h"
#include "model/ctl/schematic/XCTLBlockGraph.h"
#include "model/dsp/compile/XModuleLevelling.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/compiler/XNetlistParameterReport.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/identities/iobuffer/XUniqueDevoziAudioIOBufferID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XFastCast.h"

#include <vector>

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    constexpr int C_internalErrorText = 71;

    /** Clears the two allocator pointers when the run ends, whichever way. */
    struct AllocatorInstallation
    {
        AllocatorInstallation (XUniqueAudioIOBufferID* audio, XUniqueLogicIOBufferID* logic)
        {
            XCompilableComponent::C_audioIOBufferSequencePtr = audio;
            XCompilableComponent::C_logicIOBufferSequencePtr = logic;
        }

        ~AllocatorInstallation()
        {
            XCompilableComponent::C_audioIOBufferSequencePtr = nullptr;
            XCompilableComponent::C_logicIOBufferSequencePtr = nullptr;
        }
    };

    bool xisMeter (int moduleType) noexcept
    {
        return moduleType == 1 || moduleType == 5 || moduleType == 9;
    }
}

//==============================================================================
// Pre-compile

bool XControlSchematicContainer::xpreCompileSchematic (juce::Array<XCTLCompilableComponent*>& order,
                                                      juce::uint16& blockCount, juce::uint16& audioCounter,
                                                      juce::uint16& logicCounter, QueltaResultStatus& status,
                                                      juce::String& message, XPreCompileWalk walk)
{
    blockCount = 0;

    if (compileGraph == nullptr)
        compileGraph = std::make_unique<XCTLBlockGraph>();

    auto& graph = *compileGraph;
    graph.Xclear();

    // One pass over the children: each block is reset and its wiring recorded while its objects
    // are in the cache (XaddBlock does both).
    for (int c = 0; c < children.size(); ++c)
    {
        graph.XprefetchAhead (children, c);
        auto* block = XfastCast<XCTLCompilableComponent> (children.getUnchecked (c));

        if (block == nullptr)
            continue;

        block->XrefreshModuleDefinition();

        if (block->moduleDefinition == nullptr)
        {
            xlogError ("XCTLCompilableComponent::XcompileInitialization: Connot obtain module definition!");
            continue;
        }

        graph.XaddBlock (*block);

        if (block->numInPoints < 1)
            block->inputHopKnown = true;
        else if (block->numInPoints != block->inputPoints.size())
            xlogError ("XCTLCompilableComponent::XcompileInitialization: Input point array size invalid");

        if (block->numOutPoints >= 1 && block->numOutPoints != block->outputPoints.size())
            xlogError ("XCTLCompilableComponent::XcompileInitialization: Output point array size invalid");
    }

    const auto& blocks = graph.XgetBlocks();

    // A schematic holds far fewer than 65536 blocks; more could not be numbered.
    blockCount = (juce::uint16) juce::jmin ((int) blocks.size(), 0xFFFF);

    int placed = 0;

    if (walk == XPreCompileWalk::compact && XCompilableComponent::C_logicIOBufferSequencePtr != nullptr && graph.XresolveWires())
        placed = graph.XorderAndAssign (blockCount, *XCompilableComponent::C_logicIOBufferSequencePtr, logicCounter, order);
    else
        placed = xorderByObjects (blocks, blockCount, audioCounter, logicCounter, order);

    if (placed == (int) blockCount && order.size() == (int) blockCount)
        return true;

    xlogError ("XControlSchematicContainer::xpreCompileSchematic: Invalid Sequence!");
    XCompilableComponent::C_audioIOBufferSequencePtr = nullptr;
    XCompilableComponent::C_logicIOBufferSequencePtr = nullptr;
    message << XLiteral::XgetText (C_internalErrorText) << "CTL0002\n";
    status = QueltaResultStatusError;
    return false;
}

int XControlSchematicContainer::xorderByObjects (const std::vector<XCTLCompilableComponent*>& blocks,
                                                 juce::uint16 blockCount, juce::uint16& audioCounter,
                                                 juce::uint16& logicCounter, juce::Array<XCTLCompilableComponent*>& order)
{
    // Levelling starts at every block that nothing feeds and runs as one pass over the wires.
    juce::Array<XCompilableComponent*> starts;

    for (auto* block : blocks)
    {
        bool anyInputConnected = false;

        for (int i = 0; i < juce::jmin (block->numInPoints, block->inputPoints.size()) && ! anyInputConnected; ++i)
            if (auto* point = block->inputPoints.getUnchecked (i); point != nullptr && point->connected)
                anyInputConnected = true;

        if (block->XisSource() || block->inputPoints.isEmpty() || ! anyInputConnected)
            starts.add (block);
    }

    XModuleLevelling::XlevelModules (starts);

    for (auto* block : blocks)
        if (block->XisOutput() && ! block->XisFeedback())
            block->hopLevel = (int) blockCount;

    // Placement by level, in child order within a level (a counting sort); a block without a
    // level from 1 to the block count is never placed, which fails the sequence.
    std::vector<int> levelStart ((size_t) blockCount + 2, 0);

    for (auto* block : blocks)
        if (block->hopLevel >= 1 && block->hopLevel <= (int) blockCount)
            ++levelStart[(size_t) block->hopLevel + 1];

    for (size_t level = 1; level < levelStart.size(); ++level)
        levelStart[level] += levelStart[level - 1];

    std::vector<XCTLCompilableComponent*> sequence ((size_t) levelStart.back());

    for (auto* block : blocks)
        if (block->hopLevel >= 1 && block->hopLevel <= (int) blockCount)
            sequence[(size_t) levelStart[(size_t) block->hopLevel]++] = block;

    logicCounter = 0;
    int placed = 0;
    order.ensureStorageAllocated (order.size() + (int) sequence.size());

    for (auto* block : sequence)
    {
        block->readyForAssignment = true;
        order.add (block);
        ++placed;
        block->XassignIOBuffer (block->hopLevel, audioCounter, logicCounter);
    }

    return placed;
}

bool XControlSchematicContainer::XpreCompileWithOwnAllocators (juce::Array<XCTLCompilableComponent*>& order,
                                                              juce::uint16& logicCounter, QueltaResultStatus& status,
                                                              juce::String& message, XPreCompileWalk walk)
{
    XUniqueDevoziAudioIOBufferID audio;
    XCTLLogicIOBufferID logic;
    const AllocatorInstallation installed (&audio, &logic);

    juce::uint16 blockCount = 0;
    juce::uint16 audioCounter = 0;
    return xpreCompileSchematic (order, blockCount, audioCounter, logicCounter, status, message, walk);
}

//==============================================================================
// Netlist parameters

bool XControlSchematicContainer::XgenerateNetlistParam (juce::uint32& parameterCount, juce::uint32& meterCount,
                                                        XDSPQueltaNetlist* netlist, QueltaResultStatus& status,
                                                        juce::String& message)
{
    for (auto* child : children)
    {
        auto* block = XfastCast<XCTLCompilableComponent> (child);

        if (block == nullptr)
            continue;

        bool limitReached = false;

        if (xwriteBlockParameters (*block, parameterCount, meterCount, netlist, limitReached))
            continue;

        // The reports name the limits the compile stops at.
        XNetlistParameterReport::XappendFailure ("XControlSchematicContainer::XgenerateNetlistParam: ", " ", parameterCount,
                                                 C_maxParameters, meterCount, C_maxMeters, "SCH0006", message);
        status = QueltaResultStatusError;
        return false;
    }

    return true;
}

bool XControlSchematicContainer::xwriteBlockParameters (XCTLCompilableComponent& block, juce::uint32& parameterCount,
                                                        juce::uint32& meterCount, XDSPQueltaNetlist* netlist,
                                                        bool& limitReached)
{
    auto* definition = block.XgetDSPModuleDefinition();
    auto* devozi = dynamic_cast<XDSPDevoziNetlist*> (netlist);

    if (definition == nullptr || devozi == nullptr)
    {
        xlogError ("XCTLCompilableComponent::XwriteNetlistParam: Cannot obtain Module Definition. Netlist build failed");
        return false;
    }

    if (definition->parameterNumbers.isEmpty())
        return true;

    XDSPQueltaParameterID identity;
    identity.XsetDSPType ((QueltaDSPType) 1);
    identity.XsetDevoziProcessType (XDevoziProcessTypeCTL);
    identity.XsetModulePermID (block.componentID);
    identity.XsetModuleDefinitionName (definition->name);

    const int channels = juce::jmax (1, block.numInGroups);
    const int auxes = juce::jmax (1, block.numOutGroups);

    // Channel passes c = 0 ... N-1, then the module pass c = N.
    for (int c = 0; c <= channels; ++c)
    {
        const bool modulePass = c == channels;

        for (int a = 0; a < auxes; ++a)
        {
            for (auto number : definition->parameterNumbers)
            {
                const auto found = definition->parameters.find (number);
                auto* parameter = found != definition->parameters.end()
                                      ? dynamic_cast<XCTLParameterDefinition*> (found->second.get()) : nullptr;

                if (parameter == nullptr)
                {
                    xlogError ("XCTLCompilableComponent::XwriteNetlistParam: Not able to locate parameter Definition for ID: "
                               + juce::String ((int) number));
                    continue;
                }

                if (parameter->notACurrentValue)
                    continue;

                const auto policy = parameter->duplicatePolicy;
                bool write = false;

                switch (policy)
                {
                    case XParameterDefinition::policyModule:       write = modulePass && a == 0; break;
                    case XParameterDefinition::policyChannel:      write = ! modulePass && a == 0; break;
                    case XParameterDefinition::policyAux:
                    case XParameterDefinition::policyAuxChannel0:  write = modulePass; break;
                    case XParameterDefinition::policyChannelAux:   write = ! modulePass; break;
                    default:                                       break;
                }

                if (! write)
                    continue;

                if (parameterCount++ > C_maxParameters)
                {
                    limitReached = true;
                    return false;
                }

                const int channel = (policy == XParameterDefinition::policyModule || policy == XParameterDefinition::policyAux)
                                        ? 255 : (policy == XParameterDefinition::policyAuxChannel0 ? 0 : c);
                const auto moduleType = (juce::uint8) parameter->moduleType;
                const auto key = XModuleValue::XpackKey (moduleType, (juce::uint8) channel, (juce::uint8) a, (juce::uint8) number);

                juce::var value = parameter->defaultValue;

                if (block.currentValues != nullptr)
                    if (auto* stored = block.currentValues->XgetValue (key))
                        value = stored->value;

                auto text = XUtility::XconvertVarDataValueToString (value, (QueltaValueDataType) parameter->valueType);

                if (text.isEmpty())
                    text = " ";

                identity.XsetDSPModType (moduleType);
                identity.XsetDSPChannelID ((juce::uint8) channel);
                identity.XsetDSPAuxID ((juce::uint8) a);
                identity.XsetDSPParamID ((juce::uint8) number);
                identity.XupdateQueltaControlString();
                identity.XregenerateProxyKey();

                if (! devozi->XwriteParameterTarget (identity.XgetControlString(), text))
                    return false;

                if (xisMeter (moduleType) && meterCount++ > C_maxMeters)
                {
                    limitReached = true;
                    return false;
                }
            }
        }
    }

    return true;
}
