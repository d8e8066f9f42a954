/*
 * Builds the main window's menu bar from one fixed table. Each row names its menu, the action's
 * object name, its caption, an optional shortcut and the MainWin handler it runs. Runs of rows
 * with the same menu text fill one menu, in table order, and a row without a name becomes a
 * separator. The table is also exposed read-only, and every action, once its handler returns, has
 * the window show the cursor again.
 */
#include "app/menutable.h"

#include "app/mainwin.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
// Shortcuts are built from keys, never from standard keys: here Ctrl+P is
// Paste, Ctrl+N Hard Line Break and F1 Chord.
constexpr QKeyCombination none{};
// The helpers give a row its shortcut as a bare key, or the key with Ctrl or Shift held; none
// means the action gets no shortcut at all.
constexpr QKeyCombination key(Qt::Key k)
{
    return QKeyCombination(k);
}
constexpr QKeyCombination ctrl(Qt::Key k)
{
    return QKeyCombination(Qt::CTRL, k);
}
constexpr QKeyCombination shift(Qt::Key k)
{
    return QKeyCombination(Qt::SHIFT, k);
}

using W = MainWin;
// Row order is menu order: a menu opens at its first row and items follow in sequence. The names
// are what menuAction looks up, so Copy's "mnuPaste" must stay as it is. Separator rows leave
// name, caption and handler null.
const MenuRow rows[] = {
    {"&File", "mnuNew", "&New", none, &W::mnuNew_Click},
    {"&File", "mnuOpen", "&Open", none, &W::mnuOpen_Click},
    {"&File", "mnuAppend", "Appen&d", none, &W::mnuAppend_Click},
    {"&File", "mnuSave", "&Save", none, &W::mnuSave_Click},
    {"&File", "mnuSaveAs", "Save &As", none, &W::mnuSaveAs_Click},
    {"&File", "mnuPageSetup", "Page Setup", none, &W::mnuPageSet_Click},
    {"&File", "mnuPrint", "&Print", none, &W::mnuPrint_Click},
    {"&File", "mnuExit", "E&xit", none, &W::mnuExit_Click},

    {"&Edit", "mnuInsertBefore", "Insert Note &Before", none, &W::mnuNoteBefore_Click},
    {"&Edit", "mnuInsertAfter", "Insert Note &After", none, &W::mnuInsNoteAfter_Click},
    {"&Edit", "mnuDeleteNote", "Delete Note", none, &W::mnuDelNote_Click},
    {"&Edit", nullptr, nullptr, none, nullptr},
    {"&Edit", "mnuCopyClipboard", "Copy to Clipboard", none, &W::mnuClipbrd_Click},
    {"&Edit", "mnuCopy", "&Copy", ctrl(Qt::Key_C), &W::mnuCopy_Click},
    {"&Edit", "mnuPaste", "&Paste", ctrl(Qt::Key_P), &W::mnuPaste_Click},
    {"&Edit", nullptr, nullptr, none, nullptr},
    {"&Edit", "mnuInsertMeasure", "&Insert Measure", none, &W::mnuInsMeas_Click},
    {"&Edit", "mnuDeleteMeasure", "&Delete Measure", none, &W::mnuDelMeas_Click},
    {"&Edit", nullptr, nullptr, none, nullptr},
    {"&Edit", "mnuChord", "&Chord", key(Qt::Key_F1), &W::mnuChord_Click},
    {"&Edit", "mnuRemarks", "Re&marks", none, &W::mnuRemarks_Click},
    {"&Edit", "mnuRightHand", "&Right Hand Editing", key(Qt::Key_F2), &W::mnuRHEdit_Click},
    {"&Edit", "mnuLeftHand", "&Left Hand Editing", key(Qt::Key_F3), &W::mnuLHEdit_Click},
    {"&Edit", "mnuHardBreak", "&Hard Line Break", ctrl(Qt::Key_N), &W::mnuHardBrk_Click},

    {"&Symbols", "mnuRest", "Rest", key(Qt::Key_F4), &W::mnuRest_Click},
    {"&Symbols", "mnuHalfRest", "&Half Rest", ctrl(Qt::Key_H), &W::mnuHalfRest_Click},
    {"&Symbols", "mnuWholeRest", "&Whole Rest", ctrl(Qt::Key_W), &W::mnuWholeRest_Click},
    {"&Symbols", nullptr, nullptr, none, nullptr},
    {"&Symbols", "mnuRepeatSign", "&Repeat Sign", key(Qt::Key_F6), &W::mnuRptSign_Click},
    {"&Symbols", "mnuRepeatStart", "Repeat &Start", key(Qt::Key_F8), &W::mnuRptStart_Click},
    {"&Symbols", "mnuDoubleBar", "&Double Bar", key(Qt::Key_F9), &W::mnuDoubBar_Click},
    {"&Symbols", "mnuBeginDoubleBar", "&Begin Double Bar", key(Qt::Key_F12),
     &W::mnuBegDoubBar_Click},

    {"E&ndings", "mnuSign", "Sign", shift(Qt::Key_F5), &W::mnuSign_Click},
    {"E&ndings", "mnuCoda", "Coda", shift(Qt::Key_F4), &W::mnuCoda_Click},
    {"E&ndings", "mnuFine", "fine", shift(Qt::Key_F3), &W::mnuFine_Click},
    {"E&ndings", "mnuDS", "D.S.", shift(Qt::Key_F8), &W::mnuDS_Click},
    {"E&ndings", "mnuDC", "D.C.", shift(Qt::Key_F9), &W::mnuDC_Click},
    {"E&ndings", "mnuDSalFine", "D.S. al Fine", shift(Qt::Key_F1), &W::mnuDSfine_Click},
    {"E&ndings", "mnuDCalFine", "D.C. al Fine", shift(Qt::Key_F2), &W::mnuDCfine_Click},
    {"E&ndings", "mnuDSalCoda", "D.S. al Coda", shift(Qt::Key_F6), &W::mnuDScoda_Click},
    {"E&ndings", "mnuDCalCoda", "D.C. al Coda", shift(Qt::Key_F7), &W::mnuDCcoda_Click},
    {"E&ndings", "mnuRepeatBrackets", "Repeat Brackets", key(Qt::Key_F7), &W::mnuRepeatEnds_Click},

    {"&Instrument", "mnuGuitar", "&Guitar", none, &W::mnuGuitar_Click},
    {"&Instrument", "mnuBanjo", "&Banjo", none, &W::mnuBanjo_Click},
    {"&Instrument", "mnuBass", "&Mandolin/Bass", none, &W::mnuMandolin_Click},

    {"&MIDI", "mnuOpenMidi", "&Open MIDI", none, &W::mnuOpnMidi_Click},
    {"&MIDI", "mnuMidiSetup", "&Set up", none, &W::mnuSetup_Click},
    {"&MIDI", "mnuTunings", "&Tunings", none, &W::mnuTuning_Click},

    {"&Page", "mnuLargeView", "&Large View", none, &W::mnuLargeview_Click},
    {"&Page", "mnuSmallView", "&Small View", none, &W::mnuSmallView_Click},
    {"&Page", "mnuPageDown", "&Page Down", none, &W::mnuPgDown_Click},

    {"&Help", "mnuAbout", "&About", none, &W::mnuAbout_Click},
};
} // namespace

