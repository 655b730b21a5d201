#pragma once

#include "model/ctl/runtime/XCTLProcessStep.h"

#include <map>
#include <memory>

class XCTLCompilableComponent;

/**
    The run-time state every block keeps between XinitializeProcessControl and
    XcleanupProcessControl: the target texts of its reported parameters (built once, so a report
    only points at one), the value it last reported per parameter and channel, and the shared
    rules of reading inputs and writing outputs with their reports.

    Channel 255 stands for a parameter held once per block. Used under the owning block's lock.
*/
class XCTLBlockRuntime
{
public:
    /** Builds the target texts of every reported parameter (module type 9) for channels 0 to
        channelCount - 1 (or 255 for a block parameter) and takes the remembered values from the
        block's current values. */
    void Xbuild (XCTLCompilableComponent& block, int channelCount);
    void Xclear();

    /** The target text of a reported parameter, or null when it has none. */
    juce::String* XgetTarget (int parameter, int channel);

    juce::var XgetRemembered (int parameter, int channel) const;
    void XsetRemembered (int parameter, int channel, const juce::var& value);

    /** Reads a present numeric input; when it differs from the remembered value (NaN always
        does), remembers and reports it. False when the buffer is not present. */
    bool XreadNumber (XCTLProcessStep& step, int bufferID, int parameter, int channel, double& value);

    /** Reads a logic input as a boolean whether or not it is present; reports a change. Answers
        whether the state changed. */
    bool XreadStateChange (XCTLProcessStep& step, int bufferID, int parameter, int channel, bool& state);

    /** Folds the first count inputs (each read as numeric input parameter 0, channel = its
        index) into start with op. True when every input is present and at least one is updated,
        so the block has a new result to write. */
    template <typename Op>
    bool XfoldNumbers (XCTLProcessStep& step, const int* bufferIDs, int count, double start, Op op, double& result)
    {
        result = start;
        bool allPresent = true;
        bool anyUpdated = false;

        for (int i = 0; i < count; ++i)
        {
            double v = 0.0;

            if (! XreadNumber (step, bufferIDs[i], 0, i, v))
            {
                allPresent = false;
                continue;
            }

            result = op (result, v);
            anyUpdated = anyUpdated || step.XisUpdated (bufferIDs[i]);
        }

        return allPresent && anyUpdated && count > 0;
    }

    /** Reads the operands of a block with one leading input: the first as numeric input
        parameter 0 (channel 255), the other count - 1 as parameter 1 (channel = index - 1), each
        into operands (which holds count entries, at least one). True when every input is present
        and at least one is updated, so the block has a new result to write. */
    bool XreadOperands (XCTLProcessStep& step, const int* bufferIDs, int count, double* operands);

    /** Writes an output, remembers and reports the value. */
    void XwriteOutput (XCTLProcessStep& step, int bufferID, int parameter, int channel, const juce::var& value);

    /** Reports a value without writing an output. */
    void XreportValue (XCTLProcessStep& step, int parameter, int channel, const juce::var& value);

    /** Reads the byte input of a block that cuts it into its outputs: its value when it is
        present, holds bytes and was updated, differs from last, or refresh asks for the outputs
        again; void otherwise. An updated or changed input is copied into last and reported as
        hexadecimal (parameter 0, channel 255). */
    juce::var XreadByteInput (XCTLProcessStep& step, int bufferID, juce::MemoryBlock& last, bool refresh);

    /** Writes bytes to an output and reports them as hexadecimal. */
    void XwriteBytes (XCTLProcessStep& step, int bufferID, int parameter, int channel, const juce::MemoryBlock& bytes);

    /** The current value of a parameter (key: module type, channel, aux 0, parameter), or
        fallback when the block holds none. */
    static juce::var XcurrentValue (XCTLCompilableComponent& block, int moduleType, int channel, int parameter,
                                    const juce::var& fallback);

    /** Whether two byte blocks hold the same bytes. The toolkit's comparison hands memcmp the
        null data of an empty block, which the sanitizers report. */
    static bool XsameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept;

    /** Copies source into target; the toolkit's copy assignment hands memcpy a null pointer
        for an empty block. */
    static void XcopyBytes (juce::MemoryBlock& target, const juce::MemoryBlock& source);

    /** Truncation toward zero, saturated to the integer range (NaN gives 0). */
    static juce::int64 XtruncateToInt64 (double value) noexcept;
    static int XtruncateToInt32 (double value) noexcept;

private:
    static int xkey (int parameter, int channel) noexcept   { return (parameter << 16) | (channel & 0xFFFF); }

    std::map<int, std::unique_ptr<juce::String>> targets;
    std::map<int, juce::var> remembered;
};
