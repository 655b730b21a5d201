#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/dsp/schematic/XSchematicCompileRun.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/modules/XDSPFeedbackModuleComponent.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"

// The DSP resources of a schematic: the totals the property grid and the saved file show, the
// split of the sequenced modules over the DSP cores during a compile, the device limits and
// the phantom-power check of Devozi devices.

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    constexpr int C_mipsFigure = 0;
    constexpr int C_memoryFigureCore1 = 2;
    constexpr int C_memoryFigureCore2 = 9;

    constexpr int C_tooManyModulesText = 356;
    constexpr int C_tooManyModulesEndText = 357;
    constexpr int C_mipsOverMaximumText = 264;
    constexpr int C_mipsOverRecommendedText = 265;
    constexpr int C_memoryOverMaximumText = 266;
    constexpr int C_designExceedsText = 267;
    constexpr int C_cannotLoadText = 268;
    constexpr int C_phantomText = 495;
    constexpr int C_phantomAdviceText = 496;

    // Every audio buffer takes 64 words of the first memory kind, every logic buffer one.
    constexpr juce::int64 C_wordsPerAudioBuffer = 64;

    // A buffer that crosses cores costs 300 MIPS on each core.
    constexpr double C_interCoreMIPS = 300.0;

    /** "%g" of a figure: six significant digits, no trailing zeros, "." whatever the locale. */
    juce::String xfigure (double value)
    {
        return XUtility::XconvertVarDataValueToString (juce::var (value), QueltaValueDataTypeDouble);
    }

    const char* const C_memoryNames[] = { "Data Mem A ", "Data Mem B ", "Program Mem A ", "Program Mem B ",
                                          "Instruction Mem A ", "Instruction Mem B ", "External Mem " };
}

//==============================================================================
// Limits by DSP family

double XSchematicContainer::XgetBaseLoadFactor (int type)
{
    if (type == QueltaDSPTypeVirentol)
        return (double) 0.13f;

    if (type == QueltaDSPTypeDevozi)
        return (double) 0.15f;

    return 0.0;
}

double XSchematicContainer::XgetMaximumMIPSPercentage (int type)
{
    if (type == QueltaDSPTypeVirentol)
        return 120.0;

    if (type == QueltaDSPTypeDevozi)
    {
        XSystemSetting::XensureInitialized();
        return XSystemSetting::C_Singleton.SUPER_USER ? 300.0 : 130.0;
    }

    return 100.0;
}

//==============================================================================
// Module figures and sharing

void XSchematicContainer::xcalculateModuleResource (XDSPCompilableComponent& module)
{
    module.XcalculateModuleResource (mipsLimit, memoryLimits, samplingRate);
}

void XSchematicContainer::xupdateResourceFigures (bool recalculateModules)
{
    if (recalculateModules)
        resourcesDirty = true;

    juce::uint32 mips = 0;
    XMemoryFigures memory {};
    xreGenerateSchematicResource (recalculateModules, 0, 0, mips, memory);
    xsplitFiguresOverCores();
}

void XSchematicContainer::xsplitFiguresOverCores()
{
    // One core carries the whole design: the totals are its figures already.
    if (figuresSplitOverCores || numDSPCores < 2 || XSchematicCompileRun::XisRunning())
        return;

    auto* device = dynamic_cast<XBaseDevice*> (parent);

    if (device == nullptr)
        return;

    // One attempt per change: a design the pre-compile refuses keeps the even shares until it
    // changes again, rather than logging the same refusal at every look at the grid.
    figuresSplitOverCores = true;

    XSchematicCompileRun run (device, dspType);

    if (! run.XisActive())
        return;

    xupdatePhysicalIOCardIOBufferPosition();
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    xpreCompileSchematic (device, run, false, status, message, false);
}

