#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "foundation/XUserDefinitionFile.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"

const char* const XGenericProtocolDefinitionLibrary::C_userProtocolFileName = "CustomGenericProtocolConf.xml";
const char* const XGenericProtocolDefinitionLibrary::C_userProtocolFolder = "ConfigXML";

XGenericProtocolDefinitionLibrary::XGenericProtocolDefinitionLibrary()
    : XObjectDefinitionLibrary ("XGenericProtocolDefinitionLibrary"),
      nameRegistry (std::make_unique<XUniqueName>())
{
}

XGenericProtocolDefinitionLibrary::~XGenericProtocolDefinitionLibrary()
{
    nameRegistry.reset();
}

//==============================================================================
// Library operations
//==============================================================================

void XGenericProtocolDefinitionLibrary::XcleanupLibraries()
{
    XObjectDefinitionLibrary::XcleanupLibraries();
    nameRegistry = std::make_unique<XUniqueName>();
}

bool XGenericProtocolDefinitionLibrary::xaddDefinition (XObjectDefinition* definition)
{
    const bool kept = XObjectDefinitionLibrary::xaddDefinition (definition);

    // A refused definition is deleted by its loader, so its name must not stay registered.
    if (kept)
        nameRegistry->XaddName (definition->name);

    return kept;
}

void XGenericProtocolDefinitionLibrary::xremoveDefinition (XObjectDefinition* definition)
{
    if (definition != nullptr)
        nameRegistry->XreleaseName (definition->name);

    XObjectDefinitionLibrary::xremoveDefinition (definition);
}

bool XGenericProtocolDefinitionLibrary::xloadComponentDefinition (juce::XmlElement* element)
{
    return xloadDefinitionOfType<XGenericProtocolDefinition> (element);
}

//==============================================================================
// The user's protocol file
//==============================================================================

namespace
{
    // Fragments of the box that tells why the user's protocol file was not (all) loaded.
    constexpr int C_fileQuoteMessage = 500;         // "The protocol file \""
    constexpr int C_notLoadedMessage = 501;         // "\" was not loaded: "
    constexpr int C_builtInKeptMessage = 502;
    constexpr int C_notProtocolFileMessage = 503;   // "... (file type "
    constexpr int C_protocolNumberMessage = 504;
    constexpr int C_noValidIDMessage = 505;
    constexpr int C_outsideBandMessage = 506;       // "\" holds protocols ... ("
    constexpr int C_skippedMessage = 507;

    juce::String xprotocolFileText (int id) { return XLiteral::XgetText (id); }
}

