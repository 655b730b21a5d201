#include "gui/dialogs/XDialogRules.h"

#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "network/protocols/generic/XGenericParameterIDDescription.h"

#include <cstring>
#include <functional>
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

        constexpr int C_detailNotApplicableLabel = 551;   // "N/A"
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
        return inputChannel >= 255 || inputChannel < 0 ? XLabelText::XgetText (C_detailNotApplicableLabel) : juce::String (inputChannel + 1);
    }

    juce::String XdetailBandText (int band)
    {
        return band < 0 ? XLabelText::XgetText (C_detailNotApplicableLabel) : juce::String (band + 1);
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
        bool xreadAttr (const XGenericAttributeList& list, int index, T& value)
        {
            if (list.XgetLength (index) != sizeof (T) || list.XgetData (index) == nullptr)
                return false;

            std::memcpy (&value, list.XgetData (index), sizeof (T));
            return true;
        }

        template <typename T>
        juce::String xattrText (const XGenericAttributeList& list, int index)
        {
            T value {};
            return xreadAttr (list, index, value) ? juce::String (value) : juce::String();
        }

        juce::String xvalueText (const XGenericAttributeList& list, int index, int typeCode)
        {
            if (index < 0 || index >= list.XgetCount() || list.XgetType (index) != typeCode)
                return {};

            switch (typeCode)
            {
                case 1:  return XUtility::XconvertBinaryDataToDisplayString (list.XgetData (index), (int) list.XgetLength (index));
                case 2:  { juce::uint8 v {}; return xreadAttr (list, index, v) ? juce::String ((unsigned int) v) : juce::String(); }
                case 3:  return xattrText<juce::uint16> (list, index);
                case 4:  return xattrText<juce::uint32> (list, index);
                case 5:  return xattrText<juce::uint64> (list, index);
                case 6:  { juce::int8 v {}; return xreadAttr (list, index, v) ? juce::String ((int) v) : juce::String(); }
                case 7:  return xattrText<juce::int16> (list, index);
                case 8:  return xattrText<juce::int32> (list, index);
                case 9:  return xattrText<juce::int64> (list, index);
                case 10: { double v {}; return xreadAttr (list, index, v) ? XParameterIDText::XformatDouble (v, C_valueDigits) : juce::String(); }
                case 11: { juce::uint8 v {}; return xreadAttr (list, index, v) ? juce::String (v != 0 ? "1" : "0") : juce::String(); }
                case 12: return XParameterIDText::XstringFromBytes (list.XgetData (index), list.XgetLength (index));
                case 13: { float v {}; return xreadAttr (list, index, v) ? XParameterIDText::XformatDouble ((double) v, C_valueDigits) : juce::String(); }
                default: return {};
            }
        }

        /** What storing a typed value needs of the identity that holds the list. */
        struct XAttrWriter
        {
            std::function<bool (const juce::uint8*, juce::uint32)> replaceBytes;
            std::function<bool (const juce::String&)> replaceText;
            std::function<bool (int, const void*, juce::uint32)> overwrite;
        };

        template <typename T>
        bool xoverwrite (const XAttrWriter& writer, int typeCode, T value)
        {
            return writer.overwrite (typeCode, &value, (juce::uint32) sizeof (T));
        }

        bool xstoreValueText (const XGenericAttributeList& list, const XAttrWriter& writer, int index, int typeCode,
                              const juce::String& text, bool emptyPiecesCount)
        {
            if (index < 0 || index >= list.XgetCount() || list.XgetType (index) != typeCode)
                return false;

            const auto number = XUtility::XparseInt64 (text);

            switch (typeCode)
            {
                case 1:
                {
                    if (text.isEmpty())
                        return false;

                    const auto bytes = XparseBinaryText (text, emptyPiecesCount);
                    return writer.replaceBytes (bytes.data(), (juce::uint32) bytes.size());
                }

                case 2:  return xoverwrite (writer, typeCode, (juce::uint8) number);
                case 3:  return xoverwrite (writer, typeCode, (juce::uint16) number);
                case 4:  return xoverwrite (writer, typeCode, (juce::uint32) number);
                case 5:  return xoverwrite (writer, typeCode, XUtility::XparseUInt64 (text));
                case 6:  return xoverwrite (writer, typeCode, (juce::int8) number);
                case 7:  return xoverwrite (writer, typeCode, (juce::int16) number);
                case 8:  return xoverwrite (writer, typeCode, (juce::int32) number);
                case 9:  return xoverwrite (writer, typeCode, (juce::int64) number);
                case 10: return xoverwrite (writer, typeCode, XUtility::XparseDouble (text));
                case 11: return xoverwrite (writer, typeCode, (juce::uint8) (number != 0 ? 1 : 0));
                case 12: return writer.replaceText (text);
                case 13:
                {
                    // A double beyond the float range keeps the largest float of its sign.
                    constexpr double largest = std::numeric_limits<float>::max();
                    return xoverwrite (writer, typeCode, (float) juce::jlimit (-largest, largest, XUtility::XparseDouble (text)));
                }
                default: return false;
            }
        }
    }

    std::vector<juce::uint8> XparseBinaryText (const juce::String& text, bool emptyPiecesCount)
    {
        std::vector<juce::uint8> bytes;

        if (text.isEmpty())
            return bytes;

        if (emptyPiecesCount)
        {
            // The protocol reader's rule for binary defaults, the same text syntax.
            const auto block = XGenericParameterIDDescription::XparseBinaryDefault (text);
            const auto* data = static_cast<const juce::uint8*> (block.getData());
            bytes.assign (data, data + block.getSize());
            return bytes;
        }

        // Split by hand: every separator ends a piece, so two in a row leave an empty one.
        juce::uint32 value = 0;
        bool pieceHasText = false;

        auto endPiece = [&]
        {
            if (pieceHasText || emptyPiecesCount)
                bytes.push_back ((juce::uint8) value);

            value = 0;
            pieceHasText = false;
        };

        for (auto c : text)
        {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            {
                endPiece();
                continue;
            }

            pieceHasText = true;

            if (const auto digit = juce::CharacterFunctions::getHexDigitValue (c); digit >= 0)
                value = ((value << 4) | (juce::uint32) digit) & 0xffu;
        }

        endPiece();
        return bytes;
    }

    juce::String XdeviceAttrText (const XDeviceGenericParameterID& attributes, int index, int typeCode)
    {
        return xvalueText (attributes.XgetDeviceAttributes(), index, typeCode);
    }

    bool XstoreDeviceAttrText (XDeviceGenericParameterID& attributes, int index, int typeCode, const juce::String& text)
    {
        const XAttrWriter writer {
            [&] (const juce::uint8* bytes, juce::uint32 count) { return attributes.XreplaceDeviceAttr (index, bytes, count); },
            [&] (const juce::String& value) { return attributes.XreplaceDeviceAttr (index, value); },
            [&] (int type, const void* data, juce::uint32 length) { return attributes.XoverwriteDeviceAttr (index, type, data, length); }
        };

        return xstoreValueText (attributes.XgetDeviceAttributes(), writer, index, typeCode, text, false);
    }

    juce::String XkeyAttrText (const XDSPGenericParameterID& identity, int index, int typeCode)
    {
        return xvalueText (identity.XgetKeyAttributes(), index, typeCode);
    }

    bool XstoreKeyAttrText (XDSPGenericParameterID& identity, int index, int typeCode, const juce::String& text)
    {
        const XAttrWriter writer {
            [&] (const juce::uint8* bytes, juce::uint32 count) { return identity.XreplaceKeyAttr (index, bytes, count); },
            [&] (const juce::String& value) { return identity.XreplaceKeyAttr (index, value); },
            [&] (int type, const void* data, juce::uint32 length) { return identity.XoverwriteKeyAttr (index, type, data, length); }
        };

        return xstoreValueText (identity.XgetKeyAttributes(), writer, index, typeCode, text, true);
    }

    int XkeyAttrIndexOfRow (const juce::Array<int>& descriptionTypes, int row)
    {
        if (row < 0 || row >= descriptionTypes.size() || ! XtypeHasAttribute (descriptionTypes[row]))
            return -1;

        int index = 0;

        for (int i = 0; i < row; ++i)
            if (XtypeHasAttribute (descriptionTypes[i]))
                ++index;

        return index;
    }
}
