/*
 * Checks how text formatting values compare, hash and keep their settings, and how attributed text
 * groups and numbers the paragraphs that carry them. Two kinds of equality run through the tests:
 * styles, shadows, lists, blocks and attachments compare by content when compared directly, while
 * lists, blocks and attachments held inside a style or a text attribute compare by which object
 * they are. A shared template applies a list of small changes to default values and checks
 * equality, hashing and copying for them. The file wrapper test also writes a folder to disk and
 * reads it back, so it needs a temporary folder.
 */
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/Shadow.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include "tests/support/PictureBytes.h"
#include "tests/support/TemporaryFolder.h"

#include <QBuffer>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Turns a QString into a std::string, which gtest prints as text in a failure message and which
// can be streamed after an expectation.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// A change that makes a value differ from its default; applied twice to fresh values it must give equal
// values (with equal hashes) unless it brings in a new object with identity.
template <typename T> struct Change {
    const char* what;
    // Runs on a default-constructed value, so it has to do all of its own setup and must move the
    // value away from its default. A change that sets a property to what it already was fails the
    // first expectation below.
    std::function<void(T&)> apply;
};

// T must be default constructible, copyable, comparable and hashable. The hash is needed even when
// identityChanges is true, because the test on that flag is an ordinary if and both branches are
// compiled. T is named at the call sites since it cannot be deduced from a braced list.
template <typename T>
void expectChangesAreSeenByEquality(const std::vector<Change<T>>& changes, bool identityChanges = false)
{
    for (const Change<T>& change : changes) {
        T changed;
        change.apply(changed);
        // Catches a property that has a setter but was left out of operator==.
        EXPECT_FALSE(changed == T()) << change.what;
        T again;
        change.apply(again);
        // Both sides are bools, so one line covers both cases: equal results are demanded for
        // plain values, unequal ones when the change creates a new object on each run.
        EXPECT_EQ(changed == again, !identityChanges) << change.what;
        // Unequal values may still share a hash, so nothing can be asked of the hashes when the
        // two results differ.
        if (!identityChanges) {
            EXPECT_EQ(qHash(changed), qHash(again)) << change.what;
        }
        // A copy must equal its source even for identity changes, since it is expected to refer to
        // the same objects and not to clones of them.
        T copy = changed;
        EXPECT_TRUE(copy == changed) << change.what;
    }
}

} // namespace

TEST(ParagraphStyle, DefaultsAreThePlatformDefaults)
{
    const ParagraphStyle style;
    EXPECT_EQ(style.alignment(), TextAlignment::Natural);
    EXPECT_EQ(style.baseWritingDirection(), WritingDirection::Natural);
    EXPECT_EQ(style.lineHeightMultiple(), 0.0);
    EXPECT_FLOAT_EQ(style.tighteningFactorForTruncation(), 0.05f);
    // Stops the test here if the count is wrong, so that the loop below cannot index past the end
    // of the list.
    ASSERT_EQ(style.tabStops().size(), 12);
    for (qsizetype i = 0; i < 12; ++i) {
        // Default stops are left aligned and 28 apart: i = 0 gives 28 and i = 11 gives 336.
        EXPECT_EQ(style.tabStops()[i], TextTab(TextAlignment::Left, 28.0 * double(i + 1)));
    }
    // Pins the numeric values of the enumerators, so reordering them or inserting one in the
    // middle fails here.
    EXPECT_EQ(int(TextAlignment::Left), 0);
    EXPECT_EQ(int(TextAlignment::Right), 1);
    EXPECT_EQ(int(TextAlignment::Center), 2);
    EXPECT_EQ(int(TextAlignment::Justified), 3);
    EXPECT_EQ(int(TextAlignment::Natural), 4);
}

