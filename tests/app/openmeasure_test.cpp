// Open shows measure 1 of the score through the measure redraw.
#include "app/mainwin.h"
#include "editor/editstate.h"
#include "editor/staffbox.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "score/notation.h"
#include "score/scorefile.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One full 4/4 measure: a beamed 8th and two 16ths under a chord name, three
// 8th triplets with a tie and a slide, a marked dotted 8th and a 16th, an
// 8th rest and a fingered 8th; a repeat end and the coda mark.
void writeSong(const QString& path)
{
    auto doc = std::make_unique<Document>();
    ScoreEntry& h = *doc->slot(1);
    h.Kind = KindHeader;
    h.Measure = 1;
    h.Beats = 4;
    h.BeatUnit = 4;
    h.BarCode = BarCodeRepeatEnd;
    h.Frets[NavMarkSlot] = "84";
    int i = 2;
    auto add = [&](int kind, int string, const QString& text) -> ScoreEntry& {
        ScoreEntry& e = *doc->slot(i++);
        e.Measure = 1;
        e.Kind = static_cast<int16_t>(kind);
        e.Beats = 4;
        e.BeatUnit = 4;
        if (string > 0)
            e.Frets[string] = text;
        return e;
    };
    add(Kind8th, 5, "3").Chord = "Am";
    add(Kind16th, 4, "2");
    add(Kind16th, 3, "0");
    add(Kind8thTriplet, 3, "5^");
    add(Kind8thTriplet, 3, "5-7");
    add(Kind8thTriplet, 3, "7");
    add(KindDotted8th, 2, "3<");
    add(Kind16th, 2, "1");
    add(Kind8thRest, 0, {});
    ScoreEntry& last = add(Kind8th, 1, "0");
    last.RightHand = QStringLiteral("m");
    last.LeftHand = QStringLiteral("1");
    doc->LastEntry = static_cast<int16_t>(i - 1);
    doc->NumMeasures = 1;
    ASSERT_TRUE(WriteScoreFile(*doc, path));
}

int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

TEST(OpenMeasure, OpenDrawsMeasureOne)
{
    ASSERT_TRUE(registerTabFont());
    QTemporaryDir dir;
    const QString path = dir.filePath("song.gui");
    writeSong(path);

    auto doc = std::make_unique<Document>();
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    SystemFontCatalogue fonts;
    MainWin window(*doc, settings, dialogs, fonts, path);
    ASSERT_TRUE(window.Form_Load());
    window.Form_Paint();
    ASSERT_EQ(dialogs.calls().size(), 0u);

    const EditState& st = window.editState();
    EXPECT_EQ(st.MeasFirst, 1);
    EXPECT_EQ(st.MeasLast, 11);
    EXPECT_EQ(st.MeasFill, 48);
    // The redraw laid the columns out and gave the beam codes.
    EXPECT_EQ(doc->entry(2).XPos, FirstColumnX);
    EXPECT_EQ(doc->entry(3).XPos, FirstColumnX + 18);
    const int codes[] = {0, 5, 2, 0, 5, 5, 7, 3};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(doc->entry(2 + k).BeamCode, codes[k]) << k;
    EXPECT_EQ(window.measNumLabel()->text(), "1");
    EXPECT_EQ(window.lastNoteLabel()->text(), "11");

    // Far more than the staff lines and the time signature are drawn.
    const QImage image = window.staffBox()->surface().image();
    const QImage columns =
        image.copy(image.width() * 48 / 360, 0, image.width() * 300 / 360, image.height());
    EXPECT_GT(darkPixels(columns), 6 * columns.width() + 500);
}

} // namespace
