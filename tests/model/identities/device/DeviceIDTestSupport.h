#pragma once

#include "foundation/platform/XSecretStore.h"
#include "model/identities/device/XDeviceID.h"
#include "model/support/XModelTestSupport.h"

#include <gtest/gtest.h>

namespace HVTest
{
    /** The bytes of a record's whole element. */
    inline std::string XelementText (XDeviceID& record)
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE (record.XupdateDeviceIDXML (&out));
        return XwrittenBytes (out);
    }

    /** Writes a record and reads the element back into another record. */
    inline void XroundTrip (XDeviceID& source, XDeviceID& target)
    {
        auto element = XparseElement (XelementText (source));
        ASSERT_NE (element, nullptr);
        target.XloadDeviceIDXML (element.get());
    }

    /** Parses a start tag written by hand ("<DEVICE_X A=\"1\"/>"). */
    inline std::unique_ptr<juce::XmlElement> Xelement (const juce::String& text)
    {
        auto element = juce::parseXML (text);
        EXPECT_NE (element, nullptr) << text;
        return element;
    }

    /** The attribute names of an element, in order. */
    inline juce::StringArray XattributeNames (const juce::XmlElement& element)
    {
        juce::StringArray names;

        for (int i = 0; i < element.getNumAttributes(); ++i)
            names.add (element.getAttributeName (i));

        return names;
    }

    /**
        Gives the test a fresh in-memory password store and puts another fresh one back when it
        goes, so that no test sees another's passwords and none reaches a real keyring.
    */
    class XScopedSecretStore
    {
    public:
        XScopedSecretStore()
        {
            auto created = std::make_unique<XMemorySecretStore>();
            store = created.get();
            XSecretStore::XinstallStore (std::move (created));
        }

        ~XScopedSecretStore() { XSecretStore::XinstallStore (nullptr); }

        XMemorySecretStore* store = nullptr;
    };
}
