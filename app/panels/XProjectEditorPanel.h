#pragma once

#include "app/panels/XEditorPanel.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainerListener.h"

class XProjectEditor;

/**
    The top-level panel of the open project: the project title bar (save, online button, preset
    choice) over the project editor. It keeps the project at least as large as the panel, shows
    the save button when the project changes, applies the chosen project preset to the design
    and follows the preset list and the 3rd-party configurations for the highlights.

    Its tile buttons arrange two to four open child panels side by side or in a grid. Going
    online and the device-ready watch are not part of this build: the online button logs that
    it is not available.

    Message thread only.

    @see XEditorPanel, XProjectEditor
*/
class XProjectEditorPanel : public XEditorPanel,
                            public XProjectPresetContainerListener,
                            public XProject3rdPartyConfigListener
{
public:
    /** Always a top-level panel with the project title bar; both arguments are ignored. */
    XProjectEditorPanel (XBaseTitleBarPanel* parent = nullptr, QueltaTitleBarTypes type = QueltaTitleBarTypesProject);
    ~XProjectEditorPanel() override;

    void XtitleButtonActionHandler (int buttonID) override;
    void XtitleComboBoxActionHandler (int itemID) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void XsetEditor (XBaseEditor* editor) override;

    void XpresetModified (XBaseObject* object) override;
    void X3rdPartyConfigModified() override;

    /** The hosted project editor, or null. */
    XProjectEditor* XgetProjectEditor() const;

    /** The project the hosted editor shows, or null. */
    XProjectContainer* XgetProject() const;

    /** Always false: going online is not part of this build. */
    bool XisOnline() const noexcept     { return online; }

private:
    void xfillPresetItems();
    void xstopListening();

    bool online = false;
    XProjectContainer* listenedProject = nullptr;
    XProjectPresetContainer* listenedPresets = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectEditorPanel)
};
