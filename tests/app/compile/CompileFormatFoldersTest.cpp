// Compile formats in their three folders (built in, shared, the project's): the duplicate check and its repair,
// the notice of changed folders, the location and options an identifier stands for; the page settings of a
// format; the families of the compile file types.

#include "CompileEngineTestSupport.h"

#include "app/compile/PLMCompileDraftProject.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QSizeF>

using compiletest::CompileEngineTest;

namespace compileformatfolderstest {

// Writes small format files into a built-in, a shared and a project folder, lets a new compile
// helper read them, and checks which file each identifier leads to before and after a repair. The
// folder tests depend on state outside the fixture, namely the shared folder on disk and the
// static built-in folder setting, so both are reset around each test. The remaining tests mostly
// pass option maps or file type numbers straight to the helper's static functions and compare the
// results in points or as yes and no.
class PackageServices : public PLMCompileDraftProject {
public:
    explicit PackageServices(QString path)
        : m_path(std::move(path))
    {
    }
    QString projectPath() const override { return m_path; }

private:
    QString m_path;
};

// Starts from the default options, so a file differs from the default format only in identifier
// and name. The ASSERT lines leave just this function when they fail; the calling test carries on.
void writeFormat(const QString& path, const QString& identifier, const QString& name, const QDateTime& modified)
{
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    options.insert(PLMCompileFormatIdentifier, identifier);
    options.insert(PLMCompileFormatName, name);
    PLMCompileFormatDataManager manager;
    manager.setFormatCompileOptions(options);
    documenttest::writeBytes(path, manager.xmlData());
    QFile file(path);
    // Qt can set a file time only on an open file, and ReadWrite opens it without emptying it. The
    // time is set after the contents are written, since writing would move it to the present.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Keeps the order of the entries, so comparing the result also checks how the helper sorted them.
QStringList paths(const QVariantList& entries)
{
    QStringList list;
    for (const QVariant& entry : entries)
        list << QFileInfo(entry.toMap().value(QStringLiteral("Path")).toString()).fileName();
    return list;
}

QStringList names(const QVariantList& entries)
{
    QStringList list;
    for (const QVariant& entry : entries)
        list << entry.toMap().value(PLMCompileFormatName).toString();
    return list;
}

} // namespace compileformatfolderstest

class CompileFormatFolders : public CompileEngineTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the project's path and the document are used below.
        CompileEngineTest::SetUp();
        shared = PLMCompileDraftHelper::applicationSupportCompileFormatsFolder(true);
        // Formats left in the shared folder by an earlier run would be counted as this test's own.
        QDir(shared).removeRecursively();
        QDir().mkpath(shared);
        builtIn = pathFor(QStringLiteral("BuiltIn"));
        QDir().mkpath(builtIn);
        // The folder is set through a static function and so outlasts the fixture; TearDown has to
        // clear it.
        PLMCompileFormatLocations::setAppBundleCompileFormatsFolder(builtIn);
        projectFolder = project->builder.path + QStringLiteral("/Settings/Compile Formats");
        QDir().mkpath(projectFolder);
        // A second helper over the same project path, which has not read the folders yet. Tests
        // can therefore write their files first and decide when the reading happens.
        fresh = std::make_unique<PLMCompileDraftHelper>(
            *document, std::make_shared<compileformatfolderstest::PackageServices>(project->builder.path));
    }

    void TearDown() override
    {
        // The helper was built on the document, so it goes before the base class takes the
        // document down.
        fresh.reset();
        PLMCompileFormatLocations::setAppBundleCompileFormatsFolder({});
        QDir(shared).removeRecursively();
        CompileEngineTest::TearDown();
    }

    // Observes only for the length of one reading and only notices sent by this helper. The count
    // is returned straight after the reading, so it covers notices delivered during the call. The
    // observer refers to the local counter and must be removed before the return.
    int readCountingNotices(bool force)
    {
        int notices = 0;
        auto& center = platform::NotificationCenter::defaultCenter();
        const platform::ObserverId id
            = center.addObserver(PLMCompileDraftAvailableFormatsChangedSinceLastReadFromDiskNotification, fresh.get(),
                [&](const platform::Notification&) { ++notices; });
        fresh->readAllCompileFormatsFromDisk(force);
        center.removeObserver(id);
        return notices;
    }

    QString shared;
    QString builtIn;
    QString projectFolder;
    std::unique_ptr<PLMCompileDraftHelper> fresh;
};

