#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/dsp/schematic/XSchematicCompileRun.h"
#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/modules/XDSPFeedbackModuleComponent.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/compiler/XDSPQueltaNetlist.h"
#include "model/compiler/XDSPQueltaPreset.h"
#include "model/devices/XBaseDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainer.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLiteral.h"

// The schematic compile (the driver and its pre-compile): levels and sequences the modules,
// hands out the IO buffers, assigns the cores, then has the netlist, presets and 3rd-party
// configuration written. The netlist stage is in XSchematicContainerNetlist.cpp, the resource
// accounting in XSchematicContainerResource.cpp.

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    constexpr int C_internalErrorText = 71;
    constexpr int C_presetErrorText = 94;
    constexpr int C_thirdPartyErrorText = 157;
    constexpr int C_designTooLargeText = 64;

    /** "Internal Error. Code=" and the code, on a line of its own, with status 2. */
    void xinternalError (const char* code, QueltaResultStatus& status, juce::String& message)
    {
        message << XLiteral::XgetText (C_internalErrorText) << code << "\n";
        status = QueltaResultStatusError;
    }

    /** Fixed compiled module IDs of the system modules, by DSP family. */
    constexpr juce::uint16 C_virentolCPUID = 513, C_virentolSystemID = 511, C_virentolHardwareID = 514;
    constexpr juce::uint16 C_devoziCPUID = 1025, C_devoziSystemID = 1023, C_devoziSystemCore2ID = 5119, C_devoziHardwareID = 1026;

    constexpr int C_virentolPresetCount = 70;
    constexpr int C_presetCount = 200;
}

//==============================================================================
// Module lists

juce::Array<XDSPCompilableComponent*> XSchematicContainer::xgetCompilableChildren() const
{
    juce::Array<XDSPCompilableComponent*> modules;

    for (auto* child : XgetChildren())
        if (auto* module = dynamic_cast<XDSPCompilableComponent*> (child))
            modules.add (module);

    return modules;
}

juce::Array<XDSPCompilableComponent*> XSchematicContainer::xgetFixedModulesInCompileOrder() const
{
    juce::Array<XDSPCompilableComponent*> modules;

    for (auto* module : { hardwareModule.get(), cpuModule.get(), systemModule.get(), systemModuleCore2.get() })
        if (module != nullptr)
            modules.add (module);

    return modules;
}

void XSchematicContainer::xupdatePhysicalIOCardIOBufferPosition()
{
    for (auto* child : XgetChildren())
        if (auto* card = dynamic_cast<XDSPPhysicalIOCardBase*> (child))
            card->XsetIOBufferBaseOfKind();
}

//==============================================================================
// Compile

bool XSchematicContainer::XcompileSchematic (XBaseDevice* device, XDSPQueltaNetlist* netlist, XDSPQueltaPreset* presets,
                                             XDSPQuelta3rdPartyControlConfig* thirdPartyConfig, QueltaResultStatus& status,
                                             juce::String& message)
{
    XSchematicCompileRun run (device, dspType);

    if (! run.XisActive())
    {
        xinternalError ("SCH0004", status, message);
        return false;
    }

    xupdatePhysicalIOCardIOBufferPosition();

    if (netlist == nullptr)
    {
        xlogError ("XSchematicContainer::XcompileSchematic: Null device or netlist passed in. Abort!");
        xinternalError ("SCH0003", status, message);
        return false;
    }

    if (! xpreCompileSchematic (device, run, true, status, message))
        return false;

    // The parameter, preset and 3rd-party passes go by component ID; equal IDs keep their order.
    run.sortedModules = run.sequence;
    std::stable_sort (run.sortedModules.begin(), run.sortedModules.end(),
                      [] (XDSPCompilableComponent* a, XDSPCompilableComponent* b) { return a->componentID < b->componentID; });

    if (! xgenerateSchematicNetlist (run, netlist, status, message))
        return false;

    if (! xgeneratePresetData (run, presets, status, message))
        return false;

    if (! xgenerate3rdPartyConfigData (run, thirdPartyConfig, status, message))
        return false;

    netlist->XupdateNetlistSize();
    netlist->XgenerateHash();

    XSystemSetting::XensureInitialized();

    if (XSystemSetting::C_Singleton.LOG_DSP_DEBUG)
        xwriteDebugFiles (*netlist);

    return true;
}

