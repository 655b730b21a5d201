// The project file: saving through a temporary file with backups, reading, and the checks of
// the console's open flow.

#include "model/project/XProjectContainer.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/devices/XBaseDevice.h"
#include "model/devices/XDSPBaseDevice.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

#include <sys/stat.h>

namespace
{
    constexpr int C_streamBufferSize = 32768;
    constexpr int C_luaDeviceFirstID = 4000000;
    constexpr int C_luaDeviceLastID = 5999999;

    constexpr int C_saveErrorMessage = 6;
    constexpr int C_notOurFileMessage = 240;
    constexpr int C_notAvailableMessage = 257;   // "Function not available in this platform"
    constexpr int C_noBackupFileMessage = 459;
    constexpr int C_backupFileNotFoundMessage = 460;
    constexpr int C_backupTooLargeMessage1 = 461;
    constexpr int C_backupTooLargeMessage2 = 462;
    constexpr int C_backupOkayMessage = 463;

    /** True when both paths lie on one file system, so a rename between them is atomic. */
    bool xisSameFileSystem (const juce::File& a, const juce::File& b)
    {
        struct stat first {}, second {};

        if (stat (a.getFullPathName().toRawUTF8(), &first) != 0 || stat (b.getFullPathName().toRawUTF8(), &second) != 0)
            return false;

        return first.st_dev == second.st_dev;
    }

    /** The save's work file: "temp_Project.xml" in the data folder, or beside the target when
        the data folder is missing or on another file system (a move across file systems is a
        copy, which a crash could leave half done). */
    juce::File xchooseTemporaryFile (const juce::File& target, bool& besideTarget)
    {
        const auto& folderPath = XSystemSetting::C_Singleton.applicationDataFolder;
        const auto targetFolder = target.getParentDirectory();

        if (juce::File::isAbsolutePath (folderPath))
        {
            const juce::File dataFolder (folderPath);

            if (dataFolder.isDirectory() && xisSameFileSystem (dataFolder, targetFolder))
            {
                besideTarget = false;
                return dataFolder.getChildFile (XProjectContainer::C_tempFileName);
            }
        }

        besideTarget = true;
        return targetFolder.getChildFile (XProjectContainer::C_tempFileName).getNonexistentSibling (false);
    }
}

//==============================================================================
// Saving

bool XProjectContainer::xpreCompileControlSchematic (QueltaResultStatus& status, juce::String& message)
{
    // A project without a control schematic, or with an empty one, has nothing to pre-compile.
    // Edit attributes alone are no logic.
    if (auto* schematic = dynamic_cast<XControlSchematicContainer*> (controlSchematic.get()))
    {
        if (schematic->XgetChildren().isEmpty())
            return true;

        // A check only: the order and buffers are not kept.
        juce::Array<XCTLCompilableComponent*> order;
        juce::uint16 logicCounter = 0;
        return schematic->XpreCompileWithOwnAllocators (order, logicCounter, status, message);
    }

    bool hasLogic = false;

    if (keptControlSchematic != nullptr)
        for (auto* child : keptControlSchematic->getChildIterator())
            hasLogic = hasLogic || ! child->getTagName().equalsIgnoreCase ("EDIT_ATTR");

    if (! hasLogic)
        return true;

    // Logic read from the file but not modelled in this build: say so rather than pass it as
    // compiled. The user may still save; the logic is kept as it was read.
    XLogger::Xlog (XLogLevelError, "XProjectContainer::xpreCompileControlSchematic: Control logic pre-compile not available");
    XraiseResultStatus (status, QueltaResultStatusWarning);
    message << XLiteral::XgetText (C_notAvailableMessage) << "\n";
    return false;
}

