#pragma once

#include <gtest/gtest.h>

#include "model/registry/XModelClassRegistry.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/core/connectivity/XLink.h"
#include "../core/connectivity/XConnectivityTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"

namespace HVTest
{
    /** A control-logic schematic over the embedded catalogue (or, with embedded false, over an
        empty one that the test fills). */
    class XCTLFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XDefinitionLibraryManager::XcleanupLibraries();

            if (useEmbeddedCatalogue)
                XGenericProtocolDefinitionLibrary::XinstallInCatalogue();

            if (useEmbeddedCatalogue)
                ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

            schematic.reset (dynamic_cast<XControlSchematicContainer*> (
                XBaseObject::XcreateObject ((QueltaObjectID) XControlSchematicContainer::C_objectID, nullptr, nullptr)));
            ASSERT_NE (schematic, nullptr);
        }

        void TearDown() override
        {
            schematic.reset();
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }

        /** A block of that object type, built from its definition and added to the schematic. */
        template <typename BlockType = XCTLCompilableComponent>
        BlockType* Xblock (int objectID, int inputs = 0, int outputs = 0)
        {
            auto* object = XBaseObject::XcreateObject ((QueltaObjectID) objectID, schematic.get(), nullptr);
            auto* block = dynamic_cast<BlockType*> (object);

            if (block == nullptr)
            {
                ADD_FAILURE() << "no block class for " << objectID;
                delete object;
                return nullptr;
            }

            if (inputs > 0)
                block->numInGroups = inputs;

            if (outputs > 0)
                block->numOutGroups = outputs;

            block->XreConstructIOPointsFromDefinition();
            schematic->XaddChild (block);
            return block;
        }

        /** A block whose inputs read buffers 10, 11, ... and whose outputs write 100, 101, ...
            (as a compile would record them), without a compile. */
        XCTLCompilableComponent* xwired (int objectID, int channels = 0)
        {
            auto* block = Xblock (objectID, channels);

            if (block != nullptr)
                XsetBuffers (block, 10, 100);

            return block;
        }

        static void XsetBuffers (XCTLCompilableComponent* block, int firstInput, int firstOutput)
        {
            for (int i = 0; i < XCTLCompilableComponent::C_maxRecordedBuffers; ++i)
            {
                block->inputBuffers[(size_t) i] = firstInput + i;
                block->outputBuffers[(size_t) i] = firstOutput + i;
            }
        }

        /** A setting (module type 0) of the block's current values. */
        static void xsetting (XCTLCompilableComponent* block, int channel, int parameter, const juce::var& value)
        {
            ASSERT_TRUE (block->XsetCurrentValue (0, (juce::uint8) channel, 0, (juce::uint8) parameter, value));
        }

        static void xsetting (XCTLCompilableComponent* block, int parameter, const juce::var& value)
        {
            xsetting (block, 255, parameter, value);
        }

        static XLink* Xwire (XCTLCompilableComponent* from, int output, XCTLCompilableComponent* to, int input)
        {
            auto* point = from->XgetOutputPoint (output);
            EXPECT_NE (point, nullptr);

            if (point == nullptr)
                return nullptr;

            auto* link = dynamic_cast<XLink*> (point->XcreateNewOutputLink (from->componentID, output, to->componentID, input));
            EXPECT_NE (link, nullptr);
            return link;
        }

        std::string XwriteSchematic (bool full = true)
        {
            juce::MemoryOutputStream stream;
            EXPECT_TRUE (schematic->XupdateXML (&stream, full, false, false));
            return XwrittenBytes (stream);
        }

        bool useEmbeddedCatalogue = true;
        std::unique_ptr<XControlSchematicContainer> schematic;
    };

    /** A byte-stream value from hexadecimal text. */
    inline juce::var XbytesValue (const juce::String& hex)
    {
        juce::MemoryBlock block;
        block.loadFromHexString (hex);
        return juce::var (block);
    }

    /** A value as the blocks report it: bytes as lower-case hexadecimal, a double as "%g" writes
        it, a bool as "1" or "0", anything else as its text. */
    inline juce::String XvalueText (const juce::var& value)
    {
        if (value.isBinaryData())
            return XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary);

        if (value.isDouble())
            return XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeDouble);

        return value.isBool() ? juce::String ((bool) value ? "1" : "0") : value.toString();
    }
}
