/*
 * Turns section types, layouts and format settings into the preview boxes of the compile sheet and
 * checks what each box says. PLMCompileSectionLayoutBoxes is tested as plain functions from maps
 * to maps, covering joined boxes, separator entries and message texts.
 * PLMCompileSectionLayoutPreviewCache is tested on a real document and engine, because it builds
 * the layout previews and keeps them by format identifier and file type. It then picks the list of
 * boxes and hands it to a view, for which FakeSectionLayoutsView stands in. Cached previews
 * outlive a change of their inputs, so the tests drop a format's entry before they expect new
 * text.
 */
#include "tests/app/compile/CompileEngineTestSupport.h"
#include "tests/app/compilesheet/FakeSectionLayoutsView.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileSectionLayoutBoxes.h"
#include "app/compilesheet/PLMCompileSectionLayoutPreviewCache.h"
#include "platform/text/FontManager.h"

#include "platform/text/AttributedString.h"
#include <QColor>

#include <gtest/gtest.h>

namespace {

// The keys are spelled out as literals, so the tests also hold the code to these exact strings.
QVariantMap sectionType(const QString& identifier, const QString& name)
{
    return {{QStringLiteral("Identifier"), identifier}, {QStringLiteral("Name"), name}};
}

// Reads one key from every box, in box order. A box without the key adds an empty string, so the
// list still has one entry per box and a missing value shows up in the comparison.
QStringList field(const QVariantList& boxes, const char* key)
{
    QStringList values;
    for (const QVariant& box : boxes)
        values << box.toMap().value(QString::fromLatin1(key)).toString();
    return values;
}

// Joining looks at adjacent boxes and not at the whole list: A, B, A gives three boxes although
// both As use L1, while B and C, side by side on L2, share one.
TEST(SectionLayoutBoxes, OnlyNeighboursSharingALayoutJoinAndMissingLayoutsAreAsIs)
{
    QStringList asked;
    // Stands in for the layout lookup: it records each request and answers with a map that echoes
    // the identifier, so the boxes show which layout they were given and the record shows how
    // often the lookup ran.
    const auto info = [&](const QString& identifier) {
        asked << identifier;
        return QVariantMap {{PLMSectionLayoutIdentifier, identifier}};
    };
    // D is absent from the map and E is mapped to an empty string. Both must be treated as having
    // no layout, which makes them neighbours on AS-IS.
    const QVariantMap map {{QStringLiteral("A"), QStringLiteral("L1")}, {QStringLiteral("B"), QStringLiteral("L2")},
        {QStringLiteral("C"), QStringLiteral("L2")}, {QStringLiteral("E"), QString()}};

    const QVariantList aba = PLMCompileSectionLayoutBoxes::boxesForUsedSectionTypes(
        {sectionType("A", "Chapter"), sectionType("B", "Scene"), sectionType("A", "Chapter")}, map, info);
    EXPECT_EQ(field(aba, "previewName"), (QStringList {"Chapter", "Scene", "Chapter"}));

    // Five types go in and two boxes come out. B and C join on L2, the entry without an identifier
    // is dropped, and D and E join on AS-IS. The dropped entry's name appears in no box.
    const QVariantList joined = PLMCompileSectionLayoutBoxes::boxesForUsedSectionTypes(
        {sectionType("B", ""), sectionType("C", ""), sectionType("", "No identifier"), sectionType("D", "Lost"),
            sectionType("E", "Empty")},
        map, info);
    ASSERT_EQ(joined.size(), 2);
    // Of two nameless types in one box, the first reads "Untitled Section Type" and the second
    // just "Untitled".
    EXPECT_EQ(field(joined, "previewName"), (QStringList {"Untitled Section Type, Untitled", "Lost, Empty"}));
    EXPECT_EQ(joined[0].toMap().value("sectionTypeIdents").toStringList(), (QStringList {"B", "C"}));
    EXPECT_EQ(joined[1].toMap().value("sectionTypeIdents").toStringList(), (QStringList {"D", "E"}));
    EXPECT_EQ(field(joined, "PLMSectionLayoutIdentifier"), (QStringList {"L2", "AS-IS"}));
    // The record covers both calls: L1, L2, L1 from the first and L2, AS-IS from the second. The
    // lookup therefore runs once per box, not once per section type, and AS-IS is looked up like
    // any other layout.
    EXPECT_EQ(asked, (QStringList {"L1", "L2", "L1", "L2", "AS-IS"}));
}

// Two sources of separators are compared: a layout that defers to the format's folder and text
// defaults, and a layout with settings of its own. The stored separator type and the type in the
// box entry are different numberings, so a stored 3 comes out as 1, or as 2 for file type 11.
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
    // In these cases a default of 3 is what produces a break, while 1 and 2 give entry type 0.
    // With folders 3 and texts 1 the break holds for folders alone, hence "Folders Only"; with 3
    // on both sides there is nothing to qualify and the parenthetical is empty.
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
        // Starts with text in it so that the cases without a parenthetical prove the function
        // clears the output instead of leaving it untouched.
        QString parenthetical = "stale";
        EXPECT_EQ(PLMCompileSectionLayoutBoxes::defaultBeforeSeparatorTypeWithParentheticalString(
                      format, c.fileType, &parenthetical),
            c.expected);
        EXPECT_EQ(parenthetical, c.parenthetical);
        // The flag sends the layout to the format's defaults, so its entries must agree with the
        // direct call above for every case.
        const QVariantMap entries = PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(
            {{PLMSeparatorUseDefaultSettings, true}}, format, c.fileType);
        EXPECT_EQ(entries.value("beforeSepType").toLongLong(), c.expected);
        EXPECT_EQ(entries.value("beforeParenthetical").toString(), c.parenthetical);
    }

    // A type of 0 with a custom string is not "no separator": the entry becomes type 3 and carries
    // the string. The empty format shows that a layout without the defaults flag needs nothing
    // from it.
    const QVariantMap custom {{PLMSeparatorBeforeSectionType, 0}, {PLMSeparatorBeforeSectionCustomString, "~"},
        {PLMSeparatorBetweenSectionsType, 0}, {PLMSeparatorBetweenSectionsCustomString, "* * *"}};
    QVariantMap entries = PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(custom, {}, 1);
    EXPECT_EQ(entries.value("beforeSepType").toLongLong(), 3);
    EXPECT_EQ(entries.value("beforeSepStr").toString(), "~");
    EXPECT_EQ(entries.value("betweenSepStr").toString(), "* * *");
    // The reverse of the custom case: with a between type of 1 the stored string is ignored, so
    // text left in the settings does not reach the box.
    const QVariantMap pageBreak {{PLMSeparatorBeforeSectionType, 3}, {PLMSeparatorBetweenSectionsType, 1},
        {PLMSeparatorBetweenSectionsCustomString, "unused"}};
    entries = PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(pageBreak, {}, 1);
    EXPECT_EQ(entries.value("beforeSepType").toLongLong(), 1);
    EXPECT_EQ(entries.value("betweenSepStr").toString(), "");
    EXPECT_EQ(PLMCompileSectionLayoutBoxes::separatorEntriesForLayout(pageBreak, {}, 11).value("beforeSepType"), 2);
}

} // namespace

