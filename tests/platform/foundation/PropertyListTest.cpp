/*
 * Exercises the property list readers and writers by three routes: values written and read back in
 * process, files exchanged with Python's plistlib, and documents put together by hand that must be
 * read or refused. One sample map, spelled once in C++ and once in Python source text, feeds the
 * in-process round trip and the Python exchange, so a change to one spelling needs the same change
 * in the other. Results are mostly compared with propertyListsEqual, whose own rules for types and
 * NaN are pinned by a separate test. Tests that touch the disk use fixtures derived from
 * TemporaryFolderTest.
 */
#include "platform/foundation/PropertyList.h"

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QPoint>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>

using platform::PropertyListFormat;
using platform::propertyListsEqual;
using platform::readPropertyList;

namespace {

// With the defaults the time is midnight, so utc(2001, 1, 1) is the instant from which binary
// property lists count their seconds; dates before it are stored as negative numbers.
QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// Gives the same bytes as bytes(range(256)) in the Python sample. The zero byte at the front would
// expose code that stops at a terminator, and the length of 256 is the first that does not fit a
// one-byte count.
QByteArray allBytes()
{
    QByteArray bytes;
    // The counter is an int because an 8-bit type could not reach 256 and the loop would not end.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

// Every type and the awkward values of each. The same sample is spelled out in Python below; the two must
// agree key for key.
QVariantMap plistSample()
{
    // 300 items push the binary format past two borders: the item count needs two bytes, and with
    // over 255 distinct objects in the file the references between them need two bytes as well.
    QVariantList many;
    for (int i = 0; i < 300; ++i)
        many.append(qint64(i));
    // The integers sit on the edges of the binary widths: 255 fits one byte, 256 needs two, 65536
    // four and 2^32 eight. The largest quint64 needs sixteen, since the eight-byte form is signed.
    // 3 and 3.0 are both present so that merging an integer with an equal real would show, and the
    // value at the end of the key list tests a key outside ASCII.
    return {
        {QStringLiteral("string"), QStringLiteral("plain")},
        {QStringLiteral("unicode"), QStringLiteral("Grüße 😀 𝄞 中文")},
        {QStringLiteral("markup"), QStringLiteral("<a & b> ]]>")},
        {QStringLiteral("empty string"), QString()},
        {QStringLiteral("zero"), qint64(0)},
        {QStringLiteral("three"), qint64(3)},
        {QStringLiteral("minus one"), qint64(-1)},
        {QStringLiteral("int64 min"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("int64 max"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("2^32"), qint64(1) << 32},
        {QStringLiteral("255"), qint64(255)},
        {QStringLiteral("256"), qint64(256)},
        {QStringLiteral("65536"), qint64(65536)},
        {QStringLiteral("uint64 max"), std::numeric_limits<quint64>::max()},
        {QStringLiteral("real three"), 3.0},
        {QStringLiteral("tenth"), 0.1},
        {QStringLiteral("small"), -2.5e-5},
        {QStringLiteral("large"), 1e300},
        {QStringLiteral("tiny"), -1e-300},
        {QStringLiteral("infinity"), std::numeric_limits<double>::infinity()},
        {QStringLiteral("minus infinity"), -std::numeric_limits<double>::infinity()},
        {QStringLiteral("true"), true},
        {QStringLiteral("false"), false},
        {QStringLiteral("empty data"), QByteArray()},
        {QStringLiteral("bytes"), allBytes()},
        {QStringLiteral("reference date"), utc(2001, 1, 1)},
        {QStringLiteral("moon"), utc(1969, 7, 20, 20, 17, 40)},
        {QStringLiteral("2038"), utc(2038, 1, 19, 3, 14, 8)},
        {QStringLiteral("empty dict"), QVariantMap()},
        {QStringLiteral("empty array"), QVariantList()},
        {QStringLiteral("nested"),
            QVariantList {
                QVariantMap {{QStringLiteral("a"),
                    QVariantList {qint64(1), 2.5, QStringLiteral("x"),
                        QVariantMap {{QStringLiteral("deep"), QVariantList {QVariantList(), QVariantMap()}}}}}},
                QVariantList {true, QByteArray(1, '\0')}}},
        {QStringLiteral("many"), many},
        {QStringLiteral("ключ 🔑"), QStringLiteral("unicode key")},
    };
}

// A prefix for scripts run with python3 -c: the tests append code that uses sample and same. The
// raw literal hands backslashes to Python untouched, so b"\0" is decoded there. same compares
// types before values because Python holds 3 == 3.0 and True == 1 to be true. sys.exit with a
// string prints it to standard error and exits with code 1, which is what the tests check and
// report.
const char* const PythonSample = R"PY(
import datetime, plistlib, sys
sample = {
    "string": "plain", "unicode": "Grüße 😀 𝄞 中文", "markup": "<a & b> ]]>", "empty string": "",
    "zero": 0, "three": 3, "minus one": -1, "int64 min": -2**63, "int64 max": 2**63 - 1, "2^32": 2**32,
    "255": 255, "256": 256, "65536": 65536, "uint64 max": 2**64 - 1,
    "real three": 3.0, "tenth": 0.1, "small": -2.5e-5, "large": 1e300, "tiny": -1e-300,
    "infinity": float("inf"), "minus infinity": float("-inf"), "true": True, "false": False,
    "empty data": b"", "bytes": bytes(range(256)),
    "reference date": datetime.datetime(2001, 1, 1), "moon": datetime.datetime(1969, 7, 20, 20, 17, 40),
    "2038": datetime.datetime(2038, 1, 19, 3, 14, 8), "empty dict": {}, "empty array": [],
    "nested": [{"a": [1, 2.5, "x", {"deep": [[], {}]}]}, [True, b"\0"]], "many": list(range(300)),
    "ключ 🔑": "unicode key",
}
def same(a, b, path="top"):
    if type(a) is not type(b):
        sys.exit(f"{path}: {type(a).__name__} {a!r} is not {type(b).__name__} {b!r}")
    if isinstance(a, dict):
        if sorted(a) != sorted(b):
            sys.exit(f"{path}: keys {sorted(a)} are not {sorted(b)}")
        for key in a:
            same(a[key], b[key], path + "/" + key)
    elif isinstance(a, list):
        if len(a) != len(b):
            sys.exit(f"{path}: {len(a)} items, expected {len(b)}")
        for i, (x, y) in enumerate(zip(a, b)):
            same(x, y, f"{path}[{i}]")
    elif a != b:
        sys.exit(f"{path}: {a!r} is not {b!r}")
)PY";

// Makes variants of types that have no literal, such as a short holding -5. convert changes a
// variant in place, hence the copy.
QVariant typed(QMetaType::Type type, const QVariant& value)
{
    QVariant copy = value;
    copy.convert(QMetaType(type));
    return copy;
}

// Writes the value, reads the bytes back and hands over what was read. It uses EXPECT and not
// ASSERT because ASSERT needs a function returning void, so it carries on after a failure and
// callers must check has_value before they dereference the result.
std::optional<QVariant> roundTrip(const QVariant& value, PropertyListFormat format)
{
    platform::Error error;
    const QByteArray bytes = format == PropertyListFormat::XML ? platform::writeXMLPropertyList(value, &error)
                                                               : platform::writeBinaryPropertyList(value, &error);
    // The writers report failure through an empty array, so this is the success check as well as
    // the point where the reason is printed.
    EXPECT_FALSE(bytes.isEmpty()) << error.localizedFailureReason().toStdString();
    PropertyListFormat detected;
    auto read = readPropertyList(bytes, &error, &detected);
    EXPECT_TRUE(read.has_value()) << error.localizedFailureReason().toStdString();
    // The reader is given only the bytes, so this shows that it recognised the format by itself.
    EXPECT_EQ(detected, format);
    return read;
}

} // namespace

TEST(PropertyList, EveryTypeRoundTripsThroughBothFormats)
{
    const QVariantMap sample = plistSample();
    for (const auto format : {PropertyListFormat::XML, PropertyListFormat::Binary}) {
        // Adds the format to failure messages, which would otherwise look the same for both passes
        // of the loop.
        SCOPED_TRACE(format == PropertyListFormat::XML ? "XML" : "binary");
        const auto read = roundTrip(sample, format);
        ASSERT_TRUE(read.has_value());
        const QVariantMap map = read->toMap();
        // Compared before the values because the loop below only walks the sample's keys and would
        // miss an extra one. Both maps are sorted by key, so equal key sets give equal lists.
        ASSERT_EQ(map.keys(), sample.keys());
        for (auto it = sample.cbegin(); it != sample.cend(); ++it)
            EXPECT_TRUE(propertyListsEqual(map.value(it.key()), it.value())) << it.key().toStdString();
        // Types as the readers promise them.
        EXPECT_EQ(map.value(QStringLiteral("three")).metaType().id(), QMetaType::LongLong);
        // "three" and "real three" hold the same number, so only the type shows whether a real was
        // folded into an integer on the way.
        EXPECT_EQ(map.value(QStringLiteral("real three")).metaType().id(), QMetaType::Double);
        // Unsigned is the result only above the qint64 range: uint 4000000000 in the list below
        // comes back as a qint64.
        EXPECT_EQ(map.value(QStringLiteral("uint64 max")).metaType().id(), QMetaType::ULongLong);
        // QDateTime compares instants, so an equal date in local time would pass the comparison
        // above; the time spec needs its own check.
        EXPECT_EQ(map.value(QStringLiteral("moon")).toDateTime().timeSpec(), Qt::UTC);

        // Values a top-level dictionary does not show: a bare scalar, NaN, the platform's text in CR form,
        // and writer-side kinds that read back as their canonical types.
        const std::vector<std::pair<QVariant, QVariant>> written = {
            {QStringLiteral("top-level string"), QStringLiteral("top-level string")},
            {std::nan(""), std::nan("")},
            {QStringLiteral("a\r\nb\rc\n"), QStringLiteral("a\r\nb\rc\n")},
            {int(7), qint64(7)},
            {uint(4000000000u), qint64(4000000000)},
            {typed(QMetaType::Short, -5), qint64(-5)},
            {1.5f, 1.5},
            {QVariantHash {{QStringLiteral("k"), int(1)}}, QVariantMap {{QStringLiteral("k"), qint64(1)}}},
            {QStringList {QStringLiteral("a"), QStringLiteral("b")},
                QVariantList {QStringLiteral("a"), QStringLiteral("b")}},
            {QDateTime(QDate(2020, 5, 1), QTime(12, 0), Qt::OffsetFromUTC, 7200), utc(2020, 5, 1, 10)},
        };
        // The first of each pair is written and the second is what must come back. 12:00 at an
        // offset of 7200 seconds returns as 10:00 UTC, and 1.5f, which a float holds exactly,
        // returns as the double 1.5. CR and CRLF must survive although an XML parser turns raw
        // ones into LF.
        for (const auto& [value, expected] : written) {
            const auto back = roundTrip(value, format);
            ASSERT_TRUE(back.has_value());
            EXPECT_TRUE(propertyListsEqual(*back, expected)) << value.toString().toStdString();
            // propertyListsEqual accepts int(1) for qint64(1), so a reader that returned the
            // writer's type instead of the canonical one would be caught only here.
            EXPECT_EQ(back->metaType(), expected.metaType()) << value.toString().toStdString();
        }
    }
}

TEST(PropertyList, BinaryKeepsFractionalSecondsAndSharesStrings)
{
    // This is 2000-12-31 23:59:58.500, stored as -1.5 seconds from the reference date. A double
    // holds -1.5 exactly, so the comparison below can ask for full equality.
    const QDateTime precise = utc(2001, 1, 1).addMSecs(-1500);
    const auto read = roundTrip(QVariantList {precise, precise}, PropertyListFormat::Binary);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->toList().value(0).toDateTime(), precise);

    // A hundred dictionaries with the same keys store each key once.
    QVariantList rows;
    // The values differ from row to row, which keeps the hundred dictionaries distinct and leaves
    // only the key to be shared.
    for (int i = 0; i < 100; ++i)
        rows.append(QVariantMap {{QStringLiteral("a rather long key name"), qint64(i)}});
    const QByteArray bytes = platform::writeBinaryPropertyList(rows);
    // The raw bytes can be searched because the key is ASCII and is stored with one byte per
    // character. Without sharing the count would be 100.
    EXPECT_EQ(bytes.count("a rather long key name"), 1);
}

TEST(PropertyList, XMLLayoutIsThePublicWritersOne)
{
    // "b" is listed first on purpose: the map sorts its keys, so the output starts with "a". Sixty
    // bytes become 80 base64 characters, enough to show where the writer breaks the line, here
    // after 68 characters with 12 left over.
    const QVariantMap value {
        {QStringLiteral("b"), QVariantList {qint64(1), 2.0, QVariantMap(), QVariantList()}},
        {QStringLiteral("a"), QByteArray(60, 'x')},
        {QStringLiteral("c"), QStringLiteral("x < y & z")},
        {QStringLiteral("d"), utc(2001, 2, 3, 4, 5, 6)},
        {QStringLiteral("e"), false},
    };
    // 2.0 is written as 2 inside a real element, so the tag alone carries the type. The outer dict
    // stands at the same indentation as plist, and empty containers collapse to a single tag.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                "<plist version=\"1.0\">\n"
                                "<dict>\n"
                                "\t<key>a</key>\n"
                                "\t<data>\n"
                                "\teHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4\n"
                                "\teHh4eHh4eHh4\n"
                                "\t</data>\n"
                                "\t<key>b</key>\n"
                                "\t<array>\n"
                                "\t\t<integer>1</integer>\n"
                                "\t\t<real>2</real>\n"
                                "\t\t<dict/>\n"
                                "\t\t<array/>\n"
                                "\t</array>\n"
                                "\t<key>c</key>\n"
                                "\t<string>x &lt; y &amp; z</string>\n"
                                "\t<key>d</key>\n"
                                "\t<date>2001-02-03T04:05:06Z</date>\n"
                                "\t<key>e</key>\n"
                                "\t<false/>\n"
                                "</dict>\n"
                                "</plist>\n";
    EXPECT_EQ(platform::writeXMLPropertyList(value), expected);
}

// Adds nothing to the base fixture; the separate name groups the tests that exchange files with
// Python. NeverExpandsEntities uses it too, only for the temporary folder.
class PropertyListPythonTest : public TemporaryFolderTest { };

// Our XML is byte for byte plistlib's for values whose text both spell alike (no reals, no CR).
TEST_F(PropertyListPythonTest, XMLMatchesPlistlibByteForByte)
{
    REQUIRE_TOOL("python3");
    QVariantMap sample = plistSample();
    // erase already returns the following iterator, so the loop advances only when it keeps an
    // entry; doing both would skip one.
    for (auto it = sample.begin(); it != sample.end();) {
        // The type test sees top-level values only. "nested" has a real further down, in its inner
        // list, and therefore goes by name. Python spells 3.0 with its decimals where the C++
        // writer gives 3.
        if (it.value().metaType().id() == QMetaType::Double || it.key() == u"nested")
            it = sample.erase(it);
        else
            ++it;
    }
    const QString ours = writeFile(QStringLiteral("ours.plist"), platform::writeXMLPropertyList(sample));
    // The filter must drop the same entries as the loop above, or the two files differ for that
    // reason alone. plistlib sorts keys by code point and QVariantMap by UTF-16 unit. The orders
    // agree for this sample, but would not for a key starting with an emoji next to one starting
    // at U+E000 or above.
    const QString script = QString::fromUtf8(PythonSample) + QStringLiteral(R"PY(
ours = open(sys.argv[1], "rb").read()
theirs = plistlib.dumps({k: v for k, v in sample.items() if type(v) is not float and k != "nested"})
if ours != theirs:
    sys.exit("differ:\n" + ours.decode() + "\n---\n" + theirs.decode())
)PY");
    // With -c, Python puts the first argument after the script in sys.argv[1].
    const auto result = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, ours});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
}

