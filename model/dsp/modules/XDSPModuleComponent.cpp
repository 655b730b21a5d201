#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/components/XDSPComponentEditingAttributes.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/identities/XUniqueName.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XUtility.h"

// GCC 12 takes the iterator that juce::ListenerList links into the list for the length of a
// call (and unlinks in its destructor) for a dangling pointer.
#if defined (__GNUC__) && ! defined (__clang__) && __GNUC__ >= 12
 #pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif

const juce::String XDSPModuleComponent::C_numFrequencyTag { " NUM_FRQ=\"" };
const juce::String XDSPModuleComponent::C_invalidModuleTag { " INVALID=\"" };

const int XDSPModuleComponent::C_firTapTable[C_numFIRTapSettings] =
    { 127, 255, 383, 511, 639, 767, 1023, 2047, 3071, 4095, 4095, 4095 };

const juce::String XDSPModuleComponent::C_GEQFrequencyLabelString[C_numGEQBands] =
{
    "20", "25", "31.5", "40", "50", "63", "80", "100", "125", "160", "200", "250", "315", "400", "500", "630",
    "800", "1K", "1.25K", "1.6K", "2K", "2.5K", "3.15K", "4K", "5K", "6.3K", "8K", "10K", "12.5K", "16K", "20K"
};

const juce::String XDSPModuleComponent::C_allowedInputNames[C_numAllowedPointNames] =
    { "LA_IN", "LL_IN", "LC_IN", "PA_IN", "PL_IN", "PC_IN", "SA_IN", "SL_IN", "SC_IN", "PA_I", "PL_I", "PC_I" };
const juce::String XDSPModuleComponent::C_allowedOutputNames[C_numAllowedPointNames] =
    { "LA_OUT", "LL_OUT", "LC_OUT", "PA_OUT", "PL_OUT", "PC_OUT", "SA_OUT", "SL_OUT", "SC_OUT", "PA_O", "PL_O", "PC_O" };
const juce::String XDSPModuleComponent::C_allowedInOutNames[C_numAllowedPointNames] =
    { "LA_INOUT", "LL_INOUT", "LC_INOUT", "SA_INOUT", "SL_INOUT", "SC_INOUT", "", "", "", "PA_INOUT", "PL_INOUT", "PC_INOUT" };

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    constexpr unsigned int C_coefficientParameter = 6;
}

//==============================================================================
// Object life

void XDSPModuleComponent::XobjectInitialize()
{
    valid = true;
    bandCount = 0;
    thirdPartyList.reset();

    XCompilableComponent::XobjectInitialize();

    allowedInputNames = C_allowedInputNames;
    allowedOutputNames = C_allowedOutputNames;
    allowedInOutNames = C_allowedInOutNames;
    numAllowedNames = C_numAllowedPointNames;
    pasteTargets = C_pasteTargetDSPSchematic;

    if (auto* dsp = XgetDSPModuleDefinition(); dsp != nullptr && dsp->multiFrequency && ! dsp->bandCounts.isEmpty())
        bandCount = auxCount = dsp->bandCounts.getFirst();
}

void XDSPModuleComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XCompilableComponent::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XDSPModuleComponent*> (target);

    if (copy == nullptr)
    {
        xlogError ("XDSPModuleComponent::XobjectClone: Invalid object type!");
        return;
    }

    copy->valid = valid;
    copy->bandCount = bandCount;
    copy->thirdPartyList.reset();

    if (thirdPartyList != nullptr)
        thirdPartyList->XobjectClone (copy->xattachThirdPartyList(), flag);
}

XDSP3rdPartyControlList* XDSPModuleComponent::xattachThirdPartyList()
{
    thirdPartyList = std::make_unique<XDSP3rdPartyControlList>();
    thirdPartyList->objectID = (QueltaObjectID) 230003;
    thirdPartyList->parent = this;
    thirdPartyList->XobjectInitialize();
    thirdPartyList->guiObjectID = QueltaObjectIDNone;
    thirdPartyList->maxConfig = XgetDSPDeviceType() != 0 ? 1000 : 100;
    return thirdPartyList.get();
}

