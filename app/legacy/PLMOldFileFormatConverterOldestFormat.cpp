// The rebuild of oldest-edition packages as first-format packages: items numbered instead of named by their
// titles, texts and notes as RTFD, the binder strings, snapshots, keywords and the to-do list. The rebuild is
// made in a private folder beside the package and takes its place only when all of it was written.

#include "PLMOldFileFormatConverter.h"

#include "app/legacy/PLMFirstFormatArchive.h"
#include "app/legacy/PLMFirstFormatFiles.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>

namespace plmoldestformat {

using PLMFirstFormatArchive::Node;

// The title's extension: the text after its last full stop when that names a file type.
QString extensionOfTitle(const QString& title)
{
    // A dot at the start, at the end or nowhere gives no extension: ".profile" (dot 0) and
    // "Draft." both return an empty string, while "Scan.pdf" (dot 4, size 8) gives "pdf".
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == title.size() - 1)
        return QString();
    const QString extension = title.mid(dot + 1);
    // These two tests keep ordinary sentences whole. In "Chapter 1. Arrival" the text after the
    // last full stop starts with a space, so the title counts as having no extension and nothing
    // is cut from it.
    if (extension.size() > 16)
        return QString();
    for (const QChar c : extension) {
        if (!c.isLetterOrNumber())
            return QString();
    }
    return extension;
}

QString titleWithoutExtension(const QString& title)
{
    // The extra 1 taken off is the full stop: "Scan.pdf" keeps 8 - 3 - 1 = 4 characters, "Scan".
    // Titles, notes file names and stored extensions all rest on the same split, so a change to
    // extensionOfTitle moves all of them together.
    const QString extension = extensionOfTitle(title);
    return extension.isEmpty() ? title : title.left(title.size() - extension.size() - 1);
}

// A file of the old package named by an item's title; null when the title cannot name a file inside it.
QString itemFilePath(const QString& projectPath, const QString& name)
{
    if (!PLMFirstFormatFiles::isSafeFileName(name))
        return QString();
    const QString path = QDir(projectPath).filePath(name);
    // exists() follows links, so a link whose target is gone would look like no file at all. The
    // second test still returns its path, and callers can tell such an entry from a missing one,
    // for which they get null.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink() ? path : QString();
}

// Only a real folder is read. A null path, a link or a plain file gives nullopt, the same answer
// as a package that cannot be decoded, so callers that must tell these apart look at the path
// themselves.
std::optional<platform::AttributedString> readRTFD(const QString& path)
{
    if (path.isNull() || QFileInfo(path).isSymLink() || !QFileInfo(path).isDir())
        return std::nullopt;
    const std::shared_ptr<platform::FileWrapper> package = platform::FileWrapper::fromPath(path);
    return package ? platform::RtfReader::readRTFD(*package) : std::nullopt;
}

// Unlike readRTFD this reads a single file. A null path from itemFilePath is accepted and simply
// gives nullopt, which lets callers pass the lookup's result on without testing it.
std::optional<platform::AttributedString> readRTF(const QString& path)
{
    if (path.isNull() || QFileInfo(path).isSymLink())
        return std::nullopt;
    const std::optional<QByteArray> data = platform::readFileContents(path);
    return data ? platform::RtfReader::read(*data) : std::nullopt;
}

// False covers both a package that could not be built and one that could not be written. Callers
// fold the result into their own success flag.
bool writeRTFD(const platform::AttributedString& text, const QString& path)
{
    const std::shared_ptr<platform::FileWrapper> package
        = platform::RtfWriter::writeRTFD(text, platform::Range(0, text.length()));
    return package && package->writeToPath(path);
}

