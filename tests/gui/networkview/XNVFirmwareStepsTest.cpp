#include "gui/support/XTileTestSupport.h"

#include "foundation/dialogs/XFileChooser.h"
#include "foundation/dialogs/XModalDialog.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "gui/dialogs/XZuvovazDeviceUSBUpgradeDialog.h"
#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "model/support/XLogCapture.h"
#include "network/serial/XSerialPort.h"

using namespace HVTest;

namespace
{
    /** A firmware device that records what the tile asks of it and answers as told. */
    class XFakeFirmwareDevice : public XVirentolPhysicalDevice
    {
    public:
        using XVirentolPhysicalDevice::XVirentolPhysicalDevice;

        bool XperformDeviceFirmwareUpgrade (QueltaFirmwareType type, QueltaDevoziFWUpgradeType kind,
                                            juce::File& file, juce::String& errorText) override
        {
            calls.add ("upgrade " + juce::String ((int) type) + " " + juce::String ((int) kind) + " " + file.getFileName());
            errorText = answer ? juce::String() : juce::String ("refused by the device");
            return answer;
        }

        bool XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryType type, const juce::String& port,
                                                juce::File& file, juce::String& errorText) override
        {
            calls.add ("recovery " + juce::String ((int) type) + " [" + port + "] " + file.getFileName());
            errorText = answer ? juce::String() : juce::String ("no recovery today");
            return answer;
        }

        bool XperformDeviceNetworkRecovery (QueltaFirmwareType type, juce::File& file, juce::String& errorText) override
        {
            calls.add ("network recovery " + juce::String ((int) type) + " " + file.getFileName());
            errorText = answer ? juce::String() : refusal;
            return answer;
        }

        bool XreconnectWanDevice() override
        {
            calls.add ("reconnect");
            return true;
        }

        juce::String refusal;

