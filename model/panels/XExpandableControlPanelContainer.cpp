#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/XControlComponentListener.h"
#include "model/controls/graph/XControlGraphComponent.h"
#include "model/core/components/XExpandableComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"

const juce::String XExpandableControlPanelContainer::C_elementName { "EXPANABLE_PANEL" };
const juce::String XExpandableControlPanelContainer::C_inputToken { XDrawingLabelComponent::C_inputSubstitudeString };
const juce::String XExpandableControlPanelContainer::C_outputToken { XDrawingLabelComponent::C_outputSubstitudeString };
const juce::String XExpandableControlPanelContainer::C_frequencyToken { XDrawingLabelComponent::C_frequencySubstitudeString };
const juce::String XExpandableControlPanelContainer::C_geqFrequencyToken { XDrawingLabelComponent::C_frequencyStringSubtitudeString };

namespace
{
    const char* const C_createErrorLine =
        "XExpandableControlPanelContainer->XexpandMultiChannelControlElements: Error creating object, skipping this object";
    const char* const C_multiParameterLine =
        "XExpandableControlPanelContainer->XexpandMultiChannelControlElements: Cannot expand object with more than 1 DSP parameters";

    constexpr int C_pageMargin = 10;
    constexpr int C_virentolDSPType = 0;

    bool xisWordCharacter (juce::juce_wchar c)
    {
        return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '#';
    }

    bool xsameLabels (const juce::StringArray& last, const juce::StringArray* given)
    {
        return given == nullptr ? last.isEmpty() : last == *given;
    }

    /** The project device that holds the module (the object right below the project). */
    juce::uint16 xdeviceProjectIDOf (XCompilableComponent* module)
    {
        for (XBaseObject* object = module; object != nullptr; object = object->parent)
            if (object->parent != nullptr && object->parent->XgetAsProject() != nullptr)
                return object->componentID;

        return 0;
    }

    /** The DSP type the module's device runs; 0 (Virentol) without a module. */
    int xdspTypeOf (XCompilableComponent* module)
    {
        return module != nullptr ? module->XgetDSPDeviceType() : 0;
    }
}

/** The request of one expansion, shared by every template element. */
struct XExpandableControlPanelContainer::XExpansion
{
    int a, b, c, d, g, h;
    const juce::StringArray* inputLabels;
    const juce::StringArray* outputLabels;
};

XExpandableControlPanelContainer::XExpandableControlPanelContainer() = default;
XExpandableControlPanelContainer::~XExpandableControlPanelContainer() = default;

bool XExpandableControlPanelContainer::XloadContainerXMLFromResource (const char* resourceName)
{
    return xloadFromTemplateResource (resourceName, C_elementName, "XExpandableControlPanelContainer");
}

bool XExpandableControlPanelContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return xupdatePanelElement (stream, C_elementName, flag1, flag2, flag3);
}

//==============================================================================
bool XExpandableControlPanelContainer::XreplaceWholeWord (juce::String& text, const juce::String& token, const juce::String& replacement)
{
    for (int start = text.indexOf (token); start >= 0; start = text.indexOf (start + 1, token))
    {
        const int end = start + token.length();
        const bool before = start == 0 || ! xisWordCharacter (text[start - 1]);
        const bool after = end >= text.length() || ! xisWordCharacter (text[end]);

        if (before && after)
        {
            text = text.substring (0, start) + replacement + text.substring (end);
            return true;
        }
    }

    return false;
}

