#pragma once

#include "model/definitions/XDevoziDeviceDefinition.h"

#include <juce_core/juce_core.h>

/**
    A firmware image: the bytes a device proxy uploads for a firmware upgrade or recovery, read
    from the file the user chose and checked against the target device.

    The base class reads any file unchanged and checks the six-character ASCII trailer of a
    Virentol image (boot ID as up to four hex characters, sub-type as up to two). It serves
    Virentol images, Virentol USB recovery and diagnostic images and Tactra touch-panel
    packages. XDevoziFirmware and XDevoziRecoveryFirmware add the Devozi formats.

    Every file is checked whole before it is handed to a proxy: an empty file or one above
    XFirmwareFileReader::C_maxFirmwareFileSize is refused unread (message 211); an archive
    (zipped Virentol image, Tactra package) must open and unpack within the zip limits
    (message 214); a Tactra package must be 14 to 40,000,000 bytes (message 211).

    The image is reference-counted: the physical device holds it while a proxy's processor
    thread uploads it (inside a juce::var), and it is deleted when the last holder lets go. A
    loaded image is not changed again except by XreplaceFirmwareBootID before it is handed
    over, so the processor thread reads it without a lock.

    Loaded and checked on the message thread; read by one proxy processor thread.

    @see XDevoziFirmware, XDevoziRecoveryFirmware, XFirmwareFileReader
*/
class XQueltaFirmware : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XQueltaFirmware>;

    XQueltaFirmware() = default;
    ~XQueltaFirmware() override = default;

    /** Reads the whole file as the image data and records type. False with errorText set to the
        message of the refusal (211 for the size, 214 for an archive that does not unpack); a path
        that names no readable file fails without a message. */
    virtual bool XloadFirmwareFile (QueltaFirmwareType type, juce::File& file, juce::String& errorText);

    /** Checks the Virentol trailer against bootID and subType; false with message 213 (file value
        "->" expected value) when either differs. */
    virtual bool XvalidateFirmwareData (unsigned short bootID, unsigned char subType, juce::String& errorText);

    /** The USB serial console a USB recovery transfer uses. */
    void XsetSerialPortName (const juce::String& name)      { serialPortName = name; }
    const juce::String& XgetSerialPortName() const noexcept  { return serialPortName; }

    /** Writes bootID as "%4x" over the trailer's four boot-ID characters; nothing without a
        trailer (data shorter than six bytes). */
    void XreplaceFirmwareBootID (unsigned short bootID);

    /** The trailer's boot-ID and sub-type texts, each "0x" and up to four (two) characters
        ending early at a zero byte; "0x" alone without a trailer. */
    juce::String XgetTrailerBootIDText() const;
    juce::String XgetTrailerSubTypeText() const;

    QueltaFirmwareType XgetFirmwareType() const noexcept   { return firmwareType; }
    juce::uint32 XgetDataLength() const noexcept           { return (juce::uint32) data.getSize(); }
    const juce::uint8* XgetData() const noexcept           { return data.isEmpty() ? nullptr : static_cast<const juce::uint8*> (data.getData()); }
    /** The data for the transfers that rewrite the image in place before sending it. */
    juce::uint8* XgetWritableData() noexcept               { return data.isEmpty() ? nullptr : static_cast<juce::uint8*> (data.getData()); }

    /** Smallest and largest Tactra (Android) package a panel takes. */
    static constexpr juce::int64 C_minAndroidPackageSize = 14;
    static constexpr juce::int64 C_maxAndroidPackageSize = 40000000;

    /** Size of the Virentol trailer. */
    static constexpr int C_trailerSize = 6;

protected:
    QueltaFirmwareType firmwareType = QueltaFirmwareTypeNone;
    juce::MemoryBlock data;
    juce::String serialPortName;

private:
    juce::String xtrailerText (int offsetFromEnd, int characters) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XQueltaFirmware)
};
