#include <gtest/gtest.h>

#include "gui/base/XGUIConstant.h"
#include "gui/dsp/XGUIAWDSPModuleComponent.h"
#include "gui/dsp/XGUIDSPFeedbackModuleComponent.h"
#include "gui/dsp/XGUIDSPIOModuleComponent.h"
#include "gui/dsp/XGUIDSPPhysicalIO.h"
#include "gui/io/XGUIShapedIO.h"
#include "gui/dsp/XGUIDSPPhysicalIOCardComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "gui/support/XRecordingGUIListener.h"
#include "gui/support/XStringArrayPrinter.h"
#include "gui/support/XCanvasTestHost.h"
#include "gui/system/XGUISystemComponent.h"
#include "gui/system/XGUISystemIO.h"
#include "gui/system/XGUISystemLink.h"
#include "model/system/XSystemLink.h"
#include "model/core/connectivity/XIO.h"
#include "model/core/connectivity/XLink.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"
#include "model/dsp/modules/XDSPIOModuleComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/system/XSystemComponent.h"
#include "network/XNetworkClassRegistry.h"

using namespace HVTest;

namespace
{
    juce::StringArray xmenuTexts (XGUIComponent& view, juce::Array<bool>* enabled = nullptr)
    {
        juce::PopupMenu menu;
        EXPECT_TRUE (view.XpreparePopup (&menu));
        juce::StringArray texts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            texts.add (it.getItem().isSeparator ? "---" : it.getItem().text);

            if (enabled != nullptr)
                enabled->add (it.getItem().isEnabled);
        }

        return texts;
    }

    class XCardAndSystemBlockTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
        }

        void TearDown() override
        {
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        std::unique_ptr<XDSPPhysicalIOCardComponent> xcard (int objectID, unsigned int slot, const juce::String& nameOverride = {})
        {
            auto card = XBaseObject::XcreateObjectOfClass<XDSPPhysicalIOCardComponent> ((QueltaObjectID) objectID, nullptr, nullptr);
            EXPECT_NE (card, nullptr) << objectID;

            if (card != nullptr)
            {
                card->slotNumber = slot;
                card->nameOverride = nameOverride;
            }

            return card;
        }

        XRecordingGUIListener listener;
    };
}

//==============================================================================
TEST_F (XCardAndSystemBlockTest, TheFactoryMakesTheCardBlockPhysicalPointsAndSystemBlock)
{
    auto card = xcard (65527, 2);
    ASSERT_NE (card, nullptr);

    for (int id : { 500002, 500003 })
    {
        std::unique_ptr<XBaseObject> view (XBaseObject::XcreateObject ((QueltaObjectID) id, nullptr, card.get()));
        EXPECT_NE (dynamic_cast<XGUIDSPPhysicalIOCardComponent*> (view.get()), nullptr) << id;
    }

    XIO point;
    std::unique_ptr<XBaseObject> audio (XBaseObject::XcreateObject ((QueltaObjectID) 501113, nullptr, &point));
    std::unique_ptr<XBaseObject> logic (XBaseObject::XcreateObject ((QueltaObjectID) 501114, nullptr, &point));
    std::unique_ptr<XBaseObject> control (XBaseObject::XcreateObject ((QueltaObjectID) 501115, nullptr, &point));
    EXPECT_NE (dynamic_cast<XGUIDSPPhysicalAudioIO*> (audio.get()), nullptr);
    EXPECT_NE (dynamic_cast<XGUIDSPPhysicalLogicIO*> (logic.get()), nullptr);
    EXPECT_NE (dynamic_cast<XGUIDSPPhysicalControlIO*> (control.get()), nullptr);
    EXPECT_EQ (dynamic_cast<XGUIDSPPhysicalIO*> (audio.get())->getTooltip(), "Physical Audio I/O");

    auto system = XBaseObject::XcreateObjectOfClass<XSystemComponent> ((QueltaObjectID) 70001, nullptr, nullptr);
    ASSERT_NE (system, nullptr);
    std::unique_ptr<XBaseObject> block (XBaseObject::XcreateObject ((QueltaObjectID) 501000, nullptr, system.get()));
    EXPECT_NE (dynamic_cast<XGUISystemComponent*> (block.get()), nullptr);
}

