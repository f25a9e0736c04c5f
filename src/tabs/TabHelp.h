#pragma once

// The built-in instructions: a word-wrapped rich text under a font-size
// slider, as the HELP tab and as the centre after the Help command.

#include "drill/HelpContents.h"

class MainWindow;
class QFrame;

namespace TabHelp {

// A new help panel at 14 pixels. It uses nothing of the window.
QFrame* Main(MainWindow& mw);

// Restyles the help label of the panel built last with its slider's value.
void slider_valuechange();

}
