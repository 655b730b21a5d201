#include "app/panels/XEditorPanel.h"

#include "app/panels/XControlPanel.h"
#include "app/panels/XMultiPageEditorPanel.h"
#include "app/panels/XSiteManagerEditorPanel.h"
#include "HVBinaryData.h"
#include "editors/base/XBaseEditor.h"
#include "editors/panel/XControlPanelEditor.h"
#include "editors/schematic/XSchematicEditor.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/titlebar/XTitleBar.h"
#include "gui/base/XGUIComponent.h"
#include "gui/base/XGUIConstant.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/core/components/XContainerEditingAttributes.h"
#include "model/core/containers/XNamedContainer.h"
#include "model/ctl/base/XCTLModuleComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/devices/XBaseDevice.h"
#include "model/devices/XMarvessaDSPDevice.h"
#include "model/dsp/cards/XDSPPhysicalIOCardComponent.h"
#include "model/dsp/modules/XAWDSPModuleComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/project/XProjectScheduleContainer.h"

namespace
{
    constexpr int C_moduleNotFoundLiteral = 242;
    constexpr int C_attributesObjectType = 231001;
    constexpr int C_noGUIObject = 9999999;
    constexpr int C_expandablePageObjectType = 130021;

    void xwarnModuleNotFound()
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_moduleNotFoundLiteral));
    }

    juce::StringArray xlabels (juce::Array<juce::String*>& pointers)
    {
        juce::StringArray labels;

        for (auto* label : pointers)
            labels.add (label != nullptr ? *label : juce::String());

        return labels;
    }

    template <typename Map, typename Callback>
    void xforEachValue (const Map& map, Callback&& callback)
    {
        juce::Array<typename std::remove_reference<decltype (*map.begin())>::type> values;

        for (typename Map::Iterator i (map); i.next();)
            values.add (i.getValue());

        for (auto* value : values)
            if (value != nullptr)
                callback (*value);
    }
}

XEditorPanel::XEditorPanel (XBaseTitleBarPanel* parent, QueltaTitleBarTypes type)
    : XBaseTitleBarPanel (parent, type)
{
    // An editor that builds its views on sight builds those of each newly shown area.
    XgetScrollWindow().onVisibleAreaChanged = [this] (juce::Rectangle<int>) { xbuildViewsOnSight(); };
}

XEditorPanel::XEditorPanel (XBaseTitleBarPanel* parent)
    : XEditorPanel (parent, QueltaTitleBarTypesGeneric)
{
}

XEditorPanel::~XEditorPanel()
{
    XgetScrollWindow().onVisibleAreaChanged = nullptr;
    auto* hosted = editor;
    XclearEditor();

    // The children leave this panel before they go, so none of them reaches a half-destroyed parent.
    for (auto* child : XgetChildPanels())
        removeChildComponent (child);

    xforEachValue (childEditorPanels, [] (XEditorPanel& child) { delete &child; });
    xforEachValue (childControlPanels, [] (XControlPanel& child) { delete &child; });
    xforEachValue (controlPanelContainers, [] (XExpandableControlPanelContainer& page) { delete &page; });
    xforEachValue (deviceControlPanels, [] (XMultiPageControlPanel& child) { delete &child; });
    childEditorPanels.clear();
    childEditorContainers.clear();
    childControlPanels.clear();
    controlPanelContainers.clear();
    controlPanelDevices.clear();
    deviceControlPanels.clear();
    deviceControlPanelDevices.clear();

    if (hosted != nullptr && ownsEditor)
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
    xbuildViewsOnSight();
}

void XEditorPanel::xbuildViewsOnSight()
{
    if (editor == nullptr || ! editor->XhasWaitingTwins())
        return;

    auto& window = XgetScrollWindow();

    if (auto* viewed = window.getViewedComponent())
        editor->XbuildTwinsIn (editor->getLocalArea (viewed, window.getViewArea()));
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

    if (auto* panelEditor = dynamic_cast<XControlPanelEditor*> (editor))
        panelEditor->XcheckEditorDevoziSubscriptionState (true, XgetOperatingMode() == QueltaGUIOperatingModeControl);
}

void XEditorPanel::XclearEditor()
{
    if (editor == nullptr)
        return;

    if (editor->getParentComponent() == &XgetContentComponent())
        XgetContentComponent().removeChildComponent (editor);

    if (auto* panelEditor = dynamic_cast<XControlPanelEditor*> (editor))
        panelEditor->XcheckEditorDevoziSubscriptionState (false, XgetOperatingMode() == QueltaGUIOperatingModeControl);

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

    // A new zoom shows more or less of the editor where the scroll window's area may not move.
    xbuildViewsOnSight();
}

void XEditorPanel::resized()
{
    XBaseTitleBarPanel::resized();
    xlayoutEditor (xzoom());

    for (auto* child : XgetChildPanels())
    {
        child->XupdateMaximumPanelSize();

        if (childrenTiled && child->isVisible())
            child->XrepositionTilePanel();
    }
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
        {
            auto* schematicEditor = dynamic_cast<XSchematicEditor*> (editor);
            auto* schematic = schematicEditor != nullptr ? dynamic_cast<XSchematicContainer*> (schematicEditor->XgetDataContainer()) : nullptr;
            auto* first = schematic != nullptr ? dynamic_cast<XDSPModuleComponent*> (schematic->cpuModule.get()) : nullptr;

            if (first != nullptr)
            {
                auto* second = dynamic_cast<XDSPModuleComponent*> (schematic->systemModule.get());
                const auto id = first->componentID;
                XeditSystemMIPsRequest (id, first, second);
            }

            return;
        }

        default:
            XBaseTitleBarPanel::XtitleButtonActionHandler (buttonID);
            return;
    }
}

void XEditorPanel::XsetPanelSelected (XBaseTitleBarPanel* panel)
{
    XsetSelectState (panel == this);

    for (auto* child : XgetChildPanels())
        child->XsetPanelSelected (panel);

    if (panel != this && editor != nullptr)
        editor->xdeSelectAll();
}

void XEditorPanel::XsetPanelComponentPresetHighlightState (unsigned short preset)
{
    if (editor != nullptr)
        editor->XsetEditorComponentPresetHighlightState (preset);

    xforEachValue (childEditorPanels, [preset] (XEditorPanel& child) { child.XsetPanelComponentPresetHighlightState (preset); });
    xforEachValue (childControlPanels, [preset] (XControlPanel& child) { child.XsetPanelComponentPresetHighlightState (preset); });
}

