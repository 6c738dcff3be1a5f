/*
 * Chooses the application that opens a compiled file and starts it with the file's path. Every
 * question about installed applications goes through a table of functions, Desktop: the one given
 * to setDesktop, or else a default built on desktop entries and MIME types. The identifier found
 * for an output type marks the default in the offered list and is also tried first when a file is
 * opened. Both paths filter applications through isOfferedForCompileFileType, so an e-book program
 * is not used for other output.
 */
#include "app/compilesheet/PLMCompiledDocumentOpener.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include "platform/appkit/Workspace.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <algorithm>

namespace {

// The version comes from the entry's own X-AppVersion key. An entry without that key gets an empty
// version, and applications() then leaves its name bare.
PLMCompiledDocumentOpener::Application entryOf(const platform::DesktopApplication& app)
{
    QSettings entry(app.path, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    return {app.name, app.desktopId, app.url(), entry.value(QStringLiteral("X-AppVersion")).toString(), app.mimeTypes};
}

// Only the name is matched, so "file.docx" need not exist on disk. The extension is passed without
// its dot.
QString mimeTypeOfExtension(const QString& extension)
{
    return QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + extension, QMimeDatabase::MatchExtension).name();
}

// Starts the entry's command with the file as its own argument (never through a shell).
bool launch(const QString& path, const PLMCompiledDocumentOpener::Application& application)
{
    QSettings entry(application.appURL.toLocalFile(), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    // splitCommand honours quotes, so a quoted program path with spaces stays one word. The first
    // word is the program, the rest are its arguments.
    QStringList words = QProcess::splitCommand(entry.value(QStringLiteral("Exec")).toString());
    if (words.isEmpty())
        return false;
    bool placed = false;
    QStringList arguments;
    // The file codes are replaced by the path and other words starting with % are dropped. For
    // example "viewer --new %U" with /tmp/a.pdf runs viewer with the arguments --new and
    // /tmp/a.pdf.
    for (const QString& word : words.mid(1)) {
        if (word == QLatin1String("%f") || word == QLatin1String("%F") || word == QLatin1String("%u")
            || word == QLatin1String("%U")) {
            arguments << path;
            placed = true;
        } else if (!word.startsWith(u'%')) {
            arguments << word;
        }
    }
    // A command without a file code still gets the path, as its last argument.
    if (!placed)
        arguments << path;
    // True means only that the process started; it runs on independently of this program.
    return QProcess::startDetached(words.first(), arguments);
}

PLMCompiledDocumentOpener::Desktop desktopDefaults()
{
    PLMCompiledDocumentOpener::Desktop desktop;
    desktop.applicationsForExtension = [](const QString& extension) {
        QList<PLMCompiledDocumentOpener::Application> list;
        for (const platform::DesktopApplication& app :
            platform::Workspace::applicationsForMimeType(mimeTypeOfExtension(extension)))
            list << entryOf(app);
        return list;
    };
    desktop.applicationWithIdentifier
        = [](const QString& identifier) -> std::optional<PLMCompiledDocumentOpener::Application> {
        if (const auto app = platform::Workspace::applicationWithDesktopId(identifier))
            return entryOf(*app);
        return std::nullopt;
    };
    desktop.defaultApplicationForExtension
        = [](const QString& extension) -> std::optional<PLMCompiledDocumentOpener::Application> {
        if (const auto app = platform::Workspace::defaultApplicationForMimeType(mimeTypeOfExtension(extension)))
            return entryOf(*app);
        return std::nullopt;
    };
    // With an application its own command is run; without one the desktop decides from the file's
    // URL.
    desktop.open = [](const QString& path, const std::optional<PLMCompiledDocumentOpener::Application>& app) {
        return app ? launch(path, *app) : platform::Workspace::openURL(QUrl::fromLocalFile(path));
    };
    return desktop;
}

// Holds the replacement table, empty until setDesktop fills it. As a local static it is built on
// first use, whatever the order in which other statics are set up.
std::optional<PLMCompiledDocumentOpener::Desktop>& installedDesktop()
{
    static std::optional<PLMCompiledDocumentOpener::Desktop> desktop;
    return desktop;
}

QString firstExtension(const std::optional<QStringList>& extensions)
{
    return extensions && !extensions->isEmpty() ? extensions->first() : QString();
}

} // namespace

// Passing nullopt brings the default table back. A reference taken from desktop() earlier must not
// be kept across this call, since the table it names may be replaced or destroyed.
void PLMCompiledDocumentOpener::setDesktop(std::optional<Desktop> desktop)
{
    installedDesktop() = std::move(desktop);
}

const PLMCompiledDocumentOpener::Desktop& PLMCompiledDocumentOpener::desktop()
{
    // Built once, on the first call, and left untouched by setDesktop.
    static const Desktop defaults = desktopDefaults();
    return installedDesktop() ? *installedDesktop() : defaults;
}

// An identifier saved by the user is returned without checking that it is still installed. Callers
// cope with a stale one: applications() leaves index 0 selected, and opening falls back to the
// first offered application.
QString PLMCompiledDocumentOpener::defaultApplicationIdentifier(
    quint64 type, const std::optional<QStringList>& extensions)
{
    const QString chosen = platform::UserDefaults::standard().stringForKey(editorDefaultsKey(type));
    if (!chosen.isEmpty())
        return chosen;
    if (type == PLMCompileOutputType::KindleKF8 || type == PLMCompileOutputType::KindleMobi) {
        // The order matters: the first of the two that is installed wins. With neither, the result
        // is empty and the desktop's default for the extension is not consulted.
        for (const QString& identifier : {KindlePreviewerIdentifier, CalibreIdentifier})
            if (const auto app = desktop().applicationWithIdentifier(identifier))
                return app->appUTI;
        return {};
    }
    const QString extension = firstExtension(extensions);
    if (extension.isEmpty())
        return {};
    const auto app = desktop().defaultApplicationForExtension(extension);
    return app ? app->appUTI : QString();
}

// For e-book output every application passes. For other output one declared e-book type is enough
// to refuse: a program declaring both EPUB and a word-processing type is offered for EPub3 but not
// for PlainText.
bool PLMCompiledDocumentOpener::isOfferedForCompileFileType(const Application& application, quint64 type)
{
    static const QStringList eBookTypes {QStringLiteral("application/epub+zip"),
        QStringLiteral("application/x-mobipocket-ebook"), QStringLiteral("application/x-mobi8-ebook")};
    const bool eBookOutput = type == PLMCompileOutputType::EPub3 || type == PLMCompileOutputType::EPub2
        || type == PLMCompileOutputType::KindleKF8 || type == PLMCompileOutputType::KindleMobi
        || type == PLMCompileOutputType::PandocEPub;
    return eBookOutput || std::none_of(eBookTypes.cbegin(), eBookTypes.cend(), [&](const QString& eBookType) {
        return application.mimeTypes.contains(eBookType, Qt::CaseInsensitive);
    });
}

// selectedIndex must not be null, as it is written before anything else. It stays 0 when the list
// is empty or the default is not in it, so check the list before using it as an index.
QList<PLMCompiledDocumentOpener::Application> PLMCompiledDocumentOpener::applications(
    quint64 type, const std::optional<QStringList>& extensions, qsizetype* selectedIndex)
{
    *selectedIndex = 0;
    const QString extension = firstExtension(extensions);
    if (extension.isEmpty())
        return {};
    const QString defaultIdentifier = defaultApplicationIdentifier(type, extensions);
    QList<Application> entries;
    QSet<QString> seen;
    QSet<QString> repeated;
    for (const Application& app : desktop().applicationsForExtension(extension)) {
        if (app.appName.isEmpty() || app.appUTI.isEmpty() || !isOfferedForCompileFileType(app, type))
            continue;
        if (seen.contains(app.appName))
            repeated.insert(app.appName);
        seen.insert(app.appName);
        // The size before appending is the index this entry is about to get: with two entries
        // already listed, the default becomes index 2.
        if (!defaultIdentifier.isEmpty() && defaultIdentifier.compare(app.appUTI, Qt::CaseInsensitive) == 0)
            *selectedIndex = entries.size();
        entries << app;
    }
    // A second pass is needed because the first of two equal names is known to be repeated only
    // once the later one turns up. Two entries "Writer" with versions 7.1 and 7.2 become "Writer
    // (7.1)" and "Writer (7.2)".
    for (Application& app : entries)
        if (repeated.contains(app.appName) && !app.version.isEmpty())
            app.appName = QStringLiteral("%1 (%2)").arg(app.appName, app.version);
    return entries;
}

bool PLMCompiledDocumentOpener::openCompiledDocumentIfNecessary(QString path, quint64 type,
    const std::optional<QStringList>& extensions, const QString& postProcessedExtension, bool canOpen)
{
    if (!platform::UserDefaults::standard().boolForKey(QStringLiteral("OpenCompiledDocumentInExternalEditor"))
        || !canOpen)
        return false;
    // Only the last suffix is exchanged: /a/my.draft.md with "html" looks for /a/my.draft.html. If
    // that file does not exist, the original path is kept.
    if ((type == PLMCompileOutputType::PlainText || type == PLMCompileOutputType::MultiMarkdown)
        && !postProcessedExtension.isEmpty()
        && QFileInfo(path).suffix().toLower() != postProcessedExtension.toLower()) {
        const QFileInfo info(path);
        const QString candidate = info.absolutePath() + u'/' + info.completeBaseName() + u'.' + postProcessedExtension;
        if (QFileInfo::exists(candidate))
            path = candidate;
    }
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // A folder /a/Book is replaced by /a/Book/Book when that exists; otherwise the folder itself
    // is opened.
    if (info.isDir()) {
        const QString inside = path + u'/' + info.fileName();
        if (QFileInfo::exists(inside))
            path = inside;
    }
    std::optional<Application> application;
    const QString identifier = defaultApplicationIdentifier(type, extensions);
    if (!identifier.isEmpty())
        application = desktop().applicationWithIdentifier(identifier);
    // A saved choice is filtered like the offered list, so an e-book program chosen for a text
    // type is dropped and the search below takes over.
    if (application && !isOfferedForCompileFileType(*application, type))
        application.reset();
    if (!application && !firstExtension(extensions).isEmpty()) {
        for (const Application& candidate : desktop().applicationsForExtension(firstExtension(extensions))) {
            if (isOfferedForCompileFileType(candidate, type)) {
                application = candidate;
                break;
            }
        }
    }
    // If the chosen application cannot be started, the desktop's default still gets its turn, and
    // its answer becomes the result.
    if (application && desktop().open(path, application))
        return true;
    return desktop().open(path, std::nullopt);
}
