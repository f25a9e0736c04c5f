#pragma once

// The general reader: any stream of the accepted subset, read into a tree of
// values without recursion. Containers live in flat tables and refer to each
// other by index, so a memo reference to a list is the same list, as in
// CPython; a list may even contain itself, and no value is ever destroyed
// recursively. readDeck and readSettings check the shape of the result;
// readDeck first tries a faster path that reads straight into a Deck and
// hands anything unusual over to this reader.

#include "core/Card.h"
#include "objectstream/SettingsMap.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace objectstream::detail {

struct Value {
    enum class Kind : std::uint8_t { Text, Integer, Boolean, List, Dict };
    Kind kind = Kind::Integer;
    std::uint32_t index = 0; // Text: texts, List: lists, Dict: dicts
    qint64 number = 0; // Integer; Boolean as 0 or 1
};

struct DictValue {
    std::vector<std::pair<Value, Value>> items; // in insertion order
    QHash<QString, int> textKeys; // key text -> item
    QHash<qint64, int> numberKeys; // integer or boolean key -> item
};

struct ValueTree {
    std::vector<QString> texts;
    std::vector<std::vector<Value>> lists;
    std::vector<DictValue> dicts;
    Value root;
};

// "a text", "an integer", ...: the kind of a value in plain words.
const char* describe(Value::Kind kind);

// How deep the file formats nest: a deck is a list of lists of texts, the
// settings a dictionary of plain values.
constexpr int deckDepth = 2;
constexpr int settingsDepth = 1;

// Reads one stream into `tree`. Returns false with a plain-words reason when
// the stream is malformed, or as soon as it nests deeper than `maxDepth`
// levels: more batches open at once, one inside the other, or a container
// put into one that would then hold it that deep.
bool parse(const char* data, std::size_t size, ValueTree& tree, QString& error, int maxDepth);

// The shape checks of readDeck and readSettings over a parsed tree. On
// failure the output is left untouched and `error` says what is wrong.
bool toDeck(const ValueTree& tree, Deck& deck, QString& error);
bool toSettings(const ValueTree& tree, SettingsMap& map, QString& error);

}
