#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/dsp/points/XCompilableLink.h"
#include "model/dsp/points/XDSPPhysicalIO.h"
#include "model/dsp/thirdparty/XDSP3rdPartyControlList.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/compiler/XDeviceImageBytes.h"
#include "model/compiler/XDSPDevozi3rdPartyControlConfig.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/compiler/XDSPDevoziPreset.h"
#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"
#include "model/compiler/XDSPVirentolNetlist.h"
#include "model/compiler/XDSPVirentolPreset.h"
#include "model/core/connectivity/XLink.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

#include <cmath>

// What a DSP module writes into the device images during a schematic compile. The schematic's
// compile (XSchematicContainerCompile.cpp) decides the order; the image classes own the buffers.

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    bool xisLogicOrControl (QueltaIOType type) noexcept
    {
        return type == QueltaIOTypeLocalLogic || type == QueltaIOTypeLocalControl;
    }

    constexpr juce::uint16 C_logicBit = 0x8000;
    constexpr QueltaIOType C_recordTypes[] = { QueltaIOTypeLocalAudio, QueltaIOTypeLocalLogic, QueltaIOTypeLocalControl };

    // Devozi network IO modules address the network points directly.
    constexpr juce::uint16 C_networkAudioLogicBase = 64;
    constexpr juce::uint16 C_networkControlBase = 320;

    constexpr juce::uint32 C_devoziParameterLimit = 16384;
    constexpr juce::uint32 C_devoziMeterLimit = 2048;
    constexpr juce::uint32 C_virentolParameterLimit = 4094;
    constexpr juce::uint32 C_virentolMeterLimit = 1024;

    constexpr int C_virentolRecordSize = 64;
    constexpr int C_devoziRecordSize = 112;     // bytes 112 to 127 of a Devozi record are left as they are
    constexpr int C_configNameSize = 33;
    constexpr int C_devoziTargetSize = 64;

    bool xisMeterType (juce::uint8 moduleType) noexcept   { return moduleType == 1 || moduleType == 5 || moduleType == 9; }

    const juce::var* xfindValue (const XModulePreset* values, int key)
    {
        if (values == nullptr)
            return nullptr;

        auto* found = values->XgetValue (key);
        return found != nullptr ? &found->value : nullptr;
    }
}

//==============================================================================
// Compile initialisation and counting

bool XDSPCompilableComponent::XcompileInitialization (juce::uint16& moduleCount, juce::uint16& ioPinCount)
{
    moduleDefinition = XgetDSPModuleDefinition();

    if (moduleDefinition == nullptr)
    {
        xlogError ("XDSPCompilableComponent::XcompileInitialization: Connot obtain module definition!");
        return false;
    }

    const int a = numInPoints > 0 ? numInPoints : numOutPoints;
    const int b = numOutPoints > 0 ? numOutPoints : numInPoints;
    ioPinAmount = a + b + 1;
    moduleCount = (juce::uint16) (moduleCount + 1);
    ioPinCount = (juce::uint16) (ioPinCount + ioPinAmount);

    hopLevel = -1;
    largestInputHop = 0;
    inputHopKnown = compiled = readyForAssignment = outputsReleased = false;
    hasNoInputs = false;

    for (auto& counter : compileCounters)
        counter = 0;

    bool result = true;

    auto initialisePoints = [&result] (juce::OwnedArray<XIO>& points, int declared, const char* sizeText)
    {
        if (declared <= 0)
            return;

        if (points.size() != declared)
            xlogError (juce::String ("XDSPCompilableComponent::XcompileInitialization: ") + sizeText);

        for (auto* point : points)
        {
            auto* compilable = dynamic_cast<XCompilableIO*> (point);

            if (compilable == nullptr)
                continue;

            compilable->hopCount = -1;
            compilable->ioBufferID = 0xFFFF;
            compilable->released = true;
            compilable->destinationsCompiled = false;

            auto consume = [&result] (XComponent* link)
            {
                if (auto* compilableLink = dynamic_cast<XCompilableLink*> (link))
                {
                    compilableLink->consumed = true;
                    return;
                }

                xlogError ("XCompilableIO::XcompileInitialization: Error initialize link object");
                result = false;
            };

            for (auto* link : compilable->outputLinks)
                consume (link);

            for (auto* link : compilable->inOutSourceLinks)
                consume (link);
        }
    };

    initialisePoints (inputPoints, numInPoints, "Input point array size invalid");
    initialisePoints (outputPoints, numOutPoints, "Output point array size invalid");
    hasNoInputs = numInPoints == 0;
    return result;
}

