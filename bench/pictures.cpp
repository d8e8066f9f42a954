// Writes pictures of the program's windows and pages into a folder, for a
// person to look at; it checks nothing. Built beside the benchmarks:
//
//   build/bench/strumvale_pictures OUT_DIR
//
// On the offscreen platform unless QT_QPA_PLATFORM says otherwise; run it
// as `xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/strumvale_pictures
// OUT_DIR` to take the main window as the window system shows it. It
// writes tuning-Guitar.png, tuning-banjo.png, tuning-bass.png,
// mainwin-small-view.png, mainwin-large-view.png,
// staffbox-texts-and-marks.png, mainwin-texts-and-marks.png,
// showcase-page.png and printed-song.pdf, and exits 1 when any of them
// could not be written.
#include "app/mainwin.h"
#include "app/typingfixture.h"
#include "pages/pagerun.h"
#include "pages/pagestyle.h"
#include "pages/printjob.h"
#include "platform/fontcatalogue.h"
#include "platform/imagesurface.h"
#include "platform/measuringfont.h"
#include "platform/printersurface.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "score/scorefile.h"
#include "support/beamedsong.h"
#include "support/samplescores.h"
#include "support/scripteddialogs.h"
#include "tunings/tuningeditor.h"
#include "tunings/tuningeditorvariants.h"
#include "tunings/tuningfiles.h"
#include "widgetenvironment.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

class Pictures {
  public:
    explicit Pictures(const QString& folder) : out_(folder) {}

    bool allWritten() const { return failures_ == 0; }

    void save(const QPixmap& picture, const char* name) { save(picture.toImage(), name); }
    void save(const QImage& picture, const char* name)
    {
        const QString path = out_.filePath(QLatin1String(name));
        report(picture.save(path), path);
    }
    QString path(const char* name) const { return out_.filePath(QLatin1String(name)); }
    void report(bool ok, const QString& path)
    {
        std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
        failures_ += ok ? 0 : 1;
    }

  private:
    QDir out_;
    int failures_ = 0;
};

// Each tuning editor over the default tunings, its second tuning chosen.
void tuningEditors(Pictures& pictures)
{
    QTemporaryDir dir;
    const TuningFiles files(dir.path());
    ScriptedDialogs dialogs;
    for (const TuningEditorVariant& v : TuningEditorVariants) {
        TuningEditor editor(v, files, dialogs);
        editor.show();
        editor.activateWindow();
        (void)QTest::qWaitForWindowActive(&editor);
        auto* list = static_cast<QComboBox*>(editor.control(TuningControl::List));
        list->setCurrentIndex(1);
        emit list->activated(1);
        QTest::qWait(100);
        const QByteArray name = QByteArrayLiteral("tuning-") + v.windowName + ".png";
        pictures.save(editor.grab(), name.constData());
    }
}

