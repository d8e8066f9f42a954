// One record of the score. The field order and the 16-bit widths are the
// order in which the score file writes them.
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

// A field that always holds exactly one character; a blank means none.
class OneChar {
  public:
    OneChar() = default;
    OneChar(const QString& text) { set(text); }

    // Stores the first character of the text, or a blank for an empty text.
    void set(const QString& text) { c_ = text.isEmpty() ? QChar(u' ') : text.front(); }
    OneChar& operator=(const QString& text)
    {
        set(text);
        return *this;
    }
    QChar ch() const { return c_; }
    QString text() const { return QString(c_); }
    bool isBlank() const { return c_ == u' '; }
    friend bool operator==(const OneChar&, const OneChar&) = default;

  private:
    QChar c_{u' '};
};

// Kind values with a meaning of their own.
inline constexpr int16_t KindEmpty = 0;
inline constexpr int16_t KindHeader = 999;

// Header slots in Frets.
inline constexpr int NavMarkSlot = 1;
inline constexpr int BracketTextSlot = 2;
inline constexpr int RemarkSlot = 3;
inline constexpr int LineBreakSlot = 6;

// Title entry slots in Frets.
inline constexpr int CreditLine1Slot = 1;
inline constexpr int CreditLine2Slot = 2;
inline constexpr int TitleFontSlot = 3;
inline constexpr int TuningIndexSlot = 4;
inline constexpr int BodyFontSizeSlot = 5;
inline constexpr int BodyFontSlot = 6;

inline constexpr int MaxStrings = 6;

struct ScoreEntry {
    int16_t Measure = 0;
    int16_t Kind = 0;
    int16_t XPos = 0;
    int16_t CellEnd = 0;
    int16_t BeatUnit = 0;
    int16_t Beats = 0;
    int16_t Width = 0;
    int16_t BeamCode = 0;
    QString BarCode;
    OneChar LeftHand;
    OneChar RightHand;
    QString Chord;
    // Index k is string k (1 = top line of the staff); index 0 is unused.
    std::array<QString, MaxStrings + 1> Frets;

    bool isHeader() const { return Kind == KindHeader; }
    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

// Narrows an int to a 16-bit field by clamping it into range.
constexpr int16_t clamp16(int v)
{
    return static_cast<int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}
