// Reading RTF that other writers produce: code pages, Unicode escapes, destinations, fields, and input that
// is broken in every way a file can be.
#include "platform/text/io/RtfReader.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QRandomGenerator>
#include <QSizeF>
#include <QUrl>
#include <array>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Feeds short RTF inputs, many of them table literals, to RtfReader::read and compares the text
// and attributes that come back with exact expectations. Cases that check text alone are rows of a
// TextCase table, run by one parameterised test through readText, which turns a refused read into
// a marker string. The other tests read an attributed string and look up fonts, colours, paragraph
// styles, lists, cells or attachments at character positions, so they check the text first: the
// positions mean nothing if it differs. The table rows share no reader state, and one test uses
// this to read the code page table from several threads at once. The row padding test also sends
// its result through RtfWriter and reads it a second time.
QString readText(const QByteArray& rtf)
{
    const std::optional<AttributedString> text = RtfReader::read(rtf);
    // The marker keeps a refusal apart from an accepted document without text. Cases such as
    // UnclosedFontTable expect an empty string, and would pass on a refused read if this returned
    // one.
    return text ? text->string() : QStringLiteral("<nothing>");
}

// One row of a text table. The name ends up in the test's own name, so it has to be unique within
// its table and made of letters, digits or underscores, as GoogleTest demands.
struct TextCase {
    const char* name;
    // A byte array, since some inputs hold zero bytes. Converting from a plain literal stops at
    // the first zero, so those rows pass their length: "{\rtf1 a", a zero and "b}" make 8 + 1 + 2
    // = 11.
    QByteArray rtf;
    QString text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Without it a failure would print the raw bytes of the struct instead of the case's
// name.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture holds nothing; it exists so that the three tables below can be instantiated on the
// same test body.
class RtfReaderText : public ::testing::TestWithParam<TextCase> { };

TEST_P(RtfReaderText, ReadsTheText)
{
    // Compared as UTF-32, so a character outside the basic plane is one unit and not two
    // surrogates. A null QString becomes an empty string here, which is why rows may give
    // QString() for no text.
    EXPECT_EQ(readText(GetParam().rtf).toStdU32String(), GetParam().text.toStdU32String());
}

const TextCase CodePageCases[] = {
    {"Windows1252", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'93q\'94 \'80})",
        QStringLiteral("caf\u00e9 \u201cq\u201d \u20ac")},
    {"Cyrillic", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})",
        QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442")},
    {"FontCharset",
        R"({\rtf1\ansi\ansicpg1252{\fonttbl\f0\fnil\fcharset0 Arial;\f1\fnil\fcharset204 Arial Cyr;}\f1 \'cf\f0 \'e9})",
        QStringLiteral("\u041f\u00e9")},
    {"FontCodePage", R"({\rtf1{\fonttbl{\f0\fnil\cpg1253 Greek;}}\f0 \'e1\'e2})", QStringLiteral("\u03b1\u03b2")},
    {"DefaultFontCharset", R"({\rtf1\deff1{\fonttbl\f0\fnil\fcharset0 A;\f1\fnil\fcharset238 B;}\'9a})",
        QStringLiteral("\u0161")},
    {"ShiftJIS", R"({\rtf1\ansi\ansicpg932{\fonttbl\f0\fnil\fcharset128 Mincho;}\f0 \'93\'fa\'96\'7b\'83e!})",
        QStringLiteral("\u65e5\u672c\u30c6!")},
    {"MacRoman", R"({\rtf1\mac \'8e\'a5})", QStringLiteral("\u00e9\u2022")},
    // The Mac's own character sets, named by a font or by the document's code page.
    {"MacJapaneseBothSpellings",
        R"({\rtf1\mac\ansicpg10001{\fonttbl\f1\fnil\fcharset78 X;}\f1 \'82\'cd\'82\'b6\'82\'df\'82\'c9\par})",
        QStringLiteral("\u306f\u3058\u3081\u306b\n")},
    {"MacJapaneseFontCharset", R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset78 Osaka;}\f1 \'82\'cd\'82\'b6\'82\'df\'82\'c9})",
        QStringLiteral("\u306f\u3058\u3081\u306b")},
    {"MacJapaneseCodePage", R"({\rtf1\mac\ansicpg10001 \'82\'cd\'82\'b6\'82\'df\'82\'c9})",
        QStringLiteral("\u306f\u3058\u3081\u306b")},
    {"MacKorean",
        R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset79 AppleMyungjo;}\f1 \'be\'c8\'b3\'e7\'c7\'cf\'bc\'bc\'bf\'e4, )"
        R"(\'b9\'dd\'b0\'a9\'bd\'c0\'b4\'cf\'b4\'d9})",
        QStringLiteral("\uc548\ub155\ud558\uc138\uc694, \ubc18\uac11\uc2b5\ub2c8\ub2e4")},
    // Johab, whose trail bytes may be ASCII letters, written as they are.
    {"MacJohab",
        R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset82 X;}\f1 \'b4e\'91w\'d0a\'adA\'b6a, \'a4e\'88s\'afs\'93\'a1\'94a})",
        QStringLiteral("\uc548\ub155\ud558\uc138\uc694, \ubc18\uac11\uc2b5\ub2c8\ub2e4")},
    {"WindowsJohab", R"({\rtf1\ansi{\fonttbl\f1\fnil\fcharset130 Gulim;}\f1 \'b4e\'91w})",
        QStringLiteral("\uc548\ub155")},
    {"MacSimplifiedChinese",
        R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset80 STSong;}\f1 \'c4\'e3\'ba\'c3\'a3\'ac\'bb\'b6\'d3\'ad\'b9\'e2\'c1\'d9})",
        QStringLiteral("\u4f60\u597d\uff0c\u6b22\u8fce\u5149\u4e34")},
    {"MacTraditionalChinese",
        R"({\rtf1\mac\ansicpg10002{\fonttbl\f1\fnil\fcharset81 LiSong;}\f1 \'a7\'41\'a6\'6e\'a1\'41\'c5\'77\'aa\'ef\'a5\'fa\'c1\'7b})",
        QStringLiteral("\u4f60\u597d\uff0c\u6b61\u8fce\u5149\u81e8")},
    {"MacCyrillic", R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset89 X;}\f1 \'8f\'f0\'e8\'e2\'e5\'f2, \'ec\'e8\'f0})",
        QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440")},
    {"MacGreek", R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset85 X;}\f1 \'ba\'e1\'ec\'e8\'ed\'db\'f2\'e1})",
        QStringLiteral("\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1")},
    {"MacCentralEuropean", R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset88 X;}\f1 \'fb\'97\'b8\'8d})",
        QStringLiteral("\u017b\u00f3\u0142\u0107")},
    {"MacTurkish", R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset86 X;}\f1 G\'9fnayd\'ddn})",
        QStringLiteral("G\u00fcnayd\u0131n")},
    {"MacArabic", R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset84 X;}\f1 \'e5\'d1\'cd\'c8\'c7})",
        QStringLiteral("\u0645\u0631\u062d\u0628\u0627")},
    {"MacHebrew", R"({\rtf1\mac{\fonttbl\f1\fnil\fcharset83 X;}\f1 \'f9\'ec\'e5\'ed\'a1})",
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd!")},
    {"MacThai", R"({\rtf1\mac\ansicpg10021 \'ca\'c7\'d1\'ca\'b4\'d5 \'83})",
        QStringLiteral("\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35 \u0e48")},
    {"SymbolFont", R"({\rtf1{\fonttbl\f0\ftech\fcharset2 Symbol;}\f0 \'b7})", QStringLiteral("\uf0b7")},
    {"UnknownCodePage", R"({\rtf1\ansi\ansicpg99999 caf\'e9})", QStringLiteral("caf\u00e9")},
    {"UnicodeWithFallback", R"({\rtf1 a\u8364?b})", QStringLiteral("a\u20acb")},
    {"UnicodeSkipTwo", R"({\rtf1\uc2 a\u8364\'80\'80b})", QStringLiteral("a\u20acb")},
    {"UnicodeSkipNone", R"({\rtf1\uc0 a\u8364 b\u8364\u8364})", QStringLiteral("a\u20acb\u20ac\u20ac")},
    {"UnicodeNegative", R"({\rtf1 \u-3913?})", QStringLiteral("\uf0b7")},
    {"UnicodeSurrogates", R"({\rtf1\uc0 \u-10179 \u-8704 \u55357\u56832 })", QStringLiteral("\U0001F600\U0001F600")},
    {"UnicodeSkipIsScoped", R"({\rtf1 {\uc2\u8364 xx}\u8364 yb})", QStringLiteral("\u20ac\u20acb")},
    {"UnicodeSkipEndsWithGroup", R"({\rtf1\uc3 {\u8364 }ab})", QStringLiteral("\u20acab")},
    {"UnicodeOutOfRange", R"({\rtf1\uc0 A\u99999999999 B})", QStringLiteral("A\ufffdB")},
};
// ValuesIn supplies one test per row and the lambda names it, as in
// CodePages/RtfReaderText.ReadsTheText/MacThai, so a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(CodePages, RtfReaderText, ::testing::ValuesIn(CodePageCases),
    [](const auto& info) { return std::string(info.param.name); });

