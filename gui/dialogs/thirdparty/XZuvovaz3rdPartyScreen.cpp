#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyScreen.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTextIDTables.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogScreenStyle.h"
#include "gui/dialogs/thirdparty/X3rdPartyRules.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyTestDialog.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "network/proxy/XDSP3rdPartyTestProcessor.h"

using namespace XDialogScreenStyle;

namespace
{
    constexpr int C_invalidIPMessage = 53;
    constexpr int C_invalidPortMessage = 143;
    constexpr int C_testRunningMessage = 158;
    constexpr int C_noneItem = 1000;

    juce::String xhex (int byte)
    {
        return juce::String::toHexString (byte).paddedLeft ('0', 2);
    }

    void xselect (juce::ComboBox& box, int id)
    {
        box.setSelectedId (id, juce::dontSendNotification);
    }

    void xfill (juce::ComboBox& box, const juce::Array<int>& numbers)
    {
        box.clear (juce::dontSendNotification);

        for (auto n : numbers)
            box.addItem (juce::String (n), n);
    }

    bool xisUsableIP (const juce::String& text)
    {
        juce::uint8 address[4] = {};
        return XUtility::XconvertStringToIPAddress (text, address) && (address[0] | address[1] | address[2] | address[3]) != 0;
    }
}

XZuvovaz3rdPartyScreen::XZuvovaz3rdPartyScreen()
{
    struct Caption { juce::Label* label; juce::String text; bool left; bool medium; };
    const juce::String start = XLabelText::XgetText (446), length = XLabelText::XgetText (447);
    const juce::String entered = XLabelText::XgetText (480), hex = XLabelText::XgetText (478);

    const Caption captions[] = {
        { &descriptionLabel, XLabelText::XgetText (559), false, false },
        { &ipLabel, XLabelText::XgetText (429), false, false },
        { &testStatusLabel, XLabelText::XgetText (510), true, false },
        { &portLabel, XLabelText::XgetText (430), false, false },
        { &protocolLabel, XLabelText::XgetText (431), false, false },
        { &valueFormatLabel, XLabelText::XgetText (433), false, false },
        { &maxLabel, "Control Value Max", false, false },
        { &minLabel, "Control Value Min", false, false },
        { &decimalsLabel, "Num of decimal", false, false },
        { &stringFormatLabel, XLabelText::XgetText (432), false, false },
        { &checkSumLabel, XLabelText::XgetText (445), false, false },
        { &checkSumStartLabel, start, false, false },
        { &checkSumLengthLabel, length, false, false },
        { &writeLabel, XLabelText::XgetText (434), false, false },
        { &writePositionLabel, XLabelText::XgetText (471), true, false },
        { &writeStartLabel, start, false, false },
        { &writeLengthLabel, length, false, false },
        { &writeEnteredLabel, entered, false, true },
        { &writeHexLabel, hex, false, true },
        { &readLabel, XLabelText::XgetText (436), false, false },
        { &readEnteredLabel, entered, false, true },
        { &readHexLabel, hex, false, true },
        { &resultLabel, XLabelText::XgetText (437), false, false },
        { &resultPositionLabel, XLabelText::XgetText (471), true, false },
        { &resultStartLabel, start, false, false },
        { &resultLengthLabel, length, false, false },
        { &resultEnteredLabel, entered, false, true },
        { &resultHexLabel, hex, false, true },
    };

    for (const auto& c : captions)
    {
        c.label->setText (c.text, juce::dontSendNotification);
        XstyleCaption (*c.label, c.left, c.medium);
        addAndMakeVisible (c.label);
    }

    for (auto* editor : { &descriptionEditor, &ipEditor, &portEditor, &maxEditor, &minEditor, &writeEditor, &readEditor, &resultEditor })
    {
        XstyleEditor (*editor);
        editor->addListener (this);
        addAndMakeVisible (editor);
    }

    for (auto* box : { &protocolBox, &valueFormatBox, &decimalsBox, &stringFormatBox, &checkSumBox, &checkSumStartBox,
                       &checkSumLengthBox, &startByteBox, &endByteBox, &writeStartBox, &writeLengthBox, &resultStartBox,
                       &resultLengthBox })
    {
        XstyleComboBox (*box);
        box->addListener (this);
        addAndMakeVisible (box);
    }

    using namespace XTextIDTables::Zuvovaz3rdPartyScreen;

    for (int i = 0; i < C_numTransportTypes; ++i)
        protocolBox.addItem (XLabelText::XgetText (C_transportTypeNameID[i]), i + 1);

    for (int i = 0; i < C_numValueFormats; ++i)
        valueFormatBox.addItem (XLabelText::XgetText (C_valueFormatNameID[i]), i + 1);

    for (int i = 0; i < C_numCheckSumTypes; ++i)
        checkSumBox.addItem (XLabelText::XgetText (C_checkSumTypeNameID[i]), i + 1);

    for (int i = 0; i <= 3; ++i)
        decimalsBox.addItem (juce::String (i), i + 1);

    stringFormatBox.addItem (XLabelText::XgetText (461), 1);
    stringFormatBox.addItem (XLabelText::XgetText (463), 2);

    startByteBox.addItem (XLabelText::XgetText (453), C_noneItem);
    endByteBox.addItem (XLabelText::XgetText (453), C_noneItem);
    endByteBox.addItem ("CR", C_noneItem + 1);
    endByteBox.addItem ("LF", C_noneItem + 2);

    for (int byte = 1; byte <= 255; ++byte)
    {
        startByteBox.addItem (xhex (byte), byte);
        endByteBox.addItem (xhex (byte), byte);
    }

    keepConnectedToggle.setButtonText (XLabelText::XgetText (450));

    for (auto* button : std::initializer_list<juce::Button*> { &keepConnectedToggle, &writeEnableToggle, &readEnableToggle,
                                                               &tcpTestButton, &testWriteButton, &testReadButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    tcpTestButton.setButtonText (XLabelText::XgetText (509));
    testWriteButton.setButtonText (XLabelText::XgetText (482));
    testReadButton.setButtonText (XLabelText::XgetText (483));

    setSize (765, 370);
}

XZuvovaz3rdPartyScreen::~XZuvovaz3rdPartyScreen()
{
    parameterObject = nullptr;
    stopTimer();
    testProcessor.reset();   // asks a running test to stop and waits for it
}

//==============================================================================
bool XZuvovaz3rdPartyScreen::XreadAllowedFor (XControlBaseComponent* control)
{
    if (auto* button = dynamic_cast<XControlButtonComponent*> (control))
        return X3rdPartyRules::XbuttonReads (button->buttonType);

    return control != nullptr;   // dials, LEDs and meters read
}

bool XZuvovaz3rdPartyScreen::XwriteAllowedFor (XControlBaseComponent* control)
{
    return dynamic_cast<XControlButtonComponent*> (control) != nullptr || dynamic_cast<XControlDialComponent*> (control) != nullptr;
}

void XZuvovaz3rdPartyScreen::XsetupScreen (XControlBaseComponent* control, XDSP3rdPartyParameterID* parameter,
                                           bool mayRead, bool mayWrite)
{
    controlObject = control;
    parameterObject = parameter;
    readAllowed = mayRead;
    writeAllowed = mayWrite;

    // A test thread still running writes into the copy: it is stopped before the copy changes.
    stopTimer();
    testProcessor.reset();
    workingCopy.XcopyFromIDObject (parameter);
    workingCopy.connectionTestStatus = 0;
    const juce::MemoryBlock none;
    workingCopy.XsetTestBlocks (&none, &none);

    xreconstructComboBox();
    xreloadValueToScreen();
    setSize (getWidth(), 700 + C_groupTop3);
    resized();
    xlogWorkingCopy ("opened");
}

//==============================================================================
void XZuvovaz3rdPartyScreen::xreconstructComboBox()
{
    const auto checkSum = X3rdPartyRules::XcheckSumChoices (workingCopy);
    xfill (checkSumStartBox, checkSum.starts);
    xfill (checkSumLengthBox, checkSum.lengths);
    checkSumStartBox.setEnabled (checkSum.enabled);
    checkSumLengthBox.setEnabled (checkSum.enabled);

    const auto write = X3rdPartyRules::XvalueChoices (workingCopy, false);
    xfill (writeStartBox, write.starts);
    xfill (writeLengthBox, write.lengths);
    writeStartBox.setEnabled (write.enabled);
    writeLengthBox.setEnabled (write.enabled);

    const auto reply = X3rdPartyRules::XvalueChoices (workingCopy, true);
    xfill (resultStartBox, reply.starts);
    xfill (resultLengthBox, reply.lengths);
    resultStartBox.setEnabled (reply.enabled);
    resultLengthBox.setEnabled (reply.enabled);
}

void XZuvovaz3rdPartyScreen::xenforceReadRule()
{
    // Reading needs the right to read and TCP: the stored flag follows what the toggle can show.
    const bool readOn = readAllowed && workingCopy.transport == 0 && workingCopy.readEnabled;

    if (workingCopy.readEnabled && ! readOn)
    {
        bool changed = false;
        workingCopy.XsetReadEnable (false, changed);

        if (changed)
            xreconstructComboBox();
    }
}

void XZuvovaz3rdPartyScreen::xreloadValueToScreen()
{
    xenforceReadRule();
    auto& w = workingCopy;

    descriptionEditor.setText (w.XgetParameterDescriptionName(), false);
    ipEditor.setText (w.deviceIP, false);
    portEditor.setText (juce::String (w.port), false);

    const bool tcp = w.transport == 0;
    xselect (protocolBox, w.transport + 1);
    keepConnectedToggle.setToggleState (w.keepTCPConnection, juce::dontSendNotification);
    keepConnectedToggle.setVisible (tcp);

    const bool testRow = X3rdPartyRules::XshowsConnectionTest (w);
    const int status = w.connectionTestStatus.load();
    tcpTestButton.setVisible (testRow);
    tcpTestButton.setEnabled (status != 1);
    testStatusLabel.setVisible (testRow);
    testStatusLabel.setText (XLabelText::XgetText (X3rdPartyRules::XconnectionStatusLabel (status)), juce::dontSendNotification);
    testStatusLabel.setColour (juce::Label::textColourId, X3rdPartyRules::XconnectionStatusColour (status));

    const bool hasValue = w.valueFormat != Quelta3rdPartyValueFormatNone;
    xselect (valueFormatBox, (int) w.valueFormat + 1);
    maxEditor.setText (w.XconvertDSPRawToDSPString (w.dspMax), false);
    minEditor.setText (w.XconvertDSPRawToDSPString (w.dspMin), false);

    for (juce::Component* c : { (juce::Component*) &maxEditor, (juce::Component*) &minEditor,
                                (juce::Component*) &maxLabel, (juce::Component*) &minLabel })
        c->setVisible (hasValue);

    const bool decimalText = w.valueFormat == Quelta3rdPartyValueFormatStringDecimal;

    if (const int item = X3rdPartyRules::XdecimalsItem (w.numOfDecimals); item > 0)
        xselect (decimalsBox, item);
    else
        decimalsBox.setText (juce::String (w.numOfDecimals), juce::dontSendNotification);

    decimalsBox.setVisible (decimalText);
    decimalsLabel.setVisible (decimalText);

    xselect (stringFormatBox, w.stringFormat + 1);
    xselect (startByteBox, w.startByteType == Quelta3rdPartyStringStartCustom ? (int) w.customStartByte : C_noneItem);
    xselect (endByteBox, w.endByteType == Quelta3rdPartyStringEndCustom ? (int) w.customEndByte : C_noneItem + (int) w.endByteType);

    const bool sumRange = w.checkSumType == Quelta3rdPartyCheckSumIncludeStartByte || w.checkSumType == Quelta3rdPartyCheckSumExcludeStartByte;
    xselect (checkSumBox, (int) w.checkSumType + 1);
    xselect (checkSumStartBox, w.checkSumStart);
    xselect (checkSumLengthBox, w.checkSumLength);

    for (juce::Component* c : { (juce::Component*) &checkSumStartBox, (juce::Component*) &checkSumLengthBox,
                                (juce::Component*) &checkSumStartLabel, (juce::Component*) &checkSumLengthLabel })
        c->setVisible (sumRange);

    // Write area
    const bool writeOn = writeAllowed && w.writeEnabled;
    const bool writeActive = writeOn && ! w.binaryWriteCommand.isEmpty();
    writeEnableToggle.setToggleState (writeOn, juce::dontSendNotification);
    writeEnableToggle.setEnabled (writeAllowed);
    writeEditor.setText (w.writeRawString, false);
    writeEditor.setEnabled (writeOn);
    XsetFieldState (writeEditor, writeOn);
    writeEnteredLabel.setVisible (writeActive);
    writeHexLabel.setVisible (writeActive);
    xselect (writeStartBox, w.writeValueStart);
    xselect (writeLengthBox, w.writeValueLength);

    for (auto* box : { &writeStartBox, &writeLengthBox })
    {
        box->setVisible (hasValue && writeActive);
        box->setEnabled (writeActive);
        XsetFieldState (*box, writeActive);
    }

    testWriteButton.setVisible (writeOn && ! w.binaryWriteCommand.isEmpty());

    // Read area
    const bool readOn = readAllowed && tcp && w.readEnabled;
    readEnableToggle.setToggleState (readOn, juce::dontSendNotification);
    readEnableToggle.setEnabled (tcp && readAllowed);
    readEnteredLabel.setVisible (readOn && ! w.binaryReadCommand.isEmpty());
    readHexLabel.setVisible (readOn && ! w.binaryReadCommand.isEmpty());
    readEditor.setText (w.readRawString, false);
    resultEditor.setText (w.readResultRawString, false);

    for (auto* editor : { &readEditor, &resultEditor })
    {
        editor->setEnabled (readOn);
        XsetFieldState (*editor, readOn);
    }

    const bool resultActive = readOn && ! w.expectedReadResult.isEmpty();
    resultEnteredLabel.setVisible (resultActive);
    resultHexLabel.setVisible (resultActive);
    xselect (resultStartBox, w.readResultValueStart);
    xselect (resultLengthBox, w.readResultValueLength);
    resultStartBox.setEnabled (resultActive);
    resultLengthBox.setEnabled (readOn);

    for (auto* box : { &resultStartBox, &resultLengthBox })
    {
        box->setVisible (hasValue && resultActive);
        XsetFieldState (*box, resultActive);
    }

    const bool positionRows = (writeActive || resultActive) && hasValue;

    for (auto* label : { &writePositionLabel, &writeStartLabel, &writeLengthLabel,
                         &resultPositionLabel, &resultStartLabel, &resultLengthLabel })
        label->setVisible (positionRows);

    testReadButton.setVisible (readOn && ! w.binaryReadCommand.isEmpty() && ! w.expectedReadResult.isEmpty());
    repaint();
}

void XZuvovaz3rdPartyScreen::xrebuild()
{
    xreconstructComboBox();
    xreloadValueToScreen();
}

//==============================================================================
void XZuvovaz3rdPartyScreen::resized()
{
    const int w = getWidth();
    const int h1 = C_groupTop1, h2 = C_groupTop2, h3 = C_groupTop3;

    descriptionLabel.setBounds (70, h1 + 20, 100, 20);
    descriptionEditor.setBounds (175, h1 + 20, 200, 20);
    ipLabel.setBounds (70, h1 + 45, 100, 20);
    ipEditor.setBounds (175, h1 + 45, 200, 20);
    tcpTestButton.setBounds (395, h1 + 45, 140, 20);
    testStatusLabel.setBounds (545, h1 + 45, juce::jmax (140, w - 605), 20);   // the longest status reads whole
    portLabel.setBounds (70, h1 + 70, 100, 20);
    portEditor.setBounds (175, h1 + 70, 200, 20);
    protocolLabel.setBounds (70, h1 + 95, 100, 20);
    protocolBox.setBounds (175, h1 + 95, 200, 20);
    keepConnectedToggle.setBounds (395, h1 + 95, 140, 20);

    // The value format captions are longer than the first group's: they take the command
    // group's caption column, so their editors line up with its boxes.
    valueFormatLabel.setBounds (60, h2 + 20, 140, 20);
    valueFormatBox.setBounds (205, h2 + 20, 200, 20);
    maxLabel.setBounds (60, h2 + 45, 140, 20);
    maxEditor.setBounds (205, h2 + 45, 180, 20);
    minLabel.setBounds (w / 2 - 20, h2 + 45, 140, 20);
    minEditor.setBounds (w / 2 + 125, h2 + 45, juce::jmin (200, w - 60 - (w / 2 + 125)), 20);
    decimalsLabel.setBounds (60, h2 + 70, 140, 20);
    decimalsBox.setBounds (205, h2 + 70, 200, 20);

    stringFormatLabel.setBounds (60, h3 + 20, 140, 20);
    stringFormatBox.setBounds (205, h3 + 20, 200, 20);
    checkSumLabel.setBounds (60, h3 + 45, 140, 20);
    checkSumBox.setBounds (205, h3 + 45, 200, 20);

    // Position boxes are wide enough for four digits (commands reach 1,024 bytes), the framing
    // boxes for "None"; their captions sit beside them without overlapping.
    auto positionBoxes = [w] (juce::Label& start, juce::ComboBox& startBox, juce::Label& length, juce::ComboBox& lengthBox, int y)
    {
        start.setBounds (w / 2 + 20, y, 60, 20);
        startBox.setBounds (w / 2 + 85, y, C_positionBoxWidth, 20);
        length.setBounds (w / 2 + 85 + C_positionBoxWidth + 5, y, 55, 20);
        lengthBox.setBounds (w / 2 + 150 + C_positionBoxWidth, y, C_positionBoxWidth, 20);
    };

    positionBoxes (checkSumStartLabel, checkSumStartBox, checkSumLengthLabel, checkSumLengthBox, h3 + 45);
    startByteBox.setBounds (210, h3 + 105, C_framingBoxWidth, 20);
    endByteBox.setBounds (w - 70 - C_framingBoxWidth, h3 + 105, C_framingBoxWidth, 20);

    auto positionRow = [&positionBoxes] (juce::Label& caption, juce::Label& start, juce::ComboBox& startBox,
                                         juce::Label& length, juce::ComboBox& lengthBox, int y)
    {
        caption.setBounds (260, y, 170, 20);
        positionBoxes (start, startBox, length, lengthBox, y);
    };

    writeLabel.setBounds (70, h3 + 145, 100, 20);
    writeEnableToggle.setBounds (175, h3 + 145, 30, 20);
    writeEditor.setBounds (265, h3 + 145, w - 390, 20);
    positionRow (writePositionLabel, writeStartLabel, writeStartBox, writeLengthLabel, writeLengthBox, h3 + 170);
    writeEnteredLabel.setBounds (70, h3 + 192, 130, 20);
    writeHexLabel.setBounds (70, h3 + 206, 130, 20);
    testWriteButton.setBounds (265, h3 + 295, 200, 20);

    readLabel.setBounds (70, h3 + 345, 100, 20);
    readEnableToggle.setBounds (175, h3 + 345, 30, 20);
    readEditor.setBounds (265, h3 + 345, w - 390, 20);
    readEnteredLabel.setBounds (70, h3 + 392, 130, 20);
    readHexLabel.setBounds (70, h3 + 406, 130, 20);

    resultLabel.setBounds (70, h3 + 495, 100, 20);
    resultEditor.setBounds (265, h3 + 495, w - 390, 20);
    positionRow (resultPositionLabel, resultStartLabel, resultStartBox, resultLengthLabel, resultLengthBox, h3 + 520);
    resultEnteredLabel.setBounds (70, h3 + 542, 130, 20);
    resultHexLabel.setBounds (70, h3 + 556, 130, 20);
    testReadButton.setBounds (265, h3 + 645, 200, 20);
}

//==============================================================================
void XZuvovaz3rdPartyScreen::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h3 = C_groupTop3;
    auto& copy = workingCopy;

    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    XdrawGroup (g, w, C_groupTop1, 130, XLabelText::XgetText (427));
    XdrawGroup (g, w, C_groupTop2, 105, XLabelText::XgetText (428));
    XdrawGroup (g, w, h3, 680, XLabelText::XgetText (476));

    auto area = [&g] (juce::Rectangle<float> r, bool allowed)
    {
        if (allowed)
        {
            g.setColour (juce::Colours::darkgrey);
            g.drawRect (r, 1.0f);
        }
        else
        {
            g.setColour (juce::Colours::darkgrey.withAlpha (0.5f));
            g.fillRect (r);
        }
    };

    area ({ 70.0f, (float) h3 + 130.0f, (float) w - 130.0f, 195.0f }, writeAllowed);
    area ({ 70.0f, (float) h3 + 330.0f, (float) w - 130.0f, 345.0f }, readAllowed);

    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    // The framing captions stand left of their boxes; a box with a byte chosen sits on a
    // rounded patch of the framing colour, 5 pixels wider on each side.
    const auto startBox = startByteBox.getBounds(), endBox = endByteBox.getBounds();
    g.drawFittedText (XLabelText::XgetText (442), startBox.getX() - 110, h3 + 100, 100, 27, juce::Justification::centredRight, 2);
    g.drawFittedText (XLabelText::XgetText (444), endBox.getX() - 110, h3 + 100, 100, 27, juce::Justification::centredRight, 2);

    auto framingPatch = [&] (juce::Rectangle<int> box)
    {
        g.setColour (XGUIConstant::C_3rdPartyStartByteColour);
        g.fillRoundedRectangle ((float) box.getX() - 5.0f, (float) h3 + 100.0f, (float) box.getWidth() + 10.0f, 27.0f, 5.0f);
    };

    if (copy.startByteType != Quelta3rdPartyStringStartNone)
        framingPatch (startBox);

    if (copy.endByteType != Quelta3rdPartyStringEndNone)
        framingPatch (endBox);

    if (copy.checkSumType != Quelta3rdPartyCheckSumNone)
    {
        g.setColour (XGUIConstant::C_3rdPartyCheckSumColour);
        g.fillRoundedRectangle (60.0f, (float) h3 + 43.0f, (float) w - 120.0f, 24.0f, 5.0f);
    }

    const bool hasValue = copy.valueFormat != Quelta3rdPartyValueFormatNone;

    if (writeEnableToggle.getToggleState())
    {
        if (hasValue && ! copy.binaryWriteCommand.isEmpty())
        {
            g.setColour (XGUIConstant::C_3rdPartyDataColour);
            g.fillRoundedRectangle (264.0f, (float) h3 + 168.0f, (float) w - 390.0f, 24.0f, 5.0f);
        }

        if (copy.writeTokens.isEmpty() && copy.writeRawString.isNotEmpty())
            copy.xconvertStringToBinary (copy.writeRawString, copy.binaryWriteCommand, copy.writeTokens, true);

        xpaintCommand (g, copy.binaryWriteCommand, copy.writeTokens, h3 + 195, 1);
    }

    if (readEnableToggle.getToggleState())
    {
        if (hasValue && ! copy.expectedReadResult.isEmpty())
        {
            g.setColour (XGUIConstant::C_3rdPartyDataColour);
            g.fillRoundedRectangle (264.0f, (float) h3 + 518.0f, (float) w - 390.0f, 24.0f, 5.0f);
        }

        if (copy.readTokens.isEmpty() && copy.readRawString.isNotEmpty())
            copy.xconvertStringToBinary (copy.readRawString, copy.binaryReadCommand, copy.readTokens, true);

        if (copy.readResultTokens.isEmpty() && copy.readResultRawString.isNotEmpty())
            copy.xconvertStringToBinary (copy.readResultRawString, copy.expectedReadResult, copy.readResultTokens, true);

        xpaintCommand (g, copy.binaryReadCommand, copy.readTokens, h3 + 395, 0);
        xpaintCommand (g, copy.expectedReadResult, copy.readResultTokens, h3 + 545, 2);
    }
}

void XZuvovaz3rdPartyScreen::xpaintCommand (juce::Graphics& g, const juce::MemoryBlock& bytes, const juce::StringArray& tokens,
                                            int top, int valueRange)
{
    const auto rules = X3rdPartyRules::XbyteRulesOf (workingCopy, valueRange);
    const int n = (int) bytes.getSize();
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    const auto clip = g.getClipBounds();
    g.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));

    for (int p = 1; p <= n; ++p)
    {
        const auto origin = X3rdPartyRules::XeditorCellOrigin (p, rules.hasStart, top);

        if (! clip.intersects (juce::Rectangle<int> (origin.x, origin.y, 30, 28)))
            continue;

        const auto role = X3rdPartyRules::XbyteRole (p, n, rules);

        if (role != X3rdPartyRules::XByteRole::none)
        {
            g.setColour (X3rdPartyRules::XroleColour (role));
            g.fillRect (origin.x, origin.y + 14, 30, 14);
        }

        const int token = p - 1 - (rules.hasStart ? 1 : 0);

        if (token >= 0 && token < tokens.size())
        {
            g.setColour (juce::Colours::red);
            g.drawText (tokens[token], origin.x + 1, origin.y, 28, 14, juce::Justification::centred, false);
        }

        g.setColour (juce::Colours::black);
        g.drawText (xhex (data[p - 1]), origin.x, origin.y + 14, 30, 14, juce::Justification::centred, false);
    }
}

