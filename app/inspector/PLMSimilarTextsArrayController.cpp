/*
 * Lists the project's texts that resemble one text document, and lets the user open, rename, copy,
 * drag or trash them. Setting the inspected item clears the list and starts a short delay if the
 * table is visible. A reload copies the texts on the main thread, scores them on a pool thread and
 * posts the results back as a notification, which fills the rows. Each run has its own number and
 * notification name, so a cancelled or replaced run stops scoring and finds no listener. Rows hold
 * only an identifier and a score; titles and paths are looked up in the project when needed.
 */
#include "app/inspector/PLMSimilarTextsArrayController.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/itemviews/PLMBookmarkRecords.h"
#include "framework/controls/JXNotificationPanel.h"
#include "framework/controls/JXPieProgressCellView.h"
#include "framework/controls/JXPieProgressView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QThreadPool>
#include <QUuid>

#include <algorithm>
#include <cmath>

using namespace JXStringSimilarity;

namespace {

// One slot shared by all controllers, empty until a scorer is set. It has no lock, so a run takes
// its copy before the work moves to another thread.
PLMSimilarTextsArrayController::Scorer& scorerSlot()
{
    static PLMSimilarTextsArrayController::Scorer scorer;
    return scorer;
}

// The scoring a run uses, copied on the main thread when it starts.
PLMSimilarTextsArrayController::Scorer currentScorer()
{
    // An empty function tests false, and the run then uses the library's own similarity scoring.
    if (const auto& scorer = scorerSlot())
        return scorer;
    return
        [](const QString& text, const QMap<QString, QString>& candidates, const std::function<void(bool& stop)>& stop) {
            return similarityResultsForStringsAndIdentifiers_block(text, candidates, stop);
        };
}

// Keys of the notification's user info. The main thread fills in the identifier, the selection and
// the notification flag when the run starts; the worker adds the results.
const QString UUIDKey = QStringLiteral("uuid");
const QString ResultsKey = QStringLiteral("results");
const QString SelectedKey = QStringLiteral("selected");
const QString ShowNotificationKey = QStringLiteral("showNotification");

} // namespace

// The delegate's methods do nothing by default, so a delegate overrides just the ones it needs.
PLMSimilarTextsArrayControllerDelegate::~PLMSimilarTextsArrayControllerDelegate() = default;
void PLMSimilarTextsArrayControllerDelegate::similarTextsControllerWillStartReload(PLMSimilarTextsArrayController&) { }
void PLMSimilarTextsArrayControllerDelegate::similarTextsControllerDidFinishReload(PLMSimilarTextsArrayController&) { }
void PLMSimilarTextsArrayControllerDelegate::similarTextsControllerDidCancelReload(PLMSimilarTextsArrayController&) { }

// Affects runs started later, as a run under way keeps the copy it took. Setting an empty scorer
// brings the default back.
void PLMSimilarTextsArrayController::setScorer(Scorer scorer)
{
    scorerSlot() = std::move(scorer);
}

// The shared pointer owns just a pointer to this controller, not the controller itself. Workers
// hold it weakly, so they can tell whether the controller still exists without keeping it alive.
PLMSimilarTextsArrayController::PLMSimilarTextsArrayController()
    : m_alive(std::make_shared<PLMSimilarTextsArrayController*>(this))
{
    // Starting a single-shot timer that is already running restarts it. Three item changes within
    // 200 ms of each other therefore end in one timeout, for the last of them.
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(200);
    QObject::connect(&m_reloadTimer, &QTimer::timeout, [this] { reloadAfterDelay(); });
    // Selection changes are gathered the same way: moving quickly through the rows runs the action
    // once, 100 ms after the last change. The action is looked up on firing, so it may be set or
    // removed in the meantime.
    m_selectionTimer.setSingleShot(true);
    m_selectionTimer.setInterval(100);
    QObject::connect(&m_selectionTimer, &QTimer::timeout, [this] {
        if (m_selectionAction)
            m_selectionAction();
    });
}

PLMSimilarTextsArrayController::~PLMSimilarTextsArrayController()
{
    // Makes a worker that is still scoring stop at its next check. The token is shared with the
    // worker, so it stays valid after this object is gone.
    m_runToken->store(0);
    // From here on a result already queued for the main thread fails to lock its weak pointer and
    // is dropped.
    m_alive.reset();
    // The table can outlive the controller and must not go on asking it for rows.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(static_cast<JXTableViewDelegate*>(nullptr));
    }
}

