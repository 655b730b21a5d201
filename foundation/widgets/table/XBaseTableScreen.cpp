#include "foundation/widgets/table/XBaseTableScreen.h"

XBaseTableScreen::XBaseTableScreen() = default;
XBaseTableScreen::~XBaseTableScreen() = default;

bool XBaseTableScreen::XupdateStringValue (int, int, juce::String&)           { return false; }
bool XBaseTableScreen::XupdateComboBoxValue (int, int, int)                   { return false; }
bool XBaseTableScreen::XperformAction (int, int, QueltaTableAction)           { return false; }
int XBaseTableScreen::getNumRows()                                            { return 0; }
void XBaseTableScreen::paintRowBackground (juce::Graphics&, int, int, int, bool) {}
void XBaseTableScreen::paintCell (juce::Graphics&, int, int, int, int, bool)  {}
