#pragma once

#include "gui/dialogs/XControlDialogStandIn.h"

#include <memory>

class XProjectPresetContainer;

/**
    Creates a project preset: offered preset numbers and heading; ends with the new preset's 0-based number, or -1 when cancelled.
    One instance, created on first use. Its screens are not in this version: the window says so
    and its button ends it with -1.

    Message thread only.
*/
class XZuvovazNewPresetDialog : public XControlDialogStandIn
{
public:
    static XZuvovazNewPresetDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    void XsetupDialog (XProjectPresetContainer* container, unsigned int count, const juce::String& heading);

    XProjectPresetContainer* presetContainer = nullptr;
    unsigned int presetCount = 0;
    juce::String headingText;

private:
    XZuvovazNewPresetDialog();
    friend struct std::default_delete<XZuvovazNewPresetDialog>;
    ~XZuvovazNewPresetDialog() override = default;

    static std::unique_ptr<XZuvovazNewPresetDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazNewPresetDialog)
};
