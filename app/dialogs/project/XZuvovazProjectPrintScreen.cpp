#include "app/dialogs/project/XZuvovazProjectPrintScreen.h"

#include "editors/document/XDocumentEditor.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/components/XNamedComponent.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/core/containers/XDocumentContainer.h"
#include "model/core/containers/XNamedContainer.h"
#include "model/project/XProjectContainer.h"

namespace
{
    // Labels
    constexpr int C_formatLabel = 617, C_saveModeLabel = 587, C_separateFilesText = 620, C_singleFileText = 619;
    constexpr int C_selectionPrompt = 592, C_jpegFormat = 590, C_dxfFormat = 593, C_singleFileMode = 588;
    constexpr int C_separateFilesMode = 589, C_exportDXFButton = 591, C_exportJPEGButton = 618;
    constexpr int C_projectOverview = 621, C_schematicDesign = 622;

    // Messages
    constexpr int C_chooseFolderMessage = 195, C_chooseDXFMessage = 197, C_savedJPEGMessage = 194;
    constexpr int C_savedDXFMessage = 198, C_savedDXFFilesMessage = 200, C_replaceListMessage = 208;
    constexpr int C_replaceQuestion = 199;
    constexpr int C_notSavedMessage = 513, C_drawingSizeMessage = 514, C_sizeLimitMessage = 515;
    constexpr int C_pixelsASideMessage = 516, C_folderInTheWayMessage = 517, C_imageNotMadeMessage = 518;
    constexpr int C_fileNotWrittenMessage = 519;

    const juce::String C_formatGroupTitle = "Format Setting";
    const juce::String C_selectionGroupTitle = "Drawing Selection";

    void xsetupLabel (juce::Label& label, int text, bool grey)
    {
        label.setText (XLabelText::XgetText (text), juce::dontSendNotification);
        label.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));

        if (grey)
            label.setColour (juce::Label::textColourId, juce::Colours::grey);
    }

    /** The closing text: the success text, or the drawings that failed with their reasons. */
    juce::String xclosingText (const juce::String& success, const juce::StringArray& failures)
    {
        return failures.isEmpty() ? success : XLiteral::XgetText (C_notSavedMessage) + failures.joinIntoString ("\n");
    }
}