bool XProjectContainer::XsaveProjectXML (const juce::File& target)
{
    bool besideTarget = false;
    const auto temporary = xchooseTemporaryFile (target, besideTarget);

    // Validation: every device adds its findings to one message and one status.
    QueltaResultStatus status = QueltaResultStatusOkay;
    juce::String message;
    bool clean = true;

    for (auto* child : children)
        if (auto* device = dynamic_cast<XBaseDevice*> (child))
            if (! device->XvalidateDeviceForSave (status, message))
                clean = false;

    const bool preCompiled = xpreCompileControlSchematic (status, message);

    if (status == QueltaResultStatusError)
    {
        XMessageBox::XshowWarningMessage (message);
        return false;
    }

    if (! preCompiled || ! clean)
    {
        const bool proceed = XMessageBox::XgetPresenter().XpresentOkCancelBox (
            juce::MessageBoxIconType::QuestionIcon, XLabelText::XgetText (XMessageBox::C_questionTitleLabel), message,
            XLabelText::XgetText (XMessageBox::C_okLabel), XLabelText::XgetText (XMessageBox::C_cancelLabel));

        if (! proceed)
            return false;
    }

    // Device pre-processing with the four tables keyed by component ID.
    XDeviceIDMap deviceIDs, dspDeviceIDs;
    XDeviceParameterMap genericParameters;
    XDSPTypeMap dspTypes;
    xbuildDeviceTables (deviceIDs, dspDeviceIDs, genericParameters, dspTypes);

    for (auto* child : children)
        if (auto* device = dynamic_cast<XBaseDevice*> (child))
            device->XsaveDevicePreProcessing (deviceIDs, dspDeviceIDs, genericParameters, dspTypes);

    bool saved = xwriteProjectFile (temporary);

    if (saved)
    {
        // The older versions move into the backups only now that the new file is complete: a
        // save that fails on the way keeps every generation as it was.
        XXMLUtility::XbackupFile (target);

        if (! XXMLUtility::XmoveTempFileOverTarget (temporary, target))
        {
            XLogger::Xlog (XLogLevelError, "XProjectContainer::XsaveProjectXML: Error copying temp file");
            saved = false;
        }
    }

    if (! saved)
    {
        // A work file beside the user's file is not left behind; the one in the data folder
        // stays for inspection and is replaced by the next save.
        if (besideTarget)
            temporary.deleteFile();

        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_saveErrorMessage));
        return false;
    }

    XpropagateChildModifiedState (false);
    return true;
}

void XProjectContainer::xbuildDeviceTables (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                            XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes)
{
    for (auto* child : children)
    {
        auto* device = dynamic_cast<XBaseDevice*> (child);

        if (device == nullptr)
            continue;

        const int id = (int) child->componentID;
        const auto pushID = device->XisSupportControlMapping() ? device->controlDeviceID : device->mappedDeviceID;
        deviceIDs.set (id, pushID);

        if (dynamic_cast<XDSPBaseDevice*> (child) != nullptr)
        {
            dspDeviceIDs.set (id, pushID);
            dspTypes.set (id, (int) device->XgetDSPDeviceType());
        }

        genericParameters.set (id, device->XgetGenericControlDeviceParameter());
    }
}

bool XProjectContainer::xwriteProjectFile (const juce::File& temporary)
{
    if (temporary.existsAsFile())
        temporary.deleteFile();

    if (! temporary.create() || ! temporary.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XsaveProjectXML: Error creating temp file");
        return false;
    }

    juce::FileOutputStream stream (temporary, C_streamBufferSize);

    if (stream.failedToOpen())
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XsaveProjectXML: Error opening temp file");
        return false;
    }

    stream.setPosition (0);
    stream.truncate();

    if (! XXMLUtility::XwriteXMLHeader (&stream, QueltaXMLTypeProject))
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XsaveProjectXML: Error writing header");
        return false;
    }

    if (! XupdateXML (&stream, true, false, false))
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XsaveProjectXML: Error writing project XML");
        return false;
    }

    if (! XXMLUtility::XwriteXMLFooter (&stream))
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XsaveProjectXML: Error writing footer");
        return false;
    }

    // A full disk shows only when the buffer goes out.
    stream.flush();

    if (stream.getStatus().failed())
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XsaveProjectXML: Error writing temp file: "
                                           + stream.getStatus().getErrorMessage());
        return false;
    }

    return true;
}

//==============================================================================
// Reading

