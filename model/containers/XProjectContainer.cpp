#include "model/containers/XProjectContainer.h"

const juce::String XProjectContainer::C_allowedChildElementNames[15] {
    "COMPONENT", "VIRENTOL_DEVICE", "VIRPANEL_MINI_DEVICE", "VIRPANEL_TOUCH_DEVICE", "VIRPANEL_PC_DEVICE",
    "VIRENTOL_SITE_MASTER_DEVICE", "DANTE_DEVICE", "GENERIC_DEVICE", "VIRZUVOVAZ_DEVICE", "DEVOZI_DSP_DEVICE",
    "DEVOZI_CONTROL_DEVICE", "MURVEL_DEVICE", "DEVOZI_KPL_IO_DEVICE", "KPL_ORLINA_DEVICE", "MARVESSA_DSP_DEVICE"
};

XProjectContainer::XProjectContainer()
{
    allowedChildElementNames = C_allowedChildElementNames;
    numAllowedChildElementNames = (int) std::size (C_allowedChildElementNames);
    containerKind = C_containerKind;
    autoGrow = true;
    ownPage = true;
}
