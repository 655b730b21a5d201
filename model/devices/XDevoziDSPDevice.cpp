#include "model/devices/XDevoziDSPDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/core/XPropertyDataList.h"
#include "model/core/connectivity/XIO.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XDeviceProcessorDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/XUniqueName.h"
#include "model/panels/XCANControllerContainer.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"

const juce::String XDevoziDSPDevice::C_elementName { "DEVOZI_DSP_DEVICE" };
const juce::String XDevoziDSPDevice::C_allowedXMLNode[1] { "SCHEMATIC" };
const juce::String XDevoziDSPDevice::C_webOptionTag { " WEB_OPTION=\"" };
const juce::String XDevoziDSPDevice::C_scheduleOptionTag { " SCHEDULE_OPTION=\"" };
const juce::String XDevoziDSPDevice::C_controllerOptionTag { " CONTROLLER_OPTION=\"" };
const juce::String XDevoziDSPDevice::C_tactraAssocTag { " TACTRA_ID=\"" };

namespace
{
    constexpr int C_enableAsMasterLabel = 721;
    constexpr int C_disableLabel = 269;
    constexpr int C_switchSchedulerMessage = 282;
    constexpr int C_switchControllerMessage = 283;
    constexpr int C_siteManagerSchedulerMessage = 286;

    constexpr int C_roleBoxWidth = 90;
    constexpr int C_roleBoxHeight = 15;
    constexpr int C_firstRoleBoxOffset = 29;
    constexpr int C_secondRoleBoxOffset = 46;
    constexpr unsigned short C_roleBoxFill = 2;
    constexpr juce::uint32 C_roleBoxColour = 0x808080;
    constexpr juce::uint32 C_roleTextColour = 0x0A0A0A;
}

XDevoziDSPDevice::XDevoziDSPDevice (XPhysicalDevice* physicalDevice)
    : XDevoziDevice (physicalDevice)
{
    allowedChildElementNames = C_allowedXMLNode;
    numAllowedChildElementNames = 1;
    width = C_defaultWidth;
    height = C_defaultHeight;
}

XDevoziDSPDevice::~XDevoziDSPDevice()
{
    embeddedControlDevice.reset();
    canController.reset();
    associatedControlDevices.clear();
    associatedControlDeviceIDs.clear();
    thirdPartyNames.reset();
    xreleaseImages();
}

//==============================================================================
// Helpers

XSchematicContainer* XDevoziDSPDevice::XgetSchematic() const
{
    for (auto* child : children)
        if (auto* schematic = dynamic_cast<XSchematicContainer*> (child))
            return schematic;

    return nullptr;
}

XDevoziControlDevice* XDevoziDSPDevice::XgetEmbeddedControlDevice() const
{
    return dynamic_cast<XDevoziControlDevice*> (embeddedControlDevice.get());
}

XComponent* XDevoziDSPDevice::xfindProject() const
{
    for (auto* walk = parent; walk != nullptr; walk = walk->parent)
        if (auto* project = walk->XgetAsProject())
            return project;

    return nullptr;
}

void XDevoziDSPDevice::xreleaseImages()
{
    netlistImage = nullptr;
    presetImage = nullptr;
    schematicImage = nullptr;
    thirdPartyImage = nullptr;
}

void XDevoziDSPDevice::xretargetControlDevice (XBaseObject* controlDevice, juce::uint16 projectID, juce::int64 physicalID)
{
    if (auto* container = dynamic_cast<XBaseContainer*> (controlDevice))
        for (auto* child : container->XgetChildren())
            if (auto* panel = dynamic_cast<XControlPanelContainer*> (child))
                panel->XupdateDevoziControlObjectTargetDeviceID (projectID, physicalID);
}

void XDevoziDSPDevice::xcreateCANController()
{
    canController = std::make_unique<XCANControllerContainer>();
    canController->objectID = (QueltaObjectID) C_canControllerObjectID;
    canController->parent = this;
    canController->XobjectInitialize();
    canController->guiObjectID = (QueltaObjectID) C_noGUIObjectType;
}

