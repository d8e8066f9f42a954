// Playback of the built file for the MIDI window: the engine from start to
// shut-down, the loaded file, the master tempo and volume the sliders set,
// and the end of a piece played once, polled every 100 ms.
#pragma once

#include "platform/playbackengine.h"

#include <QObject>
#include <QTimer>
#include <memory>

class Playback : public QObject {
    Q_OBJECT
  public:
    static constexpr int EndPollMs = 100;

    explicit Playback(std::unique_ptr<PlaybackEngine> engine, QObject* parent = nullptr);
    ~Playback() override;

    // Starts the engine and gives it the current tempo factor and volume.
    PlaybackEngine::StartResult InitDirectMusic();
    // Stops the end timer, then shuts the engine down (the file is dropped).
    void ShutDownDirectMusic();
    bool isRunning() const { return running_; }

    bool loadSegment(const QString& path, QString* error);
    bool hasSegment() const { return engine_->hasSegment(); }
    // Plays the loaded file; false when the engine refuses. Without loop the
    // end timer runs until the end is reached.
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
    // The end timer: at the piece's end it stops and reports segmentEnded.
    void DirectXEvent8_DXCallback();

  signals:
    void segmentEnded();

  private:
    std::unique_ptr<PlaybackEngine> engine_;
    bool running_ = false;
    double tempoFactor_ = 1.0;
    int volumeMb_ = 0;
    QTimer endTimer_;
};