// The main window with a song of 120 measures, in Small and Large View,
// with a rectangle dragged around the title.
void pageViewWindow(Pictures& pictures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.gui"));
    ScoreBuilder b;
    if (!WriteScoreFile(beamedSong(b, 120), path)) {
        pictures.report(false, path);
        return;
    }
    Document doc;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    SystemFontCatalogue fonts;
    MainWin w(doc, settings, dialogs, fonts, path);
    w.setExitFunction([](int) {});
    if (startMainWindow(w).has_value())
        return pictures.report(false, QStringLiteral("the main window"));
    (void)QTest::qWaitFor([&] { return w.firstPaintDone(); });
    (void)QTest::qWaitForWindowExposed(&w);
    w.pageViewport()->picPage1_MouseDown(0, 300, 600);
    w.pageViewport()->picPage1_MouseMove(Qt::LeftButton, 6000, 1500);
    const auto shoot = [&](const char* name) {
        QTest::qWait(300);
        QPixmap shot = w.screen()->grabWindow(0);
        if (shot.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            shot = w.grab();
        pictures.save(shot, name);
    };
    shoot("mainwin-small-view.png");
    w.mnuLargeview_Click();
    shoot("mainwin-large-view.png");
}

// A measure with a chord name, fingering, a bracket text, road-map marks
// and a remark, typed as a user would.
void textsAndMarks(Pictures& pictures)
{
    TypingApp app(6, QSize(1000, 700));
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    app.type(QStringLiteral("0\r2\r"));
    QTest::keyClick(app.box(), Qt::Key_Up);
    app.type(QStringLiteral("3\r"));
    QTest::keyClick(app.box(), Qt::Key_Left);
    QTest::keyClick(app.box(), Qt::Key_Left);
    key(Qt::Key_F1);
    app.type(QStringLiteral("Em7\r"));
    key(Qt::Key_F3);
    app.type(QStringLiteral("1"));
    QTest::keyClick(app.box(), Qt::Key_Right);
    key(Qt::Key_F2);
    app.type(QStringLiteral("m"));
    key(Qt::Key_F7);
    QTest::keyClicks(app.w->repeatBracketBox(), QStringLiteral("1."));
    QTest::keyClick(app.w->repeatBracketBox(), Qt::Key_Return);
    key(Qt::Key_F6);
    key(Qt::Key_F6, Qt::ShiftModifier); // D.S. al Coda
    app.dialogs.answerText(QStringLiteral("Gently"));
    app.w->menuAction(QStringLiteral("mnuRemarks"))->trigger();
    key(Qt::Key_N, Qt::ControlModifier);
    app.w->DrawMeasure();
    QTest::qWait(50);
    pictures.save(app.box()->grab(), "staffbox-texts-and-marks.png");
    pictures.save(app.w->grab(), "mainwin-texts-and-marks.png");
}

class ImagePages : public PageTarget {
  public:
    Surface* startPage(int) override
    {
        pages.push_back(std::make_unique<ImageSurface>(TwipsPerInch));
        pages.back()->create(12240, 15840, 96);
        return pages.back().get();
    }
    std::vector<std::unique_ptr<ImageSurface>> pages;
};

// The showcase score on the first page box, at 96 dpi.
void showcasePage(Pictures& pictures)
{
    ScoreBuilder b;
    const Document& doc = showcaseScore(b);
    const MeasuringFont mainFont;
    const PageStyle style(doc, screenMetrics(12240, 15840, 6), screenProfile(),
                          [&](const QString& t) { return mainFont.mainTextWidthTwips(t); });
    ImagePages pages;
    PageRun(doc, style).run(pages);
    pictures.save(pages.pages[0]->image(), "showcase-page.png");
}

// A song of 100 measures printed to a PDF on Letter paper.
void printedSong(Pictures& pictures)
{
    ScoreBuilder b;
    Document& doc = printSong(b, 100);
    const QString path = pictures.path("printed-song.pdf");
    QPrinter printer(QPrinter::HighResolution);
    ScriptedDialogs dialogs;
    dialogs.answerPrint(1, path);
    bool ok = dialogs.printDialog(printer);
    if (ok) {
        const MeasuringFont mainFont;
        PrinterSurface sheet(printer);
        ok = sheet.isActive() &&
             PrintScore(doc, sheet,
                        [&](const QString& t) { return mainFont.mainTextWidthTwips(t); }) &&
             sheet.endDoc();
    }
    pictures.report(ok, path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    return runWithWidgets(argc, argv, [&](bool fontRegistered) {
        const QString folder = QString::fromLocal8Bit(argv[1]);
        if (!QDir().mkpath(folder) || !fontRegistered) {
            std::fprintf(stderr, "cannot write into %s or register the Tab font\n", argv[1]);
            return 1;
        }
        Pictures pictures(folder);
        tuningEditors(pictures);
        pageViewWindow(pictures);
        textsAndMarks(pictures);
        showcasePage(pictures);
        printedSong(pictures);
        return pictures.allWritten() ? 0 : 1;
    });
}
