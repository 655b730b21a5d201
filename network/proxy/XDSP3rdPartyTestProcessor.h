#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class XDSP3rdPartyParameterID;

/** What one test of a 3rd-party parameter does. */
enum Quelta3rdPartyTestType : int
{
    Quelta3rdPartyTestRead = 0,         // send the read command, wait for the expected reply
    Quelta3rdPartyTestWrite = 1,        // send the write command (TCP: wait for a framed reply)
    Quelta3rdPartyTestConnection = 2    // open a TCP connection and close it again
};

/**
    One test of a 3rd-party parameter on a thread of its own ("3rdPartyTest_Processor"): the
    command editor's connection test and the test screen's write and read tests. The test runs
    on a copy of the parameter taken at construction, so the editor may go on editing; what it
    sent and got back goes into the parameter's test blocks (XsetTestBlocks) and the connection
    test's outcome into its connection test status (2 connected, 3 failed).

    Requests go through the 3rd-party service's clients with the connection flag set (the
    connection closes when idle). A write over TCP waits for a reply only when the command has
    end bytes (into 100 bytes, up to the end byte); a read waits for as many bytes as the
    expected reply has, stopping early at the end byte. Reads over UDP are refused. Failures are
    logged and leave the received bytes empty.

    The owner starts the thread and deletes the object. Deleting it asks the thread to stop and
    waits: a reply wait or a connection test ends within about 50 ms; a connect through the
    service's client ends at that client's connect time-out at the latest. The network's stop
    does the same first (it is one of the network's workers, XNetworkStop), before the clients
    go. The parameter must outlive the object.
*/
class XDSP3rdPartyTestProcessor : public juce::Thread
{
public:
    XDSP3rdPartyTestProcessor (int testType, XDSP3rdPartyParameterID* parameter);
    ~XDSP3rdPartyTestProcessor() override;

    void run() override;

    int XgetTestType() const noexcept   { return testType; }

    /** How long the connection test waits for the connection. */
    static constexpr int C_connectTimeoutMs = 3000;

    /** Size of the reply buffer of a write test over TCP with end bytes. */
    static constexpr int C_writeReplyBytes = 100;

    /** How long the destructor waits before it logs that the thread is slow to stop (it then
        waits on: a thread is never killed). */
    static constexpr int C_stopWaitMs = 1000;

private:
    /** Asks the thread to stop and waits for it. */
    void xstop();

    void xrunWrite();
    void xrunRead();
    void xrunConnection();

    /** The command of the test with its checksum made again (when there is one). */
    juce::MemoryBlock xcommandWithCheckSum (const juce::MemoryBlock& command);

    const int testType;
    XDSP3rdPartyParameterID* const target;              // not owned: results go here
    std::unique_ptr<XDSP3rdPartyParameterID> snapshot;  // what the test runs on

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSP3rdPartyTestProcessor)
};
