#pragma once

#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

class XDanteConnectionDetailDevice;

/**
    One of the four Dante pages ("Dante", "Dante Network Setup", "Dante Config", "Dante Channel
    Setup") that the with-Dante setup dialog shows after its own four. The Dante screens
    implement it; the dialog only frames them: it activates a page with the dialog's Dante
    detail device when its tab becomes current and deactivates it when the tab is left.

    Message thread only.
*/
class XDanteSetupPage
{
public:
    virtual ~XDanteSetupPage() = default;

    /** The component the page's tab shows (owned by the page). */
    virtual juce::Component& XgetPageComponent() = 0;

    /** Attaches the page to the Dante model of the paired interface. fromDanteDialog is false
        here (the page is framed by a device's setup dialog). */
    virtual void XactivateScreen (XDanteConnectionDetailDevice* detail, bool fromDanteDialog) = 0;

    /** Detaches the page. */
    virtual void XdeActivateScreen() = 0;

    /** Index 0 to 3 of the page in the dialog's Dante tabs. */
    using XFactory = std::function<std::unique_ptr<XDanteSetupPage> (int index)>;

    /** Installs what makes the Dante pages (empty: stand-in pages that log that the page is
        not available). Read when the with-Dante dialog is first created. */
    static void XsetFactory (XFactory factory);
    static const XFactory& XgetFactory();
};
