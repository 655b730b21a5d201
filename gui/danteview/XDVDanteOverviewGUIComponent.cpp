#include "gui/danteview/XDVDanteOverviewGUIComponent.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "gui/networkview/XDeviceSetupOpener.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"

#include <algorithm>

namespace
{
    constexpr XLabelTextID C_setupLabel = 185, C_linkLabel = 171, C_ipLabel = 22, C_clockLabel = 350,
                           C_primaryLabel = 348, C_secondaryLabel = 349, C_preferredMasterLabel = 361;
}

XDVDanteOverviewGUIComponent::XDVDanteOverviewGUIComponent (XComponent* modelToShow)
    : XDanteConnectionDetailDeviceGUIComponent (modelToShow)
{
    inputSide = 0;
    outputSide = 0;

    // The tile shows no points: every press and drag is the tile's own.
    setInterceptsMouseClicks (true, false);

    if (auto* detail = xgetDetailDevice())
        detail->XaddDetailListener (this);
}

XDVDanteOverviewGUIComponent::~XDVDanteOverviewGUIComponent()
{
    if (auto* detail = xgetDetailDevice())
        detail->XremoveDetailListener (this);
}

XDanteConnectionDetailDevice* XDVDanteOverviewGUIComponent::xgetDetailDevice() const
{
    return dynamic_cast<XDanteConnectionDetailDevice*> (model);
}

XPhysicalDevice* XDVDanteOverviewGUIComponent::XgetPhysicalDevice() const
{
    auto* detail = xgetDetailDevice();
    return detail != nullptr ? detail->mappedPhysicalDevice : nullptr;
}

void XDVDanteOverviewGUIComponent::XobjectInitialize()
{
    XDanteConnectionDetailDeviceGUIComponent::XobjectInitialize();
    mappingIndication = false;
    positionBound = false;
    sizeBound = false;
    baseColour = XGUIConstant::C_danteOverviewDeviceColour;
    setInterceptsMouseClicks (true, false);
}

bool XDVDanteOverviewGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu != nullptr)
        menu->addItem (C_setupItemID, XLabelText::XgetText (C_setupLabel), true);

    return true;
}

void XDVDanteOverviewGUIComponent::XperformPopupAction (int id)
{
    if (id != C_setupItemID || xgetDetailDevice() == nullptr)
        return;

    XDeviceSetupOpener::XopenDanteSetup (xgetDetailDevice(), "XDVDanteOverviewGUIComponent");
}

//==============================================================================
int XDVDanteOverviewGUIComponent::XgetColumnWidth (int width, int interfaces) noexcept
{
    return interfaces >= 2 ? (width - 71) / interfaces : width - 71;
}

juce::String XDVDanteOverviewGUIComponent::XgetClockSummary (const XPhysicalDevice* device, juce::Colour& lamp)
{
    lamp = juce::Colours::yellow;

    if (device == nullptr)
        return {};

    const int interfaces = juce::jlimit (0, 2, device->XgetDanteNumOfInterface());

    for (int i = 0; i < interfaces; ++i)
    {
        if (device->XgetDanteDeviceClockState (i) == 6)
        {
            lamp = juce::Colours::lime;
            return "SYNC";
        }
    }

    if (device->XgetDanteDeviceClockServoState() == 3)
        lamp = juce::Colours::lime;

    return device->XgetDanteDeviceClockServoStateName();
}

