#include "gui/controls/XGUIControlCTLTextEditorComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/text/XTooltips.h"
#include "model/controls/text/XControlCTLTextEditorComponent.h"

namespace
{
    constexpr int C_submitTooltip = 207;
    constexpr int C_buttonBand = 37;
    const char* const C_scriptPattern = "*.lua";
}

XGUIControlCTLTextEditorComponent::XGUIControlCTLTextEditorComponent (XComponent* editorModel)
    : XGUIControlComponent (editorModel)
{
    minimumWidth = baseMinimumWidth = 200;
    minimumHeight = baseMinimumHeight = 200;
    document.addListener (this);
}

XGUIControlCTLTextEditorComponent::~XGUIControlCTLTextEditorComponent()
{
    codeEditor.reset();
    document.removeListener (this);
}

XControlCTLTextEditorComponent* XGUIControlCTLTextEditorComponent::XgetTextEditorModel() const noexcept
{
    return dynamic_cast<XControlCTLTextEditorComponent*> (model);
}

void XGUIControlCTLTextEditorComponent::XobjectInitialize()
{
    XGUIControlComponent::XobjectInitialize();
}

void XGUIControlCTLTextEditorComponent::XinstantiateGUIChildObject()
{
    if (codeEditor != nullptr)
        removeChildComponent (codeEditor.get());

    codeEditor = std::make_unique<juce::CodeEditorComponent> (document, nullptr);
    codeEditor->setEnabled (! inoperable);
    addAndMakeVisible (*codeEditor);

    submitButton.setButtonText ("Submit");
    submitButton.addListener (this);
    submitButton.setTooltip (XTooltips::XgetText (C_submitTooltip));
    modified = true;
    xsetModified (false);
    addAndMakeVisible (submitButton);

    loadButton.setButtonText ("Load script from file...");
    loadButton.addListener (this);
    addAndMakeVisible (loadButton);

    saveButton.setButtonText ("Save script to file...");
    saveButton.addListener (this);
    addAndMakeVisible (saveButton);

    XGUIControlComponent::XinstantiateGUIChildObject();

    // The base only sets the bounds, which lays nothing out when the size stays: a new code
    // editor (a second set-up, or a widget sized before its children) gets its place here.
    resized();
}

void XGUIControlCTLTextEditorComponent::XobtainDataFromModel()
{
    XGUIControlComponent::XobtainDataFromModel();

    if (auto* editor = XgetTextEditorModel())
    {
        if (codeEditor != nullptr)
            codeEditor->setEnabled (! inoperable);

        xshowModelText();
        loadFile = editor->loadFromFile;
        loadButton.setVisible (loadFile && ! inoperable);
        submitButton.setVisible (! inoperable);
        xsetModified (false);
    }

    repaint();
}

void XGUIControlCTLTextEditorComponent::XcontrolComponentValueChangedHandler (XBaseObject*)
{
    if (XgetTextEditorModel() == nullptr)
        return;

    xshowModelText();
    xsetModified (false);
}

void XGUIControlCTLTextEditorComponent::xshowModelText()
{
    if (auto* editor = XgetTextEditorModel())
    {
        const auto text = editor->dspValue.toString().replace (XUtility::C_escapedCr, XUtility::C_cr);

        if (text != document.getAllContent())
            document.replaceAllContent (text);
    }
}

void XGUIControlCTLTextEditorComponent::xsetModified (bool on)
{
    if (modified == on)
        return;

    modified = on;
    submitButton.setEnabled (on);
    submitButton.setColour (juce::TextButton::buttonColourId, on ? juce::Colours::pink : juce::Colours::lightgrey);
}

void XGUIControlCTLTextEditorComponent::xcommitDocument()
{
    if (auto* editor = XgetTextEditorModel())
        editor->XupdateNetworkDSPValue (document.getAllContent().replace (XUtility::C_cr, XUtility::C_escapedCr));
}

//==============================================================================
void XGUIControlCTLTextEditorComponent::codeDocumentTextInserted (const juce::String&, int)
{
    codeDocumentTextDeleted (0, 0);
}

void XGUIControlCTLTextEditorComponent::codeDocumentTextDeleted (int, int)
{
    auto* editor = XgetTextEditorModel();

    if (editor == nullptr)
        return;

    if (editor->valueMode == 1)
    {
        xsetModified (true);
        return;
    }

    xcommitDocument();
    xsetModified (false);
}

