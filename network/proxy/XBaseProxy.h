#pragma once

#include <juce_events/juce_events.h>

#include "model/core/XBaseObject.h"
#include "network/proxy/XProxyCommandType.h"

/**
    The root of every proxy: the one object through which the program asks a device (or one
    value of a device) to do something. Every request is a numbered remote command with zero to
    eight juce::var arguments, run at once on the caller's thread (mode 1) or handed to a pooled
    processor thread (mode 0) while the caller goes on. Results travel back through the proxy's
    state, its change messages (views) and its action texts (physical devices, see C_actionText);
    a pooled command's own result is dropped.

    Lifetime: proxies are reference-counted. Their manager holds one reference while the device
    is known and every processor that runs one of the proxy's commands holds another until the
    pool has seen the run end, so a proxy removed while a command runs is deleted only after the
    command (on the message thread, by the pool's tick). Nobody deletes a proxy directly.

    Threads: XprocessRemoteCommand from any thread. Nothing serialises the commands of one
    proxy; classes that need exclusion keep their own locks. The online flag is atomic.

    @see XProxyProcessorPool, XDeviceProxy
*/
class XBaseProxy : public XBaseObject,
                   public virtual juce::ChangeBroadcaster,     // virtual: a parameter proxy also
                   public virtual juce::ActionBroadcaster,     // broadcasts as an XControlDSPProxy
                   public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XBaseProxy>;

    XBaseProxy();
    ~XBaseProxy() override;

    //==============================================================================
    /** Clears the online flag, then the object-base initialisation. */
    void XobjectInitialize() override;

    /** Proxies are never cloned: logged, nothing copied. */
    void XobjectClone (XBaseObject* target, bool flag) override;

    //==============================================================================
    /** Called on the processor thread right before and right after a pooled command of this
        proxy runs (never in mode 1). Nothing here. */
    virtual void XpreppareProxyObjectForAsyncProcessing() {}
    virtual void XfinishProxyObjectForAsyncProcessing() {}

    /** Runs a command now (mode 1: its result) or hands it to a pooled processor (mode 0: true
        once handed over). Any other mode is logged and refused. Any thread. */
    bool XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command);
    bool XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1);
    bool XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2);
    bool XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                juce::var a3);
    bool XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                juce::var a3, juce::var a4);
    bool XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                juce::var a3, juce::var a4, juce::var a5);
    bool XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                juce::var a3, juce::var a4, juce::var a5, juce::var a6);
    bool XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                juce::var a3, juce::var a4, juce::var a5, juce::var a6, juce::var a7);
    bool XprocessRemoteCommand (XProxyProcessingMode mode, XProxyCommandType command, juce::var a1, juce::var a2,
                                juce::var a3, juce::var a4, juce::var a5, juce::var a6, juce::var a7, juce::var a8);

    /** Hands two commands without arguments to one pooled processor, which runs `next` only
        after `first` has finished and answered true (a failed `first` is logged and `next` is
        not sent). Two separate pooled commands would race each other. True once handed over. */
    bool XprocessRemoteCommandsInOrder (XProxyCommandType first, XProxyCommandType next);

    /** Does the work of a command. The base knows no command: each overload logs the command as
        unknown for its argument count and answers false. A class handles its own numbers in the
        overloads of their argument counts and passes every other number to its base. */
    virtual bool XperformRemoteCommand (XProxyCommandType command);
    virtual bool XperformRemoteCommand (XProxyCommandType command, juce::var a1);
    virtual bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2);
    virtual bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3);
    virtual bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3,
                                        juce::var a4);
    virtual bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3,
                                        juce::var a4, juce::var a5);
    virtual bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3,
                                        juce::var a4, juce::var a5, juce::var a6);
    virtual bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3,
                                        juce::var a4, juce::var a5, juce::var a6, juce::var a7);
    virtual bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3,
                                        juce::var a4, juce::var a5, juce::var a6, juce::var a7, juce::var a8);

    /** Calls the XperformRemoteCommand overload of `count` arguments (0 to 8) with copies of
        the first `count` entries of `arguments`; false for any other count. */
    bool XperformRemoteCommandWithArguments (XProxyCommandType command, const juce::var* arguments, int count);

    /** Stores the online flag; true exactly when it changed. */
    virtual bool XsetProxyOnlineStatus (bool online);

    /** The online flag. Any thread. */
    bool XisProxyOnline() const noexcept        { return proxyOnline.load(); }

    /** Posts one of the action texts (index into C_actionText); out-of-range indices are ignored. */
    void XpostActionText (int index);

    //==============================================================================
    /** The 42 one-character action texts: "a" to "z" (0 to 25), "A" to "P" (26 to 41). */
    static const juce::String C_actionText[42];
    static constexpr int C_numActionTexts = 42;

    /** The highest argument count a remote command has. */
    static constexpr int C_maxArguments = 8;

protected:
    /** What every XprocessRemoteCommand overload does with its arguments; a class whose
        commands must not be queued this way refuses here. */
    virtual bool xprocess (XProxyProcessingMode mode, XProxyCommandType command, const juce::var* arguments, int count);

    std::atomic<bool> proxyOnline { false };

private:
    /** Hands the command (and the follow-up, when given) to a pooled processor and starts it;
        false, logged under the operation's name, when the pool has no processor to give. */
    bool xstartPooled (const char* operation, XProxyCommandType command, const juce::var* arguments, int count,
                       const XProxyCommandType* followUp);

    static bool xunknownCommand (int argumentCount, XProxyCommandType command);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XBaseProxy)
};
