// The Lua driver's form and script editors on a driver of four parameters.
#include <gtest/gtest.h>

#include "editors/lua/XLuaDriverEditor.h"
#include "editors/lua/XLuaDriverScriptEditor.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/panels/XLuaDriverContainer.h"
#include "model/project/XProjectCompileTestSupport.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "network/protocols/generic/XGenericParameterIDDescription.h"

using namespace HVTest;

namespace
{
    class LuaDriverEditors : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            XGUIConstant::XinitializeConstant();
            driver.reset (dynamic_cast<XLuaDriverContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130026, nullptr, nullptr)));
            ASSERT_NE (driver, nullptr);
            auto file = juce::parseXML (XgetTestDataFile ("editors/data/LuaDriverFourParameters.xml"));
            ASSERT_NE (file, nullptr);
            ASSERT_TRUE (driver->XloadXML (file.get()));
            driver->modified = false;
            ASSERT_EQ (driver->driverDefinition.deviceParamIDs.size(), 4);

            XLuaDeviceDriverDefinition::C_nameChecker.XaddName ("Other Driver");
            XLuaDeviceDriverDefinition::C_descriptionChecker.XaddName ("Other description");
        }

        void TearDown() override
        {
            form.reset();
            script.reset();
            driver.reset();
            XLuaDeviceDriverDefinition::C_nameChecker.XreleaseName ("Other Driver");
            XLuaDeviceDriverDefinition::C_descriptionChecker.XreleaseName ("Other description");
        }

        void xmakeForm()
        {
            form = std::make_unique<XLuaDriverEditor> (driver.get());
            form->setSize (600, 800);
        }

        std::unique_ptr<XLuaDriverContainer> driver;
        std::unique_ptr<XLuaDriverEditor> form;
        std::unique_ptr<XLuaDriverScriptEditor> script;
        XScriptedMessageBox boxes;
    };

    struct XRecordingScriptListener : XLuaDriverScriptEditorListener
    {
        void XapplyScriptRequestHandler (juce::String& text) override    { applied.add (text); }
        void XclearZuvovazLogRequestHandler() override                   { ++clears; }

        juce::StringArray applied;
        int clears = 0;
    };
}

TEST_F (LuaDriverEditors, TheFormShowsTheDefinitionAndEscapeReloadsEveryField)
{
    xmakeForm();
    EXPECT_FALSE (driver->modified) << "opening marks nothing";
    EXPECT_EQ (form->driverIDValue.getText(), "4500042");
    EXPECT_EQ (form->nameBox.getText(), "Gallery Projector");
    EXPECT_EQ (form->inputBox.getSelectedId(), 3);
    EXPECT_EQ (form->paramRowCount, 4);
    EXPECT_EQ (form->paramTypeBoxes[3]->getSelectedId(), 2);
    EXPECT_EQ (form->paramNameEditors[1]->getText(), "Port");

    form->nameBox.setText ("Typed", false);
    form->authorBox.setText ("Someone", false);
    form->paramDefaultEditors[0]->setText ("x", false);
    form->textEditorEscapeKeyPressed (form->nameBox);

    EXPECT_EQ (form->nameBox.getText(), "Gallery Projector");
    EXPECT_EQ (form->authorBox.getText(), "Test Author");
    EXPECT_EQ (form->paramDefaultEditors[0]->getText(), "10.77.0.50");
    EXPECT_FALSE (driver->modified);
}

TEST_F (LuaDriverEditors, ReturnThenFocusLossStoresOnce)
{
    xmakeForm();
    int changes = 0;
    struct Counter : juce::ChangeListener { int* n; void changeListenerCallback (juce::ChangeBroadcaster*) override { ++*n; } } counter;
    counter.n = &changes;

    form->authorBox.setText ("New Author", false);
    form->textEditorReturnKeyPressed (form->authorBox);
    EXPECT_EQ (driver->driverDefinition.author, "New Author");
    EXPECT_TRUE (driver->modified);

    driver->modified = false;
    form->textEditorFocusLost (form->authorBox);
    EXPECT_FALSE (driver->modified) << "the second accept finds the text equal";
    juce::ignoreUnused (changes);
}

