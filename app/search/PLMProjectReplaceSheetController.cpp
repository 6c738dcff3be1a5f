/*
 * Runs a find and replace over the titles, texts, notes, synopses, custom metadata and snapshots
 * of a project's items from a window-modal sheet. The dialog is built on first use; each time the
 * sheet is prepared it is filled from the find pasteboard and the user defaults, and a completed
 * run writes both back. The run takes its list of items once and hands each chosen part of each
 * item to PLMProjectReplace, and the part's method then stores or announces its change through the
 * project's ports. The event loop turns during a run, so m_running marks the controller as busy
 * until the end.
 */
#include "app/search/PLMProjectReplaceSheetController.h"

#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

using platform::localized;

namespace {

// A null item gives false, so callers need no check of their own.
bool isTextItem(const PLMBinderDocumentPointer& item)
{
    return item && item->type() == PLMBinderDocument::TextType;
}

// The item's text-type custom fields that hold a value, by field identifier.
QList<std::pair<QString, QString>> textCustomMetaData(
    const PLMProjectPort& project, const PLMBinderDocumentPointer& item)
{
    // Identifiers and values are copied into this list, so the caller can write fields back to the
    // item while walking it.
    QList<std::pair<QString, QString>> values;
    if (!item)
        return values;
    for (const QVariant& field : PLMBinderMetadataPort::of(project).customMetaDataList()) {
        const QVariantMap map = field.toMap();
        // A field without a type entry also reads as 0 here and is therefore kept.
        if (map.value(PLMCustomMetaDataTypeKey).toInt() != 0)
            continue;
        const QString identifier = map.value(PLMCustomMetaDataIdentifierKey).toString();
        const auto found = item->customMetaData().constFind(identifier);
        if (found != item->customMetaData().cend() && !found->toString().isEmpty())
            values.append({identifier, found->toString()});
    }
    return values;
}

} // namespace

PLMProjectReplaceSheetController::PLMProjectReplaceSheetController(PLMProjectPort& project)
    : m_project(project)
{
}

// The dialog goes together with the controller because its connections capture this. Deleting a
// null pointer does nothing, which covers a controller whose window was never built.
PLMProjectReplaceSheetController::~PLMProjectReplaceSheetController()
{
    delete m_window.data();
}

// Registers a factory that hands out the sheet by its base type, so the code that asks for one
// does not depend on this class.
void PLMProjectReplaceSheetController::install()
{
    PLMProjectReplaceSheet::setMaker([](PLMProjectPort& project) -> std::unique_ptr<PLMProjectReplaceSheet> {
        return std::make_unique<PLMProjectReplaceSheetController>(project);
    });
}

// Builds the dialog whenever m_window is null. Methods that touch the controls call this first,
// since the control pointers are set in loadWindow().
QDialog* PLMProjectReplaceSheetController::window()
{
    if (!m_window)
        loadWindow();
    return m_window;
}