void XDSPModuleComponent::xnotifyResourceListeners()
{
    resourceListeners.call ([this] (XModuleComponentListener& l) { l.XmoduleResourceUpdateRequestHandler (this); });
}

//==============================================================================
// XML

int XDSPModuleComponent::xclampBandCount (int value, bool logChange)
{
    auto* dsp = XgetDSPModuleDefinition();
    int low = 0;
    int high = C_maxAux;

    if (dsp != nullptr && dsp->multiFrequency && ! dsp->bandCounts.isEmpty())
    {
        low = dsp->bandCounts.getFirst();
        high = dsp->bandCounts.getLast();

        // A FIR module's band count indexes the tap table.
        if (dsp->definitionID == C_firFilterDefinitionID || dsp->definitionID == C_customFIRFilterDefinitionID)
        {
            low = juce::jlimit (1, C_numFIRTapSettings, low);
            high = juce::jlimit (low, C_numFIRTapSettings, high);
        }
    }

    const auto clamped = juce::jlimit (low, high, value);

    if (clamped != value && logChange)
        xlogError ("XDSPModuleComponent::XloadXMLAttribute: NUM_FRQ " + juce::String (value) + " of module " + name
                   + " out of range; " + juce::String (clamped) + " used");

    return clamped;
}

bool XDSPModuleComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XCompilableComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    const bool hasBands = element->hasAttribute ("NUM_FRQ");
    bandCount = auxCount = xclampBandCount (hasBands ? XUtility::XparseInt (element->getStringAttribute ("NUM_FRQ")) : 0,
                                            hasBands);
    valid = element->getStringAttribute ("INVALID") != XXMLUtility::C_strue;
    return true;
}

bool XDSPModuleComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XCompilableComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    if (! XXMLUtility::XappendText (stream, C_numFrequencyTag + juce::String (bandCount) + C_endQuote))
        return false;

    return valid || XXMLUtility::XappendText (stream, C_invalidModuleTag + XXMLUtility::C_strue + C_endQuote);
}

bool XDSPModuleComponent::XloadXML (juce::XmlElement* element)
{
    // The configurations are read even when the base reports a damaged part.
    const bool result = XCompilableComponent::XloadXML (element);

    if (element == nullptr)
        return result;

    for (auto* child : element->getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (XDSP3rdPartyControlList::C_elementName))
            continue;

        if (! xattachThirdPartyList()->XloadXML (child))
        {
            xlogError ("XDSPModuleComponent->XloadXML: Error loading 3rd Party Config data!");
            thirdPartyList.reset();
            return false;
        }

        break;
    }

    return result;
}

bool XDSPModuleComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<COMPONENT")
           && XCompilableComponent::XupdateXML (stream, flag1, flag2, flag3)
           && (thirdPartyList == nullptr || thirdPartyList->XupdateXML (stream, flag1, flag2, flag3))
           && XXMLUtility::XappendText (stream, "\n</COMPONENT>");
}

//==============================================================================
// Properties

