#include <gtest/gtest.h>

#include "foundation/XMessageBox.h"
#include "foundation/text/XLiteral.h"
#include "foundation/dialogs/XModalDialog.h"
#include "gui/base/XGUIConstant.h"
#include "gui/support/XStringArrayPrinter.h"
#include "gui/devices/X3rdPartyDeviceGUIComponent.h"
#include "gui/devices/XDanteConnectionDetailDeviceGUIComponent.h"
#include "gui/devices/XDanteDeviceGUIComponent.h"
#include "gui/dialogs/XZuvovazDeviceIPMappingDialog.h"
#include "gui/dialogs/XZuvovazDeviceIPMappingScreen.h"
#include "gui/devices/XDeviceGUIComponent.h"
#include "gui/devices/XGenericDeviceGUIComponent.h"
#include "gui/devices/XIP232DeviceGUIComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "gui/support/XPopupMenuTestSupport.h"
#include "gui/support/XRecordingGUIListener.h"
#include "model/devices/XDeviceTestSupport.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/physical/XDantePhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "network/proxy/XDanteDeviceProxy.h"

using namespace HVTest;

namespace
{
    /** Answers every warning box and remembers what it showed. */
    class XScriptedBoxes : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String& message,
                                  const juce::String&, const juce::String&) override
        {
            shown.add (message);
            return true;
        }

        juce::StringArray shown;
    };

    const juce::StringArray C_commonEntries { "Copy", "Delete", "---", "Move to Top", "Move to Back" };

    /** A project device mapped by hand, without asking the registry. */
    void xmapByHand (XBaseDevice& device, XPhysicalDevice* physical, juce::int64 id)
    {
        device.mappedDeviceID = id;
        device.mappedPhysicalDevice = physical;
    }

    class XDeviceBlockTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            XGUIConstant::XinitializeConstant();
            XregisterGUIClasses();
            // Config and control mapping together.
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="900010" NAME="ACME_BOTH" DESC="Acme Both" MANUFACTURER="Acme"
                     MASTER_IO_CARD="CARD_3RD_MASTER" CONF_MAP="TRUE" CTL_MAP="TRUE" IMAGE="device_dante_png"/>)");
            previousBoxes = XMessageBox::XsetPresenter (&boxes);
            XModalDialog::XsetPresenter ([this] (juce::Component*, const juce::String& title, bool, bool, int)
                                         { dialogsShown.add (title); });
        }

        void TearDown() override
        {
            XModalDialog::XsetPresenter (nullptr);
            XModalDialog::C_callbackListener.clear();
            XZuvovazDeviceIPMappingDialog::XdeleteInstance();
            XMessageBox::XsetPresenter (previousBoxes);
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            proxies.clear();
            XDeviceFixture::TearDown();
        }

        /** A Dante device on the network with its proxy (kept by the fixture). */
        XDantePhysicalDevice* xaddDante (juce::int64 id, const juce::String& name, int inputs, int outputs, bool online)
        {
            auto* identity = new XDanteDeviceID();
            identity->deviceID = (juce::uint64) id;
            identity->name = name;
            identity->numInputs = inputs;
            identity->numOutputs = outputs;
            identity->interfaceMAC[0][5] = (juce::uint8) id;     // what a Dante proxy gives as its MAC
            XDeviceProxy::Ptr proxy (new XDanteDeviceProxy (identity));
            proxy->XsetProxyOnlineStatus (online);
            proxies.add (proxy);

            auto* device = new XDantePhysicalDevice (proxy.get());
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, device);
            return device;
        }

        template <typename ViewType = XDeviceGUIComponent>
        std::unique_ptr<ViewType> xblockFor (XComponent* model)
        {
            auto view = std::make_unique<ViewType> (model);
            view->XobjectInitialize();
            view->setBounds (0, 0, view->width, view->height);
            view->XaddGUIComponentListener (&listener);
            return view;
        }

        XScriptedBoxes boxes;
        XMessageBoxPresenter* previousBoxes = nullptr;
        juce::StringArray dialogsShown;
        XRecordingGUIListener listener;
        juce::Array<XDeviceProxy::Ptr> proxies;
    };
}