// The byte tables of single-byte code pages are shared by all readers: texts read on several threads at
// once, each switching between pages, still decode as they do on their own.
TEST(RtfReaderCodePages, ReadersOnSeveralThreadsDecodeAlike)
{
    std::vector<std::thread> readers;
    // The workers only count mismatches here, and the one expectation runs on the main thread.
    // They hold the counter by reference, so they have to be joined before it goes out of scope.
    std::atomic<int> wrong {0};
    for (int reader = 0; reader < 4; ++reader) {
        readers.emplace_back([&wrong] {
            // Four threads with 50 rounds each make 200 passes over the table, so that the reads
            // overlap for long enough to meet while the shared tables are being used.
            for (int round = 0; round < 50; ++round) {
                for (const TextCase& c : CodePageCases) {
                    // Going through readText makes a refused read count as a mismatch too, since
                    // no row expects the marker.
                    if (readText(c.rtf) != c.text)
                        ++wrong;
                }
            }
        });
    }
    // Joining comes before the count is read, so that it is final; a thread destroyed while still
    // joinable would also end the program.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

// What a group or control word adds to the text. "\*" drops an unknown group with everything
// nested in it, while an unknown word without it keeps its text. "\bin4" passes over four raw
// bytes, here the braces "}}{{", so the brace after them closes the picture and B is text again.
// "\sect" ends a paragraph only if one is open: "b\par\sect c" has one break. A text box's words
// come in once although its group holds them twice. "\ts" opens a skipped destination only as the
// first word of its group; within a row definition the text after it stays.
const TextCase DestinationCases[] = {
    {"IgnorableUnknown", R"({\rtf1 A{\*\unknown hidden {nested}}B})", QStringLiteral("AB")},
    {"UnknownWordKeepsText", R"({\rtf1 A{\unknownword visible}B})", QStringLiteral("AvisibleB")},
    {"Footnote", R"({\rtf1 Text{\footnote\pard note}more})", QStringLiteral("Textmore")},
    {"Header", R"({\rtf1{\header\pard H\par}Body})", QStringLiteral("Body")},
    {"Picture", R"({\rtf1 A{\*\shppict{\pict\pngblip 89504e47}}{\nonshppict{\pict\wmetafile8 0100}}B})",
        QStringLiteral("AB")},
    {"BinaryInPicture", "{\\rtf1 A{\\pict\\bin4 }}{{}B}", QStringLiteral("AB")},
    {"BinaryInText", "{\\rtf1 A\\bin3 xyzB}", QStringLiteral("AB")},
    // A count past the end is damage: no bytes are passed over, so the picture's group closes at its brace.
    {"BinaryPastTheEnd", "{\\rtf1 A{\\pict\\bin100000 xyz}B\\par}", QStringLiteral("AB\n")},
    {"BinaryOver32Bits", "{\\rtf1 A{\\pict\\bin2147483648 xyz}B\\par}", QStringLiteral("AB\n")},
    {"BinaryOfTwentyDigits", "{\\rtf1 A{\\pict\\bin99999999999999999999 xyz}B\\par}", QStringLiteral("AB\n")},
    {"BinaryNegative", "{\\rtf1 A{\\pict\\bin-5 xyz}B\\par}", QStringLiteral("AB\n")},
    {"StyleSheetAndInfo",
        R"({\rtf1{\stylesheet{\s0 Normal;}{\*\cs1{\*\keycode x} Key;}}{\info{\title T}{\author W}}Body})",
        QStringLiteral("Body")},
    // Hidden text is the writer's text all the same, as in a Word document.
    {"HiddenText", R"({\rtf1 Visible {\v hidden words} end})", QStringLiteral("Visible hidden words end")},
    {"HiddenTextBetweenLetters", R"({\rtf1 a{\v hidden\v0  shown}b})", QStringLiteral("ahidden shownb")},
    {"UnicodePair", R"({\rtf1 {\upr{ansi text}{\*\ud{unicode text}}}})", QStringLiteral("unicode text")},
    {"Specials", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\-\_\{\}\\})",
        QStringLiteral("\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u00a0\u00ad\u2011{}\\")},
    {"Breaks", "{\\rtf1 a\\par b\\\nc\\\r\nd\\line e\\page f\\tab g}", QStringLiteral("a\nb\nc\nd\u2028e\ff\tg")},
    {"LineSeparatorAsCharacter", R"({\rtf1 a\uc0\u8232 b\line c})", QStringLiteral("a\u2028b\u2028c")},
    {"SourceLineBreaksAreNotText", "{\\rtf1 one\ntwo\r\nthree}", QStringLiteral("onetwothree")},
    {"SectionBreak", R"({\rtf1 a\sect b\par\sect c})", QStringLiteral("a\nb\nc")},
    {"FieldResult", R"({\rtf1 {\field{\*\fldinst PAGE}{\fldrslt 7}} of {\field{\*\fldinst NUMPAGES}{\fldrslt 9}}})",
        QStringLiteral("7 of 9")},
    {"ListText", R"({\rtf1 {\listtext\pard\plain \'b7\tab}Item})", QStringLiteral("\u00b7\tItem")},
    {"MacroButtonShowsItsText", R"({\rtf1 Dear {\field{\*\fldinst {MACROBUTTON NoMacro {\b [Name]}}}{\fldrslt }}!})",
        QStringLiteral("Dear [Name]!")},
    {"MacroButtonWithResult", R"({\rtf1 {\field{\*\fldinst MACROBUTTON M shown}{\fldrslt result}}})",
        QStringLiteral("result")},
    {"TextBoxWhereItIsAnchored",
        R"({\rtf1 A {\shp{\*\shpinst\shpleft0{\sp{\sn fillColor}{\sv 255}}{\shptxt \pard\qc In the box\par}})"
        R"({\shprslt{\*\do\dobxcolumn{\dptxbxtext In the box}}}} B})",
        QStringLiteral("A In the box B")},
    {"DestinationWordOnlyFirstInItsGroup", R"({\rtf1 \trowd\ts11\cellx100 a\cell\row b{\ts1 c}})",
        QStringLiteral("a\nb")},
    {"TrailingParagraphBreak", R"({\rtf1 a\par})", QStringLiteral("a\n")},
};
// The same test body under a second prefix. The prefix has to differ from the other two, because
// it is part of the test names.
INSTANTIATE_TEST_SUITE_P(Destinations, RtfReaderText, ::testing::ValuesIn(DestinationCases),
    [](const auto& info) { return std::string(info.param.name); });

