#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace HVTest
{
    /** The bytes written to a memory stream, as they are. */
    inline std::string XwrittenBytes (const juce::MemoryOutputStream& stream)
    {
        return std::string (static_cast<const char*> (stream.getData()), stream.getDataSize());
    }

    /** Parses one element written by a model writer (the start tag, its end tag added when the
        writer leaves the element open). */
    inline std::unique_ptr<juce::XmlElement> XparseElement (const std::string& text)
    {
        return juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
    }

    /**
        An output stream that accepts a given number of writes and fails every write after
        them, to see that a writer stops at the first failure and reports it.
    */
    class XFailingOutputStream final : public juce::OutputStream
    {
    public:
        explicit XFailingOutputStream (int writesThatSucceed) : remaining (writesThatSucceed) {}

        bool write (const void* data, size_t size) override
        {
            ++attempts;

            if (remaining <= 0)
                return false;

            --remaining;
            return written.write (data, size);
        }

        void flush() override {}
        bool setPosition (juce::int64) override { return false; }
        juce::int64 getPosition() override { return (juce::int64) written.getDataSize(); }

        std::string XgetWritten() const { return XwrittenBytes (written); }

        int attempts = 0;

    private:
        int remaining;
        juce::MemoryOutputStream written;
    };
}
