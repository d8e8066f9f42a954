// Where the MIDI window finds its tunings: the instrument's tuning file and
// the built-in defaults. The application passes them in, so that this
// subsystem reads no tuning file itself.
#pragma once

#include "score/document.h"

#include <QStringList>
#include <vector>

class Dialogs;

class TuningSource {
  public:
    virtual ~TuningSource() = default;
    // Fills table entries 0..count-1 from the tuning file of n strings,
    // replaces names with their names, and returns count. What goes wrong
    // with the file is shown through dialogs, the window's own.
    virtual int LoadTuningList(int n, std::vector<TuningEntry>& table, QStringList& names,
                               Dialogs& dialogs) const = 0;
    // The first built-in default tuning of n strings.
    virtual TuningEntry defaultTuning(int n) const = 0;
};
