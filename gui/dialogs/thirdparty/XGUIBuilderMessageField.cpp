#include "gui/dialogs/thirdparty/XGUIBuilderMessageField.h"

const juce::String XGUIBuilderMessageField::C_valueDataTypeName[C_numValueDataTypes] = {
    "Binary Data", "uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64", "double", "float",
    "boolean (True/False)", "boolean (Yes/No)", "boolean (On/off)", "ASCII", "Quoted ASCII", "Double Quoted ASCII",
    "ASCII (Hex Byte)", "ASCII (Double)", "ASCII (int32)"
};

const juce::String XGUIBuilderMessageField::C_checksumDataTypeName[C_numChecksumDataTypes] = { "CheckSum" };

const juce::String XGUIBuilderMessageField::C_hardcodeDataTypeName[C_numHardcodeDataTypes] = { "Binary Data", "ASCII" };
