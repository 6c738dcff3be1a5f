/*
 * Exercises the reading and writing of keyed archives, in which objects lie in one flat table and
 * refer to each other by index. Archives come from three sources: tables built by hand for odd and
 * damaged shapes, Python's plistlib as an independent writer, and the project's own archiver. Each
 * is opened with fromData, given class decoders where its classes need them, and then decoded from
 * its root, which follows the references down through the table. Failures come back as empty
 * optionals, so an absent or nil value has to look different: a set optional holding an invalid
 * QVariant.
 */
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/PropertyList.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

using platform::KeyedUnarchiver;

namespace {

// A reference is a map with this single key, which the property-list writers turn into their own
// UID form. The index counts places in the "$objects" table and is not checked, so a test may
// point anywhere.
QVariant uid(qint64 index)
{
    return QVariantMap {{platform::PropertyListUIDKey, index}};
}

// Builds the object table of an archive by hand, for the damaged forms no archiver writes.
struct ArchiveBuilder {
    // Place 0 is taken by "$null", so a reference to 0 means nil and the first object added gets
    // index 1.
    QVariantList objects {QStringLiteral("$null")};
    // The entries where decoding starts; decodeRootObject begins at the one named "root".
    QVariantMap top;

    // Returns the new object's index for use with uid(). Objects are only appended, so indexes
    // handed out earlier stay valid.
    qint64 add(const QVariant& object)
    {
        objects.append(object);
        return objects.size() - 1;
    }
    // The class chain starts with the class itself and goes on to its ancestors, nearest first.
    // For "NSArray" with the default it is NSArray, NSObject.
    qint64 addClass(const QString& name, QStringList superclasses = {QStringLiteral("NSObject")})
    {
        superclasses.prepend(name);
        return add(QVariantMap {{QStringLiteral("$classname"), name}, {QStringLiteral("$classes"), superclasses}});
    }
    // An array whose members are filled in later (so that they may point back).
    qint64 addArray(qint64 arrayClass, const QVariantList& members = {})
    {
        return add(QVariantMap {{QStringLiteral("$class"), uid(arrayClass)}, {QStringLiteral("NS.objects"), members}});
    }
    // Replaces the members of an array already in the table; the index must come from an earlier
    // add. toMap() gives a copy, so the changed map has to be stored back.
    void setMembers(qint64 index, const QVariantList& members)
    {
        QVariantMap object = objects[index].toMap();
        object.insert(QStringLiteral("NS.objects"), members);
        objects[index] = object;
    }
    // Wraps the table and the top entries in the header keys of an archive. References and classes
    // are written as they stand, which lets damaged tables reach the reader.
    QByteArray bytes() const
    {
        return platform::writeBinaryPropertyList(
            QVariantMap {{QStringLiteral("$archiver"), QStringLiteral("NSKeyedArchiver")},
                {QStringLiteral("$version"), qint64(100000)}, {QStringLiteral("$top"), top},
                {QStringLiteral("$objects"), objects}});
    }
};

// What a real archiver writes, through Python's plistlib: a dictionary root with the usual classes, and a
// key of its own at the top level. (plistlib writes UIDs in the binary form only; the XML form of the test
// is the same archive written again by the property-list writer, UIDs as "CF$UID" dictionaries.)
const char* pythonArchive = R"PY(
import plistlib, sys
UID = plistlib.UID
objects = ["$null"]
def add(o):
    objects.append(o); return UID(len(objects) - 1)
dict_class = add({"$classname": "NSMutableDictionary", "$classes": ["NSMutableDictionary", "NSDictionary", "NSObject"]})
array_class = add({"$classname": "NSArray", "$classes": ["NSArray", "NSObject"]})
mstring_class = add({"$classname": "NSMutableString", "$classes": ["NSMutableString", "NSString", "NSObject"]})
data_class = add({"$classname": "NSData", "$classes": ["NSData", "NSObject"]})
date_class = add({"$classname": "NSDate", "$classes": ["NSDate", "NSObject"]})
version = add("PLUM_1.4")
title = add({"$class": mstring_class, "NS.string": "Chapter \u00e9"})
shared = add("shared")
items = add({"$class": array_class, "NS.objects": [title, add(42), add(2.5), add(True), shared, shared, UID(0)]})
blob = add({"$class": data_class, "NS.data": b"\x00\x01\xff"})
date = add({"$class": date_class, "NS.time": 86400.5})
k = [add("FileTypeVersion"), add("Items"), add("Blob"), add("Date")]
root = add({"$class": dict_class, "NS.keys": k, "NS.objects": [version, items, blob, date]})
archive = {"$archiver": "NSKeyedArchiver", "$version": 100000, "$objects": objects,
           "$top": {"root": root, "FileTypeVersion": version, "Count": 7}}
sys.stdout.buffer.write(plistlib.dumps(archive, fmt=plistlib.FMT_BINARY))
)PY";

} // namespace

