// The DXF document around the entities: header, classes, tables, blocks, objects, the pictures
// with their side files, and the file replacement.

#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XUntrustedImage.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"
#include "HVBinaryData.h"

#include <limits>
#include <map>

//==============================================================================
/** One distinct picture of the document: one IMAGEDEF and one PNG side file. */
struct XDxfDocWriter::Picture
{
    juce::String fileName;          ///< side-file name inside the images folder
    juce::MemoryBlock png;          ///< the side file's bytes
    juce::MemoryBlock original;     ///< the bytes it was made from, when they came with the entry
    int pixelWidth = 0;
    int pixelHeight = 0;
    unsigned int definitionHandle = 0;
    juce::Array<std::pair<unsigned int, unsigned int>> images;   ///< (IMAGE, IMAGEDEF_REACTOR) handles
};

struct XDxfDocWriter::Document
{
    juce::OwnedArray<XDxfImageEntry> entries;
    juce::OwnedArray<Picture> pictures;
    std::map<juce::String, Picture*> byResourceName;
    std::multimap<juce::uint64, Picture*> byDataHash;
    juce::StringArray warnedNames;
    juce::StringArray usedFileNames;
    juce::String folderName;   ///< "<dxf name>_images", the side files' folder beside the file

    double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest(), maxY = std::numeric_limits<double>::lowest();
    bool collectingExtents = false;
    std::map<juce::String, int> entityCounts;
};

namespace
{
    std::function<bool (XBaseContainer&, XDxfDocWriter::Page&)>& xcontainerPageMaker()
    {
        static std::function<bool (XBaseContainer&, XDxfDocWriter::Page&)> maker;
        return maker;
    }

    void xlogError (const juce::String& text)     { XLogger::Xlog (XLogLevelError, text); }
    void xlogWarning (const juce::String& text)   { XLogger::Xlog (XLogLevelWarning, text); }

    juce::uint64 xhashOf (const juce::MemoryBlock& data) noexcept
    {
        // FNV-1a: pictures with equal bytes share one definition; a collision is settled by
        // comparing the bytes.
        juce::uint64 hash = 14695981039346656037ull;
        auto* bytes = static_cast<const juce::uint8*> (data.getData());

        for (size_t i = 0; i < data.getSize(); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;

        return hash;
    }

    bool xisPNG (const void* data, size_t size) noexcept
    {
        static constexpr juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
        return size >= sizeof (signature) && std::memcmp (data, signature, sizeof (signature)) == 0;
    }

    juce::String xhandle (unsigned int handle)   { return juce::String (handle); }
}

//==============================================================================
XDxfDocWriter::XDxfDocWriter() = default;
XDxfDocWriter::~XDxfDocWriter() = default;

void XDxfImageEntry::XsetData (const juce::MemoryBlock& bytes)
{
    // replaceAll: copying an empty block would hand memcpy a null pointer.
    data.replaceAll (bytes.getData(), bytes.getSize());
}

XDxfDocWriter::Document& XDxfDocWriter::xdocument()
{
    if (document == nullptr)
        document = std::make_unique<Document>();

    return *document;
}

void XDxfDocWriter::xcountEntity (const char* type)
{
    if (auto* doc = C_SingletonDXF.document.get(); doc != nullptr && doc->collectingExtents)
        ++doc->entityCounts[juce::String (type)];
}

juce::StringPairArray XDxfDocWriter::XgetLastEntityCounts()
{
    return C_SingletonDXF.lastEntityCounts;
}

void XDxfDocWriter::XincludePoint (double x, double y) noexcept
{
    auto* doc = C_SingletonDXF.document.get();

    if (doc == nullptr || ! doc->collectingExtents)
        return;

    doc->minX = juce::jmin (doc->minX, x);
    doc->maxX = juce::jmax (doc->maxX, x);
    doc->minY = juce::jmin (doc->minY, y);
    doc->maxY = juce::jmax (doc->maxY, y);
}

//==============================================================================
// Pictures

void XDxfDocWriter::XdiscardPictures()
{
    C_SingletonDXF.document.reset();
}

XDxfImageEntry* XDxfDocWriter::XaddImage (const juce::String& imageName, unsigned int& handle)
{
    auto* entry = C_SingletonDXF.xdocument().entries.add (new XDxfImageEntry());
    entry->name = imageName;
    entry->handle = handle++;
    return entry;
}

juce::String XDxfDocWriter::XsideFileName (const juce::String& pictureName)
{
    // A resource name ends in "_png" (or another "_<format>"): that part is the extension.
    auto stem = pictureName.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);

