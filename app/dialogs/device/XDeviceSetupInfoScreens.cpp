#include "app/dialogs/device/XDeviceSetupInfoScreens.h"

#include "app/dialogs/device/XDeviceSetupRules.h"
#include "foundation/XLogger.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }

    constexpr juce::uint32 C_oldBiosFlag = 32;
    constexpr int C_emptySlotLabel = 676;

    /** The IO card definition of a reported card ID, or null (0, unknown IDs, other kinds). */
    const XIOBoardDefinition* cardDefinition (int cardID)
    {
        if (cardID <= 0)
            return nullptr;

        return dynamic_cast<const XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) cardID));
    }
}

//==============================================================================
XDeviceSetupCardConfigScreen::XDeviceSetupCardConfigScreen()
{
    for (auto* field = std::begin (cardFields); field != std::end (cardFields); ++field)
        field->setFont (XLookAndFeel::C_fontSizeLarge);

    danteField.setFont (XLookAndFeel::C_fontSizeLarge);
}

void XDeviceSetupCardConfigScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XactivateScreen (device);
    xupdateCardDescription();
}

void XDeviceSetupCardConfigScreen::xupdateCardDescription()
{
    slotCount = 0;
    slotsShown = danteShown = oldBios = false;
    int offset = 10;

    auto* proxy = dynamic_cast<XDevoziDeviceProxy*> (xgetProxy());
    const auto* definition = proxy != nullptr && dynamic_cast<XDevoziPhysicalDevice*> (XgetDevice()) != nullptr
                                 ? proxy->XgetDeviceDefinitionCache() : nullptr;

    int reported[C_numSlots] {};
    juce::String versions[C_numSlots];
    int danteCard = 0;
    bool hasIdentity = false;

    if (proxy != nullptr)
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());

        if (auto* id = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID()))
        {
            hasIdentity = true;

            // Entry 0 of the identity's slot arrays is the Dante card, entries 1 to 24 the slots.
            // The device reports card type codes; the proxy keeps the card definition each one
            // stands for beside it, and that is what names the card.
            for (int i = 0; i < C_numSlots; ++i)
            {
                reported[i] = id->slotCardDefinitions[i + 1];
                versions[i] = XDeviceSetupRules::XboundShownText (id->slotVersions[i + 1]);
            }

            danteCard = id->slotCardDefinitions[0];
        }
    }

    oldBios = xreadOldBios();

    if (definition != nullptr && definition->slotsConfigurable && definition->slotCount > 0)
    {
        slotCount = XDeviceSetupRules::XboundCardSlots (definition->slotCount);
        slotsShown = true;
        slotTop = offset;
        offset += 25 * slotCount + 60;
    }

    if (definition != nullptr && definition->danteOptionAvailable)
    {
        danteShown = true;
        danteTop = offset;
        offset += 65;
    }

    for (int i = 0; i < C_numSlots; ++i)
    {
        auto& field = cardFields[i];
        const auto* card = hasIdentity && i < slotCount ? cardDefinition (reported[i]) : nullptr;

        if (card != nullptr)
        {
            field.setText (versions[i].isEmpty() ? card->name : card->name + " ( Version: " + versions[i] + ")", false);
            field.setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_fieldDisabledColour);
        }
        else
        {
            field.setText (label (C_emptySlotLabel), false);
            field.setColour (juce::TextEditor::backgroundColourId, XGUIConstant::C_fieldEnabledColour);
        }

        field.setReadOnly (true);
        field.setEnabled (false);
        xshow (field, i < slotCount);
    }

    const auto* dante = danteShown && hasIdentity ? cardDefinition (danteCard) : nullptr;
    danteField.setText (dante != nullptr ? dante->name : label (C_emptySlotLabel), false);
    danteField.setColour (juce::TextEditor::backgroundColourId,
                          dante != nullptr ? XGUIConstant::C_fieldDisabledColour : XGUIConstant::C_fieldEnabledColour);
    danteField.setReadOnly (true);
    danteField.setEnabled (false);
    xshow (danteField, danteShown);

    setBounds (0, 0, getWidth(), XDeviceSetupRules::XoptionScreenHeight (slotCount, danteShown));
    resized();
    repaint();
}

bool XDeviceSetupCardConfigScreen::xreadOldBios()
{
    auto* proxy = dynamic_cast<XDevoziDeviceProxy*> (xgetProxy());

    if (proxy == nullptr)
        return false;

    const juce::ScopedLock scope (proxy->XgetIdentityLock());
    auto* id = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID());
    return id != nullptr && (id->localStatusFlags & C_oldBiosFlag) != 0;
}

void XDeviceSetupCardConfigScreen::XdeviceLocalStatusFlagChangedHandler (XComponent*)
{
    oldBios = xreadOldBios();
    repaint();
}

void XDeviceSetupCardConfigScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    if (! slotsShown && ! danteShown)
    {
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.setColour (juce::Colours::red);
        g.drawText (label (677), 55, 22, getWidth() - 110, 15,
                    juce::Justification::centredLeft);
        return;
    }

    if (slotsShown)
    {
        xpaintGroup (g, slotTop, 25 * slotCount + 50, label (337));

        if (oldBios)
        {
            g.setColour (juce::Colours::red);
            g.setFont (XLookAndFeel::C_fontSizeMedium);
            g.drawFittedText (label (873),
                              195, slotTop + 2, getWidth() - 295, 35, juce::Justification::centredLeft, 2);
        }

        for (int i = 0; i < slotCount; ++i)
            xpaintRowLabel (g, label (338) + juce::String (i + 1), 75, slotTop + 45 + 25 * i);
    }

    if (danteShown)
    {
        xpaintGroup (g, danteTop, 55, label (657));
        xpaintRowLabel (g, label (657), 75, danteTop + 25);
    }
}

void XDeviceSetupCardConfigScreen::resized()
{
    for (int i = 0; i < slotCount; ++i)
        cardFields[i].setBounds (195, slotTop + 45 + 25 * i, getWidth() - 265, 20);

    if (danteShown)
        danteField.setBounds (195, danteTop + 25, getWidth() - 265, 20);
}

//==============================================================================
XDeviceSetupResourceScreen::XDeviceSetupResourceScreen()
{
    for (auto& value : values)
    {
        value.setText ("0", juce::dontSendNotification);
        value.setColour (juce::Label::backgroundColourId, XGUIConstant::C_fieldDisabledColour);
        addAndMakeVisible (value);
    }
}

void XDeviceSetupResourceScreen::XactivateScreen (XPhysicalDevice* device)
{
    XDeviceSetupScreen::XactivateScreen (device);
    devoziDSP = dynamic_cast<XDevoziDSPPhysicalDevice*> (device) != nullptr;
    lastReading = {};

    if (! devoziDSP)
        XLogger::Xlog (XLogLevelInfo, "XDeviceSetupResourceScreen: no resource figures for this device");

    if (devoziDSP)
    {
        if (xisOnline())
            if (auto* proxy = dynamic_cast<XDevoziDSPDeviceProxy*> (xgetProxy()))
                proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReadResourceInfo);

        xupdateResourceUsage();
    }

    for (auto& value : values)
        value.setVisible (devoziDSP);

    setBounds (0, 0, getWidth(), 310);
    resized();
    repaint();
}

void XDeviceSetupResourceScreen::XdeviceStatusFlagChangedHandler (XComponent*)
{
    if (devoziDSP)
    {
        xupdateResourceUsage();
        juce::StringArray shown;

        for (auto& value : values)
            shown.add (value.getText());

        // Each new answer once: the device's notices come many times a second.
        if (const auto reading = shown.joinIntoString (", "); reading != lastReading)
        {
            lastReading = reading;
            XLogger::Xlog (XLogLevelInfo, "XDeviceSetupResourceScreen: the device reports " + reading);
        }
    }

    repaint();
}

void XDeviceSetupResourceScreen::xupdateResourceUsage()
{
    // The identity holds: data memory 1 and 2, program memory 1 and 2, external memory 1 and
    // 2, temperature, DSP errors; the labels run temperature, errors, then the memory rows.
    int figures[XDevoziDeviceID::C_numResourceFigures] {};

    if (auto* proxy = dynamic_cast<XDevoziDSPDeviceProxy*> (xgetProxy()))
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());

        if (auto* id = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID()))
            std::copy (std::begin (id->resourceFigures), std::end (id->resourceFigures), figures);
    }

    values[0].setText (XDeviceSetupRules::XtemperatureText (figures[6]), juce::dontSendNotification);
    values[1].setText (juce::String (figures[7]), juce::dontSendNotification);

    for (int i = 0; i < 6; ++i)
        values[2 + i].setText (juce::String (figures[i]), juce::dontSendNotification);
}

void XDeviceSetupResourceScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    if (! devoziDSP)
    {
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.setColour (juce::Colours::red);
        g.drawText (label (807), 55, 22, 400, 15, juce::Justification::centredLeft);
        return;
    }

    const int w = getWidth();
    xpaintGroup (g, 10, 55, label (802));
    xpaintGroup (g, 75, 55, label (803));
    xpaintGroup (g, 140, 130, label (102));
    xpaintRowLabel (g, label (797), 75, 30);
    xpaintRowLabel (g, label (801), 75, 95);
    xpaintRowLabel (g, "Core 1", 245, 160);
    xpaintRowLabel (g, "Core 2", (w - 245) / 2 + 245, 160);
    xpaintRowLabel (g, label (798), 75, 185);
    xpaintRowLabel (g, label (799), 75, 210);
    xpaintRowLabel (g, label (800), 75, 235);
}

void XDeviceSetupResourceScreen::resized()
{
    if (! devoziDSP)
        return;

    const int c2 = (getWidth() - 245) / 2 + 245;
    values[0].setBounds (245, 30, 100, 18);
    values[1].setBounds (245, 95, 100, 18);

    for (int row = 0; row < 3; ++row)
    {
        values[2 + 2 * row].setBounds (245, 185 + 25 * row, 100, 18);
        values[3 + 2 * row].setBounds (c2, 185 + 25 * row, 100, 18);
    }
}
