#include "foundation/XUntrustedJson.h"

#include <set>

XUntrustedJson::Measure XUntrustedJson::XmeasureJson (const juce::String& text)
{
    Measure measure;
    std::set<juce::String> keys;
    int level = 0;
    bool inString = false;
    bool stringJustEnded = false;
    auto stringStart = text.getCharPointer();
    auto stringEnd = stringStart;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto here = p;
        const auto c = p.getAndAdvance();

        if (inString)
        {
            if (c == '\\')
            {
                if (p.isEmpty())
                    break;

                p.getAndAdvance();
            }
            else if (c == '"')
            {
                inString = false;
                stringJustEnded = true;
                stringEnd = here;
            }

            continue;
        }

        if (juce::CharacterFunctions::isWhitespace (c))
            continue;

        const bool isKey = c == ':' && stringJustEnded;
        stringJustEnded = false;

        switch (c)
        {
            case '"':
                inString = true;
                stringStart = p;
                break;

            case '[':
            case '{':
                measure.depth = juce::jmax (measure.depth, ++level);
                ++measure.values;
                break;

            case ']':
            case '}':
                level = juce::jmax (0, level - 1);
                break;

            case ',':
            case ':':
                ++measure.values;
                break;

            default:
                break;
        }

        // Stop collecting once past the limit: the answer is already known.
        if (isKey && measure.distinctKeys <= C_maxDistinctKeys)
        {
            keys.insert (juce::String (stringStart, stringEnd));
            measure.distinctKeys = (int) keys.size();
        }
    }

    return measure;
}

bool XUntrustedJson::XparseJson (const juce::String& text, juce::var& result, juce::String& errorText)
{
    result = juce::var();

    if (text.trim().isEmpty())
    {
        errorText = "No JSON text";
        return false;
    }

    const auto measure = XmeasureJson (text);

    if (measure.depth > C_maxDepth)
    {
        errorText = "Nested " + juce::String (measure.depth) + " levels deep (at most " + juce::String (C_maxDepth) + ")";
        return false;
    }

    if (measure.values > C_maxValues)
    {
        errorText = "Holds more than " + juce::String (C_maxValues) + " values";
        return false;
    }

    if (measure.distinctKeys > C_maxDistinctKeys)
    {
        errorText = "Holds more than " + juce::String (C_maxDistinctKeys) + " distinct keys";
        return false;
    }

    const auto parsed = juce::JSON::parse (text, result);

    if (parsed.failed())
    {
        result = juce::var();
        errorText = parsed.getErrorMessage();
        return false;
    }

    return true;
}
