#pragma once

/** What a canvas is doing: being designed (objects are selected, moved and resized) or live
    (widgets are operated instead of edited). */
enum QueltaGUIOperatingMode : int
{
    QueltaGUIOperatingModeEdit = 0,
    QueltaGUIOperatingModeControl = 1
};

/** Which handle of an object a resize thumb is. */
enum QueltaThumbType : int
{
    QueltaThumbTopLeft = 0,
    QueltaThumbTopRight = 1,
    QueltaThumbBottomLeft = 2,
    QueltaThumbBottomRight = 3,
    QueltaThumbLeftRight = 4,
    QueltaThumbTopBottom = 5,
    QueltaThumbFreeMove = 6,
    QueltaThumbPointer = 17
};

/** The phase of a thumb gesture. */
enum QueltaThumbAction : int
{
    QueltaThumbActionStart = 0,
    QueltaThumbActionEnd = 1,
    QueltaThumbActionDrag = 2
};

/** What the selection thumb of a control widget reports. */
enum QueltaControlSelectThumbAction : int
{
    QueltaControlSelectThumbReleased = 0,
    QueltaControlSelectThumbPressed = 1,
    QueltaControlSelectThumbDoubleClicked = 2,
    QueltaControlSelectThumbDragged = 3
};

/** An object-specific action a GUI object asks its editor to carry out; the objects that raise
    them define their values. */
enum QueltaGUIAction : int
{
    QueltaGUIActionNone = 0
};
