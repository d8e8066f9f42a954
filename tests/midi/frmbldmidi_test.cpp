/*
 * Tests of the MIDI window through the MidiWindowTest fixture: each test scripts the score (doc),
 * the settings store, the tuning lists and the fake engine's log, calls open() for a new window,
 * then drives its widgets by object name. The checks read the widgets, the settings sections, the
 * title entry's tuning slot, the engine's call log and the scripted dialogs. buttons() gives the
 * buttons' states as a five-character pattern, so one string states a whole row of the window's
 * state table. Two plain tests check the free functions for the window's placement and for reading
 * a tuning index.
 */
#include "midi/instrumentnames.h"
#include "midi/midibuild.h"
#include "midi/midiprefs.h"
#include "midiwindowfixture.h"
#include "support/scorebuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
using Kind = ScriptedDialogs::Kind;

// Gives an empty array for a file that cannot be opened, so a missing file fails the
// startsWith("MThd") checks instead of stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The string count picks the settings section and its defaults: 6 strings read Guitar, 5 Banjo and
// 4 Bass, each with its own sound, tempo and default pitches.
TEST_F(MidiWindowTest, LoadsEachInstrumentsDefaults)
{
    const struct {
        int16_t strings;
        const char* section;
        const char* sound;
        int tempo;
        std::vector<int> pitches;
    } cases[] = {
        {6, "Guitar", "Acoustic Guitar (steel)", 130, {64, 59, 55, 50, 45, 40}},
        {5, "Banjo", "Banjo", 210, {62, 59, 55, 50, 67, 0}},
        {4, "Bass", "Acoustic Guitar (steel)", 130, {76, 69, 62, 55, 0, 0}},
    };
    for (const auto& c : cases) {
        // A new document each round, so the tuning index the last round stored in the title entry
        // does not decide this round's selection.
        doc = Document();
        doc.NumStrings = c.strings;
        open();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("MIDI Playback Unit"));
        EXPECT_EQ(combo("Combo2")->count(), 106);
        EXPECT_EQ(combo("Combo2")->currentText(), QLatin1String(c.sound)) << c.section;
        EXPECT_EQ(slider("HSlider1")->value(), c.tempo);
        EXPECT_EQ(edit("Text1")->text(), QString::number(c.tempo));
        EXPECT_EQ(combo("Combo1")->currentIndex(), 0);
        EXPECT_EQ(pitches(), c.pitches) << c.section;
        EXPECT_EQ(slider("Capo")->value(), 0);
        EXPECT_EQ(child<QLabel>("lblCapo")->text(), QStringLiteral("0"));
        EXPECT_EQ(button("cmdCreate")->text(), QStringLiteral("Create Play File"));
        EXPECT_TRUE(child<QRadioButton>("FType1")->isChecked());
        EXPECT_TRUE(edit("txtFile")->isReadOnly());
        EXPECT_FALSE(combo("Combo1")->isEditable());
        EXPECT_EQ(buttons(), "10110"); // nothing built
        // Every load stores the tuning it selected.
        EXPECT_EQ(settings.get(QLatin1String(c.section), QStringLiteral("Tuning"), "none"), "0");
        EXPECT_EQ(doc.titleEntry().Frets[TuningIndexSlot], QStringLiteral("0"));
        // Deleting the window rather than closing it writes no settings, so each round loads from
        // the same store.
        delete w.data();
    }
    // Not one load reports anything: the scripted engine starts without a notice.
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(MidiWindowTest, TheSoundListHoldsTheFirst106ProgramsInOrder)
{
    open();
    QComboBox* sound = combo("Combo2");
    // The list's length is taken from InstrumentNames, and the first test pins it at 106.
    ASSERT_EQ(sound->count(), static_cast<int>(InstrumentNames.size()));
    for (int i = 0; i < sound->count(); ++i)
        EXPECT_EQ(sound->itemText(i), QLatin1String(InstrumentNames[i]));
    EXPECT_EQ(sound->itemText(3), QStringLiteral("Honkytonk Piano"));
    EXPECT_EQ(sound->itemText(99), QStringLiteral("FX 4 (atmo - sphere)"));
    EXPECT_EQ(sound->itemText(105), QStringLiteral("Banjo"));
    EXPECT_FALSE(sound->isEditable());
}

