#include <gtest/gtest.h>

#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogRules.h"
#include "gui/dialogs/thirdparty/X3rdPartyRules.h"
#include "gui/dialogs/thirdparty/XGUIBuilderMessageField.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyControlConfigDialog.h"
#include "gui/dialogs/thirdparty/XZuvovazGenericControlDialog.h"
#include "gui/dialogs/thirdparty/XZuvovazNativeControlStringDialog.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

#include "support/TestEnvironment.h"

#include <cstring>
#include <vector>

namespace
{
    class XRecordedBoxes : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String& message,
                                  const juce::String&, const juce::String&) override
        {
            shown.add (message);
            return true;
        }

        juce::StringArray shown;
    };

    struct XRecordingListener : public XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int type, int result) override { heard.push_back ({ type, result }); }
        std::vector<std::pair<int, int>> heard;
    };

    /** The names of one device: what the device answers to its modules' requests. */
    struct XFakeDevice
    {
        juce::StringArray names;
        int count = 0;
        bool refuseSet = false;
    };

    /** A DSP module of a fake device: keeps its names in its own 3rd-party list. */
    class XFakeModule : public XDSPModuleComponent
    {
    public:
        explicit XFakeModule (XFakeDevice& owner) : device (owner)   { xattachThirdPartyList(); }

        bool XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short, juce::String& name) override
        {
            return ! device.names.contains (name, true);
        }

        int XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short) override   { return device.count; }

        bool XpropagateParentSet3rdPartyControlConfigRequest (int key, unsigned short, unsigned short, juce::String& name) override
        {
            if (device.refuseSet || device.names.contains (name, true))
                return false;

            if (auto* old = thirdPartyList->XgetConfig (key))
                device.names.removeString (old->name);

            thirdPartyList->XremoveConfig (key);
            auto entry = std::make_unique<XDSP3rdPartyConfigData>();
            entry->XsetKey (key);
            entry->name = name;
            thirdPartyList->xaddConfig (std::move (entry));
            device.names.add (name);
            ++device.count;
            return true;
        }

        bool XpropagateParentRemove3rdPartyControlConfigRequest (int key, unsigned short, unsigned short) override
        {
            auto* old = thirdPartyList->XgetConfig (key);

            if (old == nullptr)
                return false;

            device.names.removeString (old->name);
            --device.count;
            return thirdPartyList->XremoveConfig (key);
        }

        XFakeDevice& device;
    };

    /** A dial bound to one parameter of the maker's processors, on a module of a fake device. */
    struct XNamedDial
    {
        explicit XNamedDial (XFakeDevice& device, QueltaDSPType type = QueltaDSPTypeVirentol) : module (device)
        {
            dial.controlType = 1;
            dial.valueMode = 0;
            auto* parameter = new XDSPQueltaParameterID();
            parameter->XsetDSPType (type);
            dial.dspParameters.add (parameter);
            dial.offlineModule = &module;
        }

        XFakeModule module;
        XControlDialComponent dial;
    };

    class X3rdPartyBindingDialogsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            previousBoxes = XMessageBox::XsetPresenter (&boxes);
        }

        void TearDown() override
        {
            XZuvovaz3rdPartyControlConfigDialog::XdeleteInstance();
            XZuvovazNativeControlStringDialog::XdeleteInstance();
            XZuvovazGenericControlDialog::XdeleteInstance();
            XMessageBox::XsetPresenter (previousBoxes);
        }

        XRecordedBoxes boxes;
        XMessageBoxPresenter* previousBoxes = nullptr;
    };

    //==============================================================================
    class XControlNameDialogTest : public X3rdPartyBindingDialogsTest
    {
    protected:
        void SetUp() override
        {
            X3rdPartyBindingDialogsTest::SetUp();
            dialog = XZuvovaz3rdPartyControlConfigDialog::XgetInstance();
            dialog->dialogType = 2;
            dialog->resultListeners.add (&listener);
        }

        static XZuvovaz3rdPartyControlConfigScreen& screen()   { return *XZuvovaz3rdPartyControlConfigDialog::C_3rdPartyScreen; }

        static void xtype (const juce::String& text)
        {
            screen().nameEditor.setText (text, false);
            screen().textEditorTextChanged (screen().nameEditor);
        }

        void xok (const juce::String& text)
        {
            screen().nameEditor.setText (text, false);
            dialog->buttonClicked (&dialog->okButton);
        }

        XZuvovaz3rdPartyControlConfigDialog* dialog = nullptr;
        XRecordingListener listener;
    };
}

