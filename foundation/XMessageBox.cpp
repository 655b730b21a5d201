#include "foundation/XMessageBox.h"
#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"

namespace
{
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

           #if JUCE_MODAL_LOOPS_PERMITTED
            return juce::AlertWindow::showOkCancelBox (icon, title, message, button1Text, button2Text,
                                                       nullptr, nullptr);
           #else
            juce::AlertWindow::showOkCancelBox (icon, title, message, button1Text, button2Text, nullptr, nullptr);
            return false;
           #endif
        }
    };

    XAlertWindowPresenter C_defaultPresenter;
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
