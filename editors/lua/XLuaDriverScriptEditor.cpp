#include "editors/lua/XLuaDriverScriptEditor.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/panels/XLuaDriverContainer.h"

namespace
{
    void xstyleLabel (juce::Label& label, int textID, float size, juce::Justification justification)
    {
        label.setText (XLabelText::XgetText (textID), juce::dontSendNotification);
        label.setFont (juce::Font (size));
        label.setJustificationType (justification);
        label.setColour (juce::Label::textColourId, XGUIConstant::C_dialogScreenTextColour);
        label.setInterceptsMouseClicks (false, false);
    }
}

XLuaDriverScriptEditor::XLuaDriverScriptEditor (XBaseContainer* container)
    : XBaseEditor (container)
{
    xstyleLabel (titleLabel, 905, XLookAndFeel::C_fontSizeTitle, juce::Justification::centred);
    xstyleLabel (scriptLabel, 906, XLookAndFeel::C_fontSizeLarge, juce::Justification::centredLeft);
    xstyleLabel (consoleLabel, 907, XLookAndFeel::C_fontSizeLarge, juce::Justification::centredLeft);

    clearZuvovazButton.setButtonText (XLabelText::XgetText (35));
    clearZuvovazButton.setColour (juce::TextButton::buttonColourId, juce::Colours::pink);
    clearZuvovazButton.addListener (this);

    scriptCodeEditor = std::make_unique<juce::CodeEditorComponent> (scriptDocument, &luaTokeniser);
    scriptCodeEditor->setEnabled (true);
    scriptDocument.addListener (this);

    applyScriptButton.setButtonText (XLabelText::XgetText (908));
    applyScriptButton.setColour (juce::TextButton::buttonColourId, juce::Colours::pink);
    applyScriptButton.addListener (this);

    zuvovazCodeEditor = std::make_unique<juce::CodeEditorComponent> (zuvovazDocument, nullptr);
    zuvovazCodeEditor->setEnabled (false);

    for (auto* child : std::initializer_list<juce::Component*> { &titleLabel, &scriptLabel, &consoleLabel, &clearZuvovazButton,
                                                                 scriptCodeEditor.get(), &applyScriptButton, zuvovazCodeEditor.get() })
        addAndMakeVisible (child);

    useBackgroundColour = true;
    backgroundColour = XGUIConstant::C_editorColour.getARGB();
    showTileBackground = false;
    loadingScript = false;
    applyPending = false;

    if (auto* driver = dynamic_cast<XLuaDriverContainer*> (container))
    {
        loadingScript = true;
        scriptDocument.replaceAllContent (driver->driverDefinition.script);
        scriptDocument.clearUndoHistory();
        loadingScript = false;
    }

    xupdateEditableState();
}

XLuaDriverScriptEditor::~XLuaDriverScriptEditor()
{
    scriptDocument.removeListener (this);
    scriptCodeEditor.reset();
    zuvovazCodeEditor.reset();
    scriptListeners.clear();
}

bool XLuaDriverScriptEditor::xstoreScript()
{
    auto* driver = dynamic_cast<XLuaDriverContainer*> (dataContainer);

    if (driver == nullptr)
        return false;

    const auto text = scriptDocument.getAllContent();

    if (text == driver->driverDefinition.script)
        return false;

    driver->driverDefinition.script = text;
    driver->XpropagateParentModifiedState (true);
    return true;
}

void XLuaDriverScriptEditor::xtextChanged()
{
    if (loadingScript || dynamic_cast<XLuaDriverContainer*> (dataContainer) == nullptr)
        return;

    if (scriptEditable)
    {
        xstoreScript();
        return;
    }

    applyPending = true;
    applyScriptButton.setEnabled (true);
}

void XLuaDriverScriptEditor::buttonClicked (juce::Button* button)
{
    if (button == &applyScriptButton && applyPending)
    {
        applyPending = false;
        applyScriptButton.setEnabled (false);

        if (! scriptEditable)
        {
            auto text = scriptDocument.getAllContent();

            for (int i = scriptListeners.size(); --i >= 0;)
                if (auto* listener = scriptListeners[i])
                    listener->XapplyScriptRequestHandler (text);
        }
    }
    else if (button == &clearZuvovazButton && ! scriptEditable)
    {
        for (int i = scriptListeners.size(); --i >= 0;)
            if (auto* listener = scriptListeners[i])
                listener->XclearZuvovazLogRequestHandler();
    }
}

void XLuaDriverScriptEditor::XsetGUIContainerMode (QueltaGUIOperatingMode mode)
{
    XBaseEditor::XsetGUIContainerMode (mode);
    const bool wasEditable = scriptEditable;
    scriptEditable = mode == QueltaGUIOperatingModeEdit;

    // Text typed while online is not lost with the mode: back offline, it is what is stored.
    if (scriptEditable && ! wasEditable)
        xstoreScript();

    xupdateEditableState();
}

void XLuaDriverScriptEditor::xupdateEditableState()
{
    scriptCodeEditor->setEnabled (true);
    scriptCodeEditor->setColour (juce::CodeEditorComponent::backgroundColourId, juce::Colours::white);

    applyScriptButton.setVisible (! scriptEditable);
    applyScriptButton.setEnabled (applyPending);

    zuvovazCodeEditor->setColour (juce::CodeEditorComponent::backgroundColourId, XGUIConstant::C_fieldDisabledColour);
    zuvovazCodeEditor->setVisible (! scriptEditable);

    clearZuvovazButton.setVisible (! scriptEditable);
    clearZuvovazButton.setEnabled (! scriptEditable);
    consoleLabel.setVisible (! scriptEditable);

    resized();
}

void XLuaDriverScriptEditor::paint (juce::Graphics& g)
{
    showTileBackground = false;
    XBaseEditor::paint (g);
}

void XLuaDriverScriptEditor::resized()
{
    const auto w = getWidth();
    int y = 30;

    titleLabel.setBounds (10, 10, scriptPageWidth - 20, 20);

    if (! scriptEditable)
    {
        consoleLabel.setBounds (10, 30, scriptPageWidth - 20, 20);
        clearZuvovazButton.setBounds (w - 80, 30, 70, 20);
        zuvovazCodeEditor->setBounds (10, 55, w - 20, 300);
        y = 370;
    }

    scriptLabel.setBounds (10, y, 120, 20);
    applyScriptButton.setBounds (140, y, 70, 20);
    scriptCodeEditor->setBounds (10, y + 25, w - 20, scriptPageHeight - y - 35);
}
