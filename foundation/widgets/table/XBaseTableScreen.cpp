#include "foundation/widgets/table/XBaseTableScreen.h"

XBaseTableScreen::XBaseTableScreen() = default;
XBaseTableScreen::~XBaseTableScreen() = default;

bool XBaseTableScreen::XupdateStringValue (int, int, juce::String&)           { return false; }
bool XBaseTableScreen::XupdateComboBoxValue (int, int, int)                   { return false; }
bool XBaseTableScreen::XperformAction (int, int, QueltaTableAction)           { return false; }
int XBaseTableScreen::getNumRows()                                            { return 0; }
void XBaseTableScreen::paintRowBackground (juce::Graphics&, int, int, int, bool) {}
void XBaseTableScreen::paintCell (juce::Graphics&, int, int, int, int, bool)  {}

void XBaseTableScreen::XpaintStripedRow (juce::Graphics& g, int rowNumber, bool rowIsSelected)
{
    if (rowIsSelected)
        g.fillAll (juce::Colours::lightblue);
    else if (rowNumber % 2 == 1)
        g.fillAll (juce::Colour (0xFFEEEEEEu));
}

void XBaseTableScreen::XpaintCellLines (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colours::grey);
    g.drawLine (0.0f, (float) height, (float) width, (float) height);
    g.drawLine ((float) width, 0.0f, (float) width, (float) height);
}
