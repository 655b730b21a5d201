// Installing Lua device drivers at start-up: the official driver list and the cached files of
// the drivers installed on this computer, each read into the Lua driver library and, as a
// device model, into the Devozi device library. Also the manager's Lua driver operations.

#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "foundation/XUserDefinitionFile.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

namespace
{
    /** The first "ID" attribute read as a decimal number (0 when absent). */
    juce::uint32 xreadDriverID (const juce::XmlElement& element)
    {
        return (juce::uint32) XObjectDefinition::XreadInt (element, "ID");
    }

    /** Every DEFINITION of every DRIVER_DEF of every LIBRARY of a cached driver file, in order. */
    juce::Array<juce::XmlElement*> xdriverDefinitionsOf (const juce::XmlElement& root)
    {
        juce::Array<juce::XmlElement*> definitions;

        for (auto* library : root.getChildIterator())
            if (library->getTagName().equalsIgnoreCase ("LIBRARY"))
                for (auto* driverDef : library->getChildIterator())
                    if (driverDef->getTagName().equalsIgnoreCase ("DRIVER_DEF"))
                        for (auto* element : driverDef->getChildIterator())
                            if (element->getTagName().equalsIgnoreCase ("DEFINITION"))
                                definitions.add (element);

        return definitions;
    }

    /** The texts that differ between the Lua and the device-model installation of a file. */
    struct XInstallTexts
    {
        const char* notFound;
        const char* refused;
        const char* invalidType;
        const char* cannotParse;
        const char* emptyLibrary;
        const char* noID;
        const char* outOfBand;
    };

    const XInstallTexts C_luaTexts {
        "LuaDeviceDriverDefinitionLibrary->XinstallLuaDriverXML: Driver file not found. Skipping config file : ",
        "XLuaDeviceDriverDefinitionLibrary->XinstallLuaDriverXML: Driver file refused (",
        "XLuaDeviceDriverDefinitionLibrary->XinstallLuaDriverXML: invalid XML Type detected in file:",
        "XLuaDeviceDriverDefinitionLibrary->XinstallLuaDriverXML: Cannot Parse XML from file:",
        "XLuaDeviceDriverDefinitionLibrary->XinstallLuaDriverXML: Empty library, no definition found",
        "LuaDeviceDriverDefinitionLibrary->XinstallLuaDriverXML: Cannot obtain proper protocol ID for file : ",
        "LuaDeviceDriverDefinitionLibrary->XinstallLuaDriverXML: Driver ID outside the Lua driver range in file : "
    };

    const XInstallTexts C_deviceTexts {
        "DevoziDeviceDefinitionLibrary->XreInstallLuaDriverDeviceXML: Driver file not found. Skipping config file : ",
        "XDevoziDeviceDefinitionLibrary->XreInstallLuaDriverDeviceXML: Driver file refused (",
        "XDevoziDeviceDefinitionLibrary->XinstallLuaDriverDeviceXML: invalid XML Type detected in file:",
        "XDevoziDeviceDefinitionLibrary->XreInstallLuaDriverDeviceXML: Cannot Parse XML from file:",
        "XDevoziDeviceDefinitionLibrary->XinstallLuaDriverDeviceXML: Empty library, no definition found",
        "DevoziDeviceDefinitionLibrary->XreInstallLuaDriverDeviceXML: Cannot obtain proper protocol ID for file : ",
        "DevoziDeviceDefinitionLibrary->XreInstallLuaDriverDeviceXML: Driver ID outside the Lua driver range in file : "
    };

    /** Opens a cached driver file by the shared rules; null (logged) when it must not be
        installed. emptyLibrary tells the caller to answer true without installing anything. */
    std::unique_ptr<juce::XmlElement> xopenDriverFile (const juce::String& path, const XInstallTexts& texts, bool& emptyLibrary)
    {
        emptyLibrary = false;
        const juce::File file (path);
        const auto fileName = file.getFileName();

        if (path.isEmpty() || ! file.existsAsFile())
        {
            XLogger::Xlog (XLogLevelError, texts.notFound + fileName);
            return nullptr;
        }

        auto problem = XUserDefinitionFile::Problem::none;
        juce::String parserError;
        auto root = XUserDefinitionFile::XparseFile (file, problem, parserError);

        // A file that is no XML at all has no file type either.
        if (root == nullptr && problem != XUserDefinitionFile::Problem::notXML)
        {
            XLogger::Xlog (XLogLevelError, texts.refused + XUserDefinitionFile::XdescribeProblem (problem, parserError) + "): " + fileName);
            return nullptr;
        }

        if (root == nullptr || XUserDefinitionFile::XgetHeaderType (*root) != QueltaXMLTypeLuaDriver)
        {
            XLogger::Xlog (XLogLevelError, texts.invalidType + fileName);
            return nullptr;
        }

        if (! root->getTagName().equalsIgnoreCase ("QUELTA"))
        {
            XLogger::Xlog (XLogLevelWarning, texts.emptyLibrary + fileName);
            emptyLibrary = true;
            return nullptr;
        }

        return root;
    }