TEST_F (XCardAndSystemBlockTest, TheCardTitleAndColourFollowSlotKindAndDirection)
{
    struct Row { int objectID; unsigned int slot; const char* nameOverride; const char* title; float height; bool input; int audioKind; juce::Colour colour; };
    const Row rows[] =
    {
        { 65527, 2, "", "S2", 50.0f, true, 0, XGUIConstant::C_dspModuleAnalogInputCardColour },
        { 65527, 2, "", "S2", 50.0f, false, 0, XGUIConstant::C_dspModuleAnalogOutputCardColour },
        { 65527, 2, "Stage", "Stage", 30.0f, true, 0, XGUIConstant::C_dspModuleAnalogInputCardColour },
        { 65515, 5, "", "S5", 50.0f, true, 1, XGUIConstant::C_dspModuleAesEbuICardColour },
        { 65513, 5, "", "S5", 50.0f, true, 2, XGUIConstant::C_dspModuleUSBCardColour },
        { 65525, 31, "", "Dante", 30.0f, false, 0, XGUIConstant::C_dspModuleDanteCardColour },
        { 65520, 32, "", "Action Trigger", 30.0f, false, 0, XGUIConstant::C_dspModuleActionTriggerCardColour },
        { 65511, 33, "", "Network Logic", 20.0f, false, 0, XGUIConstant::C_dspModuleDanteCardColour },
        { 65509, 34, "", "Network Voltage", 20.0f, false, 0, XGUIConstant::C_dspModuleDanteCardColour },
        { 65523, 3, "", "S3", 50.0f, true, 0, XGUIConstant::C_dspModuleLogicInputCardColour },
        { 65505, 3, "", "S3", 50.0f, false, 0, XGUIConstant::C_dspModuleLogicOutputCardColour },
        { 65507, 4, "", "S4", 50.0f, false, 0, XGUIConstant::C_dspModuleSerialCardColour },
    };

    for (auto& row : rows)
    {
        auto card = xcard (row.objectID, row.slot, row.nameOverride);
        ASSERT_NE (card, nullptr);
        card->isInputCard = row.input;
        card->audioInterfaceKind = row.audioKind;

        auto height = 0.0f;
        EXPECT_EQ (XGUIDSPPhysicalIOCardComponent::XgetTitle (*card, height), row.title) << row.objectID << " " << (int) row.slot;
        EXPECT_EQ (height, row.height) << row.objectID;
        EXPECT_EQ (XGUIDSPPhysicalIOCardComponent::XgetCardColour (card.get()), row.colour) << row.objectID << " " << (int) row.slot;

        XGUIDSPPhysicalIOCardComponent view (card.get());
        view.XobjectInitialize();
        view.setBounds (0, 0, 150, 120);
        EXPECT_EQ (view.title.getText(), row.title);
        EXPECT_EQ (view.title.getParentComponent(), &view);
        // A card without points has no labels: its title takes the left half, below the name bar.
        EXPECT_EQ (view.title.getBounds(), juce::Rectangle<int> (5, 20, 75 - 5 - 3, 95));
        EXPECT_TRUE (view.fixedColour);
    }

    // No card model: the plain card colour and no title.
    EXPECT_EQ (XGUIDSPPhysicalIOCardComponent::XgetCardColour (nullptr), XGUIConstant::C_dspModulePhysicalIOCardColour);
    XGUIDSPPhysicalIOCardComponent bare (nullptr);
    EXPECT_EQ (bare.title.getParentComponent(), nullptr);
}

TEST_F (XCardAndSystemBlockTest, ACardBlockOffersCopyAndDeleteDisabled)
{
    auto card = xcard (65527, 2);
    XGUIDSPPhysicalIOCardComponent view (card.get());
    view.XobjectInitialize();
    juce::Array<bool> enabled;
    const auto texts = xmenuTexts (view, &enabled);

    for (auto* entry : { "Copy", "Delete" })
    {
        const auto at = texts.indexOf (entry);
        ASSERT_GE (at, 0) << entry;
        EXPECT_FALSE (enabled[at]) << entry;
    }
}

