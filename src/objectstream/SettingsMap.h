#pragma once

#include <QString>
#include <QVector>

#include <utility>
#include <variant>

namespace objectstream {
struct SettingsMapFiller;
}

// A value of the settings file: text, 64-bit integer or boolean.
using SettingValue = std::variant<QString, qint64, bool>;

// The settings map: keys keep the order in which they were first inserted,
// and every key is written back whole, so keys this program does not know
// survive each save unchanged and in place.
class SettingsMap {
public:
    using Entry = std::pair<QString, SettingValue>;

    bool contains(const QString& key) const;
    // The value under key, or nullptr when the map has no such key.
    const SettingValue* find(const QString& key) const;
    // The text under key; empty when the key is missing or holds no text.
    QString text(const QString& key) const;
    // Replaces the value in place, or appends the key at the end.
    void set(const QString& key, const SettingValue& value);

    const QVector<Entry>& entries() const { return m_entries; }
    int size() const { return m_entries.size(); }
    bool operator==(const SettingsMap& other) const { return m_entries == other.m_entries; }

private:
    friend struct objectstream::SettingsMapFiller; // the reader fills a map of distinct keys at once
    QVector<Entry> m_entries;
};
