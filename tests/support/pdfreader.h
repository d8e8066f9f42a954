// Reads back a PDF file that a test printed, with poppler's pdfinfo and
// pdftotext: its page count and its words with their boxes, in points from
// the top left of their page.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

// Runs a tool to its end and returns what it wrote to its standard output.
inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page count of a PDF file, -1 when pdfinfo cannot tell.
inline int pdfPages(const QString& path)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(runTool(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

struct PdfWord {
    int page = 0; // 0 first
    double xMin = 0, yMin = 0, xMax = 0;
    QString text;
};

inline std::vector<PdfWord> pdfWords(const QString& path)
{
    const QString bbox =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const QRegularExpression item(QStringLiteral(
        "<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\"[^>]*>([^<]*)<"));
    std::vector<PdfWord> words;
    int page = -1;
    for (auto it = item.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4)});
    }
    return words;
}

// The first word of that text on the page, or nullptr.
inline const PdfWord* findWord(const std::vector<PdfWord>& words, int page, const QString& text)
{
    for (const PdfWord& w : words)
        if (w.page == page && w.text == text)
            return &w;
    return nullptr;
}
