#include "model/definitions/XDeviceDefinitionLibraries.h"
#include "foundation/XLogger.h"

bool XDeviceModelDefinitionLibrary::xaddDefinition (XObjectDefinition* definition)
{
    if (! XObjectDefinitionLibrary::xaddDefinition (definition))
        return false;

    auto* model = dynamic_cast<XDeviceModelDefinition*> (definition);

    if (model == nullptr)
        return true;

    if (auto* filed = modelIndex[model->modelID])
    {
        if (filed != model)
            XLogger::Xlog (XLogLevelError, "XDeviceModelDefinitionLibrary::xloadComponentDefinition: try to add in duplicate boot ID="
                                             + juce::String (model->modelID));
        return true;
    }

    modelIndex.set (model->modelID, model);
    return true;
}

void XDeviceModelDefinitionLibrary::xremoveDefinition (XObjectDefinition* definition)
{
    if (auto* model = dynamic_cast<XDeviceModelDefinition*> (definition))
        if (modelIndex[model->modelID] == model)
            modelIndex.remove (model->modelID);

    XObjectDefinitionLibrary::xremoveDefinition (definition);
}

void XDeviceModelDefinitionLibrary::XcleanupLibraries()
{
    modelIndex.clear();
    XObjectDefinitionLibrary::XcleanupLibraries();
}
