#include "foundation/XXMLUtility.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XUtility.h"
#include "foundation/XLogger.h"
#include "foundation/XVersion.h"

const juce::String XXMLUtility::C_sspace { " " };
const juce::String XXMLUtility::C_strue { "TRUE" };
const juce::String XXMLUtility::C_sfalse { "FALSE" };
const juce::String XXMLUtility::C_sequal { "=" };
const juce::String XXMLUtility::C_snewline { "\n" };
const juce::String XXMLUtility::C_squot { "\"" };
const juce::String XXMLUtility::C_slt { "<" };
const juce::String XXMLUtility::C_sgt { ">" };
const juce::String XXMLUtility::C_scloselt { "</" };
const juce::String XXMLUtility::C_amp { "&" };
const juce::String XXMLUtility::C_XMLamp { "&amp;" };
const juce::String XXMLUtility::C_quot { "\"" };
const juce::String XXMLUtility::C_XMLquot { "&quot;" };
const juce::String XXMLUtility::C_apos { "'" };
const juce::String XXMLUtility::C_XMLapos { "&apos;" };
const juce::String XXMLUtility::C_lt { "<" };
const juce::String XXMLUtility::C_XMLlt { "&lt;" };
const juce::String XXMLUtility::C_gt { ">" };
const juce::String XXMLUtility::C_XMLgt { "&gt;" };

//==============================================================================
bool XXMLUtility::XappendText (juce::OutputStream* stream, juce::String text)
{
    if (stream == nullptr)
        return false;

    return stream->write (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool XXMLUtility::XwriteAttribute (juce::OutputStream* stream, const juce::String& name, const juce::String& value)
{
    return XappendText (stream, C_sspace + name + C_sequal + C_squot + value + C_squot);
}

bool XXMLUtility::XwriteXMLHeader (juce::OutputStream* stream, QueltaXMLType type)
{
    return XappendText (stream, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n")
        && XappendText (stream, "<QUELTA>\n")
        && XappendText (stream, "  <QUELTA_HEADER")
        && XwriteAttribute (stream, "XML_TYPE", juce::String ((int) type))
        && XwriteAttribute (stream, "XML_ZUVOVAZ_APP", XVersion::C_consoleApplication)
        && XwriteAttribute (stream, "XML_APP_VERSION", XVersion::C_applicationVersion)
        && XwriteAttribute (stream, "XML_OEM_ID", juce::String ((int) XOem::C_CurrentOEM))
        && XappendText (stream, "></QUELTA_HEADER>");
}

bool XXMLUtility::XwriteXMLFooter (juce::OutputStream* stream)
{
    return XappendText (stream, "</QUELTA>");
}

juce::String XXMLUtility::XconvertTextForXML (const juce::String& text)
{
    // One pass with the same result as replacing "&" first and then the other four: an entity
    // already in the text gets its ampersand escaped again. Chained replaces would cost time
    // proportional to the square of the markup in long texts.
    if (! text.containsAnyOf ("&\"'<>"))
        return text;

    // The five characters are ASCII, so the UTF-8 bytes can be scanned one by one.
    std::string result;
    auto* bytes = text.toRawUTF8();
    result.reserve (text.getNumBytesAsUTF8() + 32);

    for (; *bytes != 0; ++bytes)
    {
        switch (*bytes)
        {
            case '&':  result += "&amp;"; break;
            case '"':  result += "&quot;"; break;
            case '\'': result += "&apos;"; break;
            case '<':  result += "&lt;"; break;
            case '>':  result += "&gt;"; break;
            default:   result += *bytes; break;
        }
    }

    return juce::String::fromUTF8 (result.data(), (int) result.size());
}

//==============================================================================
QueltaXMLType XXMLUtility::XretrieverQueltaXMLType (const juce::File& file, juce::String& consoleApplication,
                                                    juce::String& applicationVersion, QueltaOemID& brand)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return QueltaXMLTypeUnknown;

    // Only the header is read, whatever the size of the file, and it is read as untrusted text.
    XUserDefinitionFile::Problem problem;
    juce::String parserError;
    auto root = XUserDefinitionFile::XparseFileHeader (file, problem, parserError);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("QUELTA"))
        return QueltaXMLTypeUnknown;

    juce::XmlElement* header = nullptr;

    for (auto* child : root->getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase ("QUELTA_HEADER"))
        {
            header = child;
            break;
        }
    }

    if (header == nullptr)
        return QueltaXMLTypeUnknown;

    auto type = header->hasAttribute ("XML_TYPE") ? XUtility::XparseInt (header->getStringAttribute ("XML_TYPE")) : 0;

    consoleApplication = header->getStringAttribute ("XML_ZUVOVAZ_APP");
    applicationVersion = header->getStringAttribute ("XML_APP_VERSION");

    // Older files name the brand instead of numbering it; the first equal name wins.
    auto brandName = header->getStringAttribute ("XML_OEM");
    int brandIndex = -1;

    if (brandName.isNotEmpty())
        for (int i = 0; i < XOem::C_numBrands && brandIndex < 0; ++i)
            if (brandName == XOem::C_oemName[i])
                brandIndex = i;

    if (brandIndex < 0)
        brandIndex = header->hasAttribute ("XML_OEM_ID") ? XUtility::XparseInt (header->getStringAttribute ("XML_OEM_ID")) : 0;

    // A header may carry any number; callers compare it with the brands they accept.
    brand = static_cast<QueltaOemID> (brandIndex);

    if (consoleApplication.isNotEmpty()
        && consoleApplication != XVersion::C_olderConsoleApplication
        && consoleApplication != XVersion::C_consoleApplication)
        return QueltaXMLTypeForeignApplication;

    return static_cast<QueltaXMLType> (type);
}

//==============================================================================
juce::File XXMLUtility::XgetBackupFile (const juce::File& file, int generation)
{
    return juce::File (file.getFullPathName() + "_Backup_" + juce::String (generation));
}

void XXMLUtility::XbackupFile (const juce::File& file)
{
    auto exists = [] (const juce::File& f) { return f.getFullPathName().isNotEmpty() && f.exists(); };

    auto generation1 = XgetBackupFile (file, 1);
    auto generation2 = XgetBackupFile (file, 2);
    auto generation3 = XgetBackupFile (file, 3);

    // The newest backup is copied whole beside its place first and renamed into it after the
    // shift, so that a save cut short (a kill, a full disk) never leaves a partial generation 1
    // that the next save would move down the chain. A copy left by a kill is replaced next time.
    const auto partial = juce::File (generation1.getFullPathName() + ".part");
    const bool copied = exists (file) && file.copyFileTo (partial);

    if (exists (file) && ! copied)
    {
        partial.deleteFile();
        XLogger::Xlog (XLogLevelError, "XXMLUtility::XbackupFile: cannot copy " + file.getFullPathName() + "; the backups stay as they are");
        return;
    }

    if (exists (generation3))
        generation3.deleteFile();

    if (exists (generation2))
        generation2.moveFileTo (generation3);

    if (exists (generation2))
        generation2.deleteFile();

    if (exists (generation1))
        generation1.moveFileTo (generation2);

    if (exists (generation1))
        generation1.deleteFile();

    if (copied && ! partial.moveFileTo (generation1))
        XLogger::Xlog (XLogLevelError, "XXMLUtility::XbackupFile: cannot rename the copy to " + generation1.getFullPathName());
}

bool XXMLUtility::XmoveTempFileOverTarget (const juce::File& temporary, const juce::File& target)
{
    return temporary.existsAsFile() && temporary.replaceFileIn (target);
}
