#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "model/core/containers/XContainerTestSupport.h"
#include "model/project/XProjectContainer.h"
#include "model/core/components/XContainerEditingAttributes.h"
#include "foundation/export/XDxfDocWriter.h"
#include "model/identities/XUnique32BitID.h"
#include "model/support/XLogCapture.h"
#include "model/support/XModelTestSupport.h"
#include "model/identities/XUniqueName.h"

#include <set>

using HVTest::XScopedItemClass;
using HVTest::XTestDocument;

namespace
{
    XNamedComponent* newNamed (XBaseObject* parent, const juce::String& name, int componentID = 0)
    {
        auto* component = new XNamedComponent();
        component->parent = parent;
        component->XobjectInitialize();
        component->XsetName (name);
        component->componentID = (juce::uint16) componentID;
        return component;
    }
}

TEST (ContainerChildren, IdsAreHandedOutUpwardAndReleasedOnesComeBackFirst)
{
    XTestDocument document;
    auto* first = newNamed (&document, "A");
    auto* second = newNamed (&document, "B");
    auto* third = newNamed (&document, "C");
    document.XaddChild (first);
    document.XaddChild (second);
    document.XaddChild (third);
    EXPECT_EQ (first->componentID, 1);
    EXPECT_EQ (third->componentID, 3);
    EXPECT_EQ (document.XgetChildComponent (2), second);
    EXPECT_EQ (document.XgetChildComponentName (3), "C");

    document.loading = true;   // keep the removed child out of the undo buffer: it is deleted
    document.XremoveChild (second);
    document.loading = false;
    EXPECT_EQ (document.XgetChildComponent (2), nullptr);

    auto* fourth = newNamed (&document, "D");
    document.XaddChild (fourth);
    EXPECT_EQ (fourth->componentID, 2);
    EXPECT_EQ (first->displayOrder, 0);
    EXPECT_EQ (third->displayOrder, 1);
    EXPECT_EQ (fourth->displayOrder, 2);
}

TEST (ContainerChildren, LoadedIdsAreKeptAndNewOnesGoAboveThem)
{
    XTestDocument document;
    document.XaddChild (newNamed (&document, "A", 5));
    document.XaddChild (newNamed (&document, "B", 100));
    auto* fresh = newNamed (&document, "C");
    document.XaddChild (fresh);
    EXPECT_EQ (fresh->componentID, 101);
}

TEST (ContainerChildren, DuplicateIdsAreLoggedAndTheEarlierChildKeepsTheId)
{
    HVTest::XLogCapture log ("dupid");
    XTestDocument document;
    auto* earlier = newNamed (&document, "A", 7);
    auto* later = newNamed (&document, "B", 7);
    document.XaddChild (earlier);
    document.XaddChild (later);
    EXPECT_EQ (document.XgetChildren().size(), 2);
    EXPECT_EQ (document.XgetChildComponent (7), earlier);
    EXPECT_TRUE (log.XcontainsLine ("XBaseContainer::XaddChild: duplicate child compID. Cannot add to ID list :7"));
    EXPECT_TRUE (log.XcontainsLine ("XBaseContainer::XaddChild: duplicate child compID :7"));

    // Removing the duplicate must not free the ID the earlier child still holds.
    document.loading = true;
    document.XremoveChild (later);
    document.loading = false;
    document.XaddChild (newNamed (&document, "C", 0));
    EXPECT_EQ (document.XgetChildComponent (7), earlier);
    EXPECT_NE (dynamic_cast<XNamedComponent*> (document.XgetChildren().getLast())->componentID, 7);
}

TEST (ContainerChildren, NamesAreMadeUniqueAndReleasedOnRemoval)
{
    XTestDocument document;
    document.XaddChild (newNamed (&document, "Amp"));
    auto* copy = newNamed (&document, "AMP");
    document.XaddChild (copy);
    EXPECT_EQ (copy->name, "AMP-1");
    EXPECT_EQ (document.XobtainAvailableName ("amp"), "amp-2");

    document.loading = true;
    document.XremoveChild (copy);
    document.loading = false;
    EXPECT_FALSE (document.XgetNameRegistry()->XisNameUsed ("Amp-1"));
}

TEST (ContainerRegistries, InstallingReplacesAndTheContainerOwnsThem)
{
    XTestDocument document;
    document.XsetNameRegistry (std::make_unique<XUniqueName>());
    document.XsetIDAllocator (std::make_unique<XUnique32BitID>());
    document.XsetIDAllocator (std::make_unique<XUnique32BitID>());
    EXPECT_NE (document.XgetIDAllocator(), nullptr);
    EXPECT_EQ (document.XgetNameRegistry()->XgetNumNames(), 0);
    document.XsetNameRegistry (nullptr);
    EXPECT_EQ (document.XgetNameRegistry(), nullptr);
    // The leak detector reports any registry the container failed to delete.
}

