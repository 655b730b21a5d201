#include "gui/controls/XGUIControlCTLTextEditorComponent.h"
#include "gui/support/XControlWidgetTestSupport.h"
#include "model/controls/text/XControlCTLTextEditorComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/support/XLogCapture.h"

using namespace HVTest;

namespace
{
    class XTextProxy : public XRecordingControlProxy
    {
    public:
        bool XupdateNetwork (juce::var& value, bool, int) override
        {
            sent.add (value.toString());
            return true;
        }

        juce::StringArray sent;
    };

    /** A script editor bound to an own parameter; online (value mode 1) its writes are recorded,
        offline they would need a module, so the model's value is what is checked. */
    struct XEditorRig
    {
        explicit XEditorRig (int valueMode)
        {
            rig.control.controlType = 1;
            rig.control.parameterDefinition = &definition;
            rig.control.valueMode = valueMode;
            rig.control.dspProxies.add (&proxy);
            rig.control.dspValue = juce::String();
            rig.view.reset();
            rig.xbuild (QueltaGUIOperatingModeControl);
            rig.view->setBounds (0, 0, 500, 300);
        }

        ~XEditorRig()   { rig.control.dspProxies.clear(); }

        XGUIControlCTLTextEditorComponent& xview()   { return *rig.view; }

        XParameterDefinition definition;
        XTextProxy proxy;
        XWidgetRig<XGUIControlCTLTextEditorComponent, XControlCTLTextEditorComponent> rig { 500, 300 };
    };
}

TEST (XGUIControlCTLTextEditor, OfflineEveryChangeWritesTheWholeTextAndSubmitStaysGrey)
{
    XLogCapture log ("script-offline");
    XEditorRig rig (0);
    rig.xview().document.insertText (0, "a");
    EXPECT_EQ (rig.rig.control.dspValue.toString(), "a");
    rig.xview().document.insertText (1, "b");
    EXPECT_EQ (rig.rig.control.dspValue.toString(), "ab");
    EXPECT_FALSE (rig.xview().submitButton.isEnabled());
    EXPECT_EQ (rig.xview().submitButton.findColour (juce::TextButton::buttonColourId), juce::Colours::lightgrey);
}

TEST (XGUIControlCTLTextEditor, OnlineEditsWaitForSubmitWhichTurnsPinkThenGrey)
{
    XEditorRig rig (1);
    auto& view = rig.xview();
    view.document.insertText (0, "print(1)");
    EXPECT_TRUE (rig.proxy.sent.isEmpty());
    EXPECT_TRUE (view.submitButton.isEnabled());
    EXPECT_EQ (view.submitButton.findColour (juce::TextButton::buttonColourId), juce::Colours::pink);

    view.buttonClicked (&view.submitButton);
    EXPECT_EQ (rig.proxy.sent, juce::StringArray ("print(1)"));
    EXPECT_FALSE (view.submitButton.isEnabled());
    EXPECT_EQ (view.submitButton.findColour (juce::TextButton::buttonColourId), juce::Colours::lightgrey);

    // A value from the device replaces pending edits.
    view.document.insertText (0, "x");
    rig.rig.control.dspValue = "from device";
    view.XcontrolComponentValueChangedHandler (&rig.rig.control);
    EXPECT_EQ (view.document.getAllContent(), "from device");
    EXPECT_FALSE (view.submitButton.isEnabled());
}

TEST (XGUIControlCTLTextEditor, CarriageReturnsAreEscapedInTheModelAndRestoredInTheEditor)
{
    XEditorRig rig (1);
    auto& view = rig.xview();
    view.document.replaceAllContent ("a\r\nb");
    view.buttonClicked (&view.submitButton);
    EXPECT_EQ (rig.proxy.sent[0], "a\\r\nb");

    rig.rig.control.dspValue = "x\\r\ny";
    view.XobtainDataFromModel();
    EXPECT_EQ (view.document.getAllContent(), "x\r\ny");
}