//==============================================================================
void XZuvovaz3rdPartyScreen::xconvertWrite()
{
    auto& w = workingCopy;
    w.xconvertStringToBinary (w.writeRawString, w.binaryWriteCommand, w.writeTokens, false);

    if (! X3rdPartyRules::XvalueFits (w.writeValueStart, w.writeValueLength, (int) w.binaryWriteCommand.getSize()))
        w.writeValueStart = w.writeValueLength = -1;
}

void XZuvovaz3rdPartyScreen::xconvertReply()
{
    auto& w = workingCopy;
    w.xconvertStringToBinary (w.readResultRawString, w.expectedReadResult, w.readResultTokens, false);

    if (! X3rdPartyRules::XvalueFits (w.readResultValueStart, w.readResultValueLength, (int) w.expectedReadResult.getSize()))
        w.readResultValueStart = w.readResultValueLength = -1;
}

void XZuvovaz3rdPartyScreen::xrebuildAllCommands()
{
    // The setters rebuild the framing and all three commands; toggling the start type twice
    // is the one public way without changing any stored value.
    auto& w = workingCopy;
    const auto startType = w.startByteType;
    bool changed = false;
    w.XsetStartByteType (startType == Quelta3rdPartyStringStartNone ? Quelta3rdPartyStringStartCustom
                                                                     : Quelta3rdPartyStringStartNone, changed);
    w.XsetStartByteType (startType, changed);
}