    if (stem.endsWithIgnoreCase (".png"))
        stem = stem.dropLastCharacters (4);
    else if (stem.endsWithIgnoreCase ("_png") || stem.endsWithIgnoreCase ("_jpg"))
        stem = stem.dropLastCharacters (4);

    juce::String safe;

    for (auto p = stem.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                             || c == '.' || c == '_' || c == '-';
        safe << (allowed ? juce::String::charToString (c) : juce::String ("_"));
    }

    // No hidden file, and nothing that names a folder above ("..").
    safe = safe.trimCharactersAtStart (".");

    if (safe.isEmpty())
        safe = "image";

    return safe.substring (0, 120) + ".png";
}

XDxfDocWriter::Picture* XDxfDocWriter::xfindPicture (XDxfImageEntry& entry, unsigned int& handle)
{
    auto& doc = xdocument();
    const bool fromResource = entry.data.isEmpty();
    juce::uint64 hash = 0;

    if (fromResource)
    {
        if (auto found = doc.byResourceName.find (entry.name); found != doc.byResourceName.end())
            return found->second;
    }
    else
    {
        hash = xhashOf (entry.data);

        for (auto [it, end] = doc.byDataHash.equal_range (hash); it != end; ++it)
            if (entry.data == it->second->original)
                return it->second;
    }

    const void* bytes = entry.data.getData();
    size_t size = entry.data.getSize();

    if (fromResource)
    {
        int resourceSize = 0;
        bytes = entry.name.isNotEmpty() ? HVBinaryData::getNamedResource (entry.name.toRawUTF8(), resourceSize) : nullptr;
        size = (size_t) juce::jmax (0, resourceSize);
    }

    auto warnOnce = [&doc, &entry] (const juce::String& why)
    {
        if (! doc.warnedNames.contains (entry.name))
        {
            doc.warnedNames.add (entry.name);
            xlogWarning ("XDxfDocWriter::XwriteImage: " + why + ", no image written: " + entry.name);
        }
    };

    if (bytes == nullptr || size == 0)
    {
        warnOnce ("Picture not found");
        return nullptr;
    }

    const auto image = XUntrustedImage::Xdecode (bytes, (size_t) size);

    if (! image.isValid())
    {
        warnOnce ("Picture cannot be decoded");
        return nullptr;
    }

    auto picture = std::make_unique<Picture>();
    picture->pixelWidth = image.getWidth();
    picture->pixelHeight = image.getHeight();

    if (xisPNG (bytes, size))
    {
        picture->png.replaceAll (bytes, size);
    }
    else
    {
        // Readers take PNG side files best: other formats are re-encoded.
        juce::MemoryOutputStream encoded (picture->png, false);
        juce::PNGImageFormat().writeImageToStream (image, encoded);
    }

    // One side file per distinct picture; another picture under the same name gets "_2", ...
    const auto wanted = XsideFileName (entry.name);
    auto fileName = wanted;

    for (int n = 2; doc.usedFileNames.contains (fileName, true); ++n)
        fileName = wanted.dropLastCharacters (4) + "_" + juce::String (n) + ".png";

    doc.usedFileNames.add (fileName);
    picture->fileName = fileName;
    picture->definitionHandle = handle++;

    auto* result = doc.pictures.add (picture.release());

    if (fromResource)
    {
        doc.byResourceName[entry.name] = result;
    }
    else
    {
        result->original.replaceAll (entry.data.getData(), entry.data.getSize());
        doc.byDataHash.emplace (hash, result);
    }

    return result;
}

