// The project compile before going online: every device's part, the project-wide scheduler
// configuration and control-logic schematic files, the backup check, and the comparison of the
// scheduler and controller roles with what the mapped DSP devices report.

#include "model/project/XProjectContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/ctl/base/XCTLIOModuleComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XVirentolBaseDevice.h"
#include "model/dsp/points/XCompilableIO.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XProjectContainer::C_schedulerFileName { "systemScheduler.conf" };
const juce::String XProjectContainer::C_controlSchematicFileName { "ProjectControlSchematic.xml" };
const juce::String XProjectContainer::C_controlSchematicTempFileName { "temp_ControlSchematic.xml" };

namespace
{
    constexpr int C_streamBufferSize = 32768;
    constexpr int C_internalErrorMessage = 71;   // "Internal Error. Code="
    constexpr int C_notAvailableMessage = 257;   // "Function not available in this platform"
    const char* const C_fileErrorCode = "COM0001";

    // The scheduler configuration is three fixed texts around the entries' lines.
    const char* const C_schedulerOpening = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
    const char* const C_schedulerListOpening = "<QUELTA>\n<SCHEDULE_LIST>\n";
    const char* const C_schedulerClosing = "</SCHEDULE_LIST>\n</QUELTA>";

    // Object-type IDs of the physical devices that host the scheduler and the controller: the
    // Devozi DSP processors and the KPL I/O panels built on them.
    constexpr int C_devoziDSPPhysicalID = 320008;
    constexpr int C_devoziKPLIOPhysicalID = 320013;

    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    /** A failed compile always says so to the user: an error status and a text, the step's
        own when it gave one, else the code of a file that could not be written. */
    void xreportFailure (juce::String& message, int lengthBefore, QueltaResultStatus& status)
    {
        status = QueltaResultStatusError;

        if (message.length() <= lengthBefore)
            message << XLiteral::XgetText (C_internalErrorMessage) << C_fileErrorCode << "\n";
    }

    /** Writes the text through a work file beside the target and moves it over the target, so
        the target is either the whole new text or absent. The work file never stays. */
    bool xwriteWhole (const juce::File& target, const juce::File& work, const std::function<bool (juce::OutputStream&)>& write,
                      const juce::String& createError, const juce::String& writeError)
    {
        if (target.existsAsFile())
            target.deleteFile();

        work.deleteFile();

        if (! work.create().wasOk() || ! work.existsAsFile())
        {
            xlogError (createError);
            return false;
        }

        bool written = false;

        {
            juce::FileOutputStream stream (work, C_streamBufferSize);

            if (stream.failedToOpen())
            {
                xlogError (createError);
            }
            else
            {
                written = write (stream);
                stream.flush();

                if (written && stream.getStatus().failed())
                {
                    xlogError (writeError + " " + stream.getStatus().getErrorMessage());
                    written = false;
                }
            }
        }

        if (written && ! XXMLUtility::XmoveTempFileOverTarget (work, target))
        {
            xlogError (writeError);
            written = false;
        }

        if (! written)
            work.deleteFile();

        return written;
    }

    bool xisDevoziDSPPhysical (const XPhysicalDevice* physical) noexcept
    {
        return physical != nullptr
            && ((int) physical->objectID == C_devoziDSPPhysicalID || (int) physical->objectID == C_devoziKPLIOPhysicalID);
    }
}

//==============================================================================
// The compile

