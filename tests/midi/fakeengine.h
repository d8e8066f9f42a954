// A playback engine for the MIDI window's tests: it records every call and
// answers as the test scripts it. The log outlives the engine, which the
// window owns.
#pragma once

#include "platform/playbackengine.h"

#include <QStringList>
#include <memory>

struct FakeEngineLog {
    PlaybackEngine::StartResult startResult = PlaybackEngine::StartResult::Started;
    bool loadOk = true;
    bool playOk = true;
    bool ended = false;
    // Calls in order, e.g. "start", "load /tmp/x.mid", "play loop", "tempo 1.5".
    QStringList calls;
    double factor = 1.0;
    int volumeMb = 0;
    bool running = false;
    bool segment = false;
    int engines = 0; // engines made
};

class FakeEngine : public PlaybackEngine {
  public:
    explicit FakeEngine(std::shared_ptr<FakeEngineLog> log) : log_(std::move(log))
    {
        ++log_->engines;
    }
    ~FakeEngine() override { shutDown(); }

    StartResult start() override
    {
        log_->calls << QStringLiteral("start");
        log_->running = log_->startResult != StartResult::Failed;
        return log_->startResult;
    }
    void shutDown() override
    {
        if (!log_->running && !log_->segment)
            return;
        log_->calls << QStringLiteral("shutDown");
        log_->running = false;
        log_->segment = false;
    }
    bool load(const QString& path, QString* error) override
    {
        log_->calls << QStringLiteral("load ") + path;
        log_->segment = log_->loadOk;
        if (!log_->loadOk && error)
            *error = QStringLiteral("scripted failure");
        return log_->loadOk;
    }
    bool hasSegment() const override { return log_->segment; }
    bool play(bool loop) override
    {
        log_->calls << (loop ? QStringLiteral("play loop") : QStringLiteral("play once"));
        log_->ended = false;
        return log_->playOk;
    }
    void stop() override { log_->calls << QStringLiteral("stop"); }
    bool setTempoFactor(double factor) override
    {
        log_->calls << QStringLiteral("tempo %1").arg(factor);
        if (factor <= 0)
            return false;
        log_->factor = factor;
        return true;
    }
    bool setVolumeMb(int mb) override
    {
        log_->calls << QStringLiteral("volume %1").arg(mb);
        log_->volumeMb = mb;
        return true;
    }
    bool reachedEnd() override { return log_->ended; }

  private:
    std::shared_ptr<FakeEngineLog> log_;
};
