// The install road: the Debian package of the build (`make package`), unpacked into a folder of its own, holds a
// program that runs from there alone, opening and compiling a project; its libraries are found beside it, not
// in the build tree, and its desktop entry, file type, metadata and icon are what a desktop reads.
// `cmake --install` lays out the same files.

#include "support/ExternalTool.h"
#include "support/MetafileSamples.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

const QString desktopId = QStringLiteral("com.quorvane.Plumener");

QString buildFolder()
{
    return QDir::cleanPath(qEnvironmentVariable("PLM_BINARY_DIR"));
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext())
        files.append(QDir(folder).relativeFilePath(entries.next()));
    files.sort();
    return files;
}

// The sanitizer build (`make sanitize`) packs its sanitized binaries: their line tables and the source
// locations the sanitizers keep for their reports name the build folder (the folder the compiler ran in, and
// the sources generated there), which no other build's binaries do.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitizedBuild = true;
#else
constexpr bool sanitizedBuild = false;
#endif
#else
constexpr bool sanitizedBuild = false;
#endif

bool isElf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
        && file.read(4)
        == QByteArray("\x7f"
                      "ELF",
            4);
}

// A field of the package's control file, as dpkg-deb reads it.
QByteArray controlField(const QString& deb, const char* name)
{
    return testtools::runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QString::fromLatin1(name)})
        .standardOutput.trimmed();
}