void XZuvovaz3rdPartyScreen::xresetConnectionTest()
{
    workingCopy.connectionTestStatus = 0;
}

//==============================================================================
void XZuvovaz3rdPartyScreen::textEditorReturnKeyPressed (juce::TextEditor& editor)  { xcommit (editor, false); }
void XZuvovaz3rdPartyScreen::textEditorFocusLost (juce::TextEditor& editor)         { xcommit (editor, true); }
void XZuvovaz3rdPartyScreen::textEditorEscapeKeyPressed (juce::TextEditor&)         { xreloadValueToScreen(); }

void XZuvovaz3rdPartyScreen::xcommit (juce::TextEditor& editor, bool focusLost)
{
    if (parameterObject == nullptr)
        return;

    xcommitField (editor, focusLost);
    xlogWorkingCopy ("entered");
}

void XZuvovaz3rdPartyScreen::xlogWorkingCopy (const char* event) const
{
    // One line per finished entry (never per keystroke), so support and the end-to-end runs
    // can tell what the copy holds without reading pixels.
    const auto& w = workingCopy;
    auto hex = [] (const juce::MemoryBlock& b) { return juce::String::toHexString (b.getData(), (int) b.getSize()); };
    XLogger::Xlog (XLogLevelInfo, juce::String ("XZuvovaz3rdPartyScreen: ") + event + "; " + w.deviceIP + ":" + juce::String (w.port)
                                      + " transport " + juce::String (w.transport) + " format " + juce::String (w.stringFormat) + " checksum " + juce::String (w.checkSumType)
                                      + " at " + juce::String (w.checkSumStart) + "/" + juce::String (w.checkSumLength)
                                      + " value " + juce::String (w.valueFormat) + " write at " + juce::String (w.writeValueStart)
                                      + "/" + juce::String (w.writeValueLength) + " reply at " + juce::String (w.readResultValueStart)
                                      + "/" + juce::String (w.readResultValueLength)
                                      + "; write [" + hex (w.binaryWriteCommand) + "] read [" + hex (w.binaryReadCommand)
                                      + "] reply [" + hex (w.expectedReadResult) + "]; reading " + (w.readEnabled ? "on" : "off"));
}

