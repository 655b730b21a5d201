#include "gui/panels/XEditorControlPanel.h"

#include "gui/panels/XProcessorControlPanelEditor.h"

XEditorControlPanel::XEditorControlPanel (XBaseTitleBarPanel* parent, QueltaTitleBarTypes type,
                                          std::unique_ptr<XProcessorControlPanelEditor> panel)
    : XBaseTitleBarPanel (parent, type),
      processorPanel (std::move (panel))
{
    if (processorPanel != nullptr)
        addAndMakeVisible (*processorPanel);
}

XEditorControlPanel::~XEditorControlPanel()
{
    if (processorPanel != nullptr)
        processorPanel->XclosePanel();

    processorPanel.reset();
}

void XEditorControlPanel::resized()
{
    XBaseTitleBarPanel::resized();

    if (processorPanel != nullptr)
    {
        processorPanel->setBounds (3, 18, getWidth() - 6, getHeight() - 21);
        processorPanel->toFront (false);
    }

    if (auto* border = XgetResizeBorder())
        border->toFront (false);
}

void XEditorControlPanel::XsetContentZoomScale (float zoom)
{
    if (processorPanel != nullptr)
        processorPanel->XsetContentZoomScale (zoom);

    XBaseTitleBarPanel::XsetContentZoomScale (zoom);
}
