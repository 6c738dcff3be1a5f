#include "KeyedArchive.h"

#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace platform {

namespace keyedarchive {

Error corruptArchiveError(const QString& reason)
{
    return Error(CocoaErrorDomain, KeyedArchiveReadCorruptError,
        {{LocalizedDescriptionKey, localized("The data couldn’t be read because it isn’t in the correct format.")},
            {LocalizedFailureReasonErrorKey, reason}});
}

// A reference is a dictionary holding only "CF$UID" with a non-negative integer.
std::optional<qint64> referenceIndex(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    if (map.size() != 1)
        return std::nullopt;
    const auto it = map.constFind(PropertyListUIDKey);
    if (it == map.cend() || it->metaType().id() != QMetaType::LongLong)
        return std::nullopt;
    return it->toLongLong();
}

QDateTime dateFromReferenceSeconds(double seconds)
{
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return reference.addMSecs(qint64(std::llround(seconds * 1000.0)));
}

} // namespace keyedarchive

std::optional<KeyedUnarchiver> KeyedUnarchiver::fromData(const QByteArray& bytes, Error* error)
{
    Error readError;
    const std::optional<QVariant> plist = readPropertyList(bytes, &readError);
    if (!plist) {
        setError(error, readError);
        return std::nullopt;
    }
    const QVariantMap archive = plist->toMap();
    if (plist->metaType().id() != QMetaType::QVariantMap
        || archive.value(QStringLiteral("$top")).metaType().id() != QMetaType::QVariantMap
        || archive.value(QStringLiteral("$objects")).metaType().id() != QMetaType::QVariantList) {
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("The property list is not a keyed archive.")));
        return std::nullopt;
    }
    KeyedUnarchiver unarchiver;
    unarchiver.m_top = archive.value(QStringLiteral("$top")).toMap();
    unarchiver.m_objects = archive.value(QStringLiteral("$objects")).toList();
    return unarchiver;
}

std::optional<KeyedUnarchiver> KeyedUnarchiver::fromFile(const QString& path, Error* error)
{
    const std::optional<QByteArray> bytes = readFileContents(path, error);
    if (!bytes)
        return std::nullopt;
    return fromData(*bytes, error);
}

void KeyedUnarchiver::setClassDecoder(const QString& className, ClassDecoder decoder)
{
    m_decoders.insert(className, std::move(decoder));
}

std::optional<QVariant> KeyedUnarchiver::decodeTopLevelObjectForKey(const QString& key, Error* error)
{
    return decodeValue(m_top.value(key), 0, error);
}

std::optional<QVariant> KeyedUnarchiver::decodeRootObject(Error* error)
{
    return decodeTopLevelObjectForKey(QStringLiteral("root"), error);
}

std::optional<KeyedArchivedObject> KeyedArchivedObject::fromVariant(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<KeyedArchivedObject>())
        return std::nullopt;
    return value.value<KeyedArchivedObject>();
}

QVariant KeyedArchivedObject::toVariant() const
{
    return QVariant::fromValue(*this);
}

std::optional<QVariant> KeyedUnarchiver::decodeAllMembers(const Object& object, Error* error)
{
    KeyedArchivedObject decoded;
    decoded.classNames = object.classNames;
    if (!countMembers(object.fields.size(), error))
        return std::nullopt;
    for (auto it = object.fields.cbegin(); it != object.fields.cend(); ++it) {
        std::optional<QVariant> value = decodeObjectForKey(object, it.key(), error);
        if (!value)
            return std::nullopt;
        if (value->isValid())
            decoded.fields.insert(it.key(), *value);
    }
    return decoded.toVariant();
}

std::optional<QVariant> KeyedUnarchiver::decodeObjectForKey(const Object& object, const QString& key, Error* error)
{
    return decodeValue(object.fields.value(key), m_decoderDepth + 1, error);
}

bool KeyedUnarchiver::countMembers(qint64 count, Error* error)
{
    m_membersVisited += count;
    if (m_membersVisited <= KeyedArchiveMaximumMembers)
        return true;
    setError(error, keyedarchive::corruptArchiveError(QStringLiteral("The archive has too many members.")));
    return false;
}

// A stored value: a reference is resolved; a number, string or data stored in place stands for itself.
std::optional<QVariant> KeyedUnarchiver::decodeValue(const QVariant& value, int depth, Error* error)
{
    if (const std::optional<qint64> index = keyedarchive::referenceIndex(value))
        return decodeObjectAt(*index, depth, error);
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("A container is stored in place.")));
        return std::nullopt;
    default:
        return value;
    }
}