// The package names of a relation field ("a (>= 1), b | c"), each once, sorted.
QStringList relationNames(const QByteArray& field)
{
    QStringList names;
    for (const QString& entry : QString::fromUtf8(field).split(u',', Qt::SkipEmptyParts)) {
        for (const QString& alternative : entry.split(u'|'))
            names.append(alternative.trimmed().section(u' ', 0, 0));
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

// The names of those packages that have no candidate in the package lists apt reads.
QStringList namesWithoutCandidate(const QStringList& names)
{
    const testtools::ToolResult policy
        = testtools::runTool(QStringLiteral("apt-cache"), QStringList {QStringLiteral("policy")} + names);
    const QString listed = QString::fromUtf8(policy.standardOutput);
    QStringList missing;
    for (const QString& name : names) {
        const QRegularExpression candidate(
            QStringLiteral("(^|\\n)%1:\\n\\s+Installed: [^\\n]*\\n\\s+Candidate: (?!\\(none\\))")
                .arg(QRegularExpression::escape(name)));
        if (!candidate.match(listed).hasMatch())
            missing.append(name);
    }
    return missing;
}

// The compiler of the tests' build, so that what a check compiles needs nothing else.
QString buildCompiler()
{
    QFile cache(buildFolder() + QStringLiteral("/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression compiler(
        QStringLiteral("^CMAKE_CXX_COMPILER:[A-Z]+=(.+)$"), QRegularExpression::MultilineOption);
    return compiler.match(QString::fromUtf8(cache.readAll())).captured(1).trimmed();
}

// The installed program under usr with nothing of the build tree on its paths and a home of its own.
QProcessEnvironment installedEnvironmentFor(const QString& usr, const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LD_LIBRARY_PATH", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "PLM_BINARY_DIR",
             "PLM_SOURCE_DIR", "PLM_TEST_DATA_DIR", "QT_PLUGIN_PATH", "LD_DEBUG"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("PATH"), usr + QStringLiteral("/bin:/usr/bin:/bin"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), usr + QStringLiteral("/share:/usr/share"));
    return environment;
}

// A copy of the compile fixture project: the program may write into the one it opens.
bool copyFixtureProject(const QString& project)
{
    const testtools::ToolResult copied = testtools::runTool(QStringLiteral("cp"),
        {QStringLiteral("-R"), qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/compile/Fixture.plum"),
            project});
    // The empty folder a checkout leaves out.
    return copied.exitCode == 0 && QDir().mkpath(project + QStringLiteral("/Settings"));
}

// A folder a writer may start the program from, holding an executable named like the metafile drawer and a
// library named like each of the program's own in its private folder, beside it and in a lib/plumener beside
// it: each adds a line to the marks file when it is run or loaded.
struct PlantedFolder {
    QString path;
    QString marks;
    QString failure;

    std::string marksLeft() const
    {
        QFile file(marks);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
};

PlantedFolder plantHelpers(const QString& work, const QString& privateFolder)
{
    PlantedFolder planted {work + QStringLiteral("/planted/bin"), work + QStringLiteral("/marks"), {}};
    const QString besideFolder = work + QStringLiteral("/planted/lib/plumener");
    if (!QDir().mkpath(planted.path) || !QDir().mkpath(besideFolder)) {
        planted.failure = QStringLiteral("the planted folders could not be made");
        return planted;
    }
    const QString source = work + QStringLiteral("/planted.c");
    const QString library = work + QStringLiteral("/planted.so");
    QFile code(source);
    if (!code.open(QIODevice::WriteOnly)
        || code.write("#include <stdio.h>\n"
                      "__attribute__((constructor)) static void planted(void)\n{\n"
                      "    FILE* marks = fopen(\""
               + QFile::encodeName(planted.marks)
               + "\", \"a\");\n"
                 "    if (marks) { fputs(\"a planted library was loaded\\n\", marks); fclose(marks); }\n}\n")
            <= 0) {
        planted.failure = QStringLiteral("the planted library's source could not be written");
        return planted;
    }
    code.close();
    const testtools::ToolResult compiled = testtools::runTool(buildCompiler(),
        {QStringLiteral("-x"), QStringLiteral("c"), QStringLiteral("-shared"), QStringLiteral("-fPIC"),
            QStringLiteral("-o"), library, source});
    if (compiled.exitCode != 0) {
        planted.failure = QStringLiteral("the planted library could not be built: ")
            + QString::fromUtf8(compiled.standardOutput + compiled.standardError);
        return planted;
    }
    const QByteArray drawer
        = "#!/bin/sh\necho 'the planted drawer ran' >> '" + QFile::encodeName(planted.marks) + "'\nexit 1\n";
    const QStringList names = QDir(privateFolder).entryList(QDir::Files);
    if (!names.contains(QStringLiteral("plumener-metafile-drawer")) || names.size() < 3) {
        planted.failure = QStringLiteral("the private folder %1 holds %2").arg(privateFolder, names.join(u' '));
        return planted;
    }
    for (const QString& folder : {planted.path, besideFolder}) {
        for (const QString& name : names) {
            const QString path = folder + u'/' + name;
            bool made = false;
            if (name == QLatin1String("plumener-metafile-drawer")) {
                QFile script(path);
                made = script.open(QIODevice::WriteOnly) && script.write(drawer) == drawer.size();
                script.close();
            } else {
                made = QFile::copy(library, path);
            }
            if (!made || !QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner)) {
                planted.failure = QStringLiteral("%1 could not be planted").arg(path);
                return planted;
            }
        }
    }
    return planted;
}

// The program installed under usr, started by its bare name (as a desktop entry or a shell starts it) from the
// planted folder.
testtools::ToolResult runByBareName(const QString& usr, const PlantedFolder& planted, const QString& home,
    const QStringList& arguments, const QMap<QString, QString>& additions = {})
{
    QProcess program;
    QProcessEnvironment environment = installedEnvironmentFor(usr, home);
    for (auto addition = additions.begin(); addition != additions.end(); ++addition)
        environment.insert(addition.key(), addition.value());
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(planted.path);
    program.start(QStringLiteral("/bin/sh"),
        QStringList {QStringLiteral("-c"), QStringLiteral("exec Plumener \"$@\""), QStringLiteral("sh")} + arguments);
    testtools::ToolResult result;
    result.started = program.waitForStarted(10000);
    if (!result.started || !program.waitForFinished(180000)) {
        program.kill();
        program.waitForFinished();
        return result;
    }
    result.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    result.standardOutput = program.readAllStandardOutput();
    result.standardError = program.readAllStandardError();
    return result;
}

// An RTF holding a WMF and an EMF picture, as word processors write them.
QByteArray rtfWithMetafiles()
{
    using namespace metafilesamples;
    return "{\\rtf1\\ansi\\pard Two metafile pictures: {\\pict\\wmetafile8\\picw5292\\pich2646\\picwgoal1440"
           "\\pichgoal720 "
        + hexadecimal(windowsMetafile(200, 100, Qt::red)) + "} and {\\pict\\emfblip\\picw5292\\pich2646\\picwgoal2880"
        + "\\pichgoal1440 " + hexadecimal(enhancedMetafile(200, 100, Qt::blue)) + "}.\\par}";
}

// The stored text of the project's item that holds the imported words, as the package keeps it.
QByteArray storedImportedText(const QString& project)
{
    QDirIterator files(
        project + QStringLiteral("/Files"), {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.readAll();
        if (text.contains("Two metafile pictures"))
            return text;
    }
    return {};
}

// Imports the RTF into a fresh copy of the fixture project with the program installed under usr, started by its
// bare name from the planted folder; with the drawer installed both pictures are drawn by it (PNG pictures in the
// stored text, no picture marked), without it the import names it as missing. The planted files are never run or
// loaded.
void expectTheImportDrawsWithTheInstalledDrawerOnly(
    const QString& usr, const PlantedFolder& planted, const QString& work, bool drawerInstalled)
{
    static int run = 0;
    const QString name = QStringLiteral("run-%1").arg(++run);
    const QString home = work + u'/' + name + QStringLiteral("-home");
    const QString project = work + u'/' + name + QStringLiteral(".plum");
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(copyFixtureProject(project));
    const QString rtf = work + u'/' + name + QStringLiteral(".rtf");
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtfWithMetafiles());
    file.close();

    const testtools::ToolResult imported
        = runByBareName(usr, planted, home, {QStringLiteral("--import"), rtf, project});
    const QString said = QString::fromUtf8(imported.standardOutput);
    const std::string all = QString(said + QString::fromUtf8(imported.standardError)).toStdString();
    ASSERT_TRUE(imported.started);
    EXPECT_EQ(imported.exitCode, 0) << all;
    EXPECT_TRUE(said.contains(QStringLiteral("Imported: ") + rtf)) << all;
    const QByteArray stored = storedImportedText(project);
    ASSERT_FALSE(stored.isEmpty()) << all;
    if (drawerInstalled) {
        EXPECT_FALSE(said.contains(QStringLiteral("could not be drawn"))) << all;
        EXPECT_EQ(stored.count("\\pngblip"), 2) << stored.left(400).toStdString();
        EXPECT_FALSE(stored.contains("MISSING_IMAGE")) << stored.left(400).toStdString();
    } else {
        EXPECT_TRUE(said.contains(QStringLiteral("Some pictures could not be drawn"))) << all;
        EXPECT_TRUE(said.contains(QStringLiteral("The metafile drawer is not installed (%1 is missing).")
                                      .arg(usr + QStringLiteral("/lib/plumener/plumener-metafile-drawer"))))
            << all;
    }
    EXPECT_EQ(planted.marksLeft(), "") << all;
}

// A PDF compile, and the import of its PDF, by the program installed under usr, started by its bare name from the
// planted folder: the modules they load (the loader says which, LD_DEBUG) are those of its private folder, and no
// planted one.
void expectModulesLoadFromThePrivateFolderOnly(const QString& usr, const PlantedFolder& planted, const QString& work)
{
    const QString home = work + QStringLiteral("/compile-home");
    const QString project = work + QStringLiteral("/Compiled.plum");
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(copyFixtureProject(project));
    const QString output = work + QStringLiteral("/Compiled.pdf");
    const QMap<QString, QString> loaderSays {{QStringLiteral("LD_DEBUG"), QStringLiteral("files")}};
    const testtools::ToolResult compiled
        = runByBareName(usr, planted, home, {QStringLiteral("--compile-to"), output, project}, loaderSays);
    ASSERT_TRUE(compiled.started);
    EXPECT_EQ(compiled.exitCode, 0) << compiled.standardOutput.toStdString();
    ASSERT_TRUE(QFileInfo(output).size() > 0);
    const testtools::ToolResult imported
        = runByBareName(usr, planted, home, {QStringLiteral("--import"), output, project}, loaderSays);
    ASSERT_TRUE(imported.started);
    EXPECT_EQ(imported.exitCode, 0) << imported.standardOutput.toStdString();
    const QRegularExpression loaded(QStringLiteral("calling init: (\\S+)"));
    QStringList own;
    for (QRegularExpressionMatchIterator found
         = loaded.globalMatch(QString::fromUtf8(compiled.standardError + imported.standardError));
         found.hasNext();) {
        const QString path = QDir::cleanPath(found.next().captured(1));
        if (QFileInfo(path).fileName().startsWith(QLatin1String("libPlm")))
            own.append(path);
    }
    // The PDF's text for the search strings is read with the PDF engine's module.
    EXPECT_TRUE(own.contains(usr + QStringLiteral("/lib/plumener/libPlmPoppler.so"))) << own.join(u' ').toStdString();
    for (const QString& path : std::as_const(own))
        EXPECT_TRUE(path.startsWith(usr + QStringLiteral("/lib/plumener/"))) << path.toStdString();
    EXPECT_EQ(planted.marksLeft(), "");
}

// Holds a file or folder out of reach (renamed beside itself) until it goes.
class OutOfReach {
public:
    explicit OutOfReach(const QString& path)
        : m_path(path)
        , m_away(path + QStringLiteral(".out-of-reach"))
    {
        m_moved = QFile::rename(m_path, m_away) || QDir().rename(m_path, m_away);
    }
    ~OutOfReach()
    {
        if (m_moved)
            QDir().rename(m_away, m_path);
    }
    OutOfReach(const OutOfReach&) = delete;
    OutOfReach& operator=(const OutOfReach&) = delete;
    bool moved() const { return m_moved; }

private:
    QString m_path;
    QString m_away;
    bool m_moved = false;
};

// The metafile drawer of a packaged tree has no fault switch: neither the tests' variable nor the words that make
// the tests' own build of it crash or hang are in its bytes (what `strings` would find), and that build is not
// packaged.
void expectDrawerWithoutFaultSwitch(const QString& usr)
{
    QString drawer;
    for (const QString& file : filesBelow(usr)) {
        const QString name = QFileInfo(file).fileName();
        EXPECT_FALSE(name.startsWith(QLatin1String("plumener-metafile-drawer-"))) << file.toStdString();
        if (name == QLatin1String("plumener-metafile-drawer"))
            drawer = usr + u'/' + file;
    }
    if (drawer.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the metafile drawer (libemf2svg, libwmf) is not built";
    QFile contents(drawer);
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    const QByteArray bytes = contents.readAll();
    for (const char* word : {"PLM_METAFILE_DRAWER", "PLM-TEST-", "TEST_FAULTS"})
        EXPECT_FALSE(bytes.contains(word)) << drawer.toStdString() << " holds " << word;
}

// The package is made once for the suite (from the built tree, without building), unpacked, and the tree
// installed with cmake beside it.
class InstalledProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid());
        for (const char* tool : {"cpack", "dpkg-deb", "cmake"}) {
            if (testtools::findTool(QString::fromLatin1(tool)).isEmpty()) {
                setUpFailure = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
                return;
            }
        }
        const QString packages = folder->filePath(QStringLiteral("package"));
        const testtools::ToolResult packed = testtools::runTool(QStringLiteral("cpack"),
            {QStringLiteral("--config"), buildFolder() + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"),
                packages},
            {}, 600000);
        const QStringList debs = QDir(packages).entryList({QStringLiteral("plumener_*.deb")}, QDir::Files);
        if (packed.exitCode != 0 || debs.size() != 1) {
            setUpFailure = QStringLiteral("cpack made no package: %1 %2")
                               .arg(QString::fromUtf8(packed.standardOutput), QString::fromUtf8(packed.standardError));
            return;
        }
        deb = QDir(packages).filePath(debs.first());
        root = folder->filePath(QStringLiteral("root"));
        const testtools::ToolResult unpacked
            = testtools::runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root});
        if (unpacked.exitCode != 0) {
            setUpFailure = QStringLiteral("dpkg-deb -x failed: ") + QString::fromUtf8(unpacked.standardError);
            return;
        }
        prefix = folder->filePath(QStringLiteral("prefix"));
        const testtools::ToolResult installed = testtools::runTool(QStringLiteral("cmake"),
            {QStringLiteral("--install"), buildFolder(), QStringLiteral("--prefix"), prefix}, {}, 600000);
        if (installed.exitCode != 0)
            setUpFailure = QStringLiteral("cmake --install failed: ") + QString::fromUtf8(installed.standardError);
    }
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override
    {
        if (!setUpFailure.isEmpty())
            FAIL() << setUpFailure.toStdString();
    }

    static QString usr() { return root + QStringLiteral("/usr"); }

    // The unpacked program with nothing of the build tree on its paths and a home of its own.
    static QProcessEnvironment installedEnvironment(const QString& home)
    {
        return installedEnvironmentFor(usr(), home);
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString setUpFailure;
    static inline QString deb;
    static inline QString root;
    static inline QString prefix;
};

