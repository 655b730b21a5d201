#pragma once

#include "model/project/XProjectContainer.h"

/**
    One project compile as the going-online step runs it, with every list the compile fills;
    the project benchmarks share it so that each times the same call.

    Threads: the benchmark's thread (the message thread of the model).
*/
struct XBenchProjectCompile
{
    /** Compiles the project; the lists and texts below hold what this compile reported. */
    bool Xrun (XProjectContainer& project)
    {
        return project.xcompileProject (devices, names, hasTargets, targetNames, online, secondHasTargets, modified, needsPush,
                                        pushBackup, backupMessage, backupAllowed, message, status);
    }

    juce::Array<XBaseDevice*> devices;
    juce::StringArray names, targetNames;
    juce::Array<bool> hasTargets, online, secondHasTargets, needsPush, pushBackup;
    juce::Array<QueltaDSPNetlistModifiedType> modified;
    juce::String backupMessage, message;
    bool backupAllowed = false;
    QueltaResultStatus status = QueltaResultStatusOkay;
};
