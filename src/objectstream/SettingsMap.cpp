/*
 * Lookups and updates scan the entry vector in order, so each costs time linear in the number of
 * keys. find serves contains and text, and set overwrites in place so that an existing key keeps
 * its position.
 */
#include "objectstream/SettingsMap.h"

bool SettingsMap::contains(const QString& key) const
{
    return find(key) != nullptr;
}

const SettingValue* SettingsMap::find(const QString& key) const
{
    for (const Entry& entry : m_entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

QString SettingsMap::text(const QString& key) const
{
    const SettingValue* value = find(key);
    if (value == nullptr)
        return QString();
    if (const QString* text = std::get_if<QString>(value))
        return *text;
    return QString();
}

void SettingsMap::set(const QString& key, const SettingValue& value)
{
    for (Entry& entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}