void XEditorPanel::XsetPanelComponent3rdPartyControlConfigHighlightState()
{
    if (editor != nullptr)
        editor->XsetEditorComponent3rdPartyControlConfigHighlightState();

    xforEachValue (childEditorPanels, [] (XEditorPanel& child) { child.XsetPanelComponent3rdPartyControlConfigHighlightState(); });
    xforEachValue (childControlPanels, [] (XControlPanel& child) { child.XsetPanelComponent3rdPartyControlConfigHighlightState(); });
}

void XEditorPanel::XsynchronizePanel3rdPartyControlDataFromNetwork()
{
    for (auto* child : XgetChildPanels())
        child->XsynchronizePanel3rdPartyControlDataFromNetwork();
}

void XEditorPanel::XsetPanelOperatingMode (QueltaGUIOperatingMode mode, long long deviceID, XDeviceGenericParameterID* parameterID)
{
    auto* panelEditor = dynamic_cast<XControlPanelEditor*> (editor);
    const bool online = mode == QueltaGUIOperatingModeControl;

    if (! online && panelEditor != nullptr)
        panelEditor->XcheckEditorDevoziSubscriptionState (XisShownWithAncestors(), false);

    XBaseTitleBarPanel::XsetPanelOperatingMode (mode, deviceID, parameterID);

    if (auto* bar = XgetTitleBar())
    {
        bar->XsetBackgroundColour (mode == QueltaGUIOperatingModeEdit ? XGUIConstant::C_editorTitleBarColour
                                                                      : XGUIConstant::C_editorOnlineTitleBarColour);
        bar->repaint();
    }

    if (editor != nullptr)
    {
        if (auto* bar = XgetTitleBar(); bar != nullptr && dynamic_cast<XSchematicEditor*> (editor) != nullptr)
        {
            if (mode == QueltaGUIOperatingModeEdit)
                bar->XhideButton (QueltaTitleBarButtonsDeviceResource);
            else
                bar->XshowButton (QueltaTitleBarButtonsDeviceResource);

            bar->resized();
        }

        editor->XsetGUIContainerMode (mode);
        editor->XsetEditingState (mode == QueltaGUIOperatingModeEdit);
    }

    if (online && panelEditor != nullptr)
        panelEditor->XcheckEditorDevoziSubscriptionState (XisShownWithAncestors(), true);

    for (typename decltype (childEditorPanels)::Iterator i (childEditorPanels); i.next();)
    {
        long long childDevice = 0;
        XDeviceGenericParameterID* childParameter = nullptr;
        auto* container = childEditorContainers[i.getKey()];

        if (auto* device = dynamic_cast<XBaseDevice*> (container))
        {
            childDevice = device->mappedDeviceID;
            childParameter = device->XgetGenericControlDeviceParameter();
        }
        else if (dynamic_cast<XControlSchematicContainer*> (container) != nullptr)
        {
            auto* project = XgetEditedProject();

            if (auto* option = project != nullptr ? project->XgetProjectOptionComponentDevice (QueltaProjectOptionComponentController) : nullptr)
                childDevice = option->mappedDeviceID;
        }

        i.getValue()->XsetPanelOperatingMode (mode, childDevice, childParameter);
    }

    for (typename decltype (childControlPanels)::Iterator i (childControlPanels); i.next();)
    {
        auto* device = controlPanelDevices[i.getKey()];
        i.getValue()->XsetPanelOperatingMode (mode, device != nullptr ? device->mappedDeviceID : deviceID, parameterID);
    }

    for (typename decltype (deviceControlPanels)::Iterator i (deviceControlPanels); i.next();)
    {
        auto* device = deviceControlPanelDevices[i.getKey()];

        if (device != nullptr)
            i.getValue()->XsetPanelOperatingMode (mode, device->controlDeviceID, device->XgetGenericControlDeviceParameter());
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
// Showing, hiding and the children's visibility

void XEditorPanel::XshowPanel()
{
    XBaseTitleBarPanel::XshowPanel();

    if (auto* panelEditor = dynamic_cast<XControlPanelEditor*> (editor))
        panelEditor->XcheckEditorDevoziSubscriptionState (XisShownWithAncestors(), XgetOperatingMode() == QueltaGUIOperatingModeControl);

    XrecheckChildControlPanelVisibility();
}

void XEditorPanel::XhidePanel()
{
    XBaseTitleBarPanel::XhidePanel();

    if (auto* panelEditor = dynamic_cast<XControlPanelEditor*> (editor))
        panelEditor->XcheckEditorDevoziSubscriptionState (XisShownWithAncestors(), XgetOperatingMode() == QueltaGUIOperatingModeControl);

    XrecheckChildControlPanelVisibility();
}

void XEditorPanel::XrecheckChildControlPanelVisibility()
{
    xforEachValue (childEditorPanels, [] (XEditorPanel& child) { child.XrecheckChildControlPanelVisibility(); });
    xforEachValue (childControlPanels, [] (XControlPanel& child)
    {
        if (auto* display = child.XgetDisplay())
            display->XcheckControlDisplayDevoziSubscriptionState (child.XisShownWithAncestors(),
                                                                  child.XgetOperatingMode() == QueltaGUIOperatingModeControl);
    });
}

bool XEditorPanel::XisAnyChildPanelMaximized() const
{
    for (auto* child : XgetChildPanels())
        if (child->XisMaximized())
            return true;

    return false;
}

juce::Array<XBaseTitleBarPanel*> XEditorPanel::XgetChildPanels() const
{
    juce::Array<XBaseTitleBarPanel*> panels;
    xforEachValue (childEditorPanels, [&] (XEditorPanel& child) { panels.add (&child); });
    xforEachValue (childControlPanels, [&] (XControlPanel& child) { panels.add (&child); });
    xforEachValue (deviceControlPanels, [&] (XMultiPageControlPanel& child) { panels.add (&child); });
    return panels;
}

//==============================================================================
// Child panels: shared steps

XProjectContainer* XEditorPanel::XgetEditedProject() const
{
    return editor != nullptr ? editor->project : nullptr;
}

juce::Point<int> XEditorPanel::XtoPanelPosition (int x, int y) const
{
    const int th = XTitleBar::XgetTitleBarHeight (XgetTitleBarType());
    const double z = xzoom();
    return { (int) (x * z), th + (int) ((y - th) * z) };
}

juce::Point<int> XEditorPanel::XchildPanelSize (int containerWidth, int containerHeight)
{
    return { juce::jmin (containerWidth, 380) + 20, juce::jmin (containerHeight, 400) };
}

void XEditorPanel::xshowChild (XBaseTitleBarPanel* child, const juce::String* title)
{
    if (title != nullptr)
        child->XsetPanelName (*title);

    child->XshowPanel();
    ++openChildCount;
    XrefreshTileButtons();

    // The opened editor is the one the user works in next: the palette and the grid show its
    // content, not what the last clicked drawing left there.
    if (auto* childPanel = dynamic_cast<XEditorPanel*> (child))
        childPanel->xshowInSidePanels();
    const auto shownTitle = child->XgetTitleBar() != nullptr ? child->XgetTitleBar()->XgetTitle() : juce::String();
    XLogger::Xlog (XLogLevelInfo, "XEditorPanel: shows the child panel " + shownTitle.quoted() + " (" + juce::String (openChildCount)
                                      + " open) at " + child->getBounds().toString());
}

//==============================================================================
// Tiling

void XEditorPanel::XtileChildPanels()
{
    if (childrenTiled)
        return;

    childrenTiled = true;
    juce::Array<XBaseTitleBarPanel*> panels;

    for (auto* child : XgetChildPanels())
        if (child->isVisible() && ! child->XisTiled() && child->getParentComponent() == this)
            panels.add (child);

    // By the untiled position: top first, then left; equal places keep their order.
    std::stable_sort (panels.begin(), panels.end(), [] (XBaseTitleBarPanel* a, XBaseTitleBarPanel* b)
    {
        const auto p = a->XgetNormalBounds(), q = b->XgetNormalBounds();
        return p.getY() != q.getY() ? p.getY() < q.getY() : p.getX() < q.getX();
    });

    for (int m = 0; m < panels.size(); ++m)
        panels[m]->XtilePanel (openChildCount, m + 1);

    XrefreshTileButtons();
}

void XEditorPanel::XuntileChildPanels()
{
    if (! childrenTiled)
        return;

    childrenTiled = false;

    for (auto* child : XgetChildPanels())
        if (child->isVisible() && child->XisTiled())
            child->XleaveTileMode();

    XrefreshTileButtons();
}

void XEditorPanel::XrefreshTileButtons()
{
    auto* bar = XgetTitleBar();

    if (bar == nullptr || XgetTitleBarType() != QueltaTitleBarTypesProject)
        return;

    bar->XhideButton (childrenTiled ? QueltaTitleBarButtonsTile : QueltaTitleBarButtonsTileResume);

    if (childrenTiled)
        bar->XshowButton (QueltaTitleBarButtonsTileResume);
    else if (openChildCount >= 2 && openChildCount <= 4 && ! XisAnyChildPanelMaximized())
        bar->XshowButton (QueltaTitleBarButtonsTile);
    else
        bar->XhideButton (QueltaTitleBarButtonsTile);

    bar->resized();
}

void XEditorPanel::xrefreshChild (XBaseTitleBarPanel* child)
{
    child->XsynchronizePanel3rdPartyControlDataFromNetwork();

    if (auto* project = XgetEditedProject())
        if (auto* presets = project->XgetPresetContainer())
            child->XsetPanelComponentPresetHighlightState (XgetOperatingMode() == QueltaGUIOperatingModeControl ? presets->lastOnlinePreset
                                                                                                              : presets->lastOfflinePreset);

    child->XsetPanelComponent3rdPartyControlConfigHighlightState();
}

void XEditorPanel::xdeviceContextOf (XBaseContainer* container, long long& deviceID, XDeviceGenericParameterID*& parameter) const
{
    deviceID = XgetAssociatedDevice();
    parameter = XgetGenericParameterID();

    if (auto* device = dynamic_cast<XBaseDevice*> (container))
    {
        deviceID = device->mappedDeviceID;
        parameter = device->XgetGenericControlDeviceParameter();
    }
    else if (dynamic_cast<XControlSchematicContainer*> (container) != nullptr)
    {
        auto* project = XgetEditedProject();

        if (auto* option = project != nullptr ? project->XgetProjectOptionComponentDevice (QueltaProjectOptionComponentController) : nullptr)
        {
            deviceID = option->mappedDeviceID;
            parameter = option->XgetGenericControlDeviceParameter();
        }
    }
}

//==============================================================================
// Child editor panels

void XEditorPanel::XeditContainerRequest (unsigned short id, QueltaContainerComponentType type, XBaseContainer* container, int)
{
    if (container == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XEditorPanel::XeditContainerRequest: Cannot edit child container component.");
        return;
    }

    juce::Point<int> first { 10, 10 };

    if (auto* sizable = dynamic_cast<XSizableComponent*> (container))
    {
        const auto view = XgetScrollWindow().getViewPosition();
        first = { sizable->x + 30 - view.x, sizable->y + 30 - view.y };
    }

    const int key = (int) id | ((int) type << 16);
    auto* child = childEditorPanels[key];

    if (child != nullptr && childEditorContainers.contains (key))
    {
        child->XupdateMaximumPanelSize();
    }
    else
    {
        if (editor == nullptr)
            return;

        QueltaEditingPanelType kind = QueltaEditingPanelTypeSingle;
        juce::Array<XBaseObject*> editors;

        if (! container->XcreateObjectEditor (editor, kind, editors))
            return;

        if (kind != QueltaEditingPanelTypeMultiPage && (editors.isEmpty() || editors.getFirst() == nullptr))
            return;

        if (container->XgetEditingAttributes() == nullptr)
        {
            auto attributes = std::make_unique<XContainerEditingAttributes>();
            attributes->objectID = (QueltaObjectID) C_attributesObjectType;
            attributes->guiObjectID = (QueltaObjectID) C_noGUIObject;
            const auto place = XtoPanelPosition (first.x, first.y);
            const auto size = XchildPanelSize (container->containerWidth, container->containerHeight);
            attributes->editorX = place.x;
            attributes->editorY = place.y;
            attributes->editorWidth = size.x;
            attributes->editorHeight = size.y;
            attributes->editorScale = 1.0;
            container->XsetEditingAttributes (std::move (attributes));
        }

        switch ((int) kind)
        {
            case QueltaEditingPanelTypeSingle:
            case QueltaEditingPanelTypeSingleTable:
            case C_controllerSchematicPanelKind:
            {
                auto* baseEditor = dynamic_cast<XBaseEditor*> (editors.getFirst());

                if (baseEditor == nullptr)
                {
                    for (auto* made : editors)
                        delete made;

                    return;
                }

                for (int i = 1; i < editors.size(); ++i)
                    delete editors[i];

                child = new XEditorPanel (this);
                child->XsetEditor (baseEditor);

                if (auto* schematicEditor = dynamic_cast<XSchematicEditor*> (baseEditor))
                {
                    if (auto* device = dynamic_cast<XBaseDevice*> (container); device != nullptr && kind == QueltaEditingPanelTypeSingle)
                    {
                        schematicEditor->XsetEditingDeviceModelName (device->XgetDevicePhysicalModelName(), device->XgetDevicePhysicalProcessorName());
                        schematicEditor->XsetSupportDragAndDrop (XSystemSetting::C_Singleton.SUPER_USER || ! device->XisDeviceFixedArchitecture());
                    }
                }

                break;
            }

            case QueltaEditingPanelTypeMultiPage:
            {
                auto* pages = new XMultiPageEditorPanel (this);
                pages->XsetMultiPageEditors (editor, editors, container);
                child = pages;
                break;
            }

            case QueltaEditingPanelTypeSiteManager:
            {
                auto* site = new XSiteManagerEditorPanel (this);
                site->XsetSiteManagerEditors (editor, editors, container);
                child = site;
                break;
            }

            default:
                for (auto* made : editors)
                    delete made;

                XLogger::Xlog (XLogLevelError, "XEditorPanel::XcreateChildEditorPanel: Invalid panelType");
                return;
        }

        childEditorPanels.set (key, child);
        childEditorContainers.set (key, container);
        addAndMakeVisible (child);

        auto* attributes = container->XgetEditingAttributes();
        child->XsetSizeAndPosition (attributes->editorX, attributes->editorY, attributes->editorWidth, attributes->editorHeight);
        child->XsetContentZoomScale ((float) attributes->XgetUsableScale());
        child->XsetEditingAttributes (attributes);
        child->XaddPanelListener (this);

        long long deviceID = 0;
        XDeviceGenericParameterID* parameter = nullptr;
        xdeviceContextOf (container, deviceID, parameter);
        child->XsetPanelOperatingMode (XgetOperatingMode(), deviceID, parameter);
        xrefreshChild (child);
    }

    juce::String title;
    bool titled = true;

    if (dynamic_cast<XProjectScheduleContainer*> (container) != nullptr)
        title = "Project Schedule Editor";
    else if (dynamic_cast<XControlSchematicContainer*> (container) != nullptr)
        title = "Project Controller Editor";
    else if (auto* named = dynamic_cast<XNamedComponent*> (container))
        title = named->name;
    else
        titled = false;

    xshowChild (child, titled ? &title : nullptr);
}

bool XEditorPanel::XdeleteChildEditorPanel (unsigned int key)
{
    auto* child = childEditorPanels[(int) key];

    if (child == nullptr || ! childEditorContainers.contains ((int) key))
        return false;

    if (child->getParentComponent() == this)
        removeChildComponent (child);

    childEditorPanels.remove ((int) key);
    childEditorContainers.remove ((int) key);
    delete child;
    return true;
}

void XEditorPanel::XdestroyContainerEditorRequest (unsigned short id, XBaseContainer*)
{
    XdeleteChildEditorPanel (id);
    XdeleteChildEditorPanel ((unsigned int) id + 0x10000u);
}

//==============================================================================
// Module parameter panels

XControlPanel* XEditorPanel::XcreateChildControlPanel (unsigned short id, int firstX, int firstY, const juce::String& baseName,
                                                       juce::Array<XCompilableComponent*>& modules)
{
    return xbuildControlPanel (id, firstX, firstY, baseName, modules, nullptr, {});
}

namespace
{
    struct XExpansionArguments
    {
        int inputs = 0, outputs = 0, bands = 0, offset = 0, physicalIn = -1, physicalOut = -1;
        juce::StringArray inputLabels, outputLabels;
    };

    /** What a page is expanded with for its first module (and, for a simple DSP device's
        module, the device's own points). */
    XExpansionArguments xexpansionFor (XCompilableComponent& module, XBaseDevice* device)
    {
        XExpansionArguments a;
        juce::Array<juce::String*> in, out;

        if (auto* connectivity = dynamic_cast<XConnectivityComponent*> (device))
        {
            connectivity->XgetInputPointLabelList (0, in);
            connectivity->XgetOutputPointLabelList (0, out);
            a.inputs = module.numInPoints;
            a.outputs = module.numOutPoints;
            a.inputLabels = xlabels (in);
            a.outputLabels = xlabels (out);
            return a;
        }

        module.XgetInputPointLabelList (module.inOffset, in);
        module.XgetOutputPointLabelList (module.outOffset, out);
        a.inputLabels = xlabels (in);
        a.outputLabels = xlabels (out);
        a.inputs = module.numInPoints - module.inOffset;
        a.outputs = module.numOutPoints - module.outOffset;

        if (auto* dsp = dynamic_cast<XDSPModuleComponent*> (&module))
        {
            a.physicalIn = dsp->XgetPhysicalInputConnection();
            a.physicalOut = dsp->XgetPhysicalOutputConnection();
            a.bands = dsp->auxCount;
            a.offset = dsp->XgetModuleChannelOffset();

            // A module with outputs per channel and outputs of its own (an automixer's direct
            // outputs and buses) keeps its per-output values for its own outputs, which come
            // last: the page repeats per output for those alone.
            if (dsp->numOutGroups > 0 && a.outputs > dsp->numOutGroups)
            {
                const int own = dsp->numOutGroups;
                a.outputLabels.removeRange (0, juce::jmax (0, a.outputLabels.size() - own));
                a.outputs = own;
            }

            if (dsp->XgetDSPDeviceType() == 0)
            {
                if (a.physicalIn > 0 && a.inputs > a.physicalIn)
                    a.inputs = a.physicalIn;

                if (a.physicalOut > 0 && a.outputs > a.physicalOut)
                    a.outputs = a.physicalOut;
            }
        }
        else if (auto* aw = dynamic_cast<XAWDSPModuleComponent*> (&module))
        {
            // A block of an outside design repeats its per-channel controls for its channels,
            // each addressing its channel as the handle's offset.
            a.inputs = aw->channelCount;
            a.outputs = 0;
            a.inputLabels.clear();
            a.outputLabels.clear();
        }

        return a;
    }

    /** What a page of several modules (the mic/line pre, the device resource) is expanded
        with: its first module's own channels, none of which another module of the page lacks
        (a Devozi processor's analogue input module has 64 channels, its hardware module the 16
        preamplifiers the model has). */
    XExpansionArguments xexpansionForModules (const juce::Array<XCompilableComponent*>& modules, XBaseDevice* device)
    {
        if (modules.size() <= 1)
            return xexpansionFor (*modules.getFirst(), device);

        auto a = xexpansionFor (*modules.getFirst(), nullptr);

        for (int i = 1; i < modules.size(); ++i)
        {
            const int channels = modules[i] != nullptr ? modules[i]->numInGroups : 0;

            if (channels > 0)
            {
                a.inputs = juce::jmin (a.inputs, channels);
                a.outputs = juce::jmin (a.outputs, channels);
            }
        }

        return a;
    }

    /** A page that stands for the device alone: one input and one output, labelled with the
        device's own first points. */
    XExpansionArguments xexpansionForDeviceOnly (XBaseDevice& device)
    {
        XExpansionArguments a;
        a.inputs = a.outputs = 1;

        if (auto* connectivity = dynamic_cast<XConnectivityComponent*> (&device))
        {
            juce::Array<juce::String*> in, out;
            connectivity->XgetInputPointLabelList (0, in);
            connectivity->XgetOutputPointLabelList (0, out);
            a.inputLabels = xlabels (in);
            a.outputLabels = xlabels (out);
        }

        return a;
    }
}

namespace
{
    /** Removes the controls bound to, and the labels naming, module definitions that none of
        the modules has. */
    void xdropRowsOfAbsentModules (XExpandableControlPanelContainer& page, const juce::Array<XCompilableComponent*>& modules)
    {
        juce::StringArray present;

        for (auto* m : modules)
            if (m != nullptr)
                present.add (m->XgetModuleDefinitionName());

        auto absent = [&present] (const juce::String& name) { return name.isNotEmpty() && ! present.contains (name); };
        juce::Array<XBaseObject*> dropped;

        for (auto* child : page.XgetChildren())
        {
            if (auto* label = dynamic_cast<XDrawingLabelComponent*> (child))
            {
                if (absent (label->moduleDefinitionName))
                    dropped.add (child);
            }
            else if (auto* control = dynamic_cast<XControlBaseComponent*> (child))
            {
                if (control->controlType == 1 && ! control->dspParameters.isEmpty()
                    && absent (control->dspParameters.getFirst()->XgetModuleDefinitionName()))
                    dropped.add (child);
            }
        }

        if (dropped.isEmpty())
            return;

        for (auto* child : dropped)
            page.XremoveChild (child);

        // The page is as loaded: nothing for the user to undo.
        page.XclearUndoBuffer();
    }
}

void XEditorPanel::XexpandModulePage (XExpandableControlPanelContainer& page, juce::Array<XCompilableComponent*>& modules,
                                     XBaseDevice* device)
{
    auto* module = modules.isEmpty() ? nullptr : modules.getFirst();

    if (modules.size() > 1)
        xdropRowsOfAbsentModules (page, modules);

    // A device's shared page (no module) expands from the device's own points.
    if (module == nullptr && device == nullptr)
        return;

    const auto a = module != nullptr ? xexpansionForModules (modules, device) : xexpansionForDeviceOnly (*device);
    page.XexpandMultiChannelControlElements (a.inputs, a.outputs, a.bands, a.offset, &a.inputLabels, &a.outputLabels,
                                             a.physicalIn, a.physicalOut, modules);
}

std::unique_ptr<XExpandableControlPanelContainer> XEditorPanel::XloadModulePage (const juce::String& baseName,
                                                                                juce::Array<XCompilableComponent*>& modules,
                                                                                XBaseDevice* device)
{
    auto page = XBaseObject::XcreateObjectOfClass<XExpandableControlPanelContainer> ((QueltaObjectID) C_expandablePageObjectType, nullptr, nullptr);

    if (page == nullptr)
        return nullptr;

    page->guiObjectID = (QueltaObjectID) C_noGUIObject;
    const auto resourceName = "Quelta_" + baseName + "_xml";

    // Blocks that hold no values (the logic gates, say) have no page: that is no fault, and the
    // caller tells the user so. A page that is shipped but does not load is one.
    int size = 0;

    if (HVBinaryData::getNamedResource (resourceName.toRawUTF8(), size) == nullptr)
    {
        XLogger::Xlog (XLogLevelInfo, "XEditorPanel::XloadModulePage: no parameter page for " + baseName.quoted());
        return nullptr;
    }

    if (! page->XloadContainerXMLFromResource (resourceName.toRawUTF8()))
        return nullptr;

    XexpandModulePage (*page, modules, device);
    return page;
}

XControlPanel* XEditorPanel::xbuildControlPanel (unsigned short id, int firstX, int firstY, const juce::String& baseName,
                                                 juce::Array<XCompilableComponent*>& modules, XBaseDevice* device,
                                                 const juce::String& title)
{
    auto* module = modules.isEmpty() ? nullptr : modules.getFirst();

    // Without a module only a device's shared page can be built.
    if (editor == nullptr || (module == nullptr && device == nullptr))
        return nullptr;

    auto page = XloadModulePage (baseName, modules, device);

    if (page == nullptr)
        return nullptr;

    auto* display = dynamic_cast<XControlDisplay*> (page->XcreateControlDisplay (editor));

    if (display == nullptr)
        return nullptr;

    // Registered only once the page is complete: a page that failed to load or show leaves no entry.
    auto* container = page.release();
    xforgetOrphanPage (id);
    controlPanelContainers.set (id, container);
    controlPanelDevices.set (id, device);

    XComponentEditingAttributes* attributes = nullptr;
    const auto place = XtoPanelPosition (firstX, firstY);
    display->XaddPageChangeListener (this);
    auto* panel = new XControlPanel (this);
    childControlPanels.set (id, panel);
    addAndMakeVisible (panel);
    panel->XsetDisplay (display);

    // A small page (one channel of a gain, say) would leave its window title a few letters
    // before the zoom slider: the first size holds the title whole. A size the user or a saved
    // project gave is kept as it is.
    auto firstWidth = container->containerWidth + 4;

    if (auto* bar = panel->XgetTitleBar(); bar != nullptr && title.isNotEmpty())
        firstWidth = juce::jmax (firstWidth, bar->XgetWidthForTitle (title) + 4);

    if (module != nullptr && modules.size() == 1)
    {
        attributes = module->XcreateEditingAttributes();

        if (attributes != nullptr && attributes->editorWidth <= 0)
        {
            attributes->editorX = place.x;
            attributes->editorY = place.y;
            attributes->editorScale = 1.0;
            attributes->editorWidth = firstWidth;
            attributes->editorHeight = container->containerHeight + 27;
        }
    }

    if (attributes != nullptr)
    {
        panel->XsetSizeAndPosition (attributes->editorX, attributes->editorY, attributes->editorWidth, attributes->editorHeight);
        panel->XsetContentZoomScale ((float) attributes->XgetUsableScale());
        panel->XsetEditingAttributes (attributes);
    }
    else
    {
        panel->XsetSizeAndPosition (place.x, place.y, firstWidth, container->containerHeight + 17);
        panel->XsetContentZoomScale (1.0f);
    }

    panel->XaddPanelListener (this);
    panel->XsetPanelOperatingMode (XgetOperatingMode(), device != nullptr ? device->mappedDeviceID : XgetAssociatedDevice(),
                                   device != nullptr ? nullptr : XgetGenericParameterID());
    xrefreshChild (panel);
    return panel;
}

void XEditorPanel::xforgetOrphanPage (unsigned short id)
{
    // A page left from an earlier request whose panel was never built.
    if (childControlPanels.contains (id))
        return;

    if (auto* old = controlPanelContainers[id])
    {
        controlPanelContainers.remove (id);
        controlPanelDevices.remove (id);
        delete old;
    }
}

void XEditorPanel::xreExpand (XControlPanel* panel, XCompilableComponent* module, XBaseDevice* device)
{
    auto* display = panel->XgetDisplay();
    auto* page = display != nullptr ? dynamic_cast<XExpandableControlPanelContainer*> (display->XgetDataContainer()) : nullptr;

    if (page == nullptr || module == nullptr)
        return;

    auto modules = page->modules;
    juce::Array<XCompilableComponent*> sizing { module };

    if (! modules.isEmpty() && modules.getFirst() == module)
        sizing = modules;

    const auto a = xexpansionForModules (sizing, device);
    page->XexpandMultiChannelControlElements (a.inputs, a.outputs, a.bands, a.offset, &a.inputLabels, &a.outputLabels,
                                              a.physicalIn, a.physicalOut, modules);
    panel->XupdateMaximumPanelSize();

    if (auto* bar = panel->XgetTitleBar())
        panel->XsetContentZoomScale ((float) bar->XgetZoomScale());
}

void XEditorPanel::xeditModuleParameters (unsigned short id, XCompilableComponent* module, const juce::String& title,
                                          const juce::String& logText, XBaseDevice* device)
{
    if (module == nullptr)
    {
        xwarnModuleNotFound();
        XLogger::Xlog (XLogLevelError, logText);
        return;
    }

    if (auto* existing = childControlPanels[id]; existing != nullptr && controlPanelContainers.contains (id))
    {
        xreExpand (existing, module, device);
        xshowChild (existing, &title);
        return;
    }

    const auto view = XgetScrollWindow().getViewPosition();
    juce::Point<int> first { module->x - view.x + 30, module->y - view.y + 30 };

    if (device != nullptr)
    {
        first = { 10, 10 };

        if (auto* sizable = dynamic_cast<XSizableComponent*> (device))
            first = { sizable->x - view.x + 30, sizable->y - view.y + 30 };
    }

    juce::Array<XCompilableComponent*> modules { module };
    auto* panel = xbuildControlPanel (id, first.x, first.y, module->XgetModuleDefinitionName(), modules, device, title);

    if (panel == nullptr)
    {
        xwarnModuleNotFound();
        return;
    }

    xshowChild (panel, &title);
}

void XEditorPanel::XeditDSPParameterRequest (unsigned short id, XDSPModuleComponent* module)
{
    xeditModuleParameters (id, module, module != nullptr ? module->name : juce::String(),
                           "XEditorPanel::XeditDSPParameterRequest: Cannot edit DSP component.", nullptr);
}

void XEditorPanel::XeditAWDSPParameterRequest (unsigned short id, XAWDSPModuleComponent* module)
{
    xeditModuleParameters (id, module, module != nullptr ? module->name : juce::String(),
                           "XEditorPanel::XeditAWDSPParameterRequest: Cannot edit DSP component.", nullptr);
}

void XEditorPanel::XeditCTLParameterRequest (unsigned short id, XCTLModuleComponent* module)
{
    xeditModuleParameters (id, module, module != nullptr ? module->name : juce::String(),
                           "XEditorPanel::XeditCTLParameterRequest: Cannot edit CTL component.", nullptr);
}

void XEditorPanel::xeditSharedDevicePage (unsigned short id, XBaseDevice* device, const juce::String& title,
                                          const juce::String& baseName)
{
    if (auto* existing = childControlPanels[id]; existing != nullptr && controlPanelContainers.contains (id))
    {
        xshowChild (existing, &title);
        return;
    }

    const auto view = XgetScrollWindow().getViewPosition();
    juce::Point<int> first { 10, 10 };

    if (auto* sizable = dynamic_cast<XSizableComponent*> (device))
        first = { sizable->x - view.x + 30, sizable->y - view.y + 30 };

    juce::Array<XCompilableComponent*> noModules;
    auto* panel = xbuildControlPanel (id, first.x, first.y, baseName, noModules, device, title);

    if (panel == nullptr)
    {
        xwarnModuleNotFound();
        return;
    }

    xshowChild (panel, &title);
}

void XEditorPanel::XeditSimpleDSPDeviceParameterRequest (unsigned short id, XBaseDevice* device, juce::String& title,
                                                         XDSPModuleComponent* module)
{
    // A Marvessa processor of fixed design has no hardware module of ours: its parameters are
    // the device's own, on the page every such processor shares.
    if (module == nullptr && dynamic_cast<XMarvessaDSPDevice*> (device) != nullptr)
    {
        xeditSharedDevicePage (id, device, title, XMarvessaDSPDevice::C_simplePanelName);
        return;
    }

    // The hardware module of a device whose schematic names a mic/line-pre page (the wall I/O
    // boxes and the amplifier): its values are on that page, with the analogue inputs' channels
    // and the system's master controls.
    if (auto* schematic = xmicPreSchematicOf (device, module))
    {
        xeditDeviceMicPre (id, *device, *schematic, title);
        return;
    }

    xeditModuleParameters (id, module, title, "XEditorPanel::XeditSimpleDSPDeviceParameterRequest: Cannot edit DSP component.", device);
}

XSchematicContainer* XEditorPanel::xmicPreSchematicOf (XBaseDevice* device, XDSPModuleComponent* module)
{
    auto* schematic = device != nullptr ? dynamic_cast<XSchematicContainer*> (device->XgetChildren().getFirst()) : nullptr;

    if (schematic == nullptr || module == nullptr || schematic->hardwarePanelName.isEmpty()
        || module != schematic->hardwareModule.get() || schematic->systemModule == nullptr
        || schematic->XgetAnalogInputModule() == nullptr)
        return nullptr;

    return schematic;
}

void XEditorPanel::xeditDeviceMicPre (unsigned short id, XBaseDevice& device, XSchematicContainer& schematic, const juce::String& title)
{
    if (auto* existing = childControlPanels[id]; existing != nullptr && controlPanelContainers.contains (id))
    {
        xshowChild (existing, &title);
        return;
    }

    const auto view = XgetScrollWindow().getViewPosition();
    juce::Point<int> first { 10, 10 };

    if (auto* sizable = dynamic_cast<XSizableComponent*> (&device))
        first = { sizable->x - view.x + 30, sizable->y - view.y + 30 };

    juce::Array<XCompilableComponent*> modules { schematic.XgetAnalogInputModule(), schematic.systemModule.get(),
                                                 schematic.hardwareModule.get() };
    auto* panel = xbuildControlPanel (id, first.x, first.y, schematic.hardwarePanelName, modules, &device, title);

    if (panel == nullptr)
    {
        xwarnModuleNotFound();
        return;
    }

    xshowChild (panel, &title);
}

void XEditorPanel::XeditDSPMicPreParameterRequest (unsigned short id, juce::String& baseName, XDSPModuleComponent* m1,
                                                   XDSPModuleComponent* m2, XDSPModuleComponent* m3)
{
    if (m1 == nullptr || m2 == nullptr || m3 == nullptr)
    {
        xwarnModuleNotFound();
        XLogger::Xlog (XLogLevelError, "XEditorPanel::XeditDSPMicPreParameterRequest: Cannot edit DSP component.");
        return;
    }

    const juce::String title = dynamic_cast<XDSPPhysicalIOCardComponent*> (m1) != nullptr ? m1->name : juce::String ("Mic/Line Pre Control Panel");

    if (auto* existing = childControlPanels[id]; existing != nullptr && controlPanelContainers.contains (id))
    {
        if (m1->XgetDSPDeviceType() == 0)
        {
            xreExpand (existing, m1, nullptr);
            xshowChild (existing, &title);
            return;
        }

        XdeleteChildControlPanel (id);
    }

    const auto view = XgetScrollWindow().getViewPosition();
    juce::Array<XCompilableComponent*> modules { m1, m2, m3 };
    auto* panel = xbuildControlPanel (id, m1->x - view.x + 30, m1->y - view.y + 30, baseName, modules, nullptr, title);

    if (panel == nullptr)
    {
        xwarnModuleNotFound();
        return;
    }

    xshowChild (panel, &title);
}

void XEditorPanel::XeditSystemMIPsRequest (unsigned short id, XDSPModuleComponent* r1, XDSPModuleComponent* r2)
{
    const juce::String title ("Device Resource");

    if (auto* existing = childControlPanels[id]; existing != nullptr && controlPanelContainers.contains (id))
    {
        xshowChild (existing, &title);
        return;
    }

    if (r1 == nullptr)
    {
        XMessageBox::XshowWarningMessage ({});
        return;
    }

    const auto view = XgetScrollWindow().getViewPosition();
    juce::Array<XCompilableComponent*> modules { r1, r2 };
    auto* panel = xbuildControlPanel (id, 30 - view.x, 30 - view.y,
                                      r1->XgetDSPDeviceType() == 0 ? "DeviceResource" : "DevoziDeviceResource", modules, nullptr, title);

    if (panel == nullptr)
    {
        XMessageBox::XshowWarningMessage ({});
        return;
    }

    xshowChild (panel, &title);
}

bool XEditorPanel::XdeleteChildControlPanel (unsigned short id)
{
    auto* panel = childControlPanels[id];

    if (panel == nullptr || ! controlPanelContainers.contains (id) || ! controlPanelDevices.contains (id))
        return false;

    if (panel->getParentComponent() == this)
        removeChildComponent (panel);

    childControlPanels.remove (id);
    auto* page = controlPanelContainers[id];
    controlPanelContainers.remove (id);
    controlPanelDevices.remove (id);

    // The panel's display shows the page: the display goes first.
    delete panel;
    delete page;
    return true;
}

void XEditorPanel::XdestroyDSPCTLParameterEditorRequest (unsigned short id)
{
    XdeleteChildControlPanel (id);
}

void XEditorPanel::XcheckDSPCTLParameterEditorOpenedRequest (unsigned short id, bool& opened)
{
    auto* panel = childControlPanels[id];
    opened = panel != nullptr && controlPanelContainers.contains (id) && controlPanelDevices.contains (id)
          && isParentOf (panel) && panel->XisShownWithAncestors();
}

//==============================================================================
// Device control pages

void XEditorPanel::XeditDeviceControlContainerRequest (unsigned short id, XBaseDevice* device)
{
    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XEditorPanel::XeditDeviceControlContainerRequest: Cannot edit Device component.");
        return;
    }

    const juce::String title = dynamic_cast<XNamedComponent*> (device) != nullptr ? dynamic_cast<XNamedComponent*> (device)->name : juce::String();
    auto* panel = deviceControlPanels[id];

    if (panel == nullptr || ! deviceControlPanelDevices.contains (id))
    {
        if (editor == nullptr)
            return;

        juce::Array<XBaseObject*> pages;
        juce::StringArray names;
        auto* container = dynamic_cast<XBaseContainer*> (device);

        if (container == nullptr)
            return;

        container->XcreateObjectControlPanel (editor, pages, names);

        if (pages.isEmpty())
            return;

        juce::Point<int> first { 10, 10 };

        if (auto* sizable = dynamic_cast<XSizableComponent*> (device))
        {
            const auto view = XgetScrollWindow().getViewPosition();
            first = { sizable->x + 30 - view.x, sizable->y + 30 - view.y };
        }

        if (container->XgetEditingAttributes() == nullptr)
        {
            auto* firstPage = dynamic_cast<XControlDisplay*> (pages.getFirst());
            auto* firstContainer = firstPage != nullptr ? firstPage->XgetDataContainer() : nullptr;
            auto attributes = std::make_unique<XContainerEditingAttributes>();
            attributes->objectID = (QueltaObjectID) C_attributesObjectType;
            attributes->guiObjectID = (QueltaObjectID) C_noGUIObject;
            const auto place = XtoPanelPosition (first.x, first.y);
            attributes->editorX = place.x;
            attributes->editorY = place.y;
            attributes->editorWidth = (firstContainer != nullptr ? firstContainer->containerWidth : 400) + 4;
            attributes->editorHeight = (firstContainer != nullptr ? firstContainer->containerHeight : 400) + 27;
            attributes->editorScale = 1.0;
            container->XsetEditingAttributes (std::move (attributes));
        }

        XBaseTitleBarPanel::XsetPanelOperatingMode (XgetOperatingMode(), device->controlDeviceID, device->XgetGenericControlDeviceParameter());
        const auto projectID = device->XgetDeviceProjectPermID();

        panel = new XMultiPageControlPanel (this, pages, names);
        deviceControlPanels.set (id, panel);
        deviceControlPanelDevices.set (id, device);
        addAndMakeVisible (panel);

        auto* attributes = container->XgetEditingAttributes();
        panel->XsetSizeAndPosition (attributes->editorX, attributes->editorY, attributes->editorWidth, attributes->editorHeight);
        panel->XsetContentZoomScale ((float) attributes->XgetUsableScale());
        panel->XsetEditingAttributes (attributes);
        panel->XaddPanelListener (this);

        for (int p = 0; p < panel->XgetNumPages(); ++p)
            if (auto* pageDisplay = panel->XgetPageDisplay (p))
                for (auto* child : pageDisplay->XgetChildren())
                    if (auto* twin = dynamic_cast<XGUIComponent*> (child))
                        if (auto* control = dynamic_cast<XControlBaseComponent*> (twin->model))
                            control->XsetDSPParameterDeviceProjectID (projectID);

        panel->XsetPanelOperatingMode (XgetOperatingMode(), XgetAssociatedDevice(), XgetGenericParameterID());
        panel->XsynchronizePanel3rdPartyControlDataFromNetwork();
    }

    xshowChild (panel, &title);
}

bool XEditorPanel::XdeleteDeviceControlPanel (unsigned short id)
{
    auto* panel = deviceControlPanels[id];

    if (panel == nullptr || ! deviceControlPanelDevices.contains (id))
        return false;

    if (panel->getParentComponent() == this)
        removeChildComponent (panel);

    deviceControlPanels.remove (id);
    deviceControlPanelDevices.remove (id);
    delete panel;
    return true;
}

void XEditorPanel::XdestroyDeviceControlContainerRequest (unsigned short id, XBaseDevice*)
{
    XdeleteDeviceControlPanel (id);
}

void XEditorPanel::XeditComponentRemoveRequest (unsigned short id)
{
    const bool first = XdeleteChildEditorPanel (id);
    const bool second = XdeleteChildEditorPanel ((unsigned int) id + 0x10000u);

    if (first || second || XdeleteChildControlPanel (id) || XdeleteDeviceControlPanel (id))
        return;

    XLogger::Xlog (XLogLevelDebug, "XEditorPanel::XeditComponentRemoveRequest: component editing panel not found. ID:" + juce::String (id));
}

//==============================================================================
// Panel and page listeners

void XEditorPanel::XpanelCloseHandler (juce::Component* panel)
{
    if (auto* child = dynamic_cast<XBaseTitleBarPanel*> (panel))
    {
        child->XhidePanel();

        if (openChildCount > 0)
            --openChildCount;

        XrefreshTileButtons();

        // The closed editor's palette tree and rows must not outlive it: this panel's drawing
        // is what stays in front.
        xshowInSidePanels();
    }
}

XBaseEditor* XEditorPanel::XgetEditorInFront() const
{
    for (auto* child : XgetChildPanels())
        if (auto* childPanel = dynamic_cast<XEditorPanel*> (child); childPanel != nullptr && childPanel->XisSelected() && childPanel->isVisible())
            if (auto* front = childPanel->XgetEditorInFront())
                return front;

    return xeditorInFront();
}

void XEditorPanel::xshowInSidePanels()
{
    if (auto* front = xeditorInFront(); front != nullptr && XisShownWithAncestors())
        front->xupdatePropertyEditor (front->editing);
}

void XEditorPanel::XpanelSelectedRequestHandler (juce::Component* panel)
{
    xcallPanelListeners ([panel] (XPanelListener& l) { l.XpanelSelectedRequestHandler (panel); });
}

void XEditorPanel::XpanelPresetModifiedRequestHandler (unsigned short preset)
{
    xcallPanelListeners ([preset] (XPanelListener& l) { l.XpanelPresetModifiedRequestHandler (preset); });
}

void XEditorPanel::XpageChangeRequestHandler (const juce::String& pageName)
{
    if (pageName == "Quelta_MicPrePanel")
        if (auto* schematicEditor = dynamic_cast<XSchematicEditor*> (editor))
            schematicEditor->XeditMicPreParameters();
}
