#include "model/identities/device/XDeviceListReadAhead.h"

#include <system_error>

XDeviceListReadAhead::XDeviceListReadAhead (const juce::File& fileToRead)
    : file (fileToRead)
{
    auto read = [listFile = file]
    {
        XContents contents;
        contents.records = XDeviceListFile::XreadDeviceList (listFile, &contents.unread);
        return contents;
    };

    try
    {
        reading = std::async (std::launch::async, read);
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the list is read when it is taken, on the taker's thread.
        reading = std::async (std::launch::deferred, read);
    }
}

XDeviceListReadAhead::~XDeviceListReadAhead()
{
    if (reading.valid())
        reading.wait();
}

XDeviceListReadAhead::XContents XDeviceListReadAhead::Xtake()
{
    return reading.valid() ? reading.get() : XContents {};
}
