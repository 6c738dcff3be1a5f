/*
 * Finds the pictures of a text that lie outside the project package and swaps them according to
 * the caller's answer. One private search serves both the listing functions, which only gather
 * paths, and the resolving functions, which edit a mutable text. The note variants run the same
 * search and resolution on the texts held in attribute values, then put changed values back on the
 * same runs. Stylesheets take a separate route through the file reference checker, with an inside
 * test and a question passed as callbacks.
 */
#include "app/compile/PLMCompileLinkedImagesOutsideProject.h"

#include "app/compileformats/PLMStyleSheetFileReferences.h"
#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>

namespace PLMCompileLinkedImagesOutsideProject {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;
using platform::TextAttachment;

namespace {

// The canonical path of the existing file a linked picture names when it lies outside the package; empty
// for pictures inside it, for embedded pictures and for links to nothing.
QString linkedPathOutside(const QVariant& value, const QString& projectPath)
{
    const auto attachment = platform::identityObject<TextAttachment>(value);
    if (!attachment || !attachment->fileWrapper() || !attachment->fileWrapper()->isSymbolicLink())
        return QString();
    const QString destination = attachment->fileWrapper()->symbolicLinkDestinationURL().toLocalFile();
    // Canonicalising follows symbolic links, so a path that looks as if it were in the package but
    // leads out of it is judged by its real place. The result is empty when the file does not
    // exist.
    const QString canonical = destination.isEmpty() ? QString() : QFileInfo(destination).canonicalFilePath();
    if (canonical.isEmpty() || JXAttributedStringAdditions::isPathInsideProjectPackage(canonical, projectPath))
        return QString();
    return canonical;
}

// One run to act on. The size map is filled only for missing pictures, from the value of the
// broken-link attribute; a linked picture leaves it empty.
struct Found {
    Range range;
    QString path;
    bool missing = false;
    QVariantMap size;
};

QList<Found> picturesOutside(const AttributedString& text, const QString& projectPath)
{
    QList<Found> found;
    if (text.isEmpty())
        return found;
    const Range whole(0, text.length());
    text.enumerateAttribute(platform::AttachmentAttributeName, whole, platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            const QString path = linkedPathOutside(value, projectPath);
            if (!path.isEmpty())
                found.append({run, path, false, {}});
        });
    text.enumerateAttribute(JXBrokenImageLinkAttributeName, whole, platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            // Only a value that is exactly a variant map counts, because the picture's size is
            // read from it later.
            if (value.metaType() != QMetaType::fromType<QVariantMap>())
                return;
            const QString path = JXAttributedStringAdditions::missingImageOutsideProjectForMissingImageText(
                text.string().mid(run.location, run.length), projectPath);
            if (!path.isEmpty())
                found.append({run, path, true, value.toMap()});
        });
    // Each pass reports runs in text order, but the second starts again from the beginning: a
    // linked picture at 40 and a missing one at 10 arrive as 40, 10. Callers need 10, 40, both for
    // listing and for replacing from the end.
    std::sort(found.begin(), found.end(),
        [](const Found& one, const Found& other) { return one.range.location < other.range.location; });
    return found;
}

} // namespace

QStringList picturesOutsideProjectInText(const AttributedString& text, const QString& projectPath)
{
    QStringList paths;
    for (const Found& picture : picturesOutside(text, projectPath)) {
        if (!paths.contains(picture.path))
            paths.append(picture.path);
    }
    return paths;
}

QString leftOutPictureMark(const QString& path)
{
    return platform::localized("[Picture left out: %1]").arg(platform::lastPathComponent(path));
}

void resolvePicturesOutsideProjectInText(
    MutableAttributedString& text, const QString& projectPath, const std::function<bool(const QString&)>& mayUse)
{
    const QList<Found> found = picturesOutside(text, projectPath);
    if (found.isEmpty())
        return;
    text.beginEditing();
    // From the end, so that earlier ranges stay where they were found.
    for (auto picture = found.crbegin(); picture != found.crend(); ++picture) {
        // An empty callback counts as a refusal. The question is put for every occurrence, so a
        // path used twice is asked about twice, the later place first.
        const bool allowed = mayUse && mayUse(picture->path);
        // The replacement inherits the attributes of the run's first character, so it keeps the
        // surrounding formatting. Both picture attributes are taken off first, or the mark would
        // still carry the refused picture.
        platform::Attributes attributes = text.attributesAtIndex(picture->range.location);
        attributes.remove(platform::AttachmentAttributeName);
        attributes.remove(JXBrokenImageLinkAttributeName);
        // An accepted linked picture needs no change, and a refused missing one keeps the text it
        // already has.
        if (!picture->missing) {
            if (!allowed)
                text.replaceCharacters(picture->range, AttributedString(leftOutPictureMark(picture->path), attributes));
            continue;
        }
        if (!allowed)
            continue;
        // The new attachment is a link, not the file's data, so it has the same form as the
        // pictures that were linked from the start.
        const auto attachment = TextAttachment::make(platform::FileWrapper::symbolicLink(
            QUrl::fromLocalFile(picture->path), platform::lastPathComponent(picture->path)));
        const double width = picture->size.value(QStringLiteral("imgWidth")).toDouble();
        const double height = picture->size.value(QStringLiteral("imgHeight")).toDouble();
        // An absent size entry reads as 0, so a width of 300 without a height sets no bounds at
        // all.
        if (width >= 1 && height >= 1)
            attachment->setBounds(QRectF(0, 0, width, height));
        attributes.insert(platform::AttachmentAttributeName, platform::identityValue(attachment));
        // The whole placeholder run, whatever its length, shrinks to a single attachment
        // character.
        text.replaceCharacters(picture->range, AttributedString(QString(platform::AttachmentCharacter), attributes));
    }
    text.endEditing();
}