void PLMSimilarTextsArrayController::setMainDocument(PLMProjectBookmarksPort* document)
{
    // Without a project there is no item to inspect. The item is cleared while the old project is
    // still set, which also cancels a run, and the timers are stopped so that neither fires later
    // for the project that has gone.
    if (!document) {
        setBinderDocument(nullptr);
        m_reloadTimer.stop();
        m_selectionTimer.stop();
    }
    m_document = document;
}

PLMBinderDocumentPointer PLMSimilarTextsArrayController::binderDocument() const
{
    // The item is kept by identifier and looked up on each call, so the controller holds no
    // document object between calls.
    return m_document && !m_itemUUID.isEmpty() ? m_document->binderDocumentForUniqueID(m_itemUUID) : nullptr;
}

void PLMSimilarTextsArrayController::setTableView(JXTableView* view)
{
    m_table = view;
    if (!view)
        return;
    // Columns are added just to a table that has none; one that comes with its own columns keeps
    // them.
    if (view->tableColumns().empty()) {
        view->addTableColumn({TitleColumn, platform::localized("Title"), 160, 40, 100000, true});
        view->addTableColumn({MatchColumn, platform::localized("Match"), 24, 24, 24, false});
    }
    view->setDataSource(this);
    view->setDelegate(static_cast<JXTableViewDelegate*>(this));
    view->setDragEnabled(true);
    // The two masks differ in Move, which is granted with true and left out with false.
    view->setDraggingSourceOperationMask(platform::DragOperation::Copy | platform::DragOperation::Link
            | platform::DragOperation::Generic | platform::DragOperation::Move,
        true);
    view->setDraggingSourceOperationMask(
        platform::DragOperation::Copy | platform::DragOperation::Link | platform::DragOperation::Generic, false);
    // The callback is tested at the double click, so it can be set after the table.
    view->setDoubleAction([this](int) {
        if (m_selectAllMatches)
            m_selectAllMatches();
    });
    view->reloadData();
}

// Retires the current run in three ways: the worker sees a token that is not its number, the
// observer goes, and the empty name matches no later notification. It leaves the reloading flag
// and the rows alone, which are the caller's to settle.
void PLMSimilarTextsArrayController::cancelRun()
{
    m_runToken->store(0);
    m_runObserver.reset();
    m_runName.clear();
}

void PLMSimilarTextsArrayController::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    // Items are compared by identifier. Setting the same item again keeps its list and any run in
    // progress, and clearing an already empty item does nothing.
    const QString uuid = item ? item->uniqueID() : QString();
    if (uuid == m_itemUUID)
        return;
    m_itemUUID = uuid;
    // The delegate hears of the cancellation while the reloading flag is still set, so a reload
    // requested from inside this call is ignored.
    if (m_reloading && m_delegate)
        m_delegate->similarTextsControllerDidCancelReload(*this);
    m_reloading = false;
    m_didLoad = false;
    cancelRun();
    // Emptying the rows turns the "No Matches" label on, so it is hidden again right after:
    // nothing has been searched for the new item yet.
    setContent({});
    setShowsNoMatchesLabel(false);
    m_reloadTimer.stop();
    // Scoring a whole project is costly, so it is not scheduled for an item that is not a text or
    // while the table is out of sight.
    if (item && item->isTextType() && m_table && m_table->window() && m_table->isVisible())
        m_reloadTimer.start();
}

QMap<QString, QString> PLMSimilarTextsArrayController::frozenCandidates(
    const PLMProjectBookmarksPort& document, const PLMBinderDocumentPointer& item)
{
    QMap<QString, QString> candidates;
    for (const PLMBinderDocumentPointer& other : document.allTextBinderDocumentsExcludingTrashedItems()) {
        // The inspected item would match itself, and results are matched to documents by
        // identifier, so one without an identifier could not be listed.
        if (!other || other == item || other->uniqueID().isEmpty())
            continue;
        QString text = document.textStringForBinderDocument(other);
        if (!text.isEmpty()) {
            // A deep copy: the worker must never share a buffer the project may still change.
            text.detach();
            candidates.insert(other->uniqueID(), text);
        }
    }
    return candidates;
}

