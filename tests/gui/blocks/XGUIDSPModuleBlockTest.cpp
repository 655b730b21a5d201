#include <gtest/gtest.h>

#include "foundation/XSystemSetting.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/dialogs/XModalDialog.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dsp/XGUIDSPModuleComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "gui/support/XRecordingGUIListener.h"
#include "gui/support/XTileTestSupport.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/support/XLogCapture.h"
#include "support/XScriptedFileChooser.h"
#include "network/XNetworkClassRegistry.h"

using namespace HVTest;

namespace
{
    constexpr int C_customFIR = 66;

    /** The editor's part: how many objects are selected and whether the module's editor is open. */
    struct XEditorListener : public XRecordingGUIListener
    {
        void XguiComponentParentSelectedComponentRequestHandler (juce::Array<XBaseObject*>& chosen) override
        {
            for (int i = 0; i < selectedCount; ++i)
                chosen.add (nullptr);
        }

        void XguiComponentCheckChildEditorOpenedHandler (XBaseObject* o, bool& opened) override
        {
            xrecord ("checkEditor", o);
            opened = editorOpen;
        }

        int selectedCount = 1;
        bool editorOpen = false;
    };

    juce::StringArray xmenu (juce::PopupMenu& menu, bool withSub = true)
    {
        juce::StringArray texts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
            {
                texts.add ("---");
                continue;
            }

            texts.add (juce::String (item.itemID) + " " + item.text + (item.isEnabled ? "" : " [off]") + (item.isTicked ? " [x]" : ""));

            if (withSub && item.subMenu != nullptr)
                for (auto& text : xmenu (*item.subMenu, false))
                    texts.add ("  " + text);
        }

        return texts;
    }

    class XDSPModuleBlockTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XinitializeApplication();
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
            const auto source = juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", {}))
                                    .getChildFile ("tests/gui/data/CanvasGallery.pjxml");
            ASSERT_TRUE (project->XloadProjectXML (source.getFullPathName())) << source.getFullPathName();
            presets = project->XgetPresetContainer();
            ASSERT_NE (presets, nullptr);
            XModalDialog::XsetPresenter ([] (juce::Component*, const juce::String&, bool, bool, int) {});
        }

        void TearDown() override
        {
            XModalDialog::XsetPresenter (nullptr);
            block.reset();
            project.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        /** A custom FIR module added to the schematic of the device family asked for, its block
            made by the factory and listened to. */
        void xmakeModule (bool virentol)
        {
            XSchematicContainer* schematic = nullptr;

            for (auto* child : project->XgetChildren())
            {
                if (auto* v = dynamic_cast<XVirentolDSPDevice*> (child); virentol && v != nullptr)
                    schematic = v->XgetSchematic();
                else if (auto* d = dynamic_cast<XDevoziDSPDevice*> (child); ! virentol && d != nullptr)
                    schematic = d->XgetSchematic();

                if (schematic != nullptr)
                    break;
            }

            ASSERT_NE (schematic, nullptr);
            module = dynamic_cast<XDSPModuleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) C_customFIR, schematic, nullptr));
            ASSERT_NE (module, nullptr);
            module->XreConstructIOPointsFromDefinition();
            schematic->XaddChild (module);

            block.reset (dynamic_cast<XGUIDSPModuleComponent*> (XBaseObject::XcreateObject (module->guiObjectID, nullptr, module)));
            ASSERT_NE (block, nullptr);
            block->XinstantiateGUIChildObject();
            block->XobtainDataFromModel();
            block->XaddGUIComponentListener (&listener);
        }

        juce::StringArray xmenuTexts()
        {
            juce::PopupMenu menu;
            EXPECT_TRUE (block->XpreparePopup (&menu));
            return xmenu (menu);
        }

        std::unique_ptr<XProjectContainer> project;
        XProjectPresetContainer* presets = nullptr;
        XDSPModuleComponent* module = nullptr;
        std::unique_ptr<XGUIDSPModuleComponent> block;
        XEditorListener listener;
        XScriptedMessageBoxes boxes;
    };
}

