/*
 * Reads the candidate index files into rows, shows them in a modal dialog and reports which of
 * three outcomes the user chose. The constructor does the file reading; window() builds the dialog
 * from m_rows on first use, and the table, the preview and selectedPath() share the order of that
 * list. The buttons go through endPanel(), which stores the result and closes the dialog, and
 * runModal() returns it. No file is moved or deleted here; acting on the result is left to the
 * caller.
 */
#include "PLMPlumxConflictsPanelController.h"
#include "PLMMobileSyncingController.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/Localized.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One hook shared by every panel. It stays set until setModalHook() replaces it, and an empty
// function turns it off.
std::function<void(PLMPlumxConflictsPanelController&)>& modalHook()
{
    static std::function<void(PLMPlumxConflictsPanelController&)> hook;
    return hook;
}

} // namespace

PLMPlumxConflictsPanelController::PLMPlumxConflictsPanelController(
    const QString& projectPath, const QStringList& sortedPlumxPaths)
    : m_projectPath(projectPath)
{
    for (const QString& path : sortedPlumxPaths) {
        std::optional<QVariantMap> info;
        try {
            info = PLMMobileSyncingController::projectInfoFromXMLAtPath(path);
        } catch (const std::exception&) {
            // A file that fails to parse is treated like one that yields no info, so one damaged
            // file does not keep the panel from showing the others.
            info.reset();
        }
        if (!info)
            continue;
        Row row;
        row.path = path;
        row.filename = QFileInfo(path).completeBaseName();
        row.modDate = JXFileManagerAdditions::modificationDateForPath(path);
        row.binderDocs = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(
            info->value(PLMMobileBinderKey).value<PLMBinderDocumentList>());
        row.binderCount = row.binderDocs.size();
        m_rows.append(row);
    }
}

PLMPlumxConflictsPanelController::~PLMPlumxConflictsPanelController() = default;

void PLMPlumxConflictsPanelController::setModalHook(std::function<void(PLMPlumxConflictsPanelController&)> hook)
{
    modalHook() = std::move(hook);
}

