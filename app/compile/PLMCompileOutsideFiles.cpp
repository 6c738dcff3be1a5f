// The files outside the project's package that a compile's texts name: the one question about them, its
// answers, and the notes of what the compile left out.
#include "PLMCompileOutsideFiles.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileImageAndIncludeTags.h"
#include "app/compile/PLMCompileLinkedImagesOutsideProject.h"
#include "app/compile/PLMCompilePlaceholderText.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/AttributeNames.h"

#include <QDir>
#include <QFileInfo>

using platform::AttributedString;
using platform::Range;

PLMCompileOutsideFiles::PLMCompileOutsideFiles(
    PLMCompileCurrentSettings settings, PLMProjectPort* const& document, Hooks hooks)
    : m_settings(settings)
    , m_mainDocument(document)
    , m_hooks(std::move(hooks))
{
}

// Null without a project, so callers test the result before they use it.
PLMBinderTree* PLMCompileOutsideFiles::binderController() const
{
    return mainDocument() ? PLMProjectBinderPort::of(mainDocument())->binderController() : nullptr;
}

// Compares canonical paths, so a symbolic link in the package that leads elsewhere counts as
// outside. A missing file has an empty canonical path and is never inside, and the same goes for a
// compile without a project. The added slash keeps "/a/Book2/x" from matching the package
// "/a/Book".
bool PLMCompileOutsideFiles::isInsideProjectPackage(const QString& path) const
{
    const QString package = mainDocument()
        ? QFileInfo(PLMProjectPathPort::of(mainDocument())->projectPath()).canonicalFilePath()
        : QString();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !package.isEmpty() && !canonical.isEmpty() && canonical.startsWith(package + u'/');
}

// No paths means nothing to ask about. An answer obtained here is not stored, so a later call asks
// again unless another method has recorded one for the compile.
bool PLMCompileOutsideFiles::mayUseFilesOutsideProject(const QStringList& paths)
{
    if (paths.isEmpty())
        return true;
    if (m_allowsFilesOutsideProject)
        return *m_allowsFilesOutsideProject;
    return askToUseFilesOutsideProject(paths);
}

// Settles what it can without a question: a missing file is refused, a file in the package is
// allowed, and an answer already given holds for further paths too.
bool PLMCompileOutsideFiles::mayUseTaggedFile(const QString& path)
{
    // Beside the package is outside too: a package received in the home folder would reach its neighbours.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    if (isInsideProjectPackage(canonical))
        return true;
    if (m_allowsFilesOutsideProject)
        return *m_allowsFilesOutsideProject;
    // Asking is switched on by beginAskingAboutFilesOutsideProject and off by
    // endAskingAboutFilesOutsideProject. While it is off, an outside file with no answer is
    // refused.
    if (!m_asksAboutFilesOutsideProject)
        return false;
    // Stored, so that the first answer also covers the outside files met later in the compile and
    // not just this path.
    m_allowsFilesOutsideProject = askToUseFilesOutsideProject({canonical});
    return *m_allowsFilesOutsideProject;
}

bool PLMCompileOutsideFiles::askToUseFilesOutsideProject(const QStringList& paths)
{
    const QString list = paths.join(u'\n');
    const qint64 answer = JXRunAlertPanel(platform::localized("Include files from outside the project?"),
        platform::localized("The text names files outside the project's package:") + u'\n' + list,
        platform::localized("Include"), platform::localized("Leave Tags"), QString(), QString());
    return answer == 1000;
}