TEST_F (XControlNameDialogTest, ForbiddenCharactersAndLongNamesPutTheLoadedNameBack)
{
    XFakeDevice device;
    XNamedDial named (device);
    dialog->XsetupDialog (&named.dial);
    xok ("Level");
    ASSERT_EQ (listener.heard, (std::vector<std::pair<int, int>> { { 2, 1 } }));

    dialog->XsetupDialog (&named.dial);
    EXPECT_EQ (screen().loadedName, "Level") << "the name comes back from the module's list";

    const struct { juce::String typed; const char* message; } cases[] = {
        { "Lev el", "Name not valid. Cannot contain invalid char :  " },
        { "Lev=el", "Name not valid. Cannot contain invalid char : =" },
        { "\"Level\"", "Name not valid. Cannot contain invalid char : \"" },
        { juce::String::repeatedString ("a", 33), "3rd party control string name can only be max 32 characters long. Please re-enter a shorter name." },
    };

    for (const auto& c : cases)
    {
        boxes.shown.clear();
        xtype ("Levels");   // a valid keystroke first: the reset goes to the loaded name, not to this
        xtype (c.typed);
        EXPECT_EQ (boxes.shown, juce::StringArray (c.message)) << c.typed;
        EXPECT_EQ (screen().nameEditor.getText(), "Level") << c.typed;
    }
}

TEST_F (XControlNameDialogTest, ReturnChecksTheNameOnTheControlsOwnDevice)
{
    XFakeDevice first, second;
    first.names.add ("Taken");
    XNamedDial onFirst (first), onSecond (second);

    dialog->XsetupDialog (&onFirst.dial);
    screen().nameEditor.setText ("TAKEN", false);
    screen().textEditorReturnKeyPressed (screen().nameEditor);
    EXPECT_EQ (boxes.shown, juce::StringArray ("Name already used. Please select a different name."));
    EXPECT_TRUE (screen().nameEditor.isEmpty());
    EXPECT_TRUE (listener.heard.empty());

    dialog->XsetupDialog (&onSecond.dial);
    screen().nameEditor.setText ("Taken", false);
    screen().textEditorReturnKeyPressed (screen().nameEditor);
    EXPECT_EQ (second.names, juce::StringArray ("Taken")) << "another device may use the name";
    EXPECT_EQ (listener.heard, (std::vector<std::pair<int, int>> { { 2, 1 } }));
}

