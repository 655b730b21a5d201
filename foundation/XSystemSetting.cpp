#include "foundation/XSystemSetting.h"
#include "foundation/XAttributeReader.h"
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
#include "foundation/text/XTextLanguage.h"
#include "foundation/text/XTooltips.h"

#include <variant>

XSystemSetting XSystemSetting::C_Singleton;
std::atomic<bool> XSystemSetting::C_classInitialized { false };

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
// The SYSTEM_SETTINGS attributes: one row each drives the defaults, the reader and the writer.

namespace
{
    using FlagMember = bool XSystemSetting::*;
    using AtomicFlagMember = std::atomic<bool> XSystemSetting::*;
    using NumberMember = int XSystemSetting::*;
    using TextMember = juce::String XSystemSetting::*;

    /** The per-language typeface choices: SELECTED_FONT_n and FONT_SIZE_n for each language n,
        written as a pair only for a language with a chosen typeface. */
    struct FontChoices {};

    /** The remembered projects: RECENT_n for each slot n that holds a path. */
    struct RecentProjects {};

    using Member = std::variant<FlagMember, AtomicFlagMember, NumberMember, TextMember, FontChoices, RecentProjects>;

    enum class Written { always, whenSet };

    struct SettingAttribute
    {
        const char* name;           ///< the attribute name; empty for the numbered families
        Member member;
        int defaultValue;           ///< flags: 0 or 1; texts start empty
        int whenMissing;            ///< numbers: what the reader takes for an absent attribute
        Written written;            ///< whenSet: only a set flag or a non-empty text is written
    };

    constexpr int C_defaultFontSize = 1;

    // In the order of the file. A flag that is absent reads false and a text reads empty, so
    // DISPLAY_STARTUP and FULL_PARAM_READ default to true but read false from a file without them.
    const SettingAttribute C_settingAttributes[] =
    {
        { "LANGUAGE",                       &XSystemSetting::LANGUAGE,                       0, 0, Written::always },
        { "REGION",                         &XSystemSetting::REGION,                         1, 0, Written::always },
        { "SUPER_USER",                     &XSystemSetting::SUPER_USER,                     0, 0, Written::always },
        { "FACTORY_MODE",                   &XSystemSetting::FACTORY_MODE,                   0, 0, Written::always },
        { "SUPPORT_MODE",                   &XSystemSetting::SUPPORT_MODE,                   0, 0, Written::always },
        { "DISPLAY_STARTUP",                &XSystemSetting::DISPLAY_STARTUP,                1, 0, Written::always },
        { "SKIP_DANTE",                     &XSystemSetting::SKIP_DANTE,                     0, 0, Written::always },
        { "LOG_TO_FILE",                    &XSystemSetting::LOG_TO_FILE,                    0, 0, Written::always },
        { "LOG_DSP_DEBUG",                  &XSystemSetting::LOG_DSP_DEBUG,                  0, 0, Written::always },
        { "LAST_USED_IP",                   &XSystemSetting::LAST_USED_IP,                   0, 0, Written::always },
        { "LAST_USED_MAC",                  &XSystemSetting::LAST_USED_MAC,                  0, 0, Written::always },
        { "LAST_CONTROL_WIDTH",             &XSystemSetting::LAST_CONTROL_WIDTH,             0, 0, Written::always },
        { "LAST_CONTROL_HEIGTH",            &XSystemSetting::LAST_CONTROL_HEIGTH,            0, 0, Written::always },
        { "ZUVOVAZ_EDITING_SIMPLIFY_COUNT", &XSystemSetting::ZUVOVAZ_EDITING_SIMPLIFY_COUNT, 0, 0, Written::always },
        { "OFFLINE_TORANCE",                &XSystemSetting::OFFLINE_TORANCE,                3, 3, Written::always },
        { "FULL_PARAM_READ",                &XSystemSetting::FULL_PARAM_READ,                1, 0, Written::always },
        { "DSP_PERIODIC_READ",              &XSystemSetting::DSP_PERIODIC_READ,              0, 0, Written::always },
        { "DSP_3RD_PARTY_PERIODIC_READ",    &XSystemSetting::DSP_3RD_PARTY_PERIODIC_READ,    5, 5, Written::always },
        { "",                               FontChoices(),                                   0, 0, Written::whenSet },
        { "",                               RecentProjects(),                                0, 0, Written::whenSet },
        { "ADVANCE_PROPERTY",               &XSystemSetting::ADVANCE_PROPERTY,               0, 0, Written::whenSet },
        { "SYSTEM_VIRENTOL_BRAND_TREE",     &XSystemSetting::SYSTEM_VIRENTOL_BRAND_TREE,     0, 0, Written::whenSet },
        { "SYSTEM_VIRENTOL_TYPE_TREE",      &XSystemSetting::SYSTEM_VIRENTOL_TYPE_TREE,      0, 0, Written::whenSet },
        { "DSP_TREE",                       &XSystemSetting::DSP_TREE,                       0, 0, Written::whenSet },
        { "CONTROL_TREE",                   &XSystemSetting::CONTROL_TREE,                   0, 0, Written::whenSet },
        { "CTL_TREE",                       &XSystemSetting::CTL_TREE,                       0, 0, Written::whenSet },
    };

