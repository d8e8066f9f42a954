// Pages for the rendering tests: recording surfaces in twips with fixed
// metrics (a character is half the font size wide, a line the font size
// high, both x 20), and a main-window text width of 10 twips a character.
#pragma once

#include "pages/pagerun.h"
#include "platform/recordingsurface.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A surface log as standard strings, so that gmock matchers print it.
using OpLog = std::vector<std::string>;

inline OpLog toOpLog(const QStringList& list)
{
    OpLog out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// The position of an operation in a log, -1 when it is missing.
inline long indexIn(const OpLog& log, const std::string& op)
{
    const auto it = std::find(log.begin(), log.end(), op);
    return it == log.end() ? -1 : long(it - log.begin());
}

class RecordingPages : public PageTarget {
  public:
    explicit RecordingPages(int maxPages = 9) : max_(maxPages) {}
    Surface* startPage(int index) override
    {
        if (index >= max_)
            return nullptr;
        pages.push_back(std::make_unique<RecordingSurface>(20.0));
        return pages.back().get();
    }
    OpLog log(int page) const { return toOpLog(pages.at(std::size_t(page))->log()); }

    std::vector<std::unique_ptr<RecordingSurface>> pages;

  private:
    int max_;
};

inline double mainWidthForTests(const QString& text)
{
    return 10.0 * double(text.size());
}

inline const Metrics& screenBox()
{
    static const Metrics m = screenMetrics(12240, 15840, 6);
    return m;
}

// Runs the layout over recording pages and returns the result.
inline PageRunResult renderPages(const Document& doc, RecordingPages& pages,
                                 const Metrics& m = screenBox(), const Profile& p = screenProfile())
{
    const PageStyle style(doc, m, p, mainWidthForTests);
    PageRun run(doc, style);
    return run.run(pages);
}

// The log of the first page.
inline OpLog renderFirstPage(const Document& doc, const Metrics& m = screenBox(),
                             const Profile& p = screenProfile())
{
    RecordingPages pages;
    renderPages(doc, pages, m, p);
    return pages.log(0);
}
