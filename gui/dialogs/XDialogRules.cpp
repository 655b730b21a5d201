#include "gui/dialogs/XDialogRules.h"

#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "model/identities/parameter/XParameterIDText.h"

#include <cstring>
#include <limits>
#include <vector>

namespace XDialogRules
{
    int XacceptPageSide (const juce::String& text, int stored)
    {
        // Bounded before it is read as a number: a long run of digits would overflow.
        if (text.isEmpty() || text.length() > 9 || ! text.containsOnly ("0123456789"))
            return stored;

        const auto value = text.getIntValue();
        return value >= C_minPageSide && value <= C_maxPageSide ? value : stored;
    }

    int XlowestFreeCANBusID (const juce::Array<int>& usedBusIDs)
    {
        for (int id = 0; id < 16; ++id)
            if (! usedBusIDs.contains (id))
                return id;

        return C_noFreeBusID;
    }

    const juce::Array<int>& XofflineToleranceValues()
    {
        static const juce::Array<int> values { 3, 6, 12 };
        return values;
    }

    const juce::Array<int>& XpollingIntervalValues()
    {
        static const juce::Array<int> values { 0, 5, 10, 30, 60, 120, 300 };
        return values;
    }

    namespace
    {
        // The first item whose value is at least the stored one; values below the first item
        // select it, values above the last select nothing.
        int xbucket (const juce::Array<int>& values, int stored)
        {
            for (int i = 0; i < values.size(); ++i)
                if (stored <= values.getUnchecked (i))
                    return i;

            return -1;
        }
    }

    int XofflineToleranceItem (int seconds)  { return xbucket (XofflineToleranceValues(), seconds); }
    int XpollingIntervalItem (int seconds)   { return xbucket (XpollingIntervalValues(), seconds); }

    float XsampleTextHeight (int index)
    {
        return index >= 0 && index < XLookAndFeel::C_numFontSizes ? 15.0f * XLookAndFeel::C_fontScaleForIndex[index] : 13.5f;
    }

    namespace
    {
        bool xtaken (const juce::StringArray& names, int number)
        {
            return number < names.size() && names[number].isNotEmpty();
        }
    }

    juce::Array<int> XofferedPresetNumbers (const juce::StringArray& names, int count)
    {
        juce::Array<int> numbers;
        count = juce::jlimit (0, C_maxPresets, count);

        for (int k = 1; k <= count; ++k)
            if (! xtaken (names, k - 1))
                numbers.add (k);

        return numbers;
    }

    bool XcanCopyPreset (const juce::StringArray& names)
    {
        for (int n = 0; n < C_maxPresets; ++n)
            if (! xtaken (names, n))
                return true;

        return false;
    }

    bool XisDuplicatePresetName (const juce::StringArray& names, int row, const juce::String& name)
    {
        for (int n = 0; n < juce::jmin (names.size(), C_maxPresets); ++n)
            if (n != row && names[n].isNotEmpty() && names[n] == name)
                return true;

        return false;
    }

    juce::String XdetailInputChannelText (int inputChannel)
    {
        return inputChannel >= 255 || inputChannel < 0 ? juce::String ("N/A") : juce::String (inputChannel + 1);
    }

    juce::String XdetailBandText (int band)
    {
        return band < 0 ? juce::String ("N/A") : juce::String (band + 1);
    }

    //==============================================================================
    juce::Array<int> XofferedRegions (int brand)
    {
        juce::Array<int> regions;

        if (brand == 0)
            for (int region = 1; region < XSystemSetting::C_numRegions; ++region)
                regions.add (region);

        return regions;
    }

    juce::Array<int> XofferedLanguages (int brand)
    {
        constexpr int italian = 4;
        juce::Array<int> languages;

        if (brand == 0)
            for (int language = 0; language < XSystemSetting::C_numLanguages; ++language)
                if (language != italian && XSystemSetting::C_languageName[language].isNotEmpty())
                    languages.add (language);

        return languages;
    }

    //==============================================================================
    bool XacceptControlIP (const juce::String& text, juce::String& ip)
    {
        if (text.isEmpty())
            return true;

        juce::uint8 octets[4] = {};

        if (! XUtility::XconvertStringToIPAddress (text, octets)
            || (octets[0] | octets[1] | octets[2] | octets[3]) == 0)
            return false;

        ip = text;
        return true;
    }

    namespace
    {
        constexpr int C_valueDigits = 6;

        template <typename T>
        bool xreadAttr (const XDeviceGenericParameterID& attributes, int index, T& value)
        {
            if (attributes.XgetDeviceAttrLength (index) != sizeof (T) || attributes.XgetDeviceAttrData (index) == nullptr)
                return false;

            std::memcpy (&value, attributes.XgetDeviceAttrData (index), sizeof (T));
            return true;
        }