TEST(ParagraphStyle, EverySettingTakesPartInEquality)
{
    using C = Change<ParagraphStyle>;
    // Each entry touches one property, so a failure names the one that equality misses. Removing
    // the tab stops counts as a change only because a default style has twelve of them. The last
    // entry moves the head indent by 1e-12, which demands an exact comparison and not one with a
    // rounding tolerance.
    expectChangesAreSeenByEquality<ParagraphStyle>({
        C {"alignment", [](auto& s) { s.setAlignment(TextAlignment::Justified); }},
        C {"first line indent", [](auto& s) { s.setFirstLineHeadIndent(36); }},
        C {"head indent", [](auto& s) { s.setHeadIndent(18); }},
        C {"tail indent from the trailing margin", [](auto& s) { s.setTailIndent(-36); }},
        C {"line height multiple", [](auto& s) { s.setLineHeightMultiple(2); }},
        C {"minimum line height", [](auto& s) { s.setMinimumLineHeight(14); }},
        C {"maximum line height", [](auto& s) { s.setMaximumLineHeight(14); }},
        C {"line spacing", [](auto& s) { s.setLineSpacing(3); }},
        C {"paragraph spacing", [](auto& s) { s.setParagraphSpacing(12); }},
        C {"spacing before", [](auto& s) { s.setParagraphSpacingBefore(12); }},
        C {"default tab interval", [](auto& s) { s.setDefaultTabInterval(36); }},
        C {"writing direction", [](auto& s) { s.setBaseWritingDirection(WritingDirection::RightToLeft); }},
        C {"line break mode", [](auto& s) { s.setLineBreakMode(LineBreakMode::TruncatingTail); }},
        C {"hyphenation factor", [](auto& s) { s.setHyphenationFactor(0.5f); }},
        C {"tightening", [](auto& s) { s.setAllowsDefaultTighteningForTruncation(true); }},
        C {"header level", [](auto& s) { s.setHeaderLevel(2); }},
        C {"a tab stop added", [](auto& s) { s.addTabStop(TextTab(TextAlignment::Center, 100)); }},
        C {"tab stops removed", [](auto& s) { s.setTabStops({}); }},
        C {"a tiny difference of measure", [](auto& s) { s.setHeadIndent(1e-12); }},
    });
    // Lists and blocks are objects with identity: equal-looking but distinct ones make styles differ.
    expectChangesAreSeenByEquality<ParagraphStyle>(
        {
            Change<ParagraphStyle> {"text list",
                [](auto& s) { s.setTextLists({std::make_shared<TextList>(QStringLiteral("{decimal}."))}); }},
            Change<ParagraphStyle> {"text block", [](auto& s) { s.setTextBlocks({std::make_shared<TextBlock>()}); }},
        },
        true);

    // The counterpart of the identity case above: two separately built styles are equal once they
    // hold the very same list object.
    const auto list = std::make_shared<TextList>(QStringLiteral("{disc}"));
    ParagraphStyle first, second;
    first.setTextLists({list});
    second.setTextLists({list});
    EXPECT_EQ(first, second) << "the same list object";
}

TEST(ParagraphStyle, TabStopsStayInOrderAndCompareWithTheirOptions)
{
    ParagraphStyle style;
    // Stops are given out of order, with two at 72. Sorting must be by location and must keep the
    // given order among ties; a stop added later at the same location goes after those already
    // there. The result is 36 left, 50 left, then 72 right, center, left.
    style.setTabStops(
        {TextTab(TextAlignment::Right, 72), TextTab(TextAlignment::Left, 36), TextTab(TextAlignment::Center, 72)});
    style.addTabStop(TextTab(TextAlignment::Left, 50));
    style.addTabStop(TextTab(TextAlignment::Left, 72));
    QList<double> locations;
    QList<TextAlignment> alignments;
    for (const TextTab& tab : style.tabStops()) {
        locations.append(tab.location());
        alignments.append(tab.alignment());
    }
    EXPECT_EQ(locations, (QList<double> {36, 50, 72, 72, 72}));
    EXPECT_EQ(alignments,
        (QList<TextAlignment> {TextAlignment::Left, TextAlignment::Left, TextAlignment::Right, TextAlignment::Center,
            TextAlignment::Left}));
    // Removal matches the whole tab, not just its location. Three stops sit at 72 and only the
    // right-aligned one goes, leaving four of five; matching by location alone would leave two.
    style.removeTabStop(TextTab(TextAlignment::Right, 72));
    EXPECT_EQ(style.tabStops().size(), 4);

    // A decimal tab is not an alignment of its own: it is a right-aligned tab that also carries
    // column terminators in its options.
    const TextTab decimal(TextTab::Type::Decimal, 100);
    EXPECT_EQ(decimal.alignment(), TextAlignment::Right);
    EXPECT_TRUE(decimal.hasColumnTerminators());
    EXPECT_NE(decimal, TextTab(TextAlignment::Right, 100)) << "options count";
    // The expected terminators come from the default locale instead of a fixed string, so the
    // check holds whatever locale the machine uses.
    EXPECT_EQ(decimal,
        TextTab(TextAlignment::Right, 100,
            {{TabColumnTerminatorsAttributeName, TextTab::columnTerminatorsForLocale(QLocale())}}));
    struct Case {
        TextTab tab;
        TextTab::Type type;
    };
    // The type is derived from alignment and options together. Natural and justified fall back to
    // Left, but a natural tab with terminators becomes Decimal, so the terminators have to be
    // considered before that fallback.
    const Case cases[] = {
        {TextTab(TextAlignment::Left, 1), TextTab::Type::Left},
        {TextTab(TextAlignment::Natural, 1), TextTab::Type::Left},
        {TextTab(TextAlignment::Justified, 1), TextTab::Type::Left},
        {TextTab(TextAlignment::Right, 1), TextTab::Type::Right},
        {TextTab(TextAlignment::Center, 1), TextTab::Type::Center},
        {TextTab(TextAlignment::Natural, 1, {{TabColumnTerminatorsAttributeName, QStringLiteral(",")}}),
            TextTab::Type::Decimal},
        {TextTab(TextTab::Type::Center, 1), TextTab::Type::Center},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tab.tabStopType(), c.type) << int(c.tab.alignment());
    EXPECT_EQ(TextTab::columnTerminatorsForLocale(QLocale(QLocale::German)), QStringLiteral(","));
}

