#pragma once

class XBaseObject;

/**
    Implemented by whatever follows the project's presets (the project, the project editor
    panel, the palette, the preset buttons of control panels). Told, last registered first, after
    a preset was added, renamed or removed through the preset container's operations.

    @see XProjectPresetContainer
*/
class XProjectPresetContainerListener
{
public:
    virtual ~XProjectPresetContainerListener() = default;

    /** The preset list changed; presetContainer is the preset container's component part. */
    virtual void XpresetModified (XBaseObject* presetContainer) = 0;
};
