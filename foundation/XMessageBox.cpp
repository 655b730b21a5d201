#include "foundation/XMessageBox.h"
#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"

namespace
{
    /** Support reads the log to learn what a user was told; the line holds the box's title and
        text on one line, never what the user typed. */
    void xlogShown (const juce::String& title, const juce::String& message)
    {
        XLogger::Xlog (XLogLevelInfo, "XMessageBox: shown " + title.quoted() + ": "
                                          + message.replace ("\r", " ").replace ("\n", " "));
    }

    /** The toolkit's modal OK/Cancel alert window, with no associated component and no
        callback, so the call returns when the user answered. */
    class XAlertWindowPresenter final : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                  const juce::String& message, const juce::String& button1Text,
                                  const juce::String& button2Text) override
        {
            auto* manager = juce::MessageManager::getInstanceWithoutCreating();

            if (manager == nullptr || ! manager->isThisTheMessageThread())
            {
                XLogger::Xlog (XLogLevelError, "XMessageBox: alert box requested off the message thread: " + message);
                return false;
            }

            xlogShown (title, message);

           #if JUCE_MODAL_LOOPS_PERMITTED
            return juce::AlertWindow::showOkCancelBox (icon, title, message, button1Text, button2Text,
                                                       nullptr, nullptr);
           #else
            juce::AlertWindow::showOkCancelBox (icon, title, message, button1Text, button2Text, nullptr, nullptr);
            return false;
           #endif
        }
    };

    bool xonMessageThread (const juce::String& what)
    {
        auto* manager = juce::MessageManager::getInstanceWithoutCreating();

        if (manager != nullptr && manager->isThisTheMessageThread())
            return true;

        XLogger::Xlog (XLogLevelError, "XMessageBox: " + what + " requested off the message thread");
        return false;
    }

    class XDefaultPresenter final : public XMessageBoxPresenter
    {
    public:
        bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                  const juce::String& message, const juce::String& button1Text,
                                  const juce::String& button2Text) override
        {
            return alerts.XpresentOkCancelBox (icon, title, message, button1Text, button2Text);
        }

        void XpresentInfoBox (const juce::String& title, const juce::String& message, const juce::String& buttonText) override
        {
            if (! xonMessageThread ("notice"))
                return;

            xlogShown (title, message);
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, title, message, buttonText, nullptr);
        }

        int XpresentYesNoCancelBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                    const juce::String& button1Text, const juce::String& button2Text,
                                    const juce::String& button3Text) override
        {
            if (! xonMessageThread ("three-button box"))
                return 0;

            xlogShown (title, message);

           #if JUCE_MODAL_LOOPS_PERMITTED
            return juce::AlertWindow::showYesNoCancelBox (icon, title, message, button1Text, button2Text, button3Text,
                                                          nullptr, nullptr);
           #else
            return 0;
           #endif
        }

        bool XpresentTextInput (const juce::String& title, const juce::String& message, juce::String& value,
                                bool password, const juce::String& button1Text, const juce::String& button2Text) override
        {
            if (! xonMessageThread ("text prompt"))
                return false;

            xlogShown (title, message);

           #if JUCE_MODAL_LOOPS_PERMITTED
            juce::AlertWindow window (title, message, juce::MessageBoxIconType::QuestionIcon);
            window.addTextEditor ("UserInput", value, {}, password);
            window.addButton (button1Text, 1, juce::KeyPress (juce::KeyPress::returnKey));
            window.addButton (button2Text, 0, juce::KeyPress (juce::KeyPress::escapeKey));

            if (window.runModalLoop() == 0)
                return false;

            auto* field = window.getTextEditor ("UserInput");
            value = field != nullptr ? field->getText() : juce::String();
            return true;
           #else
            return false;
           #endif
        }

        XAlertWindowPresenter alerts;
    };

    XDefaultPresenter C_defaultPresenter;
    XMessageBoxPresenter* C_presenter = nullptr;
}

bool XMessageBox::XshowWarningMessage (const juce::String& message)
{
    return XgetPresenter().XpresentOkCancelBox (juce::MessageBoxIconType::WarningIcon,
                                                XLabelText::XgetText (C_warningTitleLabel), message,
                                                XLabelText::XgetText (C_okLabel),
                                                XLabelText::XgetText (C_cancelLabel));
}

bool XMessageBox::XshowYesNoMessage (const juce::String& message)
{
    return XgetPresenter().XpresentOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                                XLabelText::XgetText (C_questionTitleLabel), message,
                                                XLabelText::XgetText (C_yesLabel),
                                                XLabelText::XgetText (C_noLabel));
}

void XMessageBoxPresenter::XpresentInfoBox (const juce::String& title, const juce::String& message, const juce::String& buttonText)
{
    C_defaultPresenter.XpresentInfoBox (title, message, buttonText);
}

int XMessageBoxPresenter::XpresentYesNoCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                                  const juce::String& message, const juce::String& button1Text,
                                                  const juce::String& button2Text, const juce::String& button3Text)
{
    return C_defaultPresenter.XpresentYesNoCancelBox (icon, title, message, button1Text, button2Text, button3Text);
}

bool XMessageBoxPresenter::XpresentTextInput (const juce::String&, const juce::String&, juce::String&, bool,
                                              const juce::String&, const juce::String&)
{
    return false;
}

void XMessageBox::XshowInfoMessage (const juce::String& message)
{
    XgetPresenter().XpresentInfoBox (XLabelText::XgetText (C_infoTitleLabel), message, XLabelText::XgetText (C_okLabel));
}

bool XMessageBox::XshowOkCancelMessage (const juce::String& message)
{
    return XgetPresenter().XpresentOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                                XLabelText::XgetText (C_questionTitleLabel), message,
                                                XLabelText::XgetText (C_okLabel),
                                                XLabelText::XgetText (C_cancelLabel));
}

int XMessageBox::XshowYesNoCancelMessage (const juce::String& message)
{
    return XgetPresenter().XpresentYesNoCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                                   XLabelText::XgetText (C_questionTitleLabel), message,
                                                   XLabelText::XgetText (C_yesLabel), XLabelText::XgetText (C_noLabel),
                                                   XLabelText::XgetText (C_cancelLabel));
}

bool XMessageBox::XshowYesCancelMessage (const juce::String& message)
{
    return XgetPresenter().XpresentOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                                XLabelText::XgetText (C_questionTitleLabel), message,
                                                XLabelText::XgetText (C_yesLabel),
                                                XLabelText::XgetText (C_cancelLabel));
}

bool XMessageBox::XgetUserStringInput (const juce::String& title, const juce::String& message, juce::String& value, bool password)
{
    return XgetPresenter().XpresentTextInput (title, message, value, password, XLabelText::XgetText (C_okLabel),
                                              XLabelText::XgetText (C_cancelLabel));
}

XMessageBoxPresenter* XMessageBox::XsetPresenter (XMessageBoxPresenter* presenter)
{
    auto* previous = C_presenter;
    C_presenter = presenter;
    return previous;
}

XMessageBoxPresenter& XMessageBox::XgetPresenter()
{
    if (C_presenter != nullptr)
        return *C_presenter;

    return C_defaultPresenter;
}