void XDVDanteOverviewGUIComponent::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    paintCursor = 0;

    const bool transparent = baseColour == juce::Colours::transparentBlack || baseColour == juce::Colours::transparentWhite;
    g.setColour (transparent ? juce::Colours::transparentBlack : baseColour);

    if (gradient && ! transparent)
        g.setGradientFill (juce::ColourGradient (baseColour.brighter (0.4f), (float) w / 2.0f, (float) h / 2.0f,
                                                 baseColour.darker (0.4f), 0.0f, 0.0f, true));

    auto* detail = xgetDetailDevice();

    if (detail == nullptr)
    {
        g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 5.0f);
        return;
    }

    auto* physical = XgetPhysicalDevice();
    const int n = physical != nullptr ? juce::jmax (0, physical->XgetDanteNumOfInterface()) : 0;
    const int cw = XgetColumnWidth (w, n);

    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 5.0f);

    if (! borderColour.isTransparent())
    {
        g.setColour (borderColour);
        g.drawRoundedRectangle (1.0f, 1.0f, (float) w - 1.0f, (float) h - 1.0f, 5.0f, 1.0f);
    }

    int c = paintCursor + 2;
    g.setColour (XGUIConstant::C_danteOverviewNameBackgroundColour);
    g.fillRoundedRectangle (3.0f, (float) c, (float) w - 6.0f, 30.0f, 5.0f);
    g.setColour (juce::Colours::grey);
    g.drawRoundedRectangle (3.0f, (float) c, (float) w - 6.0f, 30.0f, 5.0f, 1.0f);
    g.setColour (XGUIConstant::C_danteNameTextColour);
    g.setFont (XLookAndFeel::C_fontSizeMedium);
    g.drawFittedText (detail->name, 3, c + 2, w - 6, 30, juce::Justification::centredTop, 2);

    c += 32;
    g.setColour (juce::Colours::lightgrey);
    g.setFont (XLookAndFeel::C_fontSizeLarge);
    g.drawText (XLabelText::XgetText (C_linkLabel), 3, c + 15, 60, 15, juce::Justification::centredRight);
    g.drawText (XLabelText::XgetText (C_ipLabel), 3, c + 30, 60, 15, juce::Justification::centredRight);
    g.drawText (XLabelText::XgetText (C_clockLabel), 3, c + 45, 60, 15, juce::Justification::centredRight);

    for (int i = 0; i < n && physical != nullptr; ++i)
    {
        const int x = 68 + i * cw;
        const bool known = i <= 1;
        const auto* ip = i == 0 ? physical->XgetDanteDeviceIp (0) : (known ? detail->XgetDanteDeviceIp (i) : nullptr);
        const int speed = known ? physical->XgetDanteInterfaceSpeed (i) : 0;
        const bool up = known && physical->XgetDanteInterfaceOnline (i);

        g.setColour (juce::Colours::grey);
        g.drawText (XLabelText::XgetText (i == 0 ? C_primaryLabel : C_secondaryLabel), x, c - 2, cw, 15,
                    juce::Justification::centredLeft);

        g.setColour (juce::Colours::white);
        const auto& picture = up ? XGUIConstant::C_interfaceOnImageData : XGUIConstant::C_interfaceOffImageData;

        if (picture.isValid())
            g.drawImageAt (picture, x, c + 15);

        if (up)
            g.drawText (juce::String (speed) + "Mbps", x + 30, c + 15, cw, 15, juce::Justification::centredLeft);

        g.drawText (ip != nullptr ? XUtility::XconvertIpAddressToString (ip) : juce::String(), x, c + 30, cw, 15,
                    juce::Justification::centredLeft, true);
        g.drawText (known ? physical->XgetDanteDeviceClockStateName (i) : juce::String(), x, c + 45, cw, 15,
                    juce::Justification::centredLeft, true);
    }

    const int m = c + 60;
    juce::Colour lamp;
    const auto clockText = XgetClockSummary (physical, lamp);
    g.setColour (juce::Colours::white);
    g.drawText (clockText, 83, m, 55, 15, juce::Justification::centredLeft);

    if (physical != nullptr && physical->XgetDanteDeviceClockPreferredMaster())
    {
        if (XGUIConstant::C_readyIconImageData.isValid())
            g.drawImageAt (XGUIConstant::C_readyIconImageData, 138, m);

        g.drawText (XLabelText::XgetText (C_preferredMasterLabel), XGUIConstant::C_readyIconImageWidth + 143, m, 100, 15,
                    juce::Justification::centredLeft);
    }

    g.setColour (lamp);
    g.fillRoundedRectangle (68.0f, (float) c + 62.0f, 12.0f, 12.0f, 5.0f);

    if (selected)
    {
        g.setColour (juce::Colours::red);
        g.drawRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 5.0f, 4.0f);
    }

    if (XGUIConstant::C_danteOverviewIOPath != nullptr && ! XGUIConstant::C_danteOverviewIOPath->isEmpty()
        && ! g.getClipBounds().isEmpty())
    {
        g.setColour (XGUIConstant::C_danteOverviewIOColour);
        g.fillPath (*XGUIConstant::C_danteOverviewIOPath);
    }

    g.setColour (juce::Colours::red);

    if (dropAbove)
        g.fillRoundedRectangle (2.0f, 2.0f, (float) w - 4.0f, 10.0f, 5.0f);
    else if (dropBelow)
        g.fillRoundedRectangle (2.0f, (float) h - 12.0f, (float) w - 4.0f, 10.0f, 5.0f);

    paintCursor = m;
}

