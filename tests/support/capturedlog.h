// Collects the lines that go to Qt's log while it exists, those that a
// filter keeps, instead of printing them:
//   CapturedLog log(CapturedLog::warningsOf("strumvale.fluidsynth"));
#pragma once

#include <QLatin1String>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <utility>

class CapturedLog {
  public:
    using Filter = std::function<bool(QtMsgType, const QMessageLogContext&)>;

    explicit CapturedLog(Filter keep) : keep_(std::move(keep))
    {
        current() = this;
        previous_ = qInstallMessageHandler(collect);
    }
    ~CapturedLog()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const QStringList& lines() const { return lines_; }
    QString text() const { return lines_.join(u'\n'); }

    // Warnings and worse, of one category or of any.
    static Filter warningsOf(const char* category = nullptr)
    {
        return [category](QtMsgType type, const QMessageLogContext& context) {
            return type != QtDebugMsg && type != QtInfoMsg &&
                   (!category || (context.category &&
                                  QLatin1String(context.category) == QLatin1String(category)));
        };
    }

  private:
    static CapturedLog*& current()
    {
        static CapturedLog* log = nullptr;
        return log;
    }
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (CapturedLog* log = current(); log && log->keep_(type, context))
            log->lines_ << text;
    }

    Filter keep_;
    QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};
