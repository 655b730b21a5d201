#include "gui/devices/XDanteConnectionDetailDeviceGUIComponent.h"

XDanteConnectionDetailDeviceGUIComponent::XDanteConnectionDetailDeviceGUIComponent (XComponent* modelToShow)
    : XDanteDeviceGUIComponent (modelToShow)
{
}

XDanteConnectionDetailDeviceGUIComponent::~XDanteConnectionDetailDeviceGUIComponent() = default;

void XDanteConnectionDetailDeviceGUIComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    XDanteDeviceGUIComponent::changeListenerCallback (source);
    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentParentContainerRepaintRequestHandler(); });
}
