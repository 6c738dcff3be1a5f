/*
 * Shows a project's writing history in a window-modal dialog and writes it out as CSV.
 * orderFront() has the project refresh its history, turns the records into m_rows, restores the
 * stored count and calendar choices, and fills the table; the pop-ups and the date header then
 * only pick from or reorder those same rows. The dialog is built on demand and hidden on close, so
 * it can be reused at the next opening. The export keeps its own choices in m_exportOptions, apart
 * from what the table shows.
 */
#include "app/statisticssheets/PLMWritingHistorySheetController.h"

#include "app/statistics/PLMTargetCalculations.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using platform::localized;

namespace plmwritinghistorysheet {

// Both keys name UI state stored through the project: the pop-up handlers write them and
// prepareForSheet() reads them back.
const QString usesCharsKey = QStringLiteral("HistoryUsesChars");
const QString calendarTypeKey = QStringLiteral("HistoryCalendarType");

// The table's columns: identifier, title, row key.
const struct {
    const char* identifier;
    const char* title;
    // Looks up the cell's value in a row map. The date must stay the first column, because
    // fillTable() and the header click treat column 0 as the date.
    const char* key;
} columns[] = {{"DATE", "Date", "date"}, {"DRAFT", "Draft", "draft"}, {"OTHER", "Elsewhere", "other"},
    {"TOTAL", "Total", "total"}, {"DRAFTTOTAL", "Draft Size", "draftTotal"}, {"DAYS", "Days", "days"},
    {"AVGTOTAL", "Avg./Day", "avgTotal"}, {"TARGET", "Session Target", "target"}};

} // namespace plmwritinghistorysheet

using namespace plmwritinghistorysheet;

PLMWritingHistorySheetController::PLMWritingHistorySheetController(PLMStatisticsProjectPort& project)
    : m_project(project)
{
}

PLMWritingHistorySheetController::~PLMWritingHistorySheetController()
{
    // The pointer is already null if the parent window destroyed the dialog first, and deleting
    // null does nothing.
    delete m_window.data();
}

QDialog* PLMWritingHistorySheetController::window()
{
    // Also builds the dialog anew after the project window has taken the old one with it; the
    // widgets and the model are its children, so their pointers were cleared at the same time.
    if (!m_window)
        windowDidLoad();
    return m_window.data();
}

void PLMWritingHistorySheetController::windowDidLoad()
{
    m_window = new QDialog(m_project.sheetParentWindow());
    m_window->setObjectName(QStringLiteral("WritingHistorySheet"));
    m_window->setWindowTitle(localized("Writing History"));
    m_window->resize(640, 460);
    auto* layout = new QVBoxLayout(m_window.data());
    auto* bar = new QHBoxLayout;
    m_countTypePopUp = new QComboBox(m_window.data());
    // Each item's data equals its index. prepareForSheet() selects by index while the handlers
    // read the data, so the two must stay equal here and in the calendar pop-up.
    m_countTypePopUp->addItem(localized("Words"), 0);
    m_countTypePopUp->addItem(localized("Characters"), 1);
    m_calendarTypePopUp = new QComboBox(m_window.data());
    m_calendarTypePopUp->addItem(localized("Months and Days"), 0);
    m_calendarTypePopUp->addItem(localized("Months Only"), 1);
    m_calendarTypePopUp->addItem(localized("Days Only"), 2);
    bar->addWidget(m_countTypePopUp);
    bar->addWidget(m_calendarTypePopUp);
    bar->addStretch();
    layout->addLayout(bar);
    // The activated signal comes from the user's choice, not from setCurrentIndex(), so restoring
    // the stored state in prepareForSheet() does not write it back.
    connect(m_countTypePopUp, &QComboBox::activated, this, [this] {
        // Read before the update, since refilling the table removes its rows and the current index
        // with them; it is -1 when no row is current.
        const int row = m_tableView->currentIndex().row();
        updateHistoryTypeWithCharacters_calendarType(m_countTypePopUp->currentData().toLongLong() == 1, m_calendarType);
        // The same row index stays selected where it still exists.
        if (row >= 0 && row < m_model->rowCount())
            m_tableView->selectRow(row);
        m_project.setUIElementState_forKey(m_usesCharacters, usesCharsKey);
    });
    // No row is selected again here: the same index means a different entry once months or days
    // are left out.
    connect(m_calendarTypePopUp, &QComboBox::activated, this, [this] {
        updateHistoryTypeWithCharacters_calendarType(m_usesCharacters, m_calendarTypePopUp->currentData().toLongLong());
        m_project.setUIElementState_forKey(m_calendarType, calendarTypeKey);
    });

    m_model = new QStandardItemModel(0, int(std::size(columns)), m_window.data());
    QStringList titles;
    for (const auto& column : columns)
        titles << localized(column.title);
    m_model->setHorizontalHeaderLabels(titles);
    m_tableView = new QTableView(m_window.data());
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setModel(m_model);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setSortIndicatorShown(true);
    m_tableView->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    m_tableView->horizontalHeader()->setSectionsClickable(true);
    // Each column as wide as its title and cells; the last takes what room is left.
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    connect(m_tableView->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Only the date column reorders the table; the sorting itself happens in shownRows(), not
        // in the view.
        if (section == 0)
            setSortDescending(!m_descending);
    });
    layout->addWidget(m_tableView);
    m_totalCountLabel = new QLabel(m_window.data());
    m_averagesLabel = new QLabel(m_window.data());
    layout->addWidget(m_totalCountLabel);
    layout->addWidget(m_averagesLabel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, m_window.data());
    m_exportButton = buttons->addButton(localized("Export..."), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    // The Close button has the reject role, so it arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { closeSheet(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportHistory(); });
}

