#pragma once

// The Python interpreter CMake found at configure time: the tests that check
// our files against CPython's own pickle run it.

#include <QString>

inline QString pythonPath()
{
    return QStringLiteral(QUILLORY_PYTHON);
}