void PLMSimilarTextsArrayController::reloadSimilarTextsListWithNotification(bool show)
{
    // One run at a time. A quiet request is also skipped once the item's list has loaded, while a
    // request with a notification scores again.
    if (m_reloading || (!show && m_didLoad))
        return;
    setShowsNoMatchesLabel(false);
    const PLMBinderDocumentPointer item = binderDocument();
    QString text = item && item->isTextType() ? m_document->textStringForBinderDocument(item) : QString();
    // With no item, no text type or an empty text there is nothing to compare. The list is emptied
    // without telling the delegate and without marking it loaded, so a later quiet request tries
    // again.
    if (text.isEmpty()) {
        setContent({});
        if (show && m_table && m_table->window())
            JXNotificationPanel::showNotificationMessage_relativeToWindow_verticalAlignment_fadeAfterInterval(
                platform::localized("No Similar Texts Found"), m_table->window(), 1, 1.0);
        return;
    }
    // The inspected text goes to the worker too, so it needs a buffer of its own just like the
    // candidates.
    text.detach();
    if (m_delegate)
        m_delegate->similarTextsControllerWillStartReload(*this);
    // Gathering the texts reads the project, so it happens here on the main thread and not in the
    // worker.
    QMap<QString, QString> candidates = frozenCandidates(*m_document, item);
    m_reloading = true;

    cancelRun();
    // A fresh name for each run means that a late notification from an earlier run reaches no
    // observer.
    m_runName = QStringLiteral("SimilarTextsDidLoadResults-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_runObserver = platform::ObserverToken(platform::NotificationCenter::defaultCenter(),
        platform::NotificationCenter::defaultCenter().addObserver(
            m_runName, this, [this](const platform::Notification& note) { loadResultsListFromNotification(note); }));
    // The worker compares the token with its own number. If run 7 is under way, both a cancel,
    // which stores 0, and a newer run, which stores 8, make it stop.
    const quint64 run = ++m_lastRun;
    m_runToken->store(run);
    // The selected document is remembered by identifier because its row may differ in the new
    // list.
    const PLMBinderDocumentPointer selected = selectedSimilarBinderDocument();

    QVariantMap userInfo {{UUIDKey, item->uniqueID()}, {SelectedKey, selected ? selected->uniqueID() : QString()},
        {ShowNotificationKey, show}};
    // The worker gets the weak pointer and the token instead of the controller, which may be
    // destroyed while it scores.
    std::weak_ptr<PLMSimilarTextsArrayController*> alive = m_alive;
    std::shared_ptr<std::atomic<quint64>> token = m_runToken;
    // Everything the worker uses is captured by value, so it touches neither the project nor the
    // controller.
    QThreadPool::globalInstance()->start(
        [scorer = currentScorer(), text = std::move(text), candidates = std::move(candidates), token, run, alive,
            userInfo, name = m_runName]() mutable {
            // The scorer calls back to ask whether to go on. A stopped run still posts what it
            // has, but by then nothing listens for its name.
            const QList<SimilarityResult> results
                = scorer(text, candidates, [&](bool& stop) { stop = token->load() != run; });
            QVariantList list;
            for (const SimilarityResult& result : results)
                list.append(result.toDictionary());
            userInfo.insert(ResultsKey, list);
            // Back on the main thread; a controller gone meanwhile is simply not there to be told.
            QMetaObject::invokeMethod(
                qApp,
                [alive, name, userInfo] {
                    // Runs on the main thread. The lock proves just that the controller existed at
                    // that moment, and the pointer it gives is also the notification's sender.
                    if (const auto owner = alive.lock())
                        platform::NotificationCenter::defaultCenter().post(name, *owner, userInfo);
                },
                Qt::QueuedConnection);
        },
        QThread::LowestPriority);
}

void PLMSimilarTextsArrayController::loadResultsListFromNotification(const platform::Notification& notification)
{
    // Accepts only this controller's current run. After a cancel the stored name is empty and
    // cannot match.
    if (notification.object != this || notification.name != m_runName)
        return;
    // The run has delivered its results, so its observer and name are no longer needed.
    cancelRun();
    if (notification.userInfo.value(UUIDKey).toString() != m_itemUUID)
        return;
    QList<Row> rows;
    for (const QVariant& entry : notification.userInfo.value(ResultsKey).toList()) {
        const QVariantMap result = entry.toMap();
        // An entry without an identifier or a factor cannot be shown as a row and is skipped.
        const QString identifier = result.value(JXStringSimilarityIdentifier).toString();
        if (identifier.isEmpty() || !result.contains(JXStringSimilarityFactor))
            continue;
        // Low factors are raised to 0.01, so a factor of 0.004 is listed with a tool tip of 1% and
        // not 0%.
        rows.append({identifier, std::max(0.01, result.value(JXStringSimilarityFactor).toDouble())});
    }
    const QString selected = notification.userInfo.value(SelectedKey).toString();
    int selectRow = -1;
    // Looks for the document that was selected when the run started. If it is no longer among the
    // results, nothing is selected again.
    for (int row = 0; row < rows.size() && !selected.isEmpty(); ++row)
        if (rows[row].binderUUID == selected) {
            selectRow = row;
            break;
        }
    setContent(rows);
    if (selectRow >= 0 && m_table) {
        // Restoring the selection is not a choice by the user, so it must not start the selection
        // action.
        m_ignoreSelectionChange = true;
        m_table->selectRowIndexes(platform::IndexSet {qsizetype(selectRow)});
        m_ignoreSelectionChange = false;
        m_table->scrollRowToVisible(selectRow);
    }
    // Both flags are settled before the delegate is told, so it may request a new run with a
    // notification from inside its callback.
    m_reloading = false;
    m_didLoad = true;
    if (m_delegate)
        m_delegate->similarTextsControllerDidFinishReload(*this);
    if (notification.userInfo.value(ShowNotificationKey).toBool() && rows.isEmpty() && m_table && m_table->window())
        JXNotificationPanel::showNotificationMessage_relativeToWindow_verticalAlignment_fadeAfterInterval(
            platform::localized("No Similar Texts Found"), m_table->window(), 1, 1.0);
}

