// What the fuzz targets share: one QCoreApplication per process with the
// settings and data folders in a temporary folder, Qt's log kept quiet, the
// check that stops a run on a broken property, and the texts as a file
// writes them.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

// The process's own temporary folder, removed at its end: in memory where
// the machine has /dev/shm, so that the synced saves cost no disk writes.
inline QString fuzzHome()
{
    static QTemporaryDir home(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                  ? QStringLiteral("/dev/shm/strumvale_fuzz-XXXXXX")
                                  : QString());
    return home.path();
}

// A folder of the given name in the process's temporary folder, made.
inline QString fuzzFolder(const QString& name)
{
    const QString folder = fuzzHome() + u'/' + name;
    QDir().mkpath(folder);
    return folder;
}

// Sets up the process once, from LLVMFuzzerInitialize: the application (for
// the data folder's path), its folders in the temporary folder, and no log
// output (FluidSynth and the readers would print at every input).
inline void startFuzzProcess()
{
    qputenv("XDG_CONFIG_HOME", (fuzzHome() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (fuzzHome() + "/data").toLocal8Bit());
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static int argc = 1;
    static char name[] = "strumvale_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brindlecove"));
    QCoreApplication::setApplicationName(QStringLiteral("Brindlecove"));
}

// A broken property is a finding: the message, then an abort that libFuzzer
// reports with the input that caused it.
inline void fuzzCheck(bool holds, const std::string& what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

// A text as a file carries it between its quotes: a double quote becomes a
// single one, CR and LF blanks. Written independently of the writer, so that
// a writer that changes more than that is caught.
inline QString asWritten(QString text)
{
    text.replace(u'"', u'\'');
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}
