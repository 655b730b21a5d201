#pragma once

#include "model/core/containers/XNamedContainer.h"
#include "model/project/XProjectPreset.h"
#include "model/project/XProjectPresetContainerListener.h"

/**
    The project's list of presets (not undoable). It decides which presets the devices' preset
    banks contain, feeds the power-on preset property, the preset combo of the project title
    bar, the schedules and the preset buttons of control panels, and tells its listeners when
    presets are added, renamed or removed through its operations.

    The option lists for choice properties follow the children: "Last Power Off Value" with
    option ID 201 first, then each preset's name with its preset ID + 1.

    Written as "PROJECT_PRESET_LIST" inside the project element.

    Message thread only; listeners run synchronously inside the operation that changed the list.

    @see XProjectPreset, XProjectContainer
*/
class XProjectPresetContainer : public XNamedContainer
{
public:
    XProjectPresetContainer();

    /** Deletes the presets before the option lists and the listener list go. */
    ~XProjectPresetContainer() override;

    //==============================================================================
    /** Paste mask bit 2 (preset lists). */
    bool XallowComponentPaste (unsigned int pasteTargets) override;

    /** The named container's add; a valid preset (ID below 200, name not empty) is indexed. */
    void XaddChild (XBaseObject* child) override;

    /** Removes and deletes a preset; one with an ID above 199 is refused (logged). */
    void XremoveChild (XBaseObject* child) override;
    using XBaseContainer::XremoveChild;

    /** The attributes, the presets, then the option lists are rebuilt. */
    bool XloadXML (juce::XmlElement* element) override;

    /** The named-container attributes, then LAST_ONLINE and LAST_OFFLINE (200 when absent). */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** Line break, start tag with its attributes, the presets, line break, end tag. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The named-container attributes, then LAST_ONLINE and LAST_OFFLINE. */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    //==============================================================================
    /** Adds a preset: false (logged, nothing changed) for an ID above 199, an empty name, or an
        ID or exact name already in the list. The listeners are told. */
    bool XaddProjectPresetData (juce::uint16 presetID, const juce::String& presetName, bool noMute);

    /** Removes (and deletes) the preset with that ID; false (logged) when there is none. */
    bool XremoveProjectPresetData (juce::uint16 presetID);

    /** Renames the preset with that ID (no duplicate check: the preset dialog does it); false
        (logged) when there is none. The list counts as modified, so the project does too. */
    bool XmodifyProjectPresetName (juce::uint16 presetID, const juce::String& newName);

    /** The first preset with that ID, in child order, or null. */
    XProjectPreset* XgetProjectPreset (juce::uint16 presetID) const;

    /** "Last Power Off Value" for 200 and 1000, else the preset's name, else "Invalid Preset" (logged). */
    juce::String XgetPresetName (juce::uint16 presetID) const;

    /** The name of the indexed preset with that ID, or null. */
    const juce::String* XgetIndexedPresetName (int presetID) const noexcept;

    /** Rebuilds the option names and IDs from the children. */
    void xregeneratePresetOptionNameIDList();

    //==============================================================================
    void XaddPresetContainerListener (XProjectPresetContainerListener* listener);
    void XremovePresetContainerListener (XProjectPresetContainerListener* listener);

    /** Tells every listener (last registered first) that the list changed. */
    void XnotifyPresetModified();

    //==============================================================================
    juce::StringArray optionNames;
    juce::Array<int> optionIDs;
    juce::uint16 lastOnlinePreset = XProjectPreset::C_notNumbered;
    juce::uint16 lastOfflinePreset = XProjectPreset::C_notNumbered;

    static const juce::String C_elementName;
    static const juce::String C_lastOnlineTag;
    static const juce::String C_lastOfflineTag;
    static const juce::String C_allowedChildElementNames[1];

    static constexpr int C_lastPowerOffOptionID = 201;
    static constexpr int C_lastPowerOffLabel = 696;
    static constexpr int C_invalidPresetLabel = 652;

private:
    /** After a load: a second preset with an ID already taken is logged and removed. */
    void xdropDuplicatePresetIDs();

    XProjectPreset* nameIndex[XProjectPreset::C_numPresets] = {};
    juce::ListenerList<XProjectPresetContainerListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectPresetContainer)
};