// The oldest keyword tree sorted by title at every level; every node a group.
QList<Node> fixedSGKeywordArrayFromArray(QList<Node> keywords)
{
    // The list is taken by value, so the caller's nodes stay as they were. Children are replaced
    // by their own sorted copy before this level is sorted, and the recursion ends at nodes
    // without children.
    for (Node& keyword : keywords) {
        keyword.fields.insert(QStringLiteral("leaf"), false);
        keyword.fields.insert(QStringLiteral("$hasChildren"), true);
        keyword.children = fixedSGKeywordArrayFromArray(keyword.children);
    }
    // A stable sort keeps titles that differ only in case in their old order: "b", "A", "B"
    // becomes "A", "b", "B".
    std::stable_sort(keywords.begin(), keywords.end(),
        [](const Node& a, const Node& b) { return a.title().compare(b.title(), Qt::CaseInsensitive) < 0; });
    return keywords;
}

// The to-do list as text: one tab-indented line per task, the finished ones marked.
platform::MutableAttributedString toDoText(const QVariantList& tasks)
{
    QString text;
    for (const QVariant& entry : tasks) {
        const QVariantMap task = entry.toMap();
        // The separator goes before each task but the first, so the text has no trailing blank
        // lines. The test works because even a task without a title adds its dash and tab: tasks
        // "Ink" and "Paper" give "-\tInk\n\n-\tPaper".
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += QStringLiteral("-\t") + task.value(QStringLiteral("task")).toString();
        if (task.value(QStringLiteral("status")).toBool())
            text += platform::localized(" [Done]");
    }
    platform::ParagraphStyle style;
    // Lines that wrap begin one default tab interval in instead of under the dash.
    style.setHeadIndent(style.defaultTabInterval());
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(12);
    return platform::MutableAttributedString(text,
        {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)},
            {platform::FontAttributeName, QVariant::fromValue(font)}});
}

