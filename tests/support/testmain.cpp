// Test entry point: one QApplication on the offscreen platform, with the
// settings and data folders pointed at a temporary folder so that no test
// touches the user's own files.
#include "support/isolatedenvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    IsolatedEnvironment isolated;

    QApplication app(argc, argv);
    QApplication::setOrganizationName("Brindlecove");
    QApplication::setApplicationName("Brindlecove");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
