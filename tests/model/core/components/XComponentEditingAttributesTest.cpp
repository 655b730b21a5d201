#include <gtest/gtest.h>

#include "model/core/components/XContainerEditingAttributes.h"
#include "model/core/components/XDSPComponentEditingAttributes.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/support/XModelTestSupport.h"

namespace
{
    std::string elementOf (XBaseObject& attributes)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (attributes.XupdateXML (&stream, true, true, true));
        return HVTest::XwrittenBytes (stream);
    }

    template <typename Attributes>
    std::unique_ptr<Attributes> readBack (const std::string& text)
    {
        auto element = HVTest::XparseElement (text);
        auto attributes = std::make_unique<Attributes>();
        attributes->editorX = attributes->editorY = 123;
        attributes->editorScale = 0.4;
        EXPECT_TRUE (attributes->XloadXML (element.get()));
        return attributes;
    }
}

TEST (EditingAttributesXML, ElementHoldsOnlyPositiveValuesAndAReducedScale)
{
    XContainerEditingAttributes attributes;
    attributes.objectID = static_cast<QueltaObjectID> (231001);
    attributes.editorY = 37;
    attributes.editorWidth = 857;
    attributes.editorHeight = 582;
    EXPECT_EQ (elementOf (attributes),
               "\n<EDIT_ATTR DEF_ID=\"231001\" Y=\"37\" WIDTH=\"857\" HEIGHT=\"582\">\n</EDIT_ATTR>");

    auto back = readBack<XContainerEditingAttributes> (elementOf (attributes));
    EXPECT_EQ (back->editorX, 0);
    EXPECT_EQ (back->editorY, 37);
    EXPECT_EQ (back->editorScale, 1.0);

    struct Case { double scale; const char* written; };
    const Case cases[] = { { 0.7, " SCALE=\"0.7\"" }, { 0.5829268, " SCALE=\"0.582927\"" }, { 1.0, "" },
                           { 1.5, "" }, { 0.0, " SCALE=\"0\"" } };

    for (const auto& c : cases)
    {
        XComponentEditingAttributes scaled;
        scaled.objectID = static_cast<QueltaObjectID> (231000);
        scaled.editorWidth = -4;
        scaled.editorScale = c.scale;
        EXPECT_EQ (elementOf (scaled), std::string ("\n<EDIT_ATTR DEF_ID=\"231000\"") + c.written + ">\n</EDIT_ATTR>");
    }

    XComponentEditingAttributes seven;
    seven.editorScale = 0.7;
    EXPECT_EQ (readBack<XComponentEditingAttributes> (elementOf (seven))->editorScale, 0.7);
}

TEST (EditingAttributesXML, ReadingSetsAllFiveValues)
{
    struct Case { const char* element; int x, width; double scale; };
    const Case cases[] = {
        { "<EDIT_ATTR/>", 0, 0, 1.0 },
        { "<EDIT_ATTR X=\"-12\" WIDTH=\"400px\" SCALE=\" 5e-1\"/>", -12, 400, 0.5 },
        { "<EDIT_ATTR SCALE=\"wide\"/>", 0, 0, 0.0 },
        { "<EDIT_ATTR SCALE=\"0.75.3\" x=\"4\"/>", 0, 0, 0.75 },
        { "<EDIT_ATTR SCALE=\"-.5e\"/>", 0, 0, -0.5 },
    };

    for (const auto& c : cases)
    {
        auto attributes = readBack<XComponentEditingAttributes> (c.element);
        EXPECT_EQ (attributes->editorX, c.x) << c.element;
        EXPECT_EQ (attributes->editorY, 0) << c.element;
        EXPECT_EQ (attributes->editorWidth, c.width) << c.element;
        EXPECT_DOUBLE_EQ (attributes->editorScale, c.scale) << c.element;
    }
}

