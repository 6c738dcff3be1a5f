/*
 * Keeps a window of short notes stored as files in one folder, with a list of names on the left
 * and the chosen note's text on the right. Changes in the list go through listSelectionChanged to
 * reloadText, which first writes the old note back and then loads the new one. The cached
 * m_folderContents links row numbers to filenames, while m_currentPath names the file behind the
 * text view and is empty while the placeholder shows. Typing and selection changes are saved after
 * a short delay, and closing the window or quitting saves at once. Code that changes the folder
 * calls updateFolderContents, then reloadList, then selects rows again, because rebuilding the
 * list empties its selection.
 */
#include "framework/text/JXTextViewCommandIds.h"
#include "app/tools/PLMScratchPadController.h"

#include "app/commands/PLMViewCommandIds.h"
#include "app/preferences/PLMPreferences.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/commands/PLMScratchPadCommandIds.h"
#include "app/tools/PLMScratchPadNotes.h"
#include "app/tools/PLMScratchPadTextView.h"
#include "app/tools/PLMToolWindowFrame.h"
#include "framework/controls/JXHUDSplitView.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXFileManagerTrash.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSplitterHandle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The notes' layout hyphenates while the preference is on.
void scratchPadFollowsHyphenationPreference(platform::LayoutManager& layoutManager)
{
    platform::LayoutHyphenation::setFactor(layoutManager,
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMUseHyphenation")) ? 0.9f : 0.0f);
}

// The first three strings name delayed calls. Scheduling and cancelling must use the same name, so
// that a newer request replaces the waiting one and leaves the others alone.
const QString SaveText = QStringLiteral("saveCurrentText");
const QString SaveListSelection = QStringLiteral("saveCurrentSelection");
const QString SaveTextSelection = QStringLiteral("saveTextSelection");
// The stored value is a list of row numbers, not of filenames.
const QString ListSelectionKey = QStringLiteral("PLMScratchPadSelectedRows");
// Where earlier versions kept the selected rows: read once when the key above is absent, then removed.
const QString OldListSelectionKey = QStringLiteral("PLMScratchPadTableSelection");
// Holds a map from a note's filename to its selected ranges, each range a pair of location and
// length.
const QString TextSelectionsKey = QStringLiteral("PLMScratchPadTextSelections");
const QString NotesFolderKey = QStringLiteral("PLMScratchPadNotesFolderPath");
const QString OverrideTextColorKey = QStringLiteral("PLMDarkModeShouldOverrideScratchpadTextColor");
const QString OverrideColorKey = QStringLiteral("PLMDarkModeScratchpadTextColor");
constexpr double SaveDelay = 0.5;

// The message is passed through localization here, but the information text is shown as given, so
// callers localize it and fill in its arguments first.
void alert(const QString& message, const QString& information)
{
    JXRunAlertPanel(
        platform::localized(message), information, platform::localized("OK"), QString(), QString(), QString());
}

// The list's drags carry what the controller writes for the dragged rows (files, RTF, text), copies only.
class NoteListWidget final : public QListWidget {
public:
    // The controller owns the window this list sits in, so the reference stays valid for as long
    // as the list exists.
    NoteListWidget(PLMScratchPadController& controller, QWidget* parent)
        : QListWidget(parent)
        , m_controller(controller)
    {
    }

    // state() is protected in the Qt base class. This opens it to the controller, which must not
    // rebuild the list while a name is being typed.
    bool isEditingName() const { return state() == EditingState; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // While a name editor is open, or when a modifier is held, the key goes to QListWidget.
        // Without the first test, deleting a character in a name could offer to delete the note.
        if (state() != EditingState && event->modifiers() == Qt::NoModifier) {
            switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                m_controller.insertNewlineInList();
                return;
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
                m_controller.deleteSelectedScratchPadNotes(true);
                return;
            default:
                break;
            }
        }
        QListWidget::keyPressEvent(event);
    }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        // The items arrive in no promised order, so their rows are sorted to make the files and
        // the joined text follow the list from top to bottom.
        QList<int> rows;
        for (QListWidgetItem* item : items)
            rows.append(row(item));
        std::sort(rows.begin(), rows.end());
        // Qt takes ownership of the returned object. A null result, given for an empty or invalid
        // set of rows, means that no drag starts.
        return m_controller.mimeDataForRows(rows).release();
    }
    QStringList mimeTypes() const override
    {
        return {QStringLiteral("text/uri-list"), QStringLiteral("text/rtf"), QStringLiteral("text/plain")};
    }

private:
    PLMScratchPadController& m_controller;
};

} // namespace

// Builds the whole window but leaves it hidden until showWindow. Code reached from here must not
// call shared(): the shared pointer is set only after this constructor returns, so such a call
// would start building a second controller.
PLMScratchPadController::PLMScratchPadController()
    : m_textStorage(std::make_shared<platform::TextStorage>())
    , m_layoutManager(std::make_shared<JXLayoutManager>())
    , m_textScaleHelper(std::make_unique<PLMTextScaleHelper>())
{
    buildWindow();
    registerCommands();
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(this, this, [this] { updateTextColorOverride(); });
    // The shared controller is never deleted, so quitting is the last chance to write what still
    // waits for a delayed save.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        saveCurrentText();
        saveTextSelection();
        saveListSelection();
    });
}

// The observers and the delayed calls hold a plain pointer to this object and must be gone before
// its members are. A save that is still waiting is cancelled here, not carried out.
PLMScratchPadController::~PLMScratchPadController()
{
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, this);
    stopObservingPreferences();
    platform::cancelPreviousPerformRequests(this);
    platform::ResponderChain::detach(this);
    if (m_textView)
        m_textView->setDelegate(nullptr);
}

namespace {
PLMScratchPadController* sharedController = nullptr; // lives until the program ends
} // namespace