// The package as it is shipped (`make package`): an optimised build of its own, made here in a temporary folder
// by the script `make package` runs, once for the suite.
class ShippedPackage : public ::testing::Test {
protected:
    // A limit for a hang, not a budget: with an empty compiler cache the build took 2,640 s on two cores
    // that stress-ng --cpu 4 kept busy beside the other tests (docs/build.md). tests/CMakeLists.txt gives the
    // test program room for it.
    static constexpr int packageBuildLimitSeconds = 5400;

    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid());
        // The compiler of the tests' build, so that the check needs nothing else.
        const QString compilerPath = buildCompiler();
        ASSERT_FALSE(compilerPath.isEmpty());
        QProcess make;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A phase of its own in no summary of the run that runs the tests.
        environment.remove(QStringLiteral("PLM_PHASE_TIMES"));
        make.setProcessEnvironment(environment);
        make.setProcessChannelMode(QProcess::MergedChannels);
        // A group of its own, so that a hung build ends with its compilers.
        make.setChildProcessModifier([] { ::setpgid(0, 0); });
        make.start(qEnvironmentVariable("PLM_SOURCE_DIR") + QStringLiteral("/scripts/make-package"),
            {buildPackageFolder(), QStringLiteral("-DCMAKE_CXX_COMPILER=") + compilerPath});
        const bool ended = make.waitForFinished(packageBuildLimitSeconds * 1000);
        if (!ended && make.processId() > 0) {
            ::kill(-pid_t(make.processId()), SIGKILL);
            make.waitForFinished();
        }
        const QString said = QString::fromUtf8(make.readAll());
        if (!ended) {
            setUpFailure = QStringLiteral("scripts/make-package did not end within %1 s (hung?): ")
                               .arg(packageBuildLimitSeconds)
                + said.right(4000);
            return;
        }
        if (make.exitCode() != 0) {
            setUpFailure = QStringLiteral("scripts/make-package failed: ") + said.right(4000);
            return;
        }
        deb = said.trimmed().split(u'\n').last();
        root = folder->filePath(QStringLiteral("root"));
        const testtools::ToolResult unpacked
            = testtools::runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root});
        if (unpacked.exitCode != 0)
            setUpFailure = QStringLiteral("dpkg-deb -x failed: ") + QString::fromUtf8(unpacked.standardError);
    }
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override
    {
        if (!setUpFailure.isEmpty())
            FAIL() << setUpFailure.toStdString();
    }

    static QString usr() { return root + QStringLiteral("/usr"); }
    static QString buildPackageFolder() { return folder->filePath(QStringLiteral("build-package")); }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString setUpFailure;
    static inline QString deb;
    static inline QString root;
};

} // namespace