bool XDSPModuleComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XCompilableComponent::XloadPropertyAttributes (list, flag1, flag2);

    auto* dsp = XgetDSPModuleDefinition();

    if (dsp == nullptr || dsp->definitionID == 0 || ! dsp->multiFrequency)
        return true;

    const bool readOnly = ! (flag1 && flag2 && ! nonEditable);

    switch (dsp->definitionID)
    {
        case C_roomCombinerDefinitionID:
            list.XsetPropertyOptions (QueltaPropertyIDNumGroups, dsp->bandTexts, dsp->bandCounts);
            list.XaddPropertyData (QueltaPropertyIDNumGroups, readOnly, juce::var (bandCount));
            break;

        case C_firFilterDefinitionID:
            list.XaddPropertyData (QueltaPropertyIDNumTaps, readOnly, juce::var (bandCount));
            break;

        case C_customFIRFilterDefinitionID:
        {
            list.XaddPropertyData (QueltaPropertyIDNumTaps, readOnly, juce::var (bandCount));
            list.XaddPropertyData (QueltaPropertyIDLoadCoefficients, readOnly, juce::var (XLabelText::XgetText (846)));

            juce::var coefficients;
            int taps = 0;

            if (XgetCurrentValue (0, 255, 0, C_coefficientParameter, coefficients))
                if (auto* block = coefficients.getBinaryData())
                    taps = (int) (block->getSize() / 4);

            list.XaddPropertyData (QueltaPropertyIDCoefficientTaps, false, juce::var (taps));
            break;
        }

        default:
            list.XsetPropertyOptions (QueltaPropertyIDNumBands, dsp->bandTexts, dsp->bandCounts);
            list.XaddPropertyData (QueltaPropertyIDNumBands, readOnly, juce::var (bandCount));
            break;
    }

    return true;
}

bool XDSPModuleComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    // The name and the input and output counts (whose rebuild tells the resource listeners).
    if (XCompilableComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id != QueltaPropertyIDNumBands && id != QueltaPropertyIDNumGroups && id != QueltaPropertyIDNumTaps)
        return false;

    bandCount = auxCount = xclampBandCount ((int) value, false);
    xreGenerateCurrentValueList (false, false, 0);
    xnotifyResourceListeners();

    // Only the controls of FIR filters draw the number of taps.
    if (id == QueltaPropertyIDNumTaps)
    {
        const auto bands = (juce::uint32) bandCount;
        moduleListeners.call ([bands] (XModuleComponentListener& l) { l.XnumOfFrequencyBandUpdatedHandler (bands); });
    }

    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// Compile services

const juce::String& XDSPModuleComponent::XgetModuleDefinitionName()
{
    if (auto* dsp = XgetDSPModuleDefinition())
        return dsp->name;

    return XUtility::C_stringEmpty;
}

int XDSPModuleComponent::XdetermineDevoziProcessType (QueltaValueDataType type)
{
    return type == QueltaValueDataTypeBinary ? 2 : 0;
}

XIOBufferIDAllocator* XDSPModuleComponent::xgetAllocator (QueltaIOType type, const char* operation) const
{
    XIOBufferIDAllocator* allocator = nullptr;

    if (type == QueltaIOTypeLocalAudio)
        allocator = C_audioIOBufferSequencePtr;
    else if (type == QueltaIOTypeLocalLogic || type == QueltaIOTypeLocalControl)
        allocator = C_logicIOBufferSequencePtr;
    else
    {
        xlogError (juce::String ("XDSPModuleComponent::") + operation + ": Invalid point type!");
        return nullptr;
    }

    if (allocator == nullptr)
        xlogError (juce::String ("XDSPModuleComponent::") + operation + ": No IO-buffer allocator; no compile is running");

    return allocator;
}

juce::uint16 XDSPModuleComponent::XgetNextIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax)
{
    auto* allocator = xgetAllocator (type, "XgetNextIOBuffer");

    if (allocator == nullptr)
        return type == QueltaIOTypeLocalAudio || type == QueltaIOTypeLocalLogic || type == QueltaIOTypeLocalControl
                   ? XIOBufferIDAllocator::C_noID : 0;

    const auto id = allocator->XgetNextIOBufferID();
    auto& maximum = type == QueltaIOTypeLocalAudio ? audioMax : logicMax;
    maximum = juce::jmax (maximum, id);
    return id;
}

void XDSPModuleComponent::XreleaseIOBuffer (QueltaIOType type, juce::uint16 bufferID)
{
    if (auto* allocator = xgetAllocator (type, "XreleaseIOBuffer"))
        allocator->XreleaseIOBufferID (bufferID);
}

