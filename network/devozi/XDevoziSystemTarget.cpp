#include "network/devozi/XDevoziSystemTarget.h"

#include "foundation/XLogger.h"

#include <unordered_map>

namespace
{
    struct XSystemTargetTable
    {
        std::vector<juce::String> paths;
        std::unordered_map<juce::int64, int> rowByHash;
    };

    /** A leading, optionally signed decimal number, kept to its low 32 bits (0 without digits). */
    juce::uint32 xreadDecimal (const juce::uint8* text, juce::uint32 length) noexcept
    {
        juce::uint32 i = 0;
        const bool negative = length > 0 && text[0] == '-';
        if (length > 0 && (text[0] == '-' || text[0] == '+'))
            ++i;
        juce::uint64 value = 0;
        for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
            value = value * 10 + (juce::uint64) (text[i] - '0');
        return negative ? (juce::uint32) (0 - value) : (juce::uint32) value;
    }

    void xaddFamily (std::vector<juce::String>& rows, const char* prefix, int first, int last)
    {
        for (int n = first; n <= last; ++n)
            rows.push_back (juce::String (prefix) + juce::String (n));
    }

    // The device firmware defines these paths; their order only matters inside the program.
    std::vector<juce::String> xbuildRows()
    {
        std::vector<juce::String> rows;
        auto add = [&rows] (std::initializer_list<const char*> paths)
        {
            for (auto* path : paths)
                rows.push_back (path);
        };

        add ({ "/Int/SrcMac", "/Int/DestMac", "/Int/Error", "/Int/TcpTest", "/Int/UdpTest", "/Int/UdpTestResp" });
        add ({ "/Sys/Status", "/Sys/Ip", "/Sys/Gateway", "/Sys/Subnet", "/Sys/Dhcp", "/Sys/CtrlPort",
               "/Sys/UpdatePort", "/Sys/Mac", "/Sys/Version", "/Sys/NetworkConfig", "/Sys/Dante1/Mac",
               "/Sys/Dante1/Ip", "/Sys/Dante1/Gateway", "/Sys/Dante1/Subnet", "/Sys/Dante1/Dhcp",
               "/Sys/Dante2/Mac", "/Sys/Dante2/Ip", "/Sys/Dante2/Gateway", "/Sys/Dante2/Subnet",
               "/Sys/Dante2/Dhcp", "/Sys/Clock", "/Sys/TimeZone", "/Sys/NTPEnable", "/Sys/DNSIp" });
        add ({ "/Dev/Model", "/Dev/Name", "/Dev/Flash", "/Dev/Mute", "/Dev/CurrentPreset", "/Dev/Password",
               "/Dev/Firmware", "/Dev/Netlist/Hash", "/Dev/Netlist/Size", "/Dev/Netlist", "/Dev/Schematic/Hash",
               "/Dev/Schematic/Size", "/Dev/Schematic", "/Dev/PresetMask", "/Dev/PresetInfo",
               "/Dev/3rdPartyConfig", "/Dev/CurrentValue", "/Dev/Initialize", "/Dev/ClearData",
               "/Dev/FirmwareRun", "/Dev/NetlistInit", "/Dev/NetlistRun", "/Dev/Reset", "/Dev/SamplingRate",
               "/Dev/PowerOnPreset", "/Dev/ProjectID", "/Dev/GroupID", "/Dev/PresetUpdate", "/Dev/PresetDelete",
               "/Dev/SerialNumber", "/Dev/Scheduler/Enable", "/Dev/Controller/Enable", "/Dev/SelectedPresetNum",
               "/Dev/SelectedPresetName", "/Dev/ActivePresetName", "/Dev/SlotInfo", "/Dev/TimeoutDisplay",
               "/Dev/TimeoutMainmenu", "/Dev/AutoLock", "/Dev/KplSettings", "/Dev/Option/Installed",
               "/Dev/Option/Enabled", "/Dev/GPIO/Logic", "/Dev/GPIO/Voltage", "/Dev/CardID/Dante" });
        xaddFamily (rows, "/Dev/CardID/", 1, 24);
        add ({ "/Dev/MainBoardVersion" });
        xaddFamily (rows, "/Dev/CardVersion/", 1, 24);
        xaddFamily (rows, "/Dev/Preset/", 1, 200);
        add ({ "/Dev/ZororRecovery" });
        xaddFamily (rows, "/CPU/Logic/Input/", 1, 8);
        xaddFamily (rows, "/CPU/Logic/Output/", 1, 8);
        xaddFamily (rows, "/CPU/Logic/ControlIn/", 1, 128);
        xaddFamily (rows, "/CPU/Logic/ControlOut/", 1, 128);
        xaddFamily (rows, "/CPU/Logic/PresetTrigger/", 1, 4);
        xaddFamily (rows, "/CPU/Serial/Input/", 1, 24);
        xaddFamily (rows, "/CPU/Serial/Output/", 1, 24);
        add ({ "/CPU/ProjectGroupList", "/CPU/File/Upload", "/CPU/File/Download", "/CPU/File/Info", "/CPU/File/Delete" });
        xaddFamily (rows, "/CPU/Input/SP/", 1, 4);
        xaddFamily (rows, "/CPU/Input/Clip/", 1, 4);
        xaddFamily (rows, "/CPU/Output/SP/", 1, 4);
        xaddFamily (rows, "/CPU/Output/Clip/", 1, 4);
        xaddFamily (rows, "/CPU/Mips/Overflow/", 1, 2);
        xaddFamily (rows, "/CPU/PMDA/Used/", 1, 2);
        xaddFamily (rows, "/CPU/DMDA/Used/", 1, 2);
        xaddFamily (rows, "/CPU/ExtMem/Used/", 1, 2);
        add ({ "/CPU/Temperature", "/CPU/DspErr/Write" });
        add ({ "/CPU/BT/Enable", "/CPU/BT/BroadcastName", "/CPU/BT/Pairing", "/CPU/BT/ConnectionMode",
               "/CPU/BT/LED", "/CPU/BT/SupportedProfile", "/CPU/BT/PIN", "/CPU/BT/PinCode",
               "/CPU/BT/ClearPairing", "/CPU/BT/Disconnect", "/CPU/BT/ConfigApply", "/CPU/USB/Enable",
               "/CPU/USB/Name", "/CPU/USB/ID", "/CPU/USB/ConfigApply" });
        add ({ "/CPU/AUREL-AMP/MicName", "/CPU/AUREL-AMP/Ch1Name", "/CPU/AUREL-AMP/Ch2Name",
               "/CPU/AUREL-AMP/Ch3Name", "/CPU/AUREL-AMP/Ch4Name", "/CPU/AUREL-AMP/InStatus",
               "/CPU/AUREL-AMP/Out1Status", "/CPU/AUREL-AMP/Out2Status", "/CPU/AUREL-AMP/Out3Status",
               "/CPU/AUREL-AMP/Out4Status", "/CPU/AUREL-AMP/Ch1Test", "/CPU/AUREL-AMP/Ch2Test",
               "/CPU/AUREL-AMP/Ch3Test", "/CPU/AUREL-AMP/Ch4Test", "/CPU/AUREL-AMP/TestTone",
               "/CPU/AUREL-AMP/TestVol", "/CPU/AUREL-AMP/StartTest" });
        return rows;
    }

