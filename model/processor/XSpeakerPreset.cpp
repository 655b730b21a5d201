#include "model/processor/XSpeakerPreset.h"

#include "foundation/XLogger.h"
#include "foundation/XThreadStop.h"
#include "foundation/XUserDefinitionFile.h"
#include "network/proxy/XControlDSPProxy.h"

#include <juce_events/juce_events.h>

#include <limits>

namespace
{
    /** A MARK as a number 0 to 9999, or -1 when missing or not one. */
    int xmark (const juce::XmlElement& element)
    {
        const auto text = element.getStringAttribute ("MARK").trim();
        return text.isNotEmpty() && text.length() <= 4 && text.containsOnly ("0123456789") ? text.getIntValue() : -1;
    }
}

//==============================================================================
std::unique_ptr<juce::XmlElement> XSpeakerPreset::XbuildDocument (const XControlDSPData& map, juce::uint64 deviceID,
                                                                  const juce::Array<int>& channels)
{
    auto root = std::make_unique<juce::XmlElement> ("DEVOZI_CHANNEL_PRESET");
    auto* io = root->createNewChildElement ("IO");
    io->setAttribute ("MARK", 1);

    for (const int channel : channels)
    {
        auto* element = io->createNewChildElement ("CHANNEL");
        element->setAttribute ("MARK", channel);
        element->setAttribute ("NAME", channel);

        for (int kind = 0; kind < QueltaProcessorDSPTypeCount; ++kind)
        {
            if (kind == QueltaProcessorDSPTypeMeter || kind == QueltaProcessorDSPTypeMixer)
                continue;

            for (auto* block : map.outputs.XgetBlocks (kind))
            {
                if (block == nullptr || ! block->factory)
                    continue;

                auto* function = element->createNewChildElement ("FUNCTION");
                function->setAttribute ("MARK", kind);
                block->XsaveParamValueXML (deviceID, *function, channel);
            }
        }
    }

    return root;
}

