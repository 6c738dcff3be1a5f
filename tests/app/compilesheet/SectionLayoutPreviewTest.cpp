#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compilesheet/PLMCompileSectionLayoutPreview.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <gtest/gtest.h>

#include <QLocale>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

class SectionLayoutPreview : public compiletest::CompileEngineTest {
protected:
    void SetUp() override
    {
        compiletest::CompileEngineTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        compiletest::CompileEngineTest::TearDown();
    }

    std::optional<MutableAttributedString> preview(const QVariantMap& layout, quint64 type, bool readOnly,
        const QVariantMap& format = {}, Range* text = nullptr, Range* notes = nullptr)
    {
        return PLMCompileSectionLayoutPreview::
            attributedStringPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_readOnly_readOnlyCurrentFormatSettings_textRange_notesRange(
                layout, format, type, engine, readOnly, {}, text, notes);
    }

    static QString element(const AttributedString& text, qsizetype index)
    {
        return text.attribute(PLMCompileElementTypeAttributeName, index).toString();
    }
};

QVariantMap titleLayout(const QVariantMap& extra)
{
    QVariantMap layout {{PLMIncludeTitles, true}, {PLMSectionLayoutOverridesTextAndNotesFormatting, true}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        layout.insert(it.key(), it.value());
    return layout;
}

TEST_F(SectionLayoutPreview, TitleLinesPrefixesAndNumberingSamples)
{
    struct Case {
        const char* name;
        QVariantMap layout;
        quint64 type;
        QString expected;
    };
    const std::vector<Case> cases {
        {"empty layout", {}, 1, QString()},
        {"numbered prefix", {{PLMTitlePrefixString, QStringLiteral("Chapter <$n#chapter>")}}, 1,
            QStringLiteral("Chapter 1")},
        {"roman prefix", {{PLMTitlePrefixString, QStringLiteral("<$r#ch>")}}, 1, QStringLiteral("i")},
        {"spelled-out prefix", {{PLMTitlePrefixString, QStringLiteral("Part <$W#ch> <$t#ch> <$w#ch>")}}, 1,
            QStringLiteral("Part ONE One one")},
        {"hierarchical numbers in one prefix", {{PLMTitlePrefixString, QStringLiteral("<$AHN> <$ahn> <$hn_level2>")}},
            1, QStringLiteral("A.1 a.1 1.1")},
        {"level form without digits left", {{PLMTitlePrefixString, QStringLiteral("<$hn_levelx>")}}, 1,
            QStringLiteral("<$hn_levelx>")},
        {"title with a line-break suffix", titleLayout({{PLMTitleSuffixString, QStringLiteral("\n")}}), 1,
            QStringLiteral("Section Title")},
        {"suffix on a new line", titleLayout({{PLMTitleSuffixString, QStringLiteral("\n<$R#x>")}}), 1,
            QStringLiteral("Section Title\nI")},
        {"upper-case title", titleLayout({{PLMTitleCase, 1}}), 1, QStringLiteral("SECTION TITLE")},
        {"lower-case prefix", titleLayout({{PLMTitlePrefixString, QStringLiteral("Part: ")}, {PLMTitlePrefixCase, 3}}),
            1, QStringLiteral("part: Section Title")},
        {"fixed hashes", titleLayout({{PLMMMDNumberOfHashes, 2}, {PLMIncludeText, true}}), 30,
            QStringLiteral("## Section Title\n\nTharn")},
        {"no hashes at 0", titleLayout({{PLMMMDNumberOfHashes, 0}, {PLMIncludeText, true}}), 30,
            QStringLiteral("Section Title\nTharn")},
        {"level hashes", titleLayout({{PLMMMDNumberOfHashes, -1}}), 30, QStringLiteral("# Section Title")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MutableAttributedString> text = preview(c.layout, c.type, true);
        ASSERT_TRUE(text);
        EXPECT_EQ(
            text->string().left(c.expected.isEmpty() ? 0 : std::max<qsizetype>(c.expected.length(), 0)), c.expected);
        if (c.expected.isEmpty() || !c.layout.value(PLMIncludeText).toBool())
            EXPECT_EQ(text->string(), c.expected);
    }

    // Closing hashes come from the format and stand after the title, followed by an empty line.
    const QVariantMap closing {{PLMCompileFormatMMDAddClosingHashesToTitles, true}};
    const auto closed = preview(titleLayout({{PLMMMDNumberOfHashes, 3}, {PLMIncludeText, true}}), 30, true, closing);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->string().startsWith(QStringLiteral("### Section Title ###\n\nTharn"))) << closed->string().toStdString();

    // No engine, or an engine without a project document, gives no preview.
    PLMCompileDraftHelper bare;
    EXPECT_FALSE(PLMCompileSectionLayoutPreview::
            attributedStringPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_readOnly_readOnlyCurrentFormatSettings_textRange_notesRange(
                titleLayout({}), {}, 1, &bare, true, {}, nullptr, nullptr));
}

TEST_F(SectionLayoutPreview, ElementMarksRangesAndSeparators)
{
    QVariantMap layout = titleLayout({{PLMTitlePrefixString, QStringLiteral("Chapter ")}, {PLMIncludeText, true},
        {PLMIncludeNotes, true}, {PLMIncludeSynopses, true}, {PLMIncludeMetaData, true},
        {PLMBlankLineSeparatorString, QStringLiteral("* * *")},
        {PLMSectionLayoutOverridesTextAndNotesFormatting, true}});
    Range textRange, notesRange;
    const auto text = PLMCompileSectionLayoutPreview::
        formattingEditorPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_textRange_notesRange(
            layout, {}, 1, engine, &textRange, &notesRange);
    ASSERT_TRUE(text);
    const QString string = text->string();
    EXPECT_TRUE(string.startsWith(QStringLiteral("Chapter Section Title\nMetadata: Listed Here\n\nSynopsis text")));
    EXPECT_EQ(element(*text, 0), QStringLiteral("TitlePrefix"));
    EXPECT_EQ(element(*text, 8), QStringLiteral("Title"));
    EXPECT_EQ(element(*text, string.indexOf(QStringLiteral("Metadata"))), QStringLiteral("MetaData"));
    EXPECT_EQ(element(*text, string.indexOf(QStringLiteral("Synopsis text"))), QStringLiteral("Synopsis"));
    // Notes after the text by default; the ranges cover exactly the marked parts, the notes to the end.
    ASSERT_GT(textRange.length, 0);
    ASSERT_GT(notesRange.length, 0);
    EXPECT_TRUE(string.mid(textRange.location).startsWith(QStringLiteral("Tharn")));
    EXPECT_TRUE(string.mid(notesRange.location).startsWith(QStringLiteral("Notes go here. Arul")));
    EXPECT_EQ(notesRange.location + notesRange.length, string.length());
    for (const Range& range : {textRange, notesRange}) {
        const QString expected
            = range.location == textRange.location ? QStringLiteral("Text") : QStringLiteral("Notes");
        EXPECT_EQ(element(*text, range.location), expected);
        EXPECT_EQ(element(*text, range.location + range.length - 1), expected);
    }
    // In the editing form the separator marker is a space and the word keeps no italics.
    EXPECT_FALSE(string.contains(QStringLiteral("* * *")));
    EXPECT_TRUE(string.contains(QStringLiteral("velar delm arka. Ti relnag")));
    EXPECT_TRUE(string.contains(QStringLiteral("jince prinquis velar")));

    // Notes before the text when the format says so.
    Range before;
    const auto swapped = preview(layout, 1, false, {{PLMCompileFormatNotesBeforeText, true}}, &textRange, &before);
    ASSERT_TRUE(swapped);
    EXPECT_LT(before.location, textRange.location);

    // The read-only form sets the separator centred on its own line and the word in italics.
    const auto shown = preview(layout, 1, true);
    ASSERT_TRUE(shown);
    const qsizetype separator = shown->string().indexOf(QStringLiteral("arka.\n* * *\nTi relnag"));
    ASSERT_GE(separator, 0) << shown->string().toStdString();
    const auto style
        = shown->attribute(platform::ParagraphStyleAttributeName, separator + 7).value<platform::ParagraphStyle>();
    EXPECT_EQ(style.alignment(), platform::TextAlignment::Center);
    const qsizetype word = shown->string().indexOf(QStringLiteral("prinquis"));
    EXPECT_TRUE(shown->attribute(platform::FontAttributeName, word).value<QFont>().italic());
    EXPECT_FALSE(shown->attribute(platform::FontAttributeName, word - 2).value<QFont>().italic());
}

TEST_F(SectionLayoutPreview, SmallCapitalsOnlyReadOnlyAndEbookFonts)
{
    const QVariantMap smallCaps = titleLayout({{PLMTitleCase, 2}});
    const auto shown = preview(smallCaps, 1, true);
    const auto editing = preview(smallCaps, 1, false);
    ASSERT_TRUE(shown && editing);
    EXPECT_EQ(editing->string(), QStringLiteral("SECTION TITLE"));
    EXPECT_EQ(editing->runCount(), 1);
    EXPECT_EQ(shown->string().toUpper(), QStringLiteral("SECTION TITLE"));
    EXPECT_FALSE(*shown == *editing);

    QString family;
    for (const char* name : {"Palatino", "Georgia", "Baskerville", "Times New Roman"}) {
        if (platform::FontManager::isFamilyAvailable(QString::fromLatin1(name))) {
            family = QString::fromLatin1(name);
            break;
        }
    }
    if (family.isEmpty())
        family = platform::FontManager::userFont(12).family();
    const QVariantMap layout
        = titleLayout({{PLMIncludeText, true}, {PLMSectionLayoutOverridesTextAndNotesFormatting, true},
            {PLMTitleAttributes,
                QVariant::fromValue(platform::Attributes {
                    {platform::FontAttributeName, QVariant::fromValue(QFont(QStringLiteral("Courier"), 12))}})}});
    for (quint64 type : {11, 12, 13, 14, 15}) {
        SCOPED_TRACE(type);
        const auto text = preview(layout, type, true);
        ASSERT_TRUE(text);
        for (qsizetype run = 0; run < text->runCount(); ++run) {
            const QFont font = text->runAttributes(run).value(platform::FontAttributeName).value<QFont>();
            EXPECT_EQ(font.family(), family);
            EXPECT_EQ(font.pointSizeF(), 12);
        }
    }
}

} // namespace
