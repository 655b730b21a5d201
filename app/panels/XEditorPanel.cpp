#include "app/panels/XEditorPanel.h"

#include "editors/base/XBaseEditor.h"
#include "foundation/XLogger.h"
#include "foundation/widgets/titlebar/XTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/containers/XNamedContainer.h"

XEditorPanel::XEditorPanel (XBaseTitleBarPanel* parent, QueltaTitleBarTypes type)
    : XBaseTitleBarPanel (parent, type)
{
}

XEditorPanel::XEditorPanel (XBaseTitleBarPanel* parent)
    : XEditorPanel (parent, QueltaTitleBarTypesGeneric)
{
}

XEditorPanel::~XEditorPanel()
{
    if (editor == nullptr)
        return;

    auto* hosted = editor;
    XclearEditor();

    if (ownsEditor)
        delete hosted;
}

void XEditorPanel::xnotAvailable (const juce::String& what)
{
    XLogger::Xlog (XLogLevelInfo, "XEditorPanel: " + what + " is not available in this version");
}

//==============================================================================
// Hosting

void XEditorPanel::XsetEditor (XBaseEditor* newEditor)
{
    if (newEditor == nullptr)
        return;

    auto& content = XgetContentComponent();

    for (int i = content.getNumChildComponents(); --i >= 0;)
        content.removeChildComponent (i);

    newEditor->XinstantiateContainerGUIComponent();
    xenableEditor (newEditor);
}

void XEditorPanel::xenableEditor (XBaseEditor* newEditor)
{
    if (newEditor == nullptr || newEditor == editor)
        return;

    if (editor != nullptr)
        XclearEditor();

    editor = newEditor;
    editor->XaddEditorListener (this);
    editor->XaddDisplayListener (this);
    editor->addChangeListener (this);
    editor->xupdatePropertyEditor (editor->editing);

    if (auto* bar = XgetTitleBar())
    {
        if (editor->showZoomSlider)
            bar->XshowSlider();
        else
            bar->XhideSlider();
    }

    XgetContentComponent().addAndMakeVisible (editor);

    if (auto* container = editor->XgetDataContainer())
        editor->setBounds (0, 0, container->containerWidth, container->containerHeight);

    xlayoutEditor (xzoom());
}

void XEditorPanel::XclearEditor()
{
    if (editor == nullptr)
        return;

    if (editor->getParentComponent() == &XgetContentComponent())
        XgetContentComponent().removeChildComponent (editor);

    editor->xdeSelectAll();
    editor->XremoveEditorListener (this);
    editor->XremoveDisplayListener (this);
    editor->removeChangeListener (this);
    editor = nullptr;
}

//==============================================================================
// Layout and zoom

double XEditorPanel::xzoom() const
{
    auto* bar = XgetTitleBar();
    return bar != nullptr ? bar->XgetZoomScale() : 1.0;
}

void XEditorPanel::xlayoutEditor (double zoom)
{
    if (editor == nullptr)
        return;

    auto& viewport = XgetScrollWindow();
    const auto position = viewport.getViewPosition();
    auto* container = editor->XgetDataContainer();
    const auto width = container != nullptr ? container->containerWidth : editor->getWidth();
    const auto height = container != nullptr ? container->containerHeight : editor->getHeight();

    editor->setTransform (juce::AffineTransform::scale ((float) zoom));
    editor->setBounds (0, 0, width, height);
    XgetContentComponent().setBounds (0, 0, (int) (width * zoom), (int) (height * zoom));
    viewport.setViewPosition (position);
}

void XEditorPanel::resized()
{
    XBaseTitleBarPanel::resized();
    xlayoutEditor (xzoom());
}

void XEditorPanel::XsetContentZoomScale (float zoom)
{
    xlayoutEditor (zoom);

    // The base shows the zoom on the slider and stores it in design mode only.
    if (XgetOperatingMode() == QueltaGUIOperatingModeEdit)
        XBaseTitleBarPanel::XsetContentZoomScale (zoom);
    else if (auto* bar = XgetTitleBar())
        bar->XsetSliderScale (zoom);
}

void XEditorPanel::XeditorResized (int width, int height)
{
    auto& content = XgetContentComponent();

    if (content.getWidth() == width && content.getHeight() == height)
        return;

    auto& viewport = XgetScrollWindow();
    const auto position = viewport.getViewPosition();
    content.setBounds (0, 0, width, height);
    viewport.setViewPosition (position);
}

juce::Point<int> XEditorPanel::XautoScrollPosition (juce::Point<int> view, juce::Point<int> visible, juce::Point<int> content,
                                                    int x, int y, double zoom)
{
    const auto step = [] (int v, int size, int total, int m)
    {
        int next = v;

        if (v >= 1 && m - v <= 19)
            next = v - 20;
        else if (v + size < total && v + size - 20 < m)
            next = v + 20;

        next = juce::jmax (0, next);

        if (next + size > total)
            next = juce::jmax (0, total - size);

        return next;
    };

    return { step (view.x, visible.x, content.x, (int) (x * zoom)),
             step (view.y, visible.y, content.y, (int) (y * zoom)) };
}

