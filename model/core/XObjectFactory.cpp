#include "model/core/XObjectFactory.h"
#include "model/core/XBaseObject.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/identities/XUniqueName.h"
#include "model/identities/XUnique32BitID.h"
#include "foundation/XLogger.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
    struct Registry
    {
        juce::CriticalSection lock;
        std::map<std::string, XObjectFactory::Constructor> constructors;

        // The constructor of each table row, resolved from the names once per change of the
        // registrations, so that creating an object needs no name look-up. Guarded by lock.
        std::vector<XObjectFactory::Constructor> rowConstructors;
        bool rowConstructorsValid = false;
        XObjectFactory::ViewTest viewTest = nullptr;
    };

    // Function-local so that registration from any static initialiser finds it built.
    Registry& xregistry()
    {
        static Registry registry;
        return registry;
    }

    void xlogCreateError (const char* message, int id)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XBaseObject->XcreateObject: ") + message + juce::String (id));
    }

    void xlogNotImplemented (int id)
    {
        xlogCreateError ("Not Yet Implemented object ID ", id);
    }

    /** Creation data goes to the constructor only for rows that define it; the others get null
        whatever the caller passed. */
    bool xpassesCreationData (XObjectFactory::ArgumentKind kind)
    {
        return kind != XObjectFactory::ArgumentKind::none && kind != XObjectFactory::ArgumentKind::nullContainer;
    }

    /** A new container gets the fresh name registry and ID allocator its row asks for; one its
        constructor may have made is replaced (the container deletes it). Objects that are not
        containers are left alone. */
    void xinstallContainerExtras (XBaseObject& object, int extras)
    {
        auto* container = dynamic_cast<XBaseContainer*> (&object);

        if (container == nullptr)
            return;

        if ((extras & XObjectFactory::extrasNames) != 0)
            container->XsetNameRegistry (std::make_unique<XUniqueName>());

        if ((extras & XObjectFactory::extrasIDs) != 0)
            container->XsetIDAllocator (std::make_unique<XUnique32BitID>());
    }
}

//==============================================================================
void XObjectFactory::XregisterClass (const char* className, Constructor constructor)
{
    if (className == nullptr)
        return;

    auto& registry = xregistry();
    const juce::ScopedLock sl (registry.lock);

    if (constructor == nullptr)
        registry.constructors.erase (className);
    else
        registry.constructors[className] = constructor;

    registry.rowConstructorsValid = false;
}

XObjectFactory::Constructor XObjectFactory::xgetRowConstructor (const Row& row)
{
    auto& registry = xregistry();
    const juce::ScopedLock sl (registry.lock);

    if (! registry.rowConstructorsValid)
    {
        registry.rowConstructors.assign ((size_t) XgetTableSize(), nullptr);

        for (int i = 0; i < XgetTableSize(); ++i)
        {
            const auto* name = XgetTable()[i].className;

            if (name == nullptr)
                continue;

            auto found = registry.constructors.find (name);

            if (found != registry.constructors.end())
                registry.rowConstructors[(size_t) i] = found->second;
        }

        registry.rowConstructorsValid = true;
    }

    return registry.rowConstructors[(size_t) (&row - XgetTable())];
}

XObjectFactory::Constructor XObjectFactory::XgetConstructor (const char* className)
{
    if (className == nullptr)
        return nullptr;

    auto& registry = xregistry();
    const juce::ScopedLock sl (registry.lock);
    auto found = registry.constructors.find (className);
    return found != registry.constructors.end() ? found->second : nullptr;
}

bool XObjectFactory::XisClassRegistered (const char* className)
{
    return XgetConstructor (className) != nullptr;
}

juce::StringArray XObjectFactory::XgetUnregisteredClasses()
{
    juce::StringArray missing;

    for (int i = 0; i < XgetTableSize(); ++i)
    {
        const auto& row = XgetTable()[i];

        if (row.outcome == Outcome::create && ! XisClassRegistered (row.className))
            missing.addIfNotAlreadyThere (row.className);
    }

    missing.sort (false);
    return missing;
}