TEST_F(CompileFormatFolders, DuplicatesKeepTheNewestAndNeverRepeatABuiltInIdentifierAndRepairGivesNewOnes)
{
    using compileformatfolderstest::writeFormat;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The built-in file is by far the oldest, yet it keeps its identifier: age decides only
    // between files outside the built-in folder.
    writeFormat(builtIn + QStringLiteral("/Manuscript.plmformat"), QStringLiteral("MANUSCRIPT"),
        QStringLiteral("Manuscript"), now.addDays(-30));
    // Two files share SAME, one a minute old in the shared folder and one an hour old in the
    // project. The newer one keeps the identifier, so the project's file is the duplicate.
    writeFormat(shared + QStringLiteral("/Newer.plmformat"), QStringLiteral("SAME"), QStringLiteral("Shared"),
        now.addSecs(-60));
    writeFormat(projectFolder + QStringLiteral("/Older.plmformat"), QStringLiteral("SAME"), QStringLiteral("Project"),
        now.addSecs(-3600));
    writeFormat(projectFolder + QStringLiteral("/Repeat.plmformat"), QStringLiteral("MANUSCRIPT"), QString(), now);
    // The ending is matched with its case, so this file is not read and OTHER stays unknown.
    writeFormat(
        projectFolder + QStringLiteral("/Ignored.PLMFORMAT"), QStringLiteral("OTHER"), QStringLiteral("Ignored"), now);
    fresh->readAllCompileFormatsFromDisk(false);

    // Duplicates stay in the project's list; they are reported in addition, not removed.
    EXPECT_EQ(compileformatfolderstest::paths(fresh->projectBundleCompileFormats()),
        (QStringList {QStringLiteral("Older.plmformat"), QStringLiteral("Repeat.plmformat")}));
    // The format reader names a nameless file, so the list shows the reader's name.
    EXPECT_EQ(compileformatfolderstest::names(fresh->projectBundleCompileFormats()),
        (QStringList {QStringLiteral("Project"), QStringLiteral("Untitled Format")}));
    EXPECT_EQ(compileformatfolderstest::paths(fresh->errorDuplicateIDFormats()),
        (QStringList {QStringLiteral("Repeat.plmformat"), QStringLiteral("Older.plmformat")}));
    // The location of an identifier is where its options come from: the project before the shared and built-in.
    EXPECT_EQ(fresh->compileFormatOptionsForIdentifier(QStringLiteral("SAME")).value(PLMCompileFormatName),
        QStringLiteral("Project"));
    // The numbers are the places: 3 is the project, 2 the shared folder, 1 the built-in folder and
    // 0 nowhere. A duplicate in the project therefore hides the file that rightly holds the
    // identifier.
    EXPECT_EQ(fresh->locationForFormatWithIdentifier(QStringLiteral("SAME")), 3);
    EXPECT_EQ(fresh->locationForFormatWithIdentifier(QStringLiteral("MANUSCRIPT")), 3);
    EXPECT_EQ(fresh->locationForFormatWithIdentifier(QStringLiteral("OTHER")), 0);
    EXPECT_FALSE(fresh->hasExistingCompileFormatWithIdentifier(QStringLiteral("OTHER")));
    // No file was written for this identifier; it exists by itself and stands for the default
    // options.
    EXPECT_TRUE(fresh->hasExistingCompileFormatWithIdentifier(QStringLiteral("default")));
    EXPECT_EQ(fresh->compileFormatOptionsForIdentifier(QStringLiteral("default")),
        PLMCompileDraftHelper::defaultCompileFormatOptions());

    // The repair changes the two project files, so SAME is found in the shared folder again (3
    // becomes 2) and MANUSCRIPT in the built-in one (3 becomes 1).
    fresh->fixAllDuplicateIDs();
    EXPECT_TRUE(fresh->errorDuplicateIDFormats().isEmpty());
    EXPECT_EQ(fresh->locationForFormatWithIdentifier(QStringLiteral("SAME")), 2);
    EXPECT_EQ(fresh->locationForFormatWithIdentifier(QStringLiteral("MANUSCRIPT")), 1);
    for (const QString& name : {QStringLiteral("Older.plmformat"), QStringLiteral("Repeat.plmformat")}) {
        // Reading the files again from disk proves that the new identifiers were saved and not
        // just changed in the helper's lists.
        const std::optional<QVariantMap> reread = PLMCompileFormatDataManager::compileFormatOptionsFromURL(
            QUrl::fromLocalFile(projectFolder + u'/' + name));
        ASSERT_TRUE(reread);
        const QString identifier = reread->value(PLMCompileFormatIdentifier).toString();
        // 36 characters is the length of a UUID without braces: 32 hexadecimal digits and 4
        // hyphens.
        EXPECT_EQ(identifier.size(), 36) << identifier.toStdString();
        EXPECT_EQ(identifier, identifier.toUpper());
        EXPECT_EQ(fresh->locationForFormatWithIdentifier(identifier), 3);
    }
}

