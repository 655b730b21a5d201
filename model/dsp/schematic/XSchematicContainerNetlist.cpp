#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/dsp/schematic/XSchematicCompileRun.h"
#include "model/dsp/modules/XDSPActionTriggerCompilableComponent.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/compiler/XNetlistParameterReport.h"
#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"

// The netlist stage of the schematic compile: every sequenced module writes its program
// record, the system modules and then all modules their parameter entries, the Devozi CPU its
// action-trigger records; then the limits are checked and the core headers written.

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    constexpr int C_designTooLargeText = 64;
    constexpr int C_internalErrorText = 71;
    constexpr int C_maximumText = 164;
    constexpr int C_ioPinCountText = 399;

    constexpr juce::uint16 C_virentolBlockLimit = 4092;
    constexpr juce::uint16 C_devoziBlockLimit = 8188;

    /** The action-trigger values of the CPU component: module type 7, aux 0, parameters 7
        (trigger on) and 8 (the preset it recalls). */
    constexpr juce::uint8 C_triggerModuleType = 7;
    constexpr juce::uint8 C_triggerOnParameter = 7;
    constexpr juce::uint8 C_triggerPresetParameter = 8;

    void xfail (QueltaResultStatus& status)   { status = QueltaResultStatusError; }

    const juce::var* xfindValue (const XModulePreset* values, juce::uint8 channel, juce::uint8 parameter)
    {
        if (values == nullptr)
            return nullptr;

        auto* value = values->XgetValue (XModuleValue::XpackKey (C_triggerModuleType, channel, 0, parameter));
        return value != nullptr ? &value->value : nullptr;
    }
}

bool XSchematicContainer::XisNetlistOverflow (int type, juce::uint32 position)
{
    return position >= (type == QueltaDSPTypeDevozi ? C_devoziBlockLimit : C_virentolBlockLimit);
}

bool XSchematicContainer::xwriteActionTriggerRecords (XDSPQueltaNetlist* netlist)
{
    auto* cpu = dynamic_cast<XDSPActionTriggerCompilableComponent*> (cpuModule.get());

    if (dspType != QueltaDSPTypeDevozi || cpu == nullptr)
        return true;

    auto* devozi = dynamic_cast<XDSPDevoziNetlist*> (netlist);

    if (devozi == nullptr || devozi->actionTriggerSection == nullptr)
        return false;

    for (int channel = 0; channel < cpu->numInPoints; ++channel)
    {
        if (channel > 255)
            return false;

        auto* on = xfindValue (cpu->currentValues.get(), (juce::uint8) channel, C_triggerOnParameter);

        if (on == nullptr)
            continue;

        auto* preset = xfindValue (cpu->currentValues.get(), (juce::uint8) channel, C_triggerPresetParameter);

        if (preset == nullptr || XModuleValue::XgetIntValueOf (*on) != 1)
            continue;

        // The record area holds 64 channels; a trigger beyond it has nowhere to go.
        if (channel >= XDSPDevoziNetlist::C_numOfActionTriggerRecords)
            return false;

        auto* record = devozi->actionTriggerSection + (size_t) channel * XDSPDevoziNetlist::C_actionTriggerRecordSize;
        std::memset (record, 0xFF, XDSPDevoziNetlist::C_actionTriggerRecordSize);
        record[0] = 1;
        const auto recalled = (juce::uint32) XModuleValue::XgetIntValueOf (*preset);
        record[1] = (juce::uint8) ((recalled >> 8) & 0xFF);
        record[2] = (juce::uint8) (recalled & 0xFF);
    }

    return true;
}

