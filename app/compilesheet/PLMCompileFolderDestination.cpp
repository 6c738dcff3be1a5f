#include "app/compilesheet/PLMCompileFolderDestination.h"

#include "app/compileformats/PLMCompileOutputType.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <functional>

namespace {

// The pictures a text, an HTML page or a LaTeX file writes beside itself.
bool isPictureName(const QString& name)
{
    static const QSet<QString> suffixes {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("gif"), QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("bmp"),
        QStringLiteral("svg"), QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("pdf"),
        QStringLiteral("eps"), QStringLiteral("emf"), QStringLiteral("wmf")};
    return suffixes.contains(QFileInfo(name).suffix().toLower());
}

// A folder holding only files of the suffixes the type writes there.
bool holdsOnly(const QString& folder, const std::function<bool(const QString&)>& accepts)
{
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.isSymLink() || !entry.isFile() || !accepts(entry.fileName()))
            return false;
    }
    return true;
}

// At most this many of the entries that would go are named; the rest are counted.
constexpr qsizetype namedEntries = 12;

} // namespace

PLMCompileFolderDestination::PLMCompileFolderDestination(quint64 type, QString path)
    : m_type(type)
    , m_path(std::move(path))
{
}

bool PLMCompileFolderDestination::typeMakesFolders() const
{
    using Type = PLMCompileOutputType;
    // OpenDocument and flat OpenDocument are one file each, and PDF through LaTeX keeps its work elsewhere.
    return m_type == Type::PlainText || m_type == Type::HTML || m_type == Type::RTFD || m_type == Type::MultiMarkdown
        || m_type == Type::MultiMarkdownLaTeX || m_type == Type::MultiMarkdownHTML;
}

bool PLMCompileFolderDestination::isOwnTopLevelEntry(const QString& name, bool isFolder) const
{
    using Type = PLMCompileOutputType;
    const QString output = m_type == Type::RTFD ? QStringLiteral("TXT.rtf") : QFileInfo(m_path).fileName();
    if (!isFolder)
        return name == output || isPictureName(name)
            || (m_type == Type::MultiMarkdownLaTeX
                && QFileInfo(name).suffix().compare(QLatin1String("tex"), Qt::CaseInsensitive) == 0);
    // The HTML page's pictures and stylesheets have folders of their own.
    const QString folder = QDir(m_path).filePath(name);
    if ((m_type == Type::HTML || m_type == Type::MultiMarkdownHTML)
        && (name == platform::localized("Images") || name == QLatin1String("images")))
        return holdsOnly(folder, isPictureName);
    if ((m_type == Type::HTML || m_type == Type::MultiMarkdownHTML) && name == QLatin1String("css"))
        return holdsOnly(folder, [](const QString& file) { return QFileInfo(file).suffix() == QLatin1String("css"); });
    return false;
}

QStringList PLMCompileFolderDestination::entriesTheTypeDidNotWrite() const
{
    QStringList others;
    const QDir folder(m_path);
    for (const QFileInfo& entry :
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const bool isFolder = entry.isDir() && !entry.isSymLink();
        if (isOwnTopLevelEntry(entry.fileName(), isFolder))
            continue;
        if (!isFolder) {
            others << entry.fileName();
            continue;
        }
        // A folder is named with what it holds, so the writer sees each file that would go.
        QStringList inside;
        QDirIterator below(entry.filePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (below.hasNext())
            inside << folder.relativeFilePath(below.next());
        inside.sort();
        others << (inside.isEmpty() ? entry.fileName() + u'/' : inside.join(u'\n'));
    }
    return others.join(u'\n').split(u'\n', Qt::SkipEmptyParts);
}

QString PLMCompileFolderDestination::refusalText() const
{
    return platform::localized("“%1” is a folder, so the compiled file cannot be put there: a compile never "
                               "replaces a folder. The folder and what it holds are left as they were. Choose "
                               "another name, or move the folder away and compile again.")
        .arg(QDir::toNativeSeparators(QFileInfo(m_path).absoluteFilePath()));
}

QString PLMCompileFolderDestination::refusal() const
{
    const QFileInfo destination(m_path);
    if (!destination.isDir())
        return {};
    using Type = PLMCompileOutputType;
    const bool multiMarkdown = isCompileOutputTypeBetween(m_type, Type::MultiMarkdown, Type::MultiMarkdownPDF);
    if (multiMarkdown
        && platform::UserDefaults::standard().boolForKey(QStringLiteral("MMDOverwritePreservesExistingFiles")))
        return {};
    const QString earlierOutput
        = QDir(m_path).filePath(m_type == Type::RTFD ? QStringLiteral("TXT.rtf") : destination.fileName());
    if (!typeMakesFolders() || destination.isSymLink() || !QFileInfo(earlierOutput).isFile())
        return refusalText();
    // An RTFD package is the type's own whole, attachments of any kind included.
    if (m_type == Type::RTFD)
        return {};
    const QStringList others = entriesTheTypeDidNotWrite();
    if (others.isEmpty())
        return {};
    // The folder holds the type's earlier output and more: the writer decides, knowing what would go.
    QStringList named = others.mid(0, namedEntries);
    if (others.size() > namedEntries)
        named << platform::localized("and %1 more").arg(others.size() - namedEntries);
    const qint64 answer = JXRunAlertPanel(
        platform::localized("“%1” is a folder that holds files this compile did not make.").arg(destination.fileName()),
        platform::localized("Compiling to “%1” replaces the whole folder, and these go with it:\n%2\n\nChoose another "
                            "name to keep them, or replace the folder.")
            .arg(QDir::toNativeSeparators(destination.absoluteFilePath()), named.join(u'\n')),
        platform::localized("Cancel"), platform::localized("Replace Folder"), {}, {});
    return answer == platform::AlertSecondButtonReturn ? QString() : refusalText();
}