std::optional<QVariant> KeyedUnarchiver::decodeObjectAt(qint64 index, int depth, Error* error)
{
    if (index < 0 || index >= m_objects.size()) {
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("A reference points outside the archive.")));
        return std::nullopt;
    }
    if (index == 0)
        return QVariant();
    if (const auto it = m_decoded.constFind(index); it != m_decoded.cend())
        return *it;
    if (depth > KeyedArchiveMaximumDepth) {
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("The archive nests too deeply.")));
        return std::nullopt;
    }
    if (m_inProgress.contains(index)) {
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("An object of the archive contains itself.")));
        return std::nullopt;
    }
    const QVariant stored = m_objects.at(index);
    std::optional<QVariant> decoded;
    switch (stored.metaType().id()) {
    case QMetaType::QVariantMap:
        m_inProgress.insert(index);
        decoded = decodeClassedObject(stored.toMap(), depth, error);
        m_inProgress.remove(index);
        break;
    case QMetaType::QVariantList:
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("An array stands in the object table.")));
        return std::nullopt;
    default:
        decoded = stored;
        break;
    }
    if (decoded)
        m_decoded.insert(index, *decoded);
    return decoded;
}

std::optional<QStringList> KeyedUnarchiver::classNamesOf(const QVariantMap& object, Error* error) const
{
    const std::optional<qint64> classIndex = keyedarchive::referenceIndex(object.value(QStringLiteral("$class")));
    if (!classIndex || *classIndex <= 0 || *classIndex >= m_objects.size()) {
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("An object has no class.")));
        return std::nullopt;
    }
    const QVariantMap description = m_objects.at(*classIndex).toMap();
    const QString className = description.value(QStringLiteral("$classname")).toString();
    if (className.isEmpty()) {
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("A class has no name.")));
        return std::nullopt;
    }
    QStringList names {className};
    for (const QVariant& name : description.value(QStringLiteral("$classes")).toList()) {
        if (name.metaType().id() == QMetaType::QString && !names.contains(name.toString()))
            names.append(name.toString());
    }
    return names;
}

