// Another run of the program, as far as the settings file is concerned:
// the tests of its lock start this program beside their own.
//   settings_process save FILE SECTION ROUNDS
//     saves the key "k<n>" of the section as n, and writes it, for each
//     round n; a write that waited past the lock's limit is tried again
//   settings_process hold LOCKFILE
//     holds the lock file, says "locked", and lets it go when its input ends
//   settings_process abandon LOCKFILE
//     takes the lock file and ends without letting it go
#include "platform/settingsstore.h"

#include <QLockFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

// A write waits two seconds for the lock: more retries than this are no lock's.
constexpr int MaxRetries = 100;

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == u"save" && argc == 5) {
        QtSettingsStore store(QString::fromLocal8Bit(argv[2]));
        const QString section = QString::fromLocal8Bit(argv[3]);
        const int rounds = std::atoi(argv[4]);
        int retries = 0;
        for (int n = 0; n < rounds; ++n) {
            store.save(section, QStringLiteral("k%1").arg(n), QString::number(n));
            while (!store.sync()) {
                if (++retries > MaxRetries)
                    return 1; // not the lock: a write that fails for good
            }
        }
        std::fprintf(stderr, "%s: %d writes tried again\n", argv[3], retries);
        return 0;
    }
    if ((mode == u"hold" || mode == u"abandon") && argc == 3) {
        QLockFile lock(QString::fromLocal8Bit(argv[2]));
        if (!lock.lock())
            return 1;
        if (mode == u"abandon")
            std::_Exit(0); // the lock file stays, naming a process that is gone
        std::puts("locked");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    std::fprintf(stderr, "usage: settings_process save FILE SECTION ROUNDS | hold LOCKFILE | "
                         "abandon LOCKFILE\n");
    return 2;
}