TEST_F (XCardAndSystemBlockTest, APhysicalChannelTakesOneWireAndNoWireJoinsTwoCards)
{
    auto cardA = xcard (65527, 2);
    auto cardB = xcard (65525, 31);
    XConnectivityComponent module;

    XIO output;
    output.direction = QueltaIOBehaviorOutput;
    output.pointType = QueltaIOTypePhysicalAudio;
    XGUIDSPPhysicalAudioIO view (&output);
    view.XobjectInitialize();

    struct Row { int type; int behaviour; bool connected; bool ok; };
    const Row rows[] =
    {
        { QueltaIOTypePhysicalAudio, QueltaIOBehaviorInput, false, true },
        { QueltaIOTypePhysicalAudio, QueltaIOBehaviorInOut, false, true },
        { QueltaIOTypePhysicalAudio, QueltaIOBehaviorOutput, false, false },
        { QueltaIOTypePhysicalLogic, QueltaIOBehaviorInput, false, false },
        { QueltaIOTypePhysicalAudio, QueltaIOBehaviorInput, true, false },   // an output channel with a wire refuses too
    };

    for (auto& row : rows)
    {
        output.connected = row.connected;
        XIODescription other { row.type, row.behaviour, 0 };
        EXPECT_EQ (view.XisDropOkay (&other), row.ok) << row.type << " " << row.behaviour << " " << row.connected;
    }

    EXPECT_FALSE (view.XisDropParentOkay (cardA.get(), cardA.get()));
    EXPECT_FALSE (view.XisDropParentOkay (cardA.get(), cardB.get()));
    EXPECT_TRUE (view.XisDropParentOkay (cardA.get(), &module));
    EXPECT_TRUE (view.XisDropParentOkay (&module, cardB.get()));
    EXPECT_TRUE (view.XisDropParentOkay (nullptr, cardB.get()));
}

//==============================================================================
TEST_F (XCardAndSystemBlockTest, TheSystemBlockSizesPicturesAndMenu)
{
    struct Row { int definition; int iconHeight; };
    const Row rows[] = { { 70001, 64 }, { 78000, 15 } };

    for (auto& row : rows)
    {
        auto system = XBaseObject::XcreateObjectOfClass<XSystemComponent> ((QueltaObjectID) row.definition, nullptr, nullptr);
        ASSERT_NE (system, nullptr);
        XGUISystemComponent view (system.get());
        view.XobjectInitialize();
        view.XaddGUIComponentListener (&listener);

        EXPECT_EQ (view.maximumWidth, 300);
        EXPECT_EQ (view.maximumHeight, 500);
        EXPECT_EQ (view.baseMinimumWidth, 80);
        EXPECT_EQ (view.baseMinimumHeight, 60);
        EXPECT_EQ (view.labelColour, juce::Colours::white);
        EXPECT_EQ (view.baseColour, XGUIConstant::C_systemModuleDefualtBaseColour);
        EXPECT_EQ (view.iconHeight, row.iconHeight) << row.definition;
        EXPECT_TRUE (view.iconImage.isValid());

        // The toolkit's menu drops a leading separator.
        EXPECT_EQ (xmenuTexts (view), juce::StringArray ({ "Copy", "Delete", "---", "Move to Top", "Move to Back" }));
        view.XsetGUIOperatingMode (QueltaGUIOperatingModeControl, true);
        EXPECT_TRUE (xmenuTexts (view).isEmpty());
        view.XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, false);
        EXPECT_TRUE (xmenuTexts (view).isEmpty());
    }

    auto system = XBaseObject::XcreateObjectOfClass<XSystemComponent> ((QueltaObjectID) 70001, nullptr, nullptr);
    XGUISystemComponent view (system.get());
    view.XobjectInitialize();
    view.XaddGUIComponentListener (&listener);
    listener.calls.clear();

    for (int id : { 40, 41, 42, 43, 0 })
        view.XperformPopupAction (id);

    EXPECT_EQ (listener.calls, juce::StringArray ({ "delete", "copy", "top", "back" }));
}