//==============================================================================
void XDVDanteOverviewGUIComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    if (isDragAndDropActive())
        return;

    // The toolkit looks for drop targets only inside the container that runs the drag, so the
    // display (an ancestor that is a drag container) runs it and the other tiles are found;
    // without one the tile runs it with its image on the desktop.
    const juce::var description (new XDragAndDropData (XDragAndDropTypeDanteOverview, this));

    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
    {
        if (! container->isDragAndDropActive())
            container->startDragging (description, this, juce::ScaledImage(), false);
    }
    else
    {
        startDragging (description, this, juce::ScaledImage(), true);
    }
}

bool XDVDanteOverviewGUIComponent::isInterestedInDragSource (const SourceDetails& details)
{
    auto* data = XDragAndDropData::XfromDescription (details.description);

    if (data == nullptr || data->type != XDragAndDropTypeDanteOverview || data->payload == nullptr || data->payload == this)
        return false;

    dropAbove = details.localPosition.y < getHeight() / 2;
    dropBelow = ! dropAbove;
    repaint();
    return true;
}

void XDVDanteOverviewGUIComponent::itemDragExit (const SourceDetails&)
{
    dropAbove = dropBelow = false;
    repaint();
}

int XDVDanteOverviewGUIComponent::XreorderTiles (const juce::Array<XBaseObject*>& children, XBaseObject* dragged, int target)
{
    auto setOrder = [] (XBaseObject* object, int order)
    {
        object->displayOrder = order;

        if (auto* view = dynamic_cast<XGUIComponent*> (object))
            if (view->model != nullptr)
                view->model->displayOrder = order;
    };

    for (auto* child : children)
        if (child != dragged && child->displayOrder >= target)
            setOrder (child, child->displayOrder + 1);

    if (children.contains (dragged))
        setOrder (dragged, target);

    // Renumber 0 .. N - 1 in the order they now have (a stable sort keeps equal orders as found).
    juce::Array<XBaseObject*> sorted (children);
    std::stable_sort (sorted.begin(), sorted.end(),
                      [] (const XBaseObject* a, const XBaseObject* b) { return a->displayOrder < b->displayOrder; });

    for (int i = 0; i < sorted.size(); ++i)
        setOrder (sorted.getUnchecked (i), i);

    return sorted.size() - 1;
}

void XDVDanteOverviewGUIComponent::itemDropped (const SourceDetails& details)
{
    dropAbove = dropBelow = false;
    auto* data = XDragAndDropData::XfromDescription (details.description);
    auto* container = dynamic_cast<XBaseContainer*> (getParentComponent());

    if (data == nullptr || data->type != XDragAndDropTypeDanteOverview || data->payload == nullptr || container == nullptr)
    {
        repaint();
        return;
    }

    auto* dragged = static_cast<XDVDanteOverviewGUIComponent*> (data->payload);
    const int target = displayOrder + (details.localPosition.y >= getHeight() / 2 ? 1 : 0);

    // Only the overview tiles take part in their order.
    juce::Array<XBaseObject*> tiles;

    for (auto* child : container->XgetChildren())
        if (dynamic_cast<XDVDanteOverviewGUIComponent*> (child) != nullptr)
            tiles.add (child);

    XreorderTiles (tiles, dragged, target);
    XLogger::Xlog (XLogLevelInfo, "XDVDanteOverviewGUIComponent: tile \"" + (dragged->xgetDetailDevice() != nullptr ? dragged->xgetDetailDevice()->name : juce::String())
                                      + "\" moved to place " + juce::String (dragged->displayOrder + 1));
    repaint();
    XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentParentContainerRepaintRequestHandler(); });
}
