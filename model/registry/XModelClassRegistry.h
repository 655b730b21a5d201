#pragma once

/**
    Registers the constructors of every model class with the object factory, so that
    XBaseObject::XcreateObject can build them from their object-type IDs.

    Must run once at start-up, on the message thread, before any project, device file or
    palette is read (the application calls it first thing; the test programs call it from
    their process set-up). Calling it again is harmless.

    @see XObjectFactory
*/
void XregisterModelClasses();