bool XDSPCompilableComponent::XupdateModuleCountAndIOPin (juce::uint16* moduleCounts, juce::uint16* ioPinCounts)
{
    if (juce::isPositiveAndBelow (coreNumber, C_maxCores))
    {
        moduleCounts[coreNumber] = (juce::uint16) (moduleCounts[coreNumber] + 1);
        ioPinCounts[coreNumber] = (juce::uint16) (ioPinCounts[coreNumber] + ioPinAmount);
    }
    else
    {
        xlogError ("XDSPCompilableComponent::XupdateModuleCountAndIOPin: Invalid core number :" + juce::String (coreNumber));
    }

    return true;
}

void XDSPCompilableComponent::XfillInSequenceArray (int level, juce::Array<XDSPCompilableComponent*>& sequence, int& added,
                                                    juce::uint16& audioMax, juce::uint16& logicMax)
{
    if (level != hopLevel)
        return;

    ++added;
    readyForAssignment = true;
    sequence.add (this);
    XassignIOBuffer (level, audioMax, logicMax);
}

//==============================================================================
// Program record

juce::uint16 XDSPCompilableComponent::xbufferWord (QueltaIOType type, juce::uint16 id, bool remap,
                                                   const XIOBufferReMap& audioMap, const XIOBufferReMap& logicMap)
{
    const bool logic = xisLogicOrControl (type);

    if (remap && id >= C_firstCrossCoreID)
    {
        const auto& table = logic ? logicMap : audioMap;
        const auto found = table.find (id);

        if (found == table.end())
            return logic ? C_logicBit : 0;

        id = found->second;
    }

    return logic ? (juce::uint16) (id | C_logicBit) : id;
}

juce::uint16 XDSPCompilableComponent::xfinishRecord (XDSPQueltaNetlist& netlist, juce::uint32 core)
{
    if (netlist.XgetNetlistPos (core) % 4 != 0)
        netlist.XwriteBinaryDataArray (core, 0);

    return netlist.XgetNetlistPos (core);
}

juce::uint16 XDSPCompilableComponent::XwriteNetlistData (XDSPQueltaNetlist* netlist, bool remap, const XIOBufferReMap& audioMap,
                                                         const XIOBufferReMap& logicMap)
{
    if (netlist == nullptr)
    {
        xlogError ("XDSPCompilableComponent::XwriteNetlistData: null netlist parameter");
        return 0;
    }

    auto* d = moduleDefinition != nullptr ? moduleDefinition : XgetDSPModuleDefinition();

    if (d == nullptr)
    {
        xlogError ("XDSPCompilableComponent::XwriteNetlistData: Connot obtain module definition!");
        return 0;
    }

    const auto core = (juce::uint32) juce::jmax (0, coreNumber);
    const bool physical = d->physicalIO;

    netlist->XwriteBinaryDataArray (core, (juce::uint16) (d->definitionID & 0xFFFF));
    netlist->XwriteBinaryDataArray (core, (juce::uint16) (d->signalSource && physical ? numOutPoints : numInPoints));
    netlist->XwriteBinaryDataArray (core, (juce::uint16) (d->signalOutput && physical ? numInPoints : numOutPoints));
    netlist->XwriteBinaryDataArray (core, (juce::uint16) bandCount);

    int inputIndex = 0;
    int outputIndex = 0;

    for (int g = 0; g < XConnectivityObjectDefinition::C_numGroups; ++g)
    {
        const int repeats = g == 1 ? numInGroups : g == 2 ? numOutGroups : 1;

        if (repeats <= 0 || ! d->XisGroupUsed (g))
            continue;

        const bool physicalGroup = physical && g == 1;

        for (int j = 0; j < repeats; ++j)
        {
            for (auto t : C_recordTypes)
            {
                const int count = d->XgetPointCount (g, (int) t, QueltaIOBehaviorInput);

                for (int n = 0; n < count; ++n)
                {
                    auto* point = dynamic_cast<XCompilableIO*> (inputPoints[inputIndex]);

                    if (point != nullptr && point->pointType == t)
                        netlist->XwriteBinaryDataArray (core, xbufferWord (t, point->ioBufferID, remap, audioMap, logicMap));
                    else
                        xlogError ("XDSPCompilableComponent::XwriteNetlistData: unmatch Input point type:" + juce::String ((int) t));

                    if (physicalGroup)
                        xwritePhysicalWord (*netlist, t, true, inputIndex, j);

                    ++inputIndex;
                }
            }

            for (auto t : C_recordTypes)
            {
                const int count = d->XgetPointCount (g, (int) t, QueltaIOBehaviorOutput);

                for (int n = 0; n < count; ++n)
                {
                    if (physicalGroup)
                        xwritePhysicalWord (*netlist, t, false, outputIndex, j);

                    auto* point = dynamic_cast<XCompilableIO*> (outputPoints[outputIndex]);

                    if (point != nullptr && point->pointType == t)
                        netlist->XwriteBinaryDataArray (core, xbufferWord (t, point->ioBufferID, remap, audioMap, logicMap));
                    else
                        xlogError ("XDSPCompilableComponent::XwriteNetlistData: unmatch Output point type:" + juce::String ((int) t));

                    ++outputIndex;
                }
            }
        }
    }

    return xfinishRecord (*netlist, core);
}

