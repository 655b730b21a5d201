#include <gtest/gtest.h>

#include "HVBinaryData.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/XSystemSetting.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "gui/devices/XDevoziControlDeviceGUIComponent.h"
#include "gui/devices/XDevoziDSPDeviceGUIComponent.h"
#include "gui/devices/XMarvessaDSPDeviceGUIComponent.h"
#include "gui/devices/XMurvelDeviceGUIComponent.h"
#include "gui/devices/XVirentolDSPDeviceGUIComponent.h"
#include "gui/devices/XVirentolDeviceGUIComponent.h"
#include "gui/devices/XVirentolMiniDeviceGUIComponent.h"
#include "gui/devices/XVirentolPCDeviceGUIComponent.h"
#include "gui/devices/XVirentolSMDeviceGUIComponent.h"
#include "gui/devices/XVirentolTouchDeviceGUIComponent.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "gui/dialogs/XDeviceCardConfigWarningDialog.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "gui/support/XPopupMenuTestSupport.h"
#include "gui/support/XRecordingGUIListener.h"
#include "gui/support/XStringArrayPrinter.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDeviceTestSupport.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/support/XLogCapture.h"
#include "model/devices/XMurvelDevice.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/thirdparty/XDSP3rdPartyControlList.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "support/TestEnvironment.h"
#include "support/XScriptedFileChooser.h"
#include "support/XLanguageScope.h"

using namespace HVTest;

namespace
{
    /** Answers every warning box with Ok and remembers what it showed. */
    class XScriptedBoxes : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String& message,
                                  const juce::String&, const juce::String&) override
        {
            shown.add (message);
            return true;
        }

        void XpresentInfoBox (const juce::String&, const juce::String& message, const juce::String&) override
        {
            shown.add ("info: " + message);
        }

        juce::StringArray shown;
    };

    const XMenuEntry* xfind (const juce::Array<XMenuEntry>& entries, int id)
    {
        for (auto& e : entries)
            if (e.id == id)
                return &e;

        return nullptr;
    }

    // The entry points into the list: a temporary list would leave it dangling.
    const XMenuEntry* xfind (juce::Array<XMenuEntry>&& entries, int id) = delete;

    bool xlists (const juce::Array<XMenuEntry>& entries, int id)
    {
        return xfind (entries, id) != nullptr;
    }

    /** Whether the entry is ticked; a missing entry fails the test. */
    bool xticks (const juce::Array<XMenuEntry>& entries, int id)
    {
        auto* entry = xfind (entries, id);

        if (entry == nullptr)
        {
            ADD_FAILURE() << "no menu entry " << id;
            return false;
        }

        return entry->ticked;
    }

    int xcountUnder (const juce::Array<XMenuEntry>& entries, const juce::String& prefix)
    {
        int n = 0;

        for (auto& e : entries)
            if (e.path.startsWith (prefix) && ! e.path.endsWith ("---"))
                ++n;

        return n;
    }

    /** A DSP processor whose presets and 3rd-party configurations are set by the test. */
    class XScriptedDSPDevice : public XDevoziDSPDevice
    {
    public:
        using XDevoziDSPDevice::XDevoziDSPDevice;

        bool XhasPresetDefined (juce::uint16 id) override       { return definedPresets.contains ((int) id); }

        /** With scriptImport, keeps the text of the file it is handed instead of reading it. */
        bool XimportSchematic (const juce::File& source, juce::String& message) override
        {
            if (! scriptImport)
                return XDevoziDSPDevice::XimportSchematic (source, message);

            imported.add (source.loadFileAsString());
            importedFiles.add (source);
            message = importError;
            return importError.isEmpty();
        }

        bool scriptImport = false;
        juce::String importError;
        juce::StringArray imported;
        juce::Array<juce::File> importedFiles;
        bool Xhas3rdPartyConfigDefined() override               { return thirdPartyConfigs > 0; }
        int Xget3rdPartyControlConfigCount() override           { return thirdPartyConfigs; }

        juce::Array<int> definedPresets;
        int thirdPartyConfigs = 0;
    };

    /** A PNG file of the given size, every pixel the given grey (alpha opaque). */
    juce::File xwritePNG (const juce::File& file, int width, int height, juce::uint8 grey)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        image.clear (image.getBounds(), juce::Colour (grey, grey, grey));
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;
        EXPECT_TRUE (png.writeImageToStream (image, stream));
        return file;
    }

    bool xbit (const juce::MemoryBlock& bitmap, int column, int row)
    {
        const auto* bytes = static_cast<const juce::uint8*> (bitmap.getData());
        return (bytes[row * 14 + column / 8] & (0x80 >> (column % 8))) != 0;
    }

    class XFamilyBlockTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            XGUIConstant::XinitializeConstant();
            XregisterGUIClasses();
            // A Virentol-type processor (DSP type 0) and a Devozi one (type 1), both mappable.
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701050" NAME="VIR_DSP" MASTER_IO_CARD="CARD_3RD_MASTER" DSP_D_TYPE="0"
                     CONF_MAP="TRUE" PHYSICAL_MODEL="VD-1" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="4"
                     SLOT_TYPE="CARD_IN_2 CARD_OUT_2"/>)");
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701051" NAME="DEV_DSP" MASTER_IO_CARD="CARD_3RD_MASTER" DSP_D_TYPE="1"
                     CONF_MAP="TRUE" PHYSICAL_MODEL="DD-1" CAN="TRUE" DESC="Devozi Processor"/>)");
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701059" NAME="FIX_DSP" MASTER_IO_CARD="CARD_3RD_MASTER" DSP_D_TYPE="1"
                     FIXED_ARCHI="TRUE" PHYSICAL_MODEL="FD-1"/>)");
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701052" NAME="CTL" MASTER_IO_CARD="CARD_3RD_MASTER" CONF_MAP="TRUE"
                     PHYSICAL_MODEL="T-7" SERIES_MODEL="T-7 T-8"/>)");
            previousBoxes = XMessageBox::XsetPresenter (&boxes);
            project = std::make_unique<XProjectContainer>();
        }

        void TearDown() override
        {
            XModalDialog::XsetPresenter (nullptr);
            XMessageBox::XsetPresenter (previousBoxes);
            XSystemSetting::C_Singleton.SUPER_USER = false;
            project.reset();
            XDeviceFixture::TearDown();
        }

        template <typename DeviceType>
        DeviceType* xadd (int definitionID)
        {
            auto* device = XmakeDevice<DeviceType> (definitionID, project.get());
            project->XaddChild (device);
            return device;
        }

        template <typename ViewType>
        std::unique_ptr<ViewType> xblockFor (XComponent* model, int width = 160, int height = 200)
        {
            auto view = std::make_unique<ViewType> (model);
            view->XobjectInitialize();
            view->setBounds (0, 0, width, height);
            view->XaddGUIComponentListener (&listener);
            return view;
        }

        /** A registered physical device reporting a model name. */
        XPhysicalDevice* xphysical (juce::int64 id, const juce::String& modelName, bool online = true)
        {
            auto* device = XregisterPhysical (id, online);
            device->proxyIdentity->modelName = modelName;
            return device;
        }

        XScriptedBoxes boxes;
        XMessageBoxPresenter* previousBoxes = nullptr;
        XRecordingGUIListener listener;
        std::unique_ptr<XProjectContainer> project;
    };
}