TEST_F(InstalledProgram, DependsOnlyOnRuntimePackagesOfThePackageLists)
{
    const testtools::ToolResult field
        = testtools::runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
    ASSERT_EQ(field.exitCode, 0);
    QStringList names;
    for (const QString& entry : QString::fromUtf8(field.standardOutput).split(u',', Qt::SkipEmptyParts)) {
        for (const QString& alternative : entry.split(u'|'))
            names.append(alternative.trimmed().section(u' ', 0, 0));
    }
    // Each dependency once: what the package lists name and what dpkg-shlibdeps reads off the binaries meet.
    QStringList repeated;
    for (const QString& name : std::as_const(names))
        if (names.count(name) > 1 && !repeated.contains(name))
            repeated.append(name);
    EXPECT_TRUE(repeated.isEmpty()) << repeated.join(u' ').toStdString() << " more than once in "
                                    << field.standardOutput.toStdString();
    names.removeDuplicates();
    const testtools::ToolResult description
        = testtools::runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Description")});
    EXPECT_TRUE(description.standardOutput.startsWith("Writing application for long works\n Plumener organises"));
    EXPECT_FALSE(description.standardOutput.contains(';')) << description.standardOutput.toStdString();
    // What the program runs and reads, and the libraries it links (the Qt modules, ICU, poppler, libzip ...).
    for (const char* needed :
        {"zip", "unzip", "libqt6svg6", "breeze-icon-theme", "libqt6widgets6", "libxml2", "libzip4"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(needed)))
            << needed << " in " << field.standardOutput.toStdString();
    const QRegularExpression buildTool(QStringLiteral("-dev$|^(clang|gcc|g\\+\\+|cpp|cmake|ninja-build|make|ccache|lld|"
                                                      "pkg-config|xvfb|libgtest|libbenchmark)"));
    for (const QString& name : names)
        EXPECT_FALSE(buildTool.match(name).hasMatch()) << name.toStdString();
    if (!testtools::hasToolForCheck(QStringLiteral("apt-cache"), "the dependencies are in the package lists"))
        return;
    const testtools::ToolResult policy
        = testtools::runTool(QStringLiteral("apt-cache"), QStringList {QStringLiteral("policy")} + names);
    ASSERT_EQ(policy.exitCode, 0);
    const QString listed = QString::fromUtf8(policy.standardOutput);
    for (const QString& name : names) {
        const QRegularExpression candidate(
            QStringLiteral("(^|\\n)%1:\\n\\s+Installed: [^\\n]*\\n\\s+Candidate: (?!\\(none\\))")
                .arg(QRegularExpression::escape(name)));
        EXPECT_TRUE(candidate.match(listed).hasMatch())
            << name.toStdString() << " has no candidate in the package lists";
    }
}

