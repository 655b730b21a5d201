#include "gui/dialogs/XZuvovazDeviceIPMappingScreen.h"

#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogRules.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "network/protocols/generic/XGenericParameterIDDescription.h"

namespace
{
    constexpr int C_invalidIPMessage = 53;
    constexpr int C_numTypeNames = 14;

    juce::String xtypeName (int typeCode)
    {
        return typeCode >= 0 && typeCode < C_numTypeNames ? juce::String (XDeviceGenericParameterID::C_paramTypeName[typeCode])
                                                          : juce::String();
    }
}

XZuvovazDeviceIPMappingScreen::XZuvovazDeviceIPMappingScreen()
    : workingID (std::make_unique<XDeviceGenericParameterID>())
{
    ipLabel.setText (XLabelText::XgetText (429), juce::dontSendNotification);
    xstyleCaption (ipLabel);
    xstyleEditor (ipEditor);
    addAndMakeVisible (ipLabel);
    addAndMakeVisible (ipEditor);
    setSize (560, 150);
}

XZuvovazDeviceIPMappingScreen::~XZuvovazDeviceIPMappingScreen()
{
    deviceID = nullptr;
    parameterDescriptions = nullptr;
}

void XZuvovazDeviceIPMappingScreen::xstyleCaption (juce::Label& label)
{
    label.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    label.setJustificationType (juce::Justification::centredRight);
    label.setColour (juce::Label::textColourId, XGUIConstant::C_dialogScreenTextColour);
    label.setInterceptsMouseClicks (false, false);
}

void XZuvovazDeviceIPMappingScreen::xstyleEditor (juce::TextEditor& editor)
{
    editor.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    editor.setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_dialogEditorBackgroundColour);
    editor.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    editor.setMultiLine (false);
    editor.addListener (this);
}

void XZuvovazDeviceIPMappingScreen::XsetupScreen (const juce::String& ip, XDeviceGenericParameterID* deviceAttributes,
                                                  juce::Array<XGenericParameterIDDescription*>* descriptions)
{
    ipText = ip;
    deviceID = deviceAttributes;
    parameterDescriptions = descriptions;

    if (deviceAttributes != nullptr)
        workingID->XcopyFromDeviceIDObject (deviceAttributes);

    const auto count = descriptions != nullptr ? descriptions->size() : 0;

    // Surplus rows go; kept rows take their new captions; missing rows are made.
    while (valueEditors.size() > count)
    {
        const auto last = valueEditors.size() - 1;
        nameLabels.remove (last);
        typeLabels.remove (last);
        valueEditors.remove (last);
    }

    for (int i = 0; i < count; ++i)
    {
        if (i >= valueEditors.size())
        {
            auto* name = nameLabels.add (new juce::Label());
            auto* type = typeLabels.add (new juce::Label());
            auto* value = valueEditors.add (new XTextEditor());
            xstyleCaption (*name);
            xstyleCaption (*type);
            xstyleEditor (*value);
            addAndMakeVisible (name);
            addAndMakeVisible (type);
            addAndMakeVisible (value);
        }

        const auto* description = descriptions->getUnchecked (i);
        nameLabels[i]->setText ((description != nullptr ? description->name : juce::String()) + " :", juce::dontSendNotification);
        typeLabels[i]->setText (xtypeName (xdescriptionType (i)), juce::dontSendNotification);
    }

    setSize (getWidth(), XgetNeededHeight());
    resized();
    repaint();
    xreloadValueToScreen();
}

int XZuvovazDeviceIPMappingScreen::XgetNeededHeight() const noexcept
{
    return valueEditors.isEmpty() ? ipGroupTop + 55 : parameterGroupTop + 25 * valueEditors.size() + 30;
}

int XZuvovazDeviceIPMappingScreen::xdescriptionType (int row) const
{
    if (parameterDescriptions == nullptr || row < 0 || row >= parameterDescriptions->size())
        return 0;

    const auto* description = parameterDescriptions->getUnchecked (row);
    return description != nullptr ? description->dataType : 0;
}

void XZuvovazDeviceIPMappingScreen::xreloadValueToScreen()
{
    for (int i = 0; i < valueEditors.size(); ++i)
        valueEditors[i]->setText (XDialogRules::XdeviceAttrText (*workingID, i, xdescriptionType (i)), false);

    ipEditor.setText (ipText, false);
}

void XZuvovazDeviceIPMappingScreen::xcommit (juce::TextEditor& editor)
{
    if (&editor == &ipEditor)
    {
        if (! XDialogRules::XacceptControlIP (editor.getText(), ipText))
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidIPMessage));
    }
    else if (parameterDescriptions != nullptr)
    {
        for (int i = 0; i < valueEditors.size(); ++i)
            if (valueEditors[i] == &editor)
                XDialogRules::XstoreDeviceAttrText (*workingID, i, xdescriptionType (i), editor.getText());
    }

    xreloadValueToScreen();
}

void XZuvovazDeviceIPMappingScreen::textEditorReturnKeyPressed (juce::TextEditor& editor)   { xcommit (editor); }
void XZuvovazDeviceIPMappingScreen::textEditorFocusLost (juce::TextEditor& editor)          { xcommit (editor); }
void XZuvovazDeviceIPMappingScreen::textEditorEscapeKeyPressed (juce::TextEditor&)          { xreloadValueToScreen(); }

void XZuvovazDeviceIPMappingScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    const auto w = (float) getWidth() - 100.0f;
    auto drawGroup = [&g, w] (int top, int height, const juce::String& title, int titleWidth)
    {
        g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
        g.drawRoundedRectangle (50.0f, (float) top, w, (float) height, 5.0f, 1.0f);
        g.setColour (XGUIConstant::C_dialogScreenGroupTextColour);
        g.setFont (juce::Font (XLookAndFeel::C_fontSizeMedium));
        g.drawText (title, 55, top + 2, titleWidth, 15, juce::Justification::centredLeft);
    };

    drawGroup (ipGroupTop, 55, XLabelText::XgetText (641), 500);

    if (! valueEditors.isEmpty())
        drawGroup (parameterGroupTop, 25 * valueEditors.size() + 30, XLabelText::XgetText (656), 400);
}

void XZuvovazDeviceIPMappingScreen::resized()
{
    const auto w = getWidth();
    ipLabel.setBounds (70, 30, 100, 20);
    ipEditor.setBounds (175, 30, w - 245, 20);

    for (int i = 0; i < valueEditors.size(); ++i)
    {
        const auto y = parameterGroupTop + 20 + 25 * i;
        nameLabels[i]->setBounds (70, y, 100, 20);
        typeLabels[i]->setBounds (175, y, 150, 20);
        valueEditors[i]->setBounds (345, y, w - 415, 20);
    }
}