TEST_F(PropertyListPythonTest, PlistlibReadsWhatWeWriteAndWeReadWhatItWrites)
{
    REQUIRE_TOOL("python3");
    QVariantMap ourSample = plistSample();
    // An XML parser turns raw CRLF and CR into LF, so Python can see this text unchanged only if
    // the XML writer spells the CR as a character reference.
    ourSample.insert(QStringLiteral("line ends"), QStringLiteral("a\r\nb\rc\n"));
    const QString xml = writeFile(QStringLiteral("ours.plist"), platform::writeXMLPropertyList(ourSample));
    const QString binary = writeFile(QStringLiteral("ours.bplist"), platform::writeBinaryPropertyList(ourSample));

    // Python checks our two files against its own spelling of the sample, then writes that sample in both
    // formats (plistlib turns CR into LF on writing, so "line ends" only goes one way), plus a UID.
    const QString script = QString::fromUtf8(PythonSample) + QStringLiteral(R"PY(
ours = dict(sample, **{"line ends": "a\r\nb\rc\n"})
for name in sys.argv[1:3]:
    with open(name, "rb") as f:
        same(plistlib.load(f), ours, name)
folder = sys.argv[3]
with open(folder + "/theirs.plist", "wb") as f:
    plistlib.dump(sample, f)
with open(folder + "/theirs.bplist", "wb") as f:
    plistlib.dump(sample, f, fmt=plistlib.FMT_BINARY)
with open(folder + "/uid.bplist", "wb") as f:
    plistlib.dump({"uid": plistlib.UID(7), "big uid": plistlib.UID(70000)}, f, fmt=plistlib.FMT_BINARY)
)PY");
    const auto result
        = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, xml, binary, folder()});
    // Fatal, because the rest of the test reads files that this script leaves behind.
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    // A fresh sample without "line ends", since the files written by Python do not have that key.
    const QVariantMap sample = plistSample();
    for (const char* name : {"theirs.plist", "theirs.bplist"}) {
        SCOPED_TRACE(name);
        platform::Error error;
        const auto read = platform::readPropertyListFile(pathFor(QString::fromLatin1(name)), &error);
        ASSERT_TRUE(read.has_value()) << error.localizedFailureReason().toStdString();
        const QVariantMap map = read->toMap();
        ASSERT_EQ(map.keys(), sample.keys());
        for (auto it = sample.cbegin(); it != sample.cend(); ++it)
            EXPECT_TRUE(propertyListsEqual(map.value(it.key()), it.value())) << it.key().toStdString();
    }
    // A UID object is read as a dictionary with the single key CF$UID. 7 fits one byte while 70000
    // does not fit two, so a wider UID is covered too.
    const auto uids = platform::readPropertyListFile(pathFor(QStringLiteral("uid.bplist")));
    ASSERT_TRUE(uids.has_value());
    EXPECT_TRUE(propertyListsEqual(*uids,
        QVariantMap {{QStringLiteral("uid"), QVariantMap {{QStringLiteral("CF$UID"), qint64(7)}}},
            {QStringLiteral("big uid"), QVariantMap {{QStringLiteral("CF$UID"), qint64(70000)}}}}));
    // Our binary writer turns the dictionary back into a UID object, which plistlib recognises.
    const QString uidCopy = writeFile(QStringLiteral("uid-copy.bplist"), platform::writeBinaryPropertyList(*uids));
    // plistlib.UID(7) is not equal to a dictionary holding 7, so the assertion fails if the writer
    // stored a plain dictionary. The v after the comma puts the actual value into the error text.
    const auto check = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib, sys\n"
                           "v = plistlib.load(open(sys.argv[1], 'rb'))\n"
                           "assert v == {'uid': plistlib.UID(7), 'big uid': plistlib.UID(70000)}, v\n"),
            uidCopy});
    EXPECT_EQ(check.exitCode, 0) << check.standardError.toStdString();
}

