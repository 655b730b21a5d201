#pragma once

#include "model/drawing/XDrawingComponent.h"

/**
    A text label: a box of the item's size showing the label text. A label of a module's
    control-page template also carries a dynamic label text, the template from which the
    page expansion builds the label text of every per-channel copy (tokens "#i", "#o", "#f"
    and "#GEQFrequency", see XExpandableControlPanelContainer::XexpandLabelText). The template
    is never edited; the user edits only the label text. Default size 60 x 20.

    Message thread only.
*/
class XDrawingLabelComponent : public XDrawingComponent
{
public:
    XDrawingLabelComponent() = default;
    ~XDrawingLabelComponent() override = default;

    //==============================================================================
    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** "LABEL_TEXT", or the element's "NAME" when that is missing or empty (the embedded
        page templates name their labels that way), "DYNAMIC_LABEL_TEXT" and "MN". */
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;
    bool XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2) override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;

    /** A filled box with rounded corners, its outline and the label text centred in it. */
    bool XprintDXFAttribute (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                             unsigned int& handle, unsigned int colour) override;

    /** Its web page entry and HTML block (see XSizableComponent::XgenerateWebFiles). */
    bool XgenerateWebFiles (juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                            XWebParameterMap& parameterMap, int& pageIndex, int& objectIndex) override;

    //==============================================================================
    juce::String labelText;
    juce::String dynamicLabelText;

    /** The module definition whose parameter the label names ("MN"), empty for a label of the
        whole page. A page that several models share names each model's rows this way, so the
        rows of a model the page is not opened for go with their controls. */
    juce::String moduleDefinitionName;

    static constexpr int C_defaultWidth = 60;
    static constexpr int C_defaultHeight = 20;
    static constexpr unsigned short C_dxfCornerRadius = 4;

    static const juce::String C_labelTextTag;
    static const juce::String C_labelDynTextTag;
    static const juce::String C_labelModuleTag;

    // Plain constants: the page expansion's own statics are initialised from them.
    static constexpr const char* C_inputSubstitudeString = "#i";
    static constexpr const char* C_outputSubstitudeString = "#o";
    static constexpr const char* C_frequencySubstitudeString = "#f";
    static constexpr const char* C_frequencyStringSubtitudeString = "#GEQFrequency";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDrawingLabelComponent)
};
