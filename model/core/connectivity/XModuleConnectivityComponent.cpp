#include "model/core/connectivity/XModuleConnectivityComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XConnectivityObjectDefinition.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

#include <functional>

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }
}

//==============================================================================
/** One rebuild of the point lists: the two running indexes, the counts the lists had when it
    started, and the placing of one point at a time. */
struct XModuleConnectivityComponent::Rebuild
{
    explicit Rebuild (XModuleConnectivityComponent& c)
        : component (c), oldNumIn (c.numInPoints), oldNumOut (c.numOutPoints) {}

    bool XisFull (QueltaIOBehavior direction) const noexcept
    {
        return (direction == QueltaIOBehaviorOutput ? outIndex : inIndex) >= C_maxPointsPerList;
    }

    /** Places one point at the current index of its list: reuses the point there when its
        type and direction fit, else replaces it with a new one. */
    void XplacePoint (QueltaIOType type, QueltaIOBehavior direction, const juce::String& baseLabel,
                      int groupType, int groupIndex)
    {
        const bool output = direction == QueltaIOBehaviorOutput;
        auto& list = output ? component.outputPoints : component.inputPoints;
        auto& index = output ? outIndex : inIndex;
        const auto oldCount = output ? oldNumOut : oldNumIn;

        if (index >= C_maxPointsPerList)
        {
            XlogLimit();
            return;
        }

        auto* existing = list[index];

        if (existing != nullptr && index < oldCount && existing->pointType == type && existing->direction == direction)
        {
            existing->baseLabel = baseLabel;
            ++index;
            return;
        }

        xdeletePointAt (list, index);

        std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject (XIO::XgetIOTypeObjectID (type), &component, nullptr));
        auto* point = dynamic_cast<XIO*> (object.get());

        if (point == nullptr)
            return;   // the next point of the rebuild goes to the same index

        object.release();

        point->direction = direction;
        point->baseLabel = baseLabel;
        point->XsetPointIndex (index);
        point->groupType = groupType;
        point->groupIndex = groupIndex;

        if (index < list.size())
            list.set (index, point);
        else
            list.add (point);

        ++index;
    }

    void XlogLimit()
    {
        if (! limitLogged)
            xlogError ("XModuleConnectivityComponent::XreConstructIOPointsFromDefinition: More than "
                       + juce::String (C_maxPointsPerList) + " points in one list; the rest are not created");

        limitLogged = true;
    }

    /** Places count points of one kind; stops (logged) when the list is full. */
    void XplacePoints (int count, QueltaIOType type, QueltaIOBehavior direction, int groupType, int groupIndex,
                       const std::function<juce::String (int)>& labelOf)
    {
        for (int j = 0; j < count; ++j)
        {
            if (XisFull (direction))
            {
                XlogLimit();
                return;
            }

            XplacePoint (type, direction, labelOf (j), groupType, groupIndex);
        }
    }

    /** Deletes every point from the index on, and the list entries with them. */
    static void XtrimList (juce::OwnedArray<XIO>& list, int index)
    {
        for (int i = list.size(); --i >= index;)
        {
            xdeletePointAt (list, i);
            list.remove (i);
        }
    }

    XModuleConnectivityComponent& component;
    const int oldNumIn;
    const int oldNumOut;
    int inIndex = 0;
    int outIndex = 0;
    bool limitLogged = false;
};

//==============================================================================
void XModuleConnectivityComponent::XobjectInitialize()
{
    for (int t = 0; t < QueltaIOTypeCount; ++t)
        numUserIn[t] = numUserOut[t] = 0;

    userDefinedPoints = false;
    numInGroups = 0;
    numOutGroups = 0;

    XConnectivityComponent::XobjectInitialize();

    if (auto* io = dynamic_cast<XConnectivityObjectDefinition*> (definition))
    {
        numInGroups = io->inputChoices.isEmpty() ? 0 : io->inputChoices.getFirst();
        numOutGroups = io->outputChoices.isEmpty() ? 0 : io->outputChoices.getFirst();
    }
}

void XModuleConnectivityComponent::XobjectClone (XBaseObject* target, bool flag)
{
    if (auto* copy = dynamic_cast<XModuleConnectivityComponent*> (target))
    {
        copy->numInGroups = numInGroups;
        copy->numOutGroups = numOutGroups;

        if (userDefinedPoints)
        {
            for (auto type : C_userPointTypes)
            {
                copy->numUserIn[type] = numUserIn[type];
                copy->numUserOut[type] = numUserOut[type];
            }
        }

        copy->userDefinedPoints = userDefinedPoints;
    }
    else
    {
        xlogError ("XModuleConnectivityComponent::XobjectClone: Invalid object type!");
    }

    // The counts go first, so that the copy builds the same points before their state is cloned.
    XConnectivityComponent::XobjectClone (target, flag);
}

//==============================================================================
// XML

bool XModuleConnectivityComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    XConnectivityComponent::XloadXMLAttribute (element);

    if (element == nullptr)
        return true;

    numInGroups = XUtility::XparseInt (element->getStringAttribute ("NUM_IN"));
    numOutGroups = XUtility::XparseInt (element->getStringAttribute ("NUM_OUT"));

    if (userDefinedPoints)
    {
        for (auto type : C_userPointTypes)
        {
            numUserIn[type] = XUtility::XparseInt (element->getStringAttribute ("U_IN_" + juce::String ((int) type)));
            numUserOut[type] = XUtility::XparseInt (element->getStringAttribute ("U_OUT_" + juce::String ((int) type)));
        }
    }

    return true;
}

