#pragma once

/** Which title bar a panel gets; any value above 2 (3 is used) means no title bar. */
enum QueltaTitleBarTypes : int
{
    QueltaTitleBarTypesGeneric = 0,     ///< XTitleBar: child panels
    QueltaTitleBarTypesProject = 1,     ///< XProjectTitleBar: the project editor panel
    QueltaTitleBarTypesLuaEditor = 2,   ///< XLuaEditorTitleBar: a Lua driver editor panel
    QueltaTitleBarTypesNone = 3         ///< no title bar (the network view panel)
};

/** The IDs that title bars report through XTitleBarListener::XtitleButtonActionHandler. */
enum QueltaTitleBarButtons : int
{
    QueltaTitleBarButtonsClose = 0,
    QueltaTitleBarButtonsSave = 1,
    QueltaTitleBarButtonsPin = 2,
    QueltaTitleBarButtonsPinned = 3,
    QueltaTitleBarButtonsTile = 4,
    QueltaTitleBarButtonsTileResume = 5,
    QueltaTitleBarButtonsMute = 6,
    QueltaTitleBarButtonsUnmute = 7,
    QueltaTitleBarButtonsMaximize = 8,
    QueltaTitleBarButtonsMinimize = 9,
    QueltaTitleBarButtonsResume = 10,
    QueltaTitleBarButtonsNone = 11,         ///< no button exists for this ID
    QueltaTitleBarButtonsMode = 12,         ///< the text button of the project and Lua editor bars
    QueltaTitleBarButtonsDeviceResource = 13,
    QueltaTitleBarButtonsCount = 14
};