TEST(TextList, MarkersForItemNumbers)
{
    struct Case {
        const char* format;
        qsizetype number;
        QString marker;
    };
    // Text outside the braces is copied as it stands, and the part in braces is replaced by the
    // number. Some rows pin the awkward spots: 1994 is M, CM, XC, IV; alphabetic 28 runs past 26
    // into AB; Hebrew 15 is written 9 + 6 and not 10 + 5; Chinese 105 needs a zero for the empty
    // tens place, while 12 drops the leading one. Bullet styles ignore the number, and an unknown
    // style name stays in the marker unchanged.
    const Case cases[] = {
        {"{decimal}.", 3, "3."}, {"({lower-roman})", 4, "(iv)"}, {"{upper-roman}", 1994, "MCMXCIV"},
        {"{lower-alpha})", 1, "a)"}, {"{upper-alpha}", 26, "Z"}, {"{upper-latin}", 28, "AB"},
        {"{decimal-leading-zero}", 7, "07"}, {"{decimal-leading-zero}", 12, "12"}, {"{lower-hexadecimal}", 255, "ff"},
        {"{upper-hexadecimal}", 255, "FF"}, {"{octal}", 8, "10"}, {"{lower-russian}", 3, "в"}, {"{hebrew}", 15, "טו"},
        {"{hebrew}", 342, "שמב"}, {"{cjk-ideographic}", 105, "一百零五"}, {"{cjk-ideographic}", 12, "十二"},
        {"{katakana-iroha}", 2, "ロ"}, {"{disc}", 5, "•"}, {"{circle}", 5, "◦"}, {"{square}", 5, "▪"},
        {"{check}", 5, "✓"}, {"{diamond}", 5, "◆"}, {"{hyphen}", 5, "⁃"}, {"*", 3, "*"},
        {"{unknown}.", 3, "{unknown}."}, {"{lower-roman}", 0, "0"}, // out of the style's range: decimal
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(TextList(QString::fromUtf8(c.format)).markerForItemNumber(c.number)), utf8(c.marker))
            << c.format << " " << c.number;
    }
    // Ordered means that the marker depends on the item number, so a bullet style and a format
    // without braces are both unordered.
    EXPECT_TRUE(TextList(QStringLiteral("{decimal}.")).isOrdered());
    EXPECT_FALSE(TextList(QStringLiteral("{disc}")).isOrdered());
    EXPECT_FALSE(TextList(QStringLiteral("-")).isOrdered());

    TextList started(QStringLiteral("{decimal}."), TextList::PrependEnclosingMarker);
    EXPECT_EQ(started.startingItemNumber(), 1);
    EXPECT_EQ(started, TextList(QStringLiteral("{decimal}."), TextList::PrependEnclosingMarker));
    EXPECT_NE(started, TextList(QStringLiteral("{decimal}.")));
    EXPECT_NE(started, TextList(QStringLiteral("{decimal})"), TextList::PrependEnclosingMarker));
    // Changing the copy must leave the original alone. Format, options and starting number all
    // count in equality.
    TextList other = started;
    other.setStartingItemNumber(5);
    EXPECT_NE(started, other);
    EXPECT_EQ(qHash(started), qHash(TextList(QStringLiteral("{decimal}."), TextList::PrependEnclosingMarker)));
}