    /** Whether a definition of a cached driver file has an ID a driver file may install: not 0,
        and inside the Lua drivers' IDs, so a file never overwrites a definition of another kind.
        Logs why not. */
    bool xisInstallableDriverID (juce::uint32 id, const XInstallTexts& texts, const juce::String& fileName)
    {
        if (id == 0)
        {
            XLogger::Xlog (XLogLevelError, texts.noID + fileName);
            return false;
        }

        if (! XLuaDeviceDriverDefinitionLibrary::XisLuaDriverID (id))
        {
            XLogger::Xlog (XLogLevelError, texts.outOfBand + fileName + " (" + juce::String (id) + ")");
            return false;
        }

        return true;
    }

    /** What a cached driver file does with a definition whose ID it may not install. */
    enum QueltaInvalidDriverIDPolicy
    {
        QueltaInvalidDriverIDSkipDefinition,  ///< the file fails, its other definitions are still installed
        QueltaInvalidDriverIDStopFile         ///< the file fails and nothing after it is installed
    };

    /** Installs the definitions of a cached driver file into one library: a definition whose ID
        the library holds is read again in place by reloadHeld (held, element, id), any other is
        loaded as new by loadNew (element); each answers whether it succeeded. False when the
        file could not be read or any definition failed; true for an empty library. */
    template <typename ReloadHeld, typename LoadNew>
    bool xinstallDriverFile (const XObjectDefinitionLibrary& library, const juce::String& path, const XInstallTexts& texts,
                             QueltaInvalidDriverIDPolicy policy, ReloadHeld&& reloadHeld, LoadNew&& loadNew)
    {
        bool emptyLibrary = false;
        const auto root = xopenDriverFile (path, texts, emptyLibrary);

        if (root == nullptr)
            return emptyLibrary;

        const auto fileName = juce::File (path).getFileName();
        bool result = true;

        for (auto* element : xdriverDefinitionsOf (*root))
        {
            const auto id = xreadDriverID (*element);

            if (! xisInstallableDriverID (id, texts, fileName))
            {
                if (policy == QueltaInvalidDriverIDStopFile)
                    return false;

                result = false;
                continue;
            }

            if (auto* held = library.XgetDefinition (id))
            {
                if (! reloadHeld (*held, *element, id))
                    result = false;
            }
            else if (! loadNew (*element))
            {
                result = false;
            }
        }

        return result;
    }
}

//==============================================================================
// Lua library: one entry of the official list, one cached file
//==============================================================================

void XLuaDeviceDriverDefinitionLibrary::XreloadComponentDefinition (juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    auto* held = dynamic_cast<XLuaDeviceDriverDefinition*> (XgetDefinition (xreadDriverID (*element)));
    auto created = held == nullptr ? std::make_unique<XLuaDeviceDriverDefinition>() : nullptr;
    auto* driver = held != nullptr ? held : created.get();

    const auto oldName = driver->name, oldDescription = driver->description;

    if (driver->XloadXML (element) == 0)
    {
        XLogger::Xlog (XLogLevelError, "XLuaDeviceDriverDefinitionLibrary::XreloadComponentDefinition: Invalid definition detected!! Skipping definition!");
        return;
    }

    driver->XupdateDriverDefinitionStatus();

    if (held != nullptr)
    {
        // Read again in place: the base add only logs the duplicate ID; names and the
        // signature index follow what was read.
        xfollowRename (*held, oldName, oldDescription, false);
        xaddDefinition (held);
        return;
    }

    if (xaddDefinition (driver))
        created.release();
}

