#pragma once

#include <juce_core/juce_core.h>

/**
    One row of the bill of material: a device or component with its numbers and, for a cable
    row, the cable's texts.

    The pointer fields refer to texts inside the model objects that filled the row (they are
    not copies), so a row is valid only while those objects live unchanged. The row owns only
    its two strings. The bill-of-material dialog creates and deletes the rows; components only
    number and fill them through XComponent::XfillBOMList.
*/
class XBOMData
{
public:
    XBOMData() = default;

    int itemNumber = -1;                            ///< device or component number, from 1; -1 until numbered
    const juce::String* deviceName = nullptr;       ///< the component's name (not owned)
    const juce::String* manufacturer = nullptr;     ///< its manufacturer text (not owned)
    const juce::String* model = nullptr;            ///< its model text (not owned)
    juce::String deviceOptions;                     ///< option cards of a card-based device
    juce::String inputConnection;                   ///< the input point the row's connection arrives at
    int cableNumber = -1;                           ///< cable (sub-item) number, from 1; -1 until numbered
    const juce::String* wireType = nullptr;         ///< the cable's type text (not owned)
    const juce::String* cableID = nullptr;          ///< the cable's identifier text (not owned)
    const juce::String* cableLength = nullptr;      ///< the cable's length text (not owned)
    const juce::String* description = nullptr;      ///< the cable's description text (not owned)

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBOMData)
};