//==============================================================================
TEST_F (XDSPModuleBlockTest, TheMenuOffersTheProjectsNamedPresetsParametersAndFiles)
{
    xmakeModule (true);
    ASSERT_EQ (block->dspDeviceType, 0);
    // The gallery project names presets 1 "Morning" and 7 "Night".
    ASSERT_TRUE (presets->XaddProjectPresetData (0, "Dawn", false));
    ASSERT_TRUE (presets->XaddProjectPresetData (2, "Evening", false));
    // Beyond the 70 numbers of a Virentol DSP: never offered there.
    ASSERT_TRUE (presets->XaddProjectPresetData (75, "Late", false));
    ASSERT_TRUE (module->XsetCurrentValueToPreset (2));
    presets->lastOfflinePreset = 2;

    const auto texts = xmenuTexts().joinIntoString ("\n");
    // (The toolkit drops the menu's leading separator.)
    EXPECT_EQ (texts,
               "0 Save Module Values to Preset ...\n"
               "  200 (1) - Dawn\n"
               "  201 (2) - Morning\n"
               "  202 (3) - Evening [x]\n"
               "  207 (8) - Night\n"
               "  ---\n"
               "  401 Create New Preset ...\n"
               "80 Remove from Current Preset\n"
               "---\n"
               "81 Remove All 3rd Party Control Configuration [off]\n"
               "---\n"
               "82 Copy Parameters to Similar Module\n"
               "83 Paste Parameters from Similar Module [off]\n"
               "84 Reset Parameters to Default\n"
               "---\n"
               "85 Export module config parameters to file ...\n"
               "86 Import module config parameters from file ...\n"
               "---\n"
               "41 Copy\n"
               "40 Delete\n"
               "---\n"
               "42 Move to Top\n"
               "43 Move to Back");
}

TEST_F (XDSPModuleBlockTest, TheMenuFollowsSelectionCopyBufferCurrentPresetAndMode)
{
    xmakeModule (false);
    ASSERT_NE (block->dspDeviceType, 0);

    struct Row { const char* what; int selected; int lastOffline; bool copyFirst; bool control; const char* expect; const char* absent; };
    const Row rows[] =
    {
        { "two selected: 82 to 86 off",    2, 1000, false, false, "82 Copy Parameters to Similar Module [off]", "" },
        { "two selected: export off",      2, 1000, false, false, "85 Export module config parameters to file ... [off]", "" },
        { "no current preset",             1, 1000, false, false, "80 Remove from Current Preset [off]", "" },
        { "current preset not held",       1, 5,    false, false, "80 Remove from Current Preset [off]", "" },
        { "copied from itself: paste on",  1, 1000, true,  false, "83 Paste Parameters from Similar Module", "" },
        { "a Devozi DSP: no 3rd party",    1, 1000, false, false, "82 Copy Parameters to Similar Module", "81 Remove" },
        { "control mode: nothing",         1, 1000, false, true,  "", "---" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        listener.selectedCount = row.selected;
        presets->lastOfflinePreset = (juce::uint16) row.lastOffline;
        XCompilableComponent::C_globalModuleParamCopyBuffer.definitionName.clear();

        if (row.copyFirst)
            ASSERT_TRUE (module->XsetCurrentValueToParamCopyBuffer());

        block->XsetGUIOperatingMode (row.control ? QueltaGUIOperatingModeControl : QueltaGUIOperatingModeEdit, true);
        const auto texts = xmenuTexts();

        if (juce::String (row.expect).isNotEmpty())
            EXPECT_TRUE (texts.contains (row.expect)) << texts.joinIntoString ("\n");
        else
            EXPECT_TRUE (texts.isEmpty()) << texts.joinIntoString ("\n");

        if (juce::String (row.absent).isNotEmpty())
            for (auto& text : texts)
                EXPECT_FALSE (text.startsWith (row.absent)) << text;
    }

    // Another size of the same definition: paste stays off.
    listener.selectedCount = 1;
    block->XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, true);
    ASSERT_TRUE (module->XsetCurrentValueToParamCopyBuffer());
    XCompilableComponent::C_globalModuleParamCopyBuffer.numInGroups += 1;
    EXPECT_TRUE (xmenuTexts().contains ("83 Paste Parameters from Similar Module [off]"));
}

