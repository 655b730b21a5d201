#pragma once

#include "../support/XModelTestSupport.h"
#include "../support/XLogCapture.h"

#include "model/core/XBaseObject.h"
#include "model/core/components/XComponent.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/registry/XModelClassRegistry.h"

#include <gtest/gtest.h>

namespace HVTest
{
    /** A drawing item of that type made (and initialised) by the factory, or null. */
    template <typename ClassType>
    std::unique_ptr<ClassType> XmakeDrawingItem (int objectType, const XBaseObject* parent = nullptr)
    {
        XregisterModelClasses();
        std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) objectType, parent, nullptr));
        auto* typed = dynamic_cast<ClassType*> (made.get());

        if (typed != nullptr)
            made.release();

        return std::unique_ptr<ClassType> (typed);
    }

    /** The element the item writes. */
    inline std::string XwriteItem (XBaseObject& item)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (item.XupdateXML (&stream, true, false, false));
        return XwrittenBytes (stream);
    }

    /** The attributes after the inherited ones: everything from the first of the given name on. */
    inline std::string XattributesFrom (const std::string& element, const std::string& first)
    {
        const auto at = element.find (" " + first + "=");
        return at == std::string::npos ? std::string() : element.substr (at + 1, element.find ('>') - at - 1);
    }

    /** An item of that type read from the element text. */
    template <typename ClassType>
    std::unique_ptr<ClassType> XreadDrawingItem (int objectType, const juce::String& xml)
    {
        auto item = XmakeDrawingItem<ClassType> (objectType);
        auto element = juce::parseXML (xml);
        EXPECT_NE (element, nullptr) << xml;

        if (item != nullptr && element != nullptr)
            EXPECT_TRUE (item->XloadXML (element.get())) << xml;

        return item;
    }

    /** A PC panel holding one drawing item, to see what the item tells its document. */
    template <typename ClassType>
    struct XItemOnPage
    {
        explicit XItemOnPage (int objectType)
        {
            XregisterModelClasses();
            page.reset (XBaseObject::XcreateObject ((QueltaObjectID) 130003, nullptr, nullptr));
            auto made = XmakeDrawingItem<ClassType> (objectType, page.get());
            item = made.get();
            dynamic_cast<XBaseContainer&> (*page).XaddChild (made.release());
            XclearModified();
        }

        void XclearModified()
        {
            item->modified = false;
            dynamic_cast<XComponent&> (*page).modified = false;
        }

        bool XpageModified() const { return dynamic_cast<XComponent&> (*page).modified; }

        std::unique_ptr<XBaseObject> page;
        ClassType* item = nullptr;
    };
}
