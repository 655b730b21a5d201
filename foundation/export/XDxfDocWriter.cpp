#include "foundation/export/XDxfDocWriter.h"
#include "foundation/XXMLUtility.h"

XDxfDocWriter XDxfDocWriter::C_SingletonDXF;
bool XDxfDocWriter::C_classDXFInitialized = true;

//==============================================================================
// Group primitives

bool XDxfDocWriter::XwriteText (juce::OutputStream* stream, const juce::String& text)
{
    return XXMLUtility::XappendText (stream, "\n" + text);
}

bool XDxfDocWriter::XwriteInt (juce::OutputStream* stream, int value)
{
    return XwriteText (stream, juce::String (value));
}

bool XDxfDocWriter::XwriteDouble (juce::OutputStream* stream, double value)
{
    if (! std::isfinite (value))
        value = 0.0;

    auto text = juce::String (value, 6);

    // Fixed six decimals would make every coordinate noisy; keep one decimal at least so a
    // reader sees a real number.
    if (text.containsChar ('.'))
    {
        text = text.trimCharactersAtEnd ("0");

        if (text.endsWithChar ('.'))
            text << "0";
    }

    if (text == "-0.0")
        text = "0.0";

    return XwriteText (stream, text);
}

bool XDxfDocWriter::XwriteGroup (juce::OutputStream* stream, int code, const juce::String& value)
{
    return XwriteInt (stream, code) && XwriteText (stream, value);
}

bool XDxfDocWriter::XwriteGroup (juce::OutputStream* stream, int code, int value)
{
    return XwriteInt (stream, code) && XwriteInt (stream, value);
}

bool XDxfDocWriter::XwriteEntityStart (juce::OutputStream* stream, unsigned int& handle, const char* type,
                                       unsigned int colour, const char* subclassMarker)
{
    const auto entityHandle = handle++;
    xcountEntity (type);

    if (! (XwriteGroup (stream, 0, juce::String (type))
           && XwriteInt (stream, 5)
           && XwriteText (stream, juce::String (entityHandle))
           && XwriteGroup (stream, 100, juce::String ("AcDbEntity"))))
        return false;

    // The owning block record, while a whole document is written.
    if (C_SingletonDXF.entityOwnerHandle != 0
        && ! XwriteGroup (stream, 330, juce::String (C_SingletonDXF.entityOwnerHandle)))
        return false;

    // The true colour is 24-bit RGB: an alpha byte made readers take the value for another
    // colour (or black), so only the RGB part is written.
    if (colour != C_noColour && ! XwriteGroup (stream, 420, (int) (colour & 0xFFFFFFu)))
        return false;

    return XwriteGroup (stream, 100, juce::String (subclassMarker));
}

//==============================================================================
// Entities

juce::Array<XDxfDocWriter::Vertex> XDxfDocWriter::xrectangleVertices (juce::Point<int> corner, int width,
                                                                      int height, unsigned short radius)
{
    const int x = corner.x;
    const int y = corner.y;
    juce::Array<Vertex> vertices;

    // A radius larger than half a side would make the arcs overlap; limit it to what fits.
    int r = (int) radius;
    r = juce::jmin (r, juce::jmax (0, width / 2), juce::jmax (0, height / 2));

    if (r <= 0)
    {
        vertices.add ({ x, y, 0.0 });
        vertices.add ({ x + width, y, 0.0 });
        vertices.add ({ x + width, y - height, 0.0 });
        vertices.add ({ x, y - height, 0.0 });
        return vertices;
    }

    // Counter-clockwise from the top edge, so every corner arc has a positive bulge; the bulge
    // belongs to the vertex where the arc starts.
    const auto b = C_quarterCircleBulge;
    vertices.add ({ x + width - r, y, 0.0 });
    vertices.add ({ x + r, y, b });
    vertices.add ({ x, y - r, 0.0 });
    vertices.add ({ x, y - height + r, b });
    vertices.add ({ x + r, y - height, 0.0 });
    vertices.add ({ x + width - r, y - height, b });
    vertices.add ({ x + width, y - height + r, 0.0 });
    vertices.add ({ x + width, y - r, b });
    return vertices;
}

