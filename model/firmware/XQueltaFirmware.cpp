#include "model/firmware/XQueltaFirmware.h"
#include "model/firmware/XFirmwareFileReader.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"

bool XQueltaFirmware::XloadFirmwareFile (QueltaFirmwareType type, juce::File& file, juce::String& errorText)
{
    juce::MemoryBlock contents;

    if (XFirmwareFileReader::XreadFile (file, contents, "XQueltaFirmware::XloadFirmwareFile", errorText)
            != XFirmwareFileReader::Result::ok)
        return false;

    if (type == QueltaFirmwareTypeAndroidZip
        && ((juce::int64) contents.getSize() < C_minAndroidPackageSize || (juce::int64) contents.getSize() > C_maxAndroidPackageSize))
    {
        XLogger::Xlog (XLogLevelError, "XQueltaFirmware::XloadFirmwareFile: invalid firmware size for file:" + file.getFileName());
        errorText = XLiteral::XgetText (211);
        return false;
    }

    // The zipped kinds are sent as they are; the device unpacks them, so a damaged or oversized
    // archive is refused here rather than on the device.
    if ((type == QueltaFirmwareTypeVirentolZip || type == QueltaFirmwareTypeAndroidZip)
        && ! XFirmwareFileReader::XcheckArchive (contents.getData(), contents.getSize()))
    {
        XLogger::Xlog (XLogLevelError, "XQueltaFirmware::XloadFirmwareFile: not a valid firmware archive:" + file.getFileName());
        errorText = XLiteral::XgetText (214);
        return false;
    }

    data.swapWith (contents);
    firmwareType = type;
    return true;
}

juce::String XQueltaFirmware::xtrailerText (int offsetFromEnd, int characters) const
{
    juce::String text ("0x");

    if ((int) data.getSize() < C_trailerSize)
        return text;

    const auto* bytes = static_cast<const juce::uint8*> (data.getData()) + data.getSize() - (size_t) offsetFromEnd;

    for (int i = 0; i < characters && bytes[i] != 0; ++i)
        text << juce::String::charToString ((juce::juce_wchar) bytes[i]);

    return text;
}

juce::String XQueltaFirmware::XgetTrailerBootIDText() const   { return xtrailerText (6, 4); }
juce::String XQueltaFirmware::XgetTrailerSubTypeText() const  { return xtrailerText (2, 2); }

bool XQueltaFirmware::XvalidateFirmwareData (unsigned short bootID, unsigned char subType, juce::String& errorText)
{
    const auto bootText = XgetTrailerBootIDText();
    const auto subTypeText = XgetTrailerSubTypeText();

    if (subTypeText.getHexValue32() != (int) subType)
    {
        errorText = XLiteral::XgetText (213) + subTypeText + "->" + juce::String::toHexString ((int) subType);
        return false;
    }

    if (bootText.getHexValue32() != (int) bootID)
    {
        errorText = XLiteral::XgetText (213) + bootText + "->" + juce::String::toHexString ((int) bootID);
        return false;
    }

    return true;
}

void XQueltaFirmware::XreplaceFirmwareBootID (unsigned short bootID)
{
    if ((int) data.getSize() < C_trailerSize)
        return;

    const auto text = juce::String::formatted ("%4x", (unsigned int) bootID);
    auto* bytes = static_cast<juce::uint8*> (data.getData()) + data.getSize() - C_trailerSize;

    for (int i = 0; i < 4; ++i)
        bytes[i] = (juce::uint8) text[i];
}
