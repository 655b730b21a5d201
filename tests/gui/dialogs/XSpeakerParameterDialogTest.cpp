#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "foundation/dialogs/XFileChooser.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XSpeakerParameterDialog.h"
#include "model/controls/XControlTestSupport.h"
#include "model/controls/text/XControlCTLTextBoxComponent.h"
#include "model/support/XScriptedMessageBox.h"

#include <mutex>

using namespace HVTest;

namespace
{
    constexpr juce::uint64 C_device = 0x4b37;

    /** Answers the file chooser with one file and records the requests. */
    struct XPickedFile final : public XFileChooserPresenter
    {
        XPickedFile()            { previous = XFileChooser::XsetPresenter (this); }
        ~XPickedFile() override  { XFileChooser::XsetPresenter (previous); }

        bool XpresentFileChooser (const juce::String& title, const juce::File&, const juce::String& patterns, bool saving, juce::File& chosen) override
        {
            requests.add (title + " | " + patterns + (saving ? " save" : " open"));
            chosen = file;
            return file != juce::File();
        }

        juce::File file;
        juce::StringArray requests;
        XFileChooserPresenter* previous = nullptr;
    };

    class SpeakerParameterDialog : public XEmbeddedCatalogueFixture
    {
    protected:
        void SetUp() override
        {
            XEmbeddedCatalogueFixture::SetUp();
            XControlDSPProxy::C_needDSPProxyCleanup = false;
            XGUIConstant::XinitializeConstant();
            map = XControlDSPDataManager::XgetInstance();
            ASSERT_NE (map, nullptr);
            // This process's own folder: test processes run side by side.
            folder = HVTest::XmakeScratchFolder ("spa");
            ASSERT_TRUE (folder.isDirectory());
            XSpeakerParameterDialog::XsetMuteSenderFactory ([this] (juce::uint64 device) -> XSpeakerPresetImportJob::XMuteSender
            {
                return [this, device] (bool mute)
                {
                    const std::lock_guard<std::mutex> guard (lock);
                    mutes.add (juce::String::toHexString ((juce::int64) device) + (mute ? " 1" : " 0"));
                    return true;
                };
            });
        }

        void TearDown() override
        {
            XSpeakerParameterDialog::XdeleteInstance();
            XSpeakerParameterDialog::XsetMuteSenderFactory ({});
            folder.deleteRecursively();
            XEmbeddedCatalogueFixture::TearDown();
        }

        /** Clicks and lets the click arrive. */
        static void xclick (juce::Button& button)
        {
            button.triggerClick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        }

        /** Runs the message loop until the import has ended and told its result. */
        void xwaitForImport (XSpeakerParameterDialog& dialog, XScriptedMessageBox& boxes)
        {
            for (int i = 0; i < 500 && (dialog.XisImporting() || (boxes.notices.empty() && boxes.shown.empty())); ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        }

        XFakeProxyRegistry registry;
        XControlDSPData* map = nullptr;
        juce::File folder;
        std::mutex lock;
        juce::StringArray mutes;
    };
}

TEST_F (SpeakerParameterDialog, SaveModeListsEveryOutputWithALiveNameBoxAndATick)
{
    auto* dialog = XSpeakerParameterDialog::XgetInstance (C_device, map, 1);
    EXPECT_EQ (dialog->getWidth(), 650);
    EXPECT_EQ (dialog->getHeight(), 400);
    EXPECT_EQ (XSpeakerParameterDialog::XgetTitle (1), "Save Speaker Parameters");
    EXPECT_EQ (dialog->XgetSaveTicks().size(), 8);
    ASSERT_EQ (dialog->XgetNameControls().size(), 8);
    EXPECT_FALSE (dialog->XgetImportButton().isVisible());
    EXPECT_EQ (dialog->XgetApplyButton().getBounds(), juce::Rectangle<int> (510, 80, 100, 30));
    EXPECT_EQ (dialog->XgetSaveTicks()[7]->getBounds(), juce::Rectangle<int> (395, 340, 25, 30));

    auto* names = map->outputs.XfindBlock (QueltaProcessorDSPTypeSpeakerChannelName, 0);

    for (int n = 0; n < 8; ++n)
    {
        auto* box = dynamic_cast<XControlCTLTextBoxComponent*> (dialog->XgetNameControls()[n]);
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->valueType, 4);
        EXPECT_EQ (box->hexMode, 3);
        EXPECT_EQ (box->y, 60 + 40 * n);
        auto* id = dynamic_cast<XDSPQueltaParameterID*> (box->dspParameters.getFirst());
        ASSERT_NE (id, nullptr);
        auto item = *names->XgetItem (0, 0, n);
        item.deviceID = C_device;
        EXPECT_EQ (id->XgetControlString(), item.XgetParameterID()->XgetControlString());
    }