// Creates the controller, and with it the window, on the first call. Later calls return the same
// object.
PLMScratchPadController& PLMScratchPadController::shared()
{
    if (!sharedController)
        sharedController = new PLMScratchPadController();
    return *sharedController;
}

// Returns null until shared() has been called, so a caller can ask about the scratchpad without
// building it.
PLMScratchPadController* PLMScratchPadController::sharedIfMade()
{
    return sharedController;
}

// Creates the widgets, joins text storage, layout manager and container, connects the signals and
// fills the list for the first time. The text view must exist before updateTextColorOverride and
// reloadText run, since both use it without a check.
void PLMScratchPadController::buildWindow()
{
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
    m_window->setObjectName(QStringLiteral("ScratchPad"));
    m_window->setWindowTitle(platform::localized("Scratchpad"));
    m_window->resize(720, 460);
    // Centres the window on the main screen as a starting place, used when no earlier frame is
    // known.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), m_window->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
    // Where the user left it last time (the frame keeper belongs to the window).
    new PLMToolWindowFrame(m_window.get(), QStringLiteral("ScratchPadFrame"));

    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new JXHUDSplitView(m_window.get());
    splitter->setVertical(true);
    splitter->setIgnoresHUDStyle(true);
    splitter->setObjectName(QStringLiteral("PLMScratchPadSplitFrame"));

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(6, 6, 0, 6);
    m_list = new NoteListWidget(*this, left);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click or the platform's edit key opens the name editor. The finished edit arrives
    // through itemChanged.
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setDefaultDropAction(Qt::CopyAction);
    leftLayout->addWidget(m_list);
    auto* buttons = new QHBoxLayout();
    m_addButton = new QPushButton(QStringLiteral("+"), left);
    m_addButton->setToolTip(platform::localized("New Note"));
    m_deleteButton = new QPushButton(QStringLiteral("\u2212"), left);
    m_deleteButton->setToolTip(platform::localized("Delete Selected Notes"));
    m_sendToButton = new QToolButton(left);
    m_sendToButton->setText(platform::localized("Send to Project"));
    m_sendToButton->setPopupMode(QToolButton::InstantPopup);
    auto* sendMenu = new QMenu(m_sendToButton);
    m_sendToButton->setMenu(sendMenu);
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_deleteButton);
    buttons->addStretch();
    buttons->addWidget(m_sendToButton);
    leftLayout->addLayout(buttons);

    auto* scroll = new platform::ScrollView(splitter);
    // The 520 is only a starting width, because the container follows the view's width. The height
    // is unlimited, so long notes scroll.
    auto container = std::make_shared<platform::TextContainer>(QSizeF(520, platform::TextContainer::Unlimited));
    container->setWidthTracksTextView(true);
    m_layoutManager->addTextContainer(container);
    m_textStorage->addLayoutManager(m_layoutManager);
    scratchPadFollowsHyphenationPreference(*m_layoutManager);
    auto* textView = new PLMScratchPadTextView(container);
    // Images of an RTFD note go out as the files in its package.
    textView->setBaseRTFDPathProvider([this] {
        // Evaluated whenever the view asks, so the answer follows m_currentPath from note to note.
        // For other kinds of note, and for the placeholder, it is an empty string.
        return PLMScratchPadNotes::extensionOfFilename(QFileInfo(m_currentPath).fileName()).toLower() == u"rtfd"
            ? m_currentPath
            : QString();
    });
    m_textView = textView;
    m_textView->setVerticallyResizable(true);
    m_textView->setAllowsUndo(true);
    m_textView->setTextContainerInset(QSizeF(10, 10));
    m_textView->setDelegate(this);
    m_textView->setImportsGraphics(true);
    scroll->setDocumentView(m_textView);
    scroll->setFocusProxy(m_textView);
    m_textScaleHelper->setTextView(m_textView);
    m_textScaleHelper->setTextContainerInset(QSizeF(10, 10));
    m_textScaleHelper->setAutosaveName(QStringLiteral("ScratchpadTextScaleFactor"));
    splitter->addWidget(left);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(1, 1);
    // 200 and 520 add up to the window's starting width of 720. The stretch factor above gives
    // extra width to the text side.
    splitter->setSizes({200, 520});
    // A one-point line that answers clicks two points beyond it on either side.
    splitter->setDividerColor(m_window->palette().color(QPalette::Mid));
    // The 5 points are 2 + 1 + 2: the handle's side margins of 2 points leave the one-point line
    // in the middle.
    splitter->setDividerThickness(5);
    if (QSplitterHandle* handle = splitter->handle(1))
        handle->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(splitter);
    // The list's width as the user left it.
    splitter->setPositionAutosaveName(QStringLiteral("PLMScratchPadSplitFrame"));

    // The filter lets eventFilter see the window being closed by the user and being activated
    // again.
    m_window->installEventFilter(this);
    // The window's commands (zoom, next view, delete) come through the responder chain.
    platform::ResponderChain::attach(m_window.get(), this);
    updateTextColorOverride();
    connect(m_addButton, &QPushButton::clicked, this, [this] { addNewScratchPadNoteAndEditFilename(true); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteSelectedScratchPadNotes(true); });
    // The menu is filled each time it opens, so it shows the projects that are open at that
    // moment.
    connect(sendMenu, &QMenu::aboutToShow, this, [this, sendMenu] { fillSendToMenu(*sendMenu); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, &PLMScratchPadController::listSelectionChanged);
    connect(m_list, &QListWidget::itemChanged, this, &PLMScratchPadController::itemChanged);

    // The order matters: the filenames are read first, the list is built from them, and only then
    // can saved row numbers be checked against the list's count.
    updateFolderContents();
    reloadList();
    // A saved selection wins, then the first note. With an empty folder no row can be selected,
    // and reloadText is called directly to show the placeholder.
    if (!loadSavedListSelection()) {
        if (m_list->count() > 0)
            selectRows({0});
        else
            reloadText();
    }
    // Needed for the empty folder, where no selection change may have run to set the delete
    // button's state.
    updateButtons();
}

