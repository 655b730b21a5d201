#pragma once

#include "gui/io/XGUIIO.h"

/**
    The view of one physical channel of a DSP schematic's IO card block: a point that takes at
    most one wire, never joins two card blocks, and is drawn as the physical input or output
    shape with its kind's letters. XGUIDSPPhysicalAudioIO, XGUIDSPPhysicalControlIO and
    XGUIDSPPhysicalLogicIO differ only by letters and tooltip.

    Message thread only.

    @see XGUIDSPPhysicalIOCardComponent
*/
class XGUIDSPPhysicalIO : public XGUIIO,
                          public juce::SettableTooltipClient
{
public:
    XGUIDSPPhysicalIO (XComponent* model, const juce::String& tooltip, const juce::String& labelName);

    /** False for a connected channel, another IO type, two inputs, two outputs, or an in-out. */
    bool XisDropOkay (XIODescription* other) override;

    /** False for one block, and between two card blocks. */
    bool XisDropParentOkay (XBaseObject* draggedParent, XBaseObject* targetParent) override;

    void paint (juce::Graphics& g) override;

    /** The outline of every physical point. */
    static const juce::PathStrokeType C_strokeType;

private:
    juce::String labelName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDSPPhysicalIO)
};

/** A physical audio channel ("A"). */
class XGUIDSPPhysicalAudioIO : public XGUIDSPPhysicalIO
{
public:
    explicit XGUIDSPPhysicalAudioIO (XComponent* model) : XGUIDSPPhysicalIO (model, "Physical Audio I/O", C_labelName) {}
    static const juce::String C_labelName;
};

/** A physical GPIO voltage channel ("GC"). */
class XGUIDSPPhysicalControlIO : public XGUIDSPPhysicalIO
{
public:
    explicit XGUIDSPPhysicalControlIO (XComponent* model) : XGUIDSPPhysicalIO (model, "Physical GPIO Voltage I/O", C_labelName) {}
    static const juce::String C_labelName;
};

/** A physical GPIO logic channel ("G"). */
class XGUIDSPPhysicalLogicIO : public XGUIDSPPhysicalIO
{
public:
    explicit XGUIDSPPhysicalLogicIO (XComponent* model) : XGUIDSPPhysicalIO (model, "Physical GPIO I/O", C_labelName) {}
    static const juce::String C_labelName;
};
