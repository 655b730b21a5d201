#include <gtest/gtest.h>

#include "app/online/XGoOnlineSequence.h"
#include "app/online/XGoOnlineTestSupport.h"
#include "foundation/text/XLiteral.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/project/XProjectCompileTestSupport.h"
#include "network/proxy/XDSPProxyManager.h"

// The steps of going online without windows: the device checks, the backup archive, the
// pushes, post-processing and the read-back.

using namespace HVTest;

namespace
{
    /** A control device of the maker that takes configuration mapping. */
    struct XMappableControl : public XDevoziControlDevice
    {
        using XDevoziControlDevice::XDevoziControlDevice;
        bool XisSupportConfigMapping() override    { return true; }
    };

    class GoOnlineSequence : public XProjectCompileFixture
    {
    protected:
        /** A device that takes the checks, mapped to physical. */
        XBaseDevice* xaddMapped (XFakeOnlinePhysicalDevice& physical, const juce::String& name)
        {
            auto* device = XaddDevice<XMappableControl> (701003, name);
            device->mappedDeviceID = (juce::int64) physical.identity->deviceID;
            device->mappedPhysicalDevice = physical.device.get();
            return device;
        }

        XFakeOnlineDevice* xaddFake (const juce::String& name)
        {
            auto* device = new XFakeOnlineDevice();
            device->name = name;
            project->XaddChild (device);
            return device;
        }

        juce::String message;
        QueltaResultStatus status = QueltaResultStatusOkay;
    };
}

TEST_F (GoOnlineSequence, FirmwareAndLoginLinesComeFirmwareFirst)
{
    XFakeOnlinePhysicalDevice physical ("Rack A");
    physical.identity->localStatusFlags |= XVirentolDeviceProxy::C_firmwareOlderMajor;
    physical.identity->devicePassword = "secret";
    auto* device = xaddMapped (physical, "Ctl");
    ASSERT_NE (dynamic_cast<XDevoziBaseDevice*> (device), nullptr) << "a device of the maker takes the checks";
    ASSERT_TRUE (device->XisOnline());

    EXPECT_FALSE (XGoOnlineSequence::XcheckMappedDevices (*project, message, status));
    const auto firmware = "\n" + XLiteral::XgetText (12) + "Rack A" + XLiteral::XgetText (228);
    const auto login = "\n" + XLiteral::XgetText (12) + "Rack A" + XLiteral::XgetText (229);
    EXPECT_EQ (message, firmware + login);
    EXPECT_EQ (status, QueltaResultStatusError);

    // Logged in and up to date: both pass.
    physical.identity->localStatusFlags = 0;
    physical.identity->localPassword = "secret";
    message.clear();
    status = QueltaResultStatusOkay;
    EXPECT_TRUE (XGoOnlineSequence::XcheckMappedDevices (*project, message, status)) << message;
    EXPECT_TRUE (message.isEmpty());
    project.reset();
}

TEST_F (GoOnlineSequence, DanteRatesMustAgreeAndAnUnknownRateResetsTheComparison)
{
    struct Case
    {
        std::vector<juce::uint64> rates;
        bool passes;
    };

    const Case cases[] = {
        { { 48000, 48000 }, true },
        { { 48000, 96000 }, false },
        { { 48000, 0, 96000 }, true },
        { { 0, 96000, 48000 }, false },
    };

    for (auto& c : cases)
    {
        project = XnewProject();
        std::vector<std::unique_ptr<XFakeOnlinePhysicalDevice>> physicals;
        juce::String lines;

        for (size_t i = 0; i < c.rates.size(); ++i)
        {
            physicals.push_back (std::make_unique<XFakeOnlinePhysicalDevice> ("P" + juce::String ((int) i), 100 + i));
            physicals.back()->device->rate = c.rates[i];
            physicals.back()->device->hasDanteAuxiliaryProxy = true;
            xaddMapped (*physicals.back(), "D" + juce::String ((int) i));
            lines << "\nP" << juce::String ((int) i) << XLiteral::XgetText (216) << juce::String ((juce::int64) c.rates[i]);
        }

        message.clear();
        status = QueltaResultStatusOkay;
        EXPECT_EQ (XGoOnlineSequence::XcheckMappedDevices (*project, message, status), c.passes);

        if (c.passes)
        {
            EXPECT_TRUE (message.isEmpty());
        }
        else
        {
            EXPECT_EQ (message, "\n" + XLiteral::XgetText (218) + lines) << "every Dante-capable device's rate, one line each";
            EXPECT_EQ (status, QueltaResultStatusWarning);
        }

        project.reset();
    }
}

