#include <gtest/gtest.h>

#include "model/core/components/XSizableComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/containers/XNamedContainer.h"
#include "foundation/XUtility.h"
#include "model/support/XLogCapture.h"
#include "model/support/XModelTestSupport.h"

namespace
{
    constexpr auto C_someType = static_cast<QueltaObjectID> (12345);

    std::unique_ptr<XSizableComponent> makeSizable (XBaseObject* parent = nullptr)
    {
        auto component = std::make_unique<XSizableComponent>();
        component->objectID = C_someType;
        component->parent = parent;
        component->XobjectInitialize();
        return component;
    }

    /** A container of the given size that is also a component, as documents and panels are. */
    std::unique_ptr<XNamedContainer> makeContainer (int width, int height)
    {
        auto container = std::make_unique<XNamedContainer>();
        container->objectID = static_cast<QueltaObjectID> (130003);
        container->XobjectInitialize();
        container->containerWidth = width;
        container->containerHeight = height;
        return container;
    }

    std::string attributesOf (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXMLAttribute (&stream, false, false));
        return HVTest::XwrittenBytes (stream);
    }
}

//==============================================================================
// XML

TEST (SizableXML, WritesPositionSizeColoursAndFontOnlyWhenSet)
{
    auto component = makeSizable();
    EXPECT_EQ (attributesOf (*component),
               " DEF_ID=\"12345\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
               " TEXT_COLOR=\"white\"");

    component->x = -20;
    component->y = 40;
    component->fontSize = 0;
    component->componentColour = {};
    component->textColour = "say \"red\"";
    EXPECT_EQ (attributesOf (*component),
               " DEF_ID=\"12345\" X=\"-20\" Y=\"40\" WIDTH=\"10\" HEIGHT=\"10\" BORDER_COLOR=\"darkslategrey\""
               " TEXT_COLOR=\"say &quot;red&quot;\" F_SIZE=\"0\"");
}

TEST (SizableXML, AContainerAlsoWritesItsSizeAlways)
{
    auto container = makeContainer (0, 2000);
    container->XsetName ({});
    EXPECT_EQ (attributesOf (*container),
               " DEF_ID=\"130003\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
               " TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"0\" CONTAINER_HEIGHT=\"2000\"");
}

TEST (SizableXML, ReadsTheCurrentFormWithItsFallbacks)
{
    struct Case
    {
        const char* element;
        int x, width, fontSize;
        const char* componentColour;
        const char* borderColour;
    };

    const Case cases[] = {
        { "<C X=\"30\" WIDTH=\"120\" F_SIZE=\"9\" COMP_COLOR=\"red\" BORDER_COLOR=\"Lime\"/>", 30, 120, 9, "red", "Lime" },
        { "<C/>", 0, 0, 15, "black", "darkslategrey" },
        { "<C COMP_COLOR=\"\" F_SIZE=\"\"/>", 0, 0, 0, "", "darkslategrey" },
        { "<C X=\"12.7\" WIDTH=\"-5px\"/>", 12, -5, 15, "black", "darkslategrey" },
    };

    for (const auto& c : cases)
    {
        auto component = makeSizable();
        auto element = juce::parseXML (c.element);
        ASSERT_TRUE (component->XloadXML (element.get()));
        EXPECT_EQ (component->x, c.x) << c.element;
        EXPECT_EQ (component->width, c.width) << c.element;
        EXPECT_EQ (component->fontSize, c.fontSize) << c.element;
        EXPECT_EQ (component->componentColour, c.componentColour) << c.element;
        EXPECT_EQ (component->borderColour, c.borderColour) << c.element;
        EXPECT_EQ (component->textColour, "white") << c.element;
    }

    // An empty colour name read back is left out on the next save.
    auto component = makeSizable();
    auto element = juce::parseXML ("<C COMP_COLOR=\"\"/>");
    component->XloadXML (element.get());
    EXPECT_EQ (attributesOf (*component).find ("COMP_COLOR"), std::string::npos);
}

TEST (SizableXML, ContainerSizeIsReadIntoTheContainer)
{
    auto container = makeContainer (3000, 2000);
    auto element = juce::parseXML ("<C CONTAINER_WIDTH=\"1200\"/>");
    ASSERT_TRUE (container->XloadXML (element.get()));
    EXPECT_EQ (container->containerWidth, 1200);
    EXPECT_EQ (container->containerHeight, 0);
}

TEST (SizableXML, StopsAtTheFirstFailedWrite)
{
    auto component = makeSizable();
    HVTest::XFailingOutputStream stream (2);
    EXPECT_FALSE (component->XupdateXMLAttribute (&stream, false, false));
    EXPECT_EQ (stream.XgetWritten(), " DEF_ID=\"12345\" WIDTH=\"10\"");
    EXPECT_EQ (stream.attempts, 3);
}

//==============================================================================
// Properties

