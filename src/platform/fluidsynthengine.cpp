#include "platform/fluidsynthengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <fluidsynth.h>
#include <mutex>
#include <utility>

// Debug messages only when asked for: the player logs every tempo change.
Q_LOGGING_CATEGORY(lcFluidSynth, "strumvale.fluidsynth", QtInfoMsg)

namespace {
// In order of preference: the larger sets sound better.
constexpr const char* SoundFontNames[] = {"default-GM.sf2", "FluidR3_GM.sf2", "TimGM6mb.sf2"};
// FluidSynth's own default gain, the level of 0 dB.
constexpr double UnityGain = 0.2;
// The tempo factors a player accepts.
constexpr double MinTempoFactor = 0.001;
constexpr double MaxTempoFactor = 1000;

void logToQt(int level, const char* message, void*)
{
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

// The library's log is global: it goes to Qt's log once for the whole run.
void routeLogToQt()
{
    static std::once_flag routed;
    std::call_once(routed, [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, logToQt, nullptr);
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
};

FluidSynthEngine::FluidSynthEngine(QString soundFontPath, Output output)
    : soundFontPath_(std::move(soundFontPath)), output_(output)
{
}

FluidSynthEngine::~FluidSynthEngine()
{
    shutDown();
}

PlaybackEngine::StartResult FluidSynthEngine::start()
{
    shutDown();
    routeLogToQt();
    if (soundFontPath_.isEmpty()) {
        qCWarning(lcFluidSynth, "No General MIDI SoundFont is installed");
        return StartResult::Failed;
    }
    f_ = std::make_unique<Fluid>();
    f_->settings = new_fluid_settings();
    if (f_->settings)
        f_->synth = new_fluid_synth(f_->settings);
    if (!f_->synth || fluid_synth_sfload(f_->synth, QFile::encodeName(soundFontPath_).constData(),
                                         1) == FLUID_FAILED) {
        shutDown();
        return StartResult::Failed;
    }
    StartResult result = StartResult::Started;
    if (output_ == Output::AudioDriver && !createDriver()) {
        // No sound device: a silent output keeps the player running in real
        // time, so Play, Stop and the end of the piece still work.
        fluid_settings_setstr(f_->settings, "audio.driver", "file");
        fluid_settings_setstr(f_->settings, "audio.file.name", "/dev/null");
        fluid_settings_setstr(f_->settings, "audio.file.type", "raw");
        if (!createDriver()) {
            shutDown();
            return StartResult::Failed;
        }
        result = StartResult::StartedSilent;
    }
    applyGain();
    return result;
}

void FluidSynthEngine::shutDown()
{
    if (f_) {
        stop();
        deleteDriver();
        deletePlayer();
        if (f_->synth)
            delete_fluid_synth(f_->synth);
        if (f_->settings)
            delete_fluid_settings(f_->settings);
        f_.reset();
    }
    seg_.clear();
}

bool FluidSynthEngine::load(const QString& path, QString* error)
{
    seg_.clear();
    QFile file(path);
    QByteArray bytes;
    QString reason;
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else if (bytes = file.readAll(); file.error() != QFileDevice::NoError)
        reason = file.errorString();
    else if (!bytes.startsWith("MThd"))
        reason = QStringLiteral("it is not a standard MIDI file");
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    seg_ = std::move(bytes);
    return true;
}

bool FluidSynthEngine::play(bool loop)
{
    if (!f_ || seg_.isEmpty())
        return false;
    // A player must not be deleted while a driver renders with it.
    deleteDriver();
    deletePlayer();
    f_->player = new_fluid_player(f_->synth);
    bool ok =
        f_->player &&
        fluid_player_add_mem(f_->player, seg_.constData(), static_cast<size_t>(seg_.size())) ==
            FLUID_OK &&
        fluid_player_set_loop(f_->player, loop ? -1 : 1) == FLUID_OK &&
        fluid_player_set_tempo(f_->player, FLUID_PLAYER_TEMPO_INTERNAL, tempoFactor_) == FLUID_OK;
    if (!ok)
        deletePlayer();
    if (output_ == Output::AudioDriver && !createDriver())
        return false;
    return ok && fluid_player_play(f_->player) == FLUID_OK;
}

void FluidSynthEngine::stop()
{
    if (!f_)
        return;
    if (f_->player)
        fluid_player_stop(f_->player);
    // A stopped player leaves its notes ringing.
    fluid_synth_all_sounds_off(f_->synth, -1);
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
    if (!f_ || !f_->player)
        return false;
    if (fluid_player_get_status(f_->player) == FLUID_PLAYER_DONE)
        return true;
    // Until the first block after Play the file is not parsed yet: the total
    // is read only once the player has moved.
    const int tick = fluid_player_get_current_tick(f_->player);
    return tick > 0 && tick >= fluid_player_get_total_ticks(f_->player);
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
    if (f_ && f_->synth)
        fluid_synth_set_gain(f_->synth,
                             static_cast<float>(UnityGain * std::pow(10.0, volumeMb_ / 2000.0)));
}
