// The byte level of XDSP3rdPartyParameterID: raw texts to binary commands, checksums, values in
// write commands and replies, and display texts. Every position taken from the identity is
// checked against the buffer size before a byte is touched; positions and lengths come from
// user settings and project files and may hold anything.

#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

#include <limits>
#include <string>
#include <vector>

namespace
{
    // A hexadecimal token: hex digits are taken in order and every other character is skipped.
    // The value saturates above 255 instead of wrapping, so a long token can never come back
    // as a small valid byte.
    bool xreadHexToken (const std::string& token, juce::uint8& result)
    {
        juce::uint32 value = 0;

        for (auto c : token)
        {
            const int digit = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) c);

            if (digit >= 0)
                value = juce::jmin ((juce::uint32) 0x1000, (value << 4) | (juce::uint32) digit);
        }

        if (value > 255)
            return false;

        result = (juce::uint8) value;
        return true;
    }

    bool xreadDecimalToken (const std::string& token, juce::uint8& result)
    {
        const int value = XUtility::XparseInt (token.c_str());

        // Taken as unsigned, every negative number is above 255 as well.
        if ((unsigned int) value > 255)
            return false;

        result = (juce::uint8) value;
        return true;
    }

    juce::uint8* xbytes (juce::MemoryBlock& block)
    {
        return static_cast<juce::uint8*> (block.getData());
    }

    const juce::uint8* xbytes (const juce::MemoryBlock& block)
    {
        return static_cast<const juce::uint8*> (block.getData());
    }

    juce::String xformatWithDecimals (int raw, int decimals)
    {
        if (decimals >= 1 && decimals <= 3)
            return XParameterIDText::XformatFixed (raw / XParameterIDText::C_powerOfTen[decimals], decimals);

        return juce::String (raw);
    }
}

//==============================================================================
// Conversion of raw texts
//==============================================================================

bool XDSP3rdPartyParameterID::xconvertStringToBinary (const juce::String& text, juce::MemoryBlock& command,
                                                      juce::StringArray& tokens, bool collectTokens)
{
    const auto length = text.getNumBytesAsUTF8();
    tokens.clear();

    if (length == 0)
    {
        command.reset();
        return true;
    }

    if (length > (size_t) C_maxRawStringSize)
        return false;

    const std::string utf8 (text.toRawUTF8(), length);
    std::vector<juce::uint8> body;
    body.reserve (length);

    if (stringFormat == 0)
    {
        for (size_t i = 0; i < length; ++i)
        {
            body.push_back ((juce::uint8) utf8[i]);

            if (collectTokens)
                tokens.add (juce::String::charToString ((juce::juce_wchar) (unsigned char) utf8[i]));
        }
    }
    else if (stringFormat >= 1 && stringFormat <= 4)
    {
        const char separator = (stringFormat == 1 || stringFormat == 3) ? ' ' : ',';
        const bool hexadecimal = stringFormat <= 2;
        size_t j = 0;

        while (j < length)
        {
            auto end = utf8.find (separator, j);

            if (end == std::string::npos)
                end = length;

            if (end == j)
            {
                ++j;
                continue;
            }

            const auto token = utf8.substr (j, end - j);
            juce::uint8 byte = 0;

            if (! (hexadecimal ? xreadHexToken (token, byte) : xreadDecimalToken (token, byte)))
                return false;

            body.push_back (byte);

            if (collectTokens)
                tokens.add (juce::String::fromUTF8 (token.c_str(), (int) token.size()));

            j = end + 1;
        }
    }
    else
    {
        return false;
    }

    juce::MemoryBlock built;

    if (startByteType == Quelta3rdPartyStringStartCustom)
        built.append (&customStartByte, 1);

    if (! body.empty())
        built.append (body.data(), body.size());

    switch (endByteType)
    {
        case Quelta3rdPartyStringEndCR:      built.append (&C_CR, 1); break;
        case Quelta3rdPartyStringEndLF:      built.append (&C_LF, 1); break;
        case Quelta3rdPartyStringEndCRLF:    built.append (&C_CR, 1); built.append (&C_LF, 1); break;
        case Quelta3rdPartyStringEndCustom:  built.append (&customEndByte, 1); break;
        case Quelta3rdPartyStringEndNone:
        default:                             break;
    }

    command = std::move (built);

    if (checkSumType != Quelta3rdPartyCheckSumNone)
        return xgenerateCheckSum (command);

    return true;
}

