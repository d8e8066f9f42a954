#include "app/about.h"

#include "app/appresources.h"

#include <QLabel>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget* mainWindow) : QWidget(mainWindow, Qt::Dialog)
{
    initAppResources();
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Brindlecove"));
    auto* layout = new QVBoxLayout(this);
    auto* Picture1 = new QLabel(this);
    Picture1->setPixmap(QPixmap(ProgramPicture));
    auto* Label1 = new QLabel(VersionText, this);
    auto* Label2 = new QLabel(NoticeText, this);
    for (QLabel* l : {Label1, Label2})
        l->setAlignment(Qt::AlignCenter);
    layout->addWidget(Picture1, 0, Qt::AlignCenter);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
}
