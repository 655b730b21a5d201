#pragma once

#include "model/processor/QueltaProcessorTypes.h"
#include "model/processor/XDSPData.h"

#include <array>
#include <map>
#include <vector>

class XControlDSPProxy;

/** One value an import writes to the device: the parameter's proxy and the checked value. */
struct XSpeakerPresetWrite
{
    XControlDSPProxy* proxy = nullptr;
    juce::var value;
};

/** One value an import read from a file: the map's item it goes to and the checked value. */
struct XSpeakerPresetValue
{
    const XDSPData* item = nullptr;
    juce::var value;
};

/**
    One parameter block of a fixed-architecture processor's map (one element of a side): its
    block index, its factory mark and its items, sorted into lists by parameter number and, for
    the equalisers, band. Position n of a list is channel n. Items of a parameter number the block
    does not keep are dropped.
*/
class XParameterBase
{
public:
    virtual ~XParameterBase() = default;

    /** Takes the item; false (the item is dropped) when its P or A has no list here. */
    bool XaddItem (std::unique_ptr<XDSPData> item);

    /** The list of parameter number p (and band, where the block has bands), or null. */
    const juce::Array<XDSPData*>* XgetItemList (int p, int band = 0) const;

    /** The item at position of that list, or null. */
    XDSPData* XgetItem (int p, int band, int position) const;

    /** Every item, in map order. */
    const juce::OwnedArray<XDSPData>& XgetItems() const noexcept { return items; }

    /** Writes INDEX, FACTORY "1" when the block is a factory one, and one "DSP_CONTROL" per item
        of the channel (every channel when it is negative): CH, PARAMETER_TYPE where the block
        keeps several parameters, A where it has bands, and V, the value the device's parameter
        proxy holds (no V without a proxy). */
    void XsaveParamValueXML (juce::uint64 deviceID, juce::XmlElement& element, int channel) const;

    /** Reads the element's "DSP_CONTROL" children as values for the channel: each names its item
        by PARAMETER_TYPE and A (0 when missing), its V is checked against the parameter (clamped
        into range, a name cut to 32 bytes) and appended. False when a child names no item of the
        block, or its value cannot be used (logged; the others still count). Reads the map and
        the catalogue only, so any thread may call it. */
    bool XimportParamValueXML (const juce::XmlElement& element, int channel, std::vector<XSpeakerPresetValue>& values) const;

    juce::uint8 blockIndex = 0;
    bool factory = false;

protected:
    /** The key of the list an item of (p, a) goes to, or -1 to drop it. */
    virtual int xlistKey (int p, int a) const = 0;

    static int xbandKey (int p, int band) noexcept { return band * 256 + p; }

    /** Whether a saved value names its parameter number, and its band. */
    virtual bool xnamesParameter() const { return true; }
    virtual bool xnamesBand() const { return false; }

private:
    juce::OwnedArray<XDSPData> items;
    std::map<int, juce::Array<XDSPData*>> lists;
};

/** Blocks that keep every item in one list (gain, mute, polarity, meter, channel name). */
class XParameterSingleList : public XParameterBase
{
protected:
    int xlistKey (int, int) const override { return 0; }
    bool xnamesParameter() const override { return false; }
};

class XParameterGain : public XParameterSingleList {};
class XParameterMute : public XParameterSingleList {};
class XParameterPolarity : public XParameterSingleList {};
class XParameterMeter : public XParameterSingleList {};
class XParameterSpeakerChannelName : public XParameterSingleList {};

/** Blocks that keep one list per parameter number of a fixed set. */
class XParameterByNumber : public XParameterBase
{
protected:
    explicit XParameterByNumber (std::initializer_list<int> numbers) : kept (numbers) {}
    int xlistKey (int p, int) const override { return kept.contains (p) ? p : -1; }

private:
    juce::Array<int> kept;
};

class XParameterDelay : public XParameterByNumber { public: XParameterDelay() : XParameterByNumber ({ 0, 61 }) {} };
class XParameterHLPF : public XParameterByNumber { public: XParameterHLPF() : XParameterByNumber ({ 0, 1, 2, 61 }) {} };
class XParameterHLShelf : public XParameterByNumber { public: XParameterHLShelf() : XParameterByNumber ({ 0, 1, 2, 61 }) {} };
class XParameterAllPassSecond : public XParameterByNumber { public: XParameterAllPassSecond() : XParameterByNumber ({ 0, 1, 2 }) {} };
class XParameterComperssor : public XParameterByNumber { public: XParameterComperssor() : XParameterByNumber ({ 0, 1, 2, 3, 4, 61 }) {} };
class XParameterMixer : public XParameterByNumber
{
public:
    XParameterMixer() : XParameterByNumber ({ 4, 5 }) {}

    /** The first item of list p whose C and A are source and destination, or null. */
    XDSPData* XfindCrosspoint (int p, int source, int destination) const;
};
class XParameterFIR : public XParameterByNumber { public: XParameterFIR() : XParameterByNumber ({ 0, 1, 2, 3, 4, 5, 61 }) {} };
class XParameterLimiter : public XParameterByNumber { public: XParameterLimiter() : XParameterByNumber ({ 0, 1, 2, 3, 5, 6, 7, 10, 11, 12, 61 }) {} };

/** Parametric equaliser: the module bypass (P 61) and, per band 0 to 7, P 0 to 3. */
class XParameterPEQ : public XParameterBase
{
protected:
    int xlistKey (int p, int a) const override;
    bool xnamesBand() const override { return true; }
};

/** Dynamic equaliser: eleven band parameters per band 0 to 7, and the channel bypass (P 1) and
    module bypass (P 62) by channel, whichever band the item names. */
class XParameterDymeq : public XParameterBase
{
public:
    static bool XisBandParameter (int p) noexcept;

protected:
    int xlistKey (int p, int a) const override;
    bool xnamesBand() const override { return true; }
};

//==============================================================================
/**
    One side (inputs or outputs) of a fixed-architecture processor's map: one block list per
    kind, in map order. A list may hold several blocks with the same index.
*/
class XProcessorParameter
{
public:
    /** Reads the blocks of a side element; an unknown element or a bad item is skipped with a log
        line. itemBudget counts down the items still allowed (bounds a hostile map). */
    void XloadXML (const juce::XmlElement& side, int& itemBudget);

    void XaddBlock (QueltaProcessorDSPType kind, std::unique_ptr<XParameterBase> block);

    const juce::OwnedArray<XParameterBase>& XgetBlocks (int kind) const;

    /** The first block of the kind's list with that index, or null. */
    XParameterBase* XfindBlock (int kind, int index) const;

    /** The first block of the kind's list with that index, when it is of class Type; else null
        (a block of another class counts as missing). */
    template <typename Type>
    Type* XfindBlockOfClass (QueltaProcessorDSPType kind, int index) const
    {
        return dynamic_cast<Type*> (XfindBlock (kind, index));
    }

    /** The block of the list class of a kind (XParameterGain for GAIN ...). */
    static std::unique_ptr<XParameterBase> XcreateBlock (QueltaProcessorDSPType kind);

    /** The map's element name of a kind ("GAIN" ... "SPEAKER_CH_NAME"); -1 for another name. */
    static int XkindFromTag (const juce::String& tag);
    static const char* XtagOfKind (int kind);

private:
    std::array<juce::OwnedArray<XParameterBase>, QueltaProcessorDSPTypeCount> blocks;
};
