// Random and truncated input for every reader of the parameter identities: element attributes,
// control strings, raw command texts and reply bytes. Fixed seeds and bounded loops, so a
// failure always reproduces; run under the address and undefined-behaviour sanitizers to catch
// reads out of bounds and overflows that do not crash by themselves.

#include "ParameterIDTestSupport.h"

#include "model/identities/parameter/XControlGraphID.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

#include <random>

using namespace HVParamTest;

namespace
{
    class XRandomInput
    {
    public:
        explicit XRandomInput (unsigned int seed) : engine (seed) {}

        int XnextInt (int low, int high) { return std::uniform_int_distribution<int> (low, high) (engine); }

        /** Texts that stress number readers and text handling alike. */
        juce::String XnextText()
        {
            static const char* const specials[] =
            {
                "", "0", "-1", "+7", " 12", "255", "256", "65536", "2147483647", "2147483648", "-2147483649",
                "4294967295", "18446744073709551615", "99999999999999999999999", "-9223372036854775809",
                "1e308", "1e-400", "1e99999999999", "nan", "inf", "-0", "0x1F", "TRUE", "FALSE", "true",
                "192.168.1.50", "1.2.3", "300.1.1.1", "/DSP/A/1/2/3/4/5", "a;b:c", "\xc3\xbc\xe2\x82\xac",
                "0a 1b ff", "0a  1b", " ", "\t\r\n", "&<>\"'", "1FF", "12,,34"
            };

            if (XnextInt (0, 2) == 0)
                return juce::String::fromUTF8 (specials[XnextInt (0, (int) std::size (specials) - 1)]);

            static const char alphabet[] = "0123456789abcdefABCDEF +-.,;:/xeE\t";
            juce::String text;
            const int length = XnextInt (0, 40);

            for (int i = 0; i < length; ++i)
                text += juce::String::charToString ((juce::juce_wchar) alphabet[XnextInt (0, (int) sizeof (alphabet) - 2)]);

            return text;
        }

        juce::MemoryBlock XnextBytes (int maxLength)
        {
            juce::MemoryBlock block;
            const int length = XnextInt (0, maxLength);

            for (int i = 0; i < length; ++i)
            {
                const auto byte = (juce::uint8) (XnextInt (0, 3) == 0 ? XnextInt (0, 255) : XnextInt (0x20, 0x40));
                block.append (&byte, 1);
            }

            return block;
        }

        std::mt19937 engine;
    };

    const char* const C_attributeNames[] =
    {
        "DESC_NAME", "DSP_TYPE", "COR_PROC_T", "MN", "MID", "DEVICE_PHYSICAL_ID", "DEVICE_PERM_ID", "MT", "C", "A", "P",
        "MOD_DEF_NAME", "MOD_ID", "DEV_ID", "MOD_TYPE", "CHNL_ID", "AUX_ID", "PARAM_ID", "INST", "MOD", "HANDLE", "OFFSET",
        "IP", "PORT", "TRANSPORT", "TCP_KEEP", "PERIODIC_READ", "CHECK_SUM", "CHECK_SUM_START", "CHECK_SUM_LENGTH",
        "WRITE_ENABLE", "READ_ENABLE", "STRING_FORMAT", "VALUE_FORMAT", "DSP_MAX", "DSP_MIN", "DSP_DECIMAL", "DSP_UNIT",
        "START_TYPE", "START_RAW", "END_TYPE", "END_RAW", "WRITE_RAW", "WRITE_VALUE_START", "WRITE_VALUE_LENGTH",
        "READ_RAW", "READ_RESULT_RAW", "READ_RESULT_VALUE_START", "READ_RESULT_VALUE_LENGTH", "PROTOCOL", "WRITE_MSG_ID",
        "WRITE_REPLY_ID", "READ_MSG_ID", "READ_REPLY_ID", "GRAPH_TYPE", "GRAPH_MODULE_ID", "GRAPH_MODULE_DEF_NAME",
        "GRAPH_GAIN_PARAM_ID", "GRAPH_FREQ_PARAM_ID", "GRAPH_BAND_PARAM_ID", "GRAPH_SLOPE_PARAM_ID",
        "GRAPH_ANGLE_PARAM_ID", "GRAPH_BYPASS_PARAM_ID", "GRAPH_TYPE_PARAM_ID", "GRAPH_NUM_BAND", "GRAPH_HP_FREQ_PARAM_ID"
    };

