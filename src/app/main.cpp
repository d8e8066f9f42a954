#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brindlecove"));
    QApplication::setApplicationName(QStringLiteral("Brindlecove"));
    return 0;
}