TEST(TextBlock, BoxSettingsAndTablePlacesTakePartInEquality)
{
    using C = Change<TextBlock>;
    using Edge = TextBlock::Edge;
    using Layer = TextBlock::Layer;
    using VT = TextBlock::ValueType;
    // The second entry stores a zero amount as a percentage, so the unit must count even when the
    // amount is 0. Entries that name an edge change that edge alone, so comparing just one
    // representative edge would not be enough.
    expectChangesAreSeenByEquality<TextBlock>({
        C {"content width", [](auto& b) { b.setContentWidth(50, VT::Percentage); }},
        C {"value type alone", [](auto& b) { b.setValue(0, VT::Percentage, TextBlock::Dimension::MaximumHeight); }},
        C {"padding on one edge", [](auto& b) { b.setWidth(2, VT::Absolute, Layer::Padding, Edge::MaxY); }},
        C {"border on all edges", [](auto& b) { b.setWidth(1, VT::Absolute, Layer::Border); }},
        C {"margin", [](auto& b) { b.setWidth(3, VT::Absolute, Layer::Margin, Edge::MinX); }},
        C {"vertical alignment", [](auto& b) { b.setVerticalAlignment(TextBlock::VerticalAlignment::Baseline); }},
        C {"background", [](auto& b) { b.setBackgroundColor(Qt::yellow); }},
        C {"border colour of one edge", [](auto& b) { b.setBorderColor(Qt::red, Edge::MinY); }},
    });

    // Every dimension and every layer and edge is kept apart.
    TextBlock block;
    const TextBlock::Dimension dimensions[]
        = {TextBlock::Dimension::Width, TextBlock::Dimension::MinimumWidth, TextBlock::Dimension::MaximumWidth,
            TextBlock::Dimension::Height, TextBlock::Dimension::MinimumHeight, TextBlock::Dimension::MaximumHeight};
    // Amounts run from 10 to 15 while the unit alternates, so both a mixed-up dimension and a lost
    // unit would show.
    for (int i = 0; i < 6; ++i)
        block.setValue(10 + i, i % 2 ? VT::Percentage : VT::Absolute, dimensions[i]);
    // The casts take -1 to 1 as the layers and 0 to 3 as the edges, so this loop depends on the
    // numeric values of those enums. The widths are all distinct: 100 to 103, 200 to 203 and 300
    // to 303.
    for (int layer = -1; layer <= 1; ++layer)
        for (int edge = 0; edge < 4; ++edge)
            block.setWidth(100 * (layer + 2) + edge, VT::Absolute, Layer(layer), Edge(edge));
    // Reading starts only after all the writes are done; checking right after each write would
    // miss a later write that overwrote an earlier slot.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(block.value(dimensions[i]).value, 10 + i);
        EXPECT_EQ(block.value(dimensions[i]).type, i % 2 ? VT::Percentage : VT::Absolute);
    }
    for (int layer = -1; layer <= 1; ++layer)
        for (int edge = 0; edge < 4; ++edge)
            EXPECT_EQ(block.width(Layer(layer), Edge(edge)).value, 100 * (layer + 2) + edge);

    // Two separate tables with the same settings. They are equal when compared directly, yet cells
    // that refer to them differ, because a cell compares its table by object.
    const auto table = std::make_shared<TextTable>(2);
    const auto twin = std::make_shared<TextTable>(2);
    EXPECT_EQ(*table, *twin) << "tables alike";
    EXPECT_NE(*table, TextTable(3));
    EXPECT_NE(TextBlock(), TextTable()) << "a table is not a plain block";
    EXPECT_EQ(TextTableBlock(table, 0, 1, 1, 1), TextTableBlock(table, 0, 1, 1, 1));
    EXPECT_NE(TextTableBlock(table, 0, 1, 1, 1), TextTableBlock(twin, 0, 1, 1, 1)) << "another table object";
    EXPECT_NE(TextTableBlock(table, 0, 1, 1, 1), TextTableBlock(table, 0, 2, 1, 1));
    EXPECT_NE(TextTableBlock(table, 0, 1, 1, 1), TextTableBlock(table, 0, 1, 0, 1));
}