TEST_F (XControlNameDialogTest, OkCreatesChangesAndRemovesWithinTheDevicesLimit)
{
    XFakeDevice device;
    XNamedDial named (device);

    dialog->XsetupDialog (&named.dial);
    xok ("");
    EXPECT_TRUE (listener.heard.empty()) << "empty on a control without a name: the dialog stays open";

    xok ("A");
    xok ("A");   // loaded name is now "A": unchanged stays open
    EXPECT_EQ (listener.heard.size(), 1u);
    xok ("B");
    EXPECT_EQ (device.names, juce::StringArray ("B"));
    xok ("");
    EXPECT_TRUE (device.names.isEmpty()) << "emptying the name removes it";
    EXPECT_EQ (listener.heard.size(), 3u);

    // The limit: 100 names on the processors of DSP type 0, 1000 on the others.
    const struct { QueltaDSPType type; int count; const char* message; } cases[] = {
        { QueltaDSPTypeVirentol, 100, "Cannot add 3rd Party Control Objects.\n\nThe number of 3rd Party Control for this device has reached its maximum of : 100" },
        { QueltaDSPTypeVirentol, 99, nullptr },
        { QueltaDSPTypeDevozi, 100, nullptr },
        { QueltaDSPTypeDevozi, 1000, "Cannot add 3rd Party Control Objects.\n\nThe number of 3rd Party Control for this device has reached its maximum of : 1000" },
    };

    for (const auto& c : cases)
    {
        XFakeDevice full;
        full.count = c.count;
        XNamedDial limited (full, c.type);
        boxes.shown.clear();
        dialog->XsetupDialog (&limited.dial);
        xok ("New");
        EXPECT_EQ (boxes.shown, c.message != nullptr ? juce::StringArray (c.message) : juce::StringArray()) << c.count;
        EXPECT_EQ (full.names.contains ("New"), c.message == nullptr) << c.count;
    }

    XFakeDevice refusing;
    refusing.refuseSet = true;
    XNamedDial refused (refusing);
    boxes.shown.clear();
    dialog->XsetupDialog (&refused.dial);
    xok ("New");
    EXPECT_EQ (boxes.shown, juce::StringArray ("Error setting 3rd Party Control Config Name. Please retry."));
    EXPECT_TRUE (screen().nameEditor.isEmpty());
}

TEST_F (XControlNameDialogTest, DetailsShowWhatTheControlOffers)
{
    XControlDialComponent loose;   // no module, no definition
    dialog->XsetupDialog (&loose);
    EXPECT_EQ (screen().detailEditors[0].getText(), "None");
    EXPECT_EQ (screen().detailEditors[1].getText(), "Read Only");
    EXPECT_EQ (screen().detailEditors[6].getText(), "Yes");
    EXPECT_EQ (screen().getHeight(), 325);
    EXPECT_FALSE (screen().detailEditors[2].isEnabled());

    XControlDialComponent thirdParty;
    thirdParty.controlType = 2;
    dialog->XsetupDialog (&thirdParty);
    xok ("X");   // a control that is not bound to the maker's own parameter cannot be named
    EXPECT_EQ (boxes.shown, juce::StringArray ("Error setting 3rd Party Control Config Name. Please retry."));
}

//==============================================================================
TEST_F (X3rdPartyBindingDialogsTest, NativeStringGroupsFollowThePeriodicBroadcastFlag)
{
    auto* dialog = XZuvovazNativeControlStringDialog::XgetInstance();
    auto& screen = *XZuvovazNativeControlStringDialog::C_nativeScreen;
    XControlDialComponent periodic, ordinary;
    periodic.periodicBroadcast = true;

    dialog->XsetupDialog (&periodic);
    EXPECT_FALSE (screen.showWrite);
    EXPECT_TRUE (screen.showRead);
    EXPECT_EQ (screen.readTop, 90);
    EXPECT_EQ (screen.getHeight(), 180);
    EXPECT_EQ (screen.getIndexOfChildComponent (&screen.writeBox), -1);

    dialog->XsetupDialog (&ordinary);
    EXPECT_EQ (screen.writeTop, 90);
    EXPECT_EQ (screen.readTop, 180);
    EXPECT_EQ (screen.getHeight(), 270);
    EXPECT_TRUE (screen.writeBox.getText().isEmpty()) << "no proxy: empty boxes";
    EXPECT_FALSE (screen.writeBox.isEnabled());

    dialog->XsetupDialog (nullptr);
    EXPECT_FALSE (screen.showWrite || screen.showRead);
    EXPECT_EQ (screen.getHeight(), 90);
}

