#include <gtest/gtest.h>

#include "model/core/components/XComponent.h"
#include "model/core/XBOMData.h"
#include "model/core/XPropertyDataList.h"
#include "model/project/XProjectContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "foundation/text/XLabelText.h"
#include "model/support/XLogCapture.h"
#include "model/support/XModelTestSupport.h"
#include "model/support/XScriptedMessageBox.h"

namespace
{
    constexpr auto C_someType = static_cast<QueltaObjectID> (12345);

    std::unique_ptr<XComponent> makeComponent (QueltaObjectID type = C_someType, XBaseObject* parent = nullptr)
    {
        auto component = std::make_unique<XComponent>();
        component->objectID = type;
        component->parent = parent;
        component->XobjectInitialize();
        return component;
    }

    std::string attributesOf (XComponent& component)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (component.XupdateXML (&stream, true, false, false));
        return HVTest::XwrittenBytes (stream);
    }

    /** Counts the change messages a broadcaster delivers. */
    struct ChangeCounter : juce::ChangeListener
    {
        explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
        ~ChangeCounter() override { broadcaster.removeChangeListener (this); }

        int XdeliveredCount()
        {
            broadcaster.dispatchPendingMessages();
            return count;
        }

        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }

        juce::ChangeBroadcaster& broadcaster;
        int count = 0;
    };
}

//==============================================================================
// XML

TEST (ComponentXML, WritesOnlyAttributesThatDifferFromTheirNeutralValue)
{
    struct Case
    {
        int componentID, displayOrder;
        bool nonEditable;
        const char* model;
        const char* manufacturer;
        const char* expected;
    };

    const Case cases[] = {
        { 7, -1, false, "", "", " DEF_ID=\"12345\" COMP_ID=\"7\">" },
        { 0, -1, false, "", "", " DEF_ID=\"12345\">" },
        { 0, 0, false, "", "", " DEF_ID=\"12345\" DISPLAY_ORDER=\"0\">" },
        { 65535, 12, true, "M-1", "Acme", " DEF_ID=\"12345\" COMP_ID=\"65535\" DISPLAY_ORDER=\"12\" NON_EDITABLE=\"TRUE\""
                                          " O_MODEL=\"M-1\" O_MANUFACTURER=\"Acme\">" },
        { 3, -1, false, "A \"B\" & <C>", "x'y", " DEF_ID=\"12345\" COMP_ID=\"3\" O_MODEL=\"A &quot;B&quot; &amp; &lt;C&gt;\""
                                                " O_MANUFACTURER=\"x&apos;y\">" },
    };

    for (const auto& c : cases)
    {
        auto component = makeComponent();
        component->componentID = (juce::uint16) c.componentID;
        component->displayOrder = c.displayOrder;
        component->nonEditable = c.nonEditable;
        component->overrideModel = c.model;
        component->overrideManufacturer = c.manufacturer;
        EXPECT_EQ (attributesOf (*component), c.expected) << c.expected;
    }
}

TEST (ComponentXML, ReadsTheCurrentFormWithAtoiRulesAndExactFlags)
{
    struct Case
    {
        const char* element;
        int componentID, displayOrder;
        bool nonEditable;
    };

    const Case cases[] = {
        { "<C COMP_ID=\"7\" DISPLAY_ORDER=\"3\" NON_EDITABLE=\"TRUE\"/>", 7, 3, true },
        { "<C/>", 0, -1, false },
        { "<C COMP_ID=\" +12abc\" DISPLAY_ORDER=\"x\" NON_EDITABLE=\"true\"/>", 12, 0, false },
        { "<C COMP_ID=\"70000\" NON_EDITABLE=\"True\"/>", 70000 & 0xFFFF, -1, false },
        { "<C comp_id=\"9\" DISPLAY_ORDER=\"-4\"/>", 0, -4, false },
    };

    for (const auto& c : cases)
    {
        auto component = makeComponent();
        component->overrideModel = "old";
        auto element = juce::parseXML (c.element);
        ASSERT_NE (element, nullptr);
        EXPECT_TRUE (component->XloadXML (element.get()));
        EXPECT_EQ (component->componentID, c.componentID) << c.element;
        EXPECT_EQ (component->displayOrder, c.displayOrder) << c.element;
        EXPECT_EQ (component->nonEditable, c.nonEditable) << c.element;
        EXPECT_TRUE (component->overrideModel.isEmpty()) << "an absent attribute resets the member";
    }
}

