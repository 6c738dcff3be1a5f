// Received plain texts that are almost right, as File > Import brings them in: a damaged byte after a byte-order
// mark or amid UTF-8, a declaration of the wrong code page, Korean in Johab and a Japanese line too short for the
// detectors. Each comes in whole, and the closing message says what was mended.
#include "ImportTestSupport.h"

#include "platform/foundation/IconvDecoder.h"
#include "support/ExternalTool.h"
#include "support/SharedFolder.h"

#include <QStringEncoder>

namespace {

// The text's UTF-16 bytes with a byte-order mark of two bytes in front. The import can learn the
// byte order from that mark, and withLoneSurrogates counts on its length when it works out where a
// unit lies.
QByteArray utf16(const QString& text, QStringEncoder::Encoding encoding)
{
    // Without this flag the encoder writes no mark, and each offset that withLoneSurrogates
    // computes would be two bytes too far on.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// The UTF-16 text with the high byte of the unit at each index set to a low surrogate's, which no unit beside it
// pairs with: one damaged byte each.
QByteArray withLoneSurrogates(QByteArray marked, const QList<int>& units, bool littleEndian)
{
    // The 2 steps over the mark, and the high byte is the second of a unit in little-endian order
    // and the first in big-endian. For unit 4 that is byte 2 + 8 + 1 = 11 or byte 2 + 8 = 10. Unit
    // 4 of the keeper's sentence is "k", U+006B, so it turns into U+DC6B. An index must lie inside
    // the text.
    for (const int unit : units)
        marked[2 + unit * 2 + (littleEndian ? 1 : 0)] = char(0xDC);
    return marked;
}

// The expected counterpart of withLoneSurrogates, called with the same indexes: each damaged unit
// becomes exactly one U+FFFD, so the length and the text around it stay as they were.
QString replacedAt(QString text, const QList<int>& units)
{
    for (const int unit : units)
        text[unit] = QChar::ReplacementCharacter;
    return text;
}

} // namespace

class ReceivedTextsImport : public ImportTest {
protected:
    // The main text of the one item the file makes, and the closing message.
    std::pair<QString, QString> import(const QString& path)
    {
        // One path goes in, so one item must come out. The closing message is read from the same
        // importer afterwards, since it belongs to the import last run.
        const PLMBinderDocumentList made
            = importer().importFiles_intoParent_atIndex({path}, binder().researchFolder(), -1);
        // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros return without a value
        // and so cannot stand in a function that returns a pair. The next line therefore has to
        // cope with an empty list itself: the text is then empty and the message still comes back.
        EXPECT_EQ(made.size(), 1);
        return {made.isEmpty() ? QString() : mainText(made.first()), importer().lastImportResultsMessage()};
    }
};

// Runs one table of files through the import. Each row holds the raw bytes, the exact text they
// must give and the fragments the closing message must hold, so a new kind of damage needs only a
// new row.
TEST_F(ReceivedTextsImport, AlmostRightTextsComeInWholeAndTheMessageSaysWhatWasMended)
{
    // Every character here is a single UTF-16 unit, the accented one too, so the unit indexes 4
    // and 30 used below are also character positions; both fall on a "k".
    const QString keeper = QStringLiteral("The keeper lit the lamp at dusk, and the caf\u00e9 below the light "
                                          "closed its shutters for the night.");
    // The same passage stands here as Unicode and below in two single-byte code pages. The three
    // must stay in step: a word changed in one has to be changed in the others, or the rows that
    // pair them fail.
    const QString russian = QStringLiteral(
        "\u0421\u043c\u043e\u0442\u0440\u0438\u0442\u0435\u043b\u044c \u043c\u0430\u044f\u043a\u0430 "
        "\u0437\u0430\u0436\u0451\u0433 \u043b\u0430\u043c\u043f\u0443 \u0432 "
        "\u0441\u0443\u043c\u0435\u0440\u043a\u0430\u0445, \u0438 \u043c\u043e\u0440\u0435 \u043f\u043e\u0434 "
        "\u043d\u0438\u043c \u0441\u0442\u0430\u043b\u043e \u0442\u0451\u043c\u043d\u044b\u043c \u0438 "
        "\u0442\u0438\u0445\u0438\u043c. \u041e\u043d \u0434\u0443\u043c\u0430\u043b \u043e "
        "\u0434\u043e\u043c\u0435, \u043e \u0441\u0442\u0430\u0440\u044b\u0445 "
        "\u043f\u0438\u0441\u044c\u043c\u0430\u0445 \u0438 \u043e \u0442\u043e\u043c, \u0447\u0442\u043e "
        "\u0437\u0438\u043c\u0430 \u0432 \u044d\u0442\u043e\u043c \u0433\u043e\u0434\u0443 "
        "\u043f\u0440\u0438\u0434\u0451\u0442 \u0440\u0430\u043d\u043e.");
    // The passage in windows-1251. Its first letter, U+0421, is D1 here and F3 in the KOI8-R bytes
    // below; only the bytes can tell the two apart, as the declarations around them are wrong in
    // most rows.
    const QByteArray russian1251(
        "\xd1\xec\xee\xf2\xf0\xe8\xf2\xe5\xeb\xfc \xec\xe0\xff\xea\xe0 \xe7\xe0\xe6\xb8\xe3 \xeb\xe0\xec\xef\xf3 \xe2 "
        "\xf1\xf3\xec\xe5\xf0\xea\xe0\xf5, \xe8 \xec\xee\xf0\xe5 \xef\xee\xe4 \xed\xe8\xec \xf1\xf2\xe0\xeb\xee "
        "\xf2\xb8\xec\xed\xfb\xec \xe8 \xf2\xe8\xf5\xe8\xec. \xce\xed \xe4\xf3\xec\xe0\xeb \xee \xe4\xee\xec\xe5, "
        "\xee \xf1\xf2\xe0\xf0\xfb\xf5 \xef\xe8\xf1\xfc\xec\xe0\xf5 \xe8 \xee \xf2\xee\xec, \xf7\xf2\xee \xe7\xe8"
        "\xec\xe0 \xe2 \xfd\xf2\xee\xec \xe3\xee\xe4\xf3 \xef\xf0\xe8\xe4\xb8\xf2 \xf0\xe0\xed\xee.");
    const QByteArray russianKOI8(
        "\xf3\xcd\xcf\xd4\xd2\xc9\xd4\xc5\xcc\xd8 \xcd\xc1\xd1\xcb\xc1 \xda\xc1\xd6\xa3\xc7 \xcc\xc1\xcd\xd0\xd5 \xd7 "
        "\xd3\xd5\xcd\xc5\xd2\xcb\xc1\xc8, \xc9 \xcd\xcf\xd2\xc5 \xd0\xcf\xc4 \xce\xc9\xcd \xd3\xd4\xc1\xcc\xcf "
        "\xd4\xa3\xcd\xce\xd9\xcd \xc9 \xd4\xc9\xc8\xc9\xcd. \xef\xce \xc4\xd5\xcd\xc1\xcc \xcf \xc4\xcf\xcd\xc5, "
        "\xcf \xd3\xd4\xc1\xd2\xd9\xc8 \xd0\xc9\xd3\xd8\xcd\xc1\xc8 \xc9 \xcf \xd4\xcf\xcd, \xde\xd4\xcf \xda\xc9"
        "\xcd\xc1 \xd7 \xdc\xd4\xcf\xcd \xc7\xcf\xc4\xd5 \xd0\xd2\xc9\xc4\xa3\xd4 \xd2\xc1\xce\xcf.");
    // Called twice for a row: with the encoded bytes to make the file, and with "%1" to make the
    // expected text, into which the Unicode passage is then put. The wrong declaration therefore
    // has to stay in the imported text just as the file has it.
    const auto page = [](const char* charset, const QByteArray& body) -> QByteArray {
        return QByteArray("<html><head><meta charset=\"") + charset + "\"><title>Lamp</title></head><body><p>" + body
            + "</p></body></html>\n";
    };
    const auto feed = [](const char* encoding, const QByteArray& body) -> QByteArray {
        return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n<note>" + body + "</note>\n";
    };
    const QString korean = QStringLiteral(
        "\uc774 \ubb38\uc11c\ub294 \uc870\ud569\ud615 \ud55c\uae00 \ucf54\ub4dc\ub85c \uc4f0\uc5ec "
        "\uc788\uc2b5\ub2c8\ub2e4. \uc61b \ud504\ub85c\uadf8\ub7a8\uc758 \uc124\uba85\uc11c\ub97c \uadf8\ub300\ub85c "
        "\uc77d\uc5b4 \uc8fc\uc138\uc694.");
    // The second byte of a Johab syllable can be an ASCII letter: 93 and "e" (65) together are
    // U+B294. The literal is cut after such a lead byte because a hex escape in C++ takes in every
    // hex digit that follows, so "\x93e" would be read as one number too large for a char.
    const QByteArray koreanJohab("\xb7\xa1 \xa2\x85\xac\xe1\x93"
                                 "e \xb9\xa1\xd0s\xd1w \xd0"
                                 "e\x8bi \xc5\xa1\x97"
                                 "a\x9d\xa1 \xb3"
                                 "a\xb5"
                                 "a \xb7\xb6\xafs\x93\xa1\x94"
                                 "a. \xb5\x95 \xcf"
                                 "a\x9d\xa1\x8b"
                                 "a\x9c\x91\xb7\x81 \xac\xe9\xa1w\xac\xe1\x9fi \x8b"
                                 "a\x94\x81\x9d\xa1 \xb7\xaa\xb4\xe1 \xba\x81\xad"
                                 "A\xb6"
                                 "a.");
    // Expected from the RTF row. An RTF hex escape takes exactly two digits, so in \'b4e the byte
    // is B4 and the "e" is plain text; the reader must join the two into one syllable, U+C548.
    const QString hello = QStringLiteral("\uc548\ub155\ud558\uc138\uc694, \ubc18\uac11\uc2b5\ub2c8\ub2e4");
    // In EUC-JP the row A5 holds the katakana, and here the second byte equals the low byte of the
    // code point: A5 EF is U+30EF and A5 B0 is U+30B0.
    const QString katakana = QStringLiteral("\u30ef\u30b0\u30a4\u30f3");
    const QString kanaLine = QStringLiteral("\u3053\u3093\u306b\u3061\u306f\u3001\u30b5\u30af\u30e9");
    const QString replacement(QChar::ReplacementCharacter);
    // The markers take stray bytes. The rows fill them with U+00FF, whose UTF-8 form is C3 BF, and
    // then replace that pair by a single FF or 80, neither of which is valid UTF-8 by itself. The
    // accents around them are valid sequences, which keeps the text recognisable as UTF-8. Unused
    // markers are filled with empty strings.
    const QString cafe = QStringLiteral("The keeper lit the lamp %1 at dusk, caf\u00e9 cr\u00e8me and cr\u00eape%2, "
                                        "na\u00efve%3 but no \u00e9l\u00e8ve.");
    struct Case {
        const char* file;
        QByteArray bytes;
        QString text;
        // What the message names, beside the file; nothing: no message.
        QStringList named;
    };
    // The counts in the messages are of replaced characters. In marked-two.txt the C3 opens a
    // sequence that "l" does not continue, so it is one and FF is the other. In utf16-odd.txt the
    // added "A" is half a unit and counts as one character at the end of the text.
    const Case cases[] = {
        // After a byte-order mark the rest is in the marked encoding, whatever a damaged byte says.
        {"marked-one.txt", "\xEF\xBB\xBFThe keeper lit the lamp \xFF at dusk.",
            QStringLiteral("The keeper lit the lamp \uFFFD at dusk."), {QStringLiteral("UTF-8, 1 character")}},
        {"marked-two.txt", "\xEF\xBB\xBFThe keeper \xC3lit the lamp \xFF at dusk.",
            QStringLiteral("The keeper \uFFFDlit the lamp \uFFFD at dusk."), {QStringLiteral("UTF-8, 2 characters")}},
        {"utf16-one.txt", withLoneSurrogates(utf16(keeper, QStringEncoder::Utf16LE), {4}, true),
            replacedAt(keeper, {4}), {QStringLiteral("UTF-16LE, 1 character")}},
        {"utf16-two.txt", withLoneSurrogates(utf16(keeper, QStringEncoder::Utf16BE), {4, 30}, false),
            replacedAt(keeper, {4, 30}), {QStringLiteral("UTF-16BE, 2 characters")}},
        {"utf16-odd.txt", utf16(keeper, QStringEncoder::Utf16LE) + "A", keeper + replacement,
            {QStringLiteral("UTF-16LE, 1 character")}},
        // UTF-8 but for stray bytes: every accent comes in, the strays as U+FFFD.
        {"stray-one.txt", cafe.arg(QStringLiteral("\xFF"), QString(), QString()).toUtf8().replace("\xC3\xBF", "\xFF"),
            cafe.arg(replacement, QString(), QString()), {QStringLiteral("UTF-8, 1 character")}},
        {"stray-three.txt",
            cafe.arg(QStringLiteral("\xFF"), QStringLiteral("\xFF"), QStringLiteral("\xFF"))
                .toUtf8()
                .replace("\xC3\xBF", "\x80"),
            cafe.arg(replacement, replacement, replacement), {QStringLiteral("UTF-8, 3 characters")}},
        // A declaration of a code page the text is not written in.
        {"page.txt", page("iso-8859-1", russian1251), QString::fromLatin1(page("iso-8859-1", "%1")).arg(russian),
            {QStringLiteral("declares ISO-8859-1, written in windows-1251")}},
        {"notes.xml", feed("iso-8859-1", russianKOI8), QString::fromLatin1(feed("iso-8859-1", "%1")).arg(russian),
            {QStringLiteral("declares ISO-8859-1, written in KOI8-R")}},
        {"feed.xml", feed("KOI8-R", russian1251), QString::fromLatin1(feed("KOI8-R", "%1")).arg(russian),
            {QStringLiteral("declares KOI8-R, written in windows-1251")}},
        // A declaration that is right stays unremarked.
        {"true.xml", feed("KOI8-R", russianKOI8), QString::fromLatin1(feed("KOI8-R", "%1")).arg(russian), {}},
        // Korean of old DOS programs, and an RTF font of the Mac's Johab.
        {"johab.txt", koreanJohab, korean, {}},
        {"johab.rtf",
            R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset82 AppleGothic;}\f1 \'b4e\'91w\'d0a\'adA\'b6a, \'a4e\'88s\'afs\'93\'a1\'94a})",
            hello, {}},
        // A Japanese line too short for the detectors.
        {"short-euc.txt", "<html>\n<body>\n\xa5\xef\xa5\xb0\xa5\xa4\xa5\xf3\n</body>\n</html>\n",
            QStringLiteral("<html>\n<body>\n%1\n</body>\n</html>\n").arg(katakana), {}},
        {"short-sjis.txt",
            "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x81"
            "A\x83T\x83N\x83\x89",
            kanaLine, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        const auto [text, message] = import(writeFile(QString::fromLatin1(test.file), test.bytes));
        EXPECT_EQ(text.toStdU32String(), test.text.toStdU32String());
        // A row with no fragments demands complete silence, not just the lack of certain words.
        // The checks after this block are for mended files only.
        if (test.named.isEmpty()) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            continue;
        }
        EXPECT_TRUE(message.contains(QString::fromLatin1(test.file))) << message.toStdString();
        for (const QString& named : test.named)
            EXPECT_TRUE(message.contains(named)) << named.toStdString() << " in " << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("unsupported"))) << message.toStdString();
    }
}