void XDevoziDSPDevice::xregenerateAssociationsInProject()
{
    auto* project = dynamic_cast<XBaseContainer*> (xfindProject());

    if (project == nullptr)
        return;

    for (auto* child : project->XgetChildren())
        if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (child))
            dsp->XreGenerateAssociatedControlDeviceObject();
}

//==============================================================================
// Object operations

void XDevoziDSPDevice::XobjectInitialize()
{
    webEnabled = false;
    schedulerEnabled = false;
    projectControllerEnabled = false;
    newlyCreated = true;
    associatedControlDeviceIDs.clearQuick();
    associatedControlDevices.clearQuick();
    embeddedControlDevice.reset();
    canController.reset();

    XDevoziDevice::XobjectInitialize();
    width = C_defaultWidth;
    height = C_defaultHeight;

    if (auto* d = XgetDeviceDefinition(); d != nullptr && d->can)
        xcreateCANController();
}

void XDevoziDSPDevice::XobjectClone (XBaseObject* target, bool flag)
{
    XDevoziDevice::XobjectClone (target, flag);
    auto* copy = dynamic_cast<XDevoziDSPDevice*> (target);

    if (copy == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XobjectClone: Invalid object type!");
        return;
    }

    if (copy == this)
        return;

    copy->webEnabled = webEnabled;
    copy->schedulerEnabled = schedulerEnabled;
    copy->projectControllerEnabled = projectControllerEnabled;
    copy->embeddedControlDevice.reset();
    copy->canController.reset();

    if (embeddedControlDevice != nullptr)
    {
        std::unique_ptr<XBaseObject> control (XBaseObject::XcreateObject (embeddedControlDevice->objectID, copy, nullptr));

        if (control != nullptr)
        {
            embeddedControlDevice->XobjectClone (control.get(), true);
            xretargetControlDevice (control.get(), copy->componentID, 0);
            copy->embeddedControlDevice = std::move (control);
        }
    }

    copy->xaddDefaultControlDeviceToAssociateList();
    xregenerateAssociationsInProject();

    if (auto* d = XgetDeviceDefinition(); d != nullptr && d->can)
    {
        copy->xcreateCANController();

        if (canController != nullptr)
        {
            canController->XobjectClone (copy->canController.get(), true);
            canController->XcontainerClone (copy->canController.get());
        }
    }
}

void XDevoziDSPDevice::XcontainerClone (XBaseContainer* target)
{
    XDevoziDevice::XcontainerClone (target);

    auto* copy = dynamic_cast<XDevoziDSPDevice*> (target);
    auto* mine = dynamic_cast<XBaseContainer*> (embeddedControlDevice.get());

    if (copy != nullptr && copy != this && mine != nullptr)
        if (auto* theirs = dynamic_cast<XBaseContainer*> (copy->embeddedControlDevice.get()))
            mine->XcontainerClone (theirs);
}

//==============================================================================
// XML

bool XDevoziDSPDevice::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XDevoziDevice::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    webEnabled = element->getStringAttribute ("WEB_OPTION") == "TRUE";
    schedulerEnabled = element->getStringAttribute ("SCHEDULE_OPTION") == "TRUE";
    projectControllerEnabled = element->getStringAttribute ("CONTROLLER_OPTION") == "TRUE";

    // The list comes from a file: a damaged value must not drive the allocation. Tokens that are
    // no number read as 0, as every number of our files does.
    juce::StringArray tokens;
    tokens.addTokens (element->getStringAttribute ("TACTRA_ID"), " \t\r\n", {});
    tokens.removeEmptyStrings();
    associatedControlDeviceIDs.clearQuick();

    for (auto& token : tokens)
    {
        if (associatedControlDeviceIDs.size() >= C_maxAssociatedIDs)
        {
            XLogger::Xlog (XLogLevelWarning, "XDevoziDSPDevice::XloadXMLAttribute: TACTRA_ID cut at "
                                                 + juce::String (C_maxAssociatedIDs) + " entries");
            break;
        }

        associatedControlDeviceIDs.add ((juce::uint16) XUtility::XparseInt (token));
    }

    newlyCreated = false;
    return true;
}

