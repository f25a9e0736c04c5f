/*
 * Puts text on the application's clipboard through QGuiApplication.
 */
#include "commands/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace clipboard {

void copy(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

}
