#pragma once

#include "model/core/XBaseObject.h"
#include "model/core/connectivity/QueltaIOType.h"

class XIOBoardDefinition;

/**
    One IO card of a card device: its master card, an option card or the card in an option
    slot. It holds the card's point counts per card point kind (QueltaIOCardAvailableType) and
    direction, from its card definition or, for a configurable card, set by the user. Only a
    configurable master card is stored in a file (element "DEVICE_IO_CARD"); every other card
    is re-created from its definition name.

    Message thread only.

    @see XCardConnectivityComponent, XIOBoardDefinition
*/
class XDeviceIOCard : public XBaseObject
{
public:
    /** A card, or a side, never holds more points than this. */
    static constexpr int C_maxPoints = 256;

    explicit XDeviceIOCard (const XIOBoardDefinition* cardDefinition = nullptr) noexcept
        : definition (cardDefinition) {}

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    //==============================================================================
    /** Set the input, in-out or output count of one kind of a configurable card; false
        (logged, nothing changed) for a card that is not configurable or a side that would
        exceed 256 points. */
    bool XsetCustomInputPointsForType (QueltaIOCardAvailableType kind, int count);
    bool XsetCustomInputOutputPointsForType (QueltaIOCardAvailableType kind, int count);
    bool XsetCustomOutputPointsForType (QueltaIOCardAvailableType kind, int count);

    /** A card with a definition that is not fixed ("IOFIX"). */
    bool XisConfigurable() const noexcept;

    /** The count of a kind for a direction (0 input, 1 output, 2 in-out); 0 for anything else. */
    int XgetCount (int kind, int direction) const noexcept;

    //==============================================================================
    const XIOBoardDefinition* definition = nullptr;
    int totalInputs = 0;
    int totalOutputs = 0;
    int inputCounts[QueltaIOCardTypeCount] = {};
    int inOutCounts[QueltaIOCardTypeCount] = {};
    int outputCounts[QueltaIOCardTypeCount] = {};

    //==============================================================================
    /** The point type of each card point kind: 4, 2, 5, 3, 8, 7, 9, 10, 11, 12, 13, 20. */
    static const QueltaIOType C_IOTypeMapping[QueltaIOCardTypeCount];

    /** The label of card points of a card without definition. */
    static const juce::String C_emptyLabel;

    static const juce::String C_elementName;

private:
    bool xsetCount (int (&counts)[QueltaIOCardTypeCount], int& total, QueltaIOCardAvailableType kind, int count,
                    const char* notConfigurableText, const char* exceededText);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceIOCard)
};
