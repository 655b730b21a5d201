#pragma once

#include "model/devices/XVirentolDevice.h"
#include "model/devices/XVirentolPanelDeviceSteps.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"

/**
    What the Virentol PC and touch panel devices share: a device of one or more pages that the
    panel shows.

    Its compile binds the pages' controls to the project's devices and collects the pages'
    images; its push writes the device's element into a panel configuration and hands it with
    the image list to the panel (command 17). The panel configuration lives only through the
    push; the image list lives until the next compile or, where the panel does not keep its
    images, until the push. What differs between the two kinds is their XKind table.

    Message thread only; the upload runs on a proxy thread with its own references.

    @see XVirentolPCDevice, XVirentolTouchDevice, XVirentolPanelDeviceSteps
*/
class XVirentolPageDevice : public XVirentolDevice
{
public:
    /** What a kind of page device is made of; one static table per kind. */
    struct XKind
    {
        const juce::String& elementName;        ///< the device's element
        const juce::String* allowedChildNames;  ///< one name: the page element
        int editorObjectID;                     ///< the editor made on each page
        const char* className;                  ///< for log lines
        bool (*isPage) (XBaseObject*);          ///< which children are its pages
        bool (*isPanel) (XPhysicalDevice*);     ///< which physical device it can be pushed to
        XVirentolPanelDeviceSteps::XPagePush push;
        bool keepsImagesAfterPush;              ///< the panel keeps its images until the next compile
    };

    XVirentolPageDevice (XPhysicalDevice* physicalDevice, const XKind& kind);
    ~XVirentolPageDevice() override;

    //==============================================================================
    /** The base initialisation, which sizes every component alike; then the block size. */
    void XobjectInitialize() override;

    /** The Devozi-family attributes; true whatever they held. */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** A line feed, "<" and the element name, the attributes, the pages, the points and a
        configurable IO card, the end tag. False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The multi-page panel kind and one editor per page in display order. Always true. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType, juce::Array<XBaseObject*>& editors) override;

    /** A page editor on one of the device's pages; null, logged, otherwise. */
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    //==============================================================================
    /** Compiles every page, so the saved bindings address the project's devices. */
    void XsaveDevicePreProcessing (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs,
                                   XDeviceParameterMap& genericParameters, XDSPTypeMap& dspTypes) override;

    /** Status 0, true: a panel device never stops a save. */
    bool XvalidateDeviceForSave (QueltaResultStatus& status, juce::String& message) override;

    /** Warning and not pushed without a mapped panel of the kind; otherwise a new image list,
        every page compiled and its images collected, online from the panel. False, status 2,
        when a page cannot be compiled. */
    bool XcompileDevice (XDeviceIDMap& deviceIDs, XDeviceIDMap& dspDeviceIDs, XDeviceParameterMap& genericParameters,
                         XDSPTypeMap& dspTypes, bool& hasTarget, juce::String& targetName, bool& targetOnline,
                         QueltaDSPNetlistModifiedType& modifiedType, juce::String& message,
                         QueltaResultStatus& status) override;

    /** Writes the device's element through the push files into a new panel configuration and
        hands it with the image list to the panel (command 17), then the Dante step. */
    bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                       juce::String& message) override;

    //==============================================================================
    XVirentolPanelConfig::Ptr panelConfiguration;   ///< made and dropped by the push
    XVirentolPanelImageConfig::Ptr imageList;       ///< from the compile (see the class notes)

    static constexpr int C_blockWidth = 250;
    static constexpr int C_blockHeight = 120;

private:
    const XKind& kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolPageDevice)
};
