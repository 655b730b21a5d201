#pragma once

#include "editors/base/XBaseEditor.h"

class XLuaDriverContainer;

/**
    The form of one Lua device driver's description: identity texts, input and output counts
    and the parameters of the device, read from and written into the definition its
    XLuaDriverContainer holds (object type 220021). Texts are taken on Return or focus loss,
    Escape shows the stored values again; the form accepts input only offline. A name or a
    description another driver uses is answered with a suggestion. Nothing is recorded for undo.

    Message thread only.
*/
class XLuaDriverEditor : public XBaseEditor,
                         public juce::ComboBox::Listener,
                         public juce::TextEditor::Listener
{
public:
    explicit XLuaDriverEditor (XBaseContainer* container);
    ~XLuaDriverEditor() override;

    void XsetGUIContainerMode (QueltaGUIOperatingMode mode) override;
    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void comboBoxChanged (juce::ComboBox*) override;
    void textEditorTextChanged (juce::TextEditor&) override {}
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    /** Loads every widget from the definition. */
    void XupdateUIWithContainer();

    /** Takes one text box's text into the definition. */
    void xacceptTextEditorChange (juce::TextEditor& box);

    /** Enables or disables the inputs by formEditable. */
    void xupdateEditableState();

    /** The page height for that many parameter rows: every row stays on the page. */
    static int XgetFormHeight (int rows) noexcept   { return juce::jmax (800, 25 * rows + 500); }

    bool formEditable = true;
    int formWidth = 600, formHeight = 800;
    int minFormWidth = 600, minFormHeight = 800;

    juce::Label titleLabel;
    juce::OwnedArray<juce::Label> fieldLabels;       ///< the nine form labels, in form order
    juce::OwnedArray<juce::Label> columnHeadings;    ///< "Name", "Default Value", "Data Type"
    juce::OwnedArray<juce::Label> countLabels;       ///< the four count labels
    juce::Label driverIDValue;
    juce::TextEditor nameBox, descriptionBox, manufacturerBox, versionBox, typeBox, authorBox;
    juce::Label createDateValue, modifiedDateValue;
    juce::ComboBox inputBox, outputBox, danteInputBox, danteOutputBox;
    juce::Label parameterHeading;
    juce::TextButton addParameterButton;

    int paramRowCount = 0;
    juce::OwnedArray<juce::Label> paramIndexLabels;
    juce::OwnedArray<juce::TextEditor> paramNameEditors;
    juce::OwnedArray<juce::TextEditor> paramDefaultEditors;
    juce::OwnedArray<juce::ComboBox> paramTypeBoxes;
    juce::OwnedArray<juce::TextButton> paramDeleteButtons;
    bool acceptingChange = false;

    /** The data type choices: item IDs and their texts (ID = type code + 1). */
    static const int C_typeItemIDs[4];
    static const char* const C_typeItemTexts[4];
    static constexpr int C_newParameterType = 12;

private:
    XLuaDriverContainer* xcontainer() const;
    void xmarkOwnModified();
    juce::TextEditor* xtextBoxes (int index);
    int xmargin() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XLuaDriverEditor)
};
