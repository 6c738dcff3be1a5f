// Built-in formats translated through the "CompileFormats" strings, and the per-format settings a project takes
// from the program's template it was made from.
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileDraftProject.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "platform/text/AttributedString.h"
#include "platform/text/FontManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString templatesFolder()
{
    return QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/ProjectTemplates"));
}

// A project made from a template titled so; templates are the fixtures, a project is "unpacked" from one by
// taking its compile settings. Counts the projects made and keeps where they were made.
class TemplateProject : public PLMCompileDraftProject {
public:
    explicit TemplateProject(std::optional<QString> templateTitle)
        : title(std::move(templateTitle))
    {
    }
    // Without a value the project reports no template attributes at all.
    std::optional<QString> title;
    // Mutable because the engine calls the project through const functions, and these still have
    // to record what was asked.
    mutable int projectsMade = 0;
    mutable QStringList madeAt;

    QString projectPath() const override { return QStringLiteral("/projects/Book.plum"); }
    qint64 locationForFormatWithIdentifier(const QString& identifier) const override
    {
        // Answers with the places the engine uses: 2 for a shared format and 1 for a built-in one.
        // The prefix of an identifier thus decides whether the template matters for it.
        return identifier.startsWith(QLatin1String("USER")) ? 2 : 1;
    }
    std::optional<QVariantMap> templateAttributesForProjectAtPath(const QString& path) const override
    {
        if (!title || path != projectPath())
            return std::nullopt;
        return QVariantMap {{QStringLiteral("Title"), *title}};
    }
    QStringList builtInProjectTemplatePaths() const override
    {
        const QDir folder(templatesFolder());
        QStringList paths;
        // Sorted by name, so the order does not depend on the file system.
        for (const QString& name : folder.entryList({QStringLiteral("*.plumtemplate")}, QDir::Files, QDir::Name))
            paths << folder.filePath(name);
        return paths;
    }
    bool createProjectAtPath_fromTemplateAtPath(const QString& destination, const QString& templatePath) const override
    {
        // Counted before anything is copied, so failed attempts count too.
        ++projectsMade;
        madeAt << destination;
        // A fixture is a single file that becomes the project's compile settings. mkpath also
        // creates the destination itself, and the copy is tried only if that worked; QFile::copy
        // fails rather than overwrite an existing file.
        return QDir().mkpath(destination + QStringLiteral("/Settings"))
            && QFile::copy(templatePath, destination + QStringLiteral("/Settings/compile.xml"));
    }
};

// The record of a format without settings: no font override, the user font's family as the face
// name, and no section layouts. Tests compare the whole map, so an extra or missing key fails as
// well.
QVariantMap blankRecord()
{
    return {{PLMFormatSettingsShouldOverrideFontFace, false},
        {PLMFormatSettingsFontOverrideFaceName, platform::FontManager::userFont().family()},
        {PLMFormatSettingsSectionLayoutsMap, QVariantList()}};
}

TEST(CompileFormatTemplateSettings, BuiltInFormatsTakeTheSettingsOfTheProjectsTemplateReadOnce)
{
    auto project = std::make_shared<TemplateProject>(QStringLiteral("Novel (NaNoWriMo)"));
    PLMCompileDraftHelper engine(project);

    // A user format gets the blank record without the template being read, and keeps it.
    EXPECT_EQ(engine.defaultSettingsForFormatWithIdentifier(QStringLiteral("USER-FORMAT")), blankRecord());
    EXPECT_EQ(project->projectsMade, 0);

    // The first built-in format asked for makes the engine unpack the template, which raises the
    // count from 0 to 1.
    const QVariantMap manuscript = engine.defaultSettingsForFormatWithIdentifier(QStringLiteral("MANUSCRIPT"));
    EXPECT_EQ(project->projectsMade, 1);
    EXPECT_TRUE(engine.didCacheProjectTemplateSettings());
    EXPECT_TRUE(manuscript.value(PLMFormatSettingsShouldOverrideFontFace).toBool());
    EXPECT_EQ(manuscript.value(PLMFormatSettingsFontOverrideFaceName), QStringLiteral("Courier Prime"));
    EXPECT_EQ(manuscript.value(PLMFormatSettingsSectionLayoutsMap).toList().size(), 2);
    // The temporary project is gone.
    ASSERT_EQ(project->madeAt.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(project->madeAt.constFirst()));

    // Asking again, or for a built-in format the template has nothing for, reads nothing again.
    EXPECT_EQ(engine.defaultSettingsForFormatWithIdentifier(QStringLiteral("MANUSCRIPT")), manuscript);
    // The template was read but holds nothing for this format, so it gets the same record as a
    // user format.
    EXPECT_EQ(engine.defaultSettingsForFormatWithIdentifier(QStringLiteral("PAPERBACK")), blankRecord());
    EXPECT_EQ(engine.defaultSettingsForFormatWithIdentifier(QStringLiteral("USER-FORMAT")), blankRecord());
    // Four requests after the first reading or before it were answered without making another
    // project.
    EXPECT_EQ(project->projectsMade, 1);
}

