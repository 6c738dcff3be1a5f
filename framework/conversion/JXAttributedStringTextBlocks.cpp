/*
 * Finds and clears table membership in paragraph styles, and takes attachments out of attributed
 * text. Each query or filter reads one attribute run by run; the functions returning a text edit
 * their own copy, while those in the mutable namespace edit the text they are given. Taking a
 * substring out of its tables goes through removeTextBlocksInRange, so both share one rule for
 * what a table paragraph is. The image filter compares a file's MIME type with the list from
 * imageTypes, which is built once and then reused.
 */
#include "framework/conversion/JXAttributedStringTextBlocks.h"

#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/foundation/desktop/JXWorkspaceAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QSet>

namespace textblockhelpers {

using platform::AttributedString;
using platform::ParagraphStyle;
using platform::Range;

// A run without a paragraph style arrives as an invalid variant and counts as outside any table.
bool listsTextBlocks(const QVariant& value)
{
    return value.isValid() && !value.value<ParagraphStyle>().textBlocks().isEmpty();
}

QVariant withoutTextBlocks(const QVariant& value)
{
    ParagraphStyle style = value.value<ParagraphStyle>();
    style.setTextBlocks({});
    return QVariant::fromValue(style);
}

bool isImageFileName(const QString& fileName)
{
    // The hash set is filled from imageTypes on the first call and kept, so checking many
    // attachments doesn't rebuild it.
    static const QSet<QString> types = [] {
        const QStringList& list = JXAttributedStringAdditions::imageTypes();
        return QSet<QString>(list.cbegin(), list.cend());
    }();
    const QMimeType type
        = QMimeDatabase().mimeTypeForName(JXWorkspaceAdditions::typeOfPathExtension(QFileInfo(fileName).suffix()));
    if (types.contains(type.name()))
        return true;
    // A type may be listed under another of its names: imageTypes keeps a name as given when the
    // database doesn't know it, so the aliases are tried after the main name.
    for (const QString& alias : type.aliases()) {
        if (types.contains(alias))
            return true;
    }
    return false;
}

} // namespace textblockhelpers

namespace JXAttributedStringAdditions {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

bool rangeContainsTextBlocks(const AttributedString& text, Range range)
{
    bool found = false;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, range, platform::EnumerationOption::None,
        [&found](const QVariant& value, Range, bool& stop) {
            // Each run overwrites the result, so the enumeration has to stop at the first hit; a
            // later run without text blocks would otherwise turn it back to false.
            found = textblockhelpers::listsTextBlocks(value);
            stop = found;
        });
    return found;
}

MutableAttributedString attributedSubstringWithoutTextBlocksFromRange(const AttributedString& text, Range range)
{
    MutableAttributedString substring(text.attributedSubstring(range));
    // The substring counts from 0, so its whole length is passed rather than the range in the
    // source text.
    JXMutableAttributedStringAdditions::removeTextBlocksInRange(substring, Range(0, substring.length()));
    return substring;
}

MutableAttributedString attributedStringWithoutAttachments(const AttributedString& text)
{
    MutableAttributedString copy(text);
    copy.beginEditing();
    // Runs are visited from the end, so that a deletion shifts no run still to come.
    copy.enumerateAttribute(platform::AttachmentAttributeName, Range(0, copy.length()),
        platform::EnumerationOption::Reverse, [&copy](const QVariant& value, Range run, bool&) {
            if (!value.isValid())
                return;
            // The attribute may also cover ordinary characters, so the run is checked character by
            // character and those stay. Going down keeps the remaining indexes right: a run at 4
            // of length 3 is checked at 6, 5 and 4.
            for (qsizetype index = run.max() - 1; index >= run.location; --index) {
                if (copy.string().at(index) == platform::AttachmentCharacter)
                    copy.deleteCharacters(Range(index, 1));
            }
        });
    copy.endEditing();
    return copy;
}