void PLMWritingHistorySheetController::orderFront()
{
    // Must come before prepareForSheet(), which reads the records, and that in turn before the
    // lines below, which use the window it creates.
    m_project.bringWritingHistoryUpToDate();
    prepareForSheet();
    if (QWidget* parent = m_project.sheetParentWindow(); parent && m_window->parentWidget() != parent)
        m_window->setParent(parent, m_window->windowFlags());
    // Takes effect when the dialog is next shown, so it is set before show(); it blocks input to
    // the parent window while the sheet is up.
    m_window->setWindowModality(Qt::WindowModal);
    // Measures the cells, so the table has to be filled by now.
    widenToFitColumns();
    m_window->show();
    m_window->raise();
}

QTableView* PLMWritingHistorySheetController::tableView() const
{
    return m_tableView;
}

void PLMWritingHistorySheetController::widenToFitColumns()
{
    if (!m_window || !m_tableView)
        return;
    const QHeaderView* header = m_tableView->horizontalHeader();
    // The widest cell of each column, as the item views measure it for their own sizing.
    const QAbstractItemView* cells = m_tableView.data();
    // A column needs the wider of its title and its cells; in an empty table the titles decide.
    // The vertical header is hidden and takes no room.
    int columnsWidth = 0;
    for (int column = 0; column < m_model->columnCount(); ++column)
        columnsWidth += std::max(header->sectionSizeHint(column), cells->sizeHintForColumn(column));
    // The vertical scroll bar's room is kept, for a history longer than the sheet.
    const int tableWidth = columnsWidth + 2 * m_tableView->frameWidth()
        + m_tableView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tableView);
    const QMargins margins = m_window->layout()->contentsMargins();
    // With columns adding up to 700, a frame of 1, a scroll bar of 16 and side margins of 9, this
    // gives 700 + 2 + 16 + 18 = 736, so a sheet 640 wide grows to 736. A sheet that is already
    // wider keeps the user's size.
    const int width = tableWidth + margins.left() + margins.right();
    if (m_window->width() < width)
        m_window->resize(width, m_window->height());
}

void PLMWritingHistorySheetController::prepareForSheet()
{
    window();
    // The rows come first, because the last call below fills the table and the averages from them.
    updateWritingHistory();
    const bool characters = m_project.UIStateForKey(usesCharsKey).toBool();
    // Keeps a stored value within the pop-up's three items: 7 becomes 2 and -1 becomes 0. An
    // invalid variant converts to 0, months and days together.
    const qint64 calendar = std::clamp<qint64>(m_project.UIStateForKey(calendarTypeKey).toLongLong(), 0, 2);
    m_countTypePopUp->setCurrentIndex(characters ? 1 : 0);
    m_calendarTypePopUp->setCurrentIndex(int(calendar));
    updateHistoryTypeWithCharacters_calendarType(characters, calendar);
}