TEST(KeyedArchive, DecodesWhatAnArchiverWritesInBothForms)
{
    REQUIRE_TOOL("python3");
    const testtools::ToolResult written
        = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(pythonArchive)});
    ASSERT_EQ(written.exitCode, 0) << written.standardError.toStdString();
    const QByteArray xml = platform::writeXMLPropertyList(platform::readPropertyList(written.standardOutput).value());
    // Makes sure the second pass really meets references in their dictionary form; without them it
    // would prove nothing about reading those.
    ASSERT_TRUE(xml.contains("CF$UID"));
    for (const QByteArray& bytes : {written.standardOutput, xml}) {
        // The first eight bytes tell the two forms apart in a failure message; the binary form
        // begins with "bplist00".
        SCOPED_TRACE(bytes.left(8).toStdString());
        std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(bytes);
        ASSERT_TRUE(archive);

        // This top-level entry is a reference into the table, while "Count" below holds its number
        // directly. Both must come out as plain values.
        EXPECT_EQ(archive->decodeTopLevelObjectForKey(QStringLiteral("FileTypeVersion")),
            QVariant(QStringLiteral("PLUM_1.4")));
        EXPECT_EQ(archive->decodeTopLevelObjectForKey(QStringLiteral("Count")), QVariant(qint64(7)));
        // An absent key is no failure: the optional is set and the value inside it is invalid.
        const std::optional<QVariant> missing = archive->decodeTopLevelObjectForKey(QStringLiteral("Missing"));
        ASSERT_TRUE(missing);
        EXPECT_FALSE(missing->isValid());

        platform::Error error;
        const std::optional<QVariant> root = archive->decodeRootObject(&error);
        ASSERT_TRUE(root) << error.localizedFailureReason().toStdString();
        const QVariantMap map = root->toMap();
        EXPECT_EQ(map.value(QStringLiteral("FileTypeVersion")).toString(), QStringLiteral("PLUM_1.4"));
        const QVariantList items = map.value(QStringLiteral("Items")).toList();
        ASSERT_EQ(items.size(), 7);
        EXPECT_EQ(items[0].toString(), QStringLiteral("Chapter \u00e9"));
        EXPECT_TRUE(platform::propertyListsEqual(items[1], qint64(42)));
        EXPECT_TRUE(platform::propertyListsEqual(items[2], 2.5));
        EXPECT_TRUE(platform::propertyListsEqual(items[3], true));
        EXPECT_EQ(items[4].toString(), QStringLiteral("shared"));
        EXPECT_EQ(items[5].toString(), QStringLiteral("shared"));
        // The reference to place 0 reads as an invalid value but keeps its position, which is why
        // the list still has seven members.
        EXPECT_FALSE(items[6].isValid());
        // The length is passed because the data starts with a zero byte, where a plain C string
        // would end.
        EXPECT_EQ(map.value(QStringLiteral("Blob")).toByteArray(), QByteArray("\x00\x01\xff", 3));
        // NS.time counts seconds from the start of 2001 in UTC, so 86400.5 is one day and half a
        // second later: 2 January, 00:00:00.500.
        EXPECT_EQ(
            map.value(QStringLiteral("Date")).toDateTime(), QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 500), Qt::UTC));
    }
}