TEST(Shadow, EqualityAndDefaults)
{
    const Shadow shadow;
    // Black at alpha 85 of 255, which is one third opaque.
    EXPECT_EQ(shadow.color(), QColor(0, 0, 0, 85));
    EXPECT_EQ(shadow.blurRadius(), 0.0);
    using C = Change<Shadow>;
    expectChangesAreSeenByEquality<Shadow>({
        C {"offset",
            [](auto& s) {
                s.setOffset({2, -2});
            }},
        C {"blur", [](auto& s) { s.setBlurRadius(3); }},
        C {"colour", [](auto& s) { s.setColor(Qt::blue); }},
    });
}

// Adds nothing to its base; it gives the suite its own name, as TEST_F uses the fixture class name
// for that.
class FileWrapperTest : public TemporaryFolderTest { };

TEST_F(FileWrapperTest, WrappersRoundTripThroughTheDisk)
{
    const auto folder = FileWrapper::directory();
    // The returned string is the key the entry was stored under. A clash gets a number before the
    // extension, or at the end when there is none, as with README-1.
    EXPECT_EQ(folder->addRegularFile("one", QStringLiteral("image.png")), QStringLiteral("image.png"));
    EXPECT_EQ(folder->addRegularFile("two", QStringLiteral("image.png")), QStringLiteral("image-1.png"));
    EXPECT_EQ(folder->addRegularFile("three", QStringLiteral("README")), QStringLiteral("README"));
    EXPECT_EQ(folder->addRegularFile("four", QStringLiteral("README")), QStringLiteral("README-1"));
    // The target need not exist on the machine, since only the link itself is examined, never what
    // it points to.
    const auto link = FileWrapper::symbolicLink(
        QUrl::fromLocalFile(QStringLiteral("/usr/share/pixmaps/picture.png")), QStringLiteral("picture.png"));
    EXPECT_EQ(folder->addFileWrapper(link), QStringLiteral("picture.png"));
    EXPECT_EQ(link->filename(), QStringLiteral("picture.png"));
    EXPECT_EQ(folder->keyForFileWrapper(link), QStringLiteral("picture.png"));

    const QString path = pathFor(QStringLiteral("Package.rtfd"));
    Error error;
    ASSERT_TRUE(folder->writeToPath(path, true, &error)) << utf8(error.localizedDescription());
    // Writing also updates the wrapper in memory, which takes the last part of the path as its
    // filename.
    EXPECT_EQ(folder->filename(), QStringLiteral("Package.rtfd"));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/picture.png")).isSymLink());

    const auto read = FileWrapper::fromPath(path, &error);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->isDirectory());
    EXPECT_EQ(read->fileWrappers().keys(), folder->fileWrappers().keys());
    EXPECT_EQ(read->fileWrappers().value(QStringLiteral("image-1.png"))->regularFileContents(), QByteArray("two"));
    const auto readLink = read->fileWrappers().value(QStringLiteral("picture.png"));
    EXPECT_TRUE(readLink->isSymbolicLink());
    EXPECT_EQ(readLink->symbolicLinkDestinationURL(), link->symbolicLinkDestinationURL());
    // What was read is what was written. The disk keeps names, not preferred names: a wrapper read from it
    // prefers the name it was read under ("image-1.png", not the "image.png" it was added as).
    EXPECT_EQ(read->preferredFilename(), QStringLiteral("Package.rtfd"));
    EXPECT_EQ(
        read->fileWrappers().value(QStringLiteral("image-1.png"))->preferredFilename(), QStringLiteral("image-1.png"));
    // Preferred names count in equality, so the folder in memory takes the names that reading
    // produced. Without this step the second image would still prefer image.png while its
    // counterpart from disk prefers image-1.png, and the comparison below would fail.
    folder->setPreferredFilename(QStringLiteral("Package.rtfd"));
    for (auto it = folder->fileWrappers().cbegin(); it != folder->fileWrappers().cend(); ++it)
        it.value()->setPreferredFilename(it.key());
    EXPECT_TRUE(*read == *folder);
    EXPECT_EQ(qHash(*read), qHash(*folder));

    folder->removeFileWrapper(link);
    EXPECT_FALSE(folder->fileWrappers().contains(QStringLiteral("picture.png")));
    EXPECT_FALSE(*read == *folder);
    // A missing path gives a null wrapper, with the reason in the error argument.
    EXPECT_FALSE(FileWrapper::fromPath(pathFor(QStringLiteral("missing")), &error));
    EXPECT_EQ(error.code, FileNoSuchFileError);
}

