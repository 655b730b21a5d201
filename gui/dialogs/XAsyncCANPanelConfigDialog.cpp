#include "gui/dialogs/XAsyncCANPanelConfigDialog.h"

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogRules.h"
#include "model/panels/XCANControllerContainer.h"
#include "model/panels/XControlPanelCANContainer.h"

#include <iterator>

namespace
{
    constexpr int C_headingLabel = 869, C_nameLabel = 114, C_typeLabel = 115, C_busLabel = 870;
    constexpr int C_nameInUseLiteral = 121, C_busInUseLiteral = 428;
    constexpr int C_numTemplates = (int) std::size (XCANControllerContainer::C_panelTemplates);
}

XAsyncCANPanelConfigDialog::XAsyncCANPanelConfigDialog()
{
    for (int i = 0; i < C_numTemplates; ++i)
        typeBox.addItem (XCANControllerContainer::C_panelTemplates[i].typeName, i + 1);

    for (int id = 0; id <= XCANControllerContainer::C_maxBusID; ++id)
        busBox.addItem (juce::String (id), id + 1);

    for (auto* box : { &typeBox, &busBox })
    {
        box->setColour (juce::ComboBox::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
        box->addListener (this);
        addAndMakeVisible (box);
    }

    nameField.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    nameField.setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
    nameField.setMultiLine (false);
    nameField.addListener (this);
    addAndMakeVisible (nameField);

    setSize (500, 280);
}

juce::Array<int> XAsyncCANPanelConfigDialog::xusedBusIDs() const
{
    juce::Array<int> used;

    if (controller != nullptr)
        for (auto* child : controller->XgetChildren())
            if (auto* can = dynamic_cast<XControlPanelCANContainer*> (child))
                used.addIfNotAlreadyThere ((int) can->canBusID);

    return used;
}

void XAsyncCANPanelConfigDialog::XsetupDialog (XCANControllerContainer* canController, XControlPanelCANContainer* canPanel,
                                               const juce::String& defaultName)
{
    controller = canController;
    panel = canPanel;

    if (panel != nullptr)
    {
        name = panel->name;

        if (panel->idSuffix.isNotEmpty() && name.endsWith (panel->idSuffix))
            name = name.dropLastCharacters (panel->idSuffix.length());

        typeBox.setEnabled (false);
        resourceName = panel->resourceName;

        for (int i = 0; i < C_numTemplates; ++i)
            if (resourceName == XCANControllerContainer::C_panelTemplates[i].resourceName)
                typeBox.setSelectedId (i + 1, juce::dontSendNotification);

        busID = panel->canBusID;
    }
    else
    {
        name = defaultName;
        typeBox.setEnabled (true);
        typeBox.setSelectedId (1, juce::dontSendNotification);
        resourceName = XCANControllerContainer::C_panelTemplates[0].resourceName;
        busID = (juce::uint8) XDialogRules::XlowestFreeCANBusID (xusedBusIDs());
    }

    nameField.setText (name, false);

    if (busID <= XCANControllerContainer::C_maxBusID)
        busBox.setSelectedId (busID + 1, juce::dontSendNotification);
    else
        busBox.setSelectedId (0, juce::dontSendNotification);
}

void XAsyncCANPanelConfigDialog::XgetResult (juce::String& resultName, juce::String& resultResource, juce::uint8& resultBusID) const
{
    resultName = name;
    resultResource = resourceName;
    resultBusID = busID;
}

void XAsyncCANPanelConfigDialog::xcommitField (juce::TextEditor&)
{
    const auto typed = nameField.getText();
    const auto available = controller != nullptr ? controller->XobtainAvailableName (typed) : typed;

    if (available == typed)
        name = typed;
    else if (XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_nameInUseLiteral) + available))
        name = available;
    else
        nameField.setText (name, false);
}

void XAsyncCANPanelConfigDialog::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &typeBox)
    {
        const auto id = typeBox.getSelectedId();

        if (id >= 1 && id <= C_numTemplates)
            resourceName = XCANControllerContainer::C_panelTemplates[id - 1].resourceName;
    }
    else if (box == &busBox)
    {
        const auto chosen = busBox.getSelectedId() - 1;

        if (chosen < 0)
            return;

        // The panel being renamed counts too: its own bus ID chosen again is refused.
        if (xusedBusIDs().contains (chosen))
        {
            XMessageBox::XshowInfoMessage (XLiteral::XgetText (C_busInUseLiteral));
            busBox.setSelectedId (busID <= XCANControllerContainer::C_maxBusID ? busID + 1 : 0, juce::dontSendNotification);
        }
        else
        {
            busID = (juce::uint8) chosen;
        }
    }
}

void XAsyncCANPanelConfigDialog::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    XAsyncPageDialog::paint (g);

    g.setColour (XGUIConstant::C_dialogScreenTextColour);
    g.setFont (juce::Font (XLookAndFeel::C_fontSizeTitle));
    g.drawText (XLabelText::XgetText (C_headingLabel), 75, 20, w - 150, 20, juce::Justification::centred, true);

    g.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    g.drawText (XLabelText::XgetText (C_nameLabel), 75, 70, 120, 20, juce::Justification::centredRight, true);
    g.drawText (XLabelText::XgetText (C_typeLabel), 75, 95, 120, 20, juce::Justification::centredRight, true);
    g.drawText (XLabelText::XgetText (C_busLabel), 75, 120, 120, 20, juce::Justification::centredRight, true);
}

void XAsyncCANPanelConfigDialog::resized()
{
    nameField.setBounds (225, 70, 200, 20);
    typeBox.setBounds (225, 95, 200, 20);
    busBox.setBounds (225, 120, 200, 20);
    xplaceButtons();
}
