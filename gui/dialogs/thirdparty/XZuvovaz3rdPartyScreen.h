#pragma once

#include "model/identities/parameter/XDSP3rdPartyParameterID.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XControlBaseComponent;
class XDSPParameterID;
class XDSP3rdPartyTestProcessor;

/**
    The screen of the 3rd-party command dialog: where the device is (address, port, TCP or UDP),
    the value's format and range, and the write command, read command and expected reply with
    their start byte, end bytes and checksum. Every edit goes into a working copy of the
    control's parameter; the dialog writes it back on Ok.

    Each command is previewed byte by byte under its editor, framing, checksum and value bytes
    coloured. The TCP connection test runs on a thread of its own and is followed once a second;
    the write and read tests open the test dialog on the working copy.

    Every handler ends by showing the working copy again (xreloadValueToScreen), so a refused
    entry reverts on screen. Warnings go through XMessageBox.

    Message thread only; the test thread writes only the working copy's connection status.
*/
class XZuvovaz3rdPartyScreen : public juce::Component,
                               public juce::Button::Listener,
                               public juce::TextEditor::Listener,
                               public juce::ComboBox::Listener,
                               public juce::Timer
{
public:
    XZuvovaz3rdPartyScreen();
    ~XZuvovaz3rdPartyScreen() override;

    /** Loads a control and its 3rd-party parameter: the read and write rights, a fresh working
        copy with an idle connection test, the lists and the fields; then sizes the screen to
        700 + the third group's top. */
    void XsetupScreen (XControlBaseComponent* control, XDSP3rdPartyParameterID* parameter,
                       bool mayRead, bool mayWrite);

    /** Refills the checksum and value position lists from the working copy. */
    void xreconstructComboBox();

    /** Shows the working copy in every field. */
    void xreloadValueToScreen();

    XDSP3rdPartyParameterID& XgetWorkingCopy() noexcept   { return workingCopy; }
    XDSP3rdPartyTestProcessor* XgetTestProcessor() const noexcept   { return testProcessor.get(); }

    /** Reading and writing rights of the control kind. */
    static bool XreadAllowedFor (XControlBaseComponent* control);
    static bool XwriteAllowedFor (XControlBaseComponent* control);

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void timerCallback() override;

    //==============================================================================
    XControlBaseComponent* controlObject = nullptr;
    XDSPParameterID* parameterObject = nullptr;
    bool readAllowed = false;
    bool writeAllowed = false;

    static constexpr int C_groupTop1 = 10;
    static constexpr int C_groupTop2 = 150;
    static constexpr int C_groupTop3 = 265;
    static constexpr int C_positionBoxWidth = 75;   ///< four digits beside the box's arrow
    static constexpr int C_framingBoxWidth = 80;    ///< "None", "CR", "LF" or a hex byte

    // Widgets (public for the dialog and for tests that drive them).
    juce::Label descriptionLabel, ipLabel, testStatusLabel, portLabel, protocolLabel,
                valueFormatLabel, maxLabel, minLabel, decimalsLabel,
                stringFormatLabel, checkSumLabel, checkSumStartLabel, checkSumLengthLabel,
                writeLabel, writePositionLabel, writeStartLabel, writeLengthLabel, writeEnteredLabel, writeHexLabel,
                readLabel, readEnteredLabel, readHexLabel,
                resultLabel, resultPositionLabel, resultStartLabel, resultLengthLabel, resultEnteredLabel, resultHexLabel;
    juce::TextEditor descriptionEditor, ipEditor, portEditor, maxEditor, minEditor,
                     writeEditor, readEditor, resultEditor;
    juce::ComboBox protocolBox, valueFormatBox, decimalsBox, stringFormatBox, checkSumBox,
                   checkSumStartBox, checkSumLengthBox, startByteBox, endByteBox,
                   writeStartBox, writeLengthBox, resultStartBox, resultLengthBox;
    juce::ToggleButton keepConnectedToggle, writeEnableToggle, readEnableToggle;
    juce::TextButton tcpTestButton, testWriteButton, testReadButton;

private:
    void xcommit (juce::TextEditor& editor, bool focusLost);
    void xcommitField (juce::TextEditor& editor, bool focusLost);
    void xchooseInBox (juce::ComboBox& box);
    void xlogWorkingCopy (const char* event) const;
    void xrebuild();                      // position lists, then the fields
    void xconvertWrite();                 // WRITE_RAW into the write bytes, value position checked
    void xconvertReply();                 // READ_RESULT_RAW into the reply bytes, value position checked
    void xrebuildAllCommands();           // framing and the three conversions, stopping at a failure
    void xenforceReadRule();
    void xresetConnectionTest();
    void xstartConnectionTest();
    void xopenTest (bool read);
    void xpaintCommand (juce::Graphics& g, const juce::MemoryBlock& bytes, const juce::StringArray& tokens,
                        int top, int valueRange);

    XDSP3rdPartyParameterID workingCopy;
    std::unique_ptr<XDSP3rdPartyTestProcessor> testProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyScreen)
};
