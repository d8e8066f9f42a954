// The playback engine over FluidSynth: a synthesizer with a General MIDI
// SoundFont, a new player for each Play, and either the system's audio
// driver or no driver at all (the caller then renders the samples itself).
#pragma once

#include "platform/playbackengine.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcFluidSynth)

// The first of default-GM.sf2, FluidR3_GM.sf2 and TimGM6mb.sf2 present in
// the folder; empty when there is none.
QString defaultSoundFontPath(const QString& folder = QStringLiteral("/usr/share/sounds/sf2"));

class FluidSynthEngine : public PlaybackEngine {
  public:
    enum class Output {
        AudioDriver, // the system's sound device, else a silent real-time output
        None,        // no driver: render() advances the synthesizer
    };

    FluidSynthEngine(QString soundFontPath, Output output);
    ~FluidSynthEngine() override;
    FluidSynthEngine(const FluidSynthEngine&) = delete;
    FluidSynthEngine& operator=(const FluidSynthEngine&) = delete;

    StartResult start() override;
    void shutDown() override;
    bool load(const QString& path, QString* error) override;
    bool hasSegment() const override { return !seg_.isEmpty(); }
    bool play(bool loop) override;
    void stop() override;
    bool setTempoFactor(double factor) override;
    bool setVolumeMb(int mb) override;
    bool reachedEnd() override;

    // Renders frames of stereo audio on the caller's thread, which moves the
    // player on by as much time. Only without a driver; false otherwise.
    bool render(int frames, float* left, float* right);
    // The synthesizer's output rate in frames per second (0 when stopped).
    double sampleRate() const;

  private:
    struct Fluid; // the library's objects, from start() to shutDown()

    bool createDriver();
    void deleteDriver();
    void deletePlayer();
    void applyGain();

    QString soundFontPath_;
    Output output_;
    std::unique_ptr<Fluid> f_;
    QByteArray seg_;
    double tempoFactor_ = 1.0;
    int volumeMb_ = 0;
};