TEST_F (XDSPModuleBlockTest, PresetItemsAndTheNewPresetDialogAskTheEditorToCopyTheValues)
{
    xmakeModule (true);
    presets->lastOfflinePreset = 1000;

    block->XperformPopupAction (202);
    block->XperformPopupAction (80);
    presets->lastOfflinePreset = 4;
    block->XperformPopupAction (80);
    EXPECT_EQ (listener.calls.joinIntoString (","), "copyPreset 2,removePreset 4");
    listener.calls.clear();

    // The dialog's new preset 5: its values; another dialog's result is not this block's and
    // leaves it waiting; a cancelled dialog copies nothing.
    block->XperformPopupAction (401);
    EXPECT_TRUE (block->awaitingNewPreset);
    XModalDialog::XdialogExitCallback (5, 3);
    EXPECT_TRUE (listener.calls.isEmpty());
    EXPECT_TRUE (XModalDialog::C_callbackListener.contains (block.get()));
    XModalDialog::XdialogExitCallback (5, 1);
    EXPECT_EQ (listener.calls.joinIntoString (","), "copyPreset 5");
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (block.get()));

    listener.calls.clear();
    block->XperformPopupAction (401);
    XModalDialog::XdialogExitCallback (-1, 1);
    EXPECT_TRUE (listener.calls.isEmpty());

    // A block that goes while the dialog is open leaves the list.
    block->XperformPopupAction (401);
    block.reset();
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (nullptr));
    EXPECT_EQ (XModalDialog::C_callbackListener.size(), 0);
}

TEST_F (XDSPModuleBlockTest, ValuesExportToAFileAndImportBackClosingTheEditorFirst)
{
    xmakeModule (true);
    XScriptedFileChooser chooser;
    auto folder = juce::File::createTempFile ("module-values");
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("fir.dspxml");

    // Cancel writes nothing.
    block->XperformPopupAction (85);
    EXPECT_FALSE (target.exists());
    EXPECT_EQ (chooser.asked.joinIntoString (","), "Please select the DSP module parameter file|*.dspxml|save");

    chooser.answer = target;
    target.replaceWithText ("old");
    block->XperformPopupAction (85);
    EXPECT_TRUE (target.loadFileAsString().contains ("DSP_DEF_NAME=\"CUSTFIR0\""));
    // The file existed: replacing it was asked first (and agreed to).
    EXPECT_EQ (boxes.messages.joinIntoString (","), "There's already a file called: " + target.getFullPathName()
                                                        + "\n\nAre you sure you want to overwrite it?,"
                                                          "Successfully exported DSP module parameters to fir.dspxml");

    boxes.messages.clear();
    block->XperformPopupAction (86);
    EXPECT_EQ (listener.calls.joinIntoString (","), "destroyEditor");
    EXPECT_EQ (boxes.messages.joinIntoString (","), "Successfully imported DSP module parameters from file.");

    // A file the module refuses: its own message, as a warning.
    boxes.messages.clear();
    target.replaceWithText ("<QUELTA/>");
    block->XperformPopupAction (86);
    ASSERT_EQ (boxes.messages.size(), 1);
    EXPECT_FALSE (boxes.messages[0].startsWith ("Successfully"));
    folder.deleteRecursively();
}

TEST_F (XDSPModuleBlockTest, CoefficientsLoadForTheTapSettingAndBadFilesChangeNothing)
{
    xmakeModule (true);
    XLogCapture log ("fir-coefficients");
    XScriptedFileChooser chooser;
    auto folder = juce::File::createTempFile ("coefficients");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("taps.txt");
    file.replaceWithText ("0.5, 0.25, 0.125, 0.0625, 0.03125, 0, 0, 0, 0, 0.1");
    chooser.answer = file;

    struct Row { int bands; int count; };
    const Row rows[] = { { 1, 128 }, { 3, 384 }, { 8, 2048 }, { 12, 4096 } };

    for (const auto& row : rows)
    {
        boxes.messages.clear();
        module->bandCount = row.bands;
        juce::var property;
        EXPECT_TRUE (block->XupdatePropertyAttributes ((QueltaPropertyID) 181, property));
        ASSERT_EQ (boxes.messages.size(), 2) << row.bands;
        EXPECT_TRUE (boxes.messages[0].startsWith ("To reload the coefficient for the FIR filter with max " + juce::String (row.count) + "\n"))
            << boxes.messages[0];
        EXPECT_EQ (boxes.messages[1], "Imported coefficient data to FIR Filter. Number of Taps imported : 10");
    }

    juce::var stored;
    ASSERT_TRUE (module->XgetCurrentValue (0, 0xFF, 0, 6, stored));
    ASSERT_NE (stored.getBinaryData(), nullptr);
    EXPECT_EQ (stored.getBinaryData()->getSize(), (size_t) 40);

    // More numbers than the setting takes: refused with the loader's message.
    module->bandCount = 1;
    juce::String many;

    for (int i = 0; i < 200; ++i)
        many << "0.01,";

    file.replaceWithText (many);
    boxes.messages.clear();
    juce::var property;
    block->XupdatePropertyAttributes ((QueltaPropertyID) 181, property);
    ASSERT_EQ (boxes.messages.size(), 2);
    EXPECT_FALSE (boxes.messages[1].startsWith ("Imported"));
    ASSERT_TRUE (module->XgetCurrentValue (0, 0xFF, 0, 6, stored));
    EXPECT_EQ (stored.getBinaryData()->getSize(), (size_t) 40) << "the refused file changed nothing";

    // A cancelled question asks for no file.
    boxes.answer = false;
    chooser.asked.clear();
    block->XupdatePropertyAttributes ((QueltaPropertyID) 181, property);
    EXPECT_TRUE (chooser.asked.isEmpty());

    // A tap setting outside 1 to 12 (a damaged file) asks nothing.
    boxes.answer = true;
    boxes.messages.clear();
    module->bandCount = 13;
    block->XupdatePropertyAttributes ((QueltaPropertyID) 181, property);
    EXPECT_TRUE (boxes.messages.isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("XGUIDSPModuleComponent::XloadCoefficients: no FIR tap setting 13"));
    folder.deleteRecursively();
}

