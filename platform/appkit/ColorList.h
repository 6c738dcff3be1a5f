#pragma once

#include "platform/PlatformExport.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// An ordered list of colours under keys, like the colour lists of the platform's colour panel. A list may
// be named and made available to the whole application (the colour lists that colour naming searches).
// Main thread only.
class PLM_PLATFORM_EXPORT ColorList {
public:
    explicit ColorList(const QString& name = {});

    const QString& name() const { return m_name; }
    // The keys in their order.
    QStringList allKeys() const;
    // The colour under key; an invalid colour when the list has no such key.
    QColor colorWithKey(const QString& key) const;
    // Replaces the colour of an existing key in place, or appends the key.
    void setColorForKey(const QString& key, const QColor& color);
    // Puts key at index (clamped to the list), removing it from its old place first.
    void insertColor(const QColor& color, const QString& key, qsizetype index);
    void removeColorWithKey(const QString& key);

    // The lists known by name, in the order they were made available.
    static QList<std::shared_ptr<ColorList>> availableColorLists();
    // The available list of that name, or nullptr.
    static std::shared_ptr<ColorList> colorListNamed(const QString& name);
    // Makes the list available under its name, replacing an available list of the same name.
    static void makeAvailable(const std::shared_ptr<ColorList>& list);
    static void removeAvailableColorListNamed(const QString& name);

private:
    qsizetype indexOfKey(const QString& key) const;

    QString m_name;
    QList<std::pair<QString, QColor>> m_entries;
};

} // namespace platform
