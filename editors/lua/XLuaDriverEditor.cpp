#include "editors/lua/XLuaDriverEditor.h"

#include "foundation/XLogger.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/identities/XUniqueName.h"
#include "model/panels/XLuaDriverContainer.h"
#include "network/protocols/generic/XGenericParameterIDDescription.h"

const int XLuaDriverEditor::C_typeItemIDs[4] = { 2, 11, 12, 13 };
const char* const XLuaDriverEditor::C_typeItemTexts[4] = { "Binary (Hex - 'ff ff')", "Numeric", "Boolean (0/1)", "String" };

namespace
{
    /** The form's labels and their y, in order (label text IDs). */
    constexpr int C_fieldLabelIDs[9] = { 910, 188, 405, 24, 912, 911, 401, 935, 936 };
    constexpr int C_fieldY[9] = { 40, 65, 90, 115, 140, 165, 190, 215, 240 };
    constexpr int C_countLabelIDs[4] = { 122, 123, 900, 926 };
    constexpr int C_countY[4] = { 290, 315, 340, 365 };
    constexpr int C_headingIDs[3] = { 114, 914, 915 };
    constexpr int C_maxCount = 31;

    const juce::String C_nameQuestion = "Detected duplicated Lua Device name.\n\nDo you want to use the following suggested name instead.\n\n    - ";
    const juce::String C_descriptionQuestion =
        "Detected duplicated Lua Device description.\n\nDo you want to use the following suggested description instead.\n\n    - ";

    void xstyleLabel (juce::Label& label, float size, juce::Justification justification)
    {
        label.setFont (juce::Font (size));
        label.setJustificationType (justification);
        label.setColour (juce::Label::textColourId, XGUIConstant::C_dialogScreenTextColour);
        label.setInterceptsMouseClicks (false, false);
    }
}