TEST(KeyedArchive, ClassDecodersFollowTheClassChain)
{
    ArchiveBuilder builder;
    const qint64 itemClass = builder.addClass(
        QStringLiteral("SGBinderDocument"), {QStringLiteral("SGBinderItem"), QStringLiteral("NSObject")});
    // One title object serves both child and parent, so the same reference is decoded from two
    // places.
    const qint64 title = builder.add(QStringLiteral("Scene"));
    const qint64 child
        = builder.add(QVariantMap {{QStringLiteral("$class"), uid(itemClass)}, {QStringLiteral("title"), uid(title)}});
    const qint64 parent
        = builder.add(QVariantMap {{QStringLiteral("$class"), uid(itemClass)}, {QStringLiteral("title"), uid(title)},
            {QStringLiteral("child"), uid(child)}, {QStringLiteral("ID"), qint64(9)}});
    builder.top.insert(QStringLiteral("root"), uid(parent));

    std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(builder.bytes());
    ASSERT_TRUE(archive);
    // Unknown until a decoder is given, for the superclass here.
    platform::Error error;
    // With no decoder for any class in the chain, decoding fails and the reason names the object's
    // own class.
    EXPECT_FALSE(archive->decodeRootObject(&error));
    EXPECT_TRUE(error.localizedFailureReason().contains(QStringLiteral("SGBinderDocument")));

    // A fallback decoder stands in for the classes nobody decodes.
    archive = KeyedUnarchiver::fromData(builder.bytes());
    // The fallback gets the object with its whole class chain, own class first, and its result
    // becomes the decoded value.
    archive->setFallbackDecoder([](KeyedUnarchiver&, const KeyedUnarchiver::Object& object) {
        return std::optional<QVariant>(object.classNames.join(QLatin1Char(',')));
    });
    EXPECT_EQ(archive->decodeRootObject(), QVariant(QStringLiteral("SGBinderDocument,SGBinderItem,NSObject")));

    // A fresh unarchiver, so neither the fallback nor an earlier result plays a part here.
    archive = KeyedUnarchiver::fromData(builder.bytes());
    // The decoder is registered for the second class in the chain; the objects are
    // SGBinderDocument, so it is found only by going on to the superclass.
    archive->setClassDecoder(QStringLiteral("SGBinderItem"),
        [](KeyedUnarchiver& unarchiver, const KeyedUnarchiver::Object& object) -> std::optional<QVariant> {
            const std::optional<QVariant> title = unarchiver.decodeObjectForKey(object, QStringLiteral("title"));
            // For the parent this comes back into the same decoder for the child. The child has no
            // such member and gets a set optional with an invalid value, which ends the descent.
            const std::optional<QVariant> child = unarchiver.decodeObjectForKey(object, QStringLiteral("child"));
            // An empty optional means that decoding a member failed, and it must be passed on.
            // Testing for a valid value instead would refuse the child, which merely lacks a
            // member.
            if (!title || !child)
                return std::nullopt;
            // The ID is stored as a plain number, so it can be taken from the raw fields. Title
            // and child are references and have to go through the unarchiver.
            return QVariantMap {{QStringLiteral("class"), object.classNames.first()}, {QStringLiteral("title"), *title},
                {QStringLiteral("child"), *child}, {QStringLiteral("ID"), object.fields.value(QStringLiteral("ID"))}};
        });
    const std::optional<QVariant> root = archive->decodeRootObject();
    ASSERT_TRUE(root);
    const QVariantMap map = root->toMap();
    EXPECT_EQ(map.value(QStringLiteral("class")).toString(), QStringLiteral("SGBinderDocument"));
    EXPECT_EQ(map.value(QStringLiteral("ID")).toLongLong(), 9);
    EXPECT_EQ(
        map.value(QStringLiteral("child")).toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Scene"));
    EXPECT_FALSE(map.value(QStringLiteral("child")).toMap().value(QStringLiteral("child")).isValid());
}

// Damaged and hostile archives fail with an error instead of crashing or running on.
TEST(KeyedArchive, RefusesDamagedArchives)
{
    // Each case fills an empty builder with one kind of damage, and the name shows up in the
    // failure trace.
    struct Case {
        const char* name;
        std::function<void(ArchiveBuilder&)> make;
    };
    const std::vector<Case> cases {
        {"reference past the table", [](ArchiveBuilder& b) { b.top.insert(QStringLiteral("root"), uid(99)); }},
        {"array containing itself",
            [](ArchiveBuilder& b) {
                // The array must be in the table before it can refer to itself. The class takes
                // place 1 and the array place 2, and then the array gets a reference to 2 as its
                // only member.
                const qint64 array = b.addArray(b.addClass(QStringLiteral("NSArray")));
                b.setMembers(array, {uid(array)});
                b.top.insert(QStringLiteral("root"), uid(array));
            }},
        {"cycle through two objects",
            [](ArchiveBuilder& b) {
                const qint64 arrayClass = b.addClass(QStringLiteral("NSMutableArray"));
                const qint64 first = b.addArray(arrayClass);
                const qint64 second = b.addArray(arrayClass, {uid(first)});
                // Closes the loop: the first array leads to the second, which already leads back
                // to the first. The plain 1 in front means the cycle is not the first member met.
                b.setMembers(first, {QVariant(qint64(1)), uid(second)});
                b.top.insert(QStringLiteral("root"), uid(first));
            }},
        {"nesting too deep",
            [](ArchiveBuilder& b) {
                const qint64 arrayClass = b.addClass(QStringLiteral("NSArray"));
                qint64 inner = b.add(QStringLiteral("leaf"));
                // Every round wraps the previous array in a new one, five levels more than the
                // limit. No object repeats, so only the depth can be the reason for refusal.
                for (int i = 0; i < platform::KeyedArchiveMaximumDepth + 5; ++i)
                    inner = b.addArray(arrayClass, {uid(inner)});
                b.top.insert(QStringLiteral("root"), uid(inner));
            }},
        {"keys and values differ in number",
            [](ArchiveBuilder& b) {
                // One string serves as key and as value: the dictionary lists it twice under its
                // keys but only once under its objects.
                const qint64 key = b.add(QStringLiteral("a"));
                b.top.insert(QStringLiteral("root"),
                    uid(b.add(QVariantMap {{QStringLiteral("$class"), uid(b.addClass(QStringLiteral("NSDictionary")))},
                        {QStringLiteral("NS.keys"), QVariantList {uid(key), uid(key)}},
                        {QStringLiteral("NS.objects"), QVariantList {uid(key)}}})));
            }},
        {"object without class",
            [](ArchiveBuilder& b) {
                b.top.insert(
                    QStringLiteral("root"), uid(b.add(QVariantMap {{QStringLiteral("NS.objects"), QVariantList {}}})));
            }},
        {"class that points at itself",
            [](ArchiveBuilder& b) {
                // An empty map is added first to learn its index, then replaced by one whose class
                // reference is that same index. Looking up the class thus finds an object with no
                // class name.
                const qint64 self = b.add(QVariantMap {});
                b.objects[self] = QVariantMap {{QStringLiteral("$class"), uid(self)}};
                b.top.insert(QStringLiteral("root"), uid(self));
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveBuilder builder;
        c.make(builder);
        std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(builder.bytes());
        // Opening must succeed, since the outer frame of these archives is sound; the damage is
        // met only when the root is decoded.
        ASSERT_TRUE(archive);
        platform::Error error;
        EXPECT_FALSE(archive->decodeRootObject(&error));
        EXPECT_EQ(error.code, platform::KeyedArchiveReadCorruptError);
    }

    // Here opening itself is refused: bytes that are no property list, a dictionary with nothing
    // but an empty "$top", and a list where a dictionary belongs.
    for (const QByteArray& notAnArchive : {QByteArray("garbage"),
             platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("$top"), QVariantMap {}}}),
             platform::writeXMLPropertyList(QVariantList {})}) {
        EXPECT_FALSE(KeyedUnarchiver::fromData(notAnArchive));
    }
}