// Collects the outside files that image and include tags name, without asking about them. Each
// path is listed once, however many tags name it.
QStringList PLMCompileOutsideFiles::taggedFilesOutsideProjectInText(const QString& text) const
{
    QStringList paths;
    for (const QString& opening : {QStringLiteral("<$img:"), QStringLiteral("<$include:")}) {
        qsizetype from = 0;
        while (from < text.size()) {
            const std::optional<PLMCompilePlaceholderText::Tag> tag
                = PLMCompilePlaceholderText::nextTag(text, opening, from);
            if (!tag)
                break;
            const QString inner = text.mid(tag->inner.location, tag->inner.length);
            const bool image = opening == QLatin1String("<$img:");
            const QString name = image ? PLMCompileImageAndIncludeTags::imageTagName(inner) : inner;
            // Moved on before the branches below, because one of them continues the loop and would
            // otherwise meet the same tag for ever.
            from = tag->range.max();
            // An image or PDF item of that title comes first, as when the tag is replaced.
            if (const PLMBinderDocumentPointer item = image && binderController()
                    ? binderController()->firstBinderDocumentWithTitle_types(
                        name, QList<qint64> {PLMBinderDocument::ImageType, PLMBinderDocument::PDFType})
                    : nullptr) {
                const QString outside
                    = PLMItemFilesPort::of(mainDocument())->outsideTargetOfContentOfBinderDocument(item);
                if (!outside.isEmpty() && !paths.contains(outside))
                    paths.append(outside);
                // A matching item settles what the tag stands for, so its name is not tried as a
                // path as well, even when the item's content lies inside the project.
                continue;
            }
            // A name that is itself the path of a file is used as it stands; the others, and those
            // that start with a tilde, go through resolvedPath.
            const QString path = QFileInfo(name).isFile() && !name.startsWith(u'~')
                ? name
                : PLMCompileImageAndIncludeTags::resolvedPath(name, mainDocument());
            const QString canonical = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
            if (!canonical.isEmpty() && QFileInfo(canonical).isFile() && !isInsideProjectPackage(canonical)
                && !paths.contains(canonical))
                paths.append(canonical);
        }
    }
    return paths;
}

// Content that stays in the project needs no permission. For the rest, an answer recorded for that
// very path goes before the general one; it also outlasts endAskingAboutFilesOutsideProject, which
// the general answer does not.
bool PLMCompileOutsideFiles::mayUseContentOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    const QString outside = item && mainDocument()
        ? PLMItemFilesPort::of(mainDocument())->outsideTargetOfContentOfBinderDocument(item)
        : QString();
    if (outside.isEmpty())
        return true;
    if (const auto answered = m_answeredFilesOutsideProject.constFind(outside);
        answered != m_answeredFilesOutsideProject.constEnd())
        return *answered;
    return mayUseTaggedFile(outside);
}

// Gives the real location of the item's main text or notes when it lies outside the package, for
// instance behind a symbolic link. The result is empty both for a missing file and for one inside,
// so it does not tell whether the file exists.
QString PLMCompileOutsideFiles::outsideTargetOfTextFile(const PLMBinderDocumentPointer& item, bool notes) const
{
    if (!item || !mainDocument())
        return QString();
    const QString content = PLMItemFilesPort::of(mainDocument())->filePathForBinderDocument(item);
    if (content.isEmpty())
        return QString();
    // The notes are looked for in the same folder as the content file.
    const QString path = notes ? QFileInfo(content).dir().filePath(QStringLiteral("notes.rtf")) : content;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || isInsideProjectPackage(canonical))
        return QString();
    return canonical;
}

// Names the item that holds the picture when the attribute at index leads to one. An index at or
// past the end of the text, or an unknown item, gives the shorter note with the picture's name
// alone.
void PLMCompileOutsideFiles::noteUnreadablePictureInText(
    const QString& name, const AttributedString& text, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderController() && index < text.length()
        ? binderController()->binderDocumentForUniqueID(
            text.attribute(PLMCompileMainTextOrNotesAttributeName, index).toString())
        : nullptr;
    // Both values go into a single arg() call, which fills the places in one pass, so a "%2"
    // within the picture's name is not replaced by the title.
    noteLeftOutOfOutput(item ? platform::localized("The picture \"%1\" in \"%2\" could not be read (it is too large "
                                                   "or damaged) and was left out.")
                                   .arg(name, item->title())
                             : platform::localized("The picture \"%1\" could not be read (it is too large or "
                                                   "damaged) and was left out.")
                                   .arg(name));
}

// Keeps the order of first appearance and drops repeats, so a picture that fails ten times in one
// item yields one line.
void PLMCompileOutsideFiles::noteLeftOutOfOutput(const QString& line)
{
    if (!m_leftOutOfOutput.contains(line))
        m_leftOutOfOutput.append(line);
}

