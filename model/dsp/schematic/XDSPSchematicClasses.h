#pragma once

/**
    Registers the DSP schematic, its IO module classes and its card module classes with the
    object factory. Called by XregisterModelClasses; start-up, message thread.
*/
void XregisterDSPSchematicClasses();
