#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyTestDialog.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XDialogScreenStyle.h"
#include "gui/dialogs/thirdparty/X3rdPartyRules.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "network/proxy/XDSP3rdPartyTestProcessor.h"

namespace
{
    constexpr int C_testRunningMessage = 158;
}

//==============================================================================
XZuvovaz3rdPartyTestScreen::XZuvovaz3rdPartyTestScreen()
{
    struct Caption { juce::Label* label; int text; bool large; bool left; };
    const Caption captions[] = {
        { &sentTitle, 485, true, true },          { &sentAsciiCaption, 461, false, false },
        { &sentHexCaption, 478, false, false },   { &replyTitle, 486, true, true },
        { &replyAsciiCaption, 461, false, false }, { &replyHexCaption, 478, false, false },
    };

    for (const auto& c : captions)
    {
        c.label->setText (XLabelText::XgetText (c.text), juce::dontSendNotification);
        XDialogScreenStyle::XstyleCaption (*c.label, c.left, ! c.large);
        addAndMakeVisible (c.label);
    }

    setSize (680, C_top + 375);
}

XZuvovaz3rdPartyTestScreen::~XZuvovaz3rdPartyTestScreen()
{
    parameterObject = nullptr;
    stopTimer();
    testProcessor.reset();   // asks a running test to stop and waits for it
}

void XZuvovaz3rdPartyTestScreen::XactivateScreen (XDSP3rdPartyParameterID* parameter, bool read)
{
    parameterObject = parameter;
    readTest = read;
    lastReport.clear();
    stopTimer();

    const bool tcp = parameter != nullptr && parameter->transport == 0;

    for (auto* label : { &replyTitle, &replyAsciiCaption, &replyHexCaption })
        label->setVisible (tcp);

    setSize (getWidth(), C_top + 375);
    resized();

    if (testProcessor != nullptr && testProcessor->isThreadRunning())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_testRunningMessage));
        repaint();
        return;
    }

    testProcessor.reset();

    if (parameter == nullptr)
        return;

    const juce::MemoryBlock none;
    parameter->XsetTestBlocks (&none, &none);
    testProcessor = std::make_unique<XDSP3rdPartyTestProcessor> (read ? Quelta3rdPartyTestRead : Quelta3rdPartyTestWrite, parameter);
    testProcessor->startThread();
    startTimer (1000);
    repaint();
}

void XZuvovaz3rdPartyTestScreen::timerCallback()
{
    repaint();

    if (parameterObject == nullptr)
        return;

    // What the screen shows, written to the log whenever it changes (support reads the bytes
    // there; the end-to-end runs wait for them).
    juce::MemoryBlock sent, received;
    parameterObject->XcopyTestBlocks (sent, received);
    const auto status = X3rdPartyRules::XtestStatus (readTest, *parameterObject, received);
    const auto report = juce::String (readTest ? "read" : "write") + " test sent ["
                        + juce::String::toHexString (sent.getData(), (int) sent.getSize()) + "] received "
                        + juce::String ((int) received.getSize()) + " bytes"
                        + (status.shown ? ": " + status.text : juce::String());

    if (report != lastReport)
    {
        lastReport = report;
        XLogger::Xlog (XLogLevelInfo, "XZuvovaz3rdPartyTestScreen: " + report);
    }
}

void XZuvovaz3rdPartyTestScreen::resized()
{
    const int t = C_top;
    sentTitle.setBounds (70, t + 25, 200, 20);
    sentAsciiCaption.setBounds (70, t + 45, 100, 20);
    sentHexCaption.setBounds (70, t + 59, 100, 20);
    replyTitle.setBounds (70, t + 175, 200, 20);
    replyAsciiCaption.setBounds (70, t + 195, 100, 20);
    replyHexCaption.setBounds (70, t + 209, 100, 20);
}

