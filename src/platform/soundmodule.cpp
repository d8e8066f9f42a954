/*
 * Opens the sound library beside the program on the first request and makes engines and port lists
 * through its exported entry points. When the library or an entry point is missing, it returns an
 * engine that fails every call and an empty port list instead. Both make functions share one
 * module held in a function-local static, so the library is tried only once per run.
 */
#include "platform/soundmodule.h"

#include <QCoreApplication>

namespace {
// Each call fails or does nothing, so callers need no null checks when sound is unavailable.
class UnavailableEngine : public PlaybackEngine {
  public:
    StartResult start() override { return StartResult::Failed; }
    bool load(const QByteArray&, QString* error) override
    {
        if (error)
            *error = QStringLiteral("playback is not available");
        return false;
    }
    void unload() override {}
    bool hasSegment() const override { return false; }
    bool play(bool) override { return false; }
    void stop() override {}
    bool setTempoFactor(double) override { return false; }
    bool setVolumeMb(int) override { return false; }
    bool reachedEnd() override { return false; }
    bool releaseWhenSilent() override { return true; }
};

class NoPorts : public MidiPortList {
  public:
    std::vector<QString> outputNames() const override { return {}; }
};

SoundModule& systemSoundModule()
{
    // Built on the first call. The path is absolute and beside the executable, so no other
    // location is looked at.
    static SoundModule module(QCoreApplication::applicationDirPath() + u'/' +
                              QLatin1String(SoundLibraryFileName));
    return module;
}
} // namespace

SoundModule::SoundModule(const QString& path) : library_(path) {}

template <typename Function> Function SoundModule::entry(SoundEntry<Function> e)
{
    // tried_ makes the load and its warning happen once. With the file missing, the first request
    // warns and returns nullptr; every later request skips load() and returns nullptr silently.
    if (!tried_) {
        tried_ = true;
        if (!library_.load())
            qWarning("The sound library could not be opened: %s",
                     qPrintable(library_.errorString()));
    }
    // The cast type is the SoundEntry template argument, which is decltype of the declared
    // function, so it matches the declaration. A missing symbol gives nullptr.
    return library_.isLoaded() ? reinterpret_cast<Function>(library_.resolve(e.name)) : nullptr;
}

std::unique_ptr<PlaybackEngine> SoundModule::newPlaybackEngine()
{
    if (const auto make = entry(NewPlaybackEngineEntry))
        return std::unique_ptr<PlaybackEngine>(make());
    return std::make_unique<UnavailableEngine>();
}

std::shared_ptr<const MidiPortList> SoundModule::newPortList()
{
    if (const auto make = entry(NewPortListEntry))
        return std::shared_ptr<const MidiPortList>(make());
    return std::make_shared<NoPorts>();
}

std::unique_ptr<PlaybackEngine> makeSystemPlaybackEngine()
{
    return systemSoundModule().newPlaybackEngine();
}

std::shared_ptr<const MidiPortList> makeSystemPortList()
{
    return systemSoundModule().newPortList();
}
