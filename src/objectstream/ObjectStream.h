#pragma once

// The object-stream codec: the subset of the pickle format (protocols 2 to 4
// on reading, protocol 4 on writing) in which the settings file and the deck
// files are stored.

#include "core/Card.h"
#include "objectstream/SettingsMap.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace objectstream {

// Writes the deck as a list of lists of five texts: the bytes CPython's
// pickle.dumps(deck, protocol=4) gives for the same deck. A lone surrogate,
// which has no UTF-8 form, is written as U+FFFD. Throws std::length_error
// for a stream that would pass 2 GiB, and std::bad_alloc.
QByteArray writeDeck(const Deck& deck);
// Reads a deck: a top-level list whose elements are lists of exactly five
// texts. On failure returns false, leaves `deck` untouched and sets `error`
// to a plain-words reason.
bool readDeck(const QByteArray& bytes, Deck& deck, QString& error);

enum class StreamedDeck { Read, Unusual, Failed };
// Reads a deck from `in`, from where it stands to its end, as the bytes
// come, through a bounded buffer: the way for a file, which then need not be
// held whole. Only the usual shapes of a deck stream are read this way; for
// any other stream, and when `in` fails or ends early, it returns Unusual,
// `deck` untouched and `in` partly read: the whole stream then goes to
// readDeck, which decides and gives the reason for a refusal. Failed, with
// `error` set as readDeck sets it, when memory runs out.
StreamedDeck readUsualDeck(QIODevice& in, Deck& deck, QString& error);

// Writes the map as a dictionary in its order; a text that repeats is
// written as a memo reference.
QByteArray writeSettings(const SettingsMap& map);
// Reads a dictionary with text keys and text, integer or boolean values.
bool readSettings(const QByteArray& bytes, SettingsMap& map, QString& error);

}