//==============================================================================
TEST_F (XFamilyBlockTest, TheFactoryMakesEachFamilyBlockWithTheDeviceBlockSizes)
{
    std::unique_ptr<X3rdPartyDevice> device (XmakeDevice (900001));

    struct Row { int id; std::function<bool (XBaseObject*)> isRightClass; };
    const Row rows[] =
    {
        { 400001, [] (XBaseObject* o) { return typeid (*o) == typeid (XVirentolDeviceGUIComponent); } },
        { 400002, [] (XBaseObject* o) { return typeid (*o) == typeid (XVirentolDSPDeviceGUIComponent); } },
        { 400003, [] (XBaseObject* o) { return typeid (*o) == typeid (XVirentolMiniDeviceGUIComponent); } },
        { 400004, [] (XBaseObject* o) { return typeid (*o) == typeid (XVirentolTouchDeviceGUIComponent); } },
        { 400005, [] (XBaseObject* o) { return typeid (*o) == typeid (XVirentolPCDeviceGUIComponent); } },
        { 400006, [] (XBaseObject* o) { return typeid (*o) == typeid (XVirentolSMDeviceGUIComponent); } },
        { 400008, [] (XBaseObject* o) { return typeid (*o) == typeid (XDevoziDSPDeviceGUIComponent); } },
        { 400009, [] (XBaseObject* o) { return typeid (*o) == typeid (XDevoziControlDeviceGUIComponent); } },
        { 400013, [] (XBaseObject* o) { return typeid (*o) == typeid (XMurvelDeviceGUIComponent); } },
        { 400014, [] (XBaseObject* o) { return typeid (*o) == typeid (XDevoziDSPDeviceGUIComponent); } },
        { 400015, [] (XBaseObject* o) { return typeid (*o) == typeid (XMarvessaDSPDeviceGUIComponent); } },
    };

    for (auto& row : rows)
    {
        std::unique_ptr<XBaseObject> view (XBaseObject::XcreateObject ((QueltaObjectID) row.id, nullptr, device.get()));
        ASSERT_NE (view, nullptr) << row.id;
        EXPECT_TRUE (row.isRightClass (view.get())) << row.id;
        auto* block = dynamic_cast<XDeviceGUIComponent*> (view.get());
        ASSERT_NE (block, nullptr) << row.id;
        EXPECT_EQ (block->minimumWidth, 100);
        EXPECT_EQ (block->maximumWidth, 300);
        EXPECT_GE (block->minimumHeight, 70) << "the points may raise it";
        EXPECT_EQ (block->baseMinimumHeight, 70);
        EXPECT_EQ (block->maximumHeight, 800);
    }

    // Without a model: empty lists, nothing touched on destruction.
    XDevoziDSPDeviceGUIComponent bare (nullptr);
    EXPECT_TRUE (bare.mappingCandidates.isEmpty() && bare.cardMatchFlags.isEmpty() && bare.importCandidates.isEmpty()
                 && bare.associableDSPDevices.isEmpty());
    EXPECT_EQ (bare.reservedHeight, 0);
}

//==============================================================================
TEST_F (XFamilyBlockTest, ThePresetSubmenuOffersSeventyOrTwoHundredNumbersAndTheCreateEntryWhileOneIsFree)
{
    struct Row { int definition; int named; int expectedEntries; bool create; };
    const Row rows[] =
    {
        { 701050, 0, 0, true },        // no presets: only the separator and "Create New Preset ..."
        { 701050, 200, 70, false },    // Virentol type: 70 numbers, all named
        { 701051, 200, 200, false },   // Devozi type: 200 numbers
        { 701051, 70, 70, true },
    };

    for (auto& row : rows)
    {
        project = std::make_unique<XProjectContainer>();
        auto* presets = project->XgetPresetContainer();
        ASSERT_NE (presets, nullptr);

        for (int n = 0; n < row.named; ++n)
            presets->XaddProjectPresetData ((juce::uint16) n, "P" + juce::String (n), false);

        auto* device = xadd<XScriptedDSPDevice> (row.definition);
        device->definedPresets = { 1 };
        auto view = xblockFor<XVirentolDeviceGUIComponent> (device);
        const auto entries = XmenuEntriesOf (*view);
        const juce::String sub = "Copy Device Values to Preset ... / ";

        EXPECT_EQ (xcountUnder (entries, sub + "("), row.expectedEntries) << row.definition << " " << row.named;
        EXPECT_EQ (xfind (entries, 401) != nullptr, row.create) << row.definition << " " << row.named;

        if (row.named > 1)
        {
            auto* second = xfind (entries, 201);
            ASSERT_NE (second, nullptr);
            EXPECT_EQ (second->path, sub + "(2) - P1");
            EXPECT_TRUE (second->ticked);
            EXPECT_FALSE (xfind (entries, 200)->ticked) << "named but holding no values: listed unticked";
        }
    }

    // Choosing any listed preset still copies the values.
    auto* device = xadd<XScriptedDSPDevice> (701051);
    auto view = xblockFor<XVirentolDeviceGUIComponent> (device);
    view->XperformPopupAction (200 + 7);
    EXPECT_EQ (listener.calls, juce::StringArray ({ "copyPreset 7" }));
}

TEST_F (XFamilyBlockTest, RemoveFromCurrentPresetIsEnabledOnlyForADefinedCurrentPreset)
{
    struct Row { int current; bool enabled; };
    const Row rows[] = { { 1000, false }, { 200, false }, { 3, false }, { 1, true } };

    for (auto& row : rows)
    {
        project = std::make_unique<XProjectContainer>();
        project->XgetPresetContainer()->lastOfflinePreset = (juce::uint16) row.current;
        auto* device = xadd<XScriptedDSPDevice> (701050);
        device->definedPresets = { 1 };
        auto view = xblockFor<XVirentolDeviceGUIComponent> (device);
        const auto entries = XmenuEntriesOf (*view);
        auto* entry = xfind (entries, 50);
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->enabled, row.enabled) << row.current;

        listener.calls.clear();
        view->XperformPopupAction (50);
        EXPECT_EQ (listener.calls, row.current == 1000 ? juce::StringArray() : juce::StringArray ({ "removePreset " + juce::String (row.current) }))
            << row.current;
    }
}

TEST_F (XFamilyBlockTest, TheThirdPartyEntryShowsItsCountOnlyForVirentolTypeProcessors)
{
    struct Row { int definition; int configs; const char* text; bool enabled; };
    const Row rows[] =
    {
        { 701050, 0, "Remove All 3rd Party Control Configuration", false },
        { 701050, 3, "Remove All 3rd Party Control Configuration - (3 Items)", true },
        { 701051, 3, nullptr, false },
    };

    for (auto& row : rows)
    {
        auto* device = xadd<XScriptedDSPDevice> (row.definition);
        device->thirdPartyConfigs = row.configs;
        auto view = xblockFor<XVirentolDeviceGUIComponent> (device);
        const auto entries = XmenuEntriesOf (*view);
        auto* entry = xfind (entries, 51);

        if (row.text == nullptr)
        {
            EXPECT_EQ (entry, nullptr);
            continue;
        }

        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->path, row.text);
        EXPECT_EQ (entry->enabled, row.enabled);
    }
}

TEST_F (XFamilyBlockTest, InControlModeTheFamilyBlocksAddNothingOfTheirOwn)
{
    auto* dsp = xadd<XScriptedDSPDevice> (701050);
    auto* control = xadd<XDevoziControlDevice> (701052);
    auto* murvel = xadd<XMurvelDevice> (701052);
    xphysical (0x31, "VD-1");
    XSystemSetting::C_Singleton.SUPER_USER = true;

    std::vector<std::unique_ptr<XDeviceGUIComponent>> views;
    views.push_back (xblockFor<XVirentolDeviceGUIComponent> (dsp));
    views.push_back (xblockFor<XVirentolPCDeviceGUIComponent> (dsp));
    views.push_back (xblockFor<XDevoziControlDeviceGUIComponent> (control));
    views.push_back (xblockFor<XMurvelDeviceGUIComponent> (murvel));
    views.push_back (xblockFor<XMarvessaDSPDeviceGUIComponent> (dsp));

    for (auto& view : views)
    {
        EXPECT_FALSE (XmenuEntriesOf (*view).isEmpty());
        view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, true);
        EXPECT_TRUE (XmenuEntriesOf (*view).isEmpty()) << typeid (*view).name();
    }

    // The PC block's menu equals the plain Virentol block's for the same model.
    auto plain = xblockFor<XVirentolDeviceGUIComponent> (dsp);
    auto pc = xblockFor<XVirentolPCDeviceGUIComponent> (dsp);
    EXPECT_EQ (XmenuPaths (XmenuEntriesOf (*plain)), XmenuPaths (XmenuEntriesOf (*pc)));
}