TEST (SizableProperties, RowsAreEditableOnlyWhenBothFlagsAllowAndTheComponentDoes)
{
    auto component = makeSizable();

    struct Case { bool first, second, nonEditable, readOnly; };
    const Case cases[] = { { true, true, false, false }, { true, false, false, true },
                           { false, true, false, true }, { true, true, true, true } };

    for (const auto& c : cases)
    {
        component->nonEditable = c.nonEditable;
        XPropertyDataList list;
        EXPECT_TRUE (component->XloadPropertyAttributes (list, c.first, c.second));

        for (auto id : { QueltaPropertyIDX, QueltaPropertyIDY, QueltaPropertyIDWidth, QueltaPropertyIDHeight,
                         QueltaPropertyIDTextColour, QueltaPropertyIDBorderColour, QueltaPropertyIDObjectColour,
                         QueltaPropertyIDFontSize })
        {
            ASSERT_TRUE (list.XgetPropertyData (id)->present) << id;
            EXPECT_EQ (list.XgetPropertyData (id)->readOnly, c.readOnly) << id;
        }

        EXPECT_TRUE (list.XgetPropertyData (QueltaPropertyIDComponentID)->readOnly);
    }
}

TEST (SizableProperties, PositionAndSizeStayInsideTheContainer)
{
    struct Case
    {
        QueltaPropertyID id;
        int startX, startY, startWidth, startHeight;
        juce::var value;
        bool accepted;
        int x, y, width, height;
    };

    // Container 1000 x 800.
    const Case cases[] = {
        { QueltaPropertyIDX, 0, 0, 100, 50, 995, true, 900, 0, 100, 50 },          // 990 snapped, then 1000 - 100
        { QueltaPropertyIDX, 0, 0, 100, 50, 457, true, 450, 0, 100, 50 },
        { QueltaPropertyIDX, 30, 0, 100, 50, -5, true, 0, 0, 100, 50 },            // -5 snaps to 0
        { QueltaPropertyIDX, 30, 0, 100, 50, -15, false, 30, 0, 100, 50 },
        { QueltaPropertyIDX, 30, 0, 100, 50, 1010, false, 30, 0, 100, 50 },
        { QueltaPropertyIDY, 0, 0, 100, 50, 799, true, 0, 750, 100, 50 },
        { QueltaPropertyIDWidth, 0, 0, 100, 50, 5, true, 0, 0, 10, 50 },          // 0 snapped, minimum 10
        { QueltaPropertyIDWidth, 600, 0, 100, 50, 700, true, 600, 0, 400, 50 },   // 1000 - 600
        { QueltaPropertyIDHeight, 0, 100, 100, 50, 811, false, 0, 100, 100, 50 },      // 810 > 800
        { QueltaPropertyIDHeight, 0, 100, 100, 50, 809, true, 0, 100, 100, 700 },       // 800 - 100
        { QueltaPropertyIDHeight, 0, 100, 100, 50, "250", true, 0, 100, 100, 250 },
    };

    auto container = makeContainer (1000, 800);

    for (const auto& c : cases)
    {
        auto component = makeSizable (container.get());
        component->x = c.startX;
        component->y = c.startY;
        component->width = c.startWidth;
        component->height = c.startHeight;

        auto value = c.value;
        EXPECT_EQ (component->XupdatePropertyAttributes (c.id, value), c.accepted) << c.id << " " << c.value.toString();
        EXPECT_EQ (component->modified, c.accepted);
        EXPECT_EQ (component->x, c.x);
        EXPECT_EQ (component->y, c.y);
        EXPECT_EQ (component->width, c.width);
        EXPECT_EQ (component->height, c.height);
    }
}

TEST (SizableProperties, SizeIsLimitedTo3000AndNeedsAContainer)
{
    auto big = makeContainer (5000, 5000);
    auto component = makeSizable (big.get());
    juce::var wide (4000);
    EXPECT_TRUE (component->XupdatePropertyAttributes (QueltaPropertyIDWidth, wide));
    EXPECT_EQ (component->width, 3000);

    auto orphan = makeSizable();
    juce::var x (10);
    EXPECT_FALSE (orphan->XupdatePropertyAttributes (QueltaPropertyIDX, x));
    EXPECT_FALSE (orphan->modified);

    // A parent that is a component but no container refuses the same way.
    auto plainParent = makeSizable();
    auto child = makeSizable (plainParent.get());
    EXPECT_FALSE (child->XupdatePropertyAttributes (QueltaPropertyIDX, x));
}

TEST (SizableProperties, ColoursAcceptAnyTextAndDefaultMeansTheMembersDefault)
{
    auto component = makeSizable();

    struct Case { QueltaPropertyID id; const char* value; const char* expected; juce::String XSizableComponent::* member; };
    const Case cases[] = {
        { QueltaPropertyIDObjectColour, "DEFAULT", "black", &XSizableComponent::componentColour },
        { QueltaPropertyIDBorderColour, "DEFAULT", "darkslategrey", &XSizableComponent::borderColour },
        { QueltaPropertyIDTextColour, "DEFAULT", "white", &XSizableComponent::textColour },
        { QueltaPropertyIDObjectColour, "default", "default", &XSizableComponent::componentColour },
        { QueltaPropertyIDTextColour, "Red", "Red", &XSizableComponent::textColour },
    };

    for (const auto& c : cases)
    {
        component->modified = false;
        juce::var value (c.value);
        EXPECT_TRUE (component->XupdatePropertyAttributes (c.id, value));
        EXPECT_EQ ((*component).*(c.member), c.expected);
        EXPECT_TRUE (component->modified) << "accepted even when nothing changed";
    }

    juce::var size (-3);
    EXPECT_TRUE (component->XupdatePropertyAttributes (QueltaPropertyIDFontSize, size));
    EXPECT_EQ (component->fontSize, -3);

    juce::var other (1);
    EXPECT_FALSE (component->XupdatePropertyAttributes (QueltaPropertyIDName, other));
}

