#pragma once

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/text/XTextEditor.h"
#include "foundation/widgets/window/XScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XDocumentContainer;
class XProjectContainer;

/**
    The title-block texts of a project (company name and address, author, description, notes)
    and of one of its documents (name, number, date); each section shows only when its object is
    given. XacceptScreen writes only the texts that changed and marks their owners modified.
    Message thread only.
*/
class XZuvovazDocumentDataScreen : public juce::Component
{
public:
    XZuvovazDocumentDataScreen();
    ~XZuvovazDocumentDataScreen() override;

    /** Shows the sections of the given objects (either may be null) and loads their texts. */
    void XsetupScreen (XProjectContainer* project, XDocumentContainer* document);

    /** Writes the edited texts back; true when anything changed. */
    bool XacceptScreen();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The editors in the order company name, address, author, description, notes, document
        name, number, date. */
    XTextEditor& XgetEditor (int index) { return *editors[index]; }

private:
    XProjectContainer* project = nullptr;
    XDocumentContainer* document = nullptr;
    int projectTop = 10, documentTop = 295;
    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<XTextEditor> editors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazDocumentDataScreen)
};

/**
    "Project Information": the document data screen in a scrolling window over "Ok" (applies,
    ends with 1) and "Cancel" (ends with 0, changes nothing). One instance, created on first use
    and deleted at shutdown.
*/
class XZuvovazDocumentDataDialog : public XBaseDialog,
                                   public juce::Component,
                                   public juce::Button::Listener
{
public:
    static XZuvovazDocumentDataDialog* XgetInstance();
    static void XdeleteInstance();

    void XsetupDialog (XProjectContainer* project, XDocumentContainer* document);

    /** The objects of the last XsetupDialog (either may be null). */
    XProjectContainer* XgetProject() const noexcept     { return project; }
    XDocumentContainer* XgetDocument() const noexcept   { return document; }

    /** Lets go of the project and the document: an open dialog window ends as by "Cancel" and
        the screen forgets both, so nothing is written to objects that are about to go. */
    void XdetachObjects();

    juce::Component* XgetDialogComponent() override { return this; }
    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton okButton, cancelButton;

    static XZuvovazDocumentDataDialog* C_Singleton;
    static XZuvovazDocumentDataScreen* C_documentScreen;
    static XScrollWindow* C_documentScroll;

private:
    XZuvovazDocumentDataDialog();
    ~XZuvovazDocumentDataDialog() override;

    XProjectContainer* project = nullptr;
    XDocumentContainer* document = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazDocumentDataDialog)
};