TEST_F (XDSPModuleBlockTest, ADimensionChangeReopensAnOpenEditor)
{
    xmakeModule (true);

    struct Row { int property; bool open; const char* calls; };
    const Row rows[] =
    {
        { 10, false, "checkEditor" },
        { 10, true,  "checkEditor,doubleClick" },
        { 11, true,  "checkEditor,doubleClick" },
    };

    for (const auto& row : rows)
    {
        listener.calls.clear();
        listener.editorOpen = row.open;
        juce::var value (module->numInPoints);
        ASSERT_TRUE (block->XupdatePropertyAttributes ((QueltaPropertyID) row.property, value)) << row.property;
        EXPECT_EQ (listener.calls.joinIntoString (","), row.calls) << row.property;
    }

    juce::var nothing;
    EXPECT_FALSE (block->XupdatePropertyAttributes ((QueltaPropertyID) 9999, nothing));
}

// "Remove All 3rd Party Control Configuration" goes through the project: the device frees the
// names and lowers its count (so they can be used again), and the project's listeners (the 3rd
// party table) hear of it.
TEST_F (XDSPModuleBlockTest, RemovingAllBindingsFreesTheDevicesNamesAndTellsTheProject)
{
    xmakeModule (true);
    XVirentolDSPDevice* device = nullptr;

    for (auto* child : project->XgetChildren())
        if (auto* v = dynamic_cast<XVirentolDSPDevice*> (child); v != nullptr && device == nullptr)
            device = v;

    ASSERT_NE (device, nullptr);
    ASSERT_TRUE (device->XgetSchematic()->XgetChildren().contains (module));

    struct Table : public XProject3rdPartyConfigListener
    {
        void X3rdPartyConfigModified() override   { ++changes; }
        int changes = 0;
    } table;

    project->XaddProject3rdPartyConfigListener (&table);
    const auto before = device->Xget3rdPartyControlConfigCount();
    juce::String volume ("Lobby Volume"), mute ("Lobby Mute");
    ASSERT_TRUE (project->XpropagateParentSet3rdPartyControlConfigRequest (0x0100, device->componentID, module->componentID, volume));
    ASSERT_TRUE (project->XpropagateParentSet3rdPartyControlConfigRequest (0x0200, device->componentID, module->componentID, mute));
    ASSERT_EQ (device->Xget3rdPartyControlConfigCount(), before + 2);
    EXPECT_TRUE (xmenuTexts().contains ("81 Remove All 3rd Party Control Configuration - (2 Items)"));
    table.changes = 0;
    project->XpropagateChildModifiedState (false);   // as after a save
    ASSERT_FALSE (module->modified);

    block->XperformPopupAction (81);

    EXPECT_EQ (module->thirdPartyList->XgetNumConfigs(), 0);
    EXPECT_EQ (device->Xget3rdPartyControlConfigCount(), before);
    EXPECT_TRUE (device->Xcheck3rdPartyControlConfigName (volume)) << "the name is still taken";
    EXPECT_TRUE (device->Xcheck3rdPartyControlConfigName (mute));
    EXPECT_EQ (table.changes, 1);
    EXPECT_TRUE (project->modified);
    project->XremoveProject3rdPartyConfigListener (&table);
}