void PLMSimilarTextsArrayController::setContent(const QList<Row>& rows)
{
    // Reloading the table can change its selection, which must not count as the user's. The flag
    // ends up false and is not restored, so a caller that wants to go on ignoring changes has to
    // set it again afterwards.
    m_ignoreSelectionChange = true;
    m_rows = rows;
    if (m_table)
        m_table->reloadData();
    m_ignoreSelectionChange = false;
    setShowsNoMatchesLabel(rows.isEmpty());
}

void PLMSimilarTextsArrayController::setShowsNoMatchesLabel(bool shows)
{
    // The remembered state makes repeated calls cheap. It is updated even without a table, in
    // which case no label is made.
    if (shows == m_showsNoMatchesLabel)
        return;
    m_showsNoMatchesLabel = shows;
    if (!m_table)
        return;
    // Striped rows behind the label would look like empty results, so they are off while it shows.
    m_table->setAlternatingRowColors(!shows);
    if (shows) {
        if (!m_noMatchesLabel) {
            // Made on first use and then kept, shown or hidden as needed. The viewport is its
            // parent and deletes it.
            m_noMatchesLabel = new QLabel(platform::localized("No Matches"), m_table->viewport());
            m_noMatchesLabel->setObjectName(QStringLiteral("noMatchesLabel"));
            m_noMatchesLabel->setAlignment(Qt::AlignCenter);
            m_noMatchesLabel->setWordWrap(true);
            m_noMatchesLabel->setEnabled(false);
        }
        centerNoMatchesLabel();
        m_noMatchesLabel->show();
    } else if (m_noMatchesLabel) {
        m_noMatchesLabel->hide();
    }
}

void PLMSimilarTextsArrayController::centerNoMatchesLabel()
{
    if (!m_noMatchesLabel || !m_table)
        return;
    const int width = m_table->viewport()->width();
    // The text can wrap in a narrow table, so the height follows from the width; a label that
    // gives no such height gets one line of its font.
    const int height = m_noMatchesLabel->heightForWidth(width) > 0 ? m_noMatchesLabel->heightForWidth(width)
                                                                   : QFontMetrics(m_noMatchesLabel->font()).height();
    // Half of the space left over, never negative. A viewport 300 high with a label 20 high puts
    // it at 140; a label taller than the viewport starts at 0.
    const int y = int(std::lround(std::max(0, m_table->viewport()->height() - height) / 2.0));
    m_noMatchesLabel->setGeometry(0, y, width, height);
}

PLMBinderDocumentPointer PLMSimilarTextsArrayController::selectedSimilarBinderDocument() const
{
    if (!m_table || !m_document)
        return nullptr;
    const platform::IndexSet rows = m_table->selectedRowIndexes();
    // Only the first index of the selection counts. It is checked against the rows because the
    // table's selection and the list are held separately.
    if (rows.isEmpty() || *rows.begin() >= m_rows.size())
        return nullptr;
    return m_document->binderDocumentForUniqueID(m_rows[*rows.begin()].binderUUID);
}

// Rows out of range and rows whose document the project no longer finds are left out. The result
// can be shorter than the index set, so positions in the two need not correspond.
PLMBinderDocumentList PLMSimilarTextsArrayController::binderDocumentsForRowIndexes(const platform::IndexSet& rows) const
{
    PLMBinderDocumentList items;
    if (!m_document)
        return items;
    for (const qsizetype row : rows)
        if (row >= 0 && row < m_rows.size())
            if (const PLMBinderDocumentPointer item = m_document->binderDocumentForUniqueID(m_rows[row].binderUUID))
                items.append(item);
    return items;
}

