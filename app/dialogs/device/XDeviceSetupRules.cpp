#include "app/dialogs/device/XDeviceSetupRules.h"

#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"

namespace XDeviceSetupRules
{
    namespace
    {
        constexpr int C_invalidAddressMessage = 53;
        constexpr int C_sameNameMessage = 101;
        constexpr int C_blankNameMessage = 51;
        constexpr int C_emptyWallNameMessage = 490;
        constexpr int C_longWallNameMessage = 491;
        constexpr int C_emptyCardID = 9999999;
    }

    //==============================================================================
    XModelScreen XmodelScreenFor (const juce::String& modelName)
    {
        if (modelName == "KPL-IO-BT")   return XModelScreen::bluetooth;
        if (modelName == "KPL-IO-USB")  return XModelScreen::usb;
        if (modelName == "AUREL-AMP")   return XModelScreen::amplifier;
        return XModelScreen::resource;
    }

    juce::String XmodelTabTitle (XModelScreen screen)
    {
        switch (screen)
        {
            case XModelScreen::bluetooth:   return XLabelText::XgetText (962);
            // These two have no row in the label table: they read the same in every language.
            case XModelScreen::usb:         return "USB Config";
            case XModelScreen::amplifier:   return "Amp Config";
            case XModelScreen::resource:    break;
        }

        return XLabelText::XgetText (102);
    }

    juce::StringArray XsetupTabTitles (const juce::String& modelName, bool withDante)
    {
        juce::StringArray titles { XLabelText::XgetText (214), XLabelText::XgetText (215),
                                   XLabelText::XgetText (674), XmodelTabTitle (XmodelScreenFor (modelName)) };

        if (withDante)
            titles.addArray (juce::StringArray { XLabelText::XgetText (186), XLabelText::XgetText (187),
                                                 XLabelText::XgetText (354), XLabelText::XgetText (190) });

        return titles;
    }

    juce::StringArray XforceDanteTabTitles()
    {
        return { XLabelText::XgetText (214), XLabelText::XgetText (215), XLabelText::XgetText (674),
                 XLabelText::XgetText (102), XLabelText::XgetText (187) };
    }

    juce::StringArray XadapterTabTitles()
    {
        return { XLabelText::XgetText (214), XLabelText::XgetText (215), XLabelText::XgetText (605) };
    }

    //==============================================================================
    XNetworkCheck XcheckNetworkFields (const juce::String& ipText, const juce::String& maskText,
                                       const juce::String& gatewayText, bool dhcp)
    {
        XNetworkCheck check;
        const juce::String* texts[] = { &ipText, &maskText, &gatewayText };
        juce::uint8* values[] = { check.ip, check.mask, check.gateway };

        for (int field = 0; field < 3; ++field)
        {
            if (! XUtility::XconvertStringToIPAddress (*texts[field], values[field]))
            {
                check.badField = field;
                check.message = XLiteral::XgetText (C_invalidAddressMessage);
                return check;
            }
        }

        check.ok = XUtility::XvalidateEthernetSetup (check.ip, check.gateway, check.mask, dhcp, check.message);
        return check;
    }

    int XparsePort (const juce::String& text)
    {
        auto p = text.getCharPointer();
        juce::int64 value = 0;
        int digits = 0;

        // Leading blanks and a sign may come first ("-80" is out of range).
        while (juce::CharacterFunctions::isWhitespace (*p))
            ++p;

        const bool negative = *p == '-';

        if (*p == '+' || *p == '-')
            ++p;

        // Every leading digit counts, leading zeros included ("0000443" is 443); once the value
        // is past the largest port it is held there, so a long run of digits cannot overflow.
        while (juce::CharacterFunctions::isDigit (*p))
        {
            value = juce::jmin ((juce::int64) 65536, value * 10 + (*p - '0'));
            ++p;
            ++digits;
        }

        return digits > 0 && ! negative && value >= 1 && value <= 65535 ? (int) value : 0;
    }

    //==============================================================================
    juce::String XcheckWallDeviceName (const juce::String& name, const juce::String& prefix)
    {
        const int length = name.length();

        if (length == 0)
            return prefix + XLiteral::XgetText (C_emptyWallNameMessage);

        if (length > C_maxWallDeviceName)
            return prefix + XLiteral::XgetText (C_longWallNameMessage);

        return {};
    }

    int XcheckRename (const juce::String& currentName, const juce::String& newName)
    {
        if (newName == currentName)
            return C_sameNameMessage;

        if (newName.trim().isEmpty())
            return C_blankNameMessage;

        return 0;
    }

    juce::String XboundShownText (const juce::String& text)
    {
        return text.length() > C_maxShownText ? text.substring (0, C_maxShownText) : text;
    }

    bool XisAcceptableDevicePassword (const juce::String& password)
    {
        const auto bytes = (int) password.getNumBytesAsUTF8();
        return bytes >= 1 && bytes <= C_maxDevicePasswordBytes;
    }

    //==============================================================================
    juce::String XtemperatureText (int celsius)
    {
        return juce::String (celsius) + "C";
    }

    juce::String XchannelMarkerText (int connectionState)
    {
        if (connectionState == 2) return "2";
        if (connectionState == 3) return "1";
        return {};
    }

    int XboundTestVolume (int volume)
    {
        return juce::jlimit (0, 50, volume);
    }

    juce::String XtestVolumeLevelText (int volume)
    {
        return juce::String (XboundTestVolume (volume) - 50) + "dB";
    }

    int XcomboItemFor (int value, int count)
    {
        return value >= 0 && value < count ? value + 1 : 0;
    }

    //==============================================================================
    int XboundCardSlots (int slots)
    {
        return juce::jlimit (0, C_maxCardSlots, slots);
    }

    int XoptionScreenHeight (int slots, bool danteOption)
    {
        slots = XboundCardSlots (slots);
        int offset = 10;

        if (slots > 0)
            offset += 25 * slots + 60;

        if (danteOption)
            offset += 65;

        return slots > 0 || danteOption ? offset : 45;
    }

    int XcardConfigScreenHeight (int slots, bool danteOption, bool systemSection, bool controller)
    {
        slots = XboundCardSlots (slots);
        int offset = 80;

        if (slots > 0)
            offset = 25 * slots + 120;

        if (danteOption)
            offset += 65;

        if (systemSection)
            return offset + (controller ? 180 : 105) + 10;

        return slots > 0 || danteOption ? offset : 45;
    }

    bool XcardSlotMatches (int reportedID, int designID, const juce::Array<int>& compatibleIDs)
    {
        if (designID == C_emptyCardID)
            designID = 0;

        if (reportedID == designID)
            return true;

        return reportedID != 0 && compatibleIDs.contains (designID);
    }

    //==============================================================================
    juce::uint8 XlineParameter (int dataSizeID, int stopBitsID, int parityID)
    {
        return (juce::uint8) ((dataSizeID + stopBitsID + parityID - 3) & 0xff);
    }

    int XdataSizeItem (juce::uint8 parameter)   { return (parameter & 3) + 1; }
    int XstopBitsItem (juce::uint8 parameter)   { return (parameter & 4) | 1; }
    int XparityItem (juce::uint8 parameter)     { return (parameter & 0x38) | 1; }
}
