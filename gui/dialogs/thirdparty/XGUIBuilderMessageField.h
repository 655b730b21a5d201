#pragma once

#include <juce_core/juce_core.h>

/**
    The type names of the fields of a user-protocol message as the message builder offers
    them: the types of a value field, of a checksum field and of a hard-coded field, in their
    fixed order. English only (not from the text tables). Filled before main; any thread reads.
*/
class XGUIBuilderMessageField
{
public:
    static constexpr int C_numValueDataTypes = 20;
    static constexpr int C_numChecksumDataTypes = 1;
    static constexpr int C_numHardcodeDataTypes = 2;

    static const juce::String C_valueDataTypeName[C_numValueDataTypes];
    static const juce::String C_checksumDataTypeName[C_numChecksumDataTypes];
    static const juce::String C_hardcodeDataTypeName[C_numHardcodeDataTypes];

private:
    XGUIBuilderMessageField() = delete;
};