//==============================================================================
// Checksum
//==============================================================================

bool XDSP3rdPartyParameterID::xgenerateCheckSum (juce::MemoryBlock& command)
{
    const auto n = (juce::int64) command.getSize();
    const juce::int64 sb = startByteCount;
    const juce::int64 eb = endByteCount;
    auto* bytes = xbytes (command);

    if (n <= 0)
        return false;

    if (checkSumType == Quelta3rdPartyCheckSumQVQW)
    {
        if (n <= 2 || n - eb - 1 < 0)
            return false;

        // The character sits just before the end bytes; every byte before it is summed.
        const auto p = n - eb - 1;
        juce::uint32 sum = 0;

        for (juce::int64 i = 0; i < p; ++i)
            sum += bytes[i];

        bytes[p] = (juce::uint8) ((sum % 256) % 96 + 32);
        return true;
    }

    const juce::int64 cs = checkSumStart;
    const juce::int64 cl = checkSumLength;

    if (cs <= sb || cs + cl - 1 + eb > n)
        return false;

    for (juce::int64 k = 0; k < cl; ++k)
        bytes[cs - 1 + k] = 0;

    if (checkSumType != Quelta3rdPartyCheckSumIncludeStartByte && checkSumType != Quelta3rdPartyCheckSumExcludeStartByte)
        return true;

    const juce::int64 first = checkSumType == Quelta3rdPartyCheckSumIncludeStartByte ? 0 : sb;
    juce::uint32 sum = 0;   // the two's complement sum of signed bytes, without overflow

    for (auto i = first; i < n - eb; ++i)
        sum += (juce::uint32) (juce::int32) (juce::int8) bytes[i];

    for (juce::int64 k = 0; k < cl; ++k)
        bytes[cs - 1 + k] = k < 4 ? (juce::uint8) (sum >> (8 * k)) : 0;

    return true;
}

//==============================================================================
// Values in write commands
//==============================================================================

