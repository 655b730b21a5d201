#pragma once

/** The parameter block kinds of a fixed-architecture processor: one block list per kind on each
    side of its parameter map. */
enum QueltaProcessorDSPType : int
{
    QueltaProcessorDSPTypeGain = 0,
    QueltaProcessorDSPTypeMute = 1,
    QueltaProcessorDSPTypePolarity = 2,
    QueltaProcessorDSPTypeDelay = 3,
    QueltaProcessorDSPTypeLowShelf = 4,
    QueltaProcessorDSPTypeHighShelf = 5,
    QueltaProcessorDSPTypeEQ = 6,
    QueltaProcessorDSPTypeHPF = 7,
    QueltaProcessorDSPTypeLPF = 8,
    QueltaProcessorDSPTypeCompressor = 9,
    QueltaProcessorDSPTypeMeter = 10,
    QueltaProcessorDSPTypeMixer = 11,
    QueltaProcessorDSPTypeFIR = 12,
    QueltaProcessorDSPTypeDymeq = 13,
    QueltaProcessorDSPTypeLimiter = 14,
    QueltaProcessorDSPTypeAllPass = 15,
    QueltaProcessorDSPTypeSpeakerChannelName = 16,
    QueltaProcessorDSPTypeCount = 17
};

/** The side of a processor a parameter belongs to. */
enum QueltaProcessorDSPIO : int
{
    QueltaProcessorDSPIOInput = 0,
    QueltaProcessorDSPIOOutput = 1
};

/** The pages of the K7 processor panel. */
enum QueltaProcessorK7PanelType : int
{
    QueltaProcessorK7PanelTypeInputSelect = 0,
    QueltaProcessorK7PanelTypeInputFilter = 5,
    QueltaProcessorK7PanelTypeInputCompressor = 6,
    QueltaProcessorK7PanelTypeOutputUserFilter = 7,
    QueltaProcessorK7PanelTypeSpeakerSettings = 8,
    QueltaProcessorK7PanelTypeDriverSettings = 9,
    QueltaProcessorK7PanelTypeDynamicEQ = 10,
    QueltaProcessorK7PanelTypeFactoryCompressor = 11,
    QueltaProcessorK7PanelTypeSpeaker = 14,
    QueltaProcessorK7PanelTypeInputSelectUSB = 15
};

/** What a page asks of the panel that shows it. */
enum XProcessorPanelAction : int
{
    XProcessorPanelActionShowFilterPage = 0,
    XProcessorPanelActionShowInputCompressor = 1
};
