#pragma once

// What the harnesses of file readers share: a scratch data folder for the process, the input
// written to a file there, and alert boxes that answer without showing.

#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <fstream>

namespace HVFuzz
{
    /** Answers every alert box with the second button (Cancel), showing nothing. */
    class XSilentMessageBox final : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String&,
                                  const juce::String&, const juce::String&) override
        {
            return false;
        }
    };

    /** A fresh data folder for this process (removed at exit), made the settings' data folder,
        with the sub-folders the program creates; silent alert boxes. Call once, from
        LLVMFuzzerInitialize. */
    inline const juce::File& XprepareDataFolder()
    {
        struct Folder
        {
            Folder()
            {
                folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getChildFile ("hv-fuzz-" + juce::String (juce::Time::currentTimeMillis()) + "-"
                                            + juce::String (juce::Random::getSystemRandom().nextInt64()));
                folder.createDirectory();
                XSystemSetting::XsingletonInitialization();
                XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();

                for (auto* sub : { "FirmwareCache", "LuaDriverCache", "DSPDesignTemplate", "ConfigXML" })
                    folder.getChildFile (sub).createDirectory();

                XMessageBox::XsetPresenter (&silent);
            }

            ~Folder() { folder.deleteRecursively(); }

            juce::File folder;
            XSilentMessageBox silent;
        };

        static Folder instance;
        return instance.folder;
    }

    /** The data folder, every model class, and the catalogue's protocol and Lua driver
        libraries installed; with the embedded definition libraries loaded when asked. */
    inline void XprepareModel (bool loadEmbeddedLibraries)
    {
        XprepareDataFolder();
        XregisterModelClasses();
        XGenericProtocolDefinitionLibrary::XinstallInCatalogue();

        if (loadEmbeddedLibraries)
            XDefinitionLibraryManager::XloadEmbeddedLibraries();
    }

    /** Writes the input over the file (no sync to the disk: the file is read back at once). */
    inline void XwriteInput (const juce::File& file, const uint8_t* data, size_t size)
    {
        std::ofstream out (file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
        out.write (reinterpret_cast<const char*> (data), (std::streamsize) size);
    }
}
