#include "gui/dialogs/XDialogRules.h"

#include "foundation/lookandfeel/XLookAndFeel.h"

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
}
