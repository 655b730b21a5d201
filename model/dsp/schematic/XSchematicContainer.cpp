#include "model/dsp/schematic/XSchematicContainer.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/dsp/cards/XDSPPhysicalIOCardBase.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/modules/XDSPIOModuleComponent.h"
#include <algorithm>

#include <cmath>

const juce::String XSchematicContainer::C_allowedXMLNode[1] = { "COMPONENT" };
const juce::String XSchematicContainer::C_schematicDSPTypeTag { " DSP_TYPE=\"" };
const juce::String XSchematicContainer::C_schematicNumOfDSPCoreTag { " NUM_DSP_CORE=\"" };
const juce::String XSchematicContainer::C_schematicSamplingRate { " SAMPLING_RATE=\"" };
const juce::String XSchematicContainer::C_compileMIPSTag { " MIPS=\"" };
const juce::String XSchematicContainer::C_compileMemoryTag[C_numMemoryKinds] =
{
    " Memory1=\"", " Memory2=\"", " Memory3=\"", " Memory4=\"", " Memory5=\"", " Memory6=\"", " Memory7=\""
};
const juce::String XSchematicContainer::C_compilePhatomTag { " Phatom=\"" };
const juce::String XSchematicContainer::C_compileAudioIOBufferTag { " AUDIO_IO_BUFFER=\"" };
const juce::String XSchematicContainer::C_compileLogicIOBufferTag { " LOGIC_IO_BUFFER=\"" };

namespace
{
    constexpr int C_schematicContainerKind = 2;
    constexpr int C_noGUIObjectType = 9999999;

    // Resource figures: [0] and [1] the MIPS of the cores, then memory kinds 1 to 7 of core 1
    // from [2] and of core 2 from [9].
    constexpr int C_mipsFigure = 0;
    constexpr int C_memoryFigureCore1 = 2;
    constexpr int C_memoryFigureCore2 = 9;

    // Property rows of the sheet: the even IDs are core 1, the odd ones core 2.
    constexpr int C_samplingRateProperty = 43;
    constexpr int C_mipsCore1Property = 44;
    constexpr int C_phantomPowerProperty = 210;

    const char* const C_modelText = " MODEL=\"Generic\"";

    /** The leading number of a figure from a file. The toolkit's reader keeps the exponent in an
        int, so an exponent of many digits overflows it: such exponents are cut to four digits
        first (the value is then out of range either way), and a value out of range reads as 0. */
    double xreadFigure (const juce::String& token)
    {
        auto p = token.getCharPointer();
        juce::String number;

        const auto take = [&p, &number] { number << juce::String::charToString (p.getAndAdvance()); };
        const auto digits = [&p, &take] { while (p.isDigit()) take(); };

        if (*p == '-' || *p == '+')
            take();

        digits();

        if (*p == '.')
        {
            take();
            digits();
        }

        if (*p == 'e' || *p == 'E')
        {
            take();

            if (*p == '-' || *p == '+')
                take();

            while (*p == '0')
                ++p;

            juce::String exponent;

            while (p.isDigit())
                exponent << juce::String::charToString (p.getAndAdvance());

            number << (exponent.length() > 4 ? juce::String ("9999") : (exponent.isEmpty() ? juce::String ("0") : exponent));
        }

        const auto value = number.getDoubleValue();
        return std::isfinite (value) ? value : 0.0;
    }
    const char* const C_fileHashText = " FILE_HASH=\"                                \"";
}

//==============================================================================
// Construction

XSchematicContainer::XSchematicContainer()
{
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 1;
    containerKind = C_schematicContainerKind;
    autoGrow = true;
    ownPage = true;
    printable = true;
    resourceUse[C_phantomPowerFigure] = -1.0;
}

XSchematicContainer::~XSchematicContainer()
{
    for (auto* field : xfixedModulesInWalkOrder())
        field->reset();

    xdeleteChildren();
}

std::array<std::unique_ptr<XDSPCompilableComponent>*, 4> XSchematicContainer::xfixedModulesInWalkOrder()
{
    return { &hardwareModule, &systemModule, &systemModuleCore2, &cpuModule };
}

//==============================================================================
// Document