void XSchematicContainer::xobtainComponentResource (XDSPCompilableComponent& module, bool recalculate, juce::uint32& mips,
                                                    XMemoryFigures& memory, XResourceGroups& groups)
{
    if (recalculate)
        xcalculateModuleResource (module);

    mips = module.mipsAmount;
    memory = module.memoryAmount;

    auto* figures = module.XgetResourceFigures();

    if (figures == nullptr)
        return;

    if (figures->singleMips && figures->singleMipsGroup != 0 && groups.mipsGroups.contains (figures->singleMipsGroup))
        mips = 0;

    if (figures->singleMemoryGroup != 0)
    {
        const bool shared = groups.memoryGroups.contains (figures->singleMemoryGroup);

        for (int j = 0; j < C_numMemoryKinds; ++j)
            if (figures->singleMemoryBase[j] != 0)
                memory[(size_t) j] = shared ? 0u : (juce::uint32) juce::jmax (0, figures->singleMemoryBase[j]);
    }
}

bool XSchematicContainer::xisPerCoreAllocationFull (XDSPCompilableComponent& module, const XResourceGroups& groups) const
{
    auto* figures = module.XgetResourceFigures();

    if (figures == nullptr || module.moduleDefinition == nullptr || ! module.moduleDefinition->limitedToContainer
        || figures->perCoreLimit == 0)
        return false;

    const auto found = groups.perCoreLimit.find (module.moduleDefinition->definitionID);
    return found != groups.perCoreLimit.end() && found->second == 0;
}

void XSchematicContainer::xassignObjectPerCoreLimit (XDSPCompilableComponent& module, XResourceGroups& groups)
{
    auto* figures = module.XgetResourceFigures();

    if (figures == nullptr || module.moduleDefinition == nullptr)
        return;

    if (module.moduleDefinition->limitedToContainer && figures->perCoreLimit != 0)
    {
        const auto type = module.moduleDefinition->definitionID;
        const auto found = groups.perCoreLimit.find (type);
        int remaining = found != groups.perCoreLimit.end() ? found->second : figures->perCoreLimit;

        if (remaining == 0)
        {
            xlogError ("XSchematicContainer::xassignObjectPerCoreLimit: ***** Should not hit this case. Program error!");
            remaining = figures->perCoreLimit;
        }

        groups.perCoreLimit[type] = remaining - 1;
    }

    if (figures->singleMips && figures->singleMipsGroup != 0)
        groups.mipsGroups.addIfNotAlreadyThere (figures->singleMipsGroup);

    if (figures->singleMemoryBase[0] != 0 && figures->singleMemoryGroup != 0)
        groups.memoryGroups.addIfNotAlreadyThere (figures->singleMemoryGroup);
}

//==============================================================================
// Totals

double XSchematicContainer::xmemoryPercentage (int kind, double amount, juce::int64 reserved) const
{
    const auto limit = (juce::int64) memoryLimits[(size_t) kind];
    const auto available = kind == 0 ? limit - reserved : limit;

    // When the buffers alone take the whole first memory kind there is nothing to divide by:
    // the design's need is then the buffers and the modules against the whole memory, which is
    // over the limit as soon as anything more than the buffers needs memory.
    if (available <= 0)
        return (amount + (double) reserved) * 100.0 / (double) limit;

    return amount * 100.0 / (double) available;
}

