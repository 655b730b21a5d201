#pragma once

/** The resizable panel that changed its width or minimised state. */
enum QueltaTopLevelPanelType : int
{
    QueltaTopLevelPanelTypePalette = 0,
    QueltaTopLevelPanelTypeProperty = 1,
    QueltaTopLevelPanelTypePageSelection = 2
};

/** Told when a resizable side panel changed its width or its minimised state. Message thread;
    the last added listener first. */
class XTopLevelPanelResizeListener
{
public:
    virtual ~XTopLevelPanelResizeListener() = default;

    virtual void XtopLevelPanelResizedHandler (QueltaTopLevelPanelType type) = 0;
};
