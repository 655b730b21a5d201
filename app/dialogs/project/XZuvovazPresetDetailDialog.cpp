#include "app/dialogs/project/XZuvovazPresetDetailDialog.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"
#include "gui/dialogs/XDialogRules.h"
#include "model/devices/XBaseDevice.h"
#include "model/devices/XDSPBaseDevice.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/project/XProjectContainer.h"

XZuvovazPresetDetailDialog* XZuvovazPresetDetailDialog::C_Singleton = nullptr;
XZuvovazPresetDetailScreen* XZuvovazPresetDetailDialog::C_presetDetailScreen = nullptr;

//==============================================================================
XZuvovazPresetDetailScreen::XZuvovazPresetDetailScreen()
{
    table.setModel (this);
    table.setOutlineThickness (1);
    table.setColour (juce::ListBox::outlineColourId, juce::Colours::grey);

    const struct { int id, label, width; } columns[] = {
        { 1, 546, 180 }, { 2, 547, 180 }, { 3, 548, 60 }, { 4, 549, 60 }, { 5, 550, 100 }, { 6, 563, 120 },
    };

    for (auto& c : columns)
        table.getHeader().addColumn (XLabelText::XgetText (c.label), c.id, c.width, 40, -1);

    addAndMakeVisible (table);
    setSize (740, 530);
}

XZuvovazPresetDetailScreen::~XZuvovazPresetDetailScreen()
{
    table.setModel (nullptr);
}

void XZuvovazPresetDetailScreen::XloadPreset (XProjectContainer* projectIn, juce::uint16 number)
{
    project = projectIn;
    entries.clearQuick();
    entries.minimiseStorageOverheads();

    if (project != nullptr)
        for (auto* child : project->XgetChildren())
            if (auto* device = dynamic_cast<XBaseDevice*> (child); device != nullptr && device->XisDSPDevice())
                if (auto* dsp = dynamic_cast<XDSPBaseDevice*> (child))
                    dsp->XfillDevicePresetList (entries, number);

    table.updateContent();

    juce::StringArray values;

    for (auto* entry : entries)
        if (entry != nullptr)
            values.add (entry->displayText);

    XLogger::Xlog (XLogLevelInfo, "XZuvovazPresetDetailScreen: preset " + juce::String ((int) number + 1) + " lists "
                                      + juce::String (entries.size()) + " values: " + values.joinIntoString ("|"));
}

juce::String XZuvovazPresetDetailScreen::XgetCellText (int row, int columnId) const
{
    auto* entry = entries[row];

    if (entry == nullptr)
        return {};

    auto* above = row > 0 ? entries[row - 1] : nullptr;
    auto same = [] (const juce::String* a, const juce::String* b) { return a != nullptr && b != nullptr && *a == *b; };

    switch (columnId)
    {
        case 1:
            if (entry->deviceName == nullptr || (above != nullptr && same (entry->deviceName, above->deviceName)))
                return {};
            return *entry->deviceName;
        case 2:
            if (entry->moduleName == nullptr
                || (above != nullptr && same (entry->deviceName, above->deviceName) && same (entry->moduleName, above->moduleName)))
                return {};
            return *entry->moduleName;
        case 3:  return XDialogRules::XdetailInputChannelText (entry->displayChannel);
        case 4:  return XDialogRules::XdetailBandText (entry->displayAux);
        case 5:  return entry->parameterName != nullptr ? *entry->parameterName : juce::String();
        case 6:  return entry->displayText;
        default: return {};
    }
}

int XZuvovazPresetDetailScreen::getNumRows()
{
    return entries.size();
}

void XZuvovazPresetDetailScreen::paintRowBackground (juce::Graphics& g, int row, int, int, bool selected)
{
    if (selected)
        g.fillAll (juce::Colours::lightblue);
    else if (row % 2 == 1)
        g.fillAll (juce::Colour (238, 238, 238));
}

void XZuvovazPresetDetailScreen::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    g.setColour (juce::Colours::grey);
    g.drawLine (0.0f, (float) height, (float) width, (float) height);
    g.drawLine ((float) width, 0.0f, (float) width, (float) height);

    if (entries[row] == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XZuvovazPresetDetailScreen::paintCell: Invalid row number");
        return;
    }

    if (columnId < 1 || columnId > 6)
    {
        XLogger::Xlog (XLogLevelError, "XZuvovazPresetDetailScreen::paintCell: Invalid Column ID");
        return;
    }

    g.drawText (XgetCellText (row, columnId), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void XZuvovazPresetDetailScreen::resized()
{
    table.setBounds (getLocalBounds().reduced (10));
}

//==============================================================================
XZuvovazPresetDetailDialog* XZuvovazPresetDetailDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovazPresetDetailDialog();

    return C_Singleton;
}

void XZuvovazPresetDetailDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XZuvovazPresetDetailDialog::XZuvovazPresetDetailDialog()
    : XScrolledScreenDialog (std::make_unique<XZuvovazPresetDetailScreen>(), 680, 760, 580)
{
    C_presetDetailScreen = xgetScreen<XZuvovazPresetDetailScreen>();
}

XZuvovazPresetDetailDialog::~XZuvovazPresetDetailDialog()
{
    C_presetDetailScreen = nullptr;
}
