#pragma once

// The two contents the save loop alternates between, the same in the loop
// and in the test that kills it.

#include "core/Card.h"
#include "objectstream/SettingsMap.h"

namespace SaveLoopContents {

// A large deck: enough cards that one save takes a while, so kills land in
// the middle of writes.
inline Deck deck(int which)
{
    Deck deck;
    for (int i = 0; i < 40000; ++i) {
        deck.push_back(Card{QStringLiteral("Question %1 of deck %2: what is the word for this?").arg(i).arg(which),
            QStringLiteral("Answer %1 of deck %2, with a second line\nhere").arg(i).arg(which),
            QString::number(i % 7 + which), QString::number(i % 5),
            i % 3 == 0 ? QStringLiteral("/pictures/image%1.jpeg").arg(i) : QString()});
    }
    return deck;
}

inline SettingsMap settings(int which)
{
    SettingsMap map;
    map.set(QStringLiteral("datadir"), QStringLiteral("/home/ann/data"));
    map.set(QStringLiteral("flashcardsdir"), QStringLiteral("/home/ann/decks %1/").arg(which));
    map.set(QStringLiteral("docxfilesdir"), QStringLiteral("/home/ann/documents %1").arg(which));
    map.set(QStringLiteral("saves"), qint64(which));
    return map;
}

}