XLuaDriverEditor::XLuaDriverEditor (XBaseContainer* container)
    : XBaseEditor (container)
{
    titleLabel.setText (XLabelText::XgetText (909), juce::dontSendNotification);
    xstyleLabel (titleLabel, XLookAndFeel::C_fontSizeTitle, juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    parameterHeading.setText (XLabelText::XgetText (913), juce::dontSendNotification);
    xstyleLabel (parameterHeading, XLookAndFeel::C_fontSizeTitle, juce::Justification::centred);
    addAndMakeVisible (parameterHeading);

    for (auto id : C_fieldLabelIDs)
    {
        auto* label = fieldLabels.add (new juce::Label ({}, XLabelText::XgetText (id)));
        xstyleLabel (*label, XLookAndFeel::C_fontSizeLarge, juce::Justification::centredRight);
        addAndMakeVisible (label);
    }

    for (auto id : C_countLabelIDs)
    {
        auto* label = countLabels.add (new juce::Label ({}, XLabelText::XgetText (id)));
        xstyleLabel (*label, XLookAndFeel::C_fontSizeLarge, juce::Justification::centredRight);
        addAndMakeVisible (label);
    }

    for (auto id : C_headingIDs)
    {
        auto* label = columnHeadings.add (new juce::Label ({}, XLabelText::XgetText (id)));
        xstyleLabel (*label, XLookAndFeel::C_fontSizeLarge, juce::Justification::centredLeft);
        addAndMakeVisible (label);
    }

    for (auto* value : { &driverIDValue, &createDateValue, &modifiedDateValue })
    {
        xstyleLabel (*value, XLookAndFeel::C_fontSizeLarge, juce::Justification::centredLeft);
        addAndMakeVisible (value);
    }

    for (int i = 0; i < 6; ++i)
    {
        auto* box = xtextBoxes (i);
        box->setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        box->addListener (this);
        addAndMakeVisible (box);
    }

    for (auto* box : { &inputBox, &outputBox, &danteInputBox, &danteOutputBox })
    {
        for (int count = 0; count <= C_maxCount; ++count)
            box->addItem (juce::String (count), count + 1);

        box->setSelectedId (1, juce::dontSendNotification);
        box->addListener (this);
        addAndMakeVisible (box);
    }

    addParameterButton.setButtonText (XLabelText::XgetText (916));
    addParameterButton.addListener (this);
    addAndMakeVisible (addParameterButton);

    xupdateEditableState();
    useBackgroundColour = true;
    backgroundColour = XGUIConstant::C_editorColour.getARGB();
    showTileBackground = false;
    acceptingChange = false;
    XupdateUIWithContainer();

    // Values the form cannot show are left as stored: said once, not rewritten.
    if (auto* driver = xcontainer())
    {
        int unknown = 0;

        for (auto* parameter : driver->driverDefinition.deviceParamIDs)
            if (parameter != nullptr && std::find (std::begin (C_typeItemIDs), std::end (C_typeItemIDs), parameter->dataType + 1) == std::end (C_typeItemIDs))
                ++unknown;

        if (unknown > 0)
            XLogger::Xlog (XLogLevelWarning, "XLuaDriverEditor: " + juce::String (unknown)
                                                 + " parameter(s) of a data type the form does not offer are shown without a type");
    }
}

XLuaDriverEditor::~XLuaDriverEditor()
{
    paramIndexLabels.clear();
    paramNameEditors.clear();
    paramDefaultEditors.clear();
    paramTypeBoxes.clear();
    paramDeleteButtons.clear();
}

XLuaDriverContainer* XLuaDriverEditor::xcontainer() const
{
    return dynamic_cast<XLuaDriverContainer*> (dataContainer);
}

juce::TextEditor* XLuaDriverEditor::xtextBoxes (int index)
{
    juce::TextEditor* boxes[] = { &nameBox, &descriptionBox, &manufacturerBox, &typeBox, &versionBox, &authorBox };
    return juce::isPositiveAndBelow (index, 6) ? boxes[index] : nullptr;
}

void XLuaDriverEditor::xmarkOwnModified()
{
    if (auto* container = xcontainer())
    {
        container->XpropagateChildModifiedState (true);
        container->sendChangeMessage();
    }
}

int XLuaDriverEditor::xmargin() const noexcept
{
    return getWidth() <= 600 ? 10 : (getWidth() - 600) / 2;
}

//==============================================================================
// Loading

void XLuaDriverEditor::XupdateUIWithContainer()
{
    auto* container = xcontainer();

    if (container == nullptr)
        return;

    auto& definition = container->driverDefinition;
    driverIDValue.setText (juce::String ((juce::uint32) definition.definitionID), juce::dontSendNotification);
    nameBox.setText (definition.name, false);
    descriptionBox.setText (definition.description, false);
    manufacturerBox.setText (definition.manufacturer, false);
    versionBox.setText (definition.version, false);
    typeBox.setText (definition.category2, false);
    authorBox.setText (definition.author, false);
    createDateValue.setText (definition.createdDate, juce::dontSendNotification);
    modifiedDateValue.setText (definition.modifiedDate, juce::dontSendNotification);

    const auto previousCount = paramRowCount;
    paramRowCount = definition.deviceParamIDs.size();

    // A count outside 0 to 31 selects nothing: the box shows empty and the value stays.
    inputBox.setSelectedId ((int) definition.numInputs + 1, juce::dontSendNotification);
    outputBox.setSelectedId ((int) definition.numOutputs + 1, juce::dontSendNotification);
    danteInputBox.setSelectedId ((int) definition.numNetworkInputs + 1, juce::dontSendNotification);
    danteOutputBox.setSelectedId ((int) definition.numNetworkOutputs + 1, juce::dontSendNotification);

    for (int i = 0; i < paramRowCount; ++i)
    {
        auto* parameter = definition.deviceParamIDs[i];

        if (parameter == nullptr)
            continue;

        if (i >= paramIndexLabels.size())
        {
            auto* label = paramIndexLabels.add (new juce::Label());
            label->setJustificationType (juce::Justification::centredRight);
            addAndMakeVisible (label);

            auto* name = paramNameEditors.add (new juce::TextEditor());
            name->addListener (this);
            addAndMakeVisible (name);

            auto* value = paramDefaultEditors.add (new juce::TextEditor());
            value->addListener (this);
            addAndMakeVisible (value);

            auto* type = paramTypeBoxes.add (new juce::ComboBox());
            for (int t = 0; t < 4; ++t)
                type->addItem (C_typeItemTexts[t], C_typeItemIDs[t]);
            type->addListener (this);
            addAndMakeVisible (type);

            auto* remove = paramDeleteButtons.add (new juce::TextButton (XLabelText::XgetText (89)));
            remove->setColour (juce::TextButton::buttonColourId, juce::Colours::pink);
            remove->addListener (this);
            addAndMakeVisible (remove);
        }

        paramIndexLabels[i]->setText (juce::String (i + 1), juce::dontSendNotification);
        paramNameEditors[i]->setText (parameter->name, false);
        paramDefaultEditors[i]->setText (parameter->defaultValue, false);
        paramTypeBoxes[i]->setSelectedId (parameter->dataType + 1, juce::dontSendNotification);
    }

    while (paramIndexLabels.size() > paramRowCount)
    {
        const auto last = paramIndexLabels.size() - 1;
        paramIndexLabels.remove (last);
        paramNameEditors.remove (last);
        paramDefaultEditors.remove (last);
        paramTypeBoxes.remove (last);
        paramDeleteButtons.remove (last);
    }

    if (paramRowCount != previousCount)
        resized();
}

//==============================================================================
// Input

void XLuaDriverEditor::textEditorReturnKeyPressed (juce::TextEditor& box)   { xacceptTextEditorChange (box); }
void XLuaDriverEditor::textEditorFocusLost (juce::TextEditor& box)          { xacceptTextEditorChange (box); }
void XLuaDriverEditor::textEditorEscapeKeyPressed (juce::TextEditor&)       { XupdateUIWithContainer(); }

void XLuaDriverEditor::xacceptTextEditorChange (juce::TextEditor& box)
{
    auto* container = xcontainer();

    if (acceptingChange || container == nullptr)
        return;

    acceptingChange = true;
    auto& definition = container->driverDefinition;
    auto text = box.getText();

    if (&box == &nameBox)
    {
        if (text != definition.name)
        {
            bool take = true;

            if (XLuaDeviceDriverDefinition::C_nameChecker.XisNameUsed (text))
            {
                const auto suggestion = XDefinitionLibraryManager::XgenerateLuaDriverName (text);
                take = XComponent::xshowYesNoMessage (C_nameQuestion + suggestion);
                text = suggestion;
            }

            if (take && text != definition.name)
            {
                definition.name = text;
                container->XpropagateParentModifiedState (true);
            }
        }
    }
    else if (&box == &descriptionBox)
    {
        if (XLuaDeviceDriverDefinition::C_descriptionChecker.XisNameUsed (text) && text != definition.description)
        {
            const auto suggestion = XDefinitionLibraryManager::XgenerateLuaDriverDescription (text);

            if (XComponent::xshowYesNoMessage (C_descriptionQuestion + suggestion))
                container->XsetDriverDescription (suggestion);
        }
        else
        {
            container->XsetDriverDescription (text);
        }
    }
    else if (&box == &manufacturerBox)
    {
        if (text != definition.manufacturer)
        {
            definition.manufacturer = text;
            container->XpropagateParentModifiedState (true);
        }

        if (text != definition.category1)
        {
            definition.category1 = text;
            container->XpropagateParentModifiedState (true);
        }
    }
    else if (&box == &versionBox)
    {
        container->XsetDriverVersion (text);
    }
    else if (&box == &typeBox)
    {
        container->XsetDriverCat2 (text);
    }
    else if (&box == &authorBox)
    {
        container->XsetDriverAuthor (text);
    }
    else
    {
        for (int i = 0; i < paramRowCount; ++i)
        {
            auto* parameter = definition.deviceParamIDs[i];
            const bool isName = paramNameEditors[i] == &box;

            if (parameter == nullptr || (! isName && paramDefaultEditors[i] != &box))
                continue;

            auto& field = isName ? parameter->name : parameter->defaultValue;

            if (text != field)
            {
                field = text;
                xmarkOwnModified();
            }

            break;
        }
    }

    XupdateUIWithContainer();
    acceptingChange = false;
}

void XLuaDriverEditor::buttonClicked (juce::Button* button)
{
    auto* container = xcontainer();

    if (container == nullptr)
        return;

    auto& parameters = container->driverDefinition.deviceParamIDs;

    if (button == &addParameterButton)
    {
        auto* parameter = parameters.add (new XGenericParameterIDDescription());
        parameter->parameterID = parameters.size() - 1;
        parameter->name = "New Parameter";
        parameter->dataType = C_newParameterType;
        parameter->defaultValue = "Default";
    }
    else
    {
        const auto row = paramDeleteButtons.indexOf (static_cast<juce::TextButton*> (button));

        if (row < 0 || row >= paramRowCount)
            return;

        if (parameters[row] != nullptr)
        {
            parameters.remove (row);

            for (int i = row; i < parameters.size(); ++i)
                if (auto* parameter = parameters[i])
                    parameter->parameterID = i;
        }
    }

    xmarkOwnModified();
    XupdateUIWithContainer();
    formWidth = juce::jmax (minFormWidth, 600);
    formHeight = juce::jmax (minFormHeight, XgetFormHeight (paramRowCount));
    container->XsetContainerSize (formWidth, formHeight);
    repaint();
}

void XLuaDriverEditor::comboBoxChanged (juce::ComboBox* box)
{
    auto* container = xcontainer();

    if (container == nullptr)
        return;

    auto& definition = container->driverDefinition;
    juce::uint16* counts[] = { &definition.numInputs, &definition.numOutputs, &definition.numNetworkInputs, &definition.numNetworkOutputs };
    juce::ComboBox* boxes[] = { &inputBox, &outputBox, &danteInputBox, &danteOutputBox };

    for (int i = 0; i < 4; ++i)
    {
        if (box != boxes[i])
            continue;

        const auto count = box->getSelectedId() - 1;

        if (count < 0 || count == (int) *counts[i])
            return;

        *counts[i] = (juce::uint16) count;

        if (i >= 2)
            definition.configurationMapping = definition.numNetworkInputs != 0 || definition.numNetworkOutputs != 0;

        container->XpropagateParentModifiedState (true);
        return;
    }

    for (int i = 0; i < paramRowCount; ++i)
    {
        auto* parameter = definition.deviceParamIDs[i];

        if (parameter == nullptr || paramTypeBoxes[i] != box)
            continue;

        const auto code = box->getSelectedId() - 1;

        if (code >= 0 && code != parameter->dataType)
        {
            parameter->dataType = code;
            xmarkOwnModified();
        }

        return;
    }
}

//==============================================================================
// Mode, look and layout

void XLuaDriverEditor::XsetGUIContainerMode (QueltaGUIOperatingMode mode)
{
    XBaseEditor::XsetGUIContainerMode (mode);
    formEditable = mode == QueltaGUIOperatingModeEdit;
    xupdateEditableState();
}

void XLuaDriverEditor::xupdateEditableState()
{
    const auto background = formEditable ? juce::Colours::white : XGUIConstant::C_fieldDisabledColour;

    auto style = [this, background] (juce::TextEditor& box)
    {
        box.setEnabled (formEditable);
        box.setColour (juce::TextEditor::backgroundColourId, background);
    };

    for (int i = 0; i < 6; ++i)
        style (*xtextBoxes (i));

    for (auto* box : paramNameEditors)
        style (*box);

    for (auto* box : paramDefaultEditors)
        style (*box);

    for (auto* box : { &inputBox, &outputBox, &danteInputBox, &danteOutputBox })
        box->setEnabled (formEditable);

    addParameterButton.setEnabled (formEditable);

    for (auto* box : paramTypeBoxes)
        box->setEnabled (formEditable);

    for (auto* button : paramDeleteButtons)
        button->setEnabled (formEditable);
}

void XLuaDriverEditor::paint (juce::Graphics& g)
{
    showTileBackground = false;
    XBaseEditor::paint (g);

    const auto m = xmargin();
    const auto w = getWidth();

    g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle ((float) m, 40.0f, (float) (w - 2 * m), 230.0f, 5.0f, 2.0f);
    g.drawRoundedRectangle ((float) m, 285.0f, (float) (w - 2 * m), 110.0f, 5.0f, 2.0f);

    g.setColour (juce::Colours::darkgrey);
    g.drawLine ((float) m, 430.0f, (float) (w - m), 430.0f, 2.0f);

    if (paramRowCount == 0)
    {
        g.setColour (juce::Colours::red);
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.drawText (XLabelText::XgetText (924), m, 460, w - 2 * m, 20, juce::Justification::centred, true);
    }
}

void XLuaDriverEditor::resized()
{
    const auto w = getWidth();
    const auto m = xmargin();

    titleLabel.setBounds (10, 10, formWidth - 20, 20);

    juce::Component* values[9] = { &driverIDValue, &nameBox, &descriptionBox, &manufacturerBox, &typeBox, &versionBox,
                                   &authorBox, &createDateValue, &modifiedDateValue };

    for (int i = 0; i < 9; ++i)
    {
        fieldLabels[i]->setBounds (m, C_fieldY[i], 200, 20);
        values[i]->setBounds (m + 205, C_fieldY[i], w - 2 * m - 210, 20);
    }

    juce::Component* counts[4] = { &inputBox, &outputBox, &danteInputBox, &danteOutputBox };

    for (int i = 0; i < 4; ++i)
    {
        countLabels[i]->setBounds (m, C_countY[i], 200, 20);
        counts[i]->setBounds (m + 205, C_countY[i], w - 2 * m - 210, 20);
    }

    parameterHeading.setBounds (10, 410, formWidth - 20, 20);
    columnHeadings[0]->setBounds (m + 50, 435, 150, 20);
    columnHeadings[1]->setBounds (m + 210, 435, 150, 20);
    columnHeadings[2]->setBounds (m + 370, 435, 150, 20);
    addParameterButton.setBounds (w - m - 90, 435, 70, 20);

    for (int i = 0; i < paramIndexLabels.size(); ++i)
    {
        const auto y = 460 + 25 * i;
        paramIndexLabels[i]->setBounds (m + 10, y, 30, 20);
        paramNameEditors[i]->setBounds (m + 50, y, 150, 20);
        paramDefaultEditors[i]->setBounds (m + 210, y, 150, 20);
        paramTypeBoxes[i]->setBounds (m + 370, y, 150, 20);
        paramDeleteButtons[i]->setBounds (m + 530, y, 50, 20);
    }
}
