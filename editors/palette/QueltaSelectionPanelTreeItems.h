#pragma once

/** The palette tree that a container's editor wants shown. */
enum QueltaSelectionPanelTreeItems : int
{
    QueltaSelectionPanelTreeItemsNone = 0,
    QueltaSelectionPanelTreeItemsSystem = 1,
    QueltaSelectionPanelTreeItemsDSP = 2,
    QueltaSelectionPanelTreeItemsCTL = 3,
    QueltaSelectionPanelTreeItemsControls = 4,
    QueltaSelectionPanelTreeItemsProjectPresets = 5,
    QueltaSelectionPanelTreeItemsLuaControls = 6
};