// Rebuilds m_rows but leaves the table as it was; call
// updateHistoryTypeWithCharacters_calendarType() or setSortDescending() afterwards to show the new
// rows.
void PLMWritingHistorySheetController::updateWritingHistory()
{
    window();
    m_rows = PLMWritingHistoryRows::fromRecords(m_project.writingHistory());
    // With no history rows there is nothing to export.
    m_exportButton->setEnabled(!m_rows.writingHistoryInWords.isEmpty());
}

void PLMWritingHistorySheetController::closeSheet()
{
    if (m_window)
        m_window->hide();
}

QList<QVariantMap> PLMWritingHistorySheetController::shownRows() const
{
    QList<QVariantMap> rows;
    // Type 1 picks the months, 2 the days; any other value gets the list with both.
    if (m_calendarType == 1)
        rows = m_usesCharacters ? m_rows.monthWritingHistoryInCharacters : m_rows.monthWritingHistoryInWords;
    else if (m_calendarType == 2)
        rows = m_usesCharacters ? m_rows.dayWritingHistoryInCharacters : m_rows.dayWritingHistoryInWords;
    else
        rows = m_usesCharacters ? m_rows.writingHistoryInCharacters : m_rows.writingHistoryInWords;
    // Sorts the local copy, so the lists in m_rows keep the order they were built in, which the
    // month export also reads.
    PLMWritingHistoryRows::sortByDate(rows, m_descending);
    return rows;
}

void PLMWritingHistorySheetController::setSortDescending(bool descending)
{
    // May be called before the window exists: the order is remembered, and fillTable() returns
    // early without a model.
    m_descending = descending;
    if (m_tableView)
        m_tableView->horizontalHeader()->setSortIndicator(0, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    fillTable();
}

QString PLMWritingHistorySheetController::totalCountLabelText() const
{
    return m_totalCountLabel ? m_totalCountLabel->text() : QString();
}

void PLMWritingHistorySheetController::updateHistoryTypeWithCharacters_calendarType(bool characters, qint64 type)
{
    window();
    // Both fields are set before fillTable(), because shownRows() chooses its list by them.
    m_usesCharacters = characters;
    m_calendarType = type;
    // Stripes are for lists of one kind of row; in the mixed list the month rows stand out by
    // their heavier font instead.
    m_tableView->setAlternatingRowColors(type != 0);
    fillTable();
    // The averages are ready in m_rows and depend only on the count type, so they stay the same
    // whichever calendar type is shown.
    const qint64 draft = characters ? m_rows.avgDraftCharCount : m_rows.avgDraftWordCount;
    const qint64 other = characters ? m_rows.avgOtherCharCount : m_rows.avgOtherWordCount;
    const qint64 total = characters ? m_rows.avgTotalCharCount : m_rows.avgTotalWordCount;
    m_totalCountLabel->setText(PLMTargetCalculations::filled(
        localized("Average %@ written per day:"), {localized(characters ? "characters" : "words")}));
    // All six values go into one arg() call, which replaces the markers in a single pass, so a
    // percent sign in a translated word is not taken for a marker.
    m_averagesLabel->setText(QStringLiteral("%1: %2    %3: %4    %5: %6")
                                 .arg(localized("Draft"), PLMTargetCalculations::formattedCount(draft),
                                     localized("Elsewhere"), PLMTargetCalculations::formattedCount(other),
                                     localized("Total"), PLMTargetCalculations::formattedCount(total)));
}

void PLMWritingHistorySheetController::fillTable()
{
    if (!m_model)
        return;
    const QList<QVariantMap> rows = shownRows();
    // Dropping the old rows first also drops their items and fonts, so nothing of the previous
    // list remains in a reused row.
    m_model->removeRows(0, m_model->rowCount());
    m_model->setRowCount(int(rows.size()));
    const QLocale locale;
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap& row = rows.at(r);
        // Month and day rows share one list and are told apart by this flag, which decides the
        // date format and the cells left blank.
        const bool month = row.value(QStringLiteral("isMonth")).toBool();
        for (int c = 0; c < int(std::size(columns)); ++c) {
            const QString key = QString::fromLatin1(columns[c].key);
            QString text;
            if (c == 0) {
                const QDate date = row.value(key).toDateTime().date();
                // A month row dated in March 2024 reads "March 2024" in an English locale, without
                // the day; a day row uses the locale's short date.
                text = month ? locale.toString(date, QStringLiteral("MMMM yyyy"))
                             : locale.toString(date, QLocale::ShortFormat);
            } else if (key == u"target") {
                // Shown as the row holds it, without count formatting; a row without a target
                // gives an empty cell.
                text = row.value(key).toString();
            } else if (row.contains(key) && !(month && key == u"draftTotal") && !(!month && key == u"days")
                && !(!month && key == u"avgTotal")) {
                // Reached only for counts that suit the row: the draft size is left blank on month
                // rows, the days and the average per day on day rows. A key missing from the row
                // also leaves a blank, not a 0.
                text = PLMTargetCalculations::formattedCount(row.value(key).toLongLong());
            }
            // A blank cell gets an item too; the model takes ownership of it in setItem().
            auto* item = new QStandardItem(text);
            // Months are emphasised only when they stand among days; in the months-only list the
            // font would set nothing apart.
            if (c == 0 && month && m_calendarType == 0) {
                QFont font = item->font();
                font.setWeight(QFont::DemiBold);
                item->setFont(font);
            }
            m_model->setItem(r, c, item);
        }
    }
}