bool XDevoziDSPDevice::XloadXML (juce::XmlElement* element)
{
    if (! XDevoziDevice::XloadXML (element))
        return false;

    xrecount3rdPartyConfigs();

    if (element == nullptr)
        return false;

    // The embedded control device: the first element of its name; later ones are ignored.
    juce::XmlElement* controlElement = nullptr;

    for (auto* child : element->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase (XDevoziControlDevice::C_elementName))
        {
            controlElement = child;
            break;
        }
    }

    embeddedControlDevice.reset();

    if (controlElement != nullptr)
    {
        const int id = XUtility::XparseInt (controlElement->getStringAttribute ("DEF_ID", juce::String (C_noGUIObjectType)));

        ++XBaseContainer::C_creatingLoadedChildren;
        std::unique_ptr<XBaseObject> control (XBaseObject::XcreateObject ((QueltaObjectID) id, this, nullptr));
        --XBaseContainer::C_creatingLoadedChildren;

        // Only a control device may stand here: anything else the factory makes for a damaged
        // DEF_ID would be written back as if it were one.
        if (dynamic_cast<XDevoziControlDevice*> (control.get()) == nullptr || ! control->XloadXML (controlElement))
        {
            XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XloadXML: Error loading the embedded control device of " + name);
            return false;
        }

        xretargetControlDevice (control.get(), componentID, 0);
        embeddedControlDevice = std::move (control);
    }

    xaddDefaultControlDeviceToAssociateList();

    canController.reset();

    if (auto* d = XgetDeviceDefinition(); d != nullptr && d->can)
    {
        for (auto* child : element->getChildIterator())
        {
            if (! child->getTagName().equalsIgnoreCase (XCANControllerContainer::C_elementName))
                continue;

            xcreateCANController();

            if (! canController->XloadXML (child))
            {
                canController.reset();
                XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XloadXML: Error loading the CAN controller of " + name);
                return false;
            }

            // A file holds one: further elements would only replace it.
            break;
        }
    }

    return true;
}

bool XDevoziDSPDevice::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XDevoziDevice::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    if (webEnabled && ! xwriteAttribute (stream, C_webOptionTag, "TRUE"))                           return false;
    if (schedulerEnabled && ! xwriteAttribute (stream, C_scheduleOptionTag, "TRUE"))                return false;
    if (projectControllerEnabled && ! xwriteAttribute (stream, C_controllerOptionTag, "TRUE"))      return false;

    juce::StringArray ids;

    for (auto id : associatedControlDeviceIDs)
        if (id != C_embeddedControlDeviceID)
            ids.add (juce::String (id));

    if (! ids.isEmpty() && ! xwriteAttribute (stream, C_tactraAssocTag, ids.joinIntoString (" ")))
        return false;

    return true;
}

bool XDevoziDSPDevice::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        || ! XCardConnectivityComponent::XupdateXML (stream, flag1, flag2, flag3))
        return false;

    if (embeddedControlDevice != nullptr && ! embeddedControlDevice->XupdateXML (stream, flag1, flag2, flag3))
        return false;

    if (auto* d = XgetDeviceDefinition(); d != nullptr && d->can && canController != nullptr)
        if (! canController->XupdateXML (stream, flag1, flag2, flag3))
            return false;

    return XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

//==============================================================================
// Properties

bool XDevoziDSPDevice::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XDevoziDevice::XloadPropertyAttributes (list, flag1, flag2);

    auto* d = XgetDeviceDefinition();

    if (d == nullptr)
        return true;

    const bool readOnly = ! (flag1 && flag2) || nonEditable;
    const auto roleText = [] (bool on) { return XLabelText::XgetText (on ? C_enableAsMasterLabel : C_disableLabel); };

    if (d->scheduler)
        list.XaddPropertyData (QueltaPropertyIDProjectScheduler, readOnly, juce::var (roleText (schedulerEnabled)));

    if (d->controller)
        list.XaddPropertyData (QueltaPropertyIDProjectController, readOnly, juce::var (roleText (projectControllerEnabled)));

    return true;
}

