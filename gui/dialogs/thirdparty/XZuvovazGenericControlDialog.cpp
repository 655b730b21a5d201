#include "gui/dialogs/thirdparty/XZuvovazGenericControlDialog.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogRules.h"
#include "gui/dialogs/XDialogScreenStyle.h"
#include "gui/dialogs/thirdparty/X3rdPartyRules.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"

using namespace XDialogScreenStyle;

namespace
{
    constexpr int C_invalidIPMessage = 53;
    constexpr int C_noneItem = 1;
    constexpr int C_noMessageItem = -1;
    constexpr int C_numTypeNames = 14;

    XGenericProtocolDefinition* xprotocol (juce::uint32 protocolID)
    {
        return protocolID != 0 ? dynamic_cast<XGenericProtocolDefinition*> (XDefinitionLibraryManager::XgetDefinition (protocolID))
                               : nullptr;
    }
}

//==============================================================================
XZuvovazGenericControlScreen::XZuvovazGenericControlScreen()
    : workingCopy (std::make_unique<XDSPGenericParameterID>())
{
    struct Caption { juce::Label* label; juce::String text; };
    const Caption captions[] = {
        { &ipLabel, XLabelText::XgetText (429) },        { &maxLabel, "Control Value Max" },
        { &minLabel, "Control Value Min" },              { &decimalsLabel, "Num of decimal" },
        { &protocolLabel, XLabelText::XgetText (431) },  { &writeMessageLabel, XLabelText::XgetText (630) },
        { &writeReplyLabel, XLabelText::XgetText (631) }, { &readMessageLabel, XLabelText::XgetText (632) },
        { &readReplyLabel, XLabelText::XgetText (633) },
    };

    for (const auto& c : captions)
    {
        c.label->setText (c.text, juce::dontSendNotification);
        XstyleCaption (*c.label);
        addAndMakeVisible (c.label);
    }

    for (auto* editor : { &ipEditor, &maxEditor, &minEditor })
    {
        XstyleEditor (*editor);
        editor->addListener (this);
        addAndMakeVisible (editor);
    }

    for (auto* box : { &decimalsBox, &protocolBox, &writeMessageBox, &writeReplyBox, &readMessageBox, &readReplyBox })
    {
        XstyleComboBox (*box);
        box->addListener (this);
        addAndMakeVisible (box);
    }

    for (int i = 0; i <= 3; ++i)
        decimalsBox.addItem (juce::String (i), i + 1);

    // The protocols the library holds now; protocols added later show after a restart.
    protocolBox.addItem (XLabelText::XgetText (453), C_noneItem);

    if (auto* library = XGenericProtocolDefinitionLibrary::XgetInstalled())
    {
        for (auto id : library->XgetDefinitionIDList())
        {
            auto* definition = library->XgetDefinition (id);

            if (definition == nullptr)
                XLogger::Xlog (XLogLevelError, "XObjectDeifnitionLibrary->XgetDefinitionDescriptionList: Detected Null definition in hashmap");

            if (id > (unsigned int) C_noneItem && id <= (unsigned int) std::numeric_limits<int>::max())
                protocolBox.addItem (definition != nullptr ? definition->name : juce::String(), (int) id);
        }
    }

    setSize (765, 370);
}

XZuvovazGenericControlScreen::~XZuvovazGenericControlScreen()
{
    parameterObject = nullptr;
    keyDescriptions = nullptr;
    xreconstructParamKeyFields();
}

void XZuvovazGenericControlScreen::XsetupScreen (XControlBaseComponent* control, XDSPGenericParameterID* identity)
{
    controlObject = control;
    parameterObject = identity;
    workingCopy = std::make_unique<XDSPGenericParameterID>();
    workingCopy->XcopyFromIDObject (identity);

    if (workingCopy->protocolID == 0)
    {
        protocolBox.setSelectedId (C_noneItem, juce::dontSendNotification);
        keyDescriptions = nullptr;
        xfillMessageLists (true, false);
    }
    else if (auto* protocol = xprotocol (workingCopy->protocolID))
    {
        keyDescriptions = &protocol->protocolDescription.keyParamIDs;
        xfillMessageLists (true, false);
    }
    else
    {
        // The protocol is no longer in the library: nothing to choose from and no key rows.
        keyDescriptions = nullptr;
        xfillMessageLists (false, false);
    }

    xreconstructParamKeyFields();
    xreconstructComboBox();
    xreloadValueToScreen();
    xsetHeightForRows();
}