TEST(PropertyList, ReadsTheXMLVariantsOthersWrite)
{
    const auto wrap = [](const char* body) -> QByteArray {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">") + body + "</plist>";
    };
    // Type follows the tag, so 3 in a real element is a double. Blanks around numbers are dropped,
    // 0x1F is read as hexadecimal 31, and an integer above the qint64 range becomes a quint64. A
    // date may stop early, with the missing parts at their lowest: 1999Z is midnight on 1 January
    // 1999. CDATA and the text after it join into one string, base64 may be broken over lines, the
    // last of two equal keys wins, and the plist root may be absent.
    const std::vector<std::pair<QByteArray, QVariant>> cases = {
        {wrap("<real>3</real>"), 3.0},
        {wrap("<real>3.0</real>"), 3.0},
        {wrap("<real> -1.5E+2 </real>"), -150.0},
        {wrap("<real>+infinity</real>"), std::numeric_limits<double>::infinity()},
        {wrap("<real>-inf</real>"), -std::numeric_limits<double>::infinity()},
        {wrap("<integer>0x1F</integer>"), qint64(31)},
        {wrap("<integer>-9223372036854775808</integer>"), std::numeric_limits<qint64>::min()},
        {wrap("<integer>18446744073709551615</integer>"), std::numeric_limits<quint64>::max()},
        {wrap("<integer> 42 </integer>"), qint64(42)},
        {wrap("<date>2001-01-01T12:30Z</date>"), utc(2001, 1, 1, 12, 30)},
        {wrap("<date>1999Z</date>"), utc(1999, 1, 1)},
        {wrap("<string><![CDATA[a<b]]> &amp; &#x1F600;</string>"), QStringLiteral("a<b & 😀")},
        {wrap("<string/>"), QString()},
        {wrap("<data>\n  AAEC\n  /w==\n</data>"), QByteArray("\x00\x01\x02\xff", 4)},
        {wrap("<dict><key>k</key><string>first</string><key>k</key><string>last</string></dict>"),
            QVariantMap {{QStringLiteral("k"), QStringLiteral("last")}}},
        {wrap("<array><true/><false></false></array>"), QVariantList {true, false}},
        {"<dict><key>no plist root</key><integer>1</integer></dict>",
            QVariantMap {{QStringLiteral("no plist root"), qint64(1)}}},
        {"<!-- comment --><?pi x?><plist><string>x</string></plist><!-- trailing -->", QStringLiteral("x")},
    };
    for (const auto& [bytes, expected] : cases) {
        platform::Error error;
        const auto read = readPropertyList(bytes, &error);
        ASSERT_TRUE(read.has_value()) << bytes.toStdString() << ": " << error.localizedFailureReason().toStdString();
        EXPECT_TRUE(propertyListsEqual(*read, expected)) << bytes.toStdString();
    }

    // A UTF-16 document with its byte order mark.
    const QString text
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><string>ü😀</string></plist>");
    QByteArray utf16("\xFE\xFF", 2);
    // The high byte goes first to match the FE FF mark. A QChar is one UTF-16 unit, so ü gives 00
    // FC and the emoji takes two passes, D83D and then DE00.
    for (QChar c : text)
        utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    const auto read = readPropertyList(utf16);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->toString(), QStringLiteral("ü😀"));
}

