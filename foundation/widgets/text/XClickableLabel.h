#pragma once

#include "foundation/widgets/text/XClickableLabelListener.h"

/**
    A label that reports mouse presses and releases to its click listeners (the last added
    first) instead of starting to edit itself; an owner that wants editing starts it.

    Message thread only.
*/
class XClickableLabel : public juce::Label
{
public:
    XClickableLabel();
    ~XClickableLabel() override;

    /** Appends a listener; null and one already present are ignored. */
    void XaddClickListener (XClickableLabelListener* listener);
    void XremoveClickListener (XClickableLabelListener* listener);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** When set, the editor is multi-line and Return starts a new line. */
    bool multiLineEditing = false;

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    juce::ListenerList<XClickableLabelListener> clickListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XClickableLabel)
};
