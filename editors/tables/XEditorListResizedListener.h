#pragma once

/** Told by a table that the editor owning it has a new preferred size for it, in pixels. */
class XEditorListResizedListener
{
public:
    virtual ~XEditorListResizedListener() = default;

    virtual void XlistResized (int width, int height) = 0;
};
