#pragma once

#include "model/core/connectivity/QueltaIOType.h"

#include <juce_core/juce_core.h>

class XCTLCompilableComponent;
class XCTLProcessStep;

/**
    How the blocks that carry any of the three control-logic value kinds (the feedback and store
    blocks) read, compare, write and report a value of their kind, chosen by point type: logic
    (bool), numeric (double) or byte stream (bytes).

    Stateless; any thread.
*/
class XCTLValueKind
{
public:
    /** The value as a var of the kind (a value without bytes gives empty bytes). */
    static juce::var XasKind (QueltaIOType kind, const juce::var& value);

    /** A value written as text by a controller: logic "1" (integer 1), numeric as a double,
        bytes as hexadecimal. */
    static juce::var XfromText (QueltaIOType kind, const juce::String& text);

    /** Whether two values of the kind differ (a NaN always does). */
    static bool Xdiffers (QueltaIOType kind, const juce::var& a, const juce::var& b);

    /** The report text: "1"/"0", "%g" of the double, or lower-case hexadecimal. */
    static juce::String Xtext (QueltaIOType kind, const juce::var& value);

    /** The kind of a block's values: the type of its first recorded output point, or fallback
        when it has none. */
    static QueltaIOType XofBlock (const XCTLCompilableComponent& block, QueltaIOType fallback);

    /** A channel's start value as a block parameter holds it: logic is true only for the
        integer 1, the other kinds as XasKind. */
    static juce::var XfromStored (QueltaIOType kind, const juce::var& stored);

    /** Reads an input the step wrote: true, with the value as a var of the kind, when the
        buffer is present and updated (and, for the byte kind, holds bytes). */
    static bool XreadWritten (QueltaIOType kind, const XCTLProcessStep& step, int bufferID, juce::var& value);
};