void XSchematicContainer::xreGenerateSchematicResource (bool recalculate, int audioBuffers, int logicBuffers,
                                                        juce::uint32& mipsTotal, XMemoryFigures& memoryTotals)
{
    if (! resourcesDirty)
        return;

    figuresSplitOverCores = false;

    if (audioBuffers <= 0)
        audioBuffers = (int) juce::jmin<juce::uint64> ((juce::uint64) defaultAudioBuffers + defaultNetworkBuffers, 0x7FFFFFFF);

    logicBuffers = juce::jmax (0, logicBuffers);

    const auto factor = XgetBaseLoadFactor (dspType);
    mipsTotal = (juce::uint32) juce::jmin ((double) mipsLimit * (double) numDSPCores * factor, 4294967295.0);
    memoryTotals.fill (0);

    XResourceGroups groups;
    std::array<juce::uint64, C_numMemoryKinds> totals {};
    juce::uint64 mips = mipsTotal;

    for (auto* module : xgetCompilableChildren())
    {
        if (xisPerCoreAllocationFull (*module, groups))
            groups.XclearAll();

        juce::uint32 moduleMips = 0;
        XMemoryFigures moduleMemory {};
        xobtainComponentResource (*module, recalculate, moduleMips, moduleMemory, groups);
        mips += moduleMips;

        for (size_t j = 0; j < totals.size(); ++j)
            totals[j] += moduleMemory[j];

        xassignObjectPerCoreLimit (*module, groups);
        module->coreNumber = 0;
    }

    mipsTotal = (juce::uint32) juce::jmin<juce::uint64> (mips, 0xFFFFFFFF);

    for (size_t j = 0; j < totals.size(); ++j)
        memoryTotals[j] = (juce::uint32) juce::jmin<juce::uint64> (totals[j], 0xFFFFFFFF);

    if (numDSPCores != 0)
    {
        const double cores = (double) numDSPCores;
        const auto reserved = C_wordsPerAudioBuffer * audioBuffers + logicBuffers;

        if (mipsLimit != 0)
        {
            resourceUse[C_mipsFigure] = (double) mips * 100.0 / cores / (double) mipsLimit;

            if (numDSPCores >= 2)
                resourceUse[C_mipsFigure + 1] = resourceUse[C_mipsFigure];
        }

        for (int j = 0; j < C_numMemoryKinds; ++j)
        {
            if (memoryLimits[(size_t) j] == 0)
                continue;

            // The buffers are reserved on every core; the design's memory is shared evenly.
            const auto share = xmemoryPercentage (j, (double) totals[(size_t) j] / cores, reserved);
            resourceUse[(size_t) (C_memoryFigureCore1 + j)] = share;

            if (numDSPCores >= 2)
                resourceUse[(size_t) (C_memoryFigureCore2 + j)] = share;
        }
    }

    resourcesDirty = false;
}

void XSchematicContainer::XsetDeviceResource (juce::uint32 newMipsLimit, const std::array<juce::uint32, C_numMemoryKinds>& newMemoryLimits,
                                              juce::uint32 newDefaultAudioBuffers, juce::uint32 newDefaultNetworkBuffers,
                                              const juce::Array<int>& samplingRates)
{
    mipsLimit = newMipsLimit;
    memoryLimits = newMemoryLimits;

    if (&samplingRates != &allowedSamplingRates)
        allowedSamplingRates = samplingRates;

    if (! allowedSamplingRates.isEmpty() && ! allowedSamplingRates.contains (samplingRate))
        samplingRate = allowedSamplingRates.getFirst();

    defaultAudioBuffers = newDefaultAudioBuffers;
    defaultNetworkBuffers = newDefaultNetworkBuffers;

    resourcesDirty = true;
    juce::uint32 mips = 0;
    XMemoryFigures memory {};
    xreGenerateSchematicResource (true, 0, 0, mips, memory);
}

//==============================================================================
// Core assignment

