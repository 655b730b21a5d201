#pragma once

#include <juce_core/juce_core.h>

/** What a drag carries; the payload's meaning follows from it. */
enum XDragAndDropType : int
{
    XDragAndDropTypeNone = 0,                       ///< nothing to place
    XDragAndDropTypeDeviceModel = 1,
    XDragAndDropTypeSystemComponent = 2,
    XDragAndDropTypeDSPModule = 4,
    XDragAndDropTypeCTLBlock = 5,
    XDragAndDropTypePanelControl = 6,
    XDragAndDropTypeCanvasObjects = 7,
    XDragAndDropTypeIOPoints = 8,
    XDragAndDropTypeDanteOverview = 9,
    XDragAndDropTypePageItem = 10,
    XDragAndDropType3rdPartyControl = 11,
    XDragAndDropTypeGenericControl = 12,
    XDragAndDropTypeLuaGenericControl = 13,
    XDragAndDropTypeProjectPreset = 14
};

/**
    The description of a toolkit drag: a type and a payload that the drag does not own. Carried
    inside a juce::var; XfromDescription finds it there again.

    Message thread only.
*/
class XDragAndDropData : public juce::ReferenceCountedObject
{
public:
    XDragAndDropData (int dragType, void* dragPayload) : type (dragType), payload (dragPayload) {}

    /** The data a drag description holds, or null when it holds none. */
    static XDragAndDropData* XfromDescription (const juce::var& description)
    {
        return dynamic_cast<XDragAndDropData*> (description.getObject());
    }

    int type = XDragAndDropTypeNone;
    void* payload = nullptr;

    using Ptr = juce::ReferenceCountedObjectPtr<XDragAndDropData>;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDragAndDropData)
};
