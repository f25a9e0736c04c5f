#pragma once

// Windows and elsewhere differ in three places: the default directory, the
// separator in stored picture paths and in paths shown to the user, and how a
// picture path stored on the other system is found again. All of it is here,
// as pure functions of the style, so both branches are tested on any system.

#include <QByteArray>
#include <QString>

namespace Platform {

enum class Style { Windows, Posix };

// The style of the system the program runs on.
Style current();

// "C:/" on Windows; the user's home directory elsewhere.
QString defaultDirectory(Style style);

// A path as stored in a card or shown to the user: backslashes on Windows,
// unchanged elsewhere. Internal paths always use "/".
QString nativePath(const QString& path, Style style);

// The file to load for a card's stored picture path. A path that exists as
// stored is used as it is; a path written on Windows (drive letter,
// backslashes) that does not exist is looked up below the deck file's own
// folder as Quillory_images/<deck>.flashcards_images/<file>.
QString resolvePicturePath(const QString& stored, const QString& deckFile, Style style);

// The Qt platform for drawing without a window, such as printing to PDF
// from the command line: one that needs no display where the native one
// does (X11, Wayland); empty where the native one always works.
QByteArray headlessGuiPlatform(Style style);

// The shell command that runs the program without a display, typed from
// where it was just started: `invokedAs` is the program's path as invoked
// (argv[0]), which holds from the same directory; a bare name was found on
// the PATH and holds anywhere. Quoted for the shell where it needs it.
QString commandWithoutDisplay(const QString& invokedAs);

}
