#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    Writes an xlsx workbook from an embedded template: the template is unpacked into a working
    folder of the application data folder, the caller replaces the parts it fills (sheets, shared
    strings), and the folder is packed into the target file and removed.

    The shared-string table collects every cell text in order of first use; texts are matched by
    their content. Texts go into the table as they will appear in the XML, so callers pass them
    through XescapeCellText first.

    Message thread only (the table is process-wide state, reset by each XprepareTempDocument).

    @see XMSExcelBOMDocWriter
*/
class XMSExcelDocWriter
{
public:
    /** Empties the shared-string table, makes the folder of that name in the application data
        folder anew and unpacks the embedded resource into it. False, with a log line, when the
        data folder is not set or the resource is missing or cannot be unpacked. */
    static bool XprepareTempDocument (const juce::String& resourceName, const juce::String& folderName);

    /** The index of the text in the shared-string table, appending it when new. Every call
        counts as one use. */
    static int XaddStringIndex (const juce::String& text);

    /** Appends the text as a new entry whatever the table holds (a template's fixed cells refer
        to such entries by their position) and counts the use; returns its index. */
    static int XappendString (const juce::String& text);

    /** Writes the shared-string part. False when the stream refused the text. */
    static bool XwriteShareString (juce::OutputStream& stream);

    /** The export of a table screen: asks for the workbook file (XLiteral chooseMessage, the
        pattern "*.xlsx"), writes it with write and tells the user how it went (XLiteral
        savedMessage followed by the path, or errorMessage). Nothing more when the user cancels.
        Logs "XMSExcelDocWriter: choosing the workbook's file" before the chooser opens. */
    static void XexportWorkbook (int chooseMessage, int savedMessage, int errorMessage,
                                 const std::function<bool (const juce::File&)>& write);

    /** Packs every file below the working folder into the target, under its path relative to
        the folder. The package is written beside the target and moved over it only when
        complete, so a failure leaves an existing target as it was; a target without any
        write permission is refused (logged). */
    static bool XgenerateExcelFile (const juce::File& target, const juce::String& folderName);

    /** The text as it may stand in a cell: XML-escaped, without the control characters that
        XML cannot carry (tab, line feed and carriage return stay). */
    static juce::String XescapeCellText (const juce::String& text);

    /** Replaces a part of the working folder by an empty file and opens it for writing; null
        when either fails. */
    static std::unique_ptr<juce::FileOutputStream> XrecreatePart (const juce::File& file);

    /** The working folder of that name in the application data folder; none (a default File)
        while the data folder is not set. */
    static juce::File XgetWorkFolder (const juce::String& folderName);

    /** One sheet of a template cut into its three pieces (before the dimension's row number,
        from the sheet views to the end of the sheet data, the rest) and the data rows written
        between them. */
    struct Sheet
    {
        juce::String start, middle, end;
        juce::MemoryBlock rows;     ///< a block, not a stream: the sheets live as statics
        int count = 0;

        /** Empties the pieces and the rows. */
        void Xclear();
    };

    /** Cuts the sheet file at the dimension text (`<dimension ref="A1:` and the last column)
        and around its data. False, with the log line logPrefix + missingDimension or "Cannot
        locate sheet data", when the file does not have them. */
    static bool XcutSheet (const juce::File& file, const char* dimension, const juce::String& logPrefix,
                           const juce::String& missingDimension, Sheet& sheet);

    /** Writes the sheet file anew: its pieces with the dimension ending at the last data row
        (firstDataRow - 1 + the rows written) and the rows. False, with the log line logPrefix +
        failure, when the file cannot be written. */
    static bool XwriteSheet (const juce::File& file, const char* dimension, int firstDataRow, const Sheet& sheet,
                             const juce::String& logPrefix, const juce::String& failure);

    /** The end of a workbook: with a target and the working folder there, writes the shared
        strings, lets writeSheets write the sheets into the folder, and packs it into the target.
        False, with a log line beginning logPrefix, when any step fails; the target is then
        unchanged. The working folder is removed either way. */
    static bool XfinishWorkbook (const juce::File& target, const juce::String& folderName, const juce::String& logPrefix,
                                 const std::function<bool (const juce::File& folder)>& writeSheets);

    /** Writes the shared-string part of the working folder anew. False, with the log line
        logPrefix + "cannot create share string file", when it cannot be written. */
    static bool XwriteSharedStringsPart (const juce::File& folder, const juce::String& logPrefix);

    /** Appends one text cell (`<c r="B9" t="s">`) of that column and row to a row. */
    static void XaddCell (juce::MemoryOutputStream& row, char column, int rowNumber, const juce::String& text);

    /** The sheet-data markers XcutSheet cuts at. */
    static const char* const C_sheetDataStart;     ///< "<sheetViews>"
    static const char* const C_sheetDataEnd;       ///< "</sheetData>"

    /** The table as written: the texts in index order and the count of uses. */
    static const juce::StringArray& XgetSharedStrings() noexcept { return C_strings; }
    static int XgetStringUseCount() noexcept { return C_useCount; }

    static const char* const C_shareStringHeading;
    static const char* const C_stringBegin;
    static const char* const C_stringEnd;
    static const char* const C_shareStringEnding;

    /** Stream buffer of every part written into the working folder. */
    static constexpr int C_streamBufferSize = 32768;

private:
    static void xresetStrings();
    static bool xisWriteProtected (const juce::File& target);

    static juce::StringArray C_strings;
    static juce::HashMap<juce::String, int> C_indexes;
    static int C_useCount;

    XMSExcelDocWriter() = delete;
};
