#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The outline an editor draws on its canvas while the user drags a selection rectangle, and
    in place of each selected object when a move or resize involves more objects than the
    editing preference allows to move live: transparent inside, a 2-pixel red stroke.

    Message thread only.

    @see XGUIThumb
*/
class XGUIRectangle : public juce::DrawableRectangle
{
public:
    XGUIRectangle();
    ~XGUIRectangle() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIRectangle)
};
