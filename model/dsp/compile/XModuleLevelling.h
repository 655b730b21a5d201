#pragma once

#include <juce_core/juce_core.h>

class XCompilableComponent;

/**
    The hop-count levelling of compilable modules (DSP modules and control-logic blocks): a
    module's level is one more than the largest level of the modules its wired inputs read; a
    source, and a module none of whose inputs is wired, is at level 1.

    Message thread only (the compilers).

    @see XCompilableComponent
*/
class XModuleLevelling
{
public:
    /** Levels one module when the levels of all its wired inputs are known: sets its hop level,
        passes it to its outputs and the inputs they feed, and marks it compiled. False (nothing
        set) while an input still waits for its source, or for a point of the wrong direction. */
    static bool XlevelModule (XCompilableComponent& module);

    /** Levels, in one pass over the wires (Kahn's algorithm), the modules starts holds and every
        module their outputs reach. A module is levelled once all its wired inputs are known, so
        its level is the one XcompileObject gives where that walk reaches it, also where wires
        that split meet again (which one walk of XcompileObject can leave unlevelled). Each module
        and each wire is visited once: the time grows with their number only. The modules'
        compile state must have been reset. */
    static void XlevelModules (const juce::Array<XCompilableComponent*>& starts);
};