// Opens the round for one compile and has to come before the texts are noted, since it wipes the
// answers and paths of the round before. With asks false the state is wiped all the same, and
// mayUseTaggedFile then refuses outside files.
void PLMCompileOutsideFiles::beginAskingAboutFilesOutsideProject(bool asks)
{
    m_allowsFilesOutsideProject.reset();
    m_answeredFilesOutsideProject.clear();
    m_filesOutsideProjectToAskAbout.clear();
    m_asksAboutFilesOutsideProject = asks;
    if (!asks || !mainDocument())
        return;
    // The cover the output takes, when its item's file leads outside.
    const quint64 type = m_settings.fileType;
    // Other output types leave the choice empty; the hook is still called with it.
    const QString coverChoice = type == PLMCompileOutputType::PDF
        ? m_settings.projectOptions.value(PLMCompileProjectPDFCoverBinderDocumentUUID).toString()
        : isEBookOutputType(type)
        ? m_settings.projectOptions.value(PLMCompileProjectEBookCoverBinderDocumentUUID).toString()
        : QString();
    if (const PLMBinderDocumentPointer cover = m_hooks.coverBinderDocumentForChoice(coverChoice)) {
        const QString outside = PLMItemFilesPort::of(mainDocument())->outsideTargetOfContentOfBinderDocument(cover);
        if (!outside.isEmpty())
            m_filesOutsideProjectToAskAbout.append(outside);
    }
}

// Gathers outside files from the item's main text and notes, both linked pictures and files named
// in tags. Nothing is asked yet: the paths add up over the items until
// askAboutNotedFilesOutsideProject is called. The result tells whether this item added a path that
// was not yet on the list.
bool PLMCompileOutsideFiles::noteFilesOutsideProjectInTextsOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    if (!m_asksAboutFilesOutsideProject || !mainDocument())
        return false;
    QStringList& paths = m_filesOutsideProjectToAskAbout;
    const qsizetype before = paths.size();
    for (const bool notes : {false, true}) {
        const std::shared_ptr<JXTextStorage> storage = notes
            ? PLMItemTextStoragesPort::of(mainDocument())->notesTextStorageForBinderDocument(item)
            : PLMItemTextStoragesPort::of(mainDocument())->mainTextStorageForBinderDocument(item);
        if (!storage)
            continue;
        QStringList pictures = PLMCompileLinkedImagesOutsideProject::picturesOutsideProjectInText(
            *storage, PLMProjectPathPort::of(mainDocument())->projectPath());
        if (!notes)
            pictures += PLMCompileLinkedImagesOutsideProject::picturesOutsideProjectInNotesOfText(
                *storage, PLMProjectPathPort::of(mainDocument())->projectPath());
        for (const QString& path : std::as_const(pictures)) {
            if (!paths.contains(path))
                paths.append(path);
        }
        // "<" looked for on its own, then the "$" after it: a cheaper scan of every text than for both.
        const auto addTaggedFiles = [&](const QString& string) {
            bool tagged = false;
            for (qsizetype at = string.indexOf(u'<'); at >= 0 && !tagged; at = string.indexOf(u'<', at + 1))
                tagged = at + 1 < string.size() && string.at(at + 1) == u'$';
            if (!tagged)
                return;
            for (const QString& path : taggedFilesOutsideProjectInText(string)) {
                if (!paths.contains(path))
                    paths.append(path);
            }
        };
        addTaggedFiles(storage->string());
        // The texts of linked notes go into the output too.
        if (!notes)
            storage->enumerateAttribute(
                JXCommentAttributeName, Range(0, storage->length()), {}, [&](const QVariant& value, Range, bool&) {
                    if (const auto comment = platform::identityObject<JXComment>(value))
                        addTaggedFiles(comment->text().string());
                });
    }
    return paths.size() > before;
}

// Puts one question for the noted paths together and files the same answer under each, where
// mayUseContentOfBinderDocument finds it. With nothing noted, no question appears and no answer is
// recorded.
void PLMCompileOutsideFiles::askAboutNotedFilesOutsideProject()
{
    if (m_filesOutsideProjectToAskAbout.isEmpty())
        return;
    // One question per compile: a file an item compiled before named through a text of its own (an included
    // file's tag) may have been asked about already, and that answer holds for the rest.
    if (!m_allowsFilesOutsideProject)
        m_allowsFilesOutsideProject = askToUseFilesOutsideProject(m_filesOutsideProjectToAskAbout);
    for (const QString& path : std::as_const(m_filesOutsideProjectToAskAbout))
        m_answeredFilesOutsideProject.insert(path, *m_allowsFilesOutsideProject);
    // Emptied, so that a further call in the same compile handles just the paths noted since.
    m_filesOutsideProjectToAskAbout.clear();
}

// From here on mayUseTaggedFile refuses outside files without a question. The answers filed by
// path stay until the next round begins, so mayUseContentOfBinderDocument can still go by them.
void PLMCompileOutsideFiles::endAskingAboutFilesOutsideProject()
{
    m_asksAboutFilesOutsideProject = false;
    m_allowsFilesOutsideProject.reset();
}