void XObjectFactory::XsetViewTest (ViewTest test)
{
    auto& registry = xregistry();
    const juce::ScopedLock sl (registry.lock);
    registry.viewTest = test;
}

bool XObjectFactory::XisView (const XBaseObject& object)
{
    ViewTest test = nullptr;

    {
        auto& registry = xregistry();
        const juce::ScopedLock sl (registry.lock);
        test = registry.viewTest;
    }

    if (test != nullptr)
        return test (object);

    const auto* row = XfindRow ((int) object.objectID);

    if (row == nullptr || row->outcome != Outcome::create)
        return false;

    return row->argument == ArgumentKind::component
        || row->argument == ArgumentKind::io
        || row->argument == ArgumentKind::link;
}

const XObjectFactory::Row* XObjectFactory::XfindRow (int id) noexcept
{
    const auto* begin = XgetTable();
    const auto* end = begin + XgetTableSize();

    // The first row that starts after id; the candidate is the one before it.
    const auto* after = std::upper_bound (begin, end, id, [] (int value, const Row& row) { return value < row.first; });

    if (after == begin)
        return nullptr;

    const auto* row = after - 1;
    return id <= row->last ? row : nullptr;
}

bool XObjectFactory::XargumentIsRequired (ArgumentKind kind) noexcept
{
    // A device model may be unmapped and a cloned IO card receives its definition afterwards,
    // so those two accept null; the others would be used at once by their constructors.
    switch (kind)
    {
        case ArgumentKind::baseContainer:
        case ArgumentKind::deviceID:
        case ArgumentKind::deviceProxy:
        case ArgumentKind::component:
        case ArgumentKind::io:
        case ArgumentKind::link:
            return true;

        case ArgumentKind::none:
        case ArgumentKind::physicalDevice:
        case ArgumentKind::nullContainer:
        case ArgumentKind::ioBoardDefinition:
        default:
            return false;
    }
}

//==============================================================================
XBaseObject* XBaseObject::XcreateObject (QueltaObjectID id, const XBaseObject* parent, const void* data)
{
    const int value = (int) id;
    const auto* row = XObjectFactory::XfindRow (value);

    if (row == nullptr)
    {
        xlogCreateError ("Unknown object ID ", value);
        xlogNotImplemented (value);
        return nullptr;
    }

    if (row->outcome == XObjectFactory::Outcome::refused)
    {
        xlogCreateError ("Should not instantiate DSP Processor Object object ID ", value);
        xlogNotImplemented (value);
        return nullptr;
    }

    const auto constructor = row->outcome == XObjectFactory::Outcome::create
                                 ? XObjectFactory::xgetRowConstructor (*row)
                                 : nullptr;

    // Known IDs whose class is not built (or not registered) answer like not implemented ones.
    if (constructor == nullptr)
    {
        xlogNotImplemented (value);
        return nullptr;
    }

    // Any file can name any ID, so a view, editor, proxy or physical device asked for without
    // the object it needs is refused here instead of being built around a null pointer.
    if (data == nullptr && XObjectFactory::XargumentIsRequired (row->argument))
    {
        xlogCreateError ("Missing creation data for object ID ", value);
        return nullptr;
    }

    std::unique_ptr<XBaseObject> object (constructor (xpassesCreationData (row->argument) ? data : nullptr));

    if (object == nullptr)
    {
        xlogNotImplemented (value);
        return nullptr;
    }

    object->objectID = id;
    object->parent = const_cast<XBaseObject*> (parent);
    object->XobjectInitialize();
    object->guiObjectID = (QueltaObjectID) row->guiObjectID;

    if (row->extras != XObjectFactory::extrasNone)
        xinstallContainerExtras (*object, row->extras);

    return object.release();
}

XBaseObject* XBaseObject::XcreateGUIObject (const XBaseObject* viewParent)
{
    if (guiObjectID == QueltaObjectIDNone)
        return nullptr;

    std::unique_ptr<XBaseObject> view (XcreateObject (guiObjectID, viewParent, this));

    if (view == nullptr || ! XObjectFactory::XisView (*view))
        return nullptr;

    return view.release();
}
