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

    /** Levels the modules starts holds and every module their outputs reach whose wired inputs
        all end with a known level. A module reached early, before its last source, is levelled
        when that source reaches it, so the levels do not depend on the order the wires were
        drawn in (also where wires that split meet again). Runs from a work list, no deeper in
        the call stack for longer chains; each wire is followed once. The modules' compile
        state must have been reset. True when every module reached ended levelled. */
    static bool XlevelModules (const juce::Array<XCompilableComponent*>& starts);
};
