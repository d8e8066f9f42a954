// Whole score files: the title entry's record, then every used entry
// without holes.
#pragma once

#include "score/document.h"

#include <QString>

// A score is at most 1501 records of nine short lines: the program writes a
// full score with long titles and remarks in well under a megabyte. 16 MB
// leaves room for texts far beyond anything typed, and keeps a file that is
// no score (a disk image, a video) from being read whole and parsed.
inline constexpr qint64 MaxScoreFileBytes = 16 * 1024 * 1024;

enum class ReadStatus { Ok, CannotOpen, Incompatible };

struct ScoreFileResult {
    ReadStatus status = ReadStatus::Ok;
    QString error; // the system's reason, when there is one
    bool ok() const { return status == ReadStatus::Ok; }
};

// The score file's text: the record of Score(0), then Score(1..LastEntry)
// whose Measure is above 0.
QString scoreFileText(const Document& doc);

// Writes the score file; on failure returns false with the reason, and the
// previous file at the path is left as it was.
bool WriteScoreFile(const Document& doc, const QString& path, QString* error = nullptr);

// Reads a score file into the document. CannotOpen leaves the score
// untouched; Incompatible leaves it partly filled for the caller to reset.
ScoreFileResult ReadScoreFile(Document& doc, const QString& path);

// Fills the score from decoded file text (the part of ReadScoreFile after
// the open).
bool readScoreText(Document& doc, const QString& text);
