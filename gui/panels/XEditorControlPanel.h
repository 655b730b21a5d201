#pragma once

#include "gui/panels/XBaseTitleBarPanel.h"

class XProcessorControlPanelEditor;

/**
    A title-bar panel whose content is a fixed-architecture processor's panel instead of an
    editor: the network view opens one per processor. The processor panel sits at
    (3, 18, width - 6, height - 21) and is owned by this panel.
*/
class XEditorControlPanel : public XBaseTitleBarPanel
{
public:
    XEditorControlPanel (XBaseTitleBarPanel* parent, QueltaTitleBarTypes type, std::unique_ptr<XProcessorControlPanelEditor> processorPanel);
    ~XEditorControlPanel() override;

    void resized() override;
    void XsetContentZoomScale (float zoom) override;

    XProcessorControlPanelEditor* XgetProcessorPanel() const noexcept { return processorPanel.get(); }

private:
    std::unique_ptr<XProcessorControlPanelEditor> processorPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XEditorControlPanel)
};
