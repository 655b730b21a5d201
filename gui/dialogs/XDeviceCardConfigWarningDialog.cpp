#include "gui/dialogs/XDeviceCardConfigWarningDialog.h"

#include "foundation/XLogger.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogScreenStyle.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/devices/XDevoziDevice.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XDevoziPhysicalDevice.h"
#include "network/proxy/XDevoziDeviceProxy.h"

XDeviceCardConfigWarningDialog* XDeviceCardConfigWarningDialog::C_Singleton = nullptr;
XDeviceCardConfigWarningScreen* XDeviceCardConfigWarningDialog::C_warningScreen = nullptr;
XScrollWindow* XDeviceCardConfigWarningDialog::C_warningScroll = nullptr;

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }

    constexpr int C_noCard = 9999999;
    constexpr int C_emptySlotLabel = 676;
    const juce::Colour C_mismatchColour = juce::Colours::pink;
    constexpr int C_captionLeft = 75;
    constexpr int C_minimumCaptionWidth = 120;

    const XIOBoardDefinition* board (int definitionID)
    {
        if (definitionID <= 0 || definitionID == C_noCard)
            return nullptr;

        return dynamic_cast<const XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) definitionID));
    }

    int designedID (const XDeviceIOCard* card)
    {
        return card == nullptr || (int) card->objectID == C_noCard ? 0 : (int) card->objectID;
    }
}

//==============================================================================
// Screen

XDeviceCardConfigWarningScreen::~XDeviceCardConfigWarningScreen() = default;

XDevoziPhysicalDevice* XDeviceCardConfigWarningScreen::XgetPhysicalDevice() const noexcept
{
    return static_cast<XDevoziPhysicalDevice*> (physicalDevice.XgetDevice());
}

XDeviceCardConfigWarningScreen::XDeviceCardConfigWarningScreen()
{
    for (int i = 0; i < C_numSlots; ++i)
        for (auto* field : { &physicalFields[i], &designFields[i] })
            field->setFont (XLookAndFeel::C_fontSizeLarge);

    physicalDante.setFont (XLookAndFeel::C_fontSizeLarge);
    designDante.setFont (XLookAndFeel::C_fontSizeLarge);
    setSize (600, 45);
}

bool XDeviceCardConfigWarningScreen::XcardMatches (int reported, int designed)
{
    // The device reports an empty slot with the same marker the design uses for no card.
    if (reported == C_noCard)
        reported = 0;

    if (designed == C_noCard)
        designed = 0;

    if (reported == designed)
        return true;

    const auto* card = reported != 0 ? board (reported) : nullptr;
    return card != nullptr && card->affiliates.contains (designed);
}

void XDeviceCardConfigWarningScreen::xfillPair (juce::TextEditor& physical, juce::TextEditor& design, int reported,
                                                int designed, bool match, bool shown)
{
    const auto* reportedCard = board (reported);
    const auto* designedCard = board (designed);

    physical.setText (reportedCard != nullptr ? reportedCard->name : label (C_emptySlotLabel), false);
    design.setText (designedCard != nullptr ? designedCard->name : label (C_emptySlotLabel), false);

    for (auto* field : { &physical, &design })
    {
        field->setReadOnly (true);
        field->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        field->applyColourToAllText (juce::Colours::black);
        field->setColour (juce::TextEditor::backgroundColourId,
                          match ? XGUIConstant::C_dialogEditorDisabledBackgroundColour : C_mismatchColour);

        if (shown)
        {
            addAndMakeVisible (field);
        }
        else
        {
            removeChildComponent (field);
            field->setVisible (false);
        }
    }
}

void XDeviceCardConfigWarningScreen::XactivateScreen (XDevoziDevice* project, XDevoziPhysicalDevice* physical)
{
    projectDevice = project;
    physicalDevice.XsetDevice (physical);
    slotsShown = danteShown = false;
    slotCount = 0;
    int offset = 10;

    auto* proxy = physical != nullptr ? dynamic_cast<XDevoziDeviceProxy*> (physical->XgetDeviceProxy()) : nullptr;
    const auto* definition = proxy != nullptr ? proxy->XgetDeviceDefinitionCache() : nullptr;

    if (definition != nullptr && definition->slotsConfigurable && definition->slotCount > 0)
    {
        slotCount = juce::jmin (definition->slotCount, C_numSlots);
        slotsShown = true;
        slotTop = 10;
        slotHeight = 25 * slotCount + 75;
        offset = 25 * slotCount + 95;
    }

    if (definition != nullptr && definition->danteOptionAvailable)
    {
        danteShown = true;
        danteTop = offset;
        danteHeight = 100;
        offset += 110;
    }

    // The reported cards, copied under the identity lock (entry 0 is the Dante card).
    int reported[XDevoziDeviceID::C_numSlots] {};

    if (proxy != nullptr)
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());

        if (auto* id = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID()))
            std::copy (std::begin (id->slotCardDefinitions), std::end (id->slotCardDefinitions), std::begin (reported));
    }

    for (int i = 0; i < C_numSlots; ++i)
    {
        const int designed = project != nullptr ? designedID (project->XgetSlotCard (i)) : 0;
        const bool inUse = i < slotCount;
        matches[i] = ! inUse || XcardMatches (reported[i + 1], designed);
        xfillPair (physicalFields[i], designFields[i], inUse ? reported[i + 1] : 0, inUse ? designed : 0, matches[i], inUse);
    }

    const int designedDante = project != nullptr ? designedID (project->danteCard.get()) : 0;
    matches[C_numSlots] = ! danteShown || XcardMatches (reported[0], designedDante);
    xfillPair (physicalDante, designDante, reported[0], designedDante, matches[C_numSlots], danteShown);

    setSize (getWidth(), slotsShown || danteShown ? offset : 45);
    resized();
    repaint();
}

void XDeviceCardConfigWarningScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();

    if (! slotsShown && ! danteShown)
    {
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.setColour (juce::Colours::red);
        g.drawText (label (677), 55, 22, juce::jmax (0, w - 110), 15, juce::Justification::centredLeft);
        return;
    }

    const int left = XgetFieldLeft();
    const int column = juce::jmax (0, (w - left - 70) / 2);

    const auto headings = [&g, left, column] (int top)
    {
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.setColour (XGUIConstant::C_dialogScreenTextColour);
        g.drawText (label (698), left, top + 25, column, 20, juce::Justification::centredLeft);
        g.drawText (label (699), left + 10 + column, top + 25, column, 20, juce::Justification::centredLeft);
    };

    const auto row = [&g, left] (const juce::String& text, int y, bool match)
    {
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.setColour (match ? XGUIConstant::C_dialogScreenTextColour : juce::Colours::red);
        g.drawText (text, C_captionLeft, y, left - C_captionLeft, 20, juce::Justification::centredLeft);
    };

    if (slotsShown)
    {
        XDialogScreenStyle::XdrawGroup (g, w, slotTop, slotHeight, label (337));
        headings (slotTop);

        for (int i = 0; i < slotCount; ++i)
            row (label (338) + juce::String (i + 1), slotTop + 50 + 25 * i, matches[i]);
    }

    if (danteShown)
    {
        XDialogScreenStyle::XdrawGroup (g, w, danteTop, danteHeight, label (657));
        headings (danteTop);
        row (label (657), danteTop + 50, matches[C_numSlots]);
    }
}

int XDeviceCardConfigWarningScreen::XgetFieldLeft()
{
    const juce::StringArray captions { label (338) + juce::String (C_numSlots), label (657) };
    return C_captionLeft + XDialogScreenStyle::XcaptionColumnWidth (captions, C_minimumCaptionWidth);
}

void XDeviceCardConfigWarningScreen::resized()
{
    const int left = XgetFieldLeft();
    const int column = juce::jmax (0, (getWidth() - left - 70) / 2);

    for (int i = 0; i < C_numSlots; ++i)
    {
        physicalFields[i].setBounds (left, slotTop + 50 + 25 * i, column, 20);
        designFields[i].setBounds (left + 10 + column, slotTop + 50 + 25 * i, column, 20);
    }

    physicalDante.setBounds (left, danteTop + 50, column, 20);
    designDante.setBounds (left + 10 + column, danteTop + 50, column, 20);
}

//==============================================================================
// Dialog

XDeviceCardConfigWarningDialog* XDeviceCardConfigWarningDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XDeviceCardConfigWarningDialog();

    return C_Singleton;
}

void XDeviceCardConfigWarningDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XDeviceCardConfigWarningDialog::XDeviceCardConfigWarningDialog()
{
    C_warningScreen = new XDeviceCardConfigWarningScreen();
    C_warningScroll = new XScrollWindow();
    C_warningScroll->setScrollBarsShown (true, false, true, true);
    C_warningScroll->setViewedComponent (C_warningScreen, false);
    addAndMakeVisible (C_warningScroll);

    okButton.setButtonText (label (79));
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    warningText.setText (XLiteral::XgetText (263), juce::dontSendNotification);
    warningText.setJustificationType (juce::Justification::centred);
    warningText.setColour (juce::Label::textColourId, juce::Colours::red);
    warningText.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    addAndMakeVisible (warningText);

    setBounds (0, 0, 600, 460);
}

XDeviceCardConfigWarningDialog::~XDeviceCardConfigWarningDialog()
{
    okButton.removeListener (this);
    C_warningScroll->setViewedComponent (nullptr, false);
    delete C_warningScreen;
    C_warningScreen = nullptr;
    delete C_warningScroll;
    C_warningScroll = nullptr;
}

void XDeviceCardConfigWarningDialog::XshowForDevices (XDevoziDevice* projectDevice, XDevoziPhysicalDevice* physicalDevice)
{
    auto* dialog = XgetInstance();
    C_warningScreen->setSize (dialog->getWidth(), C_warningScreen->getHeight());
    C_warningScreen->XactivateScreen (projectDevice, physicalDevice);
    XModalDialog::XdisplayModalDialog (dialog, label (700), true, true, 0);

    juce::StringArray differing;

    for (int i = 0; i < C_warningScreen->slotCount && i < XDeviceCardConfigWarningScreen::C_numSlots; ++i)
        if (! C_warningScreen->matches[i])
            differing.add (juce::String (i + 1));

    if (C_warningScreen->danteShown && ! C_warningScreen->matches[XDeviceCardConfigWarningScreen::C_numSlots])
        differing.add ("Dante");

    XLogger::Xlog (XLogLevelInfo, "XDeviceCardConfigWarningDialog: shown; slots that differ: "
                                      + (differing.isEmpty() ? juce::String ("none") : differing.joinIntoString (", ")));
}

void XDeviceCardConfigWarningDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XDeviceCardConfigWarningDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    C_warningScroll->setBounds (C_warningScroll->getX(), C_warningScroll->getY(), w, juce::jmax (0, h - 100));
    C_warningScreen->setSize (w, C_warningScreen->getHeight());
    warningText.setBounds (20, h - 100, juce::jmax (0, w - 40), 60);
    okButton.setBounds ((w - 70) / 2, h - 40, 70, 30);
}

void XDeviceCardConfigWarningDialog::buttonClicked (juce::Button*)
{
    XendDialog (0);
}
