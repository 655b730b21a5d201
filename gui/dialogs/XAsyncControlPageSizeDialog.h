#pragma once

#include "foundation/widgets/text/XTextEditor.h"
#include "gui/dialogs/XAsyncPageDialog.h"

/**
    "Resize Control Page": one of the sizes a panel kind offers or, where the kind allows it, a
    custom width and height (200 to 3000 each). The opener fills the list and the stored size
    (XprepareDialog), shows the dialog and, after "Ok" (0), reads width and height; "Cancel" and
    closing the window end with 1, "Cancel" setting both to 0.

    Message thread only.
*/
class XAsyncControlPageSizeDialog : public XAsyncPageDialog,
                                    public XAsyncPageDialog::XInstance<XAsyncControlPageSizeDialog>
{
public:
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

    int presetCount = 0;
    const int* presetWidths = nullptr;
    const int* presetHeights = nullptr;

    /** The chosen size (0 x 0 after "Cancel"). */
    int width = 0, height = 0;

    void comboBoxChanged (juce::ComboBox*) override;
    void resized() override;

private:
    XAsyncControlPageSizeDialog();
    friend struct XAsyncPageDialog::XInstance<XAsyncControlPageSizeDialog>;
    friend struct std::default_delete<XAsyncControlPageSizeDialog>;
    ~XAsyncControlPageSizeDialog() override = default;

    void xcommitField (juce::TextEditor&) override;
    void xrevertField (juce::TextEditor&) override  { xshowSize(); }
    void xcancelled() override                      { width = 0; height = 0; }
    void xshowSize();
    void xenableFields (bool enabled);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAsyncControlPageSizeDialog)
};
