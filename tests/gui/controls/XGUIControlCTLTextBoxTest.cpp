#include "gui/controls/XGUIControlCTLTextBoxComponent.h"
#include "gui/support/XControlWidgetTestSupport.h"
#include "model/controls/text/XControlCTLTextBoxComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/support/XScriptedMessageBox.h"

using namespace HVTest;

namespace
{
    /** A parameter proxy that keeps every value the control sends, as sent. */
    class XValueProxy : public XRecordingControlProxy
    {
    public:
        bool XupdateNetwork (juce::var& value, bool, int) override
        {
            sent.add (value);
            return true;
        }

        juce::Array<juce::var> sent;
    };

    /** A control-logic text box bound to an own parameter, online, its writes recorded. */
    struct XCTLRig
    {
        XCTLRig (int valueType, int hexMode = 0, int maxAscii = -1)
        {
            rig.control.valueType = valueType;
            rig.control.hexMode = hexMode;
            rig.control.maxAscii = maxAscii;
            rig.control.controlType = 1;
            rig.control.parameterDefinition = &definition;
            rig.control.valueMode = 1;
            rig.control.dspProxies.add (&proxy);
            rig.view.reset();
            rig.xbuild (QueltaGUIOperatingModeControl);
            rig.view->setBounds (0, 0, 120, 30);
        }

        ~XCTLRig()   { rig.control.dspProxies.clear(); }

        /** Types a text into the label as the editor would commit it. */
        void xtype (const juce::String& text)
        {
            rig.view->label.setText (text, juce::dontSendNotification);
            rig.view->labelTextChanged (&rig.view->label);
        }

        /** The value as it arrived from the device. */
        void xarrive (const juce::var& value)
        {
            rig.control.dspValue = value;
            rig.view->XcontrolComponentValueChangedHandler (&rig.control);
        }

        juce::String xshown() const { return rig.view->label.getText(); }

        XParameterDefinition definition;
        XValueProxy proxy;
        XScriptedMessageBox boxes;
        XWidgetRig<XGUIControlCTLTextBoxComponent, XControlCTLTextBoxComponent> rig { 120, 30 };
    };

    juce::MemoryBlock xbytes (std::initializer_list<int> values)
    {
        juce::MemoryBlock block;

        for (auto v : values)
        {
            const auto byte = (juce::uint8) v;
            block.append (&byte, 1);
        }

        return block;
    }

    juce::String xlastWarning (const XCTLRig& r)   { return r.boxes.shown.empty() ? juce::String() : r.boxes.shown.back().message; }
}

TEST (XGUIControlCTLTextBox, TypedAsciiIsLimitedByCharactersNotBytes)
{
    XCTLRig rig (0, 0, 32);
    rig.xtype (juce::String::repeatedString ("a", 32));
    ASSERT_EQ (rig.proxy.sent.size(), 1);

    rig.xtype (juce::String::repeatedString ("b", 33));
    EXPECT_EQ (rig.proxy.sent.size(), 1);
    EXPECT_EQ (xlastWarning (rig), "Text cannot be longer than 32 Characters");
    EXPECT_EQ (rig.xshown(), juce::String::repeatedString ("a", 32));

    // 32 characters of two bytes each pass.
    rig.xtype (juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 32));
    EXPECT_EQ (rig.proxy.sent.size(), 2);

    XCTLRig unlimited (0, 0, 0);
    unlimited.xtype (juce::String::repeatedString ("c", 300));
    EXPECT_EQ (unlimited.proxy.sent.size(), 1);
}

TEST (XGUIControlCTLTextBox, NumbersIntegersAndPercentagesAreCheckedAndConverted)
{
    struct Case { int type; const char* typed; bool sent; double value; const char* warning; };
    const Case cases[] = {
        { 3, "12.38", true, 12.3, "" },
        { 3, "100", true, 100.0, "" },
        { 3, "100.05", false, 0, "Percentage value need to be within 0.0 and 100.0" },
        { 3, "-0.1", false, 0, "Percentage value need to be within 0.0 and 100.0" },
        { 3, "abc", false, 0, "" },
        { 2, "3.25 dB", true, 3.25, "" },
        { 2, "-.5", true, -0.5, "" },
        { 2, "volume", false, 0, "" },
        { 1, "42abc", true, 42, "" },
        { 1, "  -7", true, -7, "" },
        { 1, "abc", false, 0, "" },
        { 1, "99999999999", true, 2147483647, "" },
    };

    for (const auto& c : cases)
    {
        XCTLRig rig (c.type);
        rig.xarrive (c.type == 1 ? juce::var (5) : juce::var (5.5));
        const auto before = rig.xshown();
        rig.xtype (c.typed);

        ASSERT_EQ (rig.proxy.sent.size(), c.sent ? 1 : 0) << c.typed;
        EXPECT_EQ (xlastWarning (rig), c.warning) << c.typed;

        if (c.sent)
            EXPECT_DOUBLE_EQ ((double) rig.proxy.sent[0], c.value) << c.typed;
        else
            EXPECT_EQ (rig.xshown(), before) << c.typed;   // the text reverts
    }
}