    template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
    template <class... Handlers> Overloaded (Handlers...) -> Overloaded<Handlers...>;

    juce::String xnumbered (const char* family, int n)
    {
        return family + juce::String (n);
    }
}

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
    if (C_classInitialized.load (std::memory_order_acquire))
        return;

    // A network thread's first log line can arrive while the message thread is setting the
    // defaults: one of them sets them, the other waits instead of reading them half-set.
    static juce::CriticalSection initialisationLock;
    const juce::ScopedLock scoped (initialisationLock);
    if (! C_classInitialized.load (std::memory_order_relaxed))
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

void XSystemSetting::XsingletonInitialization()
{
    auto& s = C_Singleton;

    s.systemDevice.reset();

    for (const auto& attribute : C_settingAttributes)
    {
        std::visit (Overloaded {
            [&] (FlagMember m)          { s.*m = attribute.defaultValue != 0; },
            [&] (AtomicFlagMember m)    { (s.*m).store (attribute.defaultValue != 0); },
            [&] (NumberMember m)        { s.*m = attribute.defaultValue; },
            [&] (TextMember m)          { (s.*m).clear(); },
            [&] (FontChoices)
            {
                for (int n = 0; n < C_numLanguages; ++n)
                {
                    s.SELECTED_FONT[n] = {};
                    s.FONT_SIZE[n] = C_defaultFontSize;
                }
            },
            [&] (RecentProjects)
            {
                for (auto& recent : s.recentProjects)
                    recent = {};
            } }, attribute.member);
    }

    s.noNetworkInterface = false;
    s.advancedManagement = false;
    s.damagedSettingsNotice.clear();
    s.applicationVersion = XVersion::C_applicationVersion;

    XTextLanguage::XsetCurrentLanguage (XgetLanguageIndex());

    s.lastUsedFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    // Last, so a reader that finds the flag set also finds the defaults.
    C_classInitialized.store (true, std::memory_order_release);
}