QString PLMScratchPadController::folderPath() const
{
    return PLMScratchPadNotes::notesFolderPath();
}

// Refreshes only the cached names. Until reloadList follows, the rows on screen may not match the
// cache that pathOfRow reads.
void PLMScratchPadController::updateFolderContents()
{
    m_folderContents = PLMScratchPadNotes::noteFilenamesInFolder(folderPath());
}

// Turns a row into a full path. It returns an empty string for -1, for a row past the end or when
// no folder is set, and callers take that to mean there is no note.
QString PLMScratchPadController::pathOfRow(int row) const
{
    if (row < 0 || row >= m_folderContents.size() || folderPath().isEmpty())
        return QString();
    return QDir(folderPath()).filePath(m_folderContents.at(row));
}

// Rebuilds the items from m_folderContents and leaves nothing selected, so callers restore a
// selection or reload the text afterwards. The signals are blocked because clearing and filling
// the list would otherwise look like the user's own selections and renames.
void PLMScratchPadController::reloadList()
{
    m_reloadingList = true;
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const QString& name : std::as_const(m_folderContents)) {
        auto* item = new QListWidgetItem(PLMScratchPadNotes::titleOfFilename(name), m_list);
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
        // The item shows only the title, so the complete filename with its extension is kept
        // beside it.
        item->setData(Qt::UserRole, name);
    }
    m_reloadingList = false;
}

// Returns the rows in ascending order, whatever order they were selected in. Callers rely on this
// when they join notes or take the last row.
QList<int> PLMScratchPadController::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Replaces the selection and reports it once. With the signals blocked, selecting rows 1, 2 and 3
// leads to one reload of the text instead of several. Rows that don't exist are skipped, and an
// empty list clears the selection.
void PLMScratchPadController::selectRows(const QList<int>& rows)
{
    {
        const QSignalBlocker blocker(m_list);
        m_list->clearSelection();
        for (int row : rows)
            if (QListWidgetItem* item = m_list->item(row)) {
                item->setSelected(true);
                // Makes this item current while keeping the ones already selected. The last row
                // given therefore ends up current, and reloadText shows that one.
                m_list->setCurrentItem(item, QItemSelectionModel::Select);
            }
    }
    if (!rows.isEmpty())
        if (QListWidgetItem* item = m_list->item(rows.last()))
            m_list->scrollToItem(item);
    // The blocked signals would have made this call, so it is made by hand.
    listSelectionChanged();
}

// Lists the paths from top to bottom. The files themselves are not checked, so a path may name a
// note that has since gone.
QStringList PLMScratchPadController::selectedNotePaths() const
{
    QStringList paths;
    for (int row : selectedRows())
        if (const QString path = pathOfRow(row); !path.isEmpty())
            paths.append(path);
    return paths;
}

void PLMScratchPadController::listSelectionChanged()
{
    if (m_reloadingList)
        return;
    // A new selection earns a fresh rescan if its file is missing. reloadScratchPadFolder doesn't
    // come through here, which is why the flag survives the rescan that reloadText starts.
    m_rescannedForMissingNote = false;
    // Cancelling and scheduling again makes a quick run through the list end in one write of the
    // preference.
    platform::cancelPreviousPerformRequests(this, SaveListSelection);
    platform::performAfterDelay(this, SaveListSelection, {}, SaveDelay, [this] { saveListSelection(); });
    reloadText();
    updateButtons();
}

void PLMScratchPadController::updateButtons()
{
    m_deleteButton->setEnabled(!selectedRows().isEmpty());
}

void PLMScratchPadController::saveListSelection() const
{
    QVariantList rows;
    for (int row : selectedRows())
        rows.append(row);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(ListSelectionKey, rows);
    defaults.removeObject(OldListSelectionKey);
}

// Restores the saved rows and returns true if at least one still exists. With rows 0 and 7 saved
// and five notes in the list, only row 0 is selected. On false the caller chooses what to show.
bool PLMScratchPadController::loadSavedListSelection()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QVariant stored = defaults.objectForKey(ListSelectionKey);
    if (!stored.isValid()) {
        // A value found under the old key is moved to the new one, so this branch runs at most
        // once for it.
        stored = defaults.objectForKey(OldListSelectionKey);
        if (stored.isValid()) {
            defaults.setObject(ListSelectionKey, stored);
            defaults.removeObject(OldListSelectionKey);
        }
    }
    if (!stored.isValid())
        return false;
    QList<int> rows;
    for (const QVariant& row : stored.toList())
        if (row.toInt() >= 0 && row.toInt() < m_list->count())
            rows.append(row.toInt());
    selectRows(rows);
    return !rows.isEmpty();
}

// Puts a grey, centred message into the text view and locks it. m_currentPath must already be
// empty, or the message could be saved over a note.
void PLMScratchPadController::showPlaceholder()
{
    platform::ParagraphStyle paragraph;
    paragraph.setAlignment(platform::TextAlignment::Center);
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, platform::FontManager::userFont(18));
    attributes.insert(platform::ForegroundColorAttributeName, QColor(Qt::gray));
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph));
    m_textView->setAttributedString(platform::AttributedString(platform::localized("No Selection"), attributes));
    m_textView->setEditable(false);
}