TEST_F(CompileFormatFolders, OneNoticePerReadingThatFoundAChangedFolder)
{
    // Empty folders read for the first time: the built-in formats are read, nothing changed.
    EXPECT_EQ(readCountingNotices(false), 0);
    EXPECT_TRUE(fresh->formatLocations().hasReadAppBundle());
    compileformatfolderstest::writeFormat(shared + QStringLiteral("/Added.plmformat"), QStringLiteral("ADDED"),
        QStringLiteral("Added"), QDateTime::currentDateTimeUtc());
    // The file written since the last reading is the change that brings the notice.
    EXPECT_EQ(readCountingNotices(false), 1);
    EXPECT_EQ(fresh->appSupportCompileFormats().size(), 1);
    EXPECT_TRUE(fresh->projectBundleCompileFormats().isEmpty());
    EXPECT_EQ(readCountingNotices(false), 0);
    // A forced reading sends the notice even though no file changed since the last one.
    EXPECT_EQ(readCountingNotices(true), 1);
    // The document's own engine reads a project's formats as it is made.
    EXPECT_EQ(document->compileDraftHelper().compileFormatOptionsForIdentifier(QStringLiteral("ADDED")),
        PLMCompileDraftHelper::defaultCompileFormatOptions());
}

TEST(CompilePageSettings, MarginsHeaderAndFooterAndTrimInPoints)
{
    QVariantMap format = PLMCompileDraftHelper::defaultCompileFormatOptions();
    platform::PrintInfo letter;
    letter.setPaperSize(QSizeF(612, 792));
    format.insert(PLMCompileFormatPrintInfo, QVariant::fromValue(letter));
    format.insert(PLMCompileFormatUseProjectPageSetup, false);
    // With the default paper size off, the size set in the print info, 612 by 792 points, is the
    // one that counts.
    format.insert(PLMCompileFormatUsesDefaultPaperSize, false);
    // Unit 0 is centimetres here: 2.54 cm is one inch, or 72 points.
    format.insert(PLMCompileFormatPageMarginUnits, qint64(0));
    for (const QString& key : {PLMCompileFormatPageLeftMargin, PLMCompileFormatPageRightMargin,
             PLMCompileFormatPageTopMargin, PLMCompileFormatPageBottomMargin})
        format.insert(key, 2.54);
    // The format does not use the project's page setup, so the settings can be worked out without
    // a document.
    QVariantMap page = PLMCompileDraftHelper::pageSettingsInPointsForFormatCompileOptions_mainDocument(format, nullptr);
    for (const char* margin : {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"})
        EXPECT_NEAR(page.value(QString::fromLatin1(margin)).toDouble(), 72.0, 1e-6) << margin;
    EXPECT_EQ(page.value(QStringLiteral("PaperSize")).toSizeF(), QSizeF(612, 792));

    QVariantMap bare = format;
    for (const QString& key : {PLMCompileFormatPageLeftMargin, PLMCompileFormatPageRightMargin,
             PLMCompileFormatPageTopMargin, PLMCompileFormatPageBottomMargin})
        bare.remove(key);
    // With the margin keys gone the top margin falls back to 72 points under unit 1 as well, and
    // is not scaled from the 2.54 used above.
    bare.insert(PLMCompileFormatPageMarginUnits, qint64(1));
    page = PLMCompileDraftHelper::pageSettingsInPointsForFormatCompileOptions_mainDocument(bare, nullptr);
    EXPECT_EQ(page.value(QStringLiteral("TopMargin")).toDouble(), 72.0);

    format.insert(PLMCompileFormatPageHeaderMargin, 1.27);
    format.insert(PLMCompileFormatPageFooterMargin, 2.54);
    // The starting value of -1 cannot be mistaken for a result, so the checks show that both
    // values were written. In centimetres 1.27 gives 36 points and 2.54 gives 72.
    double header = -1;
    double footer = -1;
    PLMCompileDraftHelper::getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
        &header, &footer, format, 4);
    EXPECT_NEAR(header, 36.0, 1e-6);
    EXPECT_NEAR(footer, 72.0, 1e-6);
    // File type 2 gets 0 for both from the same format, replacing the 36 and 72 left by the call
    // before.
    PLMCompileDraftHelper::getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
        &header, &footer, format, 2);
    EXPECT_EQ(header, 0.0);
    EXPECT_EQ(footer, 0.0);

    const platform::PrintInfo trimmed
        = PLMCompileDraftHelper::printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
            format, nullptr, true);
    // The trim adds 72 points to each side length: 612 + 72 = 684 and 792 + 72 = 864. The left
    // margin stays at its 72 points.
    EXPECT_EQ(trimmed.paperSize(), QSizeF(684, 864));
    EXPECT_NEAR(trimmed.leftMargin(), 72.0, 1e-6);
    EXPECT_EQ(trimmed.scalingFactor(), 1.0);

    for (const quint64 type : {7, 10, 11, 8, 16, 30, 52})
        EXPECT_FALSE(PLMCompileDraftHelper::fileFormatSupportsPageSettings(type)) << type;
    for (const quint64 type : {0, 1, 2, 4, 9, 17})
        EXPECT_TRUE(PLMCompileDraftHelper::fileFormatSupportsPageSettings(type)) << type;
}

