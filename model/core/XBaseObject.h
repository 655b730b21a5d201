#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include "model/core/QueltaObjectID.h"
#include "model/core/QueltaPropertyID.h"

class XPropertyDataList;
class XComponent;
class XUniqueName;

/**
    The root of every object of the data model and of the objects that hang on it (components,
    IO points, links, containers, devices, presets, IO cards, editing attributes, proxies, GUI
    objects). It carries the fields the whole model relies on and declares the virtual
    operations through which an object is initialised, cloned, loaded from and saved to XML,
    exchanged with the property grid, drawn into DXF and re-typed.

    Objects are made by XcreateObject, which sets the type and parent, runs XobjectInitialize
    and then sets the GUI object type ID; the creator owns the result.

    Writing contract: a subclass's XupdateXML writes a line break, "<" and its tag, then calls
    XBaseObject::XupdateXML (first flag false), which calls the most derived XupdateXMLAttribute
    and closes the start tag; every XupdateXMLAttribute override calls its base first, so
    "DEF_ID" is always the first attribute. Any false result stops the writing.

    Message thread only; no locks.
*/
class XBaseObject
{
public:
    XBaseObject() = default;
    virtual ~XBaseObject() = default;

    //==============================================================================
    /** Resets display order, GUI object type and the undo-held flag. Overrides call this too. */
    virtual void XobjectInitialize();

    /** Copies this object's state into target (a new object of the same type). The root copies
        component ID, display order and GUI object type ID. A null target is ignored. */
    virtual void XobjectClone (XBaseObject* target, bool flag);

    /** Loads the object from its element; the root reads only through XloadXMLAttribute. */
    virtual bool XloadXML (juce::XmlElement* element);

    /** Reads this class's attributes; the root reads nothing ("DEF_ID" is read by the creator). */
    virtual bool XloadXMLAttribute (juce::XmlElement* element);

    /** Writes the attributes (most derived first through the virtual call) and closes the start tag. */
    virtual bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3);

    /** Writes the attributes; the root writes " DEF_ID="<type>"" in one write. */
    virtual bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2);

    /** Adds this object's properties for the property grid; the root adds property 0, the component ID. */
    virtual bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2);

    /** Applies a property change; true when this class or a base handled it. The root handles none. */
    virtual bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value);

    /** Draws the object into a DXF stream: XprintDXFAttribute with opaque black. */
    virtual bool XprintDXF (juce::OutputStream* stream, juce::Point<int>* first, juce::Point<int>* second,
                            unsigned int& handle);

    /** Draws this class's entities; the root draws nothing. */
    virtual bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* first, juce::Point<int>* second,
                                     unsigned int& handle, unsigned int colour);

    /** Gives the object a new object-type ID; overrides refresh what depends on the type. */
    virtual void XreMapObjectID (QueltaObjectID id);

    //==============================================================================
    // What a part asks of the objects above it: answered here, so that no part casts its parent
    // to a container or the project.

    /** True for an object that holds children (a container). */
    virtual bool XholdsChildren() const noexcept                        { return false; }

    /** The registry that keeps this object's children's names unique; null for an object that
        holds no children or keeps no such registry. */
    virtual XUniqueName* XgetChildNameRegistry() const noexcept         { return nullptr; }

    /** This object as a component, or null when it is none. The model asks it of every parent
        while it builds thousands of points, where a dynamic_cast would cost more than the rest
        of the step. */
    virtual XComponent* XgetAsComponent() noexcept                      { return nullptr; }

    /** The project document when this object is it; null for every other object. */
    virtual XComponent* XgetAsProject() noexcept                        { return nullptr; }

    /** The project's texts for the title block of its drawings: the company (the project name
        when no company is given), its address and the author. False for every object but the
        project. */
    virtual bool XgetTitleBlockTexts (juce::String& company, juce::String& address, juce::String& author) const
    {
        juce::ignoreUnused (company, address, author);
        return false;
    }

    //==============================================================================
    /** Creates the object registered for id with the given parent and creation data, initialises
        it and sets its GUI object type ID. Null (with a log line) for an ID it cannot create. */
    static XBaseObject* XcreateObject (QueltaObjectID id, const XBaseObject* parent, const void* data);

    /** XcreateObject for a caller that takes one class only: the new object, owned, when the
        factory made a Type; null when it made nothing or another class, which goes here. */
    template <typename Type>
    static std::unique_ptr<Type> XcreateObjectOfClass (QueltaObjectID id, const XBaseObject* parent, const void* data)
    {
        std::unique_ptr<XBaseObject> object (XcreateObject (id, parent, data));
        auto* typed = dynamic_cast<Type*> (object.get());

        if (typed == nullptr)
            return nullptr;

        object.release();
        return std::unique_ptr<Type> (typed);
    }

    /** Creates the view of this object from its GUI object type ID, with the given parent;
        null when it has none or the ID does not make a view. */
    XBaseObject* XcreateGUIObject (const XBaseObject* parent);

    //==============================================================================
    QueltaObjectID objectID = QueltaObjectIDNone;
    XBaseObject* parent = nullptr;
    juce::uint16 componentID = 0;
    int displayOrder = -1;
    QueltaObjectID guiObjectID = QueltaObjectIDNone;
    bool undoHeld = false;

    //==============================================================================
    static const juce::String C_space;
    static const juce::String C_equalQuote;
    static const juce::String C_endQuote;
    static const juce::String C_objectIDTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseObject)
};
