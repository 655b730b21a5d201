#include "model/core/XPropertyDataList.h"

XPropertyDataList::XPropertyDataList()
{
    for (int i = 0; i < C_numProperties; ++i)
        entries[i].propertyID = i;
}

XPropertyData* XPropertyDataList::xentry (QueltaPropertyID id) noexcept
{
    // Callers pass members of QueltaPropertyID only; anything else is a programming error and
    // must not reach outside the table.
    jassert ((int) id >= 0 && (int) id < C_numProperties);
    return ((int) id >= 0 && (int) id < C_numProperties) ? &entries[(int) id] : nullptr;
}

const XPropertyData* XPropertyDataList::XgetPropertyData (QueltaPropertyID id) const noexcept
{
    return ((int) id >= 0 && (int) id < C_numProperties) ? &entries[(int) id] : nullptr;
}

void XPropertyDataList::XaddPropertyData (QueltaPropertyID id, bool readOnly, const juce::var& value)
{
    auto* entry = xentry (id);

    if (entry == nullptr)
        return;

    if (readOnly)
        entry->readOnly = true;

    if (entry->present)
    {
        entry->multiple = true;

        // The grid shows one value only when every object agrees with the first, so one
        // differing entry clears the flag for good.
        entry->sameValue = entry->sameValue && (entry->value == value);
    }
    else
    {
        entry->value = value;
        entry->present = true;
        entry->sameValue = true;
    }

    if (entry->multiple)
        multipleEntries = true;
}

void XPropertyDataList::XsetPropertyOptions (QueltaPropertyID id, const juce::StringArray& texts, const juce::Array<int>& values)
{
    auto* entry = xentry (id);

    if (entry == nullptr)
        return;

    if (! entry->optionsSet)
    {
        entry->optionsSet = true;
        entry->choiceTexts = texts;
        entry->choiceValues = values;
        return;
    }

    juce::StringArray keptTexts;
    juce::Array<int> keptValues;

    for (int i = 0; i < entry->choiceTexts.size(); ++i)
    {
        if (texts.contains (entry->choiceTexts[i]))
        {
            keptTexts.add (entry->choiceTexts[i]);
            keptValues.add (i < entry->choiceValues.size() ? entry->choiceValues.getUnchecked (i) : 0);
        }
    }

    entry->choiceTexts = keptTexts;
    entry->choiceValues = keptValues;
}

void XPropertyDataList::XremovePropertyData (QueltaPropertyID id)
{
    auto* entry = xentry (id);

    if (entry == nullptr)
        return;

    entry->present = false;
    entry->multiple = false;
    entry->readOnly = false;
    entry->sameValue = false;
    entry->optionsSet = false;
    entry->choiceTexts.clear();
    entry->choiceValues.clear();
}

void XPropertyDataList::XclearAll()
{
    multipleEntries = false;

    for (int i = 0; i < C_numProperties; ++i)
        XremovePropertyData (static_cast<QueltaPropertyID> (i));
}
