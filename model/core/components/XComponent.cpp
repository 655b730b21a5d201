#include "model/core/components/XComponent.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XComponent::C_limeColourName { "lime" };

namespace
{
    /** Parent chains are a few levels deep; this only guards against a corrupted chain. */
    constexpr int C_maxParentChainLength = 1024;
}

XComponent::~XComponent()
{
    // Last added first; a listener may remove itself (or others) while it is told.
    destroyedListeners.call ([this] (XComponentDestroyedListener& l) { l.XcomponentDestroyedHandler (this); });
    destroyedListeners.clear();
}

//==============================================================================
// Initialisation and cloning

void XComponent::XobjectInitialize()
{
    definition = XDefinitionLibraryManager::XgetDefinition ((unsigned int) objectID);
    containerComponent = XgetContainerComponent();
    nonEditable = false;
    modified = false;
    overrideModel = {};
    overrideManufacturer = {};

    // The root's initialisation, done here instead of calling it.
    displayOrder = -1;
    guiObjectID = QueltaObjectIDNone;
    undoHeld = false;
}

void XComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XBaseObject::XobjectClone (target, flag);

    auto* component = dynamic_cast<XComponent*> (target);

    if (component == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XComponent::XobjectClone: Invalid object type!");
        return;
    }

    component->definition = definition;
    component->nonEditable = nonEditable;
    component->overrideModel = overrideModel;
    component->overrideManufacturer = overrideManufacturer;
}

void XComponent::XreMapObjectID (QueltaObjectID id)
{
    objectID = id;
    definition = XDefinitionLibraryManager::XgetDefinition ((unsigned int) id);
}

//==============================================================================
// XML

bool XComponent::xwriteAttribute (juce::OutputStream* stream, const juce::String& tag, const juce::String& value)
{
    return XXMLUtility::XappendText (stream, tag + value + C_endQuote);
}

bool XComponent::XloadXML (juce::XmlElement* element)
{
    return XloadXMLAttribute (element);
}

bool XComponent::XupdateXML (juce::OutputStream* stream, bool, bool flag2, bool flag3)
{
    return XBaseObject::XupdateXML (stream, false, flag2, flag3);
}

bool XComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool, bool)
{
    if (! XBaseObject::XupdateXMLAttribute (stream, false, false))
        return false;

    if (componentID != 0 && ! xwriteAttribute (stream, C_componentIDTag, juce::String ((unsigned int) componentID)))
        return false;

    if (displayOrder >= 0 && ! xwriteAttribute (stream, C_displayOrderTag, juce::String (displayOrder)))
        return false;

    if (nonEditable && ! xwriteAttribute (stream, C_nonEditTag, XXMLUtility::C_strue))
        return false;

    if (overrideModel.isNotEmpty()
        && ! xwriteAttribute (stream, C_overrideModelTag, XXMLUtility::XconvertTextForXML (overrideModel)))
        return false;

    if (overrideManufacturer.isNotEmpty()
        && ! xwriteAttribute (stream, C_overrideManufacturerTag, XXMLUtility::XconvertTextForXML (overrideManufacturer)))
        return false;

    return true;
}

bool XComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (element == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XComponent::XloadXMLAttribute: null element");
        return false;
    }

    enum { idAt, orderAt, nonEditableAt, modelAt, manufacturerAt, numNames };
    static constexpr const char* names[numNames] = { "COMP_ID", "DISPLAY_ORDER", "NON_EDITABLE", "O_MODEL", "O_MANUFACTURER" };

    const juce::String* found[numNames];
    XAttributeReader::XfindTexts (*element, names, numNames, found);

    componentID = (juce::uint16) XAttributeReader::XintOf (found[idAt]);
    displayOrder = XAttributeReader::XintOf (found[orderAt], -1);
    nonEditable = XAttributeReader::XflagOf (found[nonEditableAt]);
    overrideModel = XAttributeReader::XtextOf (found[modelAt]);
    overrideManufacturer = XAttributeReader::XtextOf (found[manufacturerAt]);
    return true;
}

//==============================================================================
// Properties

bool XComponent::XloadPropertyAttributes (XPropertyDataList& list, bool, bool)
{
    list.XaddPropertyData (QueltaPropertyIDComponentID, true, juce::var ((int) componentID));
    list.XaddPropertyData (QueltaPropertyIDType, true,
                           juce::var (definition != nullptr ? definition->description : juce::String ("Unknown")));
    return true;
}

bool XComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    juce::String* target = nullptr;

    if (id == QueltaPropertyIDManufacturer)
        target = &overrideManufacturer;
    else if (id == QueltaPropertyIDModel)
        target = &overrideModel;
    else
        return false;

    const auto text = value.toString();

    if (text == *target)
        return false;

    *target = text;
    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// Bill of material

void XComponent::XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                               bool newItem, int& itemNumber, int& subNumber)
{
    if (record == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XComponent::XfillBOMList: null bomData");
        added = false;
        return;
    }

    if (newItem)
        ++itemNumber;
    else
        ++subNumber;

    record->itemNumber = itemNumber;
    record->cableNumber = subNumber;

    if (addToList)
    {
        added = true;
        list.add (record);
    }
}

//==============================================================================
// Modified state and change messages