    std::vector<std::unique_ptr<XDSPParameterID>> xmakeAllFamilies()
    {
        std::vector<std::unique_ptr<XDSPParameterID>> ids;
        ids.push_back (std::make_unique<XDSPQueltaParameterID>());
        ids.push_back (std::make_unique<XDSPMarvessaParameterID>());
        ids.push_back (std::make_unique<XDSP3rdPartyParameterID>());
        ids.push_back (std::make_unique<XDSPGenericParameterID>());
        return ids;
    }

    /** Everything a holder does with a loaded identity. */
    void xexercise (XDSPParameterID& id, XDSPParameterID& other)
    {
        id.XgenerateProxyKey();
        id.XregenerateParamKey();
        id.XisTheSame (&other);
        id.XisSimilarModuleParamType (&other);
        other.XcopyFromIDObject (&id);
        other.XregenerateProxyKey();

        const auto text = XwrittenText ([&] (juce::OutputStream* s) { return id.XupdateDSPParamXML (s); });
        auto element = XparseElement (text);
        ASSERT_NE (element, nullptr) << "an identity wrote XML that does not parse: " << text;

        // What was written reads back to the very same element.
        other.XloadDSPParamXML (element.get());
        EXPECT_EQ (XwrittenText ([&] (juce::OutputStream* s) { return other.XupdateDSPParamXML (s); }), text);
    }
}

TEST (ParameterIDFuzz, RandomAttributesLoadWriteAndReadBackUnchanged)
{
    XRandomInput random (20240611);

    for (int round = 0; round < 400; ++round)
    {
        juce::XmlElement element ("ANY_CONTROL");

        for (auto* name : C_attributeNames)
            if (random.XnextInt (0, 2) != 0)
                element.setAttribute (name, random.XnextText());

        for (int child = random.XnextInt (0, 4); child > 0; --child)
        {
            auto* attribute = element.createNewChildElement (random.XnextInt (0, 1) == 0 ? "KEY_ATTR" : "DEV_ATTR");
            attribute->setAttribute ("T", random.XnextInt (-2, 15));

            if (random.XnextInt (0, 4) != 0)
                attribute->setAttribute ("V", random.XnextText());
        }

        auto ids = xmakeAllFamilies();
        auto others = xmakeAllFamilies();

        for (size_t i = 0; i < ids.size(); ++i)
        {
            EXPECT_TRUE (ids[i]->XloadDSPParamXML (&element));
            xexercise (*ids[i], *others[i]);
        }

        XControlGraphID graph;
        graph.graphType = (QueltaControlGraphType) random.XnextInt (0, 9);
        graph.XloadControlGraphParamXML (&element);
        auto graphElement = XparseElement (XwrittenText ([&] (juce::OutputStream* s) { return graph.XupdateControlGraphParamXML (s); }));
        ASSERT_NE (graphElement, nullptr);
    }
}

