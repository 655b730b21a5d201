#pragma once

namespace HVTest
{
    /** Names a test (as "Suite.Name") that must have the virtual display to itself: one that
        reads where the keyboard focus went, which another test's window on a shared display can
        take at any moment. Call it from a static initialiser in the test's source; it answers
        true so that it can initialise a variable. */
    bool XrunOnOwnDisplay (const char* testName);

    /** When this run selects exactly one test named through XrunOnOwnDisplay (ctest runs each
        test alone), starts a virtual display of its own and points DISPLAY at it. Called by the
        test main before the toolkit opens a display; a run of several tests keeps the shared one. */
    void XstartOwnDisplayIfAsked();

    /** Ends the display XstartOwnDisplayIfAsked started, if any. */
    void XstopOwnDisplay();
}