        bool answer = true;
        juce::StringArray calls;
    };

    /** Answers the boxes in turn from a script (Ok once the script runs out) and records them. */
    class XBoxScript : public XMessageBoxPresenter
    {
    public:
        XBoxScript()                { previous = XMessageBox::XsetPresenter (this); }
        ~XBoxScript() override      { XMessageBox::XsetPresenter (previous); }

        juce::Array<bool> answers;
        juce::StringArray asked, infos, warnings;

        bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String&, const juce::String& message,
                                  const juce::String&, const juce::String&) override
        {
            if (icon == juce::MessageBoxIconType::WarningIcon)
            {
                warnings.add (message);
                return true;
            }

            asked.add (message);
            return answers.isEmpty() ? true : answers.removeAndReturn (0);
        }

        void XpresentInfoBox (const juce::String&, const juce::String& message, const juce::String&) override
        {
            infos.add (message);
        }

    private:
        XMessageBoxPresenter* previous = nullptr;
    };

    /** Answers the file chooser with a fixed file (or a cancel) and records the requests. */
    class XChooserScript : public XFileChooserPresenter
    {
    public:
        XChooserScript()            { previous = XFileChooser::XsetPresenter (this); }
        ~XChooserScript() override  { XFileChooser::XsetPresenter (previous); }

        bool XpresentFileChooser (const juce::String& title, const juce::File&, const juce::String& patterns,
                                  bool saving, juce::File& chosen) override
        {
            requests.add (title + " | " + patterns + (saving ? " save" : " open"));

            if (! pick)
                return false;

            chosen = file;
            return true;
        }

        bool pick = true;
        juce::File file;
        juce::StringArray requests;

    private:
        XFileChooserPresenter* previous = nullptr;
    };

    struct XShownDialog
    {
        juce::Component* content;
        juce::String title;
        bool resizable, escapeCloses;
        int type;
    };

    bool xisRegistered (XModalDialogResultListener* listener)
    {
        return XModalDialog::C_callbackListener.contains (listener);
    }

    struct XNVFirmwareStepsTest : public XTileFixture
    {
        void SetUp() override
        {
            XTileFixture::SetUp();
            folder = XmakeScratchFolder ("firmware-steps");
            rig = std::make_unique<XTileDevice> (410001, false);
            rig->device.reset();
            rig->device = std::make_unique<XFakeFirmwareDevice> (rig->proxy.get());
            rig->device->XobjectInitialize();
            rig->setOnline (false);
            rig->definition.firmwareUpgrade = true;
            rig->definition.firmwareType = QueltaFirmwareTypeVirentolImg;
            device = static_cast<XFakeFirmwareDevice*> (rig->device.get());

            XModalDialog::XsetPresenter ([this] (juce::Component* content, const juce::String& title, bool resizable,
                                                 bool escapeCloses, int type)
            {
                shown.push_back ({ content, title, resizable, escapeCloses, type });
            });

            XSerialPort::XsetLister ([this] { return ports; });
        }

        void TearDown() override
        {
            tile.reset();
            devoziTile.reset();
            XModalDialog::XsetPresenter (nullptr);
            XSerialPort::XsetLister (nullptr);
            XModalDialog::C_callbackListener.clear();
            XZuvovazDeviceUSBUpgradeDialog::XgetInstance()->XsetupDialog (nullptr, QueltaDevoziRecoveryTypeVirentolUSB);
        }

        XNVVirentolDeviceGUIComponent& makeTile()
        {
            auto built = XmakeTile (*rig->device);
            tile.reset (dynamic_cast<XNVVirentolDeviceGUIComponent*> (built.release()));
            return *tile;
        }

        /** The tile of a Devozi device of the given tile class, online, with the fake device. */
        XNVDeviceGUIComponent& makeDevoziTile (int networkViewID, int firmwareType)
        {
            tile.reset();
            devoziTile.reset();
            rig = std::make_unique<XTileDevice> (networkViewID, true);
            rig->device.reset();
            rig->device = std::make_unique<XFakeFirmwareDevice> (rig->proxy.get());
            rig->device->XobjectInitialize();
            rig->definition.firmwareUpgrade = true;
            rig->definition.firmwareType = firmwareType;
            rig->setOnline (true);
            device = static_cast<XFakeFirmwareDevice*> (rig->device.get());
            devoziTile = XmakeTile (*rig->device);
            return *devoziTile;
        }

        juce::File image (const juce::String& name)
        {
            auto file = folder.getChildFile (name);
            file.replaceWithText ("image");
            return file;
        }

        juce::File folder;
        std::unique_ptr<XTileDevice> rig;
        XFakeFirmwareDevice* device = nullptr;
        std::unique_ptr<XNVVirentolDeviceGUIComponent> tile;
        std::unique_ptr<XNVDeviceGUIComponent> devoziTile;
        std::vector<XShownDialog> shown;
        juce::StringPairArray ports;
        XBoxScript boxes;
        XChooserScript chooser;
    };

    //==============================================================================
    enum class Pick { cancel, file, missing, directory };

    struct XUpdateCase
    {
        const char* name;
        int firmwareType;
        bool confirm;
        Pick pick;
        bool deviceAnswer;
        const char* pattern;        // nullptr: no chooser opens
        const char* call;           // nullptr: the device is not asked
        const char* warning;
        bool touchNotice;
        const char* log;
    };

    const XUpdateCase C_updateCases[] = {
        { "cancelled confirmation", 1, false, Pick::file, true, nullptr, nullptr, nullptr, false, nullptr },
        { "type 1 takes an img", 1, true, Pick::file, true, "*.img", "upgrade 1 1 fw.bin", nullptr, false, nullptr },
        { "type 2 takes a zip", 2, true, Pick::file, true, "*.zip", "upgrade 2 1 fw.bin", nullptr, false, nullptr },
        { "type 3 takes a zip and shows the panel notice", 3, true, Pick::file, true, "*.zip", "upgrade 3 1 fw.bin", nullptr, true, nullptr },
        { "a refusal shows the device's message", 3, true, Pick::file, false, "*.zip", "upgrade 3 1 fw.bin", "refused by the device", false, nullptr },
        { "type 0 is skipped", 0, true, Pick::file, true, nullptr, nullptr, nullptr, false, "FW Type NONE. Skip operation" },
        { "type 4 is skipped", 4, true, Pick::file, true, nullptr, nullptr, nullptr, false, "Invalid firmware type. Skip operation" },
        { "an unknown type is skipped", 7, true, Pick::file, true, nullptr, nullptr, nullptr, false, "Unknow fw type : 7" },
        { "cancelled chooser", 1, true, Pick::cancel, true, "*.img", nullptr, nullptr, false, nullptr },
        { "a missing file", 1, true, Pick::missing, true, "*.img", nullptr, nullptr, false, "Cannot locate firmware file: gone.img" },
        { "a folder", 2, true, Pick::directory, true, "*.zip", nullptr, nullptr, false, "Cannot locate firmware file: folder.zip" },
    };
}

