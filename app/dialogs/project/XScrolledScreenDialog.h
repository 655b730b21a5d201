#pragma once

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/window/XScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    A dialog that is one screen in a scrolling window over "Ok". The screen takes the dialog's
    width less its margins but never less than its least width, so a narrow dialog scrolls
    rather than squeezing the screen. "Ok" ends the dialog with 1.

    The project's list dialogs (bill of material, drawing export, 3rd-party control names,
    preset details) derive from it and keep their own singleton. Message thread only.

    @see XZuvovazBOMDialog, XZuvovazProjectPrintDialog, XZuvovaz3rdPartyControlManagerDialog,
         XZuvovazPresetDetailDialog
*/
class XScrolledScreenDialog : public XBaseDialog,
                              public juce::Component,
                              private juce::Button::Listener
{
public:
    ~XScrolledScreenDialog() override;

    juce::Component* XgetDialogComponent() override { return this; }
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton okButton;

protected:
    /** Shows screen (owned from here on), never narrower than minScreenWidth, in a dialog of
        width x height. */
    XScrolledScreenDialog (std::unique_ptr<juce::Component> screen, int minScreenWidth, int width, int height);

    /** The screen shown, as the type the derived dialog made it. */
    template <typename ScreenType>
    ScreenType* xgetScreen() const noexcept { return dynamic_cast<ScreenType*> (screen.get()); }

    /** Called on "Ok" before the dialog ends: the place for a derived dialog's own ending. */
    virtual void xokPressed() {}

private:
    void buttonClicked (juce::Button*) override;

    std::unique_ptr<juce::Component> screen;
    XScrollWindow scroll;
    const int minScreenWidth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XScrolledScreenDialog)
};