//==============================================================================
TEST_F (XDeviceBlockTest, TheFactoryPicksTheBlockClassByGUIObjectTypeID)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900010));

    struct Row { int id; std::function<bool (XBaseObject*)> isRightClass; };
    const Row rows[] =
    {
        { 400000, [] (XBaseObject* o) { return typeid (*o) == typeid (XDeviceGUIComponent); } },
        { 400020, [] (XBaseObject* o) { return typeid (*o) == typeid (XDeviceGUIComponent); } },      // unassigned in the band
        { 400007, [] (XBaseObject* o) { return dynamic_cast<XDanteDeviceGUIComponent*> (o) != nullptr; } },
        { 400010, [] (XBaseObject* o) { return dynamic_cast<X3rdPartyDeviceGUIComponent*> (o) != nullptr; } },
        { 400011, [] (XBaseObject* o) { return dynamic_cast<XIP232DeviceGUIComponent*> (o) != nullptr; } },
        { 400012, [] (XBaseObject* o) { return dynamic_cast<XGenericDeviceGUIComponent*> (o) != nullptr; } },
    };

    for (auto& row : rows)
    {
        std::unique_ptr<XBaseObject> view (XBaseObject::XcreateObject ((QueltaObjectID) row.id, nullptr, device.get()));
        ASSERT_NE (view, nullptr) << row.id;
        EXPECT_TRUE (row.isRightClass (view.get())) << row.id;

        auto* block = dynamic_cast<XDeviceGUIComponent*> (view.get());
        ASSERT_NE (block, nullptr);
        EXPECT_TRUE (block->positionBound && block->sizeBound);
        EXPECT_EQ (block->maximumWidth, 300);
        EXPECT_EQ (block->maximumHeight, 800);
        EXPECT_EQ (block->labelColour, juce::Colours::black);
        EXPECT_TRUE (block->mappingIndication);
        EXPECT_TRUE (block->iconImage.isValid()) << "the device picture";
        EXPECT_EQ (block->iconWidth, block->iconImage.getWidth());
    }

    // A picture name that names no resource leaves the block without icon.
    std::unique_ptr<X3rdPartyDevice> unknownPicture (XmakeDevice (701005));
    auto block = xblockFor (unknownPicture.get());
    EXPECT_FALSE (block->iconImage.isValid());
}

TEST_F (XDeviceBlockTest, MappingLinesFollowTheDeviceSupportMappingAndControlAddress)
{
    auto* physical = xaddDante (0x51, "Box", 2, 2, true);

    struct Row
    {
        int definition;
        bool mapped;
        const char* controlIP;
        juce::StringArray expected;   // "text@top-from-bottom@colour"
        bool mappable;
    };

    const Row rows[] =
    {
        { 701005, false, "",         {}, false },
        { 900001, false, "",         { "Mac : Not Mapped@15@brown" }, true },
        { 900001, true,  "",         { "Mac : 00-00-00-00-00-51@15@grey" }, false },
        { 900002, false, "",         { "Control IP : Not Defined@15@brown" }, false },
        { 900002, false, "10.77.0.9", { "Control IP : 10.77.0.9@15@grey" }, false },
        { 900010, false, "10.77.0.9", { "Mac : Not Mapped@15@brown", "Control IP : 10.77.0.9@25@grey" }, true },
    };

    for (auto& row : rows)
    {
        std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (row.definition));
        device->controlIP = row.controlIP;

        if (row.mapped)
            xmapByHand (*device, physical, 0x51);

        auto view = xblockFor (device.get());
        auto mappable = false;
        juce::StringArray lines;

        for (auto& line : view->XgetMappingLines (mappable))
            lines.add (line.text + "@" + juce::String (view->getHeight() - line.top) + "@"
                       + (line.colour == juce::Colours::grey ? "grey" : line.colour == juce::Colours::brown ? "brown" : "?"));

        EXPECT_EQ (lines.joinIntoString ("|"), row.expected.joinIntoString ("|")) << row.definition;
        EXPECT_EQ (mappable, row.mappable) << row.definition;
        EXPECT_EQ (view->extraHeight, row.definition == 900010 ? 10 : 0) << row.definition;

        // While the block moves neither line nor the mappable colour is drawn.
        view->moveResizeInProgress = true;
        EXPECT_TRUE (view->XgetMappingLines (mappable).isEmpty());
        EXPECT_FALSE (mappable);
    }
}

