#include "gui/dialogs/XDeviceCardConfigDialog.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogScreenStyle.h"
#include "model/core/QueltaPropertyID.h"
#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XDevoziDSPDevice.h"

XDeviceCardConfigDialog* XDeviceCardConfigDialog::C_Singleton = nullptr;
XDeviceCardConfigScreen* XDeviceCardConfigDialog::C_configScreen = nullptr;
XScrollWindow* XDeviceCardConfigDialog::C_configScroll = nullptr;

namespace
{
    juce::String label (int id)     { return XLabelText::XgetText (id); }

    constexpr int C_disableLabel = 269;
    constexpr int C_enableAsMasterLabel = 721;
    constexpr int C_titleLabel = 674;
    constexpr int C_rowLeft = 75;
    constexpr int C_minimumCaptionWidth = 120;
}

//==============================================================================
// Layout

XCardDialogLayout XCardDialogLayout::XlayOut (const Flags& flags)
{
    XCardDialogLayout layout;

    if (! flags.hasDefinition)
        return layout;      // every section off, 80 high, the screen 45

    int running = 80;

    if (flags.slotsConfigurable && flags.maximumCards > 0)
    {
        layout.slotCount = juce::jmin (flags.maximumCards, C_maxSlots);
        layout.cards = { true, 80, layout.slotCount * 25 + 30 };
        running = layout.slotCount * 25 + 120;
    }

    if (flags.danteOption)
    {
        layout.dante = { true, running, 55 };
        running += 65;
    }

    layout.totalHeight = running;

    if (flags.isDevoziProcessor && (flags.scheduler || flags.controller))
    {
        layout.scheduler = { true, running, flags.controller ? 180 : 105 };
        layout.totalHeight = running + layout.scheduler.height + 10;
    }

    layout.screenHeight = layout.cards.on || layout.dante.on || layout.scheduler.on ? layout.totalHeight : 45;
    return layout;
}

//==============================================================================
// Screen

XDeviceCardConfigScreen::XDeviceCardConfigScreen()
{
    const std::pair<juce::Label*, int> texts[] = { { &introduction, 346 }, { &schedulerText, 347 }, { &controllerText, 348 } };

    for (const auto& [text, message] : texts)
    {
        text->setText (XLiteral::XgetText (message), juce::dontSendNotification);
        text->setJustificationType (juce::Justification::centredTop);
        text->setColour (juce::Label::textColourId, juce::Colours::black);
        text->setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        text->setMinimumHorizontalScale (1.0f);
        addAndMakeVisible (text);
    }

    const juce::StringArray roles { label (C_disableLabel), label (C_enableAsMasterLabel) };
    schedulerList.XsetOptions (roles, { 1, 2 });
    schedulerList.propertyID = QueltaPropertyIDProjectScheduler;
    controllerList.XsetOptions (roles, { 1, 2 });
    controllerList.propertyID = QueltaPropertyIDProjectController;

    for (auto* list : { &schedulerList, &controllerList })
    {
        list->XsetEnable (true);
        list->comboBox.setColour (juce::ComboBox::backgroundColourId, XPropertyInputBox::C_enabledBackgroundColour);
    }

    setSize (750, 45);
}

XDeviceCardConfigScreen::~XDeviceCardConfigScreen()
{
    for (auto& list : slotLists)
        list.XremovePropertyInputBoxListener (this);

    for (auto* list : { &danteList, &schedulerList, &controllerList })
        list->XremovePropertyInputBoxListener (this);
}

void XDeviceCardConfigScreen::xshowList (XStringComboBox& list, bool on)
{
    list.XremovePropertyInputBoxListener (this);
    list.comboBox.setColour (juce::ComboBox::textColourId, juce::Colours::black);

    if (on)
    {
        list.XaddPropertyInputBoxListener (this);
        addAndMakeVisible (list.comboBox);
    }
    else
    {
        removeChildComponent (&list.comboBox);
        list.comboBox.setVisible (false);
    }
}