void XZuvovaz3rdPartyTestScreen::paint (juce::Graphics& g)
{
    const int t = C_top;
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
    XDialogScreenStyle::XdrawGroup (g, getWidth(), t, 355, XLabelText::XgetText (481));

    if (parameterObject == nullptr)
        return;

    juce::MemoryBlock sent, received;
    parameterObject->XcopyTestBlocks (sent, received);
    xpaintBytes (g, sent, t + 45, 1);

    if (parameterObject->transport != 0)
        return;

    if (received.getSize() >= 1 && (int) received.getSize() <= X3rdPartyRules::C_maxShownReply)
        xpaintBytes (g, received, t + 195, 2);

    const auto status = X3rdPartyRules::XtestStatus (readTest, *parameterObject, received);

    if (status.shown)
    {
        g.setColour (status.colour);
        g.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
        g.drawText (status.text, 70, t + 320, 300, 20, juce::Justification::centredLeft, true);
    }
}

void XZuvovaz3rdPartyTestScreen::xpaintBytes (juce::Graphics& g, const juce::MemoryBlock& bytes, int top, int valueRange)
{
    const auto rules = X3rdPartyRules::XbyteRulesOf (*parameterObject, valueRange);
    const int n = (int) bytes.getSize();
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    const auto clip = g.getClipBounds();
    g.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));

    for (int p = 1; p <= n; ++p)
    {
        const auto origin = X3rdPartyRules::XtestCellOrigin (p, top);

        if (! clip.intersects (juce::Rectangle<int> (origin.x, origin.y, 30, 28)))
            continue;

        const auto role = X3rdPartyRules::XbyteRole (p, n, rules);
        const auto byte = data[p - 1];

        if (role != X3rdPartyRules::XByteRole::none)
        {
            g.setColour (X3rdPartyRules::XroleColour (role));
            g.fillRect (origin.x, origin.y + 14, 30, 14);
        }

        if (X3rdPartyRules::XisPrintable (byte))
        {
            g.setColour (juce::Colours::red);
            g.drawText (juce::String::charToString ((juce::juce_wchar) byte), origin.x, origin.y, 30, 14, juce::Justification::centred, false);
        }

        g.setColour (juce::Colours::black);
        g.drawText (juce::String::toHexString ((int) byte).paddedLeft ('0', 2), origin.x, origin.y + 14, 30, 14,
                    juce::Justification::centred, false);
    }
}

//==============================================================================
std::unique_ptr<XZuvovaz3rdPartyTestDialog> XZuvovaz3rdPartyTestDialog::C_Singleton;
XZuvovaz3rdPartyTestScreen* XZuvovaz3rdPartyTestDialog::C_3rdPartyScreen = nullptr;
XScrollWindow* XZuvovaz3rdPartyTestDialog::C_3rdPartyScroll = nullptr;

XZuvovaz3rdPartyTestDialog* XZuvovaz3rdPartyTestDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovaz3rdPartyTestDialog());

    return C_Singleton.get();
}

void XZuvovaz3rdPartyTestDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

XZuvovaz3rdPartyTestDialog::XZuvovaz3rdPartyTestDialog()
{
    okButton.setButtonText (XLabelText::XgetText (XMessageBox::C_okLabel));
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    C_3rdPartyScreen = new XZuvovaz3rdPartyTestScreen();
    C_3rdPartyScroll = new XScrollWindow();
    C_3rdPartyScroll->setViewedComponent (C_3rdPartyScreen, false);
    addAndMakeVisible (C_3rdPartyScroll);
    setSize (700, 430);
}

XZuvovaz3rdPartyTestDialog::~XZuvovaz3rdPartyTestDialog()
{
    if (C_3rdPartyScroll != nullptr)
        C_3rdPartyScroll->setViewedComponent (nullptr, false);

    delete C_3rdPartyScreen;
    C_3rdPartyScreen = nullptr;
    delete C_3rdPartyScroll;
    C_3rdPartyScroll = nullptr;
}

void XZuvovaz3rdPartyTestDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        XendDialog (0);
}

void XZuvovaz3rdPartyTestDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovaz3rdPartyTestDialog::resized()
{
    const auto w = getWidth(), h = getHeight();

    if (C_3rdPartyScroll != nullptr)
    {
        C_3rdPartyScroll->setBounds (2, 2, w - 4, h - 54);
        C_3rdPartyScreen->setSize (w < 704 ? 680 : w - 24, C_3rdPartyScreen->getHeight());
    }

    okButton.setBounds ((w - 74) / 2, h - 39, 70, 30);
}
