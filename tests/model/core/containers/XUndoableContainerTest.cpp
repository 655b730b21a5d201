#include <gtest/gtest.h>

#include "model/core/containers/XContainerTestSupport.h"
#include "model/support/XLogCapture.h"

using HVTest::XScopedItemClass;
using HVTest::XTestDocument;

namespace
{
    XDragableComponent* addItem (XTestDocument& document, int x = 0)
    {
        auto* item = XScopedItemClass::Xcreate (&document);
        item->x = x;
        document.XaddChild (item);
        return item;
    }
}

TEST (UndoBuffer, EachAddIsItsOwnGroup)
{
    XScopedItemClass items;
    XTestDocument document;
    addItem (document);
    addItem (document);
    addItem (document);
    EXPECT_TRUE (document.modified);

    document.XperformUndoAction();
    EXPECT_EQ (document.XgetChildren().size(), 2);
    document.XperformUndoAction();
    document.XperformUndoAction();
    EXPECT_EQ (document.XgetChildren().size(), 0);
    EXPECT_FALSE (document.undoing);

    document.XperformUndoAction();   // nothing left: nothing happens
    EXPECT_EQ (document.XgetUndoBufferSize(), 0);
}

TEST (UndoBuffer, AGroupOfRemovalsComesBackWithItsIds)
{
    XScopedItemClass items;
    XTestDocument document;
    auto* a = addItem (document, 10);
    auto* b = addItem (document, 20);
    auto* c = addItem (document, 30);

    document.XpushUndoBufferStart();
    document.groupOpen = true;
    document.XremoveChild (a);
    document.XremoveChild (b);
    document.XremoveChild (c);
    document.groupOpen = false;
    EXPECT_EQ (document.XgetChildren().size(), 0);

    document.XperformUndoAction();
    ASSERT_EQ (document.XgetChildren().size(), 3);

    for (int id = 1; id <= 3; ++id)
    {
        auto* item = dynamic_cast<XDragableComponent*> (document.XgetChildComponent ((unsigned short) id));
        ASSERT_NE (item, nullptr) << id;
        EXPECT_EQ (item->x, id * 10);
        EXPECT_FALSE (item->undoHeld);
    }
}

TEST (UndoBuffer, ARunOfModificationsRestoresTheFirstState)
{
    XScopedItemClass items;
    XTestDocument document;
    auto* item = addItem (document, 100);

    document.XpushUndoBufferStart();
    document.XpushUndoBuffer (QueltaUndoActionTypeModify, item);
    item->x = 200;
    document.XpushUndoBuffer (QueltaUndoActionTypeModify, item);
    item->x = 300;

    document.XperformUndoAction();
    EXPECT_EQ (item->x, 100);
    EXPECT_EQ (document.XgetChildren().size(), 1) << "the add before the modifications is its own group";
}

TEST (UndoBuffer, NothingIsRecordedWhileLoadingOrForBadInput)
{
    HVTest::XLogCapture log ("undo");
    XScopedItemClass items;
    XTestDocument document;

    document.loading = true;
    addItem (document);
    document.XpushUndoBufferStart();
    document.loading = false;
    EXPECT_EQ (document.XgetUndoBufferSize(), 0);

    document.XpushUndoBuffer (QueltaUndoActionTypeAdd, nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XUndoableContainer::XpushUndoBuffer: Trying to push in empty object. Ignored!"));

    XComponent notSizable;
    document.XpushUndoBuffer (QueltaUndoActionTypeGroupStart, &notSizable);
    EXPECT_TRUE (log.XcontainsLine ("XUndoableContainer::XpushUndoBuffer: Invalid Type :4"));
    EXPECT_EQ (document.XgetUndoBufferSize(), 0);
}

TEST (UndoBuffer, ClearingTheContainerEmptiesTheBuffer)
{
    XScopedItemClass items;
    XTestDocument document;
    addItem (document);
    addItem (document);
    document.XclearContainer();
    EXPECT_EQ (document.XgetChildren().size(), 0);
    EXPECT_EQ (document.XgetUndoBufferSize(), 0);
    EXPECT_EQ (document.highestDisplayOrder, -1);

    document.XperformUndoAction();
    EXPECT_EQ (document.XgetChildren().size(), 0);
}

TEST (UndoBuffer, RemovedChildrenHeldByTheBufferAreFreedWithIt)
{
    XScopedItemClass items;
    {
        XTestDocument document;
        auto* item = addItem (document);
        document.XremoveChild (item);
        EXPECT_TRUE (item->undoHeld);
    }
    // The leak detector fails the run if the held child was not deleted with the buffer.
}

TEST (UndoBuffer, LoadingTheDocumentSetsTheFlagOnlyForTheLoad)
{
    XScopedItemClass items;
    XTestDocument document;
    auto element = juce::parseXML ("<DOC NAME=\"Doc\"><COMPONENT DEF_ID=\"70011\"/></DOC>");
    ASSERT_TRUE (document.XloadXML (element.get()));
    EXPECT_FALSE (document.loading);
    EXPECT_EQ (document.XgetChildren().size(), 1);
    EXPECT_EQ (document.XgetUndoBufferSize(), 0);
    EXPECT_EQ (document.name, "Doc");
}
