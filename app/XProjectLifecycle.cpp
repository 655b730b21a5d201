#include "app/XProjectLifecycle.h"
#include "app/XProjectFromDevices.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XVersion.h"
#include "foundation/XXMLUtility.h"
#include "foundation/platform/XPlatform.h"
#include "model/devices/XBaseDevice.h"
#include "model/devices/XDanteLuaDevice.h"
#include "model/project/XProjectContainer.h"

#include <future>
#include <system_error>

namespace
{
    constexpr int C_chooseOpenMessage = 0;
    constexpr int C_invalidFileMessage = 2;
    constexpr int C_noProjectMessage = 4;
    constexpr int C_chooseSaveMessage = 5;
    constexpr int C_askSaveMessage = 16;
    constexpr int C_wrongPasswordMessage = 47;
    constexpr int C_foreignApplicationMessage = 78;
    constexpr int C_convertOlderMessage = 79;
    constexpr int C_projectOpenMessage = 111;
    constexpr int C_enterPasswordMessage = 130;
    constexpr int C_onlineMessage = 167;
    constexpr int C_notOurBrandMessage = 240;
    constexpr int C_passwordTitleLabel = 223;

    /** New memory a project's objects and views take, per byte of its file (measured: about
        24 for a project of 500 devices and 2,000 wires, views included). */
    constexpr juce::int64 C_memoryPerFileByte = 32;

    // A header text shown to the user is clipped: it comes from the file.
    constexpr int C_maxShownHeaderText = 128;
    constexpr int C_maxVersionSuffix = 64;

    const char* const C_projectPattern = "*.pjxml";
    const char* const C_projectExtension = "pjxml";
    const char* const C_olderApplication = "VirZuvovaz";

    std::unique_ptr<XProjectContainer> xcreateProjectContainer()
    {
        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) XProjectLifecycle::C_projectObjectID,
                                                                         nullptr, nullptr));

        if (dynamic_cast<XProjectContainer*> (object.get()) == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "Vevidez->xnewProject: the project container could not be created");
            return {};
        }

        return std::unique_ptr<XProjectContainer> (static_cast<XProjectContainer*> (object.release()));
    }
}

XProjectLifecycle::XProjectLifecycle (XProjectLifecycleView& v) : view (v) {}

XProjectLifecycle::~XProjectLifecycle() = default;

//==============================================================================
// New

void XProjectLifecycle::XnewProject()
{
    if (project != nullptr && ! XcloseProject())
        return;

    auto created = xcreateProjectContainer();

    if (created == nullptr)
        return;

    created->XreGenerateProjectID();
    created->XpropagateChildModifiedState (true);
    created->sendChangeMessage();
    created->projectType = 1;

    project = std::move (created);
    view.XshowProjectView (*project, true);
}

void XProjectLifecycle::XcreateProjectFromDevices (const juce::Array<juce::int64>& deviceIDs)
{
    if (project != nullptr)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_projectOpenMessage));
        return;
    }

    auto created = xcreateProjectContainer();

    if (created == nullptr)
        return;

    created->XreGenerateProjectID();
    juce::String warnings;
    XProjectFromDevices::XaddDevices (*created, deviceIDs, warnings);

    project = std::move (created);
    view.XshowProjectView (*project, true);
    project->XpropagateChildModifiedState (true);

    // Devices whose reported cards exceed their model's limits are created all the same; the
    // user learns of them once, after the project is on screen.
    if (warnings.isNotEmpty())
        XMessageBox::XshowWarningMessage (warnings.trimEnd());
}

//==============================================================================
// Open

void XProjectLifecycle::XopenProject()
{
    // The open project stays until the chosen file has been read.
    juce::File chosen;

    if (XFileChooser::XbrowseForFileToOpen (XLiteral::XgetText (C_chooseOpenMessage), C_projectPattern, chosen))
        XopenProject (chosen.getFullPathName());
}

