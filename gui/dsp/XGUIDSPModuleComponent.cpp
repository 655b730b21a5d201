#include "gui/dsp/XGUIDSPModuleComponent.h"

#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/thirdparty/XDSP3rdPartyControlList.h"

namespace
{
    constexpr int C_menuRemove3rdParty = 81;
    constexpr int C_menuCopy = 41;
    constexpr int C_menuDelete = 40;
    constexpr int C_menuMoveToTop = 42;
    constexpr int C_menuMoveToBack = 43;
}

XGUIDSPModuleComponent::XGUIDSPModuleComponent (XComponent* modelToShow)
    : XGUIModuleConnectivityComponent (modelToShow)
{
    baseMinimumWidth = 100;
    baseMinimumHeight = 50;
    minimumWidth = 100;
    maximumWidth = 300;
    minimumHeight = 50;
    maximumHeight = 400;
}

XDSPModuleComponent* XGUIDSPModuleComponent::XgetModuleModel() const noexcept
{
    return dynamic_cast<XDSPModuleComponent*> (model);
}

void XGUIDSPModuleComponent::XobjectInitialize()
{
    fixedColour = false;
    XGUIConnectivityComponent::XobjectInitialize();
    labelColour = juce::Colours::white;
    borderColour = juce::Colours::black;
    baseColour = XGUIConstant::C_dspModuleDefaultBaseColour;
}

void XGUIDSPModuleComponent::XobtainDataFromModel()
{
    XGUIConnectivityComponent::XobtainDataFromModel();

    if (auto* module = XgetModuleModel())
        dspDeviceType = module->XgetDSPDeviceType();
}

void XGUIDSPModuleComponent::paint (juce::Graphics& g)
{
    if (! fixedColour)
        if (auto* module = XgetModuleModel())
            baseColour = module->valid ? XGUIConstant::C_dspModuleDefaultBaseColour : XGUIConstant::C_dspModuleDisabledBaseColour;

    XGUIConnectivityComponent::paint (g);

    if (operatingMode == QueltaGUIOperatingModeEdit && thirdPartyControlHighlighted)
    {
        g.setColour (juce::Colours::white);
        g.drawEllipse (2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
        g.setColour (juce::Colours::red);
        g.fillEllipse (3.0f, 3.0f, 6.0f, 6.0f);
    }
}

bool XGUIDSPModuleComponent::XpreparePopup (juce::PopupMenu* menu)
{
    auto* module = XgetModuleModel();

    if (menu == nullptr || operatingMode == QueltaGUIOperatingModeControl || module == nullptr)
        return true;

    menu->addSeparator();

    if (dspDeviceType == 0)
    {
        menu->addSeparator();
        const auto entries = module->thirdPartyList != nullptr ? module->thirdPartyList->XgetNumConfigs() : 0;

        if (entries > 0)
            menu->addItem (C_menuRemove3rdParty, XLabelText::XgetText (505) + " - (" + juce::String (entries) + " "
                                                     + XLabelText::XgetText (506) + ")");
        else
            menu->addItem (C_menuRemove3rdParty, XLabelText::XgetText (505), false);
    }

    if (dragAndDrop)
    {
        menu->addSeparator();
        menu->addItem (C_menuCopy, XLabelText::XgetText (87), XallowCopy());
        menu->addItem (C_menuDelete, XLabelText::XgetText (89), XallowDelete());
        menu->addSeparator();
        menu->addItem (C_menuMoveToTop, XLabelText::XgetText (438));
        menu->addItem (C_menuMoveToBack, XLabelText::XgetText (439));
    }

    return true;
}

void XGUIDSPModuleComponent::XperformPopupAction (int id)
{
    switch (id)
    {
        case C_menuRemove3rdParty:
            if (auto* module = XgetModuleModel(); module != nullptr && module->thirdPartyList != nullptr)
            {
                module->thirdPartyList->XclearConfigs();
                module->XpropagateParentModifiedState (true);
            }
            break;
        case C_menuDelete:    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentDeleteRequestHandler(); }); break;
        case C_menuCopy:      XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentCopyRequestHandler(); }); break;
        case C_menuMoveToTop: XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToTopRequestHandler(); }); break;
        case C_menuMoveToBack: XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToBackRequestHandler(); }); break;
        default:              XGUIComponent::XperformPopupAction (id); break;
    }
}