bool XSchematicContainer::xgeneratePresetData (XSchematicCompileRun& run, XDSPQueltaPreset* presets, QueltaResultStatus& status,
                                               juce::String& message)
{
    XProjectContainer* project = nullptr;

    for (auto* walk = parent; walk != nullptr && project == nullptr; walk = walk->parent)
        project = dynamic_cast<XProjectContainer*> (walk->XgetAsProject());

    if (project == nullptr || project->XgetPresetContainer() == nullptr)
        return true;

    const int count = dspType == QueltaDSPTypeVirentol ? C_virentolPresetCount : C_presetCount;
    const auto fixed = xgetFixedModulesInCompileOrder();

    for (int p = 0; p < count; ++p)
    {
        auto* preset = project->XgetPresetContainer()->XgetProjectPreset ((juce::uint16) p);

        if (preset == nullptr || preset->name.isEmpty())
            continue;

        const char* failure = nullptr;

        for (auto* module : fixed)
            if (failure == nullptr && ! module->XwritePresetData ((juce::uint16) p, presets))
                failure = "XSchematicContainer::xgeneratePresetData: Error generating system module preset";

        for (auto* module : run.sortedModules)
            if (failure == nullptr && ! module->XwritePresetData ((juce::uint16) p, presets))
                failure = "XSchematicContainer::xgeneratePresetData: Error generating DSP  module preset";

        if (failure != nullptr)
        {
            xlogError (failure);
            message << XLiteral::XgetText (C_presetErrorText);
            status = QueltaResultStatusError;
            return false;
        }
    }

    return true;
}

bool XSchematicContainer::xgenerate3rdPartyConfigData (XSchematicCompileRun& run, XDSPQuelta3rdPartyControlConfig* config,
                                                       QueltaResultStatus& status, juce::String& message)
{
    const char* failure = nullptr;

    for (auto* module : xgetFixedModulesInCompileOrder())
        if (failure == nullptr && ! module->Xwrite3rdPartyControlConfigData (config))
            failure = "XSchematicContainer::xgenerate3rdPartyConfigData: Error generating system module config";

    for (auto* module : run.sortedModules)
        if (failure == nullptr && ! module->Xwrite3rdPartyControlConfigData (config))
            failure = "XSchematicContainer::xgenerate3rdPartyConfigData: Error generating DSP  module config";

    if (failure == nullptr)
        return true;

    xlogError (failure);
    message << XLiteral::XgetText (C_thirdPartyErrorText);
    status = QueltaResultStatusError;
    return false;
}

void XSchematicContainer::xwriteDebugFiles (XDSPQueltaNetlist& netlist)
{
    const auto cores = juce::jmin (numDSPCores, netlist.numOfCores, C_maxCompiledCores);
    const auto blockSize = netlist.xgetBlockSize();

    for (juce::uint32 core = 0; core < cores; ++core)
    {
        if (netlist.coreHeader[core] == nullptr)
            continue;

        auto file = XSystemSetting::XgetApplicationDataFolder().getChildFile ("DSP_debug_" + juce::String (core) + ".txt");

        if (file.isDirectory())
            continue;

        file.deleteFile();

        juce::String text;
        text.preallocateBytes ((size_t) blockSize * 3);
        const auto* bytes = netlist.coreHeader[core];

        for (juce::uint32 i = 0; i + 3 < blockSize; i += 4)
            text << juce::String::formatted ("0x%02x%02x%02x%02x,\n", bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]);

        if (! file.replaceWithText (text, false, false, "\n"))
            xlogError ("XSchematicContainer::XcompileSchematic: Error writing " + file.getFileName());
    }

    netlist.XdumpParamSection();
}

//==============================================================================
// Pre-compile

void XSchematicContainer::xsequenceModules (XSchematicCompileRun& run, const juce::Array<XDSPCompilableComponent*>& modules)
{
    // Each pass of the sequencing visits every module at one level and appends those of that
    // level, in container order. The modules are bucketed by level first, so a long chain costs
    // one visit per module and level it joins rather than one per module and level.
    const int count = run.moduleCount;

    if (count == 0)
        return;

    std::vector<juce::Array<XDSPCompilableComponent*>> buckets ((size_t) count + 1);

    for (auto* module : modules)
    {
        const bool feedback = dynamic_cast<XDSPFeedbackModuleComponent*> (module) != nullptr;

        if (module->hopLevel == 1 || feedback)
            buckets[1].add (module);

        if (module->hopLevel > 1 && module->hopLevel <= count)
            buckets[(size_t) module->hopLevel].add (module);
    }

    int added = 0;

    for (int level = 1;; )
    {
        for (auto* module : buckets[(size_t) level])
            module->XfillInSequenceArray (level, run.sequence, added, run.nextAudioID, run.nextLogicID);

        if (level >= count)
            break;

        ++level;

        if (added >= count)
            break;
    }

    run.addedCount = added;
}