TEST (ContainerXML, LoadsAcceptedChildrenSkipsTheRestAndKeepsTheLastEditingAttributes)
{
    XScopedItemClass items;
    XTestDocument document;

    auto element = juce::parseXML (
        "<DOC>"
        "<COMPONENT DEF_ID=\"70011\" COMP_ID=\"4\" X=\"30\" WIDTH=\"40\"/>"
        "<WIDGET DEF_ID=\"70011\"/>"
        "<COMPONENT X=\"1\"/>"
        "<COMPONENT DEF_ID=\"9999999\"/>"
        "<COMPONENT DEF_ID=\"70011\" PER_CARD=\"TRUE\"/>"
        "<edit_attr X=\"5\"/>"
        "<EDIT_ATTR Y=\"6\" SCALE=\"0.5\"/>"
        "</DOC>");

    ASSERT_TRUE (document.XloadContainerXML (element.get()));
    ASSERT_EQ (document.XgetChildren().size(), 2);

    auto* first = dynamic_cast<XDragableComponent*> (document.XgetChildComponent (4));
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->x, 30);
    EXPECT_EQ (first->width, 40);
    EXPECT_EQ (first->parent, static_cast<XBaseObject*> (&document));

    auto* second = dynamic_cast<XDragableComponent*> (document.XgetChildren()[1]);
    EXPECT_TRUE (second->perChCard);
    EXPECT_EQ (second->componentID, 5);

    auto* attributes = document.XgetEditingAttributes();
    ASSERT_NE (attributes, nullptr);
    EXPECT_EQ (attributes->editorX, 0);
    EXPECT_EQ (attributes->editorY, 6);
    EXPECT_EQ (attributes->editorScale, 0.5);
    EXPECT_EQ (attributes->objectID, 231001);
}

TEST (ContainerXML, AnUnknownTypeStopsTheLoadAndKeepsWhatCameBefore)
{
    XScopedItemClass items;
    XTestDocument document;
    auto element = juce::parseXML ("<DOC><COMPONENT DEF_ID=\"70011\"/><COMPONENT DEF_ID=\"37\"/>"
                                   "<COMPONENT DEF_ID=\"70011\"/></DOC>");
    EXPECT_FALSE (document.XloadContainerXML (element.get()));
    EXPECT_EQ (document.XgetChildren().size(), 1);
}

TEST (ContainerXML, WritesChildrenInOrderThenTheEditingAttributes)
{
    XTestDocument document;
    auto* a = newNamed (&document, "A");
    a->objectID = static_cast<QueltaObjectID> (70011);
    document.XaddChild (a);

    auto attributes = std::make_unique<XContainerEditingAttributes>();
    attributes->objectID = static_cast<QueltaObjectID> (231001);
    attributes->editorX = 2;
    document.XsetEditingAttributes (std::move (attributes));

    juce::MemoryOutputStream stream;
    ASSERT_TRUE (document.XupdateContainerXML (&stream, false, false, false));
    EXPECT_EQ (HVTest::XwrittenBytes (stream),
               " DEF_ID=\"70011\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\""
               " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" NAME=\"A\">"
               "\n<EDIT_ATTR DEF_ID=\"231001\" X=\"2\">\n</EDIT_ATTR>");

    HVTest::XFailingOutputStream failing (3);
    EXPECT_FALSE (document.XupdateContainerXML (&failing, false, false, false));
}

TEST (ContainerDXF, PrintsChildrenInDisplayOrderAlsoAfterAGap)
{
    XTestDocument document;

    for (auto* name : { "P0", "P1", "P3" })
        document.XaddChild (newNamed (&document, name));

    document.XgetChildren()[2]->displayOrder = 3;

    const auto print = [&document]
    {
        juce::MemoryOutputStream stream;
        juce::Point<int> origin (100, 900), extent;
        unsigned int handle = 1;
        EXPECT_TRUE (document.XprintContainerDXF (&stream, &origin, &extent, handle));
        EXPECT_EQ (XDxfDocWriter::C_SingletonDXF.originX, 100);
        EXPECT_EQ (XDxfDocWriter::C_SingletonDXF.originY, 900);
        return HVTest::XwrittenBytes (stream);
    };

    // A gap in the numbering (a damaged file) must not drop the children after it.
    auto text = print();
    EXPECT_LT (text.find ("\n1\nP0"), text.find ("\n1\nP1"));
    EXPECT_LT (text.find ("\n1\nP1"), text.find ("\n1\nP3"));
    EXPECT_NE (text.find ("\n1\nP3"), std::string::npos);

    document.XreArrangeChildDisplayOrder();
    EXPECT_EQ (print(), text) << "renumbering changes nothing that is printed";

    // Two children sharing an order (a damaged file) both print, in list order.
    document.XgetChildren()[2]->displayOrder = 1;
    EXPECT_EQ (print(), text);
    document.XgetChildren()[2]->displayOrder = 0;
    text = print();
    EXPECT_LT (text.find ("\n1\nP0"), text.find ("\n1\nP3"));
    EXPECT_LT (text.find ("\n1\nP3"), text.find ("\n1\nP1"));

    // A container that prints on its own page is skipped by its parent.
    XProjectContainer inner;
    inner.XobjectInitialize();
    inner.XsetName ("Inner");
    XTestDocument outer;
    outer.XaddChild (newNamed (&outer, "Item"));
    // Not owned by outer: added only to be printed, removed again before either goes.
    outer.XaddChild (&inner);
    juce::MemoryOutputStream stream;
    juce::Point<int> origin, extent;
    unsigned int handle = 1;
    EXPECT_TRUE (outer.XprintContainerDXF (&stream, &origin, &extent, handle));
    EXPECT_EQ (HVTest::XwrittenBytes (stream).find ("Inner"), std::string::npos);
    inner.undoHeld = true;
    outer.loading = true;
    outer.XremoveChild (&inner);
}