void XZuvovaz3rdPartyScreen::xcommitField (juce::TextEditor& editor, bool focusLost)
{

    auto& w = workingCopy;
    const auto text = editor.getText();

    if (&editor == &descriptionEditor)
    {
        w.XsetParameterDescriptionName (text);
    }
    else if (&editor == &ipEditor)
    {
        if (text.isNotEmpty())
        {
            if (! xisUsableIP (text))
            {
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidIPMessage));
            }
            else
            {
                if (text != w.deviceIP)
                {
                    w.deviceIP = text;
                    w.XregenerateProxyKey();
                }

                if (focusLost)
                    xresetConnectionTest();
            }
        }
    }
    else if (&editor == &portEditor)
    {
        switch (X3rdPartyRules::XacceptPort (text, w.port))
        {
            case X3rdPartyRules::XEntry::refused:
                XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidPortMessage));
                break;
            case X3rdPartyRules::XEntry::stored:
                w.XregenerateProxyKey();

                if (focusLost)
                    xresetConnectionTest();

                break;
            case X3rdPartyRules::XEntry::unchanged:
                break;
        }
    }
    else if (&editor == &maxEditor || &editor == &minEditor)
    {
        const bool isMax = &editor == &maxEditor;
        const auto entry = X3rdPartyRules::XacceptLimit (text, isMax, X3rdPartyRules::XrangeScale (w), w.dspMax, w.dspMin);

        if (entry == X3rdPartyRules::XEntry::refused)
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (isMax ? 145 : 146));
        else if (entry == X3rdPartyRules::XEntry::stored)
        {
            xrebuild();
            return;
        }
    }
    else if (&editor == &writeEditor)
    {
        if (text != w.writeRawString)
        {
            w.writeRawString = text;
            xconvertWrite();
            xrebuild();
            return;
        }
    }
    else if (&editor == &readEditor)
    {
        bool changed = false;
        w.XsetReadRawString (text, changed);

        if (changed)
        {
            xrebuild();
            return;
        }
    }
    else if (&editor == &resultEditor)
    {
        bool changed = false;
        w.XsetReadResultRawString (text, changed);

        if (changed)
        {
            xrebuild();
            return;
        }
    }

    xreloadValueToScreen();
}

