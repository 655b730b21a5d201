#include <gtest/gtest.h>

#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/thirdparty/X3rdPartyRules.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyDialog.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyScreen.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyTestDialog.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/display/XControlLedComponent.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "network/proxy/XDSP3rdPartyTestProcessor.h"
#include "network/services/X3rdPartyService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/transport/XTCPClient.h"

#include "support/TestEnvironment.h"

#include <chrono>

#include <vector>

namespace
{
    class XRecordedBoxes : public XMessageBoxPresenter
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

    juce::String xhexOf (const juce::MemoryBlock& block)
    {
        return juce::String::toHexString (block.getData(), (int) block.getSize()).removeCharacters (" ");
    }

    /** A dial, an LED and buttons bound to 3rd-party parameters, the command dialog on them. */
    class X3rdPartyCommandDialogTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            previousBoxes = XMessageBox::XsetPresenter (&boxes);
            XModalDialog::XsetPresenter ([] (juce::Component*, const juce::String&, bool, bool, int) {});
            dialog = XZuvovaz3rdPartyDialog::XgetInstance();
            dialog->resultListeners.add (&listener);
            dialog->dialogType = 4;
        }

        void TearDown() override
        {
            XZuvovaz3rdPartyDialog::XdeleteInstance();
            XModalDialog::XsetPresenter (nullptr);
            XMessageBox::XsetPresenter (previousBoxes);
        }

        /** A control of the given kind bound to one 3rd-party parameter on 10.77.0.30:5000. */
        template <typename Control>
        Control& xbind (Control& control, int stringFormat = 1)
        {
            control.controlType = 2;
            auto* parameter = new XDSP3rdPartyParameterID();
            parameter->deviceIP = "10.77.0.30";
            parameter->port = 5000;
            parameter->stringFormat = stringFormat;
            parameter->valueFormat = Quelta3rdPartyValueFormatStringDecimal;
            parameter->writeEnabled = true;
            control.dspParameters.add (parameter);
            return control;
        }

        static XDSP3rdPartyParameterID& xparameterOf (XControlBaseComponent& control)
        {
            return *dynamic_cast<XDSP3rdPartyParameterID*> (control.dspParameters.getFirst());
        }

        void xopen (XControlBaseComponent& control)
        {
            dialog->XsetupDialog (&control, &xparameterOf (control));
        }

        static XZuvovaz3rdPartyScreen& screen()              { return *XZuvovaz3rdPartyDialog::C_3rdPartyScreen; }
        static XDSP3rdPartyParameterID& copy()               { return screen().XgetWorkingCopy(); }

        static void xtype (juce::TextEditor& editor, const juce::String& text)
        {
            editor.setText (text, false);
            screen().textEditorTextChanged (editor);
        }

        static void xenter (juce::TextEditor& editor, const juce::String& text)
        {
            editor.setText (text, false);
            screen().textEditorReturnKeyPressed (editor);
        }

        static void xchoose (juce::ComboBox& box, int id)
        {
            box.setSelectedId (id, juce::dontSendNotification);
            screen().comboBoxChanged (&box);
        }

        struct XRecordingListener : public XModalDialogResultListener
        {
            void XmodalDialogResultCallback (int type, int result) override { heard.push_back ({ type, result }); }
            std::vector<std::pair<int, int>> heard;
        };

        XRecordedBoxes boxes;
        XMessageBoxPresenter* previousBoxes = nullptr;
        XRecordingListener listener;
        XZuvovaz3rdPartyDialog* dialog = nullptr;
        XControlDialComponent dial;
    };
}

TEST_F (X3rdPartyCommandDialogTest, HexCommandTextsConvertOnEveryKeystrokeAndABadTextKeepsTheBytes)
{
    xopen (xbind (dial));

    const struct { const char* text; const char* bytes; } cases[] = {
        { "01  02", "0102" },     // the empty piece between the blanks is skipped
        { "0x41", "41" },         // the x is not a hex digit
        { "zz", "00" },
        { "1FF", "00" },          // above 255: the bytes of the last good text stay
        { "31 0A", "310a" },
    };

    for (const auto& c : cases)
    {
        xtype (screen().writeEditor, c.text);
        EXPECT_EQ (copy().writeRawString, c.text);
        EXPECT_EQ (xhexOf (copy().binaryWriteCommand), c.bytes) << c.text;
    }

    const auto before = xhexOf (copy().binaryWriteCommand);
    xtype (screen().writeEditor, juce::String::repeatedString ("01 ", 400));   // 1,200 bytes of text
    EXPECT_EQ (xhexOf (copy().binaryWriteCommand), before) << "a text over 1,024 bytes is not converted";
    EXPECT_TRUE (xparameterOf (dial).binaryWriteCommand.isEmpty()) << "typing edits only the working copy";
    EXPECT_TRUE (boxes.shown.isEmpty());
}