TEST_F (LuaDriverEditors, AUsedNameOrDescriptionAsksWithASuggestion)
{
    xmakeForm();

    // Another driver's name in other letter case counts as used; "No" keeps the stored name.
    boxes.XqueueAnswer (false);
    form->nameBox.setText ("OTHER DRIVER", false);
    form->textEditorReturnKeyPressed (form->nameBox);
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_TRUE (boxes.shown[0].message.startsWith ("Detected duplicated Lua Device name.\n\nDo you want to use the following suggested name instead.\n\n    - "));
    EXPECT_EQ (driver->driverDefinition.name, "Gallery Projector");
    EXPECT_EQ (form->nameBox.getText(), "Gallery Projector");

    boxes.XqueueAnswer (true);
    form->nameBox.setText ("Other Driver", false);
    form->textEditorReturnKeyPressed (form->nameBox);
    const auto suggestion = boxes.shown.back().message.fromLastOccurrenceOf ("    - ", false, false);
    EXPECT_EQ (driver->driverDefinition.name, suggestion);
    EXPECT_NE (suggestion.toLowerCase(), "other driver");

    boxes.XqueueAnswer (false);
    form->descriptionBox.setText ("Other description", false);
    form->textEditorFocusLost (form->descriptionBox);
    EXPECT_TRUE (boxes.shown.back().message.startsWith ("Detected duplicated Lua Device description."));
    EXPECT_EQ (driver->driverDefinition.description, "Gallery projector driver");
}

TEST_F (LuaDriverEditors, ManufacturerWritesCategoryOneEvenWhenUnchanged)
{
    xmakeForm();
    driver->driverDefinition.category1 = "Something else";
    form->textEditorReturnKeyPressed (form->manufacturerBox);
    EXPECT_EQ (driver->driverDefinition.category1, "Projectors");
    EXPECT_TRUE (driver->modified);
}

TEST_F (LuaDriverEditors, ParametersAreAddedAndDeletedWithRenumberedIDs)
{
    xmakeForm();
    auto& parameters = driver->driverDefinition.deviceParamIDs;

    form->buttonClicked (form->paramDeleteButtons[1]);
    ASSERT_EQ (parameters.size(), 3);
    EXPECT_EQ (form->paramRowCount, 3);
    EXPECT_EQ (parameters[1]->name, "Secure");
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (parameters[i]->parameterID, i);
        EXPECT_EQ (form->paramIndexLabels[i]->getText(), juce::String (i + 1));
    }

    form->buttonClicked (&form->addParameterButton);
    ASSERT_EQ (parameters.size(), 4);
    EXPECT_EQ (parameters[3]->name, "New Parameter");
    EXPECT_EQ (parameters[3]->defaultValue, "Default");
    EXPECT_EQ (parameters[3]->dataType, 12);
    EXPECT_EQ (parameters[3]->parameterID, 3);
    EXPECT_EQ (form->paramTypeBoxes[3]->getText(), "String");

    // The page grows with the rows, so the last row stays on it.
    while (parameters.size() < 30)
        form->buttonClicked (&form->addParameterButton);

    EXPECT_EQ (driver->containerHeight, 25 * 30 + 500);
    form->setSize (600, driver->containerHeight);
    EXPECT_LE (form->paramDeleteButtons.getLast()->getBottom(), driver->containerHeight);
}

TEST_F (LuaDriverEditors, DanteCountsSetTheConfigurationMapping)
{
    xmakeForm();
    auto& definition = driver->driverDefinition;
    ASSERT_FALSE (definition.configurationMapping);

    form->danteInputBox.setSelectedId (3, juce::dontSendNotification);
    form->comboBoxChanged (&form->danteInputBox);
    EXPECT_EQ (definition.numNetworkInputs, 2);
    EXPECT_TRUE (definition.configurationMapping);

    form->danteInputBox.setSelectedId (1, juce::dontSendNotification);
    form->comboBoxChanged (&form->danteInputBox);
    EXPECT_FALSE (definition.configurationMapping);

    form->paramTypeBoxes[0]->setSelectedId (11, juce::dontSendNotification);
    form->comboBoxChanged (form->paramTypeBoxes[0]);
    EXPECT_EQ (definition.deviceParamIDs[0]->dataType, 10);
}