std::optional<QVariant> KeyedUnarchiver::decodeClassedObject(const QVariantMap& stored, int depth, Error* error)
{
    const std::optional<QStringList> classNames = classNamesOf(stored, error);
    if (!classNames)
        return std::nullopt;

    const auto decodeWith = [&](const ClassDecoder& decoder) {
        Object object {*classNames, stored};
        object.fields.remove(QStringLiteral("$class"));
        const int outerDepth = m_decoderDepth;
        m_decoderDepth = depth;
        std::optional<QVariant> value = decoder(*this, object);
        m_decoderDepth = outerDepth;
        if (!value && error && error->domain.isEmpty())
            *error = keyedarchive::corruptArchiveError(
                QStringLiteral("An object of the class %1 could not be decoded.").arg(classNames->first()));
        return value;
    };
    for (const QString& name : *classNames) {
        const auto decoder = m_decoders.constFind(name);
        if (decoder != m_decoders.cend())
            return decodeWith(*decoder);
    }

    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (classNames->contains(QLatin1String(name)))
                return true;
        }
        return false;
    };
    const auto members = [&](const char* key) -> std::optional<QVariantList> {
        const QVariant value = stored.value(QLatin1String(key));
        if (value.metaType().id() != QMetaType::QVariantList) {
            setError(error, keyedarchive::corruptArchiveError(QStringLiteral("A collection has no members list.")));
            return std::nullopt;
        }
        const QVariantList list = value.toList();
        if (!countMembers(list.size(), error))
            return std::nullopt;
        return list;
    };

    if (is({"NSDictionary", "NSMutableDictionary"})) {
        const std::optional<QVariantList> keys = members("NS.keys");
        if (!keys)
            return std::nullopt;
        const std::optional<QVariantList> values = members("NS.objects");
        if (!values)
            return std::nullopt;
        if (keys->size() != values->size()) {
            setError(error,
                keyedarchive::corruptArchiveError(QStringLiteral("A dictionary's keys and values differ in number.")));
            return std::nullopt;
        }
        QVariantMap map;
        for (qsizetype i = 0; i < keys->size(); ++i) {
            const std::optional<QVariant> key = decodeValue(keys->at(i), depth + 1, error);
            if (!key)
                return std::nullopt;
            if (key->metaType().id() != QMetaType::QString) {
                setError(error, keyedarchive::corruptArchiveError(QStringLiteral("A dictionary key is not a string.")));
                return std::nullopt;
            }
            const std::optional<QVariant> value = decodeValue(values->at(i), depth + 1, error);
            if (!value)
                return std::nullopt;
            map.insert(key->toString(), *value);
        }
        return QVariant(map);
    }
    if (is({"NSArray", "NSMutableArray", "NSSet", "NSMutableSet", "NSOrderedSet", "NSMutableOrderedSet"})) {
        const std::optional<QVariantList> values = members("NS.objects");
        if (!values)
            return std::nullopt;
        QVariantList list;
        list.reserve(values->size());
        for (const QVariant& member : *values) {
            const std::optional<QVariant> value = decodeValue(member, depth + 1, error);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        return QVariant(list);
    }
    if (is({"NSString", "NSMutableString"})) {
        const QVariant text = stored.value(QStringLiteral("NS.string"));
        if (text.metaType().id() == QMetaType::QString)
            return text;
        if (text.metaType().id() == QMetaType::QByteArray)
            return QVariant(QString::fromUtf8(text.toByteArray()));
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("A string object has no text.")));
        return std::nullopt;
    }
    // Styled text keeps its characters; the attributes are not read.
    if (is({"NSAttributedString", "NSMutableAttributedString", "NSTextStorage"})) {
        const std::optional<QVariant> text = decodeValue(stored.value(QStringLiteral("NSString")), depth + 1, error);
        if (!text)
            return std::nullopt;
        if (text->metaType().id() == QMetaType::QString)
            return text;
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("A styled text has no characters.")));
        return std::nullopt;
    }
    if (is({"NSData", "NSMutableData"})) {
        const QVariant data = stored.value(QStringLiteral("NS.data"));
        if (data.metaType().id() == QMetaType::QByteArray)
            return data;
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("A data object has no bytes.")));
        return std::nullopt;
    }
    if (is({"NSDate"})) {
        const QVariant time = stored.value(QStringLiteral("NS.time"));
        const int type = time.metaType().id();
        if ((type == QMetaType::Double || type == QMetaType::LongLong) && std::isfinite(time.toDouble())
            && std::fabs(time.toDouble()) < 1e13)
            return QVariant(keyedarchive::dateFromReferenceSeconds(time.toDouble()));
        setError(error, keyedarchive::corruptArchiveError(QStringLiteral("A date object has no time.")));
        return std::nullopt;
    }
    if (m_fallbackDecoder)
        return decodeWith(m_fallbackDecoder);
    setError(error,
        keyedarchive::corruptArchiveError(
            QStringLiteral("Objects of the class %1 cannot be decoded.").arg(classNames->first())));
    return std::nullopt;
}

namespace keyedarchive {

class Writer {
public:
    Writer() { m_objects.append(QStringLiteral("$null")); }

    std::optional<QVariant> reference(const QVariant& value, int depth, Error* error)
    {
        const std::optional<qint64> index = encode(value, depth, error);
        if (!index)
            return std::nullopt;
        return QVariant(QVariantMap {{PropertyListUIDKey, *index}});
    }

    QVariantList objects() const { return m_objects; }

private:
    std::optional<qint64> append(const QVariant& object)
    {
        m_objects.append(object);
        return m_objects.size() - 1;
    }

    QVariant classReference(const QStringList& classNames)
    {
        const QString key = classNames.join(QLatin1Char('/'));
        auto it = m_classes.constFind(key);
        if (it == m_classes.cend()) {
            QVariantList chain;
            for (const QString& name : classNames)
                chain.append(name);
            if (!classNames.contains(QLatin1String("NSObject")))
                chain.append(QStringLiteral("NSObject"));
            m_objects.append(
                QVariantMap {{QStringLiteral("$classname"), classNames.first()}, {QStringLiteral("$classes"), chain}});
            it = m_classes.insert(key, m_objects.size() - 1);
        }
        return QVariantMap {{PropertyListUIDKey, *it}};
    }

