#include "app/appresources.h"

#include <QtCore/qglobal.h>

void initAppResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(app);
}
