#include "foundation/XSystemSetting.h"
#include "foundation/XLogger.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XUtility.h"
#include "foundation/XVersion.h"
#include "foundation/XXMLUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/lookandfeel/TactraLookAndFeel.h"
#include "foundation/platform/XPlatform.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"

XSystemSetting XSystemSetting::C_Singleton;
bool XSystemSetting::C_classInitialized = false;

const char* const XSystemSetting::C_settingsFileName = "Settings.xml";
const char* const XSystemSetting::C_tempSettingsFileName = "temp_Settings.xml";
const char* const XSystemSetting::C_applicationFolderName = XVersion::C_applicationName;
const char* const XSystemSetting::C_subFolderNames[3] = { "FirmwareCache", "DSPDesignTemplate", "LuaDriverCache" };
const char* const XSystemSetting::C_systemDeviceFileName = "SystemDevice.xml";
const char* const XSystemSetting::C_tempSystemDeviceFileName = "temp_SystemDevice.xml";

//==============================================================================
// Fixed name tables
const juce::String XSystemSetting::C_languageName[C_numLanguages] =
    { "English", "Simplify Chinese", "Traditional Chinese", "German", "Italian", "French", "Spanish" };

const juce::String XSystemSetting::C_regionName[C_numRegions] =
    { "All", "Europe", "North_America", "South_America", "Africa", "Asia_Pacific", "China", "Others" };

const juce::String XSystemSetting::C_samplingRateName[3] = { "48KHz", "96KHz", "192KHz" };

const juce::String XSystemSetting::C_bluetoothProfileName[3] = { "HFP", "A2DP + AVRCP", "HFP + A2DP + AVRCP" };

const juce::String XSystemSetting::C_bluetoothConnectModeName[2] =
    { "Manual - Always require pairing button press", "Reconnect - Allow reconnection from host device" };

const juce::String XSystemSetting::C_usbConnectionTypeName[3] =
    { "Speakerphone: Disable Computer AEC", "Speakerphone: Enabled Computer AEC", "Line In/Out" };

const juce::StringArray XSystemSetting::C_defaultFontArray;

const juce::String XSystemSetting::C_swReleaseNote {
    "Version 4.6.3 Beta2\n"
    "\n"
    "New Features:\n"
    " - Projects, settings, device lists and schematics are written to a temporary file first and replace the old file only when complete.\n"
    " - Three backup generations are kept beside a project file before it is overwritten.\n"
    " - The last ten projects are remembered across restarts.\n"
    " - Font and font size can be chosen per user-interface language.\n"
    "\n"
    "New Enhancements\n"
    " - The log file can be switched on in the preferences and holds the lines of the current run only.\n"
    " - Settings that cannot be read from a damaged Settings.xml fall back to their defaults.\n"
    " - Typefaces missing on this computer are replaced by the nearest installed family.\n"
    "\n"
    "Bug fix:\n"
    " - Addresses, typeface names and palette states with special characters no longer damage Settings.xml.\n"
    " - A failed save of the settings keeps the previous Settings.xml.\n"
    " - Log lines written by several threads at once no longer interleave.\n"
    "\n"
    "Known bugs:\n"
    " - Language changes take effect only after the application is restarted.\n"
    "\n\n\n\n" };

//==============================================================================
// Defined here, where the look-and-feel classes are complete.
XSystemSetting::XSystemSetting() = default;

XSystemSetting::~XSystemSetting()
{
    XdeleteLookAndFeels();
}

void XSystemSetting::XdeleteLookAndFeels()
{
    auto& s = C_Singleton;

    // The reverse of the order of creation.
    s.tactraLargeLabelLookAndFeel.reset();
    s.tactraMediumLabelLookAndFeel.reset();
    s.tactraSmallLabelLookAndFeel.reset();
    s.tactraLookAndFeel.reset();
    s.lookAndFeel.reset();
}

void XSystemSetting::XensureInitialized()
{
    if (! C_classInitialized)
        XsingletonInitialization();
}

int XSystemSetting::XgetLanguageIndex() noexcept
{
    auto language = C_Singleton.LANGUAGE;
    return (language >= 0 && language < C_numLanguages) ? language : 0;
}

int XSystemSetting::XgetRegionIndex() noexcept
{
    auto region = C_Singleton.REGION;
    return (region >= 0 && region < C_numRegions) ? region : 1;
}

