// The play file's check and the real synthesizer behind it: what the check
// accepts, the engine loads and plays looped, offline, without a hang or a
// fault; what it refuses, the engine refuses with a reason. One engine with
// its SoundFont serves the whole run, as in the program.
#include "fuzzsupport.h"
#include "platform/fluidsynthengine.h"
#include "platform/midiscan.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
constexpr int Block = 64;
// About a tenth of a second at 44.1 kHz: a short file loops many times.
constexpr int Blocks = 64;

std::unique_ptr<FluidSynthEngine> engine;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzProcess();
    engine = std::make_unique<FluidSynthEngine>(
        QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"), FluidSynthEngine::Output::None);
    fuzzCheck(engine->start() == PlaybackEngine::StartResult::Started,
              "the SoundFont TimGM6mb.sf2 does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const MidiScan scan = scanMidiFile(bytes);
    fuzzCheck(scan.lengthTicks >= 0, "a negative length");
    QString error;
    const bool loaded = engine->load(bytes, &error);
    fuzzCheck(loaded == scan.readable(), "the engine and the check disagree");
    if (!loaded) {
        fuzzCheck(!error.isEmpty() && !engine->hasSegment(), "a refusal without its reason");
        return 0;
    }
    fuzzCheck(engine->play(true), "an accepted file does not play");
    float left[Block];
    float right[Block];
    for (int b = 0; b < Blocks; ++b)
        fuzzCheck(engine->render(Block, left, right), "rendering failed");
    // A loop never ends by itself.
    fuzzCheck(!engine->reachedEnd() || scan.lengthTicks == 0, "a looped file reached its end");
    engine->stop();
    engine->unload();
    return 0;
}