TEST(PropertyList, RefusesMalformedXML)
{
    // 100000 nested arrays would exhaust the stack of a reader that recursed without a limit, so
    // reaching the assertion counts as much as the refusal.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep.append("<array>");
    // The stream reader would check each attribute against every earlier one: quadratic time.
    QByteArray attributes = "<plist version=\"1.0\"><dict";
    // The names a0, a1 and so on all differ, so the input cannot be refused early for a repeated
    // attribute.
    for (int i = 0; i < 100000; ++i)
        attributes.append(" a" + QByteArray::number(i) + "=\"\"");
    attributes.append("/></plist>");
    // Several cases have the right form and a value that cannot exist: 99999999999999999999 is
    // above 2^64 - 1, -9223372036854775809 is one below the smallest qint64, and February has no
    // 30th. An empty integer is an error although an empty string element is legal, and a key is
    // valid only inside a dict.
    const std::vector<QByteArray> cases = {
        "",
        "not xml at all",
        "<plist></plist>",
        "<plist><string>a</string><string>b</string></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>lonely</key></dict></plist>",
        "<plist><integer>abc</integer></plist>",
        "<plist><integer>--5</integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><integer>-9223372036854775809</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><real>1,5</real></plist>",
        "<plist><date>yesterday</date></plist>",
        "<plist><date>2001-02-30T00:00:00Z</date></plist>",
        "<plist><data>@@@@</data></plist>",
        "<plist><string>a<b/></string></plist>",
        "<plist><widget/></plist>",
        "<plist><key>k</key></plist>",
        "<plist><string>unclosed</plist>",
        "<plist><string>&undeclared;</string></plist>",
        deep,
        attributes,
    };
    for (const QByteArray& bytes : cases) {
        // Declared inside the loop so that a code left by an earlier case cannot satisfy the
        // check.
        platform::Error error;
        // Only the start of the input is printed because the last two run to hundreds of thousands
        // of bytes.
        EXPECT_FALSE(readPropertyList(bytes, &error).has_value()) << bytes.left(80).toStdString();
        EXPECT_EQ(error.code, platform::PropertyListReadCorruptError);
        EXPECT_FALSE(error.localizedFailureReason().isEmpty());
    }

    // Half a surrogate pair, as a UTF-16 document or a UTF-7 one (decoded by ICU where Qt has it) can carry: in
    // a string or a key, it is no XML text, and the writers could not store it again.
    const QString high(QChar(0xD800)), low(QChar(0xDC00));
    // The high half is followed by the letter b and the low half stands alone in its key, so
    // neither meets a partner that would make it a valid character.
    for (const QString& body :
        QStringList {u"<string>a" + high + u"b</string>", u"<dict><key>" + low + u"</key><string>b</string></dict>"}) {
        const QString text
            = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist>") + body + QStringLiteral("</plist>");
        QByteArray utf16("\xFE\xFF", 2);
        for (QChar c : text)
            utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        platform::Error error;
        EXPECT_FALSE(readPropertyList(utf16, &error).has_value()) << body.toStdString();
        EXPECT_EQ(error.code, platform::PropertyListReadCorruptError);
    }
    EXPECT_FALSE(readPropertyList("<?xml version=\"1.0\" encoding=\"UTF-7\"?><plist><string>a+2E0-b</string></plist>"));

    // Every cut of a good document fails cleanly; only the whole one reads.
    const QByteArray whole = platform::writeXMLPropertyList(plistSample());
    // Steps of seven keep the number of parses down, since each one starts again from the
    // beginning. Length 0 covers the empty document.
    for (qsizetype length = 0; length < whole.size(); length += 7)
        EXPECT_FALSE(readPropertyList(whole.left(length)).has_value()) << length;
    // The control for the loop above: the cut documents are refused because they are cut, not
    // because the sample does not read.
    EXPECT_TRUE(readPropertyList(whole).has_value());
}