TEST_F (LuaDriverEditors, OnlineEveryInputIsDisabled)
{
    xmakeForm();
    form->XsetGUIContainerMode (QueltaGUIOperatingModeControl);
    EXPECT_FALSE (form->nameBox.isEnabled());
    EXPECT_FALSE (form->addParameterButton.isEnabled());
    EXPECT_FALSE (form->paramTypeBoxes[0]->isEnabled());
    EXPECT_EQ (form->nameBox.findColour (juce::TextEditor::backgroundColourId), XGUIConstant::C_fieldDisabledColour);

    form->XsetGUIContainerMode (QueltaGUIOperatingModeEdit);
    EXPECT_TRUE (form->nameBox.isEnabled());
    EXPECT_TRUE (form->paramDeleteButtons[0]->isEnabled());
}

TEST_F (LuaDriverEditors, HostileParametersAreShownLoggedAndNotRewritten)
{
    auto& parameters = driver->driverDefinition.deviceParamIDs;
    parameters.clear();

    for (int i = 0; i < 1000; ++i)
    {
        auto* parameter = parameters.add (new XGenericParameterIDDescription());
        parameter->parameterID = i;
        parameter->dataType = 99;
        parameter->name = juce::String::repeatedString ("n", 10000);
    }

    driver->driverDefinition.numInputs = 500;
    XLogCapture log ("lua-hostile", XLogLevelWarning);
    xmakeForm();

    EXPECT_EQ (form->paramRowCount, 1000);
    EXPECT_EQ (form->paramTypeBoxes[999]->getSelectedId(), 0);
    EXPECT_EQ (form->inputBox.getSelectedId(), 0);
    EXPECT_TRUE (log.XcontainsLine ("1000 parameter(s) of a data type the form does not offer"));
    EXPECT_FALSE (driver->modified);
    EXPECT_EQ (parameters[999]->dataType, 99);
    EXPECT_EQ (driver->driverDefinition.numInputs, 500);
}

//==============================================================================
// Script

TEST_F (LuaDriverEditors, TheScriptIsStoredOfflineAndHeldOnline)
{
    script = std::make_unique<XLuaDriverScriptEditor> (driver.get());
    script->setSize (600, 800);
    EXPECT_FALSE (driver->modified) << "opening marks nothing";
    EXPECT_EQ (script->scriptDocument.getAllContent(), driver->driverDefinition.script);
    EXPECT_EQ (script->scriptCodeEditor->getHeight(), 735);

    script->scriptDocument.insertText (0, "x");
    EXPECT_TRUE (driver->driverDefinition.script.startsWith ("x-- projector"));
    EXPECT_TRUE (driver->modified);
    script->scriptDocument.deleteSection (0, 1);
    EXPECT_TRUE (driver->driverDefinition.script.startsWith ("-- projector"));

    XRecordingScriptListener listener;
    script->XaddScriptListener (&listener);
    script->XsetGUIContainerMode (QueltaGUIOperatingModeControl);
    EXPECT_EQ (script->scriptCodeEditor->getHeight(), 395);
    EXPECT_EQ (script->scriptCodeEditor->getY(), 395);
    EXPECT_TRUE (script->zuvovazCodeEditor->isVisible());
    EXPECT_FALSE (script->applyScriptButton.isEnabled());

    const auto stored = driver->driverDefinition.script;
    script->scriptDocument.insertText (0, "y");
    EXPECT_TRUE (script->applyScriptButton.isEnabled()) << "a keystroke enables Apply";
    EXPECT_EQ (driver->driverDefinition.script, stored);

    script->buttonClicked (&script->applyScriptButton);
    ASSERT_EQ (listener.applied.size(), 1);
    EXPECT_TRUE (listener.applied[0].startsWith ("y-- projector"));
    EXPECT_FALSE (script->applyScriptButton.isEnabled());
    script->buttonClicked (&script->applyScriptButton);
    EXPECT_EQ (listener.applied.size(), 1) << "nothing pending";

    script->buttonClicked (&script->clearZuvovazButton);
    EXPECT_EQ (listener.clears, 1);

    // Back offline, the text typed online is what the definition keeps.
    script->XsetGUIContainerMode (QueltaGUIOperatingModeEdit);
    EXPECT_TRUE (driver->driverDefinition.script.startsWith ("y-- projector"));
    EXPECT_FALSE (script->zuvovazCodeEditor->isVisible());
    EXPECT_EQ (script->scriptCodeEditor->getY(), 55);
    script->XremoveScriptListener (&listener);
}