void XZuvovazGenericControlScreen::xsetHeightForRows()
{
    setSize (getWidth(), X3rdPartyRules::XgenericScreenHeight (valueEditors.size()));
    resized();
    repaint();
}

void XZuvovazGenericControlScreen::xfillMessageLists (bool withNone, bool unknownOnly)
{
    juce::Array<int> ids;
    juce::StringArray names;

    if (auto* protocol = xprotocol (workingCopy->protocolID); protocol != nullptr && ! unknownOnly)
        protocol->XgetMessageDescriptionList (ids, names);

    for (auto* box : { &writeMessageBox, &writeReplyBox, &readMessageBox, &readReplyBox })
    {
        box->clear (juce::dontSendNotification);

        if (unknownOnly)
        {
            box->addItem (XLabelText::XgetText (60), C_noMessageItem);
            continue;
        }

        if (withNone || workingCopy->protocolID == 0)
            box->addItem (XLabelText::XgetText (453), C_noMessageItem);

        // Item IDs must not be 0 and -1 stands for none: a message numbered so cannot be offered.
        for (int i = 0; i < ids.size() && workingCopy->protocolID != 0; ++i)
            if (ids[i] > 0)
                box->addItem (names[i], ids[i]);
    }
}

int XZuvovazGenericControlScreen::xdescriptionType (int row) const
{
    if (keyDescriptions == nullptr || row < 0 || row >= keyDescriptions->size())
        return 0;

    const auto* description = keyDescriptions->getUnchecked (row);
    return description != nullptr ? description->dataType : 0;
}

juce::Array<int> XZuvovazGenericControlScreen::xdescriptionTypes() const
{
    juce::Array<int> types;

    for (int row = 0; keyDescriptions != nullptr && row < keyDescriptions->size(); ++row)
        types.add (xdescriptionType (row));

    return types;
}

void XZuvovazGenericControlScreen::xreconstructParamKeyFields()
{
    const int count = keyDescriptions != nullptr ? keyDescriptions->size() : 0;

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
            auto* value = valueEditors.add (new juce::TextEditor());
            XstyleCaption (*name);
            XstyleCaption (*type);
            XstyleEditor (*value);
            value->addListener (this);
            addAndMakeVisible (name);
            addAndMakeVisible (type);
            addAndMakeVisible (value);
        }

        const auto* description = keyDescriptions->getUnchecked (i);
        const int type = xdescriptionType (i);
        nameLabels[i]->setText ((description != nullptr ? description->name : juce::String()) + " :", juce::dontSendNotification);
        typeLabels[i]->setText (type >= 0 && type < C_numTypeNames ? juce::String (XDeviceGenericParameterID::C_paramTypeName[type])
                                                                   : juce::String(),
                                juce::dontSendNotification);
    }

    resized();
}

void XZuvovazGenericControlScreen::xreconstructComboBox()
{
    const auto& w = *workingCopy;

    // Decimals outside 0 to 3 (possible in a file) show as their number with no entry chosen;
    // nothing is stored for them until the user picks an entry.
    if (const int item = X3rdPartyRules::XdecimalsItem (w.displayDecimals); item > 0)
        decimalsBox.setSelectedId (item, juce::dontSendNotification);
    else
        decimalsBox.setText (juce::String (w.displayDecimals), juce::dontSendNotification);

    protocolBox.setSelectedId (w.protocolID == 0 ? C_noneItem : (int) w.protocolID, juce::dontSendNotification);

    auto select = [] (juce::ComboBox& box, juce::uint32 id)
    {
        box.setSelectedId (id == 0 || id > (juce::uint32) std::numeric_limits<int>::max() ? C_noMessageItem : (int) id,
                           juce::dontSendNotification);
    };

    select (writeMessageBox, w.writeMessageID);
    select (writeReplyBox, w.writeReplyMessageID);
    select (readMessageBox, w.readMessageID);
    select (readReplyBox, w.readReplyMessageID);
}

void XZuvovazGenericControlScreen::xreloadValueToScreen()
{
    ipEditor.setText (workingCopy->deviceIP, false);
    maxEditor.setText (juce::String (workingCopy->dspMax), false);
    minEditor.setText (juce::String (workingCopy->dspMin), false);

    const auto types = xdescriptionTypes();

    for (int row = 0; row < valueEditors.size(); ++row)
        valueEditors[row]->setText (XDialogRules::XkeyAttrText (*workingCopy, XDialogRules::XkeyAttrIndexOfRow (types, row),
                                                                xdescriptionType (row)),
                                    false);
}