// chardet's three Johab files, read in place: every syllable comes in as the C library's converter reads it.
TEST_F(ReceivedTextsImport, JohabFilesOfOldProgramsComeInAsHangul)
{
    const QString peers = testtools::sharedFolderHolding(QStringLiteral("peer10/MANIFEST.md"));
    const QDir johab(peers + QStringLiteral("/chardet/tests/Johab"));
    // Both conditions are needed: with an empty folder name the path above would begin at the root
    // of the disk, and a shared folder may be there without this subfolder.
    if (peers.isEmpty() || !johab.exists()) {
        SKIP_OR_FAIL_IN_CI() << "the peers' files (shared/peer10/chardet beside the source tree) are not there";
    }
    platform::IconvDecoder reference("JOHAB");
    ASSERT_TRUE(reference.isValid()) << "the C library has no Johab converter";
    // AC00 to D7A3 is the Unicode block of whole Hangul syllables. All of it lies in the basic
    // plane, so counting QChars counts syllables.
    const auto hangul = [](const QString& text) {
        return std::count_if(
            text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
    };
    for (const char* name : {"hlpro-readme.txt", "iyagi-readme.txt", "mdir-doc.txt"}) {
        SCOPED_TRACE(name);
        QFile file(johab.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A failed decode becomes an empty string, which the next assertion turns into a failure.
        // Without that assertion, a reference and an import that both gave no Hangul would agree,
        // 0 with 0, and pass.
        const QString expected = reference.decode(bytes.constData(), size_t(bytes.size()), true).value_or(QString());
        ASSERT_GT(hangul(expected), 100);
        const auto [text, message] = import(file.fileName());
        EXPECT_EQ(hangul(text), hangul(expected));
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        // The first line of Hangul, as it stands in the file.
        const QStringList lines = expected.split(QLatin1Char('\n'));
        // Equal counts alone would not show that the syllables are the right ones, so one line is
        // also compared word for word.
        const auto firstKorean
            = std::find_if(lines.begin(), lines.end(), [&](const QString& line) { return hangul(line) > 0; });
        ASSERT_NE(firstKorean, lines.end());
        // Trimming drops a carriage return that splitting at the line feed leaves behind, so the
        // comparison does not hang on the kind of line ending.
        EXPECT_TRUE(text.contains(firstKorean->trimmed())) << firstKorean->toStdString();
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    }
}
