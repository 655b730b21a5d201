#include "gui/devices/XDevoziDSPDeviceGUIComponent.h"

#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTooltips.h"
#include "gui/base/XGUIConstant.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"

namespace
{
    struct XButtonText
    {
        int caption, tooltip;
    };

    /** Captions (labels) and tooltips, in XButton order. */
    constexpr XButtonText C_buttonTexts[] = { { 718, 34 }, { 719, 35 }, { 720, 36 }, { 867, 206 }, { 825, 36 } };

    /** The order of the column, from the bottom up. */
    constexpr XDevoziDSPDeviceGUIComponent::XButton C_columnOrder[] = {
        XDevoziDSPDeviceGUIComponent::controller, XDevoziDSPDeviceGUIComponent::scheduler,
        XDevoziDSPDeviceGUIComponent::canController, XDevoziDSPDeviceGUIComponent::webInterface,
        XDevoziDSPDeviceGUIComponent::associatedTactras
    };

    constexpr int C_buttonWidth = 90;
    constexpr int C_buttonHeight = 20;
}

XDevoziDSPDeviceGUIComponent::XDevoziDSPDeviceGUIComponent (XComponent* modelToShow)
    : XDevoziDeviceGUIComponent (modelToShow)
{
}

XDevoziDSPDeviceGUIComponent::~XDevoziDSPDeviceGUIComponent()
{
    for (auto& button : buttons)
        button.removeListener (this);
}

std::array<bool, XDevoziDSPDeviceGUIComponent::numButtons> XDevoziDSPDeviceGUIComponent::XgetOptions (XComponent* modelToRead)
{
    std::array<bool, numButtons> result {};
    auto* device = dynamic_cast<XDevoziDSPDevice*> (modelToRead);

    if (device == nullptr)
        return result;

    auto* definition = device->XgetDeviceDefinition();
    result[webInterface] = device->webEnabled;
    result[scheduler] = device->schedulerEnabled;
    result[controller] = device->projectControllerEnabled;
    result[canController] = definition != nullptr && definition->can;
    result[associatedTactras] = ! device->XgetAssociatedControlDeviceIDList().isEmpty()
                                && ! device->XgetAssociatedControlDeviceList().isEmpty();
    return result;
}

void XDevoziDSPDeviceGUIComponent::XobjectInitialize()
{
    if (dynamic_cast<XDevoziDSPDevice*> (model) != nullptr)
    {
        options = XgetOptions (model);
        reservedHeight = C_buttonHeight * (int) std::count (options.begin(), options.end(), true);
    }

    for (int i = 0; i < numButtons; ++i)
    {
        auto& button = buttons[i];
        button.addListener (this);
        button.setButtonText (XLabelText::XgetText (C_buttonTexts[i].caption));
        button.setColour (juce::TextButton::buttonColourId, XGUIConstant::C_propertyPanelBackgroundColour);
        button.setTooltip (XTooltips::XgetText (C_buttonTexts[i].tooltip));

        if (options[(size_t) i])
            addAndMakeVisible (button);
    }

    XDevoziDeviceGUIComponent::XobjectInitialize();
}

void XDevoziDSPDeviceGUIComponent::XobtainDataFromModel()
{
    if (dynamic_cast<XDevoziDSPDevice*> (model) == nullptr)
    {
        XDevoziDeviceGUIComponent::XobtainDataFromModel();
        return;
    }

    const auto fresh = XgetOptions (model);
    const auto changed = fresh != options;
    options = fresh;
    reservedHeight = C_buttonHeight * (int) std::count (options.begin(), options.end(), true);

    for (int i = 0; i < numButtons; ++i)
    {
        auto& button = buttons[i];

        if (button.getParentComponent() == this)
        {
            if (options[(size_t) i])
                button.setVisible (true);
            else
                removeChildComponent (&button);
        }
        else if (options[(size_t) i])
        {
            addAndMakeVisible (button);
        }
    }

    // The device block turns the reserved height into the block's extra height.
    XDevoziDeviceGUIComponent::XobtainDataFromModel();

    if (changed)
        resized();
}