bool XDxfDocWriter::XwriteFillRectangle (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> corner,
                                         int width, int height, unsigned short radius, unsigned int colour)
{
    return xwriteFilledPolygon (stream, handle, xrectangleVertices (corner, width, height, radius), colour);
}

bool XDxfDocWriter::XwriteFillTriangle (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> corner,
                                        int width, int height, bool pointingLeft, unsigned int colour)
{
    const int x = corner.x;
    const int y = corner.y;
    juce::Array<Vertex> vertices;

    if (pointingLeft)
    {
        vertices.add ({ x, y - height / 2, 0.0 });
        vertices.add ({ x + width, y, 0.0 });
        vertices.add ({ x + width, y - height, 0.0 });
    }
    else
    {
        vertices.add ({ x, y, 0.0 });
        vertices.add ({ x + width, y - height / 2, 0.0 });
        vertices.add ({ x, y - height, 0.0 });
    }

    return xwriteFilledPolygon (stream, handle, vertices, colour);
}

bool XDxfDocWriter::xwriteFilledPolygon (juce::OutputStream* stream, unsigned int& handle,
                                         const juce::Array<Vertex>& vertices, unsigned int colour)
{
    bool hasBulge = false;

    for (const auto& v : vertices)
        hasBulge = hasBulge || v.bulge != 0.0;

    if (! (XwriteEntityStart (stream, handle, "HATCH", colour, "AcDbHatch")
           && XwriteGroup (stream, 10, 0) && XwriteGroup (stream, 20, 0) && XwriteGroup (stream, 30, 0)
           && XwriteGroup (stream, 210, 0) && XwriteGroup (stream, 220, 0) && XwriteGroup (stream, 230, 1)
           && XwriteGroup (stream, 2, juce::String ("SOLID"))
           && XwriteGroup (stream, 70, 1)           // solid fill
           && XwriteGroup (stream, 71, 0)           // not associative
           && XwriteGroup (stream, 91, 1)           // one boundary path
           && XwriteGroup (stream, 92, 3)           // external polyline path
           && XwriteGroup (stream, 72, hasBulge ? 1 : 0)
           && XwriteGroup (stream, 73, 1)           // closed
           && XwriteGroup (stream, 93, vertices.size())))
        return false;

    for (const auto& v : vertices)
    {
        XincludePoint (v.x, v.y);

        if (! (XwriteGroup (stream, 10, v.x) && XwriteGroup (stream, 20, v.y)))
            return false;

        if (hasBulge && ! (XwriteInt (stream, 42) && XwriteDouble (stream, v.bulge)))
            return false;
    }

    return XwriteGroup (stream, 97, 0)              // no source objects
        && XwriteGroup (stream, 75, 0)              // odd parity style
        && XwriteGroup (stream, 76, 1)              // predefined pattern
        && XwriteGroup (stream, 98, 0);             // no seed points
}

void XDxfDocWriter::xellipseAxes (juce::Point<int> corner, int width, int height, double& centreX, double& centreY,
                                  double& majorX, double& majorY, double& ratio)
{
    const double w = std::abs ((double) width), h = std::abs ((double) height);
    centreX = corner.x + width / 2.0;
    centreY = corner.y - height / 2.0;
    majorX = w >= h ? w / 2.0 : 0.0;
    majorY = w >= h ? 0.0 : h / 2.0;

    // A DXF ellipse needs a ratio in (0, 1]: a flat box still gives a (very thin) ellipse.
    const double major = juce::jmax (w, h);
    ratio = major > 0.0 ? juce::jlimit (1.0e-6, 1.0, juce::jmin (w, h) / major) : 1.0;

    if (major <= 0.0)
        majorX = 1.0e-6;
}