//==============================================================================
// Cloning, paste targets, views

TEST (SizableClone, CopiesGeometryColoursAndPasteTargets)
{
    auto source = makeSizable();
    source->x = 10; source->y = 20; source->width = 30; source->height = 40;
    source->componentColour = "red"; source->borderColour = "blue"; source->textColour = "green";
    source->fontSize = 11;
    source->pasteTargets = 0xD8;

    auto target = makeSizable();
    source->XobjectClone (target.get(), false);
    EXPECT_EQ (target->x, 10);
    EXPECT_EQ (target->height, 40);
    EXPECT_EQ (target->borderColour, "blue");
    EXPECT_EQ (target->fontSize, 11);
    EXPECT_EQ (target->pasteTargets, 0xD8u);

    HVTest::XLogCapture log ("sizableclone");
    XComponent notSizable;
    source->XobjectClone (&notSizable, false);
    EXPECT_EQ (log.Xcount ("XSizableComponent::XobjectClone: Invalid object type!"), 1);
    EXPECT_EQ (log.Xcount ("XComponent::XobjectClone: Invalid object type!"), 0);

    XBaseObject plain;
    source->XobjectClone (&plain, false);
    EXPECT_EQ (log.Xcount ("XSizableComponent::XobjectClone: Invalid object type!"), 2);
    EXPECT_EQ (log.Xcount ("XComponent::XobjectClone: Invalid object type!"), 1);
}

TEST (SizablePasteTargets, MaskBitsNameTheContainerKinds)
{
    // Panel controls and DSP modules set these masks in their initialisation.
    EXPECT_EQ (XSizableComponent::C_pasteTargetTouchPanel | XSizableComponent::C_pasteTargetPCPanel
                   | XSizableComponent::C_pasteTargetWebPanel | XSizableComponent::C_pasteTargetLuaDevoziPanel,
               0xD8u);
    EXPECT_EQ (XSizableComponent::C_pasteTargetDSPSchematic, 0x02u);
    EXPECT_EQ (XSizableComponent::C_pasteTargetProject, 0x001u);
    EXPECT_EQ (XSizableComponent::C_pasteTargetWallPanel, 0x200u);

    auto component = makeSizable();
    component->pasteTargets = 0x3FF;
    component->XobjectInitialize();
    EXPECT_EQ (component->pasteTargets, 0u) << "initialisation clears the mask";

    component->pasteTargets = 0xD8;
    EXPECT_EQ (attributesOf (*component).find ("0xD8"), std::string::npos);

    XBaseContainer base;
    for (juce::uint32 bit = 0; bit < 10; ++bit)
        EXPECT_FALSE (base.XallowComponentPaste (1u << bit)) << "the base container accepts nothing";
}

TEST (SizableViews, DataModelUpdatesFromBelowEndHereAsAChangeMessage)
{
    auto container = makeContainer (1000, 1000);
    auto component = makeSizable (container.get());
    XComponent point;
    point.parent = component.get();

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } componentViews, containerViews;

    component->addChangeListener (&componentViews);
    container->addChangeListener (&containerViews);
    point.XtriggerSizableComponentDataModelUpdatedCallback();
    component->dispatchPendingMessages();
    container->dispatchPendingMessages();
    EXPECT_EQ (componentViews.count, 1);
    EXPECT_EQ (containerViews.count, 0);
    component->removeChangeListener (&componentViews);
    container->removeChangeListener (&containerViews);

    EXPECT_EQ (component->containerComponent, container.get());
}

TEST (SizableColours, NamesAreLookedUpWithoutCaseAndUnknownIsWhite)
{
    EXPECT_EQ (XSizableComponent::XgetColourRGB ("darkslategrey"), 0x2F4F4Fu);
    EXPECT_EQ (XSizableComponent::XgetColourRGB ("DarkSlateGrey"), 0x2F4F4Fu);
    EXPECT_EQ (XSizableComponent::XgetColourRGB ("black"), 0x000000u);
    EXPECT_EQ (XSizableComponent::XgetColourRGB ("no such colour"), 0xFFFFFFu);
    EXPECT_EQ (XSizableComponent::XgetColourRGB ({}), 0xFFFFFFu);

    juce::String fill, border, text;
    makeSizable()->XgetComponentColourName (fill, border, text);
    EXPECT_EQ (fill + "/" + border + "/" + text, "black/darkslategrey/white");
}
