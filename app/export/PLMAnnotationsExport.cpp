/*
 * Gathers the notes of many texts into one formatted text. For each text item the inline
 * annotations are cut out by attribute runs, the margin comments are read from the storage's list,
 * and both are appended under an optional heading. One separator, a blank line, stands between
 * neighbouring pieces, and each append is guarded so that no separator starts the text or doubles
 * up.
 */
#include "app/export/PLMAnnotationsExport.h"

#include "app/compile/PLMEditorTextAttributesPreference.h"

#include "framework/foundation/JXStringUtilities.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"

#include <QFont>
#include <QUrl>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

platform::Attributes annotationTitleAttributes()
{
    // Helvetica 12 serves when no editor attributes are stored or they hold no font; bold is set
    // on whichever font results.
    QFont font = QFont(QStringLiteral("Helvetica"), 12);
    if (const std::optional<platform::Attributes> editor = PLMEditorTextAttributesPreference::attributes()) {
        const QVariant value = editor->value(platform::FontAttributeName);
        if (value.canConvert<QFont>())
            font = value.value<QFont>();
    }
    font.setBold(true);
    return platform::Attributes {{platform::FontAttributeName, QVariant::fromValue(font)}};
}

const AttributedString annotationSeparator {QStringLiteral("\n\n")};

MutableAttributedString annotationsOfText(const AttributedString& text)
{
    MutableAttributedString gathered;
    qsizetype at = 0;
    while (at < text.length()) {
        Range range;
        const QVariant value = text.attribute(JXAnnotationAttributeName, at, &range, Range(0, text.length()));
        // An empty run would leave the position where it is and the loop would never end.
        if (range.length <= 0)
            break;
        if (value.isValid() && !value.isNull()) {
            if (gathered.length() > 0)
                gathered.append(annotationSeparator);
            gathered.append(text.attributedSubstring(range));
        }
        // Goes on behind the run: with characters 4 to 6 of ten annotated, the runs start at 0, 4
        // and 7, and three characters are copied.
        at = range.location + range.length;
    }
    return gathered;
}

MutableAttributedString commentsOfText(const JXTextStorage& storage)
{
    MutableAttributedString gathered;
    for (const JXCommentRef& comment : storage.comments()) {
        // Footnotes share the list with comments but are not gathered. Empty comments are passed
        // over, as they would leave a bare separator.
        if (!comment || comment->isFootnote() || comment->text().length() == 0)
            continue;
        if (gathered.length() > 0)
            gathered.append(annotationSeparator);
        gathered.append(comment->text());
    }
    return gathered;
}

} // namespace

QString PLMAnnotationsExport::itemLinkForBinderDocument_packagePath(
    const PLMBinderDocumentPointer& item, const QString& packagePath)
{
    // Both values go in with one arg() call. With two calls, an escape such as %2F in the path
    // could be taken for the second place marker.
    return QStringLiteral("x-plumener-item://%1?id=%2")
        .arg(JXStringUtilities::percentEscapedURLString(packagePath), item->uniqueID());
}

MutableAttributedString PLMAnnotationsExport::annotationsTextForBinderDocuments(
    PLMExportProjectPort& project, const PLMBinderDocumentList& items, bool includeTitles, bool includeLinks)
{
    MutableAttributedString output;
    const platform::Attributes heading = annotationTitleAttributes();
    for (const PLMBinderDocumentPointer& item : items) {
        if (!item->isTextType())
            continue;
        const std::shared_ptr<JXTextStorage> storage = project.mainText(item);
        if (!storage)
            continue;
        const MutableAttributedString annotations = annotationsOfText(*storage);
        const MutableAttributedString comments = commentsOfText(*storage);
        // Checked before the heading is written, so an item without notes leaves no lone title.
        if (annotations.length() == 0 && comments.length() == 0)
            continue;
        if (output.length() > 0)
            output.append(annotationSeparator);
        const QString link = itemLinkForBinderDocument_packagePath(item, project.packagePath());
        if (includeTitles || includeLinks) {
            // A fresh copy for each item, so one item's link does not stay in the next heading.
            platform::Attributes attributes = heading;
            if (includeLinks)
                attributes.insert(platform::LinkAttributeName, QUrl(link));
            // With titles the title is shown, linked if links are wanted too; with links alone the
            // address itself is the linked text.
            output.append(AttributedString(includeTitles ? project.displayTitle(item) : link, attributes));
            output.append(annotationSeparator);
        }
        output.append(annotations);
        if (annotations.length() > 0 && comments.length() > 0)
            output.append(annotationSeparator);
        output.append(comments);
    }
    // Plain formatted text: nothing in the file is an annotation or an anchor any more.
    output.removeAttribute(JXAnnotationAttributeName, Range(0, output.length()));
    output.removeAttribute(JXCommentAttributeName, Range(0, output.length()));
    return output;
}