// Broken input: the text read before the damage, never a crash or a hang.
const TextCase MalformedCases[] = {
    {"Truncated", R"({\rtf1 Hello \b wor)", QStringLiteral("Hello wor")},
    {"ClosedEarly", R"({\rtf1 A}B})", QStringLiteral("A")},
    {"ClosedEarlyBeforeGroups", R"({\rtf1 A\par}{\b B}\par C}})", QStringLiteral("A\nB\nC")},
    {"ClosedEarlyBeforeText", R"({\rtf1 A\par}}B\par C})", QStringLiteral("A\nB\nC")},
    {"ClosedThenBlanks", QByteArray("{\\rtf1 A}\r\n \0\0}", 15), QStringLiteral("A")},
    {"NeverClosed", R"({\rtf1 {{{{ A)", QStringLiteral(" A")},
    {"TruncatedEscape", R"({\rtf1 A\')", QStringLiteral("A")},
    {"HalfEscape", R"({\rtf1 A\'4)", QStringLiteral("A4")},
    {"BadEscape", R"({\rtf1 A\'zzB})", QStringLiteral("AzzB")},
    {"TruncatedWord", R"({\rtf1 A\u)", QStringLiteral("A")},
    {"TruncatedBackslash", "{\\rtf1 A\\", QStringLiteral("A")},
    // More than is left: damage, whose bytes are not passed over, so the text after it still comes in.
    {"HugeBinary", R"({\rtf1 A\bin2147483647 B})", QStringLiteral("AB")},
    {"NegativeBinary", R"({\rtf1 A\bin-5 B})", QStringLiteral("AB")},
    {"LongWord", "{\\rtf1 A\\" + QByteArray(1000, 'x') + "123 B}", QStringLiteral("AB")},
    {"HugeNumbers", R"({\rtf1\fs99999999999\f-99999999999\cf2147483647\ls2147483647\ilvl-5 A})", QStringLiteral("A")},
    {"UnclosedFontTable", R"({\rtf1{\fonttbl\f0 Times)", QString()},
    {"TableWords", R"({\rtf1 \cell\cell\row\nestrow\nestcell\itap99\intbl x\cell\cellx-5\clvmrg\trowd y\row})",
        QStringLiteral("\n\n\nx\ny")},
    {"ListWithoutTable", R"({\rtf1\pard\ls7\ilvl3 x\par})", QStringLiteral("x\n")},
    {"FieldWithoutResult", R"({\rtf1 a{\field{\*\fldinst HYPERLINK "x"}}b})", QStringLiteral("ab")},
    {"NullBytes", QByteArray("{\\rtf1 a\0b}", 11), QStringLiteral("ab")},
    {"StylesBasedOnEachOther",
        R"({\rtf1{\stylesheet{\s1\sbasedon2\fs20 A;}{\s2\sbasedon1\b B;}}\pard\plain\s1 x{\s2\plain y}})",
        QStringLiteral("xy")},
    {"StyleSheetNeverClosed", R"({\rtf1{\stylesheet{\s1\fs20 A;}{\s2 x)", QString()},
};
// In the table above, damage costs as little text as it can. \'4 and \'zz lose the escape and
// leave "4" and "zz" as text, and a "\bin" count that is negative or larger than the rest passes
// over nothing. After the document's closing brace, "B}" alone is dropped, but "}B\par C}" is read
// on because a control word follows. A style sheet or font table that is not closed swallows the
// rest, and the reading still succeeds with empty text.
INSTANTIATE_TEST_SUITE_P(Malformed, RtfReaderText, ::testing::ValuesIn(MalformedCases),
    [](const auto& info) { return std::string(info.param.name); });

// Text after the document's group is read on when more RTF follows it; when only text follows, the reading says
// that it left text unread, and blanks after the group are no text.
TEST(RtfReader, TextAfterTheDocumentGroupIsReadOrNamed)
{
    // The name only labels a failure. The flag says whether the reader should report leftover
    // text: blanks after the group do not count, nor does text that was read on.
    const struct {
        const char* name;
        QByteArray rtf;
        bool unread;
    } cases[] = {
        {"whole", "{\\rtf1 A}\r\n", false},
        {"read on", "{\\rtf1 A}}\\par B}", false},
        {"text alone after", "{\\rtf1 A} B C", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Declared inside the loop, so that a flag set by one case cannot show up in the next.
        QVariantMap attributes;
        ASSERT_TRUE(RtfReader::read(test.rtf, &attributes));
        // A missing key gives an invalid QVariant, whose toBool() is false. The two cases that
        // expect false therefore pass whether the attribute is absent or stored as false.
        EXPECT_EQ(attributes.value(TextLeftUnreadDocumentAttribute).toBool(), test.unread);
    }
}

TEST(RtfReader, DeepNestingReadsAsFlat)
{
    // Deep enough that a reader which called itself once per group would be likely to run out of
    // stack.
    const int depth = 200000;
    // The space after "\b" ends the control word and is not text, whereas the one before "end" is,
    // hence "deep end" with a single space.
    const QByteArray rtf = "{\\rtf1 " + QByteArray(depth, '{') + "\\b deep" + QByteArray(depth, '}') + " end}";
    EXPECT_EQ(readText(rtf), QStringLiteral("deep end"));
    // The same depth with no closing brace at all: the input ends inside 200000 open groups and
    // still counts as an empty document, not as a refusal.
    EXPECT_EQ(readText("{\\rtf1 " + QByteArray(depth, '{')), QString());
}

TEST(RtfReader, RandomBytesAfterTheHeader)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(42);
    for (int round = 0; round < 200; ++round) {
        // The header has to be intact, because the reader refuses data without it and the random
        // bytes would not be parsed.
        QByteArray rtf = "{\\rtf1 ";
        // bounded(2000) gives 0 to 1999, so a round may also consist of the bare header.
        const int length = int(random.bounded(2000));
        // About one byte in four is drawn from the full range of 256 values and the rest from the
        // alphabet. "sizeof alphabet - 1" leaves out the literal's terminating zero.
        for (int index = 0; index < length; ++index) {
            // Mostly RTF's own characters, so that the bytes reach deep into the state machine.
            static const char alphabet[] = "{}\\'*0123456789abcdefu-; \n";
            rtf.append(random.bounded(4) == 0 ? char(random.bounded(256))
                                              : alphabet[random.bounded(int(sizeof alphabet - 1))]);
        }
        // Only acceptance is checked, since there is no expected text for random input. A crash or
        // a hang shows by itself, as the run does not get past it.
        EXPECT_TRUE(RtfReader::read(rtf).has_value());
    }
}

