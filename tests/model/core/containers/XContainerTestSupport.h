#pragma once

#include "model/core/containers/XUndoableContainer.h"
#include "model/core/components/XDragableComponent.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/core/XObjectFactory.h"
#include "model/identities/XUniqueName.h"

namespace HVTest
{
    /** A document-like container: undoable, accepts "COMPONENT" children, keeps names unique. */
    class XTestDocument : public XUndoableContainer
    {
    public:
        XTestDocument()
        {
            static const juce::String names[] = { "COMPONENT" };
            allowedChildElementNames = names;
            numAllowedChildElementNames = 1;
            objectID = static_cast<QueltaObjectID> (130003);
            XobjectInitialize();
            XsetNameRegistry (std::make_unique<XUniqueName>());
            containerWidth = 1000;
            containerHeight = 1000;
        }
    };

    /**
        Lets the factory build a plain panel item under a drawing item's object type while a test
        runs, so containers can load, copy and undo real sizable children. The constructor that
        was registered before comes back afterwards.
    */
    class XScopedItemClass
    {
    public:
        static constexpr const char* C_className = "XDrawingRectangleComponent";
        static constexpr QueltaObjectID C_objectID = static_cast<QueltaObjectID> (70011);

        XScopedItemClass()
        {
            XregisterModelClasses();
            previous = XObjectFactory::XgetConstructor (C_className);
            XObjectFactory::XregisterClass (C_className, [] (const void*) -> XBaseObject* { return new XDragableComponent(); });
        }

        ~XScopedItemClass() { XObjectFactory::XregisterClass (C_className, previous); }

        /** A new item made by the factory with the document as parent. */
        static XDragableComponent* Xcreate (XBaseObject* parent)
        {
            return dynamic_cast<XDragableComponent*> (XBaseObject::XcreateObject (C_objectID, parent, nullptr));
        }

    private:
        XObjectFactory::Constructor previous = nullptr;
    };
}
