#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The drag container highest above a component (the window's), or the component itself when
    it is a drag container and none is above it; null when there is neither.

    The toolkit looks for drop targets only inside the container that runs a drag: a drag whose
    targets lie in other panels of the window must be run by this one.
    Message thread only.
*/
juce::DragAndDropContainer* XfindOutermostDragContainer (juce::Component& component);