TEST_F (X3rdPartyCommandDialogTest, ChangingTheSourceFormatConvertsTheSameTextAgain)
{
    xopen (xbind (dial, 0));
    xtype (screen().writeEditor, "41 42");
    EXPECT_EQ (xhexOf (copy().binaryWriteCommand), "3431203432") << "ASCII: the characters themselves";

    xchoose (screen().stringFormatBox, 2);
    EXPECT_EQ (copy().stringFormat, 1);
    EXPECT_EQ (xhexOf (copy().binaryWriteCommand), "4142");
}

TEST_F (X3rdPartyCommandDialogTest, CheckSumPositionsDependOnTheStartByteAndTheProcessorSumIsPrintable)
{
    // Ten bytes in all with one end byte and a two-byte sum: 2 to 8 after a start byte, 1 to 8 without.
    for (const bool startByte : { true, false })
    {
        XDSP3rdPartyParameterID p;
        p.stringFormat = 1;
        bool changed = false;
        p.XsetEndByteType (Quelta3rdPartyStringEndCR, changed);

        if (startByte)
        {
            p.XsetStartBytesCustom (0x02, changed);
            p.XsetStartByteType (Quelta3rdPartyStringStartCustom, changed);
        }

        p.writeRawString = startByte ? "01 02 03 04 05 06 07 08" : "01 02 03 04 05 06 07 08 09";
        p.XsetCheckSumType (Quelta3rdPartyCheckSumIncludeStartByte, changed);
        p.XsetCheckSumLength (2, changed);
        ASSERT_EQ (p.binaryWriteCommand.getSize(), 10u);

        const auto choices = X3rdPartyRules::XcheckSumChoices (p);
        EXPECT_TRUE (choices.enabled);
        EXPECT_EQ (choices.starts.getFirst(), startByte ? 2 : 1);
        EXPECT_EQ (choices.starts.getLast(), 8);
        EXPECT_EQ (choices.starts.size(), startByte ? 7 : 8);
    }

    XDSP3rdPartyParameterID p;
    p.stringFormat = 1;
    bool changed = false;
    p.XsetEndByteType (Quelta3rdPartyStringEndCR, changed);
    p.writeRawString = "41 42 00";
    p.XsetCheckSumType (Quelta3rdPartyCheckSumQVQW, changed);
    EXPECT_EQ (xhexOf (p.binaryWriteCommand), "4142" "43" "0d") << "(0x41 + 0x42) mod 256 mod 96 + 32 = 0x43";
    EXPECT_FALSE (X3rdPartyRules::XcheckSumChoices (p).enabled) << "the processor sum has no position to choose";
}

TEST_F (X3rdPartyCommandDialogTest, PortFieldTakesTheLeadingNumberAndRefusesOutOfRange)
{
    xopen (xbind (dial));

    const struct { const char* text; int port; bool warned; bool testRow; } cases[] = {
        { "80abc", 80, false, true },
        { "0", 80, true, true },
        { "65536", 80, true, true },
        { "65535", 65535, false, false },   // stored, but the connection test needs 1 to 65534
        { "abc", 65535, true, false },      // no number reads as 0
        { "65534", 65534, false, true },
    };

    for (const auto& c : cases)
    {
        boxes.shown.clear();
        xenter (screen().portEditor, c.text);
        EXPECT_EQ (copy().port, c.port) << c.text;
        EXPECT_EQ (screen().portEditor.getText(), juce::String (copy().port)) << "the field shows what is stored";
        EXPECT_EQ (boxes.shown.size(), c.warned ? 1 : 0) << c.text;
        EXPECT_EQ (screen().tcpTestButton.isVisible(), c.testRow) << c.text;

        if (c.warned)
            EXPECT_EQ (boxes.shown[0], "Invalid TCP/UDP port: must be between 1 - 65535. Please retry.");
    }
}

