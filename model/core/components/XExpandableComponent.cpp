#include "model/core/components/XExpandableComponent.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XExpandableComponent::C_dynNamePrefix { "DYN_NAME_" };
const juce::String XExpandableComponent::C_verticalDirection { "Vertical" };
const juce::String XExpandableComponent::C_horizontalDirection { "Horizontal" };

//==============================================================================
// Initialisation and cloning

void XExpandableComponent::XobjectInitialize()
{
    hasDynName = false;
    expandedCopy = false;
    perChInput = false;
    perChOutput = false;
    perChFreq = false;
    perChCard = false;
    dynInputMax = false;
    dynOutputMax = false;
    dynFreqMax = false;
    dynInputLabel = false;
    dynOutputLabel = false;
    perChDirVertical = false;
    dynMaxOffset = 0;
    multiXOffset = 0;
    multiYOffset = 0;
    dynDisplayNames.clearQuick();
    dynDisplayNames.minimiseStorageOverheads();

    XSizableComponent::XobjectInitialize();
}

void XExpandableComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XSizableComponent::XobjectClone (target, flag);

    auto* expandable = dynamic_cast<XExpandableComponent*> (target);

    if (expandable == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XExpandableComponent::XobjectClone: Invalid object type!");
        return;
    }

    // expandedCopy stays the target's own: it marks copies made by the panel expansion.
    expandable->dynMaxOffset = dynMaxOffset;
    expandable->dynInputMax = dynInputMax;
    expandable->dynOutputMax = dynOutputMax;
    expandable->dynFreqMax = dynFreqMax;
    expandable->dynInputLabel = dynInputLabel;
    expandable->dynOutputLabel = dynOutputLabel;
    expandable->hasDynName = hasDynName;
    expandable->dynDisplayNames = dynDisplayNames;
    expandable->perChInput = perChInput;
    expandable->perChOutput = perChOutput;
    expandable->perChFreq = perChFreq;
    expandable->perChCard = perChCard;
    expandable->perChDirVertical = perChDirVertical;
    expandable->multiXOffset = multiXOffset;
    expandable->multiYOffset = multiYOffset;
}

void XExpandableComponent::XcloneDynamicDisplayNames (XBaseObject* target)
{
    auto* expandable = dynamic_cast<XExpandableComponent*> (target);

    if (expandable == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XExpandableComponent::XcloneDynamicDisplayNames: Invalid object type!");
        return;
    }

    expandable->hasDynName = hasDynName;
    expandable->dynDisplayNames = dynDisplayNames;
}

void XExpandableComponent::XclearDynamicDisplayNames()
{
    hasDynName = false;
    dynDisplayNames.clearQuick();
    dynDisplayNames.minimiseStorageOverheads();
}

//==============================================================================
// XML

bool XExpandableComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (element == nullptr)
        return XSizableComponent::XloadXMLAttribute (element);

    XSizableComponent::XloadXMLAttribute (element);

    const auto flag = [element] (const char* attribute) { return element->getStringAttribute (attribute) == "TRUE"; };
    const auto number = [element] (const char* attribute) { return XUtility::XparseInt (element->getStringAttribute (attribute)); };

    dynMaxOffset = number ("DYN_MAX_OFFSET");
    multiXOffset = number ("MULTI_X_OFFSET");
    multiYOffset = number ("MULTI_Y_OFFSET");
    dynInputMax = flag ("DYN_INPUT_MAX");
    dynOutputMax = flag ("DYN_OUTPUT_MAX");
    dynFreqMax = flag ("DYN_FREQ_MAX");
    dynInputLabel = flag ("DYN_INPUT_LABEL");
    dynOutputLabel = flag ("DYN_OUTPUT_LABEL");
    hasDynName = flag ("HAS_DYN_NAME");
    perChInput = flag ("PER_INPUT");
    perChOutput = flag ("PER_OUTPUT");
    perChFreq = flag ("PER_FREQUENCY");
    perChCard = flag ("PER_CARD");
    perChDirVertical = element->getStringAttribute ("CHANNEL_DIRECTION") == C_verticalDirection;

    // The list is read afresh: a second read into the same object must not append (the list
    // would grow past the 257 names and the second read's names would never be written).
    dynDisplayNames.clearQuick();

    if (hasDynName)
    {
        dynDisplayNames.ensureStorageAllocated (C_numDynDisplayNames);

        for (int i = 0; i < C_numDynDisplayNames; ++i)
            dynDisplayNames.add (element->getStringAttribute (C_dynNamePrefix + juce::String (i)));
    }

    return true;
}

bool XExpandableComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XSizableComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    const auto writeFlag = [stream] (const juce::String& tag, bool value)
    {
        return ! value || xwriteAttribute (stream, tag, XXMLUtility::C_strue);
    };

    const auto writeNonZero = [stream] (const juce::String& tag, int value)
    {
        return value == 0 || xwriteAttribute (stream, tag, juce::String (value));
    };

    if (! (writeNonZero (C_dynMaxOffsetTag, dynMaxOffset)
           && writeFlag (C_dynInputMaxTag, dynInputMax)
           && writeFlag (C_dynOutputMaxTag, dynOutputMax)
           && writeFlag (C_dynFreqMaxTag, dynFreqMax)
           && writeFlag (C_dynInputLabelTag, dynInputLabel)
           && writeFlag (C_dynOutputLabelTag, dynOutputLabel)
           && writeFlag (C_hasDynNameTag, hasDynName)
           && writeFlag (C_perChInputTag, perChInput)
           && writeFlag (C_perChOutputTag, perChOutput)
           && writeFlag (C_perChFreqTag, perChFreq)
           && writeFlag (C_perChCardTag, perChCard)))
        return false;

    if ((perChInput || perChOutput || perChFreq)
        && ! xwriteAttribute (stream, C_perChDirTag, perChDirVertical ? C_verticalDirection : C_horizontalDirection))
        return false;

    if (! (writeNonZero (C_multiXOffsetTag, multiXOffset) && writeNonZero (C_multiYOffsetTag, multiYOffset)))
        return false;

    if (hasDynName)
    {
        const int count = juce::jmin (C_numDynDisplayNames, dynDisplayNames.size());

        for (int i = 0; i < count; ++i)
        {
            const auto& displayName = dynDisplayNames.getReference (i);

            if (displayName.isEmpty())
                continue;

            if (! xwriteAttribute (stream, C_space + C_dynNamePrefix + juce::String (i) + C_equalQuote,
                                   XXMLUtility::XconvertTextForXML (displayName)))
                return false;
        }
    }

    return true;
}
