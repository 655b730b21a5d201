#pragma once

#include <juce_core/juce_core.h>

#include "model/core/QueltaObjectID.h"

class XBaseObject;

/**
    The object-type ID table and the constructor registry behind XBaseObject::XcreateObject.

    The table is fixed data: for every object-type ID (or whole range of IDs) the factory knows,
    one row says what happens: which class is built, what the creation data is, which GUI object
    type ID the new object gets and which registries a container receives; or that the ID is
    known but builds nothing, or is refused. Nothing is derived from an ID by arithmetic.

    Classes are not named in code here: each layer registers the constructors of the classes it
    builds under their class names at start-up (XregisterModelClasses for the model, and the
    matching functions of the other layers). A row whose class has no registered constructor
    behaves like a known but not implemented ID.

    Threads: registration happens at start-up on the message thread before any object is created;
    lookups may come from any thread. The registry has its own lock.

    @see XBaseObject::XcreateObject, XregisterModelClasses
*/
class XObjectFactory
{
public:
    /** Builds a bare object of one class. creationData is the factory's third argument for rows
        that take one (see ArgumentKind), null otherwise. Type, parent, initialisation and GUI
        type are set by the factory afterwards. */
    using Constructor = XBaseObject* (*) (const void* creationData);

    /** What a row does with the ID. */
    enum class Outcome
    {
        create,             ///< build the row's class
        notImplemented,     ///< known, no object, one log line
        refused             ///< DSP processor definitions: no object, two log lines
    };

    /** What the creation data of a row points to. */
    enum class ArgumentKind
    {
        none,               ///< not used; the constructor receives null
        physicalDevice,     ///< XPhysicalDevice the device model is mapped to; may be null
        baseContainer,      ///< XBaseContainer an editor or display works on; required
        nullContainer,      ///< not used; the constructor receives a null container
        deviceID,           ///< XDeviceID of the discovered device a proxy serves; required
        deviceProxy,        ///< XDeviceProxy a physical device wraps; required
        component,          ///< XComponent a view shows; required
        io,                 ///< XIO a view shows; required
        link,               ///< XLink a view shows; required
        ioBoardDefinition   ///< XIOBoardDefinition of an IO card; may be null (cloned cards)
    };

    /** Registries the factory installs in a new container (bit flags). */
    enum Extras
    {
        extrasNone  = 0,
        extrasNames = 1,    ///< a fresh XUniqueName as the container's name registry
        extrasIDs   = 2     ///< a fresh XUnique32BitID as the container's 32-bit ID allocator
    };

    /** One row of the table: every ID from first to last (inclusive) has the same outcome. */
    struct Row
    {
        int first;
        int last;
        Outcome outcome;
        const char* className;      ///< null unless outcome is create
        ArgumentKind argument;
        int guiObjectID;            ///< QueltaObjectIDNone when the object has no view
        int extras;                 ///< Extras flags
    };

    //==============================================================================
    /** Registers the constructor of a class under its class name (the names of the table).
        Registering a name again replaces the constructor; a null constructor removes it. */
    static void XregisterClass (const char* className, Constructor constructor);

    /** The registered constructor of a class, or null. */
    static Constructor XgetConstructor (const char* className);

    /** True when a constructor is registered for the class name. */
    static bool XisClassRegistered (const char* className);

    /** The class names of the table that have no registered constructor yet, sorted. */
    static juce::StringArray XgetUnregisteredClasses();

    //==============================================================================
    /** Decides whether a new object is a view (an XGUIComponent). The GUI layer installs its
        own test at start-up; until then an object counts as a view when its row takes a model
        object (XComponent, XIO, XLink) as creation data, which is true of exactly the view rows. */
    using ViewTest = bool (*) (const XBaseObject& object);
    static void XsetViewTest (ViewTest test);
    static bool XisView (const XBaseObject& object);

    //==============================================================================
    /** The table row that holds id, or null for an unknown ID (9999999 included). */
    static const Row* XfindRow (int id) noexcept;

    /** True when a row's argument kind cannot work without creation data. */
    static bool XargumentIsRequired (ArgumentKind kind) noexcept;

    /** The whole table, sorted by first ID, rows never overlapping. */
    static const Row* XgetTable() noexcept;
    static int XgetTableSize() noexcept;

private:
    friend class XBaseObject;

    /** The registered constructor of a row of the table (a pointer into XgetTable()), or null. */
    static Constructor xgetRowConstructor (const Row& row);
};
