// The project notes folder of older projects ("Files/ProjectNotes"): free notes of the whole project,
// listed in "index.xml" and each kept with its text in "Note-<ID>.rtf". The updater of older projects reads
// them into items.
#include "PLMXMLGenerator.h"

#include "app/projectfiles/PLMUIStatesXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/AttributeNames.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace plmprojectnotes {

// The identifier alone decides the name, so saving and reading arrive at the same file without the
// name being stored in the index.
QString noteFileName(qint64 identifier)
{
    return QStringLiteral("Note-%1.rtf").arg(identifier);
}

// Used for both writing and reading the notes' RTF, so the two directions have to agree on these
// options.
const QVariantMap notesTextOptions {{JXPlumenerRTFIsNotesTextOption, true}};

// The RTF keeps links as URLs only: document links ("PlumenerLink" records) go in as "plumlnk://" links, which
// the reader turns back into records, so that "index.xml" can say the anchors are in the RTF.
platform::MutableAttributedString textWithPlumenerLinksAsURLs(const platform::AttributedString& text)
{
    // The changes go into a copy: the caller's note keeps its link records, and only the text
    // meant for the RTF carries URLs.
    platform::MutableAttributedString result(text);
    // Links are gathered here first and replaced after the enumeration, so the attribute being
    // walked through does not change under the walk.
    QList<std::pair<platform::Range, QString>> links;
    result.enumerateAttribute(platform::LinkAttributeName, platform::Range(0, result.length()), {},
        [&links](const QVariant& value, platform::Range range, bool&) {
            // A link that is not a map, such as an ordinary URL, stays as it is.
            if (value.typeId() != QMetaType::QVariantMap)
                return;
            const QVariant identifier = value.toMap().value(PLMPlumenerLinkKey);
            const bool isNumber = identifier.typeId() == QMetaType::Int || identifier.typeId() == QMetaType::LongLong
                || identifier.typeId() == QMetaType::UInt || identifier.typeId() == QMetaType::ULongLong;
            // Identifiers may be numbers or strings: the number 42 and the string "42" both give
            // the prefix followed by 42. A record with an identifier of another type is not
            // converted.
            if (isNumber || identifier.typeId() == QMetaType::QString)
                links.append({range,
                    PLMPlumenerLinkURLPrefix
                        + (isNumber ? QString::number(identifier.toLongLong()) : identifier.toString())});
        });
    if (links.isEmpty())
        return result;
    result.beginEditing();
    for (const auto& [range, url] : links)
        result.addAttribute(platform::LinkAttributeName, url, range);
    result.endEditing();
    return result;
}

} // namespace plmprojectnotes

using platform::XMLElement;

XMLElement PLMXMLGenerator::XMLElementForProjectNoteInfo(const PLMProjectNote& note) const
{
    return XMLElementForProjectNoteInfo_forMobileDevices(note, false);
}

// The two forms differ in what they say about the text. The mobile one carries only a "HasText"
// flag, while the other lists the links and comments found in the text. The text itself is in
// neither.
XMLElement PLMXMLGenerator::XMLElementForProjectNoteInfo_forMobileDevices(const PLMProjectNote& note, bool mobile) const
{
    XMLElement element = XMLElement::create(QStringLiteral("Note"));
    // The 0 is reached only when this is called directly for a note without an identifier, because
    // the list builder below skips such notes.
    element.addAttribute(
        platform::XMLNode::attribute(QStringLiteral("ID"), JXXMLStringValueFromInteger(note.identifier.value_or(0))));
    element.addAttribute(platform::XMLNode::attribute(QStringLiteral("Modified"),
        JXXMLStringValueFromDate(note.savedDate.isValid() ? note.savedDate : QDateTime::currentDateTime())));
    // A stored flag wins over looking at the text. Notes read from the mobile list have the flag
    // but no text, so judging by the text alone would write them back as empty.
    if (mobile)
        element.addAttribute(platform::XMLNode::attribute(
            QStringLiteral("HasText"), JXXMLStringValueFromBool(note.hasText.value_or(!note.text.isEmpty()))));
    element.addChild(XMLElement::create(QStringLiteral("Title"), JXStringUtilities::validXMLString(note.title)));
    if (!mobile && !note.text.isEmpty()) {
        // A null element means there is nothing to list, and then no child is added.
        if (XMLElement links = legacyXMLElementForPlumenerLinksAndCommentsInMainText_notesText(nullptr, &note.text);
            !links.isNull())
            element.addChild(links);
    }
    if (note.selection)
        element.addChild(
            XMLElement::create(QStringLiteral("SelectedTextRange"), JXXMLStringValueFromRange(*note.selection)));
    return element;
}