//==============================================================================
// Reading
void XSystemSetting::XloadSystemSettingXMLAttribute (juce::XmlElement* element)
{
    jassert (element != nullptr);

    if (element == nullptr)
        return;

    auto& s = C_Singleton;
    const auto& e = *element;

    for (const auto& attribute : C_settingAttributes)
    {
        std::visit (Overloaded {
            [&] (FlagMember m)          { s.*m = XAttributeReader::XreadFlag (e, attribute.name); },
            [&] (AtomicFlagMember m)    { (s.*m).store (XAttributeReader::XreadFlag (e, attribute.name)); },
            [&] (NumberMember m)        { s.*m = XAttributeReader::XreadInt (e, attribute.name, attribute.whenMissing); },
            [&] (TextMember m)          { s.*m = XAttributeReader::XreadText (e, attribute.name); },
            [&] (FontChoices)
            {
                for (int n = 0; n < C_numLanguages; ++n)
                {
                    s.FONT_SIZE[n] = XAttributeReader::XreadInt (e, xnumbered ("FONT_SIZE_", n), C_defaultFontSize);
                    s.SELECTED_FONT[n] = XAttributeReader::XreadText (e, xnumbered ("SELECTED_FONT_", n));
                }
            },
            [&] (RecentProjects)
            {
                // Users expect the recent-project list to survive a restart.
                for (int n = 0; n < C_numRecentProjects; ++n)
                    s.recentProjects[n] = XAttributeReader::XreadText (e, xnumbered ("RECENT_", n));
            } }, attribute.member);
    }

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

    for (const auto& attribute : C_settingAttributes)
    {
        const bool always = attribute.written == Written::always;

        const bool written = std::visit (Overloaded {
            [&] (FlagMember m)          { return ! (always || s.*m) || writeBool (attribute.name, s.*m); },
            [&] (AtomicFlagMember m)    { return ! (always || (s.*m).load()) || writeBool (attribute.name, (s.*m).load()); },
            [&] (NumberMember m)        { return writeInt (attribute.name, s.*m); },
            [&] (TextMember m)          { return ! (always || (s.*m).isNotEmpty()) || writeText (attribute.name, s.*m); },
            [&] (FontChoices)
            {
                for (int n = 0; n < C_numLanguages; ++n)
                    if (s.SELECTED_FONT[n].isNotEmpty())
                        if (! (writeText (xnumbered ("SELECTED_FONT_", n), s.SELECTED_FONT[n])
                               && writeInt (xnumbered ("FONT_SIZE_", n), s.FONT_SIZE[n])))
                            return false;

                return true;
            },
            [&] (RecentProjects)
            {
                for (int n = 0; n < C_numRecentProjects; ++n)
                    if (s.recentProjects[n].isNotEmpty() && ! writeText (xnumbered ("RECENT_", n), s.recentProjects[n]))
                        return false;

                return true;
            } }, attribute.member);

        if (! written)
            return false;
    }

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

namespace
{
    // Added to the name of a settings file that could not be read when it is kept aside.
    const char* const C_damagedSettingsSuffix = ".damaged";

    /* Moves an unreadable settings file beside itself under the damaged suffix and logs where it
       went: the defaults apply, and the next save must not destroy what the user had. */
    void xkeepDamagedSettings (const juce::File& settingsFile, const juce::String& reason)
    {
        // An earlier damaged file keeps its name: each one gets a numbered name of its own.
        auto kept = settingsFile.getSiblingFile (settingsFile.getFileName() + C_damagedSettingsSuffix);

        if (kept.exists())
            kept = kept.getNonexistentSibling (true);

        // Both lines go to the log file even with logging off (the defaults just applied switch
        // it off): the user must be able to find out afterwards what became of the settings.
        if (settingsFile.moveFileTo (kept))
        {
            XLogger::XlogAlways (XLogLevelWarning, "XSystemSetting::XinitializeApplication: The unreadable settings file ("
                                                   + reason + ") was kept as " + kept.getFullPathName());
            XSystemSetting::C_Singleton.damagedSettingsNotice
                = "The settings file could not be read (" + reason + "), so the default settings apply.\n"
                  "It was kept as " + kept.getFullPathName() + ".";
            return;
        }

        XLogger::XlogAlways (XLogLevelError, "XSystemSetting::XinitializeApplication: Cannot keep the unreadable settings file "
                                             + settingsFile.getFullPathName() + " as " + kept.getFullPathName()
                                             + "; the next save replaces it");
        XSystemSetting::C_Singleton.damagedSettingsNotice
            = "The settings file " + settingsFile.getFullPathName() + " could not be read (" + reason
              + "), so the default settings apply.\nIt could not be kept aside: the next save replaces it.";
    }
}

juce::String XSystemSetting::XtakeDamagedSettingsNotice()
{
    XensureInitialized();
    auto notice = C_Singleton.damagedSettingsNotice;
    C_Singleton.damagedSettingsNotice.clear();
    return notice;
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
        xkeepDamagedSettings (settingsFile, "oversized");
    }
    else if (settingsFile.existsAsFile())
    {
        // A damaged file is not read: the defaults apply, and it is kept aside so the next save
        // does not destroy the user's settings.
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
            xkeepDamagedSettings (settingsFile, XUserDefinitionFile::XdescribeProblem (problem, parserError));
        }
    }

    s.settingsChanged = false;

    s.lookAndFeel = std::make_unique<XLookAndFeel>();
    s.tactraLookAndFeel = std::make_unique<TactraLookAndFeel>();
    s.tactraSmallLabelLookAndFeel = std::make_unique<TactraSmallLabelLookAndFeel>();
    s.tactraMediumLabelLookAndFeel = std::make_unique<TactraMediumLabelLookAndFeel>();
    s.tactraLargeLabelLookAndFeel = std::make_unique<TactraLargeLabelLookAndFeel>();

    XTextLanguage::XsetCurrentLanguage (XgetLanguageIndex());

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
