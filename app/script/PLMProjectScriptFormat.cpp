/*
 * Reads, compares and replaces the script format file of a project, where a missing file stands
 * for the default screenplay. A change first asks before overwriting a format that matches none in
 * the user's folder, then finds the source, copies the old format aside, and only then replaces or
 * removes the project's file. The result tells the caller whether anything changed, what error to
 * show and whether to open the conversion sheet. Formats are compared by their parsed settings,
 * not by file name.
 */
#include "app/script/PLMProjectScriptFormat.h"

#include "platform/foundation/Localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

PLMProjectScriptFormat::PLMProjectScriptFormat(QString formatFilePath, Sources sources, Reader reader)
    : m_path(std::move(formatFilePath))
    , m_sources(std::move(sources))
    , m_reader(std::move(reader))
    , m_copier([](const QString& source, const QString& target) {
        // A copy of one of the program's own formats (a resource) comes read-only: the project's is not.
        return QFile::copy(source, target)
            && QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    })
{
}

std::optional<PLMScriptSettings> PLMProjectScriptFormat::currentSettings() const
{
    // Nothing comes back for a missing file, a missing reader or whatever the reader itself cannot
    // turn into settings, so callers that must tell these apart check the file themselves.
    if (!QFileInfo::exists(m_path) || !m_reader)
        return std::nullopt;
    return m_reader(m_path);
}

bool PLMProjectScriptFormat::matchesAUserFormat() const
{
    // Without a file the project uses the default format, so there is nothing to lose and no
    // question to ask.
    if (!QFileInfo::exists(m_path))
        return true;
    const std::optional<PLMScriptSettings> current = currentSettings();
    // A format that cannot be read counts as unmatched, which leads to the question before
    // overwriting. Past this point the reader is known to be set, since it has just delivered
    // settings.
    if (!current || m_sources.userFolder.isEmpty())
        return false;
    const QDir folder(m_sources.userFolder);
    for (const QString& name : folder.entryList(QDir::Files)) {
        const std::optional<PLMScriptSettings> other = m_reader(folder.filePath(name));
        if (other && *other == *current)
            return true;
    }
    return false;
}

// Returns an empty string on failure. Otherwise the caller owns the file and has to delete it.
QString PLMProjectScriptFormat::privateTemporaryCopyOfFile(const QString& path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    // Made anew with a random name and readable by the user alone: a name guessed in the shared temporary
    // folder could be taken over by another user before the copy lands there.
    QTemporaryFile copy(QDir(QDir::tempPath()).filePath(QStringLiteral("oldScriptSettings-XXXXXX.xml")));
    copy.setAutoRemove(false);
    if (!copy.open())
        return {};
    const QByteArray data = source.readAll();
    // The flush brings out write errors that buffering would hide until the file is closed. With
    // automatic removal off, a partial copy must be deleted by hand.
    if (copy.write(data) != data.size() || !copy.flush()) {
        copy.remove();
        return {};
    }
    return copy.fileName();
}

PLMProjectScriptFormat::Result PLMProjectScriptFormat::changeScriptSettings(
    const QString& choice, bool hasScriptText, const Confirmation& confirmOverwrite)
{
    Result result;
    const QString errorTitle = platform::localized("Script settings error");
    const bool hasFile = QFileInfo::exists(m_path);
    // Declining returns a result with neither a change nor an error, which is how a caller
    // recognises it. Without a confirmation callback the change goes ahead.
    if (hasFile && !matchesAUserFormat() && confirmOverwrite && !confirmOverwrite())
        return result;

    // Where the new format comes from, checked before anything is touched.
    QString source;
    if (choice != PLMScriptFormatScreenplayDefaultToken) {
        if (choice.isEmpty()) {
            result.errorTitle = errorTitle;
            result.errorMessage = platform::localized("There was an error reading the new script settings file.");
            return result;
        }
        // The user's folder wins over the program's. It is searched with the whole choice, the
        // program folder with the file name alone: "a/b.xml" is looked up as a/b.xml in the first
        // and as b.xml in the second.
        const QString user = m_sources.userFolder.isEmpty() ? QString() : QDir(m_sources.userFolder).filePath(choice);
        const QString program = m_sources.programFolder.isEmpty()
            ? QString()
            : QDir(m_sources.programFolder).filePath(QFileInfo(choice).fileName());
        if (!user.isEmpty() && QFileInfo::exists(user)) {
            source = user;
        } else if (!program.isEmpty() && QFileInfo::exists(program)) {
            source = program;
            result.copiedFromProgramFolder = true;
        } else {
            result.errorTitle = errorTitle;
            result.errorMessage = platform::localized("The specified script file could not be found.");
            return result;
        }
    }

    // The old format, kept for the conversion sheet.
    if (hasFile) {
        // A failed copy does not stop the change; the old format stays empty, and so no conversion
        // sheet is offered.
        if (const QString copy = privateTemporaryCopyOfFile(m_path); !copy.isEmpty()) {
            result.oldFormat = copy;
            result.oldFormatIsTemporaryCopy = true;
        }
    } else {
        result.oldFormat = PLMScriptFormatScreenplayDefaultToken;
    }

    // The source is empty only for the default token, which is put into effect by having no file.
    if (source.isEmpty()) {
        if (hasFile)
            QFile::remove(m_path);
    } else {
        // Copied beside the old file and renamed over it: a failure leaves the old format untouched.
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        const QString incoming = m_path + QStringLiteral(".incoming");
        // QFile::copy refuses to overwrite, so a leftover from an interrupted change would make
        // the default copier fail.
        QFile::remove(incoming);
        const bool copied = m_copier(source, incoming);
        bool placed = false;
        if (copied) {
            QFile::remove(m_path);
            placed = QFile::rename(incoming, m_path);
        }
        if (!placed) {
            QFile::remove(incoming);
            if (result.oldFormatIsTemporaryCopy)
                QFile::remove(result.oldFormat);
            // Starting over also clears the program folder flag and the path of the temporary copy
            // just deleted.
            result = Result();
            result.errorTitle = errorTitle;
            result.errorMessage = platform::localized("There was an error reading the new script settings.");
            return result;
        }
    }
    result.changed = true;
    result.openConversionSheet = hasScriptText && !result.oldFormat.isEmpty();
    // When the sheet opens, the temporary copy passes to the caller. Otherwise, as in a project
    // without script text, nobody needs it and it is deleted here.
    if (!result.openConversionSheet && result.oldFormatIsTemporaryCopy) {
        QFile::remove(result.oldFormat);
        result.oldFormat.clear();
        result.oldFormatIsTemporaryCopy = false;
    }
    return result;
}