TEST_F(InstalledProgram, TheInstallLaysOutTheSameFilesAsThePackage)
{
    const QStringList packaged = filesBelow(usr());
    for (const QString& expected : {QStringLiteral("bin/Plumener"), QStringLiteral("lib/plumener/libPlmPoppler.so"),
             QStringLiteral("share/applications/%1.desktop").arg(desktopId),
             QStringLiteral("share/mime/packages/%1.xml").arg(desktopId),
             QStringLiteral("share/metainfo/%1.metainfo.xml").arg(desktopId),
             QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(desktopId)})
        EXPECT_TRUE(packaged.contains(expected)) << expected.toStdString();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
        EXPECT_TRUE(
            packaged.contains(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(desktopId)));
    // Only the program: no test program, benchmark or template tool.
    for (const QString& file : packaged)
        EXPECT_FALSE(file.contains(QStringLiteral("test")) || file.contains(QStringLiteral("bench"))
            || file.contains(QStringLiteral("TemplateMaker")))
            << file.toStdString();
    EXPECT_EQ(filesBelow(prefix), packaged);
}

TEST_F(InstalledProgram, TheMetafileDrawerHasNoFaultSwitch)
{
    expectDrawerWithoutFaultSwitch(usr());
}

TEST_F(InstalledProgram, NoBinaryOrResourceNamesTheBuildTree)
{
    const QByteArray build = QFile::encodeName(buildFolder());
    ASSERT_FALSE(build.isEmpty());
    // Under the sanitizers the binaries' own bytes are left out (what the sanitizers keep names the build
    // folder, see sanitizedBuild); the resources, and what the loader reads of each binary, are checked.
    if (sanitizedBuild)
        RecordProperty("left out", "the bytes of the sanitized binaries, whose sanitizer data names the build folder");
    int elves = 0;
    for (const QString& file : filesBelow(usr())) {
        const QString path = usr() + u'/' + file;
        const bool elf = isElf(path);
        QFile contents(path);
        ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
        if (!elf || !sanitizedBuild)
            EXPECT_FALSE(contents.readAll().contains(build)) << file.toStdString() << " names " << build.toStdString();
        if (!elf)
            continue;
        ++elves;
        const testtools::ToolResult dynamic
            = testtools::runTool(QStringLiteral("readelf"), {QStringLiteral("-d"), path});
        ASSERT_EQ(dynamic.exitCode, 0) << file.toStdString();
        // The libraries it needs and where it looks for them.
        EXPECT_FALSE(dynamic.standardOutput.contains(build)) << file.toStdString() << " loads from the build folder";
        const QRegularExpression runpath(
            QStringLiteral("\\((?:RUNPATH|RPATH)\\)\\s+Library (?:runpath|rpath): \\[([^\\]]*)\\]"));
        const QRegularExpressionMatch found = runpath.match(QString::fromUtf8(dynamic.standardOutput));
        ASSERT_TRUE(found.hasMatch()) << file.toStdString() << " has no RUNPATH";
        EXPECT_EQ(found.captured(1),
            file.startsWith(QLatin1String("bin/")) ? QStringLiteral("$ORIGIN/../lib/plumener")
                                                   : QStringLiteral("$ORIGIN"))
            << file.toStdString();
    }
    EXPECT_GT(elves, 3);
}

// The built program and libraries, as the build tree runs them: no RUNPATH entry is empty (an empty one is the
// current folder, which the loader would search for every library first).
TEST(BuiltProgram, NoRunpathNamesTheCurrentFolder)
{
    const QString bin = buildFolder() + QStringLiteral("/bin");
    int elves = 0;
    for (const QString& file :
        QDir(bin).entryList({QStringLiteral("Plumener"), QStringLiteral("lib*.so")}, QDir::Files)) {
        const QString path = bin + u'/' + file;
        if (!isElf(path))
            continue;
        ++elves;
        const testtools::ToolResult dynamic
            = testtools::runTool(QStringLiteral("readelf"), {QStringLiteral("-d"), path});
        ASSERT_EQ(dynamic.exitCode, 0) << file.toStdString();
        const QRegularExpression runpath(
            QStringLiteral("\\((?:RUNPATH|RPATH)\\)\\s+Library (?:runpath|rpath): \\[([^\\]]*)\\]"));
        const QRegularExpressionMatch found = runpath.match(QString::fromUtf8(dynamic.standardOutput));
        if (!found.hasMatch())
            continue;
        for (const QString& entry : found.captured(1).split(u':'))
            EXPECT_FALSE(entry.isEmpty())
                << file.toStdString() << " has the RUNPATH " << found.captured(1).toStdString();
    }
    EXPECT_GT(elves, 1) << bin.toStdString();
}

