/*
 * Keeps typed preferences in memory and mirrors the stored ones to an XML property list. The state
 * lives in a Domain that UserDefaults objects on the same path share through a registry of weak
 * pointers. Reads take the effective value and convert it by the kind it holds. A write is checked
 * and made canonical, changes the map, marks the domain dirty and only then tells observers. Dirty
 * data reaches the disk through a queued save, synchronize, the quit signal or the domain's
 * destructor.
 */
#include "UserDefaults.h"

#include "platform/appkit/SystemColors.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/PropertyListPrivate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <limits>

namespace platform {

using plistdetail::ValueKind;

const QString UserDefaults::StandardFileName = QStringLiteral("UserDefaults.plist");

// State of one file: stored is what gets written, registered stays in memory, and dirty stays true
// until a write succeeds, so a failed save can be tried again.
struct UserDefaults::Domain {
    struct ObserverEntry {
        ObserverToken token;
        QString key;
        // Compared by address and not dereferenced; it is a label for removing entries.
        const void* owner;
        Observer callback;
    };

    QString path;
    QVariantMap registered;
    QVariantMap stored;
    std::vector<ObserverEntry> observers;
    ObserverToken nextToken = 1;
    bool dirty = false;
    bool saveScheduled = false;
    bool saveBlocked = false; // the file exists but could not be read: never overwrite it
    QMetaObject::Connection quitConnection;

    // Last chance to write: the queued save and the quit handler hold weak pointers, so they do
    // nothing once the domain is gone.
    ~Domain()
    {
        // The connection belongs to the application object and would otherwise stay behind after
        // the domain.
        QObject::disconnect(quitConnection);
        if (dirty)
            save(nullptr);
    }

    // Looks in stored first and falls back to registered; a key in neither gives an invalid
    // QVariant, which the typed getters turn into their empty results.
    QVariant effectiveValue(const QString& key) const
    {
        const auto found = stored.constFind(key);
        return found != stored.cend() ? found.value() : registered.value(key);
    }

    // Ends in one of three ways: stored is filled, the damaged file is moved aside and stored
    // stays empty, or saving is blocked so that the file on disk is left as it is.
    void load()
    {
        if (!QFileInfo::exists(path))
            return;
        Error error;
        const auto value = readPropertyListFile(path, &error);
        // Only a corrupt read may go on to the move below. Other errors, such as missing
        // permission, say nothing about the content, so the file stays in place and must not be
        // replaced by an empty domain.
        if (!value && error.code != PropertyListReadCorruptError) {
            saveBlocked = true;
            qWarning().noquote() << "User defaults: cannot read" << path << "-" << error.localizedFailureReason()
                                 << "- changes will not be saved";
            return;
        }
        // Values that could not be written back as XML count as damage too.
        const auto canonical = value ? canonicalPropertyList(*value, true) : std::nullopt;
        if (canonical && plistdetail::kindOf(*canonical) == ValueKind::Dictionary) {
            stored = canonical->toMap();
            return;
        }
        QString aside = path + QStringLiteral(".damaged");
        // Tries ".damaged", then ".damaged-2" up to ".damaged-999". If all are taken, the rename
        // below fails because QFile::rename does not overwrite, and saving is blocked instead.
        for (int number = 2; QFileInfo::exists(aside) && number < 1000; ++number)
            aside = path + QStringLiteral(".damaged-%1").arg(number);
        if (QFile::rename(path, aside)) {
            qWarning().noquote() << "User defaults: the damaged file" << path << "was moved to" << aside;
        } else {
            saveBlocked = true;
            qWarning().noquote() << "User defaults: the damaged file" << path
                                 << "could not be moved aside - changes will not be saved";
        }
    }

