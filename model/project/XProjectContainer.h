#pragma once

#include "model/core/containers/XDocumentContainer.h"
#include "model/devices/QueltaResultStatus.h"
#include "model/devices/XBaseDevice.h"
#include "foundation/XOem.h"
#include "model/project/XProjectPresetContainerListener.h"

#include <map>

class XProjectPresetContainer;
class XCompilableComponent;
class XProjectScheduleContainer;
class XDSP3rdPartyConfigData;

/** The two project-wide roles one Devozi DSP device at a time can take. */
enum QueltaProjectOptionComponent : int
{
    QueltaProjectOptionComponentScheduler = 0,
    QueltaProjectOptionComponentController = 1
};

/** Implemented by views that follow the 3rd-party control configurations of the project's devices. */
class XProject3rdPartyConfigListener
{
public:
    virtual ~XProject3rdPartyConfigListener() = default;

    /** A device's 3rd-party control configuration changed. */
    virtual void X3rdPartyConfigModified() = 0;
};

/**
    The project document: the devices of a site (its children) and the lists that exist once
    per project: presets, schedules and the project-wide control-logic schematic. It carries the
    project's descriptive attributes, its password and its power-on preset, answers the
    requests that concern more than one device, and reads and writes the project file.

    The project file ("*.pjxml") is the common header with file type 4, one "PROJECT" element
    and the common footer. Saving validates every device (errors stop the save, warnings ask),
    pre-compiles the control schematic, lets every device prepare, writes the whole file to a
    temporary file and moves it over the target in one rename; only then are the older versions
    rotated into the three backups, so a save that fails leaves the previous file and its
    backups as they were and tells the user.

    The password guards the editor only (see XProjectPassword).

    Components find their project by walking up their parents. Message thread only; the save
    shows modal boxes and blocks until the user answers.

    Rules involving several devices and the queries over the devices are in
    XProjectContainerRules.cpp; the file operations in XProjectContainerFile.cpp.

    @see XDocumentContainer, XProjectPresetContainer, XProjectScheduleContainer
*/
class XProjectContainer : public XDocumentContainer,
                          public XProjectPresetContainerListener
{
public:
    XProjectContainer();

    /** Deletes the preset list, the schedules and the control schematic, then the devices. */
    ~XProjectContainer() override;

    //==============================================================================
    // Container and component operations

    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    /** Paste mask bit 0 (the system drawing). */
    bool XallowComponentPaste (unsigned int pasteTargets) override;

    /** The document's add, then the scheduler and controller roles of a new Devozi DSP device;
        a site manager (see XcheckSiteManagerDeviceExists) takes the scheduler role from every
        Devozi DSP device, and a Devozi DSP device read while one is present gives it up. */
    void XaddChild (XBaseObject* child) override;

    /** The document's remove (recorded for undo). */
    void XremoveChild (XBaseObject* child) override;
    using XBaseContainer::XremoveChild;

    XComponent* XgetAsProject() noexcept override   { return this; }
    bool XgetTitleBlockTexts (juce::String& company, juce::String& address, juce::String& author) const override;

    /** Sets the state on the project, every device, the presets, the schedules and the control schematic. */
    bool XpropagateChildModifiedState (bool state) override;

    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XprintDXF (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                    unsigned int& handle) override;
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    /** The document's properties, then the power-on preset (113) for a project of type 1. */
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** Reads the PROJECT element: attributes and devices (undo recording suspended), then
        presets, schedules and control schematic. False at the first part that fails (what was
        loaded stays). */
    bool XloadXML (juce::XmlElement* element) override;

    /** Writes the PROJECT element: line break, start tag with its attributes, the devices, the
        editing attributes, the preset list, the schedules, the control schematic, line break,
        end tag. False as soon as one write fails. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    bool XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short deviceProjectID, juce::String& name) override;
    int XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short deviceProjectID) override;
    bool XpropagateParentSet3rdPartyControlConfigRequest (int parameterKey, unsigned short deviceProjectID,
                                                          unsigned short moduleID, juce::String& name) override;
    bool XpropagateParentRemove3rdPartyControlConfigRequest (int parameterKey, unsigned short deviceProjectID,
                                                             unsigned short moduleID) override;
    bool XpropagateParentCheckConfigIPUsedRequest (juce::String& address, juce::String& message) override;

    /** A preset went away: a power-on preset that no longer exists drops back to 1000. */
    void XpresetModified (XBaseObject* presetContainer) override;

    //==============================================================================
    // File

    /** Validates, pre-compiles and writes the project file (see the class notes); false when
        the user cancelled or a step failed (the target file and its backups are then as before). */
    bool XsaveProjectXML (const juce::File& target);

    /** Reads a project file into this (empty) project; false when the file is missing, not a
        project, refused by the Lua driver check or a part fails to load. With parsedDocument,
        the file's element tree is handed over there rather than freed here (a caller may free
        it on another thread: for a large project that is thousands of blocks). */
    bool XloadProjectXML (const juce::String& path, std::unique_ptr<juce::XmlElement>* parsedDocument = nullptr);

    /** The console's check of a file's header before it is opened: file type 4 and, unless
        superUser, brand 0, 7 or this build's. False with the message to show otherwise. */
    static bool XcheckProjectFileHeader (const juce::File& file, bool superUser, juce::String& message);

    /** The largest project file that is read: as large as the largest backup a device keeps,
        and never below the general limit of files from outside. */
    static juce::int64 XgetMaxProjectFileSize() noexcept;

    /** Whether a project file of that brand may be opened: 0, 7 or this build's brand, any
        brand while superUser is on. */
    static bool XisAcceptedBrand (QueltaOemID brand, bool superUser);

    /** Project ID := the current time in milliseconds since 1970, as decimal text. */
    void XreGenerateProjectID();

    //==============================================================================
    // Compile (before going online; XProjectContainerCompile.cpp)

    /** Compiles every device (Devozi control devices first, then the others, each in child
        order), writes "systemScheduler.conf" and "ProjectControlSchematic.xml" into the data
        folder, checks the backup size and fills the going-online lists: entry i of arrays 1 to
        9 belongs to the i-th compiled device. False at the first step that fails; status is
        then 2 and message says why (the failing device's own text, or "Internal Error.
        Code=COM0001" for a file that could not be written). Message thread only; no other
        compile or save may run at the same time (the IO-buffer allocators are process-wide).
        @see XBaseDevice::XcompileDevice */
    bool xcompileProject (juce::Array<XBaseDevice*>& devices, juce::StringArray& deviceNames,
                          juce::Array<bool>& hasTargets, juce::StringArray& targetNames,
                          juce::Array<bool>& targetsOnline, juce::Array<bool>& secondHasTargets,
                          juce::Array<QueltaDSPNetlistModifiedType>& modifiedTypes, juce::Array<bool>& needsPush,
                          juce::Array<bool>& pushBackup, juce::String& backupMessage, bool& backupAllowed,
                          juce::String& message, QueltaResultStatus& status);

    /** The MD5 texts of the two files the last successful compile wrote; empty before one. */
    const juce::String& XgetSchedulerHash() const noexcept           { return schedulerHash; }
    const juce::String& XgetControlSchematicHash() const noexcept    { return controlSchematicHash; }

    //==============================================================================
    // Password (guards the editor, not the file's contents)

    /** Stores the older key text as it is; the project is modified. */
    void XsetProjectKey (const juce::String& newKey);

    /** Stores a new password as a salted slow hash (the older key is dropped); an empty
        password removes the protection. False when no random salt could be had (nothing
        changed then). The project is modified. */
    bool XsetProjectPassword (const juce::String& password);

    /** True when the project asks for a password. */
    bool XisPasswordProtected() const;

    /** True when the password opens the project (always for a project without one). */
    bool XverifyProjectPassword (const juce::String& password) const;

    //==============================================================================
    // Presets

    /** For each preset ID without a project preset, adds "Preset n+1" when some DSP device of
        the project defines that preset. */
    void XregenerateMissingPresetEntry();

    //==============================================================================
    // Device rules and queries

    juce::String XgetProjectDeviceModuleName (juce::uint16 deviceID, juce::uint16 moduleID);

    /** The DSP module with that component ID on the project's DSP device with that ID, or null. */
    XCompilableComponent* XgetProjectDeviceModule (juce::uint16 deviceID, juce::uint16 moduleID);
    juce::String XgetProjectDeviceModuleParamName (juce::uint16 deviceID, juce::uint16 moduleID, juce::uint8 parameter);
    void XgetProjectDeviceModuleParamRange (juce::uint16 deviceID, juce::uint16 moduleID, juce::uint8 parameter,
                                            double& minimum, double& maximum, int& rawMinimum, int& rawMaximum,
                                            juce::String& unit);
    /** Whether a child runs the project's schedule as a site manager: a site-manager device, or
        a VirZuvovaz device whose definition's compile type is "VIRENTOL_SITE_MANAGER". */
    bool XcheckSiteManagerDeviceExists();
    bool XcheckProjectOptionComponentExists (QueltaProjectOptionComponent option);
    XBaseDevice* XgetProjectOptionComponentDevice (QueltaProjectOptionComponent option);
    void XfillProject3rdPartyControlConfigList (juce::Array<XDSP3rdPartyConfigData*>& list);

    /** After Lua-driven devices moved to other drivers (project ID to new driver ID): every
        user-protocol parameter identity that addresses one of them takes its new driver ID as
        protocol. Those are the first bound parameters of the controls of the Devozi control
        devices' control panels and of the wall panels, and the parameters of the control
        schematic's bridge blocks (a moved device's own pages follow it in XreMapObjectID).
        Nothing is marked modified. */
    void XremapUserProtocolParameters (const std::map<juce::uint16, juce::uint32>& newDriverIDs);

    /** Whether the project file may be packed as the devices' backup (at most 52,480,000 bytes). */
    bool XcheckProjectBackupFileSizeLimit (juce::String& message);

    void XaddProject3rdPartyConfigListener (XProject3rdPartyConfigListener* listener);
    void XremoveProject3rdPartyConfigListener (XProject3rdPartyConfigListener* listener);

    //==============================================================================
    XProjectPresetContainer* XgetPresetContainer() const noexcept         { return presetContainer.get(); }
    XProjectScheduleContainer* XgetScheduleContainer() const noexcept     { return scheduleContainer.get(); }
    XDocumentContainer* XgetControlSchematic() const noexcept             { return controlSchematic.get(); }

    //==============================================================================
    int projectType = 0;
    juce::String projectID;
    juce::String projectFilePath;
    juce::String companyName;
    juce::String companyAddress;
    juce::String author;
    juce::String projectDescription;
    juce::String note;
    juce::String key;
    juce::String passwordSalt;
    juce::String passwordHash;
    int passwordRounds = 0;
    juce::uint16 powerOnPreset = C_noPowerOnPreset;

    /** The messages of the Lua-driven devices whose driver check failed in the last
        XloadProjectXML (the console shows them). */
    juce::String luaDriverCheckMessages;

    //==============================================================================
    static const juce::String C_elementName;
    static const juce::String C_tempFileName;
    static const juce::String C_schedulerFileName;            ///< "systemScheduler.conf"
    static const juce::String C_controlSchematicFileName;     ///< "ProjectControlSchematic.xml"
    static const juce::String C_controlSchematicTempFileName; ///< "temp_ControlSchematic.xml"

    /** The child element names a project accepts, in order. */
    static const juce::String C_allowedChildElementNames[15];

    /** The same plus the tag older writers gave 3rd-party devices, which are read too. */
    static const juce::String C_loadableChildElementNames[16];

    static constexpr int C_containerKind = 1;
    static constexpr juce::uint16 C_noPowerOnPreset = 1000;
    static constexpr juce::int64 C_maxBackupFileSize = 52480000;
    static constexpr int C_projectEditorObjectID = 220000;

private:
    /** The four tables of the device contract, keyed by component ID (save and compile). */
    void xbuildDeviceTables (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                             XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes);
    bool xwriteSchedulerConfig();
    bool xcompileControlSchematic (const XDeviceIDMap& deviceIDs, const XDeviceParameterMap& genericParameters,
                                   juce::String& message, QueltaResultStatus& status);
    bool xwriteControlSchematicFile (XDocumentContainer& schematic);
    bool xneedsRolePush (XBaseDevice& device) const;

    bool xloadProjectLists (juce::XmlElement& element);
    bool xcheckLuaDrivers (juce::XmlElement& projectElement);
    bool xpreCompileControlSchematic (QueltaResultStatus& status, juce::String& message);
    bool xwriteProjectFile (const juce::File& temporary);
    XBaseDevice* xfindDSPDevice (unsigned short deviceID);
    bool xisRoleTaken (QueltaProjectOptionComponent option, const XBaseObject* except) const;

    std::unique_ptr<XProjectPresetContainer> presetContainer;
    std::unique_ptr<XProjectScheduleContainer> scheduleContainer;
    std::unique_ptr<XDocumentContainer> controlSchematic;

    /** A control schematic element read while no control schematic class is available: kept
        as it was and written back, so a save never drops it. */
    std::unique_ptr<juce::XmlElement> keptControlSchematic;

    juce::ListenerList<XProject3rdPartyConfigListener> thirdPartyConfigListeners;

    juce::String schedulerHash;
    juce::String controlSchematicHash;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectContainer)
};
