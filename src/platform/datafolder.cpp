/*
 * Gives Qt's writable per-user application data location, creating the folder first.
 */
#include "platform/datafolder.h"

#include <QDir>
#include <QStandardPaths>

QString dataFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(path);
    return path;
}
