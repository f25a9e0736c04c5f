/*
 * Registers the compiled-in resource bundle named resources with Qt.
 */
#include "shell/EmbeddedImages.h"

#include <QtGlobal>

void registerEmbeddedImages()
{
    Q_INIT_RESOURCE(resources);
}