// Brings the text view in line with the list's selection. It writes the old note, picks one of the
// selected rows, loads its file and restores its text selection. With no selection or an
// unreadable file it shows the placeholder.
void PLMScratchPadController::reloadText()
{
    // This must come first, since saving reads the text from the view that is about to be
    // refilled.
    saveCurrentText();
    const QList<int> rows = selectedRows();
    // The current row is shown if it is among the selected ones, else the last selected row. With
    // rows 1, 3 and 5 selected, a current row of 3 shows note 3, while a current row of 7 shows
    // note 5.
    const int row = rows.isEmpty()
        ? -1
        : (m_list->currentRow() >= 0 && rows.contains(m_list->currentRow()) ? m_list->currentRow() : rows.last());
    const QString path = pathOfRow(row);
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        // A note gone from disk (or a dangling link): rescan once, then show the placeholder.
        if (!m_rescannedForMissingNote) {
            // Set before the rescan, because reloadScratchPadFolder calls this method again. If
            // the file is still missing then, the second pass goes on to the placeholder instead
            // of rescanning without end.
            m_rescannedForMissingNote = true;
            reloadScratchPadFolder();
            return;
        }
    }
    const std::optional<platform::AttributedString> text
        = QFileInfo::exists(path) ? PLMScratchPadNotes::textOfNoteAtPath(path) : std::nullopt;
    // The same note with the same characters is left alone, so returning to the window or renaming
    // the note keeps the undo history, the selection and the scroll position.
    if (text && path == m_currentPath && text->string() == m_textView->string())
        return;

    // Runs while m_currentPath and the view still belong to the old note, because the ranges are
    // stored under that note's filename.
    saveTextSelection();
    platform::cancelPreviousPerformRequests(this, SaveTextSelection);
    // With the path empty, the delegate methods ignore changes reported while the text is
    // replaced. Otherwise loading a note could mark it as edited. The path is set again only once
    // the new text is in place.
    m_currentPath.clear();
    m_needsSaving = false;
    m_textView->setSelectedRange(platform::Range(0, 0));
    // The recorded actions refer to the old note's text and would be applied to the wrong note if
    // kept.
    m_textView->undoManager()->removeAllActions();
    if (text) {
        m_textView->setAttributedString(*text);
        m_textView->setEditable(true);
        m_currentPath = path;
    } else {
        showPlaceholder();
    }
    const QString extension = PLMScratchPadNotes::extensionOfFilename(QFileInfo(path).fileName());
    // Plain text notes, and the placeholder, accept neither formatting nor images.
    const bool plain = !text || PLMScratchPadNotes::isPlainTextExtension(extension);
    m_textView->setRichText(!plain);
    m_textView->setImportsGraphics(!plain);
    if (text && text->length() == 0) {
        // An empty note has no characters to carry a font, so the typing attributes must supply
        // it. There is no selection to restore either.
        setTypingAttributesForEmptyNote();
        return;
    }
    if (text)
        restoreTextSelection(*text);
}

// Does nothing unless an empty note is open, so text that already has its own formatting is
// untouched. Plain text notes get the fixed-pitch font, others the attributes from the
// preferences. It also runs when the notes font or the writing direction changes.
void PLMScratchPadController::setTypingAttributesForEmptyNote()
{
    if (m_currentPath.isEmpty() || m_textView->string().length() > 0)
        return;
    const QString extension = PLMScratchPadNotes::extensionOfFilename(QFileInfo(m_currentPath).fileName());
    if (PLMScratchPadNotes::isPlainTextExtension(extension)) {
        platform::Attributes typing;
        typing.insert(platform::FontAttributeName, platform::FontManager::userFixedPitchFont());
        m_textView->setTypingAttributes(typing);
    } else {
        m_textView->setTypingAttributes(PLMPreferences::defaultNotesAttributes());
    }
}

// Looks up the ranges by filename and skips malformed or negative pairs. A stored pair of 12 and 5
// ends at 17: it is restored in a note of 17 characters, but in one of 16 the cursor goes to the
// end. A note with no entry also opens with the cursor at its end.
void PLMScratchPadController::restoreTextSelection(const platform::AttributedString& text)
{
    const QVariantMap all = platform::UserDefaults::standard().objectForKey(TextSelectionsKey).toMap();
    QList<platform::Range> ranges;
    for (const QVariant& entry : all.value(QFileInfo(m_currentPath).fileName()).toList()) {
        const QVariantList pair = entry.toList();
        if (pair.size() == 2 && pair.at(0).toLongLong() >= 0 && pair.at(1).toLongLong() >= 0)
            ranges.append(platform::Range(pair.at(0).toLongLong(), pair.at(1).toLongLong()));
    }
    // A selection kept from a longer text than the note holds now is dropped.
    if (!ranges.isEmpty() && ranges.last().location + ranges.last().length <= text.length())
        m_textView->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
    else
        m_textView->setSelectedRange(platform::Range(text.length(), 0));
    m_textView->scrollRangeToVisible(m_textView->selectedRange());
}

// Stores the ranges of the open note in the shared map, leaving the entries of other notes as they
// were. A waiting delayed call is cancelled first, since this one does its work.
void PLMScratchPadController::saveTextSelection()
{
    platform::cancelPreviousPerformRequests(this, SaveTextSelection);
    if (m_currentPath.isEmpty())
        return;
    QVariantList ranges;
    for (const platform::Range& range : m_textView->selectedRanges())
        ranges.append(QVariant(QVariantList {QVariant(qint64(range.location)), QVariant(qint64(range.length))}));
    QVariantMap all = platform::UserDefaults::standard().objectForKey(TextSelectionsKey).toMap();
    all.insert(QFileInfo(m_currentPath).fileName(), ranges);
    platform::UserDefaults::standard().setObject(TextSelectionsKey, all);
}

// Drops the entries of notes that are no longer in the folder. It compares with m_folderContents,
// so updateFolderContents must have run before it. The preference is written only if an entry was
// removed.
void PLMScratchPadController::updateSavedTextSelections()
{
    QVariantMap all = platform::UserDefaults::standard().objectForKey(TextSelectionsKey).toMap();
    const qsizetype before = all.size();
    for (auto it = all.begin(); it != all.end();)
        it = m_folderContents.contains(it.key()) ? std::next(it) : all.erase(it);
    if (all.size() != before)
        platform::UserDefaults::standard().setObject(TextSelectionsKey, all);
}

