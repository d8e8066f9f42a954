// The main window after start-up and New (or the command line's Open),
// shown on the offscreen platform, with scripted dialogs and settings in
// memory. Keys and clicks go to the real staff box through Qt Test.
#pragma once

#include "app/mainwin.h"
#include "app/splash.h"
#include "editor/staffbox.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "support/scripteddialogs.h"
#include "support/startedwindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>

class AllFonts : public FontCatalogue {
  public:
    bool hasFamily(const QString&) const override { return true; }
};

struct TypingApp {
    // A window size, when given, is set before the first paint lays the window out.
    explicit TypingApp(int numStrings = 6, QSize size = {}, const QString& commandLine = {})
    {
        registerTabFont();
        settings.save(QStringLiteral("Prefs"), QStringLiteral("NumStrings"),
                      QString::number(numStrings));
        w = std::make_unique<MainWin>(*doc, settings, dialogs, fonts, commandLine);
        startWindowForTest(*w, size);
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get());
        w->focusStaffBox();
    }

    StaffBox* box() const { return w->staffBox(); }
    EditState& st() { return w->editState(); }
    ScoreEntry& at(int i) { return *doc->slot(i); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // Types into the staff box: "\r" is Return, every other character its key.
    void type(const QString& keys)
    {
        for (QChar c : keys) {
            if (c == u'\r')
                QTest::keyClick(box(), Qt::Key_Return);
            else
                QTest::keyClicks(box(), QString(c));
        }
    }
    // A click at a point of the staff box, given in points.
    void clickAt(double x, double y)
    {
        const double k = box()->logicalDpiX() / 72.0;
        QTest::mouseClick(box(), Qt::LeftButton, {},
                          QPoint(static_cast<int>(std::nearbyint(x * k)),
                                 static_cast<int>(std::nearbyint(y * k))));
    }

    std::unique_ptr<Document> doc = std::make_unique<Document>();
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    AllFonts fonts;
    std::unique_ptr<MainWin> w;
};
