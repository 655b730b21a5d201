#include "network/protocols/generic/XGenericQVStreamReader.h"
#include "network/protocols/generic/XGenericParameterIDDescription.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"

namespace
{
    enum : int
    {
        C_endOfFrame = 2,
        C_firstKeyBytes = 3, C_lastKeyBytes = 7,
        C_skipOne = 8,
        C_firstKeyByte = 9, C_lastKeyByte = 12,
        C_firstDigits = 16, C_lastDigits = 24,
        C_deliver = 31
    };

    /** Key attribute set by the one-byte commands 9 to 12, in command order. */
    constexpr int C_keyOfByteCommand[] = { 3, 4, 1, 2 };
}

bool XGenericQVStreamReader::XreadFrame (const juce::uint8* data, int length, XDSPGenericParameterID& parameter,
                                         const Delivery& deliver)
{
    if (data == nullptr || length < 4 || data[0] != 1)
        return false;

    juce::var value = 0;
    int position = 3;

    while (position < length)
    {
        const int command = data[position];
        const int remaining = length - position - 1;   // bytes after the command

        if (command == C_endOfFrame)
            break;

        if (command >= C_firstKeyBytes && command <= C_lastKeyBytes)
        {
            const int count = command + 1;

            if (count > remaining)
                break;

            parameter.XreplaceKeyAttr (0, data + position + 1, (juce::uint32) count);
            position += command + 2;
        }
        else if (command == C_skipOne)
        {
            position += 2;
        }
        else if (command >= C_firstKeyByte && command <= C_lastKeyByte)
        {
            if (remaining < 1)
                break;

            const int key = C_keyOfByteCommand[command - C_firstKeyByte];

            if (key < parameter.XgetNumOfKeyAttr() && parameter.XgetKeyAttrType (key) == X_UINT8)
            {
                const auto byte = (juce::uint8) (data[position + 1] - 32);
                parameter.XoverwriteKeyAttr (key, X_UINT8, &byte, 1);
            }

            position += 2;
        }
        else if (command >= C_firstDigits && command <= C_lastDigits)
        {
            const int count = command - 15;

            if (count > remaining)
                break;

            juce::uint32 number = 0;

            for (int i = 0; i < count; ++i)
                number = number * 96u + (juce::uint32) ((int) data[position + 1 + i] - 32);

            value = (int) (juce::int32) number;
            position += command - 14;
        }
        else if (command == C_deliver)
        {
            parameter.XregenerateProxyKey();

            if (deliver)
                deliver (parameter, value);

            position += 1;
        }
        else
        {
            position += 1;
        }
    }

    return true;
}
