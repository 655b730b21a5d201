#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "model/core/XBaseObject.h"

class XComponent;
class XObjectDefinition;
class XBOMData;

/**
    Implemented by views that must forget a component before it goes away (a view keeps a
    plain pointer to its model). Called from the component's destructor, on the message thread.
*/
class XComponentDestroyedListener
{
public:
    virtual ~XComponentDestroyedListener() = default;

    /** The component is being destroyed; the listener must drop every pointer to it. */
    virtual void XcomponentDestroyedHandler (XComponent* component) = 0;
};

/**
    The base of every data-model object placed in a container: devices, schematic modules,
    panel controls and drawing items, IO points and links. It is not a toolkit widget; its
    views listen to it (change broadcasts) and refresh.

    On top of XBaseObject it persists the component ID, display order, non-editable flag and
    the model/manufacturer overrides; links the object to its definition; keeps the modified
    state and propagates it up the container chain; forwards requests that only the project
    (or a device) can answer to its parent; numbers bill-of-material records.

    Message thread only: property, XML, DXF and request operations are called by editors,
    documents and the property grid; change messages are delivered asynchronously.

    @see XSizableComponent, XNamedComponent
*/
class XComponent : public XBaseObject,
                   public juce::ChangeBroadcaster,
                   public juce::ChangeListener,
                   public juce::ActionListener
{
public:
    XComponent() = default;

    /** Tells every destroyed-listener (last first) before the members go. */
    ~XComponent() override;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    void XreMapObjectID (QueltaObjectID id) override;
    XComponent* XgetAsComponent() noexcept override     { return this; }

    //==============================================================================
    /** Numbers a bill-of-material record (item number when newItem, else sub-item number) and
        appends it to list when addToList is set. The list does not own the record. */
    virtual void XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                               bool newItem, int& itemNumber, int& subNumber);

    virtual bool XallowDelete();
    virtual bool XallowCopy();

    /** Stores the modified state; true always re-broadcasts here; a change walks up to the parent. */
    virtual void XpropagateParentModifiedState (bool state);

    /** Requests that the project answers for a device (forwarded up the parent chain). */
    virtual bool XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short deviceProjectID, juce::String& name);
    virtual int XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short deviceProjectID);
    virtual bool XpropagateParentSet3rdPartyControlConfigRequest (int index, unsigned short deviceProjectID,
                                                                  unsigned short configID, juce::String& name);
    virtual bool XpropagateParentRemove3rdPartyControlConfigRequest (int index, unsigned short deviceProjectID,
                                                                     unsigned short configID);
    virtual bool XpropagateParentCheckConfigIPUsedRequest (juce::String& address, juce::String& message);

    /** Stores the modified state without walking up; answers whether it changed. */
    virtual bool XpropagateChildModifiedState (bool state);

    /** Asks the sizable component above (or this one) to tell its views that its data changed. */
    virtual void XtriggerSizableComponentDataModelUpdatedCallback();

    /** Label requests of connectivity components and points; here they only travel upwards. */
    virtual bool XtriggerConnectivityComponentCheckLabelName (bool isInput, XComponent* source, XComponent* origin,
                                                              juce::String& label, juce::String& message);
    virtual bool XtriggerConnectivityComponentLabelChange (bool isInput, XComponent* source, XComponent* origin,
                                                           bool propagate, juce::String& label);
    virtual bool XtriggerConnectivityComponentPostLabelChangeProcessing (bool isInput, XComponent* source,
                                                                         XComponent* origin, juce::String& label);

    /** The component that contains this one; null here (sizable components answer their parent). */
    virtual XComponent* XgetContainerComponent();

    /** The project device ID of the device this component belongs to; 0 when none. */
    virtual unsigned short XgetAssociatedDeviceProjectID();

    /** Drops this component's connections before it is removed; nothing to drop here. */
    virtual void XdisconnectComponent();

    /** Records the component that now contains this one (after a clone or a move). */
    virtual void XupdateParentContainer (XComponent* container);

    //==============================================================================
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void actionListenerCallback (const juce::String& message) override;

    //==============================================================================
    /** The project document holding this component, seen as a component; null when none. */
    XComponent* XgetContainerProject();

    /** Adds a view to the destroyed-listeners (once). */
    void XaddComponentDestroyedListener (XComponentDestroyedListener* listener);

    /** Removes a view from the destroyed-listeners. */
    void XremoveComponentDestroyedListener (XComponentDestroyedListener* listener);

    /** The component's alert boxes: the same as XMessageBox's, under the component's name. */
    static bool xshowWarningMessage (const juce::String& message);
    static bool xshowYesNoMessage (const juce::String& message);

    //==============================================================================
    bool modified = false;
    XObjectDefinition* definition = nullptr;
    XComponent* containerComponent = nullptr;
    juce::String overrideModel;
    juce::String overrideManufacturer;
    bool nonEditable = false;
    juce::ListenerList<XComponentDestroyedListener> destroyedListeners;

    //==============================================================================
    static const juce::String C_componentIDTag;
    static const juce::String C_displayOrderTag;
    static const juce::String C_nonEditTag;
    static const juce::String C_overrideModelTag;
    static const juce::String C_overrideManufacturerTag;

    static const juce::String C_blackColourName;
    static const juce::String C_whiteColourName;
    static const juce::String C_darkGreyColourName;
    static const juce::String C_limeColourName;
    static const juce::String C_transparentBlackName;
    static const juce::String C_transparentWhiteName;
    static const juce::String C_transparentName;

protected:
    /** Writes one attribute: tag text (blank, name, '="'), value, closing quote. */
    static bool xwriteAttribute (juce::OutputStream* stream, const juce::String& tag, const juce::String& value);

    /** The parent as a component, or null. */
    XComponent* xgetParentComponent() const noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XComponent)
};
