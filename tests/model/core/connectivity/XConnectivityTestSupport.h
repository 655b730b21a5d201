#pragma once

#include "model/core/containers/XNamedContainer.h"
#include "model/core/connectivity/XCardConnectivityComponent.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/connectivity/XModuleConnectivityComponent.h"
#include "model/system/XSystemNetworkAudioIO.h"
#include "model/system/XSystemDanteConnectionDetail.h"
#include "model/system/XSystemLinks.h"
#include "model/dsp/points/XDSPPhysicalIO.h"
#include "model/dsp/points/XLocalIO.h"
#include "model/dsp/points/XLocalLink.h"
#include "model/dsp/points/XCtlIO.h"
#include "model/dsp/points/XCtlLink.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "../../support/XModelTestSupport.h"

#include <gtest/gtest.h>

namespace HVTest
{
    //==============================================================================
    /** A system drawing component: system point tables, element "SYS_COMP". */
    class XTestSystemComponent : public XModuleConnectivityComponent
    {
    public:
        void XobjectInitialize() override
        {
            XModuleConnectivityComponent::XobjectInitialize();
            allowedInputNames = XIO::C_SystemAllowedInputIO;
            allowedOutputNames = XIO::C_SystemAllowedOutputIO;
            allowedInOutNames = XIO::C_SystemAllowedInputOutputIO;
            numAllowedNames = XIO::C_numSystemAllowedIO;
        }

        bool XupdateXML (juce::OutputStream* stream, bool a, bool b, bool c) override
        {
            return XXMLUtility::XappendText (stream, "\n<SYS_COMP")
                   && XModuleConnectivityComponent::XupdateXML (stream, a, b, c)
                   && XXMLUtility::XappendText (stream, "\n</SYS_COMP>");
        }
    };

    /** A card device: device point tables, element "DEVICE"; records its notifications. */
    class XTestCardDevice : public XCardConnectivityComponent
    {
    public:
        void XobjectInitialize() override
        {
            XCardConnectivityComponent::XobjectInitialize();
            allowedInputNames = XIO::C_DeviceAllowedInputIO;
            allowedOutputNames = XIO::C_DeviceAllowedOutputIO;
            allowedInOutNames = XIO::C_DeviceAllowedInputOutputIO;
            numAllowedNames = XIO::C_numDeviceAllowedIO;
        }

        bool XupdateXML (juce::OutputStream* stream, bool a, bool b, bool c) override
        {
            return XXMLUtility::XappendText (stream, "\n<DEVICE")
                   && XCardConnectivityComponent::XupdateXML (stream, a, b, c)
                   && XXMLUtility::XappendText (stream, "\n</DEVICE>");
        }

        QueltaDSPSamplingRate XgetComponentSamplingRate() override   { return rate; }

        void xpostCardSlotChangedAction (unsigned int slot, QueltaObjectID moduleID, int count) override
        {
            notifications.add ("slot " + juce::String (slot) + " " + juce::String ((int) moduleID) + " " + juce::String (count));
        }

        void xpostDanteCardSlotChangedAction (QueltaObjectID moduleID, int count) override
        {
            notifications.add ("dante " + juce::String ((int) moduleID) + " " + juce::String (count));
        }

        QueltaDSPSamplingRate rate = QueltaDSPSamplingRate48KHz;
        juce::StringArray notifications;
    };

    //==============================================================================
    /** Builds an object the way the factory does: type, parent, initialisation. */
    template <typename ObjectType>
    ObjectType* XmakeObject (int objectID, XBaseObject* parent)
    {
        auto* object = new ObjectType();
        object->objectID = (QueltaObjectID) objectID;
        object->parent = parent;
        object->XobjectInitialize();
        return object;
    }

    /** Adds a definition parsed from XML text to the catalogue. */
    template <typename DefinitionType>
    DefinitionType* XaddDefinition (const juce::String& xml)
    {
        auto element = juce::parseXML (xml);
        auto definition = std::make_unique<DefinitionType>();

        if (element == nullptr || definition->XloadXML (element.get()) == 0)
        {
            ADD_FAILURE() << "definition did not load: " << xml;
            return nullptr;
        }

        auto* added = definition.get();
        return XDefinitionLibraryManager::XaddDefinition (std::move (definition)) ? added : nullptr;
    }

    /** The text of everything an object writes through XupdateXML. */
    inline std::string XwriteObject (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXML (&stream, false, false, false));
        return XwrittenBytes (stream);
    }

    /** The attributes an object writes (XupdateXMLAttribute), as text. */
    inline std::string XwriteAttributes (XBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (object.XupdateXMLAttribute (&stream, false, false));
        return XwrittenBytes (stream);
    }

    //==============================================================================
    /**
        A container with a name registry-free drawing, and the definitions the tests use:
        76000 a system component with one audio input and one audio output per input group
        (1 to 8 groups), 76001 one with a group-0 in-out network point and two audio inputs and
        outputs, propagation on.
    */
    class XConnectivityFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XDefinitionLibraryManager::XcleanupLibraries();
            container.reset (new XNamedContainer());
            container->XobjectInitialize();

            XaddDefinition<XConnectivityObjectDefinition> (
                R"(<DEFINITION ID="76000" NAME="AMP" DESC="Amplifier">
                     <IO G_1_T_4_IN="1" G_1_T_4_OUT="1" G_1_T_4_IN_0="Input" G_1_T_4_OUT_0="Output"
                         IN_1="TRUE" IN_2="TRUE" IN_3="TRUE" IN_4="TRUE"/>
                   </DEFINITION>)");

            XaddDefinition<XConnectivityObjectDefinition> (
                R"(<DEFINITION ID="76001" NAME="MIXER" DESC="Mixer">
                     <IO G_0_T_4_IN="2" G_0_T_4_OUT="2" G_0_T_9_INOUT="1" G_0_T_9_INOUT_0="LAN"
                         G_0_T_4_IN_0="In A" G_0_T_4_IN_1="In B" G_0_T_4_OUT_0="Out A" G_0_T_4_OUT_1="Out B"/>
                   </DEFINITION>)");
        }

        void TearDown() override
        {
            container.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
        }

        XBaseObject* xcontainerObject()   { return static_cast<XNamedComponent*> (container.get()); }

        /** A system component of a definition, built and added to the container. */
        XTestSystemComponent* XaddSystemComponent (int definitionID, const juce::String& componentName)
        {
            auto* component = XmakeObject<XTestSystemComponent> (definitionID, xcontainerObject());
            component->XsetName (componentName);
            component->XreConstructIOPointsFromDefinition();
            container->XaddChild (component);
            return component;
        }

        /** Loads a component element into a new component of the container (as a document load does). */
        template <typename ComponentType>
        ComponentType* XloadComponent (juce::XmlElement& element)
        {
            const auto id = XUtility::XparseInt (element.getStringAttribute ("DEF_ID"));
            auto* component = XmakeObject<ComponentType> (id, xcontainerObject());
            EXPECT_TRUE (component->XloadXML (&element));
            container->XaddChild (component);
            return component;
        }

        std::unique_ptr<XNamedContainer> container;
    };
}