//==============================================================================
TEST_F (XFamilyBlockTest, TheVirentolMappingSubmenuTicksTogglesAndSurvivesADepartedCandidate)
{
    auto* device = xadd<XScriptedDSPDevice> (701050);
    auto view = xblockFor<XVirentolDeviceGUIComponent> (device);

    // No registered device of the model.
    auto entries = XmenuEntriesOf (*view);
    auto* none = xfind (entries, 1000);
    ASSERT_NE (none, nullptr);
    EXPECT_EQ (none->path, "Map Physical Device ... / No Device Available.");
    EXPECT_FALSE (none->enabled);
    EXPECT_EQ (xfind (entries, 54), nullptr);

    xphysical (0x41, "VD-1");
    xphysical (0x42, "VD-1", false);
    xphysical (0x43, "OTHER");
    entries = XmenuEntriesOf (*view);
    ASSERT_NE (xfind (entries, 1000001), nullptr);
    EXPECT_EQ (xfind (entries, 1000001)->path, "Map Physical Device ... / Phys-65 <>");
    EXPECT_EQ (xfind (entries, 1000002)->path, "Map Physical Device ... / Phys-66 <> [OFF]");
    EXPECT_EQ (xfind (entries, 1000003), nullptr);

    view->XperformPopupAction (1000002);
    EXPECT_EQ (device->mappedDeviceID, 0x42);
    EXPECT_TRUE (xticks (XmenuEntriesOf (*view), 1000002));
    view->XperformPopupAction (1000002);
    EXPECT_EQ (device->mappedDeviceID, 0) << "choosing the ticked entry unmaps";

    // A candidate that left the registry between menu and choice still hands its ID on; the
    // model leaves itself unmapped for an ID no longer registered.
    XmenuEntriesOf (*view);
    XPhysicalDeviceManager::XgetInstance().XremoveDevice (0x41);
    view->XperformPopupAction (1000001);
    EXPECT_EQ (device->mappedPhysicalDevice, nullptr);

    // Out of range: nothing.
    for (int id : { 1000003, 1001, 1000000 })
        view->XperformPopupAction (id);

    EXPECT_EQ (device->mappedPhysicalDevice, nullptr);
}

TEST_F (XFamilyBlockTest, TheCardCheckFollowsAffiliatesEmptySlotsAndTheFirst24Slots)
{
    XaddDeviceTestDefinition<XIOBoardDefinition> (R"(<DEFINITION ID="600020" NAME="CARD_SUB" AFFELIATES="600011"><IO G_3_T_4_IN="2"/></DEFINITION>)");
    XaddDeviceTestDefinition<XIOBoardDefinition> (R"(<DEFINITION ID="600021" NAME="CARD_LONE"><IO G_3_T_4_IN="2"/></DEFINITION>)");
    auto* definition = XDefinitionLibraryManager::XgetDefinition (701050u);
    auto* devoziDefinition = dynamic_cast<XDevoziDeviceDefinition*> (definition);
    ASSERT_NE (devoziDefinition, nullptr);

    struct Row { int designed; int installed; bool match; };
    const Row rows[] =
    {
        { 600011, 600011, true },      // the designed card
        { 600011, 600020, true },      // a card that may stand in for it
        { 600011, 600021, false },     // an IO card with no affiliates always conflicts
        { 600011, 0, true },           // an empty physical slot
        { 600011, 123456, true },      // an ID without definition
        { 0, 600021, false },          // a card where the design has none
    };

    for (auto& row : rows)
    {
        auto* device = xadd<XScriptedDSPDevice> (701050);

        if (row.designed != 0)
        {
            device->slotCards[1] = std::make_unique<XDeviceIOCard>();
            device->slotCards[1]->objectID = (QueltaObjectID) row.designed;
        }

        auto* identity = new XDevoziDeviceID();
        identity->deviceID = 0x77;
        identity->modelName = "VD-1";
        identity->slotCardDefinitions[2] = row.installed;   // entry 0 is the Dante card, 1.. the slots
        XDeviceProxy::Ptr proxy (new XDevoziDeviceProxy (identity));
        proxy->XsetDeviceDefinitionCache (devoziDefinition);
        XPhysicalDeviceManager::XgetInstance().XaddDevice (0x77, new XDevoziDSPPhysicalDevice (proxy.get()));

        EXPECT_EQ (XVirentolDeviceGUIComponent::XcardsMatch (*device, 0x77), row.match) << row.designed << " " << row.installed;

        auto view = xblockFor<XVirentolDeviceGUIComponent> (device);
        const auto entries = XmenuEntriesOf (*view);
        ASSERT_NE (xfind (entries, 1000001), nullptr);
        EXPECT_EQ (xfind (entries, 1000001)->path.contains ("WARNING       Device Physical card configuration does not match with Design."), ! row.match);

        // The mapping stays in place, warning or not; a mismatch shows the conflict warning
        // with the slot marked.
        juce::StringArray shown;
        XModalDialog::XsetPresenter ([&shown] (juce::Component*, const juce::String& title, bool, bool escape, int type)
        {
            shown.add (juce::String (type) + " " + title + (escape ? " esc" : ""));
        });
        view->XperformPopupAction (1000001);
        XModalDialog::XsetPresenter (nullptr);
        EXPECT_EQ (device->mappedDeviceID, 0x77);
        EXPECT_EQ (shown.joinIntoString ("|"), row.match ? "" : "0 Device I/O Config Conflict Warning esc");

        if (! row.match)
        {
            auto* screen = XDeviceCardConfigWarningDialog::C_warningScreen;
            ASSERT_NE (screen, nullptr);
            EXPECT_FALSE (screen->matches[1]) << "the slot the check refused";
            EXPECT_EQ (screen->designFields[1].getText(), row.designed != 0 ? "CARD_IN_2" : "Empty Slot");
        }

        device->XunMapPhysicalDevice();
        XPhysicalDeviceManager::XgetInstance().XclearDevices();
    }

    XDeviceCardConfigWarningDialog::XdeleteInstance();
}

TEST_F (XFamilyBlockTest, AnotherDialogsResultNeitherEndsTheWaitNorActsAndTheDestructorUnregisters)
{
    XModalDialog::XsetPresenter ([] (juce::Component*, const juce::String&, bool, bool, int) {});
    auto* device = xadd<XScriptedDSPDevice> (701050);
    device->definedPresets = {};
    xphysical (0x51, "VD-1", false);

    auto view = std::make_unique<XVirentolDeviceGUIComponent> (device);
    view->XobjectInitialize();
    view->XaddGUIComponentListener (&listener);

    // The import entries come only with import support; the selection dialog is reached by
    // its action once the menu has listed the candidates.
    view->importCandidates = { 0x51 };
    view->XperformPopupAction (54);
    ASSERT_TRUE (XModalDialog::C_callbackListener.contains (view.get()));

    XModalDialog::XdialogExitCallback (141, 3);
    XModalDialog::XdialogExitCallback (5, 1);
    EXPECT_TRUE (XModalDialog::C_callbackListener.contains (view.get())) << "other dialogs' results do not end the wait";
    EXPECT_TRUE (listener.calls.isEmpty());
    EXPECT_TRUE (boxes.shown.isEmpty());

    XModalDialog::XdialogExitCallback (0, 2);
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (view.get()));
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "Device NOT online, cannot extract data from device." }));

    view->XperformPopupAction (54);
    ASSERT_TRUE (XModalDialog::C_callbackListener.contains (view.get()));
    auto* registered = view.get();
    view.reset();
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (registered));
}