TEST_F (XDeviceBlockTest, AMappedDeviceWithoutProxyShowsAnEmptyAddressAndNoIndicationShowsNothingMappable)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));
    XPhysicalDevice bare;
    xmapByHand (*device, &bare, 7);
    auto view = xblockFor (device.get());

    auto mappable = true;
    auto lines = view->XgetMappingLines (mappable);
    ASSERT_EQ (lines.size(), 1);
    EXPECT_EQ (lines[0].text, "Mac : ");

    xmapByHand (*device, nullptr, 0);
    view->mappingIndication = false;
    lines = view->XgetMappingLines (mappable);
    EXPECT_FALSE (mappable);
    EXPECT_EQ (lines[0].text, "Mac : Not Mapped");
    EXPECT_EQ (lines[0].colour, juce::Colours::brown);
}

TEST_F (XDeviceBlockTest, AModelThatIsNoDeviceIsAPlainCardBlock)
{
    XCardConnectivityComponent card;
    auto view = xblockFor (&card);
    auto mappable = true;

    EXPECT_TRUE (view->XgetMappingLines (mappable).isEmpty());
    EXPECT_FALSE (mappable);
    EXPECT_FALSE (view->iconImage.isValid());
    EXPECT_EQ (view->extraHeight, 0);
}

TEST_F (XDeviceBlockTest, TheCommonEntriesAppearOnlyInEditModeWithDragAndDropAndBecomeRequests)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (701005));

    for (auto* view : { static_cast<XDeviceGUIComponent*> (xblockFor (device.get()).release()),
                        static_cast<XDeviceGUIComponent*> (xblockFor<X3rdPartyDeviceGUIComponent> (device.get()).release()),
                        static_cast<XDeviceGUIComponent*> (xblockFor<XIP232DeviceGUIComponent> (device.get()).release()) })
    {
        std::unique_ptr<XDeviceGUIComponent> owned (view);
        EXPECT_EQ (XmenuPaths (XmenuEntriesOf (*view)), C_commonEntries);

        view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, true);
        EXPECT_TRUE (XmenuEntriesOf (*view).isEmpty());

        view->XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, false);
        EXPECT_TRUE (XmenuEntriesOf (*view).isEmpty());
    }

    auto view = xblockFor (device.get());
    listener.calls.clear();

    for (int id : { 41, 40, 42, 43, 0 })
        view->XperformPopupAction (id);

    EXPECT_EQ (listener.calls, juce::StringArray ({ "copy", "delete", "top", "back" }));
}

