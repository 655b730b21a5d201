#include <gtest/gtest.h>

#include "model/core/containers/XContainerTestSupport.h"
#include "model/core/containers/XDocumentContainer.h"
#include "model/support/XLogCapture.h"

using HVTest::XScopedItemClass;
using HVTest::XTestDocument;

namespace
{
    /** Records what a container tells it, under a name, into a shared journal. */
    class XRecordingView : public XContainerListener
    {
    public:
        XRecordingView (juce::StringArray& journalToUse, const juce::String& viewName)
            : journal (journalToUse), name (viewName) {}

        void XchildAddedHandler (XBaseObject* child) override          { note ("added " + juce::String ((int) child->componentID)); }
        void XchildRemovedHandler (XBaseObject* child) override        { note ("removed " + juce::String ((int) child->componentID)); }
        void XcontainerSizeChangedHandler (int w, int h) override      { note ("size " + juce::String (w) + "x" + juce::String (h)); }
        void XcontainerBackgroundChangedHandler (juce::String& c, juce::String& i) override { note ("background " + c + " " + i); }
        void XcontainerUndoOperationStart() override                   { note ("undo start"); }
        void XcontainerUndoOperationEnd() override                     { note ("undo end"); }

    private:
        void note (const juce::String& text) { journal.add (name + ": " + text); }

        juce::StringArray& journal;
        juce::String name;
    };

    XDragableComponent* addItem (XBaseContainer& container, XBaseObject* parent, int x = 0, int id = 0)
    {
        auto* item = XScopedItemClass::Xcreate (parent);
        item->x = x;
        item->componentID = (juce::uint16) id;
        container.XaddChild (item);
        return item;
    }
}

TEST (ContainerListeners, ViewsHearChangesLastRegisteredFirstAndOnlyOnce)
{
    XScopedItemClass items;
    XTestDocument document;
    juce::StringArray journal;
    XRecordingView first (journal, "first"), second (journal, "second");
    document.XaddContainerListener (&first);
    document.XaddContainerListener (&second);
    document.XaddContainerListener (&first);   // registered once only

    auto* item = addItem (document, &document);
    document.XsetContainerSize (500, 400);
    document.XsetContainerSize (500, 400);     // same size: nobody is told
    juce::String colour ("red"), image ("logo.png");
    document.XnotifyBackgroundChanged (colour, image);
    document.loading = true;
    document.XremoveChild (item);
    document.loading = false;

    EXPECT_EQ (journal.joinIntoString ("|"),
               "second: added 1|first: added 1|second: size 500x400|first: size 500x400"
               "|second: background red logo.png|first: background red logo.png|second: removed 1|first: removed 1");

    journal.clear();
    document.XremoveContainerListener (&second);
    document.XperformUndoAction();
    EXPECT_EQ (journal.joinIntoString ("|"), "first: undo start|first: undo end") << "an empty buffer only starts and ends";
}

TEST (ContainerListeners, ClearingRemovesEveryChildAndResetsTheDisplayOrder)
{
    XScopedItemClass items;
    XTestDocument document;

    for (int i = 0; i < 3; ++i)
        addItem (document, &document);

    document.XclearContainer();
    EXPECT_TRUE (document.XgetChildren().isEmpty());
    EXPECT_EQ (document.highestDisplayOrder, -1);
    EXPECT_EQ (document.XgetUndoBufferSize(), 0) << "a cleared undoable container starts with an empty buffer";
    document.XperformUndoAction();
    EXPECT_TRUE (document.XgetChildren().isEmpty());
}