juce::File XSystemSetting::XgetApplicationDataFolder()
{
    return juce::File (C_Singleton.applicationDataFolder);
}

static void xsetTextTableLanguage (int language)
{
    XLiteral::C_CurrentLanguage = language;
    XLabelText::C_CurrentLanguage = language;
    XTooltips::C_CurrentLanguage = language;
}

void XSystemSetting::XsingletonInitialization()
{
    C_classInitialized = true;

    auto& s = C_Singleton;

    s.SUPER_USER = false;
    s.FACTORY_MODE = false;
    s.SUPPORT_MODE = false;
    s.noNetworkInterface = false;
    s.DISPLAY_STARTUP = true;
    s.advancedManagement = false;
    s.SKIP_DANTE = false;
    s.LOG_TO_FILE = false;
    s.LOG_DSP_DEBUG = false;

    s.LANGUAGE = 0;
    s.REGION = 1;

    s.OFFLINE_TORANCE = 3;
    s.DSP_PERIODIC_READ = 0;
    s.DSP_3RD_PARTY_PERIODIC_READ = 5;
    s.FULL_PARAM_READ = true;

    s.applicationVersion = XVersion::C_applicationVersion;

    for (int n = 0; n < C_numLanguages; ++n)
    {
        s.SELECTED_FONT[n] = {};
        s.FONT_SIZE[n] = 1;
    }

    xsetTextTableLanguage (XgetLanguageIndex());

    for (auto& recent : s.recentProjects)
        recent = {};

    s.ADVANCE_PROPERTY = false;
    s.SYSTEM_VIRENTOL_BRAND_TREE = {};
    s.SYSTEM_VIRENTOL_TYPE_TREE = {};
    s.DSP_TREE = {};
    s.CTL_TREE = {};
    s.CONTROL_TREE = {};

    s.lastUsedFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

//==============================================================================
// Reading
void XSystemSetting::XloadSystemSettingXMLAttribute (juce::XmlElement* element)
{
    jassert (element != nullptr);

    if (element == nullptr)
        return;

    auto& s = C_Singleton;

    auto readInt = [element] (const char* name, int missing)
    {
        return element->hasAttribute (name) ? XUtility::XparseInt (element->getStringAttribute (name)) : missing;
    };

    auto readBool = [element] (const char* name) { return element->getStringAttribute (name) == "TRUE"; };
    auto readText = [element] (const char* name) { return element->getStringAttribute (name); };

    s.LANGUAGE = readInt ("LANGUAGE", 0);
    s.REGION = readInt ("REGION", 0);

    s.SUPER_USER = readBool ("SUPER_USER");
    s.FACTORY_MODE = readBool ("FACTORY_MODE");
    s.SUPPORT_MODE = readBool ("SUPPORT_MODE");
    s.DISPLAY_STARTUP = readBool ("DISPLAY_STARTUP");
    s.SKIP_DANTE = readBool ("SKIP_DANTE");
    s.LOG_TO_FILE = readBool ("LOG_TO_FILE");
    s.LOG_DSP_DEBUG = readBool ("LOG_DSP_DEBUG");

    s.LAST_USED_IP = readText ("LAST_USED_IP");
    s.LAST_USED_MAC = readText ("LAST_USED_MAC");

    s.LAST_CONTROL_WIDTH = readInt ("LAST_CONTROL_WIDTH", 0);
    s.LAST_CONTROL_HEIGTH = readInt ("LAST_CONTROL_HEIGTH", 0);

    s.ZUVOVAZ_EDITING_SIMPLIFY_COUNT = readInt ("ZUVOVAZ_EDITING_SIMPLIFY_COUNT", 0);
    s.OFFLINE_TORANCE = readInt ("OFFLINE_TORANCE", 3);

    s.FULL_PARAM_READ = readBool ("FULL_PARAM_READ");

    s.DSP_PERIODIC_READ = readInt ("DSP_PERIODIC_READ", 0);
    s.DSP_3RD_PARTY_PERIODIC_READ = readInt ("DSP_3RD_PARTY_PERIODIC_READ", 5);

    for (int n = 0; n < C_numLanguages; ++n)
    {
        s.FONT_SIZE[n] = readInt (("FONT_SIZE_" + juce::String (n)).toRawUTF8(), 1);
        s.SELECTED_FONT[n] = readText (("SELECTED_FONT_" + juce::String (n)).toRawUTF8());
    }

    // Users expect the recent-project list to survive a restart.
    for (int n = 0; n < 10; ++n)
        s.recentProjects[n] = readText (("RECENT_" + juce::String (n)).toRawUTF8());

    s.ADVANCE_PROPERTY = readBool ("ADVANCE_PROPERTY");

    s.SYSTEM_VIRENTOL_BRAND_TREE = readText ("SYSTEM_VIRENTOL_BRAND_TREE");
    s.SYSTEM_VIRENTOL_TYPE_TREE = readText ("SYSTEM_VIRENTOL_TYPE_TREE");
    s.DSP_TREE = readText ("DSP_TREE");
    s.CTL_TREE = readText ("CTL_TREE");
    s.CONTROL_TREE = readText ("CONTROL_TREE");

    // A damaged file can hold any number here; both index tables, so they fall back to the
    // defaults rather than being used as they stand.
    if (s.LANGUAGE < 0 || s.LANGUAGE >= C_numLanguages)
    {
        XLogger::Xlog (XLogLevelWarning, "XSystemSetting::XloadSystemSettingXMLAttribute: Invalid LANGUAGE "
                                         + juce::String (s.LANGUAGE) + ", using English");
        s.LANGUAGE = 0;
    }

    if (s.REGION < 0 || s.REGION >= C_numRegions)
    {
        XLogger::Xlog (XLogLevelWarning, "XSystemSetting::XloadSystemSettingXMLAttribute: Invalid REGION "
                                         + juce::String (s.REGION) + ", using Europe");
        s.REGION = 1;
    }
}

//==============================================================================
// Writing
bool XSystemSetting::XupdateSystemSettingXMLAttribute (juce::OutputStream* stream)
{
    auto& s = C_Singleton;

    auto writeInt = [stream] (const juce::String& name, int value)
    {
        return XXMLUtility::XwriteAttribute (stream, name, juce::String (value));
    };

    auto writeBool = [stream] (const juce::String& name, bool value)
    {
        return XXMLUtility::XwriteAttribute (stream, name, value ? XXMLUtility::C_strue : XXMLUtility::C_sfalse);
    };

    // Every text is escaped: addresses, typeface names and palette states normally need none,
    // but one stray "&" or quote would make the whole file unreadable.
    auto writeText = [stream] (const juce::String& name, const juce::String& value)
    {
        return XXMLUtility::XwriteAttribute (stream, name, XXMLUtility::XconvertTextForXML (value));
    };

    if (! (writeInt ("LANGUAGE", s.LANGUAGE)
           && writeInt ("REGION", s.REGION)
           && writeBool ("SUPER_USER", s.SUPER_USER)
           && writeBool ("FACTORY_MODE", s.FACTORY_MODE)
           && writeBool ("SUPPORT_MODE", s.SUPPORT_MODE)
           && writeBool ("DISPLAY_STARTUP", s.DISPLAY_STARTUP)
           && writeBool ("SKIP_DANTE", s.SKIP_DANTE)
           && writeBool ("LOG_TO_FILE", s.LOG_TO_FILE.load())
           && writeBool ("LOG_DSP_DEBUG", s.LOG_DSP_DEBUG)
           && writeText ("LAST_USED_IP", s.LAST_USED_IP)
           && writeText ("LAST_USED_MAC", s.LAST_USED_MAC)
           && writeInt ("LAST_CONTROL_WIDTH", s.LAST_CONTROL_WIDTH)
           && writeInt ("LAST_CONTROL_HEIGTH", s.LAST_CONTROL_HEIGTH)
           && writeInt ("ZUVOVAZ_EDITING_SIMPLIFY_COUNT", s.ZUVOVAZ_EDITING_SIMPLIFY_COUNT)
           && writeInt ("OFFLINE_TORANCE", s.OFFLINE_TORANCE)
           && writeBool ("FULL_PARAM_READ", s.FULL_PARAM_READ)
           && writeInt ("DSP_PERIODIC_READ", s.DSP_PERIODIC_READ)
           && writeInt ("DSP_3RD_PARTY_PERIODIC_READ", s.DSP_3RD_PARTY_PERIODIC_READ)))
        return false;

    for (int n = 0; n < C_numLanguages; ++n)
        if (s.SELECTED_FONT[n].isNotEmpty())
            if (! (writeText ("SELECTED_FONT_" + juce::String (n), s.SELECTED_FONT[n])
                   && writeInt ("FONT_SIZE_" + juce::String (n), s.FONT_SIZE[n])))
                return false;

    for (int n = 0; n < 10; ++n)
        if (s.recentProjects[n].isNotEmpty())
            if (! writeText ("RECENT_" + juce::String (n), s.recentProjects[n]))
                return false;

    if (s.ADVANCE_PROPERTY && ! writeBool ("ADVANCE_PROPERTY", true))
        return false;

    const std::pair<const char*, const juce::String*> trees[] =
    {
        { "SYSTEM_VIRENTOL_BRAND_TREE", &s.SYSTEM_VIRENTOL_BRAND_TREE },
        { "SYSTEM_VIRENTOL_TYPE_TREE", &s.SYSTEM_VIRENTOL_TYPE_TREE },
        { "DSP_TREE", &s.DSP_TREE },
        { "CONTROL_TREE", &s.CONTROL_TREE },
        { "CTL_TREE", &s.CTL_TREE },
    };

    for (auto& tree : trees)
        if (tree.second->isNotEmpty() && ! writeText (tree.first, *tree.second))
            return false;

    return true;
}

bool XSystemSetting::XsaveSystemXML()
{
    XensureInitialized();

    auto& s = C_Singleton;

    // Before the start-up has fixed the data folder there is nowhere to save to.
    if (s.applicationDataFolder.isEmpty())
        return false;

    juce::File temporary (s.applicationDataFolder + "/" + C_tempSettingsFileName);
    juce::File target (s.applicationDataFolder + "/" + C_settingsFileName);

    if (temporary.existsAsFile())
        temporary.deleteFile();

    temporary.create();

    if (! temporary.existsAsFile())
        return false;

    {
        juce::FileOutputStream out (temporary, 32768);

        if (! out.openedOk())
            return false;

        auto written = XXMLUtility::XwriteXMLHeader (&out, QueltaXMLTypeProject)
                    && XXMLUtility::XappendText (&out, "\n<SYSTEM_SETTINGS")
                    && XupdateSystemSettingXMLAttribute (&out)
                    && XXMLUtility::XappendText (&out, ">")
                    && XXMLUtility::XappendText (&out, "\n</SYSTEM_SETTINGS>\n")
                    && XXMLUtility::XwriteXMLFooter (&out);

        if (! written)
            return false;

        // Buffered writes only fail for real when they reach the disk: check after the flush,
        // so a full disk never replaces a good file with a truncated one.
        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    if (! XXMLUtility::XmoveTempFileOverTarget (temporary, target))
        return false;

    s.settingsChanged = false;
    return true;
}

//==============================================================================
// Application start
bool XSystemSetting::XinitializeApplication()
{
    XensureInitialized();

    auto& s = C_Singleton;

    s.applicationName = XVersion::C_applicationName;
    s.webBrowserEnabled = false;
    s.nativeControlStringEnabled = true;

    auto folder = XPlatform::XgetApplicationSupportFolder().getChildFile (s.applicationName);
    s.applicationDataFolder = folder.getFullPathName();

    auto firstStart = ! folder.exists();

    if (! folder.exists())
        folder.createDirectory();

    for (auto* name : C_subFolderNames)
    {
        auto sub = juce::File (s.applicationDataFolder + "/" + name);

        if (! sub.exists())
            sub.createDirectory();
    }

    juce::File settingsFile (s.applicationDataFolder + "/" + C_settingsFileName);

    // Our settings file is a few kilobytes; a huge file there is damage, not settings.
    if (settingsFile.existsAsFile() && settingsFile.getSize() > C_maxSettingsFileSize)
    {
        XLogger::Xlog (XLogLevelWarning, "XSystemSetting::XinitializeApplication: Ignoring oversized "
                                         + settingsFile.getFullPathName() + ", using defaults");
    }
    else if (settingsFile.existsAsFile())
    {
        // A damaged file is ignored: the defaults apply and the next save replaces it.
        XUserDefinitionFile::Problem problem;
        juce::String parserError;

        if (auto root = XUserDefinitionFile::XparseFile (settingsFile, problem, parserError))
        {
            for (auto* child : root->getChildIterator())
            {
                if (child->getTagName().equalsIgnoreCase ("SYSTEM_SETTINGS"))
                {
                    XloadSystemSettingXMLAttribute (child);
                    break;
                }
            }
        }
        else
        {
            XLogger::Xlog (XLogLevelWarning, "XSystemSetting::XinitializeApplication: Cannot read "
                                             + settingsFile.getFullPathName() + ", using defaults");
        }
    }

    s.settingsChanged = false;

    s.lookAndFeel = std::make_unique<XLookAndFeel>();
    s.tactraLookAndFeel = std::make_unique<TactraLookAndFeel>();
    s.tactraSmallLabelLookAndFeel = std::make_unique<TactraSmallLabelLookAndFeel>();
    s.tactraMediumLabelLookAndFeel = std::make_unique<TactraMediumLabelLookAndFeel>();
    s.tactraLargeLabelLookAndFeel = std::make_unique<TactraLargeLabelLookAndFeel>();

    xsetTextTableLanguage (XgetLanguageIndex());

    xapplyFontChoice();

    return firstStart;
}

void XSystemSetting::xapplyFontChoice()
{
    auto& s = C_Singleton;
    auto* laf = s.lookAndFeel.get();

    if (laf == nullptr)
        return;

    auto language = XgetLanguageIndex();
    auto& selectedFont = s.SELECTED_FONT[language];
    auto& fontSize = s.FONT_SIZE[language];

    if (selectedFont.isEmpty())
    {
        if (laf->XpickPerferredFonts())
        {
            selectedFont = laf->currentFontName;
            fontSize = laf->fontSizeIndex;
        }

        return;
    }

    if (selectedFont != laf->currentFontName)
        if (! laf->XsetDefaultFontTypeFaceName (selectedFont))
            if (laf->XpickPerferredFonts())
                selectedFont = laf->currentFontName;

    if (fontSize != laf->fontSizeIndex)
    {
        laf->fontSizeIndex = fontSize;
        XLookAndFeel::XapplyFontScale (fontSize);
    }
}

//==============================================================================
// The system device: the operations come from the identity classes

namespace
{
    // Constant-initialised, so it is valid before any other static is constructed and after
    // every one is destroyed (the singleton's record is deleted at program exit).
    XSystemSetting::SystemDeviceOperations C_systemDeviceOperations;
}

void XSystemSetting::XinstallSystemDeviceOperations (const SystemDeviceOperations& operations) noexcept
{
    C_systemDeviceOperations = operations;
}

void XSystemSetting::XinitializeSystemDevice (XDeviceID* device, const juce::String& macText,
                                              const juce::String& ipText, const juce::StringArray& interfaces)
{
    if (C_systemDeviceOperations.initialize != nullptr)
    {
        C_systemDeviceOperations.initialize (device, macText, ipText, interfaces);
        return;
    }

    jassertfalse;  // the model classes were not registered
    XLogger::Xlog (XLogLevelError, "XSystemSetting::XinitializeSystemDevice: No system device operations installed");

    XensureInitialized();

    if (device != C_Singleton.systemDevice.get())
        C_Singleton.systemDevice.reset (device);
}

bool XSystemSetting::XsaveSystemDeviceXML()
{
    if (C_systemDeviceOperations.save != nullptr)
        return C_systemDeviceOperations.save();

    XLogger::Xlog (XLogLevelError, "XSystemSetting::XsaveSystemDeviceXML: No system device operations installed");
    return false;
}

void XDeviceIDDeleter::operator() (XDeviceID* device) const noexcept
{
    if (device == nullptr)
        return;

    // A record exists only where the identity classes made it, and they install the deletion
    // with the rest of their operations.
    jassert (C_systemDeviceOperations.destroy != nullptr);

    if (C_systemDeviceOperations.destroy != nullptr)
        C_systemDeviceOperations.destroy (device);
}

//==============================================================================
// Recent projects
void XSystemSetting::XupdateRecentProjectList (const juce::String& path)
{
    XensureInitialized();

    auto& s = C_Singleton;

    // The path travels down the list from slot 0, each entry moving on to the next slot, until
    // it reaches the slot where it stood before; a new path pushes the last entry off the end.
    auto carried = path;

    for (auto& slot : s.recentProjects)
    {
        const auto old = slot;
        slot = carried;

        if (old == path)
            break;

        carried = old;
    }

    s.settingsChanged = true;
    XsaveSystemXML();
}