bool XDSP3rdPartyParameterID::XprepareWriteCommand (int rawValue, juce::MemoryBlock& command)
{
    command.replaceAll (binaryWriteCommand.getData(), binaryWriteCommand.getSize());

    const auto size = (juce::int64) command.getSize();
    const juce::int64 ws = writeValueStart;
    const juce::int64 wl = writeValueLength;

    auto refuse = [&command] (const juce::String& reason)
    {
        XLogger::Xlog (XLogLevelError, "XDSP3rdPartyParameterID::XprepareWriteCommand: " + reason + " Nothing sent.");
        command.reset();
        return false;
    };

    const bool hasField = valueFormat != Quelta3rdPartyValueFormatNone && ws >= 1 && wl >= 1
                          && ws + wl - 1 + endByteCount <= size;

    if (hasField)
    {
        auto* field = xbytes (command) + (ws - 1);

        switch (valueFormat)
        {
            case Quelta3rdPartyValueFormatStringDecimal:
            {
                const auto text = (numOfDecimals >= 1 && numOfDecimals <= 4)
                                    ? XParameterIDText::XformatZeroPadded (rawValue / XParameterIDText::C_powerOfTen[numOfDecimals],
                                                                           (int) wl, numOfDecimals)
                                    : XParameterIDText::XformatZeroPadded (rawValue, (int) wl);

                // A longer text loses its last characters. Only fraction digits may go ("12.50"
                // as 12.5); a cut into the integer digits would send another number (1000 as 100).
                if ((juce::int64) text.length() > wl)
                {
                    const auto point = (juce::int64) text.indexOfChar ('.');

                    if (point < 0 || point > wl)
                        return refuse ("Value " + text + " does not fit a field of " + juce::String (wl) + " characters.");
                }

                for (juce::int64 i = 0; i < wl; ++i)
                    field[i] = (juce::uint8) text[(int) i];

                break;
            }

            case Quelta3rdPartyValueFormatInt32:
            case Quelta3rdPartyValueFormatInt16:
            case Quelta3rdPartyValueFormatInt8:
            {
                const int width = valueFormat == Quelta3rdPartyValueFormatInt32 ? 4
                                : valueFormat == Quelta3rdPartyValueFormatInt16 ? 2 : 1;

                // A field that does not suit the format: the command goes out as it is.
                if (wl != width)
                    return true;

                const auto bits = (juce::uint32) rawValue;

                for (int i = 0; i < width; ++i)
                    field[i] = (juce::uint8) (bits >> (8 * (width - 1 - i)));

                break;
            }

            case Quelta3rdPartyValueFormatQVQW:
            {
                if (rawValue < 0)
                    return refuse ("Negative value " + juce::String (rawValue) + " has no base-96 form.");

                auto rest = (juce::int64) rawValue;

                for (auto i = wl - 1; i >= 0; --i)
                {
                    field[i] = (juce::uint8) (rest % 96 + 32);
                    rest /= 96;
                }

                if (rest != 0)
                    return refuse ("Value " + juce::String (rawValue) + " does not fit " + juce::String (wl)
                                   + " base-96 characters.");

                break;
            }

            case Quelta3rdPartyValueFormatNone:
            default:
                break;
        }
    }

    if (checkSumType != Quelta3rdPartyCheckSumNone)
        xgenerateCheckSum (command);

    return true;
}

//==============================================================================
// Replies
//==============================================================================

bool XDSP3rdPartyParameterID::XinterpretReadResultString (const juce::MemoryBlock& reply, int& value)
{
    const auto n = (juce::int64) reply.getSize();
    const juce::int64 sb = startByteCount;
    const juce::int64 eb = endByteCount;
    const juce::int64 cs = checkSumStart;
    const juce::int64 cl = checkSumLength;
    const juce::int64 rs = readResultValueStart;
    const juce::int64 rl = readResultValueLength;
    const auto* bytes = xbytes (reply);

    if (n == 0)
        return false;

    if (checkSumType == Quelta3rdPartyCheckSumQVQW)
    {
        if (n <= 2 || n - eb - 1 < 0)
            return false;

        juce::uint32 sum = 0;

        for (juce::int64 i = 0; i < n - eb - 1; ++i)
            sum += bytes[i];

        if (bytes[n - eb - 1] != (juce::uint8) ((sum % 256) % 96 + 32))
            return false;
    }
    else if (checkSumType == Quelta3rdPartyCheckSumIncludeStartByte || checkSumType == Quelta3rdPartyCheckSumExcludeStartByte)
    {
        if (cs <= sb || cs + cl - 1 + eb > n)
            return false;

        const juce::int64 first = checkSumType == Quelta3rdPartyCheckSumIncludeStartByte ? 0 : sb;
        juce::uint32 sum = 0;

        for (auto i = first; i < n - eb; ++i)
            sum += bytes[i];

        for (juce::int64 k = 0; k < cl; ++k)
            sum -= bytes[cs - 1 + k];

        // Most significant byte first: the field's last byte carries the lowest bits.
        for (juce::int64 k = 0; k < cl; ++k)
        {
            const auto position = cs - 1 + cl - 1 - k;
            const auto expected = k < 4 ? (juce::uint8) (sum >> (8 * k)) : (juce::uint8) 0;

            if (bytes[position] != expected)
                return false;
        }
    }

    if (n > (juce::int64) expectedReadResult.getSize())
        return false;

    const auto* expected = xbytes (expectedReadResult);

    for (juce::int64 i = 0; i < n; ++i)
    {
        if (checkSumType == Quelta3rdPartyCheckSumQVQW && i == n - eb - 1)
            continue;

        if (checkSumType != Quelta3rdPartyCheckSumNone && checkSumType != Quelta3rdPartyCheckSumQVQW
            && i >= cs - 1 && i < cs - 1 + cl)
            continue;

        if (valueFormat != Quelta3rdPartyValueFormatNone && i >= rs - 1 && i < rs - 1 + rl)
            continue;

        if (bytes[i] != expected[i])
            return false;
    }

    switch (valueFormat)
    {
        case Quelta3rdPartyValueFormatInt32:
        case Quelta3rdPartyValueFormatInt16:
        case Quelta3rdPartyValueFormatInt8:
        case Quelta3rdPartyValueFormatQVQW:
            if (rs < 1 || rs + rl - 1 + eb > n)
                return false;

            return xobtainValue (valueFormat, bytes + rs - 1, (int) rl, value);

        case Quelta3rdPartyValueFormatStringDecimal:
        {
            if (rs < 1 || rs >= n)
                return false;

            const auto length = (rs + rl - 1 + eb > n) ? n - eb - rs + 1 : rl;
            return xobtainValue (valueFormat, bytes + rs - 1, (int) length, value);
        }

        case Quelta3rdPartyValueFormatNone:
        default:
            value = 0;
            return false;
    }
}

