#include "model/project/XProjectPresetContainer.h"
#include "model/core/components/XSizableComponent.h"
#include "foundation/text/XLabelText.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

#include <array>

const juce::String XProjectPresetContainer::C_elementName { "PROJECT_PRESET_LIST" };
const juce::String XProjectPresetContainer::C_lastOnlineTag { " LAST_ONLINE=\"" };
const juce::String XProjectPresetContainer::C_lastOfflineTag { " LAST_OFFLINE=\"" };
const juce::String XProjectPresetContainer::C_allowedChildElementNames[1] { "PROJECT_PRESET" };

XProjectPresetContainer::XProjectPresetContainer()
{
    allowedChildElementNames = C_allowedChildElementNames;
    numAllowedChildElementNames = 1;
    containerKind = 0;
    containerWidth = 0;
    containerHeight = 0;
    xregeneratePresetOptionNameIDList();
}

XProjectPresetContainer::~XProjectPresetContainer()
{
    std::fill (std::begin (nameIndex), std::end (nameIndex), nullptr);
    xdeleteChildren();
    listeners.clear();
}

bool XProjectPresetContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & XSizableComponent::C_pasteTargetProjectPreset) != 0;
}

//==============================================================================
// Children

void XProjectPresetContainer::XaddChild (XBaseObject* child)
{
    XNamedContainer::XaddChild (child);

    auto* preset = dynamic_cast<XProjectPreset*> (child);

    if (preset == nullptr)
        return;

    if (preset->presetID >= XProjectPreset::C_numPresets || preset->name.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XProjectPresetContainer::XaddChild: Invalid preset ID or name");
        return;
    }

    nameIndex[preset->presetID] = preset;
}

void XProjectPresetContainer::XremoveChild (XBaseObject* child)
{
    auto* preset = dynamic_cast<XProjectPreset*> (child);

    if (preset != nullptr && preset->presetID >= XProjectPreset::C_numPresets)
    {
        XLogger::Xlog (XLogLevelError, "XProjectPresetContainer::XremoveChild: Invalid preset ID");
        return;
    }

    if (preset != nullptr && nameIndex[preset->presetID] == preset)
        nameIndex[preset->presetID] = nullptr;

    XNamedContainer::XremoveChild (child);
}

//==============================================================================
// Presets

bool XProjectPresetContainer::XaddProjectPresetData (juce::uint16 presetID, const juce::String& presetName, bool noMute)
{
    if (presetID >= XProjectPreset::C_numPresets)
    {
        XLogger::Xlog (XLogLevelError, "XProjectPresetContainer::XaddProjectPresetData: Invalid preset ID:" + juce::String ((int) presetID));
        return false;
    }

    if (presetName.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XProjectPresetContainer::XaddProjectPresetData: Preset name cannot be empty string.");
        return false;
    }

    for (auto* child : children)
    {
        if (auto* preset = dynamic_cast<XProjectPreset*> (child))
        {
            if (preset->presetID == presetID || preset->name == presetName)
            {
                XLogger::Xlog (XLogLevelError, "XProjectPresetContainer::XaddProjectPresetData: Duplicate ID or name");
                return false;
            }
        }
    }

    auto* preset = dynamic_cast<XProjectPreset*> (XBaseObject::XcreateObject ((QueltaObjectID) 78101, this, nullptr));

    if (preset == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProjectPresetContainer::XaddProjectPresetData: Cannot create preset object");
        return false;
    }

    preset->presetID = presetID;
    preset->name = presetName;
    preset->noMute = noMute;
    XaddChild (preset);

    xregeneratePresetOptionNameIDList();
    XnotifyPresetModified();
    return true;
}

bool XProjectPresetContainer::XremoveProjectPresetData (juce::uint16 presetID)
{
    auto* preset = XgetProjectPreset (presetID);

    if (preset == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProjectPresetContainer::XremoveProjectPresetData: Cannot locate preset:"
                                           + juce::String ((int) presetID));
        return false;
    }

    XremoveChild (preset);
    xregeneratePresetOptionNameIDList();
    XnotifyPresetModified();
    return true;
}

bool XProjectPresetContainer::XmodifyProjectPresetName (juce::uint16 presetID, const juce::String& newName)
{
    auto* preset = XgetProjectPreset (presetID);

    if (preset == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProjectPresetContainer::XmodifyProjectPresetName: Cannot locate preset:"
                                           + juce::String ((int) presetID));
        return false;
    }

    preset->name = newName;

    // A renamed preset is a change of the project like any other: it has to reach the file.
    XpropagateParentModifiedState (true);

    xregeneratePresetOptionNameIDList();
    XnotifyPresetModified();
    return true;
}

