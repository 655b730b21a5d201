#include "model/processor/XProcessorParameter.h"

#include "foundation/XLogger.h"

namespace
{
    const char* const C_tags[QueltaProcessorDSPTypeCount] = {
        "GAIN", "MUTE", "POLARITY", "DELAY", "LOW_SHELF", "HIGH_SHELF", "EQ", "HPF", "LPF",
        "COMPRESSOR", "METER", "MIXER", "FIR", "DYMEQ", "LIMITER", "ALLPASS", "SPEAKER_CH_NAME"
    };
}

//==============================================================================
bool XParameterBase::XaddItem (std::unique_ptr<XDSPData> item)
{
    if (item == nullptr)
        return false;

    const int key = xlistKey (item->p, item->a);

    if (key < 0)
        return false;

    lists[key].add (item.get());
    items.add (item.release());
    return true;
}

const juce::Array<XDSPData*>* XParameterBase::XgetItemList (int p, int band) const
{
    if (p < 0 || p > 255 || band < 0 || band > 255)
        return nullptr;

    // A band list is asked for by its band; every other list answers for band 0 whatever the
    // item's A was (the key of an unbanded list ignores A).
    const int key = xlistKey (p, band);

    if (key < 0)
        return nullptr;

    const auto found = lists.find (key);
    return found != lists.end() ? &found->second : nullptr;
}

XDSPData* XParameterBase::XgetItem (int p, int band, int position) const
{
    const auto* list = XgetItemList (p, band);

    if (list == nullptr || position < 0 || position >= list->size())
        return nullptr;

    return list->getUnchecked (position);
}

XDSPData* XParameterMixer::XfindCrosspoint (int p, int source, int destination) const
{
    if (const auto* list = XgetItemList (p))
        for (auto* item : *list)
            if (item != nullptr && item->c == source && item->a == destination)
                return item;

    return nullptr;
}

int XParameterPEQ::xlistKey (int p, int a) const
{
    if (p == 61)
        return 61;

    if (p >= 0 && p <= 3 && a <= 7)
        return xbandKey (p, a);

    return -1;
}

void XParameterBase::XsaveParamValueXML (juce::uint64 deviceID, juce::XmlElement& element, int channel) const
{
    element.setAttribute ("INDEX", (int) blockIndex);

    if (factory)
        element.setAttribute ("FACTORY", 1);

    for (const auto& [key, list] : lists)
    {
        for (int position = channel < 0 ? 0 : channel; position < list.size() && (channel < 0 || position == channel); ++position)
        {
            auto* item = list.getUnchecked (position);

            if (item == nullptr)
                continue;

            auto* value = element.createNewChildElement ("DSP_CONTROL");
            value->setAttribute ("CH", position);

            if (xnamesParameter())
                value->setAttribute ("PARAMETER_TYPE", (int) item->p);

            if (xnamesBand())
                value->setAttribute ("A", (int) item->a);

            item->XsaveParamValueXML (deviceID, *value);
        }
    }
}

bool XParameterBase::XimportParamValueXML (const juce::XmlElement& element, int channel, std::vector<XSpeakerPresetValue>& values) const
{
    bool complete = true;

    for (auto* control : element.getChildWithTagNameIterator ("DSP_CONTROL"))
    {
        auto number = [control] (const char* name, int& value)
        {
            const auto text = control->getStringAttribute (name, "0").trim();

            if (text.isEmpty() || text.length() > 3 || ! text.containsOnly ("0123456789"))
                return false;

            value = text.getIntValue();
            return value <= 255;
        };

        int p = 0, a = 0, target = channel;

        if (target < 0 && ! number ("CH", target))
            target = -1;

        auto* item = number ("PARAMETER_TYPE", p) && number ("A", a) && target >= 0 ? XgetItem (p, a, target) : nullptr;
        juce::var value;
        juce::String reason;

        if (item == nullptr)
            reason = "names no parameter of the block";
        else if (! control->hasAttribute ("V"))
            continue;   // saved without a proxy: nothing to write

        if (reason.isEmpty() && item->XconvertPresetValue (control->getStringAttribute ("V"), value, reason))
        {
            values.push_back ({ item, value });
            continue;
        }

        XLogger::Xlog (XLogLevelError, "XParameterBase->XimportParamValueXML: a value not imported ("
                                           + reason + "): " + control->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).substring (0, 200));
        complete = false;
    }

    return complete;
}

bool XParameterDymeq::XisBandParameter (int p) noexcept
{
    return (p >= 2 && p <= 11) || p == 15;
}

int XParameterDymeq::xlistKey (int p, int a) const
{
    if (a > 7)
        return -1;

    if (p == 1 || p == 62)
        return p;

    return XisBandParameter (p) ? xbandKey (p, a) : -1;
}

