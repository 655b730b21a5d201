#include "gui/dialogs/thirdparty/X3rdPartyRules.h"

#include "foundation/XUtility.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTextIDTables.h"
#include "gui/base/XGUIConstant.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"

#include <cmath>
#include <limits>

namespace X3rdPartyRules
{
    namespace
    {
        void xaddRange (juce::Array<int>& list, int from, int to)
        {
            // Commands hold at most a converted 1,024-byte text, so the lists stay short; the
            // bound keeps a hostile position from driving a long loop.
            to = juce::jmin (to, 4096);

            for (int i = juce::jmax (from, 1); i <= to; ++i)
                list.add (i);
        }

        int xshortestCommand (const XDSP3rdPartyParameterID& p)
        {
            int shortest = 0;

            for (const auto* block : { &p.binaryWriteCommand, &p.binaryReadCommand, &p.expectedReadResult })
                if (const auto size = (int) block->getSize(); size > 0 && (shortest == 0 || size < shortest))
                    shortest = size;

            return shortest;
        }
    }

    bool XbuttonReads (int buttonType) noexcept
    {
        switch (buttonType)
        {
            case 4: case 5: case 6: case 8: case 10: case 11: case 12: case 13:
                return true;
            default:
                return false;
        }
    }

    bool XfillUnsetRange (XControlBaseComponent& control, int maximum, int minimum)
    {
        bool filled = false;

        auto fill = [&filled] (juce::int32& field, juce::int32 unset, juce::int32 value)
        {
            if (field == unset)
            {
                field = value;
                filled = true;
            }
        };

        fill (control.uiMax, XControlBaseComponent::C_notSetMax, maximum);
        fill (control.uiMin, XControlBaseComponent::C_notSetMin, minimum);
        fill (control.uiStep, XControlBaseComponent::C_notSetStep, 1);

        if (filled)
            control.XpropagateParentModifiedState (true);

        return filled;
    }

    XPositionChoices XcheckSumChoices (const XDSP3rdPartyParameterID& p)
    {
        XPositionChoices choices;
        const int shortest = xshortestCommand (p);

        if (shortest == 0 || (p.checkSumType != Quelta3rdPartyCheckSumIncludeStartByte
                              && p.checkSumType != Quelta3rdPartyCheckSumExcludeStartByte))
            return choices;

        const int usable = shortest - p.endByteCount;
        xaddRange (choices.starts, p.startByteCount + 1, p.checkSumLength < 2 ? usable : usable - p.checkSumLength + 1);
        xaddRange (choices.lengths, 1, juce::jmin (2, usable - p.checkSumStart + 1));
        choices.enabled = true;
        return choices;
    }

    int XfixedValueLength (int valueFormat) noexcept
    {
        switch (valueFormat)
        {
            case Quelta3rdPartyValueFormatInt32:  return 4;
            case Quelta3rdPartyValueFormatInt16:  return 2;
            case Quelta3rdPartyValueFormatInt8:   return 1;
            case Quelta3rdPartyValueFormatQVQW:   return 3;
            default:                              return 0;
        }
    }

    XPositionChoices XvalueChoices (const XDSP3rdPartyParameterID& p, bool reply)
    {
        XPositionChoices choices;
        const auto& command = reply ? p.expectedReadResult : p.binaryWriteCommand;
        const int start = reply ? p.readResultValueStart : p.writeValueStart;
        const int length = reply ? p.readResultValueLength : p.writeValueLength;

        if (command.isEmpty() || p.valueFormat == Quelta3rdPartyValueFormatNone)
            return choices;

        const int usable = (int) command.getSize() - p.endByteCount;
        xaddRange (choices.starts, p.startByteCount + 1, length < 2 ? usable : usable - length + 1);

        if (p.valueFormat == Quelta3rdPartyValueFormatStringDecimal)
            xaddRange (choices.lengths, 1, usable - start + 1);
        else if (const int fixed = XfixedValueLength (p.valueFormat); fixed > 0)
            choices.lengths.add (fixed);

        choices.enabled = true;
        return choices;
    }

    bool XvalueFits (int start, int length, int commandBytes) noexcept
    {
        return (juce::int64) start + length - 1 <= (juce::int64) commandBytes;
    }

    //==============================================================================
    XEntry XacceptPort (const juce::String& text, int& port)
    {
        const int number = XUtility::XparseInt (text);

        if (number == port)
            return XEntry::unchanged;

        if (number < 1 || number > 65535)
            return XEntry::refused;

        port = number;
        return XEntry::stored;
    }

    XEntry XacceptLimit (const juce::String& text, bool isMaximum, int scaleDecimals, int& maximum, int& minimum)
    {
        if (! XUtility::XisDoubleNumberString (text))
            return XEntry::unchanged;

        const double scaled = XUtility::XparseDouble (text) * std::pow (10.0, juce::jlimit (0, 4, scaleDecimals));
        const double rounded = std::floor (scaled + 0.5);

        if (! std::isfinite (rounded))
            return XEntry::unchanged;

        const int raw = (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                                            (double) std::numeric_limits<int>::max(), rounded);

        if (isMaximum)
        {
            if (raw == maximum)
                return XEntry::unchanged;

            if (raw < minimum)
                return XEntry::refused;

            maximum = raw;
            return XEntry::stored;
        }

        if (raw == minimum)
            return XEntry::unchanged;

        if (raw > maximum)
            return XEntry::refused;

        minimum = raw;
        return XEntry::stored;
    }