bool XComponent::XallowDelete()
{
    return true;
}

bool XComponent::XallowCopy()
{
    return true;
}

void XComponent::XpropagateParentModifiedState (bool state)
{
    const bool changed = (state != modified);

    if (changed)
        modified = state;

    if (state)
        sendChangeMessage();

    // An unchanged ancestor chain is not walked again.
    if (changed)
        if (auto* parentComponent = xgetParentComponent())
            parentComponent->XpropagateParentModifiedState (state);
}

bool XComponent::XpropagateChildModifiedState (bool state)
{
    const bool changed = (state != modified);

    if (changed)
        modified = state;

    if (state)
        sendChangeMessage();

    return changed;
}

void XComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    modified = true;
    sendChangeMessage();
}

void XComponent::actionListenerCallback (const juce::String& message)
{
    XLogger::Xlog (XLogLevelError, "XComponent::actionListenerCallback: Unhandled Action:" + message);
}

//==============================================================================
// Requests forwarded to the parent

XComponent* XComponent::xgetParentComponent() const noexcept
{
    return parent != nullptr ? parent->XgetAsComponent() : nullptr;
}

bool XComponent::XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short deviceProjectID, juce::String& name)
{
    if (auto* p = xgetParentComponent())
        return p->XpropagateParentCheck3rdPartyControlConfigNameRequest (deviceProjectID, name);

    return false;
}

int XComponent::XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short deviceProjectID)
{
    if (auto* p = xgetParentComponent())
        return p->XpropagateParentCheck3rdPartyControlConfigCountRequest (deviceProjectID);

    return 0;
}

bool XComponent::XpropagateParentSet3rdPartyControlConfigRequest (int index, unsigned short deviceProjectID,
                                                                  unsigned short configID, juce::String& name)
{
    if (auto* p = xgetParentComponent())
        return p->XpropagateParentSet3rdPartyControlConfigRequest (index, deviceProjectID, configID, name);

    return false;
}

bool XComponent::XpropagateParentRemove3rdPartyControlConfigRequest (int index, unsigned short deviceProjectID,
                                                                     unsigned short configID)
{
    if (auto* p = xgetParentComponent())
        return p->XpropagateParentRemove3rdPartyControlConfigRequest (index, deviceProjectID, configID);

    return false;
}

bool XComponent::XpropagateParentCheckConfigIPUsedRequest (juce::String& address, juce::String& message)
{
    if (auto* p = xgetParentComponent())
        return p->XpropagateParentCheckConfigIPUsedRequest (address, message);

    return false;
}

void XComponent::XtriggerSizableComponentDataModelUpdatedCallback()
{
    if (auto* p = xgetParentComponent())
        p->XtriggerSizableComponentDataModelUpdatedCallback();
}

bool XComponent::XtriggerConnectivityComponentCheckLabelName (bool isInput, XComponent* source, XComponent* origin,
                                                              juce::String& label, juce::String& message)
{
    if (auto* p = xgetParentComponent())
        return p->XtriggerConnectivityComponentCheckLabelName (isInput, source, origin, label, message);

    return false;
}

bool XComponent::XtriggerConnectivityComponentLabelChange (bool isInput, XComponent* source, XComponent* origin,
                                                           bool propagate, juce::String& label)
{
    if (auto* p = xgetParentComponent())
        return p->XtriggerConnectivityComponentLabelChange (isInput, source, origin, propagate, label);

    return false;
}

bool XComponent::XtriggerConnectivityComponentPostLabelChangeProcessing (bool isInput, XComponent* source,
                                                                         XComponent* origin, juce::String& label)
{
    if (auto* p = xgetParentComponent())
        return p->XtriggerConnectivityComponentPostLabelChangeProcessing (isInput, source, origin, label);

    return true;
}

//==============================================================================
// Containment

XComponent* XComponent::XgetContainerComponent()
{
    return nullptr;
}

unsigned short XComponent::XgetAssociatedDeviceProjectID()
{
    if (containerComponent == nullptr || containerComponent == this)
        return 0;

    return containerComponent->XgetAssociatedDeviceProjectID();
}

void XComponent::XdisconnectComponent()
{
}

void XComponent::XupdateParentContainer (XComponent* container)
{
    containerComponent = container;
}

XComponent* XComponent::XgetContainerProject()
{
    XBaseObject* object = this;

    for (int steps = 0; object != nullptr && steps < C_maxParentChainLength; ++steps)
    {
        if (auto* project = object->XgetAsProject())
            return project;

        auto* component = dynamic_cast<XComponent*> (object);

        if (component == nullptr)
            return nullptr;

        object = component->parent;
    }

    return nullptr;
}

void XComponent::XaddComponentDestroyedListener (XComponentDestroyedListener* listener)
{
    if (listener != nullptr)
        destroyedListeners.add (listener);
}

void XComponent::XremoveComponentDestroyedListener (XComponentDestroyedListener* listener)
{
    if (listener != nullptr)
        destroyedListeners.remove (listener);
}

//==============================================================================
// Alert boxes

bool XComponent::xshowWarningMessage (const juce::String& message)
{
    return XMessageBox::XshowWarningMessage (message);
}

bool XComponent::xshowYesNoMessage (const juce::String& message)
{
    return XMessageBox::XshowYesNoMessage (message);
}
