#pragma once

/**
    Registers the physical device classes with the object factory (the registry creates them by
    object-type ID with the proxy as creation data). The family classes that are not built yet
    (Virentol, Devozi, control, Tactra, Murvel, KPL) are stood in for by the Virentol physical
    device, which answers from its proxy and carries the family's firmware operations. Called by XregisterModelClasses.
*/
void XregisterPhysicalDeviceClasses();