void XSchematicContainer::XcontainerClone (XBaseContainer* target)
{
    XDocumentContainer::XcontainerClone (target);

    auto* copy = dynamic_cast<XSchematicContainer*> (target);

    if (copy == nullptr)
        return;

    copy->dspType = dspType;
    auto sources = xfixedModulesInWalkOrder();
    auto targets = copy->xfixedModulesInWalkOrder();

    for (size_t i = 0; i < sources.size(); ++i)
    {
        auto& source = *sources[i];

        if (source == nullptr)
            continue;

        auto created = XBaseObject::XcreateObjectOfClass<XDSPCompilableComponent> (source->objectID, copy, nullptr);

        if (created == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XSchematicContainer::XcontainerClone: Cannot create fixed module "
                                               + juce::String ((int) source->objectID));
            continue;
        }

        auto* module = created.get();
        *targets[i] = std::move (created);
        source->XobjectClone (module, true);
        module->parent = copy;
    }

    copy->XsetCardModuleLinks();
}

bool XSchematicContainer::XcreateObjectEditor (XBaseObject* parentObject, QueltaEditingPanelType& panelType,
                                               juce::Array<XBaseObject*>& editors)
{
    panelType = (QueltaEditingPanelType) 0;
    auto* editor = xcreateEditor (parentObject);

    if (editor == nullptr)
        return false;

    editors.add (editor);
    return true;
}

XBaseObject* XSchematicContainer::XcreateObjectEditorForChild (XBaseObject* parentObject, XBaseObject* child)
{
    if (child == nullptr || ! children.contains (child))
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer->XcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    return xcreateEditor (parentObject);
}

XBaseObject* XSchematicContainer::xcreateEditor (XBaseObject* parentObject)
{
    // The editor class registers itself with the editors layer; until it does, the factory
    // makes nothing and there is no editor to show.
    auto* editor = XBaseObject::XcreateObject ((QueltaObjectID) C_schematicEditorID, parentObject,
                                               static_cast<XBaseContainer*> (this));

    if (editor == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XSchematicContainer::XcreateObjectEditor: The schematic editor is not available");
        return nullptr;
    }

    editor->objectID = (QueltaObjectID) C_schematicEditorID;
    editor->parent = parentObject;
    editor->XobjectInitialize();
    editor->guiObjectID = (QueltaObjectID) C_noGUIObjectType;
    return editor;
}

bool XSchematicContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & (unsigned int) C_pasteTargetDSPSchematic) != 0;
}

XBaseObject* XSchematicContainer::XgetChildComponent (unsigned short id)
{
    if (auto* child = XDocumentContainer::XgetChildComponent (id))
        return child;

    switch (id)
    {
        case C_cpuComponentID:          return cpuModule.get();
        case C_hardwareComponentID:     return hardwareModule.get();
        case C_systemComponentID:       return systemModule.get();
        case C_systemCore2ComponentID:  return systemModuleCore2.get();
        default:                        return nullptr;
    }
}

juce::String XSchematicContainer::XgetChildComponentName (unsigned short id)
{
    if (auto* child = XDocumentContainer::XgetChildComponent (id))
    {
        auto* named = dynamic_cast<XNamedComponent*> (child);
        return named != nullptr ? named->name : juce::String();
    }

    if (auto* module = dynamic_cast<XDSPCompilableComponent*> (XgetChildComponent (id)))
        return module->name;

    return {};
}

void XSchematicContainer::XaddChild (XBaseObject* child)
{
    if (child == nullptr)
        return;

    // Every module takes the schematic's processor family, AW DSP modules included.
    if (auto* compilable = dynamic_cast<XCompilableComponent*> (child))
        compilable->dspType = dspType;

    auto* module = dynamic_cast<XDSPModuleComponent*> (child);

    XDocumentContainer::XaddChild (child);

    if (module != nullptr)
    {
        module->XremoveResourceListener (this);
        module->XaddResourceListener (this);
    }

    if (auto* compilable = dynamic_cast<XDSPCompilableComponent*> (child))
        xcalculateModuleResource (*compilable);

    resourcesDirty = true;
}

void XSchematicContainer::XremoveChild (XBaseObject* child)
{
    if (child == nullptr)
        return;

    if (auto* module = dynamic_cast<XDSPModuleComponent*> (child))
    {
        // The device drops the module's configurations from the project's list first, while the
        // module still answers to its component ID.
        module->XpropagateParentRemove3rdPartyControlConfigRequest (-1, 0, module->componentID);
        module->XremoveResourceListener (this);
    }

    // The undoable remove records the entry (unless loading or undoing) and the document
    // resizes itself.
    XDocumentContainer::XremoveChild (child);
    resourcesDirty = true;
}