TEST (ContainerClone, CopiesKeepTheirIdsAndDisplayOrders)
{
    XScopedItemClass items;
    XTestDocument source;
    addItem (source, &source, 10, 4);
    addItem (source, &source, 20, 9);
    source.XgetChildren()[1]->displayOrder = 5;

    XTestDocument target;
    source.XcontainerClone (&target);
    ASSERT_EQ (target.XgetChildren().size(), 2);

    auto* copy = dynamic_cast<XDragableComponent*> (target.XgetChildComponent (9));
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->x, 20);
    EXPECT_EQ (copy->displayOrder, 5);
    EXPECT_EQ (copy->parent, static_cast<XBaseObject*> (static_cast<XNamedComponent*> (&target)));
    EXPECT_NE (static_cast<XBaseObject*> (copy), source.XgetChildren()[1]);

    source.XcontainerClone (nullptr);   // nothing happens
}

TEST (ContainerXML, DuplicateIdsFromAFileAreRenumbered)
{
    XScopedItemClass items;
    HVTest::XLogCapture log ("dupload", XLogLevelWarning);
    XTestDocument document;
    auto element = juce::parseXML ("<DOC><COMPONENT DEF_ID=\"70011\" COMP_ID=\"3\" X=\"1\"/>"
                                   "<COMPONENT DEF_ID=\"70011\" COMP_ID=\"3\" X=\"2\"/></DOC>");
    ASSERT_TRUE (document.XloadContainerXML (element.get()));
    ASSERT_EQ (document.XgetChildren().size(), 2);

    auto* first = dynamic_cast<XDragableComponent*> (document.XgetChildComponent (3));
    auto* second = dynamic_cast<XDragableComponent*> (document.XgetChildComponent (4));
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr) << "both children stay reachable by their own ID";
    EXPECT_EQ (first->x, 1);
    EXPECT_EQ (second->x, 2);
    EXPECT_TRUE (log.XcontainsLine ("duplicate child compID 3 renumbered to 4"));
}

TEST (ContainerXML, OlderDanteIdsAndUnusableElements)
{
    XScopedItemClass items;
    XTestDocument document;
    HVTest::XLogCapture log ("olddante");

    // 70016 with the receiver name becomes 70020, a system component; a type the factory cannot
    // build stops the load there (an unknown type), after the children before it.
    auto element = juce::parseXML ("<DOC><COMPONENT DEF_ID=\"70011\"/>"
                                   "<COMPONENT DEF_ID=\"70016\" DEF_NAME=\"SYSTEM_DANTE_IO_RECEIVER\"/>"
                                   "<COMPONENT DEF_ID=\"123456\"/></DOC>");
    EXPECT_FALSE (document.XloadContainerXML (element.get()));
    ASSERT_EQ (document.XgetChildren().size(), 2);
    EXPECT_EQ ((int) dynamic_cast<XComponent*> (document.XgetChildren()[1])->objectID, 70020);
    EXPECT_TRUE (log.XcontainsLine ("123456"));

    EXPECT_FALSE (document.XloadContainerXMLFromResource ("nothing_xml"));
    EXPECT_TRUE (log.XcontainsLine ("XBaseContainer->XloadContainerXMLFromResource: Not implemented for resource:nothing_xml"));
    EXPECT_FALSE (document.XloadContainerXMLFromDataBuffer (nullptr, 0));
}

TEST (UndoBuffer, AChildWhoseIdWasTakenComesBackUnderANewId)
{
    XScopedItemClass items;
    HVTest::XLogCapture log ("undoclash", XLogLevelWarning);
    XTestDocument document;
    auto* removed = addItem (document, &document, 10);
    ASSERT_EQ (removed->componentID, 1);
    document.XremoveChild (removed);

    // The freed ID is handed out again (without an undo entry) while the removal waits.
    document.loading = true;
    auto* taker = addItem (document, &document, 20);
    document.loading = false;
    ASSERT_EQ (taker->componentID, 1);

    document.XperformUndoAction();
    ASSERT_EQ (document.XgetChildren().size(), 2);
    EXPECT_EQ (document.XgetChildComponent (1), taker);
    EXPECT_EQ (document.XgetChildComponent (2), removed) << "the restored child is reachable under a fresh ID";
    EXPECT_TRUE (log.XcontainsLine ("duplicate child compID 1 renumbered to 2"));
}
