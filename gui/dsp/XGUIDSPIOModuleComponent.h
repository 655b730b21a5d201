#pragma once

#include "gui/dsp/XGUIDSPModuleComponent.h"

/**
    The block of a DSP schematic's input or output module: a DSP module block the user can
    neither copy nor delete, with its leading point labels on the highlight band as far as they
    are wired to physical IO, and a status line under its name ("Active Physical IO" or "No
    Physical IO") for Virentol-type processors.

    Message thread only.

    @see XGUIDSPModuleComponent, XDSPIOModuleComponent
*/
class XGUIDSPIOModuleComponent : public XGUIDSPModuleComponent
{
public:
    explicit XGUIDSPIOModuleComponent (XComponent* model) : XGUIDSPModuleComponent (model) {}

    /** The highlight counts from the module's physical connections, then the module block's. */
    void XobtainDataFromModel() override;

    /** The module block, then the status line (not while moving, only for DSP type 0). */
    void paint (juce::Graphics& g) override;

    bool XallowDelete() override    { return false; }
    bool XallowCopy() override      { return false; }

    /** The status line and its colour now; empty while it is not drawn. */
    juce::String XgetStatusText (juce::Colour& colour) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDSPIOModuleComponent)
};
