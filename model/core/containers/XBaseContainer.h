#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include "model/core/containers/QueltaEditingPanelType.h"
#include "model/core/containers/XContainerListener.h"

class XBaseObject;
class XUniqueName;
class XUnique32BitID;
class XContainerEditingAttributes;

/**
    The root of every object that holds child objects: the project and its lists, control
    panels, schematics and device models. It owns its children, keeps their names unique (when
    it has a name registry) and their 16-bit component IDs unique, keeps their display order
    compact, loads them from an XML element and writes them back, re-connects the links
    between them after a load, clones itself into another container, prints its children into
    a DXF drawing and tells its listeners (the views) about added and removed children and size
    changes.

    XBaseContainer is not itself an XBaseObject: the concrete containers are, through a second
    base (XNamedContainer for the named containers, the component bases for devices).

    The name registry and the 32-bit ID allocator are not made by any constructor; the object
    factory installs them right after it creates a container, by class. The container owns both.

    Message thread only; no locks.

    @see XNamedContainer, XUndoableContainer
*/
class XBaseContainer
{
public:
    XBaseContainer();
    virtual ~XBaseContainer();

    //==============================================================================
    /** Loads the children of the element: accepted tags only, each created through the factory
        from its "DEF_ID", loaded and added; then the editing attributes and the links.
        False when a child cannot be created or loaded, or a link cannot be re-connected. */
    virtual bool XloadContainerXML (juce::XmlElement* element);

    /** Writes each child's XML in order (the flags passed through), then the editing attributes;
        false at the first write that fails. */
    virtual bool XupdateContainerXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3);

    /** Copies every child into target (new objects of the same types, same component IDs and
        display orders), then lets target re-connect their links. Nothing for a null target or
        one that is no object. */
    virtual void XcontainerClone (XBaseContainer* target);

    /** Loads the container from an embedded resource; containers that have templates override
        it. Here: logged, false. */
    virtual bool XloadContainerXMLFromResource (const char* resourceName);

    /** Loads the container from a memory image; only the DSP schematic can. Here: logged, false. */
    virtual bool XloadContainerXMLFromDataBuffer (unsigned char* data, unsigned int size);

    /** Creates the editors of this container for the shell (appended to editors) and says how
        to show them. Here: no editor (logged), false. */
    virtual bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                                      juce::Array<XBaseObject*>& editors);

    /** Creates the run-time control panels of this container. Here: none (logged). */
    virtual void XcreateObjectControlPanel (XBaseObject* parent, juce::Array<XBaseObject*>& panels,
                                            juce::StringArray& panelNames);

    /** Creates the editor that shows one child. Here: none (logged), null. */
    virtual XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child);

    /** Whether a copied object with these paste-target bits may be pasted here; none here. */
    virtual bool XallowComponentPaste (unsigned int pasteTargets);

    /** The child with that component ID, or null. */
    virtual XBaseObject* XgetChildComponent (unsigned short componentID);

    /** The name of that child when it is a named component, else empty. */
    virtual juce::String XgetChildComponentName (unsigned short componentID);

    /** Stores a new size and tells the listeners (no change when both values are the same). */
    virtual void XsetContainerSize (int width, int height);

    /** Takes ownership of a child: makes its name unique, gives it a component ID when it has
        none (or registers the one it has), maps it, places it last in display order and tells
        the listeners.

        A child that arrives with an ID another child already holds is logged and keeps its ID
        (the earlier child stays reachable under it); while the container loads its children or
        an undo brings children back (renumberDuplicateIDs set), such a child is given a fresh
        ID instead, so that a damaged file or an ID handed out meanwhile cannot make children
        unreachable; the links it owns follow. When all 65534 IDs are taken, a child that needs
        one is logged and kept without an ID (not mapped); loading refuses such a file before. */
    virtual void XaddChild (XBaseObject* child);

    /** Removes a child: disconnects it, releases its name and ID, renumbers the display orders,
        tells the removal listeners and deletes it unless the undo buffer holds it (its
        undoHeld flag). */
    virtual void XremoveChild (XBaseObject* child);

    /** Removes the child with that component ID, when there is one. */
    virtual void XremoveChild (unsigned short componentID);

    /** Removes every child. */
    virtual void XclearContainer();

    /** Creates the default children of a new object (device documents, default lists); here
        nothing, false. */
    virtual bool XcreateDefaultChild();

    //==============================================================================
    /** Renumbers the display orders 0 to n-1, keeping their relative order. */
    void XreArrangeChildDisplayOrder();

    /** After a load or clone: resolves the links of every connectivity child; false when a
        component could not connect all its points (every child is still processed). */
    bool XreConnectChildComponentLinks();

    /** Draws the children into the DXF stream in display order; containers printed on their
        own page are skipped. A gap in the display orders (a hand-edited or damaged file) does
        not hide the children after it. */
    bool XprintContainerDXF (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle);

    /** A free name derived from the requested one (not registered). */
    juce::String XobtainAvailableName (const juce::String& requestedName) const;

    //==============================================================================
    /** Registers a view in both listener lists (each at most once). */
    void XaddContainerListener (XContainerListener* listener);

    /** Removes a view from both listener lists. */
    void XremoveContainerListener (XContainerListener* listener);

    /** Tells the change listeners (last registered first) that the panel background changed. */
    void XnotifyBackgroundChanged (juce::String& colourName, juce::String& imageName);

    //==============================================================================
    /** Installs a name registry (the factory's extras); the old one is deleted. Null removes it. */
    void XsetNameRegistry (std::unique_ptr<XUniqueName> registry);

    /** Installs a 32-bit ID allocator (the factory's extras); the old one is deleted. */
    void XsetIDAllocator (std::unique_ptr<XUnique32BitID> allocator);

    /** Installs editing attributes; the old ones are deleted. Null removes them. */
    void XsetEditingAttributes (std::unique_ptr<XContainerEditingAttributes> attributes);

    XUniqueName* XgetNameRegistry() const noexcept { return nameRegistry.get(); }
    XUnique32BitID* XgetIDAllocator() const noexcept { return idAllocator.get(); }
    XContainerEditingAttributes* XgetEditingAttributes() const noexcept { return editingAttributes.get(); }

    /** The children in insertion order (owned by the container). */
    const juce::OwnedArray<XBaseObject>& XgetChildren() const noexcept { return children; }

    //==============================================================================
    /** The XML element names the loader accepts as children (set by each subclass). */
    const juce::String* allowedChildElementNames = nullptr;
    int numAllowedChildElementNames = 0;

    int containerKind = 0;
    int highestDisplayOrder = -1;
    int containerWidth = 3000;
    int containerHeight = 2000;

    /** The editors enlarge the container when pasted content does not fit. */
    bool autoGrow = false;

    /** The container prints as a drawing of its own: its children go into the DXF drawing
        instead of its box, and a parent that prints its children skips it. */
    bool ownPage = false;

    /** The container is a drawing the user can export on its own (the system drawing, a DSP
        schematic); set by those classes' constructors only. */
    bool printable = false;

    /** The panel sizes a control panel offers (static tables of the panel classes). */
    int numSizeChoices = 0;
    const juce::String* sizeChoiceNames = nullptr;
    const int* sizeChoiceWidths = nullptr;
    const int* sizeChoiceHeights = nullptr;
    bool hasSizeList = false;

    /** Besides its size choices the kind takes any width and height the user types (the
        page size dialog's "Custom Defined Size"); kinds tied to one screen take only their
        choices. */
    bool customSizeAllowed = false;

    //==============================================================================
    static const juce::String C_containerWidthTag;
    static const juce::String C_containerHeightTag;
    static const juce::String C_endQuoteTag;
    static const juce::String C_editingAttributesElementName;

    /** Above 0 while a container creates children that it loads from XML right away; objects
        may skip default content the load replaces anyway. Message thread only. */
    static int C_creatingLoadedChildren;

    static constexpr int C_numHashSlots = 101;
    static constexpr juce::uint16 C_lastComponentID = 65535;