TEST (ParameterIDFuzz, TruncatedElementsNeverBreakTheReaders)
{
    auto quelta = std::make_unique<XDSPQueltaParameterID>();
    quelta->XsetDSPType (QueltaDSPTypeDevozi);
    quelta->XsetModuleDefinitionName (juce::String ("GEQ31"));
    quelta->XsetParameterDescriptionName ("Main & gain");

    auto generic = std::make_unique<XDSPGenericParameterID>();
    generic->XaddKeyAttr ("key");
    generic->XaddKeyAttr (1.5);
    generic->XaddDeviceAttr ((juce::int64) -3);
    generic->protocolID = 12;

    auto thirdParty = std::make_unique<XDSP3rdPartyParameterID>();
    thirdParty->readEnabled = true;
    thirdParty->stringFormat = 1;
    thirdParty->checkSumType = Quelta3rdPartyCheckSumIncludeStartByte;
    thirdParty->checkSumStart = 2;
    thirdParty->checkSumLength = 1;
    thirdParty->writeRawString = "01 02 03";
    thirdParty->readRawString = "04 05 06";

    for (auto* id : std::initializer_list<XDSPParameterID*> { quelta.get(), generic.get(), thirdParty.get() })
    {
        const auto text = XwrittenText ([&] (juce::OutputStream* s) { return id->XupdateDSPParamXML (s); });

        for (int cut = 0; cut <= text.length(); ++cut)
        {
            auto element = XparseElement (text.substring (0, cut));

            if (element == nullptr)
                continue;

            auto ids = xmakeAllFamilies();

            for (auto& reader : ids)
                reader->XloadDSPParamXML (element.get());
        }
    }
}

TEST (ParameterIDFuzz, ControlStringsDecodeOrLeaveTheIdentityAlone)
{
    XRandomInput random (7);
    const juce::String valid[] = { "/DSP/GEQ31/12/5/0/3/2", "/CTL/AND/7/9/255/0/1", "/D_B/MIX8/3/40/1/0/17" };

    auto check = [] (const juce::String& text)
    {
        XDSPQueltaParameterID id;
        id.XsetDSPType (QueltaDSPTypeDevozi);
        id.XsetModuleDefinitionName (juce::String ("KEEP"));
        id.XsetModulePermID (99);
        id.XupdateQueltaControlString();
        const auto before = id.XgetControlString();

        if (id.XdecodeParameterFromControlString (text))
        {
            // A decoded text rebuilds to a canonical form that decodes to itself.
            XDSPQueltaParameterID again;
            again.XsetDSPType (QueltaDSPTypeDevozi);
            ASSERT_TRUE (again.XdecodeParameterFromControlString (id.XgetControlString())) << text;
            EXPECT_EQ (again.XgetControlString(), id.XgetControlString());
        }
        else
        {
            EXPECT_EQ (id.XgetControlString(), before) << text;
            EXPECT_EQ (id.XgetModuleDefinitionName(), "KEEP") << text;
            EXPECT_EQ (id.XgetModulePermID(), 99) << text;
        }
    };

    for (const auto& text : valid)
        for (int cut = 0; cut <= text.length() + 1; ++cut)
            check (text.substring (0, cut));

    static const char alphabet[] = "/DSP_BCTL0123456789;:+- \r\nx";

    for (int round = 0; round < 3000; ++round)
    {
        juce::String text = random.XnextInt (0, 1) == 0 ? valid[random.XnextInt (0, 2)].substring (0, 5) : juce::String();
        const int length = random.XnextInt (0, 30);

        for (int i = 0; i < length; ++i)
            text += juce::String::charToString ((juce::juce_wchar) alphabet[random.XnextInt (0, (int) sizeof (alphabet) - 2)]);

        check (text);
    }
}