XZuvovazProjectPrintScreen::XZuvovazProjectPrintScreen()
{
    xsetupLabel (formatLabel, C_formatLabel, false);
    xsetupLabel (saveModeLabel, C_saveModeLabel, false);
    xsetupLabel (description, C_separateFilesText, true);
    xsetupLabel (selectionPrompt, C_selectionPrompt, true);

    for (auto* box : { &formatList, &saveModeList })
    {
        box->setColour (juce::ComboBox::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
        box->addListener (this);
    }

    formatList.addItem (XLabelText::XgetText (C_jpegFormat), C_formatJPEG);
    formatList.addItem (XLabelText::XgetText (C_dxfFormat), C_formatDXF);
    saveModeList.addItem (XLabelText::XgetText (C_singleFileMode), C_saveSingleFile);
    saveModeList.addItem (XLabelText::XgetText (C_separateFilesMode), C_saveSeparateFiles);
    formatList.setSelectedId (C_formatJPEG, juce::dontSendNotification);
    saveModeList.setSelectedId (C_saveSeparateFiles, juce::dontSendNotification);

    exportButton.setButtonText (XLabelText::XgetText (C_exportDXFButton));
    exportButton.setEnabled (false);
    exportButton.addListener (this);

    for (juce::Component* widget : std::initializer_list<juce::Component*> { &formatLabel, &saveModeLabel, &description,
                                                                            &selectionPrompt, &formatList, &saveModeList,
                                                                            &exportButton })
        addAndMakeVisible (widget);

    xupdateFormat();
    setSize (500, 400);
}

XZuvovazProjectPrintScreen::~XZuvovazProjectPrintScreen()
{
    XdeActivateScreen();
}

//==============================================================================
// Drawings

void XZuvovazProjectPrintScreen::XdeActivateScreen()
{
    drawings.clear();

    for (auto* toggle : drawingToggles)
        removeChildComponent (toggle);

    drawingToggles.clear();
    drawingNames.clear();
    project = nullptr;
}

void XZuvovazProjectPrintScreen::XsetupScreen (XProjectContainer* projectIn)
{
    XdeActivateScreen();
    project = projectIn;

    if (project != nullptr)
    {
        drawings.add (project);
        XfindPrintContainer (project);
    }

    formatGroupTop = 10;
    selectionGroupTop = 150;

    for (auto* drawing : drawings)
    {
        juce::String text, name;

        if (drawing == project)
        {
            name = project->name;
            text = name + XLabelText::XgetText (C_projectOverview);
        }
        else if (auto* named = dynamic_cast<XNamedContainer*> (drawing))
        {
            if (auto* owner = dynamic_cast<XNamedComponent*> (named->parent))
            {
                name = owner->name;
                text = name + XLabelText::XgetText (C_schematicDesign);
            }
            else
            {
                name = text = named->name;
            }
        }

        auto* toggle = drawingToggles.add (new juce::ToggleButton (text));
        toggle->setToggleState (true, juce::dontSendNotification);
        toggle->addListener (this);
        addAndMakeVisible (toggle);
        drawingNames.add (name);
    }

    exportButton.setEnabled (XcheckExportEnable());
    resized();

    const auto last = drawingToggles.isEmpty() ? selectionGroupTop : drawingToggles.getLast()->getY();
    setSize (getWidth(), last + 50);
}

void XZuvovazProjectPrintScreen::XfindPrintContainer (XBaseContainer* container)
{
    if (container == nullptr)
        return;

    for (auto* child : container->XgetChildren())
    {
        if (child == nullptr)
            break;

        if (auto* inner = dynamic_cast<XBaseContainer*> (child))
        {
            if (inner->printable)
                drawings.add (inner);

            XfindPrintContainer (inner);
        }
    }
}

bool XZuvovazProjectPrintScreen::XcheckExportEnable() const
{
    for (auto* toggle : drawingToggles)
        if (toggle->getToggleState())
            return true;

    return false;
}

juce::String XZuvovazProjectPrintScreen::XgetFileName (const juce::String& drawingName, const juce::String& extension)
{
    return drawingName.replaceCharacter ('/', ':') + extension;
}

juce::File XZuvovazProjectPrintScreen::XgetFileInFolder (const juce::File& folder, const juce::String& fileName)
{
    // Not getChildFile: that reads "..", "." and a leading "~" as paths.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + fileName);
}

juce::Array<XZuvovazProjectPrintScreen::Selection> XZuvovazProjectPrintScreen::XgetSelection (const juce::String& extension) const
{
    juce::Array<Selection> selection;

    for (int i = 0; i < drawingToggles.size() && i < drawings.size(); ++i)
        if (drawingToggles[i]->getToggleState())
            selection.add ({ drawings[i], XgetFileName (drawingNames[i], extension) });

    return selection;
}

//==============================================================================
// Widgets

void XZuvovazProjectPrintScreen::xupdateDescription()
{
    const bool single = formatList.getSelectedId() == C_formatDXF && saveModeList.getSelectedId() == C_saveSingleFile;
    description.setText (XLabelText::XgetText (single ? C_singleFileText : C_separateFilesText), juce::dontSendNotification);
    resized();
}

void XZuvovazProjectPrintScreen::xupdateFormat()
{
    const bool dxf = formatList.getSelectedId() == C_formatDXF;
    saveModeLabel.setVisible (dxf);
    saveModeList.setVisible (dxf);
    xupdateDescription();
    exportButton.setEnabled (XcheckExportEnable());
    exportButton.setButtonText (XLabelText::XgetText (dxf ? C_exportDXFButton : C_exportJPEGButton));
}

void XZuvovazProjectPrintScreen::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &formatList)
    {
        xupdateFormat();
        XLogger::Xlog (XLogLevelInfo, juce::String ("XZuvovazProjectPrintScreen: format ")
                                          + (formatList.getSelectedId() == C_formatDXF ? "DXF" : "JPEG") + " chosen");
    }
    else if (box == &saveModeList)
    {
        xupdateDescription();
        XLogger::Xlog (XLogLevelInfo, juce::String ("XZuvovazProjectPrintScreen: ")
                                          + (saveModeList.getSelectedId() == C_saveSingleFile ? "all drawings in one file" : "one file per drawing")
                                          + " chosen");
    }
}

