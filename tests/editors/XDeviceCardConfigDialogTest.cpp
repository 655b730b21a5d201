#include "editors/support/XEditorTestSupport.h"

#include "foundation/dialogs/XModalDialog.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/dialogs/XDeviceCardConfigDialog.h"
#include "gui/dialogs/XDeviceCardConfigWarningDialog.h"
#include "gui/dialogs/XDialogScreenStyle.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "model/core/QueltaPropertyID.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "support/TestEnvironment.h"

// The card configuration dialog a dropped Devozi device opens, and the warning a mapping to a
// device with other cards shows.

using namespace HVTest;

namespace
{
    constexpr int C_logicIn = 600119;       // lists 600120 and 600124 as compatible
    constexpr int C_logicOut = 600120;      // lists 600119 and 600124
    constexpr int C_aesIn = 600121;         // lists none

    class CardConfigDialog : public XEditorFixture
    {
    protected:
        void SetUp() override
        {
            XEditorFixture::SetUp();
            xmakeEditor();
            XModalDialog::XsetPresenter ([this] (juce::Component* content, const juce::String& title, bool, bool escape, int type)
            {
                shownContent.add (content);
                shown.add (juce::String (type) + " " + title + (escape ? " esc" : ""));
            });
        }

        void TearDown() override
        {
            XModalDialog::XsetPresenter (nullptr);
            XModalDialog::XremoveDialogResultListener (editor.get());
            XDeviceCardConfigDialog::XdeleteInstance();
            XDeviceCardConfigWarningDialog::XdeleteInstance();
            XEditorFixture::TearDown();
        }

        XDevoziDSPDevice* xdropProcessor (juce::Point<int> at = { 100, 300 })
        {
            return dynamic_cast<XDevoziDSPDevice*> (editor->XdropDefinition (XDragAndDropTypeDeviceModel,
                                                                             XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_devoziProcessor), at));
        }

        /** What a user's pick of option text in list does. */
        static void xpick (XStringComboBox& list, const juce::String& text)
        {
            const auto index = list.optionTexts.indexOf (text);
            ASSERT_GE (index, 0) << text;
            list.comboBox.setSelectedItemIndex (index + 1, juce::sendNotificationSync);
        }

        static void xsavePicture (juce::Component& dialog, const juce::String& name)
        {
            juce::Image image (juce::Image::ARGB, dialog.getWidth(), dialog.getHeight(), true);
            juce::Graphics g (image);
            dialog.paintEntireComponent (g, false);
            auto folder = XgetArtefactFolder().getChildFile ("device-setup");
            folder.createDirectory();
            auto file = folder.getChildFile (name + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }

        juce::StringArray shown;
        juce::Array<juce::Component*> shownContent;
    };

    /** A discovered device of the dropped processor's model reporting cards (definition IDs;
        entry 0 the Dante card, 1 to 24 the slots). */
    struct XReportingDevice
    {
        explicit XReportingDevice (const XDevoziDeviceDefinition* definition)
        {
            identity = new XDevoziDeviceID();
            identity->deviceID = 0x51;
            identity->modelName = definition != nullptr ? definition->name : juce::String();
            proxy = new XDevoziDeviceProxy (identity);
            proxy->XsetDeviceDefinitionCache (definition);
            device = std::make_unique<XDevoziDSPPhysicalDevice> (proxy.get());
        }

        ~XReportingDevice()     { device.reset(); }

        XDevoziDeviceID* identity = nullptr;    // owned by the proxy
        XDeviceProxy::Ptr proxy;
        std::unique_ptr<XDevoziDSPPhysicalDevice> device;
    };
}