TEST_F (GoOnlineSequence, TheBackupArchiveHoldsTheProjectFileAsZipFile)
{
    const auto projectFile = dataFolder.getChildFile ("Backup Test.pjxml");
    ASSERT_TRUE (projectFile.replaceWithText ("<PROJECT>bytes of the project</PROJECT>"));
    project->projectFilePath = projectFile.getFullPathName();
    const auto archive = dataFolder.getChildFile ("TempProjectXML.zip");
    archive.replaceWithText ("an old archive");

    ASSERT_TRUE (XGoOnlineSequence::XwriteBackupArchive (*project, archive));
    juce::ZipFile zip (archive);
    ASSERT_EQ (zip.getNumEntries(), 1);
    EXPECT_EQ (zip.getEntry (0)->filename, "zipFile.zip");
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (0));
    ASSERT_NE (in, nullptr);
    EXPECT_EQ (in->readEntireStreamAsString(), projectFile.loadFileAsString());
    EXPECT_EQ (XGoOnlineSequence::XgetBackupArchiveFile().getFileName(), "TempProjectXML.zip");

    // A project file dated before the archive's first date is stamped with that date, not a
    // wrapped-around one. (The toolkit leaves a file's date alone when asked for time 0, so the
    // earliest case is noon of the first day.)
    for (const auto& stamp : { juce::Time (1975, 5, 1, 10, 0), juce::Time (1970, 0, 1, 12, 0) })
    {
        ASSERT_TRUE (projectFile.setLastModificationTime (stamp));
        ASSERT_TRUE (XGoOnlineSequence::XwriteBackupArchive (*project, archive));
        juce::ZipFile old (archive);
        ASSERT_EQ (old.getNumEntries(), 1);
        EXPECT_EQ (old.getEntry (0)->fileTime.getYear(), 1980) << stamp.toString (true, true);
        EXPECT_EQ (old.getEntry (0)->fileTime.getMonth(), 0);
        std::unique_ptr<juce::InputStream> oldIn (old.createStreamForEntry (0));
        ASSERT_NE (oldIn, nullptr);
        EXPECT_EQ (oldIn->readEntireStreamAsString(), projectFile.loadFileAsString());
    }

    // The project file gone: the old archive goes too and none is written.
    projectFile.deleteFile();
    EXPECT_FALSE (XGoOnlineSequence::XwriteBackupArchive (*project, archive));
    EXPECT_FALSE (archive.exists());
}

TEST_F (GoOnlineSequence, PushesTheSelectedOnlineDevicesAndConnectOnlyOnesEvenOffline)
{
    auto* loads = xaddFake ("loads");
    auto* connects = xaddFake ("connects");
    connects->online = false;
    connects->kind = QueltaDSPNetlistModifiedTypeControlIP;
    auto* offline = xaddFake ("offline");
    offline->online = false;
    auto* unselected = xaddFake ("unselected");
    auto* refuses = xaddFake ("refuses");
    refuses->pushSucceeds = false;
    auto* after = xaddFake ("after");

    XGoOnlineSequence sequence;
    ASSERT_TRUE (sequence.XcompileAndCheck (*project, message, status)) << message;
    ASSERT_EQ (sequence.lists.size(), 6);
    EXPECT_EQ (sequence.lists.mappedNames[0], "Target of loads");
    sequence.lists.selected.set (3, false);
    sequence.lists.skipDante = true;

    juce::Array<XPhysicalDevice*> watchList;
    XFakeOnlinePhysicalDevice physical ("Loading");
    loads->startsLoading = physical.device.get();
    EXPECT_FALSE (sequence.XpushDevices (watchList, message));
    EXPECT_EQ (loads->pushes, juce::StringArray ("design skip"));
    EXPECT_EQ (connects->pushes, juce::StringArray ("design skip"));
    EXPECT_TRUE (offline->pushes.isEmpty());
    EXPECT_TRUE (unselected->pushes.isEmpty());
    EXPECT_EQ (refuses->pushes.size(), 1);
    EXPECT_EQ (after->pushes.size(), 1) << "the devices after a failed push are still pushed";
    EXPECT_TRUE (message.contains ("refuses refused the push"));
    ASSERT_EQ (watchList.size(), 1);
    EXPECT_EQ (watchList[0], physical.device.get());
}