TEST_F (X3rdPartyCommandDialogTest, RangeFieldsRoundHalfUpScaleDecimalTextAndKeepMaxAboveMin)
{
    xopen (xbind (dial));
    auto& p = copy();
    p.valueFormat = Quelta3rdPartyValueFormatInt32;   // no decimal scaling
    p.dspMin = -10;

    xenter (screen().maxEditor, "2.5");
    EXPECT_EQ (p.dspMax, 3);
    xenter (screen().minEditor, "-2.5");
    EXPECT_EQ (p.dspMin, -2);
    xenter (screen().minEditor, "1x");
    EXPECT_EQ (p.dspMin, -2) << "not a number: ignored";
    EXPECT_TRUE (boxes.shown.isEmpty());

    xenter (screen().maxEditor, "-3");
    EXPECT_EQ (p.dspMax, 3);
    xenter (screen().minEditor, "4");
    EXPECT_EQ (p.dspMin, -2);
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "Max value cannot be smaller than the min value",
                                                 "Min value cannot be larger than the max value" }));

    xchoose (screen().valueFormatBox, 2);   // decimal text
    xchoose (screen().decimalsBox, 3);      // two decimals
    EXPECT_EQ (p.numOfDecimals, 2);
    xenter (screen().maxEditor, "1.5");
    EXPECT_EQ (p.dspMax, 150);
    EXPECT_EQ (screen().maxEditor.getText(), "1.50");
    EXPECT_TRUE (screen().decimalsBox.isVisible());
}

TEST_F (X3rdPartyCommandDialogTest, BinaryValueFormatsFixTheLengthAndPositionsMustFitTheCommand)
{
    xopen (xbind (dial));
    xtype (screen().writeEditor, "01 02 03 04 05 06 07");
    xchoose (screen().valueFormatBox, 3);   // 32-bit

    EXPECT_EQ (copy().writeValueLength, 4);
    EXPECT_EQ (copy().readResultValueLength, 4);
    ASSERT_EQ (screen().writeLengthBox.getNumItems(), 1);
    EXPECT_EQ (screen().writeLengthBox.getItemId (0), 4);
    EXPECT_EQ (screen().writeStartBox.getItemId (screen().writeStartBox.getNumItems() - 1), 4) << "7 bytes hold 4 from byte 4 at most";

    xchoose (screen().writeStartBox, 3);
    EXPECT_EQ (copy().writeValueStart, 3);

    screen().writeStartBox.addItem ("5", 5);   // a stale entry: 5 + 4 - 1 runs past 7 bytes
    xchoose (screen().writeStartBox, 5);
    EXPECT_EQ (copy().writeValueStart, 3);
    EXPECT_EQ (screen().writeStartBox.getSelectedId(), 3) << "the selection reverts";
}

TEST_F (X3rdPartyCommandDialogTest, PreviewRowsHoldFifteenBytesAfterTheStartByte)
{
    int rows[2] = {};

    for (int p = 2; p <= 21; ++p)
    {
        const auto origin = X3rdPartyRules::XeditorCellOrigin (p, true, 100);
        ASSERT_TRUE (origin.y == 100 || origin.y == 130) << p;
        ++rows[(origin.y - 100) / 30];
    }

    EXPECT_EQ (rows[0], 15);
    EXPECT_EQ (rows[1], 5);
    EXPECT_EQ (X3rdPartyRules::XeditorCellOrigin (1, true, 100), juce::Point<int> (232, 100));
    EXPECT_EQ (X3rdPartyRules::XeditorCellOrigin (2, true, 100), juce::Point<int> (262, 100));
    EXPECT_EQ (X3rdPartyRules::XeditorCellOrigin (17, true, 100), juce::Point<int> (262, 130));
    EXPECT_EQ (X3rdPartyRules::XeditorCellOrigin (1, false, 100), juce::Point<int> (262, 100));
}

TEST_F (X3rdPartyCommandDialogTest, ByteRolesColourFramingChecksumAndValue)
{
    X3rdPartyRules::XByteRules rules;
    rules.hasStart = true;
    rules.endCount = 2;
    rules.checkSumType = 1;
    rules.checkSumStart = 5;
    rules.checkSumEnd = 7;
    rules.hasValue = true;
    rules.valueStart = 2;
    rules.valueEnd = 5;
    using R = X3rdPartyRules::XByteRole;
    const R expected[] = { R::framing, R::value, R::value, R::value, R::checksum, R::checksum, R::none, R::framing, R::framing };

    for (int p = 1; p <= 9; ++p)
        EXPECT_EQ ((int) X3rdPartyRules::XbyteRole (p, 9, rules), (int) expected[p - 1]) << p;

    rules.checkSumType = 3;
    EXPECT_EQ ((int) X3rdPartyRules::XbyteRole (7, 9, rules), (int) R::checksum) << "the byte before both end bytes";
    rules.endCount = 0;
    EXPECT_EQ ((int) X3rdPartyRules::XbyteRole (9, 9, rules), (int) R::checksum);
}