//==============================================================================
TEST_F (CardConfigDialog, ADroppedCardDeviceOpensTheDialogWithItsSectionsAndChoicesGoToTheDeviceAtOnce)
{
    auto* device = xdropProcessor();
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (shown.joinIntoString ("|"), "2 Device Option Configuration");
    EXPECT_EQ (shownContent[0], (juce::Component*) XDeviceCardConfigDialog::C_Singleton);
    EXPECT_TRUE (XModalDialog::C_callbackListener.contains (editor.get())) << "the editor waits for type 2";

    auto& screen = *XDeviceCardConfigDialog::C_configScreen;
    EXPECT_EQ (screen.XgetDevice(), device);
    const auto* definition = device->XgetDeviceDefinition();
    ASSERT_NE (definition, nullptr);
    const int slots = juce::jmin (definition->slotCount, 24);
    EXPECT_EQ (screen.layout.slotCount, slots);

    for (int i = 0; i < 24; ++i)
    {
        EXPECT_EQ (screen.slotLists[i].comboBox.isVisible(), i < slots) << i;
        EXPECT_EQ (screen.slotLists[i].comboBox.getParentComponent() == &screen, i < slots) << i;
    }

    EXPECT_EQ (screen.slotLists[0].propertyID, (int) QueltaPropertyIDCardSlot1);
    EXPECT_EQ (screen.danteList.comboBox.isVisible(), definition->danteOptionAvailable);
    EXPECT_EQ (screen.schedulerList.comboBox.isVisible(), definition->scheduler);
    EXPECT_EQ (screen.controllerList.comboBox.isVisible(), definition->controller);
    EXPECT_EQ (screen.schedulerList.optionTexts, juce::StringArray ({ "Disable", "Enable as Master" }));
    EXPECT_EQ (screen.schedulerList.optionIDs, juce::Array<int> ({ 1, 2 }));
    EXPECT_EQ (screen.getHeight(), screen.layout.screenHeight);

    // A card chosen in slot 1 is on the device before any "Ok".
    const auto& choices = definition->XgetSlotChoices (0, device->XgetRateIndex());
    const auto card = choices.names.indexOf ("CARD_LOGIC_IN_4");
    ASSERT_GE (card, 0) << "the model takes logic input cards in slot 1";
    xpick (screen.slotLists[0], choices.texts[card]);
    EXPECT_EQ (device->cardNames[0], "CARD_LOGIC_IN_4");
    ASSERT_NE (device->XgetSlotCard (0), nullptr);
    EXPECT_EQ ((int) device->XgetSlotCard (0)->objectID, C_logicIn);
    EXPECT_EQ (screen.slotLists[0].committedText, choices.texts[card]);

    xsavePicture (*XDeviceCardConfigDialog::C_Singleton, "card-configuration-dialog");

    // "Ok" ends with 0 (outside a window: to the dialog's own listeners, as type 2).
    struct Recorder : XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int type, int result) override { got.add (juce::String (type) + ":" + juce::String (result)); }
        juce::StringArray got;
    } recorder;

    auto* dialog = XDeviceCardConfigDialog::C_Singleton;
    dialog->resultListeners.add (&recorder);
    dialog->okButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (recorder.got.joinIntoString ("|"), "2:0");
    EXPECT_EQ (screen.XgetDevice(), nullptr) << "the ended dialog holds no device the project may delete";
    dialog->resultListeners.clear();

    // The window's result reaches the editor once, which then lets go.
    XModalDialog::XdialogExitCallback (0, XDeviceCardConfigDialog::C_dialogType);
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (editor.get()));
}