juce::uint16 XDSPCompilableComponent::xgetCardBuffer (bool inputSide, int index, QueltaIOType type)
{
    // The paired hardware point sits on the other side at the same index.
    auto* paired = inputSide ? outputPoints[index] : inputPoints[index];
    auto* physicalPoint = dynamic_cast<XDSPPhysicalIO*> (paired);

    if (physicalPoint == nullptr || ! physicalPoint->connected)
        return 0xFFFF;

    XLink* link = nullptr;
    XConnectivityComponent* far = nullptr;
    int farIndex = 0;

    if (inputSide && physicalPoint->direction == QueltaIOBehaviorOutput)
    {
        link = dynamic_cast<XLink*> (physicalPoint->outputLinks.getFirst());

        if (link != nullptr)
        {
            far = link->destComponent;
            farIndex = link->destIndex;
        }
    }
    else if (! inputSide && physicalPoint->direction == QueltaIOBehaviorInput)
    {
        link = dynamic_cast<XLink*> (physicalPoint->inputLink);

        if (link != nullptr)
        {
            far = link->sourceComponent;
            farIndex = link->sourceIndex;
        }
    }

    if (dynamic_cast<XCompilableLink*> (link) == nullptr)
        return 0xFFFF;

    auto* card = dynamic_cast<XDSPPhysicalIOCardBase*> (far);

    if (card == nullptr)
        return 0xFFFF;

    juce::ignoreUnused (type);
    return card->XgetIOBufferForPhysicalPoint (farIndex);
}

void XDSPCompilableComponent::xwritePhysicalWord (XDSPQueltaNetlist& netlist, QueltaIOType type, bool inputSide, int index,
                                                  int repetition)
{
    const auto core = (juce::uint32) juce::jmax (0, coreNumber);
    const bool logic = xisLogicOrControl (type);

    if (dspType == QueltaDSPTypeVirentol)
    {
        juce::uint16 word = 0xFFFF;

        if (! logic)
        {
            auto* audio = C_audioIOBufferSequencePtr;

            if (audio == nullptr)
            {
                xlogError ("XDSPCompilableComponent::XwriteNetlistData: No IO-buffer allocator; no compile is running");
                return;
            }

            const bool network = moduleDefinition != nullptr && moduleDefinition->networkIO;
            word = inputSide ? (network ? audio->XgetNextNetworkOutputID() : audio->XgetNextAnalogOutputID())
                             : (network ? audio->XgetNextNetworkInputID() : audio->XgetNextAnalogInputID());
        }
        else
        {
            auto* logicAllocator = C_logicIOBufferSequencePtr;

            if (logicAllocator == nullptr)
            {
                xlogError ("XDSPCompilableComponent::XwriteNetlistData: No IO-buffer allocator; no compile is running");
                return;
            }

            word = (juce::uint16) ((inputSide ? logicAllocator->XgetNextLogicOutputID() : logicAllocator->XgetNextLogicInputID())
                                   | C_logicBit);
        }

        netlist.XwriteBinaryDataArray (core, word);
        return;
    }

    if (dspType == QueltaDSPTypeDevozi)
    {
        if (moduleDefinition != nullptr && moduleDefinition->pavoNetworkIO)
        {
            const auto base = type == QueltaIOTypeLocalControl ? C_networkControlBase : C_networkAudioLogicBase;
            netlist.XwriteBinaryDataArray (core, (juce::uint16) (repetition + base));
            return;
        }

        auto buffer = xgetCardBuffer (inputSide, index, type);

        if (buffer == 0xFFFF)
        {
            // No card behind the point: the reserved buffers stand in (the second for the input
            // side, the first for the output side).
            XIOBufferIDAllocator* allocator = logic ? (XIOBufferIDAllocator*) C_logicIOBufferSequencePtr
                                                    : (XIOBufferIDAllocator*) C_audioIOBufferSequencePtr;

            if (allocator == nullptr)
            {
                xlogError ("XDSPCompilableComponent::XwriteNetlistData: No IO-buffer allocator; no compile is running");
                return;
            }

            buffer = inputSide ? allocator->XgetEmptyOutputIOBufferID() : allocator->XgetEmptyInputIOBufferID();
        }

        netlist.XwriteBinaryDataArray (core, logic ? (juce::uint16) (buffer | C_logicBit) : buffer);
        return;
    }

    xlogError ("XDSPCompilableComponent::XwriteNetlistData: Invalid DSP device Type:" + juce::String (dspType));
}