TEST(RtfReader, RefusesDataThatIsNotRTF)
{
    Error error;
    // The header has to come first: RTF that stands after other text is not searched for. The null
    // argument is the place for document attributes, which this call does not want.
    EXPECT_FALSE(RtfReader::read("Hello {\\rtf1 x}", nullptr, &error).has_value());
    EXPECT_EQ(error.domain, CocoaErrorDomain);
    // Called without an error object, which is optional, and with empty data, which is refused as
    // well and does not read as an empty document.
    EXPECT_FALSE(RtfReader::read(QByteArray()).has_value());
    // White space before the header is allowed.
    EXPECT_EQ(readText(" \r\n\t{\\rtf1 x}"), QStringLiteral("x"));
}

TEST(RtfReader, Hyperlinks)
{
    // In these raw strings "\\o" stays two backslashes, which RTF reads as one literal backslash,
    // so the field's instruction contains the switch \o. The second field splits the word
    // HYPERLINK over two groups, and the reader has to join the pieces before it recognises the
    // word.
    const std::optional<AttributedString> text
        = RtfReader::read(R"({\rtf1 {\field{\*\fldinst{HYPERLINK "https://example.com/a%20b"}}{\fldrslt site}} )"
                          R"({\field{\*\fldinst {HYPER}{LINK  "http://split.example/" \\o "tip"}}{\fldrslt split}} )"
                          R"({\field{\*\fldinst HYPERLINK \\l "anchor"}{\fldrslt local}} )"
                          R"({\field{\*\fldinst PAGEREF x}{\fldrslt 3}}})");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("site split local 3"));
    // Positions in "site split local 3": "site" starts at 0, "split" at 5, "local" at 11, and the
    // 3 stands at 17.
    const auto linkAt = [&](qsizetype index) { return text->attribute(LinkAttributeName, index); };
    EXPECT_EQ(linkAt(0), QVariant(QUrl(QStringLiteral("https://example.com/a%20b"))));
    EXPECT_EQ(linkAt(5), QVariant(QUrl(QStringLiteral("http://split.example/"))));
    // A field with only the \l switch has no address, so the link becomes a URL that is just the
    // fragment.
    EXPECT_EQ(linkAt(11), QVariant(QUrl(QStringLiteral("#anchor"))));
    // Position 4 is the space between two fields, so a link ends with its field's result. Position
    // 17 is the result of a PAGEREF field, which reads as plain text without a link.
    EXPECT_FALSE(linkAt(4).isValid());
    EXPECT_FALSE(linkAt(17).isValid());
}

TEST(RtfReader, FormattingOfOtherWriters)
{
    // Each letter follows the words it tests and serves as a probe, so the position of a letter (a
    // is 0, h is 7) picks the state to check. Adding text would shift all later positions.
    const std::optional<AttributedString> text = RtfReader::read(
        R"({\rtf1\ansi\deff0{\fonttbl\f0\fswiss\fcharset0 Helvetica;\f1\fswiss\fcharset0 Helvetica-BoldOblique;})"
        R"({\colortbl\red0\green0\blue0;\red255\green0\blue0;\red255\green255\blue0;})"
        "\n\\pard\\ql\\fi-360\\li720\\sb120\\sl-480\\slmult0\\tx720\\tqr\\tx4320\n"
        R"(\f0\fs20 a\f1 b\plain c\highlight2 d\highlight0 e\chcbpat1 f\cb0\cf0 g\cf1\expnd0\expndtw0\kerning0 h})");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("abcdefgh"));
    const auto fontAt = [&](qsizetype index) { return text->attribute(FontAttributeName, index).value<QFont>(); };
    EXPECT_EQ(fontAt(0).family(), QStringLiteral("Helvetica"));
    // "\fs" counts half points: 20 gives 10 points.
    EXPECT_EQ(fontAt(0).pointSizeF(), 10.0);
    // A font named by its face is the family with that face's traits.
    EXPECT_EQ(fontAt(1).family(), QStringLiteral("Helvetica"));
    EXPECT_TRUE(fontAt(1).bold());
    EXPECT_TRUE(fontAt(1).italic());
    // "\plain" returns to the default font and size.
    EXPECT_FALSE(fontAt(2).bold());
    EXPECT_EQ(fontAt(2).pointSizeF(), 12.0);
    // The colour table here starts with a real entry, so the numbers run from 0: black, red,
    // yellow. "\highlight2" is yellow, and "\chcbpat1" at position 5 is red.
    EXPECT_EQ(text->attribute(BackgroundColorAttributeName, 3), QVariant(QColor(255, 255, 0)));
    // "\highlight0" removes the highlight; it does not select entry 0, which would be black.
    EXPECT_FALSE(text->attribute(BackgroundColorAttributeName, 4).isValid());
    EXPECT_EQ(text->attribute(BackgroundColorAttributeName, 5), QVariant(QColor(255, 0, 0)));
    // A colour table whose first entry is a colour makes "\cf0" that colour.
    EXPECT_EQ(text->attribute(ForegroundColorAttributeName, 6), QVariant(QColor(0, 0, 0)));
    // Spacing words of zero are stored as an explicit 0.0 on h. On g, which comes before them, the
    // attribute is missing altogether.
    EXPECT_EQ(text->attribute(KernAttributeName, 7), QVariant(0.0));
    EXPECT_FALSE(text->attribute(KernAttributeName, 6).isValid());
    const ParagraphStyle style = text->attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>();
    EXPECT_EQ(style.alignment(), TextAlignment::Left);
    // Lengths are twentieths of a point, so "\li720" is 36. "\fi-360" is relative to that indent,
    // and the first line stands at 36 - 18 = 18.
    EXPECT_EQ(style.headIndent(), 36.0);
    EXPECT_EQ(style.firstLineHeadIndent(), 18.0);
    EXPECT_EQ(style.paragraphSpacingBefore(), 6.0);
    // A negative "\sl" asks for an exact height: 480 / 20 = 24 becomes both the minimum and the
    // maximum.
    EXPECT_EQ(style.minimumLineHeight(), 24.0);
    EXPECT_EQ(style.maximumLineHeight(), 24.0);
    // "\tqr" changes only the tab that follows it: "\tx720" before it stays a left tab at 36, and
    // "\tx4320" is a right tab at 216.
    EXPECT_EQ(style.tabStops(), QList<TextTab>({TextTab(TextAlignment::Left, 36), TextTab(TextAlignment::Right, 216)}));
}