TEST_F (XNVFirmwareStepsTest, FirmwareUpdatePathsFromConfirmationToTheDevice)
{
    for (const auto& c : C_updateCases)
    {
        XLogCapture log ("firmware-update");
        boxes.asked.clear();
        boxes.infos.clear();
        boxes.warnings.clear();
        boxes.answers = { c.confirm };
        chooser.requests.clear();
        chooser.pick = c.pick != Pick::cancel;
        chooser.file = c.pick == Pick::file ? image ("fw.bin") : folder.getChildFile (c.pick == Pick::missing ? "gone.img" : "folder.zip");

        if (c.pick == Pick::directory)
            chooser.file.createDirectory();

        device->calls.clear();
        device->answer = c.deviceAnswer;
        rig->setOnline (true);
        rig->definition.firmwareType = c.firmwareType;

        auto& view = makeTile();
        XAsyncUserSelectionDialog::XgetInstance()->XsetOptionList ("before", juce::StringArray ("untouched"));
        view.XperformPopupAction (XNVDeviceGUIComponent::C_itemFirmwareUpdate);

        ASSERT_EQ (boxes.asked.size(), 1) << c.name;
        EXPECT_EQ (boxes.asked[0], XLiteral::XgetText (207)) << c.name;

        const auto& options = XAsyncUserSelectionDialog::XgetInstance()->optionList;
        EXPECT_EQ (options.getItemText (0), c.confirm ? XLabelText::XgetText (747) : juce::String ("untouched")) << c.name;

        if (c.pattern == nullptr)
            EXPECT_TRUE (chooser.requests.isEmpty()) << c.name;
        else
            EXPECT_EQ (chooser.requests.joinIntoString (";"),
                       XLiteral::XgetText (215) + " | " + c.pattern + " open") << c.name;

        EXPECT_EQ (device->calls.joinIntoString (";"), juce::String (c.call != nullptr ? c.call : "")) << c.name;
        EXPECT_EQ (boxes.warnings.joinIntoString (";"), juce::String (c.warning != nullptr ? c.warning : "")) << c.name;
        EXPECT_EQ (boxes.infos.joinIntoString (";"), c.touchNotice ? XLiteral::XgetText (209) : juce::String()) << c.name;
        EXPECT_TRUE (shown.empty()) << c.name;
        EXPECT_FALSE (xisRegistered (&view)) << c.name;

        if (c.log != nullptr)
            EXPECT_TRUE (log.XcontainsLine (juce::String ("XNVVirentolDeviceGUIComponent->XmodalDialogResultCallback ") + c.log))
                << c.name << "\n" << log.XgetText();
    }
}

TEST_F (XNVFirmwareStepsTest, FirmwareUpdateWithoutDefinitionIsSkipped)
{
    XLogCapture log ("firmware-no-definition");
    rig->setOnline (true);
    auto& view = makeTile();
    rig->proxy->XsetDeviceDefinitionCache (nullptr);

    view.XmodalDialogResultCallback (XNVVirentolDeviceGUIComponent::C_dialogFirmwareVersion, 0);

    EXPECT_TRUE (chooser.requests.isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("FW Type NONE. Skip operation"));
}