bool XDevoziDSPDevice::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XDevoziDevice::XupdatePropertyAttributes (id, value))
        return true;

    if (id != QueltaPropertyIDProjectScheduler && id != QueltaPropertyIDProjectController)
        return false;

    const bool on = value.toString() == XLabelText::XgetText (C_enableAsMasterLabel);
    return xswitchRole (id == QueltaPropertyIDProjectScheduler, on);
}

bool XDevoziDSPDevice::xswitchRole (bool scheduler, bool on)
{
    if (on == (scheduler ? schedulerEnabled : projectControllerEnabled))
        return false;

    auto* project = dynamic_cast<XProjectContainer*> (xfindProject());

    if (project == nullptr)
        return false;

    if (on && scheduler)
    {
        if (project->XcheckSiteManagerDeviceExists())
        {
            XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_siteManagerSchedulerMessage));
            return false;
        }

        if (project->XcheckProjectOptionComponentExists (QueltaProjectOptionComponentScheduler)
            && ! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_switchSchedulerMessage)))
            return false;
    }

    if (on && ! scheduler
        && project->XcheckProjectOptionComponentExists (QueltaProjectOptionComponentController)
        && ! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_switchControllerMessage)))
        return false;

    for (auto* child : project->XgetChildren())
    {
        auto* dsp = dynamic_cast<XDevoziDSPDevice*> (child);

        if (dsp == nullptr)
            continue;

        auto& role = scheduler ? dsp->schedulerEnabled : dsp->projectControllerEnabled;

        if (role)
        {
            role = false;
            dsp->XpropagateParentModifiedState (true);
        }
    }

    (scheduler ? schedulerEnabled : projectControllerEnabled) = on;
    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// Drawing

bool XDevoziDSPDevice::XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                           unsigned int& handle, unsigned int colour)
{
    XDevoziDevice::XprintDXFAttribute (stream, origin, extent, handle, colour);

    auto* d = XgetDeviceDefinition();

    if (origin == nullptr || d == nullptr)
        return true;

    const int left = origin->x + x + (width - C_roleBoxWidth) / 2;
    const int bottom = origin->y - (y + height);
    int offset = C_firstRoleBoxOffset;

    const auto box = [&] (const juce::String& text)
    {
        const juce::Point<int> corner (left, bottom + offset);
        XDxfDocWriter::XwriteFillRectangle (stream, handle, corner, C_roleBoxWidth, C_roleBoxHeight, C_roleBoxFill, C_roleBoxColour);
        XDxfDocWriter::XwriteString (stream, handle, text, corner, C_roleBoxWidth, C_roleBoxHeight, 5.0f,
                                     QueltaDXFStringAlignmentMiddleCentre, C_roleTextColour);
    };

    if (d->controller && projectControllerEnabled)
    {
        box ("Project Controller");
        offset = C_secondRoleBoxOffset;
    }

    if (d->scheduler && schedulerEnabled)
        box ("Project Scheduler");

    return true;
}

//==============================================================================
// Requests of the modules

bool XDevoziDSPDevice::XpropagateParentCheck3rdPartyControlConfigNameRequest (unsigned short, juce::String& name)
{
    auto* above = dynamic_cast<XComponent*> (parent);
    return above != nullptr && above->XpropagateParentCheck3rdPartyControlConfigNameRequest (componentID, name);
}

int XDevoziDSPDevice::XpropagateParentCheck3rdPartyControlConfigCountRequest (unsigned short)
{
    auto* above = dynamic_cast<XComponent*> (parent);
    return above != nullptr ? above->XpropagateParentCheck3rdPartyControlConfigCountRequest (componentID) : 0;
}

bool XDevoziDSPDevice::XpropagateParentSet3rdPartyControlConfigRequest (int index, unsigned short, unsigned short configID,
                                                                        juce::String& name)
{
    auto* above = dynamic_cast<XComponent*> (parent);
    return above != nullptr && above->XpropagateParentSet3rdPartyControlConfigRequest (index, componentID, configID, name);
}

bool XDevoziDSPDevice::XpropagateParentRemove3rdPartyControlConfigRequest (int index, unsigned short, unsigned short configID)
{
    auto* above = dynamic_cast<XComponent*> (parent);
    return above != nullptr && above->XpropagateParentRemove3rdPartyControlConfigRequest (index, componentID, configID);
}