TEST (ParameterIDFuzz, RawCommandsChecksumsAndRepliesStayInBounds)
{
    XRandomInput random (31337);

    for (int round = 0; round < 3000; ++round)
    {
        XDSP3rdPartyParameterID id;
        id.stringFormat = random.XnextInt (0, 5);
        id.startByteType = (Quelta3rdPartyStringStart) random.XnextInt (0, 2);
        id.customStartByte = (juce::uint8) random.XnextInt (0, 255);
        id.endByteType = (Quelta3rdPartyStringEnd) random.XnextInt (0, 5);
        id.customEndByte = (juce::uint8) random.XnextInt (0, 255);
        id.checkSumType = (Quelta3rdPartyCheckSumType) random.XnextInt (0, 4);
        id.checkSumStart = random.XnextInt (-2, 12);
        id.checkSumLength = random.XnextInt (-2, 8);
        id.valueFormat = (Quelta3rdPartyValueFormat) random.XnextInt (0, 6);
        id.numOfDecimals = random.XnextInt (-1, 5);
        id.writeValueStart = random.XnextInt (-2, 12);
        id.writeValueLength = random.XnextInt (-2, 12);
        id.readResultValueStart = random.XnextInt (-2, 12);
        id.readResultValueLength = random.XnextInt (-2, 12);
        id.writeRawString = random.XnextText();
        id.readRawString = random.XnextText();
        id.readResultRawString = random.XnextText();

        // The loader's rebuild derives the framing; run it through a written element.
        id.readEnabled = true;
        auto element = XparseElement (XwrittenText ([&] (juce::OutputStream* s) { return id.XupdateDSPParamXML (s); }));
        ASSERT_NE (element, nullptr);
        id.XloadDSPParamXML (element.get());

        juce::MemoryBlock command;
        id.XprepareWriteCommand (random.XnextInt (-100000, 100000), command);

        auto randomCommand = random.XnextBytes (16);
        id.xgenerateCheckSum (randomCommand);

        for (int reply = 0; reply < 4; ++reply)
        {
            int value = 0;
            auto bytes = (reply == 0) ? id.expectedReadResult : random.XnextBytes (24);
            id.XinterpretReadResultString (bytes, value);

            // Truncated replies of the expected result.
            if (reply == 0)
                for (size_t cut = 0; cut < bytes.getSize(); ++cut)
                    id.XinterpretReadResultString (juce::MemoryBlock (bytes.getData(), cut), value);
        }

        auto field = random.XnextBytes (12);
        int value = 0;
        id.xobtainValue ((Quelta3rdPartyValueFormat) random.XnextInt (0, 6), static_cast<const juce::uint8*> (field.getData()),
                         (int) field.getSize(), value);
        id.XconvertDSPRawToDSPString (random.XnextInt (-100000, 100000));
    }
}

TEST (ParameterIDFuzz, AttributeListEditsKeepTheIndexConsistent)
{
    XRandomInput random (99);
    XDSPGenericParameterID id;

    for (int step = 0; step < 4000; ++step)
    {
        switch (random.XnextInt (0, 6))
        {
            case 0: id.XaddKeyAttr (random.XnextText()); break;
            case 1: { auto bytes = random.XnextBytes (70); id.XaddKeyAttr (static_cast<const juce::uint8*> (bytes.getData()), (juce::uint32) bytes.getSize()); break; }
            case 2: id.XaddKeyAttr ((juce::int16) random.XnextInt (-30000, 30000)); break;
            case 3: id.XreplaceKeyAttr (random.XnextInt (-1, id.XgetNumOfKeyAttr()), random.XnextText()); break;
            case 4: { auto bytes = random.XnextBytes (90); id.XreplaceKeyAttr (random.XnextInt (-1, id.XgetNumOfKeyAttr()), static_cast<const juce::uint8*> (bytes.getData()), (juce::uint32) bytes.getSize()); break; }
            case 5: if (random.XnextInt (0, 20) == 0) id.XclearData(); break;
            default: id.XgetKeyAttrValueText (random.XnextInt (-1, id.XgetNumOfKeyAttr())); break;
        }

        juce::uint32 offset = 0;

        for (int i = 0; i < id.XgetNumOfKeyAttr(); ++i)
        {
            ASSERT_EQ (id.XgetKeyAttrData (i), id.XgetKeyAttributes().XgetArea() + offset);
            offset += id.XgetKeyAttrSlotSize (i);
        }

        ASSERT_EQ (offset, id.XgetKeyBufferUsedSize());
        ASSERT_LE (offset, id.XgetKeyBufferCapacity());
    }

    // The final list survives a save and reload byte for byte.
    auto element = XparseElement (XwrittenText ([&] (juce::OutputStream* s) { return id.XupdateDSPParamXML (s); }));
    ASSERT_NE (element, nullptr);
    XDSPGenericParameterID read;
    read.XloadDSPParamXML (element.get());
    EXPECT_EQ (read.XregenerateProxyKey(), id.XregenerateProxyKey());
}
