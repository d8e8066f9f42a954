// The tunings one window works on: its own copy of one tuning file's list,
// one entry per list item. Edits stay in memory until save writes the file,
// so no other window or instrument ever sees or writes them.
#pragma once

#include "platform/textfile.h"
#include "score/document.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TuningFiles;

// The text a note box shows: a blank before a note that is not negative
// (" 64", " 0"), none before a minus sign ("-5").
QString noteText(int16_t note);
// The note a note box's text gives: its numeric value to the nearest whole
// number (half to even), clamped to the 16-bit range.
int16_t noteFromText(const QString& text);

class TuningList {
  public:
    // Reads the file of n strings (the defaults when it is missing or
    // unreadable) and returns the names in file order.
    QStringList load(const TuningFiles& files, int n);
    // Replaces the file of n strings with the list.
    TextFileResult save(const TuningFiles& files, int n) const;

    int count() const { return static_cast<int>(entries_.size()); }
    // Entry i, or a cleared entry outside the list.
    const TuningEntry& at(int i) const;
    const std::vector<TuningEntry>& entries() const { return entries_; }
    QStringList names() const;

    // Appends a tuning named name whose note k is read from noteTexts[k - 1];
    // returns its index.
    int add(const QString& name, const QStringList& noteTexts);
    // Removes entry s; false (nothing changed) when s is not an entry or it
    // is the last one left.
    bool remove(int s);
    // Swaps entry s with entry 0, name and notes; false when s is not an
    // entry.
    bool makeDefault(int s);

  private:
    bool contains(int i) const { return i >= 0 && i < count(); }
    std::vector<TuningEntry> entries_;
};
