#pragma once

#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/core/connectivity/XIO.h"
#include "model/project/XProjectContainer.h"

#include <juce_core/juce_core.h>

#include <memory>

/** The large project the start-up and first-open benchmarks open: 500 amplifiers of the embedded
    catalogue in a ring of wires, four from each to the next (about 620 KB). Needs the model's
    classes registered and the embedded catalogue loaded. */
struct XBenchWiredProject
{
    static constexpr int C_devices = 500;
    static constexpr int C_wiresPerDevice = 4;
    static constexpr int C_amplifier = 950000;    // four inputs, four outputs
    static constexpr int C_projectObjectID = 130001;

    static std::unique_ptr<XProjectContainer> xnewProject()
    {
        return std::unique_ptr<XProjectContainer> (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) C_projectObjectID, nullptr, nullptr)));
    }

    /** Writes the project to file; false when a device or a wire could not be made. */
    static bool xwrite (const juce::File& file)
    {
        auto project = xnewProject();

        if (project == nullptr)
            return false;

        juce::Array<XConnectivityComponent*> devices;

        for (int i = 0; i < C_devices; ++i)
        {
            auto device = XBaseObject::XcreateObjectOfClass<XConnectivityComponent> ((QueltaObjectID) C_amplifier, project.get(), nullptr);

            if (device == nullptr)
                return false;

            device->XsetName ("Amplifier " + juce::String (i));
            device->x = (i % 25) * 300;
            device->y = (i / 25) * 200;
            devices.add (device.get());
            project->XaddChild (device.release());
        }

        for (int i = 0; i < C_devices; ++i)
        {
            auto* source = devices[i];
            auto* destination = devices[(i + 1) % C_devices];

            int wires = 0;

            // Each output to the next device's input of the same number and type, as a drawn
            // wire joins them (the loader drops a wire between points of different types).
            for (int k = 0; k < source->outputPoints.size() && wires < C_wiresPerDevice; ++k)
            {
                auto* output = source->outputPoints[k];
                auto* input = k < destination->inputPoints.size() ? destination->inputPoints[k] : nullptr;

                if (input != nullptr && input->pointType == output->pointType
                    && output->XcreateNewOutputLink (source->componentID, output->number, destination->componentID, input->number) != nullptr)
                    ++wires;
            }

            if (wires < C_wiresPerDevice)
                return false;
        }

        return project->XsaveProjectXML (file);
    }
};