TEST_F(PropertyListPythonTest, NeverExpandsEntities)
{
    // The file really exists, so an entity that was resolved would put SECRET into the string
    // instead of failing for want of a file.
    const QString secret = writeFile(QStringLiteral("secret.txt"), "SECRET");
    const QByteArray external = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY x SYSTEM \"file://"
        + QFile::encodeName(secret) + "\">]>\n<plist><string>&x;</string></plist>";
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">";
    // a stands for ten letters and each later entity for ten of the one before: b for 100, c for
    // 1000, up to j for 10^10 characters from a document of well under a kilobyte.
    for (char name = 'b'; name <= 'j'; ++name) {
        const QByteArray reference = QByteArray("&") + char(name - 1) + ';';
        laughs += QByteArray("<!ENTITY ") + name + " \"" + reference.repeated(10) + "\">";
    }
    laughs += "]>\n<plist><string>&j;</string></plist>";
    for (const QByteArray& bytes : {external, laughs}) {
        platform::Error error;
        const auto read = readPropertyList(bytes, &error);
        EXPECT_FALSE(read.has_value());
        // The whole document is refused; it is not read with the reference left out or replaced by
        // empty text.
        EXPECT_EQ(error.code, platform::PropertyListReadCorruptError);
    }
    // The public DOCTYPE line itself is fine, and nothing is fetched for it.
    EXPECT_TRUE(readPropertyList(platform::writeXMLPropertyList(QStringLiteral("x"))).has_value());
}