XMLElement PLMXMLGenerator::projectNotesElementFromProjectNotes(const QList<PLMProjectNote>& notes) const
{
    return projectNotesElementFromProjectNotes_forMobileDevices(notes, false);
}

XMLElement PLMXMLGenerator::mobileProjectNotesElementFromProjectNotes(const QList<PLMProjectNote>& notes) const
{
    return projectNotesElementFromProjectNotes_forMobileDevices(notes, true);
}

XMLElement PLMXMLGenerator::projectNotesElementFromProjectNotes_forMobileDevices(
    const QList<PLMProjectNote>& notes, bool mobile) const
{
    XMLElement element = XMLElement::create(QStringLiteral("ProjectNotes"));
    for (const PLMProjectNote& note : notes) {
        // A note without an identifier has no file name and could not be found again, so it stays
        // out of the list; saving passes over it as well.
        if (note.identifier)
            element.addChild(XMLElementForProjectNoteInfo_forMobileDevices(note, mobile));
    }
    return element;
}

QList<PLMProjectNote> PLMXMLGenerator::mobileProjectNotesWithoutTextFromProjectNotesXMLElement(
    const XMLElement& element) const
{
    QList<PLMProjectNote> notes;
    if (element.isNull())
        return notes;
    for (const XMLElement& child : element.childElements()) {
        // The empty folder path selects the reading without files. Children that are not "Note"
        // elements, or that have no "ID", give no value and are skipped.
        if (std::optional<PLMProjectNote> note = projectNoteInfoForXMLElement_folderPath(child, QString()))
            notes.append(std::move(*note));
    }
    return notes;
}

// Collects just the identifiers from the "ProjectNotes" child of the given root, without building
// the notes. A null root or a missing child gives an empty list.
QList<qint64> PLMXMLGenerator::mobileProjectNoteIDsFromPlumenerXMLElement(const XMLElement& root) const
{
    QList<qint64> identifiers;
    const XMLElement notes
        = root.isNull() ? XMLElement() : PLMXMLElementReading::FirstChildElements(root)[QStringLiteral("ProjectNotes")];
    if (notes.isNull())
        return identifiers;
    for (const XMLElement& note : notes.childElements()) {
        if (const std::optional<QString> id = PLMXMLElementReading::attribute(note, QStringLiteral("ID")))
            identifiers.append(JXIntegerFromXMLStringValue(*id));
    }
    return identifiers;
}

QByteArray PLMXMLGenerator::XMLDataFromProjectNotes(const QList<PLMProjectNote>& notes) const
{
    XMLElement root = projectNotesElementFromProjectNotes(notes);
    // The version belongs to the standalone index, so it is added here and not in the shared
    // builder, whose element can also be placed inside another document.
    root.addAttribute(platform::XMLNode::attribute(QStringLiteral("Version"), QStringLiteral("1.0")));
    return PLMUIStatesXML::documentData(root);
}

// Brings the folder in line with the list in three steps: rewrite the notes named in
// unsavedNoteIDs, delete RTF files that no longer belong to a note with text, then write the
// index. The list is not const because rewritten notes get a new saved date.
bool PLMXMLGenerator::saveProjectNotes_toPath_unsavedNoteIDs(
    QList<PLMProjectNote>& notes, const QString& folder, const QSet<qint64>& unsavedNoteIDs) const
{
    using namespace plmprojectnotes;
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    // A plain file or a link in the folder's place is removed, so the notes end up in a real
    // folder. The separate link test matters because exists() follows links and is false for one
    // whose target is gone. Only the last folder level is created; the parent must already be
    // there.
    if (!info.isDir() || info.isSymLink()) {
        if (info.exists() || info.isSymLink())
            QFile::remove(folder);
        if (!QFileInfo(info.absolutePath()).isDir() || !QDir().mkdir(folder))
            return false;
    }
    const QDir dir(folder);
    QSet<QString> keep;
    for (PLMProjectNote& note : notes) {
        if (!note.identifier)
            continue;
        const QString name = noteFileName(*note.identifier);
        // This comes before the test for unsaved notes, so that the files of unchanged notes
        // survive the cleanup below. Names are kept in lower case because the cleanup compares
        // them without regard to case.
        if (!note.text.isEmpty())
            keep.insert(name.toLower());
        if (!unsavedNoteIDs.contains(*note.identifier))
            continue;
        // The old file goes first, so a note whose text has become empty is left with no file.
        QFile::remove(dir.filePath(name));
        if (!note.text.isEmpty()) {
            const platform::MutableAttributedString text = textWithPlumenerLinksAsURLs(note.text);
            const QByteArray rtf = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(
                text, platform::Range(0, text.length()), notesTextOptions);
            if (!platform::writeDataToFileAtomically(rtf, dir.filePath(name)))
                qWarning().noquote() << "Could not write the project note" << name;
        }
        // Set before the index is built, since this date becomes the note's "Modified" attribute
        // there.
        note.savedDate = QDateTime::currentDateTime();
    }
    // Suppose note 3 has text, note 5 is empty and note 7 has left the list: Note-3.rtf stays,
    // while Note-5.rtf and Note-7.rtf are deleted. The index is untouched because its suffix is
    // not "rtf".
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0
            && !keep.contains(file.fileName().toLower()))
            QFile::remove(file.filePath());
    }
    return platform::writeDataToFileAtomically(
        XMLDataFromProjectNotes(notes), dir.filePath(QStringLiteral("index.xml")));
}

