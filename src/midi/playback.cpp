#include "midi/playback.h"

#include "platform/regularfile.h"

Playback::Playback(std::unique_ptr<PlaybackEngine> engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine))
{
    endTimer_.setInterval(EndPollMs);
    connect(&endTimer_, &QTimer::timeout, this, &Playback::DirectXEvent8_DXCallback);
}

Playback::~Playback()
{
    ShutDownDirectMusic();
}

PlaybackEngine::StartResult Playback::InitDirectMusic()
{
    const PlaybackEngine::StartResult r = engine_->start();
    running_ = r != PlaybackEngine::StartResult::Failed;
    if (running_) {
        // What the sliders show is what plays.
        engine_->setTempoFactor(tempoFactor_);
        engine_->setVolumeMb(volumeMb_);
    }
    return r;
}

void Playback::ShutDownDirectMusic()
{
    endTimer_.stop();
    engine_->shutDown();
    running_ = false;
}

bool Playback::loadSegment(const QString& path, QString* error)
{
    // The engine opens the file as it finds it: a pipe would keep it waiting.
    const QString notAFile = whyNotRegularFile(path);
    if (!notAFile.isEmpty() && error)
        *error = notAFile;
    return notAFile.isEmpty() && engine_->load(path, error);
}

bool Playback::play(bool loop)
{
    if (!running_ || !engine_->play(loop))
        return false;
    if (loop)
        endTimer_.stop();
    else
        endTimer_.start();
    return true;
}

void Playback::stop()
{
    endTimer_.stop();
    engine_->stop();
}

void Playback::ApplyMasterTempo(int sliderValue)
{
    const double factor = sliderValue / 10.0;
    if (factor <= 0)
        return;
    if (!running_ || engine_->setTempoFactor(factor))
        tempoFactor_ = factor;
}

void Playback::ApplyMasterVolume(int mb)
{
    if (!running_ || engine_->setVolumeMb(mb))
        volumeMb_ = mb;
}

void Playback::DirectXEvent8_DXCallback()
{
    if (!engine_->reachedEnd())
        return;
    endTimer_.stop();
    emit segmentEnded();
}