// --- Export -------------------------------------------------------------------------------------------------------

PLMWritingHistoryExportOptions PLMWritingHistorySheetController::exportOptions() const
{
    return m_exportOptions;
}

void PLMWritingHistorySheetController::setExportOptions(const PLMWritingHistoryExportOptions& options)
{
    // The accessory view reads these when it is built, so a change made here shows the next time
    // the export panel opens.
    m_exportOptions = options;
}

// The view has no parent, so the caller owns it. Its type pop-up and check boxes write straight
// into m_exportOptions as they change, so choices made before a cancelled panel are still there
// next time.
QWidget* PLMWritingHistorySheetController::makeExportAccessoryView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("exportAccessoryView"));
    auto* grid = new QGridLayout(view);
    auto* type = new QComboBox(view);
    type->setObjectName(QStringLiteral("exportTypePopUp"));
    type->addItem(localized("By Day"), 0);
    type->addItem(localized("By Month"), 1);
    type->setCurrentIndex(m_exportOptions.months ? 1 : 0);
    grid->addWidget(new QLabel(localized("Export:"), view), 0, 0);
    grid->addWidget(type, 0, 1);
    PLMWritingHistoryExportOptions& o = m_exportOptions;
    // Ties each check box to one option and a grid cell. The column also sets its group: 0 and 1
    // belong to the export by day, 2 and 3 to the export by month, so a box moved across that
    // border changes group.
    const struct {
        bool* value;
        const char* title;
        int row;
        int column;
    } boxes[] = {{&o.dayDraftWords, "Draft words", 1, 0}, {&o.dayOtherWords, "Words elsewhere", 2, 0},
        {&o.dayTotalWords, "Total words", 3, 0}, {&o.draftTotalWords, "Draft size in words", 4, 0},
        {&o.dayDraftChars, "Draft characters", 1, 1}, {&o.dayOtherChars, "Characters elsewhere", 2, 1},
        {&o.dayTotalChars, "Total characters", 3, 1}, {&o.draftTotalChars, "Draft size in characters", 4, 1},
        {&o.dayTarget, "Session target", 5, 0}, {&o.monthWritingDays, "Writing days", 1, 2},
        {&o.monthWordCounts, "Words", 2, 2}, {&o.monthCharCounts, "Characters", 3, 2}, {&o.monthDraft, "Draft", 4, 2},
        {&o.monthOther, "Elsewhere", 5, 2}, {&o.monthTotal, "Total", 6, 2}, {&o.monthAvgDay, "Average per day", 4, 3},
        {&o.monthMin, "Minimum", 5, 3}, {&o.monthMax, "Maximum", 6, 3}};
    QList<QCheckBox*> dayBoxes;
    QList<QCheckBox*> monthBoxes;
    for (const auto& box : boxes) {
        auto* button = new QCheckBox(localized(box.title), view);
        button->setChecked(*box.value);
        grid->addWidget(button, box.row, box.column);
        // The table of boxes is local and gone when the signal fires, so the handler copies the
        // pointer; that points into m_exportOptions, which means this controller must outlive the
        // view.
        bool* value = box.value;
        connect(button, &QCheckBox::toggled, view, [value](bool on) { *value = on; });
        (box.column >= 2 ? monthBoxes : dayBoxes).append(button);
    }
    // Holds copies of both lists, because the handler below uses it after this function has
    // returned.
    const auto enableLayout = [dayBoxes, monthBoxes](bool months) {
        // Disabled boxes keep their ticks, so switching from days to months and back restores the
        // earlier selection.
        for (QCheckBox* box : dayBoxes)
            box->setEnabled(!months);
        for (QCheckBox* box : monthBoxes)
            box->setEnabled(months);
    };
    enableLayout(m_exportOptions.months);
    connect(type, &QComboBox::activated, view, [this, type, enableLayout] {
        m_exportOptions.months = type->currentData().toLongLong() == 1;
        enableLayout(m_exportOptions.months);
    });
    auto* tags = new QLineEdit(view);
    // exportHistory() finds the field by this name. Tags are not part of the export options, so
    // each new panel starts with the field empty.
    tags->setObjectName(QStringLiteral("tagsField"));
    tags->setPlaceholderText(localized("Tags, separated by commas"));
    grid->addWidget(new QLabel(localized("Tags:"), view), 7, 0);
    grid->addWidget(tags, 7, 1, 1, 3);
    return view;
}

