#include "foundation/XUntrustedJson.h"

#include <set>

namespace
{
    /** Where the pass stands inside a number (or any run of number characters). */
    struct NumberState
    {
        enum Part { none, integer, fraction, exponent };
        Part part = none;
        int significantDigits = 0;
    };

    void xmeasureNumberCharacter (juce::juce_wchar c, NumberState& number, XUntrustedJson::Measure& measure)
    {
        if (c >= '0' && c <= '9')
        {
            if (number.part == NumberState::none)
            {
                number.part = NumberState::integer;
                number.significantDigits = 0;
            }

            // Leading zeros add nothing to the value, so they cannot overflow it.
            if (c != '0' || number.significantDigits > 0)
                ++number.significantDigits;

            if (number.part == NumberState::integer)
                measure.integerDigits = juce::jmax (measure.integerDigits, number.significantDigits);
            else if (number.part == NumberState::exponent)
                measure.exponentDigits = juce::jmax (measure.exponentDigits, number.significantDigits);

            return;
        }

        switch (c)
        {
            case '.':
                number.part = NumberState::fraction;
                break;

            case 'e':
            case 'E':
                number.part = NumberState::exponent;
                number.significantDigits = 0;
                break;

            case '+':
                if (number.part != NumberState::exponent)
                    number.part = NumberState::none;

                break;

            case '-':
                if (number.part != NumberState::exponent || number.significantDigits > 0)
                    number.part = NumberState::none;

                break;

            default:
                number.part = NumberState::none;
                break;
        }
    }
}

XUntrustedJson::Measure XUntrustedJson::XmeasureJson (const juce::String& text)
{
    Measure measure;
    NumberState number;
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
                number.part = NumberState::none;
                stringJustEnded = true;
                stringEnd = here;
            }

            continue;
        }

        xmeasureNumberCharacter (c, number, measure);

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

    if (measure.integerDigits > C_maxIntegerDigits || measure.exponentDigits > C_maxExponentDigits)
    {
        errorText = "Holds a number of more digits than a value can hold";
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
