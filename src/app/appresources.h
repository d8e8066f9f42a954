// The application's own pictures, compiled into its static library.
#pragma once

#include <QString>

class QVBoxLayout;

inline const QString ProgramPicture = QStringLiteral(":/app/images/strumvale.png");
inline const QString VersionText = QStringLiteral("Strumvale version " STRUMVALE_VERSION);
inline const QString NoticeText =
    QStringLiteral("A Brindlecove tablature editor for guitar, banjo and bass");

// Makes the resources of the static library available; idempotent.
void initAppResources();

// Adds the picture, the version label and the notice label, centred, to a
// window's layout: the splash window and the About box show the same three.
void addProgramInfo(QVBoxLayout* layout);