//==============================================================================
namespace
{
    /** A user protocol with key fields of types 1, 4, 12 and 0 and four messages. */
    juce::String xprotocolXml()
    {
        return "<DEFINITION REMOTE_PORT=\"5000\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\" STOP_BYTES=\"0d\">"
               "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"1\" NAME=\"Address\" DEFAULT=\"01 02\"/>"
               "<KEY_PARAM_ID ID=\"1\" PARAM_ID_D_TYPE=\"4\" NAME=\"Zone\" DEFAULT=\"7\"/>"
               "<KEY_PARAM_ID ID=\"2\" PARAM_ID_D_TYPE=\"0\" NAME=\"Spare\" DEFAULT=\"\"/>"
               "<KEY_PARAM_ID ID=\"3\" PARAM_ID_D_TYPE=\"12\" NAME=\"Tag\" DEFAULT=\"main\"/>"
               "<MSG ID=\"1\" DESC=\"Set level\"/><MSG ID=\"2\" DESC=\"Level set\"/>"
               "<MSG ID=\"3\" DESC=\"Get level\"/><MSG ID=\"4\" DESC=\"Level is\"/>"
               "</DEFINITION>";
    }

    juce::uint32 C_nextProtocolID = 2997000;   // the library keeps the first of an ID: one per test

    class XGenericControlDialogTest : public X3rdPartyBindingDialogsTest
    {
    protected:
        void SetUp() override
        {
            X3rdPartyBindingDialogsTest::SetUp();

            if (XGenericProtocolDefinitionLibrary::XgetInstalled() == nullptr)
                XGenericProtocolDefinitionLibrary::XinstallInCatalogue();

            auto made = std::make_unique<XGenericProtocolDefinition>();
            made->definitionID = protocolID = ++C_nextProtocolID;
            made->name = "Keys " + juce::String (protocolID);
            auto element = juce::parseXML (xprotocolXml());
            made->protocolDescription.XloadXML (element.get());
            // Into the protocol library itself: the dialog offers what that library holds.
            ASSERT_TRUE (XGenericProtocolDefinitionLibrary::XgetInstalled()->xaddDefinition (made.get()));
            made.release();

            dialog = XZuvovazGenericControlDialog::XgetInstance();
            dialog->resultListeners.add (&listener);
            dial.controlType = 3;
            dial.dspParameters.add (new XDSPGenericParameterID());
        }

        XDSPGenericParameterID& identity()   { return *dynamic_cast<XDSPGenericParameterID*> (dial.dspParameters.getFirst()); }
        static XZuvovazGenericControlScreen& screen()   { return *XZuvovazGenericControlDialog::C_genericScreen; }

        static void xchoose (juce::ComboBox& box, int id)
        {
            box.setSelectedId (id, juce::dontSendNotification);
            screen().comboBoxChanged (&box);
        }

        static void xenter (juce::TextEditor& editor, const juce::String& text)
        {
            editor.setText (text, false);
            screen().textEditorReturnKeyPressed (editor);
        }

        juce::uint32 protocolID = 0;
        XZuvovazGenericControlDialog* dialog = nullptr;
        XRecordingListener listener;
        XControlDialComponent dial;
    };
}

TEST_F (XGenericControlDialogTest, WithoutAProtocolOnlyNoneIsOfferedAndNoRowsShow)
{
    dialog->XsetupDialog (&dial, &identity());
    EXPECT_EQ (screen().protocolBox.getSelectedId(), 1);
    EXPECT_EQ (screen().protocolBox.getText(), "None");
    EXPECT_EQ (screen().writeMessageBox.getNumItems(), 1);
    EXPECT_EQ (screen().writeMessageBox.getItemText (0), "None");
    EXPECT_EQ (screen().XgetNumKeyRows(), 0);
    EXPECT_EQ (screen().getHeight(), 360);
}