void XSchematicContainer::xassignCores (XSchematicCompileRun& run, juce::String& message)
{
    juce::uint32 mipsTotal = 0;
    XMemoryFigures memoryTotals {};
    xreGenerateSchematicResource (true, audioIOBuffers, logicIOBuffers, mipsTotal, memoryTotals);

    const auto audioBuffers = audioIOBuffers > 0 ? (juce::int64) audioIOBuffers
                                                 : (juce::int64) defaultAudioBuffers + defaultNetworkBuffers;
    const auto reserved = C_wordsPerAudioBuffer * audioBuffers + juce::jmax (0, logicIOBuffers);
    const auto cores = (int) juce::jmin (numDSPCores, C_maxCompiledCores);
    // Without a MIPS limit the figure of core 1 is whatever was stored; nothing to share.
    const auto ideal = mipsLimit != 0 ? (juce::int64) (resourceUse[C_mipsFigure] * (double) mipsLimit / 100.0) : (juce::int64) 0;
    const auto baseLoad = (juce::int64) (XgetBaseLoadFactor (dspType) * (double) mipsLimit);
    const double basePercentage = mipsLimit != 0 ? (double) baseLoad * 100.0 / (double) mipsLimit : 0.0;

    std::array<juce::int64, C_numMemoryKinds> remaining {};

    for (size_t j = 0; j < remaining.size(); ++j)
        remaining[j] = memoryTotals[j];

    for (int core = 0; core < juce::jmin (cores, 2); ++core)
    {
        resourceUse[(size_t) (C_mipsFigure + core)] = basePercentage;

        for (int j = 0; j < C_numMemoryKinds; ++j)
            resourceUse[(size_t) ((core == 0 ? C_memoryFigureCore1 : C_memoryFigureCore2) + j)] = 0.0;
    }

    if (cores == 0)
        return;

    int current = 0;
    juce::int64 coreMips = baseLoad;
    std::array<juce::int64, C_numMemoryKinds> coreMemory {};
    int runningID = 0;
    XResourceGroups groups;

    auto limitOf = [this, reserved] (int j)
    {
        const auto limit = (juce::int64) memoryLimits[(size_t) j];
        return j == 0 ? limit - reserved : limit;
    };

    auto storeCore = [&] (int core)
    {
        if (core >= 2)
            return;

        if (mipsLimit != 0)
            resourceUse[(size_t) (C_mipsFigure + core)] = (double) coreMips * 100.0 / (double) mipsLimit;

        for (int j = 0; j < C_numMemoryKinds; ++j)
            if (memoryLimits[(size_t) j] != 0)
                resourceUse[(size_t) ((core == 0 ? C_memoryFigureCore1 : C_memoryFigureCore2) + j)]
                    = xmemoryPercentage (j, (double) coreMemory[(size_t) j], reserved);
    };

    auto place = [&] (XDSPCompilableComponent& module, const XMemoryFigures& memory)
    {
        for (size_t j = 0; j < remaining.size(); ++j)
            remaining[j] -= memory[j];

        xassignObjectPerCoreLimit (module, groups);
        module.coreNumber = current;
        module.compileWorkingID = (juce::uint16) runningID++;
    };

    for (auto* module : run.sequence)
    {
        const bool lastCore = current >= cores - 1;
        bool fits = true;

        if (xisPerCoreAllocationFull (*module, groups))
        {
            groups.XclearAll();
            fits = false;

            if (lastCore)
            {
                // Appended to what the caller collected rather than replacing it, so earlier
                // reasons stay visible.
                message << XLiteral::XgetText (C_tooManyModulesText) << (module->moduleDefinition != nullptr ? module->moduleDefinition->name : juce::String())
                        << XLiteral::XgetText (C_tooManyModulesEndText) << "\n";
                run.perCoreLimitExceeded = true;
            }
        }

        juce::uint32 mips = 0;
        XMemoryFigures memory {};
        xobtainComponentResource (*module, false, mips, memory, groups);

        if (mips > 0 && coreMips > ideal)
        {
            // This core already carries its share: move on when the rest of the design would fit
            // the cores after it.
            const auto coresAfter = cores - current - 1;
            bool restFits = true;

            for (int j = 0; j < C_numMemoryKinds && restFits; ++j)
                if (memoryLimits[(size_t) j] != 0)
                    restFits = (double) remaining[(size_t) j] * 1.1 <= (double) (limitOf (j) * coresAfter);

            if (restFits)
                fits = false;
        }
        else if ((juce::int64) mipsLimit > ideal && coreMips + mips > (juce::int64) mipsLimit)
        {
            fits = false;
        }

        for (int j = 0; j < C_numMemoryKinds; ++j)
            if (memoryLimits[(size_t) j] != 0 && coreMemory[(size_t) j] + memory[(size_t) j] >= limitOf (j))
                fits = false;

        const bool feedback = dynamic_cast<XDSPFeedbackModuleComponent*> (module) != nullptr;
        const bool stay = feedback || lastCore || (fits && ! module->XisOutput());

        if (! stay)
        {
            storeCore (current);
            const int next = module->XisOutput() ? cores - 1 : current + 1;

            for (int skipped = current + 1; skipped < next; ++skipped)
            {
                coreMips = baseLoad;
                coreMemory.fill (0);
                storeCore (skipped);
            }

            current = next;
            coreMips = baseLoad;
            coreMemory.fill (0);
            groups.XclearAll();
            runningID = current * 4096;
        }

        coreMips += mips;

        for (size_t j = 0; j < coreMemory.size(); ++j)
            coreMemory[j] += memory[j];

        place (*module, memory);
    }

    storeCore (current);
}