void XEditorPanel::XeditorDragAndDropMousePosition (int x, int y)
{
    auto& viewport = XgetScrollWindow();
    auto& content = XgetContentComponent();
    const auto next = XautoScrollPosition (viewport.getViewPosition(), { viewport.getViewWidth(), viewport.getViewHeight() },
                                           { content.getWidth(), content.getHeight() }, x, y, xzoom());
    viewport.setViewPosition (next);
}

//==============================================================================
// Title bar, state

void XEditorPanel::XtitleButtonActionHandler (int buttonID)
{
    switch (buttonID)
    {
        case QueltaTitleBarButtonsSave:
            xcallPanelListeners ([this] (XPanelListener& l) { l.XpanelSaveHandler (this); });

            if (editor != nullptr && editor->modified)
                editor->modified = false;

            return;

        case QueltaTitleBarButtonsMute:
        case QueltaTitleBarButtonsUnmute:
            if (XgetParentPanel() != nullptr)
                XLogger::Xlog (XLogLevelError, "XEditorPanel::XtitleButtonActionHandler: Unexpected title bar button ID:" + juce::String (buttonID));

            return;

        case QueltaTitleBarButtonsDeviceResource:
            xnotAvailable ("the device resource monitor");
            return;

        default:
            XBaseTitleBarPanel::XtitleButtonActionHandler (buttonID);
            return;
    }
}

void XEditorPanel::XsetPanelSelected (XBaseTitleBarPanel* panel)
{
    XsetSelectState (panel == this);

    if (panel != this && editor != nullptr)
        editor->xdeSelectAll();
}

void XEditorPanel::XsetPanelComponentPresetHighlightState (unsigned short preset)
{
    if (editor != nullptr)
        editor->XsetEditorComponentPresetHighlightState (preset);
}

void XEditorPanel::XsetPanelComponent3rdPartyControlConfigHighlightState()
{
    if (editor != nullptr)
        editor->XsetEditorComponent3rdPartyControlConfigHighlightState();
}

void XEditorPanel::XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID)
{
    XBaseTitleBarPanel::XsetPanelOperatingMode (mode, deviceID, parameterID);

    if (auto* bar = XgetTitleBar())
    {
        bar->XsetBackgroundColour (mode == QueltaGUIOperatingModeEdit ? XGUIConstant::C_editorTitleBarColour
                                                                      : XGUIConstant::C_editorOnlineTitleBarColour);
        bar->repaint();
    }

    if (editor != nullptr)
    {
        editor->XsetGUIContainerMode (mode);
        editor->XsetEditingState (mode == QueltaGUIOperatingModeEdit);
    }
}

void XEditorPanel::XsetContentModified()
{
    if (editor == nullptr)
        return;

    if (auto* named = dynamic_cast<XNamedContainer*> (editor->XgetDataContainer()))
        named->XpropagateParentModifiedState (true);
}

//==============================================================================
// Child panels

void XEditorPanel::XpanelCloseHandler (juce::Component* panel)
{
    if (auto* child = dynamic_cast<XBaseTitleBarPanel*> (panel))
    {
        child->XhidePanel();

        if (openChildCount > 0)
            --openChildCount;
    }
}

void XEditorPanel::XpanelSelectedRequestHandler (juce::Component* panel)
{
    xcallPanelListeners ([panel] (XPanelListener& l) { l.XpanelSelectedRequestHandler (panel); });
}

void XEditorPanel::XpanelPresetModifiedRequestHandler (unsigned short preset)
{
    xcallPanelListeners ([preset] (XPanelListener& l) { l.XpanelPresetModifiedRequestHandler (preset); });
}

void XEditorPanel::XeditContainerRequest (unsigned short, QueltaContainerComponentType, XBaseContainer*, int)
{
    xnotAvailable ("the editor of this container");
}

void XEditorPanel::XeditDSPParameterRequest (unsigned short, XDSPModuleComponent*)
{
    xnotAvailable ("the DSP parameter panel");
}

void XEditorPanel::XeditAWDSPParameterRequest (unsigned short, XAWDSPModuleComponent*)
{
    xnotAvailable ("the AW DSP parameter panel");
}

void XEditorPanel::XeditSimpleDSPDeviceParameterRequest (unsigned short, XBaseDevice*, juce::String&, XDSPModuleComponent*)
{
    xnotAvailable ("the device parameter panel");
}

void XEditorPanel::XeditDSPMicPreParameterRequest (unsigned short, juce::String&, XDSPModuleComponent*, XDSPModuleComponent*,
                                                   XDSPModuleComponent*)
{
    xnotAvailable ("the mic/line-pre parameter panel");
}

void XEditorPanel::XeditSystemMIPsRequest (unsigned short, XDSPModuleComponent*, XDSPModuleComponent*)
{
    xnotAvailable ("the device resource panel");
}

void XEditorPanel::XeditCTLParameterRequest (unsigned short, XCTLModuleComponent*)
{
    xnotAvailable ("the control-logic parameter panel");
}

void XEditorPanel::XeditDeviceControlContainerRequest (unsigned short, XBaseDevice*)
{
    xnotAvailable ("the device control pages");
}