// Stored texts are rounded half to even and checked against the ranges 0 to 105 and 20 to 400; one
// outside its range gives the Banjo defaults 105 and 210. For example, "2.5" gives 2, " 3.5" gives
// 4 and "399.5" gives 400. An unreadable instrument "x" gives 0, not the default, while an
// unreadable tempo "abc" gives 210.
TEST_F(MidiWindowTest, StoredSoundAndTempoOutsideTheirRangesGiveTheDefaults)
{
    const struct {
        const char* instrument;
        const char* tempo;
        int sound;
        int t;
    } cases[] = {
        {"33", "96", 33, 96},         {"0", "20", 0, 20},     {"105", "400", 105, 400},
        {"106", "401", 105, 210},     {"-1", "19", 105, 210}, {"2.5", "96.5", 2, 96},
        {" 3.5", "97.5", 4, 98},      {"x", "abc", 0, 210},   {"1e9", "-1e9", 105, 210},
        {"104.6", "399.5", 105, 400},
    };
    // Five strings, so every round reads and writes the Banjo section.
    doc.NumStrings = 5;
    for (const auto& c : cases) {
        settings.save(QStringLiteral("Banjo"), QStringLiteral("Instrument"),
                      QLatin1String(c.instrument));
        settings.save(QStringLiteral("Banjo"), QStringLiteral("Tempo"), QLatin1String(c.tempo));
        open();
        EXPECT_EQ(combo("Combo2")->currentIndex(), c.sound) << c.instrument;
        EXPECT_EQ(slider("HSlider1")->value(), c.t) << c.tempo;
        EXPECT_EQ(edit("Text1")->text(), QString::number(c.t));
        delete w.data();
    }
}

// Only an empty score slot falls back to the setting: " " gives 0, not the setting's 2. Both
// sources must hold a whole number below the list's four tunings, so "7" and the setting "4" give
// 0, while "2abc" gives 2 and "3.0" gives 3.
TEST_F(MidiWindowTest, TheScoresTuningIndexWinsOverTheSetting)
{
    const struct {
        const char* score; // the title entry's tuning index
        const char* setting;
        int index;
    } cases[] = {
        {"", "2", 2},   {"1", "2", 1},  {" ", "2", 0},   {"7", "2", 0},   {"3", "", 3},
        {"1.5", "", 0}, {"1e9", "", 0}, {"-1", "", 0},   {"2abc", "", 2}, {"", "x", 0},
        {"", "4", 0},   {"", "3.0", 3}, {"", "-0.5", 0},
    };
    for (const auto& c : cases) {
        // The same title entry is used in every round, so the index stored by one round is
        // overwritten by the next round's case before open().
        doc.titleEntry().Frets[TuningIndexSlot] = QLatin1String(c.score);
        settings.save(QStringLiteral("Guitar"), QStringLiteral("Tuning"), QLatin1String(c.setting));
        open();
        EXPECT_EQ(combo("Combo1")->currentIndex(), c.index) << c.score << "/" << c.setting;
        // The selection is stored back in both places.
        EXPECT_EQ(doc.titleEntry().Frets[TuningIndexSlot], QString::number(c.index));
        EXPECT_EQ(settings.get(QStringLiteral("Guitar"), QStringLiteral("Tuning"), QString()),
                  QString::number(c.index));
        delete w.data();
    }
}

// Index 2's pitches {62, 57, 54, 50, 45, 38} replace the defaults at once, and the choice is
// stored both in the Guitar section and in the score's slot.
TEST_F(MidiWindowTest, ChoosingATuningSetsThePitchesAndStoresTheChoice)
{
    open();
    choose(combo("Combo1"), 2);
    EXPECT_EQ(pitches(), (std::vector<int>{62, 57, 54, 50, 45, 38}));
    EXPECT_EQ(settings.get(QStringLiteral("Guitar"), QStringLiteral("Tuning"), QString()), "2");
    EXPECT_EQ(doc.titleEntry().Frets[TuningIndexSlot], QStringLiteral("2"));
    // Reopened on this score, the window selects it again whatever the setting says.
    settings.save(QStringLiteral("Guitar"), QStringLiteral("Tuning"), QStringLiteral("1"));
    delete w.data();
    open();
    EXPECT_EQ(combo("Combo1")->currentIndex(), 2);
}

