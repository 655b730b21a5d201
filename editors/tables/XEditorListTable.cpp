#include "editors/tables/XEditorListTable.h"

#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/project/XProjectContainer.h"

namespace
{
    constexpr int C_sortByNameLabel = 709;
    constexpr int C_sortButtonTop = 60;
}

XEditorListTable::XEditorListTable (int width, int labelHeight, int otherSortLabel)
    : tableWidth (width)
{
    infoLabel.setBounds (0, 0, width, labelHeight);
    // The sort buttons lie over the bottom of the label: its text is laid out above them.
    infoLabel.setBorderSize ({ 1, 5, juce::jmax (1, labelHeight - C_sortButtonTop + 1), 5 });
    infoLabel.setColour (juce::Label::backgroundColourId, XGUIConstant::C_editorColour);
    infoLabel.setJustificationType (juce::Justification::centredLeft);
    infoLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (infoLabel);

    sortByOtherButton.setButtonText (XLabelText::XgetText (otherSortLabel));
    sortByOtherButton.setBounds (100, C_sortButtonTop, 100, 20);
    sortByOtherButton.addListener (this);
    addAndMakeVisible (sortByOtherButton);

    sortByNameButton.setButtonText (XLabelText::XgetText (C_sortByNameLabel));
    sortByNameButton.setBounds (0, C_sortButtonTop, 100, 20);
    sortByNameButton.addListener (this);
    addAndMakeVisible (sortByNameButton);

    sortByNameButton.setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
    sortByOtherButton.setColour (juce::TextButton::buttonColourId, juce::Colours::lightgrey);

    tableListBox.setModel (this);
    tableListBox.setColour (juce::ListBox::outlineColourId, juce::Colours::grey);
    tableListBox.setOutlineThickness (1);
    tableListBox.setRowHeight (C_rowHeight);
    addAndMakeVisible (tableListBox);

    setBounds (0, 0, width, XgetTableHeight (0));
    tableListBox.setBounds (0, C_listTop, width, XgetTableHeight (0) - C_listTop);
}

XEditorListTable::~XEditorListTable()
{
    tableListBox.setModel (nullptr);
}

void XEditorListTable::xaddColumn (const juce::String& heading, int id, int width, int minimum, int maximum)
{
    const auto flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                       | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
    tableListBox.getHeader().addColumn (heading, id, width, minimum, maximum, flags);
}

XProjectContainer* XEditorListTable::XfindProject (XBaseContainer* container)
{
    for (auto* object = dynamic_cast<XBaseObject*> (container); object != nullptr; object = object->parent)
        if (auto* project = dynamic_cast<XProjectContainer*> (object->XgetAsProject()))
            return project;

    return nullptr;
}

void XEditorListTable::XupdateScreen()
{
    const auto height = XgetTableHeight (xfillRows());

    setBounds (0, 0, tableWidth, height);
    tableListBox.setBounds (0, C_listTop, tableWidth, height - C_listTop);
    tableListBox.updateContent();
    tableListBox.repaint();

    for (int i = resizeListeners.size(); --i >= 0;)
        if (auto* listener = resizeListeners[i])
            listener->XlistResized (tableWidth, height);
}

void XEditorListTable::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    XpaintStripedRow (g, rowNumber, rowIsSelected);
}

void XEditorListTable::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::darkgrey);
}

void XEditorListTable::buttonClicked (juce::Button* button)
{
    if (button != &sortByNameButton && button != &sortByOtherButton)
        return;

    sortByName = button == &sortByNameButton;
    sortByNameButton.setColour (juce::TextButton::buttonColourId, sortByName ? juce::Colours::grey : juce::Colours::lightgrey);
    sortByOtherButton.setColour (juce::TextButton::buttonColourId, sortByName ? juce::Colours::lightgrey : juce::Colours::grey);
    XupdateScreen();
}