//==============================================================================
// Cross-core re-mapping

bool XDSPCompilableComponent::xenterReMap (QueltaIOType type, juce::uint16 id, XIOBufferReMap& audioMap, juce::uint16& nextAudio,
                                           XIOBufferReMap& logicMap, juce::uint16& nextLogic)
{
    if (type == QueltaIOTypeLocalAudio)
    {
        if (audioMap.emplace (id, nextAudio).second)
            ++nextAudio;

        return true;
    }

    if (xisLogicOrControl (type))
    {
        if (logicMap.emplace (id, nextLogic).second)
            ++nextLogic;

        return true;
    }

    xlogError ("XDSPCompilableComponent::XreMapInterCoreIOBuffers: Invalid point type!");
    return false;
}

void XDSPCompilableComponent::XreMapInterCoreIOBuffers (XIOBufferReMap& audioMap, juce::uint16& nextAudio,
                                                        XIOBufferReMap& logicMap, juce::uint16& nextLogic)
{
    for (int i = 0; i < xwalkLimit (numOutPoints, outputPoints); ++i)
    {
        auto* point = dynamic_cast<XCompilableIO*> (outputPoints.getUnchecked (i));

        if (point == nullptr || ! point->connected)
            continue;

        if (point->direction != QueltaIOBehaviorOutput)
        {
            xlogError ("XCompilableIO::XisConnectedToDifferentCore: Invalid IO point behaviour!");
            continue;
        }

        bool crosses = false;

        for (auto* item : point->outputLinks)
        {
            auto* link = dynamic_cast<XCompilableLink*> (item);

            if (link == nullptr)
                continue;

            // A link to nothing compilable counts as leading to core 0.
            auto* destination = XCompilableIO::XgetLinkDestinationModule (link);
            const int destinationCore = destination != nullptr ? destination->XgetCoreNumber() : 0;

            if (destinationCore != coreNumber)
            {
                crosses = true;
                break;
            }
        }

        if (crosses)
            xenterReMap (point->pointType, point->ioBufferID, audioMap, nextAudio, logicMap, nextLogic);
    }
}

void XDSPCompilableComponent::XreMapOtherIOBuffers (XIOBufferReMap& audioMap, juce::uint16& nextAudio,
                                                    XIOBufferReMap& logicMap, juce::uint16& nextLogic)
{
    for (int i = 0; i < xwalkLimit (numOutPoints, outputPoints); ++i)
        if (auto* point = dynamic_cast<XCompilableIO*> (outputPoints.getUnchecked (i)); point != nullptr && point->connected)
            xenterReMap (point->pointType, point->ioBufferID, audioMap, nextAudio, logicMap, nextLogic);
}

//==============================================================================
// Parameter entries, presets and 3rd-party records

juce::uint32 XDSPCompilableComponent::XgetParameterLimit (int type) noexcept
{
    return type == QueltaDSPTypeDevozi ? C_devoziParameterLimit : C_virentolParameterLimit;
}

juce::uint32 XDSPCompilableComponent::XgetMeterLimit (int type) noexcept
{
    return type == QueltaDSPTypeDevozi ? C_devoziMeterLimit : C_virentolMeterLimit;
}