QStringList picturesOutsideProjectInNotesOfText(const AttributedString& text, const QString& projectPath)
{
    QStringList paths;
    if (text.isEmpty())
        return paths;
    text.enumerateAttribute(JXCommentAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&](const QVariant& value, Range, bool&) {
            const auto comment = platform::identityObject<JXComment>(value);
            if (!comment)
                return;
            for (const QString& path : picturesOutsideProjectInText(comment->text(), projectPath)) {
                if (!paths.contains(path))
                    paths.append(path);
            }
        });
    return paths;
}

void resolvePicturesOutsideProjectInNotesOfText(
    MutableAttributedString& text, const QString& projectPath, const std::function<bool(const QString&)>& mayUse)
{
    if (text.isEmpty())
        return;
    const Range whole(0, text.length());
    struct Replacement {
        QString attribute;
        Range run;
        QVariant value;
    };
    // Changes are collected during the walks and applied afterwards, so the text is not altered
    // while it is being enumerated. Setting attributes moves no characters, so the runs stay valid
    // in any order.
    QList<Replacement> replacements;
    // One copy per note, however many runs its anchor has.
    QHash<const JXComment*, QVariant> resolvedComments;
    text.enumerateAttribute(
        JXCommentAttributeName, whole, platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            const auto comment = platform::identityObject<JXComment>(value);
            if (!comment)
                return;
            auto known = resolvedComments.constFind(comment.get());
            if (known == resolvedComments.constEnd()) {
                // An invalid variant is stored for a note that needs no change, so its further
                // runs skip the search too.
                QVariant replacement;
                if (!picturesOutside(comment->text(), projectPath).isEmpty()) {
                    MutableAttributedString noteText(comment->text());
                    resolvePicturesOutsideProjectInText(noteText, projectPath, mayUse);
                    // The note object is shared through its pointer, so the new text goes on a
                    // copy. Writing to the original would change it for every other holder.
                    const std::shared_ptr<JXComment> copy = comment->copy();
                    copy->setUniqueID(comment->uniqueID());
                    copy->setText(noteText);
                    replacement = platform::identityValue(copy);
                }
                known = resolvedComments.insert(comment.get(), replacement);
            }
            if (known->isValid())
                replacements.append({JXCommentAttributeName, run, *known});
        });
    text.enumerateAttribute(JXPageViewFootnoteAttributeName, whole, platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            if (!value.canConvert<AttributedString>())
                return;
            // Footnotes are held as text values, not shared objects, so each run is resolved by
            // itself without a cache.
            const AttributedString footnote = value.value<AttributedString>();
            if (picturesOutside(footnote, projectPath).isEmpty())
                return;
            MutableAttributedString resolved(footnote);
            resolvePicturesOutsideProjectInText(resolved, projectPath, mayUse);
            replacements.append(
                {JXPageViewFootnoteAttributeName, run, QVariant::fromValue(AttributedString(resolved))});
        });
    if (replacements.isEmpty())
        return;
    text.beginEditing();
    for (const Replacement& replacement : std::as_const(replacements))
        text.addAttribute(replacement.attribute, replacement.value, replacement.run);
    text.endEditing();
}

namespace {

// Relative names of a stylesheet point into the book or the converter's working folder, which hold only
// what the compile wrote; that folder is taken as one that does not exist.
QString stylesheetFolder()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("plumener-stylesheet-folder"));
}

} // namespace

QString styleSheetWithFilesOutsideProjectChecked(const QString& css, const QString& folder,
    const std::function<bool(const QString& path)>& isInsidePackage,
    const std::function<bool(const QStringList& paths)>& mayUse)
{
    if (css.isEmpty())
        return css;
    const QString ownFolder = folder.isEmpty() ? stylesheetFolder() : folder;
    // Empty when the folder does not exist. The test below must then be skipped: an empty prefix
    // plus the slash would match every absolute path. The added slash also keeps a folder
    // "/a/book" from covering "/a/book2/x.png".
    const QString canonicalFolder = QFileInfo(ownFolder).canonicalFilePath();
    // The second callback gets the paths as one list and gives one answer for all of them; without
    // a mayUse function that answer is no.
    return PLMStyleSheetFileReferences::withOutsideReferencesChecked(
        css, ownFolder,
        [&](const QString& path) {
            return (!canonicalFolder.isEmpty() && path.startsWith(canonicalFolder + u'/'))
                || (isInsidePackage && isInsidePackage(path));
        },
        [&](const QStringList& paths) { return mayUse && mayUse(paths); });
}

} // namespace PLMCompileLinkedImagesOutsideProject