TEST_F (XNVFirmwareStepsTest, ALockedDeviceGetsNoFirmwareStep)
{
    rig->setOnline (true);
    rig->setPassword ("PW", "");
    auto& view = makeTile();

    view.XperformPopupAction (XNVDeviceGUIComponent::C_itemFirmwareUpdate);
    rig->setOnline (false);
    view.XperformPopupAction (XNVDeviceGUIComponent::C_itemUSBRecovery);

    EXPECT_TRUE (boxes.asked.isEmpty());
    EXPECT_TRUE (device->calls.isEmpty());

    rig->setPassword ("PW", "PW");
    view.XperformPopupAction (XNVDeviceGUIComponent::C_itemUSBRecovery);
    EXPECT_EQ (boxes.asked.size(), 2);
}

TEST_F (XNVFirmwareStepsTest, ThePlainDeviceRefusesWithAMessageTheTileShows)
{
    // The device the registry builds for the family, not the fake.
    rig->device.reset();
    rig->device = std::make_unique<XVirentolPhysicalDevice> (rig->proxy.get());
    rig->device->XobjectInitialize();
    auto& view = makeTile();
    chooser.file = image ("fw.img");

    view.XperformPopupAction (XNVDeviceGUIComponent::C_itemFirmwareUpdate);
    rig->setOnline (true);
    view.XperformPopupAction (XNVDeviceGUIComponent::C_itemFirmwareUpdate);

    // Without a boot ID the device refuses without a text of its own: the tile says the
    // operation is not supported rather than showing an empty box.
    EXPECT_EQ (boxes.warnings.joinIntoString (";"), XLiteral::XgetText (210) + ";" + XLiteral::XgetText (327));
}

//==============================================================================
// The Devozi tiles

TEST_F (XNVFirmwareStepsTest, ProcessorFirmwareEntriesAskThenOfferTheirFilesAndKinds)
{
    struct Case { int item; juce::String question; const char* pattern; const char* call; };
    const Case cases[] =
    {
        { XNVDeviceGUIComponent::C_itemFirmwareUpdate, XLiteral::XgetText (207), "*.zip", "upgrade 4 2 fw.bin" },
        { XNVDeviceGUIComponent::C_itemIOCardUpdateAll, XLabelText::XgetText (985) + XLiteral::XgetText (36), "*.zip", "upgrade 4 7 fw.bin" },
        { XNVDeviceGUIComponent::C_itemIOCardUpdateSingle, XLabelText::XgetText (986) + XLiteral::XgetText (36), "*.xfw", "upgrade 4 3 fw.bin" },
        { XNVDeviceGUIComponent::C_itemFrontPanelBIOS, juce::String ("Front Panel BIOS Upgrade") + XLiteral::XgetText (36), "*.xfw",
          "upgrade 4 3 fw.bin" },
    };

    for (const auto& c : cases)
    {
        for (bool answer : { false, true })
        {
            auto& view = makeDevoziTile (410008, QueltaFirmwareTypeDevoziXfw);
            boxes.asked.clear();
            boxes.answers = { answer };
            chooser.requests.clear();
            chooser.pick = true;
            chooser.file = image ("fw.bin");

            view.XperformPopupAction (c.item);

            EXPECT_EQ (boxes.asked.joinIntoString (";"), c.question) << c.item;
            EXPECT_EQ (chooser.requests.joinIntoString (";"),
                       answer ? XLiteral::XgetText (215) + " | " + c.pattern + " open" : juce::String()) << c.item;
            EXPECT_EQ (device->calls.joinIntoString (";"), answer ? juce::String (c.call) : juce::String()) << c.item;
            EXPECT_FALSE (xisRegistered (dynamic_cast<XModalDialogResultListener*> (&view))) << c.item;
        }
    }
}