TEST_F (XGenericControlDialogTest, ChoosingAProtocolGivesItsKeyRowsWithDefaultsAndItsMessages)
{
    dialog->XsetupDialog (&dial, &identity());
    xchoose (screen().protocolBox, (int) protocolID);

    ASSERT_EQ (screen().XgetNumKeyRows(), 4);
    EXPECT_EQ (screen().getHeight(), 460);
    EXPECT_EQ (screen().valueEditors[0]->getY(), 350);
    EXPECT_EQ (screen().valueEditors[1]->getY(), 375);
    EXPECT_EQ (screen().valueEditors[2]->getY(), 400);
    EXPECT_EQ (screen().typeLabels[1]->getText(), "Unsigned 32 bit Integer");
    EXPECT_EQ (screen().nameLabels[3]->getText(), "Tag :");
    EXPECT_EQ (screen().XgetWorkingCopy().XgetNumOfKeyAttr(), 3) << "the type 0 field gets no attribute";

    // Each row shows its own description's attribute: the row after the type 0 one shows the text.
    EXPECT_EQ (screen().valueEditors[0]->getText(), "01 02");
    EXPECT_EQ (screen().valueEditors[1]->getText(), "7");
    EXPECT_EQ (screen().valueEditors[2]->getText(), "");
    EXPECT_EQ (screen().valueEditors[3]->getText(), "main");

    EXPECT_EQ (screen().writeMessageBox.getNumItems(), 4) << "after a change: the messages only, no None";
    xchoose (screen().readMessageBox, 3);
    EXPECT_EQ (screen().XgetWorkingCopy().readMessageID, 3u);

    xenter (*screen().valueEditors[3], "zone two");
    EXPECT_EQ (screen().XgetWorkingCopy().XgetKeyAttrValueText (2), "zone two");
    xenter (*screen().valueEditors[2], "99");
    EXPECT_EQ (screen().valueEditors[2]->getText(), "") << "the type 0 row takes no value";

    xchoose (screen().protocolBox, 1);
    EXPECT_EQ (screen().XgetNumKeyRows(), 0);
    EXPECT_EQ (screen().writeMessageBox.getItemText (0), "Unknown");
    EXPECT_EQ (screen().XgetWorkingCopy().readMessageID, 3u) << "message IDs stay through a protocol change";
    EXPECT_TRUE (identity().protocolID == 0) << "the control's identity is untouched until Ok";
}

TEST_F (XGenericControlDialogTest, KeyValuesAreReadByTheirType)
{
    XDSPGenericParameterID keys;
    keys.XaddKeyAttr ((const juce::uint8*) "\x01\xab\x00", 3);
    keys.XaddKeyAttr ((juce::int8) 0);
    keys.XaddKeyAttr ((juce::uint8) 0);
    keys.XaddKeyAttr (false);
    keys.XaddKeyAttr (0.0);
    keys.XaddKeyAttr (0.0f);
    EXPECT_EQ (XDialogRules::XkeyAttrText (keys, 0, 1), "01 ab 00");

    const struct { int index; int type; const char* typed; const char* shown; } cases[] = {
        { 0, 1, "01  ab", "01 00 ab" },     // the empty piece between the blanks is a zero byte
        { 0, 1, " ", "00 00" },
        { 0, 1, "1 0x1F 1ff", "01 1f ff" },
        { 1, 6, "200", "-56" },
        { 2, 2, "-1", "255" },
        { 3, 11, "7", "1" },
        { 4, 10, "2.5e3", "2500" },
        { 5, 13, "0.1", "0.1" },
        { 4, 12, "text", "2500" },          // another type: not written
    };

    for (const auto& c : cases)
    {
        XDialogRules::XstoreKeyAttrText (keys, c.index, c.type, c.typed);
        EXPECT_EQ (XDialogRules::XkeyAttrText (keys, c.index, keys.XgetKeyAttrType (c.index)), c.shown) << c.typed;
    }

    EXPECT_EQ (XDialogRules::XkeyAttrIndexOfRow ({ 1, 0, 99, 12, 4 }, 3), 1);
    EXPECT_EQ (XDialogRules::XkeyAttrIndexOfRow ({ 1, 0, 99, 12, 4 }, 4), 2);
    EXPECT_EQ (XDialogRules::XkeyAttrIndexOfRow ({ 1, 0, 99, 12, 4 }, 2), -1);
}

