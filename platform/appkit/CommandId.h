#pragma once

#include <QDebug>
#include <QHashFunctions>
#include <QString>

#include <cstddef>

namespace platform {

// The id of a command: what a menu item, toolbar item, control, key binding or another command sends, and
// what a responder's registry answers. Each id is defined once, in an id header of the layer that answers it:
//     inline const platform::CommandId copy {u"copy"};
// and is used by its constant everywhere else. No constructor takes a string computed at run time, so a
// string where a command goes does not compile: a misspelt or undefined command is a compile error.
class CommandId {
public:
    // No command: an item that sends nothing.
    CommandId() = default;

    // An id from the literal of its name, for the id headers.
    template <std::size_t N>
    explicit CommandId(const char16_t (&name)[N])
        : m_name(QString::fromRawData(reinterpret_cast<const QChar*>(name), qsizetype(N - 1)))
    {
    }

    // The name the id stands for: what a screen reader's description, a log line or a stored layout shows.
    const QString& name() const { return m_name; }
    bool isNull() const { return m_name.isEmpty(); }
    bool isEmpty() const { return m_name.isEmpty(); }
    explicit operator bool() const { return !m_name.isEmpty(); }

    bool operator==(const CommandId& other) const = default;
    auto operator<=>(const CommandId& other) const { return m_name.compare(other.m_name) <=> 0; }

private:
    QString m_name;
};

inline size_t qHash(const CommandId& id, size_t seed = 0) noexcept
{
    return qHash(id.name(), seed);
}

inline QDebug operator<<(QDebug debug, const CommandId& id)
{
    return debug << id.name();
}

} // namespace platform