bool XLuaDeviceDriverDefinitionLibrary::XinstallLuaDriverXML (const juce::String& path)
{
    auto reloadHeld = [this] (XObjectDefinition& held, juce::XmlElement& element, juce::uint32 id)
    {
        const auto oldName = held.name, oldDescription = held.description;

        if (held.XloadXML (&element) == 0)
            return false;

        xfollowRename (held, oldName, oldDescription, true);

        if (auto* driver = dynamic_cast<XLuaDeviceDriverDefinition*> (&held))
            if (id >= XLuaDeviceDriverDefinition::C_firstCustomDriverID)
                xsetSignature (id, driver->signature);   // an empty signature is entered too, under key 0

        return true;
    };

    return xinstallDriverFile (*this, path, C_luaTexts, QueltaInvalidDriverIDSkipDefinition, reloadHeld,
                               [this] (juce::XmlElement& element) { return xloadComponentDefinition (&element); });
}

//==============================================================================
// Devozi device library: the device-model side of the same files
//==============================================================================

void XDevoziDeviceDefinitionLibrary::XreloadComponentDefinition (juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    auto* held = dynamic_cast<XDevoziDeviceDefinition*> (XgetDefinition (xreadDriverID (*element)));
    auto created = held == nullptr ? std::make_unique<XDevoziDeviceDefinition>() : nullptr;
    auto* device = held != nullptr ? held : created.get();

    if (device->XloadXML (element) == 0)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDeviceDefinitionLibrary::XreloadComponentDefinition: Invalid definition detected!! Skipping definition!");
        return;
    }

    if (xaddDefinition (device))
        created.release();
}

bool XDevoziDeviceDefinitionLibrary::XreInstallLuaDriverDeviceXML (const juce::String& path)
{
    // Here a definition the file may not install ends the whole file.
    return xinstallDriverFile (*this, path, C_deviceTexts, QueltaInvalidDriverIDStopFile,
                               [] (XObjectDefinition& held, juce::XmlElement& element, juce::uint32)
                                   { return held.XloadXML (&element) != 0; },
                               [this] (juce::XmlElement& element) { return xloadComponentDefinition (&element); });
}

//==============================================================================
// Library manager operations
//==============================================================================

XLuaDeviceDriverDefinition* XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition (unsigned int definitionID)
{
    if (auto* library = XgetLuaDeviceDriverLibrary())
        if (auto* driver = dynamic_cast<XLuaDeviceDriverDefinition*> (library->XgetDefinition (definitionID)))
            return driver;

    XLogger::Xlog (XLogLevelWarning, "XDefinitionLibraryManager->XgetLuaDeviceDriverDefinition: Definition ID not found: "
                                       + juce::String (definitionID));
    return nullptr;
}

juce::String XDefinitionLibraryManager::XgenerateLuaDriverName (const juce::String& requested)
{
    return XLuaDeviceDriverDefinition::C_nameChecker.XobtainFreeName (requested, 100000);
}

juce::String XDefinitionLibraryManager::XgenerateLuaDriverDescription (const juce::String& requested)
{
    return XLuaDeviceDriverDefinition::C_descriptionChecker.XobtainFreeName (requested, 100000);
}

void XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile()
{
    XSystemSetting::XensureInitialized();
    const auto folder = XSystemSetting::C_Singleton.applicationDataFolder;
    const juce::File file (folder.isEmpty() ? juce::String() : folder + "/LuaOfficalDriver.xml");

    // No list until the first driver download: a fresh installation starts without one.
    if (file == juce::File() || ! file.existsAsFile())
    {
        XLogger::Xlog (XLogLevelInfo, "XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile: File not found");
        return;
    }

    auto problem = XUserDefinitionFile::Problem::none;
    juce::String parserError;
    const auto root = XUserDefinitionFile::XparseFile (file, problem, parserError);

    if (root == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile: Driver list not loaded ("
                                         + XUserDefinitionFile::XdescribeProblem (problem, parserError) + ")");
        return;
    }

    auto* luaLibrary = dynamic_cast<XLuaDeviceDriverDefinitionLibrary*> (XgetLuaDeviceDriverLibrary());

    for (auto* list : root->getChildIterator())
    {
        if (! list->getTagName().equalsIgnoreCase ("LUA_DRIVER_LIST"))
            continue;

        XSystemSetting::C_Singleton.luaDriverListVersion = list->getStringAttribute ("DRIVER_FILE_VERSION");

        for (auto* entry : list->getChildIterator())
        {
            if (! entry->getTagName().equalsIgnoreCase ("DEFINITION"))
                continue;

            const auto id = xreadDriverID (*entry);

            if (id == 0)
                continue;

            if (! XLuaDeviceDriverDefinitionLibrary::XisLuaDriverID (id))
            {
                XLogger::Xlog (XLogLevelError, "XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile: Driver ID outside the Lua driver range skipped: "
                                                 + juce::String (id));
                continue;
            }

            if (luaLibrary != nullptr)
                luaLibrary->XreloadComponentDefinition (entry);

            C_Singleton.devoziDeviceLibrary.XreloadComponentDefinition (entry);
        }
    }
}

