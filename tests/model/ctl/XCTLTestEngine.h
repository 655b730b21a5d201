#pragma once

#include "model/ctl/base/XCTLFeedbackModuleComponent.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace HVTest
{
    /**
        Drives blocks the way a control-logic engine would, for tests: one value, one present and
        one updated flag per IO-buffer ID; each pass runs the blocks in order (XneedToProcessModule,
        then XprocessControlModule), then the feedback blocks' post-pass, collects the reports
        ("<target>=<text>") and clears the updated flags. Values written from outside count as
        updated in the next pass. Feedback blocks never ask to run (they answer false), so this
        engine runs their steps in every pass, in their place in the order.
    */
    class XCTLTestEngine
    {
    public:
        static constexpr int C_size = 65536;

        XCTLTestEngine (std::initializer_list<XCTLModuleComponent*> blocksInOrder)
            : blocks (blocksInOrder), values ((size_t) C_size), pointers ((size_t) C_size),
              present (new bool[C_size]()), updated (new bool[C_size]()), lastUpdated (new bool[C_size]())
        {
            for (size_t i = 0; i < values.size(); ++i)
                pointers[i] = &values[i];

            for (auto* block : blocks)
                block->XinitializeProcessControl();
        }

        void Xset (int buffer, const juce::var& value)
        {
            values[(size_t) buffer] = value;
            present[buffer] = updated[buffer] = true;
        }

        juce::var Xget (int buffer) const           { return values[(size_t) buffer]; }
        bool XisPresent (int buffer) const          { return present[buffer]; }
        bool XwasUpdated (int buffer) const         { return lastUpdated[buffer]; }

        /** Runs passes until none processes a block, at most maxPasses; answers the number run. */
        int Xrun (int maxPasses = 1)
        {
            int passes = 0;

            for (; passes < maxPasses; ++passes)
                if (! xpass())
                    break;

            return passes;
        }

        juce::StringArray reports;

    private:
        bool xpass()
        {
            bool any = false;
            juce::Array<juce::String*> targets;
            juce::StringArray texts;
            auto* presentFlags = present.get();
            auto* updatedFlags = updated.get();

            for (auto* block : blocks)
            {
                const bool feedback = dynamic_cast<XCTLFeedbackModuleComponent*> (block) != nullptr;

                if (! feedback && ! block->XneedToProcessModule (updatedFlags))
                    continue;

                any = true;
                block->XprocessControlModule (pointers.data(), presentFlags, updatedFlags, C_size, targets, texts);
            }

            for (auto* block : blocks)
                if (auto* feedback = dynamic_cast<XCTLFeedbackModuleComponent*> (block))
                    feedback->XpostProcessControlModule (pointers.data(), presentFlags, updatedFlags, C_size, targets, texts);

            for (int i = 0; i < targets.size(); ++i)
                reports.add (*targets[i] + "=" + texts[i]);

            std::copy (updated.get(), updated.get() + C_size, lastUpdated.get());
            std::fill (updated.get(), updated.get() + C_size, false);
            return any;
        }

        std::vector<XCTLModuleComponent*> blocks;
        std::vector<juce::var> values;
        std::vector<juce::var*> pointers;
        std::unique_ptr<bool[]> present, updated, lastUpdated;
    };

    /** Report lines as one text, for comparisons that show what differs. */
    inline std::string xlines (const juce::StringArray& lines)  { return lines.joinIntoString ("\n").toStdString(); }

    inline std::string xlines (std::initializer_list<juce::String> items)
    {
        juce::StringArray list;
        for (const auto& item : items)
            list.add (item);
        return xlines (list);
    }
}
