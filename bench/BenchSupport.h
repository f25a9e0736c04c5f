#pragma once

// What the window benchmarks share: a realistic deck, a scratch working
// directory for the window's settings, and timing.

#include "core/Card.h"
#include "shell/Seam.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// Distinct questions and answers, one in five with a second paragraph and one
// in seven long enough to wrap in its column; counts of a deck in use; a
// picture on every tenth card, stored the Windows way.
inline Deck studyDeck(int cards)
{
    Deck deck;
    deck.reserve(size_t(cards));
    for (int i = 0; i < cards; ++i) {
        QString question = QStringLiteral("¿Cómo se dice \"%1\" en español? (%2)").arg(i % 997).arg(i);
        if (i % 5 == 0)
            question += QStringLiteral("\nPiensa en el verbo.");
        QString answer = QStringLiteral("Respuesta %1").arg(i);
        if (i % 7 == 0)
            answer += QStringLiteral(": una frase bastante larga que no cabe en una sola línea de la columna");
        const QString picture = i % 10 == 0
            ? QStringLiteral("C:\\decks\\Quillory_images\\verbs.flashcards_images\\image%1.jpeg").arg(i / 10 + 1)
            : QString();
        deck.push_back({question, answer, QString::number(i % 13), QString::number(i % 7), picture});
    }
    return deck;
}

// A scratch working directory and home, with every dialog answered by the
// seam: construct before the window.
class Workspace {
public:
    Workspace()
    {
        qputenv("HOME", m_dir.path().toUtf8());
        QDir::setCurrent(m_dir.path());
        Seam::Testing::intercept();
    }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

inline double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(elapsedMs(work));
    return median(times);
}

}
