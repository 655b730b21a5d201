#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/compile/XModuleLevelling.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/dsp/points/XCompilableLink.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/XFastCast.h"

#include <unordered_set>

// GCC 12 takes the iterator that juce::ListenerList links into the list for the length of a
// call (and unlinks in its destructor) for a dangling pointer.
#if defined (__GNUC__) && ! defined (__clang__) && __GNUC__ >= 12
 #pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif

const juce::String XCompilableComponent::C_moduleDSPTypeTag { " DSP_TYPE=\"" };
XUniqueAudioIOBufferID* XCompilableComponent::C_audioIOBufferSequencePtr = nullptr;
XUniqueLogicIOBufferID* XCompilableComponent::C_logicIOBufferSequencePtr = nullptr;
XModuleParamCopyBuffer XCompilableComponent::C_globalModuleParamCopyBuffer;

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    constexpr juce::uint16 C_legacyCurrentValuePresetID = 70;
}

//==============================================================================
XCompilableComponent::~XCompilableComponent()
{
    for (auto& preset : presets)
        preset.reset();

    currentValues.reset();
    moduleListeners.clear();
    editingAttributes.reset();
}

XDSPModuleDefinition* XCompilableComponent::XgetDSPModuleDefinition() const noexcept
{
    return dynamic_cast<XDSPModuleDefinition*> (definition);
}

const juce::String& XCompilableComponent::XgetModuleDefinitionName()
{
    return XUtility::C_stringEmpty;
}

std::unique_ptr<XModulePreset> XCompilableComponent::xcreateValueSet (juce::uint16 id)
{
    auto set = std::make_unique<XModulePreset>();
    set->objectID = (QueltaObjectID) 230000;
    set->parent = this;
    set->XobjectInitialize();
    set->presetID = id;
    return set;
}

int XCompilableComponent::xclampCount (int value, int maximum, const char* what)
{
    const auto clamped = juce::jlimit (0, maximum, value);

    if (clamped != value)
        xlogError ("XCompilableComponent::XloadXMLAttribute: " + juce::String (what) + " " + juce::String (value)
                   + " of module " + name + " out of range; " + juce::String (clamped) + " used");

    return clamped;
}

void XCompilableComponent::xnotifyValueListeners (juce::uint32 key, bool all)
{
    moduleListeners.call ([key, all] (XModuleComponentListener& l) { l.XcurrentValueUpdatedHandler (key, all); });
}

//==============================================================================
// Object life

void XCompilableComponent::XobjectInitialize()
{
    editingAttributes.reset();
    dspType = 0;
    auxCount = 0;
    valueChannelStamp = valueAuxStamp = valueParameterStamp = -1;
    currentValues.reset();

    for (auto& preset : presets)
        preset.reset();

    hopLevel = -1;
    largestInputHop = 0;
    inputHopKnown = compiled = readyForAssignment = outputsReleased = false;
    linkLoopStamp = 0;

    XModuleConnectivityComponent::XobjectInitialize();
}

void XCompilableComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XModuleConnectivityComponent::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XCompilableComponent*> (target);

    if (copy == nullptr)
    {
        xlogError ("XCompilableComponent::XobjectClone: Invalid object type!");
        return;
    }

    copy->dspType = dspType;
    copy->auxCount = auxCount;

    auto cloneSet = [copy, flag] (const std::unique_ptr<XModulePreset>& source, std::unique_ptr<XModulePreset>& into)
    {
        if (source == nullptr)
        {
            into.reset();
            return;
        }

        into = copy->xcreateValueSet (source->presetID);
        source->XobjectClone (into.get(), flag);
    };

    cloneSet (currentValues, copy->currentValues);

    for (size_t i = 0; i < presets.size(); ++i)
        cloneSet (presets[i], copy->presets[i]);
}

//==============================================================================
// XML

bool XCompilableComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XModuleConnectivityComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    // The counts size the value lists and the point lists; a damaged file must not make them huge.
    numInGroups = xclampCount (numInGroups, C_maxChannels, "NUM_IN");
    numOutGroups = xclampCount (numOutGroups, C_maxAux, "NUM_OUT");
    dspType = XUtility::XparseInt (element->getStringAttribute ("DSP_TYPE"));
    return true;
}

bool XCompilableComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XModuleConnectivityComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    return XXMLUtility::XappendText (stream, C_moduleDSPTypeTag + juce::String (dspType) + C_endQuote);
}