// Each level refers twice to the level below: decoding every reference anew would take 2^60 steps.
TEST(KeyedArchive, SharedObjectsAreDecodedOnce)
{
    ArchiveBuilder builder;
    const qint64 arrayClass = builder.addClass(QStringLiteral("NSArray"));
    qint64 inner = builder.add(QStringLiteral("leaf"));
    // Sixty levels add only sixty objects, so with "$null", the class and the leaf the table holds
    // 63 entries.
    for (int i = 0; i < 60; ++i)
        inner = builder.addArray(arrayClass, {uid(inner), uid(inner)});
    builder.top.insert(QStringLiteral("root"), uid(inner));
    std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(builder.bytes());
    ASSERT_TRUE(archive);
    const std::optional<QVariant> root = archive->decodeRootObject();
    ASSERT_TRUE(root);
    QVariant level = *root;
    // Goes down by the second reference on every level, the repeated one, to show that it carries
    // the full value too. A list that is too short gives an invalid value, and the check below
    // then fails without a crash.
    for (int i = 0; i < 60; ++i)
        level = level.toList().value(1);
    EXPECT_EQ(level.toString(), QStringLiteral("leaf"));
}

namespace {

// What the writer archives, plistlib reads as a keyed archive (binary form: its UIDs) and the reader reads
// back as the same values, in both forms; objects of a class keep their class chain and members, a styled
// text reads as its characters.
TEST(KeyedArchive, WrittenArchivesReadBackInBothForms)
{
    REQUIRE_TOOL("python3");
    platform::KeyedArchivedObject item;
    item.classNames = {QStringLiteral("Item"), QStringLiteral("Node"), QStringLiteral("NSObject")};
    item.fields = {{QStringLiteral("title"), QStringLiteral("Chapter")}, {QStringLiteral("type"), qint64(20)},
        {QStringLiteral("children"), QVariantList {}}};
    const QDateTime date(QDate(2008, 3, 1), QTime(12, 30, 15), Qt::UTC);
    // Covers the plain value types, a nil, and two equal objects in a list. "Chapter" is both the
    // name here and the title of the items, so the same text is archived from several places.
    const QVariantMap root {{QStringLiteral("Items"), QVariantList {item.toVariant(), item.toVariant()}},
        {QStringLiteral("Tag"), qint64(-1)}, {QStringLiteral("Ratio"), 0.5}, {QStringLiteral("On"), true},
        {QStringLiteral("Data"), QByteArray("\x01\x02")}, {QStringLiteral("When"), date},
        {QStringLiteral("Name"), QStringLiteral("Chapter")}, {QStringLiteral("Nothing"), QVariant()}};
    for (const platform::PropertyListFormat format :
        {platform::PropertyListFormat::Binary, platform::PropertyListFormat::XML}) {
        const QByteArray bytes = platform::KeyedArchiver::archivedDataWithRootObject(root, format);
        ASSERT_FALSE(bytes.isEmpty());
        std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(bytes);
        ASSERT_TRUE(archive);
        // The class "Item" is unknown to the reader, so it needs a decoder. decodeAllMembers keeps
        // class chain and members together in a value that fromVariant below turns back into an
        // object.
        archive->setClassDecoder(
            QStringLiteral("Item"), [](KeyedUnarchiver& unarchiver, const KeyedUnarchiver::Object& object) {
                return unarchiver.decodeAllMembers(object);
            });
        const std::optional<QVariant> decoded = archive->decodeRootObject();
        ASSERT_TRUE(decoded);
        QVariantMap map = decoded->toMap();
        // Checks the second of the two equal items. Taking "Items" out of the map leaves only
        // plain values for the comparison that follows.
        const std::optional<platform::KeyedArchivedObject> read
            = platform::KeyedArchivedObject::fromVariant(map.take(QStringLiteral("Items")).toList().value(1));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->classNames, item.classNames);
        EXPECT_TRUE(platform::propertyListsEqual(read->fields, item.fields));
        QVariantMap expected = root;
        expected.remove(QStringLiteral("Items"));
        // A nil member stands in the dictionary as an invalid value.
        expected.remove(QStringLiteral("Nothing"));
        // The order matters: contains() has to see the entry before take() removes it. An absent
        // key would also give an invalid value, so the second test alone would not tell nil from
        // missing.
        EXPECT_TRUE(map.contains(QStringLiteral("Nothing")) && !map.take(QStringLiteral("Nothing")).isValid());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_TRUE(platform::propertyListsEqual(map.value(it.key()), *it)) << it.key().toStdString();
        // The loop looks only at expected keys; this catches extra ones. Both maps keep their keys
        // sorted, so the lists can be compared directly.
        EXPECT_EQ(map.keys(), expected.keys());
        if (format == platform::PropertyListFormat::XML)
            continue;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("archive"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes, so the Python process started next finds the whole archive.
        file.close();
        // The script walks the references by hand, from the root to the position of "Items" among
        // the keys, the object at that position, its first member, and that member's class and
        // title.
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import plistlib,sys\np=plistlib.load(open(sys.argv[1],'rb'))\no=p['$objects']\n"
                               "r=o[p['$top']['root'].data]\nkeys=[o[k.data] for k in r['NS.keys']]\n"
                               "items=o[r['NS.objects'][keys.index('Items')].data]\n"
                               "first=o[items['NS.objects'][0].data]\n"
                               "print(o[first['$class'].data]['$classes'], o[first['title'].data])"),
                path});
        // Standard error is joined to the output so that a Python traceback appears in the failure
        // message.
        EXPECT_EQ(QString::fromUtf8(result.standardOutput + result.standardError).trimmed(),
            QStringLiteral("['Item', 'Node', 'NSObject'] Chapter"));
    }
}

} // namespace
