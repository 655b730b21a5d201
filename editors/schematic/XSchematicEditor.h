#pragma once

#include "editors/document/XDocumentEditor.h"

class XDSPModuleComponent;
class XDSPModuleDefinition;
class XSchematicContainer;

/**
    The editor of a processor's DSP schematic. On top of the document editor it decides which
    DSP modules may enter the schematic (fixed-architecture devices, the processor and sampling
    rate of the device, which only warn, the per-design count limit of a module type and module
    types that cannot co-exist), refuses deletes of modules on a fixed-architecture device,
    checks the device's I/O cards before a sampling-rate change and each card-slot change, and
    asks the hosting panel to open the mic/line-pre panel of the analog input module.

    Every box goes through XMessageBox. The hosting panel sets the device's model and processor
    names after creating the editor; until then every module fails the processor test.

    Message thread only.

    @see XDocumentEditor, XSchematicContainer
*/
class XSchematicEditor : public XDocumentEditor
{
public:
    explicit XSchematicEditor (XBaseContainer* container);
    ~XSchematicEditor() override;

    /** Stores the device's physical model and processor names; a fixed-architecture device
        empties the palette. */
    void XsetEditingDeviceModelName (const juce::String& modelName, const juce::String& processorName);

    /** Runs the admission rules on a DSP module, then places the object; true when added. */
    bool XdropOrPasteComponentToContainer (XSizableComponent* object) override;

    /** The sampling rate (43) and the card slots (114 to 137) are checked first. */
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** System components (2), DSP modules (4) and wire drags (8) while editing with drops allowed. */
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    /** Refuses to delete components of a fixed-architecture device; wires alone still go. */
    void XguiComponentDeleteRequestHandler() override;

    /** Asks the editor listeners to open the mic/line-pre panel of the analog input module. */
    void XeditMicPreParameters();

    /** Creates the object a palette drag describes and places it at position (editor
        coordinates); the placed model, else null. What itemDropped does. */
    XSizableComponent* XdropDefinition (int dragType, void* payload, juce::Point<int> position);

    /** The count limit of a definition on this schematic's DSP type and cores (0 = none allowed). */
    static juce::uint32 XgetModuleLimit (const XDSPModuleDefinition& definition, int dspType, juce::uint32 numCores);

    const juce::String& XgetDeviceModelName() const noexcept      { return deviceModelName; }
    const juce::String& XgetDeviceProcessorName() const noexcept  { return deviceProcessorName; }

    static constexpr int C_samplingRateProperty = 43;
    static constexpr int C_firstCardSlotProperty = 114;
    static constexpr int C_lastCardSlotProperty = 137;

private:
    bool xisFixedArchitecture() const;
    bool xadmitModule (XDSPModuleComponent& module, XSchematicContainer& schematic);
    bool xconfirmSamplingRateCards (int newRate);
    void xplace (XSizableComponent& object);
    void xregenerateProjectPresets();

    juce::String deviceModelName;
    juce::String deviceProcessorName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSchematicEditor)
};
