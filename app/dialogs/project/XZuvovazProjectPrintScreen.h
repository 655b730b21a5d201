#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class XBaseContainer;
class XProjectContainer;

/**
    The drawing export: the project's system drawing and the DSP schematics of its devices, one
    toggle each, saved as JPEG images (one file per drawing in a chosen folder) or as DXF (all in
    one file, or one file per drawing in a chosen folder).

    The closing box lists every drawing that was not written, with the reason, instead of the
    success text. Message thread only; the choosers and questions are modal.

    @see XZuvovazProjectPrintDialog
*/
class XZuvovazProjectPrintScreen : public juce::Component,
                                   private juce::Button::Listener,
                                   private juce::ComboBox::Listener
{
public:
    XZuvovazProjectPrintScreen();
    ~XZuvovazProjectPrintScreen() override;

    /** Rebuilds the drawing list and its toggles (every one on) from the project. */
    void XsetupScreen (XProjectContainer* project);

    /** Appends the printable containers below container, depth first. */
    void XfindPrintContainer (XBaseContainer* container);

    /** True when at least one drawing toggle is on. */
    bool XcheckExportEnable() const;

    /** Drops the drawings and toggles and forgets the project. */
    void XdeActivateScreen();

    /** Runs the export as the export button does: choosers, question, files, closing box. */
    void XexportDrawings();

    /** One selected drawing: the container and the file name it is saved under. */
    struct Selection
    {
        XBaseContainer* drawing = nullptr;
        juce::String fileName;
    };

    /** The selected drawings in toggle order, with file names ending in extension. */
    juce::Array<Selection> XgetSelection (const juce::String& extension) const;

    /** The file name of a drawing: its name with every "/" made ":", then the extension. */
    static juce::String XgetFileName (const juce::String& drawingName, const juce::String& extension);

    /** The file of that name inside folder (never outside it, whatever the name holds). */
    static juce::File XgetFileInFolder (const juce::File& folder, const juce::String& fileName);

    /** Writes the drawing as a JPEG image of its own size into file. False with reason set when
        the drawing is larger than C_maxSnapshotSide a side, or the file cannot be replaced or
        written; a failed write leaves no partial file. */
    static bool XwriteJPEG (XBaseContainer& drawing, const juce::File& file, juce::String& reason);

    /** The JPEG, single-file DXF and per-drawing DXF exports; each answers the closing text. */
    juce::String XexportJPEG (const juce::File& folder, const juce::Array<Selection>& selection);
    juce::String XexportSingleDXF (const juce::File& file, const juce::Array<Selection>& selection);
    juce::String XexportSeparateDXF (const juce::File& folder, const juce::Array<Selection>& selection);

    /** Asks whether to replace the selected files that exist in folder; true when none exists
        or the user said "Yes". */
    static bool XconfirmReplace (const juce::File& folder, const juce::Array<Selection>& selection);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label formatLabel, saveModeLabel, description, selectionPrompt;
    juce::ComboBox formatList, saveModeList;
    juce::TextButton exportButton;
    juce::OwnedArray<juce::ToggleButton> drawingToggles;
    juce::Array<XBaseContainer*> drawings;
    juce::StringArray drawingNames;
    int formatGroupTop = 0;
    int selectionGroupTop = 0;

    static constexpr int C_formatJPEG = 1;
    static constexpr int C_formatDXF = 2;
    static constexpr int C_saveSingleFile = 1;
    static constexpr int C_saveSeparateFiles = 2;

    /** A drawing larger than this on a side is not snapshotted (its image would not fit in
        memory on an ordinary machine; 8192 x 8192 is 256 MB of pixels). */
    static constexpr int C_maxSnapshotSide = 8192;

private:
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void xupdateFormat();
    void xupdateDescription();

    XProjectContainer* project = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazProjectPrintScreen)
};
