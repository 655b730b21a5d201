#pragma once

/**
    What a title bar reports to the panel that owns it; the bar itself decides nothing. Called on
    the message thread, the last registered listener first.

    @see XTitleBar
*/
class XTitleBarListener
{
public:
    virtual ~XTitleBarListener() = default;

    virtual void XtitleDragStartHandler() = 0;
    virtual void XtitleDragEndHandler() = 0;

    /** The mouse offset from where the drag started, rounded to whole pixels. */
    virtual void XtitleDragEventHandler (int dx, int dy) = 0;

    /** Part of the interface; no title bar raises it. */
    virtual void XtitleDoubleClickedHandler() = 0;

    virtual void XtitleSelectedHandler() = 0;

    /** A QueltaTitleBarButtons value. */
    virtual void XtitleButtonActionHandler (int buttonID) = 0;

    /** The item ID chosen in the project bar's preset combo box (1 to 200 presets, 201 none). */
    virtual void XtitleComboBoxActionHandler (int itemID) = 0;

    virtual void XtitleZoomScaleChangedHandler (double scale) = 0;
};