//==============================================================================
void XZuvovazGenericControlScreen::comboBoxChanged (juce::ComboBox* box)
{
    auto& w = *workingCopy;
    const int id = box != nullptr ? box->getSelectedId() : 0;

    if (box == &decimalsBox)
    {
        if (id >= 1 && id <= 4 && id != w.displayDecimals + 1)
            w.displayDecimals = id - 1;
    }
    else if (box == &protocolBox)
    {
        const juce::uint32 protocol = id == C_noneItem || id <= 0 ? 0u : (juce::uint32) id;

        if (protocol != w.protocolID)
        {
            w.protocolID = protocol;

            if (protocol == 0)
            {
                keyDescriptions = nullptr;
                xfillMessageLists (false, true);
            }
            else if (auto* definition = xprotocol (protocol))
            {
                definition->protocolDescription.XinitializeParameterIDData (&w);
                w.XregenerateProxyKey();
                w.XregenerateParamKey();
                keyDescriptions = &definition->protocolDescription.keyParamIDs;
                xfillMessageLists (false, false);
            }

            xreconstructParamKeyFields();
            xsetHeightForRows();
        }
    }
    else if (box == &writeMessageBox)  { w.writeMessageID = id <= 0 ? 0u : (juce::uint32) id; }
    else if (box == &writeReplyBox)    { w.writeReplyMessageID = id <= 0 ? 0u : (juce::uint32) id; }
    else if (box == &readMessageBox)   { w.readMessageID = id <= 0 ? 0u : (juce::uint32) id; }
    else if (box == &readReplyBox)     { w.readReplyMessageID = id <= 0 ? 0u : (juce::uint32) id; }

    xreconstructComboBox();
    xreloadValueToScreen();
}

void XZuvovazGenericControlScreen::textEditorReturnKeyPressed (juce::TextEditor& editor)   { xcommit (editor); }
void XZuvovazGenericControlScreen::textEditorFocusLost (juce::TextEditor& editor)          { xcommit (editor); }
void XZuvovazGenericControlScreen::textEditorEscapeKeyPressed (juce::TextEditor&)          { xreloadValueToScreen(); }

void XZuvovazGenericControlScreen::buttonClicked (juce::Button*)
{
    if (parameterObject != nullptr)
        xreloadValueToScreen();
}

void XZuvovazGenericControlScreen::xcommit (juce::TextEditor& editor)
{
    if (parameterObject == nullptr)
        return;

    auto& w = *workingCopy;
    const auto text = editor.getText();

    if (&editor == &ipEditor)
    {
        if (! XDialogRules::XacceptControlIP (text, w.deviceIP))
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_invalidIPMessage));
        else
            w.XregenerateProxyKey();
    }
    else if (&editor == &maxEditor || &editor == &minEditor)
    {
        const bool isMax = &editor == &maxEditor;
        const auto entry = X3rdPartyRules::XacceptLimit (text, isMax, 0, w.dspMax, w.dspMin);

        if (entry == X3rdPartyRules::XEntry::refused)
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (isMax ? 145 : 146));
        else if (entry == X3rdPartyRules::XEntry::stored)
            xreconstructComboBox();
    }
    else if (keyDescriptions != nullptr)
    {
        const auto row = valueEditors.indexOf (&editor);

        if (row >= 0)
        {
            const int index = XDialogRules::XkeyAttrIndexOfRow (xdescriptionTypes(), row);

            if (XDialogRules::XstoreKeyAttrText (w, index, xdescriptionType (row), text))
            {
                w.XregenerateProxyKey();
                w.XregenerateParamKey();
            }
        }
    }

    xreloadValueToScreen();
}

//==============================================================================
void XZuvovazGenericControlScreen::paint (juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    XdrawGroup (g, w, C_groupTops[0], 55, XLabelText::XgetText (634));
    XdrawGroup (g, w, C_groupTops[1], 80, XLabelText::XgetText (428));
    XdrawGroup (g, w, C_groupTops[2], 155, XLabelText::XgetText (635));
    XdrawGroup (g, w, C_groupTops[3], 25 * valueEditors.size() + 30, XLabelText::XgetText (636));
}

