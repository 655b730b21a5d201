#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What an editor offers the objects it hosts: the canvas component on which the objects' resize
    thumbs (and later the wire tags and cable labels) are placed, above every object. A GUI
    object's container answers it when it is an editor; tiles and views that are not editors
    do not, and their objects never show thumbs.

    Message thread only.

    @see XGUIThumb, XGUISizableComponent
*/
class XGUICanvasHost
{
public:
    virtual ~XGUICanvasHost() = default;

    /** The component the thumbs become children of; null while the editor has none. */
    virtual juce::Component* XgetCanvasComponent() = 0;
};
