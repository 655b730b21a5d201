#pragma once

/** How panels, editors and their views behave: designed (editing allowed) or online (live values
    shown, editing refused). */
enum QueltaGUIOperatingMode : int
{
    QueltaGUIOperatingModeDesign = 0,
    QueltaGUIOperatingModeOnline = 1
};