bool XSchematicContainer::XpropagateChildModifiedState (bool state)
{
    XDocumentContainer::XpropagateChildModifiedState (state);

    for (auto* field : xfixedModulesInWalkOrder())
        if (*field != nullptr)
            (*field)->XpropagateChildModifiedState (state);

    return true;
}

//==============================================================================
// Module listener

void XSchematicContainer::XcurrentValueUpdatedHandler (juce::uint32, bool) {}

void XSchematicContainer::XnumOfFrequencyBandUpdatedHandler (juce::uint32) {}

void XSchematicContainer::XmoduleResourceUpdateRequestHandler (XBaseObject* module)
{
    if (auto* compilable = dynamic_cast<XDSPCompilableComponent*> (module))
        xcalculateModuleResource (*compilable);

    resourcesDirty = true;
}

//==============================================================================
// Resource figures

juce::String XSchematicContainer::xformatCoreFigures (int core1Index, int core2Index) const
{
    if (numDSPCores == 0)
        return {};

    auto text = juce::String (resourceUse[(size_t) core1Index]);

    if (numDSPCores >= 2)
        text << " " << juce::String (resourceUse[(size_t) core2Index]);

    return text;
}

//==============================================================================
// XML

bool XSchematicContainer::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XDocumentContainer::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    xupdateResourceFigures (false);

    const auto write = [stream] (const juce::String& tag, const juce::String& value)
    {
        return XXMLUtility::XappendText (stream, tag + value + C_endQuote);
    };

    if (! (write (C_schematicDSPTypeTag, juce::String (dspType))
           && write (C_schematicNumOfDSPCoreTag, juce::String (numDSPCores))
           && write (C_schematicSamplingRate, juce::String (samplingRate))
           && write (C_compileMIPSTag, xformatCoreFigures (C_mipsFigure, C_mipsFigure + 1))))
        return false;

    for (int kind = 0; kind < C_numMemoryKinds; ++kind)
        if (! write (C_compileMemoryTag[kind], xformatCoreFigures (C_memoryFigureCore1 + kind, C_memoryFigureCore2 + kind)))
            return false;

    if (! (write (C_compileAudioIOBufferTag, juce::String ((juce::uint16) audioIOBuffers))
           && write (C_compileLogicIOBufferTag, juce::String ((juce::uint16) logicIOBuffers))))
        return false;

    if (resourceUse[C_phantomPowerFigure] >= 0.0 && ! write (C_compilePhatomTag, juce::String (resourceUse[C_phantomPowerFigure])))
        return false;

    return XXMLUtility::XappendText (stream, C_modelText) && XXMLUtility::XappendText (stream, C_fileHashText);
}

bool XSchematicContainer::XloadXMLAttribute (juce::XmlElement* element)
{
    XDocumentContainer::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    const auto integer = [element] (const char* name, int missing)
    {
        return element->hasAttribute (name) ? XUtility::XparseInt (element->getStringAttribute (name)) : missing;
    };

    dspType = integer ("DSP_TYPE", QueltaDSPTypeVirentol);
    // A negative core count from a file would read as billions of cores.
    numDSPCores = (juce::uint32) juce::jlimit (0, 2, integer ("NUM_DSP_CORE", 1));
    samplingRate = integer ("SAMPLING_RATE", QueltaDSPSamplingRate48KHz);
    audioIOBuffers = integer ("AUDIO_IO_BUFFER", 0);
    logicIOBuffers = integer ("LOGIC_IO_BUFFER", 0);

    const auto readFigures = [this, element] (const char* name, int core1Index, int core2Index)
    {
        if (! element->hasAttribute (name))
            return;

        juce::StringArray tokens;
        tokens.addTokens (element->getStringAttribute (name), " \t\r\n", {});
        tokens.removeEmptyStrings();

        if (tokens.size() > 0)
            resourceUse[(size_t) core1Index] = xreadFigure (tokens[0]);

        if (tokens.size() > 1)
            resourceUse[(size_t) core2Index] = xreadFigure (tokens[1]);
    };

    readFigures ("MIPS", C_mipsFigure, C_mipsFigure + 1);

    for (int kind = 0; kind < C_numMemoryKinds; ++kind)
        readFigures (("Memory" + juce::String (kind + 1)).toRawUTF8(), C_memoryFigureCore1 + kind, C_memoryFigureCore2 + kind);

    resourceUse[C_phantomPowerFigure] = element->hasAttribute ("Phatom") ? xreadFigure (element->getStringAttribute ("Phatom").trimStart())
                                                                        : -1.0;
    return true;
}

