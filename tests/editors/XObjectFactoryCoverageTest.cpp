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
