#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "foundation/XLogger.h"

// The resource figures of one DSP module: its MIPS and seven memory amounts from its definition's
// figures for its DSP family, its channel, aux and band counts and the sampling rate. Two module
// families (room combiner, FIR filters) have measured tables instead of formulas.

const juce::uint32 XDSPCompilableComponent::C_roomCombinerMIPs[2][C_numRoomCombinerChannels] =
{
    { 0, 3515, 5213, 7175, 9401, 11891, 14645, 17663, 20945, 24491, 28301, 32375, 36713, 41315, 46181, 51311,
      57600, 63000, 69000, 75600, 82200, 88800, 96000, 103800, 111000, 118800, 127200, 135600, 144600, 153600, 162600, 172200 },
    { 0, 12028, 13049, 14474, 16256, 18566, 21113, 24182, 26924, 29768, 32846, 36158, 39704, 43065, 46586, 50705,
      57600, 63000, 69000, 75000, 81600, 88800, 95400, 103200, 110400, 118200, 126600, 135000, 143400, 152400, 161400, 170400 }
};

const juce::uint32 XDSPCompilableComponent::C_roomCombinerDM[2][C_numRoomCombinerChannels] =
{
    { 0, 458, 548, 650, 764, 890, 1028, 1178, 1340, 1514, 1700, 1898, 2108, 2330, 2564, 2810,
      3068, 3338, 3620, 3914, 4220, 4538, 4868, 5210, 5564, 5930, 6308, 6698, 7100, 7514, 7940, 8378 },
    { 0, 458, 548, 650, 764, 890, 1028, 1178, 1340, 1514, 1700, 1898, 2108, 2330, 2564, 2810,
      3068, 3338, 3620, 3914, 4220, 4538, 4868, 5210, 5564, 5930, 6308, 6698, 7100, 7514, 7940, 8378 }
};

const juce::uint32 XDSPCompilableComponent::C_firMIPs[2][C_numFIRBands] =
{
    {},
    { 4578, 8674, 12770, 16866, 20962, 25058, 33250, 66018, 98786, 131554, 131554, 131554 }
};

const juce::uint32 XDSPCompilableComponent::C_firDM[2][C_numFIRBands] =
{
    {},
    { 147, 275, 403, 531, 659, 787, 1043, 2067, 3091, 4115, 4115, 4115 }
};

const juce::uint32 XDSPCompilableComponent::C_firPM[2][C_numFIRBands] =
{
    {},
    { 134, 262, 390, 518, 646, 774, 1030, 2054, 3078, 4102, 4102, 4102 }
};

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    /** The table entry for a count of 1 to size; outside that range the caller's value stays
        and the count is logged. */
    bool xtableIndex (int count, int size, const char* text, int& index)
    {
        if (count < 1 || count > size)
        {
            xlogError (juce::String ("XDSPCompilableComponent::XcalculateModuleResource: ") + text + juce::String (count));
            return false;
        }

        index = count - 1;
        return true;
    }

    constexpr const char* C_roomCombinerText = "Room combiner exceed number of channels :";
    constexpr const char* C_firText = "FIR exceed number of Frequency Band :";

    juce::uint32 xscaleForRate (juce::uint64 amount, int samplingRate) noexcept
    {
        const auto factor = samplingRate == QueltaDSPSamplingRate96KHz ? 2u : samplingRate == QueltaDSPSamplingRate192KHz ? 4u : 1u;
        return (juce::uint32) juce::jmin<juce::uint64> (amount * factor, 0xFFFFFFFFu);
    }

    juce::uint32 xformula (int first, int base, int added, juce::int64 extraChannels) noexcept
    {
        const auto value = (juce::int64) first + base + extraChannels * added;
        return (juce::uint32) juce::jlimit<juce::int64> (0, 0xFFFFFFFF, value);
    }
}

const XDSPResourceFigures* XDSPCompilableComponent::XgetResourceFigures() const noexcept
{
    if (moduleDefinition == nullptr || ! juce::isPositiveAndBelow (dspType, XDSPModuleDefinition::C_numFamilies))
        return nullptr;

    return &moduleDefinition->resources[dspType];
}