// Reads one entry in one of two ways. With an empty folder it fills in only what the element says;
// with a folder it also loads the note's RTF, links and selection. An element of another name or
// without an "ID" gives no value.
std::optional<PLMProjectNote> PLMXMLGenerator::projectNoteInfoForXMLElement_folderPath(
    const XMLElement& element, const QString& folder) const
{
    using namespace plmprojectnotes;
    if (element.isNull() || element.name() != QLatin1String("Note"))
        return std::nullopt;
    const std::optional<QString> id = PLMXMLElementReading::attribute(element, QStringLiteral("ID"));
    if (!id)
        return std::nullopt;
    PLMProjectNote note;
    note.identifier = JXIntegerFromXMLStringValue(*id);
    if (folder.isEmpty()) {
        // The mobile edition's list: no folder, and whether the note has text in place of the text.
        if (const std::optional<QString> modified
            = PLMXMLElementReading::attribute(element, QStringLiteral("Modified")))
            note.savedDate = JXDateFromXMLStringValue(*modified);
        const std::optional<QString> title
            = PLMXMLElementReading::FirstChildElements(element).text(QStringLiteral("Title"));
        note.title = title ? *title : platform::localized("Note");
        const std::optional<QString> hasText = PLMXMLElementReading::attribute(element, QStringLiteral("HasText"));
        // A missing attribute counts as no text, so the flag is set for each note read this way.
        note.hasText = hasText && JXBoolFromXMLStringValue(*hasText);
        return note;
    }
    const QString rtfPath = QDir(folder).filePath(noteFileName(*note.identifier));
    const QFileInfo rtfFile(rtfPath);
    // Without a stored date, the RTF file's own modification time is the next best, and the
    // current time is used when there is no file.
    if (const std::optional<QString> modified = PLMXMLElementReading::attribute(element, QStringLiteral("Modified")))
        note.savedDate = JXDateFromXMLStringValue(*modified);
    else
        note.savedDate = rtfFile.isFile() ? rtfFile.lastModified() : QDateTime::currentDateTime();

    const PLMXMLElementReading::FirstChildElements children(element);
    const std::optional<QString> title = children.text(QStringLiteral("Title"));
    note.title = title ? *title : platform::localized("Note");

    platform::MutableAttributedString text;
    // A missing or unreadable RTF file leaves the text empty, but the note is still returned with
    // its title and date.
    if (rtfFile.isFile()) {
        QFile file(rtfPath);
        if (file.open(QIODevice::ReadOnly))
            text = JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(file.readAll(), notesTextOptions);
    }
    // This changes the text just loaded, so it has to come after the RTF has been read and before
    // the text is handed to the note.
    if (const XMLElement links = children[QStringLiteral("Links")]; !links.isNull())
        restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(links, text, true);
    note.text = text;

    if (const std::optional<QString> selection = children.text(QStringLiteral("SelectedTextRange"))) {
        const platform::Range range = JXRangeFromXMLStringValue(*selection);
        // A range such as location 12, length 0 selects nothing, so the selection stays unset and
        // no "SelectedTextRange" is written at the next save.
        if (range.length != 0)
            note.selection = range;
    }
    return note;
}

// The index decides which notes exist and in what order. Without it, or with a root of another
// name, the result is empty even if RTF files are in the folder.
QList<PLMProjectNote> PLMXMLGenerator::projectNotesAtPath(const QString& folder) const
{
    const QString indexPath = QDir(folder).filePath(QStringLiteral("index.xml"));
    if (!QFileInfo(indexPath).isFile())
        return {};
    const XMLElement root
        = JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(QUrl::fromLocalFile(indexPath))
              .rootElement();
    if (root.isNull() || root.name() != QLatin1String("ProjectNotes"))
        return {};
    QList<PLMProjectNote> notes;
    for (const XMLElement& child : root.childElements()) {
        if (std::optional<PLMProjectNote> note = projectNoteInfoForXMLElement_folderPath(child, folder))
            notes.append(std::move(*note));
    }
    return notes;
}