        template <typename T>
        juce::String xattrText (const XDeviceGenericParameterID& attributes, int index)
        {
            T value {};
            return xreadAttr (attributes, index, value) ? juce::String (value) : juce::String();
        }

        template <typename T>
        bool xoverwrite (XDeviceGenericParameterID& attributes, int index, int typeCode, T value)
        {
            return attributes.XoverwriteDeviceAttr (index, typeCode, &value, (juce::uint32) sizeof (T));
        }

        std::vector<juce::uint8> xhexTokens (const juce::String& text)
        {
            std::vector<juce::uint8> bytes;

            for (const auto& token : juce::StringArray::fromTokens (text, " \t\r\n", {}))
            {
                if (token.isEmpty())
                    continue;

                juce::uint32 value = 0;

                for (auto c : token)
                    if (const auto digit = juce::CharacterFunctions::getHexDigitValue (c); digit >= 0)
                        value = ((value << 4) | (juce::uint32) digit) & 0xffu;

                bytes.push_back ((juce::uint8) value);
            }

            return bytes;
        }
    }

    juce::String XdeviceAttrText (const XDeviceGenericParameterID& attributes, int index, int typeCode)
    {
        if (index < 0 || index >= attributes.XgetNumOfDeviceAttr() || attributes.XgetDeviceAttrType (index) != typeCode)
            return {};

        switch (typeCode)
        {
            case 1:  return XUtility::XconvertBinaryDataToDisplayString (attributes.XgetDeviceAttrData (index),
                                                                         (int) attributes.XgetDeviceAttrLength (index));
            case 2:  { juce::uint8 v {}; return xreadAttr (attributes, index, v) ? juce::String ((unsigned int) v) : juce::String(); }
            case 3:  return xattrText<juce::uint16> (attributes, index);
            case 4:  return xattrText<juce::uint32> (attributes, index);
            case 5:  return xattrText<juce::uint64> (attributes, index);
            case 6:  { juce::int8 v {}; return xreadAttr (attributes, index, v) ? juce::String ((int) v) : juce::String(); }
            case 7:  return xattrText<juce::int16> (attributes, index);
            case 8:  return xattrText<juce::int32> (attributes, index);
            case 9:  return xattrText<juce::int64> (attributes, index);
            case 10: { double v {}; return xreadAttr (attributes, index, v) ? XParameterIDText::XformatDouble (v, C_valueDigits) : juce::String(); }
            case 11: { juce::uint8 v {}; return xreadAttr (attributes, index, v) ? juce::String (v != 0 ? "1" : "0") : juce::String(); }
            case 12: return XParameterIDText::XstringFromBytes (attributes.XgetDeviceAttrData (index), attributes.XgetDeviceAttrLength (index));
            case 13: { float v {}; return xreadAttr (attributes, index, v) ? XParameterIDText::XformatDouble ((double) v, C_valueDigits) : juce::String(); }
            default: return {};
        }
    }

    bool XstoreDeviceAttrText (XDeviceGenericParameterID& attributes, int index, int typeCode, const juce::String& text)
    {
        if (index < 0 || index >= attributes.XgetNumOfDeviceAttr() || attributes.XgetDeviceAttrType (index) != typeCode)
            return false;

        const auto number = XUtility::XparseInt64 (text);

        switch (typeCode)
        {
            case 1:
            {
                if (text.isEmpty())
                    return false;

                const auto bytes = xhexTokens (text);
                return attributes.XreplaceDeviceAttr (index, bytes.data(), (juce::uint32) bytes.size());
            }

            case 2:  return xoverwrite (attributes, index, typeCode, (juce::uint8) number);
            case 3:  return xoverwrite (attributes, index, typeCode, (juce::uint16) number);
            case 4:  return xoverwrite (attributes, index, typeCode, (juce::uint32) number);
            case 5:  return xoverwrite (attributes, index, typeCode, XUtility::XparseUInt64 (text));
            case 6:  return xoverwrite (attributes, index, typeCode, (juce::int8) number);
            case 7:  return xoverwrite (attributes, index, typeCode, (juce::int16) number);
            case 8:  return xoverwrite (attributes, index, typeCode, (juce::int32) number);
            case 9:  return xoverwrite (attributes, index, typeCode, (juce::int64) number);
            case 10: return xoverwrite (attributes, index, typeCode, XUtility::XparseDouble (text));
            case 11: return xoverwrite (attributes, index, typeCode, (juce::uint8) (number != 0 ? 1 : 0));
            case 12: return attributes.XreplaceDeviceAttr (index, text);
            case 13:
            {
                // A double beyond the float range keeps the largest float of its sign.
                constexpr double largest = std::numeric_limits<float>::max();
                return xoverwrite (attributes, index, typeCode, (float) juce::jlimit (-largest, largest, XUtility::XparseDouble (text)));
            }
            default: return false;
        }
    }
}