    int XrangeScale (const XDSP3rdPartyParameterID& p) noexcept
    {
        return p.valueFormat == Quelta3rdPartyValueFormatStringDecimal && p.numOfDecimals >= 1 && p.numOfDecimals <= 4
                   ? p.numOfDecimals : 0;
    }

    bool XshowsConnectionTest (const XDSP3rdPartyParameterID& p)
    {
        juce::uint8 address[4] = {};

        return p.transport == 0
            && XUtility::XconvertStringToIPAddress (p.deviceIP, address)
            && (address[0] | address[1] | address[2] | address[3]) != 0
            && p.port >= 1 && p.port <= 65534;
    }

    int XconnectionStatusLabel (int status) noexcept
    {
        using namespace XTextIDTables::Zuvovaz3rdPartyScreen;
        return C_tcpTestStatusLabel[status >= 0 && status < C_numTcpTestStates ? status : 0];
    }

    juce::Colour XconnectionStatusColour (int status)
    {
        switch (status)
        {
            case 1:  return juce::Colours::blue;
            case 2:  return juce::Colours::green;
            case 3:  return juce::Colours::red;
            default: return XGUIConstant::C_dialogScreenTextColour;
        }
    }

    //==============================================================================
    XByteRules XbyteRulesOf (const XDSP3rdPartyParameterID& p, int valueRange)
    {
        XByteRules rules;
        rules.hasStart = p.startByteType != Quelta3rdPartyStringStartNone && p.startByteCount > 0;
        rules.endCount = p.endByteType != Quelta3rdPartyStringEndNone ? p.endByteCount : 0;
        rules.checkSumType = (int) p.checkSumType;
        rules.checkSumStart = p.checkSumStart;
        rules.checkSumEnd = p.checkSumStart + p.checkSumLength;
        rules.hasValue = valueRange != 0 && p.valueFormat != Quelta3rdPartyValueFormatNone;

        if (valueRange == 1)
        {
            rules.valueStart = p.writeValueStart;
            rules.valueEnd = p.writeValueStart + p.writeValueLength;
        }
        else if (valueRange == 2)
        {
            rules.valueStart = p.readResultValueStart;
            rules.valueEnd = p.readResultValueStart + p.readResultValueLength;
        }

        return rules;
    }

    XByteRole XbyteRole (int p, int n, const XByteRules& rules) noexcept
    {
        if ((p == 1 && rules.hasStart) || (rules.endCount > 0 && p > n - rules.endCount))
            return XByteRole::framing;

        if ((rules.checkSumType == 1 || rules.checkSumType == 2) && p >= rules.checkSumStart && p < rules.checkSumEnd)
            return XByteRole::checksum;

        if (rules.checkSumType == 3 && p == n - rules.endCount)
            return XByteRole::checksum;

        if (rules.hasValue && p >= rules.valueStart && p < rules.valueEnd)
            return XByteRole::value;

        return XByteRole::none;
    }

    juce::Colour XroleColour (XByteRole role)
    {
        switch (role)
        {
            case XByteRole::framing:   return XGUIConstant::C_3rdPartyStartByteColour;
            case XByteRole::checksum:  return XGUIConstant::C_3rdPartyCheckSumColour;
            case XByteRole::value:     return XGUIConstant::C_3rdPartyDataColour;
            case XByteRole::none:
            default:                   return juce::Colours::transparentBlack;
        }
    }

    juce::Point<int> XeditorCellOrigin (int p, bool hasStart, int top) noexcept
    {
        if (hasStart && p == 1)
            return { 232, top };

        const int k = p - 1 - (hasStart ? 1 : 0);
        return { 262 + 30 * (k % 15), top + 30 * (k / 15) };
    }

    juce::Point<int> XtestCellOrigin (int p, int top) noexcept
    {
        const int k = p - 1;
        return { 180 + 30 * (k % 15), top + 30 * (k / 15) };
    }

    //==============================================================================
    XStatusLine XtestStatus (bool readTest, XDSP3rdPartyParameterID& p, const juce::MemoryBlock& reply)
    {
        XStatusLine line;

        if (p.transport != 0)
            return line;

        line.shown = true;
        line.colour = juce::Colours::red;
        const auto size = (int) reply.getSize();

        if (size < 1 || size > C_maxShownReply)
        {
            line.text = XLiteral::XgetText (148);
        }
        else if (! readTest)
        {
            line.text = XLiteral::XgetText (151);
        }
        else
        {
            int value = 0;

            if (p.XinterpretReadResultString (reply, value))
            {
                line.text = XLiteral::XgetText (149) + p.XconvertDSPRawToDSPString (value) + p.displayUnit;
                line.colour = juce::Colours::black;
            }
            else
            {
                line.text = XLiteral::XgetText (150);
            }
        }

        return line;
    }

    //==============================================================================
    int XcheckTypedName (const juce::String& name, juce::String& invalidChars)
    {
        invalidChars.clear();

        if (! XUtility::Xvalidate3rdPartyControlName (name, invalidChars))
            return 154;

        return name.length() > C_maxNameLength ? 280 : 0;
    }

    int XnameLimit (bool dspTypeZero) noexcept
    {
        return dspTypeZero ? 100 : 1000;
    }

    //==============================================================================
    XNativeLayout XnativeLayout (bool hasControl, bool periodicBroadcast) noexcept
    {
        XNativeLayout layout;

        if (! hasControl)
            return layout;

        int next = 90;
        layout.showWrite = ! periodicBroadcast;

        if (layout.showWrite)
        {
            layout.writeTop = 90;
            next = 180;
        }

        layout.showRead = true;
        layout.readTop = next;
        layout.height = next + 90;
        return layout;
    }
}
