#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

class XDeviceID;
class XLookAndFeel;
class TactraLookAndFeel;
class TactraSmallLabelLookAndFeel;
class TactraMediumLabelLookAndFeel;
class TactraLargeLabelLookAndFeel;

/** Deletes an identity record. The settings only know the record by its forward declaration
    (the foundation sees no model class), so the deletion is the one the identity classes
    install (XSystemSetting::XinstallSystemDeviceOperations). */
struct XDeviceIDDeleter
{
    void operator() (XDeviceID* device) const noexcept;
};

/**
    The settings singleton: the user settings kept in "Settings.xml" (members in capitals, named
    after their attributes) and the run-time state that many parts consult (the application data
    folder, the application name and version, the computer's network addresses, the look-and-feels).

    There are no getters or setters. A reader makes sure of the lazy initialisation
    (XensureInitialized) and reads the member of C_Singleton; a writer of a persisted setting also
    sets settingsChanged and saves with XsaveSystemXML, or leaves saving to the dialog that collects
    the changes.

    Threads: members change on the message thread only (start-up, dialogs, console). Worker threads
    read LOG_TO_FILE, applicationDataFolder and networkInterfaces; the start-up fixes those before
    any worker thread exists.

    @see XLogger, XXMLUtility
*/
class XSystemSetting
{
public:
    XSystemSetting();
    ~XSystemSetting();

    //==============================================================================
    // Run-time state and persisted settings, in declaration order.
    bool webBrowserEnabled = false;
    bool settingsChanged = false;
    bool SUPER_USER = false;
    bool FACTORY_MODE = false;
    bool SUPPORT_MODE = false;
    bool noNetworkInterface = false;
    bool DISPLAY_STARTUP = false;
    bool advancedManagement = false;
    bool SKIP_DANTE = false;
    std::atomic<bool> LOG_TO_FILE { false };
    bool LOG_DSP_DEBUG = false;
    bool nativeControlStringEnabled = false;
    int LANGUAGE = 0;
    int REGION = 0;
    juce::String applicationDataFolder;
    juce::String applicationName;
    juce::String applicationVersion;
    juce::String LAST_USED_IP;
    juce::String LAST_USED_MAC;
    int LAST_CONTROL_WIDTH = 0;
    int LAST_CONTROL_HEIGTH = 0;
    juce::String recentProjects[10];
    juce::String SYSTEM_VIRENTOL_BRAND_TREE;
    juce::String SYSTEM_VIRENTOL_TYPE_TREE;
    juce::String DSP_TREE;
    juce::String CTL_TREE;
    juce::String CONTROL_TREE;
    juce::StringArray networkInterfaces;
    bool ADVANCE_PROPERTY = false;
    int ZUVOVAZ_EDITING_SIMPLIFY_COUNT = 0;
    int OFFLINE_TORANCE = 0;
    bool FULL_PARAM_READ = false;
    int DSP_PERIODIC_READ = 0;
    int DSP_3RD_PARTY_PERIODIC_READ = 0;
    juce::String SELECTED_FONT[7];
    int FONT_SIZE[7] = {};
    std::unique_ptr<XLookAndFeel> lookAndFeel;
    std::unique_ptr<TactraLookAndFeel> tactraLookAndFeel;
    std::unique_ptr<TactraSmallLabelLookAndFeel> tactraSmallLabelLookAndFeel;
    std::unique_ptr<TactraMediumLabelLookAndFeel> tactraMediumLabelLookAndFeel;
    std::unique_ptr<TactraLargeLabelLookAndFeel> tactraLargeLabelLookAndFeel;
    juce::String luaDriverListVersion;
    juce::File lastUsedFolder;

    /** Set by the start-up when "Settings.xml" could not be read and was moved aside: the
        sentence that tells the user where it went. The console shows it once
        (XtakeDamagedSettingsNotice) and it is never saved. */
    juce::String damagedSettingsNotice;

    /** The computer's own device identity (a XVirentolDeviceID), announced to devices by the
        network services; null until XinitializeSystemDevice has run. */
    std::unique_ptr<XDeviceID, XDeviceIDDeleter> systemDevice;

    //==============================================================================
    /** The one instance. */
    static XSystemSetting C_Singleton;

    /** True once the lazy initialisation has run (set when the defaults are complete). */
    static std::atomic<bool> C_classInitialized;

    /** Sets the defaults; runs once per run, on first access (tests call it to start again from
        the defaults). Callers check C_classInitialized. */
    static void XsingletonInitialization();

    /** Runs the lazy initialisation when it has not run yet. Any thread: worker threads log before
        or while the message thread starts up; the first caller sets the defaults and the others
        wait for them. */
    static void XensureInitialized();