void XZuvovaz3rdPartyScreen::textEditorTextChanged (juce::TextEditor& editor)
{
    if (parameterObject == nullptr)
        return;

    auto& w = workingCopy;
    const auto text = editor.getText();

    if (&editor == &writeEditor)
    {
        if (text != w.writeRawString)
        {
            w.writeRawString = text;
            xconvertWrite();
            xrebuild();
        }
    }
    else if (&editor == &readEditor)
    {
        bool changed = false;
        w.XsetReadRawString (text, changed);
        xrebuild();
    }
    else if (&editor == &resultEditor)
    {
        bool changed = false;
        w.XsetReadResultRawString (text, changed);
        xrebuild();
    }
}

//==============================================================================
void XZuvovaz3rdPartyScreen::comboBoxChanged (juce::ComboBox* box)
{
    if (parameterObject == nullptr || box == nullptr)
        return;

    xchooseInBox (*box);

    if (box->getSelectedId() != 0)
        xlogWorkingCopy ("chosen");
}

void XZuvovaz3rdPartyScreen::xchooseInBox (juce::ComboBox& chosen)
{
    auto* box = &chosen;

    auto& w = workingCopy;
    const int id = box->getSelectedId();
    bool changed = false;

    if (id == 0)
    {
        xreloadValueToScreen();
        return;
    }

    if (box == &protocolBox)
    {
        w.transport = id - 1;

        if (w.transport == 1)
            w.XsetReadEnable (false, changed);

        xrebuild();
    }
    else if (box == &valueFormatBox)
    {
        if (id - 1 != (int) w.valueFormat)
        {
            w.valueFormat = (Quelta3rdPartyValueFormat) (id - 1);

            if (const int fixed = X3rdPartyRules::XfixedValueLength (id - 1); fixed > 0)
            {
                w.writeValueLength = fixed;
                w.readResultValueLength = fixed;
            }
            else
            {
                if (w.writeValueLength <= 0)
                    w.writeValueLength = 4;

                if (w.readResultValueLength <= 0)
                    w.readResultValueLength = 4;
            }

            xrebuildAllCommands();
        }

        xrebuild();
    }
    else if (box == &decimalsBox)
    {
        if (id - 1 != w.numOfDecimals && id <= 5)
            w.numOfDecimals = id - 1;

        xrebuild();
    }
    else if (box == &stringFormatBox)
    {
        if (id - 1 != w.stringFormat)
        {
            w.stringFormat = id - 1;

            if (w.writeRawString.isNotEmpty())
                xconvertWrite();

            if (w.readRawString.isNotEmpty())
                w.xconvertStringToBinary (w.readRawString, w.binaryReadCommand, w.readTokens, false);

            if (w.readResultRawString.isNotEmpty())
                xconvertReply();

            w.XregenerateProxyKey();
            w.XregenerateParamKey();
        }

        xrebuild();
    }
    else if (box == &startByteBox || box == &endByteBox)
    {
        bool other = false;

        if (box == &startByteBox)
        {
            if (id >= C_noneItem)
                w.XsetStartByteType ((Quelta3rdPartyStringStart) (id - C_noneItem), changed);
            else
            {
                w.XsetStartByteType (Quelta3rdPartyStringStartCustom, changed);
                w.XsetStartBytesCustom ((juce::uint8) id, other);
            }
        }
        else
        {
            if (id >= C_noneItem)
                w.XsetEndByteType ((Quelta3rdPartyStringEnd) (id - C_noneItem), changed);
            else
            {
                w.XsetEndByteType (Quelta3rdPartyStringEndCustom, changed);
                w.XsetEndBytesCustom ((juce::uint8) id, other);
            }
        }

        if (changed || other)
            xreconstructComboBox();

        xreloadValueToScreen();
    }
    else if (box == &checkSumBox)
    {
        w.XsetCheckSumType ((Quelta3rdPartyCheckSumType) (id - 1), changed);

        if (changed)
            xreconstructComboBox();

        xreloadValueToScreen();
    }
    else if (box == &checkSumStartBox || box == &checkSumLengthBox)
    {
        if (box == &checkSumStartBox)
            w.XsetCheckSumStart (id, changed);
        else
            w.XsetCheckSumLength (id, changed);

        if (changed)
            xreconstructComboBox();

        xreloadValueToScreen();
    }
    else if (box == &writeStartBox || box == &writeLengthBox)
    {
        const bool isStart = box == &writeStartBox;
        const int start = isStart ? id : w.writeValueStart;
        const int length = isStart ? w.writeValueLength : id;

        if (X3rdPartyRules::XvalueFits (start, length, (int) w.binaryWriteCommand.getSize()))
        {
            (isStart ? w.writeValueStart : w.writeValueLength) = id;
            xrebuild();
        }
        else
        {
            xreloadValueToScreen();
        }
    }
    else if (box == &resultStartBox || box == &resultLengthBox)
    {
        const bool isStart = box == &resultStartBox;
        const int start = isStart ? id : w.readResultValueStart;
        const int length = isStart ? w.readResultValueLength : id;

        if (X3rdPartyRules::XvalueFits (start, length, (int) w.expectedReadResult.getSize()))
        {
            (isStart ? w.readResultValueStart : w.readResultValueLength) = id;
            xrebuild();
        }
        else
        {
            xreloadValueToScreen();
        }
    }
}

