#pragma once

#include "app/dialogs/project/XZuvovazSetupChoiceDialog.h"

#include <memory>

/**
    Asks for the language of the user interface after the region of a fresh installation. The
    list holds the languages the brand offers (none for brands other than the first); the shell
    stores and applies the chosen one. One instance, created on first use.
*/
class XZuvovazLanguageSetupDialog : public XZuvovazSetupChoiceDialog
{
public:
    static XZuvovazLanguageSetupDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    /** Refills the list for the current brand and selects its first entry. */
    void XloadDialogData();

private:
    XZuvovazLanguageSetupDialog();
    friend struct std::default_delete<XZuvovazLanguageSetupDialog>;
    ~XZuvovazLanguageSetupDialog() override = default;

    static std::unique_ptr<XZuvovazLanguageSetupDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazLanguageSetupDialog)
};
