#include "exchange/CardMatching.h"

#include "exchange/TextLikeness.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <tuple>

namespace CardMatching {

namespace {

// Question and answer in one text, the question's length first so that no
// two pairs give the same key. (Qt's hash of a pair of texts that differ in
// the same place, as numbered cards do, collides far too often.)
QString key(const QString& question, const QString& answer)
{
    return QString::number(question.size()) + QLatin1Char(':') + question + answer;
}

using KeyOf = std::function<QString(const Card&, std::size_t index, bool isOld)>;

class Matcher {
public:
    Matcher(const Deck& old, const Deck& fresh)
        : m_old(old)
        , m_fresh(fresh)
    {
        m_pairing.oldCard.assign(fresh.size(), Pairing::none);
        m_pairing.rule.assign(fresh.size(), Rule::Same);
        m_pairing.taken.assign(old.size(), false);
    }

    // Equal keys pair first with first, in the order of each deck.
    void pairInOrder(const KeyOf& keyOf, Rule rule)
    {
        struct Waiting {
            std::vector<int> cards;
            std::size_t next = 0;
        };
        QHash<QString, Waiting> waiting;
        waiting.reserve(int(m_old.size()));
        for (std::size_t o = 0; o < m_old.size(); ++o) {
            if (!m_pairing.taken[o])
                waiting[keyOf(m_old[o], o, true)].cards.push_back(int(o));
        }
        for (std::size_t f = 0; f < m_fresh.size(); ++f) {
            if (m_pairing.oldCard[f] != Pairing::none)
                continue;
            const auto found = waiting.find(keyOf(m_fresh[f], f, false));
            if (found == waiting.end() || found->next == found->cards.size())
                continue;
            pair(f, found->cards[found->next++], rule);
        }
    }

    // A text that stands once among the unpaired old cards and once among
    // the unpaired rows pairs them.
    void pairUnique(int field, Rule rule)
    {
        struct Seen {
            int oldCount = 0;
            int oldIndex = Pairing::none;
            int freshCount = 0;
        };
        QHash<QString, Seen> seen;
        for (std::size_t o = 0; o < m_old.size(); ++o) {
            if (m_pairing.taken[o])
                continue;
            if (m_old[o][field].isEmpty())
                continue; // an empty text names no card
            Seen& entry = seen[m_old[o][field]];
            ++entry.oldCount;
            entry.oldIndex = int(o);
        }
        for (std::size_t f = 0; f < m_fresh.size(); ++f) {
            if (m_pairing.oldCard[f] == Pairing::none) {
                const auto found = seen.find(m_fresh[f][field]);
                if (found != seen.end())
                    ++found->freshCount;
            }
        }
        for (std::size_t f = 0; f < m_fresh.size(); ++f) {
            if (m_pairing.oldCard[f] != Pairing::none)
                continue;
            const auto found = seen.constFind(m_fresh[f][field]);
            if (found != seen.constEnd() && found->oldCount == 1 && found->freshCount == 1)
                pair(f, found->oldIndex, rule);
        }
    }

    void pairNormalised()
    {
        normaliseAll();
        pairInOrder(
            [this](const Card&, std::size_t index, bool isOld) {
                const std::vector<Texts>& texts = isOld ? m_oldTexts : m_freshTexts;
                return key(texts[index].question, texts[index].answer);
            },
            Rule::Normalised);
    }

    // Each unpaired row against the unpaired old cards that share one of
    // its rarest words, as a card edited a little keeps most of its words;
    // the cheap length and letter tests first, then the distances. Then the
    // closest pairs, ties in document order. A row whose every word is
    // common to hundreds of cards looks no further than those it shares
    // its rarer words with, which keeps the pass near linear in the rows.
    void pairSmallEdits()
    {
        struct Candidate {
            int cost;
            int fresh;
            int old;
        };
        QHash<QString, std::vector<int>> oldWithWord;
        for (std::size_t o = 0; o < m_old.size(); ++o) {
            if (!m_pairing.taken[o]) {
                for (const QString& word : wordsOf(m_oldTexts[o]))
                    oldWithWord[word].push_back(int(o));
            }
        }
        std::vector<std::size_t> lastSeenBy(m_old.size(), std::size_t(-1));
        std::vector<Candidate> candidates;
        for (std::size_t f = 0; f < m_fresh.size(); ++f) {
            if (m_pairing.oldCard[f] != Pairing::none)
                continue;
            const Texts& row = m_freshTexts[f];
            std::vector<const std::vector<int>*> lists;
            for (const QString& word : wordsOf(row)) {
                const auto found = oldWithWord.constFind(word);
                if (found != oldWithWord.constEnd())
                    lists.push_back(&found.value());
            }
            std::stable_sort(lists.begin(), lists.end(),
                [](const std::vector<int>* a, const std::vector<int>* b) { return a->size() < b->size(); });
            std::size_t looked = 0;
            for (const std::vector<int>* list : lists) {
                if (looked + list->size() > candidatesPerRow)
                    break;
                looked += list->size();
                for (const int o : *list) {
                    if (lastSeenBy[std::size_t(o)] == f)
                        continue;
                    lastSeenBy[std::size_t(o)] = f;
                    if (const int cost = editCost(row, m_oldTexts[std::size_t(o)]); cost >= 0)
                        candidates.push_back({cost, int(f), o});
                }
            }
        }
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return std::tie(a.cost, a.fresh, a.old) < std::tie(b.cost, b.fresh, b.old);
        });
        for (const Candidate& candidate : candidates) {
            if (m_pairing.oldCard[std::size_t(candidate.fresh)] == Pairing::none
                && !m_pairing.taken[std::size_t(candidate.old)])
                pair(std::size_t(candidate.fresh), candidate.old, Rule::SmallEdit);
        }
    }

