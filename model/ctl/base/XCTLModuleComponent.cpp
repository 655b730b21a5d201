#include "model/ctl/base/XCTLModuleComponent.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"

const juce::String XCTLModuleComponent::C_compileModIDTag { " COMPILED_ID=\"" };
const juce::MemoryBlock XCTLModuleComponent::C_emptyMemoryBlock;

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    /** A new, empty identity of the same kind as source, or null for an unknown kind. */
    std::unique_ptr<XDSPParameterID> xmakeSameKind (XDSPParameterID* source)
    {
        if (dynamic_cast<XDSPQueltaParameterID*> (source) != nullptr)
            return std::make_unique<XDSPQueltaParameterID>();

        if (dynamic_cast<XDSP3rdPartyParameterID*> (source) != nullptr)
            return std::make_unique<XDSP3rdPartyParameterID>();

        if (dynamic_cast<XDSPGenericParameterID*> (source) != nullptr)
            return std::make_unique<XDSPGenericParameterID>();

        return {};
    }
}

//==============================================================================
// Object life

XCTLModuleComponent::~XCTLModuleComponent()
{
    // Subclasses run their own clean-up in their destructors; this only frees the list.
    processRequestListeners.clear();
}

void XCTLModuleComponent::XobjectInitialize()
{
    compiledID = 0;
    boundParameter.reset();

    {
        const juce::ScopedLock lock (blockLock);
        updatePending = false;
    }

    XCompilableComponent::XobjectInitialize();

    allowedInputNames = XIO::C_CTLAllowedInputIO;
    allowedOutputNames = XIO::C_CTLAllowedOutputIO;
    allowedInOutNames = XIO::C_CTLAllowedInputOutputIO;
    numAllowedNames = 3;
    pasteTargets |= C_pasteTargetControlSchematic;
}

void XCTLModuleComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XCompilableComponent::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XCTLModuleComponent*> (target);

    if (copy == nullptr)
    {
        xlogError ("XCTLModuleComponent::XobjectClone: Invalid object type!");
        return;
    }

    copy->compiledID = compiledID;

    if (boundParameter == nullptr)
        return;

    auto identity = xmakeSameKind (boundParameter.get());

    if (identity != nullptr)
    {
        identity->XcopyFromIDObject (boundParameter.get());
        identity->XregenerateProxyKey();
    }

    copy->boundParameter = std::move (identity);
}

bool XCTLModuleComponent::XaddDSPParameter (XDSPParameterID* parameter)
{
    if (parameter == nullptr || boundParameter != nullptr)
        return false;

    auto identity = xmakeSameKind (parameter);

    if (identity == nullptr)
    {
        xlogError ("XCTLModuleComponent::XaddDSPParameter: Unknown parameter kind");
        return false;
    }

    identity->XcopyFromIDObject (parameter);
    identity->XregenerateProxyKey();
    boundParameter = std::move (identity);
    XpropagateParentModifiedState (true);
    return true;
}

XComponentEditingAttributes* XCTLModuleComponent::XcreateEditingAttributes()
{
    if (editingAttributes == nullptr)
    {
        auto attributes = std::make_unique<XComponentEditingAttributes>();
        attributes->objectID = QueltaObjectIDComponentEditingAttributes;
        attributes->parent = this;
        attributes->XBaseObject::XobjectInitialize();
        attributes->guiObjectID = QueltaObjectIDNone;
        editingAttributes = std::move (attributes);
    }

    return editingAttributes.get();
}

const juce::String& XCTLModuleComponent::XgetModuleDefinitionName()
{
    if (auto* dsp = XgetDSPModuleDefinition())
        return dsp->name;

    return XUtility::C_stringEmpty;
}

//==============================================================================
// XML

bool XCTLModuleComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XCompilableComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    compiledID = (juce::uint16) XUtility::XparseInt (element->getStringAttribute ("COMPILED_ID"));
    return true;
}

