/*
 * Registers the library's compiled resources once and builds the shared block of picture, version
 * and notice.
 */
#include "app/appresources.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtCore/qglobal.h>

void initAppResources()
{
    // The static flag makes repeat calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(app);
}

void addProgramInfo(QVBoxLayout* layout)
{
    // The picture comes from a resource path, so the resources must be registered before the
    // pixmap loads.
    initAppResources();
    QWidget* parent = layout->parentWidget();
    auto* Picture1 = new QLabel(parent);
    Picture1->setPixmap(QPixmap(ProgramPicture));
    auto* Label1 = new QLabel(VersionText, parent);
    auto* Label2 = new QLabel(NoticeText, parent);
    for (QLabel* l : {Label1, Label2})
        l->setAlignment(Qt::AlignCenter);
    layout->addWidget(Picture1, 0, Qt::AlignCenter);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
}