// Other writers' list paragraphs carry their marker in "\listtext" in any form; it reads as the platform's
// marker text. A level without a number (other writers' headings) is no list and shows no marker.
TEST(RtfReader, ListMarkersOfOtherWriters)
{
    // "\ls1" leads through the override table to the list with "\listid1". Its level text
    // \'02\'00. means two characters, the number of level 0 and a full stop, which reads as
    // "{decimal}.". The other two lists have levels of kind 255, one with blank text and one with
    // a number's place in its text, and both have to read as no list.
    const std::optional<AttributedString> text = RtfReader::read(
        R"({\rtf1{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0\levelstartat1{\leveltext\'02\'00.;})"
        R"({\levelnumbers\'01;}}\listid1}{\list\listtemplateid2{\listlevel\levelnfc255{\leveltext \'00;}{\levelnumbers;}})"
        R"(\listid2}{\list\listtemplateid3{\listlevel\levelnfc255{\leveltext\'01\'00;}{\levelnumbers\'01;}}\listid3}})"
        R"({\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}{\listoverride\listid2\listoverridecount0\ls2})"
        R"({\listoverride\listid3\listoverridecount0\ls3}})"
        "\n\\pard\\plain {\\listtext\\pard\\plain  1.\\tab}\\ilvl0\\ls1 First\\par"
        "\n\\pard\\plain \\ls1{\\listtext\\tab 2.\\tab}Second\\par"
        "\n\\pard\\plain {\\listtext\\pard\\plain \\tab}\\ls2\\outlinelevel0 Heading\\par"
        "\n\\pard\\plain \\ls3{\\listtext 1\\tab}Numberless\\par"
        "\n\\pard\\plain {\\listtext\\f1 \\'b7\\tab}Not in a list})");
    ASSERT_TRUE(text);
    // " 1." and a tab, or a tab with "2.", both turn into tab, marker, tab. The markers of
    // "Heading" and "Numberless" vanish with their lists, while the last paragraph has no "\ls"
    // and keeps its marker as ordinary text.
    EXPECT_EQ(text->string(), QStringLiteral("\t1.\tFirst\n\t2.\tSecond\nHeading\nNumberless\n\u00b7\tNot in a list"));
    // The paragraph style is taken where the word first occurs, so a word has to stand in the text
    // and must not appear earlier in another paragraph.
    const auto listsAt = [&](const QString& word) {
        return text->attribute(ParagraphStyleAttributeName, text->string().indexOf(word))
            .value<ParagraphStyle>()
            .textLists();
    };
    // An assertion, not an expectation, because the following lines call first(), which needs a
    // list that is not empty.
    ASSERT_EQ(listsAt(QStringLiteral("First")).size(), 1);
    EXPECT_EQ(listsAt(QStringLiteral("First")).first()->markerFormat(), QStringLiteral("{decimal}."));
    EXPECT_EQ(listsAt(QStringLiteral("First")).first(), listsAt(QStringLiteral("Second")).first());
    EXPECT_TRUE(listsAt(QStringLiteral("Heading")).isEmpty());
    EXPECT_TRUE(listsAt(QStringLiteral("Numberless")).isEmpty());
    // "\outlinelevel" counts from 0 and headerLevel() from 1. The first capital H in the text is
    // that of "Heading".
    EXPECT_EQ(text->attribute(ParagraphStyleAttributeName, text->string().indexOf(u'H'))
                  .value<ParagraphStyle>()
                  .headerLevel(),
        1);
}

// Word 95 numbering ("\pn") makes text lists, one per kind of numbering, numbered on where a paragraph
// repeats none of it; a list ("\ls") given beside it wins.
TEST(RtfReader, Word95NumberingReadsAsTextLists)
{
    // The first paragraph names "\ls3", which the override table does not define, so its "\pn"
    // numbering is used. "Two" follows without "\pard" and carries on that numbering. "\pnlvlcont"
    // gives "Continued" no list, and "\ls1" beside "\pnucrm" lets the list table win for "Listed".
    const std::optional<AttributedString> text = RtfReader::read(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0 Helvetica;}{\f2 Symbol;}})"
        R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0{\leveltext\'02\'00.;}{\levelnumbers\'01;}}\listid1}})"
        R"({\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})"
        "\n\\pard{\\pntext\\pard\\plain\\f2 1.\\tab}{\\*\\pn\\pnlvlbody\\pnstart1\\pndec\\pnhang{\\pntxta \\'2e}}"
        "\\ls3\\ilvl0\\fi-360\\li360 One\\par Two\\par"
        "\n\\pard{\\pntext\\f2 \\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb \\'b7}}\\fi-360\\li360 Dot\\par"
        "\n\\pard{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart3{\\pntxtb (}{\\pntxta )}}Letter\\par"
        "\n\\pard{\\*\\pn\\pnlvlcont\\pndec}{\\pntxta x}Continued\\par"
        "\n\\pard{\\*\\pn\\pnlvlbody\\pnucrm}\\ls1 Listed\\par"
        "\n\\pard Plain\\par}");
    ASSERT_TRUE(text);
    // Markers are built from the numbering even where no "\pntext" is given: "Two" gets 2., and
    // lower-case letters from 3 between brackets give (c). "Listed" takes its list from the table
    // and has no "\listtext", so no marker stands in its text.
    EXPECT_EQ(text->string(),
        QStringLiteral("\t1.\tOne\n\t2.\tTwo\n\t\u2022\tDot\n\t(c)\tLetter\nContinued\nListed\nPlain\n"));
    const auto listsAt = [&](const char* word) {
        return text->attribute(ParagraphStyleAttributeName, text->string().indexOf(QLatin1String(word)))
            .value<ParagraphStyle>()
            .textLists();
    };
    // The word locates the paragraph, the format is the list's marker pattern, and start is the
    // number of the list's first item.
    struct Case {
        const char* word;
        const char* format;
        qsizetype start;
    };
    for (const Case& c : {Case {"One", "{decimal}.", 1}, Case {"Dot", "{disc}", 1},
             Case {"Letter", "({lower-alpha})", 3}, Case {"Listed", "{decimal}.", 1}}) {
        SCOPED_TRACE(c.word);
        // Stops the test before first() is called on an empty list of lists.
        ASSERT_EQ(listsAt(c.word).size(), 1);
        EXPECT_EQ(listsAt(c.word).first()->markerFormat(), QLatin1String(c.format));
        EXPECT_EQ(listsAt(c.word).first()->startingItemNumber(), c.start);
    }
    // One list for both paragraphs is what lets "Two" number on as 2.
    EXPECT_EQ(listsAt("One").first(), listsAt("Two").first());
    // Both lists have the format "{decimal}." and start at 1, yet they must not compare equal: the
    // comparison is about which list it is, not how it looks.
    EXPECT_NE(listsAt("One").first(), listsAt("Listed").first());
    EXPECT_TRUE(listsAt("Continued").isEmpty());
    EXPECT_TRUE(listsAt("Plain").isEmpty());
}