    bool save(Error* error)
    {
        // Cleared before anything can fail, so that the next change can schedule a new attempt. It
        // also turns a save still waiting in the event queue into a no-op.
        saveScheduled = false;
        if (saveBlocked) {
            setError(error,
                Error(CocoaErrorDomain, FileWriteUnknownError,
                    {{LocalizedFailureReasonErrorKey,
                         QStringLiteral("The defaults file could not be read, so it is not replaced.")},
                        {FilePathErrorKey, path}}));
            return false;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        Error writeError;
        if (!writePropertyListFile(stored, path, PropertyListFormat::XML, &writeError)) {
            qWarning().noquote() << "User defaults: cannot save" << path << "-" << writeError.localizedFailureReason();
            setError(error, writeError);
            return false;
        }
        // Reached only after a successful write; on the failure paths the changes remain pending.
        dirty = false;
        return true;
    }

    // Call after stored was modified, because without an application object the save happens
    // inside this call. Otherwise the first change queues a save and later ones only set dirty:
    // ten writes in a row cost one file write. self is needed to make the weak pointer for the
    // queued call.
    void changed(const std::shared_ptr<Domain>& self)
    {
        dirty = true;
        if (saveScheduled)
            return;
        QCoreApplication* application = QCoreApplication::instance();
        if (!application) {
            save(nullptr);
            return;
        }
        saveScheduled = true;
        // A strong pointer in the queued call would keep the domain alive after its last
        // UserDefaults and delay the save in the destructor.
        QMetaObject::invokeMethod(
            application,
            [weak = std::weak_ptr<Domain>(self)] {
                // Both flags are checked again because synchronize may have saved between queueing
                // and this call.
                if (auto domain = weak.lock(); domain && domain->saveScheduled && domain->dirty)
                    domain->save(nullptr);
            },
            Qt::QueuedConnection);
    }
};

namespace {

// One domain per file, shared by every UserDefaults made on it.
QHash<QString, std::weak_ptr<void>>& defaultsDomainRegistry()
{
    // The pointers are to void because Domain is private to UserDefaults and cannot be named here.
    // They are weak so that the registry does not keep a domain alive.
    static QHash<QString, std::weak_ptr<void>> registry;
    return registry;
}

// Reads an optionally signed decimal integer after optional white space, up to the first other
// character; clamped to 64 bits.
qint64 defaultsLeadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    quint64 magnitude = 0;
    // The negative range is one larger: the limit is 9223372036854775807 without a minus sign and
    // 9223372036854775808 with one.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const quint64 digit = text[i].unicode() - u'0';
        // Tests before multiplying, so the sum cannot wrap. Once at the limit, further digits keep
        // it there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // Negating in unsigned arithmetic lets the magnitude 9223372036854775808 become the smallest
    // qint64 without signed overflow.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// Converts the longest leading part that looks like a number: "1.5e3px" gives 1500, ".5" gives
// 0.5, and "12e" gives 12 because an exponent without digits is not matched. No match gives 0.
double defaultsLeadingReal(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

qint64 defaultsClampedInteger(double number)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(number))
        return 0;
    // As a double this literal rounds up to 2^63, the first value that no longer fits, so >= is
    // needed to keep it away from the cast.
    if (number >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (number <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(number);
}

} // namespace

UserDefaults& UserDefaults::standard()
{
    // The path is worked out at the first call and fixed from then on, which is why the
    // application's name must be set before it.
    static UserDefaults defaults(standardFilePath());
    return defaults;
}

QString UserDefaults::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/' + StandardFileName;
}

std::unique_ptr<UserDefaults> UserDefaults::forSuite(const QString& suiteName)
{
    // Without separators or a leading dot the name cannot lead out of the configuration folder.
    // The suite "UserDefaults" yields the same path as standard() and so shares its domain.
    const bool plainName = !suiteName.isEmpty() && !suiteName.startsWith(u'.')
        && std::none_of(suiteName.cbegin(), suiteName.cend(),
            [](QChar c) { return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control; });
    if (!plainName)
        return nullptr;
    return std::make_unique<UserDefaults>(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/'
        + suiteName + QStringLiteral(".plist"));
}

UserDefaults::UserDefaults(const QString& filePath)
{
    // The registry key must be one spelling per path: "a/../b.plist" and "b.plist" in the same
    // folder have to find the same domain.
    const QString path = QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
    auto& registry = defaultsDomainRegistry();
    if (auto existing = registry.value(path).lock()) {
        // The cast from void is valid because only Domain pointers are ever inserted.
        d = std::static_pointer_cast<Domain>(existing);
        return;
    }
    d = std::make_shared<Domain>();
    d->path = path;
    d->load();
    // Also replaces an expired entry for this path, if one was left.
    registry.insert(path, d);
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Changes made shortly before quitting may never see another pass of the event loop, so
        // the queued save alone is not enough. The weak pointer keeps the connection from owning
        // the domain.
        d->quitConnection
            = QObject::connect(application, &QCoreApplication::aboutToQuit, [weak = std::weak_ptr<Domain>(d)] {
                  if (auto domain = weak.lock(); domain && domain->dirty)
                      domain->save(nullptr);
              });
    }
}

UserDefaults::~UserDefaults()
{
    // A count of 1 means this is the last owner. The entry goes first; d is released after this
    // body, and that runs the domain's final save.
    if (d.use_count() == 1)
        defaultsDomainRegistry().remove(d->path);
}

QString UserDefaults::filePath() const
{
    return d->path;
}

void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    QStringList changedKeys;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        const QVariant value = it.value().metaType().id() == QMetaType::QColor
            ? QVariant(encodeColor(it.value().value<QColor>()))
            : it.value();
        Error error;
        // The flag is false here, unlike in setObject, because registered values are not written
        // to XML.
        const auto canonical = canonicalPropertyList(value, false, &error);
        if (!canonical) {
            qWarning().noquote() << "User defaults: the default for" << it.key() << "is left out -"
                                 << error.localizedFailureReason();
            continue;
        }
        // Must run before the insert below, while the old registered value is still there. A
        // stored value hides the registered one, so such a key has no effective change.
        if (!d->stored.contains(it.key()) && !propertyListsEqual(d->registered.value(it.key()), *canonical))
            changedKeys.append(it.key());
        d->registered.insert(it.key(), *canonical);
    }
    // Told after the loop, so an observer that reads other keys sees the complete new
    // registration.
    notify(changedKeys);
}

