#include <gtest/gtest.h>

#include "editors/registry/XEditorClassRegistry.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/core/XBaseObject.h"
#include "model/core/XObjectFactory.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

// Once every layer has registered its classes, as the application does at start-up, every
// class the object-type table names is built by some layer: no ID of the table is left
// answering "Not Yet Implemented" for want of a constructor.

TEST (ObjectFactoryCoverage, EveryClassOfTheTableIsRegisteredOnceAllLayersAre)
{
    XregisterModelClasses();
    XregisterNetworkClasses();
    XregisterGUIClasses();
    XregisterEditorClasses();

    EXPECT_EQ (XObjectFactory::XgetUnregisteredClasses().joinIntoString (", "), juce::String());
}

TEST (ObjectFactoryCoverage, EveryClassThatNeedsNoCreationDataIsMadeWithItsTypeAndView)
{
    XregisterModelClasses();
    XregisterNetworkClasses();
    XregisterGUIClasses();
    XregisterEditorClasses();

    // One ID per class: the first of its first row. Rows that need creation data (views,
    // editors, proxies of devices, physical devices) are made by the callers that hold it.
    juce::StringArray made;

    for (int r = 0; r < XObjectFactory::XgetTableSize(); ++r)
    {
        const auto& row = XObjectFactory::XgetTable()[r];

        if (row.outcome != XObjectFactory::Outcome::create || XObjectFactory::XargumentIsRequired (row.argument)
            || made.contains (row.className))
            continue;

        made.add (row.className);
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) row.first, nullptr, nullptr));
        ASSERT_NE (object, nullptr) << row.className << " " << row.first;
        EXPECT_EQ ((int) object->objectID, row.first) << row.className;
        EXPECT_EQ ((int) object->guiObjectID, row.guiObjectID) << row.className;
    }

    EXPECT_GT (made.size(), 100);
}
