// Test entry point: one QApplication on the offscreen platform, with the
// settings and data folders pointed at a temporary folder so that no test
// touches the user's own files.
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QStandardPaths::setTestModeEnabled(false);

    QApplication app(argc, argv);
    QApplication::setOrganizationName("Brindlecove");
    QApplication::setApplicationName("Brindlecove");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
