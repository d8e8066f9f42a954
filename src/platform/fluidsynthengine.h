// The playback engine over FluidSynth: a synthesizer with a General MIDI
// SoundFont loaded once, a new player for each Play, and an audio driver
// from Play to Stop or the end of the piece (or none at all: the caller then
// renders the samples itself).
#pragma once

#include "platform/playbackengine.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcFluidSynth)

// The first of default-GM.sf2, FluidR3_GM.sf2 and TimGM6mb.sf2 present in
// the folder; empty when there is none.
QString defaultSoundFontPath(const QString& folder = QStringLiteral("/usr/share/sounds/sf2"));

class FluidSynthEngine : public PlaybackEngine {
  public:
    enum class Output {
        AudioDriver, // the system's sound device, else the silent output
        RawFile,     // the silent output's kind: raw samples in real time into a file
        None,        // no driver: render() advances the synthesizer
    };

    // rawFile: where Output::RawFile writes.
    FluidSynthEngine(QString soundFontPath, Output output, QString rawFile = QString());
    ~FluidSynthEngine() override;
    FluidSynthEngine(const FluidSynthEngine&) = delete;
    FluidSynthEngine& operator=(const FluidSynthEngine&) = delete;

    StartResult start() override;
    bool load(const QByteArray& file, QString* error) override;
    void unload() override;
    bool hasSegment() const override { return !seg_.isEmpty(); }
    bool play(bool loop) override;
    void stop() override;
    bool setTempoFactor(double factor) override;
    bool setVolumeMb(int mb) override;
    bool reachedEnd() override;
    bool releaseWhenSilent() override;

    // Renders frames of stereo audio on the caller's thread, which moves the
    // player on by as much time. Only without a driver; false otherwise.
    bool render(int frames, float* left, float* right);
    // The synthesizer's output rate in frames per second (0 before a start).
    double sampleRate() const;

  private:
    struct Fluid; // the library's objects, from a successful start on

    StartResult loadSoundFont();
    void useRawFile(const QString& path);
    bool createDriver();
    void deleteDriver();
    void deletePlayer();
    void applyGain();

    QString soundFontPath_;
    Output output_;
    QString rawFile_;
    std::optional<StartResult> started_;
    std::unique_ptr<Fluid> f_;
    QByteArray seg_;
    int segTicks_ = 0;
    // The last Play, until stop(): a loop, and a file of no length that
    // never reached the player.
    bool playing_ = false;
    bool loop_ = false;
    bool nothingToPlay_ = false;
    double tempoFactor_ = 1.0;
    int volumeMb_ = 0;
};
