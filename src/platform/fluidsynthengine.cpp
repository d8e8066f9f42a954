#include "platform/fluidsynthengine.h"

#include "platform/midiscan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <fluidsynth.h>
#include <glib.h>
#include <mutex>
#include <set>
#include <utility>

// Debug messages only when asked for: the player logs every tempo change.
Q_LOGGING_CATEGORY(lcFluidSynth, "strumvale.fluidsynth", QtInfoMsg)

namespace {
Q_LOGGING_CATEGORY(lcGLib, "strumvale.glib", QtInfoMsg)

// In order of preference: the larger sets sound better.
constexpr const char* SoundFontNames[] = {"default-GM.sf2", "FluidR3_GM.sf2", "TimGM6mb.sf2"};
// FluidSynth's own default gain, the level of 0 dB.
constexpr double UnityGain = 0.2;
// The tempo factors a player accepts.
constexpr double MinTempoFactor = 0.001;
constexpr double MaxTempoFactor = 1000;
// Where the silent output writes when there is no sound device.
constexpr const char* SilentOutput = "/dev/null";

// The logs of FluidSynth and of GLib reach Qt's once per kind of line and
// Play. A kind is a line without its numbers, of one library and level: the
// audio thread may repeat one thousands of times a second.
enum class LogSource { FluidSynth, GLib };

class LogFilter {
  public:
    bool firstOfItsKind(LogSource source, int level, const QString& message)
    {
        QString kind =
            QString::number(static_cast<int>(source)) + u'.' + QString::number(level) + u':';
        for (const QChar c : message) {
            if (!c.isDigit())
                kind += c;
        }
        const std::lock_guard lock(mutex_);
        return seen_.insert(kind).second;
    }
    void newPeriod()
    {
        const std::lock_guard lock(mutex_);
        seen_.clear();
    }

  private:
    std::mutex mutex_;
    std::set<QString> seen_;
};

// Never destroyed: a SoundFont may still be loading on a worker thread while
// the program ends.
LogFilter& logFilter()
{
    static auto* filter = new LogFilter;
    return *filter;
}

void logToQt(int level, const char* message, void*)
{
    if (!logFilter().firstOfItsKind(LogSource::FluidSynth, level, QString::fromUtf8(message)))
        return;
    switch (level) {
    case FLUID_PANIC:
    case FLUID_ERR:
        qCCritical(lcFluidSynth, "%s", message);
        break;
    case FLUID_WARN:
        qCWarning(lcFluidSynth, "%s", message);
        break;
    case FLUID_INFO:
        qCInfo(lcFluidSynth, "%s", message);
        break;
    default:
        qCDebug(lcFluidSynth, "%s", message);
        break;
    }
}

// GLib's own lines, which the libraries behind FluidSynth write (a SoundFont
// that is no DLS file either makes the instrument library complain), pass
// the same filter. The domain leads the line, as GLib writes it.
void glibToQt(const gchar* domain, GLogLevelFlags flags, const gchar* message, gpointer)
{
    const QString line =
        domain ? QString::fromUtf8(domain) + QStringLiteral(": ") + QString::fromUtf8(message)
               : QString::fromUtf8(message);
    const int level = flags & G_LOG_LEVEL_MASK;
    if (!logFilter().firstOfItsKind(LogSource::GLib, level, line))
        return;
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL))
        qCCritical(lcGLib, "%s", qUtf8Printable(line));
    else if (level & G_LOG_LEVEL_WARNING)
        qCWarning(lcGLib, "%s", qUtf8Printable(line));
    else if (level & (G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO))
        qCInfo(lcGLib, "%s", qUtf8Printable(line));
    else
        qCDebug(lcGLib, "%s", qUtf8Printable(line));
}

// The libraries' logs are global: they go to Qt's log once for the whole run.
// GLib's default handler serves every domain that has no handler of its own.
void routeLogToQt()
{
    static std::once_flag routed;
    std::call_once(routed, [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, logToQt, nullptr);
        g_log_set_default_handler(glibToQt, nullptr);
    });
}
} // namespace