protected:
    /** Owned: a child leaves it deleted, or let go when the undo buffer holds it (undoHeld). */
    juce::OwnedArray<XBaseObject> children;

    /** Set while children come from a file or an undo: duplicate IDs are renumbered. */
    bool renumberDuplicateIDs = false;

    /** Told about added children, size and background changes and undo operations. Called
        last registered first (ListenerList::call); a listener may unregister itself while it
        is told. */
    juce::ListenerList<XContainerListener> containerChangeListeners;

    /** Told about removed children, in the same way. */
    juce::ListenerList<XContainerListener> containerRemovalListeners;

    /** Deletes every child (the destructors of named containers call it before their
        component part goes, so children never outlive the object they report to). */
    void xdeleteChildren();

private:
    juce::uint16 xallocateComponentID (XBaseObject* child);
    bool xneedsNewComponentID (XBaseObject* child);
    bool xhasFreeComponentID();
    bool xregisterComponentID (XBaseObject* child);
    void xgiveOwnedLinksSourceID (XBaseObject* child);

    /** The child map and the component-ID allocator's used and released tables. Made with
        the first child: most containers (every device model) never hold one, and a project
        with hundreds of devices should not allocate three tables per device. */
    struct XIDTables
    {
        juce::HashMap<int, XBaseObject*> childMap { C_numHashSlots };
        juce::HashMap<int, XBaseObject*> usedIDs { C_numHashSlots };
        juce::HashMap<int, int> releasedIDs { C_numHashSlots };
    };

    XIDTables& xtables();

    std::unique_ptr<XIDTables> idTables;
    juce::uint16 lastAssignedID = 1;

    std::unique_ptr<XUniqueName> nameRegistry;
    std::unique_ptr<XUnique32BitID> idAllocator;
    std::unique_ptr<XContainerEditingAttributes> editingAttributes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseContainer)
};
