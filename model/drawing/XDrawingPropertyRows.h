#pragma once

#include "model/core/QueltaPropertyID.h"

/**
    The property-grid rows of the drawing items, by their fixed numbers (the grid's own tables
    use the same numbers).
*/
struct XDrawingPropertyRows
{
    static constexpr QueltaPropertyID C_screenName = (QueltaPropertyID) 21;         ///< "Screen Name"
    static constexpr QueltaPropertyID C_imageFileName = (QueltaPropertyID) 31;      ///< "Image File Name"
    static constexpr QueltaPropertyID C_labelText = (QueltaPropertyID) 33;          ///< "Label Text"
    static constexpr QueltaPropertyID C_lineThickness = (QueltaPropertyID) 71;      ///< "Line Thickness"
    static constexpr QueltaPropertyID C_fillArea = (QueltaPropertyID) 72;           ///< "Fill Area"
    static constexpr QueltaPropertyID C_buttonLabel = (QueltaPropertyID) 83;        ///< "Button Label"
    static constexpr QueltaPropertyID C_buttonImageName = (QueltaPropertyID) 84;    ///< "Button Image Name"
    static constexpr QueltaPropertyID C_pageButtonType = (QueltaPropertyID) 85;     ///< "Page Button Type"
    static constexpr QueltaPropertyID C_lineType = (QueltaPropertyID) 89;           ///< "Line Type"
    static constexpr QueltaPropertyID C_homeURL = (QueltaPropertyID) 147;           ///< "Home URL"
    static constexpr QueltaPropertyID C_showMenuBar = (QueltaPropertyID) 148;       ///< "Show Menu Bar"
    static constexpr QueltaPropertyID C_backButton = (QueltaPropertyID) 149;        ///< "Back Button"
    static constexpr QueltaPropertyID C_forwardButton = (QueltaPropertyID) 150;     ///< "Forward Button"
    static constexpr QueltaPropertyID C_reloadButton = (QueltaPropertyID) 151;      ///< "Reload Button"
};