bool XDxfDocWriter::XwriteEllipse (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> corner,
                                   int width, int height, unsigned int colour)
{
    double cx, cy, mx, my, ratio;
    xellipseAxes (corner, width, height, cx, cy, mx, my, ratio);
    XincludePoint (corner.x, corner.y);
    XincludePoint ((double) corner.x + width, (double) corner.y - height);

    return XwriteEntityStart (stream, handle, "ELLIPSE", colour, "AcDbEllipse")
        && XwriteInt (stream, 10) && XwriteDouble (stream, cx)
        && XwriteInt (stream, 20) && XwriteDouble (stream, cy)
        && XwriteGroup (stream, 30, 0)
        && XwriteInt (stream, 11) && XwriteDouble (stream, mx)
        && XwriteInt (stream, 21) && XwriteDouble (stream, my)
        && XwriteGroup (stream, 31, 0)
        && XwriteGroup (stream, 210, 0) && XwriteGroup (stream, 220, 0) && XwriteGroup (stream, 230, 1)
        && XwriteInt (stream, 40) && XwriteDouble (stream, ratio)
        && XwriteInt (stream, 41) && XwriteDouble (stream, 0.0)
        && XwriteInt (stream, 42) && XwriteDouble (stream, juce::MathConstants<double>::twoPi);
}

bool XDxfDocWriter::XwriteFillEllipse (juce::OutputStream* stream, unsigned int& handle, unsigned int boundaryHandle,
                                       juce::Point<int> corner, int width, int height, unsigned int colour)
{
    double cx, cy, mx, my, ratio;
    xellipseAxes (corner, width, height, cx, cy, mx, my, ratio);
    XincludePoint (corner.x, corner.y);
    XincludePoint ((double) corner.x + width, (double) corner.y - height);

    return XwriteEntityStart (stream, handle, "HATCH", colour, "AcDbHatch")
        && XwriteGroup (stream, 10, 0) && XwriteGroup (stream, 20, 0) && XwriteGroup (stream, 30, 0)
        && XwriteGroup (stream, 210, 0) && XwriteGroup (stream, 220, 0) && XwriteGroup (stream, 230, 1)
        && XwriteGroup (stream, 2, juce::String ("SOLID"))
        && XwriteGroup (stream, 70, 1)              // solid fill
        && XwriteGroup (stream, 71, 1)              // associative: the boundary is an entity
        && XwriteGroup (stream, 91, 1)              // one boundary path
        && XwriteGroup (stream, 92, 1)              // external path of edges
        && XwriteGroup (stream, 93, 1)              // one edge
        && XwriteGroup (stream, 72, 3)              // elliptic arc
        && XwriteInt (stream, 10) && XwriteDouble (stream, cx)
        && XwriteInt (stream, 20) && XwriteDouble (stream, cy)
        && XwriteInt (stream, 11) && XwriteDouble (stream, mx)
        && XwriteInt (stream, 21) && XwriteDouble (stream, my)
        && XwriteInt (stream, 40) && XwriteDouble (stream, ratio)
        && XwriteGroup (stream, 50, 0)
        && XwriteGroup (stream, 51, 360)
        && XwriteGroup (stream, 73, 1)              // counter-clockwise
        && XwriteGroup (stream, 97, 1)              // one source object
        && XwriteGroup (stream, 330, juce::String (boundaryHandle))
        && XwriteGroup (stream, 75, 0)              // odd parity style
        && XwriteGroup (stream, 76, 1)              // predefined pattern
        && XwriteGroup (stream, 98, 0);             // no seed points
}

