#include "XDrawingTestSupport.h"

#include "model/drawing/XDrawingLabelComponent.h"
#include "model/project/XProjectContainer.h"

using namespace HVTest;

TEST (DrawingDocuments, TheSystemDrawingAndTheControlSchematicKeepTheirDrawingItems)
{
    const juce::String items {
        "<COMPONENT DEF_ID=\"70010\" X=\"10\" Y=\"10\" LABEL_TEXT=\"Rack A\"/>"
        "<COMPONENT DEF_ID=\"70011\" X=\"10\" Y=\"40\" LINE_THICKNESS=\"2\"/>"
        "<COMPONENT DEF_ID=\"70015\" X=\"10\" Y=\"80\" IMAGE=\"plan.png\" IMAGE_DATA=\"3.PtNB\"/>"
        "<COMPONENT DEF_ID=\"70016\" X=\"10\" Y=\"120\" LINE_TYPE=\"13\"/>"
        "<COMPONENT DEF_ID=\"70017\" X=\"10\" Y=\"160\" FILL_AREA=\"TRUE\"/>" };

    XregisterModelClasses();
    const auto load = [] (const juce::String& text)
    {
        std::unique_ptr<XProjectContainer> project (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        auto element = juce::parseXML (text);
        EXPECT_NE (element, nullptr);
        EXPECT_TRUE (project->XloadXML (element.get())) << text;
        return project;
    };

    auto project = load ("<PROJECT DEF_ID=\"130001\">" + items + "<CTL_SCHEMATIC DEF_ID=\"130022\">"
                         "<COMPONENT DEF_ID=\"112100\" LABEL_TEXT=\"Logic\"/><COMPONENT DEF_ID=\"112103\"/></CTL_SCHEMATIC></PROJECT>");
    int drawn = 0;

    for (auto* child : project->XgetChildren())
        drawn += dynamic_cast<XDrawingComponent*> (child) != nullptr ? 1 : 0;

    EXPECT_EQ (drawn, 5);
    ASSERT_NE (project->XgetControlSchematic(), nullptr);
    EXPECT_EQ (project->XgetControlSchematic()->XgetChildren().size(), 2);

    juce::MemoryOutputStream first;
    ASSERT_TRUE (project->XupdateXML (&first, true, false, false));
    const auto saved = XwrittenBytes (first);
    EXPECT_NE (saved.find ("LABEL_TEXT=\"Rack A\""), std::string::npos) << saved;
    EXPECT_NE (saved.find ("LABEL_TEXT=\"Logic\""), std::string::npos) << saved;

    juce::MemoryOutputStream second;
    ASSERT_TRUE (load (juce::String (saved))->XupdateXML (&second, true, false, false));
    EXPECT_EQ (XwrittenBytes (second), saved);
}