void PLMSimilarTextsArrayController::selectRowIndexesWithSelectActionIfNecessary(const platform::IndexSet& rows)
{
    if (!m_table)
        return;
    // The table's own change message is ignored and the timer started by hand, so the action runs
    // once even if these rows were selected already.
    m_ignoreSelectionChange = true;
    m_table->selectRowIndexes(rows);
    m_ignoreSelectionChange = false;
    if (m_selectionAction)
        m_selectionTimer.start();
}

QString PLMSimilarTextsArrayController::matchImageNameForScore(double score)
{
    // The three special scores are fixed markers, so they are compared exactly. An empty name
    // means an ordinary score, and both the drawing and the pie view rely on that to decide which
    // of them handles a cell.
    if (score == JXSimilarityEqual)
        return QStringLiteral("MatchingTextEquals");
    if (score == JXSimilarityTextContainsMatch)
        return QStringLiteral("MatchingTextContains");
    if (score == JXSimilarityMatchContainsText)
        return QStringLiteral("MatchingTextContainedBy");
    return {};
}

QString PLMSimilarTextsArrayController::toolTipForScore(double score)
{
    if (score == JXSimilarityEqual)
        return platform::localized("This text is the same as the main editor text.");
    if (score == JXSimilarityTextContainsMatch)
        return platform::localized("This document's text is contained inside the main editor text.");
    if (score == JXSimilarityMatchContainsText)
        return platform::localized("The main editor text is contained inside this document's text.");
    // Ordinary scores are fractions: 0.756 becomes 75.6 and reads as 76% similar.
    return platform::localized("%1% similar").arg(std::lround(score * 100));
}

QImage PLMSimilarTextsArrayController::matchingTextImage(const QString& name, QSize size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.2));
    const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2);
    // Two pages: side by side and equal, or one inside the other (filled: the inspected text).
    if (name == QLatin1String("MatchingTextEquals")) {
        // At 16 by 16 the box is 12 wide, so each page is 5.4 wide and they start at 2 and 8.6.
        const double w = box.width() * 0.45;
        painter.setBrush(color);
        painter.drawRect(QRectF(box.left(), box.top(), w, box.height()));
        painter.drawRect(QRectF(box.right() - w, box.top(), w, box.height()));
    } else {
        const bool inspectedOutside = name == QLatin1String("MatchingTextContains");
        const QRectF outer = box;
        // The inner page is inset by 28% on each side. In a box 12 wide that is 3.36, leaving a
        // page 5.28 wide.
        const QRectF inner
            = box.adjusted(box.width() * 0.28, box.height() * 0.28, -box.width() * 0.28, -box.height() * 0.28);
        // The fill marks the inspected text: the outer page when it contains the other, the inner
        // page when it is contained. A filled outer page gets a white inner one so that both can
        // be seen.
        painter.setBrush(inspectedOutside ? QBrush(color) : QBrush(Qt::NoBrush));
        painter.drawRect(outer);
        painter.setBrush(inspectedOutside ? QBrush(Qt::white) : QBrush(color));
        painter.drawRect(inner);
    }
    return image;
}

int PLMSimilarTextsArrayController::numberOfRows(platform::TableView&)
{
    return int(m_rows.size());
}

QVariant PLMSimilarTextsArrayController::objectValue(platform::TableView&, const platform::TableColumn* column, int row)
{
    if (row < 0 || row >= m_rows.size() || !m_document)
        return {};
    // The match column hands out the raw score; any other column, or none, gets the document's
    // current title.
    if (column && column->identifier == MatchColumn)
        return m_rows[row].match;
    const PLMBinderDocumentPointer item = m_document->binderDocumentForUniqueID(m_rows[row].binderUUID);
    return item ? m_document->displayTitleForBinderDocument(item) : QString();
}

void PLMSimilarTextsArrayController::setObjectValue(
    platform::TableView&, const QVariant& value, const platform::TableColumn* column, int row)
{
    // Only titles can be edited. The new text goes to the document and is not stored in the row.
    if (!column || column->identifier == TitleColumn)
        renameResult(row, value.toString());
}

bool PLMSimilarTextsArrayController::drawCell(platform::TableView&, QPainter& painter,
    const QStyleOptionViewItem& option, const platform::TableColumn* column, int row)
{
    // Returning false leaves the cell to the table's usual drawing.
    if (!column || column->identifier != MatchColumn || row < 0 || row >= m_rows.size())
        return false;
    // Any other score than a match picture's is the column's pie cell view (viewForTableColumn).
    if (matchImageNameForScore(m_rows[row].match).isEmpty())
        return false;
    // The cell's own background first, so that a selected row is highlighted here too and the picture, drawn
    // in the selected text colour, stands out on it.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, option.widget);
    const double match = m_rows[row].match;
    const QColor color
        = option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect rect = option.rect;
    const QString image = matchImageNameForScore(match);
    // The picture is at most 16 on a side and shrinks with a smaller cell; it is then centred in
    // the cell.
    const QSize size(std::min(rect.width(), 16), std::min(rect.height(), 16));
    painter.drawImage(QPoint(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2),
        matchingTextImage(image, size, color));
    return true;
}