//==============================================================================
void XZuvovaz3rdPartyScreen::buttonClicked (juce::Button* button)
{
    if (parameterObject == nullptr)
        return;

    auto& w = workingCopy;

    if (button == &keepConnectedToggle)
    {
        w.keepTCPConnection = keepConnectedToggle.getToggleState();
        xreloadValueToScreen();
    }
    else if (button == &writeEnableToggle)
    {
        const bool state = writeEnableToggle.getToggleState();

        if (state != w.writeEnabled)
        {
            w.writeEnabled = state;
            xrebuildAllCommands();
        }

        xrebuild();
        xlogWorkingCopy ("switched");
    }
    else if (button == &readEnableToggle)
    {
        bool changed = false;
        w.XsetReadEnable (readEnableToggle.getToggleState(), changed);
        xrebuild();
        xlogWorkingCopy ("switched");
    }
    else if (button == &tcpTestButton)
    {
        xstartConnectionTest();
    }
    else if (button == &testWriteButton || button == &testReadButton)
    {
        xopenTest (button == &testReadButton);
    }
}

void XZuvovaz3rdPartyScreen::xstartConnectionTest()
{
    tcpTestButton.setEnabled (false);
    testStatusLabel.setText (XLabelText::XgetText (511), juce::dontSendNotification);
    testStatusLabel.setColour (juce::Label::textColourId, juce::Colours::blue);

    if (testProcessor != nullptr && testProcessor->isThreadRunning())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_testRunningMessage));
        return;
    }

    testProcessor.reset();
    workingCopy.connectionTestStatus = 1;
    testProcessor = std::make_unique<XDSP3rdPartyTestProcessor> (Quelta3rdPartyTestConnection, &workingCopy);
    testProcessor->startThread();
    startTimer (1000);
    xreloadValueToScreen();
}

void XZuvovaz3rdPartyScreen::xopenTest (bool read)
{
    auto* dialog = XZuvovaz3rdPartyTestDialog::XgetInstance();
    dialog->parameterObject = &workingCopy;
    XZuvovaz3rdPartyTestDialog::C_3rdPartyScreen->XactivateScreen (&workingCopy, read);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (read ? 483 : 482), true, false, 0);
}

void XZuvovaz3rdPartyScreen::timerCallback()
{
    const int status = workingCopy.connectionTestStatus.load();
    testStatusLabel.setText (XLabelText::XgetText (X3rdPartyRules::XconnectionStatusLabel (status)), juce::dontSendNotification);
    testStatusLabel.setColour (juce::Label::textColourId, X3rdPartyRules::XconnectionStatusColour (status));
    tcpTestButton.setEnabled (status != 1);

    if (status != 1)
    {
        stopTimer();
        XLogger::Xlog (XLogLevelInfo, "XZuvovaz3rdPartyScreen: connection test of " + workingCopy.deviceIP + ":"
                                          + juce::String (workingCopy.port) + ": " + testStatusLabel.getText());
    }
}