namespace {

// The as-is box takes its separators from the format's defaults. Here the text defaults are
// missing altogether, and the result is still "Folders Only".
TEST(SectionLayoutBoxes, AsIsBoxExplainsAndNamesTheOverrideFace)
{
    const QVariantMap format {
        {PLMCompileFormatFolderDefaultSeparatorSettings, QVariantMap {{PLMSeparatorBeforeSectionType, 3}}}};
    // The same override is passed to all three calls, so whether the face is named depends on the
    // other arguments: file type 1 names it, 7 and 11 do not.
    const QVariantMap face {
        {PLMFormatSettingsShouldOverrideFontFace, true}, {PLMFormatSettingsFontOverrideFaceName, "Courier"}};
    const auto text = [](const QVariantMap& info) {
        return info.value("previewText").value<platform::AttributedString>().string();
    };
    // The whole text is compared, which also proves that no sentence about the font face was added
    // for file type 7.
    const QVariantMap plain = PLMCompileSectionLayoutBoxes::asIsPreviewInfo(format, 7, false, face);
    EXPECT_EQ(plain.value(PLMSectionLayoutIdentifier).toString(), "AS-IS");
    EXPECT_EQ(plain.value("beforeSepType").toLongLong(), 1);
    EXPECT_EQ(plain.value("beforeParenthetical").toString(), "Folders Only");
    EXPECT_EQ(text(plain), "As-Is\nInclude only the main text, as typed in the editor.");
    // The third argument switches the text to the explanation for a project without section types.
    // The check of the face sentence stops at the opening quote, so the name shown for the face is
    // left open.
    const QVariantMap none = PLMCompileSectionLayoutBoxes::asIsPreviewInfo(format, 1, true, face);
    EXPECT_TRUE(text(none).startsWith("As-Is\nNo section types have been defined"));
    EXPECT_TRUE(text(none).contains("based on its appearance in the editor. (All text will use the font face \""));
    EXPECT_FALSE(text(PLMCompileSectionLayoutBoxes::asIsPreviewInfo(format, 11, false, face)).contains("font face"));
    EXPECT_EQ(
        text(PLMCompileSectionLayoutBoxes::noLayoutsAssignedTitlePreviewInfo()), "Available Layouts (Unassigned)");
}

} // namespace