void PLMProjectReplaceSheetController::loadWindow()
{
    // As a child of the project window the dialog is deleted with it, and window modality blocks
    // that window rather than the whole application.
    auto* sheet = new QDialog(PLMImportProjectPort::of(m_project).projectWindow());
    sheet->setObjectName(QStringLiteral("projectReplaceSheet"));
    sheet->setWindowTitle(localized("Project Replace"));
    sheet->setWindowModality(Qt::WindowModal);
    m_window = sheet;

    m_findTextField = new QLineEdit(sheet);
    m_findTextField->setObjectName(QStringLiteral("findTextField"));
    m_replaceWithTextField = new QLineEdit(sheet);
    m_replaceWithTextField->setObjectName(QStringLiteral("replaceWithTextField"));
    auto* swap = new QPushButton(localized("Swap"), sheet);
    m_searchTypePopUp = new QComboBox(sheet);
    // Each entry carries its Kind as item data, and the rest of the code reads that data, not the
    // index. The entries can thus be reordered without changing the meaning of a saved search
    // type.
    m_searchTypePopUp->addItem(localized("Contains"), PLMProjectReplaceOptions::Contains);
    m_searchTypePopUp->addItem(localized("Starts Word"), PLMProjectReplaceOptions::StartsWord);
    m_searchTypePopUp->addItem(localized("Whole Word"), PLMProjectReplaceOptions::WholeWord);
    m_searchTypePopUp->addItem(localized("Ends Word"), PLMProjectReplaceOptions::EndsWord);
    m_searchTypePopUp->addItem(localized("Regular Expression"), PLMProjectReplaceOptions::RegularExpression);
    m_ignoreCaseButton = new QCheckBox(localized("Ignore case"), sheet);
    m_ignoreCaseButton->setChecked(true);
    m_ignoreDiacriticsButton = new QCheckBox(localized("Ignore diacritics"), sheet);
    m_affectSelectedDocsOnlyButton = new QCheckBox(localized("Selected documents only"), sheet);
    m_searchTitlesButton = new QCheckBox(localized("Titles"), sheet);
    m_searchTextsButton = new QCheckBox(localized("Text"), sheet);
    m_searchTextsButton->setChecked(true);
    m_searchNotesButton = new QCheckBox(localized("Notes"), sheet);
    m_searchSynopsesButton = new QCheckBox(localized("Synopses"), sheet);
    m_searchCustomMetaDataButton = new QCheckBox(localized("Custom Metadata"), sheet);
    m_affectSnapshotsButton = new QCheckBox(localized("Snapshots"), sheet);
    m_progressIndicator = new QProgressBar(sheet);
    m_progressIndicator->setRange(0, 100);
    m_replaceResultsTextField = new QLabel(sheet);
    m_replaceResultsTextField->setObjectName(QStringLiteral("replaceResultsTextField"));
    m_replaceButton = new QPushButton(localized("Replace"), sheet);
    m_replaceButton->setObjectName(QStringLiteral("replaceButton"));
    auto* done = new QPushButton(localized("Done"), sheet);
    // Return in the fields runs the replace, not the dialog's default button.
    m_replaceButton->setAutoDefault(false);
    done->setAutoDefault(false);

    auto* fields = new QFormLayout();
    auto* findRow = new QHBoxLayout();
    findRow->addWidget(m_findTextField);
    findRow->addWidget(swap);
    fields->addRow(localized("Replace:"), findRow);
    fields->addRow(localized("With:"), m_replaceWithTextField);
    auto* matching = new QHBoxLayout();
    matching->addWidget(m_searchTypePopUp);
    matching->addWidget(m_ignoreCaseButton);
    matching->addWidget(m_ignoreDiacriticsButton);
    fields->addRow(localized("Match:"), matching);
    auto* parts = new QGridLayout();
    parts->addWidget(m_searchTitlesButton, 0, 0);
    parts->addWidget(m_searchTextsButton, 0, 1);
    parts->addWidget(m_searchNotesButton, 0, 2);
    parts->addWidget(m_searchSynopsesButton, 1, 0);
    parts->addWidget(m_searchCustomMetaDataButton, 1, 1);
    parts->addWidget(m_affectSnapshotsButton, 1, 2);
    fields->addRow(localized("Affect:"), parts);
    fields->addRow(QString(), m_affectSelectedDocsOnlyButton);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(m_progressIndicator, 1);
    buttons->addWidget(m_replaceResultsTextField, 1);
    buttons->addWidget(done);
    buttons->addWidget(m_replaceButton);
    auto* layout = new QVBoxLayout(sheet);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The sheet is the context object of these connections, so they end when the dialog is
    // destroyed.
    QObject::connect(m_findTextField, &QLineEdit::returnPressed, sheet, [this] { replace(); });
    QObject::connect(m_replaceWithTextField, &QLineEdit::returnPressed, sheet, [this] { replace(); });
    QObject::connect(m_replaceButton, &QPushButton::clicked, sheet, [this] { replace(); });
    QObject::connect(done, &QPushButton::clicked, sheet, [this] { cancelAndClose(); });
    QObject::connect(swap, &QPushButton::clicked, sheet, [this] { swapStrings(); });
    QObject::connect(m_searchTypePopUp, &QComboBox::currentIndexChanged, sheet, [this] { updateSearchType(); });
    QObject::connect(m_findTextField, &QLineEdit::textChanged, sheet, [this] { updateReplaceButton(); });
    // These six boxes choose the parts to search, and at least one must be checked for a run. The
    // boxes for case, diacritics and selection are left out because they do not decide whether the
    // button is enabled.
    for (QCheckBox* box : {m_searchTitlesButton.data(), m_searchTextsButton.data(), m_searchNotesButton.data(),
             m_searchSynopsesButton.data(), m_searchCustomMetaDataButton.data(), m_affectSnapshotsButton.data()})
        QObject::connect(box, &QCheckBox::toggled, sheet, [this] { updateReplaceButton(); });
    clearProgress();
    // Text starts out checked but the find field is empty, so the button starts out disabled.
    updateReplaceButton();
}