TEST_F (XNVFirmwareStepsTest, NetworkRecoveryAsksTakesAnXfwAndShowsAnEmptyRefusalAsUnsupported)
{
    struct Case { int tile; int type; };

    for (const auto& c : { Case { 410008, 4 }, Case { 410011, 5 } })
    {
        auto& view = makeDevoziTile (c.tile, QueltaFirmwareTypeDevoziXfw);
        rig->devoziIdentity->statusFlag = 0x800;      // in recovery mode: the entry is offered
        boxes.asked.clear();
        boxes.warnings.clear();
        boxes.answers = { true };
        chooser.requests.clear();
        chooser.file = image ("rescue.xfw");
        device->answer = false;

        juce::PopupMenu menu;
        ASSERT_TRUE (view.XpreparePopup (&menu));
        EXPECT_EQ (menu.getNumItems(), 1) << c.tile;

        view.XperformPopupAction (XNVDeviceGUIComponent::C_itemFirmwareRecovery);

        EXPECT_EQ (boxes.asked.joinIntoString (";"), XLiteral::XgetText (328)) << c.tile;
        EXPECT_EQ (chooser.requests.joinIntoString (";"), XLiteral::XgetText (215) + " | *.xfw open") << c.tile;
        EXPECT_EQ (device->calls.joinIntoString (";"), "network recovery " + juce::String (c.type) + " rescue.xfw") << c.tile;
        EXPECT_EQ (boxes.warnings.joinIntoString (";"), XLiteral::XgetText (327)) << c.tile;

        // A refusal with a text shows that text.
        device->refusal = XLiteral::XgetText (301);
        boxes.warnings.clear();
        view.XperformPopupAction (XNVDeviceGUIComponent::C_itemFirmwareRecovery);
        EXPECT_EQ (boxes.warnings.joinIntoString (";"), XLiteral::XgetText (301)) << c.tile;
    }
}

TEST_F (XNVFirmwareStepsTest, ControlTileUpdatesFirmwareOfItsTypeAndRecoveryBootAsksFirst)
{
    auto& view = makeDevoziTile (410009, QueltaFirmwareTypeAndroidZip);
    boxes.answers = { true };
    chooser.file = image ("panel.zip");

    view.XperformPopupAction (XNVDeviceGUIComponent::C_itemFirmwareUpdate);
    EXPECT_EQ (boxes.asked.joinIntoString (";"), XLiteral::XgetText (207));
    EXPECT_EQ (chooser.requests.joinIntoString (";"), XLiteral::XgetText (215) + " | *.zip open");
    EXPECT_EQ (device->calls.joinIntoString (";"), "upgrade 3 1 panel.zip");
    EXPECT_EQ (boxes.infos.joinIntoString (";"), XLiteral::XgetText (209));

    // The WAN reconnection reaches the device; the recovery boot is only sent after its question.
    device->calls.clear();
    view.XperformPopupAction (XNVDeviceGUIComponent::C_itemReconnectWan);
    EXPECT_EQ (device->calls.joinIntoString (";"), "reconnect");

    boxes.asked.clear();
    boxes.answers = { false };
    XLogCapture log ("recovery-boot");
    view.XperformPopupAction (XNVDeviceGUIComponent::C_itemBootRecovery);
    EXPECT_EQ (boxes.asked.joinIntoString (";"), XLabelText::XgetText (765) + XLiteral::XgetText (36));
    EXPECT_FALSE (log.XgetText().contains ("XsendDeviceFirmwareUpgradeSetRequest"));
}

TEST_F (XNVFirmwareStepsTest, RecoveryBootIsSentAtOnceFromPanelTilesAndAfterTheQuestionFromAProcessorTile)
{
    struct Case { int tile; bool asks; };

    for (const auto& c : { Case { 410011, false }, Case { 410012, false }, Case { 410008, true } })
    {
        auto& view = makeDevoziTile (c.tile, QueltaFirmwareTypeDevoziXfw);
        boxes.asked.clear();
        boxes.answers = { true };
        XLogCapture log ("recovery-boot-" + juce::String (c.tile));
        view.XperformPopupAction (XNVDeviceGUIComponent::C_itemBootRecovery);

        EXPECT_EQ (boxes.asked.joinIntoString (";"), c.asks ? XLabelText::XgetText (765) + XLiteral::XgetText (36) : juce::String())
            << c.tile;
        EXPECT_FALSE (log.XgetText().contains ("recovery boot needs a Devozi device")) << c.tile << "\n" << log.XgetText();
        EXPECT_TRUE (log.XgetText().contains ("XsendTCPStringCommandNoReply")) << c.tile << " sent nothing\n" << log.XgetText();
    }
}

