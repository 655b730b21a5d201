#include "gui/panels/XPanelColours.h"

const juce::Colour XPanelColours::C_editorTitleBarColour { 0xff606060 };
const juce::Colour XPanelColours::C_editorOnlineTitleBarColour { 0xffd06060 };
const juce::Colour XPanelColours::C_editorProjectTitleBarColour { 0xffa0a0a0 };
const juce::Colour XPanelColours::C_editorProjectOnlineTitleBarColour { 0xffa0a0a0 };
const juce::Colour XPanelColours::C_editorBackColour { 0xffcdcdcd };
const juce::Colour XPanelColours::C_devoziMainCanvasColour { 0xffcbcbcb };
const juce::Colour XPanelColours::C_objectSelectionBackgroundColour { 0xffbfc6cd };
const juce::Colour XPanelColours::C_objectSelectionTitleBackgroundColour { 0xff828282 };
const juce::Colour XPanelColours::C_objectSelectionTitleTextColour { 0xffd2d2d2 };
const juce::Colour XPanelColours::C_objectSelectionTopLevelTextColour { 0xff262626 };
const juce::Colour XPanelColours::C_objectSelectionCategoryTextColour { 0xff262626 };
const juce::Colour XPanelColours::C_objectSelectionTextColour { 0xff323232 };
const juce::Colour XPanelColours::C_objectSelectionTextDisabledColour { 0xff121212 };
const juce::Colour XPanelColours::C_objectSelectionDisabledBackgroundColour { 0x99000000 };
const juce::Colour XPanelColours::C_propertyPanelBackgroundColour { 0xffbfc6cd };
const juce::Colour XPanelColours::C_propertyPanelGroupBoxColour { 0xffdddddd };
const juce::Colour XPanelColours::C_propertyPanelGroupTextColour { 0xff323232 };
const juce::Colour XPanelColours::C_propertyPanelTextColour { 0xff4d4d4d };
const juce::Colour XPanelColours::C_propertyPanelTitleBackgroundColour { 0xff828282 };
const juce::Colour XPanelColours::C_propertyPanelTitleTextColour { 0xffd2d2d2 };
const juce::Colour XPanelColours::C_propertyPanelDisabledBackgroundColour { 0x99000000 };