bool XSchematicContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! (XXMLUtility::XappendText (stream, juce::String ("\n<") + C_elementName)
           && XDocumentContainer::XupdateXML (stream, flag1, flag2, flag3)))
        return false;

    const std::pair<const char*, XDSPCompilableComponent*> fixed[] =
    {
        { C_cpuElementName, cpuModule.get() },
        { C_hardwareElementName, hardwareModule.get() },
        { C_systemElementName, systemModule.get() },
        { C_systemCore2ElementName, systemModuleCore2.get() },
    };

    for (const auto& [elementName, module] : fixed)
    {
        if (module == nullptr)
            continue;

        if (! (XXMLUtility::XappendText (stream, juce::String ("\n<") + elementName + ">")
               && module->XupdateXML (stream, flag1, flag2, flag3)
               && XXMLUtility::XappendText (stream, juce::String ("\n</") + elementName + ">")))
            return false;
    }

    return XXMLUtility::XappendText (stream, juce::String ("\n</") + C_elementName + ">");
}

bool XSchematicContainer::XloadXML (juce::XmlElement* element)
{
    if (element != nullptr)
    {
        int modules = 0;

        for (auto* child : element->getChildIterator())
            if (child->getTagName() == C_allowedXMLNode[0])
                ++modules;

        if (modules > C_maxModules)
        {
            XLogger::Xlog (XLogLevelError, "XSchematicContainer::XloadXML: Too many modules: " + juce::String (modules)
                                               + " (at most " + juce::String (C_maxModules) + ")");
            return false;
        }
    }

    // Attributes and COMPONENT children, with undo recording suspended.
    if (! XDocumentContainer::XloadXML (element))
        return false;

    if (element == nullptr)
        return true;

    for (auto* wrapper : element->getChildIterator())
    {
        const auto tag = wrapper->getTagName();
        bool loaded = true;

        if (tag.equalsIgnoreCase (C_cpuElementName))
            loaded = xloadFixedModule (*wrapper, cpuModule, "XSchematicContainer::XloadXML: Error loading in cpu module.");
        else if (tag.equalsIgnoreCase (C_hardwareElementName))
            loaded = xloadFixedModule (*wrapper, hardwareModule, "XSchematicContainer::XloadXML: Error loading in hardward module.");
        else if (tag.equalsIgnoreCase (C_systemElementName))
            loaded = xloadFixedModule (*wrapper, systemModule, "XSchematicContainer::XloadXML: Error loading in system module.");
        else if (tag.equalsIgnoreCase (C_systemCore2ElementName))
            loaded = xloadFixedModule (*wrapper, systemModuleCore2,
                                       "XSchematicContainer::XloadXML: Error loading in system module core2.");
        else
            continue;

        // The card modules reach the fixed modules; only a wrapper element changes those.
        XsetCardModuleLinks();

        if (! loaded)
            return false;
    }

    XsetCardModuleLinks();
    return true;
}

bool XSchematicContainer::xloadFixedModule (juce::XmlElement& wrapper, std::unique_ptr<XDSPCompilableComponent>& module,
                                            const char* failure)
{
    for (auto* element : wrapper.getChildIterator())
    {
        if (! element->getTagName().equalsIgnoreCase ("COMPONENT"))
            continue;

        if (module == nullptr)
        {
            const auto id = element->hasAttribute ("DEF_ID") ? XUtility::XparseInt (element->getStringAttribute ("DEF_ID"))
                                                             : (int) QueltaObjectIDNone;
            ++C_creatingLoadedChildren;
            auto created = XBaseObject::XcreateObjectOfClass<XDSPCompilableComponent> ((QueltaObjectID) id, this, nullptr);
            --C_creatingLoadedChildren;

            if (created == nullptr)
            {
                XLogger::Xlog (XLogLevelError, failure);
                return false;
            }

            module = std::move (created);
        }

        if (! module->XloadXML (element))
        {
            XLogger::Xlog (XLogLevelError, failure);
            return false;
        }

        module->parent = this;
    }

    return true;
}

//==============================================================================
// Properties

