#pragma once

#include "model/panels/XControlPanelContainer.h"

/**
    A web page that a Virentol site manager serves; the page generation belongs to the web panel generator.
    Written as "WEB_PANEL".

    Message thread only.
*/
class XControlPanelWebContainer : public XControlPanelContainer
{
public:
    XControlPanelWebContainer();
    ~XControlPanelWebContainer() override = default;

    /** Bit 64 of the pasted component's container-kind mask. */
    bool XallowComponentPaste (unsigned int pasteTargets) override;
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** Writes the page (its file name from XVirentolSMDevice::XgetWebPageFileName) and
        "javascript/XObjectList_<page index>.js" into the site folder: the frame, then each
        child's fragment in display order (renumbered first). Advances the page index only
        when both files are complete; false (logged) otherwise. */
    bool XgenerateContainerWebFiles (XWebParameterMap& parameterMap, int& pageIndex, const juce::File& siteFolder);

    static const juce::String C_elementName;
    static constexpr unsigned int C_pasteBit = 64;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPanelWebContainer)
};