void XSchematicContainer::xaddInterCoreLoad (const XSchematicCompileRun& run)
{
    if (mipsLimit == 0)
        return;

    const double crossing = (double) run.audioHighWater - (double) run.initialAudioID;
    const double added = (C_interCoreMIPS + C_interCoreMIPS * crossing) * 100.0 / (double) mipsLimit;

    for (int core = 0; core < (int) juce::jmin (numDSPCores, C_maxCompiledCores); ++core)
        resourceUse[(size_t) (C_mipsFigure + core)] += added;
}

//==============================================================================
// Limit checks

bool XSchematicContainer::xcheckDesignLimits (bool hasModules, QueltaResultStatus& status, juce::String& message)
{
    const int cores = (int) juce::jmin (numDSPCores, C_maxCompiledCores);

    auto designValue = [this, cores] (int core1Index, int core2Index)
    {
        if (cores == 0)
            return 0.0;

        const double first = juce::jmax (0.0, resourceUse[(size_t) core1Index]);
        return cores >= 2 ? juce::jmax (first, resourceUse[(size_t) core2Index]) : first;
    };

    auto refuse = [&]
    {
        message << XLiteral::XgetText (C_designExceedsText) << "\n";
        status = QueltaResultStatusError;
        return false;
    };

    // A processor without MIPS runs no module: nothing to divide by, and nothing fits.
    if (mipsLimit == 0 && hasModules)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::xpreCompileSchematic: The device gives no MIPS; design refused");
        return refuse();
    }

    const double mips = designValue (C_mipsFigure, C_mipsFigure + 1);

    if (mips > XgetMaximumMIPSPercentage (dspType))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_mipsOverMaximumText) + xfigure (mips) + "%\n\n"
                                          + XLiteral::XgetText (C_cannotLoadText));
        return refuse();
    }

    if (mips > 100.0 && ! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_mipsOverRecommendedText)))
        return refuse();

    std::array<double, C_numMemoryKinds> memory {};
    bool overMemory = false;

    for (int j = 0; j < C_numMemoryKinds; ++j)
    {
        memory[(size_t) j] = designValue (C_memoryFigureCore1 + j, C_memoryFigureCore2 + j);
        overMemory = overMemory || memory[(size_t) j] > 100.0;
    }

    if (overMemory)
    {
        auto text = XLiteral::XgetText (C_memoryOverMaximumText);

        for (int j = 0; j < C_numMemoryKinds; ++j)
            text << (j == 0 ? "" : "% : ") << C_memoryNames[j] << xfigure (memory[(size_t) j]);

        text << "%\n\n" << XLiteral::XgetText (C_cannotLoadText);
        XMessageBox::XshowWarningMessage (text);
        return refuse();
    }

    return true;
}

void XSchematicContainer::xcheckPhantomPower (XBaseDevice* device, QueltaResultStatus& status)
{
    resourceUse[C_phantomPowerFigure] = -1.0;

    auto* devozi = dynamic_cast<XDevoziBaseDevice*> (device);

    if (devozi == nullptr)
        return;

    // Phantom power is counted where the catalogue puts it: on the hardware module of most
    // processors, on the input cards of others, never on the CPU module alone.
    int count = 0;

    for (auto* module : XgetAllModules())
        count += module->XcheckNumberOfLimitedPowerDSPParameter();
    auto* definition = devozi->XgetDeviceDefinition();
    const int maximum = definition != nullptr ? definition->maxPhantom : 0;

    if (maximum == 0)
        return;

    resourceUse[C_phantomPowerFigure] = count * 100.0 / maximum;

    if (resourceUse[C_phantomPowerFigure] <= 100.0)
        return;

    XraiseResultStatus (status, QueltaResultStatusWarning);
    const auto milliamps = xfigure (12.5 * maximum);
    XMessageBox::XshowWarningMessage ("Device " + devozi->name + "\n" + XLiteral::XgetText (C_phantomText) + milliamps + "mA. "
                                      + XLiteral::XgetText (C_phantomAdviceText) + milliamps + "mA.");
}