TEST (ComponentXML, OverrideTextsSurviveARoundTrip)
{
    auto original = makeComponent();
    original->componentID = 4;
    original->overrideModel = "Amp \"Pro\" & <Co>";
    original->overrideManufacturer = "O'Neil";

    auto element = HVTest::XparseElement ("<C" + attributesOf (*original) + "</C>");
    ASSERT_NE (element, nullptr);

    auto copy = makeComponent();
    ASSERT_TRUE (copy->XloadXML (element.get()));
    EXPECT_EQ (copy->overrideModel, original->overrideModel);
    EXPECT_EQ (copy->overrideManufacturer, original->overrideManufacturer);
    EXPECT_EQ (copy->componentID, 4);
    EXPECT_FALSE (copy->modified) << "loading does not mark a component modified";
}

TEST (ComponentXML, StopsAtTheFirstFailedWrite)
{
    auto component = makeComponent();
    component->componentID = 7;
    component->displayOrder = 2;

    HVTest::XFailingOutputStream stream (1);
    EXPECT_FALSE (component->XupdateXML (&stream, false, false, false));
    EXPECT_EQ (stream.XgetWritten(), " DEF_ID=\"12345\"");
    EXPECT_EQ (stream.attempts, 2) << "nothing is tried after the failed COMP_ID";
}

//==============================================================================
// Properties

TEST (ComponentProperties, OffersIdAndTypeReadOnly)
{
    XDefinitionLibraryManager::XcleanupLibraries();
    auto definition = std::make_unique<XObjectDefinition>();
    definition->definitionID = 4242;
    definition->description = "Power amplifier";
    ASSERT_TRUE (XDefinitionLibraryManager::XaddDefinition (std::move (definition)));

    auto known = makeComponent (static_cast<QueltaObjectID> (4242));
    known->componentID = 9;
    auto unknown = makeComponent (static_cast<QueltaObjectID> (4243));

    XPropertyDataList list;
    EXPECT_TRUE (known->XloadPropertyAttributes (list, true, true));
    ASSERT_TRUE (list.XgetPropertyData (QueltaPropertyIDComponentID)->present);
    EXPECT_EQ ((int) list.XgetPropertyData (QueltaPropertyIDComponentID)->value, 9);
    EXPECT_TRUE (list.XgetPropertyData (QueltaPropertyIDComponentID)->readOnly);
    EXPECT_EQ (list.XgetPropertyData (QueltaPropertyIDType)->value.toString(), "Power amplifier");
    EXPECT_TRUE (list.XgetPropertyData (QueltaPropertyIDType)->readOnly);

    XPropertyDataList other;
    unknown->XloadPropertyAttributes (other, true, true);
    EXPECT_EQ (other.XgetPropertyData (QueltaPropertyIDType)->value.toString(), "Unknown");

    XDefinitionLibraryManager::XcleanupLibraries();
}

TEST (ComponentProperties, ModelAndManufacturerChangeOnlyOnADifferentText)
{
    for (auto id : { QueltaPropertyIDModel, QueltaPropertyIDManufacturer })
    {
        auto component = makeComponent();
        juce::var value ("X-100");
        EXPECT_TRUE (component->XupdatePropertyAttributes (id, value));
        EXPECT_TRUE (component->modified);

        component->modified = false;
        EXPECT_FALSE (component->XupdatePropertyAttributes (id, value)) << "the same text changes nothing";
        EXPECT_FALSE (component->modified);

        juce::var otherCase ("x-100");
        EXPECT_TRUE (component->XupdatePropertyAttributes (id, otherCase)) << "letter case counts";
        EXPECT_EQ (id == QueltaPropertyIDModel ? component->overrideModel : component->overrideManufacturer, "x-100");
    }

    auto component = makeComponent();
    juce::var value (5);
    EXPECT_FALSE (component->XupdatePropertyAttributes (QueltaPropertyIDX, value)) << "other IDs go to the subclass";
}

//==============================================================================
// Modified state

TEST (ComponentModifiedState, ChangeWalksUpOnlyWhileTheStateChanges)
{
    auto top = makeComponent();
    auto middle = makeComponent (C_someType, top.get());
    auto bottom = makeComponent (C_someType, middle.get());

    ChangeCounter topMessages (*top), bottomMessages (*bottom);

    bottom->XpropagateParentModifiedState (true);
    EXPECT_TRUE (bottom->modified);
    EXPECT_TRUE (middle->modified);
    EXPECT_TRUE (top->modified);
    EXPECT_EQ (topMessages.XdeliveredCount(), 1);
    EXPECT_EQ (bottomMessages.XdeliveredCount(), 1);

    // Already modified: broadcasts again here, but the parents are not asked.
    middle->modified = false;
    bottom->XpropagateParentModifiedState (true);
    EXPECT_FALSE (middle->modified);
    EXPECT_EQ (bottomMessages.XdeliveredCount(), 2);

    // Resetting an unmodified component sends nothing and calls nobody.
    auto quiet = makeComponent (C_someType, top.get());
    ChangeCounter quietMessages (*quiet);
    quiet->XpropagateParentModifiedState (false);
    EXPECT_EQ (quietMessages.XdeliveredCount(), 0);
    EXPECT_TRUE (top->modified);
}