QString defaultSoundFontPath(const QString& folder)
{
    for (const char* name : SoundFontNames) {
        const QString path = QDir(folder).filePath(QLatin1String(name));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

struct FluidSynthEngine::Fluid {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    fluid_player_t* player = nullptr;

    Fluid() = default;
    Fluid(const Fluid&) = delete;
    Fluid& operator=(const Fluid&) = delete;
    ~Fluid()
    {
        // The driver renders with the player and the synthesizer: it goes first.
        if (driver)
            delete_fluid_audio_driver(driver);
        if (player)
            delete_fluid_player(player);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

FluidSynthEngine::FluidSynthEngine(QString soundFontPath, Output output, QString rawFile)
    : soundFontPath_(std::move(soundFontPath)), output_(output), rawFile_(std::move(rawFile))
{
}

FluidSynthEngine::~FluidSynthEngine()
{
    stop();
}

PlaybackEngine::StartResult FluidSynthEngine::start()
{
    if (!started_)
        started_ = loadSoundFont();
    return *started_;
}

PlaybackEngine::StartResult FluidSynthEngine::loadSoundFont()
{
    routeLogToQt();
    if (soundFontPath_.isEmpty()) {
        qCWarning(lcFluidSynth, "No General MIDI SoundFont is installed");
        return StartResult::Failed;
    }
    auto f = std::make_unique<Fluid>();
    f->settings = new_fluid_settings();
    if (f->settings)
        f->synth = new_fluid_synth(f->settings);
    if (!f->synth || fluid_synth_sfload(f->synth, QFile::encodeName(soundFontPath_).constData(),
                                        1) == FLUID_FAILED)
        return StartResult::Failed;
    f_ = std::move(f);
    StartResult result = StartResult::Started;
    if (output_ == Output::RawFile) {
        useRawFile(rawFile_);
    } else if (output_ == Output::AudioDriver) {
        // Is there a sound device? The driver itself is made at each Play.
        if (createDriver()) {
            deleteDriver();
        } else {
            // A silent output keeps the player running in real time, so
            // Play, Stop and the end of the piece still work.
            useRawFile(QLatin1String(SilentOutput));
            result = StartResult::StartedSilent;
        }
    }
    applyGain();
    return result;
}

void FluidSynthEngine::useRawFile(const QString& path)
{
    fluid_settings_setstr(f_->settings, "audio.driver", "file");
    fluid_settings_setstr(f_->settings, "audio.file.name", QFile::encodeName(path).constData());
    fluid_settings_setstr(f_->settings, "audio.file.type", "raw");
}

bool FluidSynthEngine::load(const QByteArray& file, QString* error)
{
    unload();
    const MidiScan scan = scanMidiFile(file);
    if (!scan.readable()) {
        if (error)
            *error = scan.problem;
        return false;
    }
    seg_ = file;
    segTicks_ = scan.lengthTicks;
    return true;
}

void FluidSynthEngine::unload()
{
    seg_.clear();
    segTicks_ = 0;
}

bool FluidSynthEngine::play(bool loop)
{
    if (!f_ || seg_.isEmpty())
        return false;
    stop();
    logFilter().newPeriod();
    playing_ = true;
    loop_ = loop;
    // A looping player reloads a file of no length for ever inside one block
    // of samples, and its audio thread never returns: such a file ends at
    // once instead, without reaching the player.
    nothingToPlay_ = segTicks_ == 0;
    if (nothingToPlay_)
        return true;
    f_->player = new_fluid_player(f_->synth);
    const bool ok =
        f_->player &&
        fluid_player_add_mem(f_->player, seg_.constData(), static_cast<size_t>(seg_.size())) ==
            FLUID_OK &&
        fluid_player_set_loop(f_->player, loop ? -1 : 1) == FLUID_OK &&
        fluid_player_set_tempo(f_->player, FLUID_PLAYER_TEMPO_INTERNAL, tempoFactor_) == FLUID_OK &&
        fluid_player_play(f_->player) == FLUID_OK && (output_ == Output::None || createDriver());
    if (!ok)
        stop();
    return ok;
}

void FluidSynthEngine::stop()
{
    playing_ = false;
    nothingToPlay_ = false;
    if (!f_)
        return;
    // The player sends nothing more, the audio thread ends, and only then
    // may the player go.
    if (f_->player)
        fluid_player_stop(f_->player);
    deleteDriver();
    // A stopped player leaves its notes ringing.
    fluid_synth_all_sounds_off(f_->synth, -1);
    deletePlayer();
}

bool FluidSynthEngine::setTempoFactor(double factor)
{
    if (!(factor >= MinTempoFactor && factor <= MaxTempoFactor))
        return false;
    if (f_ && f_->player &&
        fluid_player_set_tempo(f_->player, FLUID_PLAYER_TEMPO_INTERNAL, factor) != FLUID_OK)
        return false;
    tempoFactor_ = factor;
    return true;
}

bool FluidSynthEngine::setVolumeMb(int mb)
{
    volumeMb_ = mb;
    applyGain();
    return true;
}

bool FluidSynthEngine::reachedEnd()
{
    if (!playing_ || (loop_ && !nothingToPlay_))
        return false;
    if (nothingToPlay_)
        return true;
    // The player reports done only once its last notes have died away and a
    // grace time has passed; its tick shows the last event at once.
    return fluid_player_get_status(f_->player) == FLUID_PLAYER_DONE ||
           fluid_player_get_current_tick(f_->player) >= segTicks_;
}

bool FluidSynthEngine::releaseWhenSilent()
{
    if (!playing_)
        return true;
    if (loop_ && !nothingToPlay_)
        return false;
    if (!nothingToPlay_ && fluid_player_get_status(f_->player) != FLUID_PLAYER_DONE &&
        fluid_synth_get_active_voice_count(f_->synth) > 0)
        return false;
    stop();
    return true;
}

bool FluidSynthEngine::render(int frames, float* left, float* right)
{
    if (!f_ || output_ != Output::None || frames <= 0)
        return false;
    return fluid_synth_write_float(f_->synth, frames, left, 0, 1, right, 0, 1) == FLUID_OK;
}

double FluidSynthEngine::sampleRate() const
{
    double rate = 0;
    if (f_)
        fluid_settings_getnum(f_->settings, "synth.sample-rate", &rate);
    return rate;
}

bool FluidSynthEngine::createDriver()
{
    f_->driver = new_fluid_audio_driver(f_->settings, f_->synth);
    return f_->driver != nullptr;
}

void FluidSynthEngine::deleteDriver()
{
    if (f_->driver)
        delete_fluid_audio_driver(f_->driver);
    f_->driver = nullptr;
}

void FluidSynthEngine::deletePlayer()
{
    if (f_->player)
        delete_fluid_player(f_->player);
    f_->player = nullptr;
}

void FluidSynthEngine::applyGain()
{
    if (f_)
        fluid_synth_set_gain(f_->synth,
                             static_cast<float>(UnityGain * std::pow(10.0, volumeMb_ / 2000.0)));
}
