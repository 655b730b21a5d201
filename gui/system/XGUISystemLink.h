#pragma once

#include "gui/io/XGUILink.h"

/**
    The wire of a system drawing's cable: the wire view drawn in the cable's colour (the default
    system cable colour when it names none, or one the toolkit does not know), orange and 4
    pixels when wholly selected, with a small yellow label at its start naming the cable type
    and ID. The label lives on the host's canvas and follows every change of the geometry.

    Message thread only.

    @see XGUILink, XSystemLink, XGUISystemNetworkLink
*/
class XGUISystemLink : public XGUILink
{
public:
    explicit XGUISystemLink (XComponent* model);
    ~XGUISystemLink() override;

    /** The wire's refresh, then the label text and the colour from the cable. */
    void XobtainDataFromModel() override;

    /** The path, then the label at the start. */
    void XupdatePathPosition() override;

    /** Places, renames or removes the label on the host's canvas. */
    void xupdateCableLabel();

    /** The colour of a cable colour text: the default for an empty or unknown name (the
        unknown one logged at level WARNING). */
    static juce::Colour XgetCableColour (const juce::String& name, juce::Colour defaultColour);

    juce::Colour currentColour, defaultColour;
    juce::String cableLabelText;
    std::unique_ptr<juce::Label> cableLabel;

protected:
    juce::Colour xnormalColour() const override     { return currentColour; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUISystemLink)
};

/** The wire of a network cable: the system cable wire with the network default colour. */
class XGUISystemNetworkLink : public XGUISystemLink
{
public:
    explicit XGUISystemNetworkLink (XComponent* model);
};