bool XDxfDocWriter::XwriteImage (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> corner, int width,
                                 XDxfImageEntry* entry)
{
    if (entry == nullptr || width <= 0)
        return false;

    auto* picture = C_SingletonDXF.xfindPicture (*entry, handle);

    if (picture == nullptr)
        return false;

    // Scaled down to the width, never enlarged; centred, hanging from the corner.
    const double scale = juce::jmin (1.0, (double) width / (double) picture->pixelWidth);
    const double drawnWidth = picture->pixelWidth * scale;
    const double drawnHeight = picture->pixelHeight * scale;
    const double left = corner.x + (width - drawnWidth) / 2.0;
    const double bottom = corner.y - drawnHeight;

    // Each IMAGE has a reactor of its own; a registration used twice takes a new one.
    const auto reactorHandle = entry->written ? handle++ : entry->handle;
    entry->written = true;

    const auto imageHandle = handle;
    XincludePoint (left, bottom);
    XincludePoint (left + drawnWidth, bottom + drawnHeight);

    if (! (XwriteEntityStart (stream, handle, "IMAGE", C_noColour, "AcDbRasterImage")
           && XwriteGroup (stream, 90, 0)
           && XwriteInt (stream, 10) && XwriteDouble (stream, left)
           && XwriteInt (stream, 20) && XwriteDouble (stream, bottom)
           && XwriteGroup (stream, 30, 0)
           && XwriteInt (stream, 11) && XwriteDouble (stream, scale)
           && XwriteGroup (stream, 21, 0) && XwriteGroup (stream, 31, 0)
           && XwriteGroup (stream, 12, 0)
           && XwriteInt (stream, 22) && XwriteDouble (stream, scale)
           && XwriteGroup (stream, 32, 0)
           && XwriteGroup (stream, 13, picture->pixelWidth) && XwriteGroup (stream, 23, picture->pixelHeight)
           && XwriteGroup (stream, 340, xhandle (picture->definitionHandle))
           && XwriteGroup (stream, 70, 3)       // shown, also when not aligned with the screen
           && XwriteGroup (stream, 280, 0)
           && XwriteGroup (stream, 281, 50) && XwriteGroup (stream, 282, 50) && XwriteGroup (stream, 283, 0)
           && XwriteGroup (stream, 360, xhandle (reactorHandle))
           && XwriteGroup (stream, 71, 1)       // rectangular clip boundary
           && XwriteGroup (stream, 91, 2)
           && XwriteInt (stream, 14) && XwriteDouble (stream, -0.5)
           && XwriteInt (stream, 24) && XwriteDouble (stream, -0.5)
           && XwriteInt (stream, 14) && XwriteDouble (stream, picture->pixelWidth - 0.5)
           && XwriteInt (stream, 24) && XwriteDouble (stream, picture->pixelHeight - 0.5)))
        return false;

    picture->images.add ({ imageHandle, reactorHandle });
    return true;
}

//==============================================================================
// The document

void XDxfDocWriter::XinstallContainerOperations (ContainerOperations operations)
{
    xcontainerPageMaker() = std::move (operations.makePage);
}

bool XDxfDocWriter::XsaveDXF (const juce::Array<XBaseContainer*>& containers, const juce::File& target)
{
    auto& maker = xcontainerPageMaker();

    if (! maker)
    {
        xlogError ("XProjectContainer::XsaveDXF: drawing export is not available (no container printer installed)");
        return false;
    }

    juce::Array<Page> pages;

    for (auto* container : containers)
    {
        Page page;

        if (container == nullptr || ! maker (*container, page))
            return false;   // the page maker logged why

        pages.add (std::move (page));
    }

    return XsaveDXFPages (pages, target);
}

