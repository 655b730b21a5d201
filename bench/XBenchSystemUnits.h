#pragma once

#include "model/project/XProjectContainer.h"
#include "model/system/XSystemComponent.h"
#include "model/system/XSystemLink.h"

#include <juce_graphics/juce_graphics.h>

/** The parts of the large system drawings the export benchmarks build. Need the model's classes
    registered and the embedded catalogue loaded. */
struct XBenchSystemUnits
{
    static constexpr int C_audioComponent = 70008;

    /** An audio component of the drawing with groups input and groups output groups, named
        "Unit <number>", at area; added to the project. */
    static XSystemComponent* xaddUnit (XProjectContainer& project, int number, int groups, juce::Rectangle<int> area)
    {
        auto* component = dynamic_cast<XSystemComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) C_audioComponent, &project, nullptr));
        component->numInGroups = groups;
        component->numOutGroups = groups;
        component->XreConstructIOPointsFromDefinition();
        component->XsetName ("Unit " + juce::String (number));
        component->x = area.getX();
        component->y = area.getY();
        component->width = area.getWidth();
        component->height = area.getHeight();
        project.XaddChild (component);
        return component;
    }

    /** An XLR cable from output k of one unit to input k of another, drawn from the first's
        right edge to the second's left edge at the height of row k; null when the link could not
        be made. */
    static XSystemLink* xcable (XSystemComponent& from, XSystemComponent& to, int k)
    {
        auto* cable = dynamic_cast<XSystemLink*> (from.outputPoints[k]->XcreateNewOutputLink (from.componentID, k, to.componentID, k));

        if (cable == nullptr)
            return nullptr;

        cable->startX = from.x + from.width;
        cable->startY = from.y + 40 + 10 * k;
        cable->endX = to.x;
        cable->endY = to.y + 40 + 10 * k;
        cable->cableType = "XLR";
        return cable;
    }
};
