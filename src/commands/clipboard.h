#pragma once

#include <QString>

// The system clipboard, behind one plain operation.
namespace clipboard {

// Puts `text` on the system clipboard as plain text.
void copy(const QString& text);

}