XProjectPreset* XProjectPresetContainer::XgetProjectPreset (juce::uint16 presetID) const
{
    for (auto* child : children)
        if (auto* preset = dynamic_cast<XProjectPreset*> (child))
            if (preset->presetID == presetID)
                return preset;

    return nullptr;
}

juce::String XProjectPresetContainer::XgetPresetName (juce::uint16 presetID) const
{
    if (presetID == XProjectPreset::C_noPreset || presetID == XProjectPreset::C_notNumbered)
        return XLabelText::XgetText (C_lastPowerOffLabel);

    if (auto* preset = XgetProjectPreset (presetID))
        return preset->name;

    XLogger::Xlog (XLogLevelError, "XProjectPresetContainer::XgetPresetName: Cannot locate preset:" + juce::String ((int) presetID));
    return XLabelText::XgetText (C_invalidPresetLabel);
}

const juce::String* XProjectPresetContainer::XgetIndexedPresetName (int presetID) const noexcept
{
    if (! juce::isPositiveAndBelow (presetID, (int) XProjectPreset::C_numPresets) || nameIndex[presetID] == nullptr)
        return nullptr;

    return &nameIndex[presetID]->name;
}

void XProjectPresetContainer::xregeneratePresetOptionNameIDList()
{
    optionNames.clearQuick();
    optionIDs.clearQuick();

    optionNames.add (XLabelText::XgetText (C_lastPowerOffLabel));
    optionIDs.add (C_lastPowerOffOptionID);

    for (auto* child : children)
    {
        if (auto* preset = dynamic_cast<XProjectPreset*> (child))
        {
            optionNames.add (preset->name);
            optionIDs.add ((int) preset->presetID + 1);
        }
    }
}

//==============================================================================
// Listeners

void XProjectPresetContainer::XaddPresetContainerListener (XProjectPresetContainerListener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void XProjectPresetContainer::XremovePresetContainerListener (XProjectPresetContainerListener* listener)
{
    if (listener != nullptr)
        listeners.remove (listener);
}

void XProjectPresetContainer::XnotifyPresetModified()
{
    // Last added first; a listener may unregister itself (or another) while it is told.
    listeners.call ([this] (XProjectPresetContainerListener& l) { l.XpresetModified (this); });
}

//==============================================================================
// XML

bool XProjectPresetContainer::XloadXML (juce::XmlElement* element)
{
    const bool result = XNamedContainer::XloadXML (element);
    xdropDuplicatePresetIDs();
    xregeneratePresetOptionNameIDList();
    return result;
}

void XProjectPresetContainer::xdropDuplicatePresetIDs()
{
    // One preset per ID: a second one would reach the devices' preset banks as a rival of the
    // first. The first in the file is kept.
    std::array<XProjectPreset*, XProjectPreset::C_numPresets> first {};
    juce::Array<XProjectPreset*> duplicates;

    for (auto* child : children)
    {
        auto* preset = dynamic_cast<XProjectPreset*> (child);

        if (preset == nullptr || preset->presetID >= XProjectPreset::C_numPresets)
            continue;

        if (first[preset->presetID] == nullptr)
            first[preset->presetID] = preset;
        else
            duplicates.add (preset);
    }

    for (auto* preset : duplicates)
    {
        XLogger::Xlog (XLogLevelWarning, "XProjectPresetContainer::XloadXML: Preset ID " + juce::String ((int) preset->presetID)
                                             + " given twice, dropping \"" + preset->name + "\"");
        XremoveChild (preset);
    }

    // The index named whichever came last; it names the kept one.
    for (size_t id = 0; id < first.size(); ++id)
        if (first[id] != nullptr && ! first[id]->name.isEmpty())
            nameIndex[id] = first[id];
}

bool XProjectPresetContainer::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XNamedContainer::XloadXMLAttribute (element))
        return false;

    const auto read = [element] (const char* attribute) -> juce::uint16
    {
        return XProjectPreset::XreadPresetNumber (*element, attribute, XProjectPreset::C_noPreset, XProjectPreset::C_noPreset,
                                                  "XProjectPresetContainer::XloadXMLAttribute");
    };

    lastOnlinePreset = read ("LAST_ONLINE");
    lastOfflinePreset = read ("LAST_OFFLINE");
    return true;
}

bool XProjectPresetContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XNamedContainer::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XProjectPresetContainer::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XNamedContainer::XupdateXMLAttribute (stream, flag1, flag2)
        && xwriteAttribute (stream, C_lastOnlineTag, juce::String ((int) lastOnlinePreset))
        && xwriteAttribute (stream, C_lastOfflineTag, juce::String ((int) lastOfflinePreset));
}