void PLMProjectReplaceSheetController::orderFrontReplaceSheet()
{
    window();
    // The fields and settings are loaded before the dialog is shown, so it appears in its final
    // state.
    prepareForSheet();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_findTextField->setFocus();
}

void PLMProjectReplaceSheetController::prepareForSheet()
{
    window();
    m_findTextField->setFocus();
    clearProgress();
    loadFindStringFromPasteboard();
    loadButtonStates();
    // Called directly because the combo box sends no signal when the restored search type is the
    // one already selected; the diacritics box would then keep an outdated state.
    updateSearchType();
    updateReplaceButton();
}

void PLMProjectReplaceSheetController::clearProgress()
{
    m_progressIndicator->setValue(0);
    m_progressIndicator->hide();
    m_replaceResultsTextField->clear();
    m_replaceResultsTextField->hide();
}

// The one table of check boxes and their defaults keys, walked both for loading and for saving. A
// box added here is remembered without further code; the search type is an integer and is handled
// apart. The window must exist before this is called.
QList<std::pair<QCheckBox*, QString>> PLMProjectReplaceSheetController::rememberedCheckBoxes() const
{
    return {{m_ignoreCaseButton, PLMProjectReplaceIgnoreCase},
        {m_ignoreDiacriticsButton, PLMProjectReplaceIgnoreDiacritics},
        {m_affectSelectedDocsOnlyButton, PLMProjectReplaceSelectionOnly},
        {m_searchTitlesButton, PLMProjectReplaceAffectsTitles}, {m_searchTextsButton, PLMProjectReplaceAffectsText},
        {m_searchNotesButton, PLMProjectReplaceAffectsNotes},
        {m_searchSynopsesButton, PLMProjectReplaceAffectsSynopses},
        {m_searchCustomMetaDataButton, PLMProjectReplaceAffectsCustomMetaData},
        {m_affectSnapshotsButton, PLMProjectReplaceAffectsSnapshots}};
}

void PLMProjectReplaceSheetController::loadButtonStates()
{
    window();
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // A setting that was never stored keeps the state given in loadWindow(). This matters for
    // Ignore case and Text, which start out checked.
    if (defaults.objectForKey(PLMProjectReplaceSearchType).isValid()) {
        const int index = m_searchTypePopUp->findData(int(defaults.integerForKey(PLMProjectReplaceSearchType)));
        // findData gives -1 when no entry carries the stored number, and the current selection
        // then stays.
        if (index >= 0)
            m_searchTypePopUp->setCurrentIndex(index);
    }
    for (const auto& [box, key] : rememberedCheckBoxes()) {
        if (defaults.objectForKey(key).isValid())
            box->setChecked(defaults.boolForKey(key));
    }
}

void PLMProjectReplaceSheetController::saveButtonStates() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setInteger(PLMProjectReplaceSearchType, m_searchTypePopUp->currentData().toInt());
    for (const auto& [box, key] : rememberedCheckBoxes())
        defaults.setBool(key, box->isChecked());
}

// An empty pasteboard leaves the field as it is, so the text of an earlier run remains. Text that
// is taken over gets selected, so typing replaces it.
void PLMProjectReplaceSheetController::loadFindStringFromPasteboard()
{
    const QString string = platform::FindPasteboard::generalPasteboard().string();
    if (string.isEmpty())
        return;
    m_findTextField->setText(string);
    m_findTextField->selectAll();
}

void PLMProjectReplaceSheetController::loadFindStringToPasteboard() const
{
    platform::FindPasteboard::generalPasteboard().setString(m_findTextField->text());
}

bool PLMProjectReplaceSheetController::canPerformProjectReplace() const
{
    // The find field is null until the window is built. Returning here also keeps the loop below
    // from reading check boxes that do not exist yet.
    if (!m_findTextField || m_findTextField->text().isEmpty())
        return false;
    for (const QCheckBox* box : {m_searchTitlesButton.data(), m_searchTextsButton.data(), m_searchNotesButton.data(),
             m_searchSynopsesButton.data(), m_searchCustomMetaDataButton.data(), m_affectSnapshotsButton.data()}) {
        if (box->isChecked())
            return true;
    }
    return false;
}