TEST_F (CardConfigDialog, ASlotChoiceOverTheAnalogLimitIsRefusedAndTheListSnapsBack)
{
    auto* device = xdropProcessor();
    ASSERT_NE (device, nullptr);
    auto& screen = *XDeviceCardConfigDialog::C_configScreen;
    auto* definition = device->XgetDeviceDefinition();
    const int rate = device->XgetRateIndex();

    // Two-input cards in eight slots never pass the model's 16; a lower limit makes the third
    // card one too many. Slot after slot gets one until the device refuses.
    definition->maxAnalogIn = 4;
    int refusedSlot = -1;

    for (int slot = 0; slot < screen.layout.slotCount && refusedSlot < 0; ++slot)
    {
        const auto& choices = definition->XgetSlotChoices (slot, rate);
        const auto position = choices.names.indexOf ("CARD_ANALOG_IN_2");

        if (position < 0)
            continue;

        const auto before = device->cardNames[slot];
        const auto shownBefore = screen.slotLists[slot].committedText;
        boxes.shown.clear();
        xpick (screen.slotLists[slot], choices.texts[position]);

        if (device->cardNames[slot] == before)
        {
            refusedSlot = slot;
            ASSERT_EQ (boxes.shown.size(), 1u);
            EXPECT_EQ (boxes.shown[0].title, "Warning Detected.");
            EXPECT_EQ (boxes.shown[0].message, "The number of analog input channels is limited to a maximum of "
                                                   + juce::String (definition->maxAnalogIn) + ".");
            EXPECT_EQ (screen.slotLists[slot].committedText, shownBefore) << "the list shows the device's card again";
        }
        else
        {
            EXPECT_TRUE (boxes.shown.empty());
        }
    }

    EXPECT_EQ (refusedSlot, 2) << "the third two-input card passes the limit of 4";
}

TEST_F (CardConfigDialog, ASchedulerRoleTheUserDeclinesLeavesTheListOnDisable)
{
    auto* first = xdropProcessor ({ 100, 100 });
    auto* second = xdropProcessor ({ 400, 100 });
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    if (! second->XgetDeviceDefinition()->scheduler)
        GTEST_SKIP() << "the model offers no scheduler";

    first->schedulerEnabled = true;
    second->schedulerEnabled = false;
    auto& screen = *XDeviceCardConfigDialog::C_configScreen;
    ASSERT_EQ (screen.XgetDevice(), second);

    boxes.XqueueAnswer (false);     // "switch the scheduler to this device?" No
    xpick (screen.schedulerList, "Enable as Master");
    EXPECT_FALSE (second->schedulerEnabled);
    EXPECT_TRUE (first->schedulerEnabled);
    EXPECT_EQ (screen.schedulerList.committedText, "Disable");

    boxes.XqueueAnswer (true);
    xpick (screen.schedulerList, "Enable as Master");
    EXPECT_TRUE (second->schedulerEnabled);
    EXPECT_FALSE (first->schedulerEnabled) << "one scheduler master in the project";
    EXPECT_EQ (screen.schedulerList.committedText, "Enable as Master");
}

TEST_F (CardConfigDialog, ADeviceWithoutOptionsShowsNoSectionAndNoList)
{
    auto& screen = *XDeviceCardConfigDialog::XgetInstance()->C_configScreen;
    auto* device = xdropProcessor();
    ASSERT_NE (device, nullptr);
    screen.XprepareForDevice (nullptr);
    EXPECT_FALSE (screen.XhasOptions());
    EXPECT_EQ (screen.getHeight(), 45);

    for (auto& list : screen.slotLists)
        EXPECT_FALSE (list.comboBox.isVisible());

    EXPECT_FALSE (screen.schedulerList.comboBox.isVisible());
    EXPECT_FALSE (screen.schedulerText.isVisible());

    // A later preparation for a processor brings its sections back.
    screen.XprepareForDevice (device);
    EXPECT_TRUE (screen.XhasOptions());
    EXPECT_TRUE (screen.slotLists[0].comboBox.isVisible());
}

