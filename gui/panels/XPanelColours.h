#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The colours of the panel frames and side panels, in one place so every panel draws with the
    same values.
*/
struct XPanelColours
{
    static const juce::Colour C_editorTitleBarColour;
    static const juce::Colour C_editorOnlineTitleBarColour;
    static const juce::Colour C_editorProjectTitleBarColour;
    static const juce::Colour C_editorProjectOnlineTitleBarColour;
    static const juce::Colour C_editorBackColour;
    static const juce::Colour C_devoziMainCanvasColour;
    static const juce::Colour C_objectSelectionBackgroundColour;
    static const juce::Colour C_objectSelectionTitleBackgroundColour;
    static const juce::Colour C_objectSelectionTitleTextColour;
    static const juce::Colour C_objectSelectionTopLevelTextColour;
    static const juce::Colour C_objectSelectionCategoryTextColour;
    static const juce::Colour C_objectSelectionTextColour;
    static const juce::Colour C_objectSelectionTextDisabledColour;
    static const juce::Colour C_objectSelectionDisabledBackgroundColour;
    static const juce::Colour C_propertyPanelBackgroundColour;
    static const juce::Colour C_propertyPanelGroupBoxColour;
    static const juce::Colour C_propertyPanelGroupTextColour;
    static const juce::Colour C_propertyPanelTextColour;
    static const juce::Colour C_propertyPanelTitleBackgroundColour;
    static const juce::Colour C_propertyPanelTitleTextColour;
    static const juce::Colour C_propertyPanelDisabledBackgroundColour;
};
