// Texts of every attribute and value type the RTF writer knows, written and read back: the reader must give
// back what the writer was given.
#include "RtfTestTexts.h"
#include "support/TextComparison.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QDateTime>
#include <QSizeF>
#include <gtest/gtest.h>

using namespace platform;
using namespace rtftesttexts;

namespace {

// The text is held as a factory, so no attributed string is built while the static case table is
// initialised, and each test builds its own.
struct RoundTripCase {
    const char* name;
    std::function<AttributedString()> text;
};

// googletest finds this by argument-dependent lookup and prints the case name; without it a
// failing parameter would be shown as raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

// Ties both TEST_P bodies below to the one case table, so its 18 cases give 36 tests.
class RtfRoundTrip : public ::testing::TestWithParam<RoundTripCase> { };

TEST_P(RtfRoundTrip, ReadsBackWhatWasWritten)
{
    const AttributedString original = GetParam().text();
    const QByteArray rtf = RtfWriter::write(original);
    // The cast matters where char is signed: a stray 0xE9 would be -23 there and pass the
    // comparison, while as uchar it is 233 and fails.
    for (const char byte : rtf)
        ASSERT_LT(uchar(byte), 0x80) << "the RTF is 7-bit";
    const std::optional<AttributedString> read = RtfReader::read(rtf);
    // Has to end the test here, since the next line dereferences the optional.
    ASSERT_TRUE(read.has_value());
    const QString difference = textcomparison::differences(original, *read);
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString() << "\nRTF:\n"
                                      << rtf.toStdString() << "\nread:\n"
                                      << textcomparison::describe(*read).toStdString();
}

TEST_P(RtfRoundTrip, ReadsBackFromAnRTFDPackage)
{
    const AttributedString original = GetParam().text();
    // The range covers the whole text. For the Empty case that is Range(0, 0), and a package is
    // still expected, not a null pointer.
    const std::shared_ptr<FileWrapper> package = RtfWriter::writeRTFD(original, Range(0, original.length()));
    ASSERT_TRUE(package);
    const std::optional<AttributedString> read = RtfReader::readRTFD(*package);
    ASSERT_TRUE(read.has_value());
    const QString difference = textcomparison::differences(original, *read);
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

// The names go into the test names as they stand, so they have to be unique and made of letters,
// digits or underscores. The last three cases are about paragraph breaks alone: no text at all, a
// final break that must be neither lost nor doubled, and empty paragraphs at the start and in the
// middle.
const RoundTripCase RoundTripCases[] = {
    {"Characters", [] { return characterText(); }},
    {"Fonts", [] { return fontText(); }},
    {"Colours", [] { return colourText(); }},
    {"Underlines", [] { return underlineText(); }},
    {"Strikethroughs", [] { return strikethroughText(); }},
    {"BaselineAndSpacing", [] { return baselineText(); }},
    {"ShadowAndOutline", [] { return shadowText(); }},
    {"Links", [] { return linkText(); }},
    {"ParagraphStyles", [] { return paragraphText(); }},
    {"TabStops", [] { return tabText(); }},
    {"Lists", [] { return listText(); }},
    {"Tables", [] { return tableText(); }},
    {"TableSpans", [] { return spanningTableText(); }},
    {"NestedTables", [] { return nestedTableText(); }},
    {"TableBoxes", [] { return tableBoxText(); }},
    {"Empty", [] { return AttributedString(); }},
    {"EndsWithParagraphBreak", [] { return plainText(QStringLiteral("One\nTwo\n")); }},
    {"EmptyParagraphs", [] { return plainText(QStringLiteral("\n\nOne\n\n\nTwo")); }},
};

INSTANTIATE_TEST_SUITE_P(Texts, RtfRoundTrip, ::testing::ValuesIn(RoundTripCases),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(RtfdRoundTrip, AttachmentsTravelAsFilesOfThePackage)
{
    const AttributedString original = attachmentText();
    const std::shared_ptr<FileWrapper> package = RtfWriter::writeRTFD(original, Range(0, original.length()));
    ASSERT_TRUE(package);
    // Two attachments ask for one name: the package makes them unique; the text file keeps its name.
    EXPECT_EQ(package->fileWrappers().keys(),
        QStringList({QStringLiteral("TXT.rtf"), QStringLiteral("picture-1.png"), QStringLiteral("picture.png"),
            QStringLiteral("sketch.jpg")}));
    const std::optional<AttributedString> read = RtfReader::readRTFD(*package);
    ASSERT_TRUE(read.has_value());
    // The read attachments are named after the package's files.
    MutableAttributedString expected(original);
    // The nested search finds the second attachment: the first one is at index 6, after "Look: ",
    // so the outer search starts at 7 and stops at 12. Only that character gets a new value, with
    // the same contents under the name the package gave it.
    expected.addAttribute(AttachmentAttributeName,
        identityValue(TextAttachment::make(FileWrapper::regularFile("second", QStringLiteral("picture-1.png")))),
        Range(original.string().indexOf(AttachmentCharacter, original.string().indexOf(AttachmentCharacter) + 1), 1));
    const QString difference = textcomparison::differences(expected, *read);
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString() << "\n"
                                      << package->fileWrappers().value("TXT.rtf")->regularFileContents().toStdString();
}

TEST(RtfdRoundTrip, PlainRTFLeavesAttachmentsOut)
{
    const AttributedString original = attachmentText();
    const QByteArray rtf = RtfWriter::write(original);
    EXPECT_FALSE(rtf.contains("NeXTGraphic"));
    const std::optional<AttributedString> read = RtfReader::read(rtf);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->string().contains(AttachmentCharacter));
    // QString::remove works in place, hence the copy. What stays is the text around the three
    // attachments, with its double spaces: "Look:  and  end".
    EXPECT_EQ(read->string(), QString(original.string()).remove(AttachmentCharacter));
}

TEST(RtfDocumentAttributes, RoundTrip)
{
    // The margins are whole numbers of twips, 54.5 points being 1090, so they can be compared as
    // doubles without a tolerance. The title holds braces, a backslash and a non-ASCII letter,
    // which RTF has to escape.
    const QVariantMap attributes {
        {PaperSizeDocumentAttribute, QSizeF(595.3, 841.9)},
        {LeftMarginDocumentAttribute, 72.0},
        {RightMarginDocumentAttribute, 54.5},
        {TopMarginDocumentAttribute, 36.0},
        {BottomMarginDocumentAttribute, 90.0},
        {ViewModeDocumentAttribute, 1},
        {ViewZoomDocumentAttribute, 125.0},
        {ViewSizeDocumentAttribute, QSizeF(800, 600)},
        {DefaultTabIntervalDocumentAttribute, 36.0},
        {HyphenationFactorDocumentAttribute, 0.9},
        {ReadOnlyDocumentAttribute, 1},
        {BackgroundColorDocumentAttribute, QColor(250, 240, 230)},
        {TitleDocumentAttribute, QStringLiteral("Chapter {One} \\ caf\u00e9")},
        {AuthorDocumentAttribute, QStringLiteral("A. Writer")},
        {SubjectDocumentAttribute, QStringLiteral("Novels")},
        {KeywordsDocumentAttribute, QStringList {QStringLiteral("sea"), QStringLiteral("storm")}},
        {CommentDocumentAttribute, QStringLiteral("Draft 2")},
        {CompanyDocumentAttribute, QStringLiteral("Small Press")},
        {CopyrightDocumentAttribute, QStringLiteral("2024 A. Writer")},
        {CreationTimeDocumentAttribute, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))},
        {ModificationTimeDocumentAttribute, QDateTime(QDate(1999, 12, 31), QTime(0, 0, 1))},
    };
    QVariantMap read;
    ASSERT_TRUE(RtfReader::read(RtfWriter::write(plainText(QStringLiteral("x")), attributes), &read));
    // The reader also reports the document type, which the writer was not given, so it is added to
    // the expectation.
    QVariantMap expected = attributes;
    expected.insert(DocumentTypeDocumentAttribute, RTFTextDocumentType);
    // The loop below walks over the expected keys only, so an attribute that the reader made up
    // would show in this comparison alone.
    EXPECT_EQ(read.keys(), expected.keys());
    for (auto entry = expected.begin(); entry != expected.end(); ++entry) {
        const QVariant value = read.value(entry.key());
        // The type of the expected value picks the comparison. Half a twip is 0.025 points, the
        // most that rounding to whole twips can shift a measure.
        if (entry.value().metaType() == QMetaType::fromType<QSizeF>()) {
            // Measures travel in twips.
            EXPECT_NEAR(value.toSizeF().width(), entry.value().toSizeF().width(), 0.025) << entry.key().toStdString();
            EXPECT_NEAR(value.toSizeF().height(), entry.value().toSizeF().height(), 0.025) << entry.key().toStdString();
        } else if (entry.value().typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(value.toDouble(), entry.value().toDouble()) << entry.key().toStdString();
        } else {
            EXPECT_EQ(value, entry.value()) << entry.key().toStdString();
        }
    }
}

} // namespace