TEST_F (X3rdPartyCommandDialogTest, TheControlKindDecidesWhatCanBeWrittenAndRead)
{
    XControlLedComponent led;
    xbind (led);
    xparameterOf (led).readEnabled = true;
    xopen (led);
    EXPECT_FALSE (screen().writeAllowed);
    EXPECT_FALSE (screen().writeEnableToggle.isEnabled());
    EXPECT_FALSE (screen().writeEditor.isEnabled());
    EXPECT_TRUE (screen().readEnableToggle.isEnabled());
    EXPECT_TRUE (copy().readEnabled);

    XControlButtonComponent button;
    button.buttonType = 7;
    xbind (button);
    xparameterOf (button).readEnabled = true;
    xopen (button);
    EXPECT_TRUE (screen().writeAllowed);
    EXPECT_FALSE (screen().readAllowed);
    EXPECT_FALSE (copy().readEnabled) << "a button that cannot read clears READ_ENABLE in the copy";
    EXPECT_TRUE (xparameterOf (button).readEnabled) << "the control's own parameter is untouched until Ok";

    xopen (xbind (dial));
    screen().readEnableToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (copy().readEnabled) << "a dial reads once its read toggle is ticked";
    EXPECT_TRUE (screen().readEnableToggle.getToggleState());
    EXPECT_TRUE (screen().readEditor.isEnabled());

    xchoose (screen().protocolBox, 2);   // UDP
    EXPECT_EQ (copy().transport, 1);
    EXPECT_FALSE (screen().readEnableToggle.isEnabled());
    EXPECT_FALSE (screen().readEditor.isEnabled());
    EXPECT_FALSE (screen().keepConnectedToggle.isVisible());
    EXPECT_FALSE (screen().tcpTestButton.isVisible());
}

TEST_F (X3rdPartyCommandDialogTest, OkWritesTheCopyAndFillsAnUnsetRangeCancelLeavesEverything)
{
    xbind (dial);
    auto& parameter = xparameterOf (dial);
    parameter.dspMax = 100;
    parameter.dspMin = -20;
    dial.modified = false;

    xopen (dial);
    xtype (screen().writeEditor, "02 31 03");
    xenter (screen().portEditor, "6000");
    dialog->buttonClicked (&dialog->cancelButton);
    EXPECT_EQ (parameter.port, 5000);
    EXPECT_TRUE (parameter.writeRawString.isEmpty());
    EXPECT_EQ (dial.uiMax, XControlBaseComponent::C_notSetMax);

    xopen (dial);
    xtype (screen().writeEditor, "02 31 03");
    xenter (screen().portEditor, "6000");
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (parameter.port, 6000);
    EXPECT_EQ (xhexOf (parameter.binaryWriteCommand), "023103");
    EXPECT_EQ (dial.uiMax, 100);
    EXPECT_EQ (dial.uiMin, -20);
    EXPECT_EQ (dial.uiStep, 1);
    EXPECT_TRUE (dial.modified);

    // All three set: Ok copies and marks nothing.
    dial.modified = false;
    xopen (dial);
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_FALSE (dial.modified);
    EXPECT_EQ (listener.heard, (std::vector<std::pair<int, int>> { { 4, 1 }, { 4, 0 }, { 4, 0 } }));
}