QVariantMap UserDefaults::registrationDomain() const
{
    return d->registered;
}

QVariantMap UserDefaults::persistentDomain() const
{
    return d->stored;
}

QVariantMap UserDefaults::dictionaryRepresentation() const
{
    QVariantMap all = d->registered;
    // Inserted last because a map insert overwrites equal keys, which lets stored values win.
    all.insert(d->stored);
    return all;
}

bool UserDefaults::hasKey(const QString& key) const
{
    return d->stored.contains(key) || d->registered.contains(key);
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    return d->effectiveValue(key);
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    switch (plistdetail::kindOf(value)) {
    case ValueKind::Boolean:
        return value.toBool();
    case ValueKind::Integer:
    case ValueKind::UnsignedInteger:
        return value.toULongLong() != 0;
    case ValueKind::Real:
        return value.toDouble() != 0.0;
    case ValueKind::String: {
        const QString text = value.toString().trimmed();
        if (text.compare(u"YES", Qt::CaseInsensitive) == 0 || text.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        // Only the leading integer counts for text: "7 days" is true, but "0.5" is false although
        // the real number 0.5 is true.
        return defaultsLeadingInteger(text) != 0;
    }
    default:
        return false;
    }
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    switch (plistdetail::kindOf(value)) {
    case ValueKind::Boolean:
        return value.toBool() ? 1 : 0;
    case ValueKind::Integer:
        return value.toLongLong();
    case ValueKind::UnsignedInteger:
        return std::numeric_limits<qint64>::max();
    case ValueKind::Real:
        return defaultsClampedInteger(value.toDouble());
    case ValueKind::String:
        return defaultsLeadingInteger(value.toString());
    default:
        return 0;
    }
}

double UserDefaults::doubleForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    switch (plistdetail::kindOf(value)) {
    case ValueKind::Boolean:
        return value.toBool() ? 1.0 : 0.0;
    case ValueKind::Integer:
    case ValueKind::UnsignedInteger:
    case ValueKind::Real:
        return value.toDouble();
    case ValueKind::String:
        return defaultsLeadingReal(value.toString());
    default:
        return 0.0;
    }
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    switch (plistdetail::kindOf(value)) {
    case ValueKind::String:
        return value.toString();
    case ValueKind::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ValueKind::Integer:
        return QString::number(value.toLongLong());
    case ValueKind::UnsignedInteger:
        return QString::number(value.toULongLong());
    case ValueKind::Real:
        // Gives the fewest digits that read back as the same double, so 0.1 becomes "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return QString();
    }
}

QVariantList UserDefaults::arrayForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    return plistdetail::kindOf(value) == ValueKind::Array ? value.toList() : QVariantList();
}

QStringList UserDefaults::stringArrayForKey(const QString& key) const
{
    QStringList strings;
    for (const QVariant& item : arrayForKey(key)) {
        // One element of another type empties the whole result: "a" followed by the number 1 gives
        // no strings, not just "a".
        if (item.metaType().id() != QMetaType::QString)
            return {};
        strings.append(item.toString());
    }
    return strings;
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    return plistdetail::kindOf(value) == ValueKind::Dictionary ? value.toMap() : QVariantMap();
}

QByteArray UserDefaults::dataForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    return plistdetail::kindOf(value) == ValueKind::Data ? value.toByteArray() : QByteArray();
}

QColor UserDefaults::colorForKey(const QString& key) const
{
    return decodeColor(objectForKey(key));
}

bool UserDefaults::setObject(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        removeObject(key);
        return true;
    }
    // The encoded colour is a string, so this recursion goes one level deep.
    if (value.metaType().id() == QMetaType::QColor)
        return setObject(key, encodeColor(value.value<QColor>()));
    Error error;
    const auto canonical = canonicalPropertyList(value, true, &error);
    if (!canonical) {
        qWarning().noquote() << "User defaults: the value for" << key << "is not stored -"
                             << error.localizedFailureReason();
        return false;
    }
    const auto found = d->stored.constFind(key);
    // Compared with the stored value, not the effective one. Setting a value equal to the
    // registered default is therefore still stored and saved, though observers hear nothing.
    if (found != d->stored.cend() && propertyListsEqual(found.value(), *canonical))
        return true;
    // Must be taken before the insert; notifyIfChanged compares it with the value afterwards.
    const QVariant before = d->effectiveValue(key);
    d->stored.insert(key, *canonical);
    d->changed(d);
    notifyIfChanged(key, before);
    return true;
}

