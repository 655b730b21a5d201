#pragma once

/**
    Registers the constructors of every network class that the object factory builds by
    object-type ID (the device proxies), under the class names of the ID table. The application
    and every test program call it at start-up, next to XregisterModelClasses, before any device
    is discovered. Calling it again changes nothing.

    @see XregisterModelClasses, XObjectFactory
*/
void XregisterNetworkClasses();
