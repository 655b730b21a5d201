#pragma once

#include "model/core/XBaseObject.h"
#include "model/dsp/values/XModuleValue.h"

#include <memory>
#include <unordered_map>

/**
    One set of a module's parameter values keyed by the packed parameter key: a module's
    current values (preset ID 1000), one of its numbered presets (0 to 199), the program-wide
    copy buffer or the values of a module value file. Saved as a "PRESET" element with one
    "DSP_V" child per value.

    The set owns its values. Every set a module creates has object type 230000 and the module
    as parent; a set made with the plain constructor keeps 9999999.

    Message thread only; no lock.

    @see XModuleValue, XModuleParamCopyBuffer, XCompilableComponent
*/
class XModulePreset : public XBaseObject
{
public:
    /** An empty set: object type 9999999, no parent, preset ID 0. */
    XModulePreset() = default;

    /** Deletes every value. */
    ~XModulePreset() override;

    //==============================================================================
    void XobjectInitialize() override;

    /** Adds copies of this set's values (and the preset ID) to target, an XModulePreset. */
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** Reads the preset ID, then adds every "DSP_V" child (of two with one key the first stays). */
    bool XloadXML (juce::XmlElement* element) override;

    /** The preset ID ("ID", cut to 16 bits, 0 when absent); always true. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** Writes the whole "PRESET" element; false at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** "DEF_ID", then "ID". */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    //==============================================================================
    /** Stores a copy of the value under the key, adding a value for a missing key. */
    bool XsetValue (int key, const juce::var& value);
    bool XsetValue (juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                    const juce::var& value);

    /** Removes and deletes one value; false (logged) when the key is not held. */
    bool XremoveValue (int key);

    /** Writes this set's values into target for the keys target already holds; the others are
        logged and skipped. Nothing is added to target. */
    void XapplyPreset (XModulePreset* target);

    /** Makes this set an exact copy of source (keys, values, type codes derived again). */
    void XcopyPreset (XModulePreset* source);

    /** Inserts a value built elsewhere under its key; a key already held is logged and the new
        value goes. */
    bool XaddValue (std::unique_ptr<XModuleValue> value);

    /** Takes the value of a key out of the set, to the caller; null when not held. */
    std::unique_ptr<XModuleValue> xtakeValue (int key);

    /** The value held under a key, or null. */
    XModuleValue* XgetValue (int key) const    { return values[key]; }

    bool XhasKey (int key) const               { return values.contains (key); }

    int XgetNumValues() const noexcept         { return values.size(); }

    /** The keys in the order the set walks, saves and copies its values: the order they were added in. */
    juce::Array<int> XgetKeys() const;

    /** Deletes every value. */
    void XclearValues();

    //==============================================================================
    juce::uint16 presetID = 0;

    /** The values by key, for look-ups. Walks (saving, copying, listing) go in the order of
        `XgetKeys`, never in the map's own order, which depends on the history of the map.
        Read it; change it only through the operations above, which keep it in step with the
        values the set owns. */
    juce::HashMap<int, XModuleValue*> values;

    static const juce::String C_presetIDTag;
    static const juce::String C_elementName;
    static const juce::String C_valueElementName;

    static constexpr juce::uint16 C_currentValuePresetID = 1000;

private:
    /** Owns every value that `values` lists, under the same key. */
    std::unordered_map<int, std::unique_ptr<XModuleValue>> ownedValues;

    /** The keys in the order their values were added: a set read from a file walks and saves
        its values in the file's order, so a save after a reload gives the same bytes. */
    juce::Array<int> keyOrder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XModulePreset)
};
