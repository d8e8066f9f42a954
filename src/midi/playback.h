// Playback of the built file for the MIDI window: the run's engine, started
// once in the background, the loaded file, the master tempo and volume the
// sliders set, and the end of a piece, polled every 100 ms while a file
// plays.
#pragma once

#include "platform/playbackengine.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

// The playback engine of a whole run. Its start, which loads the SoundFont
// and may take seconds, runs once, on a worker thread, the first time a
// window asks for it; the result comes back to this object's thread by a
// queued call.
class EngineLoader : public QObject {
    Q_OBJECT
  public:
    explicit EngineLoader(std::unique_ptr<PlaybackEngine> engine, QObject* parent = nullptr);
    // A start still running goes on by itself and then releases the engine:
    // nothing waits for it.
    ~EngineLoader() override;

    // Starts the engine on a worker the first time; later calls do nothing.
    void request();
    bool isStarting() const { return requested_ && !result_; }
    std::optional<PlaybackEngine::StartResult> result() const { return result_; }
    PlaybackEngine& engine() { return *engine_; }

  signals:
    void finished(PlaybackEngine::StartResult result);

  private:
    struct Link; // how the worker finds this object while it exists

    void finish(PlaybackEngine::StartResult result);

    std::shared_ptr<PlaybackEngine> engine_;
    std::shared_ptr<Link> link_;
    bool requested_ = false;
    std::optional<PlaybackEngine::StartResult> result_;
};

class Playback : public QObject {
    Q_OBJECT
  public:
    static constexpr int EndPollMs = 100;
    // How long the last notes may ring after the end before the output is
    // released all the same.
    static constexpr int MaxTailMs = 1000;

    // A file built from the largest score is well under a megabyte.
    static constexpr qint64 MaxPlayFileBytes = 16 * 1024 * 1024;

    explicit Playback(std::shared_ptr<EngineLoader> engine, QObject* parent = nullptr);
    ~Playback() override;

    // Asks for the run's engine: started() follows, at once when the engine
    // has started before, and the current tempo factor and volume apply.
    void startEngine();
    // Stops and drops the loaded file; the SoundFont stays for the run.
    void stopAndUnload();
    bool isStarting() const { return waiting_; }
    bool isRunning() const { return running_; }

    // Keeps the file for Play; false with the reason when it cannot. After
    // a failed start nothing is loaded and nothing more is reported.
    bool loadSegment(const QString& path, QString* error);
    bool hasSegment() const { return loader_->engine().hasSegment(); }
    // Plays the loaded file; false when the engine refuses. The end timer
    // runs until the end is reached and the output released.
    bool play(bool loop);
    void stop();

    // The tempo factor slider: value / 10. A factor the engine refuses (0)
    // keeps the last accepted one.
    void ApplyMasterTempo(int sliderValue);
    // The volume slider, in hundredths of a decibel.
    void ApplyMasterVolume(int mb);
    double tempoFactor() const { return tempoFactor_; }
    int volumeMb() const { return volumeMb_; }
    const QTimer& endTimer() const { return endTimer_; }

  public slots:
    // The end timer: reports segmentEnded when a piece played once has
    // passed its last event, then releases the audio output once the last
    // notes have died away, or MaxTailMs later.
    void pollEndOfPiece();

  signals:
    void started(PlaybackEngine::StartResult result);
    void segmentEnded();

  private:
    void engineStarted(PlaybackEngine::StartResult result);

    std::shared_ptr<EngineLoader> loader_;
    bool waiting_ = false;
    bool running_ = false;
    bool ended_ = false;
    int tailPolls_ = 0; // polls since the end
    double tempoFactor_ = 1.0;
    int volumeMb_ = 0;
    QTimer endTimer_;
};