// Must be called again after each change of m_running, since the button stays disabled for the
// length of a run whatever the fields hold.
void PLMProjectReplaceSheetController::updateReplaceButton()
{
    if (m_replaceButton)
        m_replaceButton->setEnabled(canPerformProjectReplace() && !m_running);
}

void PLMProjectReplaceSheetController::cancelAndClose()
{
    if (m_window)
        m_window->close();
}

// Setting the find field sends textChanged, which refreshes the Replace button: swapping in an
// empty replacement disables it. The new find text also goes to the find pasteboard at once,
// without waiting for a run.
void PLMProjectReplaceSheetController::swapStrings()
{
    const QString find = m_findTextField->text();
    m_findTextField->setText(m_replaceWithTextField->text());
    m_replaceWithTextField->setText(find);
    loadFindStringToPasteboard();
}

// The diacritics box is only disabled, not unchecked, so its choice returns when another search
// type is picked.
void PLMProjectReplaceSheetController::updateSearchType()
{
    m_ignoreDiacriticsButton->setEnabled(
        m_searchTypePopUp->currentData().toInt() != PLMProjectReplaceOptions::RegularExpression);
}

// Reads the controls afresh on each call. The methods for the single parts call it for every text
// they handle, which gives the same values through a run because user input is held back
// meanwhile. The diacritics flag is passed on for regular expressions too, where it has no effect.
PLMProjectReplaceOptions PLMProjectReplaceSheetController::options() const
{
    PLMProjectReplaceOptions options;
    options.findString = m_findTextField->text();
    options.replacement = m_replaceWithTextField->text();
    options.kind = m_searchTypePopUp->currentData().toInt();
    options.ignoreCase = m_ignoreCaseButton->isChecked();
    options.ignoreDiacritics = m_ignoreDiacriticsButton->isChecked();
    return options;
}

