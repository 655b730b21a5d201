#pragma once

#include "app/dialogs/project/XScrolledScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XProjectContainer;
class XZuvovazProjectPrintScreen;

/**
    "Export Project Design Drawings": the drawing export screen in a scrolling window over "Ok".
    One instance, created on first use and deleted at shutdown. Message thread only.

    @see XZuvovazProjectPrintScreen
*/
class XZuvovazProjectPrintDialog : public XScrolledScreenDialog
{
public:
    static XZuvovazProjectPrintDialog* XgetInstance();
    static void XdeleteInstance();

    /** Rebuilds the drawing list and its toggles from the project. */
    static void XsetupDialog (XProjectContainer* project);

    static constexpr int C_dialogType = 10;
    static constexpr int C_titleLabel = 594;

    static XZuvovazProjectPrintDialog* C_Singleton;
    static XZuvovazProjectPrintScreen* C_PrintScreen;

private:
    XZuvovazProjectPrintDialog();
    ~XZuvovazProjectPrintDialog() override;
    void xokPressed() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazProjectPrintDialog)
};