    // A typed name goes to the device through the channel's name parameter.
    auto* first = dialog->XgetNameControls()[0];
    first->XupdateNetworkDSPValue (juce::MemoryBlock ("Left", 4));
    auto item = *names->XgetItem (0, 0, 0);
    item.deviceID = C_device;
    auto id = item.XgetParameterID();
    auto* proxy = registry.Xget ((juce::int64) C_device, *id);
    ASSERT_NE (proxy, nullptr);
    ASSERT_FALSE (proxy->writes.empty());
    EXPECT_EQ (proxy->writes.back().value, juce::var (juce::MemoryBlock ("Left", 4)));

    // Rebuilt for import: no rows, the import buttons in their column.
    dialog = XSpeakerParameterDialog::XgetInstance (C_device, map, 0);
    EXPECT_TRUE (dialog->XgetNameControls().isEmpty());
    EXPECT_TRUE (dialog->XgetSaveTicks().isEmpty());
    EXPECT_TRUE (dialog->XgetImportButton().isVisible());
    EXPECT_EQ (dialog->XgetImportButton().getBounds(), juce::Rectangle<int> (470, 70, 100, 30));
    EXPECT_EQ (dialog->XgetExitButton().getBounds(), juce::Rectangle<int> (470, 170, 100, 30));
}

TEST_F (SpeakerParameterDialog, SavedTicksImportIntoTheChosenChannelWhileMuted)
{
    XPickedFile chooser;
    XScriptedMessageBox boxes;
    chooser.file = folder.getChildFile ("two.spa");

    // The device's names of channels 1 and 2 (a name parameter holds bytes).
    auto* names = map->outputs.XfindBlock (QueltaProcessorDSPTypeSpeakerChannelName, 0);

    for (int n = 0; n < 2; ++n)
        dynamic_cast<XFakeDSPProxy*> (names->XgetItem (0, 0, n)->XgetProxy (C_device))->value = juce::MemoryBlock ("Top", 3);

    auto* dialog = XSpeakerParameterDialog::XgetInstance (C_device, map, 1);
    dialog->XgetSaveTicks()[0]->setToggleState (true, juce::dontSendNotification);
    dialog->XgetSaveTicks()[1]->setToggleState (true, juce::dontSendNotification);
    xclick (dialog->XgetApplyButton());
    ASSERT_TRUE (chooser.file.existsAsFile());
    EXPECT_EQ (chooser.requests, juce::StringArray ({ "Please select a preset file to save to. | *.spa save" }));
    EXPECT_TRUE (boxes.shown.empty());

    dialog = XSpeakerParameterDialog::XgetInstance (C_device, map, 0);
    xclick (dialog->XgetImportButton());
    EXPECT_EQ (chooser.requests[1], "Please select a speaker preset file | *.spa open");
    ASSERT_EQ (dialog->XgetImportChoices().size(), 2);
    ASSERT_EQ (dialog->XgetImportLabels().size(), 4);
    EXPECT_EQ (dynamic_cast<juce::Label*> (dialog->XgetImportLabels()[3])->getText(), "Top");
    auto* choice = dialog->XgetImportChoices()[1];
    EXPECT_EQ (choice->getNumItems(), 8);
    EXPECT_EQ (choice->getItemText (7), "Channel 8");
    EXPECT_EQ (choice->getSelectedId(), 0);
    choice->setSelectedId (3, juce::dontSendNotification);   // the file's second channel to channel 3

    auto* gain = map->outputs.XfindBlock (QueltaProcessorDSPTypeGain, 1);
    auto item = *gain->XgetItem (0, 0, 2);
    item.deviceID = C_device;
    auto* target = dynamic_cast<XFakeDSPProxy*> (item.XgetProxy (C_device));
    ASSERT_NE (target, nullptr);
    target->value = 5;   // differs from the saved 0: written
    xclick (dialog->XgetApplyButton());
    EXPECT_FALSE (dialog->XgetApplyButton().isEnabled());
    EXPECT_FALSE (dialog->XgetExitButton().isEnabled());
    xwaitForImport (*dialog, boxes);

    EXPECT_TRUE (dialog->XgetApplyButton().isEnabled());
    EXPECT_TRUE (dialog->XgetExitButton().isEnabled());
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxes.notices[0].message, "Successfully imported speaker parameters.");
    EXPECT_EQ (mutes, juce::StringArray ({ "4b37 1", "4b37 0" }));
    ASSERT_FALSE (target->writes.empty());
    EXPECT_EQ (target->writes.back().value, juce::var (0));
}

