#include "support/TestEnvironment.h"
#if ! HV_TEST_SUPPORT_MODEL_ONLY
 #include "gui/base/XGUIConstant.h"
 #include "gui/dialogs/XAsyncUserSelectionDialog.h"
 #include "gui/dialogs/XZuvovazDeviceUSBUpgradeDialog.h"
 #include "editors/registry/XEditorClassRegistry.h"
 #include "gui/registry/XGUIClassRegistry.h"
#endif
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"
#include "foundation/XSystemSetting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace
{
    juce::File& processFolder()
    {
        static juce::File folder;
        return folder;
    }

    // The program always has an application data folder; a test that cleared the settings must
    // not write the device lists, links or recovery files into the root folder. Each test starts
    // with the process's own data folder when the one before left none.
    class XDataFolderKeeper : public ::testing::EmptyTestEventListener
    {
    public:
        void OnTestStart (const ::testing::TestInfo&) override
        {
            XSystemSetting::XensureInitialized();

            if (XSystemSetting::C_Singleton.applicationDataFolder.isEmpty())
                XSystemSetting::C_Singleton.applicationDataFolder = processFolder().getChildFile ("app-data").getFullPathName();
        }
    };
}

void HVTest::XprepareTestProcess()
{
    // libX11 builds its resource-manager quark table once (the first custom cursor asks Xcursor
    // for its defaults) and never frees it: only the library's own globals point at it. JUCE
    // unloads libX11 when the windowing system goes, so the leak check at exit found those
    // blocks unreferenced and reported them from an unknown module. Pinned here (the same
    // library JUCE opens), the table stays referenced until the process ends, as in any program
    // that links libX11; a real leak of ours or JUCE's still shows, now with its symbols.
    ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NODELETE);

    // Every test program can create objects by their object-type IDs, as the application can
    // (the clang tree's parser tests, which see only the model and below, those of these layers).
    XregisterModelClasses();
    XregisterNetworkClasses();
#if ! HV_TEST_SUPPORT_MODEL_ONLY
    XregisterGUIClasses();
    XregisterEditorClasses();
#endif

    auto base = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("hv-test-" + juce::String ((int) ::getpid()) + "-"
                                                 + juce::String (juce::Time::currentTimeMillis()), {}, false);
    base.createDirectory();
    processFolder() = base;

    auto dataHome = base.getChildFile ("data-home");
    dataHome.createDirectory();
    base.getChildFile ("app-data").createDirectory();
    ::testing::UnitTest::GetInstance()->listeners().Append (new XDataFolderKeeper());
    ::setenv ("XDG_DATA_HOME", dataHome.getFullPathName().toRawUTF8(), 1);
}

void HVTest::XinternWindowManagerAtoms()
{
    // Through the library pinned above, as the toolkit reaches it: the programs do not link it.
    auto* library = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NODELETE);

    if (library == nullptr || std::getenv ("DISPLAY") == nullptr)
        return;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    using Sync = int (*) (void*, int);
    using CloseDisplay = int (*) (void*);
    auto open = reinterpret_cast<OpenDisplay> (::dlsym (library, "XOpenDisplay"));
    auto intern = reinterpret_cast<InternAtom> (::dlsym (library, "XInternAtom"));
    auto sync = reinterpret_cast<Sync> (::dlsym (library, "XSync"));
    auto close = reinterpret_cast<CloseDisplay> (::dlsym (library, "XCloseDisplay"));

    if (open == nullptr || intern == nullptr || sync == nullptr || close == nullptr)
        return;

    if (auto* display = open (nullptr))
    {
        for (auto* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE" })
            intern (display, name, 0);

        sync (display, 0);
        close (display);
    }
}

void HVTest::XreleaseGUIResources()
{
#if ! HV_TEST_SUPPORT_MODEL_ONLY
    XAsyncUserSelectionDialog::XdeleteInstance();
    XZuvovazDeviceUSBUpgradeDialog::XdeleteInstance();
    XGUIConstant::XreleaseConstant();
#endif
}

void HVTest::XcleanUpTestProcess()
{
    if (processFolder() != juce::File())
        processFolder().deleteRecursively();
}

juce::File HVTest::XmakeScratchFolder (const juce::String& name)
{
    auto folder = processFolder().getNonexistentChildFile (name, {}, false);
    folder.createDirectory();
    return folder;
}

std::string HVTest::XreadBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

std::string HVTest::XprojectBody (const juce::File& project)
{
    const auto bytes = XreadBytes (project);
    const auto end = bytes.find ("</QUELTA_HEADER>");
    return end == std::string::npos ? bytes : bytes.substr (end);
}

void HVTest::XexpectProjectFixture (const juce::File& saved, const juce::File& fixture)
{
    if (std::getenv ("HV_REGENERATE_GOLDEN") != nullptr)
        EXPECT_TRUE (saved.copyFileTo (fixture)) << fixture.getFullPathName();

    EXPECT_NE (XreadBytes (fixture).find ("</QUELTA_HEADER>"), std::string::npos) << fixture.getFullPathName() << " has no project header";
    EXPECT_EQ (XprojectBody (saved), XprojectBody (fixture)) << fixture.getFullPathName();
}

juce::File HVTest::XgetArtefactFolder()
{
    const auto env = juce::SystemStats::getEnvironmentVariable ("HV_ARTEFACT_DIR", {});
    const auto folder = env.isNotEmpty() ? juce::File (env)
                                         : juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                               .getParentDirectory().getParentDirectory().getChildFile ("artefacts");
    folder.createDirectory();
    return folder;
}