void XGUIControlCTLTextEditorComponent::buttonClicked (juce::Button* button)
{
    if (XgetTextEditorModel() == nullptr)
        return;

    juce::File chosen;

    if (button == &submitButton)
    {
        xcommitDocument();
        xsetModified (false);
    }
    else if (button == &loadButton)
    {
        if (XFileChooser::XbrowseForFileToOpen ("Select Lua Script file", C_scriptPattern, chosen))
            XloadScript (chosen);
    }
    else if (button == &saveButton)
    {
        if (XFileChooser::XbrowseForFileToSave ("Select the file to save the diagnostic report.", C_scriptPattern, chosen)
            && chosen.getFullPathName().isNotEmpty())
            XsaveScript (chosen);
    }
}

//==============================================================================
bool XGUIControlCTLTextEditorComponent::XloadScript (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() <= 0)
        return false;

    if (file.getSize() > C_maxScriptBytes)
    {
        XLogger::Xlog (XLogLevelError, "XGUIControlCTLTextEditorComponent->XloadScript: Script file larger than "
                                           + juce::String (C_maxScriptBytes) + " bytes refused: " + file.getFullPathName());
        return false;
    }

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes) || bytes.isEmpty())
        return false;

    const auto* raw = static_cast<const char*> (bytes.getData());
    juce::String text;

    // Scripts are UTF-8; older ones were written one character per byte.
    if (juce::CharPointer_UTF8::isValidString (raw, (int) bytes.getSize()))
    {
        text = juce::String::fromUTF8 (raw, (int) bytes.getSize());
    }
    else
    {
        if (! refusedLogged)
        {
            refusedLogged = true;
            XLogger::Xlog (XLogLevelWarning, "XGUIControlCTLTextEditorComponent->XloadScript: Script is not UTF-8, read as Latin-1: "
                                                 + file.getFullPathName());
        }

        // Each byte is the code point of its value: write it out as UTF-8 in one pass.
        juce::MemoryOutputStream utf8 (bytes.getSize() * 2);

        for (size_t i = 0; i < bytes.getSize() && raw[i] != 0; ++i)
        {
            const auto byte = (juce::uint8) raw[i];

            if (byte < 0x80)
            {
                utf8.writeByte ((char) byte);
            }
            else
            {
                utf8.writeByte ((char) (0xc0 | (byte >> 6)));
                utf8.writeByte ((char) (0x80 | (byte & 0x3f)));
            }
        }

        text = juce::String::fromUTF8 (static_cast<const char*> (utf8.getData()), (int) utf8.getDataSize());
    }

    document.replaceAllContent (text);
    return true;
}

bool XGUIControlCTLTextEditorComponent::XsaveScript (const juce::File& file)
{
    if (file.isDirectory())
        return false;

    if (! file.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temporary (file);
    const auto content = document.getAllContent();

    {
        juce::FileOutputStream out (temporary.getFile(), 32768);

        if (! out.openedOk() || ! out.write (content.toRawUTF8(), content.getNumBytesAsUTF8()))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    if (! temporary.overwriteTargetFileWithTemporary())
    {
        XLogger::Xlog (XLogLevelError, "XGUIControlCTLTextEditorComponent->XsaveScript: Cannot replace " + file.getFullPathName());
        return false;
    }

    return true;
}

//==============================================================================
void XGUIControlCTLTextEditorComponent::paint (juce::Graphics& g)
{
    baseColour = bodyColour;
    XGUIControlComponent::paint (g);
}

void XGUIControlCTLTextEditorComponent::resized()
{
    const auto W = getWidth(), H = getHeight();
    XGUIControlComponent::resized();

    if (XgetTextEditorModel() == nullptr)
        return;

    if (codeEditor != nullptr)
    {
        if (inoperable)
            codeEditor->setBounds (2, 2, W - 4, H - 5);
        else
            codeEditor->setBounds (2, C_buttonBand, W - 4, H - 39);
    }

    if (loadFile)
    {
        submitButton.setBounds (5, 2, 130, 30);
        loadButton.setBounds (140, 2, 130, 30);
        saveButton.setBounds (275, 2, 130, 30);
    }
}