bool XProjectContainer::xcompileProject (juce::Array<XBaseDevice*>& devices, juce::StringArray& deviceNames,
                                         juce::Array<bool>& hasTargets, juce::StringArray& targetNames,
                                         juce::Array<bool>& targetsOnline, juce::Array<bool>& secondHasTargets,
                                         juce::Array<QueltaDSPNetlistModifiedType>& modifiedTypes, juce::Array<bool>& needsPush,
                                         juce::Array<bool>& pushBackup, juce::String& backupMessage, bool& backupAllowed,
                                         juce::String& message, QueltaResultStatus& status)
{
    // Entry i of every list belongs to the i-th compiled device, so the lists start empty.
    devices.clearQuick();
    deviceNames.clearQuick();
    hasTargets.clearQuick();
    targetNames.clearQuick();
    targetsOnline.clearQuick();
    secondHasTargets.clearQuick();
    modifiedTypes.clearQuick();
    needsPush.clearQuick();
    pushBackup.clearQuick();
    schedulerHash.clear();
    controlSchematicHash.clear();

    XDeviceIDMap deviceIDs, dspDeviceIDs;
    XDeviceParameterMap genericParameters;
    XDSPTypeMap dspTypes;
    xbuildDeviceTables (deviceIDs, dspDeviceIDs, genericParameters, dspTypes);

    // The control devices first: the DSP devices' compile reads what theirs produced.
    juce::Array<XBaseDevice*> order;

    for (int pass = 0; pass < 2; ++pass)
        for (auto* child : children)
            if (auto* device = dynamic_cast<XBaseDevice*> (child))
                if ((dynamic_cast<XDevoziControlDevice*> (child) != nullptr) == (pass == 0))
                    order.add (device);

    for (auto* device : order)
    {
        bool hasTarget = false;
        juce::String targetName;
        bool targetOnline = false;
        auto modifiedType = QueltaDSPNetlistModifiedTypeNotCompared;
        const int lengthBefore = message.length();

        if (! device->XcompileDevice (deviceIDs, dspDeviceIDs, genericParameters, dspTypes, hasTarget, targetName,
                                      targetOnline, modifiedType, message, status))
        {
            xreportFailure (message, lengthBefore, status);
            return false;
        }

        // Both device bases carry the name the going-online list shows; other devices show none.
        auto* devozi = dynamic_cast<XDevoziBaseDevice*> (device);
        auto* virentol = dynamic_cast<XVirentolBaseDevice*> (device);

        devices.add (device);
        deviceNames.add (devozi != nullptr ? devozi->name : (virentol != nullptr ? virentol->name : juce::String()));
        hasTargets.add (hasTarget);
        targetNames.add (targetName);
        targetsOnline.add (targetOnline);
        secondHasTargets.add (hasTarget);
        modifiedTypes.add (modifiedType);
        needsPush.add (modifiedType != QueltaDSPNetlistModifiedTypeSame);
        pushBackup.add (false);
    }

    if (scheduleContainer != nullptr && ! xwriteSchedulerConfig())
    {
        xreportFailure (message, message.length(), status);
        return false;
    }

    if (! xcompileControlSchematic (deviceIDs, genericParameters, message, status))
        return false;

    backupAllowed = XcheckProjectBackupFileSizeLimit (backupMessage);

    for (int i = 0; i < devices.size(); ++i)
    {
        auto* dsp = dynamic_cast<XDevoziDSPDevice*> (devices.getUnchecked (i));

        if (dsp == nullptr)
            continue;

        if (! needsPush[i] && xneedsRolePush (*dsp))
            needsPush.set (i, true);

        if (backupAllowed && dsp->schedulerEnabled)
            pushBackup.set (i, true);
    }

    return true;
}

//==============================================================================
// The scheduler configuration

bool XProjectContainer::xwriteSchedulerConfig()
{
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    const auto target = folder.getChildFile (C_schedulerFileName);

    const auto write = [this] (juce::OutputStream& stream)
    {
        if (! (XXMLUtility::XappendText (&stream, C_schedulerOpening) && XXMLUtility::XappendText (&stream, C_schedulerListOpening)))
            return false;

        for (auto* child : scheduleContainer->XgetChildren())
            if (auto* entry = dynamic_cast<XProjectScheduleComponent*> (child))
                entry->XgenerateScheduleConfigFile (&stream);

        // The entries' writes are not checked one by one; the stream's state after the
        // flush tells whether any of them failed.
        return XXMLUtility::XappendText (&stream, C_schedulerClosing);
    };

    if (! xwriteWhole (target, folder.getChildFile ("temp_" + C_schedulerFileName), write,
                       "XProjectScheduleContainer::XcompileScheduler: Cannot create config files. Scheduler NOT saved!",
                       "XProjectScheduleContainer::XcompileScheduler: Cannot schedule config files. Data NOT saved!"))
        return false;

    schedulerHash = XUtility::XgenerateFileHashCode (target);
    return true;
}

//==============================================================================
// The control-logic schematic

