#include "foundation/export/XMSExcelDocWriter.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XXMLUtility.h"

#include "HVBinaryData.h"

#include <sys/stat.h>

const char* const XMSExcelDocWriter::C_shareStringHeading =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" ";
const char* const XMSExcelDocWriter::C_stringBegin = "<si><t>";
const char* const XMSExcelDocWriter::C_stringEnd = "</t></si>";
const char* const XMSExcelDocWriter::C_shareStringEnding = "</sst>";

juce::StringArray XMSExcelDocWriter::C_strings;
juce::HashMap<juce::String, int> XMSExcelDocWriter::C_indexes;
int XMSExcelDocWriter::C_useCount = 0;

//==============================================================================
// Working folder

juce::File XMSExcelDocWriter::XgetWorkFolder (const juce::String& folderName)
{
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