// Each change restarts the delay, so dragging out a selection is stored once it comes to rest. The
// placeholder has no path and is ignored.
void PLMScratchPadController::textViewDidChangeSelection(platform::TextView&, const QList<platform::Range>&)
{
    if (m_currentPath.isEmpty())
        return;
    platform::cancelPreviousPerformRequests(this, SaveTextSelection);
    platform::performAfterDelay(this, SaveTextSelection, {}, SaveDelay, [this] { saveTextSelection(); });
}

void PLMScratchPadController::updateTextColorOverride()
{
    // The colour stays invalid unless dark mode and the preference are both on. The insertion
    // point then falls back to the palette's text colour.
    QColor colour;
    if (JXApplicationAdditions::usesDarkMode() && platform::UserDefaults::standard().boolForKey(OverrideTextColorKey))
        colour = platform::UserDefaults::standard().colorForKey(OverrideColorKey);
    m_layoutManager->setOverrideTextColor(colour);
    m_textView->setInsertionPointColor(colour.isValid() ? colour : m_textView->palette().color(QPalette::Text));
    m_textView->update();
}

// Registering and removing the observer both use this list, so a key added here is covered by
// both. It also needs a branch in preferenceDidChange to have an effect.
QStringList PLMScratchPadController::preferencesToObserve()
{
    return {QStringLiteral("PLMNotesFont"), QStringLiteral("PLMDefaultWritingDirection"),
        QStringLiteral("PLMUseHyphenation"), NotesFolderKey, OverrideTextColorKey, OverrideColorKey};
}

// The observer reports a key path, which is reduced to the bare key before comparing. After a
// change of folder, the reload first writes the open note to its old place.
void PLMScratchPadController::preferenceDidChange(const QString& keyPath)
{
    const QString key = platform::UserDefaultsController::keyForKeyPath(keyPath);
    if (key == QLatin1String("PLMNotesFont") || key == QLatin1String("PLMDefaultWritingDirection"))
        setTypingAttributesForEmptyNote();
    else if (key == NotesFolderKey)
        reloadScratchPadFolder();
    else if (key == OverrideTextColorKey || key == OverrideColorKey)
        updateTextColorOverride();
    else if (key == QLatin1String("PLMUseHyphenation"))
        scratchPadFollowsHyphenationPreference(*m_layoutManager);
}

// The flag keeps the registration single, because showWindow may be called while the window is
// already open.
void PLMScratchPadController::startObservingPreferences()
{
    if (m_observingPreferences)
        return;
    m_observingPreferences = true;
    PLMPreferences::registerObserver_forPreferenceKeys(
        this, preferencesToObserve(), [this](const QString& keyPath) { preferenceDidChange(keyPath); });
}

void PLMScratchPadController::stopObservingPreferences()
{
    if (!m_observingPreferences)
        return;
    m_observingPreferences = false;
    PLMPreferences::removeObserver_forPreferenceKeys(this, preferencesToObserve());
}

// Reads the folder again and keeps the selection by row number. With rows 1 and 4 selected and
// three notes left, only row 1 stays selected.
void PLMScratchPadController::reloadScratchPadFolder()
{
    const QList<int> rows = selectedRows();
    updateFolderContents();
    reloadList();
    {
        const QSignalBlocker blocker(m_list);
        for (int row : rows)
            if (QListWidgetItem* item = m_list->item(row))
                item->setSelected(true);
    }
    // Called directly instead of through listSelectionChanged, which would reset the rescan flag
    // and let a missing file start another rescan.
    reloadText();
    updateButtons();
}

// Writes the open note if it has changes. It returns true when there was nothing to write and
// false, after an alert, when writing failed. The waiting delayed save is cancelled first, so
// callers can use this at any time to save at once.
bool PLMScratchPadController::saveCurrentText()
{
    platform::cancelPreviousPerformRequests(this, SaveText);
    if (m_currentPath.isEmpty() || !m_needsSaving)
        return true;
    // The note goes back to the file it was read from, whatever the folder preference says now.
    QDir().mkpath(QFileInfo(m_currentPath).path());
    if (!PLMScratchPadNotes::saveText_toFile(platform::AttributedString(*m_textView->textStorage()), m_currentPath)) {
        alert("Scratchpad save error.",
            platform::localized("A problem occurred when trying to save the file \"%1\". The file could not be saved.")
                .arg(m_currentPath));
        return false;
    }
    // Cleared only after a successful write, so a failed one leaves the note marked as changed
    // here.
    m_needsSaving = false;
    return true;
}

// Marks the note as changed and restarts the delay, so a burst of typing ends in one write.
// Changes without an open note are ignored, which keeps the placeholder from ever being saved.
void PLMScratchPadController::textDidChange(platform::TextView&)
{
    if (m_currentPath.isEmpty())
        return;
    m_needsSaving = true;
    platform::cancelPreviousPerformRequests(this, SaveText);
    platform::performAfterDelay(this, SaveText, {}, SaveDelay, [this] { saveCurrentText(); });
}

// Creates an empty file, finds its row in the refreshed list and selects it. The name editor opens
// only if asked for and if the window is visible.
void PLMScratchPadController::addNewScratchPadNoteAndEditFilename(bool edit)
{
    saveCurrentText();
    const QString folder = folderPath();
    if (folder.isEmpty()) {
        platform::beep();
        return;
    }
    // Receives the path that was attempted. It names the file in the error message and also serves
    // to find the new note's row.
    QString tried;
    const QString path
        = PLMScratchPadNotes::createEmptyNoteInFolder(folder, PLMScratchPadNotes::newNoteExtension(), &tried);
    if (path.isEmpty())
        alert("Error creating file.",
            platform::localized("There was an error when trying to create the file \"%1\".").arg(tried));
    updateFolderContents();
    reloadList();
    const int row = int(m_folderContents.indexOf(QFileInfo(tried).fileName()));
    if (row >= 0) {
        selectRows({row});
        if (edit && m_window->isVisible())
            m_list->editItem(m_list->item(row));
    } else {
        // The list was rebuilt without a selection, so the text side must be brought in line with
        // it even though no note was added.
        reloadText();
    }
}