TEST (XGUIControlCTLTextEditor, SavedScriptsAreUtf8AndLoadBackTheSame)
{
    XLogCapture log ("script-files");
    XEditorRig rig (1);
    auto& view = rig.xview();
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    const auto file = folder.getChildFile ("scripts/zone.lua");
    const auto text = juce::String::fromUTF8 ("-- Zone \xc3\xa9t\xc3\xa9 \xe2\x82\xac\r\nprint(\"ok\")\n");

    view.document.replaceAllContent (text);
    ASSERT_TRUE (view.XsaveScript (file));
    juce::MemoryBlock written;
    file.loadFileAsData (written);
    EXPECT_EQ (written.toString(), text);
    EXPECT_EQ (written.getSize(), text.getNumBytesAsUTF8());

    view.document.replaceAllContent ("other");
    ASSERT_TRUE (view.XloadScript (file));
    EXPECT_EQ (view.document.getAllContent(), text);
    EXPECT_TRUE (view.submitButton.isEnabled());   // online: loading waits for Submit

    // A folder in the way is not replaced.
    const auto blocked = folder.getChildFile ("blocked.lua");
    blocked.createDirectory();
    EXPECT_FALSE (view.XsaveScript (blocked));
    EXPECT_TRUE (blocked.isDirectory());
}

TEST (XGUIControlCTLTextEditor, EmptyMissingAndHostileScripts)
{
    XLogCapture log ("script-hostile");
    XEditorRig rig (1);
    auto& view = rig.xview();
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    view.document.replaceAllContent ("kept");

    EXPECT_FALSE (view.XloadScript (folder.getChildFile ("missing.lua")));
    folder.getChildFile ("empty.lua").create();
    EXPECT_FALSE (view.XloadScript (folder.getChildFile ("empty.lua")));
    EXPECT_EQ (view.document.getAllContent(), "kept");

    // 5 MB that are not UTF-8: read one character per byte, logged once, every byte kept.
    juce::MemoryBlock bytes;
    bytes.setSize (5 * 1000 * 1000);
    for (size_t i = 0; i < bytes.getSize(); ++i)
        static_cast<juce::uint8*> (bytes.getData())[i] = (juce::uint8) (i % 80 == 79 ? '\n' : (i % 2 == 0 ? 0xe9 : 'a'));
    const auto hostile = folder.getChildFile ("latin.lua");
    hostile.replaceWithData (bytes.getData(), bytes.getSize());

    ASSERT_TRUE (view.XloadScript (hostile));
    ASSERT_TRUE (view.XloadScript (hostile));
    EXPECT_EQ (view.document.getAllContent().length(), 5 * 1000 * 1000);
    EXPECT_EQ (view.document.getAllContent().substring (0, 4), juce::String::fromUTF8 ("\xc3\xa9" "a" "\xc3\xa9" "a"));
    EXPECT_EQ (log.Xcount ("Script is not UTF-8, read as Latin-1"), 1);
}

TEST (XGUIControlCTLTextEditor, AnInoperableEditorPlacesNoButtonsAndFillsTheWidget)
{
    XEditorRig rig (1);
    rig.rig.control.nonControllable = true;
    rig.rig.control.loadFromFile = false;
    rig.rig.view->XobtainDataFromModel();
    rig.rig.view->resized();
    auto& view = rig.xview();
    EXPECT_FALSE (view.codeEditor->isEnabled());
    EXPECT_FALSE (view.submitButton.isVisible());
    EXPECT_FALSE (view.loadButton.isVisible());
    EXPECT_EQ (view.codeEditor->getBounds(), juce::Rectangle<int> (2, 2, 496, 295));

    XEditorRig editable (1);
    editable.rig.view->resized();
    EXPECT_EQ (editable.xview().codeEditor->getBounds(), juce::Rectangle<int> (2, 37, 496, 261));
    EXPECT_EQ (editable.xview().loadButton.getBounds(), juce::Rectangle<int> (140, 2, 130, 30));
}
