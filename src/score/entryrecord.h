// The nine-line text form of one ScoreEntry, shared by score files and the
// editor's working files, and the item reader that tuning files reuse.
#pragma once

#include "score/scoreentry.h"

#include <QString>
#include <QStringView>

// Appends the nine CR LF lines of one entry to out.
void WriteEntryRecord(QString& out, const ScoreEntry& e);

// A text as it is written between quotes: '"' becomes '\'', CR and LF blanks,
// so that every written file reads back.
QString quotedItem(const QString& text);

// Reads comma- and line-separated items from decoded file text.
class ItemReader {
  public:
    explicit ItemReader(QStringView text) : text_(text) {}

    struct Item {
        QString text;
        bool quoted = false;
    };

    // Skips blanks and line ends; true when nothing but those is left.
    bool atEnd();
    // Reads the next item; false when the data ends before an item starts or
    // inside a quoted item.
    bool readItem(Item& item);
    // Reads an unquoted whole number within the 16-bit range.
    bool readInt16(int16_t& value);
    // Reads a quoted or unquoted text item.
    bool readText(QString& value);

  private:
    void skipBlanks();
    void takeSeparator();
    QStringView text_;
    qsizetype pos_ = 0;
};

// Reads the next record into e; false when the data ends inside the record
// or an item cannot be taken as its field's type.
bool ReadEntryRecord(ItemReader& reader, ScoreEntry& e);