TEST (ComponentModifiedState, ChildStateDoesNotWalkUp)
{
    auto top = makeComponent();
    auto child = makeComponent (C_someType, top.get());

    EXPECT_TRUE (child->XpropagateChildModifiedState (true));
    EXPECT_FALSE (child->XpropagateChildModifiedState (true));
    EXPECT_FALSE (top->modified);

    // A watched broadcaster marks the component without walking up either.
    child->modified = false;
    juce::ChangeBroadcaster watched;
    child->changeListenerCallback (&watched);
    EXPECT_TRUE (child->modified);
    EXPECT_FALSE (top->modified);
}

//==============================================================================
// Cloning, containment and requests

TEST (ComponentClone, CopiesItsOwnStateButNotTypeParentOrModified)
{
    auto source = makeComponent();
    source->componentID = 8;
    source->displayOrder = 3;
    source->guiObjectID = static_cast<QueltaObjectID> (500001);
    source->nonEditable = true;
    source->overrideModel = "M";
    source->overrideManufacturer = "F";
    source->modified = true;

    auto target = makeComponent (static_cast<QueltaObjectID> (777));
    source->XobjectClone (target.get(), true);
    EXPECT_EQ (target->componentID, 8);
    EXPECT_EQ (target->displayOrder, 3);
    EXPECT_EQ (target->guiObjectID, 500001);
    EXPECT_TRUE (target->nonEditable);
    EXPECT_EQ (target->overrideModel, "M");
    EXPECT_EQ (target->overrideManufacturer, "F");
    EXPECT_EQ (target->objectID, 777);
    EXPECT_FALSE (target->modified);

    HVTest::XLogCapture log ("clone");
    XBaseObject plain;
    source->XobjectClone (&plain, false);
    EXPECT_EQ (plain.componentID, 8) << "the root part is copied before the type check";
    EXPECT_TRUE (log.XcontainsLine ("XComponent::XobjectClone: Invalid object type!"));
}

TEST (ComponentContainment, FindsItsProjectOnlyThroughComponents)
{
    XProjectContainer project;
    auto inProject = makeComponent (C_someType, &project);
    auto nested = makeComponent (C_someType, inProject.get());
    EXPECT_EQ (nested->XgetContainerProject(), static_cast<XComponent*> (&project));
    EXPECT_EQ (project.XgetContainerProject(), static_cast<XComponent*> (&project));

    XBaseObject notAComponent;
    notAComponent.parent = &project;
    auto cutOff = makeComponent (C_someType, &notAComponent);
    EXPECT_EQ (cutOff->XgetContainerProject(), nullptr);

    EXPECT_EQ (makeComponent()->XgetContainerProject(), nullptr);
    EXPECT_EQ (makeComponent()->XgetAssociatedDeviceProjectID(), 0);
}

namespace
{
    /** A parent that answers the requests, as a device or the project does. */
    struct AnsweringParent : XComponent
    {
        bool XpropagateParentCheckConfigIPUsedRequest (juce::String& address, juce::String& message) override
        {
            message = "used by " + address;
            return true;
        }

        int XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short deviceProjectID) override
        {
            return deviceProjectID + 1;
        }

        unsigned short XgetAssociatedDeviceProjectID() override { return 41; }
    };
}

TEST (ComponentRequests, TravelToTheParentOrAnswerTheDefault)
{
    AnsweringParent device;
    device.XobjectInitialize();
    auto child = makeComponent (C_someType, &device);
    child->XupdateParentContainer (&device);

    juce::String address ("10.0.0.5"), message;
    EXPECT_TRUE (child->XpropagateParentCheckConfigIPUsedRequest (address, message));
    EXPECT_EQ (message, "used by 10.0.0.5");
    EXPECT_EQ (child->XpropagateParentCheck3rdPartyControlConfigCountRequest (9), 10);
    EXPECT_EQ (child->XgetAssociatedDeviceProjectID(), 41);

    auto orphan = makeComponent();
    juce::String label;
    EXPECT_FALSE (orphan->XpropagateParentCheckConfigIPUsedRequest (address, message));
    EXPECT_EQ (orphan->XpropagateParentCheck3rdPartyControlConfigCountRequest (9), 0);
    EXPECT_FALSE (orphan->XpropagateParentSet3rdPartyControlConfigRequest (0, 1, 2, label));
    EXPECT_FALSE (orphan->XtriggerConnectivityComponentLabelChange (true, nullptr, nullptr, true, label));
    EXPECT_TRUE (orphan->XtriggerConnectivityComponentPostLabelChangeProcessing (true, nullptr, nullptr, label));
}