// The capo adds its value to each pitch: 64 + 2 = 66 down to 40 + 2 = 42, and after Dropped D is
// chosen its low 38 gives 40.
TEST_F(MidiWindowTest, TheCapoRaisesEveryStringAndOnlyTheNextBuild)
{
    open();
    slider("Capo")->setValue(2);
    EXPECT_EQ(pitches(), (std::vector<int>{66, 61, 57, 52, 47, 42}));
    EXPECT_EQ(child<QLabel>("lblCapo")->text(), QStringLiteral("2"));
    choose(combo("Combo1"), 1);
    EXPECT_EQ(pitches(), (std::vector<int>{66, 61, 57, 52, 47, 40}));
    // Not saved: the next load starts at 0.
    delete w.data();
    open();
    EXPECT_EQ(slider("Capo")->value(), 0);
    EXPECT_EQ(pitches()[0], 64);
}

// The pitches are clamped to the 16-bit range after the capo is added: 32767 + 12 stays 32767,
// -32768 + 12 gives -32756, and 0 + 12 gives 12.
TEST_F(MidiWindowTest, PitchesOutsideSixteenBitsAreClamped)
{
    tunings.lists[6][0] = tuning("Extreme", {32767, -32768, 0, 0, 0, 0});
    open();
    slider("Capo")->setValue(12);
    EXPECT_EQ(pitches(), (std::vector<int>{32767, -32756, 12, 12, 12, 12}));
    slider("Capo")->setValue(13); // the capo stops at 12
    EXPECT_EQ(pitches(), (std::vector<int>{32767, -32756, 12, 12, 12, 12}));
}

// With no tunings there is no selection to store: the setting stays at its "none" fallback and the
// score keeps its "3". The default pitches still take the capo: 64 + 1 = 65.
TEST_F(MidiWindowTest, AnEmptyTuningFileSelectsNothingAndUsesTheDefaultTuning)
{
    tunings.lists[6].clear();
    doc.titleEntry().Frets[TuningIndexSlot] = QStringLiteral("3");
    open();
    EXPECT_EQ(combo("Combo1")->count(), 0);
    EXPECT_EQ(pitches(), (std::vector<int>{64, 59, 55, 50, 45, 40}));
    EXPECT_EQ(settings.get(QStringLiteral("Guitar"), QStringLiteral("Tuning"), "none"), "none");
    EXPECT_EQ(doc.titleEntry().Frets[TuningIndexSlot], QStringLiteral("3"));
    slider("Capo")->setValue(1);
    EXPECT_EQ(pitches(), (std::vector<int>{65, 60, 56, 51, 46, 41}));
}

// tunings.loads counts reads of the tuning file; the window reads it once, at open().
TEST_F(MidiWindowTest, TheWindowKeepsTheTuningsItLoaded)
{
    open();
    EXPECT_EQ(tunings.loads, 1);
    // Another window's edits of the file's tunings do not reach this window.
    tunings.lists[6][1] = tuning("Changed", {1, 2, 3, 4, 5, 6});
    doc.Tunings.assign(4, tuning("Shared", {9, 9, 9, 9, 9, 9}));
    choose(combo("Combo1"), 1);
    // The pitches are those of the list loaded at open(), neither the edited file list nor
    // doc.Tunings.
    EXPECT_EQ(pitches(), (std::vector<int>{64, 59, 55, 50, 45, 38}));
    EXPECT_EQ(w->tuningList()[1].Name, QStringLiteral("Dropped D"));
}