TEST_F (XGenericControlDialogTest, AddressAndRangeFieldsWarnAndOkFillsTheUnsetRange)
{
    identity().deviceIP = "10.77.0.31";
    identity().dspMax = 50;
    identity().displayDecimals = 7;   // from a file: shown as text, nothing stored for it
    dialog->XsetupDialog (&dial, &identity());
    EXPECT_EQ (screen().decimalsBox.getSelectedId(), 0);
    EXPECT_EQ (screen().decimalsBox.getText(), "7");

    for (auto* bad : { "0.0.0.0", "256.1.1.1", "1.2.3" })
        xenter (screen().ipEditor, bad);

    xenter (screen().ipEditor, "");
    EXPECT_EQ (boxes.shown, juce::StringArray ({ "Invalid IP address format. Please retry.", "Invalid IP address format. Please retry.",
                                                 "Invalid IP address format. Please retry." }));
    EXPECT_EQ (screen().ipEditor.getText(), "10.77.0.31");

    xenter (screen().maxEditor, "2.5");
    EXPECT_EQ (screen().XgetWorkingCopy().dspMax, 3);
    xenter (screen().minEditor, "3");
    EXPECT_EQ (screen().XgetWorkingCopy().dspMin, 3) << "a minimum equal to the maximum is accepted";

    dialog->buttonClicked (&dialog->cancelButton);
    EXPECT_EQ (identity().dspMax, 50);
    EXPECT_EQ (identity().displayDecimals, 7);

    dialog->XsetupDialog (&dial, &identity());
    xenter (screen().maxEditor, "2.5");
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (identity().dspMax, 3);
    EXPECT_EQ (dial.uiMax, 3);
    EXPECT_EQ (dial.uiMin, 0);
    EXPECT_EQ (dial.uiStep, 1);
    EXPECT_TRUE (dial.modified);
    EXPECT_EQ (listener.heard, (std::vector<std::pair<int, int>> { { -1, 1 }, { -1, 0 } }));
}

