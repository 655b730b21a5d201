#pragma once

/** The kind of signal of an IO point; written as "PT". 21 means "no type given" when a file is read. */
enum QueltaIOType : int
{
    QueltaIOTypeLocalAudio = 0,
    QueltaIOTypeLocalLogic = 1,
    QueltaIOTypeNetworkAudio = 2,
    QueltaIOTypeNetworkLogic = 3,
    QueltaIOTypeSystemAudio = 4,
    QueltaIOTypeSystemLogic = 5,
    QueltaIOTypeLocalControl = 6,
    QueltaIOTypeNetworkControl = 7,
    QueltaIOTypeSystemControl = 8,
    QueltaIOTypeEthernet = 9,
    QueltaIOTypeRS232 = 10,
    QueltaIOTypeRS485 = 11,
    QueltaIOTypePot = 12,
    QueltaIOTypeDanteDetail = 13,
    QueltaIOTypePhysicalAudio = 14,
    QueltaIOTypePhysicalLogic = 15,
    QueltaIOTypePhysicalControl = 16,
    QueltaIOTypeControllerLogic = 17,
    QueltaIOTypeControllerNumeric = 18,
    QueltaIOTypeControllerByteStream = 19,
    QueltaIOTypeUSB = 20,
    QueltaIOTypeNone = 21,

    QueltaIOTypeCount = 21       ///< number of real point types
};

/** The direction of an IO point; written as "IO". 99 means "no direction given" when a file is read. */
enum QueltaIOBehavior : int
{
    QueltaIOBehaviorInput = 0,
    QueltaIOBehaviorOutput = 1,
    QueltaIOBehaviorInOut = 2,
    QueltaIOBehaviorNone = 99
};

/** The kind of a link: output to input, or in-out to in-out. Written as "B". */
enum QueltaLinkBehavior : int
{
    QueltaLinkBehaviorNormal = 0,
    QueltaLinkBehaviorInOut = 1
};

/** The twelve kinds of point an IO card carries (XDeviceIOCard::C_IOTypeMapping gives their point types). */
enum QueltaIOCardAvailableType : int
{
    QueltaIOCardAudio = 0,
    QueltaIOCardDante = 1,
    QueltaIOCardLogic = 2,
    QueltaIOCardNetLogic = 3,
    QueltaIOCardControl = 4,
    QueltaIOCardNetControl = 5,
    QueltaIOCardNetwork = 6,
    QueltaIOCardRS232 = 7,
    QueltaIOCardRS485 = 8,
    QueltaIOCardPot = 9,
    QueltaIOCardDanteDetail = 10,
    QueltaIOCardUSB = 11,

    QueltaIOCardTypeCount = 12
};

/** The sampling-rate index of a DSP device; tables indexed by it use 0 for 3 or more. */
enum QueltaDSPSamplingRate : int
{
    QueltaDSPSamplingRate48KHz = 0,
    QueltaDSPSamplingRate96KHz = 1,
    QueltaDSPSamplingRate192KHz = 2
};
