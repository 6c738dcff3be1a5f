#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileSectionLayoutBoxes.h"
#include "platform/text/AttributedString.h"

#include <gtest/gtest.h>

namespace {

QVariantMap sectionType(const QString& identifier, const QString& name)
{
    return {{QStringLiteral("Identifier"), identifier}, {QStringLiteral("Name"), name}};
}

QStringList field(const QVariantList& boxes, const char* key)
{
    QStringList values;
    for (const QVariant& box : boxes)
        values << box.toMap().value(QString::fromLatin1(key)).toString();
    return values;
}

TEST(SectionLayoutBoxes, OnlyNeighboursSharingALayoutJoinAndMissingLayoutsAreAsIs)
{
    QStringList asked;
    const auto info = [&](const QString& identifier) {
        asked << identifier;
        return QVariantMap {{PLMSectionLayoutIdentifier, identifier}};
    };
    const QVariantMap map {{QStringLiteral("A"), QStringLiteral("L1")}, {QStringLiteral("B"), QStringLiteral("L2")},
        {QStringLiteral("C"), QStringLiteral("L2")}, {QStringLiteral("E"), QString()}};

    const QVariantList aba = PLMCompileSectionLayoutBoxes::boxesForUsedSectionTypes(
        {sectionType("A", "Chapter"), sectionType("B", "Scene"), sectionType("A", "Chapter")}, map, info);
    EXPECT_EQ(field(aba, "previewName"), (QStringList {"Chapter", "Scene", "Chapter"}));

    const QVariantList joined = PLMCompileSectionLayoutBoxes::boxesForUsedSectionTypes(
        {sectionType("B", ""), sectionType("C", ""), sectionType("", "No identifier"), sectionType("D", "Lost"),
            sectionType("E", "Empty")},
        map, info);
    ASSERT_EQ(joined.size(), 2);
    EXPECT_EQ(field(joined, "previewName"), (QStringList {"Untitled Section Type, Untitled", "Lost, Empty"}));
    EXPECT_EQ(joined[0].toMap().value("sectionTypeIdents").toStringList(), (QStringList {"B", "C"}));
    EXPECT_EQ(joined[1].toMap().value("sectionTypeIdents").toStringList(), (QStringList {"D", "E"}));
    EXPECT_EQ(field(joined, "PLMSectionLayoutIdentifier"), (QStringList {"L2", "AS-IS"}));
    EXPECT_EQ(asked, (QStringList {"L1", "L2", "L1", "L2", "AS-IS"}));
}

TEST(SectionLayoutBoxes, SeparatorEntriesFromTheLayoutOrTheFormatsDefaults)
{
    const auto before = [](qint64 type) { return QVariantMap {{PLMSeparatorBeforeSectionType, type}}; };
    struct Case {
        const char* name;
        qint64 folders, texts;
        quint64 fileType;
        qint64 expected;
        QString parenthetical;
    };
    const std::vector<Case> cases {
        {"no page breaks", 1, 2, 1, 0, {}},
        {"folders only", 3, 1, 1, 1, "Folders Only"},
        {"folders only, section breaks", 3, 1, 11, 2, "Folders Only"},
        {"files only", 2, 3, 1, 1, "Files Only"},
        {"both", 3, 3, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap format {{PLMCompileFormatFolderDefaultSeparatorSettings, before(c.folders)},
            {PLMCompileFormatTextDefaultSeparatorSettings, before(c.texts)}};
        QString parenthetical = "stale";
        EXPECT_EQ(PLMCompileSectionLayoutBoxes::defaultBeforeSeparatorTypeWithParentheticalString(
                      format, c.fileType, &parenthetical),
            c.expected);
        EXPECT_EQ(parenthetical, c.parenthetical);
        const QVariantMap entries = PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(
            {{PLMSeparatorUseDefaultSettings, true}}, format, c.fileType);
        EXPECT_EQ(entries.value("beforeSepType").toLongLong(), c.expected);
        EXPECT_EQ(entries.value("beforeParenthetical").toString(), c.parenthetical);
    }

    const QVariantMap custom {{PLMSeparatorBeforeSectionType, 0}, {PLMSeparatorBeforeSectionCustomString, "~"},
        {PLMSeparatorBetweenSectionsType, 0}, {PLMSeparatorBetweenSectionsCustomString, "* * *"}};
    QVariantMap entries = PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(custom, {}, 1);
    EXPECT_EQ(entries.value("beforeSepType").toLongLong(), 3);
    EXPECT_EQ(entries.value("beforeSepStr").toString(), "~");
    EXPECT_EQ(entries.value("betweenSepStr").toString(), "* * *");
    const QVariantMap pageBreak {{PLMSeparatorBeforeSectionType, 3}, {PLMSeparatorBetweenSectionsType, 1},
        {PLMSeparatorBetweenSectionsCustomString, "unused"}};
    entries = PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(pageBreak, {}, 1);
    EXPECT_EQ(entries.value("beforeSepType").toLongLong(), 1);
    EXPECT_EQ(entries.value("betweenSepStr").toString(), "");
    EXPECT_EQ(PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(pageBreak, {}, 11).value("beforeSepType"), 2);
}

} // namespace

namespace {

TEST(SectionLayoutBoxes, AsIsBoxExplainsAndNamesTheOverrideFace)
{
    const QVariantMap format {
        {PLMCompileFormatFolderDefaultSeparatorSettings, QVariantMap {{PLMSeparatorBeforeSectionType, 3}}}};
    const QVariantMap face {
        {PLMFormatSettingsShouldOverrideFontFace, true}, {PLMFormatSettingsFontOverrideFaceName, "Courier"}};
    const auto text = [](const QVariantMap& info) {
        return info.value("previewText").value<platform::AttributedString>().string();
    };
    const QVariantMap plain = PLMCompileSectionLayoutBoxes::asIsPreviewInfo(format, 7, false, face);
    EXPECT_EQ(plain.value(PLMSectionLayoutIdentifier).toString(), "AS-IS");
    EXPECT_EQ(plain.value("beforeSepType").toLongLong(), 1);
    EXPECT_EQ(plain.value("beforeParenthetical").toString(), "Folders Only");
    EXPECT_EQ(text(plain), "As-Is\nInclude only the main text, as typed in the editor.");
    const QVariantMap none = PLMCompileSectionLayoutBoxes::asIsPreviewInfo(format, 1, true, face);
    EXPECT_TRUE(text(none).startsWith("As-Is\nNo section types have been defined"));
    EXPECT_TRUE(text(none).contains("based on its appearance in the editor. (All text will use the font face \""));
    EXPECT_FALSE(text(PLMCompileSectionLayoutBoxes::asIsPreviewInfo(format, 11, false, face)).contains("font face"));
    EXPECT_EQ(
        text(PLMCompileSectionLayoutBoxes::noLayoutsAssignedTitlePreviewInfo()), "Available Layouts (Unassigned)");
}

} // namespace