TEST (XGUIControlCTLTextBox, IPAddressesAreCommittedAsTypedOrRefused)
{
    for (const char* bad : { "192.168.1.256", "10.0.1", "1.2.3.4.5" })
    {
        XCTLRig rig (5);
        rig.xtype (bad);
        EXPECT_EQ (rig.proxy.sent.size(), 0) << bad;
        EXPECT_EQ (xlastWarning (rig), "Invalid IP address.") << bad;
    }

    XCTLRig rig (5);
    rig.xtype ("192.168.1.10");
    ASSERT_EQ (rig.proxy.sent.size(), 1);
    EXPECT_EQ (rig.proxy.sent[0].toString(), "192.168.1.10");
}

TEST (XGUIControlCTLTextBox, ByteStreamsInHexDisplay)
{
    XCTLRig rig (4, 1);
    rig.xtype ("0a 1B ff");
    ASSERT_EQ (rig.proxy.sent.size(), 1);
    ASSERT_NE (rig.proxy.sent[0].getBinaryData(), nullptr);
    EXPECT_EQ (*rig.proxy.sent[0].getBinaryData(), xbytes ({ 0x0a, 0x1b, 0xff }));
    EXPECT_EQ (rig.xshown(), "0a 1b ff");

    // The same bytes again send nothing.
    rig.xtype ("0A 1b FF");
    EXPECT_EQ (rig.proxy.sent.size(), 1);

    rig.xtype ("abc");
    ASSERT_EQ (rig.proxy.sent.size(), 2);
    EXPECT_EQ (*rig.proxy.sent[1].getBinaryData(), xbytes ({ 0xab }));

    rig.xarrive (juce::var (juce::MemoryBlock()));
    EXPECT_EQ (rig.xshown(), "");
}

TEST (XGUIControlCTLTextBox, ByteStreamsInAsciiDisplayTurnToHexForNonAsciiBytes)
{
    XCTLRig rig (4, 2);
    EXPECT_FALSE (rig.rig.view->hexDisplay);
    EXPECT_TRUE (rig.rig.view->hexButton.isVisible());
    EXPECT_EQ (rig.rig.view->hexButton.getButtonText(), "ASCII");

    rig.xtype ("AB");
    ASSERT_EQ (rig.proxy.sent.size(), 1);
    EXPECT_EQ (*rig.proxy.sent[0].getBinaryData(), xbytes ({ 0x41, 0x42 }));
    EXPECT_EQ (rig.xshown(), "AB");

    rig.xarrive (juce::var (xbytes ({ 0x41, 0x0d })));
    EXPECT_EQ (rig.xshown(), "41 0d");
    EXPECT_TRUE (rig.rig.view->hexDisplay);

    rig.rig.view->buttonClicked (&rig.rig.view->hexButton);
    EXPECT_TRUE (rig.rig.view->hexDisplay);
    EXPECT_EQ (xlastWarning (rig), "Hex data contains non ASCII data, cannot switch to ASCII display mode.");

    rig.xarrive (juce::var (xbytes ({ 0x48, 0x69 })));
    rig.rig.view->buttonClicked (&rig.rig.view->hexButton);
    EXPECT_FALSE (rig.rig.view->hexDisplay);
    EXPECT_EQ (rig.xshown(), "Hi");
    EXPECT_EQ (rig.rig.view->hexButton.getButtonText(), "ASCII");
}

TEST (XGUIControlCTLTextBox, ModeThreeShowsDotsAndHidesTheButton)
{
    XCTLRig rig (4, 3, 32);
    EXPECT_FALSE (rig.rig.view->hexButton.isVisible());
    rig.xarrive (juce::var (xbytes ({ 0x41, 0x0a, 0x42 })));
    EXPECT_EQ (rig.xshown(), "A.B");
    rig.xarrive (juce::var (xbytes ({ 0x41, 0x42 })));
    EXPECT_EQ (rig.xshown(), "AB");
    EXPECT_EQ (rig.rig.view->label.getBounds(), juce::Rectangle<int> (0, 0, 120, 30));
}

TEST (XGUIControlCTLTextBox, ModelUpdatesRefuseWhatTheBindingCannotTake)
{
    XCTLRig rig (2);
    rig.rig.control.parameterDefinition = nullptr;
    rig.xtype ("3.5");
    rig.rig.control.parameterDefinition = &rig.definition;
    EXPECT_EQ (rig.proxy.sent.size(), 0);

    // Bytes need an own parameter; unchanged numbers send nothing.
    rig.xtype ("3.5");
    rig.xtype ("3.50");
    EXPECT_EQ (rig.proxy.sent.size(), 1);
    EXPECT_EQ (rig.rig.control.displayString, "3.5");
}

TEST (XGUIControlCTLTextBox, AnInoperableInstanceOpensNoEditorButShowsValues)
{
    XCTLRig rig (1);
    rig.rig.control.nonControllable = true;
    rig.rig.view->XobtainDataFromModel();
    EXPECT_FALSE (rig.rig.view->label.isEditableOnDoubleClick());
    rig.xarrive (juce::var (17));
    EXPECT_EQ (rig.xshown(), "17");
}