//==============================================================================
TEST_F (XFamilyBlockTest, TheDevoziDSPButtonsStandInACentredColumnFromTheBottomUp)
{
    auto* control = xadd<XDevoziControlDevice> (701052);
    auto* device = xadd<XScriptedDSPDevice> (701051);
    device->webEnabled = true;
    device->schedulerEnabled = true;
    device->projectControllerEnabled = true;
    device->XaddAssociatedControlDevice (control);

    using B = XDevoziDSPDeviceGUIComponent;
    auto view = xblockFor<B> (device, 160, 300);
    view->resized();
    const auto H = view->getHeight();

    struct Row { B::XButton button; int top; };
    const Row rows[] = { { B::controller, H - 32 }, { B::scheduler, H - 52 }, { B::canController, H - 72 },
                         { B::webInterface, H - 92 }, { B::associatedTactras, H - 112 } };

    // One width for the column: the widest caption's, at least 90, within the block.
    auto width = 90;

    for (auto& row : rows)
        width = juce::jmax (width, XLookAndFeel::XtextButtonWidth (view->buttons[row.button], 20, 90));

    width = juce::jmin (width, 160 - 8);

    for (auto& row : rows)
    {
        EXPECT_EQ (view->buttons[row.button].getY(), row.top) << (int) row.button;
        EXPECT_EQ (view->buttons[row.button].getX(), (160 - width) / 2);
        EXPECT_EQ (view->buttons[row.button].getWidth(), width);
        EXPECT_EQ (view->buttons[row.button].getParentComponent(), view.get());
    }

    EXPECT_EQ (view->reservedHeight, 100);
    EXPECT_EQ (view->extraHeight, 100 + 0);

    // Turning the web option off takes its button and entry 56 away; on again brings both back.
    device->webEnabled = false;
    view->XobtainDataFromModel();
    EXPECT_EQ (view->buttons[B::webInterface].getParentComponent(), nullptr);
    EXPECT_FALSE (xlists (XmenuEntriesOf (*view), 56));
    EXPECT_EQ (view->reservedHeight, 80);
    device->webEnabled = true;
    view->XobtainDataFromModel();
    EXPECT_EQ (view->buttons[B::webInterface].getParentComponent(), view.get());
    EXPECT_TRUE (xlists (XmenuEntriesOf (*view), 56));

    // The entries and buttons send their special actions.
    listener.calls.clear();

    for (int id : { 56, 57, 58 })
        view->XperformPopupAction (id);

    view->buttonClicked (&view->buttons[B::canController]);
    EXPECT_EQ (listener.calls, juce::StringArray ({ "special 0", "special 1", "special 2", "special 5" }));
}

TEST_F (XFamilyBlockTest, OneButtonStandsLowestAndANarrowBlockCentresItPastItsEdge)
{
    auto* device = xadd<XScriptedDSPDevice> (701050);
    device->schedulerEnabled = true;
    auto view = xblockFor<XDevoziDSPDeviceGUIComponent> (device, 80, 150);
    view->resized();
    EXPECT_EQ (view->buttons[XDevoziDSPDeviceGUIComponent::scheduler].getBounds(), juce::Rectangle<int> (-5, 150 - 32, 90, 20));
    EXPECT_EQ (view->buttons[XDevoziDSPDeviceGUIComponent::controller].getParentComponent(), nullptr);
}

TEST_F (XFamilyBlockTest, TheTactraChoiceOpensTheEmbeddedDesignOrTheControlDevice)
{
    auto* device = xadd<XScriptedDSPDevice> (701051);
    auto* first = xadd<XDevoziControlDevice> (701052);
    auto* second = xadd<XDevoziControlDevice> (701052);
    device->XaddAssociatedControlDevice (first);
    device->XaddAssociatedControlDevice (second);
    auto view = xblockFor<XDevoziDSPDeviceGUIComponent> (device);

    const auto ids = device->XgetAssociatedControlDeviceIDList();
    ASSERT_EQ (ids.size(), 2);

    for (int j : { 0, 3, 1, 2 })
        view->XperformTactraChoice (j);

    juce::StringArray expected;

    for (int i = 0; i < 2; ++i)
        expected.add (ids[i] == XDevoziDSPDeviceGUIComponent::C_embeddedControlDeviceID ? "special 4" : "special 3");

    EXPECT_EQ (listener.calls, expected);
    EXPECT_EQ (listener.objects[0], first);
    EXPECT_EQ (listener.objects[1], second);
}

//==============================================================================
TEST_F (XFamilyBlockTest, TheControlBlockMapsAndAssociatesByThePresenceTable)
{
    struct Row { bool physical; int dspDevices; juce::StringArray heads; };
    const Row rows[] =
    {
        { false, 0, { "Map Physical Device ... / No Device Available." } },
        { true, 0, { "Map Physical Device ... / Phys-97 (T-8) <>" } },
        { false, 2, { "Associate Tactra design with Devozi DSP Devices ... / A (Devozi Processor)",
                      "Associate Tactra design with Devozi DSP Devices ... / B (Devozi Processor)" } },
        { true, 2, { "Map Physical Device ... / Physical Devices ... / Phys-97 (T-8) <>",
                     "Map Physical Device ... / Associate Tactra design with Devozi DSP Devices ... / A (Devozi Processor)",
                     "Map Physical Device ... / Associate Tactra design with Devozi DSP Devices ... / B (Devozi Processor)" } },
    };

    for (auto& row : rows)
    {
        project = std::make_unique<XProjectContainer>();
        XPhysicalDeviceManager::XgetInstance().XclearDevices();

        if (row.physical)
            xphysical (0x61, "T-8");   // the second series model

        for (int i = 0; i < row.dspDevices; ++i)
            xadd<XScriptedDSPDevice> (701051)->name = i == 0 ? "A" : "B";

        auto* control = xadd<XDevoziControlDevice> (701052);
        auto view = xblockFor<XDevoziControlDeviceGUIComponent> (control);
        auto expected = row.heads;
        expected.addArray (juce::StringArray ({ "---", "Copy", "Delete", "---", "Move to Top", "Move to Back" }));
        EXPECT_EQ (XmenuPaths (XmenuEntriesOf (*view)), expected);

        if (row.dspDevices > 0)
        {
            auto* dsp = dynamic_cast<XDevoziDSPDevice*> (project->XgetChildren()[1]);
            ASSERT_NE (dsp, nullptr);
            view->XperformPopupAction (2000002);
            EXPECT_TRUE (dsp->XgetAssociatedControlDeviceList().contains (control));
            EXPECT_TRUE (xticks (XmenuEntriesOf (*view), 2000002));
            view->XperformPopupAction (2000002);
            EXPECT_FALSE (dsp->XgetAssociatedControlDeviceList().contains (control));
        }
    }

    // The export entry is for super users only, also for a model that does not map.
    std::unique_ptr<X3rdPartyDevice> plain (XmakeDevice (701005));
    auto view = xblockFor<XDevoziControlDeviceGUIComponent> (plain.get());
    EXPECT_FALSE (xlists (XmenuEntriesOf (*view), 61));
    XSystemSetting::C_Singleton.SUPER_USER = true;
    EXPECT_TRUE (xlists (XmenuEntriesOf (*view), 61));
    view->XperformPopupAction (61);
    EXPECT_TRUE (boxes.shown.isEmpty()) << "not a control device: nothing happens";
}