// The project is the object of the notification, and the item travels in the user info under
// PLMBinderDocumentKey.
void PLMProjectReplaceSheetController::post(const QString& name, const PLMBinderDocumentPointer& item) const
{
    platform::NotificationCenter::defaultCenter().post(
        name, PLMProjectNotificationObject(m_project), {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
}

void PLMProjectReplaceSheetController::replace()
{
    window();
    // Return in either text field arrives here even while the Replace button is disabled, so the
    // same conditions are checked again.
    if (m_running || !canPerformProjectReplace()) {
        platform::beep();
        return;
    }
    const qint64 answer = JXRunAlertPanel(localized("Project Replace cannot be undone."),
        localized("This action cannot be undone, except by swapping the \"Replace\" and \"With\" phrases and "
                  "performing another project replace. Continue?"),
        localized("OK"), localized("Cancel"), QString(), PLMSuppressProjectReplaceWarning);
    // Any other answer leaves before the texts, the pasteboard or the saved settings are touched.
    if (answer != 1000)
        return;

    // The list is fetched once and held for the whole run, so a selection that changes while
    // events are processed does not alter which items are visited.
    const PLMBinderDocumentList items = m_affectSelectedDocsOnlyButton->isChecked()
        ? PLMImportProjectPort::of(m_project).currentSelection()
        : PLMProjectItemsPort::of(m_project).allBinderDocuments();
    // Set before the first turn of the event loop, so that a call arriving from there is refused.
    m_running = true;
    updateReplaceButton();
    clearProgress();
    m_progressIndicator->show();
    m_progressIndicator->repaint();
    m_replaceResultsTextField->repaint();
    // Lets the sheet draw itself before the work starts. Mouse and key events stay queued until
    // later, but timers and other events are still delivered, so code elsewhere can run at this
    // point.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const bool titles = m_searchTitlesButton->isChecked();
    const bool texts = m_searchTextsButton->isChecked();
    const bool notes = m_searchNotesButton->isChecked();
    const bool synopses = m_searchSynopsesButton->isChecked();
    const bool customMetaData = m_searchCustomMetaDataButton->isChecked();
    const bool snapshots = m_affectSnapshotsButton->isChecked();
    qint64 changedItems = 0;
    double progress = 0;
    for (const PLMBinderDocumentPointer& item : items) {
        if (!item)
            continue;
        // Kept as a double so that small steps add up: with 300 items each adds a third of a
        // percent, which as an integer would stay 0. Null entries count in the size but add
        // nothing, so the bar is set to 100 after the loop.
        progress += 100.0 / double(items.size());
        m_progressIndicator->setValue(int(progress));
        m_progressIndicator->repaint();
        // One pass of the event loop per item keeps the sheet drawn.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Sent before any part of the item is read or changed. It goes out for every item when
        // Text is checked, including items that hold no text or turn out to have no match.
        if (texts)
            post(PLMProjectReplaceWillSearchTextNotification, item);
        // The results are joined with |=, which always evaluates its right side. With || a changed
        // title would keep the notes, synopsis and remaining parts from being searched.
        bool changed = false;
        if (titles)
            changed |= performReplaceInTitleOfDocument(item);
        bool textChanged = false;
        if (texts)
            textChanged = performReplaceInTextOfDocument(item);
        changed |= textChanged;
        if (notes)
            changed |= performReplaceInNotesOfDocument(item);
        if (synopses)
            changed |= performReplaceInSynopsisOfDocument(item);
        if (customMetaData)
            changed |= performReplaceInCustomMetaDataOfDocument(item);
        bool snapshotsChanged = false;
        if (snapshots)
            snapshotsChanged = performReplaceInSnapshotsOfDocument(item);
        changed |= snapshotsChanged;
        // Both notifications wait until all parts of the item are done, so a receiver finds the
        // item in its final state for this run.
        if (textChanged)
            post(PLMProjectReplaceDidChangeTextNotification, item);
        if (snapshotsChanged)
            post(PLMProjectReplaceDidChangeSnapshotsNotification, item);
        // An item counts once however many parts changed: a new title and new notes in the same
        // item add 1, not 2.
        if (changed)
            ++changedItems;
    }
    m_progressIndicator->setValue(100);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (changedItems > 0) {
        // The run cannot be undone: no earlier undo step may act on the changed texts.
        if (platform::UndoManager* undo = PLMProjectUndoPort::of(m_project).undoManager())
            undo->removeAllActions();
        PLMProjectChangesPort::of(m_project).setHasChanges(true);
        m_replaceResultsTextField->setText(
            localized("%ld documents changed").replace(QStringLiteral("%ld"), QString::number(changedItems)));
    } else {
        m_replaceResultsTextField->setText(localized("Not found"));
    }
    m_replaceResultsTextField->show();
    // Cleared before the button is updated, because updateReplaceButton() reads it and would
    // otherwise leave the button disabled.
    m_running = false;
    updateReplaceButton();
    // The find text and the settings are kept even when nothing was found.
    loadFindStringToPasteboard();
    saveButtonStates();
}

bool PLMProjectReplaceSheetController::performReplaceInTitleOfDocument(const PLMBinderDocumentPointer& item)
{
    if (!item)
        return false;
    // The replacement works on a local copy; the title itself is changed only through the edits
    // port, addressed by the item's identifier.
    QString title = item->title();
    if (!PLMProjectReplace::replaceInString(title, options()))
        return false;
    PLMItemEditsPort::of(m_project).setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), title);
    return true;
}

// Serves the comments of both the main text and the snapshots. It edits a copy and sets it back
// only after a replacement, so a comment without a match is not written to. No revision colour is
// applied.
bool PLMProjectReplaceSheetController::performReplaceInComment(JXComment& comment)
{
    platform::MutableAttributedString text(comment.text());
    if (!PLMProjectReplace::replaceInText(text, options()))
        return false;
    comment.setText(text);
    return true;
}

bool PLMProjectReplaceSheetController::performReplaceInTextOfDocument(const PLMBinderDocumentPointer& item)
{
    if (!isTextItem(item))
        return false;
    const std::shared_ptr<JXTextStorage> text
        = PLMItemTextStoragesPort::of(m_project).mainTextStorageForBinderDocument(item);
    if (!text)
        return false;
    // The storage is edited in place. Inserted text takes the project's current revision colour,
    // and an invalid colour leaves it uncoloured.
    bool changed = PLMProjectReplace::replaceInText(
        *text, options(), PLMProjectObjectsPort::of(m_project).projectCommands().currentRevisionColor());
    // Comments hold texts of their own that the replacement above does not search, so each is
    // handled separately.
    for (const JXCommentRef& comment : text->comments()) {
        if (comment)
            changed |= performReplaceInComment(*comment);
    }
    if (changed) {
        // No stale undo step may act on the changed text.
        if (platform::UndoManager* undo = PLMItemEditsPort::of(m_project).undoManagerForBinderDocument(item))
            undo->removeAllActions();
        if (platform::UndoManager* undo = PLMItemEditsPort::of(m_project).notesUndoManagerForBinderDocument(item))
            undo->removeAllActions();
        // A change in a comment alone is also reported as a change of the main text.
        PLMItemChangesPort::of(m_project).markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item, PLMMainTextChange, false);
    }
    return changed;
}