namespace {

class SectionLayoutPreviewCache : public compiletest::CompileEngineTest {
protected:
    // Builds a complete set of inputs that a test can then alter in one place. The document
    // pointer is borrowed from the fixture. formatSettings receives a copy of
    // currentFormatSettings as it is here, so a later change to currentFormatSettings does not
    // show in it.
    PLMSectionLayoutPreviewInputs inputs(
        const QString& format, quint64 type, const QVariantList& layouts, const QVariantList& assignments = {})
    {
        PLMSectionLayoutPreviewInputs in;
        in.document = document.get();
        in.formatIdentifier = format;
        in.fileType = type;
        in.projectCompileOptions = engine->projectCompileOptions();
        in.formatCompileOptions = PLMCompileDraftHelper::defaultCompileFormatOptions();
        in.formatCompileOptions.insert(PLMCompileFormatIdentifier, format);
        in.formatCompileOptions.insert(PLMCompileFormatSectionLayouts, layouts);
        in.currentFormatSettings = {{PLMFormatSettingsSectionLayoutsMap, assignments}};
        in.formatSettings = {{format, in.currentFormatSettings}};
        return in;
    }

    static QString previewString(const QVariantMap& info)
    {
        return info.value("previewText").value<platform::AttributedString>().string();
    }

    // The third layout has an empty identifier and must be left out: no preview or box is expected
    // for it in the tests below.
    const QVariantList layouts {compiletest::sectionLayout("L1", true, true, 3, 1),
        compiletest::sectionLayout("L2", true, false, 0, 0, "* * *"), compiletest::sectionLayout("", true, true, 1, 1)};
};

// The cache does not compare inputs with those it used before. Whoever changes a format's layouts
// or font override has to drop that format's previews, or the old ones are returned.
TEST_F(SectionLayoutPreviewCache, PreviewsAreKeptPerFormatAndTypeAndAFontOverrideDropsOnlyItsFormat)
{
    PLMCompileSectionLayoutPreviewCache cache;
    const QVariantMap documentFormat = engine->formatCompileOptions();
    PLMSectionLayoutPreviewInputs f1 = inputs("F1", 2, layouts);
    const std::optional<QVariantMap> previews = cache.sectionLayoutsPreviewInfoForCurrentFormatAndFileType(f1);
    ASSERT_TRUE(previews);
    // The keys come in QMap's sorted order, not in layout order. AS-IS is added although the
    // layout list does not hold it, so there is a preview to fall back on.
    EXPECT_EQ(previews->keys(), (QStringList {"AS-IS", "L1", "L2"}));
    const QVariantMap l1 = previews->value("L1").toMap();
    EXPECT_EQ(l1.value(PLMSectionLayoutName).toString(), "L1");
    EXPECT_EQ(l1.value("beforeSepType").toLongLong(), 1);
    EXPECT_EQ(previews->value("L2").toMap().value("beforeSepType").toLongLong(), 3);
    EXPECT_TRUE(previewString(l1).startsWith("Section Title\nMain text formatting will be based on how text appears"));
    // The previews are made with an engine of their own: the document's keeps its format.
    EXPECT_EQ(engine->formatCompileOptions(), documentFormat);
    // Without a format identifier there is no current format, and the answer is an empty optional
    // rather than an empty map.
    EXPECT_FALSE(cache.sectionLayoutsPreviewInfoForCurrentFormatAndFileType(inputs("", 2, layouts)));
    // An identifier the format does not know gives the as-is preview, so a stale assignment still
    // has something to show.
    EXPECT_EQ(cache.sectionLayoutPreviewInfoForIdentifier(f1, "MISSING").value(PLMSectionLayoutIdentifier), "AS-IS");

    // Cached until dropped: a changed layout list is not seen yet.
    cache.sectionLayoutsPreviewInfoForCurrentFormatAndFileType(inputs("F1", 11, layouts));
    cache.sectionLayoutsPreviewInfoForCurrentFormatAndFileType(inputs("F2", 2, layouts));
    // Only L1 is left in the changed list, yet L2 is still in the answer: format F1 and file type
    // 2 match the stored entry, so the new list is not read.
    PLMSectionLayoutPreviewInputs changed = f1;
    changed.formatCompileOptions.insert(PLMCompileFormatSectionLayouts, QVariantList {layouts.first()});
    EXPECT_TRUE(cache.sectionLayoutsPreviewInfoForCurrentFormatAndFileType(changed)->contains("L2"));

    // The font override of F1 changes: only F1's previews are made again, naming the face.
    cache.removePreviewsForFormat("F1");
    // Dropping goes by format across file types: F1 loses its entries for both 2 and 11, and F2
    // keeps its own.
    EXPECT_FALSE(cache.containsPreviewsForFormat_fileType("F1", 2));
    EXPECT_FALSE(cache.containsPreviewsForFormat_fileType("F1", 11));
    EXPECT_TRUE(cache.containsPreviewsForFormat_fileType("F2", 2));
    f1.currentFormatSettings.insert(PLMFormatSettingsShouldOverrideFontFace, true);
    f1.currentFormatSettings.insert(PLMFormatSettingsFontOverrideFaceName, platform::FontManager::userFont().family());
    // Asking for a single layout is enough to make the dropped previews again, now from the
    // changed settings.
    const QString overridden = previewString(cache.sectionLayoutPreviewInfoForIdentifier(f1, "L1"));
    EXPECT_TRUE(overridden.contains("but using the font face \"")) << overridden.toStdString();
    cache.removeAllPreviews();
    EXPECT_FALSE(cache.containsPreviewsForFormat_fileType("F2", 2));
}

// Runs the choice between the four possible box lists, and what the view is told for each.
TEST_F(SectionLayoutPreviewCache, BoxListsForMissingTypesLayoutsAndAssignments)
{
    // The draft items' section types, each once, in order; all of the project's when the items have none.
    const PLMBinderDocumentList draft {
        item(project->chapterOne), item(project->scenes.at(0)), item(project->scenes.at(1)), item(project->chapterTwo)};
    const auto names = [](const QVariantList& types) {
        QStringList list;
        for (const QVariant& type : types)
            list << type.toMap().value("Name").toString();
        return list;
    };
    EXPECT_EQ(names(PLMCompileSectionLayoutPreviewCache::usedSectionTypes(*document, draft)),
        (QStringList {"Chapter", "Scene"}));
    EXPECT_EQ(names(PLMCompileSectionLayoutPreviewCache::usedSectionTypes(*document, {})),
        (QStringList {"Chapter", "Scene", "Matter"}));

    const QVariantList assigned {QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, compiletest::ChapterType},
        {PLMSectionLayoutsMapSectionLayoutIdentifier, "L1"}}};
    // The expected identifiers are in display order. showsTitles stands for selection as well,
    // since the two are expected to go together.
    struct Case {
        const char* name;
        PLMSectionLayoutPreviewInputs inputs;
        QStringList identifiers;
        bool showsTitles;
    };
    // The assignment is kept while the document is taken away, so the lone AS-IS box shows that
    // missing section types outweigh an existing assignment.
    PLMSectionLayoutPreviewInputs noTypes = inputs("F1", 2, layouts, assigned);
    noTypes.document = nullptr;
    PLMSectionLayoutPreviewInputs used = inputs("F1", 2, layouts, assigned);
    used.draftDocuments = draft;
    used.sectionTypesAndLayoutsMap = {{compiletest::ChapterType, "L1"}, {compiletest::SceneType, "L2"}};
    // A copy of the fully assigned inputs with the layout list emptied: the assignments remain but
    // point to nothing, and the message box alone is expected.
    PLMSectionLayoutPreviewInputs noLayouts = used;
    noLayouts.formatCompileOptions.insert(PLMCompileFormatSectionLayouts, QVariantList());
    PLMSectionLayoutPreviewInputs unassigned = inputs("F1", 2, layouts);
    unassigned.draftDocuments = draft;
    // With nothing assigned, the message comes first, then the title, then the layouts on offer.
    // With assignments, the boxes follow the draft's section types instead.
    const std::vector<Case> cases {
        {"no section types", noTypes, {"AS-IS"}, true},
        {"no layouts", noLayouts, {"NO-MAP-MESSAGE"}, false},
        {"nothing assigned", unassigned, {"NO-MAP-MESSAGE", "NO-MAP-TITLE", "L1", "L2"}, false},
        {"assigned", used, {"L1", "L2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needs a new cache for each case: they all use F1 and file type 2, so a shared one would
        // answer with the previews of an earlier case.
        PLMCompileSectionLayoutPreviewCache cache;
        FakeSectionLayoutsView view;
        const QVariantList boxes = cache.updateUsedSectionLayoutPreviews(c.inputs, &view);
        EXPECT_EQ(field(boxes, "PLMSectionLayoutIdentifier"), c.identifiers);
        EXPECT_EQ(view.showsTitles, c.showsTitles);
        EXPECT_EQ(view.allowsSelection, c.showsTitles);
        // One update must reload the view once and scroll it back to the start once, whichever
        // list was chosen.
        EXPECT_EQ(view.reloadCount, 1);
        EXPECT_EQ(view.scrollToOriginCount, 1);
    }
    // The view is optional: with a null one the boxes are still worked out and returned.
    const QVariantList shown = PLMCompileSectionLayoutPreviewCache().updateUsedSectionLayoutPreviews(used, nullptr);
    EXPECT_EQ(field(shown, "previewName"), (QStringList {"Chapter", "Scene"}));
    EXPECT_TRUE(previewString(
        PLMCompileSectionLayoutPreviewCache().updateUsedSectionLayoutPreviews(noTypes, nullptr).first().toMap())
                    .contains("No section types have been defined"));
}

// The message differs by whether the format has layouts to assign. One empty map in the list is
// enough to count as having some.
TEST(SectionLayoutBoxes, NoLayoutsMessageByFormatAppearanceAndOverride)
{
    const QVariantMap withLayouts {{PLMCompileFormatSectionLayouts, QVariantList {QVariantMap()}}};
    const QVariantMap face {
        {PLMFormatSettingsShouldOverrideFontFace, true}, {PLMFormatSettingsFontOverrideFaceName, "Courier"}};
    const auto text = [](const QVariantMap& info) {
        return info.value("previewText").value<platform::AttributedString>().string();
    };
    const QVariantMap light
        = PLMCompileSectionLayoutBoxes::noLayoutsAvailableMessagePreviewInfo(withLayouts, 2, {}, false);
    const QVariantMap dark
        = PLMCompileSectionLayoutBoxes::noLayoutsAvailableMessagePreviewInfo(withLayouts, 2, face, true);
    const QVariantMap none = PLMCompileSectionLayoutBoxes::noLayoutsAvailableMessagePreviewInfo({}, 11, face, false);
    EXPECT_EQ(light.value(PLMSectionLayoutIdentifier).toString(), "NO-MAP-MESSAGE");
    // Border 1 with a background marks the call to assign layouts; border 2 without a background
    // marks a format that has none. The last argument picks the dark colours.
    EXPECT_EQ(light.value("border").toLongLong(), 1);
    EXPECT_EQ(light.value("bgColor").value<QColor>(), QColor::fromRgbF(1.0f, 0.95f, 0.65f));
    EXPECT_EQ(dark.value("bgColor").value<QColor>(), QColor::fromRgbF(0.98f, 0.88f, 0.46f));
    EXPECT_TRUE(text(light).startsWith("No layouts from this format have been assigned"));
    EXPECT_TRUE(text(light).endsWith("\nPlease click on \"Assign Section Layouts...\" below to set up layouts."));
    EXPECT_TRUE(text(dark).contains("editor.\nAll text will use the font face \""));
    EXPECT_EQ(none.value("border").toLongLong(), 2);
    EXPECT_FALSE(none.contains("bgColor"));
    // E-books name the override face here too; plain text never does.
    EXPECT_TRUE(text(none).startsWith("This format does not define any section layouts"));
    EXPECT_TRUE(text(none).contains("font face"));
    EXPECT_FALSE(text(PLMCompileSectionLayoutBoxes::noLayoutsAvailableMessagePreviewInfo({}, 7, face, false))
                     .contains("font face"));
    // Reads the colour at the first character, so it speaks for the start of the message and not
    // for the rest of it.
    const auto colour = [](const QVariantMap& info) {
        return info.value("previewText")
            .value<platform::AttributedString>()
            .attribute(platform::ForegroundColorAttributeName, 0)
            .value<QColor>();
    };
    EXPECT_EQ(colour(light), QColor::fromRgbF(0.44f, 0.22f, 0.0f));
    EXPECT_EQ(colour(dark), QColor::fromRgbF(0.36f, 0.22f, 0.07f));
    // The tolerance is needed because QColor keeps its channels as integers, so an alpha of 0.5
    // does not come back exactly.
    EXPECT_NEAR(colour(none).alphaF(), 0.5, 0.01);
}

} // namespace
