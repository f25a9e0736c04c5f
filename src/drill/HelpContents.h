#pragma once

#include <QString>

namespace TabHelp {

// The built-in instructions, as HTML.
QString contents();

}