void XProjectLifecycle::XopenProject (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return;

    const juce::File file (path);

    if (! file.existsAsFile())
        return;

    // The heap may have grown since start-up; the project's objects and views are its largest use.
    // The memory they take is faulted in on another core meanwhile, so that reading and building
    // them does not wait on the faults (waited for when this returns; long done by then).
    XPlatform::XadviseLargePagesOnHeap();
    std::future<std::size_t> faultedIn;

    try
    {
        const auto bytes = (std::size_t) juce::jmax ((juce::int64) 0, file.getSize()) * (std::size_t) C_memoryPerFileByte;
        faultedIn = std::async (std::launch::async, [bytes] { return XPlatform::XprefaultHeapTop (bytes); });
    }
    catch (const std::system_error&)
    {
        // No thread to spare: the open takes its faults itself.
    }

    bool remapped = false;
    std::unique_ptr<juce::XmlElement> document;
    auto loaded = xreadProjectFile (file, remapped, &document);

    // The file's element tree is freed on another core while the views are built (waited for
    // when this returns).
    std::future<void> freed;

    if (document != nullptr)
    {
        try
        {
            freed = std::async (std::launch::async, [tree = std::move (document)]() mutable { tree.reset(); });
        }
        catch (const std::system_error&)
        {
            // No thread to spare: the tree went with the job and is freed here.
        }
    }

    if (loaded == nullptr)
        return;

    // Only a project that opened takes the place of the open one; the user may still keep it.
    if (project != nullptr && ! XcloseProject())
        return;

    project = std::move (loaded);
    view.XshowProjectView (*project, false);

    if (remapped)
        project->XpropagateParentModifiedState (true);

    view.XselectProjectView();
    XSystemSetting::XupdateRecentProjectList (file.getFullPathName());
}

bool XProjectLifecycle::xcheckHeader (const juce::File& file)
{
    juce::String application, version;
    auto brand = QueltaOemIDQuelta;
    const auto type = XXMLUtility::XretrieverQueltaXMLType (file, application, version, brand);

    if (type == QueltaXMLTypeForeignApplication)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_foreignApplicationMessage)
                                          + application.substring (0, C_maxShownHeaderText));
        return false;
    }

    if (type != QueltaXMLTypeProject)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidFileMessage));
        return false;
    }

    if (! XProjectContainer::XisAcceptedBrand (brand, XSystemSetting::C_Singleton.SUPER_USER))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_notOurBrandMessage));
        return false;
    }

    // A file too large to be read is refused before anything is asked or copied.
    if (file.getSize() > XProjectContainer::XgetMaxProjectFileSize())
    {
        XLogger::Xlog (XLogLevelError, "Vevidez->xopenProject: the project file is too large: " + juce::String (file.getSize()) + " bytes");
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidFileMessage));
        return false;
    }

    const bool older = application.isEmpty() || application == C_olderApplication;

    if (older && ! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_convertOlderMessage)))
        return false;

    // A file of another version (or one about to be converted) is copied first, so the user
    // keeps the file as that version wrote it.
    if (older || version != XVersion::C_applicationVersion)
    {
        const auto copy = XgetVersionCopyFile (file, version);

        if (copy.isDirectory())
            XLogger::Xlog (XLogLevelError, "Vevidez->xopenProject: a folder stands where the copy goes: " + copy.getFullPathName());
        else if ((copy.existsAsFile() && ! copy.deleteFile()) || ! file.copyFileTo (copy))
            XLogger::Xlog (XLogLevelError, "Vevidez->xopenProject: cannot copy the project file to " + copy.getFullPathName());
    }

    return true;
}

std::unique_ptr<XProjectContainer> XProjectLifecycle::xreadProjectFile (const juce::File& file, bool& remapped,
                                                                        std::unique_ptr<juce::XmlElement>* parsedDocument)
{
    XSystemSetting::XensureInitialized();

    if (! xcheckHeader (file))
        return {};

    auto loaded = xcreateProjectContainer();

    if (loaded == nullptr)
        return {};

    if (! loaded->XloadProjectXML (file.getFullPathName(), parsedDocument))
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidFileMessage) + "\n\n" + loaded->luaDriverCheckMessages);
        return {};
    }

    juce::String errors;

    if (! xcheckLuaDrivenDevices (*loaded, errors, remapped))
    {
        XMessageBox::XshowWarningMessage (errors);
        return {};
    }

    if (! xaskPassword (*loaded))
        return {};

    // Reading marks what it touches; a project as it was saved has nothing to save.
    loaded->XpropagateChildModifiedState (false);
    return loaded;
}

bool XProjectLifecycle::xcheckLuaDrivenDevices (XProjectContainer& loaded, juce::String& errors, bool& remapped)
{
    bool valid = true;
    std::map<juce::uint16, juce::uint32> newDriverIDs;

    for (auto* child : loaded.XgetChildren())
    {
        auto* device = dynamic_cast<XDanteLuaDevice*> (child);

        if (device == nullptr)
            continue;

        // A custom driver installed here under another ID is offered to the user; a yes moves
        // the device to it.
        int newID = 0;
        bool changed = false;
        juce::String message;

        if (! device->XcheckAndValidateCustomLuaDriver (newID, changed, message))
        {
            errors << message;
            valid = false;
            continue;
        }

        if (changed)
        {
            device->XreMapObjectID ((QueltaObjectID) newID);
            newDriverIDs[device->XgetDeviceProjectPermID()] = (juce::uint32) newID;
        }
    }

    // The panels and the control schematic address a moved device's parameters through its
    // driver: they follow it.
    loaded.XremapUserProtocolParameters (newDriverIDs);
    remapped = ! newDriverIDs.empty();
    return valid;
}