int XDSPCompilableComponent::xgetParameterChannelCount()
{
    const int channels = numInGroups >= 2 ? numInGroups : 1;

    if (dspType == QueltaDSPTypeDevozi)
        return channels;

    if (dspType != QueltaDSPTypeVirentol)
        return 0;

    const int physicalIn = XgetPhysicalInputConnection();

    if (physicalIn != numInPoints && physicalIn > 0)
        return physicalIn;

    const int physicalOut = XgetPhysicalOutputConnection();

    if (physicalOut != numOutPoints && physicalOut > 0)
        return physicalOut;

    return channels;
}

int XDSPCompilableComponent::xgetParameterAuxCount() const noexcept
{
    if (numOutGroups > 0)
        return numOutGroups;

    return bandCount >= 2 ? bandCount : 1;
}

bool XDSPCompilableComponent::xforEachSelectedEntry (bool presetPass,
                                                     const std::function<bool (juce::uint8, juce::uint8, juce::uint8, XDSPParameterDefinition&)>& visit,
                                                     const char* missingText)
{
    auto* d = moduleDefinition;

    // Counts from a file are clamped on load; the channel and aux bytes stay 8-bit here.
    const int channels = juce::jmin (xgetParameterChannelCount(), 255);
    const int auxes = juce::jmin (xgetParameterAuxCount(), 256);

    if (d->parameterNumbers.isEmpty())
        return true;

    for (int c = 0; c <= channels; ++c)
    {
        const bool moduleWide = c == channels;

        for (int a = 0; a < auxes; ++a)
        {
            for (auto number : d->parameterNumbers)
            {
                auto* parameter = dynamic_cast<XDSPParameterDefinition*> (d->XgetParameter (number));

                if (parameter == nullptr)
                {
                    xlogError (juce::String (missingText) + juce::String ((int) number));
                    continue;
                }

                if (parameter->notACurrentValue || (presetPass && parameter->noPreset))
                    continue;

                if (! presetPass)
                {
                    if (parameter->micPreamplifier && c >= micPreampChannels)
                        continue;

                    if (parameter->hardwareLogicOutput && c >= hardwareLogicOutputChannels)
                        continue;

                    if (parameter->usbControl && (c % 2 != 0 || c >= micPreampChannels))
                        continue;
                }

                juce::uint8 channelByte = 0;

                switch (parameter->duplicatePolicy)
                {
                    case XParameterDefinition::policyModule:       if (! moduleWide || a != 0) continue; channelByte = 0xFF; break;
                    case XParameterDefinition::policyChannel:      if (moduleWide || a != 0) continue; channelByte = (juce::uint8) c; break;
                    case XParameterDefinition::policyAux:          if (! moduleWide) continue; channelByte = 0xFF; break;
                    case XParameterDefinition::policyAuxChannel0:  if (! moduleWide) continue; channelByte = 0; break;
                    case XParameterDefinition::policyChannelAux:   if (moduleWide) continue; channelByte = (juce::uint8) c; break;
                    default: continue;
                }

                if (! visit (channelByte, (juce::uint8) a, (juce::uint8) number, *parameter))
                    return false;
            }
        }
    }

    return true;
}

juce::var XDSPCompilableComponent::xgetEntryValue (const XModulePreset* values, juce::uint8 moduleType, juce::uint8 channel,
                                                   juce::uint8 aux, juce::uint8 parameter, const juce::var& fallback) const
{
    if (auto* found = xfindValue (values, XModuleValue::XpackKey (moduleType, channel, aux, parameter)))
        return *found;

    return fallback;
}