    Pairing take() { return std::move(m_pairing); }

private:
    struct Texts {
        QString question;
        QString answer;
        TextLikeness::Prepared preparedQuestion;
        TextLikeness::Prepared preparedAnswer;
    };

    static constexpr std::size_t candidatesPerRow = 256;

    // The distinct words of both texts.
    static QStringList wordsOf(const Texts& texts)
    {
        QStringList words = texts.question.split(QLatin1Char(' '), Qt::SkipEmptyParts)
            + texts.answer.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        words.removeDuplicates();
        return words;
    }

    // The edits that make the row of the old card, question and answer
    // together, when each is within what its length allows; -1 otherwise.
    static int editCost(const Texts& row, const Texts& card)
    {
        const int questionLimit
            = TextLikeness::allowedEdit(row.preparedQuestion.letters.size(), card.preparedQuestion.letters.size());
        const int question = TextLikeness::distanceWithin(row.preparedQuestion, card.preparedQuestion, questionLimit);
        if (question > questionLimit)
            return -1;
        const int answerLimit
            = TextLikeness::allowedEdit(row.preparedAnswer.letters.size(), card.preparedAnswer.letters.size());
        const int answer = TextLikeness::distanceWithin(row.preparedAnswer, card.preparedAnswer, answerLimit);
        return answer > answerLimit ? -1 : question + answer;
    }

    void pair(std::size_t fresh, int old, Rule rule)
    {
        m_pairing.oldCard[fresh] = old;
        m_pairing.rule[fresh] = rule;
        m_pairing.taken[std::size_t(old)] = true;
    }

    // The normalised texts of what is still unpaired, made once for the
    // last two passes.
    void normaliseAll()
    {
        const auto normalise = [](const Deck& deck, const auto& isPaired) {
            std::vector<Texts> texts(deck.size());
            for (std::size_t i = 0; i < deck.size(); ++i) {
                if (isPaired(i))
                    continue;
                Texts& entry = texts[i];
                entry.question = TextLikeness::normalised(deck[i][CardField::Question]);
                entry.answer = TextLikeness::normalised(deck[i][CardField::Answer]);
                entry.preparedQuestion = TextLikeness::prepare(entry.question);
                entry.preparedAnswer = TextLikeness::prepare(entry.answer);
            }
            return texts;
        };
        m_oldTexts = normalise(m_old, [this](std::size_t o) { return bool(m_pairing.taken[o]); });
        m_freshTexts = normalise(m_fresh, [this](std::size_t f) { return m_pairing.oldCard[f] != Pairing::none; });
    }

    const Deck& m_old;
    const Deck& m_fresh;
    Pairing m_pairing;
    std::vector<Texts> m_oldTexts;
    std::vector<Texts> m_freshTexts;
};

}

Pairing match(const Deck& old, const Deck& fresh, Mode mode)
{
    Matcher matcher(old, fresh);
    matcher.pairInOrder(
        [](const Card& card, std::size_t, bool) { return key(card[CardField::Question], card[CardField::Answer]); },
        Rule::Same);
    if (mode == Mode::Edited) {
        matcher.pairUnique(CardField::Question, Rule::SameQuestion);
        matcher.pairUnique(CardField::Answer, Rule::SameAnswer);
        matcher.pairNormalised();
        matcher.pairSmallEdits();
    }
    return matcher.take();
}

void keepCounts(const Deck& old, Deck& fresh, const Pairing& pairing)
{
    for (std::size_t f = 0; f < fresh.size(); ++f) {
        const int o = pairing.oldCard[f];
        if (o == Pairing::none)
            continue;
        fresh[f][CardField::RightCount] = old[std::size_t(o)][CardField::RightCount];
        fresh[f][CardField::WrongCount] = old[std::size_t(o)][CardField::WrongCount];
    }
}

}
