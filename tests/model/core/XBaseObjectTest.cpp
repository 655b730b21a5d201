#include <gtest/gtest.h>

#include "model/core/XBaseObject.h"
#include "model/core/XPropertyDataList.h"

namespace
{
    /** A subclass following the writing contract: its own element around the root's attributes. */
    struct TaggedObject : XBaseObject
    {
        bool XupdateXML (juce::OutputStream* stream, bool, bool flag2, bool flag3) override
        {
            return stream->writeText ("\n<TAGGED", false, false, nullptr)
                && XBaseObject::XupdateXML (stream, false, flag2, flag3)
                && stream->writeText ("\n</TAGGED>", false, false, nullptr);
        }
    };

    /** An output stream that refuses every write. */
    struct RefusingStream : juce::OutputStream
    {
        void flush() override {}
        bool setPosition (juce::int64) override { return false; }
        juce::int64 getPosition() override { return 0; }
        bool write (const void*, size_t) override { return false; }
    };
}

TEST (ObjectRoot, FreshObjectHasNoTypeNoPlaceAndNoView)
{
    XBaseObject object;
    EXPECT_EQ (object.objectID, QueltaObjectIDNone);
    EXPECT_EQ (object.parent, nullptr);
    EXPECT_EQ (object.componentID, 0);
    EXPECT_EQ (object.displayOrder, -1);
    EXPECT_EQ (object.guiObjectID, QueltaObjectIDNone);

    object.displayOrder = 4;
    object.guiObjectID = static_cast<QueltaObjectID> (500000);
    object.undoHeld = true;
    object.XobjectInitialize();
    EXPECT_EQ (object.displayOrder, -1);
    EXPECT_EQ (object.guiObjectID, QueltaObjectIDNone);
    EXPECT_FALSE (object.undoHeld);
}

TEST (ObjectRoot, WritesDefIdFirstAndClosesTheStartTag)
{
    const std::pair<int, const char*> cases[] =
    {
        { 231001, "\n<TAGGED DEF_ID=\"231001\">\n</TAGGED>" },
        { -5, "\n<TAGGED DEF_ID=\"-5\">\n</TAGGED>" },
        { 9999999, "\n<TAGGED DEF_ID=\"9999999\">\n</TAGGED>" },
    };

    for (auto& c : cases)
    {
        TaggedObject object;
        object.objectID = static_cast<QueltaObjectID> (c.first);
        juce::MemoryOutputStream out;
        ASSERT_TRUE (object.XupdateXML (&out, true, false, false));
        EXPECT_EQ (out.toString(), c.second);
    }
}

TEST (ObjectRoot, FailedAttributeWriteStopsTheElement)
{
    XBaseObject object;
    RefusingStream stream;
    EXPECT_FALSE (object.XupdateXMLAttribute (&stream, false, false));
    EXPECT_FALSE (object.XupdateXML (&stream, false, false, false));
}

TEST (ObjectRoot, CloneCopiesIdOrderAndViewButNotTypeParentOrUndoFlag)
{
    XBaseObject source, target, parent;
    source.objectID = static_cast<QueltaObjectID> (90000);
    source.componentID = 17;
    source.displayOrder = 3;
    source.guiObjectID = static_cast<QueltaObjectID> (500200);
    target.objectID = static_cast<QueltaObjectID> (80000);
    target.parent = &parent;
    target.undoHeld = true;

    source.XobjectClone (&target, false);
    source.XobjectClone (nullptr, false);

    EXPECT_EQ (target.componentID, 17);
    EXPECT_EQ (target.displayOrder, 3);
    EXPECT_EQ ((int) target.guiObjectID, 500200);
    EXPECT_EQ ((int) target.objectID, 80000);
    EXPECT_EQ (target.parent, &parent);
    EXPECT_TRUE (target.undoHeld);
}

TEST (ObjectRoot, PropertiesAndRetyping)
{
    XBaseObject object;
    object.componentID = 42;

    XPropertyDataList list;
    EXPECT_TRUE (object.XloadPropertyAttributes (list, false, false));
    auto* entry = list.XgetPropertyData (QueltaPropertyIDComponentID);
    ASSERT_NE (entry, nullptr);
    EXPECT_TRUE (entry->present);
    EXPECT_TRUE (entry->readOnly);   // the container assigns IDs; the grid only shows them
    EXPECT_EQ ((int) entry->value, 42);

    juce::var value (7);
    EXPECT_FALSE (object.XupdatePropertyAttributes (QueltaPropertyIDComponentID, value));
    EXPECT_EQ (object.componentID, 42);

    object.XreMapObjectID (static_cast<QueltaObjectID> (700000));
    EXPECT_EQ ((int) object.objectID, 700000);

    unsigned int handle = 10;
    EXPECT_TRUE (object.XprintDXF (nullptr, nullptr, nullptr, handle));
    EXPECT_EQ (handle, 10u);
}

TEST (PropertyList, MergesEntriesOfSeveralObjects)
{
    XPropertyDataList list;
    auto id = static_cast<QueltaPropertyID> (5);

    list.XaddPropertyData (id, false, juce::var (3));
    EXPECT_FALSE (list.XhasMultipleEntries());
    EXPECT_TRUE (list.XgetPropertyData (id)->sameValue);

    list.XaddPropertyData (id, true, juce::var (3));
    EXPECT_TRUE (list.XgetPropertyData (id)->multiple);
    EXPECT_TRUE (list.XgetPropertyData (id)->sameValue);
    EXPECT_TRUE (list.XgetPropertyData (id)->readOnly);
    EXPECT_TRUE (list.XhasMultipleEntries());

    // One differing value means the objects do not agree, even if a later one matches again.
    list.XaddPropertyData (id, false, juce::var (4));
    list.XaddPropertyData (id, false, juce::var (3));
    EXPECT_FALSE (list.XgetPropertyData (id)->sameValue);
    EXPECT_EQ ((int) list.XgetPropertyData (id)->value, 3);

    list.XremovePropertyData (id);
    EXPECT_FALSE (list.XgetPropertyData (id)->present);
    list.XaddPropertyData (id, false, juce::var ("new"));
    EXPECT_EQ (list.XgetPropertyData (id)->value.toString(), "new");
    EXPECT_FALSE (list.XgetPropertyData (id)->readOnly);

    list.XclearAll();
    EXPECT_FALSE (list.XhasMultipleEntries());
    EXPECT_FALSE (list.XgetPropertyData (id)->present);
    EXPECT_EQ (list.XgetPropertyData (static_cast<QueltaPropertyID> (211)), nullptr);
}

TEST (PropertyList, ChoicesNarrowToThoseAllObjectsOffer)
{
    XPropertyDataList list;
    auto id = static_cast<QueltaPropertyID> (9);

    list.XsetPropertyOptions (id, { "A", "B", "C" }, { 1, 2, 3 });
    list.XsetPropertyOptions (id, { "C", "A", "D" }, { 30, 10, 40 });

    auto* entry = list.XgetPropertyData (id);
    EXPECT_EQ (entry->choiceTexts, juce::StringArray ({ "A", "C" }));
    EXPECT_EQ (entry->choiceValues, juce::Array<int> ({ 1, 3 }));

    // A first object that gave fewer values than texts: missing values read 0.
    XPropertyDataList short_;
    short_.XsetPropertyOptions (id, { "A", "B" }, { 1 });
    short_.XsetPropertyOptions (id, { "B" }, { 2 });
    EXPECT_EQ (short_.XgetPropertyData (id)->choiceValues, juce::Array<int> ({ 0 }));
}