bool XDxfDocWriter::XsaveDXFPages (const juce::Array<Page>& pages, const juce::File& target)
{
    auto& writer = C_SingletonDXF;
    writer.document = std::make_unique<Document>();
    auto& doc = *writer.document;
    doc.folderName = XsideFileName (target.getFileNameWithoutExtension()).dropLastCharacters (4) + "_images";

    // Frame handles first: the tables, blocks and dictionaries take 1 to C_frameHandles, the
    // entities, pictures and reactors the values after them, all from one counter.
    static constexpr unsigned int frameFirst = 1, frameHandles = 27;
    unsigned int handle = frameFirst + frameHandles;

    writer.entityOwnerHandle = frameFirst + 17;   // the *Model_Space block record
    doc.collectingExtents = true;

    juce::MemoryBlock entities;
    bool printed = true;

    {
        juce::MemoryOutputStream out (entities, false);
        juce::int64 left = 0;

        for (const auto& page : pages)
        {
            const auto width = (juce::int64) juce::jmax (0, page.width);
            const auto height = (juce::int64) juce::jmax (0, page.height);

            if (left + width > C_maxCoordinate * (juce::int64) 64 || height > C_maxCoordinate)
            {
                xlogError ("XProjectContainer::XsaveDXF: drawings too large for one file");
                printed = false;
                break;
            }

            // Bottoms at y 0: the page draws its frame up from its bottom left corner, and a model
            // point (x, y) lands at (left + x, height - y).
            writer.originX = (int) left;
            writer.originY = (int) height;
            juce::Point<int> origin ((int) left, 0);
            juce::Point<int> extent ((int) width, (int) height);

            if (! page.print || ! page.print (&out, &origin, &extent, handle))
            {
                xlogError ("XProjectContainer::XsaveDXF: Error writing drawing entities");
                printed = false;
                break;
            }

            left += width + C_pageGap;
        }
    }

    doc.collectingExtents = false;
    writer.entityOwnerHandle = 0;
    writer.lastEntityCounts.clear();

    for (const auto& [type, count] : doc.entityCounts)
        writer.lastEntityCounts.set (type, juce::String (count));
    writer.originX = writer.originY = 0;

    auto finish = [&] (bool result)
    {
        writer.document.reset();
        return result;
    };

    if (! printed)
        return finish (false);

    // Beside the target, so that the move is a rename on one file system.
    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temp.getFile());

        if (! out.openedOk())
        {
            xlogError ("XProjectContainer::XsaveDXF: Error creating temp file");
            return finish (false);
        }

        if (! xwriteDocument (out, entities, handle, frameFirst) || (out.flush(), out.getStatus().failed()))
        {
            xlogError ("XProjectContainer::XsaveDXF: Error writing temp file");
            return finish (false);
        }
    }

    if (! doc.pictures.isEmpty() && ! xwriteSideFiles (target.getSiblingFile (doc.folderName)))
        return finish (false);

    if (! temp.overwriteTargetFileWithTemporary())
    {
        xlogError ("XProjectContainer::XsaveDXF: Error copying temp file");
        return finish (false);
    }

    return finish (true);
}

bool XDxfDocWriter::xwriteSideFiles (const juce::File& folder)
{
    auto& doc = *C_SingletonDXF.document;

    if (! folder.isDirectory() && ! folder.createDirectory())
    {
        xlogError ("XProjectContainer::XsaveDXF: Error creating image folder " + folder.getFullPathName());
        return false;
    }

    for (auto* picture : doc.pictures)
    {
        if (picture->images.isEmpty())
            continue;

        const auto file = folder.getChildFile (picture->fileName);

        // The name was cut to plain characters; still, nothing is written outside the folder.
        if (! file.isAChildOf (folder))
        {
            xlogError ("XProjectContainer::XsaveDXF: Image name outside the image folder: " + picture->fileName);
            return false;
        }

        if (! file.replaceWithData (picture->png.getData(), picture->png.getSize()))
        {
            xlogError ("XProjectContainer::XsaveDXF: Error writing image file " + file.getFullPathName());
            return false;
        }
    }

    return true;
}

//==============================================================================
// Sections

namespace
{
    /** Writes "code\nvalue\n" pairs; the document starts with "0" on line 1 (no leading empty
        line: some readers refuse it). */
    struct Groups
    {
        juce::OutputStream& out;
        bool ok = true;

