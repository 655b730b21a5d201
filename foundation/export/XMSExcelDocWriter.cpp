#include "foundation/export/XMSExcelDocWriter.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XXMLUtility.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/text/XLiteral.h"

#include "HVBinaryData.h"

#include <sys/stat.h>

const char* const XMSExcelDocWriter::C_shareStringHeading =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" ";
const char* const XMSExcelDocWriter::C_stringBegin = "<si><t>";
const char* const XMSExcelDocWriter::C_stringEnd = "</t></si>";
const char* const XMSExcelDocWriter::C_shareStringEnding = "</sst>";
const char* const XMSExcelDocWriter::C_sheetDataStart = "<sheetViews>";
const char* const XMSExcelDocWriter::C_sheetDataEnd = "</sheetData>";

juce::StringArray XMSExcelDocWriter::C_strings;
juce::HashMap<juce::String, int> XMSExcelDocWriter::C_indexes;
int XMSExcelDocWriter::C_useCount = 0;

//==============================================================================
// Working folder

juce::File XMSExcelDocWriter::XgetWorkFolder (const juce::String& folderName)
{
    // Before the start-up has fixed the data folder there is no working folder: the bare name
    // would land in the file-system root, one folder for every process.
    if (XSystemSetting::C_Singleton.applicationDataFolder.isEmpty())
        return {};

    return XSystemSetting::XgetApplicationDataFolder().getChildFile (folderName);
}

std::unique_ptr<juce::FileOutputStream> XMSExcelDocWriter::XrecreatePart (const juce::File& file)
{
    if (file.exists() && ! file.deleteFile())
        return nullptr;

    if (file.create().failed())
        return nullptr;

    auto stream = std::make_unique<juce::FileOutputStream> (file, C_streamBufferSize);
    return stream->openedOk() && file.existsAsFile() ? std::move (stream) : nullptr;
}

bool XMSExcelDocWriter::XprepareTempDocument (const juce::String& resourceName, const juce::String& folderName)
{
    xresetStrings();

    const auto folder = XgetWorkFolder (folderName);

    if (folder == juce::File())
    {
        XLogger::Xlog (XLogLevelError, "XMSExcelDocWriter::XprepareTempDocument: no application data folder for " + folderName);
        return false;
    }

    if (folder.exists())
        folder.deleteRecursively();

    auto fail = [&resourceName]
    {
        XLogger::Xlog (XLogLevelError, "XMSExcelDocWriter::XprepareTempDocument: Error unzip resource: " + resourceName);
        return false;
    };

    if (! folder.createDirectory())
        return fail();

    int size = 0;
    const auto* data = HVBinaryData::getNamedResource (resourceName.toRawUTF8(), size);

    if (data == nullptr || size <= 0)
        return fail();

    juce::ZipFile zip (new juce::MemoryInputStream (data, (size_t) size, false), true);

    if (zip.getNumEntries() == 0 || zip.uncompressTo (folder, true).failed())
        return fail();

    return true;
}

//==============================================================================
// Shared strings

void XMSExcelDocWriter::xresetStrings()
{
    C_strings.clear();
    C_indexes.clear();
    C_useCount = 0;
}

int XMSExcelDocWriter::XaddStringIndex (const juce::String& text)
{
    ++C_useCount;

    if (C_indexes.contains (text))
        return C_indexes[text];

    const auto index = C_strings.size();
    C_strings.add (text);
    C_indexes.set (text, index);
    return index;
}

int XMSExcelDocWriter::XappendString (const juce::String& text)
{
    ++C_useCount;

    const auto index = C_strings.size();
    C_strings.add (text);

    // A later cell of the same text shares the first entry.
    if (! C_indexes.contains (text))
        C_indexes.set (text, index);

    return index;
}

bool XMSExcelDocWriter::XwriteShareString (juce::OutputStream& stream)
{
    juce::MemoryOutputStream text;
    text << C_shareStringHeading << "count=\"" << C_useCount << "\" uniqueCount=\"" << C_strings.size() << "\">";

    for (auto& entry : C_strings)
        text << C_stringBegin << entry << C_stringEnd;

    text << C_shareStringEnding;
    return stream.write (text.getData(), text.getDataSize());
}

juce::String XMSExcelDocWriter::XescapeCellText (const juce::String& text)
{
    auto escaped = XXMLUtility::XconvertTextForXML (text);

    auto allowed = [] (juce::juce_wchar c)
    {
        return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
    };

    for (auto p = escaped.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (! allowed (*p))
        {
            juce::String kept;
            kept.preallocateBytes (escaped.getNumBytesAsUTF8());

            for (auto q = escaped.getCharPointer(); ! q.isEmpty(); ++q)
                if (allowed (*q))
                    kept << juce::String::charToString (*q);

            return kept;
        }
    }

    return escaped;
}

//==============================================================================
// Sheets

void XMSExcelDocWriter::Sheet::Xclear()
{
    start.clear();
    middle.clear();
    end.clear();
    rows.reset();
    count = 0;
}

bool XMSExcelDocWriter::XcutSheet (const juce::File& file, const char* dimension, const juce::String& logPrefix,
                                   const juce::String& missingDimension, Sheet& sheet)
{
    const auto text = file.loadFileAsString();
    const auto dimensionAt = text.indexOf (dimension);

    if (dimensionAt < 0)
    {
        XLogger::Xlog (XLogLevelError, logPrefix + missingDimension);
        return false;
    }

    const auto dataStart = text.indexOf (C_sheetDataStart);
    const auto dataEnd = dataStart < 0 ? -1 : text.indexOf (dataStart, C_sheetDataEnd);

    if (dataStart < dimensionAt || dataEnd < 0)
    {
        XLogger::Xlog (XLogLevelError, logPrefix + "Cannot locate sheet data");
        return false;
    }

    sheet.start = text.substring (0, dimensionAt);
    sheet.middle = text.substring (dataStart, dataEnd);
    sheet.end = text.substring (dataEnd);
    return true;
}