// A row's gap between cells ("\trgaph") and its paddings ("\trpadd") are its cells' padding where a cell
// gives none of its own, and they stay through this system's writer; the writer's own rows give every padding.
TEST(RtfReader, RowGapsPadTheirCells)
{
    using Edge = TextBlock::Edge;
    // The row words to try, and the padding in points expected in the first cell at its left, top
    // and right edges.
    struct Case {
        const char* name;
        const char* row;
        double left, top, right;
    };
    // The gap pads left and right alone: 108 / 20 = 5.4, with 0 at the top. Row paddings replace
    // it edge by edge: 144 gives 7.2 on the left and 20 gives 1 at the top, while the right keeps
    // 5.4. A row padding whose unit word is 0 is ignored, so the gap stays, and the cell's own 40
    // gives 2. The last row carries "\plmtablecolumns", which marks it as the writer's own, and
    // its gap pads nothing.
    const Case cases[] {
        {"gap", R"(\trowd\trgaph108)", 5.4, 0, 5.4},
        {"row paddings", R"(\trowd\trgaph108\trpaddl144\trpaddfl3\trpaddt20\trpaddft3)", 7.2, 1, 5.4},
        {"ignored row padding, own cell padding", R"(\trowd\trgaph108\trpaddl0\trpaddfl0\clpadr40\clpadfr3)", 5.4, 0,
            2},
        {"own row", R"(\trowd\trgaph108\trleft-108\plmtablecolumns2)", 0, 0, 0},
    };
    const auto padding = [](const AttributedString& text) {
        const ParagraphStyle style = text.attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>();
        // -1 is not expected by any case, so text that is not in exactly one table cell fails the
        // comparison and is not mistaken for a cell without padding.
        std::array<double, 3> found {-1, -1, -1};
        if (style.textBlocks().size() != 1)
            return found;
        const TextBlock& cell = *style.textBlocks().first();
        // The edge's own number is the index into the array, so MinX, MinY and MaxX have to be 0,
        // 1 and 2 to line up with left, top and right.
        for (const Edge edge : {Edge::MinX, Edge::MinY, Edge::MaxX})
            found[size_t(edge)] = cell.width(TextBlock::Layer::Padding, edge).value;
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The words under test go before the first "\cellx", which completes a cell's definition.
        // A cell word among them therefore belongs to the first cell, the one that padding() looks
        // at.
        const std::optional<AttributedString> read = RtfReader::read(
            QByteArray(R"({\rtf1 )") + c.row + R"(\cellx2000\cellx4000\pard\intbl Left\cell Right\cell\row})");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->string(), QStringLiteral("Left\nRight\n"));
        const std::array<double, 3> expected {c.left, c.top, c.right};
        EXPECT_EQ(padding(*read), expected);
        // Writing and reading again must give the same numbers. A gap added a second time on the
        // way back would show here, as would a padding the writer left out.
        const std::optional<AttributedString> again = RtfReader::read(RtfWriter::write(*read));
        ASSERT_TRUE(again);
        EXPECT_EQ(padding(*again), expected);
    }
}

// A highlight wins over shading, and shading over "\cb", whatever order they come in.
TEST(RtfReader, HighlightBeforeShadingBeforeBackground)
{
    // The table opens with an empty entry, so 0 is no colour, 1 yellow, 2 the dark blue (18, 52,
    // 86) and 3 pure blue.
    const std::optional<AttributedString> text
        = RtfReader::read(R"({\rtf1{\colortbl;\red255\green255\blue0;\red18\green52\blue86;\red0\green0\blue255;})"
                          R"(\cb3\chcbpat2 a\highlight1 b\highlight0 c\chcbpat0 d\cb0 e})");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("abcde"));
    const auto background = [&](qsizetype index) { return text->attribute(BackgroundColorAttributeName, index); };
    // The three settings are kept apart, and a 0 clears only its own. a has shading over "\cb3", b
    // a highlight over both, c falls back to the shading, d to "\cb3", and e has nothing left.
    EXPECT_EQ(background(0), QVariant(QColor(18, 52, 86)));
    EXPECT_EQ(background(1), QVariant(QColor(255, 255, 0)));
    EXPECT_EQ(background(2), QVariant(QColor(18, 52, 86)));
    EXPECT_EQ(background(3), QVariant(QColor(0, 0, 255)));
    EXPECT_FALSE(background(4).isValid());
}

// What the style sheet defines and a paragraph or run does not repeat comes from its style: paragraph styles
// (on their bases), character styles, and the document's default formatting.
TEST(RtfReader, StyleSheetFormattingUnderTheTextsOwn)
{
    // The entry without a number is style 0, which "\s1" is based on and which paragraphs without
    // an "\s" use. "\defchp" supplies the font where no style names one. "\s2" names itself as its
    // base, which the reader has to survive without looping, and "\s9" has no entry.
    const std::optional<AttributedString> text = RtfReader::read(
        R"({\rtf1{\fonttbl\f0\froman Times;\f1\fswiss Arial;}{\*\defchp \f1}{\stylesheet{\fs22\sa120 Normal;})"
        R"({\s1\sbasedon0\snext0\b\fs32\qc Heading;}{\*\cs10\additive\i\fs40 Big;}{\s2\sbasedon2\fs18 Loop;}})"
        "\n\\pard\\plain A\\par\\pard\\plain\\s1 B {\\cs10 C}{\\plain D}\\par\\pard\\plain\\s1\\fs20\\b0\\ql E\\par"
        "\n\\pard\\plain\\s2 F\\par\\pard\\plain\\s9 G})");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("A\nB CD\nE\nF\nG"));
    // Finds a letter by its first occurrence, so each capital may stand only once in the text.
    const auto fontAt = [&](QChar letter) {
        return text->attribute(FontAttributeName, text->string().indexOf(letter)).value<QFont>();
    };
    const auto styleAt = [&](QChar letter) {
        return text->attribute(ParagraphStyleAttributeName, text->string().indexOf(letter)).value<ParagraphStyle>();
    };
    // "\fs22" is 11 points and "\sa120" is 6, both from style 0; the family comes from the default
    // formatting, since style 0 gives no font.
    EXPECT_EQ(fontAt(u'A').pointSizeF(), 11.0);
    EXPECT_EQ(fontAt(u'A').family(), QStringLiteral("Arial"));
    EXPECT_EQ(styleAt(u'A').paragraphSpacing(), 6.0);
    EXPECT_EQ(fontAt(u'B').pointSizeF(), 16.0);
    EXPECT_TRUE(fontAt(u'B').bold());
    EXPECT_EQ(styleAt(u'B').alignment(), TextAlignment::Center);
    EXPECT_EQ(styleAt(u'B').paragraphSpacing(), 6.0) << "from the style it is based on";
    // "\cs10" brings 40 half points and italics. It says nothing about bold, which stays from the
    // paragraph style beneath it.
    EXPECT_EQ(fontAt(u'C').pointSizeF(), 20.0);
    EXPECT_TRUE(fontAt(u'C').italic());
    EXPECT_TRUE(fontAt(u'C').bold());
    // "\plain" goes back to the paragraph style's formatting.
    EXPECT_EQ(fontAt(u'D').pointSizeF(), 16.0);
    EXPECT_FALSE(fontAt(u'D').italic());
    // The paragraph's own words win over its style's.
    EXPECT_EQ(fontAt(u'E').pointSizeF(), 10.0);
    EXPECT_FALSE(fontAt(u'E').bold());
    EXPECT_EQ(styleAt(u'E').alignment(), TextAlignment::Left);
    // A style based on itself, and a style that is not in the style sheet.
    EXPECT_EQ(fontAt(u'F').pointSizeF(), 9.0);
    // An unknown style leaves the paragraph with the formatting of style 0.
    EXPECT_EQ(fontAt(u'G').pointSizeF(), 11.0);
}