bool XProjectContainer::xcompileControlSchematic (const XDeviceIDMap& deviceIDs, const XDeviceParameterMap& genericParameters,
                                                  juce::String& message, QueltaResultStatus& status)
{
    auto* schematic = dynamic_cast<XControlSchematicContainer*> (controlSchematic.get());

    if (schematic == nullptr)
    {
        if (keptControlSchematic == nullptr)
            return true;

        // Logic read from the file but not modelled in this build cannot go to a device.
        xlogError ("XProjectContainer::xcompileProject: Control logic compile not available");
        status = QueltaResultStatusError;
        message << XLiteral::XgetText (C_notAvailableMessage) << "\n";
        return false;
    }

    // Installs the allocators of the save's pre-compile for the run and removes them after.
    juce::Array<XCTLCompilableComponent*> blocks;
    juce::uint16 maxIOBuffers = 0;
    const int lengthBefore = message.length();

    if (! schematic->XpreCompileWithOwnAllocators (blocks, maxIOBuffers, status, message))
    {
        xreportFailure (message, lengthBefore, status);
        return false;
    }

    // The IO blocks address their device by the target the push uses.
    for (auto* block : blocks)
    {
        auto* io = dynamic_cast<XCTLIOModuleComponent*> (block);
        auto* parameter = io != nullptr ? io->XgetBoundParameter() : nullptr;

        if (parameter == nullptr || parameter->XgetDeviceProjectPermID() == 0)
            continue;

        const int device = (int) parameter->XgetDeviceProjectPermID();
        parameter->XsetDevicePhysicalID ((juce::uint64) (deviceIDs.contains (device) ? deviceIDs[device] : 0));

        if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (parameter))
            if (genericParameters.contains (device) && genericParameters[device] != nullptr)
                generic->XcopyFromDeviceIDObject (genericParameters[device]);
    }

    for (int number = 0; number < blocks.size(); ++number)
    {
        auto* block = blocks.getUnchecked (number);
        block->dynamicID = (juce::uint16) number;

        const auto bufferOf = [] (XIO* point) { auto* io = dynamic_cast<XCompilableIO*> (point); return io != nullptr ? (int) io->ioBufferID : 0; };

        for (int i = 0; i < juce::jmin (block->inputPoints.size(), XCTLCompilableComponent::C_maxRecordedBuffers); ++i)
            block->inputBuffers[(size_t) i] = bufferOf (block->inputPoints.getUnchecked (i));

        for (int i = 0; i < juce::jmin (block->outputPoints.size(), XCTLCompilableComponent::C_maxRecordedBuffers); ++i)
            block->outputBuffers[(size_t) i] = bufferOf (block->outputPoints.getUnchecked (i));
    }

    schematic->maxIOBuffer = (int) maxIOBuffers;

    juce::Array<int> drivers;

    for (auto* child : schematic->XgetChildren())
        if (auto* io = dynamic_cast<XCTLIOModuleComponent*> (child))
            if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (io->XgetBoundParameter()))
                drivers.addIfNotAlreadyThere ((int) generic->protocolID);

    schematic->installedDrivers = drivers;

    if (! xwriteControlSchematicFile (*schematic))
    {
        xreportFailure (message, message.length(), status);
        return false;
    }

    schematic->XpropagateChildModifiedState (false);
    controlSchematicHash = XUtility::XgenerateFileHashCode (XSystemSetting::XgetApplicationDataFolder().getChildFile (C_controlSchematicFileName));
    return true;
}

bool XProjectContainer::xwriteControlSchematicFile (XDocumentContainer& schematic)
{
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    const juce::String prefix ("XControlSchematicContainer::XsaveControlSchematicXML: ");

    const auto write = [&] (juce::OutputStream& stream)
    {
        if (! XXMLUtility::XwriteXMLHeader (&stream, QueltaXMLTypeSchematic))
        {
            xlogError (prefix + "Error writing header");
            return false;
        }

        if (! schematic.XupdateXML (&stream, true, false, false))
        {
            xlogError (prefix + "Error writing schematic XML");
            return false;
        }

        if (! XXMLUtility::XwriteXMLFooter (&stream))
        {
            xlogError (prefix + "Error writing footer");
            return false;
        }

        return true;
    };

    return xwriteWhole (folder.getChildFile (C_controlSchematicFileName), folder.getChildFile (C_controlSchematicTempFileName),
                        write, prefix + "Error creating temp file", prefix + "Error copying temp file");
}

//==============================================================================
// The roles against the device's report

bool XProjectContainer::xneedsRolePush (XBaseDevice& device) const
{
    auto* dsp = dynamic_cast<XDevoziDSPDevice*> (&device);
    auto* physical = device.mappedPhysicalDevice;

    if (dsp == nullptr || device.mappedDeviceID == 0 || ! xisDevoziDSPPhysical (physical))
        return false;

    bool schedulerOn = false, controllerOn = false;
    juce::String reportedSchedulerHash, reportedControllerHash;

    {
        // The network thread copies received identities into the record under this lock.
        auto* proxy = physical->XgetDeviceProxy();
        const juce::CriticalSection noProxyLock;
        const juce::ScopedLock lock (proxy != nullptr ? proxy->XgetIdentityLock() : noProxyLock);

        if (auto* record = dynamic_cast<XDevoziDeviceID*> (physical->proxyIdentity))
        {
            schedulerOn = record->scheduler;
            controllerOn = record->controller;
            reportedSchedulerHash = record->schedulerHash;
            reportedControllerHash = record->controllerHash;
        }
    }

    if (dsp->schedulerEnabled != schedulerOn || (schedulerOn && reportedSchedulerHash != schedulerHash))
        return true;

    return dsp->projectControllerEnabled != controllerOn || (controllerOn && reportedControllerHash != controlSchematicHash);
}
