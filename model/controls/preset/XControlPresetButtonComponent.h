#pragma once

#include "model/controls/XControlBaseComponent.h"
#include "model/project/XProjectPresetContainerListener.h"

class XProjectPresetContainer;

/**
    A button that recalls one project preset on every device: pressing it writes its preset ID to
    the preset parameter it is bound to (always, even when repeated). It shows the preset's name
    and follows renames by listening to the project's preset container, which it leaves when it
    is destroyed or moved out of that project.

    Message thread only.
*/
class XControlPresetButtonComponent : public XControlBaseComponent,
                                      public XProjectPresetContainerListener
{
public:
    XControlPresetButtonComponent() = default;
    ~XControlPresetButtonComponent() override;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop) override;
    void XpresetModified (XBaseObject* source) override;
    void XcomponentDestroyedHandler (XComponent* object) override;
    void XupdateParentContainer (XComponent* container) override;

    void XsetPresetName (const juce::String& name)   { presetName = name; }

    /** Registers with the preset container of the project the button now sits in, leaving the
        one it was registered with when that differs. */
    void XupdatePresetContainerRegistration();

    juce::String presetName;
    juce::uint16 presetID = 1000;

    static constexpr juce::uint16 C_noPresetID = 1000;

    static const juce::String C_presetButtonNameTag;
    static const juce::String C_presetButtonIDTag;

protected:
    bool xisPresetButton() const override   { return true; }

private:
    void xleavePresetContainer();

    XProjectPresetContainer* registeredContainer = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPresetButtonComponent)
};