juce::uint16 XDSPModuleComponent::xgetFixedIOBuffer (QueltaIOType type, bool forInput, juce::uint16& audioMax,
                                                     juce::uint16& logicMax)
{
    auto* allocator = xgetAllocator (type, forInput ? "XgetEmptyInputIOBuffer" : "XgetEmptyOutputIOBuffer");

    if (allocator == nullptr)
        return 0;

    const auto id = forInput ? allocator->XgetEmptyInputIOBufferID() : allocator->XgetEmptyOutputIOBufferID();
    auto& maximum = type == QueltaIOTypeLocalAudio ? audioMax : logicMax;
    maximum = juce::jmax (maximum, id);
    return id;
}

juce::uint16 XDSPModuleComponent::XgetEmptyInputIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax)
{
    return xgetFixedIOBuffer (type, true, audioMax, logicMax);
}

juce::uint16 XDSPModuleComponent::XgetEmptyOutputIOBuffer (QueltaIOType type, juce::uint16& audioMax, juce::uint16& logicMax)
{
    return xgetFixedIOBuffer (type, false, audioMax, logicMax);
}

XComponentEditingAttributes* XDSPModuleComponent::XcreateEditingAttributes()
{
    if (editingAttributes == nullptr)
        editingAttributes = XDSPComponentEditingAttributes::XcreateForModule (this);

    return editingAttributes.get();
}

//==============================================================================
// DXF

bool XDSPModuleComponent::XgetDXFBoxAppearance (juce::uint32& fillColour, juce::String& label, int& labelXOffset)
{
    fillColour = valid ? C_dxfValidFill : C_dxfInvalidFill;
    label = {};
    labelXOffset = 0;
    return true;
}

//==============================================================================
// Copy buffer

bool XDSPModuleComponent::XmatchesParamCopyBuffer() const
{
    auto* dsp = XgetDSPModuleDefinition();
    const auto& buffer = C_globalModuleParamCopyBuffer;

    return dsp != nullptr && buffer.definitionName == dsp->name && buffer.numInGroups == numInGroups
        && buffer.numOutGroups == numOutGroups && buffer.auxCount == auxCount;
}

bool XDSPModuleComponent::XapplyParamCopyBuffer()
{
    if (currentValues == nullptr || ! XmatchesParamCopyBuffer())
        return false;

    auto& buffer = C_globalModuleParamCopyBuffer;
    buffer.XapplyPreset (currentValues.get());
    xnotifyValueListeners (0, true);
    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// 3rd-party control configurations

bool XDSPModuleComponent::Xset3rdPartyConfig (int key, juce::String& configName, XUniqueName& names, juce::uint32& count)
{
    auto* list = thirdPartyList != nullptr ? thirdPartyList.get() : xattachThirdPartyList();
    bool result = false;

    if (auto* entry = list->XgetConfig (key))
    {
        if (entry->name == configName)
        {
            result = true;
        }
        else if (! names.XisNameUsed (configName))
        {
            names.XreleaseName (entry->name);
            names.XaddName (configName);
            entry->name = configName;
            result = true;
        }
    }
    else if (! names.XisNameUsed (configName) && count < list->maxConfig)
    {
        auto added = std::make_unique<XDSP3rdPartyConfigData>();
        added->XsetKey (key);
        added->name = configName;
        names.XaddName (configName);
        ++count;
        result = list->xaddConfig (std::move (added));
    }

    if (result)
        XpropagateParentModifiedState (true);

    return result;
}

bool XDSPModuleComponent::Xremove3rdPartyConfig (int key, XUniqueName& names, juce::uint32& count)
{
    if (thirdPartyList == nullptr)
        return false;

    if (key == -1)
    {
        for (auto* entry : thirdPartyList->XgetConfigsInOrder())
        {
            names.XreleaseName (entry->name);

            if (count > 0)
                --count;
        }

        thirdPartyList->XclearConfigs();
    }
    else
    {
        auto* entry = thirdPartyList->XgetConfig (key);

        if (entry == nullptr)
            return false;

        const auto oldName = entry->name;
        thirdPartyList->XremoveConfig (key);
        names.XreleaseName (oldName);

        if (count > 0)
            --count;
    }

    XpropagateParentModifiedState (true);
    return true;
}

void XDSPModuleComponent::XfillModule3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>& list, int& counter,
                                                                juce::uint16 deviceProjectID, const juce::String& deviceName)
{
    if (thirdPartyList == nullptr)
        return;

    auto* dsp = XgetDSPModuleDefinition();
    XDSP3rdPartyConfigComparator comparator;

    for (auto* entry : thirdPartyList->XgetConfigsInOrder())
    {
        entry->itemNumber = ++counter;

        // The name pointers follow every listing, so a renamed device or module sorts by its
        // new name and the caller's text need not outlive an earlier listing.
        entry->deviceName = &deviceName;
        entry->moduleName = &name;

        if (! entry->listed)
        {
            entry->listed = true;
            entry->deviceProjectID = deviceProjectID;
            entry->moduleID = componentID;
            entry->channel = entry->description.channel;
            entry->readOnly = entry->description.moduleType == 1;

            auto* parameter = dsp != nullptr
                                ? dynamic_cast<XDSPParameterDefinition*> (dsp->XgetParameter ((juce::int8) entry->description.parameterNumber))
                                : nullptr;

            if (parameter != nullptr)
            {
                entry->aux = dsp->usesAux ? (int) entry->description.aux : -1;
                entry->parameterName = &parameter->name;
                entry->dataType = (juce::uint8) parameter->thirdPartyType;
                entry->maximumText = parameter->XconvertRawValueToDisplayString (parameter->maximum);
                entry->minimumText = parameter->XconvertRawValueToDisplayString (parameter->minimum);
                entry->maximumRaw = parameter->maximum;
                entry->minimumRaw = parameter->minimum;
                entry->toggleSupported = parameter->thirdPartyToggle;
                entry->incrementSupported = parameter->thirdPartyIncrement;
            }
        }

        list.addSorted (comparator, entry);
    }
}

