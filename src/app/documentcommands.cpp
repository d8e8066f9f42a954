// The document commands: New, Open, Save and Save As with the save prompt,
// and the end of the program through Exit or the close box.
#include "app/instrumentfiles.h"
#include "app/mainwin.h"
#include "editor/staffbox.h"
#include "editor/staffboxdraw.h"
#include "platform/dialogs.h"
#include "score/document.h"
#include "score/numericvalue.h"
#include "score/scorefile.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <cfloat>

namespace {

// Restores the pointer on every path out of a command.
class WaitCursor {
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void restore()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }

  private:
    bool active_ = true;
};

// A font size read from a file: only a positive size that fits is taken.
std::optional<float> fileFontSize(double v)
{
    if (v <= 0 || v > FLT_MAX)
        return std::nullopt;
    return static_cast<float>(v);
}
} // namespace

std::optional<QString> commandLinePath(const QString& commandLine)
{
    QString path = commandLine;
    if (path.startsWith(u'"')) {
        path.remove(0, 1);
        if (path.endsWith(u'"'))
            path.chop(1);
    }
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

int stringsForPath(const QString& path)
{
    for (const InstrumentFiles& f : instrumentFiles) {
        if (path.endsWith(QLatin1String(f.extension), Qt::CaseSensitive))
            return f.numStrings;
    }
    return 0;
}

void MainWin::mnuExit_Click()
{
    if (st_.Saved == 0)
        ConfirmSave();
    if (st_.Saved == 1)
        endProgram();
}

void MainWin::closeEvent(QCloseEvent* event)
{
    if (st_.Saved == 0)
        ConfirmSave();
    if (st_.Saved == 0) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}

void MainWin::endProgram()
{
    // Ends at once: no other window runs its closing steps (which quit()
    // would do by closing every window first).
    exitProgram_(0);
}

void MainWin::ConfirmSave()
{
    promptAnsweredNo_ = false;
    if (dialogs_.askYesNo(MainWinText::SavePrompt, QString(), MessageIcon::Question)) {
        // The score in memory lacks its parked tail: nothing is saved.
        if (st_.EntryMode == EntryInsertPending) {
            dialogs_.message(MainWinText::FinishInsertion, QString(), MessageIcon::Warning);
            // New and Open named the buttons for navigation before asking.
            setNavCaptions(QStringLiteral("OK"), QStringLiteral("Cancel"));
            return;
        }
        if (doc_.ScoreFileName.compare(QStringLiteral(" "), Qt::CaseSensitive) > 0)
            mnuSave_Click();
        else
            mnuSaveAs_Click();
    } else {
        st_.Saved = 1;
        promptAnsweredNo_ = true;
    }
}

// The first steps of New and Open: the small view on page 1 with no
// selection, and the measure buttons named for navigation.
void MainWin::resetViewForDocument()
{
    mnuSmallView_Click();
    PageViewState& pv = pageView();
    pv.CurPage = 0;
    pv.LastPage = 0;
    pv.SelShown = false;
    setNavCaptions(QStringLiteral("Next"), QStringLiteral("Previous"));
}

void MainWin::mnuNew_Click()
{
    resetViewForDocument();
    resetPageBoxes();
    eraseCursor(StaffBox_->surface(), st_);
    if (st_.Saved == 0) {
        ConfirmSave();
        if (st_.Saved == 0)
            return;
    }
    newScore();
}

// The counters and editing state of an empty score about to get measure 1
// in 4/4, appending quarter notes.
void MainWin::resetToMeasure1()
{
    ::resetToMeasure1(doc_, st_);
    closeBracketBox();
}

void MainWin::newScore()
{
    measureCommands_->dropInsertion();
    doc_.ScoreFileName.clear();
    menuAction(QStringLiteral("mnuSave"))->setEnabled(false);
    st_.Saved = 1;
    doc_.clearScore();
    DrawEmptyStaff();
    st_.CursorX = FirstColumnX;
    st_.CursorY = stringLineY(doc_.NumStrings);
    setTimer1Enabled(true);
    resetToMeasure1();
    doc_.CurEntry = 2;
    st_.MeasLast = 0;
    setMeasNumCaption(QStringLiteral("1"));
    setLastNoteCaption(QString::number(doc_.LastEntry));
    ShowNoteValue(st_.NoteValue);
    ScoreEntry* header = doc_.slot(1);
    header->Beats = st_.MeasBeats;
    header->BeatUnit = st_.MeasBeatUnit;
    header->Measure = 1;
    header->Kind = KindHeader;
    focusStaffBox();
}

QStringList MainWin::fileFilters() const
{
    if (const InstrumentFiles* f = filesFor(doc_.NumStrings))
        return {QLatin1String(f->filter), QStringLiteral("All Files (*)")};
    return {};
}

QString MainWin::fileExtension() const
{
    if (const InstrumentFiles* f = filesFor(doc_.NumStrings))
        return QLatin1String(f->extension);
    return {};
}

void MainWin::mnuOpen_Click()
{
    openScore();
}

MainWin::OpenResult MainWin::openScore()
{
    resetViewForDocument();
    bool dropped = false;
    if (st_.Saved == 0) {
        ConfirmSave();
        if (st_.Saved == 0)
            return OpenResult::Stopped;
        dropped = promptAnsweredNo_;
    }
    st_.Saved = 1;
    // The changes the prompt dropped are still in the score when Open stops.
    const auto stop = [&](OpenResult r) {
        if (dropped)
            st_.Saved = 0;
        return r;
    };
    QString path;
    if (doc_.StartupPending && startupPath_) {
        path = *startupPath_;
    } else {
        path = dialogs_.openFileName(fileFilters());
        if (path.isEmpty())
            return stop(OpenResult::Stopped);
    }
    // 5-7
    WaitCursor wait;
    const ScoreFileResult read = ReadScoreFile(doc_, path);
    if (read.status == ReadStatus::CannotOpen) {
        wait.restore();
        dialogs_.message(MainWinText::FileNotFound, QString(), MessageIcon::Critical);
        return stop(OpenResult::NotFound);
    }
    resetPageBoxes();
    if (!read.ok()) {
        wait.restore();
        dialogs_.message(MainWinText::Incompatible, QString(), MessageIcon::Critical);
        newScore();
        return OpenResult::Incompatible;
    }
    doc_.ScoreFileName = path;
    applyTitleFonts();
    // Next shows measure 1; a score without measures gets New's first header.
    measureCommands_->dropInsertion();
    st_.EntryMode = EntryNotes;
    closeBracketBox();
    st_.AppendMode = AppendBrowsing;
    doc_.CurMeasure = 0;
    doc_.CurEntry = 0;
    cmdNext_Click();
    cmdRefresh_Click();
    menuAction(QStringLiteral("mnuSave"))->setEnabled(true);
    return OpenResult::Opened;
}

void MainWin::applyTitleFonts()
{
    ScoreEntry& title = doc_.titleEntry();
    // A face the platform refuses becomes "Arial" in the title entry, and
    // the measuring font keeps its face.
    const auto face = [this](QString& field, QString& global) {
        if (field.isEmpty())
            return;
        if (!measuringFont_.setName(field))
            field = QStringLiteral("Arial");
        global = field;
    };
    face(title.Frets[BodyFontSlot], doc_.BodyFontName);
    if (!title.Frets[BodyFontSizeSlot].isEmpty()) {
        if (const auto size = fileFontSize(numericValue(title.Frets[BodyFontSizeSlot])))
            doc_.BodyFontSize = *size;
    }
    face(title.Frets[TitleFontSlot], doc_.TitleFontName);
    if (title.Kind > 0)
        doc_.TitleFontSize = title.Kind;
}

bool MainWin::writeScore(const QString& path)
{
    QString error;
    bool ok = false;
    {
        WaitCursor wait;
        ok = WriteScoreFile(doc_, path, &error);
    }
    if (!ok)
        dialogs_.message(MainWinText::CouldNotSave + path + QStringLiteral("\n\n") + error,
                         QString(), MessageIcon::Critical);
    return ok;
}

void MainWin::mnuSave_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    if (writeScore(doc_.ScoreFileName))
        st_.Saved = 1;
}

void MainWin::mnuSaveAs_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    QString path = dialogs_.saveFileName(doc_.ScoreFileName, fileFilters(), fileExtension());
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).fileName().contains(u'.') && !fileExtension().isEmpty())
        path += u'.' + fileExtension();
    if (!writeScore(path))
        return;
    doc_.ScoreFileName = path;
    st_.Saved = 1;
    menuAction(QStringLiteral("mnuSave"))->setEnabled(true);
}