bool XSpeakerPreset::XsaveToFile (const juce::XmlElement& document, const juce::File& target, const juce::File& tempFolder)
{
    const auto temp = tempFolder.getChildFile (C_tempFileName);

    if (temp.existsAsFile() && ! temp.deleteFile())
        XLogger::Xlog (XLogLevelWarning, "XControlDSPData::XsaveSpeakParameter: cannot remove the old " + temp.getFullPathName());

    if (! tempFolder.createDirectory() || ! document.writeTo (temp))
    {
        XLogger::Xlog (XLogLevelError, "XControlDSPData::XsaveSpeakParameter: Error writing temp file " + temp.getFullPathName());
        temp.deleteFile();
        return false;
    }

    if (! temp.moveFileTo (target))
    {
        XLogger::Xlog (XLogLevelError, "XControlDSPData::XsaveSpeakParameter: Error copying temp file");
        temp.deleteFile();
        return false;
    }

    return true;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> XSpeakerPreset::xparse (const juce::File& file, juce::String& reason)
{
    XUserDefinitionFile::Problem problem = XUserDefinitionFile::Problem::none;
    juce::String parserError;
    auto root = XUserDefinitionFile::XparseFile (file, problem, parserError, C_maxFileSize);

    if (root == nullptr)
        reason = XUserDefinitionFile::XdescribeProblem (problem, parserError);
    else if (! root->hasTagName ("DEVOZI_CHANNEL_PRESET"))
        reason = "not a speaker preset (root " + root->getTagName().substring (0, 40) + ")";
    else
        return root;

    XLogger::Xlog (XLogLevelError, "XSpeakerPreset: cannot read " + file.getFullPathName() + ": " + reason);
    return {};
}

const juce::XmlElement* XSpeakerPreset::xlistedIO (const juce::XmlElement& root)
{
    for (auto* io : root.getChildIterator())
    {
        if (! io->getTagName().equalsIgnoreCase ("IO") || ! io->hasAttribute ("MARK"))
            continue;

        const int mark = xmark (*io);

        if (mark == 0)
            return nullptr;   // an input side first: nothing to list

        if (mark == 1)
            return io;
    }

    return nullptr;
}

bool XSpeakerPreset::xisRow (const juce::XmlElement& channel)
{
    return channel.hasTagName ("CHANNEL") && xmark (channel) >= 0;
}

juce::String XSpeakerPreset::XnameFromHex (const juce::String& hex)
{
    const auto text = hex.trim();

    if (text.length() % 2 != 0 || ! text.containsOnly ("0123456789abcdefABCDEF"))
        return {};

    juce::MemoryBlock bytes;
    bytes.loadFromHexString (text.substring (0, 2 * XDSPData::C_maxBinaryBytes));
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
}

bool XSpeakerPreset::XreadRows (const juce::File& file, juce::StringArray& names, juce::String& reason)
{
    names.clear();
    auto root = xparse (file, reason);

    if (root == nullptr)
        return false;

    const auto* io = xlistedIO (*root);

    if (io == nullptr)
        return true;

    for (auto* channel : io->getChildIterator())
    {
        if (! xisRow (*channel))
            continue;

        if (names.size() == C_maxRows)
        {
            reason = "more than " + juce::String (C_maxRows) + " channels";
            XLogger::Xlog (XLogLevelError, "XSpeakerPreset: " + file.getFullPathName() + " holds " + reason + "; the first are listed");
            return true;
        }

        // The row's own name: the first value of its channel-name function.
        juce::String name;

        for (auto* function : channel->getChildWithTagNameIterator ("FUNCTION"))
        {
            if (xmark (*function) == QueltaProcessorDSPTypeSpeakerChannelName)
            {
                if (auto* first = function->getFirstChildElement())
                    name = XnameFromHex (first->getStringAttribute ("V"));

                break;
            }
        }

        names.add (name);
    }

    return true;
}

bool XSpeakerPreset::XreadImport (const XControlDSPData& map, const juce::File& file, const juce::Array<int>& targets,
                                  std::vector<XSpeakerPresetValue>& values)
{
    juce::String reason;
    auto root = xparse (file, reason);

    if (root == nullptr)
        return false;

    const auto* io = xlistedIO (*root);

    if (io == nullptr)
        return true;

    bool complete = true;
    int row = 0;

    for (auto* channel : io->getChildIterator())
    {
        if (! xisRow (*channel))
            continue;

        if (row >= targets.size())
        {
            XLogger::Xlog (XLogLevelError, "XSpeakerPreset: " + file.getFullPathName() + " holds more channels than the "
                                               + juce::String (targets.size()) + " listed; the rest is not imported");
            return false;
        }

        const int target = targets[row++];

        if (target < 0 || target >= map.outNum)
            continue;

        for (auto* function : channel->getChildWithTagNameIterator ("FUNCTION"))
        {
            const int kind = xmark (*function);
            const auto indexText = function->getStringAttribute ("INDEX", "0").trim();
            const int index = indexText.length() <= 3 && indexText.containsOnly ("0123456789") && indexText.isNotEmpty() ? indexText.getIntValue() : -1;

            if (kind < 0 || kind >= QueltaProcessorDSPTypeCount || index < 0 || index > 255)
            {
                XLogger::Xlog (XLogLevelError, "XSpeakerPreset: a function not imported (MARK "
                                                   + function->getStringAttribute ("MARK").substring (0, 20) + ", INDEX "
                                                   + function->getStringAttribute ("INDEX").substring (0, 20) + ")");
                complete = false;
                continue;
            }

            if (auto* block = map.outputs.XfindBlock (kind, index))
                complete = block->XimportParamValueXML (*function, target, values) && complete;
        }
    }

    return complete;
}

bool XSpeakerPreset::XresolveWrites (juce::uint64 deviceID, const std::vector<XSpeakerPresetValue>& values, size_t& next,
                                     std::vector<XSpeakerPresetWrite>& writes, double budgetMs)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    bool complete = true;

    while (next < values.size())
    {
        const auto& value = values[next++];
        auto* proxy = value.item != nullptr ? value.item->XgetProxy (deviceID) : nullptr;

        if (proxy != nullptr)
            writes.push_back ({ proxy, value.value });
        else
        {
            XLogger::Xlog (XLogLevelError, "XSpeakerPreset: a value not imported (the parameter has no proxy): "
                                               + (value.item != nullptr ? value.item->moduleName + " P " + juce::String ((int) value.item->p)
                                                                        : juce::String ("no item")));
            complete = false;
        }

        if (juce::Time::getMillisecondCounterHiRes() - start >= budgetMs)
            break;
    }

    return complete;
}