TEST_F (GoOnlineSequence, AFailedCompileStopsWithTheDevicesText)
{
    xaddFake ("broken")->compiles = false;
    XGoOnlineSequence sequence;
    EXPECT_FALSE (sequence.XcompileAndCheck (*project, message, status));
    EXPECT_TRUE (message.contains ("broken does not compile"));
    EXPECT_EQ (status, QueltaResultStatusError);
}

TEST_F (GoOnlineSequence, PostProcessingStopsAtTheFirstFailureAndTurnsPeriodicReadsOn)
{
    auto* first = xaddFake ("first");
    first->postProcessingSucceeds = false;
    auto* second = xaddFake ("second");
    XGoOnlineSequence::XfinishGoingOnline (*project);
    EXPECT_EQ (first->postProcessed, 1);
    EXPECT_EQ (second->postProcessed, 0);
    XGoOnlineSequence::XendOnline();
    XDSPProxyManager::XdeleteInstance();
}

TEST_F (GoOnlineSequence, ReadBackGoesOnAfterAFailureAndMarksTheProjectModified)
{
    auto* fails = xaddFake ("fails");
    fails->readBackSucceeds = false;
    auto* reads = xaddFake ("reads");
    auto* offline = xaddFake ("away");
    offline->online = false;
    project->modified = false;

    EXPECT_FALSE (XGoOnlineSequence::XreadBackValues (*project, message, status));
    EXPECT_EQ (fails->readBacks, 1);
    EXPECT_EQ (reads->readBacks, 1);
    EXPECT_EQ (offline->readBacks, 0);
    EXPECT_TRUE (project->modified);
    EXPECT_TRUE (message.contains ("fails read-back failed"));
}

// A control device goes out naming the processors its dials address as this compile made
// them: whatever an earlier going online left in its lists is gone by the time it is pushed.
TEST_F (GoOnlineSequence, AControlDevicesProcessorListIsRefilledBeforeItIsPushed)
{
    struct XRecordingControl : public XMappableControl
    {
        using XMappableControl::XMappableControl;

        bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>&, bool, bool, juce::String&) override
        {
            pushedDevices = dspDevices;
            pushedHashes = dspHashes;
            pushed = true;
            return true;
        }

        juce::Array<juce::int64> pushedDevices;
        juce::StringArray pushedHashes;
        bool pushed = false;
    };

    XFakeOnlinePhysicalDevice physical ("Panel");
    auto* control = XaddDevice<XRecordingControl> (701003, "panel");
    control->mappedDeviceID = (juce::int64) physical.identity->deviceID;
    control->mappedPhysicalDevice = physical.device.get();

    XGoOnlineSequence sequence;
    ASSERT_TRUE (sequence.XcompileAndCheck (*project, message, status)) << message;
    const int row = sequence.lists.devices.indexOf (control);
    ASSERT_GE (row, 0);
    sequence.lists.online.set (row, true);      // as the go-online dialog leaves a chosen, reachable panel
    sequence.lists.selected.set (row, true);
    control->dspDevices = { 999 };
    control->dspHashes = juce::StringArray ("stale");

    juce::Array<XPhysicalDevice*> watchList;
    sequence.XpushDevices (watchList, message);
    ASSERT_TRUE (control->pushed) << message;
    EXPECT_TRUE (control->pushedDevices.isEmpty()) << control->pushedDevices[0];
    EXPECT_TRUE (control->pushedHashes.isEmpty());
    project.reset();
}
