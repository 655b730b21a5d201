// Fuzz target of the user-protocol message match: received bytes tried against message
// descriptions of every field kind (numbers, texts with terminators, quoted and fixed texts,
// KV forms, checksums), then the values read into an identity through a process proxy. A frame
// may match or not, but nothing is read past it and no value past the 1024-byte areas.

#include "network/protocols/generic/XGenericMessage.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"

#include <cstdint>

namespace
{
    const char* const C_messages[] =
    {
        "<MSG ID=\"1\"><FIELD FIELD_D_TYPE=\"10\" DEFINED_V=\"2\" VALIDATE=\"TRUE\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"/>"
        "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"11\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"/>"
        "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" TERM_BYTE=\"2C\" READ_TERM=\"TRUE\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"/>"
        "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"2\" CS_TYPE=\"2\"/>"
        "<PROCESS_PROXY KEY_FIELDS=\"1\" VALUE_FIELD=\"2\"/></MSG>",

        "<MSG ID=\"2\"><FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"30\" TERM_BYTE=\"20\" READ_TERM=\"TRUE\"/>"
        "<FIELD IS_KEY=\"TRUE\" PARAM_NUM=\"1\" FIELD_D_TYPE=\"42\"/>"
        "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"34\" VALUE_NUM_DEC=\"3\" TERM_BYTE=\"0D\"/>"
        "<FIELD FIELD_D_TYPE=\"31\" WIDTH=\"6\" DEFINED_V=\"ok\" VALIDATE=\"TRUE\"/>"
        "<PROCESS_PROXY KEY_FIELDS=\"0 1 -1\" VALUE_FIELD=\"2\" VALUE_BIT_MASK=\"0F\" VALUE_BIT_SHIFT=\"9\">"
        "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"2\" VALUE_WIDTH=\"4\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"ab\"/></PROCESS_PROXY></MSG>",

        "<MSG ID=\"3\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"3\" DEFINED_V=\"AA\" VALIDATE=\"TRUE\" CS_REQ=\"TRUE\" CS_TYPE=\"1\"/>"
        "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"40\" CS_REQ=\"TRUE\" CS_TYPE=\"1\"/>"
        "<FIELD FIELD_D_TYPE=\"21\" WIDTH=\"3\"/><FIELD FIELD_D_TYPE=\"33\" WIDTH=\"2\"/><FIELD FIELD_D_TYPE=\"19\" BYTE_ORDER_LE=\"TRUE\"/>"
        "<FIELD FIELD_D_TYPE=\"100\" WIDTH=\"1\" CS_TYPE=\"1\"/><FIELD FIELD_D_TYPE=\"0\"/>"
        "<PROCESS_PROXY KEY_FIELDS=\"6 5 4 3\" VALUE_FIELD=\"4\"/></MSG>",

        "<MSG ID=\"4\"><FIELD FIELD_D_TYPE=\"32\" TERM_BYTE=\"3B\"/><FIELD FIELD_D_TYPE=\"18\"/><FIELD FIELD_D_TYPE=\"17\"/>"
        "<FIELD IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"14\" CS_REQ=\"TRUE\" CS_TYPE=\"3\"/><FIELD FIELD_D_TYPE=\"100\" WIDTH=\"0\" CS_TYPE=\"3\"/>"
        "<PROCESS_PROXY KEY_FIELDS=\"0 1 2 3\" VALUE_FIELD=\"3\"/></MSG>",
    };

    juce::OwnedArray<XGenericMessageDescription>& xdescriptions()
    {
        static juce::OwnedArray<XGenericMessageDescription> descriptions = []
        {
            juce::OwnedArray<XGenericMessageDescription> made;

            for (auto* text : C_messages)
            {
                auto element = juce::parseXML (text);
                auto* message = made.add (new XGenericMessageDescription());
                message->XloadXML (element.get());
            }

            return made;
        }();

        return descriptions;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;

    for (auto* description : xdescriptions())
    {
        XGenericMessage message (description);

        if (! message.XinterpretMessageBuffer (data, (int) size))
            continue;

        for (int i = 0; i < message.XgetNumFields(); ++i)
            if (message.XgetFieldValueLength (i) > (unsigned) XGenericMessage::C_areaSize)
                __builtin_trap();

        XDSPGenericParameterID parameter;
        parameter.XaddKeyAttr ((juce::uint16) 0);
        parameter.XaddKeyAttr ((juce::int32) 0);
        parameter.XaddKeyAttr ("");
        juce::var value;

        for (auto* proxy : description->processProxies)
            message.XreadMessageProxyParam (proxy, &parameter, value);
    }

    return 0;
}