// Builds the dialog once and returns the same one afterwards. The table and preview pointers stay
// null until then, which selectedPath() and showPreviewOfSelectedRow() test for; afterwards the
// dialog owns both widgets.
QDialog* PLMPlumxConflictsPanelController::window()
{
    if (m_window)
        return m_window.get();
    m_window = std::make_unique<QDialog>();
    m_window->setWindowTitle(platform::localized("Project Conflicts"));
    auto* layout = new QVBoxLayout(m_window.get());
    auto* description = new QLabel(
        platform::localized("The project \"%1\" holds several binder structure files, probably because it was "
                            "edited on more than one computer before a sync service had finished. Choose the file to "
                            "load the project from; the others are moved to the Trash.")
            .arg(QFileInfo(m_projectPath).fileName()));
    description->setWordWrap(true);
    layout->addWidget(description);
    auto* columns = new QHBoxLayout;
    m_table = new QTableWidget(int(m_rows.size()), 3);
    m_table->setHorizontalHeaderLabels(
        {platform::localized("File"), platform::localized("Modified"), platform::localized("Items")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Table row i must stay m_rows[i], since selectedPath() uses the selected table row as an
    // index into the list. Letting the user sort the table would break that.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows.at(i);
        m_table->setItem(int(i), 0, new QTableWidgetItem(row.filename));
        m_table->setItem(int(i), 1,
            new QTableWidgetItem(
                row.modDate.isValid() ? QLocale().toString(row.modDate, QLocale::ShortFormat) : QString()));
        m_table->setItem(int(i), 2, new QTableWidgetItem(QString::number(row.binderCount)));
    }
    m_table->resizeColumnsToContents();
    columns->addWidget(m_table, 3);
    m_preview = new QListWidget;
    columns->addWidget(m_preview, 2);
    layout->addLayout(columns);
    auto* buttons = new QDialogButtonBox;
    QPushButton* reveal
        = buttons->addButton(platform::localized("Reveal in File Manager"), QDialogButtonBox::ActionRole);
    QPushButton* cancel = buttons->addButton(platform::localized("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* use = buttons->addButton(platform::localized("Use Selected File"), QDialogButtonBox::AcceptRole);
    use->setDefault(true);
    layout->addWidget(buttons);
    // The buttons call endPanel() instead of the dialog's own accept and reject, so that "Use" can
    // ask first and "Reveal" gets a result of its own.
    QObject::connect(use, &QPushButton::clicked, m_window.get(), [this] { endPanel(UseSelected); });
    QObject::connect(reveal, &QPushButton::clicked, m_window.get(), [this] { endPanel(Reveal); });
    QObject::connect(cancel, &QPushButton::clicked, m_window.get(), [this] { endPanel(Cancel); });
    QObject::connect(
        m_table, &QTableWidget::itemSelectionChanged, m_window.get(), [this] { showPreviewOfSelectedRow(); });
    m_window->resize(760, 420);
    // This comes last because it needs the table, the preview and the signal connection.
    // selectRow() calls window() again, which returns at once as m_window is already set.
    if (!m_rows.isEmpty())
        selectRow(0);
    return m_window.get();
}

// An out-of-range row leaves the selection as it is. The preview is refreshed by hand because the
// table sends no signal when the row was already selected.
void PLMPlumxConflictsPanelController::selectRow(qsizetype row)
{
    window();
    if (row >= 0 && row < m_rows.size())
        m_table->selectRow(int(row));
    showPreviewOfSelectedRow();
}

// Before the dialog exists, the first row stands in for the selection. After that the path is
// empty whenever no row is selected.
QString PLMPlumxConflictsPanelController::selectedPath() const
{
    if (!m_table)
        return m_rows.isEmpty() ? QString() : m_rows.first().path;
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    const int row = ranges.isEmpty() ? -1 : ranges.last().bottomRow();
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).path : QString();
}

void PLMPlumxConflictsPanelController::showPreviewOfSelectedRow()
{
    if (!m_preview)
        return;
    m_preview->clear();
    const QString path = selectedPath();
    for (const Row& row : m_rows) {
        if (row.path != path)
            continue;
        for (const PLMBinderDocumentPointer& item : row.binderDocs) {
            // Indents by the number of ancestors: an item with two above it gets depth 2, so 8
            // leading spaces.
            qsizetype depth = 0;
            for (PLMBinderDocumentPointer parent = item->binderParent(); parent; parent = parent->binderParent())
                ++depth;
            m_preview->addItem(QString(int(depth) * 4, u' ') + item->title());
        }
    }
}

void PLMPlumxConflictsPanelController::endPanel(Result result)
{
    if (result == UseSelected) {
        const qint64 answer = JXRunAlertPanel(
            platform::localized("Load binder from \"%1\"?").arg(QFileInfo(selectedPath()).completeBaseName()),
            platform::localized("The project will now be loaded from the selected binder structure file, and other, "
                                "conflicting binder structure files will be discarded. This only affects the "
                                "project's binder structure; text and other files will not be affected. Any "
                                "documents that are found within the project that are not part of the selected "
                                "binder structure will be added to a \"Recovered Files\" folder."),
            platform::localized("OK"), platform::localized("Cancel"), QString(), QString());
        // Any answer but 1000 returns with the dialog still open and m_result unchanged, so the
        // user can pick another file.
        if (answer != 1000)
            return;
    }
    m_result = result;
    if (m_window)
        m_window->done(int(result));
}

PLMPlumxConflictsPanelController::Result PLMPlumxConflictsPanelController::runModal()
{
    QDialog* dialog = window();
    // Escape or the window's close button ends the dialog without endPanel(), so the result must
    // start as Cancel. This also clears what an earlier run left.
    m_result = Cancel;
    // The zero timer fires once exec() runs its event loop, so the hook meets the open panel and
    // can end it.
    if (modalHook())
        QTimer::singleShot(0, dialog, [this] { modalHook()(*this); });
    dialog->exec();
    return m_result;
}
