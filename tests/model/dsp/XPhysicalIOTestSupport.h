#pragma once

#include "XDSPTestSupport.h"

#include "model/core/connectivity/XIO.h"

namespace HVTest
{
    /** A device's port label change as it reaches the parent of a module. */
    struct XPortLabel
    {
        int pointType;
        int direction;
        int number;
        juce::String label;
    };

    /** A document that records the port label changes its modules hand up to the device. */
    class XLabelRecordingDocument : public XTestDocument
    {
    public:
        bool XtriggerConnectivityComponentLabelChange (bool, XComponent* source, XComponent*, bool,
                                                       juce::String& newLabel) override
        {
            if (auto* point = dynamic_cast<XIO*> (source))
                labels.push_back ({ (int) point->pointType, (int) point->direction, point->number, newLabel });

            return true;
        }

        std::vector<XPortLabel> labels;
    };

    /** Counts the change messages a component sends (delivered on demand). */
    struct XChangeCounter : public juce::ChangeListener
    {
        explicit XChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b)   { broadcaster.addChangeListener (this); }
        ~XChangeCounter() override                                                { broadcaster.removeChangeListener (this); }
        void changeListenerCallback (juce::ChangeBroadcaster*) override           { ++count; }

        int XdeliverAndCount()
        {
            broadcaster.dispatchPendingMessages();
            return count;
        }

        juce::ChangeBroadcaster& broadcaster;
        int count = 0;
    };

    /** Modules made by the factory from the embedded catalogue into a recording document, with
        the given number of channel groups. */
    class XPhysicalIOFixture : public XEmbeddedCatalogueFixture
    {
    protected:
        void TearDown() override
        {
            document.reset();
            XEmbeddedCatalogueFixture::TearDown();
        }

        template <typename ModuleType>
        ModuleType* xcreate (int objectID, int channels, int dspType = 0)
        {
            auto* object = XBaseObject::XcreateObject ((QueltaObjectID) objectID, document.get(), nullptr);
            auto* module = dynamic_cast<ModuleType*> (object);

            if (module == nullptr)
            {
                ADD_FAILURE() << "factory did not make the module class for " << objectID;
                delete object;
                return nullptr;
            }

            module->dspType = dspType;
            module->numInGroups = channels;
            module->XreConstructIOPointsFromDefinition();
            document->XaddChild (module);
            return module;
        }

        std::unique_ptr<XLabelRecordingDocument> document = std::make_unique<XLabelRecordingDocument>();
    };
}