// Notes of other writers: left out unless the caller asks for them; then their text stands at their marks
// with the caller's attributes, and their paragraph settings do not reach the paragraph they stand in.
TEST(RtfReader, FootnotesAndAnnotationsWhereTheCallerWantsThem)
{
    // Covers a starred footnote with its own "\pard\ql", an annotation with its id, author and
    // date groups, and an unstarred footnote of two paragraphs, all inside one centred paragraph.
    const QByteArray rtf
        = R"({\rtf1 \pard\qc Noted{\super\chftn}{\*\footnote\chftn\~\plain\pard\ql\fs20 {\pard The note.\par}})"
          R"( here{\*\atnid A}{\*\atnauthor Ann}\chatn{\*\annotation{\*\atndate 0}\pard\plain A \b comment.})"
          R"({\footnote\pard One\par Two\par} end.\par Next})";
    // Without options the notes leave no trace: neither their text nor the "\chftn" and "\chatn"
    // marks beside them.
    EXPECT_EQ(readText(rtf), QStringLiteral("Noted here end.\nNext"));

    RtfReader::Options options;
    // Giving attributes is how a caller asks for a kind of note, and those attributes are then put
    // on its text.
    options.footnoteAttributes = Attributes {{QStringLiteral("Footnote"), true}};
    options.annotationAttributes = Attributes {{QStringLiteral("Annotation"), QStringLiteral("red")}};
    const std::optional<AttributedString> text = RtfReader::read(rtf, options);
    ASSERT_TRUE(text);
    // A note loses the mark and fixed space it starts with and the "\par" it ends with, so "The
    // note." runs straight into " here". A break between two paragraphs of a note stays, as in
    // "One" and "Two". The annotation's id, author and date add no text.
    EXPECT_EQ(text->string(), QStringLiteral("NotedThe note. hereA comment.One\nTwo end.\nNext"));
    const auto at
        = [&](const QString& name, const QString& word) { return text->attribute(name, text->string().indexOf(word)); };
    EXPECT_EQ(at(QStringLiteral("Footnote"), QStringLiteral("The note.")), QVariant(true));
    // The attributes must stop where the note does, so that the text after its mark does not look
    // like part of it.
    EXPECT_FALSE(at(QStringLiteral("Footnote"), QStringLiteral(" here")).isValid());
    EXPECT_EQ(at(QStringLiteral("Annotation"), QStringLiteral("comment")), QVariant(QStringLiteral("red")));
    // The caller's attributes are added to the note's own character formatting and do not replace
    // it.
    EXPECT_TRUE(at(FontAttributeName, QStringLiteral("comment")).value<QFont>().bold());
    EXPECT_FALSE(at(QStringLiteral("Annotation"), QStringLiteral(" end")).isValid());
    // This position is the break itself: it lies inside the note and carries the note's attributes
    // like the words around it.
    EXPECT_EQ(at(QStringLiteral("Footnote"), QStringLiteral("\nTwo")), QVariant(true));
    EXPECT_EQ(at(QStringLiteral("Footnote"), QStringLiteral("Two")), QVariant(true));
    // The paragraph keeps its own settings, also where a note's paragraph break divides it.
    for (const char* word : {"Noted", "Two", " end"})
        EXPECT_EQ(at(ParagraphStyleAttributeName, QString::fromLatin1(word)).value<ParagraphStyle>().alignment(),
            TextAlignment::Center)
            << word;
}

TEST(RtfReader, AttachmentsTakeTheCharacterAfterTheirGroup)
{
    // The older form writes the attachment character as a byte of the code page; either way one character
    // after the group stands for the attachment.
    const QByteArray rtf = R"({\rtf1 a{{\NeXTGraphic pic.tiff \width2880 \height1440 \other}\'ac}b)"
                           R"({{\NeXTGraphic missing.png \width0 \height0}}c})";
    // The files are looked up by the name that "\NeXTGraphic" gives, so the key has to match it.
    // "missing.png" is left out on purpose.
    RtfReader::Options options;
    options.attachmentFiles.insert(
        QStringLiteral("pic.tiff"), FileWrapper::regularFile("tiff", QStringLiteral("pic.tiff")));
    const std::optional<AttributedString> text = RtfReader::read(rtf, options);
    ASSERT_TRUE(text);
    // The \'ac after the first group is used up as the attachment's place: it reads as U+FFFC, and
    // no U+00AC remains before b.
    EXPECT_EQ(text->string(), QStringLiteral("a\ufffcb\ufffcc"));
    const auto first = identityObject<TextAttachment>(text->attribute(AttachmentAttributeName, 1));
    // Checks the attachment and then its file wrapper, because the lines below go through both
    // pointers.
    ASSERT_TRUE(first && first->fileWrapper());
    EXPECT_EQ(first->fileWrapper()->regularFileContents(), QByteArray("tiff"));
    // The sizes are in twentieths of a point: 2880 / 20 = 144 and 1440 / 20 = 72.
    EXPECT_EQ(first->bounds(), QRectF(0, 0, 144, 72));
    // Without its file (plain RTF) an attachment keeps its name on an empty file.
    const auto second = identityObject<TextAttachment>(text->attribute(AttachmentAttributeName, 3));
    ASSERT_TRUE(second && second->fileWrapper());
    EXPECT_EQ(second->fileWrapper()->preferredFilename(), QStringLiteral("missing.png"));
    // A width and height of 0 give empty bounds, not an attachment without a size attribute to ask
    // about.
    EXPECT_TRUE(second->bounds().isEmpty());
    // Position 2 is the b between the two attachments; the attribute covers the attachment's own
    // character and does not spread to its neighbours.
    EXPECT_FALSE(text->attribute(AttachmentAttributeName, 2).isValid());
}