bool XSpeakerPreset::XprepareImport (const XControlDSPData& map, juce::uint64 deviceID, const juce::File& file,
                                     const juce::Array<int>& targets, std::vector<XSpeakerPresetWrite>& writes)
{
    std::vector<XSpeakerPresetValue> values;
    const bool read = XreadImport (map, file, targets, values);
    size_t next = 0;
    return XresolveWrites (deviceID, values, next, writes, std::numeric_limits<double>::max()) && read;
}

void XSpeakerPreset::XapplyWrites (const std::vector<XSpeakerPresetWrite>& writes, int pacingMs, const std::function<bool()>& shouldStop)
{
    for (const auto& write : writes)
    {
        if (shouldStop && shouldStop())
            return;

        if (write.proxy != nullptr)
            XDSPData::XControlValue (*write.proxy, write.value, pacingMs);
    }
}

//==============================================================================
XSpeakerPresetImportJob::XSpeakerPresetImportJob (const XControlDSPData& source, juce::uint64 device, const juce::File& preset,
                                                  const juce::Array<int>& rowTargets, XMuteSender sender, XDone whenDone, int pacing)
    : juce::Thread ("Speaker preset import"), map (&source), deviceID (device), file (preset), targets (rowTargets),
      prepared (false), mute (std::move (sender)), done (std::move (whenDone)), pacingMs (pacing)
{
}

XSpeakerPresetImportJob::XSpeakerPresetImportJob (std::vector<XSpeakerPresetWrite> values, bool complete, XMuteSender sender,
                                                  XDone whenDone, int pacing)
    : juce::Thread ("Speaker preset import"), writes (std::move (values)), prepared (complete), mute (std::move (sender)),
      done (std::move (whenDone)), pacingMs (pacing)
{
}

XSpeakerPresetImportJob::~XSpeakerPresetImportJob()
{
    *alive = false;
    stopThread (XThreadStop::C_limitMs);
}

bool XSpeakerPresetImportJob::xprepareFromFile()
{
    // What one slice on the message thread and the worker share; a slice still queued when the
    // job ends keeps it alive.
    struct XLookups
    {
        std::vector<XSpeakerPresetValue> values;
        std::vector<XSpeakerPresetWrite> writes;
        size_t next = 0;
        bool complete = true;
        juce::WaitableEvent sliceDone;
    };

    auto lookups = std::make_shared<XLookups>();
    prepared = XSpeakerPreset::XreadImport (*map, file, targets, lookups->values);

    while (lookups->next < lookups->values.size())
    {
        lookups->sliceDone.reset();
        const bool posted = juce::MessageManager::callAsync ([lookups, device = deviceID]
        {
            lookups->complete = XSpeakerPreset::XresolveWrites (device, lookups->values, lookups->next, lookups->writes,
                                                                XSpeakerPreset::C_lookupSliceMs)
                             && lookups->complete;
            lookups->sliceDone.signal();
        });

        if (! posted)
        {
            XLogger::Xlog (XLogLevelError, "XSpeakerPresetImportJob: the message thread cannot look up the parameters");
            return false;
        }

        while (! lookups->sliceDone.wait (20))
            if (threadShouldExit())
                return false;
    }

    writes = std::move (lookups->writes);
    prepared = prepared && lookups->complete;
    return true;
}

void XSpeakerPresetImportJob::run()
{
    if (map != nullptr && ! xprepareFromFile())
    {
        if (! threadShouldExit())
            juce::MessageManager::callAsync ([token = alive, callback = done]
            {
                if (*token && callback)
                    callback (false);
            });

        return;
    }

    if (mute && ! mute (true))
        XLogger::Xlog (XLogLevelError, "XSpeakerPresetImportJob: the device did not take the mute");

    XSpeakerPreset::XapplyWrites (writes, pacingMs, [this] { return threadShouldExit(); });
    const bool stopped = threadShouldExit();

    if (mute && ! mute (false))
        XLogger::Xlog (XLogLevelError, "XSpeakerPresetImportJob: the device did not take the unmute");

    const bool imported = prepared && ! stopped;
    XLogger::Xlog (imported ? XLogLevelInfo : XLogLevelError, "XSpeakerPresetImportJob: " + juce::String ((int) writes.size())
                                                                  + " values written" + (imported ? "" : ", the import is incomplete"));

    juce::MessageManager::callAsync ([token = alive, callback = done, imported]
    {
        if (*token && callback)
            callback (imported);
    });
}