// Receives finished name edits. Changes made by the program itself are held back by the blocked
// signals or by m_reloadingList.
void PLMScratchPadController::itemChanged(QListWidgetItem* item)
{
    if (m_reloadingList || !item)
        return;
    const int row = m_list->row(item);
    // The row and the title are copied because the item itself may be deleted by a rebuild of the
    // list before the delayed call runs.
    const QString title = item->text();
    // Run after the editor closed: the rename reloads the list.
    platform::performAfterDelay(
        this, QStringLiteral("changeFilename"), row, 0, [this, row, title] { changeFilename(row, title); });
}

// Renames the file behind a row and keeps its extension: typing "Ideas" over the note "Draft.rtf"
// gives "Ideas.rtf". It returns true if the name is unchanged or the rename worked, and false if
// the title was refused, the name was taken or the file system declined.
bool PLMScratchPadController::changeFilename(int row, const QString& title)
{
    const QString oldPath = pathOfRow(row);
    if (oldPath.isEmpty())
        return false;
    const QString extension = PLMScratchPadNotes::extensionOfFilename(m_folderContents.at(row));
    const QString newName = extension.isEmpty() ? title : title + QStringLiteral(".") + extension;
    const QString newPath = QDir(folderPath()).filePath(newName);
    if (newPath == oldPath)
        return true;
    // Unsaved edits go to the old file before it moves. A later save to the old path would bring
    // the old file back.
    saveCurrentText();
    const bool accepted = PLMScratchPadNotes::isAcceptableNoteTitle(title);
    if (!accepted || QFileInfo::exists(newPath) || !QFile::rename(oldPath, newPath)) {
        alert("Could not rename file.",
            platform::localized("The name \"%1\" is already taken or was disallowed by the file system. Please "
                                "choose a different name.")
                .arg(newPath));
        // Putting the old title back also counts as an item change. The flag stops it from
        // scheduling another rename.
        m_reloadingList = true;
        if (QListWidgetItem* item = m_list->item(row))
            item->setText(PLMScratchPadNotes::titleOfFilename(m_folderContents.at(row)));
        m_reloadingList = false;
        return false;
    }
    // Decided before m_currentPath changes, as the text view must follow the file only if it shows
    // this note.
    const bool wasCurrent = oldPath == m_currentPath;
    updateFolderContents();
    reloadList();
    const int newRow = int(m_folderContents.indexOf(newName));
    if (newRow >= 0) {
        // Set before selecting, so reloadText finds the path and text it already shows and leaves
        // the view, with its undo history, untouched.
        if (wasCurrent)
            m_currentPath = newPath;
        selectRows({newRow});
    }
    return true;
}

// With nothing selected it only beeps. The paths are collected before the question is asked, so
// the answer applies to those notes even if the selection changes in the meantime.
void PLMScratchPadController::deleteSelectedScratchPadNotes(bool confirm)
{
    const QStringList paths = selectedNotePaths();
    if (paths.isEmpty()) {
        platform::beep();
        return;
    }
    if (!confirm) {
        moveSelectedNotesToTrash(paths);
        return;
    }
    platform::Alert alert;
    alert.messageText = platform::localized("Delete selected notes?");
    alert.informativeText = platform::localized(
        "Deleting the selected Scratchpad notes will remove them from disk and cannot be undone. Continue?");
    alert.addButtonWithTitle(platform::localized("OK"));
    alert.addButtonWithTitle(platform::localized("Cancel"));
    // The answer may come after the controller is gone. The guarded pointer is then null and
    // nothing happens.
    QPointer<PLMScratchPadController> guard(this);
    alert.beginSheetModalForWindow(
        m_window->isVisible() ? m_window.get() : nullptr, [guard, paths](const platform::Alert::Response& response) {
            if (guard && response.code == platform::AlertFirstButtonReturn)
                guard->moveSelectedNotesToTrash(paths);
        });
}

// Moves the given files to the Trash, then rebuilds the list and selects its first note, or shows
// the placeholder when none is left.
void PLMScratchPadController::moveSelectedNotesToTrash(const QStringList& paths)
{
    // Taking the focus away ends an open name editor before the rows are rebuilt.
    if (isEditingNoteName())
        m_list->setFocus();
    if (folderPath().isEmpty()) {
        platform::beep();
        return;
    }
    // The open note must be forgotten first. Otherwise the save at the start of reloadText could
    // write the file again after it was moved.
    if (paths.contains(m_currentPath)) {
        m_currentPath.clear();
        m_needsSaving = false;
    }
    bool failed = false;
    // A failure doesn't stop the loop. The remaining files are still moved, and one alert
    // afterwards covers however many failed.
    for (const QString& path : paths) {
        if (!JXFileManagerExtensions::moveItemToTrash(path)) {
            qWarning("error: could not move %s to the Trash", qUtf8Printable(path));
            failed = true;
        }
    }
    if (failed)
        alert("There was a problem moving the selected documents to the Trash folder.",
            platform::localized("Plumener couldn't move the selected files to the Trash folder - the most likely cause "
                                "is a permissions problem. You can move the files to the Trash manually by dragging "
                                "them out of the \"%1\" folder using the file manager.")
                .arg(folderPath()));
    updateFolderContents();
    reloadList();
    const int row = std::min(paths.isEmpty() ? 0 : int(m_list->count()) - 1, selectedRows().value(0, 0));
    if (m_list->count() > 0)
        selectRows({std::max(0, row)});
    else
        reloadText();
    // Comes after updateFolderContents, so the notes just removed are missing from the cache and
    // lose their stored selections.
    updateSavedTextSelections();
}

