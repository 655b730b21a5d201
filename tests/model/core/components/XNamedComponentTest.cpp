#include <gtest/gtest.h>

#include "model/core/components/XNamedComponent.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/containers/XNamedContainer.h"
#include "model/identities/XUniqueName.h"
#include "foundation/text/XLiteral.h"
#include "model/support/XLogCapture.h"
#include "model/support/XModelTestSupport.h"
#include "model/support/XScriptedMessageBox.h"

namespace
{
    constexpr auto C_someType = static_cast<QueltaObjectID> (12345);

    std::unique_ptr<XNamedContainer> makeContainer (bool withRegistry)
    {
        auto container = std::make_unique<XNamedContainer>();
        container->objectID = static_cast<QueltaObjectID> (130003);
        container->XobjectInitialize();

        if (withRegistry)
            container->XsetNameRegistry (std::make_unique<XUniqueName>());

        return container;
    }

    /** A named component added to the container (which owns it) under the given name. */
    XNamedComponent* addNamed (XNamedContainer& container, const juce::String& name)
    {
        auto* component = new XNamedComponent();
        component->objectID = C_someType;
        component->parent = &container;
        component->XobjectInitialize();
        component->XsetName (name);
        container.XaddChild (component);
        return component;
    }

    std::unique_ptr<XNamedComponent> makeNamed()
    {
        auto component = std::make_unique<XNamedComponent>();
        component->objectID = C_someType;
        component->XobjectInitialize();
        return component;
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

TEST (NamedXML, WritesTheNameEscapedAfterTheSizableAttributes)
{
    auto component = makeNamed();
    EXPECT_EQ (component->name, "Name");
    component->componentID = 2;
    component->XsetName ("Amp \"A\" & B");
    EXPECT_EQ (attributesOf (*component),
               " DEF_ID=\"12345\" COMP_ID=\"2\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\""
               " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" NAME=\"Amp &quot;A&quot; &amp; B\"");

    component->XsetName ({});
    EXPECT_EQ (attributesOf (*component).find ("NAME"), std::string::npos);
}

TEST (NamedXML, NameRoundTripsAndAbsentNameReadsEmpty)
{
    auto original = makeNamed();
    original->XsetName ("Mixer <main> & 'sub'");

    auto element = HVTest::XparseElement ("<COMPONENT" + attributesOf (*original) + "/>");
    ASSERT_NE (element, nullptr);
    auto copy = makeNamed();
    ASSERT_TRUE (copy->XloadXML (element.get()));
    EXPECT_EQ (copy->name, original->name);

    auto bare = juce::parseXML ("<COMPONENT DEF_ID=\"12345\"/>");
    ASSERT_TRUE (copy->XloadXML (bare.get()));
    EXPECT_TRUE (copy->name.isEmpty());
}

//==============================================================================
// Unique names

TEST (NamedRename, RegisterIgnoresCaseAndRefusalsShowTheWarning)
{
    HVTest::XScriptedMessageBox box;
    auto container = makeContainer (true);
    auto* mixer = addNamed (*container, "Mixer");
    addNamed (*container, "Amp");

    juce::var upper ("MIXER");
    EXPECT_FALSE (mixer->XupdatePropertyAttributes (QueltaPropertyIDName, upper));
    ASSERT_EQ (box.shown.size(), 1u);
    EXPECT_EQ (box.shown[0].message, XLiteral::XgetText (155));
    EXPECT_EQ (box.shown[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (mixer->name, "Mixer");

    juce::var same ("Mixer");
    EXPECT_FALSE (mixer->XupdatePropertyAttributes (QueltaPropertyIDName, same));
    EXPECT_EQ (box.shown.size(), 1u) << "an unchanged name shows nothing";

    juce::var taken ("amp");
    EXPECT_FALSE (mixer->XupdatePropertyAttributes (QueltaPropertyIDName, taken));
    EXPECT_EQ (box.shown.size(), 2u);

    juce::var empty ("");
    EXPECT_FALSE (mixer->XupdatePropertyAttributes (QueltaPropertyIDName, empty));
    ASSERT_EQ (box.shown.size(), 3u);
    EXPECT_EQ (box.shown[2].message, XLiteral::XgetText (90));

    container->modified = false;
    mixer->modified = false;
    juce::var fresh ("Main Mixer");
    EXPECT_TRUE (mixer->XupdatePropertyAttributes (QueltaPropertyIDName, fresh));
    EXPECT_EQ (mixer->name, "Main Mixer");
    EXPECT_TRUE (mixer->modified);
    EXPECT_TRUE (container->modified);

    auto* registry = container->XgetNameRegistry();
    EXPECT_TRUE (registry->XisNameUsed ("main mixer"));
    EXPECT_FALSE (registry->XisNameUsed ("Mixer")) << "the old name is released";
    EXPECT_TRUE (registry->XisNameUsed ("Amp"));
}

TEST (NamedRename, NamesAreUniquePerContainerOnly)
{
    auto first = makeContainer (true);
    auto second = makeContainer (true);
    addNamed (*first, "Gain");
    auto* other = addNamed (*second, "Other");

    EXPECT_TRUE (other->XreplaceName ("Gain"));

    auto noRegister = makeContainer (false);
    addNamed (*noRegister, "Dup");
    auto* dup = addNamed (*noRegister, "X");
    EXPECT_TRUE (dup->XreplaceName ("Dup")) << "without a register duplicates are allowed";
    EXPECT_EQ (dup->name, "Dup");
}

TEST (NamedRename, WithoutAContainerOnlySetNameWorks)
{
    HVTest::XLogCapture log ("rename");
    auto orphan = makeNamed();
    EXPECT_FALSE (orphan->XreplaceName ("New"));
    EXPECT_EQ (orphan->name, "Name");
    EXPECT_TRUE (log.XcontainsLine ("XNamedComponent::XreplaceName: Error container is null"));

    orphan->XsetName ("New");
    EXPECT_EQ (orphan->name, "New");

    // A parent that is a component but no container counts as no container.
    auto notContainer = makeNamed();
    orphan->parent = notContainer.get();
    EXPECT_FALSE (orphan->XreplaceName ("Newer"));
}

TEST (NamedRename, AFailedRenameReleasesTheNewName)
{
    HVTest::XLogCapture log ("release");
    auto container = makeContainer (true);
    auto* component = addNamed (*container, "Mixer");

    // The name changed behind the register's back, so the old name cannot be released.
    component->XsetName ("Unregistered");
    EXPECT_FALSE (component->XreplaceName ("Fresh"));
    EXPECT_EQ (component->name, "Unregistered");
    EXPECT_TRUE (log.XcontainsLine ("XNamedComponent::XreplaceName: Cannot release name :Unregistered in container"));

    auto* registry = container->XgetNameRegistry();
    EXPECT_FALSE (registry->XisNameUsed ("Fresh")) << "the refused name must stay free";
    EXPECT_TRUE (registry->XisNameUsed ("Mixer"));

    auto* other = addNamed (*container, "Other");
    EXPECT_TRUE (other->XreplaceName ("Fresh"));
}

TEST (NamedRename, AddingAChildMakesItsNameUnique)
{
    auto container = makeContainer (true);
    addNamed (*container, "Gain");
    auto* second = addNamed (*container, "GAIN");
    auto* third = addNamed (*container, "gain");
    EXPECT_EQ (second->name, "GAIN-1");
    EXPECT_EQ (third->name, "gain-2");

    auto plain = makeContainer (false);
    addNamed (*plain, "Gain");
    EXPECT_EQ (addNamed (*plain, "Gain")->name, "Gain");
}

//==============================================================================
// Properties, cloning, bill of material

TEST (NamedProperties, NameRowFollowsTheEditingFlags)
{
    auto component = makeNamed();
    XPropertyDataList editable, locked;
    component->XloadPropertyAttributes (editable, true, true);
    EXPECT_EQ (editable.XgetPropertyData (QueltaPropertyIDName)->value.toString(), "Name");
    EXPECT_FALSE (editable.XgetPropertyData (QueltaPropertyIDName)->readOnly);

    component->nonEditable = true;
    component->XloadPropertyAttributes (locked, true, true);
    EXPECT_TRUE (locked.XgetPropertyData (QueltaPropertyIDName)->readOnly);
}

TEST (NamedClone, CopiesTheNameWithoutRegisteringIt)
{
    auto container = makeContainer (true);
    auto* source = addNamed (*container, "Source");
    auto copy = makeNamed();
    source->XobjectClone (copy.get(), true);
    EXPECT_EQ (copy->name, "Source");

    HVTest::XLogCapture log ("namedclone");
    XSizableComponent notNamed;
    source->XobjectClone (&notNamed, true);
    EXPECT_TRUE (log.XcontainsLine ("XNamedComponent::XobjectClone: Invalid object type!"));
}

TEST (NamedBOM, RecordRefersToTheNameAndIsNumbered)
{
    auto component = makeNamed();
    component->XsetName ("Stage Box");

    XBOMData record;
    juce::Array<XBOMData*> list;
    int item = 4, sub = 0;
    bool added = false;
    component->XfillBOMList (&record, true, added, list, true, item, sub);
    EXPECT_TRUE (added);
    EXPECT_EQ (record.deviceName, &component->name) << "a reference, not a copy";
    EXPECT_EQ (record.itemNumber, 5);
    EXPECT_EQ (record.cableNumber, 0);
    EXPECT_EQ (list.size(), 1);

    HVTest::XLogCapture log ("namedbom");
    added = true;
    component->XfillBOMList (nullptr, true, added, list, true, item, sub);
    EXPECT_TRUE (added) << "the named component leaves the flag alone";
    EXPECT_EQ (item, 5);
    EXPECT_TRUE (log.XcontainsLine ("XNamedComponent::XfillBOMList: null bomData"));
}

//==============================================================================
// DXF

TEST (NamedDXF, BoxAndNameBarEntitiesAreExact)
{
    auto component = makeNamed();
    component->x = 20;
    component->y = 30;
    component->width = 100;
    component->height = 50;
    component->componentColour = "Red";
    component->XsetName ("Amp");

    juce::MemoryOutputStream stream;
    juce::Point<int> origin (10, 500), extent (0, 0);
    unsigned int handle = 100;
    EXPECT_TRUE (component->XprintDXF (&stream, &origin, &extent, handle));
    EXPECT_EQ (handle, 104u);

    const auto lines = [] (std::initializer_list<const char*> items)
    {
        std::string text;

        for (auto* item : items)
            text += std::string ("\n") + item;

        return text;
    };

    const auto hatchHead = [&] (const char* handleText, const char* colour)
    {
        return lines ({ "0", "HATCH", "5", handleText, "100", "AcDbEntity", "420", colour, "100", "AcDbHatch",
                        "10", "0", "20", "0", "30", "0", "210", "0", "220", "0", "230", "1", "2", "SOLID",
                        "70", "1", "71", "0", "91", "1", "92", "3", "72", "1", "73", "1", "93", "8" });
    };

    const auto hatchTail = lines ({ "97", "0", "75", "0", "76", "1", "98", "0" });

    // Box: corner (30, 470), 100 x 50, radius 5, fill 0x808080, outline darkslategrey.
    const auto expected =
        hatchHead ("100", "8421504")
        + lines ({ "10", "125", "20", "470", "42", "0.0", "10", "35", "20", "470", "42", "0.414214",
                   "10", "30", "20", "465", "42", "0.0", "10", "30", "20", "425", "42", "0.414214",
                   "10", "35", "20", "420", "42", "0.0", "10", "125", "20", "420", "42", "0.414214",
                   "10", "130", "20", "425", "42", "0.0", "10", "130", "20", "465", "42", "0.414214" })
        + hatchTail
        + lines ({ "0", "LWPOLYLINE", "5", "101", "100", "AcDbEntity", "420", "3100495", "100", "AcDbPolyline",
                   "90", "8", "70", "1",
                   "10", "125", "20", "470", "10", "35", "20", "470", "42", "0.414214",
                   "10", "30", "20", "465", "10", "30", "20", "425", "42", "0.414214",
                   "10", "35", "20", "420", "10", "125", "20", "420", "42", "0.414214",
                   "10", "130", "20", "425", "10", "130", "20", "465", "42", "0.414214" })
        // Name bar: (33, 468), 94 x 15, radius 4, in the component colour (red).
        + hatchHead ("102", "16711680")
        + lines ({ "10", "123", "20", "468", "42", "0.0", "10", "37", "20", "468", "42", "0.414214",
                   "10", "33", "20", "464", "42", "0.0", "10", "33", "20", "457", "42", "0.414214",
                   "10", "37", "20", "453", "42", "0.0", "10", "123", "20", "453", "42", "0.414214",
                   "10", "127", "20", "457", "42", "0.0", "10", "127", "20", "464", "42", "0.414214" })
        + hatchTail
        // Name: centred at x 33 + 94 / 2, y 468 - 15 / 2, text height 15 / 2, in the text colour.
        + lines ({ "0", "MTEXT", "5", "103", "100", "AcDbEntity", "420", "16777215", "100", "AcDbMText",
                   "10", "80", "20", "461", "40", "7.0", "41", "94", "71", "5", "1", "Amp" });

    EXPECT_EQ (HVTest::XwrittenBytes (stream), expected);
}

TEST (NamedDXF, AContainerPrintedOnItsOwnPageDrawsItsChildrenInstead)
{
    auto container = makeContainer (false);
    container->ownPage = true;
    auto* child = addNamed (*container, "Child");
    child->x = 0;
    child->y = 0;

    juce::MemoryOutputStream stream;
    juce::Point<int> origin (0, 100), extent;
    unsigned int handle = 1;
    EXPECT_TRUE (container->XprintDXF (&stream, &origin, &extent, handle));
    EXPECT_EQ (handle, 5u) << "only the child's box, outline, name bar and name";
    EXPECT_NE (HVTest::XwrittenBytes (stream).find ("\n1\nChild"), std::string::npos);

    container->ownPage = false;
    juce::MemoryOutputStream boxOnly;
    handle = 1;
    EXPECT_TRUE (container->XprintDXF (&boxOnly, &origin, &extent, handle));
    EXPECT_EQ (handle, 5u) << "its own box and name bar, not the children";
    EXPECT_NE (HVTest::XwrittenBytes (boxOnly).find ("\n420\n12632256"), std::string::npos) << "container grey 0xC0C0C0";
}
