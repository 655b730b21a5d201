#include "foundation/widgets/table/XComboBoxTableComponent.h"

#include "foundation/widgets/table/XBaseTableScreen.h"

XComboBoxTableComponent::XComboBoxTableComponent (int r, int c, XBaseTableScreen* s)
    : XBaseTableComponent (r, c, s)
{
    comboBox.addListener (this);
    addAndMakeVisible (comboBox);
}

XComboBoxTableComponent::~XComboBoxTableComponent()
{
    comboBox.removeListener (this);
}

void XComboBoxTableComponent::XsetOptions (const juce::String* texts, int* ids, int count)
{
    comboBox.clear (juce::dontSendNotification);

    if (! comboBox.isTextEditable())
        comboBox.setSelectedId (0, juce::sendNotificationAsync);

    if (texts == nullptr || ids == nullptr)
        return;

    for (int i = 0; i < count; ++i)
        if (ids[i] != 0 && texts[i].isNotEmpty())
            comboBox.addItem (texts[i], ids[i]);
}

void XComboBoxTableComponent::comboBoxChanged (juce::ComboBox*)
{
    const auto id = comboBox.getSelectedId();

    if (id == C_notSelectableID)
    {
        comboBox.setSelectedId (lastItemID, juce::sendNotificationAsync);
        return;
    }

    if (screen == nullptr || id == lastItemID)
    {
        lastItemID = id;
        return;
    }

    if (screen->XupdateComboBoxValue (row, column, id))
        lastItemID = id;
    else
        comboBox.setSelectedId (lastItemID, juce::sendNotificationAsync);
}
