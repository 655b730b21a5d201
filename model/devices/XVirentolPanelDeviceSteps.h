#pragma once

#include "model/devices/XBaseDevice.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"

class XDevoziBaseDevice;
class XPhysicalDevice;
class XCardConnectivityComponent;

/**
    The steps the Virentol mini, PC and touch devices share in their compile, push and editors:
    finding the device they compile for, compiling their pages, pushing a device of pages, and
    opening the editors of their pages in display order.

    Message thread only.

    @see XVirentolMiniDevice, XVirentolPCDevice, XVirentolTouchDevice
*/
class XVirentolPanelDeviceSteps
{
public:
    /** The first steps of a panel device's compile. Without a target (mapped device ID 0, no
        mapped physical device, or isTargetClass false) the device is not pushed: hasTarget
        false, status raised to a warning, false. Otherwise hasTarget true, targetName the name
        reported by the physical device's proxy (empty without one), true. */
    static bool XfindTarget (const XBaseDevice& device, bool isTargetClass, bool& hasTarget, juce::String& targetName,
                             QueltaResultStatus& status);

    /** The compile of a device of pages (PC, touch): XfindTarget; then a new image list for
        the mapped device, every page compiled (false, status 2, at the first page that fails)
        and the pages' images collected into the list, online from the panel. */
    static bool XcompilePageDevice (XDevoziBaseDevice& device, bool isTargetClass, XVirentolPanelImageConfig::Ptr& imageList,
                                    XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                                    XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                                    QueltaDSPNetlistModifiedType& modifiedType, juce::String& message, QueltaResultStatus& status);

    /** The element of a panel device: a line feed, "<" and elementName, the card-connectivity
        content (attributes, documents, points, a configurable IO card), a line feed and the end
        tag. False at the first failed write. */
    static bool XwriteDeviceElement (XCardConnectivityComponent& device, const juce::String& elementName, juce::OutputStream* stream,
                                     bool flag1, bool flag2, bool flag3);

    /** The online state of the physical device's proxy, or the device's own copy of it when it
        has no proxy. */
    static bool XisTargetOnline (const XPhysicalDevice& physicalDevice);

    /** XcompilePanel of every control-panel document among documents, in order; false at the
        first page that answers false. */
    static bool XcompilePages (const juce::OwnedArray<XBaseObject>& documents, XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                               XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes,
                               QueltaResultStatus& status, juce::String& message);

    /** One editor of editorType per page that isPage accepts, in display order (pages of one
        order in child order), appended to editors. Pages after a gap in the display orders get
        theirs too; a page whose editor the factory cannot make is left out. */
    static void XcreatePageEditorsInDisplayOrder (const juce::OwnedArray<XBaseObject>& documents,
                                                  const std::function<bool (XBaseObject*)>& isPage, int editorType,
                                                  XBaseObject* parent, juce::Array<XBaseObject*>& editors);

    //==============================================================================
    /** The static hand-off of a device of pages (XVirentolPCDevice::XgenericPushProjectToPhysicalDevice). */
    using XPagePushRoutine = bool (*) (const juce::String& deviceName, XPhysicalDevice* physicalDevice,
                                       XVirentolPanelConfig* panelConfiguration, XVirentolPanelImageConfig* imageList,
                                       juce::Array<XPhysicalDevice*>& watchList, juce::String& message);

    /** What the PC and touch pushes differ in. */
    struct XPagePush
    {
        const char* deviceFileName;     ///< the device file's name after the ID and "temp_"
        bool secondWriterFlag;          ///< the second XupdateXML flag (the third is true)
        const char* logPrefix;          ///< of the save's log lines
        XPagePushRoutine handOver;
    };

    /** The push of a PC or touch device. Unmapped: message 12, the name, message 15, false,
        images untouched. Otherwise a new panel configuration for the mapped device becomes
        `configuration`, the element is written through the push files (type 3) and read back
        into it, and handOver gets it with the image list; dropImages runs on every path from
        there. When the hand-off was taken, the Dante step follows and the answer is true.
        A failed save appends message 74, a failed read-back message 68. */
    static bool XpushPages (XDevoziBaseDevice& device, const XPagePush& push, XVirentolPanelConfig::Ptr& configuration,
                            XVirentolPanelImageConfig* imageList, const std::function<void()>& dropImages,
                            juce::Array<XPhysicalDevice*>& watchList, bool skipDante, juce::String& message);

    static constexpr int C_pageDeviceFileType = 3;

private:
    XVirentolPanelDeviceSteps() = delete;
};
