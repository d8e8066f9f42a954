/*
 * Checks that the store's default file is the one QSettings picks for the application, and that
 * when that path holds something other than a regular file (each kind from oddNodes), the store
 * reads nothing, keeps saves for the run and leaves the node and its folder as they were.
 */
#include "platform/settingsstore.h"
#include "support/testfiles.h"

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

TEST(SettingsStore, TheUsersFileIsTheOneQSettingsKeepsForTheApplication)
{
    const ConfigFolder config;
    // Same organization and application names, INI format, user scope; its fileName is the path
    // the store must match.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                             QStringLiteral("Brindlecove"), QStringLiteral("Brindlecove"));
    EXPECT_EQ(QtSettingsStore::userSettingsPath(), settings.fileName());
}

TEST(SettingsStore, WhatIsNoRegularFileIsNeitherReadNorReplaced)
{
    for (const OddNode& node : oddNodes()) {
        SCOPED_TRACE(node.name);
        const ConfigFolder config;
        const QString path = QtSettingsStore::userSettingsPath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(makeNode(node.kind, path));
        // Taken before the store opens, so a lock file or working copy left behind shows in the
        // comparison at the end.
        const QStringList before = folderEntries(QFileInfo(path).absolutePath());
        {
            QtSettingsStore store;
            EXPECT_EQ(store.get(QStringLiteral("Prefs"), QStringLiteral("FontSize"), "10"), "10");
            store.save(QStringLiteral("Prefs"), QStringLiteral("FontSize"), QStringLiteral(" 12"));
            // The save holds for the run even though the file was never read.
            EXPECT_EQ(store.get(QStringLiteral("Prefs"), QStringLiteral("FontSize"), "10"), " 12");
            store.sync();
        }
        EXPECT_TRUE(nodeIsIntact(node.kind, path));
        EXPECT_EQ(folderEntries(QFileInfo(path).absolutePath()), before);
    }
}