void XDeviceCardConfigScreen::XprepareForDevice (XCardConnectivityComponent* newDevice)
{
    device = newDevice;
    definition = device != nullptr ? device->XgetDeviceDefinition() : nullptr;
    devoziDevice = dynamic_cast<XDevoziDevice*> (device) != nullptr;
    processor = dynamic_cast<XDevoziDSPDevice*> (device) != nullptr;

    XCardDialogLayout::Flags flags;
    flags.hasDefinition = definition != nullptr && devoziDevice;

    if (flags.hasDefinition)
    {
        flags.slotsConfigurable = definition->slotsConfigurable;
        flags.maximumCards = definition->slotCount;
        flags.danteOption = definition->danteOptionAvailable;
        flags.isDevoziProcessor = processor;
        flags.scheduler = definition->scheduler;
        flags.controller = definition->controller;
    }

    layout = XCardDialogLayout::XlayOut (flags);
    const int rate = device != nullptr ? device->XgetRateIndex() : 0;

    for (int i = 0; i < C_numSlots; ++i)
    {
        auto& list = slotLists[i];

        if (i < layout.slotCount)
        {
            const auto& choices = definition->XgetSlotChoices (i, rate);
            list.propertyID = QueltaPropertyIDCardSlot1 + i;
            list.XsetEnable (true);
            list.multiple = false;
            list.XsetOptions (choices.texts, choices.values);
        }

        xshowList (list, i < layout.slotCount);
    }

    if (layout.dante.on)
    {
        const auto& choices = definition->XgetDanteChoices (rate);
        danteList.propertyID = QueltaPropertyIDDanteOptionCard;
        danteList.XsetEnable (true);
        danteList.multiple = false;
        danteList.comboBox.setColour (juce::ComboBox::backgroundColourId, XPropertyInputBox::C_enabledBackgroundColour);
        danteList.XsetOptions (choices.texts, choices.values);
    }

    xshowList (danteList, layout.dante.on);

    const bool scheduler = layout.scheduler.on && definition->scheduler;
    const bool controller = layout.scheduler.on && definition->controller;
    xshowList (schedulerList, scheduler);
    xshowList (controllerList, controller);
    schedulerText.setVisible (scheduler);
    controllerText.setVisible (controller);

    XupdateCardSelection();
    setSize (getWidth(), layout.screenHeight);
    resized();
    repaint();
}

void XDeviceCardConfigScreen::XupdateCardSelection()
{
    if (device == nullptr)
        return;

    const int rate = device->XgetRateIndex();

    // A device value the rate's list lacks leaves the list as it is.
    const auto select = [] (XStringComboBox& list, const XCardChoiceList& choices, const juce::String& value)
    {
        const auto position = choices.names.indexOf (value);

        if (position >= 0 && position < choices.texts.size())
            list.XsetValue (choices.texts[position]);
    };

    if (definition != nullptr && definition->slotsConfigurable)
        for (int i = 0; i < layout.slotCount; ++i)
            select (slotLists[i], definition->XgetSlotChoices (i, rate), device->cardNames[i]);

    if (definition != nullptr && definition->danteOptionAvailable && layout.dante.on)
        select (danteList, definition->XgetDanteChoices (rate), device->danteOptionName);

    if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (device))
    {
        schedulerList.XsetValue (label (dsp->schedulerEnabled ? C_enableAsMasterLabel : C_disableLabel));
        controllerList.XsetValue (label (dsp->projectControllerEnabled ? C_enableAsMasterLabel : C_disableLabel));
    }
}

void XDeviceCardConfigScreen::XpropertyDataChangedHandler (int propertyID, juce::var& value)
{
    if (device != nullptr)
    {
        const auto text = value.toString();
        juce::var choice (text);

        if (propertyID >= QueltaPropertyIDCardSlot1 && propertyID <= QueltaPropertyIDCardSlot24)
        {
            juce::String reason;

            const int slot = propertyID - QueltaPropertyIDCardSlot1;

            if (device->XvalidateCardSlotChange (slot, text, reason))
            {
                device->XupdatePropertyAttributes ((QueltaPropertyID) propertyID, choice);
                XLogger::Xlog (XLogLevelInfo, "XDeviceCardConfigScreen: card slot " + juce::String (slot + 1) + " holds "
                                                  + device->cardNames[slot].quoted() + " (chosen " + text.quoted() + ")");
            }
            else
            {
                XLogger::Xlog (XLogLevelInfo, "XDeviceCardConfigScreen: card slot " + juce::String (slot + 1) + " refused "
                                                  + text.quoted());
                XMessageBox::XshowWarningMessage (reason);
            }
        }
        else
        {
            device->XupdatePropertyAttributes ((QueltaPropertyID) propertyID, choice);

            if (propertyID == QueltaPropertyIDDanteOptionCard)
                XLogger::Xlog (XLogLevelInfo, "XDeviceCardConfigScreen: Dante option card is " + device->danteOptionName.quoted()
                                                  + " (chosen " + text.quoted() + ")");
        }
    }

    // A refused choice (or a role the device would not take) goes back to the device's value.
    XupdateCardSelection();
}

void XDeviceCardConfigScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    const int w = getWidth();

    if (! XhasOptions())
    {
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.setColour (juce::Colours::red);
        g.drawText (label (677), 55, 22, juce::jmax (0, w - 110), 15, juce::Justification::centredLeft);
        return;
    }

    const int captionWidth = XgetFieldLeft() - C_rowLeft;
    const auto row = [&g, captionWidth] (const juce::String& text, int y)
    {
        g.setFont (XLookAndFeel::C_fontSizeLarge);
        g.setColour (XGUIConstant::C_dialogScreenTextColour);
        g.drawText (text, C_rowLeft, y, captionWidth, 20, juce::Justification::centredLeft);
    };

    if (layout.cards.on)
    {
        XDialogScreenStyle::XdrawGroup (g, w, layout.cards.top, layout.cards.height, label (337));

        for (int i = 0; i < layout.slotCount; ++i)
            row (label (338) + juce::String (i + 1), layout.cards.top + 25 + 25 * i);
    }

    if (layout.dante.on)
    {
        XDialogScreenStyle::XdrawGroup (g, w, layout.dante.top, layout.dante.height, label (657));
        row (label (657), layout.dante.top + 25);
    }

    if (layout.scheduler.on)
    {
        XDialogScreenStyle::XdrawGroup (g, w, layout.scheduler.top, layout.scheduler.height, label (717));

        if (schedulerList.comboBox.isVisible())
            row (label (719), layout.scheduler.top + 25);

        if (controllerList.comboBox.isVisible())
            row (label (720), layout.scheduler.top + 100);
    }
}

int XDeviceCardConfigScreen::XgetFieldLeft()
{
    const juce::StringArray captions { label (338) + juce::String (C_numSlots), label (657), label (719), label (720) };
    return C_rowLeft + XDialogScreenStyle::XcaptionColumnWidth (captions, C_minimumCaptionWidth);
}

void XDeviceCardConfigScreen::resized()
{
    const int w = getWidth();
    const int listLeft = XgetFieldLeft();
    const int listWidth = juce::jmax (0, w - listLeft - 70);
    introduction.setBounds (20, 10, juce::jmax (0, w - 40), 70);

    for (int i = 0; i < C_numSlots; ++i)
        slotLists[i].XsetSizeAndPosition (listLeft, layout.cards.top + 25 + 25 * i, listWidth, 20);

    danteList.XsetSizeAndPosition (listLeft, layout.dante.top + 25, listWidth, 20);

    const int top = layout.scheduler.top;
    schedulerList.XsetSizeAndPosition (listLeft, top + 25, listWidth, 20);
    schedulerText.setBounds (listLeft, top + 45, listWidth, 50);
    controllerList.XsetSizeAndPosition (listLeft, top + 100, listWidth, 20);
    controllerText.setBounds (listLeft, top + 120, listWidth, 50);
}

//==============================================================================
// Dialog

XDeviceCardConfigDialog* XDeviceCardConfigDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XDeviceCardConfigDialog();

    return C_Singleton;
}

void XDeviceCardConfigDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XDeviceCardConfigDialog::XDeviceCardConfigDialog()
{
    C_configScreen = new XDeviceCardConfigScreen();
    C_configScroll = new XScrollWindow();
    C_configScroll->setScrollBarsShown (true, false, true, true);
    C_configScroll->setViewedComponent (C_configScreen, false);
    addAndMakeVisible (C_configScroll);

    okButton.setButtonText (label (79));
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    setBounds (0, 0, 750, 760);
}

XDeviceCardConfigDialog::~XDeviceCardConfigDialog()
{
    okButton.removeListener (this);
    C_configScroll->setViewedComponent (nullptr, false);
    delete C_configScreen;
    C_configScreen = nullptr;
    delete C_configScroll;
    C_configScroll = nullptr;
}

void XDeviceCardConfigDialog::XshowForDevice (XCardConnectivityComponent* device, XModalDialogResultListener* listener)
{
    auto* dialog = XgetInstance();
    dialog->dialogType = C_dialogType;
    C_configScreen->XprepareForDevice (device);
    C_configScreen->setSize (dialog->getWidth(), C_configScreen->getHeight());

    if (listener != nullptr)
        XModalDialog::XaddDialogResultListener (listener);

    XModalDialog::XdisplayModalDialog (dialog, label (C_titleLabel), true, false, C_dialogType);
    XLogger::Xlog (XLogLevelInfo, "XDeviceCardConfigDialog: shown with " + juce::String (C_configScreen->layout.slotCount)
                                      + " card slot(s)");
}

void XDeviceCardConfigDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XDeviceCardConfigDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    C_configScroll->setBounds (C_configScroll->getX(), C_configScroll->getY(), w, juce::jmax (0, h - 40));
    C_configScreen->setSize (w, C_configScreen->getHeight());
    okButton.setBounds ((w - 70) / 2, h - 40, 70, 30);
}

void XDeviceCardConfigDialog::buttonClicked (juce::Button*)
{
    XLogger::Xlog (XLogLevelInfo, "XDeviceCardConfigDialog: Ok");
    C_configScreen->XforgetDevice();
    XendDialog (0);
}

void XDeviceCardConfigDialog::parentHierarchyChanged()
{
    if (getParentComponent() == nullptr && C_configScreen != nullptr)
        C_configScreen->XforgetDevice();
}
