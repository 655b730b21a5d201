#include "model/core/components/XWebText.h"

juce::String XWebText::XquoteForScript (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes ((size_t) text.getNumBytesAsUTF8() + 8);
    result << '"';
    juce::juce_wchar previous = 0;

    for (auto c : text)
    {
        switch (c)
        {
            case '\\':   result << "\\\\"; break;
            case '"':    result << "\\\""; break;
            case '\n':   result << "\\n"; break;
            case '\r':   result << "\\r"; break;
            case 0x2028: result << "\\u2028"; break;
            case 0x2029: result << "\\u2029"; break;
            case '/':    result << (previous == '<' ? "\\/" : "/"); break;
            default:     result << juce::String::charToString (c); break;
        }

        previous = c;
    }

    result << '"';
    return result;
}

juce::String XWebText::XescapeForHTML (const juce::String& text)
{
    juce::String result;

    for (auto c : text)
    {
        switch (c)
        {
            case '&':  result << "&amp;"; break;
            case '<':  result << "&lt;"; break;
            case '>':  result << "&gt;"; break;
            case '"':  result << "&quot;"; break;
            case '\'': result << "&#39;"; break;
            default:   result << juce::String::charToString (c); break;
        }
    }

    return result;
}

juce::String XWebText::XformatDeviceID (juce::uint64 id)
{
    return "0x" + juce::String::formatted ("%012llX", (unsigned long long) id);
}

void XWebText::Xwrite (juce::OutputStream* stream, const juce::String& text)
{
    if (stream != nullptr)
        stream->write (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String XWebText::XcommonObjectFields (int x, int y, int width, int height, int fontSize, const juce::String& objectColour,
                                            const juce::String& borderColour, const juce::String& textColour)
{
    juce::String text;
    text << "x:" << x << ", y:" << (juce::int64) y + 30 << ", width:" << width << ", height:" << height << ",\n";
    text << "fontSize:" << fontSize << ", objColor:" << XquoteForScript (objectColour) << ", borderColor:"
         << XquoteForScript (borderColour) << ", textColor:" << XquoteForScript (textColour) << ",\n";
    return text;
}
