#pragma once

/** Registers the control-logic schematic and every control-logic block class with the object
    factory. Called once at start-up, on the message thread, by XregisterModelClasses. */
void XregisterControlLogicClasses();