TEST_F(CompileFormatFolders, TheProjectsPageSetupGivesItsMarginsInPoints)
{
    // Only the unit and the left margin are written; the other margins are left to their defaults.
    // In inches 0.5 gives 36 points.
    documenttest::writeBytes(project->builder.path + QStringLiteral("/Settings/pagesetup.plist"),
        platform::writeXMLPropertyList(QVariantMap {{QStringLiteral("PLMPageLayoutMarginUnitsKey"), qint64(1)},
            {QStringLiteral("PLMPageLayoutLeftMarginKey"), 0.5}}));
    QVariantMap format = PLMCompileDraftHelper::defaultCompileFormatOptions();
    format.insert(PLMCompileFormatUseProjectPageSetup, true);
    const QVariantMap page
        = PLMCompileDraftHelper::pageSettingsInPointsForFormatCompileOptions_mainDocument(format, document.get());
    EXPECT_NEAR(page.value(QStringLiteral("LeftMargin")).toDouble(), 36.0, 1e-6);
    // The defaults of 2.54 read in the file's unit: inches.
    EXPECT_NEAR(page.value(QStringLiteral("TopMargin")).toDouble(), 2.54 * 72, 1e-6);
    double header = -1;
    // The footer pointer may be null when only the header is wanted. File type 4 gives 0 here with
    // the project's page setup on, where it gave 36 points for the format with its own margins.
    PLMCompileDraftHelper::getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
        &header, nullptr, format, 4);
    EXPECT_EQ(header, 0.0);
}

TEST(CompileFileTypes, FamiliesOfTheOutputTypes)
{
    PLMCompileDraftHelper engine;
    EXPECT_EQ(engine.compileFileType(), 0u);
    const QList<quint64> all = PLMCompileDraftHelper::allFileTypes();
    // A file type added to or dropped from the list changes this count. Some numbers missing from
    // the list, such as 16 and 17, still get an answer from the other family functions.
    EXPECT_EQ(all.size(), 22);
    for (const quint64 type : {12, 14, 15, 16, 17})
        EXPECT_FALSE(all.contains(type)) << type;
    EXPECT_TRUE(engine.compileFileTypeSupportsFullRTFOptions_formatCompileOptions(4));
    EXPECT_FALSE(engine.compileFileTypeSupportsFullRTFOptions_formatCompileOptions(6));
    // File type 6 has the full options only while the converters are available; type 4 has them
    // without.
    engine.setAsposeConvertersAreAvailable(true);
    EXPECT_TRUE(engine.compileFileTypeSupportsFullRTFOptions_formatCompileOptions(6));
    EXPECT_EQ(PLMCompileDraftHelper::commentConversionTypeForCompileFileType_formatCompileOptions(1, {}), 1);
    EXPECT_EQ(PLMCompileDraftHelper::commentConversionTypeForCompileFileType_formatCompileOptions(2, {}), 0);
    // The numbers form no plain range: 9 and 10 are refused while their neighbours 8 and 11 are
    // accepted, and 31 is refused while 30 is accepted.
    for (const quint64 type : {9, 10, 17, 31, 35})
        EXPECT_FALSE(PLMCompileDraftHelper::useSectionBreaksForPageBreaksForCompileFileType(type)) << type;
    for (const quint64 type : {8, 11, 16, 30, 50})
        EXPECT_TRUE(PLMCompileDraftHelper::useSectionBreaksForPageBreaksForCompileFileType(type)) << type;
}