//==============================================================================
TEST_F (XDeviceBlockTest, TheDanteMappingMenuListsMatchingDevicesWithStateAndTick)
{
    // The project device has 2 network audio inputs and 2 outputs (its master card).
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));
    xaddDante (0x21, "Stage A", 2, 2, true);
    xaddDante (0x22, "Wrong size", 4, 2, true);
    xaddDante (0x23, "Stage B", 2, 2, false);
    xmapByHand (*device, XPhysicalDeviceManager::XgetInstance().XgetDevice (0x23), 0x23);
    XPhysicalDeviceManager::XgetInstance().XaddDevice (0x24, new XPhysicalDevice());   // not a Dante device

    auto view = xblockFor<XDanteDeviceGUIComponent> (device.get());
    const auto entries = XmenuEntriesOf (*view);

    EXPECT_EQ (XmenuPaths (entries), juce::StringArray ({
        "Map Physical Device ... / Dante Device Mapping / Stage A <00-00-00-00-00-21>",
        "Map Physical Device ... / Dante Device Mapping / Stage B <00-00-00-00-00-23> [OFF]",
        "---", "Copy", "Delete", "---", "Move to Top", "Move to Back" }));
    EXPECT_EQ (entries[0].id, 1000001);
    EXPECT_FALSE (entries[0].ticked);
    EXPECT_EQ (entries[1].id, 1000002);
    EXPECT_TRUE (entries[1].ticked);
    EXPECT_TRUE (entries[1].enabled) << "an offline candidate can still be mapped";
}

TEST_F (XDeviceBlockTest, ChoosingACandidateMapsAndChoosingTheTickedOneUnmaps)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));
    xaddDante (0x21, "Stage A", 2, 2, true);
    xaddDante (0x23, "Stage B", 2, 2, true);
    auto view = xblockFor<XDanteDeviceGUIComponent> (device.get());

    XmenuEntriesOf (*view);
    view->XperformPopupAction (1000002);
    EXPECT_EQ (device->mappedDeviceID, 0x23);

    auto mappable = true;
    EXPECT_EQ (view->XgetMappingLines (mappable)[0].text, "Mac : 00-00-00-00-00-23");

    XmenuEntriesOf (*view);
    view->XperformPopupAction (1000001);
    EXPECT_EQ (device->mappedDeviceID, 0x21);

    XmenuEntriesOf (*view);
    view->XperformPopupAction (1000001);
    EXPECT_EQ (device->mappedDeviceID, 0);
    EXPECT_EQ (device->mappedPhysicalDevice, nullptr);

    // IDs past the list and the disabled "no device" entry change nothing.
    for (int id : { 1000003, 1000, 2000000 })
        view->XperformPopupAction (id);

    EXPECT_EQ (device->mappedDeviceID, 0);
}

TEST_F (XDeviceBlockTest, ACandidateThatLeftTheRegistryKeepsItsIndex)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));
    xaddDante (0x21, "Stage A", 2, 2, true);
    xaddDante (0x23, "Stage B", 2, 2, true);

    auto view = xblockFor<XDanteDeviceGUIComponent> (device.get());
    XmenuEntriesOf (*view);
    XPhysicalDeviceManager::XgetInstance().XremoveDevice (0x21);
    view->XperformPopupAction (1000002);
    EXPECT_EQ (device->mappedDeviceID, 0x23) << "the second entry still maps the second candidate";
}

TEST_F (XDeviceBlockTest, TheMappingSubmenusFollowWhatTheDeviceSupports)
{
    struct Row { int definition; const char* controlIP; juce::StringArray mapping; int tickedIP; };
    const Row rows[] =
    {
        { 900001, "", { "Map Physical Device ... / Dante Device Mapping / No Device Available." }, -1 },
        { 900002, "", { "Map Physical Device ... / Universal Control IP setting / Setup IP Address ..." }, 0 },
        { 900002, "10.77.0.5", { "Map Physical Device ... / Universal Control IP setting / (10.77.0.5) - Change IP setting ..." }, 1 },
        { 900010, "", { "Map Physical Device ... / Dante Device Mapping / No Device Available.",
                        "Map Physical Device ... / Universal Control IP setting / Setup IP Address ..." }, 0 },
        { 701005, "", {}, -1 },
    };

    for (auto& row : rows)
    {
        std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (row.definition));
        device->controlIP = row.controlIP;
        auto view = xblockFor<XDanteDeviceGUIComponent> (device.get());
        const auto entries = XmenuEntriesOf (*view);
        auto expected = row.mapping;

        if (! expected.isEmpty())
            expected.add ("---");

        expected.addArray (C_commonEntries);
        EXPECT_EQ (XmenuPaths (entries), expected) << row.definition;

        for (auto& e : entries)
        {
            if (e.id == 1000)
                EXPECT_FALSE (e.enabled);

            if (e.id == 999)
            {
                EXPECT_TRUE (e.enabled);
                EXPECT_EQ (e.ticked, row.tickedIP == 1);
            }
        }

        // Control mode hides the mapping and the common entries alike.
        view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, true);
        EXPECT_TRUE (XmenuEntriesOf (*view).isEmpty());
    }
}

