/*
 * Turns three kinds of outside file into binder documents: OPML outlines, index card property
 * lists and plain text screenplays. The outline and card readers return a list, or nullopt when
 * the file cannot be read as its format, while the screenplay import inserts its own result into
 * the project and clears the undo history. In each, the project port prepares a document, the item
 * files port stores its text, and the search strings are set after that. User defaults decide
 * where the parts of an outline node go; the screenplay import follows a split flag shared with
 * the checkbox in the accessory view.
 */
#include "app/importpanels/PLMImportPanelsController.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/script/JXInlineNoteBrackets.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/conversion/JXOPMLStorage.h"
#include "framework/conversion/JXPlainTextScreenplay.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TextDecoding.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Gives an imported item the dates of its source file. Some file systems report no birth time, and
// then the modification time stands in: a file last changed on 3 May gets 3 May for both dates.
// With neither time valid, the item keeps the dates it already has.
void takeFileDates(const PLMBinderDocumentPointer& item, const QFileInfo& info)
{
    const QDateTime modified = info.lastModified();
    const QDateTime born = info.birthTime();
    if (born.isValid() || modified.isValid())
        item->setCreatedDate(born.isValid() ? born : modified);
    if (modified.isValid())
        item->setModifiedDate(modified);
}

QString baseName(const QString& path)
{
    return platform::deletingPathExtension(QFileInfo(path).fileName());
}

} // namespace

// --- OPML ----------------------------------------------------------------------------------------------------

std::optional<PLMBinderDocumentList> PLMImportPanelsController::binderDocumentsFromOPMLFile(const QString& path)
{
    updateImportProgressWithFile(path);
    const std::shared_ptr<JXOPMLStorage> outline = JXOPMLStorage::initWithContentsOfFile(path);
    // A file that cannot be read as an outline gives nullopt; a readable outline without nodes
    // gives an empty list instead.
    if (!outline)
        return std::nullopt;
    const QFileInfo info(path);
    PLMBinderDocumentList items;
    // A missing body counts as an empty one. A node that comes back null is left out together with
    // its children. The file dates go to the top-level items only, not to their descendants.
    for (const JXOPMLItemPointer& node : outline->body().value_or(JXOPMLItemList {})) {
        if (const PLMBinderDocumentPointer item = binderDocumentFromOPMLNode(node)) {
            takeFileDates(item, info);
            items.append(item);
        }
    }
    // The wrapping folder is made only when there is something to put in it. Its title comes from
    // the outline's head, or from the file name when that title is missing or empty, so Trip.opml
    // without a head title gives a folder named Trip.
    if (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMCreateFolderForOPMLItems"))
        && !items.isEmpty()) {
        QString title = outline->head().value_or(QMap<QString, QString> {}).value(QStringLiteral("title"));
        if (title.isEmpty())
            title = baseName(path);
        const PLMBinderDocumentPointer folder = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(
            title, PLMBinderDocument::FolderType);
        JXBaseNodeList children;
        for (const PLMBinderDocumentPointer& item : std::as_const(items))
            children.append(item);
        folder->setChildren(children);
        // The items are now the folder's children, so the list must hold the folder alone or they
        // would be handed back twice.
        items = {folder};
    }
    return items;
}

// Passes on the port's success flag, by which callers decide whether to keep the item or index its
// text.
bool PLMImportPanelsController::writeRTFText(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& text, bool notes)
{
    PLMBinderPasteboardPort& files = PLMImportProjectPort::of(m_project).itemFiles();
    return notes ? files.writeNotesText_ofBinderDocument(text, item) : files.writeMainText_ofBinderDocument(text, item);
}