TEST_F (X3rdPartyCommandDialogTest, HostileStoredValuesOpenAndStoreNothingUnasked)
{
    auto element = juce::parseXML ("<THIRD_PARTY_CONTROL IP=\"10.77.0.30\" PORT=\"5000\" CHECK_SUM=\"1\" CHECK_SUM_START=\"9999\""
                                   " CHECK_SUM_LENGTH=\"2\" END_TYPE=\"9\" VALUE_FORMAT=\"77\" STRING_FORMAT=\"1\" WRITE_ENABLE=\"TRUE\""
                                   " WRITE_RAW=\"" + juce::String::repeatedString ("ab ", 1700) + "\" DSP_DECIMAL=\"9\"/>");
    auto* parameter = new XDSP3rdPartyParameterID();
    parameter->XloadDSPParamXMLAttribute (element.get());
    dial.controlType = 2;
    dial.dspParameters.add (parameter);
    const auto before = parameter->writeRawString;

    xopen (dial);
    screen().setBounds (0, 0, 825, 965);
    juce::Image image (juce::Image::ARGB, 825, 965, true);
    juce::Graphics g (image);
    screen().paint (g);

    EXPECT_EQ (screen().checkSumLengthBox.getNumItems(), 0);
    EXPECT_EQ (screen().writeLengthBox.getNumItems(), 0) << "an unknown value format offers no length";
    EXPECT_EQ (screen().endByteBox.getSelectedId(), 0);
    dialog->buttonClicked (&dialog->cancelButton);
    EXPECT_EQ (parameter->writeRawString, before);
    EXPECT_EQ ((int) parameter->valueFormat, 77);
    EXPECT_TRUE (boxes.shown.isEmpty());
}

TEST_F (X3rdPartyCommandDialogTest, ASecondTestWhileTheFirstWaitsIsRefusedAndClosingStopsIt)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    juce::StreamingSocket silent;   // takes connections into its backlog and never answers
    ASSERT_TRUE (silent.createListener (0, "127.0.0.1"));
    X3rdPartyService::XresetForTesting();
    auto* service = X3rdPartyService::XgetInstance();
    XTCPClient tcp;
    tcp.XstartClient();
    service->XsetTCPClient (&tcp);

    XDSP3rdPartyParameterID p;
    p.deviceIP = "127.0.0.1";
    p.port = silent.getBoundPort();
    p.writeRawString = "PING";
    bool changed = false;
    p.XsetEndByteType (Quelta3rdPartyStringEndCR, changed);   // a write that waits for its CR

    XZuvovaz3rdPartyTestDialog::XgetInstance();
    auto& testScreen = *XZuvovaz3rdPartyTestDialog::C_3rdPartyScreen;
    testScreen.XactivateScreen (&p, false);
    EXPECT_TRUE (testScreen.isTimerRunning());

    juce::MemoryBlock sent, received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

    while (sent.isEmpty() && std::chrono::steady_clock::now() < deadline)
    {
        juce::Thread::sleep (10);
        p.XcopyTestBlocks (sent, received);
    }

    EXPECT_EQ (xhexOf (sent), "50494e470d");
    ASSERT_TRUE (testScreen.XgetTestProcessor()->isThreadRunning());

    testScreen.XactivateScreen (&p, true);
    EXPECT_EQ (boxes.shown, juce::StringArray ("Previous network test running. Please wait a while before retry."));
    EXPECT_FALSE (testScreen.isTimerRunning()) << "no refresh after a refused start";

    testScreen.setBounds (0, 0, 680, 385);
    juce::Image image (juce::Image::ARGB, 680, 385, true);
    juce::Graphics g (image);
    testScreen.paint (g);   // the bytes as they stand, while the thread still writes

    const auto started = std::chrono::steady_clock::now();
    XZuvovaz3rdPartyTestDialog::XdeleteInstance();
    EXPECT_LT (std::chrono::steady_clock::now() - started, std::chrono::seconds (5)) << "closing must not wait for the reply time-out";

    service->XsetTCPClient (nullptr);
    tcp.XstopClient();
    X3rdPartyService::XresetForTesting();
}