bool XDefinitionLibraryManager::XreloadDeviceAndDriverFromLocallyInstalledList (const juce::Array<juce::uint32>& driverIDs,
                                                                                juce::String& message)
{
    auto* luaLibrary = dynamic_cast<XLuaDeviceDriverDefinitionLibrary*> (XgetLuaDeviceDriverLibrary());
    bool result = true;

    for (auto id : driverIDs)
    {
        const auto path = XLuaDeviceDriverDefinition::XgetLuaDriverCachedFileFullName (id);

        if (id == 0 || path.isEmpty())
            continue;

        if (id > XLuaDeviceDriverDefinition::C_maxCustomDriverID)
            XLuaDeviceDriverDefinition::C_maxCustomDriverID = id;

        const bool installed = luaLibrary != nullptr && luaLibrary->XinstallLuaDriverXML (path)
                               && C_Singleton.devoziDeviceLibrary.XreInstallLuaDriverDeviceXML (path);

        if (! installed)
        {
            message << "Lua Driver ID : " << juce::String (id) << " Error loading in driver definition cache file : " << path << "\n";
            result = false;
        }
    }

    return result;
}

//==============================================================================
// Start-up
//==============================================================================

juce::Array<juce::uint32> XLuaDeviceDriverDefinitionLibrary::XgetLocallyInstalledDriverIDs()
{
    juce::Array<juce::uint32> ids;
    const auto folder = XLuaDeviceDriverDefinition::XgetLuaDriverCachedDirectory();

    if (folder.isEmpty())
        return ids;

    for (const auto& entry : juce::RangedDirectoryIterator (juce::File (folder), false, "Lua_*.xml", juce::File::findFiles))
    {
        const auto digits = entry.getFile().getFileNameWithoutExtension().fromFirstOccurrenceOf ("Lua_", false, false);

        // Only names that are exactly "Lua_" and a number in the band count.
        if (digits.isEmpty() || ! digits.containsOnly ("0123456789") || digits.length() > 10)
            continue;

        const auto id = (juce::uint32) XUtility::XparseInt64 (digits);

        if (XisLuaDriverID (id))
            ids.addIfNotAlreadyThere (id);
    }

    ids.sort();
    return ids;
}

bool XLuaDeviceDriverDefinitionLibrary::XinstallDriversAtStartUp()
{
    return XinstallDriversAtStartUp (XgetLocallyInstalledDriverIDs());
}

bool XLuaDeviceDriverDefinitionLibrary::XinstallDriversAtStartUp (const juce::Array<juce::uint32>& installedDriverIDs)
{
    XDefinitionLibraryManager::XloadLuaOfficalDriverListFromFile();

    // The list may hold an ID twice; the first occurrence counts.
    juce::Array<juce::uint32> ids;

    for (auto id : installedDriverIDs)
        ids.addIfNotAlreadyThere (id);

    juce::String message;
    const bool installed = XDefinitionLibraryManager::XreloadDeviceAndDriverFromLocallyInstalledList (ids, message);

    if (! installed)
        XMessageBox::XshowWarningMessage (message);

    return installed;
}

//==============================================================================
bool XLuaDeviceDriverDefinitionLibrary::XisCachedDriverFileOf (const void* data, size_t size, juce::uint32 driverID)
{
    auto problem = XUserDefinitionFile::Problem::none;
    juce::String parserError;
    const auto root = XUserDefinitionFile::XparseData (data, size, problem, parserError);

    if (root == nullptr || XUserDefinitionFile::XgetHeaderType (*root) != QueltaXMLTypeLuaDriver)
        return false;

    const auto definitions = xdriverDefinitionsOf (*root);

    return ! definitions.isEmpty()
           && std::all_of (definitions.begin(), definitions.end(), [driverID] (const juce::XmlElement* element)
                           { return xreadDriverID (*element) == driverID; });
}
