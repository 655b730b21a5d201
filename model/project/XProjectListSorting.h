#pragma once

#include <juce_core/juce_core.h>

/**
    The sorted insertion the project's table lists use (schedules, 3rd-party controls): each
    entry goes to the position found by a binary search over the list built so far, where an
    entry whose key equals the key at the lower bound goes directly after that element. With
    equal keys the result need not keep the original order (a third equal entry lands between
    the first two); the tables rely on exactly this order.
*/
namespace XProjectListSorting
{
    /** The insertion position of key in list; less is the strict order of the keys. */
    template <typename Entry, typename Key, typename KeyOf, typename Less>
    int XfindInsertPosition (const juce::Array<Entry*>& list, const Key& key, KeyOf keyOf, Less less)
    {
        int first = 0;
        int last = list.size();

        while (first < last)
        {
            const auto firstKey = keyOf (list.getUnchecked (first));

            if (! less (key, firstKey) && ! less (firstKey, key))
                return first + 1;

            const int half = (first + last) / 2;
            const bool notLess = ! less (key, keyOf (list.getUnchecked (half)));

            if (half == first)
                return notLess ? first + 1 : first;

            if (notLess)
                first = half;
            else
                last = half;
        }

        return first;
    }

    /** Inserts entry at its sorted position. */
    template <typename Entry, typename KeyOf, typename Less>
    void XinsertSorted (juce::Array<Entry*>& list, Entry* entry, KeyOf keyOf, Less less)
    {
        list.insert (XfindInsertPosition (list, keyOf (entry), keyOf, less), entry);
    }
}
