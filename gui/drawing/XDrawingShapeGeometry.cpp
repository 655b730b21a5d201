#include "gui/drawing/XDrawingShapeGeometry.h"

#include <cmath>

juce::Array<XDrawingShapeGeometry::XSegment> XDrawingShapeGeometry::XlineSegments (int lineType, int w, int h)
{
    const auto W = (float) w, H = (float) h;
    const auto halfW = (float) (w / 2), halfH = (float) (h / 2);
    const auto midW = W * 0.5f, midH = H * 0.5f;
    using P = juce::Point<float>;
    using S = XSegment;
    using A = juce::Array<XSegment>;

    switch (lineType)
    {
        case 1:  return A (S { P (0, halfH), P (W, halfH), false });
        case 2:  return A (S { P (0, halfH), P (W, halfH), true });
        case 3:  return A (S { P (W, halfH), P (0, halfH), true });
        case 4:  return A (S { P (midW, halfH), P (W, halfH), true }, S { P (midW, halfH), P (0, halfH), true });
        case 5:  return A (S { P (halfW, 0), P (halfW, H), false });
        case 6:  return A (S { P (halfW, H), P (halfW, 0), true });
        case 7:  return A (S { P (halfW, 0), P (halfW, H), true });
        case 8:  return A (S { P (halfW, midH), P (halfW, 0), true }, S { P (halfW, midH), P (halfW, H), true });
        case 9:  return A (S { P (0, H), P (W, 0), false });
        case 10: return A (S { P (0, H), P (W, 0), true });
        case 11: return A (S { P (W, 0), P (0, H), true });
        case 12: return A (S { P (midW, midH), P (W, 0), true }, S { P (midW, midH), P (0, H), true });
        case 13: return A (S { P (0, 0), P (W, H), false });
        case 14: return A (S { P (0, 0), P (W, H), true });
        case 15: return A (S { P (W, H), P (0, 0), true });
        case 16: return A (S { P (midW, midH), P (W, H), true }, S { P (midW, midH), P (0, 0), true });
        default: return {};
    }
}

juce::Point<float> XDrawingShapeGeometry::XarrowHead (int thickness) noexcept
{
    if (thickness < 5)
        return { 10.0f, 20.0f };

    return { 2.0f * (float) thickness, 4.0f * (float) thickness };
}

bool XDrawingShapeGeometry::XhitsEllipseOutline (int x, int y, int w, int h, int thickness) noexcept
{
    if (w <= 0 || h <= 0)
        return false;

    // Map the point onto a circle whose radius is half the shorter side.
    juce::int64 r, px, py;

    if (w > h)
    {
        r = h / 2;
        px = (juce::int64) x * h / w - r;
        py = y - r;
    }
    else
    {
        r = w / 2;
        px = x - r;
        py = (juce::int64) y * w / h - r;
    }

    const auto d = std::sqrt ((double) (px * px + py * py));
    return (double) (r - thickness - 3) < d && d < (double) r;
}

bool XDrawingShapeGeometry::XhitsRectangleOutline (int x, int y, int w, int h, int thickness) noexcept
{
    const auto b = thickness + 3;
    return (0 <= x && x <= b) || x >= w - b || (0 <= y && y <= b) || y >= h - b;
}

bool XDrawingShapeGeometry::XhitsLine (int x, int y, int w, int h, int lineType, int thickness) noexcept
{
    if (lineType < C_firstLineType || lineType > C_lastLineType)
        return true;

    const auto b = thickness + 3;

    if (lineType <= 4)
        return h / 2 - b < y && y < h / 2 + b;

    if (lineType <= 8)
        return w / 2 - b < x && x < w / 2 + b;

    if (w <= 0)
        return false;

    const auto down = (int) ((juce::int64) x * h / w);
    const auto yl = lineType <= 12 ? h - down : down;
    return yl - b < y && y < yl + b;
}