        void operator() (int code, const juce::String& value)
        {
            ok = ok && out.writeText (juce::String (code) + "\n" + value + "\n", false, false, nullptr);
        }

        void operator() (int code, int value)          { (*this) (code, juce::String (value)); }
        void handle (int code, unsigned int value)     { (*this) (code, juce::String (value)); }

        void real (int code, double value)
        {
            if (! std::isfinite (value))
                value = 0.0;

            auto text = juce::String (value, 6);

            if (text.containsChar ('.'))
            {
                text = text.trimCharactersAtEnd ("0");

                if (text.endsWithChar ('.'))
                    text << "0";
            }

            (*this) (code, text);
        }
    };
}

bool XDxfDocWriter::xwriteDocument (juce::OutputStream& out, const juce::MemoryBlock& entities, unsigned int& handle,
                                    unsigned int frameFirst)
{
    auto& doc = *C_SingletonDXF.document;
    Groups g { out };

    // The frame's handles, in the order they were set aside.
    unsigned int next = frameFirst;
    const auto vportTable = next++, vportActive = next++, ltypeTable = next++, ltypeByBlock = next++,
               ltypeByLayer = next++, ltypeContinuous = next++, layerTable = next++, layerZero = next++,
               styleTable = next++, styleStandard = next++, viewTable = next++, ucsTable = next++,
               appidTable = next++, appidAcad = next++, dimstyleTable = next++, dimstyleStandard = next++,
               blockRecordTable = next++, modelSpaceRecord = next++, paperSpaceRecord = next++,
               modelSpaceBlock = next++, modelSpaceEnd = next++, paperSpaceBlock = next++, paperSpaceEnd = next++,
               rootDictionary = next++, groupDictionary = next++, imageDictionary = next++, rasterVariables = next++;
    jassert (next == frameFirst + 27);

    if (doc.minX > doc.maxX)
        doc.minX = doc.minY = doc.maxX = doc.maxY = 0.0;

    // HEADER
    g (0, "SECTION"); g (2, "HEADER");
    g (9, "$ACADVER"); g (1, "AC1015");
    g (9, "$HANDSEED"); g.handle (5, handle);
    g (9, "$EXTMIN"); g.real (10, doc.minX); g.real (20, doc.minY); g.real (30, 0.0);
    g (9, "$EXTMAX"); g.real (10, doc.maxX); g.real (20, doc.maxY); g.real (30, 0.0);
    g (9, "$INSUNITS"); g (70, 0);
    g (0, "ENDSEC");

    // CLASSES: the raster image objects are not built into R2000 readers' entity tables.
    g (0, "SECTION"); g (2, "CLASSES");
    const struct { const char* name; const char* cpp; int flags; int entity; } classes[] =
    {
        { "IMAGE", "AcDbRasterImage", 127, 1 },
        { "IMAGEDEF", "AcDbRasterImageDef", 0, 0 },
        { "IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", 1, 0 },
        { "RASTERVARIABLES", "AcDbRasterVariables", 0, 0 }
    };

    for (const auto& c : classes)
    {
        g (0, "CLASS"); g (1, c.name); g (2, c.cpp); g (3, "ISM");
        g (90, c.flags); g (280, 0); g (281, c.entity);
    }

    g (0, "ENDSEC");

    // TABLES
    g (0, "SECTION"); g (2, "TABLES");

    auto tableStart = [&g] (const char* name, unsigned int tableHandle, int count)
    {
        g (0, "TABLE"); g (2, name); g.handle (5, tableHandle); g (330, "0");
        g (100, "AcDbSymbolTable"); g (70, count);
    };

    auto record = [&g] (const char* type, unsigned int recordHandle, unsigned int owner, const char* subclass)
    {
        g (0, type); g.handle (5, recordHandle); g.handle (330, owner);
        g (100, "AcDbSymbolTableRecord"); g (100, subclass);
    };

    const double viewHeight = juce::jmax (1.0, doc.maxY - doc.minY);

    tableStart ("VPORT", vportTable, 1);
    record ("VPORT", vportActive, vportTable, "AcDbViewportTableRecord");
    g (2, "*Active"); g (70, 0);
    g.real (10, 0.0); g.real (20, 0.0); g.real (11, 1.0); g.real (21, 1.0);
    g.real (12, (doc.minX + doc.maxX) / 2.0); g.real (22, (doc.minY + doc.maxY) / 2.0);
    g.real (13, 0.0); g.real (23, 0.0); g.real (14, 10.0); g.real (24, 10.0); g.real (15, 10.0); g.real (25, 10.0);
    g.real (16, 0.0); g.real (26, 0.0); g.real (36, 1.0); g.real (17, 0.0); g.real (27, 0.0); g.real (37, 0.0);
    g.real (40, viewHeight * 1.1); g.real (41, juce::jmax (1.0, (doc.maxX - doc.minX) / viewHeight));
    g.real (42, 50.0); g.real (43, 0.0); g.real (44, 0.0); g.real (50, 0.0); g.real (51, 0.0);
    g (71, 0); g (72, 100); g (73, 1); g (74, 3); g (75, 0); g (76, 0); g (77, 0); g (78, 0);
    g (0, "ENDTAB");

    tableStart ("LTYPE", ltypeTable, 3);
    for (auto [name, h] : { std::pair<const char*, unsigned int> { "ByBlock", ltypeByBlock },
                            { "ByLayer", ltypeByLayer }, { "Continuous", ltypeContinuous } })
    {
        record ("LTYPE", h, ltypeTable, "AcDbLinetypeTableRecord");
        g (2, name); g (70, 0); g (3, juce::String (h == ltypeContinuous ? "Solid line" : ""));
        g (72, 65); g (73, 0); g.real (40, 0.0);
    }
    g (0, "ENDTAB");

    tableStart ("LAYER", layerTable, 1);
    record ("LAYER", layerZero, layerTable, "AcDbLayerTableRecord");
    g (2, "0"); g (70, 0); g (62, 7); g (6, "Continuous"); g (370, -3);
    g (0, "ENDTAB");

    tableStart ("STYLE", styleTable, 1);
    record ("STYLE", styleStandard, styleTable, "AcDbTextStyleTableRecord");
    g (2, "Standard"); g (70, 0); g.real (40, 0.0); g.real (41, 1.0); g.real (50, 0.0); g (71, 0);
    g.real (42, 2.5); g (3, "txt"); g (4, "");
    g (0, "ENDTAB");

    tableStart ("VIEW", viewTable, 0);
    g (0, "ENDTAB");
    tableStart ("UCS", ucsTable, 0);
    g (0, "ENDTAB");

    tableStart ("APPID", appidTable, 1);
    record ("APPID", appidAcad, appidTable, "AcDbRegAppTableRecord");
    g (2, "ACAD"); g (70, 0);
    g (0, "ENDTAB");

    g (0, "TABLE"); g (2, "DIMSTYLE"); g.handle (5, dimstyleTable); g (330, "0");
    g (100, "AcDbSymbolTable"); g (70, 1); g (100, "AcDbDimStyleTable"); g (71, 0);
    g (0, "DIMSTYLE"); g.handle (105, dimstyleStandard); g.handle (330, dimstyleTable);
    g (100, "AcDbSymbolTableRecord"); g (100, "AcDbDimStyleTableRecord");
    g (2, "Standard"); g (70, 0);
    g (0, "ENDTAB");

    tableStart ("BLOCK_RECORD", blockRecordTable, 2);
    record ("BLOCK_RECORD", modelSpaceRecord, blockRecordTable, "AcDbBlockTableRecord");
    g (2, "*Model_Space");
    record ("BLOCK_RECORD", paperSpaceRecord, blockRecordTable, "AcDbBlockTableRecord");
    g (2, "*Paper_Space");
    g (0, "ENDTAB");

    g (0, "ENDSEC");

    // BLOCKS
    g (0, "SECTION"); g (2, "BLOCKS");

    for (auto [name, begin, end, owner, paper] :
         { std::tuple<const char*, unsigned int, unsigned int, unsigned int, bool>
               { "*Model_Space", modelSpaceBlock, modelSpaceEnd, modelSpaceRecord, false },
           { "*Paper_Space", paperSpaceBlock, paperSpaceEnd, paperSpaceRecord, true } })
    {
        g (0, "BLOCK"); g.handle (5, begin); g.handle (330, owner); g (100, "AcDbEntity");
        if (paper) g (67, 1);
        g (8, "0"); g (100, "AcDbBlockBegin"); g (2, name); g (70, 0);
        g.real (10, 0.0); g.real (20, 0.0); g.real (30, 0.0); g (3, name); g (1, "");
        g (0, "ENDBLK"); g.handle (5, end); g.handle (330, owner); g (100, "AcDbEntity");
        if (paper) g (67, 1);
        g (8, "0"); g (100, "AcDbBlockEnd");
    }

    g (0, "ENDSEC");

    // ENTITIES: every group of the entity writers starts with a line break; the section's
    // groups end with one, so the entities are written without their first byte and closed
    // with a line break.
    g (0, "SECTION"); g (2, "ENTITIES");

    if (entities.getSize() > 1)
    {
        g.ok = g.ok && out.write (static_cast<const char*> (entities.getData()) + 1, entities.getSize() - 1)
                    && out.writeText ("\n", false, false, nullptr);
    }

    g (0, "ENDSEC");

    // OBJECTS
    g (0, "SECTION"); g (2, "OBJECTS");

    g (0, "DICTIONARY"); g.handle (5, rootDictionary); g (330, "0"); g (100, "AcDbDictionary"); g (281, 1);
    g (3, "ACAD_GROUP"); g.handle (350, groupDictionary);
    g (3, "ACAD_IMAGE_DICT"); g.handle (350, imageDictionary);
    g (3, "ACAD_IMAGE_VARS"); g.handle (350, rasterVariables);

    g (0, "DICTIONARY"); g.handle (5, groupDictionary); g.handle (330, rootDictionary);
    g (100, "AcDbDictionary"); g (281, 1);

    g (0, "DICTIONARY"); g.handle (5, imageDictionary); g.handle (330, rootDictionary);
    g (100, "AcDbDictionary"); g (281, 1);

    for (auto* picture : doc.pictures)
        if (! picture->images.isEmpty())
        {
            g (3, picture->fileName.dropLastCharacters (4));
            g.handle (350, picture->definitionHandle);
        }

    g (0, "RASTERVARIABLES"); g.handle (5, rasterVariables);
    g (102, "{ACAD_REACTORS"); g.handle (330, rootDictionary); g (102, "}");
    g.handle (330, rootDictionary); g (100, "AcDbRasterVariables"); g (90, 0); g (70, 1); g (71, 1); g (72, 0);

    for (auto* picture : doc.pictures)
    {
        if (picture->images.isEmpty())
            continue;

        g (0, "IMAGEDEF"); g.handle (5, picture->definitionHandle);
        g (102, "{ACAD_REACTORS"); g.handle (330, imageDictionary);

        for (auto& image : picture->images)
            g.handle (330, image.second);

        g (102, "}");
        g.handle (330, imageDictionary); g (100, "AcDbRasterImageDef"); g (90, 0);
        g (1, doc.folderName + "/" + picture->fileName);
        g.real (10, picture->pixelWidth); g.real (20, picture->pixelHeight);
        g.real (11, 1.0); g.real (21, 1.0); g (280, 1); g (281, 0);

        for (auto& image : picture->images)
        {
            g (0, "IMAGEDEF_REACTOR"); g.handle (5, image.second); g.handle (330, image.first);
            g (100, "AcDbRasterImageDefReactor"); g (90, 2); g.handle (330, image.first);
        }
    }

    g (0, "ENDSEC");
    g (0, "EOF");
    return g.ok;
}