TEST(CompileFormatTemplateSettings, WithoutAUsableTemplateEveryFormatGetsTheBlankRecord)
{
    // No template attributes, a template the program does not have, one whose settings cannot be read.
    for (const std::optional<QString>& title : {std::optional<QString>(),
             std::optional<QString>(QStringLiteral("Thesis")), std::optional<QString>(QStringLiteral("Poetry"))}) {
        auto project = std::make_shared<TemplateProject>(title);
        PLMCompileDraftHelper engine(project);
        EXPECT_EQ(engine.defaultSettingsForFormatWithIdentifier(QStringLiteral("MANUSCRIPT")), blankRecord());
        // A failed reading is not marked as cached, which leaves a later request free to try
        // again.
        EXPECT_FALSE(engine.didCacheProjectTemplateSettings());
        // The list may be empty, as no project needs to be made when there is no template to
        // unpack. Where one was made, it must be gone even though its settings could not be used.
        for (const QString& path : project->madeAt)
            EXPECT_FALSE(QFileInfo::exists(path));
    }
    // An unreadable template is tried again for another format.
    auto poetry = std::make_shared<TemplateProject>(QStringLiteral("Poetry"));
    PLMCompileDraftHelper engine(poetry);
    engine.defaultSettingsForFormatWithIdentifier(QStringLiteral("MANUSCRIPT"));
    engine.defaultSettingsForFormatWithIdentifier(QStringLiteral("PAPERBACK"));
    // One attempt for each of the two formats, unlike the readable template above, which was
    // unpacked once for all of them.
    EXPECT_EQ(poetry->projectsMade, 2);
}

TEST(CompileFormatLocalisation, BuiltInFormatTextsAreTranslatedThroughTheCompileFormatsTable)
{
    EXPECT_EQ(PLMCompileDraftHelper::localizableCompileKeys().size(), 39);
    // The position is checked as well as the count, so inserting a key before this one breaks the
    // test.
    EXPECT_EQ(PLMCompileDraftHelper::localizableCompileKeys().at(35), PLMCompileFormatMMDLaTeXHeaderString);

    // Covers top-level texts, texts nested in the lists of layouts and styles, and a rich text.
    // "Notes" appears both as a plain title and as a rich text, so the table could translate
    // either; only the kind of value tells them apart.
    QVariantMap options {{PLMCompileFormatName, QStringLiteral("Manuscript")},
        {PLMCompileFormatRightHeaderString, QStringLiteral("Page <$p>")},
        {PLMCompileFormatLeftFooterString, QStringLiteral("Untranslated")},
        {PLMCompileFormatEBookEndnotesTitle, QStringLiteral("Notes")},
        {PLMCompileFormatSectionLayouts,
            QVariantList {QVariantMap {{PLMSectionLayoutName, QStringLiteral("Chapter")},
                {PLMTitlePrefixString, QString("")}, {PLMTitleSuffixString, QStringLiteral("Unknown")},
                {PLMSectionLayoutPrefixText,
                    QVariant::fromValue(platform::AttributedString(QStringLiteral("Notes")))}}}},
        {PLMCompileFormatStyles,
            QVariantList {QVariantMap {{PLMCompileFormatStyleName, QStringLiteral("Block Quote")}}}}};
    const QHash<QString, QString> table {{QStringLiteral("Manuscript"), QStringLiteral("Manuscrit")},
        {QStringLiteral("Page <$p>"), QStringLiteral("Seite <$p>")},
        {QStringLiteral("Notes"), QStringLiteral("Notizen")}, {QStringLiteral("Chapter"), QStringLiteral("Kapitel")},
        {QStringLiteral("Block Quote"), QStringLiteral("Zitat")}, {QString(""), QStringLiteral("looked up")}};
    QStringList lookedUp;
    // Returning no value means that the table has no translation, which is different from
    // returning an empty one. Each request is recorded first, so texts that are not found are
    // noted too.
    const auto translation = [&](const QString& english) -> std::optional<QString> {
        lookedUp << english;
        if (!table.contains(english))
            return std::nullopt;
        return table.value(english);
    };

    // In the development language nothing changes, whatever the table holds.
    QVariantMap unchanged = options;
    // The first member marks the development language. When it is true the translation function is
    // not even called, as the empty list below shows.
    PLMCompileDraftHelper::localizeCompileOptions_strings(unchanged, {true, translation});
    PLMCompileDraftHelper::localizeCompileOptions(unchanged);
    EXPECT_EQ(unchanged, options);
    EXPECT_TRUE(lookedUp.isEmpty());

    // The options are translated in place, so the test works on a copy and keeps the English ones.
    QVariantMap translated = options;
    PLMCompileDraftHelper::localizeCompileOptions_strings(translated, {false, translation});
    EXPECT_EQ(translated.value(PLMCompileFormatName), QStringLiteral("Manuscrit"));
    EXPECT_EQ(translated.value(PLMCompileFormatRightHeaderString), QStringLiteral("Seite <$p>"));
    // This text is missing from the table and stays as it was; so does the layout's "Unknown"
    // suffix below.
    EXPECT_EQ(translated.value(PLMCompileFormatLeftFooterString), QStringLiteral("Untranslated"));
    EXPECT_EQ(translated.value(PLMCompileFormatEBookEndnotesTitle), QStringLiteral("Notizen"));
    const QVariantMap layout = translated.value(PLMCompileFormatSectionLayouts).toList().constFirst().toMap();
    EXPECT_EQ(layout.value(PLMSectionLayoutName), QStringLiteral("Kapitel"));
    EXPECT_EQ(layout.value(PLMTitlePrefixString), QString(""));
    EXPECT_EQ(layout.value(PLMTitleSuffixString), QStringLiteral("Unknown"));
    // Rich texts are never translated; empty texts are not looked up.
    EXPECT_EQ(
        layout.value(PLMSectionLayoutPrefixText).value<platform::AttributedString>().string(), QStringLiteral("Notes"));
    EXPECT_FALSE(lookedUp.contains(QString("")));
    EXPECT_EQ(translated.value(PLMCompileFormatStyles).toList().constFirst().toMap().value(PLMCompileFormatStyleName),
        QStringLiteral("Zitat"));
}

} // namespace