namespace {

// Builds a binary property list from raw object bytes, for the cases no writer makes.
QByteArray bplistFromObjects(const std::vector<QByteArray>& objects, quint64 top = 0, int referenceSize = 1)
{
    // The layout is an 8-byte header, the objects, the offset table and a 32-byte trailer. For the
    // single object 09 the object lies at offset 8, the table 00 08 at offset 9, and the document
    // is 43 bytes long. Nothing is checked here, which is what lets the tests pass bad references
    // and a bad top index.
    QByteArray bytes = "bplist00";
    std::vector<quint64> offsets;
    for (const QByteArray& object : objects) {
        offsets.push_back(quint64(bytes.size()));
        bytes.append(object);
    }
    const quint64 tableOffset = quint64(bytes.size());
    for (quint64 offset : offsets) {
        // Each offset takes two bytes, high byte first, so objects must start below 65536. The
        // chain of 600 arrays needs about 1800 bytes.
        bytes.append(char(offset >> 8)).append(char(offset & 0xFF));
    }
    // Byte 6 is the width of an offset and must match the two bytes written above. Byte 7 is the
    // width of a reference and must match how the caller spelled references in its objects. Three
    // big-endian 64-bit numbers follow at 8, 16 and 24: object count, index of the top object and
    // position of the table.
    QByteArray trailer(32, '\0');
    trailer[6] = 2;
    trailer[7] = char(referenceSize);
    qToBigEndian<quint64>(objects.size(), trailer.data() + 8);
    qToBigEndian<quint64>(top, trailer.data() + 16);
    qToBigEndian<quint64>(tableOffset, trailer.data() + 24);
    return bytes + trailer;
}

// Takes ints because a value like 0xFF in a braced list of char would be a narrowing error. The
// cast keeps the low eight bits, so callers can pass either half of a split number.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

} // namespace

TEST(PropertyList, ReadsEveryBinaryObjectKind)
{
    // Fifteen is the shortest length that no longer fits the marker: a low half of F says that an
    // integer object with the length follows, here 10 0F.
    const QString fifteen = QStringLiteral("fifteen letters");
    // The first object is the top one. The high half of its marker gives the kind, the low half a
    // size. Integers of one, two and four bytes are unsigned, so FF is 255, while eight and
    // sixteen bytes are signed. The date 40AC2000... is the double 3600, one hour after the
    // reference date. 62 counts UTF-16 units, so one emoji has length 2. C2 is a set, read as a
    // list, and D1 lists key references before value references.
    const std::vector<std::pair<std::vector<QByteArray>, QVariant>> cases = {
        {{bytesOf({0x10, 0xFF})}, qint64(255)},
        {{bytesOf({0x11, 0xFF, 0xFE})}, qint64(65534)},
        {{bytesOf({0x12, 0xFF, 0xFF, 0xFF, 0xFF})}, qint64(4294967295)},
        {{bytesOf({0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE})}, qint64(-2)},
        {{bytesOf(
             {0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD})},
            qint64(-3)},
        {{bytesOf({0x22, 0x3F, 0xC0, 0x00, 0x00})}, 1.5},
        {{bytesOf({0x33, 0x40, 0xAC, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00})}, utc(2001, 1, 1, 1)},
        {{bytesOf({0x00})}, QVariant()},
        {{bytesOf({0x09})}, true},
        {{bytesOf({0x52, 'h', 'i'})}, QStringLiteral("hi")},
        {{bytesOf({0x62, 0xD8, 0x3D, 0xDE, 0x00})}, QStringLiteral("😀")},
        {{QByteArray("\x5F\x10\x0F", 3) + fifteen.toLatin1()}, fifteen},
        {{bytesOf({0x43, 1, 2, 3})}, QByteArray("\x01\x02\x03")},
        {{bytesOf({0x81, 0x01, 0x00})}, QVariantMap {{QStringLiteral("CF$UID"), qint64(256)}}},
        {{bytesOf({0xC2, 1, 1}), bytesOf({0x51, 's'})}, QVariantList {QStringLiteral("s"), QStringLiteral("s")}},
        {{bytesOf({0xD1, 1, 2}), bytesOf({0x51, 'k'}), bytesOf({0x08})}, QVariantMap {{QStringLiteral("k"), false}}},
    };
    for (const auto& [objects, expected] : cases) {
        platform::Error error;
        const auto read = readPropertyList(bplistFromObjects(objects), &error);
        ASSERT_TRUE(read.has_value()) << objects.front().toHex().toStdString() << ": "
                                      << error.localizedFailureReason().toStdString();
        EXPECT_TRUE(propertyListsEqual(*read, expected)) << objects.front().toHex().toStdString();
    }
}

