#pragma once

/** Registers the editor classes with the object factory. The application and the tests call
    it after XregisterGUIClasses; calling it again changes nothing. Message thread. */
void XregisterEditorClasses();