bool XExpandableControlPanelContainer::XexpandLabelText (const juce::String& text, int i, int j, int M,
                                                         const juce::StringArray& inputLabels,
                                                         const juce::StringArray& outputLabels, juce::String& result)
{
    bool applied = false;

    // Each step starts again from the label's own text: a later step replaces an earlier result.
    if (text.contains (C_inputToken))
    {
        result = text;

        if (juce::isPositiveAndBelow (i, inputLabels.size()) && inputLabels[i].isNotEmpty())
            result = inputLabels[i];
        else
            XreplaceWholeWord (result, C_inputToken, juce::String (i + 1));

        applied = true;
    }

    if (text.contains (C_outputToken))
    {
        result = text;

        if (juce::isPositiveAndBelow (j, outputLabels.size()) && outputLabels[j].isNotEmpty())
            result = outputLabels[j];
        else
            XreplaceWholeWord (result, C_outputToken, juce::String (j + 1));

        applied = true;
    }

    if (text.contains (C_frequencyToken) && ! text.contains (C_geqFrequencyToken))
    {
        result = text;
        XreplaceWholeWord (result, C_frequencyToken, juce::String (j + 1));
        applied = true;
    }

    if (text == C_geqFrequencyToken)
    {
        // The band layouts of a third-octave (31), two-thirds (15) and octave (10) GEQ.
        const int index = M == 31 ? j : M == 15 ? 2 * j + 1 : M == 10 ? 3 * j + 2 : 0;
        result = XDSPModuleComponent::C_GEQFrequencyLabelString[juce::jlimit (0, XDSPModuleComponent::C_numGEQBands - 1, index)];
        applied = true;
    }

    return applied;
}

//==============================================================================
XCompilableComponent* XExpandableControlPanelContainer::xmoduleFor (XControlBaseComponent* control) const
{
    if (modules.size() == 1)
        return modules.getFirst();

    if (control->dspParameters.isEmpty())
        return nullptr;

    const auto& wanted = control->dspParameters.getFirst()->XgetModuleDefinitionName();

    for (auto* module : modules)
        if (module != nullptr && module->XgetModuleDefinitionName() == wanted)
            return module;

    return nullptr;
}

void XExpandableControlPanelContainer::XexpandMultiChannelControlElements (int a, int b, int c, int d,
                                                                          const juce::StringArray* inputLabels,
                                                                          const juce::StringArray* outputLabels,
                                                                          int g, int h,
                                                                          juce::Array<XCompilableComponent*>& newModules)
{
    if (&newModules != &modules)
        modules = newModules;

    if (a == lastInputCount && b == lastOutputCount && c == lastFrequencyCount
        && xsameLabels (lastInputLabels, inputLabels) && xsameLabels (lastOutputLabels, outputLabels))
        return;

    // One bracket around the whole rebuild: a 64 x 64 page adds thousands of children, and a
    // view that redraws per child would take seconds.
    containerChangeListeners.call ([] (XContainerListener& l) { l.XcontainerUndoOperationStart(); });

    juce::Array<XBaseObject*> copies;

    for (auto* child : children)
        if (auto* expandable = dynamic_cast<XExpandableComponent*> (child))
            if (expandable->expandedCopy)
                copies.add (child);

    for (int index = copies.size(); --index >= 0;)
        XremoveChild (copies.getUnchecked (index));

    XreArrangeChildDisplayOrder();

    XExpansion expansion { a, b, c, d, g, h, inputLabels, outputLabels };
    const juce::Array<XBaseObject*> templates (children.begin(), children.size());

    for (auto* child : templates)
        if (auto* element = dynamic_cast<XExpandableComponent*> (child))
            xexpandElement (expansion, element);

    lastInputCount = a;
    lastOutputCount = b;
    lastFrequencyCount = c;
    lastInputLabels = inputLabels != nullptr ? *inputLabels : juce::StringArray();
    lastOutputLabels = outputLabels != nullptr ? *outputLabels : juce::StringArray();

    xfitSize();
    containerChangeListeners.call ([] (XContainerListener& l) { l.XcontainerUndoOperationEnd(); });
}