TEST (ContainerDisplayOrder, RenumberingKeepsTheRelativeOrder)
{
    XTestDocument document;

    for (auto* name : { "A", "B", "C", "D" })
        document.XaddChild (newNamed (&document, name));

    const auto& children = document.XgetChildren();
    children[0]->displayOrder = 9;
    children[1]->displayOrder = 2;
    children[2]->displayOrder = 2;
    children[3]->displayOrder = -1;
    document.XreArrangeChildDisplayOrder();
    EXPECT_EQ (children[3]->displayOrder, 0);
    EXPECT_EQ (children[1]->displayOrder, 1);
    EXPECT_EQ (children[2]->displayOrder, 2) << "a tie keeps the list order";
    EXPECT_EQ (children[0]->displayOrder, 3);
    EXPECT_EQ (document.highestDisplayOrder, 3);
}

//==============================================================================
// Limits a file can reach

TEST (ContainerLimits, AFileWithMoreChildrenThanComponentIDsIsRefused)
{
    XScopedItemClass items;
    HVTest::XLogCapture log ("ids", XLogLevelError);

    const auto load = [] (int count, XTestDocument& document)
    {
        juce::MemoryOutputStream text;
        text << "<DOC>";

        for (int i = 0; i < count; ++i)
            text << "<COMPONENT DEF_ID=\"70011\"/>";

        text << "</DOC>";
        auto element = juce::parseXML (text.toString());
        return document.XloadContainerXML (element.get());
    };

    {
        XTestDocument full;
        ASSERT_TRUE (load (65534, full));
        EXPECT_EQ (full.XgetChildren().size(), 65534);
        EXPECT_EQ (full.XgetChildren().getLast()->componentID, 65534);

        // Added by hand to a full container: no ID, and no look-up finds it under another's.
        auto* extra = newNamed (&full, "Extra");
        full.XaddChild (extra);
        EXPECT_EQ (extra->componentID, 0);
        EXPECT_EQ (full.XgetChildComponent (0), nullptr);
        EXPECT_TRUE (log.XcontainsLine ("XBaseContainer::XaddChild: No free component ID left"));
    }

    XTestDocument tooMany;
    EXPECT_FALSE (load (70000, tooMany));
    EXPECT_EQ (tooMany.XgetChildren().size(), 65534);
    EXPECT_TRUE (log.XcontainsLine ("XBaseContainer->XloadContainerXML: Too many children, no free component ID left"));

    std::set<int> ids;

    for (auto* child : tooMany.XgetChildren())
        ids.insert (child->componentID);

    EXPECT_EQ ((int) ids.size(), 65534);
}

TEST (ContainerLimits, ChildrenOfOneNameGetTheUsualNames)
{
    // The time the names take is BM_UniqueNameChain's; the bound only stops a runaway cost.
    XTestDocument document;
    document.XsetNameRegistry (std::make_unique<XUniqueName>());
    const auto start = juce::Time::getMillisecondCounterHiRes();

    for (int i = 0; i < 4000; ++i)
        document.XaddChild (newNamed (&document, "Amp"));

    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, HVTest::C_hangSeconds * 1000.0);
    auto* first = dynamic_cast<XNamedComponent*> (document.XgetChildren()[0]);
    auto* second = dynamic_cast<XNamedComponent*> (document.XgetChildren()[1]);
    auto* last = dynamic_cast<XNamedComponent*> (document.XgetChildren().getLast());
    EXPECT_EQ (first->name, "Amp");
    EXPECT_EQ (second->name, "Amp-1");
    EXPECT_EQ (last->name, "Amp-3999");
}

TEST (ContainerLimits, DisplayOrdersAtTheTopOfTheRangeAreCompactedNotOverflowed)
{
    XScopedItemClass items;
    XTestDocument document;
    auto element = juce::parseXML ("<DOC><COMPONENT DEF_ID=\"70011\" DISPLAY_ORDER=\"2147483647\"/>"
                                   "<COMPONENT DEF_ID=\"70011\" DISPLAY_ORDER=\"5\"/><COMPONENT DEF_ID=\"70011\"/></DOC>");
    ASSERT_TRUE (document.XloadContainerXML (element.get()));
    const auto& children = document.XgetChildren();
    ASSERT_EQ (children.size(), 3);
    EXPECT_EQ (children[0]->displayOrder, 1);
    EXPECT_EQ (children[1]->displayOrder, 0);
    EXPECT_EQ (children[2]->displayOrder, 2);
}