TEST_F (XDeviceBlockTest, AControlAddressIsCheckedBeforeItReachesTheDevice)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900002));
    device->XsetControlDeviceID ("10.77.0.5");
    auto view = xblockFor<XDanteDeviceGUIComponent> (device.get());

    EXPECT_FALSE (view->XapplyControlAddress ("10.77.0"));
    EXPECT_EQ (device->controlIP, "10.77.0.5");
    EXPECT_EQ (boxes.shown, juce::StringArray ("Invalid IP address format. Please retry."));
    EXPECT_EQ (dialogsShown, juce::StringArray ("Device Control IP Setup")) << "the dialog is offered again";

    EXPECT_TRUE (view->XapplyControlAddress ("10.77.0.5"));
    EXPECT_EQ (device->controlIP, "10.77.0.5");

    EXPECT_TRUE (view->XapplyControlAddress ("10.77.0.6"));
    EXPECT_EQ (device->controlIP, "10.77.0.6");
    EXPECT_EQ (device->controlDeviceID, XBaseDevice::XcontrolDeviceIDFromAddress ("10.77.0.6"));

    EXPECT_TRUE (view->XapplyControlAddress (""));
    EXPECT_TRUE (device->controlIP.isEmpty());
    EXPECT_EQ (device->controlDeviceID, 0);

    auto mappable = false;
    EXPECT_EQ (view->XgetMappingLines (mappable)[0].text, "Control IP : Not Defined");
    EXPECT_EQ (boxes.shown.size(), 1);

    // The refusal is the message table's, in the current language.
    const juce::ScopedValueSetter<int> german (XLiteral::C_CurrentLanguage, 3);
    EXPECT_FALSE (view->XapplyControlAddress ("10.77.0"));
    ASSERT_EQ (boxes.shown.size(), 2);
    EXPECT_EQ (boxes.shown[1], juce::String::fromUTF8 (u8"Ungültiges IP-Adressformat. Bitte erneut versuchen."));
}

TEST_F (XDeviceBlockTest, TheControlIPEntryOpensTheDialogAndItsOkAppliesTheAddress)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900002));
    device->XsetControlDeviceID ("10.77.0.5");
    auto view = xblockFor<XDanteDeviceGUIComponent> (device.get());

    struct Shown { juce::Component* content; juce::String title; bool escapeCloses; int type; };
    std::vector<Shown> shown;
    XModalDialog::XsetPresenter ([&shown] (juce::Component* content, const juce::String& title, bool, bool escape, int type)
                                 { shown.push_back ({ content, title, escape, type }); });

    view->XperformPopupAction (999);
    auto* dialog = XZuvovazDeviceIPMappingDialog::XgetInstance();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].content, dialog);
    EXPECT_EQ (shown[0].title, "Device Control IP Setup");
    EXPECT_TRUE (shown[0].escapeCloses);
    EXPECT_EQ (shown[0].type, 100);
    EXPECT_EQ (dialog->getBounds().getWidth(), 640);
    EXPECT_EQ (dialog->getHeight(), 130) << "a device without parameter descriptions";
    EXPECT_TRUE (XModalDialog::C_callbackListener.contains (view.get()));

    auto& screen = *XZuvovazDeviceIPMappingDialog::C_genericScreen;
    EXPECT_EQ (screen.ipEditor.getText(), "10.77.0.5");

    // Cancel (or a closed window) leaves the address; a second registration is not kept.
    screen.ipEditor.setText ("10.77.0.6", false);
    screen.textEditorReturnKeyPressed (screen.ipEditor);
    XModalDialog::XdialogExitCallback (1, 100);
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (view.get())) << "one registration per dialog";
    EXPECT_EQ (device->controlIP, "10.77.0.5");

    view->XperformPopupAction (999);
    screen.ipEditor.setText ("10.77.0.7", false);
    screen.textEditorFocusLost (screen.ipEditor);
    XModalDialog::XdialogExitCallback (0, 100);
    EXPECT_EQ (device->controlIP, "10.77.0.7");
    EXPECT_TRUE (boxes.shown.isEmpty());
}