bool XGenericProtocolDefinitionLibrary::XloadLibraryConfigFile (const char* fileName)
{
    lastWarning.clear();
    XSystemSetting::XensureInitialized();

    const juce::String name (juce::CharPointer_UTF8 (fileName != nullptr ? fileName : ""));
    const auto folder = XSystemSetting::C_Singleton.applicationDataFolder;
    const juce::File file (folder.isEmpty() || name.isEmpty() ? juce::String()
                                                               : folder + "/" + C_userProtocolFolder + "/" + name);
    const juce::String prefix ("XObjectDefinitionLibrary->XloadLibraryConfigFile: ");

    auto refuse = [&] (const juce::String& reason)
    {
        lastWarning = xprotocolFileText (C_fileQuoteMessage) + name + xprotocolFileText (C_notLoadedMessage) + reason
                    + xprotocolFileText (C_builtInKeptMessage);
        return false;
    };

    if (file == juce::File() || ! file.existsAsFile())
    {
        XLogger::Xlog (XLogLevelWarning, prefix + "Config file not found. Skipping config file : " + name);
        return true;
    }

    auto problem = XUserDefinitionFile::Problem::none;
    juce::String parserError;
    const auto root = XUserDefinitionFile::XparseFile (file, problem, parserError);

    if (root == nullptr)
    {
        const auto reason = XUserDefinitionFile::XdescribeProblem (problem, parserError);

        if (problem == XUserDefinitionFile::Problem::notXML)
            XLogger::Xlog (XLogLevelError, prefix + "Cannot Parse XML from file:" + name + " *** Error : " + parserError);
        else
            XLogger::Xlog (XLogLevelWarning, prefix + "Config file refused (" + reason + "): " + name);

        return refuse (reason);
    }

    const int type = XUserDefinitionFile::XgetHeaderType (*root);

    if (type != QueltaXMLTypeProject)
    {
        XLogger::Xlog (XLogLevelWarning, prefix + "Config file of type " + juce::String (type)
                                           + " instead of 4, not loaded : " + name);
        return refuse (xprotocolFileText (C_notProtocolFileMessage) + juce::String (type) + ")");
    }

    if (! root->getTagName().equalsIgnoreCase ("QUELTA"))
    {
        XLogger::Xlog (XLogLevelWarning, prefix + "Empty library, no definition found" + name);
        return true;
    }

    int position = 0;
    juce::StringArray outsideBand;

    for (auto* library : root->getChildIterator())
    {
        if (! library->getTagName().equalsIgnoreCase ("LIBRARY"))
            continue;

        for (auto* element : library->getChildIterator())
        {
            if (! element->getTagName().equalsIgnoreCase ("DEFINITION"))
                continue;

            ++position;

            // Other parts tell protocols from Lua drivers and modules by the ID band, so a
            // protocol outside its band would be taken for something else.
            const auto id = (juce::uint32) XObjectDefinition::XreadInt (*element, "ID");

            if (id != 0 && (id < XGenericProtocolDefinition::C_firstProtocolID || id > XGenericProtocolDefinition::C_lastProtocolID))
            {
                XLogger::Xlog (XLogLevelWarning, prefix + "Protocol ID outside 2000000 to 3999999 skipped: " + juce::String (id));
                outsideBand.add (juce::String (id));
                continue;
            }

            if (! xloadComponentDefinition (element))
                return refuse (xprotocolFileText (C_protocolNumberMessage) + juce::String (position) + xprotocolFileText (C_noValidIDMessage));
        }
    }

    if (! outsideBand.isEmpty())
        lastWarning = xprotocolFileText (C_fileQuoteMessage) + name + xprotocolFileText (C_outsideBandMessage) + outsideBand.joinIntoString (", ")
                    + xprotocolFileText (C_skippedMessage);

    return true;
}

//==============================================================================
// Catalogue slot and start-up
//==============================================================================

void XGenericProtocolDefinitionLibrary::XinstallInCatalogue()
{
    XDefinitionLibraryManager::XinstallGenericProtocolLibrary (std::make_unique<XGenericProtocolDefinitionLibrary>());
    XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (std::make_unique<XLuaDeviceDriverDefinitionLibrary>());
}

XGenericProtocolDefinitionLibrary* XGenericProtocolDefinitionLibrary::XgetInstalled()
{
    return dynamic_cast<XGenericProtocolDefinitionLibrary*> (XDefinitionLibraryManager::XgetGenericProtocolLibrary());
}

bool XGenericProtocolDefinitionLibrary::XloadUserProtocolFile()
{
    auto* library = XgetInstalled();

    if (library == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGenericProtocolDefinitionLibrary::XloadUserProtocolFile: No protocol library installed");
        return false;
    }

    const bool loaded = library->XloadLibraryConfigFile (C_userProtocolFileName);

    if (library->XgetLastWarning().isNotEmpty())
        XMessageBox::XshowWarningMessage (library->XgetLastWarning());

    return loaded;
}

//==============================================================================
// Export frame (operations of the library manager)
//==============================================================================

void XDefinitionLibraryManager::XexportGenericProtocolXMLHeader (juce::OutputStream* stream)
{
    if (! XXMLUtility::XwriteXMLHeader (stream, QueltaXMLTypeProject)
        || ! XXMLUtility::XappendText (stream, "\n<LIBRARY>\n"))
        XLogger::Xlog (XLogLevelError, "XGenericProtocolDefinitionLibrary::XexportGenericProtocolXMLHeader: Error writing header");
}

void XDefinitionLibraryManager::XexportGenericProtocolXMLFooter (juce::OutputStream* stream)
{
    if (! XXMLUtility::XappendText (stream, "\n</LIBRARY>\n"))
    {
        XLogger::Xlog (XLogLevelError, "XGenericProtocolDefinitionLibrary::XexportGenericProtocolXMLFooter: Error writing end tag");
        return;
    }

    if (! XXMLUtility::XwriteXMLFooter (stream))
        XLogger::Xlog (XLogLevelError, "XGenericProtocolDefinitionLibrary::XexportGenericProtocolXMLFooter: Error writing footer");
}
