#include <gtest/gtest.h>

#include "model/core/containers/XContainerTestSupport.h"
#include "model/core/containers/XDocumentContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/core/XPropertyDataList.h"
#include "model/support/XModelTestSupport.h"

using HVTest::XScopedItemClass;

namespace
{
    /** A document as the schematics are: accepts "COMPONENT" children. */
    class XTestDocumentContainer : public XDocumentContainer
    {
    public:
        XTestDocumentContainer()
        {
            static const juce::String names[] = { "COMPONENT" };
            allowedChildElementNames = names;
            numAllowedChildElementNames = 1;
            objectID = static_cast<QueltaObjectID> (130005);
            ownPage = true;
            XobjectInitialize();
        }
    };

    XDragableComponent* addItem (XDocumentContainer& document, int x, int y, int w, int h)
    {
        auto* item = XScopedItemClass::Xcreate (&document);
        item->x = x;
        item->y = y;
        item->width = w;
        item->height = h;
        document.XaddChild (item);
        return item;
    }

    std::string xattributes (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXMLAttribute (&stream, false, false));
        return HVTest::XwrittenBytes (stream);
    }
}

TEST (DocumentContainer, TheSizeFollowsTheChildrenWithinTheMinimum)
{
    XScopedItemClass items;
    XTestDocumentContainer document;
    EXPECT_EQ (document.containerWidth, 3000) << "the base size until the first resize";

    auto* small = addItem (document, 200, 150, 100, 50);
    EXPECT_EQ (document.containerWidth, 700);
    EXPECT_EQ (document.containerHeight, 700);

    addItem (document, 900, 0, 100, 10);
    EXPECT_EQ (document.containerWidth, 1300);

    document.XremoveChild (document.XgetChildren()[1]);
    EXPECT_EQ (document.containerWidth, 700) << "the document shrinks as well";

    document.XremoveChild (small);
    EXPECT_EQ (document.containerHeight, 700);
}

TEST (DocumentContainer, ABulkAddFitsOnceToWhatAddsOneByOneGive)
{
    XScopedItemClass items;
    XTestDocumentContainer oneByOne, bulk;
    juce::Random random (6101);
    int sizeChanges = 0;

    struct XSizeCounter : XContainerListener
    {
        int& count;
        explicit XSizeCounter (int& c) : count (c) {}
        void XchildAddedHandler (XBaseObject*) override {}
        void XchildRemovedHandler (XBaseObject*) override {}
        void XcontainerSizeChangedHandler (int, int) override { ++count; }
        void XcontainerBackgroundChangedHandler (juce::String&, juce::String&) override {}
        void XcontainerUndoOperationStart() override {}
        void XcontainerUndoOperationEnd() override {}
    } counter (sizeChanges);
    bulk.XaddContainerListener (&counter);

    {
        const XDocumentContainer::XBulkAdd outer (bulk);
        const XDocumentContainer::XBulkAdd inner (bulk);

        for (int i = 0; i < 200; ++i)
        {
            const int x = random.nextInt (4000), y = random.nextInt (3000), w = 1 + random.nextInt (300), h = 1 + random.nextInt (200);
            addItem (oneByOne, x, y, w, h);
            addItem (bulk, x, y, w, h);
        }

        EXPECT_EQ (sizeChanges, 0) << "nothing is fitted while the adds run";
    }

    EXPECT_EQ (sizeChanges, 1);
    EXPECT_EQ (bulk.containerWidth, oneByOne.containerWidth);
    EXPECT_EQ (bulk.containerHeight, oneByOne.containerHeight);

    // A clone into a document is one bulk add as well.
    XTestDocumentContainer copy;
    bulk.XcontainerClone (&copy);
    EXPECT_EQ (copy.XgetChildren().size(), 200);
    EXPECT_EQ (copy.containerWidth, oneByOne.containerWidth);
    EXPECT_EQ (copy.containerHeight, oneByOne.containerHeight);
    bulk.XremoveContainerListener (&counter);
}

TEST (DocumentContainer, TextsAreWrittenEscapedOnlyWhenSetAndReadBack)
{
    XTestDocumentContainer document;
    EXPECT_EQ (xattributes (document).find ("DOC_"), std::string::npos);

    document.documentTitle = "Hall \"A\" & <B>";
    document.documentDate = "May 5";
    const auto text = xattributes (document);
    EXPECT_NE (text.find (" DOC_TITLE=\"Hall &quot;A&quot; &amp; &lt;B&gt;\" DOC_DATE=\"May 5\""), std::string::npos);
    EXPECT_EQ (text.find ("DOC_NUMBER"), std::string::npos);

    auto element = juce::parseXML ("<DOC" + juce::String (text) + "/>");
    XTestDocumentContainer reloaded;
    EXPECT_TRUE (reloaded.XloadXMLAttribute (element.get()));
    EXPECT_EQ (reloaded.documentTitle, document.documentTitle);
    EXPECT_TRUE (reloaded.documentNumber.isEmpty());
}

TEST (DocumentContainer, PropertiesAreTheThreeTexts)
{
    XTestDocumentContainer document;
    document.documentNumber = "7";
    XPropertyDataList list;
    document.XloadPropertyAttributes (list, false, false);
    EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDNumber)->value.toString(), "7");
    EXPECT_TRUE (list.XgetPropertyData (QueltaPropertyIDNumber)->readOnly);
    EXPECT_FALSE (list.XgetPropertyData (QueltaPropertyIDX)->present);
    EXPECT_FALSE (list.XgetPropertyData (QueltaPropertyIDName)->present);

    juce::var title ("Main");
    document.modified = false;
    EXPECT_TRUE (document.XupdatePropertyAttributes (QueltaPropertyIDTitle, title));
    EXPECT_EQ (document.documentTitle, "Main");
    EXPECT_TRUE (document.modified);
}

TEST (DocumentContainer, TheTitleBlockShowsTheProjectOnlyInsideAProject)
{
    const auto print = [] (XDocumentContainer& document)
    {
        juce::MemoryOutputStream stream;
        juce::Point<int> origin (0, 0), extent;
        unsigned int handle = 1;
        EXPECT_TRUE (document.XprintDXFAttribute (&stream, &origin, &extent, handle, 0x123456));
        EXPECT_EQ (origin.y, document.containerHeight) << "children print inside the frame";
        return HVTest::XwrittenBytes (stream);
    };

    XTestDocumentContainer alone;
    alone.documentTitle = "Alone";
    auto text = print (alone);
    EXPECT_NE (text.find ("Title :"), std::string::npos);
    EXPECT_NE (text.find ("Author :"), std::string::npos);
    EXPECT_EQ (text.find ("Alone"), std::string::npos) << "without a project only frame, lines and captions";
    EXPECT_EQ (text.find ("\n420\n"), std::string::npos) << "everything in black";

    XProjectContainer project;
    project.XsetName ("Stadium");
    project.author = "Ann";
    XTestDocumentContainer inside;
    inside.parent = &project;
    inside.documentTitle = "Inside";
    text = print (inside);
    EXPECT_NE (text.find ("Stadium"), std::string::npos) << "the project name stands in for an empty company name";
    EXPECT_NE (text.find ("Ann"), std::string::npos);
    EXPECT_NE (text.find ("Inside"), std::string::npos);

    project.companyName = "Acme";
    project.companyAddress = "Main St. 1";
    text = print (inside);
    EXPECT_NE (text.find ("Acme"), std::string::npos);
    EXPECT_NE (text.find ("Main St. 1"), std::string::npos);
    EXPECT_EQ (text.find ("Stadium"), std::string::npos) << "a company name replaces the project name";
}
