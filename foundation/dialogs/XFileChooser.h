#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Shows the modal file chooser that the user picks a file with. Implemented by the presenter
    installed in XFileChooser; the default shows the toolkit's own chooser, tests install one
    that answers from a script.
*/
class XFileChooserPresenter
{
public:
    virtual ~XFileChooserPresenter() = default;

    /** Lets the user pick a file starting in folder; true with chosen set when one was picked.
        With saving set the chooser asks for a file to write; XFileChooser, not the presenter,
        warns before an existing file is replaced (the name it checks may still get an extension). */
    virtual bool XpresentFileChooser (const juce::String& title, const juce::File& folder,
                                      const juce::String& patterns, bool saving, juce::File& chosen);

    /** Lets the user pick a folder starting in folder; true with chosen set when one was picked. */
    virtual bool XpresentFolderChooser (const juce::String& title, const juce::File& folder, juce::File& chosen);
};

/**
    Every file chooser of the program: it starts in the settings' last-used folder and, when the
    user picks a file, makes that file's folder the last-used one.

    Message thread only (the default presenter runs a modal loop).
*/
class XFileChooser
{
public:
    /** A file to open; false when the user cancelled. */
    static bool XbrowseForFileToOpen (const juce::String& title, const juce::String& patterns, juce::File& chosen);

    /** A file to write; false when cancelled. A name picked without an extension gets
        defaultExtension (when one is given, without its dot). When the final name is that of an
        existing file the user is asked whether to replace it; "Cancel" cancels the save. */
    static bool XbrowseForFileToSave (const juce::String& title, const juce::String& patterns, juce::File& chosen,
                                      const juce::String& defaultExtension = {});

    /** The question before an existing file is replaced: true when the user agreed. */
    static bool XconfirmOverwrite (const juce::File& file);

    /** A folder (which becomes the last-used folder itself); false when cancelled. */
    static bool XbrowseForDirectory (const juce::String& title, juce::File& chosen);

    /** Installs the presenter (not owned) and returns the previous one; null restores the
        toolkit's chooser. */
    static XFileChooserPresenter* XsetPresenter (XFileChooserPresenter* presenter);

private:
    static bool xbrowse (const juce::String& title, const juce::String& patterns, bool saving, juce::File& chosen);

    XFileChooser() = delete;
};