bool XDSPCompilableComponent::xwriteVirentolParameter (XDSPQueltaNetlist& netlist, juce::uint8 moduleType, juce::uint8 channel,
                                                       juce::uint8 aux, juce::uint8 parameter, const juce::var& value)
{
    auto* virentol = dynamic_cast<XDSPVirentolNetlist*> (&netlist);

    if (virentol == nullptr || virentol->moduleNumberSection == nullptr)
    {
        xlogError ("XDSPCompilableComponent::XwriteNetlistParam: Cannot determine what netlist to write to");
        return false;
    }

    auto& v = *virentol;
    const auto limit = (juce::uint16) XDSPVirentolNetlist::C_numOfParamIndex;

    if (v.moduleNumberCount >= limit || v.modTypeCount >= limit || v.channelNumberCount >= limit
        || v.auxNumberCount >= limit || v.paramNumberCount >= limit || v.defaultValueCount >= limit)
        return false;

    XDeviceImageBytes::XwriteBigEndian (v.moduleNumberSection + 2 * v.moduleNumberCount++, 2, componentID);
    v.modTypeSection[v.modTypeCount++] = moduleType;
    XDeviceImageBytes::XwriteBigEndian (v.channelNumberSection + 2 * v.channelNumberCount++, 2, channel);
    XDeviceImageBytes::XwriteBigEndian (v.auxNumberSection + 2 * v.auxNumberCount++, 2, aux);
    XDeviceImageBytes::XwriteBigEndian (v.paramNumberSection + 2 * v.paramNumberCount++, 2, parameter);
    XDeviceImageBytes::XwriteBigEndian (v.defaultValueSection + 4 * v.defaultValueCount++, 4, (juce::uint32) XModuleValue::XgetIntValueOf (value));
    return true;
}

bool XDSPCompilableComponent::xwriteDevoziParameter (XDSPQueltaNetlist& netlist, XDSPQueltaParameterID& identity,
                                                     const XDSPParameterDefinition& parameter, const juce::var& value)
{
    auto* devozi = dynamic_cast<XDSPDevoziNetlist*> (&netlist);

    if (devozi == nullptr || devozi->parameterSection == nullptr)
    {
        xlogError ("XDSPCompilableComponent::XwriteNetlistParam: Cannot determine what netlist to write to");
        return false;
    }

    if (parameter.valueType == QueltaValueDataTypeInteger)
    {
        identity.XsetDevoziProcessType (XDevoziProcessTypeDSP);
        identity.XregenerateProxyKey();
        const auto& target = identity.XgetControlString();
        const auto text = juce::String (XModuleValue::XgetIntValueOf (value));
        int position = (int) devozi->parameterWritePosition;

        if (! XUtility::XaddNextNumericSegmentToBuffer (devozi->parameterSection, (int) devozi->XgetParameterSectionCapacity(), position,
                                                        (const juce::uint8*) target.toRawUTF8(), (int) target.getNumBytesAsUTF8(),
                                                        (const juce::uint8*) text.toRawUTF8(), (int) text.getNumBytesAsUTF8()))
            return false;

        devozi->parameterWritePosition = (juce::uint32) position;
        devozi->netlistSize = devozi->programAreaSize + XDSPDevoziNetlist::C_parameterSectionOffset + devozi->parameterWritePosition;
        return true;
    }

    identity.XsetDevoziProcessType (parameter.valueType == QueltaValueDataTypeBinary ? XDevoziProcessTypeDSPBinary
                                                                                     : XDevoziProcessTypeDSP);
    identity.XregenerateProxyKey();

    auto text = XUtility::XconvertVarDataValueToString (value, (QueltaValueDataType) parameter.valueType);

    if (text.isEmpty())
        text = " ";

    return devozi->XwriteParameterTarget (identity.XgetControlString(), text);
}

bool XDSPCompilableComponent::xwriteModuleTables (XDSPQueltaNetlist& netlist)
{
    if (netlist.numOfCores == 0)
        return true;

    const auto capacity = netlist.numOfCores * netlist.maxNumOfModulePerCore;

    if (netlist.permIDSection == nullptr || netlist.dynamicIDSection == nullptr
        || netlist.permIDCount >= capacity || netlist.dynamicIDCount >= capacity)
    {
        xlogError ("XDSPCompilableComponent::XwriteNetlistParam: Cannot write module ID or name. Netlist build failed");
        return false;
    }

    XDeviceImageBytes::XwriteBigEndian (netlist.permIDSection + 2 * netlist.permIDCount++, 2, componentID);
    XDeviceImageBytes::XwriteBigEndian (netlist.dynamicIDSection + 2 * netlist.dynamicIDCount++, 2, compileWorkingID);

    if (dspType != QueltaDSPTypeVirentol)
        return true;

    auto* virentol = dynamic_cast<XDSPVirentolNetlist*> (&netlist);

    if (virentol == nullptr || virentol->moduleNameSection == nullptr
        || virentol->moduleNameOffset >= XDSPVirentolNetlist::C_maxModuleNameOffset + 1)
    {
        xlogError ("XDSPCompilableComponent::XwriteNetlistParam: Cannot write module ID or name. Netlist build failed");
        return false;
    }

    XUtility::XfillCharArrayWithString ((char*) virentol->moduleNameSection + virentol->moduleNameOffset,
                                        XDSPVirentolNetlist::C_moduleNameFieldSize, moduleDefinition->name);
    virentol->moduleNameOffset = (juce::uint16) (virentol->moduleNameOffset + XDSPVirentolNetlist::C_moduleNameFieldSize);
    return true;
}