QWidget* PLMSimilarTextsArrayController::viewForTableColumn(
    platform::TableView& view, const platform::TableColumn* column, int row)
{
    // The counterpart of drawCell: rows with a match picture get no view here, so a cell never
    // shows both.
    if (!column || column->identifier != MatchColumn || row < 0 || row >= m_rows.size()
        || !matchImageNameForScore(m_rows[row].match).isEmpty())
        return nullptr;
    auto* cell = static_cast<JXPieProgressCellView*>(view.makeViewWithIdentifier(QStringLiteral("PieProgress"), [] {
        auto made = std::make_unique<JXPieProgressCellView>();
        made->progressView()->setMargin(1.0);
        return made;
    }));
    // The score is set on every call, as the view may be one that served another row before.
    cell->setObjectValue(m_rows[row].match);
    return cell;
}

std::optional<QString> PLMSimilarTextsArrayController::toolTipForCell(
    platform::TableView&, const platform::TableColumn* column, int row)
{
    if (row < 0 || row >= m_rows.size() || !m_document)
        return std::nullopt;
    if (column && column->identifier == MatchColumn)
        return toolTipForScore(m_rows[row].match);
    const PLMBinderDocumentPointer item = m_document->binderDocumentForUniqueID(m_rows[row].binderUUID);
    // A title cell shows where the document is in the binder, which tells documents with equal
    // titles apart.
    return item ? m_document->binderPathOfBinderDocument(item) : QString();
}

void PLMSimilarTextsArrayController::selectionDidChange(platform::TableView&)
{
    // Changes made by the controller itself are ignored here; the others restart the short delay.
    if (m_ignoreSelectionChange || !m_selectionAction)
        return;
    m_selectionTimer.start();
}

platform::IndexSet PLMSimilarTextsArrayController::rowIndexesForContextualAction() const
{
    if (!m_table)
        return {};
    const platform::IndexSet selected = m_table->selectedRowIndexes();
    // A click inside the selection acts on all of it, a click outside on that row alone. With rows
    // 1 and 2 selected, clicking 2 gives both, while clicking 5 gives just 5. Without a clicked
    // row the selection is used.
    if (m_menuClickedRow < 0 || selected.contains(m_menuClickedRow))
        return selected;
    return platform::IndexSet {qsizetype(m_menuClickedRow)};
}

QMenu* PLMSimilarTextsArrayController::contextualMenu()
{
    // An empty list has no menu at all.
    if (m_rows.isEmpty() || !m_table)
        return nullptr;
    if (!m_menu) {
        m_menu = new QMenu(m_table);
        m_menu->setObjectName(QStringLiteral("SimilarTextsContextMenu"));
    }
    // The menu object is reused but its items are built anew each time, since they depend on the
    // clicked rows and on the editor split.
    m_menu->clear();
    const platform::IndexSet rows = rowIndexesForContextualAction();
    const bool any = !binderDocumentsForRowIndexes(rows).isEmpty();
    auto add = [&](const char* title, std::function<void()> action, bool enabled = true) {
        QAction* item = m_menu->addAction(platform::localized(title));
        // Every command is disabled if none of the rows leads to a document, whatever its own
        // condition says.
        item->setEnabled(enabled && any);
        QObject::connect(item, &QAction::triggered, m_menu, std::move(action));
    };
    if (m_selectAllMatches)
        add("Select All Matches", m_selectAllMatches);
    add("Reveal in Binder", [this] { revealInBinderFromContextualMenu(); });
    m_menu->addSeparator();
    add("Open in Current Editor", [this] { openInEditorFromContextualMenu(0); });
    add("Open in Other Editor", [this] { openInEditorFromContextualMenu(1); });
    m_menu->addSeparator();
    // With split type 0 one copyholder command is offered; otherwise each editor's copyholder has
    // its own.
    if (m_document && m_document->documentSplitType() == 0) {
        add("View on Copyholder", [this] { openInAssistantEditorFromContextualMenu(0); });
    } else {
        add("View on Current Editor's Copyholder", [this] { openInAssistantEditorFromContextualMenu(0); });
        add("View on Other Editor's Copyholder", [this] { openInAssistantEditorFromContextualMenu(1); });
    }
    m_menu->addSeparator();
    add("Open as Quick Reference", [this] { openAsQuickReferenceFromContextualMenu(); });
    m_menu->addSeparator();
    add(
        "Rename Document", [this] { renameFromContextualMenu(); }, rows.count() == 1);
    add("Move to Trash", [this] { moveToTrashFromContextualMenu(); });
    return m_menu;
}

