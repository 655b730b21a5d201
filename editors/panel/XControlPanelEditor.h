#pragma once

#include "editors/base/XBaseEditor.h"

class XControlBaseComponent;
class XGUIControlComponent;

/**
    The design editor of a control panel (PC, touch, Devozi control device, web page, generic
    and Lua driver panels). On top of the base editor it decides which controls a panel takes
    (panels whose owner lacks Devozi control support refuse Devozi-only controls, 3rd-party and
    generic components and Devozi-bound controls), creates the objects of palette drops, preset
    buttons and controls dragged over from other panels, shows the panel's background image or
    colour and the hint of an empty panel, switches every control between design mode (value 0)
    and live values, and subscribes the Devozi meters while the panel is shown online.

    Message thread only.

    @see XBaseEditor, XControlPanelContainer, XControlDisplay
*/
class XControlPanelEditor : public XBaseEditor
{
public:
    explicit XControlPanelEditor (XBaseContainer* container);
    ~XControlPanelEditor() override;

    void XaddChild (XBaseObject* guiObject) override;
    void XremoveChild (XBaseObject* guiObject) override;
    using XBaseEditor::XaddChild;
    using XBaseEditor::XremoveChild;

    /** Stores the mode and passes it to every twin; offline controls show 0, online ones are
        mapped to their proxies again. */
    void XsetGUIContainerMode (QueltaGUIOperatingMode mode) override;

    /** Reloads the background image (from the panel) and the colour. */
    void XcontainerBackgroundChangedHandler (juce::String& colourName, juce::String& imageName) override;

    void paint (juce::Graphics& g) override;

    /** Design mode when editing, live values otherwise. */
    void XsetEditingState (bool editingState) override;

    /** The panel checks, the pull-back into the panel, the add; true when added. */
    bool XdropOrPasteComponentToContainer (XSizableComponent* component) override;

    /** Drag types 6, 7, 11, 12, 13 and 14 while editing with drops allowed. */
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails&) override {}

    /** Creates what a drag of that type describes at position (editor coordinates). What
        itemDropped does. */
    void XdropPayload (int dragType, void* payload, juce::Point<int> position);

    /** Subscribes or unsubscribes the Devozi meters of the online controls when visible and
        online changed as a pair. */
    void XcheckEditorDevoziSubscriptionState (bool visible, bool online);

    bool XisDevoziSubscribed() const noexcept           { return devoziSubscribed; }
    const juce::Image& XgetBackgroundImage() const noexcept { return backgroundImage; }
    int backgroundImageWidth = 0;
    int backgroundImageHeight = 0;

    static constexpr int C_presetButtonObjectType = 112012;
    static constexpr int C_hintLiteral = 349;

private:
    bool xlacksDevoziSupport() const;
    void xrefuseDefinition (const juce::String& name);
    void xcreateAndPlace (int objectType, juce::Point<int> at, const std::function<void (XBaseObject&)>& prepare);
    void xdropCanvasObjects (const juce::Array<XBaseObject*>& dragged, juce::Point<int> at);
    void xfinishDrop();

    juce::Image backgroundImage;
    bool devoziSubscribed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XControlPanelEditor)
};

/** The editor of a wall panel: a plain base editor (no palette drops, pastes without checks). */
class MurvelControlPanelEditor : public XBaseEditor
{
public:
    explicit MurvelControlPanelEditor (XBaseContainer* container) : XBaseEditor (container) {}
    ~MurvelControlPanelEditor() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MurvelControlPanelEditor)
};

/** The editor of the mini and CAN panels: a plain base editor. */
class XMiniControlPanelEditor : public XBaseEditor
{
public:
    explicit XMiniControlPanelEditor (XBaseContainer* container) : XBaseEditor (container) {}
    ~XMiniControlPanelEditor() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMiniControlPanelEditor)
};
