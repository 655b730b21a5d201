#include "app/panels/XObjectPropertyPanel.h"

#include "gui/base/XGUIConstant.h"

std::unique_ptr<XObjectPropertyPanel> XObjectPropertyPanel::C_Singleton;

namespace
{
    XSidePanel::Look xpropertyLook()
    {
        return { QueltaTopLevelPanelTypeProperty, XSidePanel::Edge::left, 239, 172,
                 XGUIConstant::C_propertyPanelTitleBackgroundColour, XGUIConstant::C_propertyPanelTitleTextColour,
                 XGUIConstant::C_propertyPanelDisabledBackgroundColour, "RightArrowIcon_png", "LeftArrowIcon_png" };
    }
}

XObjectPropertyPanel::XObjectPropertyPanel()
    : XSidePanel (xpropertyLook()),
      scrollWindow (std::make_unique<XScrollWindow>()),
      display (std::make_unique<XObjectPropertyDisplay>())
{
    scrollWindow->fillBackground = true;
    scrollWindow->backgroundColour = XGUIConstant::C_propertyPanelBackgroundColour;
    scrollWindow->setViewedComponent (display.get(), false);
    addAndMakeVisible (*scrollWindow);
    xaddOverlayParts();
}

XObjectPropertyPanel::~XObjectPropertyPanel()
{
    scrollWindow->setViewedComponent (nullptr, false);
    display.reset();
    scrollWindow.reset();
}

XObjectPropertyPanel& XObjectPropertyPanel::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<XObjectPropertyPanel>();

    return *C_Singleton;
}

void XObjectPropertyPanel::XdeleteInstance()
{
    C_Singleton.reset();
}

void XObjectPropertyPanel::XsetOperatingMode (int mode)
{
    XSidePanel::XsetOperatingMode (mode);
    scrollWindow->setVisible (mode != 1);
}

void XObjectPropertyPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    scrollWindow->setBounds (0, 20, w, h - 20);
    display->layoutWidth = juce::jmax (w, C_minimumLayoutWidth);
    // The rows fill the visible part of the scroll window; a taller layout would only add a
    // scroll bar with nothing to scroll to.
    display->layoutHeight = h - 20;
    display->xrepositionAttributes();
    resizeBorder->setBounds (0, 0, w, h);
    onlineNotice.setBounds (3, 20, w - 6, h - 20);

    for (auto* button : { minimiseButton.get(), restoreButton.get() })
        if (button != nullptr)
            button->setBounds (0, 0, 20, 20);

    verticalTitle.setBounds (-20, 0, h - 20, 20);
    restoreStrip.setBounds (0, 20, w, h - 20);
    titleLabel.setBounds (20, 0, w - 20, 20);

    xnotifyResizeListeners();
}