TEST_F (X3rdPartyCommandDialogTest, ThePreviewColoursEachByteByItsRoleAndTheDialogsDrawForPeople)
{
    xopen (xbind (dial));
    xchoose (screen().startByteBox, 0x02);
    xchoose (screen().endByteBox, 1001);   // CR
    xchoose (screen().valueFormatBox, 5);  // 8-bit
    xtype (screen().writeEditor, "31 00 33 00");
    xchoose (screen().checkSumBox, 3);     // exclude the start byte
    xchoose (screen().checkSumStartBox, 5);
    xchoose (screen().writeStartBox, 3);
    ASSERT_EQ (copy().binaryWriteCommand.getSize(), 6u);
    EXPECT_EQ (copy().checkSumStart, 5);
    EXPECT_EQ (copy().writeValueStart, 3);

    dialog->setSize (845, 1040);
    dialog->resized();
    const auto image = screen().createComponentSnapshot (screen().getLocalBounds());
    const int top = XZuvovaz3rdPartyScreen::C_groupTop3 + 195 + 14 + 2;   // inside the hex half of the cells

    auto cell = [&] (int p) { return image.getPixelAt (X3rdPartyRules::XeditorCellOrigin (p, true, 0).x + 3, top); };
    EXPECT_EQ (cell (1), XGUIConstant::C_3rdPartyStartByteColour) << "start byte";
    EXPECT_EQ (cell (3), XGUIConstant::C_3rdPartyDataColour) << "value byte";
    EXPECT_EQ (cell (5), XGUIConstant::C_3rdPartyCheckSumColour) << "checksum byte";
    EXPECT_EQ (cell (6), XGUIConstant::C_3rdPartyStartByteColour) << "end byte";
    EXPECT_NE (cell (2), XGUIConstant::C_3rdPartyDataColour) << "a plain byte has no background";

    const auto folder = HVTest::XgetArtefactFolder();
    auto save = [&folder] (juce::Component& c, const char* name)
    {
        juce::PNGImageFormat png;
        juce::FileOutputStream out (folder.getChildFile (name));

        if (out.openedOk())
        {
            out.setPosition (0);
            out.truncate();
            png.writeImageToStream (c.createComponentSnapshot (c.getLocalBounds()), out);
        }
    };

    save (*dialog, "3rdparty-editor.png");

    // The test screen as a finished read leaves it: sent bytes, a reply and its value.
    auto& p = copy();
    bool changed = false;
    p.XsetReadEnable (true, changed);
    p.XsetReadRawString ("02 3f 0d", changed);
    const juce::MemoryBlock sentBytes ("\x02\x3f\x0d", 3), replyBytes ("\x02\x31\x05\x33\x0d", 5);
    auto* test = XZuvovaz3rdPartyTestDialog::XgetInstance();
    test->setSize (700, 430);
    test->resized();
    auto& testScreen = *XZuvovaz3rdPartyTestDialog::C_3rdPartyScreen;
    testScreen.parameterObject = &p;
    testScreen.readTest = true;
    p.XsetTestBlocks (&sentBytes, &replyBytes);
    save (*test, "3rdparty-test.png");
    testScreen.parameterObject = nullptr;
}

TEST_F (X3rdPartyCommandDialogTest, EveryCaptionAndChoiceFitsItsWidgetAtTheDialogsSize)
{
    // Measured with the program's own look and feel and fonts, at the size the dialog opens with.
    XLookAndFeel lnf (XLookAndFeel::XgetInstalledTypefaces());
    juce::LookAndFeel::setDefaultLookAndFeel (&lnf);
    dialog->sendLookAndFeelChange();

    // Every group, row and box in view: framing, checksum, decimal text with its decimals and
    // commands long enough for four-digit positions.
    xopen (xbind (dial, 0));
    xchoose (screen().startByteBox, 0x02);
    xchoose (screen().endByteBox, 1001);
    xchoose (screen().valueFormatBox, 2);
    xchoose (screen().checkSumBox, 2);
    xtype (screen().writeEditor, juce::String::repeatedString ("w", 1020));
    screen().readEnableToggle.setToggleState (true, juce::sendNotificationSync);
    xtype (screen().readEditor, "r?");
    xtype (screen().resultEditor, juce::String::repeatedString ("9", 1020));
    dialog->setSize (845, 610);
    dialog->resized();
    ASSERT_EQ (screen().getWidth(), 825);
    ASSERT_TRUE (screen().writeStartBox.isVisible());
    ASSERT_TRUE (screen().decimalsBox.isVisible());

    auto room = [] (juce::Label& label)
    {
        return (float) label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();
    };
    auto widthOf = [] (juce::Label& label, const juce::String& text)
    {
        return label.getLookAndFeel().getLabelFont (label).getStringWidthFloat (text);
    };

    int labels = 0, boxes = 0;

    for (auto* child : screen().getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->isVisible())
        {
            ++labels;
            juce::StringArray texts { label->getText() };

            if (label == &screen().testStatusLabel)
                for (int status = 0; status <= 3; ++status)
                    texts.add (XLabelText::XgetText (X3rdPartyRules::XconnectionStatusLabel (status)));

            for (auto& text : texts)
                EXPECT_LE (widthOf (*label, text), room (*label)) << "caption \"" << text << "\" is cut";
        }

        if (auto* box = dynamic_cast<juce::ComboBox*> (child); box != nullptr && box->isVisible())
        {
            juce::Label* shown = nullptr;

            for (auto* part : box->getChildren())
                if (auto* l = dynamic_cast<juce::Label*> (part))
                    shown = l;

            ASSERT_NE (shown, nullptr);
            ++boxes;

            juce::String widest;

            for (int i = 0; i < box->getNumItems(); ++i)
                if (widthOf (*shown, box->getItemText (i)) > widthOf (*shown, widest))
                    widest = box->getItemText (i);

            EXPECT_LE (widthOf (*shown, widest), room (*shown)) << "choice \"" << widest << "\" of the box at x " << box->getX() << " is cut";
        }
    }

    EXPECT_GE (labels, 20);
    EXPECT_GE (boxes, 11);

    // The widgets of one row do not overlap and stay inside the group frame.
    for (auto* a : screen().getChildren())
    {
        if (! a->isVisible())
            continue;

        EXPECT_LE (a->getRight(), screen().getWidth() - 50) << a->getName() << " leaves its group at " << a->getBounds().toString();

        for (auto* b : screen().getChildren())
            if (a < b && b->isVisible() && a->getY() == b->getY())
                EXPECT_FALSE (a->getBounds().intersects (b->getBounds()))
                    << a->getBounds().toString() << " overlaps " << b->getBounds().toString();
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    dialog->sendLookAndFeelChange();
}