//==============================================================================
TEST_F (XCardAndSystemBlockTest, ACableIsDrawnInItsColourWithItsLabelAtTheStart)
{
    struct Row { const char* type; const char* id; const char* label; };
    const Row rows[] =
    {
        { "CAT6", "7", "CAT6 ID:7" },
        { "", "7", "ID:7" },
        { "CAT6", "", "CAT6" },
        { "", "", "" },
    };

    HVTest::XCanvasTestHost host;
    host.canvas.setSize (800, 600);

    for (auto& row : rows)
    {
        XSystemLink cable;
        cable.cableType = row.type;
        cable.cableID = row.id;
        cable.startX = 100;
        cable.startY = 50;
        XGUISystemLink wire (&cable);
        wire.cachedContainer = &host;
        wire.XobtainDataFromModel();
        wire.xupdateCableLabel();

        if (juce::String (row.label).isEmpty())
        {
            EXPECT_EQ (wire.cableLabel, nullptr);
            continue;
        }

        ASSERT_NE (wire.cableLabel, nullptr) << row.label;
        EXPECT_EQ (wire.cableLabel->getText(), row.label);
        EXPECT_EQ (wire.cableLabel->getParentComponent(), &host.canvas);
        EXPECT_EQ (wire.cableLabel->getBounds(), juce::Rectangle<int> (103, 50, 5 * (int) strlen (row.label) + 8, 9));

        // Clearing both texts later removes the label.
        cable.cableType.clear();
        cable.cableID.clear();
        wire.XobtainDataFromModel();
        wire.xupdateCableLabel();
        EXPECT_EQ (wire.cableLabel, nullptr);
    }

    // Ten ASCII characters: 58 x 9; a first leg to the left puts the label left of the start,
    // never past the canvas's left edge.
    XSystemLink cable;
    cable.cableType = "ABCDEFGHIJ";
    XGUISystemLink wire (&cable);
    wire.cachedContainer = &host;
    wire.XobtainDataFromModel();
    wire.startX = 100;
    wire.startY = 40;
    wire.cornerCount = 2;
    wire.cornerX[0] = 60;
    wire.xupdateCableLabel();
    ASSERT_NE (wire.cableLabel, nullptr);
    EXPECT_EQ (wire.cableLabel->getBounds(), juce::Rectangle<int> (100 - 58 - 3, 40, 58, 9));
    wire.startX = 5;
    wire.cornerX[0] = 0;
    wire.xupdateCableLabel();
    EXPECT_EQ (wire.cableLabel->getX(), 0);
}

TEST_F (XCardAndSystemBlockTest, CableColoursComeFromTheirNamesAndUnknownNamesKeepTheDefault)
{
    const auto fallback = XGUIConstant::C_systemLinkColour;
    EXPECT_EQ (XGUISystemLink::XgetCableColour ("", fallback), fallback);
    EXPECT_EQ (XGUISystemLink::XgetCableColour ("red", fallback), juce::Colours::red);
    EXPECT_EQ (XGUISystemLink::XgetCableColour ("RED", fallback), juce::Colours::red);
    EXPECT_EQ (XGUISystemLink::XgetCableColour ("blue", fallback), juce::Colours::blue);
    EXPECT_EQ (XGUISystemLink::XgetCableColour ("not a colour", fallback), fallback) << "not an invisible wire";

    XSystemLink cable;
    cable.cableColour = "red";
    XGUISystemLink wire (&cable);
    wire.XobtainDataFromModel();
    EXPECT_EQ (wire.XgetStrokeColour(), juce::Colours::red);

    XSystemLink network;
    XGUISystemNetworkLink networkWire (&network);
    networkWire.XobtainDataFromModel();
    EXPECT_EQ (networkWire.XgetStrokeColour(), XGUIConstant::C_networkLinkColour);
    networkWire.XshowLinkLoop (true);
    EXPECT_EQ (networkWire.XgetStrokeColour(), juce::Colours::red);
    networkWire.XshowLinkLoop (false);
    EXPECT_EQ (networkWire.XgetStrokeColour(), XGUIConstant::C_networkLinkColour);
}

TEST_F (XCardAndSystemBlockTest, SystemPortsTakeTheirFamilysColoursAndTheDropHighlightWins)
{
    struct Row { int viewID; bool connected; bool selected; bool drop; juce::Colour colour; };
    const Row rows[] =
    {
        { 501102, false, false, false, XGUIConstant::C_systemIOColour },
        { 501102, true, false, false, XGUIConstant::C_systemIOConnectedColour },
        { 501105, false, false, false, XGUIConstant::C_networkIOColour },
        { 501105, true, false, false, XGUIConstant::C_networkIOConnectedColour },
        { 501108, false, false, false, XGUIConstant::C_ethernetIOColour },
        { 501116, true, false, false, XGUIConstant::C_ethernetIOConnectedColour },
        { 501103, true, true, false, XGUIConstant::C_highlightedIOColour },
        { 501103, true, true, true, XGUIConstant::C_allowDropIOColour },
    };

    for (auto& row : rows)
    {
        XIO point;
        point.connected = row.connected;
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) row.viewID, nullptr, &point));
        auto* view = dynamic_cast<XGUISystemIO*> (object.get());
        ASSERT_NE (view, nullptr) << row.viewID;
        view->selected = row.selected;
        view->dropHighlight = row.drop;
        EXPECT_EQ (view->XgetFillColour(), row.colour) << row.viewID;

        // Every look paints, with or without its model's shape.
        juce::Image image (juce::Image::ARGB, 15, 10, true);
        juce::Graphics g (image);
        view->paint (g);
    }
}