//==============================================================================
TEST_F (CardConfigDialog, TheMismatchRuleTakesTheSameCardOrACompatibleOneAndEmptyMarkersAlike)
{
    struct Case { int reported, designed; bool match; };
    const Case cases[] = {
        { C_logicIn, C_logicIn, true },     // the designed card
        { C_logicIn, C_logicOut, true },    // a card the reported one may stand in for
        { C_logicOut, C_aesIn, false },     // not among its compatible cards
        { 0, 0, true },                     // both empty
        { 9999999, 0, true },               // the device's own "no card" marker
        { 0, C_logicIn, false },            // the design has a card the device lacks
        { C_logicIn, 0, false },            // the device has a card the design lacks
        { 123456, C_logicIn, false },       // a card ID without definition
    };

    for (const auto& c : cases)
        EXPECT_EQ (XDeviceCardConfigWarningScreen::XcardMatches (c.reported, c.designed), c.match)
            << c.reported << " against " << c.designed;
}

TEST_F (CardConfigDialog, TheWarningMarksMismatchingSlotsInPinkAndSizesByTheDevicesModel)
{
    auto* design = xdropProcessor();
    ASSERT_NE (design, nullptr);
    const auto* definition = design->XgetDeviceDefinition();
    ASSERT_TRUE (definition->slotsConfigurable && definition->danteOptionAvailable);

    design->slotCards[0] = std::make_unique<XDeviceIOCard>();
    design->slotCards[0]->objectID = (QueltaObjectID) C_logicIn;

    XReportingDevice physical (definition);
    physical.identity->slotCardDefinitions[1] = C_logicOut;    // compatible with the design
    physical.identity->slotCardDefinitions[2] = C_aesIn;       // where the design has none

    XDeviceCardConfigWarningDialog::XshowForDevices (design, physical.device.get());
    EXPECT_EQ (shown.joinIntoString ("|"), "2 Device Option Configuration|0 Device I/O Config Conflict Warning esc");

    auto& screen = *XDeviceCardConfigWarningDialog::C_warningScreen;
    const int slots = juce::jmin (definition->slotCount, 24);
    EXPECT_EQ (screen.slotCount, slots);
    EXPECT_EQ (screen.getHeight(), 25 * slots + 95 + 110);

    EXPECT_TRUE (screen.matches[0]);
    EXPECT_EQ (screen.physicalFields[0].getText(), "CARD_LOGIC_OUT_4");
    EXPECT_EQ (screen.designFields[0].getText(), "CARD_LOGIC_IN_4");
    EXPECT_EQ (screen.physicalFields[0].findColour (juce::TextEditor::backgroundColourId),
               XGUIConstant::C_dialogEditorDisabledBackgroundColour);

    EXPECT_FALSE (screen.matches[1]);
    EXPECT_EQ (screen.physicalFields[1].getText(), "CARD_AES_EBU_IN_2");
    EXPECT_EQ (screen.designFields[1].getText(), "Empty Slot");
    EXPECT_EQ (screen.designFields[1].findColour (juce::TextEditor::backgroundColourId), juce::Colours::pink);

    for (int i = 0; i < 24; ++i)
        EXPECT_EQ (screen.physicalFields[i].isVisible(), i < slots) << i;

    EXPECT_TRUE (screen.physicalDante.isVisible());
    EXPECT_TRUE (screen.matches[24]);

    xsavePicture (*XDeviceCardConfigWarningDialog::C_Singleton, "card-mismatch-warning");

    // A device whose model has neither slots nor a Dante option: 45 pixels and the red text.
    XDevoziDeviceDefinition bare;
    XReportingDevice plain (&bare);
    screen.XactivateScreen (design, plain.device.get());
    EXPECT_EQ (screen.getHeight(), 45);
    EXPECT_FALSE (screen.slotsShown || screen.danteShown);
    EXPECT_FALSE (screen.physicalFields[0].isVisible());
}