TEST_F(InstalledProgram, TheUnpackedProgramOpensAndCompilesAProject)
{
    const QString home = folder->filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    // A copy of the compile fixture project: the program may write into the one it opens.
    const QString project = folder->filePath(QStringLiteral("Fixture.plum"));
    const testtools::ToolResult copied = testtools::runTool(QStringLiteral("cp"),
        {QStringLiteral("-R"), qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/compile/Fixture.plum"),
            project});
    ASSERT_EQ(copied.exitCode, 0);
    // The empty folder a checkout leaves out.
    ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/Settings")));
    const QString output = folder->filePath(QStringLiteral("Fixture.rtf"));

    // Every library of the program's own resolves inside the unpacked folder.
    QProcess ldd;
    ldd.setProcessEnvironment(installedEnvironment(home));
    ldd.start(QStringLiteral("ldd"), {usr() + QStringLiteral("/bin/Plumener")});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString resolved = QString::fromUtf8(ldd.readAllStandardOutput());
    EXPECT_FALSE(resolved.contains(QStringLiteral("not found"))) << resolved.toStdString();
    const QRegularExpression platformLibrary(QStringLiteral("libPlmPlatform\\.so => (\\S+)"));
    EXPECT_EQ(QDir::cleanPath(platformLibrary.match(resolved).captured(1)),
        usr() + QStringLiteral("/lib/plumener/libPlmPlatform.so"))
        << resolved.toStdString();

    QProcess program;
    program.setProcessEnvironment(installedEnvironment(home));
    program.start(usr() + QStringLiteral("/bin/Plumener"), {QStringLiteral("--compile-to"), output, project});
    ASSERT_TRUE(program.waitForFinished(120000));
    const QByteArray said = program.readAllStandardOutput();
    EXPECT_EQ(program.exitCode(), 0) << said.toStdString() << program.readAllStandardError().toStdString();
    const QByteArray compiledLine = QByteArray("Compiled: ") + QFile::encodeName(output);
    EXPECT_TRUE(said.contains(compiledLine)) << said.toStdString();
    QFile compiled(output);
    ASSERT_TRUE(compiled.open(QIODevice::ReadOnly));
    const QByteArray text = compiled.readAll();
    EXPECT_TRUE(text.startsWith("{\\rtf1"));
    EXPECT_TRUE(text.contains("Alice walked in.")) << text.left(2000).toStdString();

    // What it left under the home: one folder for settings, none doubled, no stray logs folder.
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/.config/Plumener")).isDir());
    for (const char* doubled : {"/.config/Plumener/Plumener", "/.cache/Plumener/Plumener", "/.local/share/Logs"})
        EXPECT_FALSE(QFileInfo::exists(home + QString::fromLatin1(doubled))) << doubled;
}

