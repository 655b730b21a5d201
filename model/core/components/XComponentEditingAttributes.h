#pragma once

#include "model/core/XBaseObject.h"

/**
    Where the editor panel of a document or module stood, how large it was and how far its
    content was zoomed, so that the panel opens again the same way. Saved with its owner as
    the child element "EDIT_ATTR".

    Owners hold it through a plain owning pointer. It is not a child of any container and has
    no view; cloning copies none of the five values.

    Message thread only.

    @see XContainerEditingAttributes, XDSPComponentEditingAttributes
*/
class XComponentEditingAttributes : public XBaseObject
{
public:
    XComponentEditingAttributes() = default;
    ~XComponentEditingAttributes() override = default;

    /** Reads the five values; an absent attribute sets its default (0, scale 1.0). */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    /** Writes the whole "EDIT_ATTR" element: line break, start tag with the attributes, line
        break, end tag. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** "DEF_ID", then X, Y, WIDTH, HEIGHT when above 0 and SCALE when below 1.0. */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    /** The zoom for an editor to apply: editorScale limited to the zoom slider's range, full
        size for a value that is no number. A hand-edited file may hold anything in SCALE. */
    double XgetUsableScale() const noexcept;

    /** A number as the toolkit's default conversion writes it: six significant digits, no
        trailing zeros, classic locale (0.7, 0.582927, 40, -60). */
    static juce::String XformatDouble (double value);

    //==============================================================================
    int editorX = 0;
    int editorY = 0;
    int editorWidth = 0;
    int editorHeight = 0;
    double editorScale = 1.0;

    static const juce::String C_editorXTag;
    static const juce::String C_editorXYTag;
    static const juce::String C_editorWidthTag;
    static const juce::String C_editorHeightTag;
    static const juce::String C_editorScaleTag;

    static const juce::String C_elementName;

    static constexpr double C_minimumScale = 0.3;
    static constexpr double C_maximumScale = 1.0;

protected:
    static bool xwriteAttribute (juce::OutputStream* stream, const juce::String& tag, const juce::String& value);


private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XComponentEditingAttributes)
};