bool XDevoziDSPDevice::XpropagateChildModifiedState (bool state)
{
    XDevoziDevice::XpropagateChildModifiedState (state);

    if (auto* control = dynamic_cast<XComponent*> (embeddedControlDevice.get()))
        control->XpropagateChildModifiedState (state);

    return true;
}

//==============================================================================
// Points and cards

bool XDevoziDSPDevice::XtriggerConnectivityComponentLabelChange (bool, XComponent* source, XComponent*, bool byType, juce::String& label)
{
    auto* point = dynamic_cast<XIO*> (source);

    if (point == nullptr)
        return false;

    juce::OwnedArray<XIO>* list = nullptr;

    if (point->direction == QueltaIOBehaviorInput)
        list = &inputPoints;
    else if (point->direction == QueltaIOBehaviorOutput)
        list = &outputPoints;
    else
        return false;

    XIO* target = nullptr;

    if (byType)
    {
        int seen = 0;

        for (auto* candidate : *list)
        {
            if (candidate == nullptr || candidate->pointType != point->pointType)
                continue;

            if (seen++ == point->number)
            {
                target = candidate;
                break;
            }
        }
    }
    else
    {
        target = (*list)[point->number];
    }

    if (target == nullptr)
        return false;

    target->label = XUtility::XisBlankText (label) ? juce::String() : label;
    sendChangeMessage();
    return true;
}

bool XDevoziDSPDevice::XtriggerConnectivityComponentPostLabelChangeProcessing (bool, XComponent* source, XComponent*, juce::String& label)
{
    auto* schematic = dynamic_cast<XSchematicContainer*> (children.getFirst());
    auto* point = dynamic_cast<XIO*> (source);

    if (schematic == nullptr || point == nullptr)
        return true;

    const auto* list = inputPoints.contains (point) ? &inputPoints : outputPoints.contains (point) ? &outputPoints : nullptr;

    if (list == nullptr)
        return true;

    int before = 0;

    for (auto* other : *list)
    {
        if (other == point)
            break;

        if (other != nullptr && other->direction == point->direction && other->pointType == point->pointType)
            ++before;
    }

    schematic->XsetPhysicalIOCardModulePointLabel (point->pointType, point->direction, before, label);
    return true;
}

int XDevoziDSPDevice::XgetSchematicSamplingRate()
{
    auto* schematic = XgetSchematic();
    return schematic != nullptr ? schematic->samplingRate : 0;
}

QueltaDSPSamplingRate XDevoziDSPDevice::XgetComponentSamplingRate()
{
    return (QueltaDSPSamplingRate) XgetSchematicSamplingRate();
}

void XDevoziDSPDevice::xpostCardSlotChangedAction (unsigned int slot, QueltaObjectID moduleID, int pointCount)
{
    if (auto* schematic = dynamic_cast<XSchematicContainer*> (children.getFirst()))
        schematic->XreplaceCardModuleToSchematic ((unsigned int) moduleID, slot, (unsigned int) pointCount);
}

namespace
{
    /** The network card slots take a card only on a definition that is not fixed. */
    XSchematicContainer* xnetworkCardSchematic (XDevoziDSPDevice& device)
    {
        auto* d = device.XgetDeviceDefinition();
        auto* schematic = dynamic_cast<XSchematicContainer*> (device.XgetChildren().getFirst());
        return (d != nullptr && ! d->fixedArchitecture) ? schematic : nullptr;
    }
}

void XDevoziDSPDevice::xpostDanteCardSlotChangedAction (QueltaObjectID moduleID, int pointCount)
{
    if (auto* schematic = xnetworkCardSchematic (*this))
        schematic->XreplaceNetworkCardModuleToSchematic ((unsigned int) moduleID, C_danteSlot, (unsigned int) pointCount);
}

void XDevoziDSPDevice::xpostNetworkLogicCardSlotChangedAction (QueltaObjectID moduleID, int pointCount)
{
    if (auto* schematic = xnetworkCardSchematic (*this))
        schematic->XreplaceNetworkCardModuleToSchematic ((unsigned int) moduleID, C_networkLogicSlot, (unsigned int) pointCount);
}

