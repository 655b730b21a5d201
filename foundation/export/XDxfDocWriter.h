#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>
#include <functional>

class XBaseContainer;

/** MTEXT attachment of a text in its box (DXF group 71). */
enum QueltaDXFStringAlignment : int
{
    QueltaDXFStringAlignmentTopLeft = 1,
    QueltaDXFStringAlignmentTopCentre = 2,
    QueltaDXFStringAlignmentTopRight = 3,
    QueltaDXFStringAlignmentMiddleLeft = 4,
    QueltaDXFStringAlignmentMiddleCentre = 5,
    QueltaDXFStringAlignmentMiddleRight = 6,
    QueltaDXFStringAlignmentBottomLeft = 7,
    QueltaDXFStringAlignmentBottomCentre = 8,
    QueltaDXFStringAlignmentBottomRight = 9
};

/**
    One registration of a picture with the DXF document (XDxfDocWriter::XaddImage): its name,
    the handle taken for it, and its bytes when the picture is not the embedded resource of
    that name. The entry owns a copy of the bytes, so the drawing object may go before the
    document is saved.
*/
class XDxfImageEntry
{
public:
    juce::String name;
    unsigned int handle = 0;
    juce::MemoryBlock data;   ///< empty: the embedded resource named `name`
    bool written = false;

    /** Copies the picture's bytes into the entry. */
    void XsetData (const juce::MemoryBlock& bytes);
};

/**
    Writes the entities of a DXF drawing. Drawable objects call the entity operations with the
    drawing's running entity handle; each entity takes the current handle and advances it, so
    handles stay unique across the whole file.

    Coordinates handed to the entity operations are drawing coordinates already (y up): an
    object maps its model point (x, y) through the drawing origin held here to
    (originX + x, originY - y) before calling.

    Every group is written as a line break, then the group code, a line break and the value.
    A colour is written as the entity's true colour (group 420, the value as a signed decimal)
    unless it is C_noColour (opaque black), which writes no colour group.

    Message thread only (the drawing origin is shared state of the one writer instance).
*/
class XDxfDocWriter
{
public:
    XDxfDocWriter();
    ~XDxfDocWriter();

    //==============================================================================
    /** A solid-filled HATCH covering corner.x to corner.x + width and corner.y down to
        corner.y - height, with quarter-circle corners of the given radius when it is not 0. */
    static bool XwriteFillRectangle (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> corner,
                                     int width, int height, unsigned short radius, unsigned int colour);

    /** A solid-filled triangle spanning the box from corner.x to corner.x + width and corner.y
        down to corner.y - height: pointing left puts the apex on the middle of the left edge,
        otherwise on the middle of the right edge. */
    static bool XwriteFillTriangle (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> corner,
                                    int width, int height, bool pointingLeft, unsigned int colour);

    /** The rectangle's outline: a closed LWPOLYLINE of 4 vertices (8 with rounded corners). */
    static bool XwriteRectangle (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> corner,
                                 int width, int height, unsigned short radius, unsigned int colour);

    /** An ELLIPSE entity filling the box from corner.x to corner.x + width and corner.y down
        to corner.y - height (the major axis along the longer side). */
    static bool XwriteEllipse (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> corner,
                               int width, int height, unsigned int colour);

    /** A solid-filled HATCH whose one boundary is the ellipse of that box; boundaryHandle is
        the handle of the ELLIPSE entity the hatch names as its source object. */
    static bool XwriteFillEllipse (juce::OutputStream* stream, unsigned int& handle, unsigned int boundaryHandle,
                                   juce::Point<int> corner, int width, int height, unsigned int colour);

    /** A LINE entity between two points. */
    static bool XwriteLine (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> start,
                            juce::Point<int> end, unsigned int colour);

    /** One MTEXT entity. The insertion point's x is position.x (alignment 4), position.x +
        width / 2 (5) or position.x + width (6); its y is position.y - height / 2. Characters
        outside ASCII are written as \U+ and their hex code; line breaks become paragraph
        breaks, and the text's own backslashes and braces are escaped, so that a text can never
        break the file's line structure or turn into formatting codes. */
    static bool XwriteString (juce::OutputStream* stream, unsigned int& handle, const juce::String& text,
                              juce::Point<int> position, int width, int height, float textHeight,
                              QueltaDXFStringAlignment alignment, unsigned int colour);

    //==============================================================================
    /** Registers a picture with the document: an entry of that name taking the next handle,
        owned by the writer until the next save starts. */
    static XDxfImageEntry* XaddImage (const juce::String& imageName, unsigned int& handle);

    /** One IMAGE entity showing the entry's picture (its bytes, or the embedded resource of its
        name) scaled down to the width (never enlarged), its height in proportion, centred
        horizontally and hanging from the corner. Each distinct picture becomes one image
        definition and one PNG side file when the document is saved. A missing or undecodable
        picture writes nothing and logs one WARNING per picture name; the result is false. */
    static bool XwriteImage (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> corner, int width,
                             XDxfImageEntry* entry);

    /** Forgets the registrations and pictures kept since the last save started (a drawing
        printed outside XsaveDXF keeps them until then). */
    static void XdiscardPictures();