//==============================================================================
// Bill of material

TEST (ComponentBOM, NumbersItemsAndSubItemsAndAppendsOnRequest)
{
    auto component = makeComponent();
    juce::Array<XBOMData*> list;
    XBOMData first, cable, unlisted;
    int item = 0, sub = 0;
    bool added = false;

    component->XfillBOMList (&first, true, added, list, true, item, sub);
    EXPECT_TRUE (added);
    EXPECT_EQ (first.itemNumber, 1);
    EXPECT_EQ (first.cableNumber, 0);

    added = false;
    component->XfillBOMList (&cable, true, added, list, false, item, sub);
    EXPECT_EQ (cable.itemNumber, 1);
    EXPECT_EQ (cable.cableNumber, 1);

    added = false;
    component->XfillBOMList (&unlisted, false, added, list, true, item, sub);
    EXPECT_FALSE (added);
    EXPECT_EQ (unlisted.itemNumber, 2);
    EXPECT_EQ (list.size(), 2);
    EXPECT_EQ (list[0], &first);

    HVTest::XLogCapture log ("bom");
    added = true;
    component->XfillBOMList (nullptr, true, added, list, true, item, sub);
    EXPECT_FALSE (added);
    EXPECT_EQ (item, 2) << "a missing record consumes no number";
    EXPECT_TRUE (log.XcontainsLine ("XComponent::XfillBOMList: null bomData"));
}

//==============================================================================
// Destruction and alerts

namespace
{
    struct RecordingView : XComponentDestroyedListener
    {
        RecordingView (juce::Array<int>& o, int i, bool r) : order (o), id (i), removeSelf (r) {}

        void XcomponentDestroyedHandler (XComponent* component) override
        {
            order.add (id);

            if (removeSelf)
                component->XremoveComponentDestroyedListener (this);
        }

        juce::Array<int>& order;
        int id;
        bool removeSelf;
    };
}

TEST (ComponentDestruction, TellsEveryViewLastFirstEvenWhenViewsLeave)
{
    juce::Array<int> order;
    RecordingView a (order, 1, false), b (order, 2, true), c (order, 3, true);

    {
        auto component = makeComponent();
        component->XaddComponentDestroyedListener (&a);
        component->XaddComponentDestroyedListener (&b);
        component->XaddComponentDestroyedListener (&c);
        component->XaddComponentDestroyedListener (&c);
        EXPECT_EQ (component->destroyedListeners.size(), 3);
    }

    EXPECT_EQ (order, juce::Array<int> ({ 3, 2, 1 }));
}

TEST (ComponentAlerts, WarningAndQuestionBoxesUseTheLabelTexts)
{
    HVTest::XScriptedMessageBox box;
    box.XqueueAnswer (true);
    box.XqueueAnswer (false);

    EXPECT_TRUE (XComponent::xshowWarningMessage ("careful"));
    EXPECT_FALSE (XMessageBox::XshowYesNoMessage ("sure?"));

    ASSERT_EQ (box.shown.size(), 2u);
    EXPECT_EQ (box.shown[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (box.shown[0].title, XLabelText::XgetText (341));
    EXPECT_EQ (box.shown[0].message, "careful");
    EXPECT_EQ (box.shown[0].button1, XLabelText::XgetText (79));
    EXPECT_EQ (box.shown[0].button2, XLabelText::XgetText (80));
    EXPECT_EQ (box.shown[1].icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (box.shown[1].title, XLabelText::XgetText (85));
    EXPECT_EQ (box.shown[1].button1, XLabelText::XgetText (81));
    EXPECT_EQ (box.shown[1].button2, XLabelText::XgetText (82));
}

TEST (ComponentActions, UnhandledActionsAreLogged)
{
    HVTest::XLogCapture log ("action");
    auto component = makeComponent();
    component->actionListenerCallback ("poke");
    EXPECT_TRUE (log.XcontainsLine ("XComponent::actionListenerCallback: Unhandled Action:poke"));
}
