#include "network/proxy/XBaseProxy.h"
#include "network/proxy/XProxyProcessor.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "foundation/XLogger.h"

namespace
{
    juce::String xactionText (int index)
    {
        return juce::String::charToString ((juce::juce_wchar) (index < 26 ? 'a' + index : 'A' + index - 26));
    }
}

const juce::String XBaseProxy::C_actionText[42] =
{
    xactionText (0),  xactionText (1),  xactionText (2),  xactionText (3),  xactionText (4),  xactionText (5),
    xactionText (6),  xactionText (7),  xactionText (8),  xactionText (9),  xactionText (10), xactionText (11),
    xactionText (12), xactionText (13), xactionText (14), xactionText (15), xactionText (16), xactionText (17),
    xactionText (18), xactionText (19), xactionText (20), xactionText (21), xactionText (22), xactionText (23),
    xactionText (24), xactionText (25), xactionText (26), xactionText (27), xactionText (28), xactionText (29),
    xactionText (30), xactionText (31), xactionText (32), xactionText (33), xactionText (34), xactionText (35),
    xactionText (36), xactionText (37), xactionText (38), xactionText (39), xactionText (40), xactionText (41)
};

XBaseProxy::XBaseProxy() = default;
XBaseProxy::~XBaseProxy() = default;

void XBaseProxy::XobjectInitialize()
{
    proxyOnline = false;
    XBaseObject::XobjectInitialize();
}

void XBaseProxy::XobjectClone (XBaseObject*, bool)
{
    XLogger::Xlog (XLogLevelError, "XBaseProxy::XobjectClone: Does NOT support object clone for Proxy!");
}

//==============================================================================
bool XBaseProxy::XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command)
{
    return xprocess (mode, command, nullptr, 0);
}

bool XBaseProxy::XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1)
{
    const juce::var arguments[] = { a1 };
    return xprocess (mode, command, arguments, 1);
}

bool XBaseProxy::XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2)
{
    const juce::var arguments[] = { a1, a2 };
    return xprocess (mode, command, arguments, 2);
}

bool XBaseProxy::XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                        juce::var a3)
{
    const juce::var arguments[] = { a1, a2, a3 };
    return xprocess (mode, command, arguments, 3);
}

bool XBaseProxy::XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                        juce::var a3, juce::var a4)
{
    const juce::var arguments[] = { a1, a2, a3, a4 };
    return xprocess (mode, command, arguments, 4);
}

bool XBaseProxy::XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                        juce::var a3, juce::var a4, juce::var a5)
{
    const juce::var arguments[] = { a1, a2, a3, a4, a5 };
    return xprocess (mode, command, arguments, 5);
}

bool XBaseProxy::XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                        juce::var a3, juce::var a4, juce::var a5, juce::var a6)
{
    const juce::var arguments[] = { a1, a2, a3, a4, a5, a6 };
    return xprocess (mode, command, arguments, 6);
}

bool XBaseProxy::XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                        juce::var a3, juce::var a4, juce::var a5, juce::var a6, juce::var a7)
{
    const juce::var arguments[] = { a1, a2, a3, a4, a5, a6, a7 };
    return xprocess (mode, command, arguments, 7);
}

bool XBaseProxy::XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                        juce::var a3, juce::var a4, juce::var a5, juce::var a6, juce::var a7,
                                        juce::var a8)
{
    const juce::var arguments[] = { a1, a2, a3, a4, a5, a6, a7, a8 };
    return xprocess (mode, command, arguments, 8);
}

bool XBaseProxy::xprocess (XProxyProcessingMode mode, XProxyCommandType command, const juce::var* arguments, int count)
{
    if (mode == XProxyProcessingImmediate)
        return XperformRemoteCommandWithArguments (command, arguments, count);

    if (mode != XProxyProcessingPooled)
    {
        XLogger::Xlog (XLogLevelError, "XBaseProxy->XprocessRemoteCommand: Invalid proxy command mode! command operation aborted!");
        return false;
    }

    return xstartPooled ("XprocessRemoteCommand", command, arguments, count, nullptr);
}

bool XBaseProxy::XprocessRemoteCommandsInOrder (XProxyCommandType first, XProxyCommandType next)
{
    return xstartPooled ("XprocessRemoteCommandsInOrder", first, nullptr, 0, &next);
}

bool XBaseProxy::xstartPooled (const char* operation, XProxyCommandType command, const juce::var* arguments, int count,
                               const XProxyCommandType* followUp)
{
    auto* processor = XProxyProcessorPool::XgetInstance().XgetProcessor();

    if (processor == nullptr)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XBaseProxy->") + operation + ": Cannot create processor. command operation aborted!");
        return false;
    }

    processor->XsetCommand (this, command, arguments, count);

    if (followUp != nullptr)
        processor->XsetFollowUpCommand (*followUp);

    processor->startThread();
    return true;
}

//==============================================================================
bool XBaseProxy::XperformRemoteCommandWithArguments (XProxyCommandType command, const juce::var* a, int count)
{
    switch (count)
    {
        case 0: return XperformRemoteCommand (command);
        case 1: return XperformRemoteCommand (command, a[0]);
        case 2: return XperformRemoteCommand (command, a[0], a[1]);
        case 3: return XperformRemoteCommand (command, a[0], a[1], a[2]);
        case 4: return XperformRemoteCommand (command, a[0], a[1], a[2], a[3]);
        case 5: return XperformRemoteCommand (command, a[0], a[1], a[2], a[3], a[4]);
        case 6: return XperformRemoteCommand (command, a[0], a[1], a[2], a[3], a[4], a[5]);
        case 7: return XperformRemoteCommand (command, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
        case 8: return XperformRemoteCommand (command, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        default: return false;
    }
}

bool XBaseProxy::xunknownCommand (int argumentCount, XProxyCommandType command)
{
    XLogger::Xlog (XLogLevelError, "XBaseProxy->XperformRemoteCommand: unknown command with " + juce::String (argumentCount)
                                       + " argument :" + juce::String ((int) command));
    return false;
}

bool XBaseProxy::XperformRemoteCommand (XProxyCommandType c)                          { return xunknownCommand (0, c); }
bool XBaseProxy::XperformRemoteCommand (XProxyCommandType c, juce::var)               { return xunknownCommand (1, c); }
bool XBaseProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var)    { return xunknownCommand (2, c); }
bool XBaseProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var)
{
    return xunknownCommand (3, c);
}
bool XBaseProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var, juce::var)
{
    return xunknownCommand (4, c);
}
bool XBaseProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var, juce::var, juce::var)
{
    return xunknownCommand (5, c);
}
bool XBaseProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var, juce::var, juce::var,
                                        juce::var)
{
    return xunknownCommand (6, c);
}
bool XBaseProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var, juce::var, juce::var,
                                        juce::var, juce::var)
{
    return xunknownCommand (7, c);
}
bool XBaseProxy::XperformRemoteCommand (XProxyCommandType c, juce::var, juce::var, juce::var, juce::var, juce::var,
                                        juce::var, juce::var, juce::var)
{
    return xunknownCommand (8, c);
}

//==============================================================================
bool XBaseProxy::XsetProxyOnlineStatus (bool online)
{
    return proxyOnline.exchange (online) != online;
}

void XBaseProxy::XpostActionText (int index)
{
    if (juce::isPositiveAndBelow (index, C_numActionTexts))
        sendActionMessage (C_actionText[index]);
}