// The control block's physical entries map the design to the chosen panel, the ticked one
// unmaps it; an entry beyond the candidates or the DSP devices only leaves a debug line.
TEST_F (XFamilyBlockTest, TheControlBlockMapsUnmapsAndLogsEntriesBeyondItsLists)
{
    project = std::make_unique<XProjectContainer>();
    XPhysicalDeviceManager::XgetInstance().XclearDevices();
    xphysical (0x61, "T-8");
    auto* control = xadd<XDevoziControlDevice> (701052);
    auto view = xblockFor<XDevoziControlDeviceGUIComponent> (control);
    const auto entries = XmenuEntriesOf (*view);
    ASSERT_NE (xfind (entries, 1000001), nullptr);

    view->XperformPopupAction (1000001);
    EXPECT_EQ (control->mappedDeviceID, 0x61);
    EXPECT_TRUE (xticks (XmenuEntriesOf (*view), 1000001));
    view->XperformPopupAction (1000001);
    EXPECT_EQ (control->mappedDeviceID, 0) << "the ticked panel unmaps";
    view->XperformPopupAction (1000001);
    EXPECT_EQ (control->mappedDeviceID, 0x61);

    for (int id : { 1000002, 2000001 })
    {
        XLogCapture log ("control-block-range");
        view->XperformPopupAction (id);
        EXPECT_TRUE (log.XcontainsLine ("XDevoziControlDeviceGUIComponent->XperformPopupAction Unable to map device : " + juce::String (id)))
            << id << ": " << log.XgetText();
        EXPECT_EQ (control->mappedDeviceID, 0x61) << "the mapping stays";
    }

    XLogCapture log ("control-block-none");
    view->XperformPopupAction (1000);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziControlDeviceGUIComponent->XperformPopupAction ID pressed : 1000"));
    EXPECT_EQ (control->mappedDeviceID, 0x61);
}

//==============================================================================
TEST_F (XFamilyBlockTest, TheLogoFileIsCheckedThenCentredAsDarkBits)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("hv-logo-" + juce::Uuid().toString());
    folder.createDirectory();

    struct Row { const char* name; int width, height; juce::uint8 grey; const char* message; int setColumn, setRow; };
    const Row rows[] =
    {
        { "full.png", 112, 112, 0, "", 111, 111 },
        { "small.png", 50, 20, 0, "", 31, 46 },
        { "dark127.png", 4, 4, 127, "", 54, 54 },
        { "light128.png", 4, 4, 128, "", -1, -1 },
        { "wide.png", 113, 10, 0, "Image larger than max allow size : 112 X 112", -1, -1 },
        { "high.png", 10, 113, 0, "Image larger than max allow size : 112 X 112", -1, -1 },
    };

    for (auto& row : rows)
    {
        const auto file = xwritePNG (folder.getChildFile (row.name), row.width, row.height, row.grey);
        juce::String message;
        const auto bitmap = XMurvelDeviceGUIComponent::XconvertLogoFile (file.getFullPathName(), message);
        EXPECT_EQ (message, row.message) << row.name;

        if (juce::String (row.message).isNotEmpty())
        {
            EXPECT_TRUE (bitmap.isEmpty());
            continue;
        }

        ASSERT_EQ (bitmap.getSize(), 1568u) << row.name;

        if (row.setColumn >= 0)
        {
            EXPECT_TRUE (xbit (bitmap, row.setColumn, row.setRow)) << row.name;
            EXPECT_EQ (xbit (bitmap, 0, 0), row.width == 112) << row.name;
        }
        else
        {
            EXPECT_FALSE (xbit (bitmap, 55, 55)) << row.name;
        }
    }

    // The 50 x 20 picture's top-left pixel is column 31, row 46, and nothing before it.
    {
        juce::String message;
        const auto bitmap = XMurvelDeviceGUIComponent::XconvertLogoFile (folder.getChildFile ("small.png").getFullPathName(), message);
        EXPECT_FALSE (xbit (bitmap, 30, 46));
        EXPECT_FALSE (xbit (bitmap, 31, 45));
        EXPECT_TRUE (xbit (bitmap, 80, 65));
        EXPECT_FALSE (xbit (bitmap, 81, 65));
    }

    folder.deleteRecursively();
}

TEST_F (XFamilyBlockTest, HostileLogoFilesAreRefusedBeforeReadingOrDecoding)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("hv-logo-" + juce::Uuid().toString());
    folder.createDirectory();

    // Exactly 2 MiB passes the size check (it then fails as a picture); one byte more is refused by size.
    const auto exact = folder.getChildFile ("exact.bin");
    const auto over = folder.getChildFile ("over.bin");
    {
        juce::MemoryBlock block ((size_t) 2097152, true);
        exact.replaceWithData (block.getData(), block.getSize());
        block.append ("x", 1);
        over.replaceWithData (block.getData(), block.getSize());
    }

    // A small PNG that declares 30,000 x 30,000 pixels: refused from its header.
    const auto huge = folder.getChildFile ("huge.png");
    {
        juce::MemoryOutputStream out;
        const juce::uint8 header[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0 };
        out.write (header, sizeof (header));
        huge.replaceWithData (out.getData(), out.getDataSize());
    }

    struct Row { juce::String path; juce::String message; };
    const Row rows[] =
    {
        { over.getFullPathName(), "Image File larger than 2M image size limit, size =2097153" },
        { exact.getFullPathName(), "Image File cannot be read as a picture: " + exact.getFullPathName() },
        { huge.getFullPathName(), "Image larger than max allow size : 112 X 112" },
        { folder.getFullPathName(), "Image File Not Found:" + folder.getFullPathName() },
        { folder.getChildFile ("missing.png").getFullPathName(), "Image File Not Found:" + folder.getChildFile ("missing.png").getFullPathName() },
        { "relative.png", "Image File Not Found:relative.png" },
        { "", "Image File Not Found:" },
    };

    for (auto& row : rows)
    {
        juce::String message;
        EXPECT_TRUE (XMurvelDeviceGUIComponent::XconvertLogoFile (row.path, message).isEmpty()) << row.path;
        EXPECT_EQ (message, row.message);
    }

    // The refusal of a file that is no picture is a row of the message table.
    {
        const XLanguageScope german (XLanguageScope::german);
        juce::String message;
        EXPECT_TRUE (XMurvelDeviceGUIComponent::XconvertLogoFile (exact.getFullPathName(), message).isEmpty());
        EXPECT_EQ (message, "Die Bilddatei kann nicht als Bild gelesen werden: " + exact.getFullPathName());
    }

    folder.deleteRecursively();
}

TEST_F (XFamilyBlockTest, TheLogoPropertyStoresClearsOrRefusesAndLeavesTheOldLogo)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("hv-logo-" + juce::Uuid().toString());
    folder.createDirectory();
    const auto good = xwritePNG (folder.getChildFile ("good.png"), 50, 20, 0);
    const auto bad = folder.getChildFile ("bad.png");
    bad.replaceWithText ("not a picture");

    auto* murvel = xadd<XMurvelDevice> (701052);
    auto view = xblockFor<XMurvelDeviceGUIComponent> (murvel);

    // An empty text over an empty path counts as a missing file.
    juce::var value ("");
    EXPECT_FALSE (view->XupdatePropertyAttributes (QueltaPropertyIDLogo, value));
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "Image File Not Found:" }));

    value = good.getFullPathName();
    EXPECT_TRUE (view->XupdatePropertyAttributes (QueltaPropertyIDLogo, value));
    EXPECT_EQ (murvel->logoName, good.getFullPathName());
    EXPECT_EQ (murvel->logoData.getSize(), 1568u);
    const auto stored = murvel->logoData;

    // An undecodable file is refused, the stored logo stays.
    value = bad.getFullPathName();
    EXPECT_FALSE (view->XupdatePropertyAttributes (QueltaPropertyIDLogo, value));
    EXPECT_EQ (murvel->logoData, stored);
    EXPECT_EQ (murvel->logoName, good.getFullPathName());

    value = "";
    EXPECT_TRUE (view->XupdatePropertyAttributes (QueltaPropertyIDLogo, value));
    EXPECT_TRUE (murvel->logoData.isEmpty());
    EXPECT_TRUE (murvel->logoName.isEmpty());

    folder.deleteRecursively();
}

