#pragma once

#include "gui/controls/XGUIControlComponent.h"

#include <juce_gui_extra/juce_gui_extra.h>

class XControlCTLTextEditorComponent;

/**
    The view of a control-logic text editor: a plain-text code editor for one text value of a
    control-logic block (a Lua script, or the read-only debug log). Offline every change goes
    into the model at once; online changes wait for Submit, which turns pink while edits are
    pending. Scripts are loaded from and saved to "*.lua" files: loading reads UTF-8 (Latin-1
    when the bytes are not UTF-8), saving writes UTF-8 through a temporary file that replaces
    the old one only once it is complete.

    Message thread only (the file choosers are modal).

    @see XControlCTLTextEditorComponent
*/
class XGUIControlCTLTextEditorComponent : public XGUIControlComponent,
                                          public juce::Button::Listener,
                                          public juce::CodeDocument::Listener
{
public:
    explicit XGUIControlCTLTextEditorComponent (XComponent* model);
    ~XGUIControlCTLTextEditorComponent() override;

    void XobjectInitialize() override;
    void XinstantiateGUIChildObject() override;
    void XobtainDataFromModel() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void XcontrolComponentValueChangedHandler (XBaseObject* control) override;
    void buttonClicked (juce::Button* button) override;
    void codeDocumentTextInserted (const juce::String& newText, int insertIndex) override;
    void codeDocumentTextDeleted (int startIndex, int endIndex) override;

    XControlCTLTextEditorComponent* XgetTextEditorModel() const noexcept;

    /** Replaces the document with a script file's text; false (nothing changed) for a missing,
        empty, unreadable or oversized file. */
    bool XloadScript (const juce::File& file);

    /** Writes the document as UTF-8; false, the old file untouched, when it cannot be written. */
    bool XsaveScript (const juce::File& file);

    /** Largest script file that is read. */
    static constexpr juce::int64 C_maxScriptBytes = 16 * 1024 * 1024;

    std::unique_ptr<juce::CodeEditorComponent> codeEditor;
    juce::CodeDocument document;
    juce::TextButton submitButton, loadButton, saveButton;
    bool loadFile = true;
    bool modified = false;

private:
    void xshowModelText();
    void xsetModified (bool on);
    void xcommitDocument();

    bool refusedLogged = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIControlCTLTextEditorComponent)
};