TEST_F (SpeakerParameterDialog, AHostileFileIsRefusedAndAFailedSaveWarnsWithTheFileName)
{
    XPickedFile chooser;
    XScriptedMessageBox boxes;
    chooser.file = folder.getChildFile ("deep.spa");
    juce::MemoryOutputStream deep;
    deep << "<DEVOZI_CHANNEL_PRESET><IO MARK=\"1\">";

    for (int i = 0; i < 10000; ++i)
        deep << "<CHANNEL MARK=\"0\">";

    ASSERT_TRUE (chooser.file.replaceWithText (deep.toString()));
    auto* dialog = XSpeakerParameterDialog::XgetInstance (C_device, map, 0);
    xclick (dialog->XgetImportButton());
    EXPECT_TRUE (dialog->XgetImportChoices().isEmpty());
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, "Failed to import speaker parameters.");

    // A file with a bad value lists its row; Apply writes the rest, reports the failure, unmutes.
    chooser.file = folder.getChildFile ("bad.spa");
    ASSERT_TRUE (chooser.file.replaceWithText ("<DEVOZI_CHANNEL_PRESET><IO MARK=\"1\"><CHANNEL MARK=\"0\">"
                                              "<FUNCTION MARK=\"0\" INDEX=\"1\"><DSP_CONTROL V=\"zz\"/></FUNCTION>"
                                              "</CHANNEL></IO></DEVOZI_CHANNEL_PRESET>"));
    xclick (dialog->XgetImportButton());
    ASSERT_EQ (dialog->XgetImportChoices().size(), 1);
    dialog->XgetImportChoices()[0]->setSelectedId (1, juce::dontSendNotification);
    boxes.shown.clear();
    xclick (dialog->XgetApplyButton());
    xwaitForImport (*dialog, boxes);
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, "Failed to import speaker parameters.");
    EXPECT_EQ (mutes, juce::StringArray ({ "4b37 1", "4b37 0" }));

    // Saving into a folder that does not exist.
    chooser.file = folder.getChildFile ("missing").getChildFile ("out.spa");
    dialog = XSpeakerParameterDialog::XgetInstance (C_device, map, 1);
    boxes.shown.clear();
    xclick (dialog->XgetApplyButton());
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_TRUE (boxes.shown[0].message.contains ("out.spa"));
    EXPECT_FALSE (chooser.file.exists());
}
