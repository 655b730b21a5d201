#include "app/panels/XControlPanel.h"

#include "foundation/XLogger.h"
#include "gui/base/XGUIComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/thirdparty/XDSP3rdPartyControlList.h"
#include "model/dsp/values/XModulePreset.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/panels/XExpandableControlPanelContainer.h"

namespace
{
    constexpr unsigned short C_noPreset = 200;

    XControlBaseComponent* xcontrolOf (XBaseObject* guiObject)
    {
        auto* twin = dynamic_cast<XGUIComponent*> (guiObject);
        return twin != nullptr ? dynamic_cast<XControlBaseComponent*> (twin->model) : nullptr;
    }
}

XControlPanel::XControlPanel (XBaseTitleBarPanel* parent)
    : XBaseTitleBarPanel (parent)
{
}

XControlPanel::~XControlPanel()
{
    xdetachDisplay();
}

void XControlPanel::xdetachDisplay()
{
    if (display == nullptr)
        return;

    XgetContentComponent().removeAllChildren();
    display->removeChangeListener (this);
    display->XremoveDisplayListener (this);

    auto* old = display;
    display = nullptr;

    if (ownsDisplay)
    {
        old->xdeSelectAll();
        delete old;
    }
}

void XControlPanel::XsetDisplay (XControlDisplay* newDisplay)
{
    xdetachDisplay();
    display = newDisplay;

    if (display == nullptr)
        return;

    display->addChangeListener (this);
    display->XaddDisplayListener (this);

    if (auto* bar = XgetTitleBar())
    {
        if (display->showZoomSlider)
            bar->XshowSlider();
        else
            bar->XhideSlider();
    }

    XgetContentComponent().addAndMakeVisible (display);

    if (ownsDisplay)
        display->XinstantiateContainerGUIComponent();

    if (auto* container = display->XgetDataContainer())
    {
        display->setBounds (0, 0, container->containerWidth, container->containerHeight);
        XgetContentComponent().setBounds (0, 0, container->containerWidth, container->containerHeight);
    }
}

void XControlPanel::xupdateSubscriptions (XControlDisplay* target, bool online)
{
    if (target != nullptr)
        target->XcheckControlDisplayDevoziSubscriptionState (XisShownWithAncestors(), online);
}

void XControlPanel::XshowPanel()
{
    XBaseTitleBarPanel::XshowPanel();
    xupdateSubscriptions (display, XgetOperatingMode() == QueltaGUIOperatingModeControl);
}

void XControlPanel::XhidePanel()
{
    XBaseTitleBarPanel::XhidePanel();
    xupdateSubscriptions (display, XgetOperatingMode() == QueltaGUIOperatingModeControl);
}

void XControlPanel::XsetPanelSelected (XBaseTitleBarPanel* panel)
{
    XsetSelectState (panel == this);

    if (panel != this && display != nullptr)
        display->xdeSelectAll();
}

void XControlPanel::XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID)
{
    const bool onlineWithDevice = mode == QueltaGUIOperatingModeControl && deviceID != 0;

    if (! onlineWithDevice)
        xupdateSubscriptions (display, false);

    XBaseTitleBarPanel::XsetPanelOperatingMode (mode, deviceID, parameterID);

    if (display != nullptr)
        display->XsetDisplayAssociatedDevice (mode == QueltaGUIOperatingModeControl ? deviceID : 0, parameterID);

    if (onlineWithDevice)
        xupdateSubscriptions (display, true);
}

void XControlPanel::XsetContentModified()
{
    auto* expandable = display != nullptr ? dynamic_cast<XExpandableControlPanelContainer*> (display->XgetDataContainer()) : nullptr;

    if (expandable == nullptr)
        return;

    for (auto* module : expandable->modules)
        if (module != nullptr)
            module->XpropagateParentModifiedState (true);
}

void XControlPanel::XsetContentZoomScale (float zoom)
{
    if (display != nullptr)
    {
        auto& viewport = XgetScrollWindow();
        const auto position = viewport.getViewPosition();
        auto* container = display->XgetDataContainer();
        const int width = container != nullptr ? container->containerWidth : display->getWidth();
        const int height = container != nullptr ? container->containerHeight : display->getHeight();

        display->setTransform (juce::AffineTransform::scale (zoom));
        display->setBounds (0, 0, width, height);
        XgetContentComponent().setBounds (0, 0, (int) ((float) width * zoom), (int) ((float) height * zoom));
        viewport.setViewPosition (position);
    }

    XBaseTitleBarPanel::XsetContentZoomScale (zoom);
}

//==============================================================================
// Highlights

bool XControlPanel::XcontrolHoldsPreset (XBaseObject* model, unsigned short preset)
{
    auto* control = dynamic_cast<XControlBaseComponent*> (model);
    auto* module = control != nullptr ? dynamic_cast<XDSPModuleComponent*> (control->offlineModule) : nullptr;

    if (module == nullptr || preset >= C_noPreset || control->nonControllable || control->onlineDisabled)
        return false;

    auto* values = module->XgetPreset (preset);

    if (values == nullptr)
        return false;

    for (auto* identity : control->dspParameters)
        if (identity != nullptr && values->XhasKey (identity->XgenerateParamKey()))
            return true;

    return false;
}

bool XControlPanel::XcontrolHas3rdPartyConfig (XBaseObject* model)
{
    auto* control = dynamic_cast<XControlBaseComponent*> (model);
    auto* module = control != nullptr ? dynamic_cast<XDSPModuleComponent*> (control->offlineModule) : nullptr;

    if (module == nullptr || control->onlineDisabled || control->dspParameters.size() != 1 || module->thirdPartyList == nullptr)
        return false;

    return module->thirdPartyList->XgetConfig (control->dspParameters.getFirst()->XgenerateParamKey()) != nullptr;
}