TEST(RtfReader, DocumentAttributesOfOtherWriters)
{
    QVariantMap attributes;
    ASSERT_TRUE(RtfReader::read(R"({\rtf1\paperw11906\margl1134\vieww12000\viewh8000\viewkind4\readonlydoc1)"
                                R"({\info{\keywords one, two ,three}{\creatim\yr2021\mo3\dy4\hr5\min6}} x})",
        &attributes));
    // Only the width is given: 11906 / 20 = 595.3. The height falls back to 792, so the size is
    // complete.
    EXPECT_EQ(attributes.value(PaperSizeDocumentAttribute).toSizeF(), QSizeF(595.3, 792));
    EXPECT_EQ(attributes.value(LeftMarginDocumentAttribute).toDouble(), 56.7);
    // A margin that the document does not state is left out of the map and not filled with a
    // default, unlike the paper's height.
    EXPECT_FALSE(attributes.contains(RightMarginDocumentAttribute));
    // View sizes are scaled like the other lengths: 12000 / 20 = 600 and 8000 / 20 = 400.
    EXPECT_EQ(attributes.value(ViewSizeDocumentAttribute).toSizeF(), QSizeF(600, 400));
    EXPECT_EQ(attributes.value(ViewModeDocumentAttribute).toInt(), 0);
    EXPECT_EQ(attributes.value(ReadOnlyDocumentAttribute).toInt(), 1);
    // The keywords are one string in the file; it is split at the commas, and the blanks on either
    // side are trimmed.
    EXPECT_EQ(attributes.value(KeywordsDocumentAttribute).toStringList(),
        QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    // "\creatim" has no word for seconds here, so they count as 0.
    EXPECT_EQ(attributes.value(CreationTimeDocumentAttribute).toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(5, 6)));
    EXPECT_EQ(attributes.value(DocumentTypeDocumentAttribute).toString(), RTFTextDocumentType);
}

} // namespace

// Texts read with the same formatting, on any thread, share one set of attributes; different formatting
// keeps its own, and each text reads as written.
TEST(RtfReader, TextsOfTheSameFormattingShareTheirAttributes)
{
    // The two inputs differ only in "\b". "%1" takes the scene number, which makes the texts
    // themselves different, so sharing cannot come from reading the same bytes twice.
    const QByteArray plain = "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\fs24 \\li360 Scene %1 text.\\par}";
    const QByteArray bold = "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\fs24 \\li360\\b Scene %1 text.\\par}";
    const auto read = [](const QByteArray& rtf, int scene) {
        // replace() changes the array it is called on, so it works on a copy and the template
        // keeps its "%1".
        return RtfReader::read(QByteArray(rtf).replace("%1", QByteArray::number(scene)));
    };
    const std::optional<AttributedString> first = read(plain, 1);
    std::optional<AttributedString> onWorker;
    std::thread worker([&] { onWorker = read(plain, 2); });
    // The worker writes the optional, so it may be read here only after the join.
    worker.join();
    const std::optional<AttributedString> other = read(bold, 3);
    ASSERT_TRUE(first && onWorker && other);
    EXPECT_EQ(first->string(), QStringLiteral("Scene 1 text.\n"));
    EXPECT_EQ(onWorker->string(), QStringLiteral("Scene 2 text.\n"));
    // Stronger than equality: both runs must use the same stored set, although one was read on
    // another thread.
    EXPECT_TRUE(first->runAttributes(0).isSharedWith(onWorker->runAttributes(0)));
    // Guards the other direction: a lookup that overlooked one differing attribute would hand the
    // bold text the plain set.
    EXPECT_FALSE(first->runAttributes(0) == other->runAttributes(0));
    EXPECT_TRUE(other->attributesAtIndex(0).value(FontAttributeName).value<QFont>().bold());
    EXPECT_EQ(first->runAttributes(0).value(ParagraphStyleAttributeName).value<ParagraphStyle>().headIndent(), 18);
}

// No C0 control character but tabs and breaks comes in from lists: a list definition standing in the text, a
// list override that redefines its levels, and a marker byte that the marker font's
// code page cannot decode (a lone Shift-JIS lead byte) read in the document's code page, or as the list's own
// bullet when that page cannot read it either.
TEST(RtfReader, ListsLeaveNoControlCharacters)
{
    const QByteArray bulletList
        = R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}{\levelnumbers;}})"
          R"(\listid1}}{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})";
    // \'96 is a lead byte in the marker font's charset 128, but a tab follows and not a trail
    // byte. In a 1252 document it is then read as U+2013; in a 932 document it cannot be read
    // either, and the list's bullet stands in. In the Johab case \'b4 and the letter e form one
    // syllable, the escaped backslash after it stays a backslash, and the lone \'d0 reads as
    // U+00D0 from the document's page.
    const struct {
        const char* name;
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"list definition in the text",
            R"({\rtf1\ansi Before\par{\list\listtemplateid5\listhybrid{\listlevel\levelnfc0\levelstartat1)"
            R"({\leveltext\leveltemplateid9\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}{\listname ;}\listid5})"
            R"(After\par})",
            QStringLiteral("Before\nAfter\n")},
        {"list override redefining its levels",
            R"({\rtf1\ansi{\*\listoverridetable{\listoverride\listid1\listoverridecount1{\lfolevel)"
            R"(\listoverridestartat\levelstartat3{\listlevel\levelnfc0{\leveltext\'02\'00.;}{\levelnumbers\'01;}}})"
            R"(\ls1}}Text\par})",
            QStringLiteral("Text\n")},
        {"marker byte read in the document's code page",
            R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fswiss Arial;}{\f3\fnil\fcharset128 MS Mincho;}})" + bulletList
                + R"(\pard\ls1{\listtext\f3 \'96\tab}Item\par})",
            QStringLiteral("\t\u2013\tItem\n")},
        {"marker byte read as the list's own bullet",
            R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fnil\fcharset128 MS Mincho;}})" + bulletList
                + R"(\pard\ls1{\listtext\f0 \'96\tab}Item\par})",
            QStringLiteral("\t\u2022\tItem\n")},
        {"lone lead byte in the text", R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f3\fnil\fcharset128 Mincho;}}\f3 a\'96})",
            QStringLiteral("a\u2013")},
        {"lone Johab lead byte, and a backslash beside Hangul",
            R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f3\fnil\fcharset130 Gulim;}}\f3 \'b4e\\ a\'d0})",
            QStringLiteral("\uc548\\ a\u00d0")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString text = readText(testCase.rtf);
        EXPECT_EQ(text.toStdU32String(), testCase.text.toStdU32String());
        // Checked apart from the expected text, so that a control character which found its way
        // into an expectation would still fail. 0x0C is allowed because "\page" reads as a form
        // feed.
        for (const QChar character : text)
            EXPECT_TRUE(character.unicode() >= 0x20 || character == u'\t' || character == u'\n' || character == u'\r'
                || character.unicode() == 0x0C)
                << "U+" << QString::number(character.unicode(), 16).toStdString();
    }
}