//==============================================================================
TEST_F (XCardAndSystemBlockTest, SchematicPointKindsPaintTheirTabsAndWiresKeepTheirKindsColour)
{
    struct Row { int viewID; int behaviour; bool connected; bool drop; juce::Colour colour; };
    const Row rows[] =
    {
        { 500102, QueltaIOBehaviorOutput, true, false, XGUIConstant::C_localIOConnectedColour },
        { 500102, QueltaIOBehaviorInput, false, true, XGUIConstant::C_allowDropIOColour },
        { 500104, QueltaIOBehaviorInput, false, false, XGUIConstant::C_localIOColour },
        { 500152, QueltaIOBehaviorInOut, false, false, XGUIConstant::C_ctlIOColour },
        { 500153, QueltaIOBehaviorOutput, true, false, XGUIConstant::C_localIOConnectedColour },
    };

    for (auto& row : rows)
    {
        XIO point;
        point.direction = (QueltaIOBehavior) row.behaviour;
        point.connected = row.connected;
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) row.viewID, nullptr, &point));
        auto* view = dynamic_cast<XGUIShapedIO*> (object.get());
        ASSERT_NE (view, nullptr) << row.viewID;
        view->dropHighlight = row.drop;
        EXPECT_EQ (view->XgetFillColour(), row.colour) << row.viewID;
    }

    // A behaviour outside 0 to 2 is a red rectangle.
    XIO odd;
    odd.direction = (QueltaIOBehavior) 7;
    XGUIDSPLocalAudioIO oddView (&odd);
    juce::Image image (juce::Image::ARGB, 15, 10, true);
    {
        juce::Graphics g (image);
        oddView.paint (g);
    }
    EXPECT_EQ (image.getPixelAt (7, 5), juce::Colours::red);

    // The plain point view (a point of no kind) is a red rectangle too, connected or not.
    XIO plain;
    plain.direction = QueltaIOBehaviorOutput;
    plain.connected = true;
    std::unique_ptr<XBaseObject> plainObject (XBaseObject::XcreateObject ((QueltaObjectID) 500100, nullptr, &plain));
    auto* plainView = dynamic_cast<XGUIIO*> (plainObject.get());
    ASSERT_NE (plainView, nullptr);
    plainView->setSize (15, 10);
    juce::Image plainImage (juce::Image::ARGB, 15, 10, true);
    {
        juce::Graphics g (plainImage);
        plainView->paint (g);
    }
    EXPECT_EQ (plainImage.getPixelAt (7, 5), juce::Colours::red);

    struct WireRow { int viewID; juce::Colour colour; };
    const WireRow wires[] = { { 500202, XGUIConstant::C_localLinkColour }, { 500251, XGUIConstant::C_ctlLinkColour },
                              { 500201, juce::Colours::black } };

    for (auto& row : wires)
    {
        XLink link;
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) row.viewID, nullptr, &link));
        auto* wire = dynamic_cast<XGUILink*> (object.get());
        ASSERT_NE (wire, nullptr) << row.viewID;
        EXPECT_EQ (wire->XgetStrokeColour(), row.colour) << row.viewID;
        wire->XshowLinkLoop (true);
        EXPECT_EQ (wire->XgetStrokeColour(), juce::Colours::red);
        EXPECT_EQ (wire->XgetStrokeThickness(), 4.0f);
        wire->XshowLinkLoop (false);
        EXPECT_EQ (wire->XgetStrokeColour(), row.colour) << "back to the kind's colour, not black";
        EXPECT_EQ (wire->XgetStrokeThickness(), 1.0f);
    }
}