void XDevoziDSPDeviceGUIComponent::resized()
{
    XDevoziDeviceGUIComponent::resized();
    // One width for the column: the widest text's, no narrower than 90 and within the block.
    auto width = C_buttonWidth;

    for (auto which : C_columnOrder)
        if (options[(size_t) which])
            width = juce::jmax (width, XLookAndFeel::XtextButtonWidth (buttons[which], C_buttonHeight, C_buttonWidth));

    width = juce::jmax (C_buttonWidth, juce::jmin (width, getWidth() - 8));
    const auto x = (getWidth() - width) / 2;
    auto y = getHeight() - 12;

    for (auto which : C_columnOrder)
        if (options[(size_t) which])
        {
            y -= C_buttonHeight;
            buttons[which].setBounds (x, y, width, C_buttonHeight);
        }
}

//==============================================================================
void XDevoziDSPDeviceGUIComponent::xsendAction (int action, XBaseObject* object)
{
    XnotifyListeners ([action, object] (XGUIComponentListener& l)
                      { l.XguiComponentSpecialActionRequestHandler (object, (QueltaGUIAction) action); });
}

void XDevoziDSPDeviceGUIComponent::buttonClicked (juce::Button* button)
{
    if (button == &buttons[webInterface])
        xsendAction (C_actionWebInterface, this);
    else if (button == &buttons[scheduler])
        xsendAction (C_actionScheduler, this);
    else if (button == &buttons[controller])
        xsendAction (C_actionController, this);
    else if (button == &buttons[canController])
        xsendAction (C_actionCANController, this);
    else if (button == &buttons[associatedTactras] && options[associatedTactras])
        xshowTactraMenu();
}

void XDevoziDSPDeviceGUIComponent::xshowTactraMenu()
{
    auto* device = dynamic_cast<XDevoziDSPDevice*> (model);

    if (device == nullptr)
        return;

    const auto list = device->XgetAssociatedControlDeviceList();

    if (list.isEmpty())
        return;

    juce::PopupMenu menu;

    for (int i = 0; i < list.size(); ++i)
        if (auto* control = dynamic_cast<XDevoziControlDevice*> (list.getUnchecked (i)))
            menu.addItem (i + 1, XLabelText::XgetText (826) + control->name, true, false);

    juce::Component::SafePointer<juce::Component> weak (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withMousePosition(),
                        [weak] (int chosen)
                        {
                            if (auto* block = dynamic_cast<XDevoziDSPDeviceGUIComponent*> (weak.getComponent()))
                                block->XperformTactraChoice (chosen);
                        });
}

void XDevoziDSPDeviceGUIComponent::XperformTactraChoice (int j)
{
    auto* device = dynamic_cast<XDevoziDSPDevice*> (model);

    if (device == nullptr)
        return;

    // The lists are read again: the device may have changed while the menu was open.
    const auto list = device->XgetAssociatedControlDeviceList();
    const auto ids = device->XgetAssociatedControlDeviceIDList();

    if (j < 1 || j > list.size() || j > ids.size())
        return;

    if (auto* control = dynamic_cast<XDevoziControlDevice*> (list.getUnchecked (j - 1)))
        xsendAction (ids.getUnchecked (j - 1) == C_embeddedControlDeviceID ? C_actionEmbeddedControlDevice : C_actionControlDevice, control);
}

//==============================================================================
bool XDevoziDSPDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    auto* device = dynamic_cast<XDevoziDSPDevice*> (model);

    if (menu != nullptr && device != nullptr
        && (device->webEnabled || device->schedulerEnabled || device->projectControllerEnabled))
    {
        if (device->webEnabled)
            menu->addItem (C_webItemID, XTooltips::XgetText (34), true, false);

        if (device->schedulerEnabled)
            menu->addItem (C_schedulerItemID, XTooltips::XgetText (35), true, false);

        if (device->projectControllerEnabled)
            menu->addItem (C_controllerItemID, XTooltips::XgetText (36), true, false);

        menu->addSeparator();
    }

    XDevoziDeviceGUIComponent::XpreparePopup (menu);
    return true;
}

void XDevoziDSPDeviceGUIComponent::XperformPopupAction (int id)
{
    switch (id)
    {
        case C_webItemID:         xsendAction (C_actionWebInterface, this); return;
        case C_schedulerItemID:   xsendAction (C_actionScheduler, this); return;
        case C_controllerItemID:  xsendAction (C_actionController, this); return;
        default:                  XDevoziDeviceGUIComponent::XperformPopupAction (id); return;
    }
}