bool XDSP3rdPartyParameterID::xobtainValue (Quelta3rdPartyValueFormat format, const juce::uint8* bytes,
                                            int length, int& value)
{
    switch (format)
    {
        case Quelta3rdPartyValueFormatStringDecimal:
        {
            std::string text;

            if (bytes != nullptr)
                for (int i = 0; i < length && bytes[i] != 0; ++i)
                    text += (char) bytes[i];

            if (numOfDecimals >= 1 && numOfDecimals <= 4)
            {
                const auto scaled = XUtility::XparseDouble (text.c_str()) * XParameterIDText::C_powerOfTen[numOfDecimals];
                return XParameterIDText::XtruncateToInt32 (scaled, value);
            }

            value = XUtility::XparseInt (text.c_str());
            return true;
        }

        case Quelta3rdPartyValueFormatInt32:
            if (length != 4 || bytes == nullptr)
                return false;

            value = (int) (((juce::uint32) bytes[0] << 24) | ((juce::uint32) bytes[1] << 16)
                           | ((juce::uint32) bytes[2] << 8) | (juce::uint32) bytes[3]);
            return true;

        case Quelta3rdPartyValueFormatInt16:
            if (length != 2 || bytes == nullptr)
                return false;

            value = (int) (((juce::uint32) bytes[0] << 8) | (juce::uint32) bytes[1]);
            return true;

        case Quelta3rdPartyValueFormatInt8:
            if (length != 1 || bytes == nullptr)
                return false;

            value = (int) (juce::int8) bytes[0];
            return true;

        case Quelta3rdPartyValueFormatQVQW:
        {
            if (length <= 0 || bytes == nullptr)
            {
                value = 0;
                return true;
            }

            // Accumulated in 64 bits over a bounded number of characters, then range-checked.
            if (length > C_maxBase96Digits)
                return false;

            juce::int64 result = 0;

            for (int i = 0; i < length; ++i)
                result = result * 96 + ((juce::int64) bytes[i] - 32);

            if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max())
                return false;

            value = (int) result;
            return true;
        }

        case Quelta3rdPartyValueFormatNone:
        default:
            return false;
    }
}

//==============================================================================
// Display
//==============================================================================

juce::String XDSP3rdPartyParameterID::XconvertUIRawToUIString (int raw) const
{
    return xformatWithDecimals (raw, numOfDecimals);
}

juce::String XDSP3rdPartyParameterID::XconvertDSPRawToDSPString (int raw) const
{
    if (valueFormat == Quelta3rdPartyValueFormatStringDecimal)
        return xformatWithDecimals (raw, numOfDecimals);

    return juce::String (raw);
}