bool XCompilableComponent::XloadXML (juce::XmlElement* element)
{
    // A point that fails to load fails the module, but its values are still read, so that a
    // damaged wire does not also cost the module its settings.
    bool result = XModuleConnectivityComponent::XloadXML (element);

    if (element == nullptr)
        return result;

    bool currentValuesLoaded = false;

    for (auto* child : element->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (XModulePreset::C_elementName))
            continue;

        auto preset = xcreateValueSet (0);

        if (! preset->XloadXML (child))
        {
            xlogError ("XCompilableComponent->XloadXML: Error loading Preset data!");
            result = false;
            continue;
        }

        // Older designs of Virentol processors kept the current values as preset 70.
        if (preset->presetID == C_legacyCurrentValuePresetID && dspType == 0)
            preset->presetID = XModulePreset::C_currentValuePresetID;

        const auto id = (int) preset->presetID;

        if (id == XModulePreset::C_currentValuePresetID)
        {
            currentValues = std::move (preset);
            currentValuesLoaded = true;
        }
        else if (id < C_numPresets)
        {
            presets[(size_t) id] = std::move (preset);
        }
        else
        {
            // The other presets and the editing attributes are still read, so nothing else of
            // the module is lost; the load reports the failure.
            xlogError ("XCompilableComponent->XloadXML: Invalid Preset id: " + juce::String (id));
            result = false;
        }
    }

    if (currentValuesLoaded && currentValues != nullptr)
    {
        valueChannelStamp = XgetValueChannelCount();
        valueAuxStamp = XgetValueAuxCount();

        if (auto* dsp = XgetDSPModuleDefinition())
            valueParameterStamp = dsp->parameterNumbers.size();
    }
    else
    {
        xreGenerateCurrentValueList (true, false, 0);
    }

    for (auto* child : element->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (XComponentEditingAttributes::C_elementName))
            continue;

        const auto id = child->hasAttribute ("DEF_ID") ? XUtility::XparseInt (child->getStringAttribute ("DEF_ID"))
                                                       : (int) QueltaObjectIDNone;
        auto attributes = XBaseObject::XcreateObjectOfClass<XComponentEditingAttributes> ((QueltaObjectID) id, this, nullptr);

        if (attributes == nullptr || ! attributes->XloadXML (child))
        {
            xlogError ("XCompilableComponent->XloadXML: Error loading Editing Attriubte!");
            result = false;
        }
        else
        {
            editingAttributes = std::move (attributes);
        }

        break;
    }

    return result;
}

bool XCompilableComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XModuleConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3))
        return false;

    if (! flag1)
        return true;

    if (currentValues != nullptr && ! currentValues->XupdateXML (stream, true, flag2, flag3))
        return false;

    for (auto& preset : presets)
        if (preset != nullptr && ! preset->XupdateXML (stream, true, flag2, flag3))
            return false;

    if (editingAttributes != nullptr && ! editingAttributes->XupdateXML (stream, true, flag2, flag3))
        return false;

    return true;
}

bool XCompilableComponent::XreConstructIOPointsFromDefinition()
{
    const bool result = XModuleConnectivityComponent::XreConstructIOPointsFromDefinition();

    if (result)
    {
        xreGenerateCurrentValueList (false, false, 0);

        if (auto* dsp = XgetDSPModuleDefinition(); dsp != nullptr && dsp->definedParameters)
        {
            juce::String ignored;
            XimportCurrentValueFromResource (dsp->name + "_Param_xml", ignored);
        }
    }

    return result;
}

//==============================================================================
// Levelling

void XCompilableComponent::XresetCompileState()
{
    hopLevel = -1;
    largestInputHop = 0;
    inputHopKnown = compiled = readyForAssignment = outputsReleased = false;

    for (auto* point : inputPoints)
        if (auto* compilable = XfastCast<XCompilableIO> (point))
            compilable->XresetCompileState();

    for (auto* point : outputPoints)
        if (auto* compilable = XfastCast<XCompilableIO> (point))
            compilable->XresetCompileState();
}

bool XCompilableComponent::XcompileObject()
{
    return XModuleLevelling::XlevelModules ({ this });
}

//==============================================================================
// IO buffers

