#pragma once

#include <juce_core/juce_core.h>

/**
    What a toolkit drag carries, wrapped in its juce::var: a drag type that tells the drop
    target what it is offered, and a pointer to the dragged things (not owned; valid while the
    drag lasts). Drag types: 7 canvas objects (an array of GUI objects), 8 IO point views (an
    array of point views), 9 a Dante view overview tile (the tile).

    Message thread only.
*/
class XDragAndDropData : public juce::ReferenceCountedObject
{
public:
    static constexpr int C_dragCanvasObjects = 7;
    static constexpr int C_dragIOPoints = 8;
    static constexpr int C_dragDanteOverviewTile = 9;

    XDragAndDropData (int type, void* data) noexcept : dragType (type), payload (data) {}

    /** The drag description a var carries, or null when it carries none. */
    static XDragAndDropData* XfromVar (const juce::var& description) noexcept
    {
        return dynamic_cast<XDragAndDropData*> (description.getObject());
    }

    int dragType = 0;
    void* payload = nullptr;

    using Ptr = juce::ReferenceCountedObjectPtr<XDragAndDropData>;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDragAndDropData)
};
