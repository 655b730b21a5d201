#pragma once

#include "model/core/components/XSizableComponent.h"

/**
    A sizable component with a name that is unique in its container, letter case ignored:
    connectable components (devices, schematic modules), named containers, physical devices,
    schedules and 3rd-party controls.

    The container keeps the register of names in use (XUniqueName); this class changes its
    name only through that register (XreplaceName). XsetName names an object that is not in a
    container yet; the container makes the name unique when it adds the object.

    Message thread only.

    @see XSizableComponent, XUniqueName, XBaseContainer
*/
class XNamedComponent : public XSizableComponent
{
public:
    XNamedComponent() = default;
    ~XNamedComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    /** The common object fields, then "objLabel:" and the name with its line feeds as blanks. */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    void XfillBOMList (XBOMData* record, bool addToList, bool& added, juce::Array<XBOMData*>& list,
                       bool newItem, int& itemNumber, int& subNumber) override;

    //==============================================================================
    /** Renames the component through its container's name register. False (with a log line)
        when the container refuses the name or there is no container; the name is unchanged
        then and the register holds exactly what it held before. */
    bool XreplaceName (const juce::String& newName);

    /** Sets the name without any test and without touching the register. */
    void XsetName (const juce::String& newName);

    //==============================================================================
    juce::String name;

    static const juce::String C_compNameTag;

    /** The name a new component gets before its container makes it unique. */
    static const juce::String C_initialName;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNamedComponent)
};