// Joins the notes in the order of the given rows, with the separator from the preferences helper
// between them. No rows gives no value, a missing folder gives an empty text, and a note that
// can't be read is left out.
std::optional<platform::AttributedString> PLMScratchPadController::combinedNotesFromRows(const QList<int>& rows) const
{
    if (rows.isEmpty())
        return std::nullopt;
    if (folderPath().isEmpty())
        return platform::AttributedString();
    QList<platform::AttributedString> texts;
    for (int row : rows) {
        const QString path = pathOfRow(row);
        // The note on screen may hold edits not yet written.
        if (!path.isEmpty() && path == m_currentPath)
            texts.append(platform::AttributedString(*m_textView->textStorage()));
        else if (auto text = PLMScratchPadNotes::textOfNoteAtPath(path))
            texts.append(*text);
    }
    return PLMScratchPadNotes::joinedTexts(texts, PLMScratchPadNotes::notesSeparator());
}

std::optional<platform::AttributedString> PLMScratchPadController::combinedNotesFromSelection() const
{
    return combinedNotesFromRows(selectedRows());
}

// Builds the drag data: file links for the rows, plus their joined text as RTF and plain text when
// there is any. One row out of range makes the whole result null.
std::unique_ptr<QMimeData> PLMScratchPadController::mimeDataForRows(const QList<int>& rows)
{
    for (int row : rows)
        if (row < 0 || row >= m_folderContents.size())
            return nullptr;
    if (rows.isEmpty() || folderPath().isEmpty())
        return nullptr;
    // The links point at the files on disk, so they must hold the latest edits before another
    // program opens them.
    saveCurrentText();
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (int row : rows)
        urls.append(QUrl::fromLocalFile(pathOfRow(row)));
    data->setUrls(urls);
    if (const auto text = combinedNotesFromRows(rows); text && text->length() > 0) {
        if (const auto rtf = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes(
                *text, platform::Range(0, text->length()), {}))
            data->setData(QStringLiteral("text/rtf"), *rtf);
        data->setText(text->string());
    }
    return data;
}

// Opens the window and returns true, or returns false if no folder is set, the user declines to
// create it or it can't be created. Nothing is shown or observed until the folder exists.
bool PLMScratchPadController::showWindow()
{
    const QString folder = folderPath();
    if (folder.isEmpty()) {
        platform::beep();
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        const qint64 answer = JXRunAlertPanel(
            platform::localized("Plumener needs to create a directory in which to save Scratchpad notes."),
            platform::localized(
                "Scratchpad notes are saved as rich text files in a folder of your choosing on your system, and are "
                "not associated with any particular project. You can send the text of Scratchpad notes to a "
                "document in an open project, or import Scratchpad notes as documents, using the \"Send to "
                "Project...\" button.\n\nBy default, Plumener will save Scratchpad notes into %1. If you would "
                "prefer to save the notes to a different location, please change this setting in the General pane "
                "of Plumener's Preferences before continuing.")
                .arg(folder),
            platform::localized("OK"), platform::localized("Cancel"), QString(), QString());
        // Any other answer leaves the disk unchanged and the window closed.
        if (answer != 1000)
            return false;
        if (!QDir().mkpath(folder)) {
            alert("Could not create the Scratchpad folder.",
                platform::localized("The folder \"%1\" could not be created.").arg(folder));
            return false;
        }
    }
    startObservingPreferences();
    // The folder may have changed while the window was hidden, so the list is read again before it
    // appears.
    reloadScratchPadFolder();
    if (selectedRows().isEmpty() && m_list->count() > 0)
        selectRows({0});
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_textView->setFocus();
    // An empty folder gets a first note to type in. Its name editor stays closed, because the
    // focus has just gone to the text.
    if (m_folderContents.isEmpty())
        addNewScratchPadNoteAndEditFilename(false);
    return true;
}

// Does the same saving as the Close branch of eventFilter. It is needed here because hiding a
// widget sends no close event.
void PLMScratchPadController::closeWindow()
{
    stopObservingPreferences();
    // saveListSelection doesn't cancel its own waiting call, unlike the two saves that follow, so
    // it is done here.
    platform::cancelPreviousPerformRequests(this, SaveListSelection);
    saveListSelection();
    saveTextSelection();
    saveCurrentText();
    m_window->hide();
}

// Return either adds a note or renames one, depending on the preference. For a rename, the row is
// chosen as in reloadText: the current one if selected, else the last selected.
void PLMScratchPadController::insertNewlineInList()
{
    if (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMCreateNewItemsOnReturn"))) {
        addNewScratchPadNoteAndEditFilename(true);
        return;
    }
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        platform::beep();
        return;
    }
    const int row
        = m_list->currentRow() >= 0 && rows.contains(m_list->currentRow()) ? m_list->currentRow() : rows.last();
    m_list->editItem(m_list->item(row));
}

// Switches the focus between list and text. From the buttons, or from another window of the
// program, it goes to the text, and with no focus at all it only beeps.
void PLMScratchPadController::navigateToNextView()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != m_window.get()) {
        if (!focus) {
            platform::beep();
            return;
        }
        m_textView->setFocus(Qt::TabFocusReason);
        return;
    }
    // An open name editor is a child widget of the list, so it counts as the list here.
    if (focus == m_list || m_list->isAncestorOf(focus))
        m_textView->setFocus(Qt::TabFocusReason);
    else if (focus == m_textView || m_textView->isAncestorOf(focus))
        m_list->setFocus(Qt::TabFocusReason);
    else
        m_textView->setFocus(Qt::TabFocusReason);
}

// A missing list or one of another type counts as not editing.
bool PLMScratchPadController::isEditingNoteName() const
{
    const auto* list = dynamic_cast<const NoteListWidget*>(m_list.data());
    return list && list->isEditingName();
}