TEST_F (XFamilyBlockTest, TheLogoIsDrawnAtScaleOneInsideItsArea)
{
    auto* murvel = xadd<XMurvelDevice> (701052);
    murvel->logoData = juce::MemoryBlock ((size_t) 1568, false);
    murvel->logoData.fillWith (0xff);

    struct Row { int width; int firstBlack; int lastBlack; };
    const Row rows[] = { { 120, 15, 104 }, { 200, 44, 155 } };

    for (auto& row : rows)
    {
        auto view = xblockFor<XMurvelDeviceGUIComponent> (murvel, row.width, 200);
        view->moveResizeInProgress = true;   // no mapping lines over the logo
        juce::Image image (juce::Image::RGB, row.width, 200, true);
        {
            juce::Graphics g (image);
            view->paint (g);
        }

        const auto y = 25;     // a logo row above the point rows and their labels
        EXPECT_EQ (image.getPixelAt (row.firstBlack, y), juce::Colours::black) << row.width;
        EXPECT_EQ (image.getPixelAt (row.lastBlack, y), juce::Colours::black) << row.width;
        EXPECT_NE (image.getPixelAt (row.lastBlack + 1, y), juce::Colours::black) << row.width;
        EXPECT_NE (image.getPixelAt (row.firstBlack - 1, y), juce::Colours::black) << row.width;
    }
}

//==============================================================================
TEST_F (XFamilyBlockTest, TheMurvelMenuListsEverySeriesModelAndToggles)
{
    XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
        R"(<DEFINITION ID="701053" NAME="WALL" MASTER_IO_CARD="CARD_3RD_MASTER" CONF_MAP="TRUE" SERIES_MODEL="W-1 W-1"/>)");
    auto* murvel = xadd<XMurvelDevice> (701053);
    xphysical (0x71, "W-1");
    auto view = xblockFor<XMurvelDeviceGUIComponent> (murvel);

    auto entries = XmenuEntriesOf (*view);
    EXPECT_EQ (xfind (entries, 1000001)->path, "Map Physical Device ... / Phys-113 (W-1) <>");
    EXPECT_EQ (xfind (entries, 1000002)->path, "Map Physical Device ... / Phys-113 (W-1) <>") << "a name listed twice lists its devices twice";

    view->XperformPopupAction (1000002);
    EXPECT_EQ (murvel->mappedDeviceID, 0x71);
    XmenuEntriesOf (*view);
    view->XperformPopupAction (1000001);
    EXPECT_EQ (murvel->mappedDeviceID, 0);
}

TEST_F (XFamilyBlockTest, TheMarvessaMenuTicksOnlyAnAttachedDeviceAndSkipsDepartedPositions)
{
    auto* device = xadd<XScriptedDSPDevice> (701050);
    xphysical (0x81, "VD-1");
    xphysical (0x83, "VD-1");
    auto view = xblockFor<XMarvessaDSPDeviceGUIComponent> (device);

    // A mapped ID whose device is not attached: no tick, and choosing it maps again.
    device->mappedDeviceID = 0x81;
    device->mappedPhysicalDevice = nullptr;
    auto entries = XmenuEntriesOf (*view);
    EXPECT_FALSE (xfind (entries, 1000001)->ticked);
    view->XperformPopupAction (1000001);
    EXPECT_EQ (device->mappedDeviceID, 0x81);
    EXPECT_NE (device->mappedPhysicalDevice, nullptr);
    EXPECT_TRUE (xticks (XmenuEntriesOf (*view), 1000001));
    view->XperformPopupAction (1000001);
    EXPECT_EQ (device->mappedDeviceID, 0);
    EXPECT_FALSE (xticks (XmenuEntriesOf (*view), 1000001));

    // No device of the model: only the disabled entry.
    XPhysicalDeviceManager::XgetInstance().XclearDevices();
    entries = XmenuEntriesOf (*view);
    EXPECT_EQ (XmenuPaths (entries)[0], "Map Physical Device ... / No Device Available.");
    EXPECT_FALSE (entries[0].enabled);

    for (int id : { 1001, 1000000, 1000005 })
        view->XperformPopupAction (id);

    EXPECT_EQ (device->mappedDeviceID, 0);
}

//==============================================================================
TEST_F (XFamilyBlockTest, CreateNewPresetOpensTheDialogForTheDevicesNumbersAndItsNewPresetTakesTheValues)
{
    struct Shown { juce::Component* content; juce::String title; bool resizable, escape; int type; };
    juce::Array<Shown> shown;
    XModalDialog::XsetPresenter ([&] (juce::Component* content, const juce::String& title, bool resizable, bool escape, int type)
                                 { shown.add ({ content, title, resizable, escape, type }); });

    struct Row { int definition; unsigned int count; };
    const Row rows[] = { { 701050, 70 }, { 701051, 200 } };

    for (auto& row : rows)
    {
        shown.clear();
        listener.calls.clear();
        auto* device = xadd<XScriptedDSPDevice> (row.definition);
        auto view = xblockFor<XVirentolDeviceGUIComponent> (device);

        view->XperformPopupAction (XVirentolDeviceGUIComponent::C_newPresetItemID);
        ASSERT_EQ (shown.size(), 1) << row.definition;
        auto* dialog = XZuvovazNewPresetDialog::XgetInstance();
        EXPECT_EQ (shown[0].content, dialog);
        EXPECT_EQ (shown[0].title, "Create New Preset");
        EXPECT_TRUE (shown[0].resizable);
        EXPECT_TRUE (shown[0].escape);
        EXPECT_EQ (shown[0].type, 1);
        EXPECT_EQ (dialog->presetCount, row.count);
        EXPECT_EQ (dialog->presetContainer, project->XgetPresetContainer());
        EXPECT_EQ (dialog->headingText, "Create a New Preset for the Project");

        // The number of the preset just made receives the device's current values.
        XModalDialog::XdialogExitCallback (4, 1);
        EXPECT_EQ (listener.calls, juce::StringArray ({ "copyPreset 4" }));
        EXPECT_FALSE (XModalDialog::C_callbackListener.contains (view.get()));

        // Cancelled: nothing copied.
        view->XperformPopupAction (XVirentolDeviceGUIComponent::C_newPresetItemID);
        XModalDialog::XdialogExitCallback (-1, 1);
        EXPECT_EQ (listener.calls.size(), 1);
    }

    // Outside a project there is no preset container to offer numbers from.
    std::unique_ptr<XScriptedDSPDevice> loose (XmakeDevice<XScriptedDSPDevice> (701051));
    shown.clear();
    xblockFor<XVirentolDeviceGUIComponent> (loose.get())->XperformPopupAction (XVirentolDeviceGUIComponent::C_newPresetItemID);
    EXPECT_TRUE (shown.isEmpty());
}

TEST_F (XFamilyBlockTest, AFixedArchitectureDeviceImportsASignedDesignAndRefusesAnUnsignedOrMissingOne)
{
    const auto folder = XmakeScratchFolder ("fixed-design-import");
    const juce::String layout ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HEADER FILE_HASH=\"%\" XML_TYPE=\"1\"/>\n<SCHEMATIC/>\n");
    const auto hash = juce::MD5 (layout.replace ("%", XUtility::C_signatureEmptyHash).toUTF8()).toHexString();
    const auto signedFile = folder.getChildFile ("signed.sxml");
    const auto unsignedFile = folder.getChildFile ("unsigned.sxml");
    ASSERT_TRUE (signedFile.replaceWithText (layout.replace ("%", hash), false, false, nullptr));
    ASSERT_TRUE (unsignedFile.replaceWithText (layout.replace ("%", juce::String::repeatedString ("0", 32)), false, false, nullptr));
    ASSERT_TRUE (XUtility::XvalidateFileSignature (signedFile));

    struct Row { int definition; juce::File file; const char* box; int imports; };
    const Row rows[] =
    {
        { 701059, signedFile, "info: Successfully imported design to device.", 1 },
        { 701059, unsignedFile, "Selected application design does not have proper signature.\nIt cannot be imported into non Drag & Drop devices.", 0 },
        { 701059, folder.getChildFile ("missing.sxml"), "Cannot access the selected file. Please retry.", 0 },
        // A drag-and-drop device takes any design file; its import judges it.
        { 701051, unsignedFile, "info: Successfully imported design to device.", 1 },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.file.getFileName() + " " + juce::String (row.definition));
        boxes.shown.clear();
        auto* device = xadd<XScriptedDSPDevice> (row.definition);
        device->scriptImport = true;
        ASSERT_EQ (device->XisDeviceFixedArchitecture(), row.definition == 701059);
        auto view = xblockFor<XVirentolDeviceGUIComponent> (device);
        XScriptedFileChooser chooser;
        chooser.answer = row.file;

        view->XperformPopupAction (XVirentolDeviceGUIComponent::C_importFromFileItemID);
        ASSERT_EQ (boxes.shown.size(), 2);
        EXPECT_TRUE (boxes.shown[1].startsWith (row.box)) << boxes.shown[1];
        EXPECT_EQ (device->imported.size(), row.imports);
    }

    folder.deleteRecursively();
}

