#include "model/physical/XDeviceListWriter.h"

#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"

XDeviceListWriter::XDeviceListWriter() : juce::Thread ("Device list writer")
{
    startThread();
}

XDeviceListWriter::~XDeviceListWriter()
{
    signalThreadShouldExit();
    wake.signal();
    stopThread (-1);
    XflushPending();
}

void XDeviceListWriter::XwriteLater (const juce::File& target, juce::MemoryBlock text)
{
    {
        const juce::ScopedLock scoped (pendingLock);
        pending = XPending { target, std::move (text) };
    }
    wake.signal();
}

bool XDeviceListWriter::XwriteNow (const juce::File& target, const juce::MemoryBlock& text)
{
    const juce::ScopedLock file (fileLock);
    {
        const juce::ScopedLock scoped (pendingLock);
        pending.reset();
    }
    return xwrite ({ target, text });
}

void XDeviceListWriter::XflushPending()
{
    const juce::ScopedLock file (fileLock);
    std::optional<XPending> next;
    {
        const juce::ScopedLock scoped (pendingLock);
        next.swap (pending);
    }
    if (next.has_value())
        xwrite (*next);
}

void XDeviceListWriter::run()
{
    while (! threadShouldExit())
    {
        wake.wait (1000);
        XflushPending();
    }
}

bool XDeviceListWriter::xwrite (const XPending& next)
{
    const bool written = XwriteFile (next.target, next.text);
    ++writes;
    return written;
}

bool XDeviceListWriter::XwriteFile (const juce::File& target, const juce::MemoryBlock& text)
{
    const auto temporary = target.getSiblingFile (juce::String ("temp_") + target.getFileName());

    if (temporary.existsAsFile())
        temporary.deleteFile();

    {
        juce::FileOutputStream stream (temporary, 32768);

        if (! stream.openedOk())
        {
            XLogger::Xlog (XLogLevelError, "XPhysicalDeviceManager->xupdateDeviceListXML: Cannot open device list file");
            return false;
        }

        if (text.getSize() > 0 && ! stream.write (text.getData(), text.getSize()))
        {
            XLogger::Xlog (XLogLevelInfo, "XPhysicalDeviceManager::xupdateDeviceListXML: Error writing footer");
            return false;
        }

        stream.flush();

        if (stream.getStatus().failed())
        {
            XLogger::Xlog (XLogLevelInfo, "XPhysicalDeviceManager::xupdateDeviceListXML: Error writing footer");
            return false;
        }
    }

    if (! XXMLUtility::XmoveTempFileOverTarget (temporary, target))
    {
        XLogger::Xlog (XLogLevelInfo, "XPhysicalDeviceManager::xupdateDeviceListXML: Error copying temp file to device file");
        return false;
    }

    return true;
}