// Watches the window without holding back its events: the base class's result is returned, so
// closing and activating go on as usual.
bool PLMScratchPadController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        if (event->type() == QEvent::Close) {
            stopObservingPreferences();
            platform::cancelPreviousPerformRequests(this, SaveListSelection);
            saveListSelection();
            saveTextSelection();
            // A rescan rebuilds the list and would destroy an open name editor, so the branch
            // below is skipped while a name is being typed.
            saveCurrentText();
        } else if (event->type() == QEvent::WindowActivate && !isEditingNoteName()) {
            // Notes changed, added or removed on disk while the window was in the background.
            reloadScratchPadFolder();
        }
    }
    return QObject::eventFilter(watched, event);
}

void PLMScratchPadController::toggleWindow()
{
    if (m_window->isVisible())
        closeWindow();
    else
        showWindow();
}

QString PLMScratchPadController::importSubmenuTitle() const
{
    return selectedRows().size() > 1 ? platform::localized("Import as Subdocuments of")
                                     : platform::localized("Import as Subdocument of");
}

// Adds one submenu for each open project. Its contents are built only when that submenu is about
// to open, so projects that aren't pointed at cost nothing.
void PLMScratchPadController::fillSendToMenu(QMenu& menu)
{
    menu.clear();
    for (const OpenProject& project : openProjects()) {
        QMenu* projectMenu = menu.addMenu(project.icon, project.name);
        projectMenu->setObjectName(project.path);
        // Copied for the lambda, which runs long after the loop's project entry is gone.
        const QString path = project.path;
        connect(projectMenu, &QMenu::aboutToShow, projectMenu, [this, projectMenu, path] {
            projectMenu->clear();
            auto append = binderMenuOfProject(path, plmcommand::appendTextFromSelection, this, true);
            auto import = binderMenuOfProject(path, plmcommand::createNewBinderDocumentsFromSelection, this, false);
            if (append) {
                append->setTitle(platform::localized("Append Text To"));
                // Setting a parent without flags would reset them and turn the popup menu into an
                // ordinary child widget, so the existing flags are passed along. From here
                // projectMenu owns the submenu, which is why the unique pointer is released below.
                append->setParent(projectMenu, append->windowFlags());
                projectMenu->addMenu(append.release());
            }
            if (import) {
                import->setTitle(importSubmenuTitle());
                import->setParent(projectMenu, import->windowFlags());
                projectMenu->addMenu(import.release());
            }
        });
    }
}

// Beeps if the sender isn't a menu item, if nothing is selected or if the text could not be
// appended. The sender's represented object names the target.
void PLMScratchPadController::appendTextFromSelection(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    saveCurrentText();
    const auto joined = combinedNotesFromSelection();
    if (!item || !joined
        || !appendText_separator_toItemOf(*joined, PLMScratchPadNotes::notesSeparator(), item->representedObject()))
        platform::beep();
}

// Imports the selected notes as separate titled entries, where appendTextFromSelection joins them
// into one text. Notes that can't be read are left out.
void PLMScratchPadController::createNewBinderDocumentsFromSelection(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || selectedRows().isEmpty()) {
        platform::beep();
        return;
    }
    if (folderPath().isEmpty()) {
        alert("There was a problem reading files from the Scratchpad folder",
            platform::localized("The Scratchpad folder was not found or you do not have permission to access it."));
        return;
    }
    // The notes are read back from disk below, so the open one must be written first or its latest
    // edits would be missing.
    saveCurrentText();
    QList<Note> notes;
    for (const QString& path : selectedNotePaths())
        if (auto text = PLMScratchPadNotes::textOfNoteAtPath(path))
            notes.append({PLMScratchPadNotes::titleOfFilename(QFileInfo(path).fileName()), *text});
    if (!importNotes_intoItemOf(notes, item->representedObject()))
        platform::beep();
}

// Adds the commands the window answers. The second function of an entry decides whether its menu
// item is enabled, and it runs whenever a menu asks, so it sees the current focus and selection.
void PLMScratchPadController::registerCommands()
{
    namespace id = plmcommand;
    platform::CommandRegistry& registry = commands();
    // The zoom commands are the note editor's, while it has the focus.
    registry.add(
        jxcommand::zoomIn, [this](QObject* sender) { m_textScaleHelper->zoomIn(sender); },
        [this](platform::MenuItemState&) { return m_textView->hasFocus() && m_textScaleHelper->canZoomIn(); });
    registry.add(
        jxcommand::zoomOut, [this](QObject* sender) { m_textScaleHelper->zoomOut(sender); },
        [this](platform::MenuItemState&) { return m_textView->hasFocus() && m_textScaleHelper->canZoomOut(); });
    registry.add(
        id::scaleTextView, [this](QObject* sender) { m_textScaleHelper->scaleTextView(sender); },
        [this](platform::MenuItemState& item) {
            // The tag holds a percentage: a scale factor of 1.25 gives 125 and ticks the item
            // tagged 125.
            item.state = item.tag == qint64(m_textScaleHelper->scaleFactor() * 100) ? platform::ControlState::On
                                                                                    : platform::ControlState::Off;
            return m_textView->hasFocus() && item.tag >= -1;
        });
    registry.add(id::navigateToNextView, [this] { navigateToNextView(); });
    registry.add(
        id::deleteSelectedScratchPadNotes, [this] { deleteSelectedScratchPadNotes(true); },
        [this](platform::MenuItemState&) { return !selectedRows().isEmpty(); });
    registry.add(
        id::appendTextFromSelection, [this](QObject* sender) { appendTextFromSelection(sender); },
        [this](platform::MenuItemState& item) {
            // Besides a selection, this needs a target that holds text or has children.
            return !selectedRows().isEmpty()
                && (representedItemIsText(item.representedObject)
                    || representedItemHasChildren(item.representedObject));
        });
    registry.add(
        id::createNewBinderDocumentsFromSelection,
        [this](QObject* sender) { createNewBinderDocumentsFromSelection(sender); },
        [this](platform::MenuItemState&) { return !selectedRows().isEmpty(); });
}
