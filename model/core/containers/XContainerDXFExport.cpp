#include "model/core/containers/XContainerDXFExport.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XLink.h"
#include "foundation/XLogger.h"
#include "foundation/export/XDxfDocWriter.h"

namespace
{
    bool xinRange (juce::int64 value) noexcept
    {
        return value >= -XDxfDocWriter::C_maxCoordinate && value <= XDxfDocWriter::C_maxCoordinate;
    }

    bool xcheckValues (std::initializer_list<int> values, const juce::String& what)
    {
        for (auto value : values)
        {
            if (! xinRange (value))
            {
                XLogger::Xlog (XLogLevelError, "XProjectContainer::XsaveDXF: Coordinate " + juce::String (value)
                                                   + " of " + what + " is outside the drawing range; not exported");
                return false;
            }
        }

        return true;
    }

    bool xcheckLinks (const juce::OwnedArray<XComponent>& links, const juce::String& owner)
    {
        for (auto* item : links)
        {
            auto* link = dynamic_cast<XLink*> (item);

            if (link == nullptr)
                continue;

            if (! xcheckValues ({ link->startX, link->startY, link->endX, link->endY }, "a link of " + owner))
                return false;

            for (int k = 0; k < XLink::C_numBends; ++k)
                if (! xcheckValues ({ link->bendX[k], link->bendY[k] }, "a link of " + owner))
                    return false;
        }

        return true;
    }

    bool xcheckObject (XBaseObject& object)
    {
        auto* sizable = dynamic_cast<XSizableComponent*> (&object);

        if (sizable == nullptr)
            return true;

        const auto name = "component " + juce::String (sizable->componentID);

        if (! xcheckValues ({ sizable->x, sizable->y, sizable->width, sizable->height }, name))
            return false;

        if (auto* connectivity = dynamic_cast<XConnectivityComponent*> (sizable))
            for (auto* list : { &connectivity->inputPoints, &connectivity->outputPoints })
                for (auto* point : *list)
                    if (point != nullptr && ! (xcheckLinks (point->outputLinks, name)
                                               && xcheckLinks (point->inOutSourceLinks, name)))
                        return false;

        return true;
    }
}

bool XContainerDXFExport::XcheckCoordinates (const XBaseContainer& container)
{
    // An explicit work list: a damaged file cannot make the walk recurse deeply.
    juce::Array<const XBaseContainer*> pending { &container };
    juce::Array<const XBaseContainer*> seen;

    while (! pending.isEmpty())
    {
        auto* current = pending.removeAndReturn (pending.size() - 1);

        if (seen.contains (current))
            continue;

        seen.add (current);

        for (auto* child : current->XgetChildren())
        {
            if (child == nullptr)
                continue;

            if (! xcheckObject (*child))
                return false;

            if (auto* inner = dynamic_cast<XBaseContainer*> (child))
                pending.add (inner);
        }
    }

    return true;
}

void XContainerDXFExport::XinstallInDocumentWriter()
{
    XDxfDocWriter::ContainerOperations operations;

    operations.makePage = [] (XBaseContainer& container, XDxfDocWriter::Page& page)
    {
        auto* drawing = dynamic_cast<XSizableComponent*> (&container);

        if (drawing == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XProjectContainer::XsaveDXF: A chosen container is not a drawing");
            return false;
        }

        if (! xcheckObject (*drawing)
            || ! xcheckValues ({ container.containerWidth, container.containerHeight }, "the drawing's page")
            || ! XcheckCoordinates (container))
            return false;

        // A document draws its frame from the origin (its bottom left) up to its height.
        page.width = container.containerWidth;
        page.height = container.containerHeight;
        page.print = [drawing] (juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                                unsigned int& handle)
        {
            return drawing->XprintDXF (stream, origin, extent, handle);
        };

        return true;
    };

    XDxfDocWriter::XinstallContainerOperations (std::move (operations));
}