//==============================================================================
// Physical IO labels

void XDSPModuleComponent::xsetPointLabel (juce::OwnedArray<XIO>& points, int index, const juce::String& newLabel)
{
    auto* point = points[index];

    if (point == nullptr)
        return;

    point->label = XUtility::XisBlankText (newLabel) ? juce::String() : newLabel;
    sendChangeMessage();
}

bool XDSPModuleComponent::xcheckDanteOutputLabel (const XIO& point, QueltaIOType comparedType, const juce::String& newLabel,
                                                  juce::String& message)
{
    if (newLabel.isEmpty())
    {
        message = XLiteral::XgetText (C_danteLabelEmptyMessage);
        return false;
    }

    for (auto* other : inputPoints)
    {
        if (other == nullptr || other == &point || other->pointType != comparedType)
            continue;

        if (other->XgetDisplayLabel() == newLabel)
        {
            message = XLiteral::XgetText (C_danteLabelDuplicateMessage) + newLabel;
            return false;
        }
    }

    return true;
}

void XDSPModuleComponent::xpassLabelToDevice (XIO& point, QueltaIOType ioType, int devicePointNumber, XComponent* origin,
                                              juce::String& newLabel)
{
    auto* owner = xgetParentComponent();

    if (owner == nullptr)
        return;

    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) point.objectID, this, nullptr));
    auto* transient = dynamic_cast<XIO*> (object.get());

    if (transient == nullptr)
    {
        xlogError ("XDSPModuleComponent::xpassLabelToDevice: Cannot copy point " + juce::String (point.number));
        return;
    }

    point.XobjectClone (transient, false);

    if (devicePointNumber >= 0)
        transient->number = devicePointNumber;

    // A point that takes a signal into the module is an output of the device, and vice versa.
    transient->direction = point.direction == QueltaIOBehaviorInput ? QueltaIOBehaviorOutput : QueltaIOBehaviorInput;
    transient->pointType = ioType;
    owner->XtriggerConnectivityComponentLabelChange (false, transient, origin, true, newLabel);
}
