#pragma once

#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "foundation/XLogger.h"

/**
    The element attributes that Devozi and Virentol device definitions read alike, for their
    XloadXML: the two generations keep the same attribute names for these members, though the
    classes sit on different branches of the definition tree.

    Message thread only, like the loads that use it.

    @see XDevoziDeviceDefinition, XVirentolDeviceDefinition
*/
struct XDeviceDefinitionAttributes
{
    /** Reads the processor name, default child, IO counts, panel names, check and capability
        flags, firmware type and DSP device type into the definition's members of those names. */
    template <typename Definition>
    static void xreadShared (Definition& definition, const juce::XmlElement& element)
    {
        auto text = [&element] (const char* attribute) { return XObjectDefinition::XreadText (element, attribute); };
        auto flag = [&element] (const char* attribute) { return XObjectDefinition::XreadFlag (element, attribute); };
        auto read16 = [&element] (const char* attribute) { return (juce::uint16) XObjectDefinition::XreadInt (element, attribute); };

        definition.processorName = element.hasAttribute ("PROCESSOR") ? text ("PROCESSOR")
                                                                       : juce::String (Definition::C_noProcessorString);
        definition.defaultChild = text ("CHILD");
        definition.numInputs = read16 ("NUM_IN");
        definition.numOutputs = read16 ("NUM_OUT");
        definition.numNetworkInputs = read16 ("NUM_NET_IN");
        definition.numNetworkOutputs = read16 ("NUM_NET_OUT");
        definition.numLogicInputs = read16 ("NUM_LOG_IN");
        definition.numLogicOutputs = read16 ("NUM_LOG_OUT");
        definition.hardwarePanelName = text ("HW_PANEL_NAME");
        definition.systemPanelName = text ("SYS_PANEL_NAME");
        definition.cpuPanelName = text ("CPU_PANEL_NAME");
        definition.checkSchematic = flag ("CHECK_SCHEMATIC");
        definition.checkMini = flag ("CHECK_MINI");
        definition.checkTouch = flag ("CHECK_TOUCH");
        definition.checkClock = flag ("CHECK_CLOCK");
        definition.needInit = flag ("NEED_INIT");
        definition.fixedArchitecture = flag ("FIXED_ARCHI");
        definition.fixedModules = flag ("FIXED_MODS");
        definition.childDragType = text ("DEVICE_CHILD_DRAG_TYPE");
        definition.hideMIPS = flag ("HIDE_MIPS");
        definition.clearData = flag ("CLEAR_DATA");
        definition.exportDesign = flag ("EXPORT_DSG");
        definition.importDesign = flag ("IMPORT_DSG");
        definition.flash = flag ("FLASH");
        definition.mute = flag ("MUTE");
        definition.firmwareUpgrade = flag ("FWUPGRADE");
        definition.frontPanelFirmwareUpgrade = flag ("FPFWUPGRADE");
        definition.ioBoardFirmwareUpgrade = flag ("IOFWUPGRADE");
        definition.setNetwork = flag ("SET_NET");
        definition.networkTest = flag ("NET_TEST");
        definition.setName = flag ("SET_NAME");
        definition.setPassword = flag ("SET_PASS");
        definition.remoteReset = flag ("REMOTE_RST");
        definition.devoziControl = flag ("DEVOZI_CTL");
        definition.firmwareType = XDevoziDeviceDefinition::XparseFirmwareType (text ("FWTYPE"));
        definition.dspDeviceType = XObjectDefinition::XreadInt (element, "DSP_D_TYPE");
    }

    /** The device model of a definition's model ID; null when the ID is 0, and null with the
        warning "<className>->XloadXML: cannot locate BootID ..." when no model has it. */
    static const XDeviceModelDefinition* xresolveDeviceModel (juce::uint16 modelID, unsigned int definitionID,
                                                              const char* className)
    {
        if (modelID == 0)
            return nullptr;

        auto* model = XDefinitionLibraryManager::XgetDeviceModelDefinition (modelID);

        if (model == nullptr)
            XLogger::Xlog (XLogLevelWarning, juce::String (className) + "->XloadXML: cannot locate BootID for device= "
                                               + juce::String (definitionID) + " ID=" + juce::String (modelID));

        return model;
    }
};