bool XSchematicContainer::xpreCompileSchematic (XBaseDevice* device, XSchematicCompileRun& run, bool checkLimits,
                                                QueltaResultStatus& status, juce::String& message, bool checkPhantomPower)
{
    run.initialAudioID = run.nextAudioID;
    run.initialLogicID = run.nextLogicID;

    if (device == nullptr)
    {
        xlogError ("XSchematicContainer::xpreCompileSchematic: Null device passed in. Abort!");
        xinternalError ("SCH0001", status, message);
        return false;
    }

    // Only the two families have allocators and images, and no processor has more than two cores.
    if ((dspType != QueltaDSPTypeVirentol && dspType != QueltaDSPTypeDevozi) || numDSPCores > C_maxCompiledCores)
    {
        xlogError ("XSchematicContainer::xpreCompileSchematic: DSP type " + juce::String (dspType) + " with "
                   + juce::String (numDSPCores) + " cores cannot be compiled. Abort!");
        xinternalError ("SCH0009", status, message);
        return false;
    }

    const auto modules = xgetCompilableChildren();

    // The counts of a compile are 16-bit (a feedback module counts twice); no processor runs a
    // design of even a tenth of this many modules.
    if (modules.size() > C_maxCompiledModules)
    {
        xlogError ("XSchematicContainer::xpreCompileSchematic: " + juce::String (modules.size()) + " modules. Abort!");
        message << XLiteral::XgetText (C_designTooLargeText) << "\n";
        status = QueltaResultStatusError;
        return false;
    }

    run.moduleCount = 0;
    run.ioPinCount = 0;
    bool initialised = true;

    for (auto* module : modules)
        initialised = module->XcompileInitialization (run.moduleCount, run.ioPinCount) && initialised;

    if (! initialised)
    {
        xlogError ("XSchematicContainer::xpreCompileSchematic: Module initialisation failed");
        xinternalError ("SCH0002", status, message);
        return false;
    }

    // Levelling starts at the sources and at every module none of whose inputs is wired.
    for (auto* module : modules)
    {
        bool anyConnected = false;

        for (int i = 0; i < module->numInPoints && ! anyConnected; ++i)
            if (auto* point = module->XgetInputPoint (i))
                anyConnected = point->connected;

        if (module->XisSource() || ! anyConnected)
            module->XcompileObject();
    }

    for (auto* module : modules)
        if (module->XisFeedback() || module->XisOutput())
            module->hopLevel = run.moduleCount;

    run.addedCount = 0;
    xsequenceModules (run, modules);

    if (run.audioIO + run.networkIO >= run.nextAudioID)
        run.nextAudioID = (juce::uint16) (run.audioIO + run.networkIO + 1);

    if (run.logicIO + run.controlIO + run.triggerIO >= run.nextLogicID)
        run.nextLogicID = (juce::uint16) (run.logicIO + run.controlIO + run.triggerIO + 1);

    if (run.addedCount != run.moduleCount || run.sequence.size() != run.moduleCount)
    {
        xlogError ("XSchematicContainer::xpreCompileSchematic: Invalid Sequence!");
        xinternalError ("SCH0002", status, message);
        return false;
    }

    const bool virentol = dspType == QueltaDSPTypeVirentol;

    if (cpuModule != nullptr)
        cpuModule->compileWorkingID = virentol ? C_virentolCPUID : C_devoziCPUID;

    if (systemModule != nullptr)
        systemModule->compileWorkingID = virentol ? C_virentolSystemID : C_devoziSystemID;

    if (systemModuleCore2 != nullptr && ! virentol)
        systemModuleCore2->compileWorkingID = C_devoziSystemCore2ID;

    if (hardwareModule != nullptr)
        hardwareModule->compileWorkingID = virentol ? C_virentolHardwareID : C_devoziHardwareID;

    audioIOBuffers = virentol ? run.nextAudioID + 1 : run.nextAudioID - 4095;
    logicIOBuffers = virentol ? run.nextLogicID + 1 : run.nextLogicID - 4095;
    resourcesDirty = true;

    xassignCores (run, message);

    resourcesDirty = false;
    figuresSplitOverCores = true;
    run.multiCore = false;
    run.audioHighWater = run.nextAudioID;
    run.logicHighWater = run.nextLogicID;

    if (numDSPCores > 1)
    {
        run.multiCore = true;
        auto audioCounter = run.initialAudioID;
        auto logicCounter = run.initialLogicID;

        for (auto* module : run.sequence)
            module->XreMapInterCoreIOBuffers (run.audioMap, audioCounter, run.logicMap, logicCounter);

        run.audioHighWater = (juce::uint16) (audioCounter - 1);
        run.logicHighWater = (juce::uint16) (logicCounter - 1);

        for (auto* module : run.sequence)
            module->XreMapOtherIOBuffers (run.audioMap, audioCounter, run.logicMap, logicCounter);

        xaddInterCoreLoad (run);
    }

    if (checkLimits && ! xcheckDesignLimits (! run.sequence.isEmpty(), status, message))
        return false;

    if (run.perCoreLimitExceeded)
    {
        status = QueltaResultStatusError;
        return false;
    }

    if (checkPhantomPower)
        xcheckPhantomPower (device, status);

    return true;
}

//==============================================================================
// Dry run

bool XSchematicContainer::XvalidateSchematic (XBaseDevice* device, QueltaResultStatus& status, juce::String& message)
{
    XSchematicCompileRun run (device, dspType);

    if (! run.XisActive())
    {
        xinternalError ("SCH0004", status, message);
        return false;
    }

    xupdatePhysicalIOCardIOBufferPosition();
    return xpreCompileSchematic (device, run, false, status, message);
}