QMenu* PLMSimilarTextsArrayController::menuForTableView_rowIndexes_event(
    JXTableView& view, const platform::IndexSet& rows, const platform::Event&)
{
    // Remembered because the commands run later, when the menu item is chosen, and work out their
    // rows from it again.
    m_menuClickedRow = rows.isEmpty() ? -1 : int(*rows.begin());
    Q_UNUSED(view);
    return contextualMenu();
}

void PLMSimilarTextsArrayController::revealInBinderFromContextualMenu()
{
    const PLMBinderDocumentList items = binderDocumentsForRowIndexes(rowIndexesForContextualAction());
    if (items.isEmpty() || !m_document)
        return platform::beep();
    m_document->revealBinderDocumentsInBinder(items);
}

void PLMSimilarTextsArrayController::openInEditorFromContextualMenu(int tag)
{
    const PLMBinderDocumentList items = binderDocumentsForRowIndexes(rowIndexesForContextualAction());
    if (items.isEmpty() || !m_document)
        return platform::beep();
    m_document->openBinderDocumentsInEditor(
        items, tag == 1 ? PLMProjectBookmarksPort::Editor::Other : PLMProjectBookmarksPort::Editor::Current);
}

void PLMSimilarTextsArrayController::openInAssistantEditorFromContextualMenu(int tag)
{
    const PLMBinderDocumentList items = binderDocumentsForRowIndexes(rowIndexesForContextualAction());
    if (items.isEmpty() || !m_document)
        return platform::beep();
    // A copyholder is given one document, so just the first of several is opened.
    m_document->openBinderDocumentOnCopyholder(
        items.first(), tag == 1 ? PLMProjectBookmarksPort::Editor::Other : PLMProjectBookmarksPort::Editor::Current);
}

void PLMSimilarTextsArrayController::openAsQuickReferenceFromContextualMenu()
{
    const PLMBinderDocumentList items = binderDocumentsForRowIndexes(rowIndexesForContextualAction());
    if (items.isEmpty() || !m_document)
        return platform::beep();
    m_document->showQuickReferencePanelsForBinderDocuments(items);
}

void PLMSimilarTextsArrayController::renameFromContextualMenu()
{
    const platform::IndexSet rows = rowIndexesForContextualAction();
    if (rows.count() != 1 || !m_table)
        return platform::beep();
    // The row is selected before editing starts, so a row clicked outside the selection becomes
    // the selected one.
    selectRowIndexesWithSelectActionIfNecessary(rows);
    m_table->editColumn(m_table->columnWithIdentifier(TitleColumn), int(*rows.begin()));
}

void PLMSimilarTextsArrayController::moveRowsToTrash(const platform::IndexSet& rows)
{
    const PLMBinderDocumentList items = binderDocumentsForRowIndexes(rows);
    // If the project refuses the move, the list stays as it was.
    if (items.isEmpty() || !m_document || !m_document->moveBinderDocumentsToTrash(items))
        return platform::beep();
    QList<Row> kept;
    QStringList selected;
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (rows.contains(row))
            continue;
        kept.append(m_rows[row]);
        // The selection is read before the rows are replaced, because the reload and the shifted
        // row numbers would lose it.
        if (m_table && m_table->isRowSelected(int(row)))
            selected.append(m_rows[row].binderUUID);
    }
    setContent(kept);
    platform::IndexSet reselect;
    // Selects the surviving documents at their new rows. If row 1 of four is trashed while row 3
    // is selected, the selection moves to row 2.
    for (qsizetype row = 0; row < kept.size(); ++row)
        if (selected.contains(kept[row].binderUUID))
            reselect.add(row);
    selectRowIndexesWithSelectActionIfNecessary(reselect);
}

void PLMSimilarTextsArrayController::moveToTrashFromContextualMenu()
{
    moveRowsToTrash(rowIndexesForContextualAction());
}

void PLMSimilarTextsArrayController::moveSelectionToTrash()
{
    const platform::IndexSet selected = m_table ? m_table->selectedRowIndexes() : platform::IndexSet();
    if (selected.isEmpty())
        return platform::beep();
    // The key command takes the first selected row, while the context menu takes all the rows it
    // applies to.
    moveRowsToTrash(platform::IndexSet {*selected.begin()});
}