    //==============================================================================
    /** What a caller hands the document writer for one drawing: its size and how it prints its
        entities, given the stream, the origin (the page's bottom left corner), the extent (the
        page size) and the running handle. */
    struct Page
    {
        int width = 0;
        int height = 0;
        std::function<bool (juce::OutputStream*, juce::Point<int>*, juce::Point<int>*, unsigned int&)> print;
    };

    /** Writes one ASCII DXF file (R2000) holding the pages left to right in the given order,
        bottoms at y 0, C_pageGap apart; the pictures go into "<file name>_images/" beside it.
        Entities are written to memory first, the whole file through a temporary file beside
        the target that is moved over it; a failure leaves the target untouched, is logged and
        answers false. */
    static bool XsaveDXFPages (const juce::Array<Page>& pages, const juce::File& target);

    /** How the model lets the document writer print a container (installed at start-up by
        the model; the foundation cannot see the containers). */
    struct ContainerOperations
    {
        std::function<bool (XBaseContainer&, Page&)> makePage;
    };

    static void XinstallContainerOperations (ContainerOperations operations);

    /** Writes the drawings of the containers, in order, into one DXF file (XsaveDXFPages).
        Message thread only. */
    static bool XsaveDXF (const juce::Array<XBaseContainer*>& containers, const juce::File& target);

    /** How many entities of each type the last document save wrote (type name, count). */
    static juce::StringPairArray XgetLastEntityCounts();

    /** Widens the drawing extents ($EXTMIN, $EXTMAX) of the document being saved. */
    static void XincludePoint (double x, double y) noexcept;

    /** The side-file name of a picture: characters outside A-Z, a-z, 0-9, ".", "_", "-"
        become "_", leading dots are dropped, ".png" ends it. */
    static juce::String XsideFileName (const juce::String& pictureName);

    /** Gap between two drawings of one file. */
    static constexpr int C_pageGap = 200;

    /** The largest coordinate a drawing may use: larger ones are refused before any sum. */
    static constexpr int C_maxCoordinate = 1 << 24;

    //==============================================================================
    /** A line break and the value in decimal. */
    static bool XwriteInt (juce::OutputStream* stream, int value);

    /** A line break and the value in decimal with up to six decimals ("7.0", "0.414214"). */
    static bool XwriteDouble (juce::OutputStream* stream, double value);

    /** A line break and the text as it stands. */
    static bool XwriteText (juce::OutputStream* stream, const juce::String& text);

    /** One group: the code and the value, each after a line break. */
    static bool XwriteGroup (juce::OutputStream* stream, int code, const juce::String& value);
    static bool XwriteGroup (juce::OutputStream* stream, int code, int value);

    /** The entity start shared by every entity: "0", type, "5", handle (advanced), "100",
        "AcDbEntity", the colour group when there is a colour, "100" and the subclass marker. */
    static bool XwriteEntityStart (juce::OutputStream* stream, unsigned int& handle, const char* type,
                                   unsigned int colour, const char* subclassMarker);

    /** The text as MTEXT content (escapes as described for XwriteString). */
    static juce::String XencodeMText (const juce::String& text);

    //==============================================================================
    /** The drawing origin: a model point (x, y) is drawn at (originX + x, originY - y). */
    int originX = 0;
    int originY = 0;

    /** The writer's shared instance. */
    static XDxfDocWriter C_SingletonDXF;

    /** Set true before the shared instance is used. */
    static bool C_classDXFInitialized;

    /** The colour value that writes no colour group (opaque black, the "by layer" colour). */
    static constexpr unsigned int C_noColour = 0xFF000000u;

    /** The bulge of a quarter-circle arc in a polyline: tan (90 degrees / 4). */
    static constexpr double C_quarterCircleBulge = 0.41421356237309503;

    /** MTEXT content longer than this is split into chunks (group 3 for all but the last). */
    static constexpr int C_maxGroupTextLength = 250;

    /** Counts an entity of the document being written. */
    static void xcountEntity (const char* type);

    juce::StringPairArray lastEntityCounts;

    /** The handle of the block record that owns the entities (group 330); 0 writes none. */
    unsigned int entityOwnerHandle = 0;

private:
    struct Picture;
    struct Document;

    /** The pictures and registrations of the document being written. */
    std::unique_ptr<Document> document;

    Document& xdocument();
    Picture* xfindPicture (XDxfImageEntry& entry, unsigned int& handle);

    struct Vertex
    {
        int x, y;
        double bulge;
    };

    static juce::Array<Vertex> xrectangleVertices (juce::Point<int> corner, int width, int height,
                                                   unsigned short radius);

    /** The centre, the major axis end point (relative to the centre) and the minor to major
        ratio of the ellipse filling a box. */
    static void xellipseAxes (juce::Point<int> corner, int width, int height, double& centreX, double& centreY,
                              double& majorX, double& majorY, double& ratio);

    static bool xwriteFilledPolygon (juce::OutputStream* stream, unsigned int& handle,
                                     const juce::Array<Vertex>& vertices, unsigned int colour);

    static bool xwriteDocument (juce::OutputStream& out, const juce::MemoryBlock& entities, unsigned int& handle,
                                unsigned int frameFirst);
    static bool xwriteSideFiles (const juce::File& folder);

    JUCE_DECLARE_NON_COPYABLE (XDxfDocWriter)
};
