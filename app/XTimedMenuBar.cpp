#include "app/XTimedMenuBar.h"

#include "foundation/XLogger.h"

XTimedMenuBar::XPaintMarker::XPaintMarker (XTimedMenuBar& bar)
    : owner (bar)
{
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
    setAccessible (false);
    setOpaque (false);
}

void XTimedMenuBar::XPaintMarker::paint (juce::Graphics&)
{
    owner.xmenuPainted();
}

//==============================================================================
XTimedMenuBar::XTimedMenuBar (juce::MenuBarModel* model)
    : juce::MenuBarComponent (model)
{
}

XTimedMenuBar::~XTimedMenuBar()
{
    if (auto* window = marker.getParentComponent())
        window->removeChildComponent (&marker);
}

void XTimedMenuBar::mouseDown (const juce::MouseEvent& event)
{
    const auto reached = juce::Time::getMillisecondCounterHiRes();
    const auto nowMs = juce::Time::currentTimeMillis();
    const auto position = event.getEventRelativeTo (this).getPosition();
    juce::String title;

    // The titles are the bar's children other than the console's button and label, in menu
    // order; their component names are empty, so the model names them.
    if (auto* model = getModel())
    {
        const auto names = model->getMenuBarNames();
        int index = 0;

        for (auto* child : getChildren())
        {
            if (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::Label*> (child) != nullptr)
                continue;

            if (child->getBounds().contains (position) && index < names.size())
                title = names[index];

            ++index;
        }
    }

    // Only a click that opened a menu is timed. A menu's window is the newest component on the
    // desktop, named "menu".
    const auto newestMenu = []() -> juce::Component*
    {
        auto& desktop = juce::Desktop::getInstance();
        auto* newest = desktop.getNumComponents() > 0 ? desktop.getComponent (desktop.getNumComponents() - 1) : nullptr;
        return newest != nullptr && newest->getName() == "menu" ? newest : nullptr;
    };

    auto* before = newestMenu();
    juce::MenuBarComponent::mouseDown (event);
    auto* window = newestMenu();

    if (window == nullptr || window == before)
        return;

    if (auto* previous = marker.getParentComponent())
        previous->removeChildComponent (&marker);

    clickReachedMs = reached;
    clickWaitedMs = (double) juce::jmax ((juce::int64) 0, nowMs - event.eventTime.toMilliseconds());
    openedMenu = title;
    marker.setBounds (0, 0, 1, 1);
    window->addAndMakeVisible (marker);
}

void XTimedMenuBar::xmenuPainted()
{
    if (clickReachedMs < 0.0)
        return;

    const auto took = juce::Time::getMillisecondCounterHiRes() - clickReachedMs;
    clickReachedMs = -1.0;
    XLogger::Xlog (XLogLevelInfo, "XTimedMenuBar: menu \"" + openedMenu + "\" painted " + juce::String (took, 1)
                                      + " ms after its click reached the bar (the click waited "
                                      + juce::String (clickWaitedMs, 0) + " ms for the message loop)");
}