//==============================================================================
int XProcessorParameter::XkindFromTag (const juce::String& tag)
{
    for (int kind = 0; kind < QueltaProcessorDSPTypeCount; ++kind)
        if (tag == C_tags[kind])
            return kind;

    return -1;
}

const char* XProcessorParameter::XtagOfKind (int kind)
{
    return kind >= 0 && kind < QueltaProcessorDSPTypeCount ? C_tags[kind] : "";
}

std::unique_ptr<XParameterBase> XProcessorParameter::XcreateBlock (QueltaProcessorDSPType kind)
{
    switch (kind)
    {
        case QueltaProcessorDSPTypeGain:                return std::make_unique<XParameterGain>();
        case QueltaProcessorDSPTypeMute:                return std::make_unique<XParameterMute>();
        case QueltaProcessorDSPTypePolarity:            return std::make_unique<XParameterPolarity>();
        case QueltaProcessorDSPTypeDelay:               return std::make_unique<XParameterDelay>();
        case QueltaProcessorDSPTypeLowShelf:
        case QueltaProcessorDSPTypeHighShelf:           return std::make_unique<XParameterHLShelf>();
        case QueltaProcessorDSPTypeEQ:                  return std::make_unique<XParameterPEQ>();
        case QueltaProcessorDSPTypeHPF:
        case QueltaProcessorDSPTypeLPF:                 return std::make_unique<XParameterHLPF>();
        case QueltaProcessorDSPTypeCompressor:          return std::make_unique<XParameterComperssor>();
        case QueltaProcessorDSPTypeMeter:               return std::make_unique<XParameterMeter>();
        case QueltaProcessorDSPTypeMixer:               return std::make_unique<XParameterMixer>();
        case QueltaProcessorDSPTypeFIR:                 return std::make_unique<XParameterFIR>();
        case QueltaProcessorDSPTypeDymeq:               return std::make_unique<XParameterDymeq>();
        case QueltaProcessorDSPTypeLimiter:             return std::make_unique<XParameterLimiter>();
        case QueltaProcessorDSPTypeAllPass:             return std::make_unique<XParameterAllPassSecond>();
        case QueltaProcessorDSPTypeSpeakerChannelName:  return std::make_unique<XParameterSpeakerChannelName>();
        case QueltaProcessorDSPTypeCount:
        default:                                        return nullptr;
    }
}

void XProcessorParameter::XaddBlock (QueltaProcessorDSPType kind, std::unique_ptr<XParameterBase> block)
{
    if (block != nullptr && kind >= 0 && kind < QueltaProcessorDSPTypeCount)
        blocks[(size_t) kind].add (block.release());
}

const juce::OwnedArray<XParameterBase>& XProcessorParameter::XgetBlocks (int kind) const
{
    static const juce::OwnedArray<XParameterBase> C_none;
    return kind >= 0 && kind < QueltaProcessorDSPTypeCount ? blocks[(size_t) kind] : C_none;
}

XParameterBase* XProcessorParameter::XfindBlock (int kind, int index) const
{
    for (auto* block : XgetBlocks (kind))
        if (block->blockIndex == index)
            return block;

    return nullptr;
}

void XProcessorParameter::XloadXML (const juce::XmlElement& side, int& itemBudget)
{
    for (auto* element : side.getChildIterator())
    {
        const int kind = XkindFromTag (element->getTagName());

        if (kind < 0)
        {
            XLogger::Xlog (XLogLevelError, "XProcessorParameter->XloadXML: unknown block " + element->getTagName().substring (0, 40));
            continue;
        }

        auto block = XcreateBlock ((QueltaProcessorDSPType) kind);
        const int index = element->getIntAttribute ("INDEX", 0);

        if (index < 0 || index > 255)
        {
            XLogger::Xlog (XLogLevelError, "XProcessorParameter->XloadXML: block index out of range in " + element->getTagName());
            continue;
        }

        block->blockIndex = (juce::uint8) index;
        block->factory = element->getStringAttribute ("FACTORY").equalsIgnoreCase ("TRUE");

        for (auto* itemElement : element->getChildWithTagNameIterator ("DSP_CONTROL"))
        {
            if (--itemBudget < 0)
            {
                XLogger::Xlog (XLogLevelError, "XProcessorParameter->XloadXML: too many items; the rest of the map is ignored");
                XaddBlock ((QueltaProcessorDSPType) kind, std::move (block));
                return;
            }

            auto item = std::make_unique<XDSPData>();

            if (item->XloadXML (*itemElement))
                block->XaddItem (std::move (item));
        }

        XaddBlock ((QueltaProcessorDSPType) kind, std::move (block));
    }
}
