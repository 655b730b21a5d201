#pragma once

/** How the shell shows the editors a container creates for itself. */
enum QueltaEditingPanelType : int
{
    QueltaEditingPanelTypeSingle = 0,      ///< one editor in a single panel
    QueltaEditingPanelTypeMultiPage = 1,   ///< one page per editor in a multi-page panel
    QueltaEditingPanelTypeSiteManager = 2, ///< the site-manager panel: web pages, scheduler, 3rd-party controls
    QueltaEditingPanelTypeSingleTable = 3  ///< one editor in a single panel (table editors)
};
