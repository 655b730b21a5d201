#include "foundation/dialogs/XFileChooser.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"

namespace
{
    XFileChooserPresenter& xdefaultPresenter()
    {
        static XFileChooserPresenter presenter;
        return presenter;
    }

    XFileChooserPresenter* C_installedPresenter = nullptr;
}

bool XFileChooserPresenter::XpresentFileChooser (const juce::String& title, const juce::File& folder,
                                                 const juce::String& patterns, bool saving, juce::File& chosen)
{
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        XLogger::Xlog (XLogLevelError, "XFileChooser::XpresentFileChooser: not on the message thread");
        return false;
    }

   #if JUCE_MODAL_LOOPS_PERMITTED
    // The toolkit's own chooser: the same look on every desktop, whatever helpers it has.
    // No overwrite warning here: the name typed may still get its extension, and the question
    // belongs to the file that is finally written (XFileChooser asks it).
    const int flags = juce::FileBrowserComponent::canSelectFiles
                      | (saving ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode);
    juce::WildcardFileFilter filter (patterns, "*", patterns);
    juce::FileBrowserComponent browser (flags, folder.isDirectory() ? folder : juce::File::getSpecialLocation (juce::File::userHomeDirectory),
                                        &filter, nullptr);
    juce::FileChooserDialogBox box (title, {}, browser, saving, juce::Colours::lightgrey);

    if (! box.show())
        return false;

    chosen = browser.getSelectedFile (0);
    return chosen != juce::File() && ! chosen.isDirectory();
   #else
    juce::ignoreUnused (title, folder, patterns, saving, chosen);
    return false;
   #endif
}

bool XFileChooserPresenter::XpresentFolderChooser (const juce::String& title, const juce::File& folder, juce::File& chosen)
{
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        XLogger::Xlog (XLogLevelError, "XFileChooser::XpresentFolderChooser: not on the message thread");
        return false;
    }

   #if JUCE_MODAL_LOOPS_PERMITTED
    const int flags = juce::FileBrowserComponent::canSelectDirectories | juce::FileBrowserComponent::openMode;
    juce::FileBrowserComponent browser (flags, folder.isDirectory() ? folder : juce::File::getSpecialLocation (juce::File::userHomeDirectory),
                                        nullptr, nullptr);
    juce::FileChooserDialogBox box (title, {}, browser, false, juce::Colours::lightgrey);

    if (! box.show())
        return false;

    chosen = browser.getSelectedFile (0);
    return chosen != juce::File() && chosen.isDirectory();
   #else
    juce::ignoreUnused (title, folder, chosen);
    return false;
   #endif
}

bool XFileChooser::XbrowseForDirectory (const juce::String& title, juce::File& chosen)
{
    XSystemSetting::XensureInitialized();
    auto& settings = XSystemSetting::C_Singleton;
    auto& presenter = C_installedPresenter != nullptr ? *C_installedPresenter : xdefaultPresenter();

    juce::File picked;

    if (! presenter.XpresentFolderChooser (title, settings.lastUsedFolder, picked) || picked.getFullPathName().isEmpty())
        return false;

    settings.lastUsedFolder = picked;
    chosen = picked;
    return true;
}

bool XFileChooser::XbrowseForFileToOpen (const juce::String& title, const juce::String& patterns, juce::File& chosen)
{
    return xbrowse (title, patterns, false, chosen);
}

bool XFileChooser::XbrowseForFileToSave (const juce::String& title, const juce::String& patterns, juce::File& chosen,
                                         const juce::String& defaultExtension)
{
    juce::File picked;

    if (! xbrowse (title, patterns, true, picked))
        return false;

    if (defaultExtension.isNotEmpty() && picked.getFileExtension().isEmpty())
        picked = picked.withFileExtension (defaultExtension);

    // "Cancel" to the question cancels the save, as cancelling the chooser does.
    if (picked.exists() && ! XconfirmOverwrite (picked))
        return false;

    chosen = picked;
    return true;
}

bool XFileChooser::XconfirmOverwrite (const juce::File& file)
{
    // The toolkit's own words, as its chooser asked them.
    return XMessageBox::XgetPresenter().XpresentOkCancelBox (
        juce::MessageBoxIconType::WarningIcon, TRANS ("File already exists"),
        TRANS ("There's already a file called: FLNM").replace ("FLNM", file.getFullPathName()) + "\n\n"
            + TRANS ("Are you sure you want to overwrite it?"),
        TRANS ("Overwrite"), TRANS ("Cancel"));
}

bool XFileChooser::xbrowse (const juce::String& title, const juce::String& patterns, bool saving, juce::File& chosen)
{
    XSystemSetting::XensureInitialized();
    auto& settings = XSystemSetting::C_Singleton;
    auto& presenter = C_installedPresenter != nullptr ? *C_installedPresenter : xdefaultPresenter();

    juce::File picked;

    if (! presenter.XpresentFileChooser (title, settings.lastUsedFolder, patterns, saving, picked))
        return false;

    settings.lastUsedFolder = picked.getParentDirectory();
    chosen = picked;
    return true;
}

XFileChooserPresenter* XFileChooser::XsetPresenter (XFileChooserPresenter* presenter)
{
    auto* previous = C_installedPresenter;
    C_installedPresenter = presenter;
    return previous;
}