bool XSchematicContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XDocumentContainer::XloadPropertyAttributes (list, flag1, flag2);
    xupdateResourceFigures (false);

    const bool readOnly = ! (flag1 && flag2) || nonEditable;
    const auto add = [&list, readOnly] (int id, const juce::var& value)
    {
        list.XaddPropertyData ((QueltaPropertyID) id, readOnly, value);
    };

    if (numDSPCores >= 1)
    {
        add (C_mipsCore1Property, resourceUse[C_mipsFigure]);

        for (int kind = 0; kind < C_numMemoryKinds; ++kind)
            add (C_mipsCore1Property + 2 + 2 * kind, resourceUse[(size_t) (C_memoryFigureCore1 + kind)]);
    }

    if (numDSPCores >= 2)
    {
        add (C_mipsCore1Property + 1, resourceUse[C_mipsFigure + 1]);

        for (int kind = 0; kind < C_numMemoryKinds; ++kind)
            add (C_mipsCore1Property + 3 + 2 * kind, resourceUse[(size_t) (C_memoryFigureCore2 + kind)]);
    }

    if (resourceUse[C_phantomPowerFigure] >= 0.0)
        add (C_phantomPowerProperty, resourceUse[C_phantomPowerFigure]);

    if (! allowedSamplingRates.isEmpty())
    {
        juce::StringArray texts;
        juce::Array<int> values;

        for (auto rate : allowedSamplingRates)
        {
            texts.add (juce::isPositiveAndBelow (rate, 3) ? XSystemSetting::C_samplingRateName[rate] : juce::String (rate));
            values.add (rate + 1);
        }

        add (C_samplingRateProperty, samplingRate + 1);
        list.XsetPropertyOptions ((QueltaPropertyID) C_samplingRateProperty, texts, values);
    }

    if (dspType == QueltaDSPTypeDevozi)
        if (auto* device = dynamic_cast<XCardConnectivityComponent*> (parent))
            device->XloadIOCardConfigPropertyAttributes (list, flag1, flag2);

    return true;
}

bool XSchematicContainer::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XDocumentContainer::XupdatePropertyAttributes (id, value))
        return true;

    if ((int) id == C_samplingRateProperty)
    {
        const int rate = (int) value - 1;

        if (rate == samplingRate)
            return false;

        samplingRate = rate;
        resourcesDirty = true;
        xupdateResourceFigures (true);
        XpropagateParentModifiedState (true);
        return true;
    }

    if (dspType == QueltaDSPTypeDevozi)
    {
        if (auto* device = dynamic_cast<XCardConnectivityComponent*> (parent))
        {
            if (device->XupdateIOCardConfigPropertyAttributes (id, value))
            {
                XpropagateParentModifiedState (true);
                return true;
            }
        }
    }

    return false;
}

//==============================================================================
// Module walk

juce::Array<XDSPModuleComponent*> XSchematicContainer::XgetAllModules() const
{
    juce::Array<XDSPModuleComponent*> modules;

    for (auto* fixed : { hardwareModule.get(), systemModule.get(), systemModuleCore2.get(), cpuModule.get() })
        if (fixed != nullptr)
            modules.add (fixed);

    for (auto* child : children)
        if (auto* module = dynamic_cast<XDSPModuleComponent*> (child))
            modules.add (module);

    return modules;
}

XDSPModuleComponent* XSchematicContainer::XfindModule (juce::uint16 moduleComponentID) const
{
    for (auto* module : XgetAllModules())
        if (module->componentID == moduleComponentID)
            return module;

    return nullptr;
}

XDSPModuleComponent* XSchematicContainer::XgetAnalogInputModule() const
{
    for (auto* child : children)
        if (auto* io = dynamic_cast<XDSPIOModuleComponent*> (child))
            if (std::find (C_analogInputModuleTypes.begin(), C_analogInputModuleTypes.end(), (int) io->objectID)
                != C_analogInputModuleTypes.end())
                return io;

    return nullptr;
}

juce::Array<XDSPPhysicalIOCardBase*> XSchematicContainer::XgetCardModules() const
{
    juce::Array<XDSPPhysicalIOCardBase*> cards;

    for (auto* child : children)
        if (auto* card = dynamic_cast<XDSPPhysicalIOCardBase*> (child))
            cards.add (card);

    return cards;
}

void XSchematicContainer::XsetCardModuleLinks()
{
    for (auto* card : XgetCardModules())
    {
        card->hardwareModule = hardwareModule.get();
        card->systemModule = systemModule.get();
        card->cpuModule = cpuModule.get();
    }
}