void XControlPanel::xhighlightPreset (XControlDisplay* target, unsigned short preset)
{
    if (target == nullptr)
        return;

    for (auto* child : target->XgetChildren())
        if (auto* twin = dynamic_cast<XGUIComponent*> (child); twin != nullptr && xcontrolOf (child) != nullptr)
            twin->XsetPresetHighlightState (preset != C_noPreset && XcontrolHoldsPreset (twin->model, preset));
}

void XControlPanel::xhighlight3rdParty (XControlDisplay* target)
{
    if (target == nullptr)
        return;

    for (auto* child : target->XgetChildren())
        if (auto* twin = dynamic_cast<XGUIComponent*> (child); twin != nullptr && xcontrolOf (child) != nullptr)
            twin->Xset3rdPartyControlHighlightState (XcontrolHas3rdPartyConfig (twin->model));
}

void XControlPanel::XsetPanelComponentPresetHighlightState (unsigned short preset)
{
    xhighlightPreset (display, preset);
}

void XControlPanel::XsetPanelComponent3rdPartyControlConfigHighlightState()
{
    xhighlight3rdParty (display);
}

//==============================================================================
// Multi-page

XMultiPageControlPanel::XMultiPageControlPanel (XBaseTitleBarPanel* parent, juce::Array<XBaseObject*>& newPages,
                                                const juce::StringArray& names)
    : XControlPanel (parent), pages (newPages), pageNames (names)
{
    ownsDisplay = false;
    const int top = XTitleBar::XgetContentTop (parent != nullptr ? parent->XgetTitleBarType() : XgetTitleBarType());

    for (auto* page : pages)
    {
        if (auto* pageDisplay = dynamic_cast<XControlDisplay*> (page))
        {
            if (auto* container = pageDisplay->XgetDataContainer())
                pageDisplay->setBounds (2, top, container->containerWidth, container->containerHeight);

            pageDisplay->XinstantiateContainerGUIComponent();
            pageDisplay->XaddPageChangeListener (this);
        }
    }

    xchangePage (0);
}

XMultiPageControlPanel::~XMultiPageControlPanel()
{
    xdetachDisplay();

    for (auto* page : pages)
    {
        if (auto* pageDisplay = dynamic_cast<XControlDisplay*> (page))
            pageDisplay->XremovePageChangeListener (this);

        delete page;
    }

    pages.clear();
    pageNames.clear();
    currentPage = -1;
}

void XMultiPageControlPanel::xchangePage (int page)
{
    if (page < 0 || page >= pages.size())
    {
        XLogger::Xlog (XLogLevelError, "XMultiPageControlPanel->xchangePage: Invalid Page Number" + juce::String (page));
        return;
    }

    currentPage = page;

    if (auto* pageDisplay = dynamic_cast<XControlDisplay*> (pages[page]))
        XsetDisplay (pageDisplay);
}

void XMultiPageControlPanel::XpageChangeRequestHandler (const juce::String& pageName)
{
    for (int i = 0; i < pageNames.size(); ++i)
    {
        if (pageNames[i].equalsIgnoreCase (pageName))
        {
            xchangePage (i);
            return;
        }
    }
}

void XMultiPageControlPanel::XsetPanelSelected (XBaseTitleBarPanel* panel)
{
    XsetSelectState (panel == this);

    if (panel == this)
        return;

    if (display != nullptr)
        display->xdeSelectAll();

    for (int i = 0; i < pages.size(); ++i)
        if (auto* pageDisplay = XgetPageDisplay (i))
            pageDisplay->xdeSelectAll();
}

void XMultiPageControlPanel::XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID)
{
    XControlPanel::XsetPanelOperatingMode (mode, deviceID, parameterID);

    for (int i = 0; i < pages.size(); ++i)
        if (auto* pageDisplay = XgetPageDisplay (i))
            pageDisplay->XsetDisplayAssociatedDevice (mode == QueltaGUIOperatingModeControl ? deviceID : 0, parameterID);
}

void XMultiPageControlPanel::XsynchronizePanel3rdPartyControlDataFromNetwork()
{
    for (int i = 0; i < pages.size(); ++i)
    {
        auto* pageDisplay = XgetPageDisplay (i);
        auto* container = pageDisplay != nullptr ? dynamic_cast<XControlPanelContainer*> (pageDisplay->XgetDataContainer()) : nullptr;

        if (container == nullptr)
            continue;

        for (auto* child : container->XgetChildren())
        {
            auto* control = dynamic_cast<XControlBaseComponent*> (child);

            if (control == nullptr)
                continue;

            const bool generic = control->genericParameter != nullptr && control->genericParameter->periodicRead;

            if (control->thirdPartyParameter != nullptr || generic)
                control->XsynchronizeWithRemoteDSPValue();
        }
    }
}

void XMultiPageControlPanel::xsizePageDisplays (float zoom)
{
    for (int i = 0; i < pages.size(); ++i)
    {
        auto* pageDisplay = XgetPageDisplay (i);
        auto* container = pageDisplay != nullptr ? pageDisplay->XgetDataContainer() : nullptr;

        if (container == nullptr)
            continue;

        if (zoom > 0.0f)
            pageDisplay->setTransform (juce::AffineTransform::scale (zoom));

        pageDisplay->setBounds (0, 0, container->containerWidth, container->containerHeight);
    }
}

void XMultiPageControlPanel::XsetContentZoomScale (float zoom)
{
    XControlPanel::XsetContentZoomScale (zoom);
    xsizePageDisplays (zoom);
}

void XMultiPageControlPanel::resized()
{
    XControlPanel::resized();
    xsizePageDisplays (0.0f);
}
