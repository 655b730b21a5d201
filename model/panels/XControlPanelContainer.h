#pragma once

#include "model/core/containers/XUndoableContainer.h"
#include "model/core/QueltaObjectID.h"

namespace juce { class Image; }
class XVirentolPanelImageConfig;
class XDeviceGenericParameterID;
enum QueltaResultStatus : int;

/**
    The base of every control-panel document: an undoable named container whose children are
    the controls and drawing items of one page, plus what every panel kind shares: a password
    with log-out options, a background colour or image, and the steps that turn the page into
    device data (binding its controls to the mapped devices, collecting its images for upload,
    re-targeting its Devozi bindings).

    The factory never makes this class on its own; only its subclasses. The password stays in
    its attribute, which the devices need, and is never logged.

    Message thread only.

    @see XControlPanelPCContainer, XExpandableControlPanelContainer, XControlPanelCANContainer
*/
class XControlPanelContainer : public XUndoableContainer
{
public:
    XControlPanelContainer();
    ~XControlPanelContainer() override;

    //==============================================================================
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXML (juce::XmlElement* element) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** Writes the attributes, the closing bracket, the children and the editing attributes;
        no element head: each panel kind wraps this in its own element. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** Creates the run-time display of this page (object type 215000), or null when no display
        class is registered. */
    virtual XBaseObject* XcreateControlDisplay (XBaseObject* parent);

    /** Gives every bound parameter of every control the physical ID and DSP type of the device
        it addresses. Always true. */
    virtual bool XcompilePanel (const juce::HashMap<int, juce::int64>& deviceIDs,
                                const juce::HashMap<int, juce::int64>& dspDeviceIDs,
                                const juce::HashMap<int, XDeviceGenericParameterID*>& genericParameters,
                                const juce::HashMap<int, int>& dspTypes,
                                QueltaResultStatus& status, juce::String& message);

    //==============================================================================
    /** Loads the background image bytes for the current image name: a bare name from the data
        folder, then the embedded resources; a path (only the user's file chooser gives one) as
        it stands. False with message set when nothing was found. A picture read from a file is
        decoded by the read's check; given decoded, it receives that picture (an embedded
        resource leaves it as it was). */
    bool XloadBackgroundImageDataFromImageName (juce::String& message, juce::Image* decoded = nullptr);

    /** Reads the image file at path (relative to the working folder) into the background data.
        False with message set, data unchanged, when missing, over 2,097,152 bytes or unreadable. */
    bool XloadBackgroundImageDataFromFile (const juce::String& path, juce::String& message, juce::Image* decoded = nullptr);

    /** Whether controls addressing Devozi devices may be placed on panels of this owner. */
    static bool XisSupportDevoziControlElement (XBaseObject* owner);

    /** Hands copies of the panel's images to config in upload order and renames them after the
        names it returns; a named image without data raises status to a warning, an item with
        neither name nor data takes an empty place in the list and stays unnamed. */
    void XgenerateImageList (XVirentolPanelImageConfig* config, QueltaResultStatus& status, juce::String& message);

    /** Makes every Devozi-bound parameter of the controls address that device. */
    void XupdateDevoziControlObjectTargetDeviceID (juce::uint16 deviceProjectID, juce::int64 physicalDeviceID);

    //==============================================================================
    /** For the containers whose children are pages: one editor of editorType per child that
        isPage accepts, in child order, up to the first empty slot, appended to editors. False
        when an editor could not be made. */
    static bool XcreatePageEditors (const juce::OwnedArray<XBaseObject>& pages, const std::function<bool (XBaseObject*)>& isPage,
                                    int editorType, XBaseObject* parent, juce::Array<XBaseObject*>& editors);

    /** The editor of one page: null, with owner's "Child not found!" line, when child is not
        one of pages or not a page. */
    static XBaseObject* XcreatePageEditor (const juce::OwnedArray<XBaseObject>& pages, XBaseObject* child, bool isPage,
                                           int editorType, XBaseObject* parent, const char* owner);

    /** The children that isPage accepts, by display order, ties in child order: a gap or a
        repeat in the orders (a file edited by hand) hides no page. */
    static juce::Array<XBaseObject*> XpagesInDisplayOrder (const juce::OwnedArray<XBaseObject>& children,
                                                           const std::function<bool (XBaseObject*)>& isPage);

    //==============================================================================
    juce::String backgroundColour;
    juce::MemoryBlock backgroundImageData;
    juce::String backgroundImageName;
    bool systemImage = false;
    bool imagePending = false;
    juce::String password;
    bool autoLogout = false;
    bool timeoutLogout = false;
    bool timeoutHome = false;
    int timeoutTime = C_defaultTimeoutTime;

    static constexpr int C_defaultTimeoutTime = 120;
    static constexpr int C_editorObjectID = 220008;
    static constexpr int C_displayObjectID = 215000;

    static const juce::String C_passwordTag;
    static const juce::String C_autoLogoutTag;
    static const juce::String C_timeoutLogoutTag;
    static const juce::String C_timeoutTimeTag;
    static const juce::String C_timeoutHomeTag;
    static const juce::String C_bgColorTag;
    static const juce::String C_imgNameTag;
    static const juce::String C_imgDataTag;
    static const juce::String C_imgLocationTag;

    static const juce::String C_componentElementNames[1];
    static const juce::String C_sizeNames[3];
    static const int C_sizeWidths[3];
    static const int C_sizeHeights[3];

protected:
    /** Writes the element of one panel kind: head, attributes and children, end tag. */
    bool xupdatePanelElement (juce::OutputStream* stream, const juce::String& elementName, bool flag1, bool flag2, bool flag3);

    /** Loads the first child of the template resource's root named elementName (case ignored). */
    bool xloadFromTemplateResource (const char* resourceName, const juce::String& elementName, const char* className,
                                    const char* parseErrorLead = "->XloadContainerXMLFromResource: Cannot Parse XML from resource: ");

    /** Adds "BG Color" and "BG Image" (the Lua and Devozi panels). */
    void xaddBackgroundProperties (XPropertyDataList& list, bool flag1, bool flag2);

    /** Applies 154 or 155 (the Lua and Devozi panels); false for any other ID. */
    bool xupdateBackgroundProperty (QueltaPropertyID id, juce::var& value);

    /** Creates an editor of the given type on this panel, or null when none is registered. */
    XBaseObject* xcreateEditor (int objectType, XBaseObject* parent);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPanelContainer)
};