TEST(PropertyList, RefusesCorruptBinaryWithoutCrashingOrHanging)
{
    // A chain of 600 arrays, each holding the next: deeper than the limit.
    std::vector<QByteArray> chain;
    // Array i refers to i + 1 in two bytes, high byte first, which is why the documents built from
    // it pass a reference size of 2. The last one, A0, is empty and ends the chain.
    for (int i = 0; i < 600; ++i)
        chain.push_back(i + 1 < 600 ? bytesOf({0xA1, (i + 1) >> 8, (i + 1) & 0xFF}) : bytesOf({0xA0}));
    // The same chain entered from its middle first: objects met again must still count their height.
    std::vector<QByteArray> sharedChain = chain;
    // 01 2C is 300. Reading that half first covers 300 levels; the walk from chain[0] then meets
    // object 300 again after another 300. A depth count that took a known object as having no
    // height would see only half of the 600.
    sharedChain.push_back(bytesOf({0xA2, 0x01, 0x2C, 0x00, 0x00})); // [chain[300], chain[0]]

    // The 128-bit case has 1 in its upper half, which makes 2^64, one more than a quint64 holds.
    // The length 7FFF... overflows a signed sum when added to a position, and eight FF bytes give
    // a length of -1. In the shared chain the top is object 600, the pair appended after the 600
    // arrays.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"too short", "bplist00"},
        {"array holds itself", bplistFromObjects({bytesOf({0xA1, 0x00})})},
        {"two arrays hold each other", bplistFromObjects({bytesOf({0xA1, 0x01}), bytesOf({0xA1, 0x00})})},
        {"reference out of range", bplistFromObjects({bytesOf({0xA1, 0x05})})},
        {"top object out of range", bplistFromObjects({bytesOf({0x09})}, 3)},
        {"key is not a string", bplistFromObjects({bytesOf({0xD1, 1, 1}), bytesOf({0x10, 0x01})})},
        {"128-bit integer out of range",
            bplistFromObjects({bytesOf({0x14, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0})})},
        {"integer of 32 bytes", bplistFromObjects({bytesOf({0x15, 0})})},
        {"real of 2 bytes", bplistFromObjects({bytesOf({0x21, 0, 0})})},
        {"data runs past the end",
            bplistFromObjects({bytesOf({0x4F, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})})},
        {"negative length", bplistFromObjects({bytesOf({0x5F, 0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})})},
        {"unknown marker", bplistFromObjects({bytesOf({0x90})})},
        {"date not finite", bplistFromObjects({bytesOf({0x33, 0x7F, 0xF0, 0, 0, 0, 0, 0, 0})})},
        {"nested too deeply", bplistFromObjects(chain, 0, 2)},
        {"shared chain too deep", bplistFromObjects(sharedChain, 600, 2)},
    };
    for (const auto& [name, bytes] : cases) {
        platform::Error error;
        EXPECT_FALSE(readPropertyList(bytes, &error).has_value()) << name;
        EXPECT_EQ(error.code, platform::PropertyListReadCorruptError) << name;
    }

    // A trailer that claims an absurd object count or offset table.
    QByteArray claims = bplistFromObjects({bytesOf({0x09})});
    // The trailer is the last 32 bytes, so 24 from the end is its object count. Multiplied by the
    // two bytes of an offset, this count no longer fits 64 bits.
    qToBigEndian<quint64>(std::numeric_limits<quint64>::max(), claims.data() + claims.size() - 24);
    EXPECT_FALSE(readPropertyList(claims).has_value());
    // Built anew so that the table position is the only wrong number in the second attempt.
    claims = bplistFromObjects({bytesOf({0x09})});
    // Eight from the end is the position of the table. It lies so close to the top of the range
    // that adding the table and trailer sizes wraps round to a small number.
    qToBigEndian<quint64>(std::numeric_limits<quint64>::max() - 4, claims.data() + claims.size() - 8);
    EXPECT_FALSE(readPropertyList(claims).has_value());

    // Shared objects are read once: 40 levels of arrays that each hold the next one twice would be 2^40
    // values if expanded, but read at once.
    std::vector<QByteArray> fanOut;
    // Objects 0 to 39 point twice at their successor and object 40 is the value true, so 41
    // objects are enough and one-byte references reach them all. Only has_value is checked,
    // because comparing the result would walk the 2^40 values.
    for (int i = 0; i < 40; ++i)
        fanOut.push_back(bytesOf({0xA2, i + 1, i + 1}));
    fanOut.push_back(bytesOf({0x09}));
    EXPECT_TRUE(readPropertyList(bplistFromObjects(fanOut)).has_value());

    // Every cut and every single-byte change of a real file reads or fails, never crashes.
    const QByteArray whole = platform::writeBinaryPropertyList(plistSample());
    // The trailer sits at the very end of the file, so a shorter file presents other bytes in its
    // place. Here each length is tried, not each seventh as for XML.
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(readPropertyList(whole.left(length)).has_value()) << length;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // The masks change the lowest bit, the lowest bit of the kind in a marker, the top bit,
        // and all bits. With 0x10 a data marker 43 becomes 53, a string of the same length.
        for (int flip : {0x01, 0x10, 0x80, 0xFF}) {
            // A new copy each time keeps the damage to one byte. The outcome is ignored because a
            // changed letter inside a string, for example, still leaves a valid list.
            QByteArray damaged = whole;
            damaged[i] = char(damaged[i] ^ flip);
            (void)readPropertyList(damaged);
        }
    }
}

TEST(PropertyList, WritersRefuseWhatTheFormatCannotHold)
{
    // A null variant has no XML element, though the binary reader does return one for its null
    // object. The point inside a dictionary shows that one bad value empties the whole output
    // instead of being left out.
    const std::vector<std::pair<const char*, QVariant>> neither = {
        {"empty value inside XML", QVariantList {QVariant()}},
        {"point", QPoint(1, 2)},
        {"point in a dictionary", QVariantMap {{QStringLiteral("p"), QPoint(1, 2)}}},
        {"invalid date", QDateTime()},
    };
    for (const auto& [name, value] : neither) {
        platform::Error error;
        EXPECT_TRUE(platform::writeXMLPropertyList(value, &error).isEmpty()) << name;
        EXPECT_EQ(error.code, platform::PropertyListWriteInvalidError) << name;
    }
    EXPECT_TRUE(platform::writeBinaryPropertyList(QPoint(1, 2)).isEmpty());

    // Text XML 1.0 cannot hold: refused by the XML writer, kept by the binary one.
    QString loneSurrogate = QStringLiteral("a");
    loneSurrogate.append(QChar(0xD800));
    // U+0007, U+0001 and U+FFFE are outside the characters XML 1.0 allows, in keys as much as in
    // values. The date falls in the year 11001, which does not fit the four-digit year of the XML
    // form.
    const std::vector<QVariant> xmlOnly = {
        QStringLiteral("bell\a"),
        QVariantMap {{QStringLiteral("key\x01"), qint64(1)}},
        loneSurrogate,
        QString(QChar(0xFFFE)),
        utc(2001, 1, 1).addYears(9000),
    };
    for (const QVariant& value : xmlOnly) {
        platform::Error error;
        EXPECT_TRUE(platform::writeXMLPropertyList(value, &error).isEmpty()) << value.toString().toStdString();
        EXPECT_EQ(error.code, platform::PropertyListWriteInvalidError);
        // The binary form stores such text as plain character units and a date as a number of
        // seconds, so the values refused above must come back unchanged.
        const auto back = roundTrip(value, PropertyListFormat::Binary);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(propertyListsEqual(*back, *platform::canonicalPropertyList(value)));
    }
    // Nesting beyond the limit.
    QVariant deep = QVariantList();
    // The loop runs maximum + 2 times around an already existing list, so the nesting is over the
    // limit whether the outermost list counts as level 0 or 1.
    for (int i = 0; i <= platform::PropertyListMaximumDepth + 1; ++i)
        deep = QVariantList {deep};
    EXPECT_TRUE(platform::writeXMLPropertyList(deep).isEmpty());
    EXPECT_TRUE(platform::writeBinaryPropertyList(deep).isEmpty());
}