TEST_F (XFamilyBlockTest, ImportFromPhysicalDeviceLoadsTheDesignTheProcessorReadBackThroughATemporaryFile)
{
    // The read-back design names the maker's modules: the shipped libraries, then the test's
    // Virentol-type processor.
    XDefinitionLibraryManager::XcleanupLibraries();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
    XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
        R"(<DEFINITION ID="701050" NAME="VIR_DSP" MASTER_IO_CARD="CARD_3RD_MASTER" DSP_D_TYPE="0" PHYSICAL_MODEL="VD-1"/>)");
    XModalDialog::XsetPresenter ([] (juce::Component*, const juce::String&, bool, bool, int) {});
    const auto folder = XmakeScratchFolder ("import-from-physical");
    const auto previousFolder = XSystemSetting::C_Singleton.applicationDataFolder;
    XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();

    // A Virentol processor that read back the A0808 design, one parameter of module 5 named
    // by its netlist and that parameter's value in preset 3.
    constexpr juce::uint64 id = 0x0200AA000808ull;
    auto* identity = new XVirentolDeviceID();
    identity->deviceID = id;
    identity->name = "Hall DSP";
    identity->modelName = "VD-1";
    juce::ReferenceCountedObjectPtr<XVirentolDSPDeviceProxy> proxy (new XVirentolDSPDeviceProxy (identity));

    // The registry's device goes before its proxy, also when an assertion ends the test early.
    struct XCleanUp
    {
        ~XCleanUp()
        {
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XSystemSetting::C_Singleton.applicationDataFolder = previousFolder;
            folder.deleteRecursively();
        }

        juce::String previousFolder;
        juce::File folder;
    } cleanUp { previousFolder, folder };

    auto* physical = new XVirentolDSPPhysicalDevice (proxy.get());
    XPhysicalDeviceManager::XgetInstance().XaddDevice ((juce::int64) id, physical);
    proxy->XBaseProxy::XsetProxyOnlineStatus (true);

    auto* device = xadd<XScriptedDSPDevice> (701050);
    device->scriptImport = true;
    auto view = xblockFor<XVirentolDeviceGUIComponent> (device);
    const auto temporary = folder.getChildFile ("temp_" + juce::String (id) + "_Schematic.xml");

    const auto importChosen = [&]
    {
        boxes.shown.clear();
        listener.calls.clear();
        view->importCandidates = { (juce::int64) id };
        view->XperformPopupAction (XVirentolDeviceGUIComponent::C_importFromDeviceItemID);
        XAsyncUserSelectionDialog::XgetInstance()->selectedIndex = 0;
        XModalDialog::XdialogExitCallback (0, 2);
    };

    // Nothing read back yet: the export fails, said in an information box; no file is left.
    importChosen();
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "info: Error saving device design to file. Please retry." }));
    EXPECT_TRUE (device->imported.isEmpty());
    EXPECT_FALSE (temporary.exists());

    int size = 0;
    const auto* data = HVBinaryData::getNamedResource ("VIRENTOL_A0808_Schematic_xml", size);
    ASSERT_NE (data, nullptr);
    auto& image = proxy->XgetSchematicImage();
    std::memcpy (image.XcreateSchematicBuffer ((juce::uint32) size), data, (size_t) size);
    image.bufferSize = (juce::uint32) size;
    auto& netlist = proxy->XgetNetlistImage();
    netlist.XinitializeNetlistHeader (id, 1);
    netlist.moduleNumberSection[0] = 0;
    netlist.moduleNumberSection[1] = 5;
    netlist.modTypeSection[0] = 1;
    netlist.channelNumberSection[1] = 0;
    netlist.auxNumberSection[1] = 0;
    netlist.paramNumberSection[1] = 2;
    auto& presets = proxy->XgetPresetImage();
    ASSERT_TRUE (presets.XenablePreset (3, "P3", false));
    auto* block = const_cast<juce::MemoryBlock*> (presets.xgetBlock (3));
    ASSERT_NE (block, nullptr);
    if (const auto had = block->getSize(); had < XDSPVirentolPreset::C_blockSize)
    {
        block->setSize (XDSPVirentolPreset::C_blockSize, false);
        std::memset (static_cast<juce::uint8*> (block->getData()) + had, 0xFF, XDSPVirentolPreset::C_blockSize - had);
    }
    auto* bytes = static_cast<juce::uint8*> (block->getData());
    bytes[XDSPVirentolPreset::C_valueEnableOffset] = 0;
    const auto raw = juce::ByteOrder::swapIfLittleEndian ((juce::uint32) -12);
    std::memcpy (bytes + XDSPVirentolPreset::C_valueOffset, &raw, 4);

    // A stale file of the same name is replaced, and the file never outlives the action.
    ASSERT_TRUE (temporary.replaceWithText ("stale"));
    importChosen();
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "info: Succesfully loaded device design and preset from physical device." }));
    EXPECT_EQ (listener.calls, juce::StringArray ({ "destroyEditor" }));
    ASSERT_EQ (device->imported.size(), 1);
    EXPECT_EQ (device->importedFiles[0], temporary);
    EXPECT_FALSE (temporary.exists());

    XSchematicContainer reopened;
    const auto text = device->imported[0];
    ASSERT_TRUE (reopened.XloadContainerXMLFromDataBuffer ((unsigned char*) text.toRawUTF8(), (unsigned int) text.getNumBytesAsUTF8()));
    auto* module = reopened.XfindModule (5);
    ASSERT_NE (module, nullptr);
    ASSERT_NE (module->XgetPreset (3), nullptr);
    const int key = XModuleValue::XpackKey (1, 0, 0, 2);
    ASSERT_TRUE (module->XgetPreset (3)->XhasKey (key));
    EXPECT_EQ ((int) module->XgetPreset (3)->XgetValue (key)->value, -12);

    // The model refusing the design: its own words, and still no file left.
    device->importError = "The design does not fit.";
    importChosen();
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "The design does not fit." }));
    EXPECT_FALSE (temporary.exists());

}