void PLMWritingHistorySheetController::exportHistory()
{
    platform::SavePanel panel;
    panel.title = localized("Export Writing History");
    panel.nameFieldStringValue
        = PLMTargetCalculations::filled(localized("%@ Writing History.csv"), {m_project.projectName()});
    panel.allowedFileTypes = {QStringLiteral("csv")};
    // Kept here rather than left to the panel, because the tags are read from it after the panel
    // has closed.
    std::unique_ptr<QWidget> accessory(makeExportAccessoryView());
    panel.accessoryView = accessory.get();
    // Cancelling, or confirming without a destination, ends the export without a message.
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    const QString path = panel.URL().toLocalFile();
    QStringList tags;
    // Blank entries are dropped and the others trimmed: "draft, , march " gives "draft" and
    // "march".
    if (auto* field = accessory->findChild<QLineEdit*>(QStringLiteral("tagsField")))
        for (const QString& tag : field->text().split(u',', Qt::SkipEmptyParts))
            if (!tag.trimmed().isEmpty())
                tags << tag.trimmed();
    QString error;
    const bool written = m_exportOptions.months ? exportCSVForMonthsToURL_tagNames(path, tags, &error)
                                                : exportCSVForDaysToURL_tagNames(path, tags, &error);
    if (!written)
        JXRunAlertPanel(localized("The writing history could not be exported."),
            PLMTargetCalculations::filled(
                localized("\"%@\" could not be written (%@). Choose another folder or check its permissions."),
                {QFileInfo(path).fileName(), error}),
            QString(), QString(), QString(), QString());
}

bool PLMWritingHistorySheetController::finishExport(
    const QString& text, const QString& path, const QStringList& tags, QString* error)
{
    // The file has to be written first, since the tags are set on the file at that path.
    if (!PLMWritingHistoryCSV::writeCSVToPath(text, path, error))
        return false;
    // Tags are a courtesy of file systems that keep them: a failure loses nothing of the export.
    if (!tags.isEmpty())
        JXFileManagerExtensions::setTagNames_forFileAtPath(tags, path);
    return true;
}

bool PLMWritingHistorySheetController::exportCSVForDaysToURL_tagNames(
    const QString& path, const QStringList& tags, QString* error)
{
    // Takes the records from the project at this moment, so it does not depend on m_rows or on the
    // window.
    return finishExport(
        PLMWritingHistoryCSV::csvForDays(m_project.writingHistory(), m_exportOptions), path, tags, error);
}

bool PLMWritingHistorySheetController::exportCSVForMonthsToURL_tagNames(
    const QString& path, const QStringList& tags, QString* error)
{
    // Uses the month rows from the last updateWritingHistory(), so that must have run before. Word
    // and character lists are both passed, whichever the table shows, because the options can ask
    // for either or both.
    return finishExport(PLMWritingHistoryCSV::csvForMonths(
                            m_rows.monthWritingHistoryInWords, m_rows.monthWritingHistoryInCharacters, m_exportOptions),
        path, tags, error);
}