// The old snapshot list ("date", "mainTextStorage") in the first format's form ("Date", "Text"); nothing when
// the file does not read as such a list.
std::optional<QByteArray> convertedSnapshotFile(const QString& path)
{
    // The caller takes nullopt as a sign to copy the file unchanged, so a file that is not a list
    // under "root" must not come back as an empty list here.
    const std::optional<QVariant> list = PLMFirstFormatArchive::readArchivedValueAtPath(path, QStringLiteral("root"));
    if (!list || list->metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    QVariantList converted;
    for (const QVariant& entry : list->toList()) {
        const QVariantMap map = entry.toMap();
        // Only the date and the text are carried over under their new names; any other key of the
        // old entry is dropped. An entry that is not a map yields a pair of null values, so the
        // number of snapshots stays the same.
        converted.append(QVariantMap {{QStringLiteral("Date"), map.value(QStringLiteral("date"))},
            {QStringLiteral("Text"), map.value(QStringLiteral("mainTextStorage"))}});
    }
    const QByteArray data = platform::KeyedArchiver::archivedDataWithTopLevelObjects(
        {{QStringLiteral("Snapshots"), converted}}, platform::PropertyListFormat::XML);
    if (data.isEmpty())
        return std::nullopt;
    return data;
}

// Puts the rebuilt folder in the package's place by renames: on any failure the old package stays.
bool replacePackage(const QString& projectPath, const QString& rebuilt)
{
    // cleanPath drops a trailing slash. Without that, fileName() of "Books/Novel.plum/" would be
    // empty and both the set-aside name and its folder would be wrong.
    const QFileInfo info(QDir::cleanPath(projectPath));
    // The old package is set aside in its own parent folder, so the move is a plain rename on one
    // file system. The fresh identifier keeps the name from meeting a leftover of an earlier run.
    const QString aside = info.dir().filePath(
        QStringLiteral(".%1.%2.old").arg(info.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
    if (!QDir().rename(info.filePath(), aside))
        return false;
    // At this point no package stands at the project's path, so a failure here must move the old
    // one back before returning.
    if (!QDir().rename(rebuilt, info.filePath())) {
        QDir().rename(aside, info.filePath());
        return false;
    }
    // The old package is deleted only now, when the new one is already in place; how far the
    // deletion gets does not change the result.
    QDir(aside).removeRecursively();
    return true;
}

} // namespace plmoldestformat

using PLMFirstFormatArchive::Node;

// The tree is walked twice: once to find the highest number, then to number each item, write its
// files and collect its strings. Snapshots, lists, the to-do item and the two index files follow,
// and only then is the package replaced. An early false leaves the package untouched, because
// everything up to that point is written to the temporary folder.
bool PLMOldFileFormatConverter::updatePlumenerGoldProjectAtPath(const QString& projectPath)
{
    namespace o = plmoldestformat;
    const QString package = QDir::cleanPath(projectPath);
    const std::optional<QVariantMap> archive
        = PLMFirstFormatArchive::readBinderArchiveAtPath(QDir(package).filePath(QStringLiteral("binder.plumproj")));
    if (!archive)
        return false;
    // The folder is made beside the package because replacePackage moves it by rename, which needs
    // the same file system. It deletes itself on every early return until setAutoRemove(false) is
    // reached.
    QTemporaryDir temporary(
        QFileInfo(package).dir().filePath(QStringLiteral(".%1.rebuild-XXXXXX").arg(QFileInfo(package).fileName())));
    if (!temporary.isValid())
        return false;
    const QDir target(temporary.path());
    // Each later step is written as "step && complete", with the step on the left, so it still
    // runs after an earlier failure. Turning the operands round would skip the remaining steps
    // once one has failed.
    bool complete = true;

    QList<Node> topLevel = PLMFirstFormatArchive::nodesFromVariant(archive->value(QStringLiteral("BinderContents")));
    // A missing or unreadable annotations file gives an empty map, and every text then takes the
    // plain copy path below.
    const std::optional<QVariant> annotationsFile
        = platform::readPropertyListFile(QDir(package).filePath(QStringLiteral("annotations.xml")));
    const QVariantMap annotations = annotationsFile ? annotationsFile->toMap() : QVariantMap();

    // Numbers: the highest one first, so that item 2 (whose number the trash root takes) and items without a
    // usable or with a repeated number get free ones at once, and their files and strings follow them.
    qint64 highest = 2;
    // The search starts from 2 since the trash root holds that number. Numbers of 2^48 and above
    // are ignored here and replaced in the second walk, which leaves ample room for counting up
    // from the highest without overflow.
    PLMFirstFormatArchive::forEachNode(topLevel, [&](Node& item) {
        const QVariantMap properties = item.fields.value(QStringLiteral("properties")).toMap();
        if (const auto n = PLMFirstFormatArchive::integerValue(properties.value(QStringLiteral("ID")));
            n && *n < (qint64(1) << 48))
            highest = std::max(highest, *n);
    });
    // With old numbers 1, 2 and 7 the highest is 7: old item 2 becomes 8, the to-do item gets 9,
    // and replacements for missing or repeated numbers start at 10.
    qint64 next = highest + 1;
    // The to-do item takes highest + 2; items without a usable or with a repeated number come after it.
    const qint64 toDoNumber = highest + 2;
    qint64 nextFree = highest + 3;
    QSet<qint64> used {2};

    QVariantMap strings;
    // Item 2 gives its number to the trash root: snapshot files named by it follow the item.
    QHash<qint64, qint64> renumbered;
    PLMFirstFormatArchive::forEachNode(topLevel, [&](Node& item) {
        // This is a copy of the item's properties, changed here and stored back at the end of the
        // walk. take() removes the old "ID", whose place "BinderID" fills.
        QVariantMap properties = item.fields.value(QStringLiteral("properties")).toMap();
        const std::optional<qint64> oldNumber
            = PLMFirstFormatArchive::integerValue(properties.take(QStringLiteral("ID")));
        qint64 n = oldNumber.value_or(-1);
        // With a highest number of 7, items numbered 2, 7, 7 and one without a number become 8, 7,
        // 10 and 11. The first item to use a number keeps it; a missing one arrives here as -1 and
        // falls into the second branch.
        if (n == 2)
            n = next;
        else if (n < 0 || used.contains(n) || n >= (qint64(1) << 48))
            n = nextFree++;
        used.insert(n);
        // Only the move away from 2 is recorded. A repeated number stays with the first item that
        // had it, so files named by that number need no new name.
        if (oldNumber && *oldNumber == 2)
            renumbered.insert(*oldNumber, n);
        properties.insert(QStringLiteral("BinderID"), n);
        const QString number = QString::number(n);

        const QString title = item.title();
        QVariantMap entry;
        if (!title.isEmpty())
            entry.insert(QStringLiteral("Title"), o::titleWithoutExtension(title));
        // Together the two tests set the flag on empty folders and on every leaf. A folder that
        // has children is left as it was read.
        if (!item.fields.value(QStringLiteral("leaf")).toBool() && item.children.isEmpty())
            item.fields.insert(QStringLiteral("$hasChildren"), true);
        if (item.fields.value(QStringLiteral("leaf")).toBool())
            item.fields.insert(QStringLiteral("$hasChildren"), true);
        // The synopsis and the tags are taken out of the tree node, not copied: the synopsis moves
        // to the strings entry and the tags come back below as "keywords".
        entry.insert(QStringLiteral("Synopsis"), item.fields.take(QStringLiteral("synopsis")).toString());
        QVariantList keywords;
        // Tags come in two shapes. A plain string such as "plot" is wrapped as a map with the key
        // "keyword", a map is kept as it is, and anything else is left out.
        for (const QVariant& tag : item.fields.take(QStringLiteral("tags")).toList()) {
            if (tag.metaType().id() == QMetaType::QString)
                keywords.append(QVariantMap {{QStringLiteral("keyword"), tag.toString()}});
            else if (tag.metaType().id() == QMetaType::QVariantMap)
                keywords.append(tag);
        }
        item.fields.insert(QStringLiteral("keywords"), keywords);

        const qint64 oldType = item.integer(QStringLiteral("type"), 20);
        qint64 type = oldType;
        // Old types 1 and 2 become 0 and 1, and 3 and 4 both become 15; other types keep their
        // number. An item without a type counts as 20.
        if (type >= 1 && type <= 4) {
            type = type == 1 ? 0 : type == 2 ? 1 : 15;
            item.fields.insert(QStringLiteral("type"), type);
        }
        // The old type decides here, not the mapped one, so an item of old type 3 is handled as a
        // file item even though its type is now 15.
        const bool isFileItem = oldType != 20 && oldType != 15;
        // The notes file is named by the title without its extension: "Scene.rtfd" and "Scene"
        // both lead to "Scene_notes.rtf".
        const QString notesName = o::titleWithoutExtension(title) + QStringLiteral("_notes.rtf");
        if (oldType == 20) {
            const QString file = o::itemFilePath(package, title);
            const QString converted = target.filePath(number + QStringLiteral(".rtfd"));
            if (!file.isNull()) {
                std::optional<platform::AttributedString> text = o::readRTFD(file);
                // Annotations are keyed by the old number, so the lookup must use oldNumber and
                // not n, which may just have been replaced.
                const QVariantList notes = annotations.value(QString::number(oldNumber.value_or(-1))).toList();
                if (!notes.isEmpty()) {
                    platform::MutableAttributedString annotated(text.value_or(platform::AttributedString()));
                    QString appended = platform::localized("\n\n\nANNOTATIONS From Plumener Gold\n");
                    for (const QVariant& note : notes)
                        appended += QStringLiteral("\n\n") + note.toMap().value(QStringLiteral("string")).toString();
                    annotated.append(platform::MutableAttributedString(appended));
                    complete = o::writeRTFD(annotated, converted) && complete;
                    entry.insert(QStringLiteral("Text"), annotated.string());
                } else {
                    // Without annotations the package is copied as it stands instead of being
                    // decoded and written again. The decoded text serves only the strings entry,
                    // so a text that cannot be read is still copied and merely has an empty
                    // "Text".
                    complete = PLMFirstFormatFiles::copyRecursively(file, converted) && complete;
                    entry.insert(QStringLiteral("Text"), text ? text->string() : QString());
                }
            } else {
                entry.insert(QStringLiteral("Text"), QString());
            }
            const QString notesFile = o::itemFilePath(package, notesName);
            if (const std::optional<platform::AttributedString> notes = o::readRTF(notesFile)) {
                complete = o::writeRTFD(*notes, target.filePath(number + QStringLiteral("_notes.rtfd"))) && complete;
                entry.insert(QStringLiteral("Notes"), notes->string());
            } else {
                // A notes file that is there but did not read makes the rebuild fail; one that is
                // absent does not.
                complete = (notesFile.isNull() || QFileInfo(notesFile).isFile() == false) && complete;
                entry.insert(QStringLiteral("Notes"), QString());
            }
        } else if (oldType == 15) {
            // For this type the notes file supplies the item's main text: it is written as
            // number.rtfd, without the "_notes" ending, and "Notes" stays empty.
            const QString notesFile = o::itemFilePath(package, notesName);
            if (const std::optional<platform::AttributedString> notes = o::readRTF(notesFile)) {
                complete = o::writeRTFD(*notes, target.filePath(number + QStringLiteral(".rtfd"))) && complete;
                entry.insert(QStringLiteral("Text"), notes->string());
            } else {
                entry.insert(QStringLiteral("Text"), QString());
            }
            entry.insert(QStringLiteral("Notes"), QString());
        }
        if (isFileItem) {
            const QString extension = o::extensionOfTitle(title);
            // The title is about to lose its extension, so it is kept in the properties. Item 12
            // with the title "Scan.pdf" is stored as "12.pdf" with "pdf" here; a title without one
            // is stored as plain "12".
            properties.insert(QStringLiteral("Extension"), extension);
            const QString file = o::itemFilePath(package, title);
            if (!file.isNull()) {
                const QString copy
                    = target.filePath(extension.isEmpty() ? number : number + QLatin1Char('.') + extension);
                complete = PLMFirstFormatFiles::copyRecursively(file, copy) && complete;
                QString text;
                // Only type 22 has its text extracted, as a PDF. If the document does not open,
                // the text stays empty and the copied file is not affected.
                if (type == 22) {
                    if (const std::shared_ptr<platform::PDFDocument> pdf
                        = platform::PDFDocument::documentWithPath(file))
                        text = pdf->string();
                }
                entry.insert(QStringLiteral("Text"), text);
            } else {
                entry.insert(QStringLiteral("Text"), QString());
            }
            entry.insert(QStringLiteral("Notes"), QString());
        }
        item.fields.insert(QStringLiteral("properties"), properties);
        // The file lookups above depend on the full title, which the local variable still holds;
        // the node itself gets the shortened one.
        item.fields.insert(QStringLiteral("title"), o::titleWithoutExtension(title));
        item.className = PLMFirstFormatArchive::BinderItemClass;
        strings.insert(number, entry);
    });

    // The trash root is added after the walk, so it is not renumbered and has no strings entry.
    // Its number 2 is free because an item that had it was given another.
    Node trash = Node::make(PLMFirstFormatArchive::BinderItemClass);
    trash.fields = {{QStringLiteral("title"), platform::localized("Trash")}, {QStringLiteral("type"), qint64(2)},
        {QStringLiteral("leaf"), false},
        {QStringLiteral("properties"), QVariantMap {{QStringLiteral("BinderID"), qint64(2)}}},
        {QStringLiteral("$hasChildren"), true}};
    topLevel.append(trash);

    const QString oldSnapshots = PLMFirstFormatFiles::entryIgnoringCase(package, QStringLiteral("Snapshots"));
    // A snapshots folder that is absent or is a link is passed over, and the rebuild goes on
    // without one.
    if (QFileInfo(oldSnapshots).isDir() && !QFileInfo(oldSnapshots).isSymLink()) {
        const QString snapshots = target.filePath(QStringLiteral("Snapshots"));
        QDir().mkpath(snapshots);
        for (const QFileInfo& file : QDir(oldSnapshots).entryInfoList(QDir::Files | QDir::Hidden)) {
            QString name = file.fileName();
            // If item 2 became 8, a snapshot file with the base name 2 is written with the base
            // name 8 and its old suffix. Other files keep their names.
            if (const auto old = PLMFirstFormatFiles::itemNumberFromKey(file.completeBaseName());
                old && renumbered.contains(*old))
                name = QString::number(renumbered.value(*old)) + QLatin1Char('.') + file.suffix();
            const QString written = QDir(snapshots).filePath(name);
            // Three outcomes: a readable list is written in the new form, another regular file is
            // copied unchanged, and a link that does not read as a list is left out without
            // failing the rebuild.
            if (const std::optional<QByteArray> data = o::convertedSnapshotFile(file.filePath()))
                complete = platform::writeDataToFileAtomically(*data, written) && complete;
            else if (!file.isSymLink())
                // Kept as it was rather than lost.
                complete = QFile::copy(file.filePath(), written) && complete;
        }
    }

    QVariantMap contents;
    for (const char* key : {"LabelList", "StatusList"}) {
        QVariantList copied;
        // Every entry is passed through toMap(), so the copied lists hold maps only. A key the
        // archive lacks gives an empty list, so both keys are present in the result.
        for (const QVariant& entry : archive->value(QLatin1String(key)).toList())
            copied.append(entry.toMap());
        contents.insert(QLatin1String(key), copied);
    }
    if (archive->contains(QStringLiteral("LabelTitle")))
        contents.insert(QStringLiteral("LabelTitle"), archive->value(QStringLiteral("LabelTitle")));
    contents.insert(QStringLiteral("Keywords"),
        PLMFirstFormatArchive::variantFromNodes(o::fixedSGKeywordArrayFromArray(
            PLMFirstFormatArchive::nodesFromVariant(archive->value(QStringLiteral("Tags"))))));

    // Without tasks no to-do item is made and the number kept for it simply stays unused.
    const QVariantList tasks = archive->value(QStringLiteral("TaskList")).toList();
    if (!tasks.isEmpty()) {
        const platform::MutableAttributedString text = o::toDoText(tasks);
        const QString number = QString::number(toDoNumber);
        Node toDo = Node::make(PLMFirstFormatArchive::BinderItemClass);
        toDo.fields = {{QStringLiteral("title"), platform::localized("TO DO")}, {QStringLiteral("type"), qint64(20)},
            {QStringLiteral("leaf"), true}, {QStringLiteral("$hasChildren"), true},
            {QStringLiteral("properties"), QVariantMap {{QStringLiteral("BinderID"), toDoNumber}}}};
        // Prepending puts the to-do item first in the binder. Like the trash it was not part of
        // the walk, so its file and its strings entry are written here by hand.
        topLevel.prepend(toDo);
        complete = o::writeRTFD(text, target.filePath(number + QStringLiteral(".rtfd"))) && complete;
        strings.insert(number,
            QVariantMap {{QStringLiteral("Title"), platform::localized("TO DO")},
                {QStringLiteral("Text"), text.string()}, {QStringLiteral("Notes"), QString()},
                {QStringLiteral("Synopsis"), platform::localized("To Do List")}});
    }
    // The tree is turned into its stored form only now, after the trash and the to-do item were
    // added; nodes added later would not be saved.
    contents.insert(QStringLiteral("BinderContents"), PLMFirstFormatArchive::variantFromNodes(topLevel));
    contents.insert(QStringLiteral("FileTypeVersion"), QStringLiteral("PLUM_1.0"));

    complete
        = platform::writePropertyListFile(strings, target.filePath(QStringLiteral("BinderStrings.xml"))) && complete;
    complete = PLMFirstFormatArchive::writeBinderArchive(contents, target.filePath(QStringLiteral("binder.plumproj")))
        && complete;
    // A rebuild that lost anything leaves the package as it was.
    if (!complete)
        return false;
    if (!o::replacePackage(package, temporary.path()))
        return false;
    // The folder now stands under the package's name and its old path is gone, so the temporary
    // object must no longer try to remove it.
    temporary.setAutoRemove(false);
    return true;
}