//==============================================================================
namespace
{
    struct XRecoveryCase
    {
        const char* name;
        int firmwareType;
        juce::Array<bool> confirms;
        bool pick;
        juce::StringArray ports;    // names; the path is "/dev/" + name
        int result;                 // of the serial-port dialog; -2: never shown
        int index;                  // forced selection, or -2 to keep the dialog's own
        bool deleteFile;
        bool deviceAnswer;
        int boxesAsked;
        const char* call;
        const char* warning;
        bool recoveryDialog;
    };

    const XRecoveryCase C_recoveryCases[] = {
        { "other firmware types do nothing", 2, {}, true, { "ttyUSB0" }, -2, -2, false, true, 0, nullptr, nullptr, false },
        { "first confirmation cancelled", 1, { false }, true, { "ttyUSB0" }, -2, -2, false, true, 1, nullptr, nullptr, false },
        { "second confirmation cancelled", 1, { true, false }, true, { "ttyUSB0" }, -2, -2, false, true, 2, nullptr, nullptr, false },
        { "chooser cancelled", 1, {}, false, { "ttyUSB0" }, -2, -2, false, true, 2, nullptr, nullptr, false },
        { "port chosen, recovery started", 1, {}, true, { "ttyS1", "ttyUSB0" }, 0, 1, false, true, 2, "recovery 0 [/dev/ttyUSB0] rescue.img", nullptr, true },
        { "first port by default", 1, {}, true, { "ttyS1", "ttyUSB0" }, 0, -2, false, true, 2, "recovery 0 [/dev/ttyS1] rescue.img", nullptr, true },
        { "selection cancelled", 1, {}, true, { "ttyUSB0" }, 1, -2, false, true, 2, nullptr, nullptr, false },
        { "no port at all passes an empty path", 1, {}, true, {}, 0, -2, false, true, 2, "recovery 0 [] rescue.img", nullptr, true },
        { "index past the end passes an empty path", 1, {}, true, { "ttyUSB0" }, 0, 3, false, true, 2, "recovery 0 [] rescue.img", nullptr, true },
        { "image deleted before the port choice", 1, {}, true, { "ttyUSB0" }, 0, -2, true, true, 2, nullptr, nullptr, false },
        { "a refusal shows the device's message", 1, {}, true, { "ttyUSB0" }, 0, -2, false, false, 2, "recovery 0 [/dev/ttyUSB0] rescue.img", "no recovery today", false },
    };
}