bool XDSPCompilableComponent::XwriteNetlistParam (juce::uint32& parameterCount, juce::uint32& meterCount, XDSPQueltaNetlist* netlist)
{
    if (moduleDefinition == nullptr)
        moduleDefinition = XgetDSPModuleDefinition();

    if (moduleDefinition == nullptr || netlist == nullptr)
    {
        xlogError ("XDSPCompilableComponent::XwriteNetlistParam: Cannot obtain Module Definition. Netlist build failed");
        return false;
    }

    if (dspType != QueltaDSPTypeVirentol && dspType != QueltaDSPTypeDevozi)
    {
        xlogError ("XDSPCompilableComponent::XwriteNetlistParam: Cannot determine what netlist to write to");
        return false;
    }

    const auto parameterLimit = XgetParameterLimit (dspType);
    const auto meterLimit = XgetMeterLimit (dspType);

    XDSPQueltaParameterID identity;
    identity.XsetDSPType (QueltaDSPTypeDevozi);
    identity.XsetModulePermID (componentID);
    identity.XsetModuleDefinitionName (moduleDefinition->name);

    const bool written = xforEachSelectedEntry (false, [&] (juce::uint8 channel, juce::uint8 aux, juce::uint8 number, XDSPParameterDefinition& parameter)
    {
        if (parameterCount++ > parameterLimit)
            return false;

        const auto moduleType = (juce::uint8) parameter.moduleType;
        const auto value = xgetEntryValue (currentValues.get(), moduleType, channel, aux, number, parameter.defaultValue);

        if (dspType == QueltaDSPTypeVirentol)
        {
            if (! xwriteVirentolParameter (*netlist, moduleType, channel, aux, number, value))
                return false;
        }
        else
        {
            identity.XsetDSPModType (moduleType);
            identity.XsetDSPChannelID (channel);
            identity.XsetDSPAuxID (aux);
            identity.XsetDSPParamID (number);

            if (! xwriteDevoziParameter (*netlist, identity, parameter, value))
                return false;
        }

        if (xisMeterType (moduleType) && meterCount++ > meterLimit)
            return false;

        return true;
    }, "XDSPCompilableComponent::XwriteNetlistParam: Not able to locate parameter Definition for ID:");

    return written && xwriteModuleTables (*netlist);
}

bool XDSPCompilableComponent::XwritePresetData (juce::uint16 presetNumber, XDSPQueltaPreset* bank)
{
    if (moduleDefinition == nullptr)
        moduleDefinition = XgetDSPModuleDefinition();

    auto* virentolBank = dynamic_cast<XDSPVirentolPreset*> (bank);
    auto* devoziBank = dynamic_cast<XDSPDevoziPreset*> (bank);

    if (moduleDefinition == nullptr || bank == nullptr)
    {
        xlogError ("XDSPCompilableComponent::XwritePresetData: Cannot obtain Module Definition. Preset build failed");
        return false;
    }

    const bool virentol = dspType == QueltaDSPTypeVirentol && virentolBank != nullptr;
    const bool devozi = dspType == QueltaDSPTypeDevozi && devoziBank != nullptr;
    const XModulePreset* preset = presetNumber < C_numPresets ? XgetPreset (presetNumber) : nullptr;

    XDSPQueltaParameterID identity;
    identity.XsetDSPType (QueltaDSPTypeDevozi);
    identity.XsetModulePermID (componentID);
    identity.XsetModuleDefinitionName (moduleDefinition->name);

    return xforEachSelectedEntry (true, [&] (juce::uint8 channel, juce::uint8 aux, juce::uint8 number, XDSPParameterDefinition& parameter)
    {
        const auto moduleType = (juce::uint8) parameter.moduleType;
        const juce::var* value = xfindValue (preset, XModuleValue::XpackKey (moduleType, channel, aux, number));

        if (value == nullptr)
            return virentol ? virentolBank->XwriteNextDisabledPresetValue (presetNumber) : true;

        if (virentol)
            return virentolBank->XwriteNextPresetValue (presetNumber, XModuleValue::XgetIntValueOf (*value));

        if (devozi)
        {
            identity.XsetDSPModType (moduleType);
            identity.XsetDSPChannelID (channel);
            identity.XsetDSPAuxID (aux);
            identity.XsetDSPParamID (number);
            identity.XregenerateProxyKey();
            return devoziBank->XwriteNextPresetValue (presetNumber, identity.XgetControlString(), XModuleValue::XgetIntValueOf (*value));
        }

        return true;
    }, "XDSPCompilableComponent::XwritePresetData: Not able to locate parameter Definition for ID:");
}