void XCompilableComponent::XassignIOBuffer (int level, juce::uint16& audioMax, juce::uint16& logicMax)
{
    if (level != hopLevel)
        return;

    if (! readyForAssignment)
    {
        xlogError ("XCompilableComponent::XassignIOBuffer: Module not ready for assignment");
        return;
    }

    for (int i = 0; i < xwalkLimit (numInPoints, inputPoints); ++i)
    {
        auto* point = XfastCast<XCompilableIO> (inputPoints.getUnchecked (i));

        if (point != nullptr && ! point->connected)
            point->XassignPointAndLinkIOBuffer (XgetEmptyInputIOBuffer (point->pointType, audioMax, logicMax));
    }

    for (int i = 0; i < xwalkLimit (numOutPoints, outputPoints); ++i)
    {
        auto* point = XfastCast<XCompilableIO> (outputPoints.getUnchecked (i));

        if (point == nullptr)
            continue;

        const auto id = point->connected ? XgetNextIOBuffer (point->pointType, audioMax, logicMax)
                                         : XgetEmptyOutputIOBuffer (point->pointType, audioMax, logicMax);
        point->XassignPointAndLinkIOBuffer (id);
        outputsReleased = false;
    }

    XreleaseAllInputPointIOBuffers();
}

void XCompilableComponent::XreleaseAllInputPointIOBuffers()
{
    // Releasing the inputs of one module may let its sources give their buffers back; they are
    // visited from a work list rather than by recursion. Every module the walk reaches was placed
    // before this one, so nothing it does can change a module's outcome after its first visit:
    // each is visited once, which also ends the walk on wiring that leads back into itself.
    juce::Array<XCompilableComponent*> pending { this };
    std::unordered_set<XCompilableComponent*> visited;

    while (! pending.isEmpty())
    {
        auto* module = pending.removeAndReturn (pending.size() - 1);

        if (module->outputsReleased || ! visited.insert (module).second)
            continue;

        module->outputsReleased = true;

        for (int i = 0; i < xwalkLimit (module->numOutPoints, module->outputPoints); ++i)
        {
            auto* point = XfastCast<XCompilableIO> (module->outputPoints.getUnchecked (i));

            if (point == nullptr || ! point->connected || point->released)
                continue;

            if (point->direction != QueltaIOBehaviorOutput)
            {
                point->XisAllOutputLinkReleased();
                point->released = true;
                continue;
            }

            if (! point->XisAllOutputLinkReleased())
            {
                module->outputsReleased = false;
                continue;
            }

            module->XreleaseIOBuffer (point->pointType, point->ioBufferID);
            point->released = true;
        }

        // A feedback module's inputs are read by its sink half at the end of the pass: reaching
        // it as a source must not hand its inputs' buffers back.
        if (module->XisFeedback())
            continue;

        for (int i = 0; i < xwalkLimit (module->numInPoints, module->inputPoints); ++i)
        {
            auto* point = XfastCast<XCompilableIO> (module->inputPoints.getUnchecked (i));

            if (point == nullptr || ! point->connected)
                continue;

            point->released = true;

            if (point->direction != QueltaIOBehaviorInput)
                continue;

            auto* compilableLink = XfastCast<XCompilableLink> (point->inputLink);
            XLink* link = compilableLink != nullptr ? compilableLink : XfastCast<XLink> (point->inputLink);

            if (link == nullptr)
                continue;

            if (compilableLink != nullptr)
                compilableLink->consumed = true;

            if (auto* source = XfastCast<XCompilableComponent> (link->sourceComponent))
                pending.add (source);
        }
    }
}

//==============================================================================
// Loop check

bool XCompilableComponent::XcheckLinkLoop (XComponent* target, bool flag, unsigned int stamp)
{
    juce::Array<XConnectivityComponent*> pending { this };

    while (! pending.isEmpty())
    {
        auto* component = pending.removeAndReturn (pending.size() - 1);
        auto* module = XfastCast<XCompilableComponent> (component);

        if (module == nullptr)
        {
            if (! component->XcheckLinkLoop (target, flag, stamp))
                return false;

            continue;
        }

        if (module->linkLoopStamp == stamp)
            continue;

        module->linkLoopStamp = stamp;

        // A loop through a feedback module is allowed: the search stops there.
        if (module->XisFeedback())
            continue;

        if (module == target)
            return false;

        for (int i = 0; i < xwalkLimit (module->numOutPoints, module->outputPoints); ++i)
        {
            auto* point = module->outputPoints.getUnchecked (i);

            if (point == nullptr || point->direction != QueltaIOBehaviorOutput)
                continue;

            for (auto* item : point->outputLinks)
                if (auto* link = XfastCast<XLink> (item); link != nullptr && link->destComponent != nullptr)
                    pending.add (link->destComponent);
        }
    }

    return true;
}
