#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XGUISizableComponent;

/** The role of a full-size overlay on a control widget or drawing item. */
enum QueltaControlThumbType : int
{
    QueltaControlThumbCover = 0,        ///< veils a widget whose device values are not usable; swallows the mouse
    QueltaControlThumbSelection = 1,    ///< marks a selected widget; passes the mouse to the owner
    QueltaControlThumbEdit = 2          ///< takes all edit-mode input and accepts dropped widgets
};

/**
    A translucent overlay laid over the whole of a control widget or drawing item. The cover
    swallows every mouse event, so a widget whose values are unusable cannot be operated; the
    selection and edit thumbs hand presses, drags, releases and double-clicks to the owner's
    XperformControlThumbAction. Only the edit thumb of a control widget takes part in drag and
    drop: it turns green while a drag its owner accepts hovers over it.

    The owner creates, sizes, stacks and deletes it. Message thread only.

    @see XGUIControlComponent
*/
class XControlSelectThumb : public juce::Component,
                            public juce::DragAndDropTarget
{
public:
    XControlSelectThumb (QueltaControlThumbType kind, XGUISizableComponent* owner);
    ~XControlSelectThumb() override;

    /** Stores the size and makes the overlay cover (0, 0, width, height). */
    void XsetThumbSize (int newWidth, int newHeight);

    /** The thumb of this kind in an owner's slot, created for that owner on first use. */
    static XControlSelectThumb& XensureThumb (std::unique_ptr<XControlSelectThumb>& slot, QueltaControlThumbType kind,
                                              XGUISizableComponent* owner);
    /** Sizes the thumb to its owner, makes it the owner's child if it is not and brings it to
        the front. */
    void XshowOverOwner();
    /** Takes a thumb (null does nothing) out of its owner. */
    static void XhideFromOwner (XControlSelectThumb* thumb);
    /** XshowOverOwner on the slot's thumb (made on first use) when shown, else XhideFromOwner. */
    static void XsetShownOverOwner (std::unique_ptr<XControlSelectThumb>& slot, QueltaControlThumbType kind,
                                    XGUISizableComponent* owner, bool shown);
    /** True when the thumb (null: false) is a child of its owner. */
    static bool XisShownOverOwner (const XControlSelectThumb* thumb) noexcept;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    bool hitTest (int, int) override   { return true; }
    void paint (juce::Graphics& g) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;

    QueltaControlThumbType XgetKind() const noexcept   { return kind; }
    bool XisDropHovering() const noexcept              { return dropHover; }

    /** The fill of each kind. */
    juce::Colour XgetFillColour() const;

private:
    void xpass (int action, const juce::MouseEvent& event);
    void xsetHover (bool on);

    const QueltaControlThumbType kind;
    XGUISizableComponent* const owner;
    int thumbWidth = 0, thumbHeight = 0;
    bool dropHover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlSelectThumb)
};
