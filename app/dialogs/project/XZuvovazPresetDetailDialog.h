#pragma once

#include "app/dialogs/project/XScrolledScreenDialog.h"
#include "foundation/widgets/table/XBaseTableScreen.h"
#include "foundation/widgets/window/XScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XModuleValue;
class XProjectContainer;

/**
    The table of every value one project preset holds in the project's DSP devices: device,
    module, input channel, channel or band, parameter and value. Read-only; the entries belong
    to the modules' presets, so the screen is loaded again before every showing.

    Message thread only.
*/
class XZuvovazPresetDetailScreen : public XBaseTableScreen
{
public:
    XZuvovazPresetDetailScreen();
    ~XZuvovazPresetDetailScreen() override;

    /** Lists the values of preset number (0-based) of project (null: an empty table). */
    void XloadPreset (XProjectContainer* project, juce::uint16 number);

    /** The text of a cell, "" for a cell outside the list or a column other than 1 to 6. */
    juce::String XgetCellText (int row, int columnId) const;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    void resized() override;

    juce::Array<XModuleValue*> entries;
    juce::TableListBox table;

private:
    XProjectContainer* project = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazPresetDetailScreen)
};

/**
    "Preset Details": the detail screen in a scrolling window over "Ok" (which ends with 1; the
    close button ends with 0). One instance, created on first use and deleted at shutdown.
*/
class XZuvovazPresetDetailDialog : public XScrolledScreenDialog
{
public:
    static XZuvovazPresetDetailDialog* XgetInstance();
    static void XdeleteInstance();

    static XZuvovazPresetDetailDialog* C_Singleton;
    static XZuvovazPresetDetailScreen* C_presetDetailScreen;

private:
    XZuvovazPresetDetailDialog();
    ~XZuvovazPresetDetailDialog() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazPresetDetailDialog)
};