    std::optional<qint64> encode(const QVariant& value, int depth, Error* error)
    {
        if (depth > KeyedArchiveMaximumDepth) {
            setError(error, corruptArchiveError(QStringLiteral("The value nests too deeply to be archived.")));
            return std::nullopt;
        }
        if (!value.isValid())
            return 0;
        if (const std::optional<KeyedArchivedObject> object = KeyedArchivedObject::fromVariant(value)) {
            if (object->classNames.isEmpty() || object->className().isEmpty()) {
                setError(error, corruptArchiveError(QStringLiteral("An object to archive has no class.")));
                return std::nullopt;
            }
            QVariantMap stored;
            for (auto it = object->fields.cbegin(); it != object->fields.cend(); ++it) {
                if (it.key().startsWith(QLatin1Char('$'))) {
                    setError(error, corruptArchiveError(QStringLiteral("A member name begins with $.")));
                    return std::nullopt;
                }
                const std::optional<QVariant> member = reference(*it, depth + 1, error);
                if (!member)
                    return std::nullopt;
                stored.insert(it.key(), *member);
            }
            stored.insert(QStringLiteral("$class"), classReference(object->classNames));
            return append(stored);
        }
        switch (value.metaType().id()) {
        case QMetaType::QString: {
            const QString text = value.toString();
            if (const auto it = m_strings.constFind(text); it != m_strings.cend())
                return *it;
            const std::optional<qint64> index = append(text);
            m_strings.insert(text, *index);
            return index;
        }
        case QMetaType::QDateTime: {
            const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
            const double seconds = double(reference.msecsTo(value.toDateTime())) / 1000.0;
            return append(QVariantMap {{QStringLiteral("NS.time"), seconds},
                {QStringLiteral("$class"), classReference({QStringLiteral("NSDate")})}});
        }
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash: {
            QVariantList keys;
            QVariantList values;
            const QVariantMap map = value.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                const std::optional<QVariant> key = reference(it.key(), depth + 1, error);
                const std::optional<QVariant> member = key ? reference(*it, depth + 1, error) : std::nullopt;
                if (!member)
                    return std::nullopt;
                keys.append(*key);
                values.append(*member);
            }
            return append(QVariantMap {{QStringLiteral("NS.keys"), keys}, {QStringLiteral("NS.objects"), values},
                {QStringLiteral("$class"),
                    classReference({QStringLiteral("NSMutableDictionary"), QStringLiteral("NSDictionary")})}});
        }
        default:
            break;
        }
        if (value.metaType().id() == QMetaType::QVariantList || value.metaType().id() == QMetaType::QStringList) {
            QVariantList members;
            for (const QVariant& member : value.toList()) {
                const std::optional<QVariant> stored = reference(member, depth + 1, error);
                if (!stored)
                    return std::nullopt;
                members.append(*stored);
            }
            return append(QVariantMap {{QStringLiteral("NS.objects"), members},
                {QStringLiteral("$class"),
                    classReference({QStringLiteral("NSMutableArray"), QStringLiteral("NSArray")})}});
        }
        const std::optional<QVariant> plain = canonicalPropertyList(value, false, error);
        if (!plain || plain->metaType().id() == QMetaType::QVariantMap
            || plain->metaType().id() == QMetaType::QVariantList) {
            setError(error,
                corruptArchiveError(QStringLiteral("A value of the type %1 cannot be archived.")
                                        .arg(QString::fromLatin1(value.metaType().name()))));
            return std::nullopt;
        }
        return append(*plain);
    }

    QVariantList m_objects;
    QHash<QString, qint64> m_strings;
    QHash<QString, qint64> m_classes;
};

} // namespace keyedarchive

QByteArray KeyedArchiver::archivedDataWithTopLevelObjects(
    const QVariantMap& topLevel, PropertyListFormat format, Error* error)
{
    keyedarchive::Writer writer;
    QVariantMap top;
    for (auto it = topLevel.cbegin(); it != topLevel.cend(); ++it) {
        const std::optional<QVariant> reference = writer.reference(*it, 0, error);
        if (!reference)
            return {};
        top.insert(it.key(), *reference);
    }
    const QVariantMap archive {{QStringLiteral("$archiver"), QStringLiteral("NSKeyedArchiver")},
        {QStringLiteral("$version"), qint64(100000)}, {QStringLiteral("$top"), top},
        {QStringLiteral("$objects"), writer.objects()}};
    return format == PropertyListFormat::Binary ? writeBinaryPropertyList(archive, error)
                                                : writeXMLPropertyList(archive, error);
}

QByteArray KeyedArchiver::archivedDataWithRootObject(const QVariant& root, PropertyListFormat format, Error* error)
{
    return archivedDataWithTopLevelObjects({{QStringLiteral("root"), root}}, format, error);
}

} // namespace platform