void XDSPCompilableComponent::XcalculateModuleResource (juce::uint32 mipsLimit,
                                                        const std::array<juce::uint32, C_numMemoryKinds>& memoryLimits,
                                                        int samplingRate)
{
    moduleDefinition = XgetDSPModuleDefinition();

    if (moduleDefinition == nullptr)
    {
        xlogError ("XDSPCompilableComponent::XcalculateModuleResource: Connot obtain module definition!");
        return;
    }

    const auto* figures = XgetResourceFigures();

    if (figures == nullptr)
    {
        xlogError ("XDSPCompilableComponent::XcalculateModuleResource: No resource figures for DSP type " + juce::String (dspType));
        return;
    }

    const int k = dspType;
    const auto id = moduleDefinition->definitionID;
    const bool roomCombiner = id == C_roomCombinerDefinitionID;
    const bool fir = id == C_firFilterDefinitionID || id == C_customFIRFilterDefinitionID;

    juce::int64 f = juce::jmax (0, numInGroups);

    if (! figures->channelOnly)
        f *= (juce::int64) juce::jmax (numOutGroups, 1) * juce::jmax (bandCount, 1);

    const bool single = f <= 1 && bandCount <= 1;
    const int channelFactor = (int) juce::jmin<juce::int64> (f, std::numeric_limits<int>::max());
    int index = 0;

    //==============================================================================
    // MIPS
    if (single)
    {
        mipsAmount = xformula (figures->mipsFirstChannel, figures->mipsBase, 0, 0);
    }
    else if (figures->mipsFixed)
    {
        if (roomCombiner && xtableIndex (channelFactor, C_numRoomCombinerChannels, C_roomCombinerText, index))
            mipsAmount = C_roomCombinerMIPs[k][index];
        else if (fir && xtableIndex (bandCount, C_numFIRBands, C_firText, index))
            mipsAmount = (juce::uint32) juce::jmin<juce::int64> (f * C_firMIPs[k][index], 0xFFFFFFFF);
    }
    else
    {
        mipsAmount = xformula (figures->mipsFirstChannel, figures->mipsBase, figures->mipsAddedChannel, f - 1);
    }

    mipsAmount = xscaleForRate (mipsAmount, samplingRate);

    if (mipsLimit != 0)
        mipsShare = (double) mipsAmount * 100.0 / (double) mipsLimit;

    //==============================================================================
    // Memory
    for (int j = 0; j < C_numMemoryKinds; ++j)
    {
        auto& amount = memoryAmount[(size_t) j];
        bool fromFormula = true;

        if (single)
        {
            amount = xformula (figures->memoryFirstChannel[j], figures->memoryBase[j], 0, 0);
        }
        else if (figures->memoryFixed && j == 0 && roomCombiner)
        {
            fromFormula = false;

            if (xtableIndex (channelFactor, C_numRoomCombinerChannels, C_roomCombinerText, index))
                amount = C_roomCombinerDM[k][index];
        }
        else if (figures->memoryFixed && (j == 0 || j == 2) && fir)
        {
            fromFormula = false;

            if (xtableIndex (bandCount, C_numFIRBands, C_firText, index))
                amount = (juce::uint32) juce::jmin<juce::int64> (f * (j == 0 ? C_firDM[k][index] : C_firPM[k][index]), 0xFFFFFFFF);
        }
        else
        {
            amount = xformula (figures->memoryFirstChannel[j], figures->memoryBase[j], figures->memoryAddedChannel[j], f - 1);
        }

        // External memory holds sample history, so it grows with the rate.
        if (j == C_numMemoryKinds - 1 && fromFormula)
            amount = xscaleForRate (amount, samplingRate);

        // Memory is handed out in pairs of words.
        if (amount % 2 != 0 && amount != 0xFFFFFFFF)
            ++amount;

        if (memoryLimits[(size_t) j] != 0)
            memoryUse[j] = (double) amount * 100.0 / (double) memoryLimits[(size_t) j];
    }
}
