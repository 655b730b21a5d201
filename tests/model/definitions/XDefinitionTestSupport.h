#pragma once

#include <gtest/gtest.h>

#include "model/definitions/XDefinitionLibraryManager.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"

namespace HVTest
{
    /** Parses one element given as XML text (the test fails when it does not parse). */
    inline std::unique_ptr<juce::XmlElement> Xelement (const juce::String& xml)
    {
        auto element = juce::parseXML (xml);
        EXPECT_NE (element, nullptr) << xml;
        return element;
    }

    /** A definition of the given class loaded from XML text; the ID it answered goes to id. */
    template <typename DefinitionType>
    std::unique_ptr<DefinitionType> XloadDefinition (const juce::String& xml, unsigned int* id = nullptr)
    {
        auto element = Xelement (xml);
        auto definition = std::make_unique<DefinitionType>();
        const auto result = definition->XloadXML (element.get());

        if (id != nullptr)
            *id = result;

        return definition;
    }

    /** Library XML around the given DEFINITION elements. */
    inline juce::String XlibraryText (const juce::String& definitions)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA><QUELTA_HEADER XML_TYPE=\"4\"/>\n<LIBRARY>\n"
               + definitions + "\n</LIBRARY>\n</QUELTA>\n";
    }

    /** Empties the catalogue before and after each test. */
    class XCatalogueFixture : public ::testing::Test
    {
    protected:
        void SetUp() override       { XDefinitionLibraryManager::XcleanupLibraries(); }
        void TearDown() override    { XDefinitionLibraryManager::XcleanupLibraries(); }

        /** Loads library XML text into one of the catalogue's libraries; answers the load result. */
        static bool Xload (XObjectDefinitionLibrary& library, const juce::String& definitions)
        {
            return library.XloadLibraryXMLText (XlibraryText (definitions), "test");
        }

        static XDefinitionLibraryManager& Xcatalogue()   { return XDefinitionLibraryManager::C_Singleton; }
    };
}
