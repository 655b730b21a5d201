#pragma once

#include "app/dialogs/project/XZuvovazSetupChoiceDialog.h"

#include <memory>

/**
    Asks a fresh installation for its region. Its list is empty: nothing in this program shows
    it (the first start presets the region); the shell reads it when a region result comes.
    One instance, created on first use.
*/
class XZuvovazRegionSetupDialog : public XZuvovazSetupChoiceDialog
{
public:
    static XZuvovazRegionSetupDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

private:
    XZuvovazRegionSetupDialog();
    friend struct std::default_delete<XZuvovazRegionSetupDialog>;
    ~XZuvovazRegionSetupDialog() override = default;

    static std::unique_ptr<XZuvovazRegionSetupDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazRegionSetupDialog)
};