//==============================================================================
TEST_F (XCardAndSystemBlockTest, TheFeedbackBarRunsDownTheMiddleAndTheAWBlockPrintsItsChannels)
{
    XGUIDSPFeedbackModuleComponent feedback (nullptr);
    feedback.XobjectInitialize();
    feedback.setBounds (0, 0, 100, 50);
    juce::Image image (juce::Image::RGB, 100, 50, true);
    {
        juce::Graphics g (image);
        feedback.paint (g);
    }

    // Ten pixels wide around x 50, from y 20 to y 47.
    EXPECT_EQ (image.getPixelAt (50, 30), juce::Colours::grey);
    EXPECT_EQ (image.getPixelAt (46, 25), juce::Colours::grey);
    EXPECT_EQ (image.getPixelAt (50, 46), juce::Colours::grey);
    EXPECT_NE (image.getPixelAt (50, 12), juce::Colours::grey);
    EXPECT_NE (image.getPixelAt (40, 30), juce::Colours::grey);

    struct Row { int channels; const char* text; };
    const Row rows[] = { { 0, "\nChannel: 1" }, { 1, "\nChannel: 1" }, { 8, "\nChannel: 8" } };

    for (auto& row : rows)
    {
        XAWDSPModuleComponent module;
        module.channelCount = row.channels;
        XGUIAWDSPModuleComponent view (&module);
        view.XobjectInitialize();
        view.XobtainDataFromModel();
        EXPECT_EQ (view.XgetText(), row.text) << "no definition: only the channel line";
        juce::PopupMenu menu;
        view.XpreparePopup (&menu);
        EXPECT_EQ (menu.getNumItems(), 0) << "no menu";
    }
}

TEST_F (XCardAndSystemBlockTest, TheIOModuleBlockTellsWhetherItsPointsReachPhysicalIO)
{
    auto module = XBaseObject::XcreateObjectOfClass<XDSPModuleComponent> ((QueltaObjectID) 3, nullptr, nullptr);
    ASSERT_NE (module, nullptr);
    XGUIDSPIOModuleComponent view (module.get());
    view.XobjectInitialize();

    struct Row { int inputs, outputs, dspType; bool moving; const char* text; juce::Colour colour; };
    const Row rows[] =
    {
        { 2, 0, 0, false, "Active Physical IO", juce::Colours::lime },
        { 0, 1, 0, false, "Active Physical IO", juce::Colours::lime },
        { 0, 0, 0, false, "No Physical IO", XGUIConstant::C_dspModuleBackgroundMessageColour },
        { -1, -1, 0, false, "No Physical IO", XGUIConstant::C_dspModuleBackgroundMessageColour },
        { 2, 0, 1, false, "", juce::Colour() },
        { 2, 0, 0, true, "", juce::Colour() },
    };

    for (auto& row : rows)
    {
        view.inputHighlightCount = row.inputs;
        view.outputHighlightCount = row.outputs;
        view.dspDeviceType = row.dspType;
        view.moveResizeInProgress = row.moving;
        juce::Colour colour;
        EXPECT_EQ (view.XgetStatusText (colour), row.text) << row.inputs << " " << row.outputs << " " << row.dspType;

        if (juce::String (row.text).isNotEmpty())
        {
            EXPECT_EQ (colour, row.colour);
        }
    }

    // The counts are the model's numbers of points wired to physical IO, read at each refresh.
    auto* io = dynamic_cast<XDSPIOModuleComponent*> (module.get());
    ASSERT_NE (io, nullptr);
    view.dspDeviceType = 0;
    view.moveResizeInProgress = false;

    for (auto [inputs, outputs] : { std::pair { 2, 3 }, std::pair { 0, 0 } })
    {
        io->physicalInputConnections = inputs;
        io->physicalOutputConnections = outputs;
        view.XobtainDataFromModel();
        EXPECT_EQ (view.inputHighlightCount, inputs);
        EXPECT_EQ (view.outputHighlightCount, outputs);
        juce::Colour colour;
        EXPECT_EQ (view.XgetStatusText (colour), inputs > 0 ? "Active Physical IO" : "No Physical IO");
    }

    view.dspDeviceType = 1;
    juce::Array<bool> enabled;
    const auto texts = xmenuTexts (view, &enabled);
    ASSERT_TRUE (texts.contains ("Copy") && texts.contains ("Delete")) << texts.joinIntoString ("|");
    EXPECT_FALSE (enabled[texts.indexOf ("Copy")]);
    EXPECT_FALSE (enabled[texts.indexOf ("Delete")]);
    EXPECT_TRUE (enabled[texts.indexOf ("Move to Top")]);
}