void XZuvovazGenericControlScreen::resized()
{
    // Captions in a 150-pixel column from x 60, fields from 215; everything ends at least 10
    // inside the group frames (x 50 to 50 before the right edge).
    const int w = getWidth();
    ipLabel.setBounds (60, 30, 150, 20);
    ipEditor.setBounds (215, 30, 200, 20);
    maxLabel.setBounds (60, 95, 150, 20);
    maxEditor.setBounds (215, 95, 200, 20);
    minLabel.setBounds (w / 2 + 5, 95, 150, 20);
    minEditor.setBounds (w / 2 + 160, 95, juce::jmin (200, w / 2 - 220), 20);
    decimalsLabel.setBounds (60, 120, 150, 20);
    decimalsBox.setBounds (215, 120, 200, 20);

    const std::pair<juce::Label*, juce::ComboBox*> rows[] = {
        { &protocolLabel, &protocolBox }, { &writeMessageLabel, &writeMessageBox }, { &writeReplyLabel, &writeReplyBox },
        { &readMessageLabel, &readMessageBox }, { &readReplyLabel, &readReplyBox },
    };

    for (int i = 0; i < 5; ++i)
    {
        rows[i].first->setBounds (60, 185 + 25 * i, 150, 20);
        rows[i].second->setBounds (215, 185 + 25 * i, 200, 20);
    }

    for (int i = 0; i < valueEditors.size(); ++i)
    {
        const int y = 350 + 25 * i;
        nameLabels[i]->setBounds (60, y, 150, 20);
        typeLabels[i]->setBounds (215, y, 160, 20);
        valueEditors[i]->setBounds (385, y, w - 445, 20);
    }
}

//==============================================================================
std::unique_ptr<XZuvovazGenericControlDialog> XZuvovazGenericControlDialog::C_Singleton;
XZuvovazGenericControlScreen* XZuvovazGenericControlDialog::C_genericScreen = nullptr;
XScrollWindow* XZuvovazGenericControlDialog::C_genericScroll = nullptr;

XZuvovazGenericControlDialog* XZuvovazGenericControlDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovazGenericControlDialog());

    return C_Singleton.get();
}

void XZuvovazGenericControlDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

XZuvovazGenericControlDialog::XZuvovazGenericControlDialog()
{
    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    cancelButton.setButtonText (XLabelText::XgetText (XMessageBox::C_cancelLabel));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    C_genericScreen = new XZuvovazGenericControlScreen();
    C_genericScroll = new XScrollWindow();
    C_genericScroll->setViewedComponent (C_genericScreen, false);
    addAndMakeVisible (C_genericScroll);
    setSize (845, 610);
}

XZuvovazGenericControlDialog::~XZuvovazGenericControlDialog()
{
    if (C_genericScroll != nullptr)
        C_genericScroll->setViewedComponent (nullptr, false);

    delete C_genericScreen;
    C_genericScreen = nullptr;
    delete C_genericScroll;
    C_genericScroll = nullptr;
}

void XZuvovazGenericControlDialog::XsetupDialog (XControlBaseComponent* control, XDSPGenericParameterID* identity)
{
    controlObject = control;
    parameterObject = identity;
    C_genericScreen->XsetupScreen (control, identity);
}

void XZuvovazGenericControlDialog::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
    {
        XendDialog (1);
        return;
    }

    if (button != &okButton)
        return;

    if (auto* editor = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
        editor != nullptr && C_genericScreen->isParentOf (editor))
        C_genericScreen->textEditorFocusLost (*editor);

    if (auto* identity = C_genericScreen->parameterObject)
    {
        identity->XcopyFromIDObject (&C_genericScreen->XgetWorkingCopy());
        identity->XregenerateProxyKey();
        identity->XregenerateParamKey();
    }

    auto* control = C_genericScreen->controlObject;

    if (control != nullptr && control->controlType == 3 && ! control->dspParameters.isEmpty())
        if (auto* generic = dynamic_cast<XDSPGenericParameterID*> (control->dspParameters.getFirst()))
            X3rdPartyRules::XfillUnsetRange (*control, generic->dspMax, generic->dspMin);

    XendDialog (0);
}

void XZuvovazGenericControlDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovazGenericControlDialog::resized()
{
    const auto w = getWidth(), h = getHeight();

    if (C_genericScroll != nullptr)
    {
        C_genericScroll->setBounds (2, 2, w - 4, h - 54);
        C_genericScreen->setSize (w < 849 ? 825 : w - 24, C_genericScreen->getHeight());
    }

    okButton.setBounds ((w - 4) / 2 - 110, h - 39, 70, 30);
    cancelButton.setBounds ((w - 4) / 2 + 40, h - 39, 70, 30);
}