TEST_F(InstalledProgram, TheDesktopReadsItsEntryMetadataTypeAndIcon)
{
    const QString entry = usr() + QStringLiteral("/share/applications/%1.desktop").arg(desktopId);
    if (testtools::hasToolForCheck(QStringLiteral("desktop-file-validate"), "the installed entry validates")) {
        const testtools::ToolResult valid = testtools::runTool(QStringLiteral("desktop-file-validate"), {entry});
        EXPECT_EQ(valid.exitCode, 0) << valid.standardOutput.toStdString() << valid.standardError.toStdString();
    }
    if (testtools::hasToolForCheck(QStringLiteral("appstreamcli"), "the installed metainfo validates")) {
        const testtools::ToolResult valid = testtools::runTool(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"),
                usr() + QStringLiteral("/share/metainfo/%1.metainfo.xml").arg(desktopId)});
        EXPECT_EQ(valid.exitCode, 0) << valid.standardOutput.toStdString() << valid.standardError.toStdString();
    }
    if (testtools::hasToolForCheck(QStringLiteral("update-mime-database"), "the installed type is read")) {
        // The shared-mime-info database of the unpacked folder types the project's index by its glob.
        const QString mime = usr() + QStringLiteral("/share/mime");
        const testtools::ToolResult updated = testtools::runTool(QStringLiteral("update-mime-database"), {mime});
        EXPECT_EQ(updated.exitCode, 0) << updated.standardError.toStdString();
        QFile globs(mime + QStringLiteral("/globs2"));
        ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
        EXPECT_TRUE(globs.readAll().contains("application/x-plumener-project:*.plumx"));
    }
    QFile entryFile(entry);
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    const QByteArray iconLine = QByteArray("\nIcon=") + desktopId.toUtf8() + '\n';
    EXPECT_TRUE(entryFile.readAll().contains(iconLine));

    // The icon the entry names, looked up in the hicolor theme with the pictures of the unpacked folder alone;
    // the theme's index (its folder of each size) is a copy of the one hicolor-icon-theme installs, which the
    // package depends on.
    const QString index = folder->filePath(QStringLiteral("theme-index"));
    ASSERT_TRUE(QDir().mkpath(index + QStringLiteral("/hicolor")));
    QFile::remove(index + QStringLiteral("/hicolor/index.theme"));
    ASSERT_TRUE(QFile::copy(
        QStringLiteral("/usr/share/icons/hicolor/index.theme"), index + QStringLiteral("/hicolor/index.theme")))
        << "hicolor-icon-theme is not installed";
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({index, usr() + QStringLiteral("/share/icons")});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const QIcon icon = QIcon::fromTheme(desktopId);
    EXPECT_FALSE(icon.isNull());
    for (const int size : {48, 256}) {
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        EXPECT_EQ(pixmap.size(), QSize(size, size)) << size;
        // A drawn icon, not an empty square: its middle is the fruit's colour.
        EXPECT_GT(pixmap.toImage().pixelColor(size / 2, size * 3 / 5).alpha(), 200) << size;
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

// The outside programs: LibreOffice, which most writers' word-processor files need, is recommended (apt installs
// it by default); the others are suggested. The manual page names the same packages, each one Debian has.
TEST_F(InstalledProgram, RecommendsLibreOfficeAndSuggestsTheOtherOutsidePrograms)
{
    const QStringList recommended = relationNames(controlField(deb, "Recommends"));
    const QStringList suggested = relationNames(controlField(deb, "Suggests"));
    EXPECT_EQ(
        recommended, (QStringList {QStringLiteral("libreoffice-writer"), QStringLiteral("libreoffice-writer-nogui")}));
    for (const char* program :
        {"calibre", "ghostscript", "libtext-multimarkdown-perl", "pandoc", "texlive-latex-extra", "texlive-xetex"})
        EXPECT_TRUE(suggested.contains(QString::fromLatin1(program)))
            << program << " in " << suggested.join(u' ').toStdString();
    QStringList named = recommended + suggested;
    named.sort();
    EXPECT_EQ(named.removeDuplicates(), 0) << named.join(u' ').toStdString();

    // The packages the manual page's section on outside programs names (in italics).
    const testtools::ToolResult page = testtools::runTool(
        QStringLiteral("gzip"), {QStringLiteral("-dc"), usr() + QStringLiteral("/share/man/man1/Plumener.1.gz")});
    ASSERT_EQ(page.exitCode, 0);
    const QString source = QString::fromUtf8(page.standardOutput);
    const qsizetype start = source.indexOf(QStringLiteral(".SH \"OUTSIDE PROGRAMS\""));
    ASSERT_GE(start, 0) << source.toStdString();
    const QString section = source.mid(start, source.indexOf(QStringLiteral("\n.SH"), start + 1) - start);
    QStringList onThePage;
    const QRegularExpression italic(QStringLiteral("\\\\fI([a-z0-9][a-z0-9.+\\\\-]*)\\\\fR"));
    for (QRegularExpressionMatchIterator found = italic.globalMatch(section); found.hasNext();)
        onThePage.append(found.next().captured(1).remove(u'\\'));
    onThePage.removeDuplicates();
    onThePage.sort();
    EXPECT_EQ(onThePage, named) << section.toStdString();

    if (!testtools::hasToolForCheck(QStringLiteral("apt-cache"), "the outside programs are in the package lists"))
        return;
    EXPECT_EQ(namesWithoutCandidate(named), QStringList());
}

// What `apt install` of the package pulls in with apt's defaults (Recommends installed), reckoned on a system with
// nothing installed at all (an empty dpkg status, so the base system counts too): under 1.8 GB, and none of the
// suggested programs.
TEST_F(InstalledProgram, WithAptsDefaultsItInstallsUnderOnePointEightGigabytes)
{
    if (!testtools::hasToolForCheck(QStringLiteral("apt-get"), "what apt would install with the package"))
        return;
    const QString status = folder->filePath(QStringLiteral("empty-dpkg-status"));
    QFile empty(status);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const testtools::ToolResult simulated = testtools::runTool(QStringLiteral("apt-get"),
        {QStringLiteral("--simulate"), QStringLiteral("-o"), QStringLiteral("Dir::State::status=") + status,
            QStringLiteral("-o"), QStringLiteral("Debug::NoLocking=1"), QStringLiteral("install"), deb},
        {}, 300000);
    const QString plan = QString::fromUtf8(simulated.standardOutput);
    ASSERT_EQ(simulated.exitCode, 0) << plan.toStdString() << simulated.standardError.toStdString();
    QStringList installed;
    QStringList names;
    const QRegularExpression line(QStringLiteral("^Inst (\\S+) \\((\\S+) "), QRegularExpression::MultilineOption);
    for (QRegularExpressionMatchIterator found = line.globalMatch(plan); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        if (match.captured(1) == QLatin1String("plumener"))
            continue;
        names.append(match.captured(1));
        installed.append(match.captured(1) + u'=' + match.captured(2));
    }
    // The base system alone is some hundred packages: fewer means apt read no package lists.
    ASSERT_GT(installed.size(), 100) << plan.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("libreoffice-writer"))) << names.join(u' ').toStdString();
    for (const char* suggested :
        {"calibre", "pandoc", "texlive-xetex", "texlive-latex-extra", "libtext-multimarkdown-perl"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(suggested))) << suggested;

    const testtools::ToolResult shown
        = testtools::runTool(QStringLiteral("apt-cache"), QStringList {QStringLiteral("show")} + installed, {}, 300000);
    ASSERT_EQ(shown.exitCode, 0) << shown.standardError.toStdString();
    // One record of each package (a version listed by two sources is shown twice); sizes are in KiB.
    QSet<QString> counted;
    qint64 kibibytes = 0;
    QString package;
    for (const QString& field : QString::fromUtf8(shown.standardOutput).split(u'\n')) {
        if (field.startsWith(QLatin1String("Package: ")))
            package = field.mid(9).trimmed();
        else if (field.startsWith(QLatin1String("Installed-Size: ")) && !counted.contains(package)) {
            counted.insert(package);
            kibibytes += field.mid(16).trimmed().toLongLong();
        }
    }
    EXPECT_EQ(counted.size(), QSet<QString>(names.begin(), names.end()).size());
    RecordProperty("installed MB", QString::number(kibibytes / 1024).toStdString());
    EXPECT_LT(kibibytes, qint64(1800) * 1024)
        << kibibytes / 1024 << " MB installed by " << installed.size() << " packages";
}

// What Debian's package checker says of the shipped package, and what it leaves to the packager: binaries without
// their symbols, a size to match, a manual page, and the outside programs some outputs run recommended.
TEST_F(ShippedPackage, TheMetafileDrawerHasNoFaultSwitch)
{
    expectDrawerWithoutFaultSwitch(usr());
}