TEST_F (XNVFirmwareStepsTest, USBRecoveryPathsFromConfirmationToTheRecoveryDialog)
{
    for (const auto& c : C_recoveryCases)
    {
        XLogCapture log ("usb-recovery");
        shown.clear();
        boxes.asked.clear();
        boxes.warnings.clear();
        boxes.answers = c.confirms;
        chooser.requests.clear();
        chooser.pick = c.pick;
        chooser.file = image ("rescue.img");
        device->calls.clear();
        device->answer = c.deviceAnswer;
        rig->definition.firmwareType = c.firmwareType;
        ports.clear();

        for (const auto& name : c.ports)
            ports.set (name, "/dev/" + name);

        auto& view = makeTile();
        view.XperformPopupAction (XNVDeviceGUIComponent::C_itemUSBRecovery);

        EXPECT_EQ (boxes.asked.size(), c.boxesAsked) << c.name;

        if (c.boxesAsked > 0)
            EXPECT_EQ (boxes.asked[0], XLiteral::XgetText (244)) << c.name;

        if (c.boxesAsked > 1)
            EXPECT_EQ (boxes.asked[1], XLiteral::XgetText (215)) << c.name;

        if (c.result == -2)
        {
            EXPECT_TRUE (shown.empty()) << c.name;
            EXPECT_FALSE (xisRegistered (&view)) << c.name;
            EXPECT_TRUE (device->calls.isEmpty()) << c.name;
            continue;
        }

        EXPECT_EQ (chooser.requests.joinIntoString (";"), XLiteral::XgetText (215) + " | *.img open") << c.name;
        EXPECT_EQ (view.recoveryFirmwarePath, chooser.file.getFullPathName()) << c.name;

        ASSERT_EQ (shown.size(), 1u) << c.name;
        auto* selection = XAsyncUserSelectionDialog::XgetInstance();
        EXPECT_EQ (shown[0].content, selection) << c.name;
        EXPECT_EQ (shown[0].title, XLabelText::XgetText (679)) << c.name;
        EXPECT_TRUE (shown[0].resizable) << c.name;
        EXPECT_FALSE (shown[0].escapeCloses) << c.name;
        EXPECT_EQ (shown[0].type, XNVVirentolDeviceGUIComponent::C_dialogSerialPort) << c.name;
        EXPECT_EQ (selection->prompt.getText(), XLiteral::XgetText (245)) << c.name;
        EXPECT_EQ (selection->optionList.getNumItems(), c.ports.size()) << c.name;
        EXPECT_EQ (selection->selectedIndex, c.ports.isEmpty() ? -1 : 0) << c.name;
        EXPECT_TRUE (xisRegistered (&view)) << c.name;

        if (c.index != -2)
            selection->selectedIndex = c.index;

        if (c.deleteFile)
            chooser.file.deleteFile();

        XModalDialog::XdialogExitCallback (c.result, XNVVirentolDeviceGUIComponent::C_dialogSerialPort);

        EXPECT_FALSE (xisRegistered (&view)) << c.name;
        EXPECT_EQ (device->calls.joinIntoString (";"), juce::String (c.call != nullptr ? c.call : "")) << c.name;
        EXPECT_EQ (boxes.warnings.joinIntoString (";"), juce::String (c.warning != nullptr ? c.warning : "")) << c.name;

        if (c.deleteFile)
            EXPECT_TRUE (log.XcontainsLine ("XNVVirentolDeviceGUIComponent->XmodalDialogResultCallback Cannot locate firmware file: "
                                            + chooser.file.getFullPathName())) << c.name;

        ASSERT_EQ (shown.size(), c.recoveryDialog ? 2u : 1u) << c.name;

        if (c.recoveryDialog)
        {
            auto* recovery = XZuvovazDeviceUSBUpgradeDialog::XgetInstance();
            EXPECT_EQ (shown[1].content, recovery) << c.name;
            EXPECT_EQ (shown[1].title, XLabelText::XgetText (681)) << c.name;
            EXPECT_TRUE (shown[1].resizable) << c.name;
            EXPECT_FALSE (shown[1].escapeCloses) << c.name;
            EXPECT_EQ (shown[1].type, XNVVirentolDeviceGUIComponent::C_dialogUSBRecovery) << c.name;
            EXPECT_EQ (recovery->XgetDevice(), device) << c.name;
            EXPECT_EQ (recovery->titleLabel.getText(), juce::String ("USB Firmware Recovery")) << c.name;
        }
    }
}

TEST_F (XNVFirmwareStepsTest, ARegistrationHearsExactlyOneResult)
{
    ports.set ("ttyUSB0", "/dev/ttyUSB0");
    chooser.file = image ("rescue.img");
    auto& view = makeTile();
    view.XperformPopupAction (XNVDeviceGUIComponent::C_itemUSBRecovery);
    ASSERT_TRUE (xisRegistered (&view));

    // Another dialog's result takes the tile off the list and starts nothing...
    XModalDialog::XdialogExitCallback (0, 7);
    EXPECT_FALSE (xisRegistered (&view));

    // ...so the port dialog's own result no longer reaches it.
    XModalDialog::XdialogExitCallback (0, XNVVirentolDeviceGUIComponent::C_dialogSerialPort);
    EXPECT_TRUE (device->calls.isEmpty());
    EXPECT_EQ (shown.size(), 1u);
}

