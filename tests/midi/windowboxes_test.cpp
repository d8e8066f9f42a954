// The boxes of the MIDI window belong to it: modal over it, and the window
// is raised and active again when one closes, not the main window.
#include "midiwindowfixture.h"
#include "platform/qtdialogs.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {
// Answers each message box as soon as it shows, noting what it was modal over.
class BoxCloser {
  public:
    struct Box {
        QString text;
        QWidget* parent = nullptr;
        bool modal = false;
        QWindow* transientParent = nullptr;
    };

    BoxCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxes.push_back(
                {box->text(), box->parentWidget(), box->isModal(),
                 box->windowHandle() ? box->windowHandle()->transientParent() : nullptr});
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(10);
    }

    std::vector<Box> boxes;

  private:
    QTimer timer_;
};
} // namespace

TEST_F(MidiWindowTest, EveryBoxOfTheWindowIsItsOwn)
{
    tunings.notice = QStringLiteral("The tuning file could not be written");
    engine->startResult = PlaybackEngine::StartResult::StartedSilent;
    oneMeasure();
    open();
    // Create: a MIDI file of an untitled score is refused, an existing one
    // is asked about.
    child<QRadioButton>("FType0")->click();
    button("cmdCreate")->click();
    doc.ScoreFileName = dir.filePath(QStringLiteral("Reel.gui"));
    QFile old(dir.filePath(QStringLiteral("Reel.Mid")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    dialogs.answerNo();
    button("cmdCreate")->click();
    // A file the engine does not take.
    engine->loadOk = false;
    child<QRadioButton>("FType1")->click();
    button("cmdCreate")->click();

    QStringList texts;
    for (const ScriptedDialogs::Call& call : dialogs.calls()) {
        texts << call.text;
        EXPECT_EQ(call.owner, w.data()) << call.text.toStdString();
    }
    EXPECT_EQ(texts.size(), 5) << texts.join(u'\n').toStdString();
    EXPECT_EQ(texts.value(0), tunings.notice);
    EXPECT_EQ(texts.value(1), MidiWindowText::NoSoundDevice);
}

TEST_F(MidiWindowTest, AfterItsNoticeTheWindowIsActiveAndNotTheMainWindow)
{
    QWidget mainWindow;
    QtDialogs programDialogs(&mainWindow);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    // The notice comes when the SoundFont has loaded; meanwhile the user
    // went back to the main window.
    engine->startResult = PlaybackEngine::StartResult::StartedSilent;
    engine->gate.close();
    w = new frmBldMidi(&mainWindow, services(programDialogs));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));

    BoxCloser closer;
    engine->gate.open();
    waitForStart();
    ASSERT_EQ(closer.boxes.size(), 1u);
    const BoxCloser::Box& box = closer.boxes[0];
    EXPECT_EQ(box.text, MidiWindowText::NoSoundDevice);
    EXPECT_EQ(box.parent, w.data());
    EXPECT_TRUE(box.modal);
    EXPECT_EQ(box.transientParent, w->windowHandle());
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w; }))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : std::string("none"));
}