TEST(TextAttachment, AttachmentsCompareByContentsButTextKeepsThemApart)
{
    const QByteArray png = testpictures::png(QSize(4, 3), Qt::green);

    // Each attachment gets its own wrapper around the same bytes and name, so equality here can
    // only come from comparing contents.
    const auto first = TextAttachment::make(FileWrapper::regularFile(png, QStringLiteral("green.png")));
    const auto second = TextAttachment::make(FileWrapper::regularFile(png, QStringLiteral("green.png")));
    EXPECT_EQ(first->image().size(), QSize(4, 3));
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(qHash(*first), qHash(*second));
    EXPECT_NE(*first, *TextAttachment::make(FileWrapper::regularFile(png, QStringLiteral("other.png"))));
    // Shares the first attachment's wrapper, which leaves the bounds as the only difference.
    auto sized = TextAttachment::make(first->fileWrapper());
    sized->setBounds(QRectF(0, 0, 8, 6));
    EXPECT_NE(*first, *sized);
    // Bytes that cannot be decoded still make an attachment; just its image is null.
    EXPECT_TRUE(TextAttachment::make(FileWrapper::regularFile("not an image"))->image().isNull());

    MutableAttributedString text;
    // Wrapping by identity makes the attribute compare by object. The first and second attachments
    // are equal by content, so a comparison by content would merge all three characters into one
    // run; here the runs are 0..1 and 1..3.
    text.append(AttributedString(QString(AttachmentCharacter), {{AttachmentAttributeName, identityValue(first)}}));
    text.append(AttributedString(QString(AttachmentCharacter), {{AttachmentAttributeName, identityValue(second)}}));
    text.append(AttributedString(QString(AttachmentCharacter), {{AttachmentAttributeName, identityValue(second)}}));
    EXPECT_EQ(text.runCount(), 2) << "one object spans one run; another object starts another";
    EXPECT_EQ(identityObject<TextAttachment>(text.attribute(AttachmentAttributeName, 0)), first);
    EXPECT_EQ(identityObject<TextAttachment>(text.attribute(AttachmentAttributeName, 2)), second);
    EXPECT_FALSE(identityObject<TextList>(text.attribute(AttachmentAttributeName, 0))) << "wrong type gives none";
}

TEST(AttributedString, ParagraphStylesCoalesceByValue)
{
    ParagraphStyle centred;
    centred.setAlignment(TextAlignment::Center);
    ParagraphStyle alsoCentred;
    alsoCentred.setAlignment(TextAlignment::Center);
    MutableAttributedString text;
    text.append(
        AttributedString(QStringLiteral("one\n"), {{ParagraphStyleAttributeName, QVariant::fromValue(centred)}}));
    text.append(
        AttributedString(QStringLiteral("two\n"), {{ParagraphStyleAttributeName, QVariant::fromValue(alsoCentred)}}));
    // The two styles were built separately but are equal by value, so the eight characters form a
    // single run.
    EXPECT_EQ(text.runCount(), 1);

    ParagraphStyle shadowed = centred;
    shadowed.setHeaderLevel(1);
    // The range is a location and a length, so this covers characters 4 to 7 and splits the run in
    // two. The shadow that follows spans all eight characters and adds no further boundary.
    text.addAttribute(ParagraphStyleAttributeName, QVariant::fromValue(shadowed), {4, 4});
    text.addAttribute(ShadowAttributeName, QVariant::fromValue(Shadow()), {0, 8});
    EXPECT_EQ(text.runCount(), 2);
    EXPECT_EQ(text.attribute(ParagraphStyleAttributeName, 5).value<ParagraphStyle>().headerLevel(), 1);
    // Equal attribute values must also hash alike when they are held in a QVariant.
    EXPECT_EQ(platform::attributeValueHash(QVariant::fromValue(centred)),
        platform::attributeValueHash(QVariant::fromValue(alsoCentred)));
}

