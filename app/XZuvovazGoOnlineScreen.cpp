#include "app/XZuvovazGoOnlineScreen.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"

namespace
{
    constexpr int C_titleLiteral = 287;
    constexpr int C_skipDanteLabel = 850;
    constexpr int C_onLabel = 25;
    constexpr int C_offLabel = 26;
    constexpr int C_unknownLabel = 60;
    constexpr int C_danteHintLiteral = 410;

    struct XColumn { int labelID, x, width; };
    const XColumn C_columns[] = { { 730, 50, 150 }, { 731, 200, 150 }, { 726, 350, 70 }, { 727, 420, 100 }, { 728, 520, 330 } };

    void xstyle (juce::Label& label, float size, juce::Colour colour, juce::Justification justification)
    {
        label.setFont (juce::Font (size));
        label.setColour (juce::Label::textColourId, colour);
        label.setJustificationType (justification);
    }
}

juce::Colour XZuvovazGoOnlineScreen::XgetColour (XGoOnlineTextColour colour)
{
    switch (colour)
    {
        case XGoOnlineTextColour::darkGrey: return juce::Colours::darkgrey;
        case XGoOnlineTextColour::grey:     return juce::Colours::grey;
        case XGoOnlineTextColour::green:    return juce::Colours::green;
        case XGoOnlineTextColour::red:      return juce::Colours::red;
    }

    return juce::Colours::black;
}

XZuvovazGoOnlineScreen::XZuvovazGoOnlineScreen()
{
    const float size = XLookAndFeel::C_fontSizeTitle;

    title.setText (XLiteral::XgetText (C_titleLiteral), juce::dontSendNotification);
    xstyle (title, size, juce::Colours::black, juce::Justification::centred);
    danteHint.setText (XLiteral::XgetText (C_danteHintLiteral), juce::dontSendNotification);
    xstyle (danteHint, size, juce::Colours::grey, juce::Justification::centred);
    skipDanteLabel.setText (XLabelText::XgetText (C_skipDanteLabel), juce::dontSendNotification);
    xstyle (skipDanteLabel, size, juce::Colours::red, juce::Justification::centredRight);
    xstyle (backupLine, size, juce::Colours::grey, juce::Justification::centredLeft);
    skipDanteToggle.addListener (this);

    for (auto* label : { &title, &danteHint, &skipDanteLabel, &backupLine })
        addAndMakeVisible (label);

    addAndMakeVisible (skipDanteToggle);

    for (auto& column : C_columns)
    {
        auto* header = headers.add (new juce::Label());
        header->setText (XLabelText::XgetText (column.labelID), juce::dontSendNotification);
        xstyle (*header, size, juce::Colours::black, juce::Justification::centredLeft);
        header->setColour (juce::Label::backgroundColourId, juce::Colours::lightgrey);
        header->setBounds (column.x, 155, column.width, 2 * (int) size + 8);
        addAndMakeVisible (header);
    }

    setBounds (XGoOnlineRows::XscreenBounds (0));
}

XZuvovazGoOnlineScreen::~XZuvovazGoOnlineScreen()
{
    // A choice changed before "Cancel" is kept at the end, as long as nobody set the setting
    // otherwise since (a later choice in the preferences wins over a cancelled one).
    if (choiceHeld && XSystemSetting::C_Singleton.SKIP_DANTE == settingAtPreparation)
        XstoreSkipDante();

    xclearList();
}

void XZuvovazGoOnlineScreen::resized()
{
    // Three lines of the larger fonts (CJK) fit above the Dante hint.
    title.setBounds (0, 8, 850, 62);
    danteHint.setBounds (0, 75, 850, 20);
    skipDanteLabel.setBounds (200, 100, 400, 20);
    skipDanteToggle.setBounds (605, 100, 30, 20);
    backupLine.setBounds (50, 130, 800, 20);
}

void XZuvovazGoOnlineScreen::xclearList()
{
    for (auto* list : { &nameLabels, &deviceLabels, &remarks })
    {
        for (auto* label : *list)
            removeChildComponent (label);

        list->clear();
    }

    for (auto* toggle : toggles)
        removeChildComponent (toggle);

    toggles.clear();
}

