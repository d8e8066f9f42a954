// The font files live in a static library, whose resources the linker would
// drop unless something refers to them; this function does.
#include <QtCore/qglobal.h>

void initTabFontResource()
{
    Q_INIT_RESOURCE(tabfont);
}