//==============================================================================
TEST (X3rdPartyTestStatus, TheStatusLineReadsTheReply)
{
    XDSP3rdPartyParameterID p;
    p.stringFormat = 0;
    p.valueFormat = Quelta3rdPartyValueFormatStringDecimal;
    p.numOfDecimals = 1;
    p.displayUnit = "dB";
    bool changed = false;
    p.XsetReadEnable (true, changed);
    p.XsetReadResultRawString ("V=????", changed);
    p.readResultValueStart = 3;
    p.readResultValueLength = 4;

    auto block = [] (const juce::String& text) { return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); };

    const struct { bool read; juce::MemoryBlock reply; const char* text; bool black; } cases[] = {
        { true, block ("V=-0.5"), "Read back data value is : -0.5dB", true },
        { true, block ("X=-0.5"), "Error: Cannot interpret reply value.", false },
        { true, juce::MemoryBlock(), "No reply message detected yet ... ", false },
        { true, juce::MemoryBlock (100, true), "No reply message detected yet ... ", false },
        { false, block ("OK"), "Reply received", false },
        { false, juce::MemoryBlock (100, true), "No reply message detected yet ... ", false },
    };

    for (const auto& c : cases)
    {
        const auto line = X3rdPartyRules::XtestStatus (c.read, p, c.reply);
        EXPECT_TRUE (line.shown);
        EXPECT_EQ (line.text, c.text);
        EXPECT_EQ (line.colour, c.black ? juce::Colours::black : juce::Colours::red) << c.text;
    }

    p.valueFormat = Quelta3rdPartyValueFormatInt8;
    p.readResultValueLength = 1;
    p.readResultValueStart = 3;
    const char reply[] = { 'V', '=', (char) -5 };
    EXPECT_EQ (X3rdPartyRules::XtestStatus (true, p, juce::MemoryBlock (reply, 3)).text, "Read back data value is : -5dB")
        << "only the decimal text format shows decimals";

    p.transport = 1;
    EXPECT_FALSE (X3rdPartyRules::XtestStatus (false, p, block ("OK")).shown) << "no status line over UDP";
}

TEST (X3rdPartyNames, TypedNamesAndLimits)
{
    const struct { juce::String name; int message; const char* chars; } cases[] = {
        { "Main Gain", 154, " " }, { "a=b", 154, "=" }, { "q\"x y=", 154, "=\" " },
        { juce::String::repeatedString ("x", 32), 0, "" }, { juce::String::repeatedString ("x", 33), 280, "" },
        { juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")), 32), 0, "" },   // characters, not bytes
    };

    for (const auto& c : cases)
    {
        juce::String chars;
        EXPECT_EQ (X3rdPartyRules::XcheckTypedName (c.name, chars), c.message) << c.name;
        EXPECT_EQ (chars, c.chars) << c.name;
    }

    EXPECT_EQ (X3rdPartyRules::XnameLimit (true), 100);
    EXPECT_EQ (X3rdPartyRules::XnameLimit (false), 1000);
}