bool XDSPCompilableComponent::Xwrite3rdPartyControlConfigData (XDSPQuelta3rdPartyControlConfig* image)
{
    if (thirdPartyList == nullptr || thirdPartyList->XgetNumConfigs() == 0)
        return true;

    if (moduleDefinition == nullptr)
        moduleDefinition = XgetDSPModuleDefinition();

    if (moduleDefinition == nullptr || image == nullptr)
    {
        xlogError ("XDSPCompilableComponent::Xwrite3rdPartyControlConfigData: Cannot obtain Module Definition. "
                   "3rd party control config build failed");
        return false;
    }

    auto* virentolImage = dynamic_cast<XDSPVirentol3rdPartyControlConfig*> (image);
    auto* devoziImage = dynamic_cast<XDSPDevozi3rdPartyControlConfig*> (image);

    if (virentolImage == nullptr && devoziImage == nullptr)
        return false;

    for (auto* entry : thirdPartyList->XgetConfigsInOrder())
    {
        const auto& description = entry->description;
        auto* parameter = dynamic_cast<XDSPParameterDefinition*> (moduleDefinition->XgetParameter (description.parameterNumber));

        if (parameter == nullptr)
            return false;

        const auto flags = (juce::uint8) ((parameter->thirdPartyToggle ? 1 : 0) | (parameter->thirdPartyIncrement ? 2 : 0)
                                          | ((parameter->thirdPartyType & 0x3F) << 2) | (parameter->moduleType != 1 ? 16 : 0));
        // Nine decimals already pass the 32-bit range of the raw values.
        const auto scale = (juce::uint32) std::ceil (std::pow (10.0, (double) juce::jmin<int> (parameter->precision, 9)));

        juce::uint8 record[C_devoziRecordSize];
        std::memset (record, 0, sizeof (record));
        XUtility::XfillCharArrayWithString ((char*) record, C_configNameSize, entry->name);
        record[33] = flags;
        record[34] = (juce::uint8) parameter->thirdPartyStringType;
        record[35] = (juce::uint8) juce::jlimit (0, 3, parameter->displayDecimals);
        XDeviceImageBytes::XwriteBigEndian (record + 36, 4, scale);
        XDeviceImageBytes::XwriteBigEndian (record + 40, 4, (juce::uint32) parameter->minimum);
        XDeviceImageBytes::XwriteBigEndian (record + 44, 4, (juce::uint32) parameter->maximum);

        bool written = false;

        if (virentolImage != nullptr)
        {
            XDeviceImageBytes::XwriteBigEndian (record + 48, 4, componentID);
            XDeviceImageBytes::XwriteBigEndian (record + 52, 4, description.channel);
            XDeviceImageBytes::XwriteBigEndian (record + 56, 4, description.aux);
            XDeviceImageBytes::XwriteBigEndian (record + 60, 4, description.parameterNumber);
            written = virentolImage->XwriteVirentolNextConfigValue (record, C_virentolRecordSize);
        }
        else
        {
            const auto process = parameter->valueType != QueltaValueDataTypeInteger ? XDevoziProcessTypeDSPBinary : XDevoziProcessTypeDSP;
            const auto target = XDSPQueltaParameterID::XgenerateProtocolTargetString (process, moduleDefinition->name, componentID,
                                                                                     (juce::uint8) parameter->moduleType,
                                                                                     description.channel, description.aux,
                                                                                     description.parameterNumber);
            XUtility::XfillCharArrayWithString ((char*) record + 48, C_devoziTargetSize, target);
            written = devoziImage->XwriteDevoziNextConfigValue (record, C_devoziRecordSize);
        }

        if (! written)
            return false;
    }

    return true;
}