bool XSchematicContainer::xgenerateSchematicNetlist (XSchematicCompileRun& run, XDSPQueltaNetlist* netlist,
                                                     QueltaResultStatus& status, juce::String& message)
{
    const bool devozi = dspType == QueltaDSPTypeDevozi;
    const auto parameterLimit = XDSPCompilableComponent::XgetParameterLimit (dspType);
    const auto meterLimit = XDSPCompilableComponent::XgetMeterLimit (dspType);
    const int base = devozi ? -4096 : 0;

    juce::uint16 moduleCounts[XDSPCompilableComponent::C_maxCores] = {};
    juce::uint16 ioPinCounts[XDSPCompilableComponent::C_maxCores] = {};
    juce::uint32 parameterCount = 0;
    juce::uint32 meterCount = 0;

    // 1. Program records in sequence order.
    for (auto* module : run.sequence)
    {
        if (! module->XupdateModuleCountAndIOPin (moduleCounts, ioPinCounts))
            continue;

        const auto position = module->XwriteNetlistData (netlist, run.multiCore, run.audioMap, run.logicMap);

        if (XisNetlistOverflow (dspType, position))
        {
            xlogError ("XSchematicContainer::xgenerateSchematicNetlist: Netlist overflow");
            message << XLiteral::XgetText (C_designTooLargeText) << "\n";
            xfail (status);
            return false;
        }
    }

    auto reportParameterFailure = [&] (const char* code)
    {
        XNetlistParameterReport::XappendFailure ("XSchematicContainer::xgenerateSchematicNetlist: ", "", parameterCount, parameterLimit,
                                                 meterCount, meterLimit, code, message);
        xfail (status);
        return false;
    };

    // 2. Parameter entries of the system modules.
    for (auto* module : xgetFixedModulesInCompileOrder())
        if (! module->XwriteNetlistParam (parameterCount, meterCount, netlist))
            return reportParameterFailure ("SCH0005");

    // 3. Action triggers of Devozi devices.
    if (! xwriteActionTriggerRecords (netlist))
    {
        xlogError ("XSchematicContainer::xgenerateSchematicNetlist: error generating action trigger parameter!");
        message << XLiteral::XgetText (C_internalErrorText) << "SCH0008" << "\n";
        xfail (status);
        return false;
    }

    // 4. Parameter entries of the modules.
    for (auto* module : run.sortedModules)
        if (! module->XwriteNetlistParam (parameterCount, meterCount, netlist))
            return reportParameterFailure ("SCH0006");

    // 5. - 7. Limits and core headers.
    const auto cores = juce::jmin (numDSPCores, C_maxCompiledCores);

    if (cores == 0)
        return true;

    // On a processor of one core every record is in core 0's program, the sink half of a
    // feedback module (counted as core 1's) among them.
    if (cores == 1)
    {
        moduleCounts[0] = (juce::uint16) (moduleCounts[0] + moduleCounts[1]);
        ioPinCounts[0] = (juce::uint16) (ioPinCounts[0] + ioPinCounts[1]);
        moduleCounts[1] = ioPinCounts[1] = 0;
    }

    for (juce::uint32 core = 0; core < cores; ++core)
    {
        if (ioPinCounts[core] > C_maxIOPinsPerCore)
        {
            xlogError ("XSchematicContainer::xgenerateSchematicNetlist: Maximum # of IO pin has reached per core limit!");
            message << XLiteral::XgetText (C_ioPinCountText) << juce::String (ioPinCounts[core]) << "\n"
                    << XLiteral::XgetText (C_maximumText) << juce::String (C_maxIOPinsPerCore) << "\n";
            xfail (status);
            return false;
        }
    }

    const auto audioBuffers = (juce::uint32) (juce::uint16) (run.nextAudioID + base + 1);
    const auto logicBuffers = (juce::uint32) (juce::uint16) (run.nextLogicID + base + 1);
    const auto interCoreBuffers = (juce::uint32) (juce::uint16) (run.audioHighWater + (base | 1));

    for (juce::uint32 core = 0; core < cores; ++core)
    {
        netlist->XsetHeaderNumOfModule (core, moduleCounts[core]);
        netlist->XsetHeaderNumOfAudioIOBuffer (core, audioBuffers);
        netlist->XsetHeaderNumOfLogicIOBuffer (core, logicBuffers);
        netlist->XsetHeaderNumOfIOPin (core, ioPinCounts[core]);
        netlist->XsetHeaderNumOfEQ (core, 0);
        netlist->XsetHeaderNumOfBand (core, 0);
        netlist->XsetHeaderNumOfInterCoreAudioBuffer (core, interCoreBuffers);
        netlist->XsetHeaderNumOfIIR (core, 0);
        netlist->XsetHeaderNumOfFIR (core, 0);
        netlist->XsetHeaderSamplingRate (core, (juce::uint32) samplingRate);
    }

    return true;
}