MutableAttributedString attributedStringByRemovingNonImageAttachments(const AttributedString& text)
{
    MutableAttributedString copy(text);
    copy.beginEditing();
    copy.enumerateAttribute(platform::AttachmentAttributeName, Range(0, copy.length()),
        platform::EnumerationOption::Reverse, [&copy](const QVariant& value, Range run, bool&) {
            const auto attachment = platform::identityObject<platform::TextAttachment>(value);
            const auto wrapper = attachment ? attachment->fileWrapper() : nullptr;
            // Without a file wrapper, or with one for a folder, there is no file name to judge by,
            // and the attachment stays.
            if (!wrapper || !(wrapper->isRegularFile() || wrapper->isSymbolicLink()))
                return;
            // The whole run goes here, with every character the attribute covers, not just the
            // attachment characters.
            if (!textblockhelpers::isImageFileName(wrapper->preferredFilename()))
                copy.deleteCharacters(run);
        });
    copy.endEditing();
    return copy;
}

const QStringList& imageTypes()
{
    static const QStringList types = [] {
        const QMimeDatabase database;
        QSet<QString> names;
        const auto add = [&](const QString& name) {
            const QMimeType type = database.mimeTypeForName(name);
            // Names are brought to the database's main name, the form isImageFileName looks up
            // first; the set also merges aliases of one type into one entry.
            names.insert(type.isValid() ? type.name() : name);
        };
        for (const QByteArray& name : QImageReader::supportedMimeTypes())
            add(QString::fromLatin1(name));
        // The platform's image draws PDF and EPS files too.
        add(QStringLiteral("application/pdf"));
        add(QStringLiteral("image/x-eps"));
        QStringList list(names.cbegin(), names.cend());
        // The order of a hash set is not fixed, so sorting gives the same list on each start of
        // the program.
        list.sort();
        return list;
    }();
    return types;
}

bool containsFootnotesAndWhitespaceOnly(const AttributedString& text)
{
    // A text without footnotes ends here with false, so an empty or blank text does not count as
    // one holding footnotes.
    if (!JXAttributedStringAttributeUtilities::attribute_existsInRange(
            text, JXFootnoteAttributeName, Range(0, text.length())))
        return false;
    // Of the three switches just the one for footnotes is on. Annotated passages stay in the copy
    // and count as content.
    const MutableAttributedString withoutFootnotes
        = attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(text, false, true, false);
    return JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(withoutFootnotes).isEmpty();
}

} // namespace JXAttributedStringAdditions

namespace JXMutableAttributedStringAdditions {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

void replaceCharactersMaintainingTextBlocksInRange_withAttributedString(
    MutableAttributedString& text, Range range, const AttributedString& replacement)
{
    // This also catches an insertion into an empty text (0 >= 0), where there is no character
    // whose style could be read below.
    if (range.length >= text.length()) {
        text.replaceCharacters(range, replacement);
        return;
    }
    // A replacement of 3 characters at 5 reads the style at 5, an insertion at 5 reads it at 4,
    // and an insertion at 0 reads it at 0. Looking back also keeps the index valid for an
    // insertion at the very end.
    const qsizetype index = range.length > 0 ? range.location : std::max<qsizetype>(range.location - 1, 0);
    const QVariant style = text.attribute(platform::ParagraphStyleAttributeName, index);
    if (!textblockhelpers::listsTextBlocks(style)) {
        text.replaceCharacters(range, replacement);
        return;
    }
    MutableAttributedString inCell(replacement);
    // The cell's style covers the whole replacement and takes the place of the paragraph styles it
    // brought along, even when it has several paragraphs.
    inCell.addAttribute(platform::ParagraphStyleAttributeName, style, Range(0, inCell.length()));
    text.replaceCharacters(range, inCell);
}

void removeTextBlocksInRange(MutableAttributedString& text, Range range)
{
    text.beginEditing();
    // Changing an attribute moves no characters, so going forward is fine here, unlike in the
    // functions that delete. Runs outside tables are not touched.
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, range, platform::EnumerationOption::None,
        [&text](const QVariant& value, Range run, bool&) {
            if (textblockhelpers::listsTextBlocks(value))
                text.addAttribute(
                    platform::ParagraphStyleAttributeName, textblockhelpers::withoutTextBlocks(value), run);
        });
    text.endEditing();
}

} // namespace JXMutableAttributedStringAdditions
