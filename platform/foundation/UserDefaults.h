#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace platform {

// The application's preferences: a registration domain (defaults registered at start-up, never saved) under
// a persistent domain kept as an XML property list. A stored value always wins over a registered one.
//
// Values are property lists (see PropertyList.h) and keep their types: an integer stays an integer, a real
// a real. Colours are stored as the text "r g b a" (sRGB components from 0 to 1, see encodeColor).
//
// Saving: every change marks the domain changed and schedules one save on the next pass of the event loop
// (without an application object it saves at once); synchronize() saves now, and so do quitting the
// application and destroying the last object of a file. Objects made on the same file share one domain:
// values, registrations and observers.
//
// A file that cannot be read as a dictionary is moved aside to "<name>.damaged" (numbered when that
// exists), logged, and the domain starts empty. Main thread only.
class PLM_PLATFORM_EXPORT UserDefaults {
public:
    using Observer = std::function<void(const QString& key)>;
    using ObserverToken = quint64;

    // The application's defaults, in AppConfigLocation/StandardFileName. Set the application's name first.
    static UserDefaults& standard();
    static QString standardFilePath();
    static const QString StandardFileName;

    // Another named domain ("suite"): AppConfigLocation/<suite>.plist. Null when the name is not a plain
    // file name (empty, leading dot, slashes, control characters).
    static std::unique_ptr<UserDefaults> forSuite(const QString& suiteName);

    explicit UserDefaults(const QString& filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    QString filePath() const;

    // Adds to the registration domain; values that are not property lists are left out and logged. Observers
    // hear of keys whose effective value changes.
    void registerDefaults(const QVariantMap& defaults);

    QVariantMap registrationDomain() const;
    QVariantMap persistentDomain() const;
    // Registered values overlaid with stored ones.
    QVariantMap dictionaryRepresentation() const;

    // Absent is not false: hasKey and objectForKey().isValid() tell absence from a stored NO or 0.
    bool hasKey(const QString& key) const;
    QVariant objectForKey(const QString& key) const;

    // Conversions as the platform makes them. Booleans: numbers are true when not 0, strings when "YES" or
    // "true" (any case) or when they start with a non-zero integer. Integers: reals are truncated, strings
    // read up to their first non-digit ("42" and "42px" give 42), booleans give 0 or 1; clamped to 64 bits.
    // Reals likewise. Strings: numbers as text ("1" and "0" for booleans). Everything absent or of an
    // unrelated type gives false, 0, an empty container or a null string.
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    QVariantList arrayForKey(const QString& key) const;
    QStringList stringArrayForKey(const QString& key) const; // empty unless every element is a string
    QVariantMap dictionaryForKey(const QString& key) const;
    QByteArray dataForKey(const QString& key) const;
    QColor colorForKey(const QString& key) const; // invalid when absent or not a colour

    // Stores a property list (a QColor is encoded; an invalid QVariant removes the key). Refuses, logs and
    // answers false for values that are not property lists or hold text an XML file cannot.
    bool setObject(const QString& key, const QVariant& value);
    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setString(const QString& key, const QString& value);
    void setColor(const QString& key, const QColor& color); // an invalid colour removes the key
    void removeObject(const QString& key);

    // Saves pending changes now.
    bool synchronize(Error* error = nullptr);

    // The observer is called after the effective value of the key changed (never for a set to an equal
    // value). Tokens are never 0.
    ObserverToken addObserver(const QString& key, const void* owner, Observer observer);
    void removeObserver(ObserverToken token);
    void removeObserver(const void* owner, const QString& key);
    void removeObservers(const void* owner);

    // The colour encoding: "r g b a" with components of sRGB from 0 to 1, up to six significant digits.
    // decodeColor also takes three components (opaque) and a system colour's role ("system:textBackground",
    // see SystemColors.h), read from the palette at each call; anything else gives an invalid colour.
    static QString encodeColor(const QColor& color);
    static QColor decodeColor(const QVariant& value);

private:
    struct Domain;

    void notifyIfChanged(const QString& key, const QVariant& before);
    void notify(const QStringList& keys);

    std::shared_ptr<Domain> d;
};

} // namespace platform
