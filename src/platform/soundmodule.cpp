#include "platform/soundmodule.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {
// Beside the program, where the build puts it.
QLibrary& soundLibrary()
{
    static QLibrary library(QCoreApplication::applicationDirPath() +
                            QStringLiteral("/libstrumvale_sound.so"));
    if (!library.isLoaded() && !library.load())
        qWarning("The sound library could not be opened: %s", qPrintable(library.errorString()));
    return library;
}

class UnavailableEngine : public PlaybackEngine {
  public:
    StartResult start() override { return StartResult::Failed; }
    bool load(const QString&, QString* error) override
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
} // namespace

std::unique_ptr<PlaybackEngine> makeSystemPlaybackEngine()
{
    using Make = PlaybackEngine* (*)();
    if (auto make = reinterpret_cast<Make>(soundLibrary().resolve("strumvale_new_playback_engine")))
        return std::unique_ptr<PlaybackEngine>(make());
    return std::make_unique<UnavailableEngine>();
}

std::shared_ptr<const MidiPortList> makeSystemPortList()
{
    using Make = MidiPortList* (*)();
    if (auto make = reinterpret_cast<Make>(soundLibrary().resolve("strumvale_new_port_list")))
        return std::shared_ptr<const MidiPortList>(make());
    return std::make_shared<NoPorts>();
}
