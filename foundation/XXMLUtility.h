#pragma once

#include <juce_core/juce_core.h>

#include "foundation/XOem.h"

/** The kind of an XML file, written as XML_TYPE in the common header. */
enum QueltaXMLType : int
{
    QueltaXMLTypeUnknown = 0,
    QueltaXMLTypeSchematic = 1,
    QueltaXMLTypePanelConfiguration = 3,
    QueltaXMLTypeProject = 4,
    QueltaXMLTypePanelSchematic = 6,
    QueltaXMLTypeModuleValues = 12,
    QueltaXMLTypeWallPanel = 13,
    QueltaXMLTypeLuaDriver = 15,
    QueltaXMLTypeDeviceLinks = 16,
    QueltaXMLTypeForeignApplication = 99
};

/**
    The common frame of every XML file the system writes: the declaration, the QUELTA root with
    its QUELTA_HEADER element, and the closing root tag; plus attribute escaping, reading a file's
    header back, and the three backup generations kept beside a file before it is overwritten.

    Writers produce their files as raw text on an output stream, piece by piece, so the frame is
    fixed to the byte: create a "temp_" file, XwriteXMLHeader, the body (starting and ending with
    a line feed), XwriteXMLFooter, then move the temp file over the target.

    No state; any thread may call it (two writers on one stream are not coordinated here).
*/
class XXMLUtility
{
public:
    /** Writes the declaration, "<QUELTA>" and the header element; true when every piece was written. */
    static bool XwriteXMLHeader (juce::OutputStream* stream, QueltaXMLType type);

    /** Writes "</QUELTA>"; the result of that one write. */
    static bool XwriteXMLFooter (juce::OutputStream* stream);

    /** Writes the UTF-8 bytes of the text (no terminating zero); the stream's result. */
    static bool XappendText (juce::OutputStream* stream, juce::String text);

    /** Writes one attribute: a blank, the name, "=", the value in double quotes. The value is
        written as given; escape user texts with XconvertTextForXML first. */
    static bool XwriteAttribute (juce::OutputStream* stream, const juce::String& name, const juce::String& value);

    /** The text escaped for a double-quoted attribute value: & " ' < > become entities, in that
        order, so an entity already present is escaped again. Nothing else changes. */
    static juce::String XconvertTextForXML (const juce::String& text);

    /** Reads a file's header: answers its XML_TYPE, 0 when the file is missing, unparsable or has
        no QUELTA root or QUELTA_HEADER (outputs then unchanged), 99 for a header written by
        another application. Reads no further than the end of the header element. */
    static QueltaXMLType XretrieverQueltaXMLType (const juce::File& file, juce::String& consoleApplication,
                                                  juce::String& applicationVersion, QueltaOemID& brand);

    /** Shifts the backups of the file (generation 3 dropped, 2 to 3, 1 to 2) and copies the file
        to generation 1, through a whole copy beside it ("..._Backup_1.part") renamed into place,
        so that no generation is ever a partial file. A file that cannot be copied leaves the
        backups as they are (logged). */
    static void XbackupFile (const juce::File& file);

    /** Moves a completely written temporary file over its target, replacing the target in one
        step where the file system allows it, so a reader never sees a half-written file. */
    static bool XmoveTempFileOverTarget (const juce::File& temporary, const juce::File& target);

    /** The path of a backup generation (1 to 3): the file's full path + "_Backup_" + generation. */
    static juce::File XgetBackupFile (const juce::File& file, int generation);

    //==============================================================================
    static const juce::String C_sspace, C_strue, C_sfalse, C_sequal, C_snewline, C_squot, C_slt, C_sgt, C_scloselt;
    static const juce::String C_amp, C_XMLamp, C_quot, C_XMLquot, C_apos, C_XMLapos, C_lt, C_XMLlt, C_gt, C_XMLgt;

private:
    XXMLUtility() = delete;
};