// Builds one document from an outline node and calls itself for the child nodes, so the returned
// item carries its subtree. PLMOPMLImportAsMainText is looked at first: when on, the node's text
// becomes the main text and its note the notes. Otherwise the text becomes the title, and the
// notes type sends the note to the main text (1), the synopsis (0) or the notes (other values). A
// null result means that the node was null or a required text could not be written.
PLMBinderDocumentPointer PLMImportPanelsController::binderDocumentFromOPMLNode(const JXOPMLItemPointer& node)
{
    if (!node)
        return nullptr;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const bool textsAsMainText = defaults.boolForKey(QStringLiteral("PLMOPMLImportAsMainText"));
    const qint64 notesType = defaults.integerForKey(QStringLiteral("PLMOPMLNotesImportType"));
    const bool smartLinks = defaults.boolForKey(QStringLiteral("PLMEnableSmartLinks"));
    const JXOPMLItemList childNodes = node->itemChildren();

    // A node with children becomes a folder, except with notes type 1, where it is a text document
    // that still takes children.
    const bool folder = !childNodes.isEmpty() && notesType != 1;
    // A title has to fit on one line, so "Part" and "One" on two lines become "Part One". When the
    // node's text goes to the main text the title is blank, and the null string is turned into an
    // empty one before it is passed on.
    const QString title
        = textsAsMainText ? QString() : QString(node->text()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const PLMBinderDocumentPointer item = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(
        title.isNull() ? QStringLiteral("") : title,
        folder ? PLMBinderDocument::FolderType : PLMBinderDocument::TextType);
    const QString note = node->note().value_or(QString());
    // The link search changes the mutable text in place. The strings for the search index are
    // taken from the node itself, not from this result.
    const auto rich = [&](const QString& string, const platform::Attributes& attributes) {
        platform::MutableAttributedString text(string, attributes);
        if (smartLinks)
            JXMutableAttributedStringAttributeUtilities::detectLinks(text);
        return text;
    };

    QString indexedText;
    QString indexedSynopsis;
    QString indexedNotes;
    if (textsAsMainText) {
        // A failed write returns before the children are visited, so the whole subtree is dropped
        // with this node.
        if (!writeRTFText(item, rich(node->text(), PLMImportProjectPort::of(m_project).defaultTextAttributes()), false))
            return nullptr;
        // An empty note is skipped here, while the two branches below that write the note do so
        // even when it is empty.
        if (!note.isEmpty())
            writeRTFText(item, rich(note, PLMImportProjectPort::of(m_project).defaultNotesAttributes()), true);
        indexedText = node->text();
        indexedNotes = note;
    } else if (notesType == 1) {
        if (!writeRTFText(item, rich(note, PLMImportProjectPort::of(m_project).defaultTextAttributes()), false))
            return nullptr;
        indexedText = note;
    } else if (notesType == 0) {
        indexedSynopsis = note;
    } else {
        if (!writeRTFText(item, rich(note, PLMImportProjectPort::of(m_project).defaultNotesAttributes()), true))
            return nullptr;
        indexedNotes = note;
    }
    item->setTextMode(0);
    PLMImportProjectPort::of(m_project).itemFiles().setSearchIndexStrings(
        item, indexedText, indexedSynopsis, indexedNotes, QString());
    // The synopsis is handed over only through the index strings above, so this save has to come
    // after they are set.
    if (!indexedSynopsis.isEmpty())
        PLMProjectSavingPort::of(m_project).saveSynopsisAsTextFileIfNecessaryForBinderDocument(item);

    // Children keep the order of the outline. One that could not be built is skipped, and its
    // siblings are still added.
    for (const JXOPMLItemPointer& childNode : childNodes) {
        if (const PLMBinderDocumentPointer child = binderDocumentFromOPMLNode(childNode))
            item->addChild(child);
    }
    return item;
}

// --- Index cards ---------------------------------------------------------------------------------------------

std::optional<PLMBinderDocumentList> PLMImportPanelsController::binderDocumentsFromIndexCardFile(const QString& path)
{
    const std::optional<QVariant> root = platform::readPropertyListFile(path);
    // Only a dictionary at the top level is accepted. One without a cardList still counts as
    // readable and gives an empty list.
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QFileInfo info(path);
    const bool brackets = platform::UserDefaults::standard().boolForKey(
        QStringLiteral("PLMPlainTextSyncConvertsBracketsToInlineNotes"));
    PLMBinderDocumentList items;
    for (const QVariant& entry : root->toMap().value(QStringLiteral("cardList")).toList()) {
        // An entry that is not a dictionary turns into an empty map, so it still yields a
        // document, with an empty title and no text.
        const QVariantMap card = entry.toMap();
        const PLMBinderDocumentPointer item = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(
            card.value(QStringLiteral("title")).toString(), PLMBinderDocument::TextType);
        takeFileDates(item, info);
        const QString notes = card.value(QStringLiteral("notes")).toString();
        QString indexedText;
        if (!notes.isEmpty()) {
            const platform::AttributedString text
                = JXInlineNoteBrackets::attributedStringWithString_attributes_convertBracketsToInlineNotes(
                    notes, PLMImportProjectPort::of(m_project).defaultTextAttributes(), brackets);
            // The text is indexed only once it has been stored, so that a search does not find
            // words the document lacks. A failed write leaves the card in the import with its
            // title and synopsis, unlike an outline node, which is dropped.
            if (writeRTFText(item, text, false))
                indexedText = notes;
        }
        item->setTextMode(0);
        const QString synopsis = card.value(QStringLiteral("synopsis")).toString();
        PLMImportProjectPort::of(m_project).itemFiles().setSearchIndexStrings(
            item, indexedText, synopsis, QString(), QString());
        if (!synopsis.isEmpty())
            PLMProjectSavingPort::of(m_project).saveSynopsisAsTextFileIfNecessaryForBinderDocument(item);
        items.append(item);
    }
    return items;
}

// --- Typed screenplays ---------------------------------------------------------------------------------------

QWidget* PLMImportPanelsController::plainTextScreenplayAccessoryView()
{
    // Built on the first call and kept for later ones. The controller owns the view, so callers
    // must not delete the pointer they get; the layout and the checkbox are its children and go
    // with it.
    if (!m_plainTextScreenplayAccessoryView) {
        m_plainTextScreenplayAccessoryView = std::make_unique<QWidget>();
        m_plainTextScreenplayAccessoryView->setObjectName(QStringLiteral("plainTextScreenplayAccessoryView"));
        auto* layout = new QVBoxLayout(m_plainTextScreenplayAccessoryView.get());
        m_splitPlainTextScreenplayButton
            = new QCheckBox(platform::localized("Split into scenes"), m_plainTextScreenplayAccessoryView.get());
        m_splitPlainTextScreenplayButton->setObjectName(QStringLiteral("splitPlainTextScreenplayButton"));
        // The flag is the value that counts and the box follows it. Setting the box before
        // connecting starts it from the flag without a call back.
        m_splitPlainTextScreenplayButton->setChecked(m_splitPlainTextScreenplay);
        // With the button as context object, the connection ends when the button is destroyed.
        QObject::connect(m_splitPlainTextScreenplayButton, &QCheckBox::toggled, m_splitPlainTextScreenplayButton,
            [this](bool on) { m_splitPlainTextScreenplay = on; });
        layout->addWidget(m_splitPlainTextScreenplayButton);
    }
    return m_plainTextScreenplayAccessoryView.get();
}

bool PLMImportPanelsController::splitsPlainTextScreenplay() const
{
    return m_splitPlainTextScreenplay;
}

void PLMImportPanelsController::setSplitsPlainTextScreenplay(bool split)
{
    // The flag is set first, so this also works before the view exists, which later starts from
    // it. If the box changes below, its handler writes the same value back and nothing more
    // follows.
    m_splitPlainTextScreenplay = split;
    if (m_splitPlainTextScreenplayButton)
        m_splitPlainTextScreenplayButton->setChecked(split);
}

PLMBinderDocumentList PLMImportPanelsController::importPlainTextScreenplayFile_intoParent_atIndex(
    const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    // An unreadable file leaves the string empty and does not stop the import: the fallback
    // further down then adds an empty script named after the file.
    const std::optional<QByteArray> data = platform::readFileContents(path);
    QString string;
    if (data) {
        // UTF-8 comes first because it can reject bytes that do not fit, whereas Mac Roman has a
        // character for each byte value and would accept anything.
        string = platform::TextDecoding::stringFromUTF8Data(*data).value_or(
            platform::TextDecoding::stringFromMacRomanData(*data));
    }
    const QFileInfo info(path);
    const QString fileTitle = baseName(path);
    const JXAttributedStringPlainTextScreenplay::ScriptElementAttributes attributes
        = PLMProjectFormatsPort::of(m_project).plainTextScreenplayAttributes();
    PLMBinderDocumentList items;
    // Adds a script to the list only if its text was written. A failure is silent, so the code
    // below looks at the size of the list to learn of it.
    const auto addScript = [&](const QString& title, const platform::AttributedString& text) {
        const PLMBinderDocumentPointer item
            = PLMImportProjectPort::of(m_project).preparedNewScriptDocumentWithTitle(title);
        if (!PLMImportProjectPort::of(m_project).itemFiles().writeMainText_ofBinderDocument(text, item))
            return;
        PLMImportProjectPort::of(m_project).itemFiles().setSearchIndexStrings(
            item, JXAttributedStringAdditions::attributedStringWithoutAttachments(text).string(), {}, {}, {});
        takeFileDates(item, info);
        items.append(item);
    };
    if (!string.isEmpty() && m_splitPlainTextScreenplay) {
        const QString base = QStringLiteral("%1 - %2").arg(fileTitle, platform::localized("Scene"));
        quint64 counter = 1;
        for (const platform::MutableAttributedString& scene : JXAttributedStringPlainTextScreenplay::
                 scriptComponentTextsFromPlainTextScreenplayString_scriptElementAttributes_separatedByElement(
                     string, attributes, JXPlainTextScreenplaySceneHeading)) {
            QString title = JXStringAdditions::firstLineTruncatedToLength(scene.string(), 50);
            // A scene with a blank first line gets a numbered name. The counter also moves on for
            // scenes with a title, so if two scenes of Pilot.txt are stored and the third has a
            // blank first line, it becomes "Pilot - Scene 3" in English.
            if (title.trimmed().isEmpty())
                title = QStringLiteral("%1 %2").arg(base).arg(counter);
            const qsizetype before = items.size();
            addScript(title, scene);
            // A scene that could not be written uses up no number.
            if (items.size() > before)
                ++counter;
        }
    } else if (!string.isEmpty()) {
        const platform::MutableAttributedString text
            = JXAttributedStringPlainTextScreenplay::initWithPlainTextScreenplayString_scriptElementAttributes(
                string, attributes);
        if (text.length() > 0)
            addScript(fileTitle, text);
    }
    // What the screenplay reading cannot handle still comes in, as it stands.
    if (items.isEmpty())
        addScript(
            fileTitle, platform::AttributedString(string, PLMImportProjectPort::of(m_project).defaultTextAttributes()));
    PLMImportProjectPort::of(m_project).insertBinderDocuments_inParent_atIndex(items, parent, index);
    // Clearing comes after the insertion so that any undo steps recorded by it go too; the history
    // from before the import is lost with them.
    PLMImportProjectPort::of(m_project).removeAllUndoActions();
    return items;
}
