// readDeck and readSettings: the stream is read (for a deck first by the
// fast path), then its object is checked for the shape the file must have.
// Every failure, out-of-memory included, becomes an error value.

#include "objectstream/ObjectStream.h"

#include "objectstream/DeckFastPath.h"
#include "objectstream/ValueTree.h"

#include <QIODevice>

#include <algorithm>
#include <limits>
#include <new>

namespace objectstream {

// Lets readSettings fill a map whose keys are known to be distinct without
// the linear search of SettingsMap::set.
struct SettingsMapFiller {
    // Replaces the whole entry vector without looking for duplicates, so the caller must already
    // hold distinct keys; toSettings does, because the parser stores a repeated text key only
    // once.
    static void fill(SettingsMap& map, QVector<SettingsMap::Entry>&& entries) { map.m_entries = std::move(entries); }
};

namespace detail {

namespace {

// The kind as a short phrase for error messages, for example "a dictionary" for a Dict value.
QString kind(const Value& value)
{
    return QLatin1String(describe(value.kind));
}

}

// Checks the parsed tree against the deck shape and copies the texts out; the cards are built in a
// local deck, so on any refusal `deck` keeps its old contents and only `error` changes.
bool toDeck(const ValueTree& tree, Deck& deck, QString& error)
{
    const QString notDeck = QStringLiteral("the stream does not hold a deck: ");
    if (tree.root.kind != Value::Kind::List) {
        error = notDeck + QStringLiteral("it holds %1, not a list of cards").arg(kind(tree.root));
        return false;
    }
    const std::vector<Value>& cards = tree.lists[tree.root.index];
    Deck result;
    result.reserve(cards.size());
    // Card and field numbers in messages count from 1, so a third card holding one field gives
    // "card 3 has 1 field instead of 5".
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Value& card = cards[i];
        if (card.kind != Value::Kind::List) {
            error = notDeck + QStringLiteral("card %1 is %2, not a list of five texts").arg(i + 1).arg(kind(card));
            return false;
        }
        const std::vector<Value>& fields = tree.lists[card.index];
        if (fields.size() != 5) {
            error = notDeck
                + QStringLiteral("card %1 has %2 %3 instead of 5")
                      .arg(i + 1)
                      .arg(fields.size())
                      .arg(fields.size() == 1 ? QStringLiteral("field") : QStringLiteral("fields"));
            return false;
        }
        // The card is added before its fields are checked; a refusal part way through drops the
        // whole local deck, so a half-filled card never reaches the caller.
        Card& out = result.emplace_back();
        for (std::size_t f = 0; f < 5; ++f) {
            if (fields[f].kind != Value::Kind::Text) {
                error = notDeck
                    + QStringLiteral("field %1 of card %2 is %3, not a text")
                          .arg(f + 1)
                          .arg(i + 1)
                          .arg(kind(fields[f]));
                return false;
            }
            out[f] = tree.texts[fields[f].index];
        }
    }
    deck = std::move(result);
    return true;
}

// Accepts only a dictionary with text keys; each value becomes the matching SettingValue
// alternative, and the entries keep the order in which the stream listed the keys.
bool toSettings(const ValueTree& tree, SettingsMap& map, QString& error)
{
    const QString notSettings = QStringLiteral("the stream does not hold settings: ");
    if (tree.root.kind != Value::Kind::Dict) {
        error = notSettings + QStringLiteral("it holds %1, not a dictionary").arg(kind(tree.root));
        return false;
    }
    const DictValue& dict = tree.dicts[tree.root.index];
    QVector<SettingsMap::Entry> entries;
    entries.reserve(int(dict.items.size()));
    for (std::size_t i = 0; i < dict.items.size(); ++i) {
        const Value& key = dict.items[i].first;
        const Value& value = dict.items[i].second;
        if (key.kind != Value::Kind::Text) {
            error = notSettings + QStringLiteral("key %1 is %2, not a text").arg(i + 1).arg(kind(key));
            return false;
        }
        const QString& name = tree.texts[key.index];
        switch (value.kind) {
        case Value::Kind::Text: entries.append({name, SettingValue(tree.texts[value.index])}); break;
        case Value::Kind::Integer: entries.append({name, SettingValue(value.number)}); break;
        // The parser stores a boolean as 0 or 1 in number, so comparing with zero gives the bool
        // back.
        case Value::Kind::Boolean: entries.append({name, SettingValue(value.number != 0)}); break;
        default:
            error = notSettings
                + QStringLiteral("the value of \"%1\" is %2, not a text, an integer or a boolean")
                      .arg(name, kind(value));
            return false;
        }
    }
    SettingsMap result;
    // Filling through the friend skips SettingsMap::set, whose linear search per key would make
    // filling quadratic in the number of keys.
    SettingsMapFiller::fill(result, std::move(entries));
    map = std::move(result);
    return true;
}

}

namespace {

// Runs `read`, turning anything thrown, running out of memory included, into
// an error value: nothing escapes into the event loop.
template <typename Read> bool guarded(QString& error, Read read)
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("there is not enough memory to read the file");
    } catch (...) {
        error = QStringLiteral("the file could not be read");
    }
    return false;
}

}

bool readDeck(const QByteArray& bytes, Deck& deck, QString& error)
{
    return guarded(error, [&] {
        {
            // The fast path runs in its own scope, so whatever its deck holds after a refusal is
            // released before the value tree is built; when it refuses, the general parser reads
            // the same bytes and supplies the reason.
            Deck fast;
            if (detail::readDeckFast(bytes.constData(), std::size_t(bytes.size()), fast)) {
                deck = std::move(fast);
                return true;
            }
        }
        detail::ValueTree tree;
        // parse sets error itself when it fails, and toDeck runs only on a stream that parsed.
        return detail::parse(bytes.constData(), std::size_t(bytes.size()), tree, error, detail::deckDepth)
            && detail::toDeck(tree, deck, error);
    });
}

StreamedDeck readUsualDeck(QIODevice& in, Deck& deck, QString& error)
{
    bool usual = false;
    const bool ok = guarded(error, [&] {
        // A stream larger than a QByteArray holds is left to the whole
        // reading, which refuses it.
        const qint64 size = std::max<qint64>(in.size() - in.pos(), 0);
        // Returning true while usual is still false makes the result Unusual, not Failed.
        if (size > std::numeric_limits<int>::max())
            return true;
        Deck fast;
        usual = detail::readDeckFast(in, std::uint64_t(size), fast, detail::deckBufferBytes);
        if (usual)
            deck = std::move(fast);
        return true;
    });
    // The lambda always returns true, so ok is false only when guarded caught an exception; error
    // then holds guarded's reason.
    if (!ok)
        return StreamedDeck::Failed;
    return usual ? StreamedDeck::Read : StreamedDeck::Unusual;
}

bool readSettings(const QByteArray& bytes, SettingsMap& map, QString& error)
{
    return guarded(error, [&] {
        detail::ValueTree tree;
        return detail::parse(bytes.constData(), std::size_t(bytes.size()), tree, error, detail::settingsDepth)
            && detail::toSettings(tree, map, error);
    });
}

}