TEST (EditingAttributesScale, AHandEditedScaleIsClampedOnUse)
{
    struct Case { double stored, used; };
    const Case cases[] = { { 0.0, 0.3 }, { -2.0, 0.3 }, { 0.55, 0.55 }, { 7.0, 1.0 },
                           { std::numeric_limits<double>::quiet_NaN(), 1.0 },
                           { std::numeric_limits<double>::infinity(), 1.0 } };

    for (const auto& c : cases)
    {
        XComponentEditingAttributes attributes;
        attributes.editorScale = c.stored;
        EXPECT_DOUBLE_EQ (attributes.XgetUsableScale(), c.used) << c.stored;
    }
}

TEST (EditingAttributesXML, StopsAtTheFirstFailedWrite)
{
    XComponentEditingAttributes attributes;
    attributes.editorX = 5;
    HVTest::XFailingOutputStream stream (2);
    EXPECT_FALSE (attributes.XupdateXML (&stream, false, false, false));
    EXPECT_EQ (stream.XgetWritten(), "\n<EDIT_ATTR DEF_ID=\"9999999\"");
    EXPECT_EQ (stream.attempts, 3);
}

TEST (EditingAttributesClone, CopiesNoneOfTheEditorValues)
{
    XComponentEditingAttributes source, target;
    source.editorX = 4;
    source.editorScale = 0.5;
    source.XobjectClone (&target, true);
    EXPECT_EQ (target.editorX, 0);
    EXPECT_EQ (target.editorScale, 1.0);
}

TEST (DSPEditingAttributes, GraphSettingsFollowTheBaseAttributes)
{
    XDSPComponentEditingAttributes attributes;
    attributes.objectID = static_cast<QueltaObjectID> (231002);
    EXPECT_EQ (elementOf (attributes), "\n<EDIT_ATTR DEF_ID=\"231002\">\n</EDIT_ATTR>");

    attributes.editorX = 3;
    attributes.graphMaximum = 0.0;
    attributes.graphMinimum = -60.0;
    attributes.showPhase = QueltaBooleanAttributeOn;
    EXPECT_EQ (elementOf (attributes),
               "\n<EDIT_ATTR DEF_ID=\"231002\" X=\"3\" GRAPH_MAX=\"0\" GARPH_MIN=\"-60\" GRAPH_SHOW_PHASE=\"2\">\n</EDIT_ATTR>");

    auto back = readBack<XDSPComponentEditingAttributes> (elementOf (attributes));
    EXPECT_EQ (back->graphMaximum, 0.0);
    EXPECT_EQ (back->graphMinimum, -60.0);
    EXPECT_EQ (back->showMagnitude, 0);
    EXPECT_EQ (back->showPhase, 2);

    auto misspelt = readBack<XDSPComponentEditingAttributes> ("<EDIT_ATTR GRAPH_MIN=\"-10\" GRAPH_SHOW_MAG=\"1\"/>");
    EXPECT_EQ (misspelt->graphMinimum, -40.0) << "only the file's own spelling GARPH_MIN is read";
    EXPECT_EQ (misspelt->graphMaximum, 40.0);
    EXPECT_EQ (misspelt->showMagnitude, 1);
}

TEST (EditingAttributesFactory, TheThreeTypesAreCreatedFromTheirIDs)
{
    XregisterModelClasses();

    std::unique_ptr<XBaseObject> plain (XBaseObject::XcreateObject (static_cast<QueltaObjectID> (231000), nullptr, nullptr));
    std::unique_ptr<XBaseObject> container (XBaseObject::XcreateObject (static_cast<QueltaObjectID> (231001), nullptr, nullptr));
    std::unique_ptr<XBaseObject> dsp (XBaseObject::XcreateObject (static_cast<QueltaObjectID> (231002), nullptr, nullptr));

    ASSERT_NE (plain, nullptr);
    EXPECT_NE (dynamic_cast<XComponentEditingAttributes*> (plain.get()), nullptr);
    EXPECT_EQ (dynamic_cast<XContainerEditingAttributes*> (plain.get()), nullptr);
    EXPECT_NE (dynamic_cast<XContainerEditingAttributes*> (container.get()), nullptr);
    EXPECT_NE (dynamic_cast<XDSPComponentEditingAttributes*> (dsp.get()), nullptr);
    EXPECT_EQ (dsp->objectID, 231002);
    EXPECT_EQ (dsp->guiObjectID, QueltaObjectIDNone);
}