// Unlike the main text, notes are searched for every type of item that has a notes storage. The
// storage is tested for null before it is used, and inserted text takes the revision colour as in
// the main text.
bool PLMProjectReplaceSheetController::performReplaceInNotesOfDocument(const PLMBinderDocumentPointer& item)
{
    const std::shared_ptr<JXTextStorage> notes
        = PLMItemTextStoragesPort::of(m_project).notesTextStorageForBinderDocument(item);
    if (!notes
        || !PLMProjectReplace::replaceInText(
            *notes, options(), PLMProjectObjectsPort::of(m_project).projectCommands().currentRevisionColor()))
        return false;
    PLMItemChangesPort::of(m_project).markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        item, PLMNotesChange, false);
    return true;
}

// The synopsis is replaced in its own storage without a revision colour, and a missing storage
// counts as no change.
bool PLMProjectReplaceSheetController::performReplaceInSynopsisOfDocument(const PLMBinderDocumentPointer& item)
{
    const std::shared_ptr<platform::TextStorage> synopsis
        = PLMItemTextStoragesPort::of(m_project).synopsisTextStorageForBinderDocument(item);
    if (!synopsis || !PLMProjectReplace::replaceInText(*synopsis, options()))
        return false;
    PLMItemChangesPort::of(m_project).markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        item, PLMSynopsisChange, false);
    return true;
}

bool PLMProjectReplaceSheetController::performReplaceInCustomMetaDataOfDocument(const PLMBinderDocumentPointer& item)
{
    bool changed = false;
    // Each pair is taken by value, so the replacement edits a copy and the item changes only
    // through the port. Fields are written one at a time under their own identifier, and those
    // without a match are not written at all.
    for (auto [identifier, value] : textCustomMetaData(m_project, item)) {
        if (!PLMProjectReplace::replaceInString(value, options()))
            continue;
        PLMItemEditsPort::of(m_project).setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
            {value}, {item->uniqueID()}, identifier);
        changed = true;
    }
    return changed;
}

bool PLMProjectReplaceSheetController::performReplaceInSnapshotsOfDocument(const PLMBinderDocumentPointer& item)
{
    if (!isTextItem(item))
        return false;
    // The false argument asks for the texts to be loaded now rather than lazily, since a snapshot
    // without text is passed over below.
    PLMSnapshotList snapshots
        = PLMProjectSnapshotsPort::of(m_project).snapshotsForBinderDocument_loadTextLazily(item, false);
    // Collects the dates of the changed snapshots, by which the writer below is told which texts
    // to recreate.
    QList<QDateTime> changedDates;
    for (PLMSnapshot& snapshot : snapshots) {
        if (!snapshot.text)
            continue;
        // Snapshots are replaced without a revision colour, in their text as well as in their
        // comments.
        bool changed = PLMProjectReplace::replaceInText(*snapshot.text, options());
        for (const JXCommentRef& comment : snapshot.text->comments()) {
            if (comment)
                changed |= performReplaceInComment(*comment);
        }
        if (!changed)
            continue;
        // The search strings of the snapshot are set from the text and comments as they stand
        // after the replacement, so that searches match the new wording. The cast makes the call
        // take the text as a const attributed string.
        PLMProjectSearchStringsPort::of(m_project)
            .setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(item, snapshot.date,
                QString(), snapshot.text->string(),
                JXAttributedStringCommentedTextAdditions::allCommentsAsString(
                    static_cast<const platform::AttributedString&>(*snapshot.text)));
        changedDates.append(snapshot.date);
    }
    // With no changed snapshot nothing is written to disk.
    if (changedDates.isEmpty())
        return false;
    // The whole list is handed over, changed or not, together with the dates of the changed ones.
    // The result of the save is returned, and replace() uses it to count the item and to decide on
    // the snapshot notification.
    return PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath_recreateSnapshotTextsWithDates(snapshots,
        PLMMetadataProjectPort::of(m_project).pathOfSnapshotsArchiveForBinderDocument(*item),
        PLMProjectPathPort::of(m_project).projectPath(), changedDates);
}
