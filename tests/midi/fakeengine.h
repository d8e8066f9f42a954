// A playback engine for the MIDI window's tests: it records every call and
// answers as the test scripts it. The log outlives the engine, which the
// run's engine loader owns. start() runs on the loader's worker thread: it
// touches only the start count and may wait at a gate the test opens.
#pragma once

#include "platform/playbackengine.h"

#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// Holds start() until the test opens it; open from the start.
class StartGate {
  public:
    void close()
    {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = true;
};

struct FakeEngineLog {
    PlaybackEngine::StartResult startResult = PlaybackEngine::StartResult::Started;
    StartGate gate;
    std::atomic<int> starts = 0;
    bool loadOk = true;
    bool playOk = true;
    bool ended = false;
    bool silent = true; // the last notes have died away at the end
    // Calls in order but start, e.g. "load", "play loop", "tempo 1.5".
    QStringList calls;
    double factor = 1.0;
    int volumeMb = 0;
    bool segment = false;
    QByteArray loaded; // the bytes of the last load
    int engines = 0;   // engines made
};

class FakeEngine : public PlaybackEngine {
  public:
    explicit FakeEngine(std::shared_ptr<FakeEngineLog> log) : log_(std::move(log))
    {
        ++log_->engines;
    }

    StartResult start() override
    {
        log_->gate.pass();
        ++log_->starts;
        return log_->startResult;
    }
    bool load(const QByteArray& file, QString* error) override
    {
        log_->calls << QStringLiteral("load");
        log_->loaded = file;
        log_->segment = log_->loadOk;
        if (!log_->loadOk && error)
            *error = QStringLiteral("scripted failure");
        return log_->loadOk;
    }
    void unload() override
    {
        log_->calls << QStringLiteral("unload");
        log_->segment = false;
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
    bool releaseWhenSilent() override
    {
        if (log_->silent)
            log_->calls << QStringLiteral("release");
        return log_->silent;
    }

  private:
    std::shared_ptr<FakeEngineLog> log_;
};