// A view over the static table, valid for the whole run.
std::span<const MenuRow> menuRows()
{
    return rows;
}

void buildMenuBar(QMenuBar* bar, MainWin* window)
{
    QMenu* menu = nullptr;
    const char* menuCaption = nullptr;
    for (const MenuRow& row : rows) {
        // A new menu starts whenever the menu text differs from the previous row's. The texts are
        // compared, not the pointers, so equal literals match. A menu whose rows came back after
        // another menu's would open a second menu with the same caption.
        if (!menu || qstrcmp(menuCaption, row.menu) != 0) {
            menuCaption = row.menu;
            menu = bar->addMenu(QString::fromLatin1(row.menu));
        }
        // Separator rows are skipped before the connect, so their null handler is never called.
        if (!row.name) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromLatin1(row.caption));
        // The object name is how menuAction finds this item later, e.g. "mnuPaste".
        a->setObjectName(QLatin1String(row.name));
        if (row.shortcut != none)
            a->setShortcut(QKeySequence(row.shortcut));
        // The window is the connection's context, so the connection ends with it; the handler is
        // copied into the lambda as a member-function pointer and called on that window.
        QObject::connect(a, &QAction::triggered, window, [window, handler = row.handler] {
            (window->*handler)();
            // A command that moved the cursor shows it at its new place.
            window->showCursorNow();
        });
    }
}