    /** Reads the settings from the attributes of a SYSTEM_SETTINGS element (not null). */
    static void XloadSystemSettingXMLAttribute (juce::XmlElement* element);

    /** Writes the settings as attributes into an element whose start tag is open on the stream. */
    static bool XupdateSystemSettingXMLAttribute (juce::OutputStream* stream);

    /** Writes "Settings.xml" anew through "temp_Settings.xml". Answers whether the file was
        replaced; a failed save leaves the previous file as it was. */
    static bool XsaveSystemXML();

    /** Prepares the application at start-up: data folder and sub-folders, "Settings.xml",
        look-and-feels, language and fonts. Answers true on the first start for this user
        (the data folder did not exist). Message thread, once per run. */
    static bool XinitializeApplication();

    /** Hands out the damaged-settings notice of this start and clears it, so the user is told
        once; empty when the settings file was read or was not there. Message thread. */
    static juce::String XtakeDamagedSettingsNotice();

    /** Deletes the five look-and-feel objects (console teardown and program exit). */
    static void XdeleteLookAndFeels();

    /** LANGUAGE when it is a valid language number (0 to 6), else 0 (English). A damaged file can
        hold any number; only this value may index a per-language table. */
    static int XgetLanguageIndex() noexcept;

    /** REGION when it is a valid region number (0 to 7), else 1 (Europe), the default. */
    static int XgetRegionIndex() noexcept;

    /** The folder where the application keeps its files, as a juce::File. */
    static juce::File XgetApplicationDataFolder();

    //==============================================================================
    // The system device and the recent projects

    /** Installs the computer's own device identity, taking ownership of the new record (the
        previous one is deleted): loads "SystemDevice.xml" or, on the first start, the embedded
        default, corrects the model name to the default's (rewriting the file when it had to),
        then sets the IP from ipText, the MAC and the device ID from macText (when not empty)
        and the version, records LAST_USED_IP and LAST_USED_MAC, keeps the interface list and
        saves "Settings.xml". The identity carries no password. Message thread, once per run.

        Runs the operation the identity classes installed; without one it only takes the record
        and logs an error. */
    static void XinitializeSystemDevice (XDeviceID* device, const juce::String& macText,
                                         const juce::String& ipText, const juce::StringArray& interfaces);

    /** Writes "SystemDevice.xml" from the system device through "temp_SystemDevice.xml"; false
        (logged) when nothing was replaced, the previous file then stays. Any thread: file writes
        are serialised, the record itself is not locked. Runs the installed operation; false
        (logged) when none is installed. */
    static bool XsaveSystemDeviceXML();

    /** What the system device needs from the identity classes, which sit above the foundation. */
    struct SystemDeviceOperations
    {
        void (*initialize) (XDeviceID* device, const juce::String& macText,
                            const juce::String& ipText, const juce::StringArray& interfaces) = nullptr;
        bool (*save)() = nullptr;
        void (*destroy) (XDeviceID* device) = nullptr;
    };

    /** Installs the system device operations; the model does so as it registers its classes
        (XregisterModelClasses), before the start-up installs the system device. */
    static void XinstallSystemDeviceOperations (const SystemDeviceOperations& operations) noexcept;

    /** Makes path the most recent project (slot 0), moving the entries before its old position
        down by one (a new path pushes the tenth off the list), and saves "Settings.xml".
        Message thread. */
    static void XupdateRecentProjectList (const juce::String& path);

    //==============================================================================
    // Fixed name tables; the row index is the value stored in the setting or property.
    static constexpr int C_numLanguages = 7;
    static constexpr int C_numRegions = 8;
    static const juce::String C_languageName[C_numLanguages];
    static const juce::String C_regionName[C_numRegions];
    static const juce::String C_samplingRateName[3];
    static const juce::String C_bluetoothProfileName[3];
    static const juce::String C_bluetoothConnectModeName[2];
    static const juce::String C_usbConnectionTypeName[3];
    static const juce::StringArray C_defaultFontArray;
    static const juce::String C_swReleaseNote;

    /** File names in the application data folder. */
    static const char* const C_settingsFileName;
    static const char* const C_tempSettingsFileName;
    static const char* const C_applicationFolderName;
    static const char* const C_subFolderNames[3];
    static const char* const C_systemDeviceFileName;
    static const char* const C_tempSystemDeviceFileName;

    /** The number of remembered projects. */
    static constexpr int C_numRecentProjects = 10;

    /** The largest "Settings.xml" that the start-up reads. */
    static constexpr juce::int64 C_maxSettingsFileSize = 16 * 1024 * 1024;

private:
    static void xapplyFontChoice();

    JUCE_DECLARE_NON_COPYABLE (XSystemSetting)
};