bool XCTLModuleComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XCompilableComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && XXMLUtility::XappendText (stream, C_compileModIDTag + juce::String ((juce::uint32) compiledID) + C_endQuote);
}

bool XCTLModuleComponent::XloadXML (juce::XmlElement* element)
{
    if (! XCompilableComponent::XloadXML (element) || element == nullptr)
        return false;

    struct Pass { const char* tag; const char* altTag; int kind; const char* failure; };
    static const Pass passes[] = {
        { "DSP_CONTROL", nullptr, 0, "XCTLModuleComponent->XloadXML: Error loading parameter ID from XML. XML read aborted!" },
        { "THIRD_PARTY_CONTROL", "3RD_PARTY_CONTROL", 1,
          "XCTLModuleComponent->XloadXML: Error loading 3rd party parameter ID from XML. XML read aborted!" },
        { "GENERIC_CONTROL", nullptr, 2,
          "XCTLModuleComponent->XloadXML: Error loading generic parameter ID from XML. XML read aborted!" }
    };

    for (const auto& pass : passes)
    {
        for (auto* child : element->getChildIterator())
        {
            const auto& tag = child->getTagName();

            if (! (tag.equalsIgnoreCase (pass.tag) || (pass.altTag != nullptr && tag.equalsIgnoreCase (pass.altTag))))
                continue;

            std::unique_ptr<XDSPParameterID> identity;

            if (pass.kind == 0)
                identity = std::make_unique<XDSPQueltaParameterID>();
            else if (pass.kind == 1)
                identity = std::make_unique<XDSP3rdPartyParameterID>();
            else
                identity = std::make_unique<XDSPGenericParameterID>();

            if (! identity->XloadDSPParamXML (child))
            {
                xlogError (pass.failure);
                return false;
            }

            if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (identity.get()))
                XGenericProtocolDefinition::XattachValueTable (*generic);

            boundParameter = std::move (identity);
        }
    }

    return true;
}

bool XCTLModuleComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<COMPONENT")
        && XCompilableComponent::XupdateXML (stream, flag1, flag2, flag3)
        && xwriteBoundParameter (stream)
        && XXMLUtility::XappendText (stream, "\n</COMPONENT>");
}

bool XCTLModuleComponent::xwriteBoundParameter (juce::OutputStream* stream)
{
    return boundParameter == nullptr || boundParameter->XupdateDSPParamXML (stream);
}

//==============================================================================
// Run-time contract

void XCTLModuleComponent::XinitializeProcessControl()
{
    XsetUpdatePending (true);
}

bool XCTLModuleComponent::XneedToProcessModule (bool*)
{
    return false;
}

void XCTLModuleComponent::XprocessControlModule (juce::var**, bool*, bool*, int, juce::Array<juce::String*>&,
                                                 juce::StringArray&)
{
    XsetUpdatePending (false);
}

void XCTLModuleComponent::XupdateModuleParamFromNetwork (juce::uint8, juce::uint8, juce::uint8, juce::String&)
{
    XsetUpdatePending (true);
}

bool XCTLModuleComponent::XisUpdatePending() const
{
    const juce::ScopedLock lock (blockLock);
    return updatePending;
}

void XCTLModuleComponent::XsetUpdatePending (bool pending)
{
    const juce::ScopedLock lock (blockLock);
    updatePending = pending;
}

void XCTLModuleComponent::XaddProcessRequestListener (ProcessRequestListener* listener)
{
    const juce::ScopedLock lock (blockLock);
    processRequestListeners.addIfNotAlreadyThere (listener);
}

void XCTLModuleComponent::XremoveProcessRequestListener (ProcessRequestListener* listener)
{
    const juce::ScopedLock lock (blockLock);
    processRequestListeners.removeFirstMatchingValue (listener);
}

void XCTLModuleComponent::xrequestProcessing()
{
    const juce::ScopedLock lock (blockLock);

    for (int i = processRequestListeners.size(); --i >= 0;)
        processRequestListeners.getUnchecked (i)->XprocessRequest();
}
