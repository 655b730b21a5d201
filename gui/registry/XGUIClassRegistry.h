#pragma once

/**
    Registers every view class of the GUI layer with the object factory under the class names
    of its table, and installs the factory's view test (an object is a view when it is an
    XGUIComponent). The application and the test main call it beside XregisterModelClasses,
    before anything is created. Message thread, start-up only.
*/
void XregisterGUIClasses();
