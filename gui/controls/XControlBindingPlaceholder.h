#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/identities/parameter/QueltaDSPType.h"

class XBaseObject;
class XControlBaseComponent;
class XDragAndDropData;
class XDSPParameterID;
class XProjectPreset;

/**
    What the panel placeholders that bind by drops (wall, mini and CAN controls) share: the
    "Clear Control" menu item, the has-data and no-data fill, what a drag carries, and whether
    dropped widgets are of one kind of parameter. Static only; message thread.
*/
class XControlBindingPlaceholder
{
public:
    /** Outside control mode: a separator, item 90 "Clear Control" (enabled only when the
        control has a bound parameter) and a separator. */
    static void XaddClearControlItem (juce::PopupMenu& menu, const XControlBaseComponent& control, bool controlMode);

    /** Item 90 chosen: clears the control's bound parameters and repaints its view. False for
        any other item, which the caller hands on. */
    static bool XperformClearControl (int id, XControlBaseComponent* control, juce::Component& view);

    /** Fills the area being repainted green when the control has a bound parameter, pink
        otherwise. */
    static void XfillBindingState (juce::Graphics& g, const XControlBaseComponent& control);

    /** The drop check of the mini and CAN placeholders for widgets dragged from a panel (kind
        7): every dragged control is bound (binding kind 1) to a parameter of the maker's own of
        the given DSP type, on the target's device when sameDevice is set, whose definition's
        mini control type is acceptedKind or 3 (dial or button), and of a similar module
        parameter type as the reference. An empty list passes; any other drag fails. */
    static bool XacceptsPanelControls (XControlBaseComponent& target, const XDragAndDropData* data,
                                       QueltaDSPType dspType, bool sameDevice, int acceptedKind);

    static constexpr int C_itemClearControl = 90;

    /** The control model of a dragged control widget, or null for anything else. */
    static XControlBaseComponent* XdraggedControl (XBaseObject* object);

    /** The widgets of a drag of kind 7 (widgets dragged from a panel), or null. */
    static const juce::Array<XBaseObject*>* XdraggedWidgets (const XDragAndDropData* data);

    /** The project preset of a drag of kind 14 from the palette, or null. */
    static XProjectPreset* XdraggedPreset (const XDragAndDropData* data);

    /** The parameter the dropped ones are compared with: the target's first one when it has
        one, otherwise the first dragged control's first one (null when there is none). */
    static XDSPParameterID* XreferenceParameter (XControlBaseComponent& target, const juce::Array<XBaseObject*>& dragged);

    /** Whether a dragged control's first parameter is of a similar module parameter type as
        the reference; a control without parameters, or no reference, is not compared. */
    static bool XisSimilarToReference (XControlBaseComponent& dragged, XDSPParameterID* reference);

private:
    XControlBindingPlaceholder() = delete;
};
