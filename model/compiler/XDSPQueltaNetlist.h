#pragma once

#include <juce_core/juce_core.h>

class XDSPQueltaParameterID;

/**
    The netlist image: the binary program one DSP processor runs, one program block per DSP core
    (a 24-byte core header and the big-endian 16-bit program words of the modules) followed by the
    parameter sections of its family. Multi-byte numbers are big-endian; bytes nobody wrote are
    0xFF. The image carries no magic number or checksum; its MD5 hash travels beside it.

    An image is built once: construct, XinitializeNetlistHeader, let the modules append their
    words and parameter entries, set the core headers, XupdateNetlistSize, XgenerateHash. A copy
    read back from a device or a cache file is prepared the same way, filled, and then rebuilt
    with XUpdateCacheFromBuffer.

    Shared through reference-counted pointers by the device model and its proxy; the image has no
    lock, so it is used from one thread at a time (the message thread while compiling, the proxy's
    thread while it is sent or read back).

    @see XDSPVirentolNetlist, XDSPDevoziNetlist
*/
class XDSPQueltaNetlist : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XDSPQueltaNetlist>;

    static constexpr juce::uint32 C_maxNumOfCores = 2;
    static constexpr juce::uint16 C_coreHeaderSize = 24;
    // The module maps start small and grow as a netlist is read into them: a listed device
    // without a cached netlist keeps them empty.
    static constexpr int C_initialMapSlots = 8;

    XDSPQueltaNetlist();
    ~XDSPQueltaNetlist() override;

    //==============================================================================
    /** Prepares a blank image for a device: buffer sized and filled with 0xFF, core headers
        zeroed, section starts set. Families refuse core counts they do not have. */
    virtual void XinitializeNetlistHeader (juce::uint64 deviceID, juce::uint32 numOfCores);

    /** Sizes the buffer for that many cores; an equal-sized buffer keeps its contents. */
    virtual void XreAllocateMemory (juce::uint32 numOfCores) = 0;

    /** Writes every core's size word: its write position, then 0. */
    virtual void XupdateNetlistSize();

    /** After the buffer was filled from a file or a device: takes the netlist size and rebuilds
        the module counts and the perm ID look-ups. */
    virtual void XUpdateCacheFromBuffer (juce::uint32 size);

    /** Writes the parameter sections as text to "DSP_paramDebug.txt" in the data folder. */
    virtual void XdumpParamSection() = 0;

    //==============================================================================
    /** Core header fields (big-endian, in their widths); a core out of range is logged. */
    void XsetHeaderNumOfModule (juce::uint32 core, juce::uint32 value);
    void XsetHeaderNumOfAudioIOBuffer (juce::uint32 core, juce::uint32 value);
    void XsetHeaderNumOfIOPin (juce::uint32 core, juce::uint32 value);
    void XsetHeaderNumOfIIR (juce::uint32 core, juce::uint32 value);
    void XsetHeaderNumOfEQ (juce::uint32 core, juce::uint32 value);
    void XsetHeaderNumOfBand (juce::uint32 core, juce::uint32 value);
    void XsetHeaderNumOfInterCoreAudioBuffer (juce::uint32 core, juce::uint32 value);
    void XsetHeaderNumOfFIR (juce::uint32 core, juce::uint32 value);
    void XsetHeaderNumOfLogicIOBuffer (juce::uint32 core, juce::uint32 value);
    void XsetHeaderSamplingRate (juce::uint32 core, juce::uint32 value);

    /** Appends one program word to a core's block. A word that would reach the end of the
        program area is dropped and pins the core's write position there. */
    void XwriteBinaryDataArray (juce::uint32 core, juce::uint16 word);

    /** The core's write position; 0 (logged) for a core out of range. */
    juce::uint16 XgetNetlistPos (juce::uint32 core);

    /** MD5 of the program area as 32 lowercase hex digits; also kept as the image's hash. The
        parameter sections do not take part. */
    juce::String XgenerateHash();

    /** Reads the image from "<deviceID>_Netlist.dat" in the data folder. The image must have
        been prepared with XinitializeNetlistHeader for the device. False (logged) without a
        device ID, without the file, or for a file that cannot be this image. */
    bool XloadFromCacheFile();

    /** Writes the first netlist-size bytes to "<deviceID>_Netlist.dat"; the old file is
        replaced only once the new one is complete. False (logged) on any failure. */
    bool XwriteToCacheFile();

    /** Takes an image held in memory (an embedded default netlist) as the image of the prepared
        device. False (logged) for device ID 0 or data shorter than the program area or longer
        than the buffer. */
    bool XloadFromMemoryBuffer (const void* data, size_t length);

    /** The reading step of XloadFromCacheFile on any stream of the given length. */
    bool xloadFromStream (juce::InputStream& stream, juce::int64 length, const juce::String& sourceName);

    /** The block size of the family (4,096 or 8,192 bytes); 0 for the base. */
    virtual juce::uint32 xgetBlockSize() const noexcept   { return 0; }

    const juce::uint8* XgetBuffer() const noexcept        { return buffer.get(); }
    juce::uint8* XgetBuffer() noexcept                    { return buffer.get(); }

    static constexpr const char* C_cacheFileSuffix = "_Netlist.dat";
    static constexpr const char* C_debugFileName = "DSP_paramDebug.txt";

    //==============================================================================
    // State read and advanced by the module writers of the compilation.
    juce::uint64 deviceID = 0;
    juce::String hash;
    juce::HeapBlock<juce::uint8> buffer;
    juce::uint32 bufferSize = 0;
    juce::uint32 netlistSize = 0;
    juce::uint32 programAreaSize = 0;
    juce::uint32 numOfCores = 1;
    juce::uint32 maxNumOfModulePerCore = 0;
    juce::uint8* coreHeader[C_maxNumOfCores] = {};
    juce::uint8* coreSizeWord[C_maxNumOfCores] = {};
    juce::uint16 writePosition[C_maxNumOfCores] = { C_coreHeaderSize, C_coreHeaderSize };
    juce::uint8* permIDSection = nullptr;
    juce::uint8* dynamicIDSection = nullptr;
    juce::uint16 moduleCount[C_maxNumOfCores] = {};
    juce::HashMap<juce::int64, juce::String> moduleNameByPermID { C_initialMapSlots };
    juce::HashMap<int, juce::uint16> dynamicIDByPermID { C_initialMapSlots };
    juce::uint16 permIDCount = 0;
    juce::uint16 dynamicIDCount = 0;

protected:
    /** Frees the buffer, allocates programArea + tail bytes of 0xFF and sets the core positions;
        keeps an equal-sized buffer as it is. */
    void xallocate (juce::uint32 cores, juce::uint32 tailSize);

    void xzeroCoreHeaders();

    /** The module total of step 3 of the rebuild, bounded by cores × maximum modules. */
    juce::uint16 xgetModuleLimit() const noexcept;

    /** Appends text to the debug file with its line ends as CR LF. */
    static void xappendDebugText (juce::String& out, const juce::String& text);
    static juce::String xformatHexLine (int offset, const juce::uint8* bytes);
    static void xwriteDebugFile (const juce::String& text);

private:
    void xsetHeaderField (const char* setter, juce::uint32 core, int offset, int width, juce::uint32 value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPQueltaNetlist)
};
