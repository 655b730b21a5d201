#include "app/panels/XComponentSelectionPanel.h"

#include "gui/base/XGUIConstant.h"

std::unique_ptr<XComponentSelectionPanel> XComponentSelectionPanel::C_Singleton;

namespace
{
    XSidePanel::Look xpaletteLook()
    {
        return { QueltaTopLevelPanelTypePalette, XSidePanel::Edge::right, 238, 171,
                 XGUIConstant::C_objectSelectionTitleBackgroundColour, XGUIConstant::C_objectSelectionTitleTextColour,
                 XGUIConstant::C_objectSelectionDisabledBackgroundColour, "LeftArrowIcon_png", "RightArrowIcon_png" };
    }
}

XComponentSelectionPanel::XComponentSelectionPanel()
    : XSidePanel (xpaletteLook()),
      display (std::make_unique<XComponentSelectionDisplay>())
{
    addAndMakeVisible (*display);
    xaddOverlayParts();
}

XComponentSelectionPanel::~XComponentSelectionPanel()
{
    display.reset();
}

XComponentSelectionPanel& XComponentSelectionPanel::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<XComponentSelectionPanel>();

    return *C_Singleton;
}

void XComponentSelectionPanel::XdeleteInstance()
{
    C_Singleton.reset();
}

void XComponentSelectionPanel::XsetProjectPreset (XProjectPresetContainer* container)
{
    display->XsetProjectPresetContainer (container);
}

void XComponentSelectionPanel::XsetOperatingMode (int mode)
{
    XSidePanel::XsetOperatingMode (mode);
    display->setVisible (mode != 1);
}

void XComponentSelectionPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    display->setBounds (0, 20, w, h - 20);
    resizeBorder->setBounds (0, 0, w, h);
    onlineNotice.setBounds (0, 20, w - 3, h - 20);

    for (auto* button : { minimiseButton.get(), restoreButton.get() })
        if (button != nullptr)
            button->setBounds (w - 20, 0, 20, 20);

    verticalTitle.setBounds (-20, 0, h - 20, w);
    restoreStrip.setBounds (0, 20, w, h - 20);
    titleLabel.setBounds (0, 0, w - 20, 20);

    xnotifyResizeListeners();
}