void UserDefaults::setBool(const QString& key, bool value)
{
    setObject(key, value);
}

void UserDefaults::setInteger(const QString& key, qint64 value)
{
    setObject(key, value);
}

void UserDefaults::setDouble(const QString& key, double value)
{
    setObject(key, value);
}

void UserDefaults::setString(const QString& key, const QString& value)
{
    setObject(key, value);
}

void UserDefaults::setColor(const QString& key, const QColor& color)
{
    if (color.isValid())
        setObject(key, encodeColor(color));
    else
        removeObject(key);
}

void UserDefaults::removeObject(const QString& key)
{
    if (!d->stored.contains(key))
        return;
    // Once the stored value is gone the registered one shows through. With 5 stored over a
    // registered 5, the key is removed and saved but observers are not told.
    const QVariant before = d->effectiveValue(key);
    d->stored.remove(key);
    d->changed(d);
    notifyIfChanged(key, before);
}

bool UserDefaults::synchronize(Error* error)
{
    // With nothing pending this answers true without touching the file.
    return !d->dirty || d->save(error);
}

UserDefaults::ObserverToken UserDefaults::addObserver(const QString& key, const void* owner, Observer observer)
{
    // Tokens count up from 1 within a domain, so another file can hand out the same number. Remove
    // an observer through a UserDefaults on the file where it was added.
    const ObserverToken token = d->nextToken++;
    d->observers.push_back({token, key, owner, std::move(observer)});
    return token;
}

void UserDefaults::removeObserver(ObserverToken token)
{
    std::erase_if(d->observers, [&](const Domain::ObserverEntry& entry) { return entry.token == token; });
}

void UserDefaults::removeObserver(const void* owner, const QString& key)
{
    std::erase_if(
        d->observers, [&](const Domain::ObserverEntry& entry) { return entry.owner == owner && entry.key == key; });
}

void UserDefaults::removeObservers(const void* owner)
{
    std::erase_if(d->observers, [&](const Domain::ObserverEntry& entry) { return entry.owner == owner; });
}

void UserDefaults::notifyIfChanged(const QString& key, const QVariant& before)
{
    if (!propertyListsEqual(before, d->effectiveValue(key)))
        notify({key});
}

void UserDefaults::notify(const QStringList& keys)
{
    // Observers may add or remove observers, change values or drop the last UserDefaults on this file
    // while they are told: work on a copy of the list and keep the domain alive.
    const std::shared_ptr<Domain> domain = d;
    for (const QString& key : keys) {
        // Built anew for each key, so an observer added by a callback misses the current key's
        // round but can hear of later keys. The copied callback also survives removal of its own
        // entry while it runs.
        std::vector<std::pair<ObserverToken, Observer>> toTell;
        for (const auto& entry : domain->observers)
            if (entry.key == key)
                toTell.emplace_back(entry.token, entry.callback);
        for (const auto& [token, callback] : toTell) {
            // An earlier callback in this round may have removed this observer, whose owner may
            // then be gone, so the live list is asked before each call.
            const bool stillObserving = std::any_of(domain->observers.cbegin(), domain->observers.cend(),
                [&](const Domain::ObserverEntry& entry) { return entry.token == token; });
            if (stillObserving)
                callback(key);
        }
    }
}

QString UserDefaults::encodeColor(const QColor& color)
{
    // Colours in other models, such as HSV, are converted first. Red with alpha 128 of 255 becomes
    // "1 0 0 0.501961".
    const QColor rgb = color.toRgb();
    const auto component = [](float value) { return QString::number(double(value), 'g', 6); };
    return component(rgb.redF()) + u' ' + component(rgb.greenF()) + u' ' + component(rgb.blueF()) + u' '
        + component(rgb.alphaF());
}

QColor UserDefaults::decodeColor(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QString)
        return QColor();
    // Role references are tried first, since their text would fail the component parsing below.
    if (const QString role = systemColorRoleFromReference(value.toString()); !role.isEmpty())
        return systemColorForRole(role);
    const QStringList parts = value.toString().simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 3 && parts.size() != 4)
        return QColor();
    // The last component is preset to 1, so "1 0 0" decodes as opaque red.
    float components[4] = {0, 0, 0, 1};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const double number = parts[i].toDouble(&ok);
        // Written as a negated range test so that NaN, for which every comparison is false, is
        // refused too.
        if (!ok || !(number >= 0.0 && number <= 1.0))
            return QColor();
        components[i] = float(number);
    }
    return QColor::fromRgbF(components[0], components[1], components[2], components[3]);
}

} // namespace platform