// The slider follows the box on every edit, clamped to 20..400, but the box is rewritten only when
// editing ends. That is why typing "9" leaves "9" in place and a second key can still make "96".
TEST_F(MidiWindowTest, TheTempoBoxAndSliderKeepInStep)
{
    open();
    QLineEdit* box = edit("Text1");
    QSlider* tempo = slider("HSlider1");
    box->clear();
    QTest::keyClicks(box, QStringLiteral("9"));
    EXPECT_EQ(tempo->value(), 20); // clamped, the box left as typed
    EXPECT_EQ(box->text(), QStringLiteral("9"));
    QTest::keyClicks(box, QStringLiteral("6"));
    EXPECT_EQ(tempo->value(), 96);
    EXPECT_EQ(box->text(), QStringLiteral("96"));
    // setText() does not emit textEdited, so the signal is sent by hand to run the window's
    // handler.
    box->setText(QStringLiteral("96.5"));
    emit box->textEdited(box->text());
    EXPECT_EQ(tempo->value(), 96); // half to even
    box->setText(QStringLiteral("1e9"));
    emit box->textEdited(box->text());
    EXPECT_EQ(tempo->value(), 400);
    box->setText(QStringLiteral("abc"));
    emit box->textEdited(box->text());
    // Unreadable text gives 20 here, not the default 210 that an unreadable stored tempo gives.
    EXPECT_EQ(tempo->value(), 20);
    // When editing ends the box shows the slider.
    emit box->editingFinished();
    EXPECT_EQ(box->text(), QStringLiteral("20"));
    tempo->setValue(150);
    EXPECT_EQ(box->text(), QStringLiteral("150"));
    // Closing stores the tempo.
    w->close();
    EXPECT_EQ(settings.get(QStringLiteral("Guitar"), QStringLiteral("Tempo"), QString()), "150");
}

// FType0 builds a MIDI file and FType1 a play file, and the Create button's caption names the type
// chosen.
TEST_F(MidiWindowTest, TheBuildTypeSetsTheCreateCaption)
{
    open();
    child<QRadioButton>("FType0")->click();
    EXPECT_EQ(button("cmdCreate")->text(), QStringLiteral("Create MIDI File"));
    child<QRadioButton>("FType1")->click();
    EXPECT_EQ(button("cmdCreate")->text(), QStringLiteral("Create Play File"));
}