TEST_F (XDSPModuleBlockTest, TheBodyFollowsValidityAndTheRedMarkerShowsOnlyWhileHighlightedInEditMode)
{
    xmakeModule (true);
    block->setSize (120, 60);

    struct Row { const char* what; bool valid; bool highlighted; bool control; bool fixed; bool red; };
    const Row rows[] =
    {
        { "valid",                          true,  false, false, false, false },
        { "invalid",                        false, false, false, false, false },
        { "highlighted in edit mode",       true,  true,  false, false, true },
        { "highlighted in control mode",    true,  true,  true,  false, false },
        { "invalid with a fixed colour",    false, false, false, true,  false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        module->valid = row.valid;
        block->thirdPartyControlHighlighted = row.highlighted;
        block->XsetGUIOperatingMode (row.control ? QueltaGUIOperatingModeControl : QueltaGUIOperatingModeEdit, true);
        block->fixedColour = row.fixed;
        block->baseColour = juce::Colours::orange;

        juce::Image image (juce::Image::ARGB, block->getWidth(), block->getHeight(), true);
        {
            juce::Graphics g (image);
            block->paint (g);
        }

        const auto expected = row.fixed ? juce::Colours::orange
                            : row.valid ? XGUIConstant::C_dspModuleDefaultBaseColour : XGUIConstant::C_dspModuleDisabledBaseColour;
        EXPECT_EQ (block->baseColour, expected) << block->baseColour.toDisplayString (true);
        EXPECT_EQ (image.getPixelAt (6, 6) == juce::Colours::red, row.red) << image.getPixelAt (6, 6).toDisplayString (true);
    }

    EXPECT_NE (XGUIConstant::C_dspModuleDefaultBaseColour, XGUIConstant::C_dspModuleDisabledBaseColour);
}

TEST_F (XDSPModuleBlockTest, CopyPasteAndResetActOnTheModulesValuesAndRefusalsShowTheirBoxes)
{
    xmakeModule (true);
    const auto coefficients = [this]
    {
        juce::var value;
        EXPECT_TRUE (module->XgetCurrentValue (0, 0xFF, 0, 6, value));
        return value.getBinaryData() != nullptr ? (int) value.getBinaryData()->getSize() : -1;
    };
    const auto setCoefficients = [this] (int bytes)
    {
        juce::MemoryBlock block ((size_t) bytes, true);
        ASSERT_TRUE (module->XsetCurrentValue (0, 0xFF, 0, 6, juce::var (block)));
    };

    const int defaultSize = coefficients();
    setCoefficients (40);
    ASSERT_NE (defaultSize, 40);

    // 82 copies the module's values into the shared buffer.
    XCompilableComponent::C_globalModuleParamCopyBuffer.XclearValues();
    XCompilableComponent::C_globalModuleParamCopyBuffer.definitionName.clear();
    block->XperformPopupAction (82);
    EXPECT_EQ (XCompilableComponent::C_globalModuleParamCopyBuffer.definitionName, module->XgetDSPModuleDefinition()->name);

    // 83 puts them back after a change.
    setCoefficients (8);
    block->XperformPopupAction (83);
    EXPECT_EQ (coefficients(), 40);

    // 84 resets to the definition's defaults.
    block->XperformPopupAction (84);
    EXPECT_EQ (coefficients(), defaultSize);
    EXPECT_TRUE (boxes.messages.isEmpty()) << boxes.messages.joinIntoString ("\n");

    // A buffer from another module kind is refused with its box, and nothing changes.
    setCoefficients (8);
    XCompilableComponent::C_globalModuleParamCopyBuffer.definitionName = "Another module";
    block->XperformPopupAction (83);
    EXPECT_EQ (coefficients(), 8);
    EXPECT_EQ (boxes.messages.joinIntoString ("\n"), "Error trying to paste DSP module parameter value to module. Please try again.");
    EXPECT_EQ (boxes.boxKinds.joinIntoString ("\n"), juce::String ((int) juce::MessageBoxIconType::WarningIcon) + "|Warning Detected.");

    // A module without values cannot be copied: its box, and the buffer is left as it was.
    boxes.messages.clear();
    auto values = std::move (module->currentValues);
    block->XperformPopupAction (82);
    module->currentValues = std::move (values);
    EXPECT_EQ (XCompilableComponent::C_globalModuleParamCopyBuffer.definitionName, "Another module");
    EXPECT_EQ (boxes.messages.joinIntoString ("\n"), "Error copying DSP module parameter value. Please try again.");
    XCompilableComponent::C_globalModuleParamCopyBuffer.XclearValues();
    XCompilableComponent::C_globalModuleParamCopyBuffer.definitionName.clear();
}