TEST_F (XNVFirmwareStepsTest, APortThatComesOrGoesWhileTheChoiceIsOpenDoesNotMoveIt)
{
    struct Row { const char* name; juce::StringArray shown, meanwhile; int picked; const char* call; };

    const Row rows[] =
    {
        { "a port plugged in before the picked one", { "ttyUSB0" }, { "ttyACM0", "ttyUSB0" }, 0, "recovery 0 [/dev/ttyUSB0] rescue.img" },
        { "a port pulled out before the picked one", { "ttyS1", "ttyUSB0" }, { "ttyUSB0" }, 1, "recovery 0 [/dev/ttyUSB0] rescue.img" },
        { "the picked port pulled out: its path still, never another", { "ttyS1", "ttyUSB0" }, { "ttyS1" }, 1, "recovery 0 [/dev/ttyUSB0] rescue.img" },
    };

    for (const auto& row : rows)
    {
        auto list = [] (const juce::StringArray& names)
        {
            juce::StringPairArray listed;

            for (const auto& name : names)
                listed.set (name, "/dev/" + name);

            return listed;
        };

        shown.clear();
        device->calls.clear();
        chooser.file = image ("rescue.img");
        ports = list (row.shown);
        auto& view = makeTile();
        view.XperformPopupAction (XNVDeviceGUIComponent::C_itemUSBRecovery);
        ASSERT_EQ (shown.size(), 1u) << row.name;

        XAsyncUserSelectionDialog::XgetInstance()->selectedIndex = row.picked;
        ports = list (row.meanwhile);
        XModalDialog::XdialogExitCallback (0, XNVVirentolDeviceGUIComponent::C_dialogSerialPort);

        EXPECT_EQ (device->calls.joinIntoString (";"), juce::String (row.call)) << row.name;
    }
}

TEST_F (XNVFirmwareStepsTest, ATileRemovedWhileWaitingIsNeverCalledBack)
{
    ports.set ("ttyUSB0", "/dev/ttyUSB0");
    chooser.file = image ("rescue.img");
    makeTile().XperformPopupAction (XNVDeviceGUIComponent::C_itemUSBRecovery);
    auto* view = tile.get();
    ASSERT_TRUE (xisRegistered (view));

    tile.reset();

    EXPECT_FALSE (xisRegistered (view));
    XModalDialog::XdialogExitCallback (0, XNVVirentolDeviceGUIComponent::C_dialogSerialPort);
    EXPECT_TRUE (device->calls.isEmpty());
}

TEST_F (XNVFirmwareStepsTest, TheFactoryBuildsFirmwareDevicesForBothFamilies)
{
    for (const int id : { 320001, 320002, 320006, 320008, 320009 })
    {
        std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject ((QueltaObjectID) id, nullptr, rig->proxy.get()));
        EXPECT_NE (dynamic_cast<XVirentolPhysicalDevice*> (created.get()), nullptr) << id;
    }
}

TEST_F (XNVFirmwareStepsTest, OtherResultsStartNothing)
{
    rig->setOnline (true);
    chooser.file = image ("rescue.img");
    auto& view = makeTile();
    view.recoveryFirmwarePath = chooser.file.getFullPathName();

    const int pairs[][2] = { { 3, 1 }, { 1, 1 }, { 1, -1 }, { 2, -1 }, { 2, 0 }, { 0, 0 }, { 4, 0 } };

    for (const auto& pair : pairs)
        view.XmodalDialogResultCallback (pair[0], pair[1]);

    EXPECT_TRUE (chooser.requests.isEmpty());
    EXPECT_TRUE (device->calls.isEmpty());
    EXPECT_TRUE (boxes.asked.isEmpty());
    EXPECT_TRUE (shown.empty());

    // Type 3 with Ok, and type 1 with Ok, go on with their steps.
    view.XmodalDialogResultCallback (XNVVirentolDeviceGUIComponent::C_dialogFirmwareVersion, 0);
    view.XmodalDialogResultCallback (XNVVirentolDeviceGUIComponent::C_dialogSerialPort, 0);
    EXPECT_EQ (device->calls.joinIntoString (";"), juce::String ("upgrade 1 1 rescue.img;recovery 0 [] rescue.img"));
}
