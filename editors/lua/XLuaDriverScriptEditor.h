#pragma once

#include "editors/base/XBaseEditor.h"

#include <juce_gui_extra/juce_gui_extra.h>

/** Receives what the script editor hands on while online. */
class XLuaDriverScriptEditorListener
{
public:
    virtual ~XLuaDriverScriptEditorListener() = default;

    /** Apply Script was pressed with a change pending; script is the whole text. */
    virtual void XapplyScriptRequestHandler (juce::String& script) = 0;

    /** Clear was pressed under the console log. */
    virtual void XclearZuvovazLogRequestHandler() = 0;
};

/**
    The code editor of one Lua device driver's script (object type 220020), coloured by Lua
    syntax. Offline every change is written at once into the definition its XLuaDriverContainer
    holds; online changes stay here until Apply Script hands the text to the script listeners,
    and a read-only console log with a Clear button shows above the script. Going back offline
    stores a text that differs from the definition's. The script is text only: nothing here
    runs or examines it.

    Message thread only.
*/
class XLuaDriverScriptEditor : public XBaseEditor,
                               public juce::CodeDocument::Listener
{
public:
    explicit XLuaDriverScriptEditor (XBaseContainer* container);
    ~XLuaDriverScriptEditor() override;

    void XsetGUIContainerMode (QueltaGUIOperatingMode mode) override;
    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void codeDocumentTextInserted (const juce::String&, int) override   { xtextChanged(); }
    void codeDocumentTextDeleted (int, int) override                    { xtextChanged(); }

    /** Shows or hides the online controls. */
    void xupdateEditableState();

    void XaddScriptListener (XLuaDriverScriptEditorListener* listener)      { scriptListeners.addIfNotAlreadyThere (listener); }
    void XremoveScriptListener (XLuaDriverScriptEditorListener* listener)   { scriptListeners.removeFirstMatchingValue (listener); }

    bool scriptEditable = true;
    const int scriptPageWidth = 600, scriptPageHeight = 800;

    juce::Label titleLabel, scriptLabel, consoleLabel;
    juce::LuaTokeniser luaTokeniser;
    juce::CodeDocument scriptDocument;
    std::unique_ptr<juce::CodeEditorComponent> scriptCodeEditor;
    juce::TextButton applyScriptButton, clearZuvovazButton;
    bool applyPending = false;
    bool loadingScript = false;
    juce::CodeDocument zuvovazDocument;
    std::unique_ptr<juce::CodeEditorComponent> zuvovazCodeEditor;

private:
    void xtextChanged();
    bool xstoreScript();

    juce::Array<XLuaDriverScriptEditorListener*> scriptListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XLuaDriverScriptEditor)
};