TEST_F (XGenericControlDialogTest, EveryFieldStaysInsideItsGroupAndEveryCaptionReadsWhole)
{
    // Measured with the program's own look and feel, at the size the dialog opens with and wider.
    XLookAndFeel lnf (XLookAndFeel::XgetInstalledTypefaces());
    juce::LookAndFeel::setDefaultLookAndFeel (&lnf);
    dialog->sendLookAndFeelChange();

    dialog->XsetupDialog (&dial, &identity());
    xchoose (screen().protocolBox, (int) protocolID);
    ASSERT_EQ (screen().XgetNumKeyRows(), 4);

    auto room = [] (juce::Label& label)
    {
        return (float) label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();
    };
    auto widthOf = [] (juce::Label& label, const juce::String& text)
    {
        return label.getLookAndFeel().getLabelFont (label).getStringWidthFloat (text);
    };

    for (const int dialogWidth : { 845, 1100 })
    {
        SCOPED_TRACE (dialogWidth);
        dialog->setSize (dialogWidth, 610);
        dialog->resized();
        const int w = screen().getWidth();
        const int keysTop = XZuvovazGenericControlScreen::C_groupTops[3];
        const int keysBottom = keysTop + 25 * screen().XgetNumKeyRows() + 30;

        // The group frames run from x 50 to 50 before the right edge.
        for (auto* child : screen().getChildren())
            if (child->isVisible())
            {
                EXPECT_GE (child->getX(), 50) << child->getBounds().toString();
                EXPECT_LE (child->getRight(), w - 50) << child->getBounds().toString() << " leaves its group";

                for (auto* other : screen().getChildren())
                    if (child < other && other->isVisible())
                        EXPECT_FALSE (child->getBounds().intersects (other->getBounds()))
                            << child->getBounds().toString() << " overlaps " << other->getBounds().toString();
            }

        for (int row = 0; row < screen().XgetNumKeyRows(); ++row)
            for (juce::Component* part : { (juce::Component*) screen().nameLabels[row], (juce::Component*) screen().typeLabels[row],
                                           (juce::Component*) screen().valueEditors[row] })
            {
                EXPECT_GT (part->getY(), keysTop) << "row " << row;
                EXPECT_LT (part->getBottom(), keysBottom) << "row " << row;
            }

        for (auto* label : { &screen().ipLabel, &screen().maxLabel, &screen().minLabel, &screen().decimalsLabel,
                             &screen().protocolLabel, &screen().writeMessageLabel, &screen().writeReplyLabel,
                             &screen().readMessageLabel, &screen().readReplyLabel })
            EXPECT_LE (widthOf (*label, label->getText()), room (*label)) << "caption \"" << label->getText() << "\" is cut";

        for (auto* name : screen().nameLabels)
            EXPECT_LE (widthOf (*name, name->getText()), room (*name)) << "caption \"" << name->getText() << "\" is cut";

        // Every type a key field can have reads whole in the type column.
        for (const auto* typeName : XDeviceGenericParameterID::C_paramTypeName)
            EXPECT_LE (widthOf (*screen().typeLabels[0], typeName), room (*screen().typeLabels[0])) << "type \"" << typeName << "\" is cut";
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    dialog->sendLookAndFeelChange();
}

TEST_F (XGenericControlDialogTest, TheBindingDialogsDrawForPeopleToLookAt)
{
    auto save = [] (juce::Component& c, const char* name)
    {
        juce::FileOutputStream out (HVTest::XgetArtefactFolder().getChildFile (name));

        if (out.openedOk())
        {
            out.setPosition (0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream (c.createComponentSnapshot (c.getLocalBounds()), out);
        }
    };

    identity().deviceIP = "10.77.0.31";
    dialog->XsetupDialog (&dial, &identity());
    xchoose (screen().protocolBox, (int) protocolID);
    dialog->setSize (845, 610);
    dialog->resized();
    save (*dialog, "generic-control.png");
    EXPECT_EQ (screen().getHeight(), 460);

    XFakeDevice device;
    XNamedDial named (device);
    auto* names = XZuvovaz3rdPartyControlConfigDialog::XgetInstance();
    names->XsetupDialog (&named.dial);
    XZuvovaz3rdPartyControlConfigDialog::C_3rdPartyScreen->nameEditor.setText ("Main_Level", false);
    names->resized();
    save (*names, "3rdparty-name.png");

    auto* native = XZuvovazNativeControlStringDialog::XgetInstance();
    native->XsetupDialog (&named.dial);
    native->resized();
    save (*native, "native-string.png");
    EXPECT_EQ (XZuvovazNativeControlStringDialog::C_nativeScreen->getHeight(), 270);
}

//==============================================================================
TEST (XGUIBuilderMessageField, TypeNameTablesInTheirOrder)
{
    const juce::StringArray values (XGUIBuilderMessageField::C_valueDataTypeName, XGUIBuilderMessageField::C_numValueDataTypes);
    EXPECT_EQ (values.size(), 20);
    EXPECT_EQ (values[0], "Binary Data");
    EXPECT_EQ (values[13], "boolean (On/off)");
    EXPECT_EQ (values[19], "ASCII (int32)");
    EXPECT_EQ (XGUIBuilderMessageField::C_checksumDataTypeName[0], "CheckSum");
    EXPECT_EQ (XGUIBuilderMessageField::C_hardcodeDataTypeName[1], "ASCII");
    EXPECT_EQ (XGUIBuilderMessageField::C_numChecksumDataTypes + XGUIBuilderMessageField::C_numHardcodeDataTypes, 3);
}