TEST_F(ShippedPackage, IsOneDebianAcceptsStrippedAndSmall)
{
    REQUIRE_TOOL("lintian");
    // lintian refuses nothing as root but says so; its tags are the lines "E: plumener: tag [where]".
    const testtools::ToolResult checked = testtools::runTool(
        QStringLiteral("lintian"), {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb}, {}, 600000);
    const QString said = QString::fromUtf8(checked.standardOutput + checked.standardError);
    ASSERT_TRUE(checked.started) << said.toStdString();
    const QRegularExpression complaint(QStringLiteral("^[EW]: plumener.*$"), QRegularExpression::MultilineOption);
    QStringList complaints;
    for (QRegularExpressionMatchIterator found = complaint.globalMatch(said); found.hasNext();)
        complaints.append(found.next().captured(0));
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join(u'\n').toStdString();
    EXPECT_EQ(checked.exitCode, 0) << said.toStdString();

    // Stripped: `file` says "not stripped" of a binary that still holds its symbol table.
    for (const QString& file : filesBelow(usr())) {
        const QString path = usr() + u'/' + file;
        if (!isElf(path))
            continue;
        const testtools::ToolResult type = testtools::runTool(QStringLiteral("file"), {QStringLiteral("-b"), path});
        ASSERT_EQ(type.exitCode, 0) << file.toStdString();
        EXPECT_FALSE(type.standardOutput.contains("not stripped"))
            << file.toStdString() << ": " << type.standardOutput.toStdString();
    }

    const testtools::ToolResult size
        = testtools::runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Installed-Size")});
    ASSERT_EQ(size.exitCode, 0);
    const qint64 kilobytes = size.standardOutput.trimmed().toLongLong();
    EXPECT_GT(kilobytes, 1000);
    EXPECT_LT(kilobytes, 60 * 1024) << kilobytes << " kB installed";

    const QByteArray recommends = controlField(deb, "Recommends");
    const QByteArray suggests = controlField(deb, "Suggests");
    EXPECT_TRUE(recommends.contains("libreoffice-writer")) << recommends.toStdString();
    for (const char* program : {"libtext-multimarkdown-perl", "pandoc", "texlive-xetex", "calibre"})
        EXPECT_TRUE(suggests.contains(program)) << program << " in " << suggests.toStdString();

    // The manual page is where `man Plumener` looks, and gives the command line.
    const QString page = usr() + QStringLiteral("/share/man/man1/Plumener.1.gz");
    ASSERT_TRUE(QFileInfo::exists(page));
    if (testtools::hasToolForCheck(QStringLiteral("man"), "the manual page reads")) {
        QProcess man;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        man.setProcessEnvironment(environment);
        man.start(QStringLiteral("man"), {QStringLiteral("-l"), page});
        ASSERT_TRUE(man.waitForFinished(60000));
        const QString text = QString::fromUtf8(man.readAllStandardOutput());
        for (const char* option : {"--help", "--version", "--compile-to", "--quit-after-launch", "--separate-instance"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(option))) << option << " in " << text.toStdString();
    }
    for (const char* document : {"copyright", "changelog.gz", "README.md"})
        EXPECT_TRUE(QFileInfo::exists(usr() + QStringLiteral("/share/doc/plumener/") + QString::fromLatin1(document)))
            << document;
}

// Started by its bare name from a folder that holds files named like its helper and its modules, the installed
// program runs and loads its own only, from its private folder: an import draws its metafiles with the installed
// drawer, a compile loads the installed modules, and without the drawer the import names what is missing.
TEST_F(InstalledProgram, StartedByItsBareNameItRunsOnlyTheHelpersItInstalled)
{
    const QString work = folder->filePath(QStringLiteral("bare-name"));
    const PlantedFolder planted = plantHelpers(work, usr() + QStringLiteral("/lib/plumener"));
    ASSERT_TRUE(planted.failure.isEmpty()) << planted.failure.toStdString();
    expectTheImportDrawsWithTheInstalledDrawerOnly(usr(), planted, work, true);
    expectModulesLoadFromThePrivateFolderOnly(usr(), planted, work);
    const OutOfReach drawer(usr() + QStringLiteral("/lib/plumener/plumener-metafile-drawer"));
    ASSERT_TRUE(drawer.moved());
    expectTheImportDrawsWithTheInstalledDrawerOnly(usr(), planted, work, false);
}

// The same of the shipped program, one static executable: it carries no RUNPATH (it links none of its own
// libraries), and it finds its helpers and modules with the folder it was built in out of reach too.
TEST_F(ShippedPackage, StartedByItsBareNameItRunsOnlyTheHelpersItInstalled)
{
    const QString program = usr() + QStringLiteral("/bin/Plumener");
    const testtools::ToolResult dynamic
        = testtools::runTool(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
    ASSERT_EQ(dynamic.exitCode, 0);
    EXPECT_FALSE(dynamic.standardOutput.contains("(RUNPATH)") || dynamic.standardOutput.contains("(RPATH)"))
        << dynamic.standardOutput.toStdString();
    EXPECT_FALSE(dynamic.standardOutput.contains("[libPlm")) << dynamic.standardOutput.toStdString();

    const QString work = folder->filePath(QStringLiteral("bare-name"));
    const PlantedFolder planted = plantHelpers(work, usr() + QStringLiteral("/lib/plumener"));
    ASSERT_TRUE(planted.failure.isEmpty()) << planted.failure.toStdString();
    expectTheImportDrawsWithTheInstalledDrawerOnly(usr(), planted, work, true);
    const OutOfReach build(buildPackageFolder());
    ASSERT_TRUE(build.moved());
    expectTheImportDrawsWithTheInstalledDrawerOnly(usr(), planted, work, true);
    expectModulesLoadFromThePrivateFolderOnly(usr(), planted, work);
    const OutOfReach drawer(usr() + QStringLiteral("/lib/plumener/plumener-metafile-drawer"));
    ASSERT_TRUE(drawer.moved());
    expectTheImportDrawsWithTheInstalledDrawerOnly(usr(), planted, work, false);
}
