#pragma once

#include "model/controls/XControlBaseComponent.h"

/** A multi-line editor of a text value (a script body); loadFromFile offers to replace the text
    with a file the user picks. Carriage returns travel as the two characters "\r". Message
    thread only. */
class XControlCTLTextEditorComponent : public XControlBaseComponent
{
public:
    XControlCTLTextEditorComponent() = default;
    ~XControlCTLTextEditorComponent() override = default;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;
    bool XloadXMLAttribute (juce::XmlElement* element) override;
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    bool loadFromFile = true;

    static const juce::String C_supportLoadFromFileTag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlCTLTextEditorComponent)
};