void PLMSimilarTextsArrayController::renameResult(int row, const QString& title)
{
    if (row < 0 || row >= m_rows.size() || !m_document)
        return platform::beep();
    m_document->setTitleOfBinderDocumentWithUniqueID_newTitle(m_rows[row].binderUUID, title);
    // The title is fetched from the document when drawn, so reloading this row is enough to show
    // it.
    if (m_table)
        m_table->reloadDataForRowIndexes(platform::IndexSet {qsizetype(row)});
}

void PLMSimilarTextsArrayController::openSelectionInPreferredEditor()
{
    const PLMBinderDocumentPointer item = selectedSimilarBinderDocument();
    if (!item || !m_document)
        return platform::beep();
    // The other editor as it is: a locked one is left alone.
    PLMBookmarkRecords::openItemAsDoubleClickPrefers(
        *m_document, item, QApplication::keyboardModifiers(), PLMBookmarkRecords::OtherEditorOpening::KeepingItsLock);
}

bool PLMSimilarTextsArrayController::writeRows(
    platform::TableView& view, const platform::IndexSet& rows, QMimeData& data)
{
    const PLMBinderDocumentList items = binderDocumentsForRowIndexes(rows);
    // No drag starts unless there is a project, at least one row leads to a document and the
    // project accepts the items.
    return m_document && !items.isEmpty() && m_document->writeBinderItemsDrag(data, items, &view);
}

void PLMSimilarTextsArrayController::draggingSessionEnded(platform::TableView& view, quint64 operation)
{
    if (m_document)
        m_document->binderItemsDragEnded(operation, &view);
}

std::optional<bool> PLMSimilarTextsArrayController::tableViewDidReceiveReturnKeyEvent_modifierFlags(
    JXTableView&, quint64)
{
    openSelectionInPreferredEditor();
    // The key counts as handled even when there was nothing to open and it only beeped.
    return true;
}

std::optional<bool> PLMSimilarTextsArrayController::tableViewDidReceiveSpaceKeyEvent_modifierFlags(
    JXTableView&, quint64)
{
    // Space shows every selected document, whereas Return opens just the first.
    const PLMBinderDocumentList items
        = m_table ? binderDocumentsForRowIndexes(m_table->selectedRowIndexes()) : PLMBinderDocumentList();
    if (items.isEmpty() || !m_document)
        platform::beep();
    else
        m_document->showQuickReferencePanelsForBinderDocuments(items);
    return true;
}

std::optional<bool> PLMSimilarTextsArrayController::tableViewDidReceiveDeleteKeyEvent_modifierFlags(
    JXTableView&, quint64 flags)
{
    // Command-Delete only; Delete alone is the table's.
    if (!(flags & platform::ModifierFlag::Command))
        return false;
    moveSelectionToTrash();
    return true;
}

bool PLMSimilarTextsArrayController::implementsTableViewMessage(JXTableViewMessage message) const
{
    // Names the optional table messages this controller answers, copying and the context menu.
    return message == JXTableViewMessage::Copy || message == JXTableViewMessage::ContextMenu;
}

std::optional<bool> PLMSimilarTextsArrayController::tableViewCanCopySelection(JXTableView&)
{
    return selectedSimilarBinderDocument() != nullptr;
}

void PLMSimilarTextsArrayController::copySelectionFromTableView(JXTableView&)
{
    const PLMBinderDocumentPointer item = selectedSimilarBinderDocument();
    if (!item || !m_document)
        return platform::beep();
    const QString title = m_document->displayTitleForBinderDocument(item);
    const QString link = PLMBookmarkRecords::itemLink(m_document->projectPath(), item->uniqueID());
    // The same item is put on the clipboard in three forms: a bookmark record with the project's
    // identifier, a binder identifier and the plain title for text fields.
    const QVariantMap record {{PLMBookmarkDocumentUUIDKey, item->uniqueID()}, {QStringLiteral("Title"), title},
        {QStringLiteral("URLString"), link}};
    auto data = std::make_unique<QMimeData>();
    data->setData(PLMPasteboardTypeBookmarkCopyPaste,
        platform::writeBinaryPropertyList(QVariantMap {{QStringLiteral("DocumentID"), m_document->uniqueIdentifier()},
            {QStringLiteral("Bookmarks"), QVariantList {record}}}));
    data->setData(PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(QVariantList {item->uniqueID()}));
    data->setText(title);
    // The clipboard takes ownership of the data, hence the release.
    QApplication::clipboard()->setMimeData(data.release());
}