    const XSystemTargetTable& xtable()
    {
        static const XSystemTargetTable table = []
        {
            XSystemTargetTable t;
            t.paths = xbuildRows();
            for (size_t row = 0; row < t.paths.size(); ++row)
            {
                auto utf8 = t.paths[row].toRawUTF8();
                auto hash = XDevoziSystemTarget::XhashPath (reinterpret_cast<const juce::uint8*> (utf8),
                                                            (juce::uint32) t.paths[row].getNumBytesAsUTF8());
                jassert (t.rowByHash.count (hash) == 0);
                t.rowByHash.emplace (hash, (int) row);
            }
            return t;
        }();
        return table;
    }
}

const char* const XDevoziSystemTarget::C_systemBroadcastMacString = "00-00-00-00-00-00";

int XDevoziSystemTarget::XgetNumTargets()
{
    return (int) xtable().paths.size();
}

const juce::String& XDevoziSystemTarget::XgetPath (QueltaSystemTargetID id)
{
    static const juce::String empty;
    const auto& paths = xtable().paths;
    return (id >= 0 && (size_t) id < paths.size()) ? paths[(size_t) id] : empty;
}

QueltaSystemTargetID XDevoziSystemTarget::XfindByPath (const juce::String& path)
{
    juce::int64 hash = 0;
    auto id = XdetermineTargetID (reinterpret_cast<const juce::uint8*> (path.toRawUTF8()),
                                  (juce::uint32) path.getNumBytesAsUTF8(), hash);
    // A hash match alone could be a foreign path with the same hash; the text decides.
    return (id < XgetNumTargets() && XgetPath (id) == path) ? id : (QueltaSystemTargetID) XgetNumTargets();
}