bool XProjectContainer::XcheckProjectFileHeader (const juce::File& file, bool superUser, juce::String& message)
{
    juce::String application, version;
    auto brand = QueltaOemIDQuelta;

    const auto type = XXMLUtility::XretrieverQueltaXMLType (file, application, version, brand);

    if (type != QueltaXMLTypeProject || ! XisAcceptedBrand (brand, superUser))
    {
        message = XLiteral::XgetText (C_notOurFileMessage);
        return false;
    }

    return true;
}

juce::int64 XProjectContainer::XgetMaxProjectFileSize() noexcept
{
    return juce::jmax ((juce::int64) XUserDefinitionFile::C_maxFileSize, C_maxBackupFileSize);
}

bool XProjectContainer::XisAcceptedBrand (QueltaOemID brand, bool superUser)
{
    return superUser || brand == QueltaOemIDQuelta || brand == QueltaOemIDQChina || brand == XOem::C_CurrentOEM;
}

bool XProjectContainer::XloadProjectXML (const juce::String& path, std::unique_ptr<juce::XmlElement>* parsedDocument)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XloadProjectXML: Project file does not exists!");
        return false;
    }

    const juce::File file (path);
    projectFilePath = path;

    // A project file comes from outside: bounded in size, parsed from memory, no entities.
    auto problem = XUserDefinitionFile::Problem::none;
    juce::String parserError;
    auto document = XUserDefinitionFile::XparseFile (file, problem, parserError, XgetMaxProjectFileSize());

    if (document == nullptr)
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XloadProjectXML: " + XUserDefinitionFile::XdescribeProblem (problem, parserError));

    juce::XmlElement* projectElement = nullptr;

    if (document != nullptr)
    {
        for (auto* child : document->getChildIterator())
        {
            if (child->getTagName().equalsIgnoreCase (C_elementName))
            {
                projectElement = child;
                break;
            }
        }
    }

    if (projectElement == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProjectContainer::XloadProjectXML: Project Node not found, Invalid XML file!");
        return false;
    }

    if (! xcheckLuaDrivers (*projectElement))
        return false;

    const bool loaded = XloadXML (projectElement);

    if (parsedDocument != nullptr)
        *parsedDocument = std::move (document);

    return loaded;
}

bool XProjectContainer::xcheckLuaDrivers (juce::XmlElement& projectElement)
{
    luaDriverCheckMessages = {};
    bool passed = true;

    for (auto* child : projectElement.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("DANTE_DEVICE"))
            continue;

        const int id = child->hasAttribute ("DEF_ID") ? XUtility::XparseInt (child->getStringAttribute ("DEF_ID"))
                                                      : (int) QueltaObjectIDNone;

        if (id < C_luaDeviceFirstID || id > C_luaDeviceLastID)
            continue;

        std::unique_ptr<XBaseObject> scratch (XBaseObject::XcreateObject ((QueltaObjectID) id, this, nullptr));
        auto* device = dynamic_cast<XBaseDevice*> (scratch.get());

        if (device == nullptr)
            continue;

        juce::String deviceMessage;

        if (scratch->XloadXML (child) && ! device->XcheckAndValidateCustomLuaDriver (deviceMessage))
        {
            luaDriverCheckMessages << deviceMessage;
            passed = false;
        }
    }

    return passed;
}

//==============================================================================
// Backup on the devices

bool XProjectContainer::XcheckProjectBackupFileSizeLimit (juce::String& message)
{
    if (projectFilePath.isEmpty())
    {
        message = XLiteral::XgetText (C_noBackupFileMessage);
        return true;
    }

    const juce::File file (juce::File::isAbsolutePath (projectFilePath) ? juce::File (projectFilePath) : juce::File());

    if (! file.existsAsFile())
    {
        message = XLiteral::XgetText (C_backupFileNotFoundMessage) + projectFilePath;
        return false;
    }

    const auto size = file.getSize();

    if (size > C_maxBackupFileSize)
    {
        message = XLiteral::XgetText (C_backupTooLargeMessage1) + juce::String (size) + XLiteral::XgetText (C_backupTooLargeMessage2);
        return false;
    }

    message = XLiteral::XgetText (C_backupOkayMessage);
    return true;
}