TEST(PropertyList, EqualityTellsTypesApart)
{
    // The bool is the expected answer. Containers and integer widths compare by their canonical
    // form, so a hash equals a map and int(1) equals qint64(1), while integer, real and bool stay
    // apart. NaN equals itself here, unlike with ==, which lets the round trip test include it.
    // 02:00 at an offset of 3600 seconds is the same instant as 01:00 UTC.
    const std::vector<std::tuple<QVariant, QVariant, bool>> cases = {
        {qint64(1), 1.0, false},
        {qint64(1), true, false},
        {qint64(1), int(1), true},
        {QStringLiteral("1"), qint64(1), false},
        {QByteArray("a"), QStringLiteral("a"), false},
        {std::nan(""), std::nan(""), true},
        {QVariantHash {{QStringLiteral("a"), 1}}, QVariantMap {{QStringLiteral("a"), qint64(1)}}, true},
        {QVariantMap {{QStringLiteral("a"), 1}}, QVariantMap {{QStringLiteral("b"), 1}}, false},
        {QVariantList {1, 2}, QVariantList {1}, false},
        {QStringList {QStringLiteral("x")}, QVariantList {QStringLiteral("x")}, true},
        {utc(2001, 1, 1, 1), QDateTime(QDate(2001, 1, 1), QTime(2, 0), Qt::OffsetFromUTC, 3600), true},
        {QVariant(), QVariant(), true},
    };
    for (const auto& [a, b, equal] : cases)
        EXPECT_EQ(propertyListsEqual(a, b), equal) << a.toString().toStdString() << " / " << b.toString().toStdString();
}

class PropertyListFileTest : public TemporaryFolderTest { };

TEST_F(PropertyListFileTest, FilesAreWrittenWholeAndErrorsNameThePath)
{
    const QString path = pathFor(QStringLiteral("settings.plist"));
    const QVariantMap first {{QStringLiteral("version"), qint64(1)}};
    ASSERT_TRUE(platform::writePropertyListFile(first, path));
    // Starts as the other format, so the check below passes only if the reader really sets it.
    PropertyListFormat format = PropertyListFormat::Binary;
    // A failed read turns into a null variant, which does not equal the map, so the test reports a
    // failure where dereferencing an empty optional would be undefined.
    EXPECT_TRUE(propertyListsEqual(platform::readPropertyListFile(path, nullptr, &format).value_or(QVariant()), first));
    EXPECT_EQ(format, PropertyListFormat::XML);

    // A failed write leaves the old file as it was.
    platform::Error error;
    // The error object is reused from here on. The codes checked below differ from one step to the
    // next, so a code left over from the step before cannot pass.
    EXPECT_FALSE(platform::writePropertyListFile(
        QVariantMap {{QStringLiteral("p"), QPoint()}}, path, PropertyListFormat::XML, &error));
    EXPECT_TRUE(propertyListsEqual(platform::readPropertyListFile(path).value_or(QVariant()), first));

    // Replaces the XML file under the same path. format still says XML from the earlier read, so
    // the later check for Binary is again a real one.
    ASSERT_TRUE(platform::writePropertyListFile(first, path, PropertyListFormat::Binary));
    EXPECT_TRUE(readFile(path).startsWith("bplist00"));
    EXPECT_TRUE(propertyListsEqual(platform::readPropertyListFile(path, nullptr, &format).value_or(QVariant()), first));
    EXPECT_EQ(format, PropertyListFormat::Binary);

    // The writer does not create missing folders; it fails and reports an error.
    EXPECT_FALSE(platform::writePropertyListFile(
        first, pathFor(QStringLiteral("missing/folder/x.plist")), PropertyListFormat::XML, &error));
    EXPECT_EQ(error.code, platform::FileWriteUnknownError);

    EXPECT_FALSE(platform::readPropertyListFile(pathFor(QStringLiteral("absent.plist")), &error).has_value());
    EXPECT_EQ(error.code, platform::FileReadNoSuchFileError);

    const QString corrupt = writeFile(QStringLiteral("corrupt.plist"), "<plist><dict>");
    EXPECT_FALSE(platform::readPropertyListFile(corrupt, &error).has_value());
    EXPECT_EQ(error.code, platform::PropertyListReadCorruptError);
    // readPropertyList sees only bytes and cannot know a path, so the file version has to add it
    // to the parse error.
    EXPECT_EQ(error.userInfo.value(platform::FilePathErrorKey).toString(), corrupt);
}