TEST_F (CardConfigDialog, EveryCaptionOfBothDialogsFitsBeforeItsFieldWithAGap)
{
    auto* design = xdropProcessor();
    ASSERT_NE (design, nullptr);
    XReportingDevice physical (design->XgetDeviceDefinition());
    XDeviceCardConfigWarningDialog::XshowForDevices (design, physical.device.get());
    auto& config = *XDeviceCardConfigDialog::C_configScreen;
    auto& warning = *XDeviceCardConfigWarningDialog::C_warningScreen;
    ASSERT_GT (config.getWidth(), 0);
    ASSERT_GT (warning.getWidth(), 0);

    // Captions start at 75; the widest ran into its box when the column was 120 wide.
    const juce::Font font (XLookAndFeel::C_fontSizeLarge);
    struct Case { const char* caption; juce::Component* field; juce::Component* screen; };
    const Case cases[] = {
        { "Dante Option Card", &config.danteList.comboBox, &config },
        { "Card Slot 24", &config.slotLists[23].comboBox, &config },
        { "Project Scheduler", &config.schedulerList.comboBox, &config },
        { "Project Controller", &config.controllerList.comboBox, &config },
        { "Dante Option Card", &warning.physicalDante, &warning },
        { "Card Slot 24", &warning.physicalFields[23], &warning },
    };

    for (const auto& c : cases)
    {
        EXPECT_GE ((float) (c.field->getX() - 75), font.getStringWidthFloat (c.caption) + (float) XDialogScreenStyle::C_captionGap)
            << c.caption << " at " << c.field->getX();
        EXPECT_LE (c.field->getRight(), c.screen->getWidth() - 50) << c.caption << ": the field stays inside its group frame";
        EXPECT_GT (c.field->getWidth(), 100) << c.caption;
    }

    // The design column sits right of the reported one, inside the frame.
    EXPECT_GE (warning.designDante.getX(), warning.physicalDante.getRight());
    EXPECT_LE (warning.designDante.getRight(), warning.getWidth() - 50);
    xsavePicture (*XDeviceCardConfigWarningDialog::C_Singleton, "card-mismatch-warning-captions");
}

TEST_F (CardConfigDialog, HostileCardIDsAndSlotCountsAreBounded)
{
    auto* design = xdropProcessor();
    ASSERT_NE (design, nullptr);
    XDevoziDeviceDefinition hostile;
    hostile.slotsConfigurable = true;
    hostile.slotCount = 99;
    XReportingDevice physical (&hostile);

    for (auto& id : physical.identity->slotCardDefinitions)
        id = 123456;

    auto& screen = *XDeviceCardConfigWarningDialog::XgetInstance()->C_warningScreen;
    screen.XactivateScreen (design, physical.device.get());
    EXPECT_EQ (screen.slotCount, 24);
    EXPECT_EQ (screen.physicalFields[23].getText(), "Empty Slot");
    EXPECT_TRUE (screen.physicalFields[23].isVisible());
    EXPECT_FALSE (screen.physicalDante.isVisible());
}

TEST_F (CardConfigDialog, TheWarningForgetsADestroyedDeviceAndKeepsWhatItShows)
{
    auto* design = xdropProcessor();
    ASSERT_NE (design, nullptr);
    auto physical = std::make_unique<XReportingDevice> (design->XgetDeviceDefinition());
    physical->identity->slotCardDefinitions[2] = C_aesIn;
    XDeviceCardConfigWarningDialog::XshowForDevices (design, physical->device.get());
    auto& screen = *XDeviceCardConfigWarningDialog::C_warningScreen;
    EXPECT_EQ (screen.XgetPhysicalDevice(), physical->device.get());
    const auto reported = screen.physicalFields[1].getText();

    // The discovered device goes while the warning is open (its proxy left the network).
    physical.reset();
    EXPECT_EQ (screen.XgetPhysicalDevice(), nullptr);
    EXPECT_EQ (screen.physicalFields[1].getText(), reported);
    EXPECT_FALSE (screen.matches[1]);

    // "Ok" and the dialog's deletion at shutdown touch nothing of it.
    XDeviceCardConfigWarningDialog::C_Singleton->okButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    XDeviceCardConfigWarningDialog::XdeleteInstance();
}
