#pragma once

// Card text inside the HTML fragments that flashcard programs keep in their
// fields, and back: what a person sees of a fragment (line breaks where the
// browser breaks lines, no tags, entities decoded) with the pictures it
// shows, and a text written as a fragment that shows it.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace HtmlText {

struct Seen {
    QString text;
    QStringList pictures; // each <img>'s src, entities decoded, in order
};

// What a browser shows of `html`: <br> and the starts and ends of blocks
// (div, p, li, tr, headings…) become line breaks, a line break in the source
// becomes a space as it does on screen, tags and comments are dropped,
// character references decoded. Runs of spaces are kept as they stand, so a
// text with two spaces in it survives a trip through escaped(). A "<" that
// starts no tag is text.
Seen seen(QStringView html);

// `text` as a fragment that shows it: &, < and > escaped, each line break
// ("\n", "\r\n" or "\r") a <br>.
QString escaped(QStringView text);

// A picture on a line of its own, its source `reference` escaped.
QString picture(QStringView reference);

}