TEST(AttributedString, RangesOfTablesBlocksAndListsAndItemNumbers)
{
    const auto table = std::make_shared<TextTable>(2);
    const auto cellA = std::make_shared<TextTableBlock>(table, 0, 1, 0, 1);
    const auto cellB = std::make_shared<TextTableBlock>(table, 0, 1, 1, 1);
    const auto list = std::make_shared<TextList>(QStringLiteral("{decimal}."));
    const auto sublist = std::make_shared<TextList>(QStringLiteral("{lower-alpha}."));
    list->setStartingItemNumber(3);

    // Each call builds a new style, but the blocks and lists in it are shared pointers to the
    // objects made above. That sharing is what lets separate paragraphs belong to one table or
    // list.
    auto paragraph
        = [](const QString& text, QList<std::shared_ptr<TextBlock>> blocks, QList<std::shared_ptr<TextList>> lists) {
              ParagraphStyle style;
              style.setTextBlocks(blocks);
              style.setTextLists(lists);
              return AttributedString(text, {{ParagraphStyleAttributeName, QVariant::fromValue(style)}});
          };
    MutableAttributedString text;
    text.append(paragraph(QStringLiteral("A1\n"), {cellA}, {})); // 0..3
    text.append(paragraph(QStringLiteral("B1\n"), {cellB}, {})); // 3..6
    text.append(paragraph(QStringLiteral("plain\n"), {}, {})); // 6..12
    text.append(paragraph(QStringLiteral("first\n"), {}, {list})); // 12..18
    text.append(paragraph(QStringLiteral("nested\n"), {}, {list, sublist})); // 18..25
    text.append(paragraph(QStringLiteral("nested too\n"), {}, {list, sublist})); // 25..36
    text.append(paragraph(QStringLiteral("second\n"), {}, {list})); // 36..43
    text.append(paragraph(QStringLiteral("after"), {}, {})); // 43..48

    // Index 4 lies in the second cell, yet the result reaches back over the first because both
    // cells refer to the same table. The two block lookups that follow stay within a single cell,
    // and give notFound when the index lies outside it.
    EXPECT_EQ(text.rangeOfTextTable(table, 4), Range(0, 6));
    EXPECT_EQ(text.rangeOfTextBlock(cellB, 4), Range(3, 3));
    EXPECT_EQ(text.rangeOfTextBlock(cellA, 4), Range::notFound());
    EXPECT_EQ(text.rangeOfTextTable(table, 7), Range::notFound());
    EXPECT_EQ(text.rangeOfTextTable(std::make_shared<TextTable>(2), 0), Range::notFound()) << "another table";
    // The nested paragraphs name the outer list too, so its range runs unbroken from 12 to 43, a
    // length of 31. The sublist covers just 18 to 36.
    EXPECT_EQ(text.rangeOfTextList(list, 30), Range(12, 31));
    EXPECT_EQ(text.rangeOfTextList(sublist, 30), Range(18, 18));
    // An index beyond the 48 characters gives notFound.
    EXPECT_EQ(text.rangeOfTextList(list, 100), Range::notFound());

    // Numbering begins at the list's starting number, 3, and goes up by one for each of its own
    // paragraphs, so the item at 40 is 4. The sublist counts separately from 1.
    EXPECT_EQ(text.itemNumberInTextList(list, 12), 3);
    EXPECT_EQ(text.itemNumberInTextList(sublist, 20), 1);
    EXPECT_EQ(text.itemNumberInTextList(sublist, 30), 2);
    EXPECT_EQ(text.itemNumberInTextList(list, 40), 4) << "nested items do not count in the outer list";
    // Index 45 is in a paragraph without lists, and 0 reports that it is not an item.
    EXPECT_EQ(text.itemNumberInTextList(list, 45), 0);
}