bool XProjectLifecycle::xaskPassword (XProjectContainer& loaded)
{
    if (! loaded.XisPasswordProtected())
        return true;

    juce::String entered;

    if (! XMessageBox::XgetUserStringInput (XLabelText::XgetText (C_passwordTitleLabel),
                                            XLiteral::XgetText (C_enterPasswordMessage), entered, true))
        return false;

    const bool accepted = loaded.XverifyProjectPassword (entered);
    entered = juce::String();

    if (! accepted)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_wrongPasswordMessage));
        return false;
    }

    return true;
}

juce::File XProjectLifecycle::XgetVersionCopyFile (const juce::File& file, const juce::String& version)
{
    juce::String suffix;

    for (auto p = version.getCharPointer(); ! p.isEmpty() && suffix.length() < C_maxVersionSuffix;)
    {
        const auto c = p.getAndAdvance();
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                           || c == '.' || c == '-' || c == ' ';
        suffix += plain ? juce::String::charToString (c) : juce::String ("_");
    }

    if (suffix.trim().isEmpty())
        suffix = "UnknownVersion";

    return file.getSiblingFile (file.getFileName() + "_" + suffix);
}

//==============================================================================
// Save

bool XProjectLifecycle::XsaveProject()
{
    if (project == nullptr)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_noProjectMessage));
        return false;
    }

    if (project->projectFilePath.isEmpty() || ! juce::File::isAbsolutePath (project->projectFilePath))
        return XsaveAsProject();

    view.XprepareProjectForSave();

    // The writer tells the user why a save failed.
    if (! project->XsaveProjectXML (juce::File (project->projectFilePath)))
        return false;

    project->XpropagateChildModifiedState (false);
    view.XprojectSaved (*project, false);
    return true;
}

bool XProjectLifecycle::XsaveAsProject()
{
    if (project == nullptr)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_noProjectMessage));
        return false;
    }

    juce::File chosen;

    // A name typed without an extension still makes a project file the open chooser lists; the
    // question before replacing a file is asked of that final name.
    if (! XFileChooser::XbrowseForFileToSave (XLiteral::XgetText (C_chooseSaveMessage), C_projectPattern, chosen,
                                              C_projectExtension))
        return false;

    project->XsetName (chosen.getFileNameWithoutExtension());
    project->XreGenerateProjectID();
    view.XprepareProjectForSave();

    if (! project->XsaveProjectXML (chosen))
        return false;

    project->projectFilePath = chosen.getFullPathName();
    project->XpropagateChildModifiedState (false);
    view.XprojectSaved (*project, true);
    XSystemSetting::XupdateRecentProjectList (chosen.getFullPathName());
    return true;
}

//==============================================================================
// Close and exit

bool XProjectLifecycle::XcloseProject()
{
    if (project == nullptr)
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_noProjectMessage));
        return false;
    }

    // Offline first: the hardware's values the user chooses to keep are read back into the
    // project before the save question, which then saves them. A project still online (the user
    // cancelled, or reading back failed) stays open with its panel.
    if (view.XisProjectOnline())
    {
        view.XtakeProjectOffline();

        if (view.XisProjectOnline())
            return false;
    }

    if (project->modified)
    {
        switch (XMessageBox::XshowYesNoCancelMessage (XLiteral::XgetText (C_askSaveMessage)))
        {
            case 1:
                if (! XsaveProject())
                    return false;
                break;

            case 2:
                break;

            default:
                return false;
        }
    }

    xdeleteProject();
    view.XselectNetworkView();
    return true;
}

bool XProjectLifecycle::XcheckAndPrepareToExit()
{
    if (project != nullptr && view.XisProjectOnline())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_onlineMessage));
        return false;
    }

    return project == nullptr || XcloseProject();
}

void XProjectLifecycle::XdiscardProject()
{
    if (project != nullptr)
        xdeleteProject();
}

void XProjectLifecycle::xdeleteProject()
{
    view.XremoveProjectView();
    project.reset();
}