bool XMSExcelDocWriter::XwriteSheet (const juce::File& file, const char* dimension, int firstDataRow, const Sheet& sheet,
                                     const juce::String& logPrefix, const juce::String& failure)
{
    auto stream = XrecreatePart (file);

    if (stream != nullptr)
    {
        *stream << sheet.start << dimension << (firstDataRow - 1 + sheet.count) << "\"/>" << sheet.middle;

        // A sheet without rows has an empty block, whose data pointer is null: nothing to write.
        if (! sheet.rows.isEmpty())
            stream->write (sheet.rows.getData(), sheet.rows.getSize());

        *stream << sheet.end;
        stream->flush();

        if (stream->getStatus().wasOk())
            return true;
    }

    XLogger::Xlog (XLogLevelError, logPrefix + failure);
    return false;
}

bool XMSExcelDocWriter::XwriteSharedStringsPart (const juce::File& folder, const juce::String& logPrefix)
{
    auto stream = XrecreatePart (folder.getChildFile ("xl/sharedStrings.xml"));

    if (stream == nullptr || ! XwriteShareString (*stream) || (stream->flush(), stream->getStatus().failed()))
    {
        XLogger::Xlog (XLogLevelError, logPrefix + "cannot create share string file");
        return false;
    }

    return true;
}

bool XMSExcelDocWriter::XfinishWorkbook (const juce::File& target, const juce::String& folderName, const juce::String& logPrefix,
                                         const std::function<bool (const juce::File& folder)>& writeSheets)
{
    if (target == juce::File())
        return false;

    const auto folder = XgetWorkFolder (folderName);

    if (! folder.isDirectory())
    {
        XLogger::Xlog (XLogLevelError, logPrefix + "directory does not exists: " + folderName);
        return false;
    }

    const bool written = XwriteSharedStringsPart (folder, logPrefix) && writeSheets (folder) && XgenerateExcelFile (target, folderName);

    // The unpacked template is only the workbook's working copy: nothing of it stays in the
    // data folder, whether the workbook was written or not.
    if (! folder.deleteRecursively())
        XLogger::Xlog (XLogLevelWarning, logPrefix + "cannot remove the working folder " + folder.getFullPathName());

    return written;
}

void XMSExcelDocWriter::XaddCell (juce::MemoryOutputStream& row, char column, int rowNumber, const juce::String& text)
{
    row << "<c r=\"" << juce::String::charToString ((juce::juce_wchar) column) << rowNumber << "\" t=\"s\"><v>"
        << XaddStringIndex (XescapeCellText (text)) << "</v></c>";
}

//==============================================================================
// Package

bool XMSExcelDocWriter::xisWriteProtected (const juce::File& target)
{
    // The replacement is a rename, which the file's own permissions do not stop (nor do they
    // stop root): a file that nobody may write is left alone, as the user asked of it.
    struct stat info {};

    return ::stat (target.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool XMSExcelDocWriter::XgenerateExcelFile (const juce::File& target, const juce::String& folderName)
{
    const auto folder = XgetWorkFolder (folderName);

    if (! folder.isDirectory())
    {
        XLogger::Xlog (XLogLevelError, "XMSExcelDocWriter::XgenerateExcelFile: directory does not exists: " + folderName);
        return false;
    }

    if (target == juce::File() || target.isDirectory() || xisWriteProtected (target))
    {
        XLogger::Xlog (XLogLevelError, "XMSExcelDocWriter::XgenerateExcelFile: invalid target: " + target.getFullPathName());
        return false;
    }

    // Sorted, so that "[Content_Types].xml" leads the package and equal folders give equal files.
    auto files = folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no);
    std::sort (files.begin(), files.end(), [&folder] (const juce::File& a, const juce::File& b)
    {
        return a.getRelativePathFrom (folder) < b.getRelativePathFrom (folder);
    });

    juce::ZipFile::Builder builder;

    for (auto& file : files)
        builder.addFile (file, 9, file.getRelativePathFrom (folder).replaceCharacter ('\\', '/'));

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    bool written = false;

    {
        juce::FileOutputStream stream (temporary.getFile(), C_streamBufferSize);

        if (stream.openedOk())
        {
            written = builder.writeToStream (stream, nullptr);
            stream.flush();
            written = written && stream.getStatus().wasOk();
        }
    }

    if (! written || ! temporary.overwriteTargetFileWithTemporary())
    {
        XLogger::Xlog (XLogLevelError, "XMSExcelDocWriter::XgenerateExcelFile: cannot write " + target.getFullPathName());
        return false;
    }

    return true;
}

void XMSExcelDocWriter::XexportWorkbook (int chooseMessage, int savedMessage, int errorMessage,
                                         const std::function<bool (const juce::File&)>& write)
{
    XLogger::Xlog (XLogLevelInfo, "XMSExcelDocWriter: choosing the workbook's file");
    juce::File target;

    if (! XFileChooser::XbrowseForFileToSave (XLiteral::XgetText (chooseMessage), "*.xlsx", target))
        return;

    if (write (target))
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (savedMessage) + target.getFullPathName());
    else
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (errorMessage));
}
