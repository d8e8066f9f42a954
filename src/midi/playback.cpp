/*
 * Starts the playback engine once per run on a detached thread and drives a window's playback.
 * EngineLoader shares the engine and a mutex-guarded Link with the worker, which posts finish back
 * only while the loader still exists. Playback asks the loader to start the engine and waits for
 * its finished signal when no result is in yet. Only then does it count as running and push the
 * stored tempo factor and volume to the engine. While a file plays, a timer polls the engine for
 * the end.
 */
#include "midi/playback.h"

#include "platform/regularfile.h"

#include <mutex>
#include <thread>

struct EngineLoader::Link {
    std::mutex mutex;
    EngineLoader* loader = nullptr;
};

EngineLoader::EngineLoader(std::unique_ptr<PlaybackEngine> engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine)), link_(std::make_shared<Link>())
{
    link_->loader = this;
}

EngineLoader::~EngineLoader()
{
    const std::lock_guard lock(link_->mutex);
    // Done under the lock, so a worker that has just finished either posts before this point or
    // finds null and posts nothing.
    link_->loader = nullptr;
}

void EngineLoader::request()
{
    if (requested_)
        return;
    requested_ = true;
    // Detached: neither a window nor the end of the program waits for a
    // SoundFont to load.
    std::thread([engine = engine_, link = link_] {
        const PlaybackEngine::StartResult result = engine->start();
        // A posted call is dropped when its object goes first.
        const std::lock_guard lock(link->mutex);
        if (EngineLoader* loader = link->loader)
            QMetaObject::invokeMethod(
                loader, [loader, result] { loader->finish(result); }, Qt::QueuedConnection);
    }).detach();
}

void EngineLoader::finish(PlaybackEngine::StartResult result)
{
    result_ = result;
    emit finished(result);
}

Playback::Playback(std::shared_ptr<EngineLoader> engine, QObject* parent)
    : QObject(parent), loader_(std::move(engine))
{
    endTimer_.setInterval(EndPollMs);
    connect(&endTimer_, &QTimer::timeout, this, &Playback::pollEndOfPiece);
    connect(loader_.get(), &EngineLoader::finished, this, [this](PlaybackEngine::StartResult r) {
        // The signal is ignored unless startEngine left this object waiting for it.
        if (waiting_)
            engineStarted(r);
    });
}

Playback::~Playback()
{
    stopAndUnload();
}

void Playback::startEngine()
{
    loader_->request();
    if (const std::optional<PlaybackEngine::StartResult> r = loader_->result())
        engineStarted(*r);
    else
        waiting_ = true;
}

void Playback::engineStarted(PlaybackEngine::StartResult result)
{
    waiting_ = false;
    // Any result other than Failed counts as running.
    running_ = result != PlaybackEngine::StartResult::Failed;
    if (running_) {
        // What the sliders show is what plays.
        loader_->engine().setTempoFactor(tempoFactor_);
        loader_->engine().setVolumeMb(volumeMb_);
    }
    emit started(result);
}

void Playback::stopAndUnload()
{
    stop();
    loader_->engine().unload();
    running_ = false;
}

bool Playback::loadSegment(const QString& path, QString* error)
{
    if (loader_->result() == PlaybackEngine::StartResult::Failed)
        return true;
    // Read here, without blocking and only from a regular file, so that the
    // engine never opens what it is given.
    QByteArray file;
    // A read failure returns false with the reader's message, and the engine is never called.
    if (const FileResult read = readRegularFile(path, file, MaxPlayFileBytes); !read.ok()) {
        if (error)
            *error = read.error;
        return false;
    }
    return loader_->engine().load(file, error);
}

bool Playback::play(bool loop)
{
    if (!running_ || !loader_->engine().play(loop))
        return false;
    ended_ = false;
    endTimer_.start();
    return true;
}

void Playback::stop()
{
    endTimer_.stop();
    ended_ = false;
    if (running_)
        loader_->engine().stop();
}

void Playback::ApplyMasterTempo(int sliderValue)
{
    const double factor = sliderValue / 10.0;
    // Slider value 15 gives a factor of 1.5; a value of 0 or below is ignored.
    if (factor <= 0)
        return;
    // While the engine is not running, the factor is only stored for engineStarted to apply; while
    // it runs, the factor is kept only if the engine accepts it.
    if (!running_ || loader_->engine().setTempoFactor(factor))
        tempoFactor_ = factor;
}

void Playback::ApplyMasterVolume(int mb)
{
    if (!running_ || loader_->engine().setVolumeMb(mb))
        volumeMb_ = mb;
}

void Playback::pollEndOfPiece()
{
    PlaybackEngine& engine = loader_->engine();
    if (!ended_) {
        if (!engine.reachedEnd())
            return;
        ended_ = true;
        tailPolls_ = 0;
        emit segmentEnded();
    }
    // releaseWhenSilent is asked first on each poll, so the count grows only while notes still
    // ring. tailPolls_ is 0 on the poll that finds the end, so the output is released at the
    // latest on the tenth poll after it, about 1000 ms later.
    if (engine.releaseWhenSilent() || tailPolls_++ >= MaxTailMs / EndPollMs) {
        engine.stop();
        endTimer_.stop();
    }
}