void XExpandableControlPanelContainer::xexpandElement (XExpansion& e, XExpandableComponent* element)
{
    auto* control = dynamic_cast<XControlBaseComponent*> (element);
    XCompilableComponent* module = nullptr;

    // 1. The module the control serves
    if (control != nullptr)
    {
        module = xmoduleFor (control);
        control->XupdateQueltaDSPParameterDSPDeviceType ((QueltaDSPType) xdspTypeOf (module));
    }

    // 2. Maximum and display names that follow the counts
    auto setMaximum = [control] (int value)
    {
        if (control == nullptr)
            return;

        if (control->parameterDefinition != nullptr)
            value = juce::jmin (value, control->parameterDefinition->maximum);

        control->uiMax = value;
    };

    auto setNames = [element] (const juce::StringArray* labels)
    {
        element->hasDynName = true;
        element->dynDisplayNames.clear();

        if (labels != nullptr)
            for (int n = 0; n < juce::jmin (labels->size(), XExpandableComponent::C_numDynDisplayNames); ++n)
                element->dynDisplayNames.add ((*labels)[n]);

        element->sendChangeMessage();
    };

    if (e.a >= 1 && element->dynInputMax)
    {
        setMaximum (e.a - 1 + element->dynMaxOffset);

        if (element->dynInputLabel)
            setNames (e.inputLabels);
    }
    else if (e.b >= 1 && element->dynOutputMax)
    {
        setMaximum (e.b - 1 + element->dynMaxOffset);

        if (element->dynOutputLabel)
            setNames (e.outputLabels);
    }
    else if (control != nullptr && e.c >= 1 && element->dynFreqMax)
    {
        setMaximum (e.c - 1 + element->dynMaxOffset);
    }

    // 3. Layout
    const bool ap = element->perChInput && e.a >= 1;
    const bool ao = element->perChOutput && (e.a >= 1 || e.b >= 1);
    const bool af = element->perChFreq && e.c >= 1;
    const bool vertical = element->perChDirVertical;
    int V = 1, M = 1;
    bool D = false;

    if (ap && element->perChOutput)   { V = e.a; M = e.b; D = vertical; }
    else if (ap && af)                { V = e.a; M = e.c; D = vertical; }
    else if (ap)                      { V = e.a; M = 1; D = vertical; }
    else if (ao)                      { V = 1; M = e.b != 0 ? e.b : e.a; D = ! vertical; }
    else if (af)                      { V = 1; M = e.c; D = ! vertical; }

    const bool replicated = ap || ao || af || element->perChCard;

    if (M <= 0 || V <= 0)
        return;

    // A replicated control bound to several parameters cannot be re-targeted per instance: it
    // keeps its one instance, the template element, in its place, but still serves the module.
    const bool refused = replicated && control != nullptr && control->dspParameters.size() > 1;

    const int x0 = element->x, y0 = element->y;
    const int X = element->width + element->multiXOffset;
    const int Y = element->height + element->multiYOffset;
    const int dspType = xdspTypeOf (module);
    const juce::StringArray noNames;
    const juce::StringArray& inputNames = e.inputLabels != nullptr ? *e.inputLabels : noNames;
    const juce::StringArray& outputNames = e.outputLabels != nullptr ? *e.outputLabels : noNames;

    for (int i = 0; i < V; ++i)
    {
        for (int j = 0; j < M; ++j)
        {
            if (refused)
            {
                XLogger::Xlog (XLogLevelError, C_multiParameterLine);

                if (i != 0 || j != 0)
                    continue;
            }

            // 4. The instance: the template element itself first, then copies
            XExpandableComponent* instance = element;
            std::unique_ptr<XBaseObject> copy;

            if (i != 0 || j != 0)
            {
                copy.reset (XBaseObject::XcreateObject (element->objectID, element->parent, nullptr));
                instance = dynamic_cast<XExpandableComponent*> (copy.get());

                if (instance == nullptr)
                {
                    XLogger::Xlog (XLogLevelError, C_createErrorLine);
                    continue;
                }

                element->XobjectClone (instance, true);
                instance->componentID = 0;
                instance->displayOrder = -1;
                instance->expandedCopy = true;
            }

            // 5. A label copy shows its template with the channel's name or number
            if (auto* label = dynamic_cast<XDrawingLabelComponent*> (instance))
                if (label->dynamicLabelText.isNotEmpty()
                    && XexpandLabelText (label->dynamicLabelText, i, j, M, inputNames, outputNames, label->labelText))
                    label->sendChangeMessage();

            // 6. Placement
            if (replicated && ! refused)
            {
                instance->x = D ? x0 + j * X : x0 + i * X;
                instance->y = D ? y0 + i * Y : y0 + j * Y;
            }

            // 7. Controls
            if (auto* instanceControl = dynamic_cast<XControlBaseComponent*> (instance))
            {
                if (auto* graph = dynamic_cast<XControlGraphComponent*> (instance))
                    graph->XsetNumberOfFrequencyBand ((juce::uint8) juce::jlimit (0, 255, e.c));

                instanceControl->XsetDSPParameterModuleID (module != nullptr ? module->componentID : 0);
                instanceControl->XsetDSPParameterDeviceProjectID (module != nullptr ? xdeviceProjectIDOf (module) : 0);

                // A page that stands for a device alone (no module) keeps the module names it was
                // written with: they are the device's own.
                if (! modules.isEmpty())
                {
                    const auto moduleName = modules.size() == 1 && modules.getFirst() != nullptr ? modules.getFirst()->name : juce::String();

                    for (auto* identity : instanceControl->dspParameters)
                        if (auto* marvessa = dynamic_cast<XDSPMarvessaParameterID*> (identity))
                            marvessa->XsetAWModuleName (moduleName);
                }

                if (replicated && (module == nullptr || dspType == C_virentolDSPType))
                {
                    if (i >= e.g && e.g >= 1 && e.g != e.a)
                        instanceControl->onlineDisabled = true;
                    else
                        instanceControl->onlineDisabled = e.h > 0 && e.h != e.b && j >= e.h;
                }
                else if (! replicated && instanceControl->controlType == 1 && e.h > 0 && ! instanceControl->dspParameters.isEmpty())
                {
                    auto* own = dynamic_cast<XDSPQueltaParameterID*> (instanceControl->dspParameters.getFirst());

                    if (own != nullptr && (int) own->XgetDSPType() == C_virentolDSPType)
                        instanceControl->onlineDisabled = e.h != e.b && own->XgetDSPChannelID() != 255
                                                          && (int) own->XgetDSPChannelID() >= e.h;
                }

                if (replicated && ! refused && ! instanceControl->dspParameters.isEmpty())
                {
                    auto* identity = instanceControl->dspParameters.getFirst();
                    const bool allBelowOne = e.a < 1 && e.b < 1 && e.c < 1;
                    const int linear = M * i + e.d + j;

                    if (! instanceControl->useAux || allBelowOne)
                    {
                        identity->XsetDSPChannelID ((juce::uint8) (linear & 0xFF));
                        identity->XregenerateProxyKey();
                        instanceControl->XsetAWDSPParameterOffset (linear);
                    }
                    else if (af && ! ap && ! ao)
                    {
                        identity->XsetDSPAuxID ((juce::uint8) (j & 0xFF));
                        identity->XregenerateProxyKey();
                        instanceControl->XsetAWDSPParameterOffset (j);
                    }
                    else if (ao && ! ap && ! af)
                    {
                        identity->XsetDSPAuxID ((juce::uint8) (j & 0xFF));
                        identity->XregenerateProxyKey();
                    }
                    else
                    {
                        identity->XsetDSPChannelID ((juce::uint8) (i & 0xFF));
                        identity->XsetDSPAuxID ((juce::uint8) (j & 0xFF));
                        identity->XregenerateProxyKey();
                        instanceControl->XsetAWDSPParameterOffset (i);
                    }

                    instanceControl->dspParameterKeys.clear();

                    for (auto* each : instanceControl->dspParameters)
                    {
                        const int key = each->XregenerateParamKey();
                        instanceControl->dspParameterKeys.set (key, key);
                    }
                }

                // A copy per input or output of a module-wide or aux parameter still names the
                // whole module's channel.
                instanceControl->XaddressDSPParameters();
            }

            auto* added = instance;

            if (copy != nullptr)
                XaddChild (copy.release());

            if (auto* instanceControl = refused ? nullptr : dynamic_cast<XControlBaseComponent*> (added))
            {
                instanceControl->xdetachAllDSPProxy();
                instanceControl->valueMode = 0;

                if (module != nullptr)
                    instanceControl->xattachOfflineDSPModule (module);
                else
                    instanceControl->xdetachOfflineDSPModule();

                instanceControl->XcurrentValueUpdatedHandler (0, true);
                instanceControl->xupdateToolTips();
                instanceControl->controlListeners.call ([added] (XControlComponentListener& l)
                                                        { l.XcontrolComponentValueChangedHandler (added); });
            }
        }
    }

}

void XExpandableControlPanelContainer::xfitSize()
{
    int right = 0, bottom = 0;

    for (auto* child : children)
    {
        if (auto* sizable = dynamic_cast<XSizableComponent*> (child))
        {
            right = juce::jmax (right, sizable->x + sizable->width);
            bottom = juce::jmax (bottom, sizable->y + sizable->height);
        }
    }

    XsetContainerSize (right + C_pageMargin, bottom + C_pageMargin);
}