bool XModuleConnectivityComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XConnectivityComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    if (numInGroups != 0 && ! xwriteAttribute (stream, C_numInGroupTag, juce::String (numInGroups)))
        return false;

    if (numOutGroups != 0 && ! xwriteAttribute (stream, C_numOutGroupTag, juce::String (numOutGroups)))
        return false;

    if (userDefinedPoints)
    {
        for (auto type : C_userPointTypes)
        {
            const auto typeTag = juce::String ((int) type) + "=\"";

            if (numUserIn[type] > 0 && ! xwriteAttribute (stream, C_numUserInTag + typeTag, juce::String (numUserIn[type])))
                return false;

            if (numUserOut[type] > 0 && ! xwriteAttribute (stream, C_numUserOutTag + typeTag, juce::String (numUserOut[type])))
                return false;
        }
    }

    return true;
}

//==============================================================================
// Properties

bool XModuleConnectivityComponent::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XNamedComponent::XloadPropertyAttributes (list, flag1, flag2);

    if (userDefinedPoints)
        return true;

    const bool readOnly = ! (flag1 && flag2 && ! nonEditable);

    auto* io = dynamic_cast<XConnectivityObjectDefinition*> (definition);

    // A side whose count the definition offers no choice for (outputs that come one per
    // channel, a block with fixed points) would show an empty box: it shows how many points
    // that side has instead, read-only, and a side without any point (a generator's inputs)
    // has no row.
    auto addCount = [&] (QueltaPropertyID id, const juce::StringArray* texts, const juce::Array<int>* choices,
                         int groups, int points)
    {
        if (choices != nullptr && choices->isEmpty())
        {
            if (points > 0)
            {
                list.XsetPropertyOptions (id, { juce::String (points) }, { points });
                list.XaddPropertyData (id, true, juce::var (points));
            }

            return;
        }

        if (choices != nullptr)
            list.XsetPropertyOptions (id, *texts, *choices);

        list.XaddPropertyData (id, readOnly, juce::var (groups));
    };

    addCount (QueltaPropertyIDNumInputGroups, io != nullptr ? &io->inputChoiceTexts : nullptr,
              io != nullptr ? &io->inputChoices : nullptr, numInGroups, numInPoints);
    addCount (QueltaPropertyIDNumOutputGroups, io != nullptr ? &io->outputChoiceTexts : nullptr,
              io != nullptr ? &io->outputChoices : nullptr, numOutGroups, numOutPoints);
    return true;
}

bool XModuleConnectivityComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XNamedComponent::XupdatePropertyAttributes (id, value))
        return true;

    if (id == QueltaPropertyIDNumOutputGroups)
        numOutGroups = (int) value;
    else if (id == QueltaPropertyIDNumInputGroups)
        numInGroups = (int) value;
    else
        return false;

    XreConstructIOPointsFromDefinition();
    XpropagateParentModifiedState (true);
    return true;
}

//==============================================================================
// Rebuilding the points

bool XModuleConnectivityComponent::XreConstructIOPointsFromDefinition()
{
    auto* io = dynamic_cast<XConnectivityObjectDefinition*> (definition);

    if (io == nullptr)
    {
        xlogError ("XModuleConnectivityComponent::XreConstructIOPointsFromDefinition: no defintion found!");
        return false;
    }

    Rebuild rebuild (*this);

    if (! userDefinedPoints)
    {
        for (int g = 0; g < XConnectivityObjectDefinition::C_numGroups; ++g)
        {
            auto repeats = (g == 1) ? numInGroups : (g == 2) ? numOutGroups : 1;

            // Every repetition of a group that occurs adds at least one point, so more
            // repetitions than both lists can hold would only spin.
            repeats = juce::jmin (repeats, 2 * C_maxPointsPerList);

            for (int n = 0; n < repeats && io->XisGroupUsed (g); ++n)
            {
                for (int t = 0; t < QueltaIOTypeCount; ++t)
                {
                    if (! io->XisTypeUsed (t))
                        continue;

                    const int key = XConnectivityObjectDefinition::XgetDimensionKey (g, t, 0);
                    const QueltaIOBehavior order[] = { QueltaIOBehaviorInput, QueltaIOBehaviorInOut, QueltaIOBehaviorOutput };

                    for (auto direction : order)
                    {
                        const auto dimension = key + (int) direction;

                        rebuild.XplacePoints (io->XgetPointCountForKey (dimension), (QueltaIOType) t, direction, g, n,
                                              [&] (int j)
                                              {
                                                  auto label = io->XgetPointLabelForKey (dimension, j);

                                                  if (repeats != 1)
                                                      label << " " << juce::String (n + 1);

                                                  return label;
                                              });
                    }
                }
            }

            if (g == 0)
            {
                inOffset = rebuild.inIndex;
                outOffset = rebuild.outIndex;
                chOffsetDone = true;
            }
        }
    }
    else
    {
        for (auto type : C_userPointTypes)
        {
            auto noLabel = [] (int) { return juce::String(); };
            rebuild.XplacePoints (numUserIn[type], type, QueltaIOBehaviorInput, 0, 0, noLabel);
            rebuild.XplacePoints (numUserOut[type], type, QueltaIOBehaviorOutput, 0, 0, noLabel);
        }
    }

    Rebuild::XtrimList (inputPoints, rebuild.inIndex);
    Rebuild::XtrimList (outputPoints, rebuild.outIndex);
    numInPoints = rebuild.inIndex;
    numOutPoints = rebuild.outIndex;

    xnumberNetworkAudioPoints (true);
    return true;
}
