#pragma once

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/text/XTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    "Resize Control Page": one of the sizes a panel kind offers or, where the kind allows it, a
    custom width and height (200 to 3000 each). The opener fills the list and the stored size
    (XprepareDialog), shows the dialog and, after "Ok" (0), reads width and height; "Cancel" and
    closing the window end with 1 and set both to 0. One instance, created on first use.

    Message thread only.
*/
class XAsyncControlPageSizeDialog : public XBaseDialog,
                                    public juce::Component,
                                    public juce::Button::Listener,
                                    public juce::ComboBox::Listener,
                                    public juce::TextEditor::Listener
{
public:
    static XAsyncControlPageSizeDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    /** The ID of the custom entry of the list. */
    static constexpr int C_customSizeID = 10000;

    /** Prepares a showing for a page of currentWidth x currentHeight whose kind offers the
        named sizes (arrays not owned, one entry per name; they must outlive the showing) and
        perhaps a custom size. Sizes the dialog 350 x 180. */
    void XprepareDialog (int currentWidth, int currentHeight, const juce::StringArray& presetNames,
                         const int* presetWidths, const int* presetHeights, bool customAllowed);

    juce::Label prompt, widthCaption, heightCaption;
    juce::ComboBox presetBox;
    XTextEditor widthField, heightField;
    juce::TextButton okButton, cancelButton;

    int presetCount = 0;
    const int* presetWidths = nullptr;
    const int* presetHeights = nullptr;

    /** The chosen size (0 x 0 after "Cancel"). */
    int width = 0, height = 0;

    juce::Component* XgetDialogComponent() override { return this; }
    int XgetCloseResult() const override { return 1; }

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    XAsyncControlPageSizeDialog();
    friend struct std::default_delete<XAsyncControlPageSizeDialog>;
    ~XAsyncControlPageSizeDialog() override = default;

    void xshowSize();
    void xenableFields (bool enabled);
    void xcommit (juce::TextEditor& field);

    static std::unique_ptr<XAsyncControlPageSizeDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAsyncControlPageSizeDialog)
};