juce::String XZuvovazGoOnlineScreen::XprepareScreen (const XGoOnlineDeviceList& deviceList)
{
    devices = deviceList;
    initialLoadDesign = deviceList.loadDesign;
    choiceHeld = true;
    settingAtPreparation = XSystemSetting::C_Singleton.SKIP_DANTE;
    xclearList();

    juce::String problems;
    juce::String backupText = devices.backupMessage;
    const float size = XLookAndFeel::C_fontSizeLarge;

    for (int i = 0; i < devices.size(); ++i)
    {
        const int y = XGoOnlineRows::XrowY (i);
        auto* name = nameLabels.add (new juce::Label());
        xstyle (*name, size, juce::Colours::darkgrey, juce::Justification::centredLeft);
        name->setBounds (50, y, 150, 20);

        auto* device = deviceLabels.add (new juce::Label());
        xstyle (*device, size, juce::Colours::darkgrey, juce::Justification::centredLeft);
        device->setBounds (200, y, 150, 20);

        auto* toggle = toggles.add (new juce::ToggleButton());
        toggle->setBounds (430, y, 100, 20);
        toggle->addListener (this);

        auto* remark = remarks.add (new juce::Label());
        xstyle (*remark, size, juce::Colours::green, juce::Justification::centredLeft);
        remark->setBounds (520, y, 330, 20);

        for (juce::Component* c : { (juce::Component*) name, (juce::Component*) device, (juce::Component*) toggle, (juce::Component*) remark })
            addAndMakeVisible (c);

        xapplyRow (i);

        const auto row = XGoOnlineRows::XbuildRow (devices, i);
        XLogger::Xlog (XLogLevelInfo, "XZuvovazGoOnlineScreen: row " + juce::String (i) + " " + row.name.quoted() + " kind "
                                          + juce::String ((int) devices.loadKinds[i]) + (row.toggleOn ? " ticked" : " not ticked")
                                          + ": " + row.actionText);

        if (row.unloadable)
            problems << XGoOnlineRows::XproblemLine (devices, i);

        if (row.savesBackup)
            backupText = XGoOnlineRows::XsavingBackupText (devices, i);
    }

    skipDanteToggle.setToggleState (devices.skipDante, juce::dontSendNotification);
    xshowBackupStatus (backupText);
    auto bounds = XGoOnlineRows::XscreenBounds (devices.size());

    for (auto* remark : remarks)
        bounds.setWidth (juce::jmax (bounds.getWidth(), remark->getRight()));

    setBounds (bounds);
    return problems;
}

void XZuvovazGoOnlineScreen::xapplyRow (int i)
{
    const auto row = XGoOnlineRows::XbuildRow (devices, i);

    nameLabels[i]->setText (row.name, juce::dontSendNotification);
    deviceLabels[i]->setText (row.deviceText, juce::dontSendNotification);
    deviceLabels[i]->setColour (juce::Label::textColourId, row.deviceMapped ? juce::Colours::darkgrey : juce::Colours::red);

    toggles[i]->setToggleState (row.toggleOn, juce::dontSendNotification);
    toggles[i]->setEnabled (row.toggleShown);
    toggles[i]->setVisible (row.toggleShown);

    remarks[i]->setText (row.actionText, juce::dontSendNotification);
    // At least 330 wide, longer texts reaching further right, the screen widening with them.
    remarks[i]->setSize (XLookAndFeel::XtextLabelWidth (*remarks[i], 330), 20);

    if (remarks[i]->getRight() > getWidth())
        setSize (remarks[i]->getRight(), getHeight());
    remarks[i]->setColour (juce::Label::textColourId, XgetColour (row.actionColour));
    remarks[i]->setVisible (row.actionVisible);
}

void XZuvovazGoOnlineScreen::xshowBackupStatus (const juce::String& startText)
{
    const auto status = XGoOnlineRows::XbackupStatus (devices, startText);
    backupLine.setText (status.text, juce::dontSendNotification);
    backupLine.setColour (juce::Label::textColourId, status.grey ? juce::Colours::grey : juce::Colours::red);
}

void XZuvovazGoOnlineScreen::buttonClicked (juce::Button* button)
{
    if (button == &skipDanteToggle)
    {
        devices.skipDante = skipDanteToggle.getToggleState();
        return;
    }

    const int i = toggles.indexOf (static_cast<juce::ToggleButton*> (button));

    if (i < 0)
        return;

    XGoOnlineRows::XapplyToggle (devices, initialLoadDesign, i, toggles[i]->getToggleState());
    xapplyRow (i);

    const auto row = XGoOnlineRows::XbuildRow (devices, i);
    xshowBackupStatus (row.savesBackup ? XGoOnlineRows::XsavingBackupText (devices, i) : devices.backupMessage);
}

void XZuvovazGoOnlineScreen::XstoreSkipDante()
{
    choiceHeld = false;

    if (devices.skipDante == XSystemSetting::C_Singleton.SKIP_DANTE)
        return;

    XSystemSetting::C_Singleton.SKIP_DANTE = devices.skipDante;
    XSystemSetting::XsaveSystemXML();
}

void XZuvovazGoOnlineScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    g.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));

    for (int i = 0; i < devices.size(); ++i)
    {
        const int y = XGoOnlineRows::XrowY (i) + 2;

        if (devices.loadKinds[i] == QueltaDSPNetlistModifiedTypeControlIP)
        {
            g.setColour (juce::Colours::black);
            g.drawText (XLabelText::XgetText (C_unknownLabel), 355, y, 70, 20, juce::Justification::centredLeft);
        }
        else
        {
            const bool on = devices.online[i];
            g.setColour (on ? juce::Colours::green : juce::Colours::red);
            g.drawText (XLabelText::XgetText (on ? C_onLabel : C_offLabel), 362, y, 26, 13, juce::Justification::centred);
        }
    }
}
