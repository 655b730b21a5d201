#pragma once

#include "../support/XModelTestSupport.h"
#include "../support/XLogCapture.h"

#include "model/core/XBaseObject.h"
#include "model/registry/XModelClassRegistry.h"

#include <gtest/gtest.h>

namespace HVTest
{
    /** A model object of that type made by the factory, or null. */
    template <typename ClassType>
    std::unique_ptr<ClassType> XmakePanelObject (int objectType)
    {
        XregisterModelClasses();
        std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) objectType, nullptr, nullptr));
        auto* typed = dynamic_cast<ClassType*> (made.get());

        if (typed != nullptr)
            made.release();

        return std::unique_ptr<ClassType> (typed);
    }

    /** The element the object writes when the project is saved (first flag set); the connectivity
        tests' XwriteObject passes that flag clear. */
    inline std::string XwriteObjectAsSaved (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXML (&stream, true, false, false));
        return XwrittenBytes (stream);
    }
}