TEST_F (XDeviceBlockTest, AConnectionDetailBlockAsksItsDisplayToRepaintOnModelChange)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (701005));
    auto view = xblockFor<XDanteConnectionDetailDeviceGUIComponent> (device.get());
    listener.calls.clear();

    view->changeListenerCallback (device.get());
    EXPECT_EQ (listener.calls, juce::StringArray ("repaint"));
}

TEST_F (XDeviceBlockTest, BlocksRenderUnderTheDisplay)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "no display";

    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900010));
    device->controlIP = "10.77.0.9";
    auto view = xblockFor<XDanteDeviceGUIComponent> (device.get());
    view->XinstantiateGUIChildObject();
    view->resized();

    const auto image = view->createComponentSnapshot (view->getLocalBounds());
    EXPECT_EQ (image.getWidth(), view->getWidth());
    EXPECT_TRUE (view->paintDevice) << "an unmapped mappable device";
    EXPECT_EQ (view->baseColour, XGUIConstant::C_deviceDefaultBaseColour) << "the mappable colour is for one paint only";

    // Looked at by people, never compared pixel by pixel.
    const auto env = juce::SystemStats::getEnvironmentVariable ("HV_ARTEFACT_DIR", {});
    const auto folder = env.isNotEmpty() ? juce::File (env)
                                         : juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                               .getParentDirectory().getParentDirectory().getChildFile ("artefacts");
    ASSERT_TRUE (folder.createDirectory());
    auto file = folder.getChildFile ("dante-device-block.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}

TEST_F (XDeviceBlockTest, AControlAddressUsedByAnotherProjectDeviceIsRefusedWithItsNameAndTheDialogComesBack)
{
    XProjectContainer project;
    auto* other = XmakeDevice (900002, &project);
    other->XsetName ("Hall Controller");
    other->XsetControlDeviceID ("10.77.0.8");
    project.XaddChild (other);
    auto* device = XmakeDevice (900002, &project);
    device->XsetName ("Lobby Controller");
    device->XsetControlDeviceID ("10.77.0.5");
    project.XaddChild (device);
    auto view = xblockFor<XDanteDeviceGUIComponent> (device);

    EXPECT_FALSE (view->XapplyControlAddress ("10.77.0.8"));
    EXPECT_EQ (device->controlIP, "10.77.0.5");
    EXPECT_EQ (device->controlDeviceID, XBaseDevice::XcontrolDeviceIDFromAddress ("10.77.0.5"));
    ASSERT_EQ (boxes.shown.size(), 1);
    EXPECT_EQ (boxes.shown[0], XLiteral::XgetText (233) + "10.77.0.8" + XLiteral::XgetText (234) + "Hall Controller" + XLiteral::XgetText (235));
    EXPECT_EQ (dialogsShown, juce::StringArray ("Device Control IP Setup")) << "the dialog is offered again";
    EXPECT_EQ (XZuvovazDeviceIPMappingDialog::C_genericScreen->ipEditor.getText(), "10.77.0.5") << "with the address kept";

    // A free address goes through.
    EXPECT_TRUE (view->XapplyControlAddress ("10.77.0.9"));
    EXPECT_EQ (device->controlIP, "10.77.0.9");
    EXPECT_EQ (boxes.shown.size(), 1);
    view.reset();
}