bool XDxfDocWriter::XwriteRectangle (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> corner,
                                     int width, int height, unsigned short radius, unsigned int colour)
{
    const auto vertices = xrectangleVertices (corner, width, height, radius);

    if (! (XwriteEntityStart (stream, handle, "LWPOLYLINE", colour, "AcDbPolyline")
           && XwriteGroup (stream, 90, vertices.size())
           && XwriteGroup (stream, 70, 1)))        // closed
        return false;

    for (const auto& v : vertices)
    {
        XincludePoint (v.x, v.y);

        if (! (XwriteGroup (stream, 10, v.x) && XwriteGroup (stream, 20, v.y)))
            return false;

        if (v.bulge != 0.0 && ! (XwriteInt (stream, 42) && XwriteDouble (stream, v.bulge)))
            return false;
    }

    return true;
}

bool XDxfDocWriter::XwriteLine (juce::OutputStream* stream, unsigned int& handle, juce::Point<int> start,
                                juce::Point<int> end, unsigned int colour)
{
    XincludePoint (start.x, start.y);
    XincludePoint (end.x, end.y);

    return XwriteEntityStart (stream, handle, "LINE", colour, "AcDbLine")
        && XwriteGroup (stream, 10, start.x) && XwriteGroup (stream, 20, start.y)
        && XwriteGroup (stream, 11, end.x) && XwriteGroup (stream, 21, end.y);
}

juce::String XDxfDocWriter::XencodeMText (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes ((size_t) text.getNumBytesAsUTF8() + 16);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c == '\n')
            result << "\\P";
        else if (c == '\\' || c == '{' || c == '}')
            result << "\\" << juce::String::charToString (c);
        else if (c < 0x20 || c == 0x7F)
            continue;   // CR, tabs and other control characters would break the group value
        else if (c < 0x80)
            result << juce::String::charToString (c);
        else if (c > 0xFFFF)
            result << "?";   // the escape takes four hex digits: a longer code would read as another character
        else
            result << "\\U+" << juce::String::toHexString ((int) c).toUpperCase().paddedLeft ('0', 4);
    }

    return result;
}

bool XDxfDocWriter::XwriteString (juce::OutputStream* stream, unsigned int& handle, const juce::String& text,
                                  juce::Point<int> position, int width, int height, float textHeight,
                                  QueltaDXFStringAlignment alignment, unsigned int colour)
{
    int xReference = position.x;

    if (alignment == QueltaDXFStringAlignmentMiddleCentre)
        xReference = position.x + width / 2;
    else if (alignment == QueltaDXFStringAlignmentMiddleRight)
        xReference = position.x + width;

    const int yReference = position.y - height / 2;
    XincludePoint (position.x, position.y);
    XincludePoint ((double) position.x + width, (double) position.y - height);

    if (! (XwriteEntityStart (stream, handle, "MTEXT", colour, "AcDbMText")
           && XwriteGroup (stream, 10, xReference)
           && XwriteGroup (stream, 20, yReference)
           && XwriteInt (stream, 40) && XwriteDouble (stream, (double) textHeight)
           && XwriteGroup (stream, 41, width)
           && XwriteGroup (stream, 71, (int) alignment)))
        return false;

    // Long contents go out in chunks; a chunk never ends inside an escape sequence.
    auto content = XencodeMText (text);

    while (content.length() > C_maxGroupTextLength)
    {
        int cut = C_maxGroupTextLength;

        for (int back = 1; back <= 8 && cut - back >= 0; ++back)
        {
            if (content[cut - back] == '\\')
            {
                // Count the run of backslashes ending here: an odd run starts an escape.
                int run = 0;

                for (int i = cut - back; i >= 0 && content[i] == '\\'; --i)
                    ++run;

                if ((run % 2) == 1)
                {
                    cut -= back;
                    break;
                }
            }
        }

        if (cut <= 0)
            cut = C_maxGroupTextLength;

        if (! XwriteGroup (stream, 3, content.substring (0, cut)))
            return false;

        content = content.substring (cut);
    }

    return XwriteGroup (stream, 1, content);
}