TEST_F (XFamilyBlockTest, ExportUniversalControlPanelWritesTheChosenFileOrSaysItFailed)
{
    const auto folder = XmakeScratchFolder ("universal-panel-export");
    const auto previousFolder = XSystemSetting::C_Singleton.applicationDataFolder;
    XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
    XSystemSetting::C_Singleton.SUPER_USER = true;
    auto* control = xadd<XDevoziControlDevice> (701052);
    auto view = xblockFor<XDevoziControlDeviceGUIComponent> (control);
    XScriptedFileChooser chooser;

    // Cancelled: nothing written, nothing said.
    view->XperformPopupAction (XDevoziControlDeviceGUIComponent::C_exportItemID);
    EXPECT_EQ (chooser.asked, juce::StringArray ({ "Please select the file to save design to.|*.xml|save" }));
    EXPECT_TRUE (boxes.shown.isEmpty());

    const auto target = folder.getChildFile ("Panel.xml");
    chooser.answer = target;
    view->XperformPopupAction (XDevoziControlDeviceGUIComponent::C_exportItemID);
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "info: Successfully saved device design to file" }));
    auto written = juce::XmlDocument::parse (target);
    ASSERT_NE (written, nullptr) << target.loadFileAsString();
    EXPECT_EQ (written->getTagName(), "QUELTA");
    EXPECT_NE (written->getChildByName ("QUELTA_HEADER"), nullptr) << "written with the system's file frame";

    // A file that cannot be written: the failure is said, not success.
    boxes.shown.clear();
    chooser.answer = folder.getChildFile ("no-such-folder").getChildFile ("Panel.xml");
    view->XperformPopupAction (XDevoziControlDeviceGUIComponent::C_exportItemID);
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "Error saving device design to file. Please retry." }));

    view.reset();
    XSystemSetting::C_Singleton.applicationDataFolder = previousFolder;
    folder.deleteRecursively();
}

//==============================================================================
// A Virentol processor of the shipped catalogue: its 3rd-party configurations cleared from the
// block, its design exported to a file that another processor reads back.

namespace
{
    class XVirentolProcessorBlockTest : public XFamilyBlockTest
    {
    protected:
        void SetUp() override
        {
            XFamilyBlockTest::SetUp();
            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
        }

        /** An A0808 processor (DSP type 0) in the project, with its template schematic. */
        XVirentolDSPDevice* xprocessor (const juce::String& name)
        {
            auto* device = dynamic_cast<XVirentolDSPDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) 700001, project.get(), nullptr));

            if (device == nullptr)
            {
                ADD_FAILURE() << "no A0808 processor in the catalogue";
                return nullptr;
            }

            EXPECT_TRUE (device->XcreateDefaultChild());
            project->XaddChild (device);
            device->XsetName (name);
            return device;
        }

        /** A gain module with the given name, added to the processor's schematic. */
        XDSPCompilableComponent* xgain (XVirentolDSPDevice& device, const juce::String& name)
        {
            auto* schematic = device.XgetSchematic();
            auto* gain = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 5, schematic, nullptr));

            if (gain == nullptr)
            {
                ADD_FAILURE() << "no gain module in the catalogue";
                return nullptr;
            }

            gain->XreConstructIOPointsFromDefinition();
            schematic->XaddChild (gain);
            gain->XsetName (name);
            return gain;
        }

        /** Configures parameter 1 of a new gain module as a 3rd-party control of that name. */
        void xconfigure (XVirentolDSPDevice& device, const juce::String& moduleName, juce::String configName)
        {
            auto* gain = xgain (device, moduleName);
            ASSERT_NE (gain, nullptr);
            ASSERT_TRUE (device.Xset3rdPartyControlConfig (1, gain->componentID, configName)) << configName;
        }
    };
}

TEST_F (XVirentolProcessorBlockTest, RemoveAll3rdPartyConfigurationsEmptiesThisProcessorsListOnly)
{
    struct Row { int configs; const char* before; };
    const Row rows[] =
    {
        { 2, "Remove All 3rd Party Control Configuration - (2 Items)" },
        { 0, "Remove All 3rd Party Control Configuration" },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.configs);
        auto* device = xprocessor ("Hall");
        auto* neighbour = xprocessor ("Foyer");
        ASSERT_NE (device, nullptr);
        ASSERT_NE (neighbour, nullptr);

        for (int i = 0; i < row.configs; ++i)
            xconfigure (*device, "Gain " + juce::String (i), "Hall Level " + juce::String (i));

        xconfigure (*neighbour, "Gain", "Foyer Level");
        auto view = xblockFor<XVirentolDSPDeviceGUIComponent> (device);
        const auto before = XmenuEntriesOf (*view);
        auto* entry = xfind (before, XVirentolDeviceGUIComponent::C_remove3rdPartyItemID);
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->path, row.before);
        EXPECT_EQ (entry->enabled, row.configs > 0);

        view->XperformPopupAction (XVirentolDeviceGUIComponent::C_remove3rdPartyItemID);
        EXPECT_EQ (device->Xget3rdPartyControlConfigCount(), 0);
        EXPECT_FALSE (device->Xhas3rdPartyConfigDefined());

        for (auto* module : device->XgetSchematic()->XgetAllModules())
            EXPECT_TRUE (module->thirdPartyList == nullptr || module->thirdPartyList->XgetNumConfigs() == 0) << module->name;

        juce::String freed ("Hall Level 0");
        EXPECT_TRUE (device->Xcheck3rdPartyControlConfigName (freed)) << "the names are free again";

        // The other processor of the project keeps its configuration.
        EXPECT_EQ (neighbour->Xget3rdPartyControlConfigCount(), 1);
        EXPECT_TRUE (neighbour->Xhas3rdPartyConfigDefined());

        const auto after = XmenuEntriesOf (*view);
        entry = xfind (after, XVirentolDeviceGUIComponent::C_remove3rdPartyItemID);
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->path, "Remove All 3rd Party Control Configuration");
        EXPECT_FALSE (entry->enabled);
        EXPECT_TRUE (boxes.shown.isEmpty()) << boxes.shown.joinIntoString ("|");
    }
}

TEST_F (XVirentolProcessorBlockTest, ExportDeviceDesignWritesTheChosenFileThatAnotherProcessorReadsBack)
{
    const auto folder = XmakeScratchFolder ("virentol-design-export");
    const auto previousFolder = XSystemSetting::C_Singleton.lastUsedFolder;
    auto* device = xprocessor ("Hall");
    ASSERT_NE (device, nullptr);
    xconfigure (*device, "Hall Gain", "Hall Level");
    auto view = xblockFor<XVirentolDSPDeviceGUIComponent> (device);
    XScriptedFileChooser chooser;
    const auto target = folder.getChildFile ("hall.sxml");

    // Cancelled: nothing written, nothing said.
    view->XperformPopupAction (XVirentolDeviceGUIComponent::C_exportToFileItemID);
    EXPECT_EQ (chooser.asked, juce::StringArray ({ "Please select the file to save design to.|*.sxml|save" }));
    EXPECT_TRUE (boxes.shown.isEmpty());
    EXPECT_FALSE (target.exists());

    chooser.answer = target;
    view->XperformPopupAction (XVirentolDeviceGUIComponent::C_exportToFileItemID);
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "info: Successfully saved device design to file" }));
    ASSERT_TRUE (target.existsAsFile());
    EXPECT_EQ (XSystemSetting::C_Singleton.lastUsedFolder, folder) << "the chooser starts there next time";

    // Another processor of the same model takes the design with its module and configuration.
    auto* reader = xprocessor ("Reader");
    ASSERT_NE (reader, nullptr);
    juce::String message;
    ASSERT_TRUE (reader->XimportSchematic (target, message)) << message;
    juce::StringArray names;

    for (auto* module : reader->XgetSchematic()->XgetAllModules())
        names.add (module->name);

    EXPECT_TRUE (names.contains ("Hall Gain")) << names.joinIntoString ("|");
    EXPECT_EQ (reader->Xget3rdPartyControlConfigCount(), 1);
    juce::String taken ("Hall Level");
    EXPECT_FALSE (reader->Xcheck3rdPartyControlConfigName (taken));

    // A file that cannot be written: the failure is said, not success.
    boxes.shown.clear();
    chooser.answer = folder.getChildFile ("no-such-folder").getChildFile ("hall.sxml");
    view->XperformPopupAction (XVirentolDeviceGUIComponent::C_exportToFileItemID);
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "Error saving device design to file. Please retry." }));
    EXPECT_FALSE (chooser.answer.exists());

    view.reset();
    XSystemSetting::C_Singleton.lastUsedFolder = previousFolder;
    folder.deleteRecursively();
}