void XZuvovazProjectPrintScreen::buttonClicked (juce::Button* button)
{
    if (button == &exportButton)
        XexportDrawings();
    else if (drawingToggles.contains (static_cast<juce::ToggleButton*> (button)))
        exportButton.setEnabled (XcheckExportEnable());
}

void XZuvovazProjectPrintScreen::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle (juce::Rectangle<float> (50.0f, (float) formatGroupTop, (float) (w - 100), 130.0f), 5.0f, 1.0f);
    g.drawRoundedRectangle (juce::Rectangle<float> (50.0f, (float) selectionGroupTop, (float) (w - 100),
                                                    (float) (40 * drawingToggles.size() + 40)), 5.0f, 1.0f);

    g.setColour (XGUIConstant::C_dialogScreenGroupTextColour);
    g.setFont (XLookAndFeel::C_fontSizeMedium);
    g.drawText (C_formatGroupTitle, 55, formatGroupTop + 2, 400, 15, juce::Justification::centredLeft);
    g.drawText (C_selectionGroupTitle, 55, selectionGroupTop + 2, 400, 15, juce::Justification::centredLeft);
}

void XZuvovazProjectPrintScreen::resized()
{
    const auto w = getWidth();
    const auto F = formatGroupTop;
    const auto S = selectionGroupTop;

    // The captions as wide as their texts need (at least 120), the lists after them; the
    // description under the lists where its one line fits there, else from the captions' edge.
    const auto labelWidth = juce::jmax (XLookAndFeel::XtextLabelWidth (formatLabel, 120), XLookAndFeel::XtextLabelWidth (saveModeLabel, 120));
    const auto listX = 75 + labelWidth;
    formatLabel.setBounds (75, F + 20, labelWidth, 20);
    saveModeLabel.setBounds (75, F + 45, labelWidth, 20);
    formatList.setBounds (listX, F + 20, w - 70 - listX, 20);
    saveModeList.setBounds (listX, F + 45, w - 70 - listX, 20);
    const auto descriptionX = XLookAndFeel::XtextLabelWidth (description, 0) <= w - 70 - listX ? listX : 75;
    description.setBounds (descriptionX, F + 70, w - 70 - descriptionX, 20);
    exportButton.setBounds ((w - 200) / 2, F + 95, 200, 30);
    selectionPrompt.setBounds (75, S + 20, 450, 20);

    for (int i = 0; i < drawingToggles.size(); ++i)
        drawingToggles[i]->setBounds (75, S + 45 + 40 * i, 450, 30);
}

//==============================================================================
// Export

void XZuvovazProjectPrintScreen::XexportDrawings()
{
    if (project == nullptr)
        return;

    const bool dxf = formatList.getSelectedId() == C_formatDXF;
    const bool separate = ! dxf || saveModeList.getSelectedId() == C_saveSeparateFiles;
    juce::File folder;

    if (separate && ! XFileChooser::XbrowseForDirectory (XLiteral::XgetText (C_chooseFolderMessage), folder))
        return;

    const auto selection = XgetSelection (dxf ? ".dxf" : ".jpg");
    juce::String closing;

    if (! dxf)
    {
        if (! XconfirmReplace (folder, selection))
            return;

        closing = XexportJPEG (folder, selection);
    }
    else if (separate)
    {
        if (! XconfirmReplace (folder, selection))
            return;

        closing = XexportSeparateDXF (folder, selection);
    }
    else
    {
        juce::File file;

        if (! XFileChooser::XbrowseForFileToSave (XLiteral::XgetText (C_chooseDXFMessage), "*.dxf", file))
            return;

        closing = XexportSingleDXF (file, selection);
    }

    XMessageBox::XshowInfoMessage (closing);
}

bool XZuvovazProjectPrintScreen::XconfirmReplace (const juce::File& folder, const juce::Array<Selection>& selection)
{
    juce::String existing;

    for (auto& item : selection)
        if (XgetFileInFolder (folder, item.fileName).exists())
            existing << "\"" << item.fileName << "\"\n";

    return existing.isEmpty()
           || XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_replaceListMessage) + existing
                                              + XLiteral::XgetText (C_replaceQuestion));
}