void XDevoziDSPDevice::xpostNetworkControlCardSlotChangedAction (QueltaObjectID moduleID, int pointCount)
{
    if (auto* schematic = xnetworkCardSchematic (*this))
        schematic->XreplaceNetworkCardModuleToSchematic ((unsigned int) moduleID, C_networkControlSlot, (unsigned int) pointCount);
}

bool XDevoziDSPDevice::XreConstructIOPointsFromDefinition()
{
    // The schematic's fixed modules follow the definition once per rebuild rather than once per
    // card: the result is the same and a device of many cards rebuilds in one pass.
    const bool built = XDevoziDevice::XreConstructIOPointsFromDefinition();
    xupdateSchematicPhysicalIO();
    return built;
}

//==============================================================================
// Default schematic and physical IO

void XDevoziDSPDevice::xplaceDefaultDanteCard (XSchematicContainer& schematic, bool clampCount)
{
    auto* d = XgetDeviceDefinition();

    if (d == nullptr)
        return;

    const int rate = schematic.samplingRate >= XCardBasedDeviceDefinition::C_numRates || schematic.samplingRate < 0 ? 0 : schematic.samplingRate;
    auto* board = dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (d->XgetDefaultDanteCard (rate)));

    if (board == nullptr)
        return;

    auto count = board->maxPoints;

    if (clampCount)
    {
        count = (juce::uint32) danteNumPoints;

        if (count < board->minPoints)
            count = board->minPoints;

        if (count > board->maxPoints)
            count = board->maxPoints;

        danteNumPoints = (int) count;
    }

    if (! d->fixedArchitecture)
        schematic.XreplaceNetworkCardModuleToSchematic ((unsigned int) board->cardModuleID, C_danteSlot, count);
}

bool XDevoziDSPDevice::XcreateDefaultChild()
{
    std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject ((QueltaObjectID) C_schematicObjectID, this, nullptr));
    auto* schematic = dynamic_cast<XSchematicContainer*> (created.get());
    auto* d = XgetDeviceDefinition();

    if (schematic == nullptr || d == nullptr || d->defaultChild.isEmpty()
        || ! schematic->XloadContainerXMLFromResource (d->defaultChild.toRawUTF8()))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XcreateDefaultChild: Error creating child schematic");
        return false;
    }

    XaddChild (created.release());
    xupdateSchematicPhysicalIO();

    if (! d->danteOptionAvailable)
        xplaceDefaultDanteCard (*schematic, true);

    if (! d->fixedArchitecture && d->networkGPIOAvailable)
    {
        const auto place = [schematic] (const juce::String& cardName, int count, unsigned int slot)
        {
            if (cardName.isEmpty())
                return;

            if (auto* board = dynamic_cast<XIOBoardDefinition*> (XDefinitionLibraryManager::XgetDefinition (cardName)))
                schematic->XreplaceNetworkCardModuleToSchematic ((unsigned int) board->cardModuleID, slot, (unsigned int) count);
        };

        place (d->networkLogicCardName, netLogicNumPoints, C_networkLogicSlot);
        place (d->networkVoltageCardName, netControlNumPoints, C_networkControlSlot);
    }

    if (! d->fixedModules && d->presetTrigger)
        schematic->XreplaceCardModuleToSchematic (C_presetTriggerModuleID, C_presetTriggerSlot, 8);

    return true;
}

