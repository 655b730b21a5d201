#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class XProjectContainer;

/**
    What the project lifecycle asks of the window it shows projects in: the console implements
    it. Message thread only.
*/
class XProjectLifecycleView
{
public:
    virtual ~XProjectLifecycleView() = default;

    /** Puts the project on screen: its panel named, placed between the side panels, the save
        button shown for a new project and hidden for an opened one, the palette given the
        project's presets, both side panels un-minimised, then the project view selected. */
    virtual void XshowProjectView (XProjectContainer& project, bool asNewProject) = 0;

    /** The project was written to its file: the save button goes; after a save as, the title
        shows the project's new name. */
    virtual void XprojectSaved (XProjectContainer& project, bool renamed) = 0;

    /** Just before the project is written: the project editor builds the views it still holds
        back (building a wire's view routes a wire the file left unrouted, and the file written
        keeps that route, as it did before views were built on sight). */
    virtual void XprepareProjectForSave() {}

    /** True while the project panel is online. */
    virtual bool XisProjectOnline() = 0;

    /** Takes the project panel offline before the project closes, asking whether the hardware's
        run-time values go into the project; it stays online when the user cancels that question
        or reading the values back failed. */
    virtual void XtakeProjectOffline() = 0;

    /** Removes the project panel and gives the palette no presets; the project is deleted next. */
    virtual void XremoveProjectView() = 0;

    /** Shows the project view / the network view. */
    virtual void XselectProjectView() = 0;
    virtual void XselectNetworkView() = 0;
};

/**
    The console's one open project and the ways to it and from it: new, open (with the file
    checks, the copy of files of other versions, the driver check and the password), save, save
    as, close with the question whether to save, the check before the application quits, and a
    new project built from devices found on the network (XProjectFromDevices).

    Opening reads and checks the new file completely before anything happens to the project that
    is open: a file that cannot be opened leaves the open project as it was. The user's answers
    come from XMessageBox and XFileChooser, so tests answer them from a script.

    Message thread only; message boxes and choosers run modally.

    @see XProjectContainer, XProjectLifecycleView
*/
class XProjectLifecycle
{
public:
    explicit XProjectLifecycle (XProjectLifecycleView& view);

    /** Deletes the open project without asking (shutdown after the exit check). */
    ~XProjectLifecycle();

    /** The open project, or null. */
    XProjectContainer* XgetProject() const noexcept     { return project.get(); }

    /** Closes the open project (asking to save), creates an empty one and shows it. */
    void XnewProject();

    /** Lets the user choose a project file, then opens it. */
    void XopenProject();

    /** Opens the project file at path; any refusal is a message and changes nothing. */
    void XopenProject (const juce::String& path);

    /** Saves to the project's file, or runs XsaveAsProject when it has none. */
    bool XsaveProject();

    /** Saves to a file the user chooses and makes it the project's file and name. */
    bool XsaveAsProject();

    /** Takes an online project offline (asking whether to keep the hardware's values), asks
        whether to save a modified project, then removes it; false when the user cancelled, the
        project stayed online, the save failed or no project is open. */
    bool XcloseProject();

    /** Deletes the open project without asking (shutdown, after the exit check). */
    void XdiscardProject();

    /** True when the application may quit: no project online and the open one closed. */
    bool XcheckAndPrepareToExit();

    /** A new project of the devices with these IDs, refused while a project is open. */
    void XcreateProjectFromDevices (const juce::Array<juce::int64>& deviceIDs);

    /** Where the copy of a file from another version goes: beside the file, named after it with
        "_" and the version made safe as a file name ("UnknownVersion" when it has none). The
        version comes from the file and can never lead the copy elsewhere. */
    static juce::File XgetVersionCopyFile (const juce::File& file, const juce::String& version);

    /** Object-type ID of the project container. */
    static constexpr int C_projectObjectID = 130001;

private:
    /** With parsedDocument, the file's element tree is handed over there (see XloadProjectXML). */
    std::unique_ptr<XProjectContainer> xreadProjectFile (const juce::File& file, bool& remapped,
                                                         std::unique_ptr<juce::XmlElement>* parsedDocument = nullptr);
    bool xcheckHeader (const juce::File& file);
    bool xcheckLuaDrivenDevices (XProjectContainer& loaded, juce::String& errors, bool& remapped);
    bool xaskPassword (XProjectContainer& loaded);
    void xdeleteProject();

    XProjectLifecycleView& view;
    std::unique_ptr<XProjectContainer> project;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectLifecycle)
};