bool XZuvovazProjectPrintScreen::XwriteJPEG (XBaseContainer& drawing, const juce::File& file, juce::String& reason)
{
    const auto w = drawing.containerWidth;
    const auto h = drawing.containerHeight;

    if (w <= 0 || h <= 0 || w > C_maxSnapshotSide || h > C_maxSnapshotSide)
    {
        reason = XLiteral::XgetText (C_drawingSizeMessage) + juce::String (w) + " x " + juce::String (h)
                 + XLiteral::XgetText (C_sizeLimitMessage) + juce::String (C_maxSnapshotSide) + XLiteral::XgetText (C_pixelsASideMessage);
        return false;
    }

    if (file.isDirectory())
    {
        reason = XLiteral::XgetText (C_folderInTheWayMessage);
        return false;
    }

    // One drawing at a time: its editor and picture go before the next is built.
    juce::MemoryOutputStream bytes;
    {
        juce::Image image;
        {
            // In print mode from the start: a picture-making editor leaves the palette and the
            // grid to the editors on screen.
            XDocumentEditor editor (&drawing);
            editor.printMode = true;
            editor.XinstantiateContainerGUIComponent();
            editor.setSize (w, h);
            image = editor.createComponentSnapshot ({ 0, 0, w, h }, false, 1.0f);
        }

        juce::JPEGImageFormat jpeg;

        if (! image.isValid() || ! jpeg.writeImageToStream (image, bytes))
        {
            reason = XLiteral::XgetText (C_imageNotMadeMessage);
            return false;
        }
    }

    // Written beside the target and moved over it: a failure leaves no partial file.
    juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);

    if (! temporary.getFile().replaceWithData (bytes.getData(), bytes.getDataSize())
        || ! temporary.overwriteTargetFileWithTemporary())
    {
        reason = XLiteral::XgetText (C_fileNotWrittenMessage);
        return false;
    }

    return true;
}

juce::String XZuvovazProjectPrintScreen::XexportJPEG (const juce::File& folder, const juce::Array<Selection>& selection)
{
    juce::StringArray failures;

    for (auto& item : selection)
    {
        juce::String reason;

        if (item.drawing == nullptr || ! XwriteJPEG (*item.drawing, XgetFileInFolder (folder, item.fileName), reason))
        {
            XLogger::Xlog (XLogLevelError, "XZuvovazProjectPrintScreen::XexportJPEG: not saved: " + item.fileName + ": " + reason);
            failures.add ("\"" + item.fileName.substring (0, 100) + "\": " + reason);
        }
    }

    return xclosingText (XLiteral::XgetText (C_savedJPEGMessage) + folder.getFullPathName(), failures);
}

juce::String XZuvovazProjectPrintScreen::XexportSingleDXF (const juce::File& file, const juce::Array<Selection>& selection)
{
    juce::Array<XBaseContainer*> containers;

    for (auto& item : selection)
        containers.add (item.drawing);

    juce::StringArray failures;

    if (! XDxfDocWriter::XsaveDXF (containers, file))
        failures.add ("\"" + file.getFileName().substring (0, 100) + "\": " + XLiteral::XgetText (C_fileNotWrittenMessage));

    return xclosingText (XLiteral::XgetText (C_savedDXFMessage) + file.getFullPathName(), failures);
}

juce::String XZuvovazProjectPrintScreen::XexportSeparateDXF (const juce::File& folder, const juce::Array<Selection>& selection)
{
    juce::StringArray failures;

    for (auto& item : selection)
    {
        if (dynamic_cast<XDocumentContainer*> (item.drawing) == nullptr)
            continue;

        if (! XDxfDocWriter::XsaveDXF ({ item.drawing }, XgetFileInFolder (folder, item.fileName)))
            failures.add ("\"" + item.fileName.substring (0, 100) + "\": " + XLiteral::XgetText (C_fileNotWrittenMessage));
    }

    return xclosingText (XLiteral::XgetText (C_savedDXFFilesMessage) + folder.getFullPathName(), failures);
}
