#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The window a dialog is shown in (XModalDialog::XdisplayModalDialog): the toolkit's dialog
    window with a native title bar, sized around content (not owned; it keeps its own size, so
    a dialog shown again opens as large as before), centred on the screen. Its close button and
    Escape end it with the content's close result. onDesktop false leaves it off the screen
    (for tests without a window manager). The caller owns the window.
*/
std::unique_ptr<juce::DialogWindow> XcreateDialogWindow (juce::Component* content, const juce::String& title,
                                                         bool resizable, bool escapeCloses, bool onDesktop = true);