void XDevoziDSPDevice::xupdateSchematicPhysicalIO()
{
    auto* d = XgetDeviceDefinition();

    if (d == nullptr)
        return;

    for (auto* schematic : xgetSchematics())
    {
        schematic->hardwarePanelName = d->hardwarePanelName;

        const auto rebuild = [] (XDSPCompilableComponent* module, int channels)
        {
            // A module that has its count already keeps its points and values as they are: a
            // rebuild would only list the same values in another order.
            if (module == nullptr || module->numInGroups == channels)
                return;

            module->numInGroups = channels;
            module->XreConstructIOPointsFromDefinition();
        };

        rebuild (schematic->hardwareModule.get(), d->maxHWChannels);

        if (auto* hardware = schematic->hardwareModule.get())
        {
            hardware->micPreampChannels = d->maxHWMicPreChannels;
            hardware->hardwareLogicOutputChannels = d->maxHWLogicOutChannels;
        }

        rebuild (schematic->systemModule.get(), d->maxSysChannels);
        rebuild (schematic->systemModuleCore2.get(), d->maxSysChannels);
        rebuild (schematic->cpuModule.get(), d->maxCPUChannels);

        schematic->dspType = d->dspDeviceType;

        for (auto* module : { schematic->hardwareModule.get(), schematic->systemModule.get(),
                              schematic->systemModuleCore2.get(), schematic->cpuModule.get() })
            if (module != nullptr)
                module->dspType = d->dspDeviceType;

        for (auto* child : schematic->XgetChildren())
            if (auto* module = dynamic_cast<XCompilableComponent*> (child))
                module->dspType = d->dspDeviceType;

        auto* processor = d->processor;
        schematic->numDSPCores = processor != nullptr ? (juce::uint32) juce::jmax (1, processor->coreCount) : 1u;

        std::array<juce::uint32, XSchematicContainer::C_numMemoryKinds> memory {};

        if (processor != nullptr)
            for (int m = 0; m < XSchematicContainer::C_numMemoryKinds; ++m)
                memory[(size_t) m] = (juce::uint32) juce::jmax (0, processor->memoryLimits[m]);

        schematic->XsetDeviceResource (processor != nullptr ? (juce::uint32) juce::jmax (0, processor->maxMIPS) : 0u, memory,
                                       processor != nullptr ? processor->maxAudioIO : 0u,
                                       processor != nullptr ? processor->maxNetworkIO : 0u,
                                       processor != nullptr ? processor->samplingRates : juce::Array<int>());
    }
}

//==============================================================================
// Device operations

bool XDevoziDSPDevice::XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message)
{
    for (auto* schematic : xgetSchematics())
        if (! schematic->XvalidateSchematic (this, status, message))
            return false;

    return true;
}

bool XDevoziDSPDevice::XretreveDataFromPhysicalDevice (QueltaResultStatus&, juce::String&)
{
    auto* physical = dynamic_cast<XDevoziDSPPhysicalDevice*> (mappedPhysicalDevice);

    if (physical == nullptr)
        return true;

    const bool online = physical->XhasProxy() ? physical->proxyOnline : physical->onlineAtCreation;

    if (online)
        for (auto* schematic : xgetSchematics())
            schematic->XsetCurrentValueFromPhysicalDevice ((juce::uint64) mappedDeviceID);

    return true;
}

XBaseObject* XDevoziDSPDevice::xcreateSchematicEditor (XSchematicContainer& schematic, XBaseObject* parentObject)
{
    QueltaEditingPanelType type {};
    juce::Array<XBaseObject*> editors;

    if (! schematic.XcreateObjectEditor (parentObject, type, editors))
        return nullptr;

    return editors.getFirst();
}

bool XDevoziDSPDevice::XcreateObjectEditor (XBaseObject* parentObject, QueltaEditingPanelType& panelType,
                                            juce::Array<XBaseObject*>& editors)
{
    panelType = QueltaEditingPanelTypeSingle;
    auto* schematic = dynamic_cast<XSchematicContainer*> (children.getFirst());

    if (schematic == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice::XcreateObjectEditor: Not able to obtain schematic for device");
        return false;
    }

    auto* editor = xcreateSchematicEditor (*schematic, parentObject);

    if (editor == nullptr)
        return false;

    editors.add (editor);
    return true;
}

XBaseObject* XDevoziDSPDevice::XcreateObjectEditorForChild (XBaseObject* parentObject, XBaseObject* child)
{
    auto* schematic = dynamic_cast<XSchematicContainer*> (child);

    if (schematic == nullptr || ! children.contains (child))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziDSPDevice->XcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    return xcreateSchematicEditor (*schematic, parentObject);
}