// The play file type writes Playfile.mid in the test folder over the old bytes without asking,
// then loads exactly those bytes into the engine.
TEST_F(MidiWindowTest, CreateWritesThePlayFileAndLoadsIt)
{
    oneMeasure();
    open();
    combo("Combo2")->setCurrentIndex(40);
    slider("HSlider1")->setValue(96);
    slider("Capo")->setValue(2);
    const QString path = dir.filePath(QStringLiteral("Playfile.mid"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    button("cmdCreate")->click();
    EXPECT_EQ(edit("txtFile")->text(), path);
    const QByteArray bytes = fileBytes(path);
    ASSERT_TRUE(bytes.startsWith("MThd"));
    // The header's bytes 12 and 13 hold the division: 0x0060 is 96.
    EXPECT_EQ(bytes.mid(12, 2), QByteArray::fromHex("0060"));     // division 96
    // Delta 0, then program change on channel 1 to program 0x28, which is 40.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("00c128")));   // program 40 on string 1
    // Delta 0, note on channel 1, key 0x42 = 66 (64 plus a capo of 2) at velocity 0x64.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("00914264"))); // 64 + capo 2
    EXPECT_EQ(engine->calls.filter(QStringLiteral("load")).size(), 1);
    EXPECT_EQ(engine->loaded, bytes);
    EXPECT_EQ(buttons(), "10101"); // built, idle
    EXPECT_EQ(w->focusWidget(), button("cmdPlay"));
    EXPECT_TRUE(dialogs.calls().empty());
}

// A MIDI file is named after the score, so an untitled score gets the save-first message and
// nothing is built.
TEST_F(MidiWindowTest, CreateMidiFileAsksBeforeReplacingAnExistingFile)
{
    oneMeasure();
    open();
    child<QRadioButton>("FType0")->click();
    // An untitled score has no MIDI file name.
    button("cmdCreate")->click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, SaveScoreFirstMessage);
    EXPECT_EQ(buttons(), "10110");
    EXPECT_EQ(edit("txtFile")->text(), QString());

    doc.ScoreFileName = dir.filePath(QStringLiteral("Reel.gui"));
    // The score Reel.gui in the test folder gives the MIDI file Reel.Mid in that folder.
    const QString path = dir.filePath(QStringLiteral("Reel.Mid"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    dialogs.reset();
    // Answering No leaves the old bytes, an empty file box and the unbuilt pattern; the next
    // click, answered Yes, writes the file.
    dialogs.answerNo();
    button("cmdCreate")->click();
    ASSERT_EQ(dialogs.callsOf(Kind::YesNo).size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, path + " already exists, do you want to recreate it?");
    EXPECT_EQ(dialogs.calls()[0].title, QString());
    EXPECT_EQ(dialogs.calls()[0].icon, MessageIcon::Question);
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
    EXPECT_EQ(edit("txtFile")->text(), QString());
    EXPECT_EQ(buttons(), "10110");

    dialogs.answerYes();
    button("cmdCreate")->click();
    EXPECT_TRUE(fileBytes(path).startsWith("MThd"));
    EXPECT_EQ(edit("txtFile")->text(), path);
    EXPECT_EQ(buttons(), "10101");
}

TEST_F(MidiWindowTest, AWalkThatNeverEndsIsReportedAfterTheFileIsWritten)
{
    // Two repeat ends without a repeat start come round again and again.
    Document endless = scoreOf({MeasureOutline(), MeasureOutline().bar(QStringLiteral("99")),
                                MeasureOutline(), MeasureOutline().bar(QStringLiteral("99"))});
    // The test score's title entry is kept, so the instrument and tuning slot stay as the fixture
    // set them.
    endless.titleEntry() = doc.titleEntry();
    doc = endless;
    open();
    // The cut walk is reported once, yet the file is still written and loaded, and the window ends
    // in the built, idle state.
    button("cmdCreate")->click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, WalkCutMessage);
    EXPECT_EQ(dialogs.calls()[0].title, QString());
    EXPECT_TRUE(fileBytes(dir.filePath(QStringLiteral("Playfile.mid"))).startsWith("MThd"));
    EXPECT_EQ(engine->calls.filter(QStringLiteral("load")).size(), 1);
    EXPECT_EQ(buttons(), "10101");
}

TEST_F(MidiWindowTest, AFileThatCannotBeLoadedIsNamedInAMessage)
{
    oneMeasure();
    // The fake refuses the load and hands back its scripted error, which the message appends after
    // the file's path.
    engine->loadOk = false;
    open();
    button("cmdCreate")->click();
    const QString path = dir.filePath(QStringLiteral("Playfile.mid"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              "The MIDI file " + path + " could not be loaded: scripted failure");
    // Nothing to play: Play does nothing.
    engine->calls.clear();
    // With nothing loaded, Play makes no engine call.
    button("cmdPlay")->click();
    EXPECT_TRUE(engine->calls.isEmpty());
}

// buttons() patterns: "10110" nothing built, "10101" built and idle, "01001" playing. The end
// timer runs only while a piece plays.
TEST_F(MidiWindowTest, PlayStopAndClearFollowTheStateTable)
{
    oneMeasure();
    open();
    // Nothing built: Play does nothing at all.
    engine->calls.clear();
    button("cmdPlay")->click();
    EXPECT_TRUE(engine->calls.isEmpty());
    EXPECT_EQ(buttons(), "10110");

    button("cmdCreate")->click();
    engine->calls.clear();
    button("cmdPlay")->click();
    EXPECT_EQ(engine->calls, QStringList{"play once"});
    EXPECT_EQ(buttons(), "01001"); // playing
    EXPECT_EQ(w->focusWidget(), button("cmdStop"));
    EXPECT_TRUE(w->playback().endTimer().isActive());

    button("cmdStop")->click();
    EXPECT_EQ(engine->calls.last(), "stop");
    EXPECT_EQ(buttons(), "10101");
    EXPECT_FALSE(w->playback().endTimer().isActive());

    // Loop Audio is read at Play.
    loop()->setChecked(true);
    button("cmdPlay")->click();
    EXPECT_EQ(engine->calls.last(), "play loop");

    // Clear while playing: silence, the file dropped, nothing built; the
    // engine keeps its SoundFont and is not started again.
    engine->calls.clear();
    // Clear stops first, then unloads once. The file stays on disk with its name in the box, and
    // the engine is not started again.
    button("cmdClear")->click();
    EXPECT_EQ(engine->calls.first(), "stop");
    EXPECT_EQ(engine->calls.filter(QStringLiteral("unload")).size(), 1);
    EXPECT_FALSE(w->playback().endTimer().isActive());
    EXPECT_EQ(engine->starts, 1);
    EXPECT_EQ(buttons(), "10110");
    EXPECT_EQ(edit("txtFile")->text(), dir.filePath(QStringLiteral("Playfile.mid")));
    EXPECT_TRUE(QFileInfo::exists(edit("txtFile")->text()));
    engine->calls.clear();
    button("cmdPlay")->click();
    EXPECT_TRUE(engine->calls.isEmpty());

    // Stop with nothing built changes only the buttons.
    w->cmdStop_Click();
    EXPECT_TRUE(engine->calls.isEmpty());
    EXPECT_EQ(buttons(), "10110");
}

// pollEndOfPiece() is called by hand in place of the end timer's ticks, so each poll is one step
// of the test.
TEST_F(MidiWindowTest, TheEndOfThePieceGivesPlayBack)
{
    oneMeasure();
    open();
    button("cmdCreate")->click();
    button("cmdPlay")->click();
    w->playback().pollEndOfPiece();
    EXPECT_EQ(buttons(), "01001"); // not yet
    // The end is reported at once; the output is released when the last
    // notes have died away.
    engine->ended = true;
    engine->silent = false;
    // The end frees the buttons at once, but the timer keeps polling until releaseWhenSilent()
    // succeeds. Once the notes fall silent, a single release is logged and the timer stops.
    w->playback().pollEndOfPiece();
    EXPECT_EQ(buttons(), "10101");
    EXPECT_EQ(w->focusWidget(), button("cmdPlay"));
    EXPECT_TRUE(w->playback().endTimer().isActive());
    engine->silent = true;
    w->playback().pollEndOfPiece();
    EXPECT_EQ(engine->calls.filter(QStringLiteral("release")).size(), 1);
    EXPECT_FALSE(w->playback().endTimer().isActive());
    EXPECT_EQ(buttons(), "10101");

    // Notes that ring on are cut a second after the end.
    engine->silent = false;
    button("cmdPlay")->click();
    engine->ended = true;
    // The tail is counted in polls: the first poll sees the end, and after MaxTailMs / EndPollms
    // polls in all the timer still runs. The next poll stops the engine with no release.
    const int polls = Playback::MaxTailMs / Playback::EndPollMs;
    for (int i = 0; i < polls; ++i) // the end, then polls - 1 more
        w->playback().pollEndOfPiece();
    EXPECT_TRUE(w->playback().endTimer().isActive());
    engine->calls.clear();
    w->playback().pollEndOfPiece();
    EXPECT_EQ(engine->calls, QStringList{"stop"});
    EXPECT_FALSE(w->playback().endTimer().isActive());
}

// A play the engine refuses leaves the built, idle pattern and starts no end timer, and no dialog
// is shown.
TEST_F(MidiWindowTest, ARefusedPlayKeepsTheButtons)
{
    oneMeasure();
    engine->playOk = false;
    open();
    button("cmdCreate")->click();
    button("cmdPlay")->click();
    EXPECT_EQ(buttons(), "10101");
    EXPECT_FALSE(w->playback().endTimer().isActive());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(MidiWindowTest, AFailedStartLeavesTheWindowBuildingFiles)
{
    oneMeasure();
    engine->startResult = PlaybackEngine::StartResult::Failed;
    open();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("Could not start the MIDI player. Playback is not available."));
    EXPECT_EQ(dialogs.calls()[0].title, QString());
    EXPECT_EQ(dialogs.calls()[0].icon, MessageIcon::Warning);
    // "00110" and "00101" differ from the working patterns only in their first character, which
    // stays 0 for the whole run.
    EXPECT_EQ(buttons(), "00110");
    // Create writes the file and says nothing more.
    button("cmdCreate")->click();
    EXPECT_TRUE(fileBytes(dir.filePath(QStringLiteral("Playfile.mid"))).startsWith("MThd"));
    EXPECT_EQ(buttons(), "00101"); // Play stays off
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(engine->calls.filter(QStringLiteral("load")).isEmpty());

    // The start is not tried again in this run, and not reported again:
    // neither by Clear nor by the next window.
    button("cmdClear")->click();
    EXPECT_EQ(buttons(), "00110");
    delete w.data();
    open();
    button("cmdCreate")->click();
    EXPECT_EQ(buttons(), "00101");
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(engine->starts, 1);
    EXPECT_EQ(engine->engines, 1);
}

// The silent-output notice is shown once per run, across two windows and a Clear. startNoticeShown
// records that it was shown.
TEST_F(MidiWindowTest, ASilentOutputIsReportedOnceARun)
{
    engine->startResult = PlaybackEngine::StartResult::StartedSilent;
    open();
    delete w.data();
    open();
    // Clear is enabled by hand and its slot called, so the window goes through its start again
    // without a file being built.
    button("cmdClear")->setEnabled(true);
    w->cmdClear_Click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("No sound device was found; playback will be silent."));
    EXPECT_EQ(dialogs.calls()[0].title, QString());
    EXPECT_EQ(dialogs.calls()[0].icon, MessageIcon::Information);
    EXPECT_TRUE(startNoticeShown);
    EXPECT_EQ(buttons(), "10110"); // playback works, silently
}

TEST_F(MidiWindowTest, TheSlidersReachEveryStartAndEveryPlayer)
{
    open();
    // At load: factor 1.0 and the volume slider's +2 dB.
    EXPECT_EQ(engine->factor, 1.0);
    EXPECT_EQ(engine->volumeMb, 200);
    slider("sldTempo")->setValue(15);
    // The factor is the slider's value divided by 10 in floating point: 15 gives 1.5.
    EXPECT_EQ(engine->factor, 1.5); // not integer division
    slider("sldTempo")->setValue(0);
    // The fake refuses a factor of 0 or below, and the window keeps the last factor the engine
    // accepted.
    EXPECT_EQ(engine->factor, 1.5); // refused: the last accepted factor stays
    EXPECT_EQ(w->playback().tempoFactor(), 1.5);
    slider("sldVolume")->setValue(-2500);
    EXPECT_EQ(engine->volumeMb, -2500);
    // Every start of the window gives them to the engine again.
    engine->calls.clear();
    engine->factor = 1.0;
    engine->volumeMb = 0;
    button("cmdClear")->setEnabled(true);
    w->cmdClear_Click();
    EXPECT_EQ(engine->factor, 1.5);
    EXPECT_EQ(engine->volumeMb, -2500);
    slider("sldTempo")->setValue(20);
    EXPECT_EQ(engine->factor, 2.0);
}

// Closing writes to the section chosen at load: four strings read Bass, so Bass keeps the sound,
// the tempo and the tuning chosen after the score switched to six strings. Guitar is left
// untouched.
TEST_F(MidiWindowTest, ClosingShutsDownThenWritesToTheSectionReadAtLoad)
{
    doc.NumStrings = 4;
    open();
    combo("Combo2")->setCurrentIndex(33);
    slider("HSlider1")->setValue(96);
    // The instrument is switched in the main window meanwhile.
    doc.NumStrings = 6;
    choose(combo("Combo1"), 1);
    engine->calls.clear();
    button("cmdExit")->click();
    // Shutting down means stop, then unload.
    EXPECT_EQ(engine->calls, (QStringList{"stop", "unload"}));
    EXPECT_EQ(settings.get(QStringLiteral("Bass"), QStringLiteral("Instrument"), QString()), "33");
    EXPECT_EQ(settings.get(QStringLiteral("Bass"), QStringLiteral("Tempo"), QString()), "96");
    EXPECT_EQ(settings.get(QStringLiteral("Bass"), QStringLiteral("Tuning"), QString()), "1");
    EXPECT_EQ(settings.get(QStringLiteral("Guitar"), QStringLiteral("Tempo"), "none"), "none");
    // The window is gone (it deletes itself on close).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // The next load reads them back.
    doc.NumStrings = 4;
    open();
    EXPECT_EQ(combo("Combo2")->currentIndex(), 33);
    EXPECT_EQ(slider("HSlider1")->value(), 96);
}

// Deleting the window shuts the engine down (unload is the last call) but writes no settings; only
// closing stores them.
TEST_F(MidiWindowTest, DestroyingTheWindowWritesNoSettings)
{
    open();
    slider("HSlider1")->setValue(96);
    delete w.data();
    EXPECT_EQ(engine->calls.last(), "unload");
    EXPECT_EQ(settings.get(QStringLiteral("Guitar"), QStringLiteral("Tempo"), "none"), "none");
}

// The x is centred: (1920 - 500) / 2 = 710, and (1921 - 500) / 2 = 710.5 also gives 710. The y is
// 200 twips of the 1440 in an inch: 200 * 96 / 1440 = 13.3 gives 13, at 144 dpi 20, at 72 dpi 10.
// A window wider than the screen gets a negative x: (800 - 900) / 2 = -50.
TEST(MidiWindowPlacement, CentredAcrossAndTwoHundredTwipsDown)
{
    EXPECT_EQ(midiWindowPlacement({1920, 1080}, {500, 600}, 96), QPoint(710, 13));
    EXPECT_EQ(midiWindowPlacement({1921, 1080}, {500, 600}, 144), QPoint(710, 20));
    EXPECT_EQ(midiWindowPlacement({800, 600}, {900, 600}, 72), QPoint(-50, 10));
}

// A whole number from 0 to count - 1, else 0. Leading digits are read ("2x" gives 2, "x2" gives
// 0), "2e0" and "3.0" count as whole, "1.5" does not. With a count of 0 the result is 0.
TEST(MidiPrefs, TuningIndexIsAWholeNumberInTheList)
{
    const struct {
        const char* text;
        int count;
        int index;
    } cases[] = {{"0", 4, 0},   {"3", 4, 3},   {"4", 4, 0},  {"-1", 4, 0}, {"1.5", 4, 0},
                 {"1e9", 4, 0}, {"2e0", 4, 2}, {" 2", 4, 2}, {"", 4, 0},   {"0", 0, 0},
                 {"2x", 4, 2},  {"x2", 4, 0},  {"-0", 4, 0}, {"3.0", 4, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(tuningIndexFrom(QLatin1String(c.text), c.count), c.index) << c.text;
}

// The closed gate holds start() on the loader's worker thread, so the window runs while its engine
// is still starting.
TEST_F(MidiWindowTest, TheWindowIsUsableWhileTheSoundFontLoads)
{
    oneMeasure();
    engine->gate.close();
    w = new frmBldMidi(nullptr, services());
    w->show();
    // Shown with Play waiting for the engine.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->playback().isStarting());
    EXPECT_EQ(buttons(), "00110");
    // Create writes the file while the engine starts; Play stays off until the start ends.
    button("cmdCreate")->click();
    EXPECT_TRUE(fileBytes(dir.filePath(QStringLiteral("Playfile.mid"))).startsWith("MThd"));
    EXPECT_EQ(buttons(), "00101");
    slider("sldTempo")->setValue(20);
    button("cmdClear")->click();
    EXPECT_EQ(buttons(), "00110");
    button("cmdCreate")->click();
    // Loaded: Play is offered, and the tempo factor set meanwhile applies.
    engine->gate.open();
    waitForStart();
    EXPECT_EQ(buttons(), "10101");
    EXPECT_EQ(engine->factor, 2.0);
    button("cmdPlay")->click();
    EXPECT_EQ(engine->calls.last(), "play once");
    EXPECT_EQ(engine->starts, 1);
    EXPECT_TRUE(dialogs.calls().empty());
}

// Exit during the start closes and deletes the window without waiting for the worker thread.
TEST_F(MidiWindowTest, ClosingTheWindowWhileTheSoundFontLoadsWaitsForNothing)
{
    engine->gate.close();
    w = new frmBldMidi(nullptr, services());
    button("cmdExit")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // The next window finds the load under way and gets its result.
    w = new frmBldMidi(nullptr, services());
    EXPECT_EQ(buttons(), "00110");
    engine->gate.open();
    waitForStart();
    EXPECT_EQ(buttons(), "10110");
    EXPECT_EQ(engine->starts, 1);
    EXPECT_EQ(engine->engines, 1);
}