juce::int64 XDevoziSystemTarget::XhashPath (const juce::uint8* path, juce::uint32 length) noexcept
{
    juce::uint64 hash = 0;
    for (juce::uint32 i = 0; i < length && path[i] != 0; ++i)
        hash = hash * 101 + path[i];
    return (juce::int64) hash;
}

QueltaSystemTargetID XDevoziSystemTarget::XdetermineTargetID (const juce::uint8* path, juce::uint32 length, juce::int64& hash)
{
    const auto notFound = (QueltaSystemTargetID) XgetNumTargets();
    hash = 0;
    if (path == nullptr || length < 1 || length > C_maxLookupLength)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziMessage::XdetermineTargetID: Invalid Target Parsing");
        return notFound;
    }
    hash = XhashPath (path, length);
    const auto& map = xtable().rowByHash;
    auto found = map.find (hash);
    return found == map.end() ? notFound : (QueltaSystemTargetID) found->second;
}

bool XDevoziSystemTarget::XisInternalTarget (const juce::uint8* path, juce::uint32 length) noexcept
{
    const juce::uint32 prefix = 5 * C_internalTargetPrefixLength;
    return path != nullptr && length > prefix && std::memcmp (path, "/Int/", prefix) == 0;
}

bool XDevoziSystemTarget::XinterpretFileTargetInfo (const juce::uint8* target, juce::uint32 length,
                                                    juce::uint32& prefixLength, juce::Array<juce::uint32>& values)
{
    // Every "[" is tried in turn, so a long hostile target would cost its length squared.
    constexpr juce::uint32 maxFileTargetLength = 4096;

    prefixLength = length;
    if (target == nullptr || length <= 2 || target[length - 1] != ']')
        return false;
    if (length > maxFileTargetLength)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziMessage::XinterpretFileTargetInfo: File target longer than "
                                       + juce::String (maxFileTargetLength) + " bytes refused");
        return false;
    }

    for (juce::uint32 open = 0; open + 1 < length; ++open)
    {
        if (target[open] != '[')
            continue;

        // The bracket's content split at blanks, line ends and tabs, a double quote keeping a
        // piece together; read as bytes, since the text comes from the peer.
        std::vector<std::pair<juce::uint32, juce::uint32>> pieces;
        bool quoted = false;
        juce::uint32 pieceStart = 0;
        bool inPiece = false;
        for (auto i = open + 1; i < length - 1 && pieces.size() <= 3; ++i)
        {
            const auto b = target[i];
            const bool blank = ! quoted && (b == ' ' || b == '\n' || b == '\r' || b == '\t');
            if (b == '"')
                quoted = ! quoted;
            if (blank && inPiece)
            {
                pieces.emplace_back (pieceStart, i);
                inPiece = false;
            }
            else if (! blank && ! inPiece)
            {
                pieceStart = i;
                inPiece = true;
            }
        }
        if (inPiece)
            pieces.emplace_back (pieceStart, length - 1);
        if (pieces.size() != 3)
            continue;

        juce::uint32 numbers[3];
        for (size_t k = 0; k < 3; ++k)
            numbers[k] = xreadDecimal (target + pieces[k].first, pieces[k].second - pieces[k].first);
        values.clearQuick();
        values.add (numbers[0], numbers[1], numbers[2]);
        prefixLength = open;
        return numbers[0] < numbers[1] && numbers[1] - numbers[0] <= C_maxFileChunk && numbers[1] <= numbers[2];
    }
    return false;
}
