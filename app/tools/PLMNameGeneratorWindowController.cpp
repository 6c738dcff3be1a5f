/*
 * Builds the name generator's window in code and keeps three things in step: the widgets, the user
 * defaults and the table of name lists. When an option changes, storeOptions gathers the widgets
 * into one settings value and stores it; generateNames gathers the same kind of value and hands it
 * to PLMNameGenerator. Actions on lists change a file or the included paths first and then call
 * reloadTable, which reads both back, so row n of the table and entry n of m_lists describe the
 * same list. The shared flag m_loading makes storeOptions and tableItemChanged ignore changes made
 * by code.
 */
#include "app/tools/PLMNameGeneratorWindowController.h"
#include "app/tools/PLMToolWindowFrame.h"

#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Callers pass untranslated literals, since both are looked up here. generateNames, whose title
// and message arrive as strings in the result, calls the panel itself.
void alert(const char* title, const char* message)
{
    JXRunAlertPanel(platform::localized(title), platform::localized(message), platform::localized("OK"), QString(),
        QString(), QString());
}

// Makes the box for both the forename and the surname search, so the two share one numbering. The
// data values 0 to 3 are what settings() reads and stores; the visible texts are translated and
// could not serve for that.
QComboBox* searchTypes(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItem(platform::localized("is"), 0);
    box->addItem(platform::localized("begins with"), 1);
    box->addItem(platform::localized("ends with"), 2);
    box->addItem(platform::localized("contains"), 3);
    return box;
}

} // namespace

// The default lists have to be settled before the window is built, because buildWindow ends with
// reloadTable, which ticks the include boxes from the stored paths.
PLMNameGeneratorWindowController::PLMNameGeneratorWindowController()
{
    PLMNameGenerator::includeDefaultListsIfNoneResolve();
    buildWindow();
}

PLMNameGeneratorWindowController::~PLMNameGeneratorWindowController() = default;

// Made at the first call and kept until the process ends. Closing the window only hides it, so the
// generated names and the search texts are still there at the next showing.
PLMNameGeneratorWindowController& PLMNameGeneratorWindowController::sharedInstance()
{
    static PLMNameGeneratorWindowController* controller = new PLMNameGeneratorWindowController(); // never released
    return *controller;
}

// Called once, from the constructor, and dependent on its order: create the widgets, fill them
// from the stored settings, connect the signals, clear m_loading, then fill the table.
void PLMNameGeneratorWindowController::buildWindow()
{
    m_loading = true;
    // The window owns the widgets made below through Qt's parent chain. The members pointing at
    // them are therefore QPointers, and this unique_ptr alone decides how long they live.
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
    m_window->setObjectName(QStringLiteral("NameGenerator"));
    m_window->setWindowTitle(platform::localized("Name Generator"));
    m_window->resize(820, 540);
    // primaryScreen is null when no screen is attached; the window then keeps its default
    // position. On an available area of 1920 by 1040 at the origin, the 820 by 540 window lands
    // with its top left corner at (550, 250).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), m_window->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
    // Where the user left it last time (the frame keeper belongs to the window).
    new PLMToolWindowFrame(m_window.get(), QStringLiteral("PLMNameGeneratorFrame"));
    auto* layout = new QHBoxLayout(m_window.get());
    auto* splitter = new QSplitter(m_window.get());
    layout->addWidget(splitter);

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    m_results = new QPlainTextEdit(left);
    m_results->setReadOnly(true);
    m_results->setPlaceholderText(platform::localized("Generated names appear here, one a line."));
    leftLayout->addWidget(m_results);
    auto* generate = new QPushButton(platform::localized("Generate Names"), left);
    generate->setDefault(true);
    leftLayout->addWidget(generate);

    auto* options = new QWidget(splitter);
    options->setObjectName(QStringLiteral("NameGeneratorOptions"));
    options->setAutoFillBackground(true);
    QPalette palette = options->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.98f, 0.98f, 0.98f));
    options->setPalette(palette);
    // The selector names this one widget, because a rule without it would pass down to the child
    // widgets and draw the border on them too.
    options->setStyleSheet(QStringLiteral("#NameGeneratorOptions { border-left: 1px solid rgba(0,0,0,40); }"));
    auto* form = new QFormLayout(options);
    const PLMNameGenerator::Settings stored = PLMNameGenerator::Settings::fromUserDefaults();
    m_numberOfNames = new QSpinBox(options);
    // The range comes before the value because a spin box clamps what it is given. With Qt's
    // default maximum of 99 still in place, a stored 250 would show as 99; in this order it stays
    // 250, and a stored 5000 shows as 1000.
    m_numberOfNames->setRange(1, 1000);
    m_numberOfNames->setValue(int(stored.numberOfNames));
    form->addRow(platform::localized("Number of names:"), m_numberOfNames);
    m_gender = new QComboBox(options);
    m_gender->addItem(platform::localized("Male"), 0);
    m_gender->addItem(platform::localized("Female"), 1);
    m_gender->addItem(platform::localized("Either"), 2);
    // The stored number is matched against the entries' data, not used as an index, so the entries
    // can be reordered without changing what a stored value means.
    m_gender->setCurrentIndex(m_gender->findData(stored.gender));
    form->addRow(platform::localized("Gender:"), m_gender);
    m_numberOfForenames = new QSpinBox(options);
    m_numberOfForenames->setRange(0, 5);
    m_numberOfForenames->setValue(int(stored.numberOfForenames));
    form->addRow(platform::localized("Forenames:"), m_numberOfForenames);
    m_initials = new QCheckBox(platform::localized("Forenames as initials only"), options);
    m_initials->setChecked(stored.forenamesUseInitialsOnly);
    form->addRow(m_initials);
    m_alliteration = new QCheckBox(platform::localized("Attempt alliteration"), options);
    m_alliteration->setChecked(stored.attemptsAlliteration);
    form->addRow(m_alliteration);
    m_doubleBarrelled = new QCheckBox(platform::localized("Double-barrelled surnames"), options);
    m_doubleBarrelled->setChecked(stored.createsDoubleBarrelledSurnames);
    form->addRow(m_doubleBarrelled);
    m_obscurity = new QDoubleSpinBox(options);
    // Levels below 2 can be entered and are stored as they are, but obscurityInForce raises them
    // for the generator: 0 and 1.5 both act as 2, while 30 stays 30.
    m_obscurity->setRange(0, 100);
    m_obscurity->setSuffix(QStringLiteral(" %"));
    m_obscurity->setValue(stored.obscurityLevel);
    form->addRow(platform::localized("Obscurity level:"), m_obscurity);
    auto* forenameRow = new QHBoxLayout();
    m_forenameSearchType = searchTypes(options);
    // The generator takes a type above 2 as "contains", but the box knows that choice only as 3.
    // Clamping turns a stored 7 into 3, which findData finds; unclamped, it would answer -1 and
    // leave the box with nothing selected.
    m_forenameSearchType->setCurrentIndex(
        m_forenameSearchType->findData(std::clamp<qint64>(stored.forenameSearchType, 0, 3)));
    // This field and the surname one start empty and have no connection to storeOptions below;
    // their text is read whenever settings() runs.
    m_forenameSearch = new QLineEdit(options);
    forenameRow->addWidget(m_forenameSearchType);
    forenameRow->addWidget(m_forenameSearch);
    form->addRow(platform::localized("Forename:"), forenameRow);
    auto* surnameRow = new QHBoxLayout();
    m_surnameSearchType = searchTypes(options);
    m_surnameSearchType->setCurrentIndex(
        m_surnameSearchType->findData(std::clamp<qint64>(stored.surnameSearchType, 0, 3)));
    m_surnameSearch = new QLineEdit(options);
    surnameRow->addWidget(m_surnameSearchType);
    surnameRow->addWidget(m_surnameSearch);
    form->addRow(platform::localized("Surname:"), surnameRow);

    m_table = new QTableWidget(0, 2, options);
    m_table->setObjectName(QStringLiteral("NameLists"));
    m_table->setHorizontalHeaderLabels({platform::localized("Name List"), platform::localized("Include")});
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    form->addRow(m_table);
    auto* listButtons = new QHBoxLayout();
    auto* add = new QPushButton(platform::localized("Import List..."), options);
    m_deleteButton = new QPushButton(platform::localized("Delete List"), options);
    listButtons->addWidget(add);
    listButtons->addWidget(m_deleteButton);
    listButtons->addStretch();
    form->addRow(listButtons);
    splitter->addWidget(left);
    splitter->addWidget(options);
    splitter->setSizes({420, 400});

    connect(generate, &QPushButton::clicked, this, &PLMNameGeneratorWindowController::generateNames);
    connect(add, &QPushButton::clicked, this, &PLMNameGeneratorWindowController::addNameList);
    connect(m_deleteButton, &QPushButton::clicked, this, &PLMNameGeneratorWindowController::deleteNameList);
    connect(m_table, &QTableWidget::itemChanged, this, &PLMNameGeneratorWindowController::tableItemChanged);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_table->setIconSize(QSize(16, 16));
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The signal carries only the section, so the modifier has to be asked from the
        // application. Section 1 is the include column; a plain click on it does nothing here.
        if (section == 1 && (QApplication::keyboardModifiers() & Qt::AltModifier))
            includeAllListsOrNone();
    });
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
        // The row is -1 when nothing is current. It can also lie past the end of m_lists for a
        // moment, because reloadTable replaces the lists before it resizes the table, so the
        // bounds are tested before at() is called.
        const int row = m_table->currentRow();
        m_deleteButton->setEnabled(row >= 0 && row < m_lists.size() && m_lists.at(row).custom);
    });
    // These connections come after the stored values were put into the widgets, so opening the
    // window does not write the same values back.
    for (QSpinBox* box : {m_numberOfNames.data(), m_numberOfForenames.data()})
        connect(box, &QSpinBox::valueChanged, this, &PLMNameGeneratorWindowController::storeOptions);
    connect(m_obscurity, &QDoubleSpinBox::valueChanged, this, &PLMNameGeneratorWindowController::storeOptions);
    for (QComboBox* box : {m_gender.data(), m_forenameSearchType.data(), m_surnameSearchType.data()})
        connect(box, &QComboBox::currentIndexChanged, this, &PLMNameGeneratorWindowController::storeOptions);
    for (QCheckBox* box : {m_initials.data(), m_alliteration.data(), m_doubleBarrelled.data()})
        connect(box, &QCheckBox::toggled, this, &PLMNameGeneratorWindowController::storeOptions);
    // Cleared before the call below, since reloadTable raises and clears the flag itself.
    m_loading = false;
    reloadTable();
    // Nothing has been selected yet, so the selection handler has not run and the button would
    // still be enabled.
    m_deleteButton->setEnabled(false);
}

// Works for a first showing as well as for a window that is already open: show alone would leave a
// visible window behind the others and without the keyboard.
void PLMNameGeneratorWindowController::showWindow()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// Takes a fresh snapshot of the widgets at each call, so generateNames works with what is on
// screen and does not depend on what was stored last.
PLMNameGenerator::Settings PLMNameGeneratorWindowController::settings() const
{
    PLMNameGenerator::Settings settings;
    settings.numberOfNames = m_numberOfNames->value();
    settings.gender = m_gender->currentData().toLongLong();
    settings.numberOfForenames = m_numberOfForenames->value();
    settings.forenamesUseInitialsOnly = m_initials->isChecked();
    settings.attemptsAlliteration = m_alliteration->isChecked();
    settings.createsDoubleBarrelledSurnames = m_doubleBarrelled->isChecked();
    settings.obscurityLevel = m_obscurity->value();
    settings.forenameSearchType = m_forenameSearchType->currentData().toLongLong();
    settings.surnameSearchType = m_surnameSearchType->currentData().toLongLong();
    settings.forenameSearchString = m_forenameSearch->text();
    settings.surnameSearchString = m_surnameSearch->text();
    // The included lists come from the defaults and not from the check boxes. setRowIncluded and
    // includeAllListsOrNone write them there at once, so the stored paths are the authority and
    // the table only mirrors them.
    settings.includedPaths = PLMNameGenerator::includedPathsFromUserDefaults();
    return settings;
}

// One handler serves all the connected option widgets: whichever changed, the whole set is
// gathered and written, so the signal's own argument is not needed.
void PLMNameGeneratorWindowController::storeOptions()
{
    if (!m_loading)
        settings().storeInUserDefaults();
}

void PLMNameGeneratorWindowController::generateNames()
{
    const PLMNameGenerator::Result result = PLMNameGenerator::generateNames(settings());
    // A title that is not empty marks failure. The method then returns before touching the
    // results, so the names of the previous run stay visible.
    if (!result.alertTitle.isEmpty()) {
        JXRunAlertPanel(
            result.alertTitle, result.alertMessage, platform::localized("OK"), QString(), QString(), QString());
        return;
    }
    m_results->setPlainText(result.names);
}

// Rebuilds all rows from the lists found now and the stored included paths. The actions on lists
// end here, failed ones included, so the table falls back to the real state instead of keeping
// what the user typed or ticked.
void PLMNameGeneratorWindowController::reloadTable()
{
    // Putting items into the table emits itemChanged. Without the flag, tableItemChanged would
    // take column 0 for a rename and column 1 for a changed include box, and each would start
    // another reload. The flag is a plain bool, not a counter, so the end of this method clears it
    // whoever set it.
    m_loading = true;
    m_lists = PLMNameGenerator::allNameListInfo();
    const QStringList included = PLMNameGenerator::includedPathsFromUserDefaults();
    m_table->setRowCount(int(m_lists.size()));
    for (int row = 0; row < m_lists.size(); ++row) {
        const PLMNameGenerator::ListInfo& list = m_lists.at(row);
        auto* title = new QTableWidgetItem(iconForListType(list.type), list.title);
        // Types other than 0 and 1 count as surnames, the same fallback that iconForListType uses.
        title->setToolTip(list.type == 0 ? platform::localized("Male forenames")
                : list.type == 1         ? platform::localized("Female forenames")
                                         : platform::localized("Surnames"));
        title->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // Only the user's own lists can be renamed, and only when their file can be written.
        if (list.custom && QFileInfo(list.path).isWritable())
            title->setFlags(title->flags() | Qt::ItemIsEditable);
        if (!list.custom)
            title->setForeground(JXColorPlmAppKitAdditions::plumenerBuiltInElementTextColor());
        // The table takes ownership of the item and deletes the one it replaces, so a pointer to
        // an item must not be kept across a reload.
        m_table->setItem(row, 0, title);
        auto* include = new QTableWidgetItem();
        include->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Paths are compared as exact strings: a stored path ticks its box only when it is spelled
        // just as allNameListInfo spells it.
        include->setCheckState(included.contains(list.path) ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(row, 1, include);
    }
    m_loading = false;
}

// Sorts the user's edits by column: a title goes to renameNameList, an include box to
// setRowIncluded.
void PLMNameGeneratorWindowController::tableItemChanged(QTableWidgetItem* item)
{
    if (m_loading || !item)
        return;
    if (item->column() == 0) {
        // Row and text are copied now because the queued call runs later, when the item itself may
        // have been replaced by a reload.
        const int row = item->row();
        const QString title = item->text();
        // After the editor closed: the rename reloads the table.
        QMetaObject::invokeMethod(
            this, [this, row, title] { renameNameList(row, title); }, Qt::QueuedConnection);
        return;
    }
    if (item->column() != 1)
        return;
    const bool option = QApplication::keyboardModifiers() & Qt::AltModifier;
    // The signal comes after the box has changed, so checkState is already the state the user
    // wants and is passed on without being inverted.
    setRowIncluded(item->row(), item->checkState() == Qt::Checked, option);
}

QIcon PLMNameGeneratorWindowController::iconForListType(qint64 type)
{
    return QIcon(type == 0 ? QStringLiteral(":/NameGenerator/Male.svg")
            : type == 1    ? QStringLiteral(":/NameGenerator/Female.svg")
                           : QStringLiteral(":/NameGenerator/Surname.svg"));
}

// Answers true only when the file was rewritten with the new name. Apart from a row out of range,
// every outcome reloads the table.
bool PLMNameGeneratorWindowController::renameNameList(int row, const QString& title)
{
    // When the call comes from the table it was queued, so the lists may have been reloaded since;
    // the row is checked against the present ones.
    if (row < 0 || row >= m_lists.size())
        return false;
    const QString name = title.trimmed();
    // The comparison uses the trimmed text, so " Norse " typed over "Norse" writes nothing. The
    // reload puts the stored title back into the cell.
    if (name.isEmpty() || name == m_lists.at(row).title) {
        reloadTable();
        return false;
    }
    bool renamed = false;
    switch (PLMNameGenerator::renameNameList(m_lists.at(row).path, name)) {
    case PLMNameGenerator::RenameResult::Unchanged:
        break;
    case PLMNameGenerator::RenameResult::BuiltInList:
        alert("Cannot modify preset name lists.",
            "This names list is not a user-created custom list and therefore cannot be edited.");
        break;
    case PLMNameGenerator::RenameResult::WriteFailed:
        alert("Name list could not be modified.", "There was a problem writing the modified name list to disk.");
        break;
    case PLMNameGenerator::RenameResult::Renamed:
        renamed = true;
        break;
    }
    // After a failure this drops the typed title. After a success the list may move to another
    // row, since the lists are sorted by title.
    reloadTable();
    return renamed;
}

// With lists A, B and C of which B and C are included, A decides: it is not included, so all three
// come in. A second call finds A included, leaves the paths empty and so stores that no list takes
// part.
void PLMNameGeneratorWindowController::includeAllListsOrNone()
{
    if (m_lists.isEmpty())
        return;
    const QStringList included = PLMNameGenerator::includedPathsFromUserDefaults();
    QStringList paths;
    // The first list in table order decides: included, all go; otherwise all come in.
    if (!included.contains(m_lists.first().path))
        for (const PLMNameGenerator::ListInfo& list : std::as_const(m_lists))
            paths.append(list.path);
    PLMNameGenerator::updatePreferencesWithNameListFilepaths(paths);
    reloadTable();
}

// With allLists the row only supplies the new state: ticking it includes all lists, clearing it
// includes none. Otherwise the other stored paths are kept.
void PLMNameGeneratorWindowController::setRowIncluded(int row, bool included, bool allLists)
{
    if (row < 0 || row >= m_lists.size())
        return;
    QStringList paths;
    if (allLists) {
        if (included)
            for (const PLMNameGenerator::ListInfo& list : std::as_const(m_lists))
                paths.append(list.path);
    } else {
        paths = PLMNameGenerator::includedPathsFromUserDefaults();
        // Removing the path before appending it keeps it from being stored twice. With A and B
        // stored, ticking A again gives B, A.
        paths.removeAll(m_lists.at(row).path);
        if (included)
            paths.append(m_lists.at(row).path);
    }
    PLMNameGenerator::updatePreferencesWithNameListFilepaths(paths);
    reloadTable();
}

bool PLMNameGeneratorWindowController::importNameList(
    const QString& csvPath, const QString& listName, qint64 type, bool sorted)
{
    // The file is read here once just to tell "nothing to import" from "could not be saved";
    // PLMNameGenerator's importNameList is given the path, not these names.
    if (PLMNameGenerator::nameListFromCSVFile(csvPath).isEmpty()) {
        alert("No names to import", "No names were found to import from the specified file.");
        return false;
    }
    if (PLMNameGenerator::importNameList(csvPath, listName, type, sorted).isEmpty()) {
        alert("Error saving imported list",
            "There was an error saving the imported names list to the Application Support directory.");
        return false;
    }
    reloadTable();
    return true;
}

void PLMNameGeneratorWindowController::addNameList()
{
    const QString path = QFileDialog::getOpenFileName(m_window.get(), platform::localized("Import Name List"),
        QString(), platform::localized("Comma-separated names (*.csv *.CSV)"));
    // A cancelled file dialog answers an empty path.
    if (path.isEmpty())
        return;
    // The dialog lives on the stack and owns its fields, so they can still be read after exec
    // returns and go away with it at the end of the method.
    QDialog sheet(m_window.get());
    sheet.setWindowTitle(platform::localized("Import Options"));
    auto* form = new QFormLayout(&sheet);
    // completeBaseName cuts at the last dot only: "norse.old.csv" suggests "norse.old".
    auto* name = new QLineEdit(QFileInfo(path).completeBaseName(), &sheet);
    auto* type = new QComboBox(&sheet);
    type->addItem(platform::localized("Male forenames"), 0);
    type->addItem(platform::localized("Female forenames"), 1);
    type->addItem(platform::localized("Surnames"), 2);
    auto* sorted = new QCheckBox(platform::localized("Sorted by popularity (most common first)"), &sheet);
    form->addRow(platform::localized("List name:"), name);
    form->addRow(platform::localized("List type:"), type);
    form->addRow(sorted);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &sheet);
    connect(buttons, &QDialogButtonBox::accepted, &sheet, &QDialog::accept);
    form->addRow(buttons);
    sheet.exec();
    importNameList(path, name->text(), type->currentData().toLongLong(), sorted->isChecked());
}

void PLMNameGeneratorWindowController::deleteNameList()
{
    const int row = m_table->currentRow();
    // The button is disabled for built-in lists, but the method is public and can be called
    // without it, so the custom flag is tested again before anything is deleted.
    if (row < 0 || row >= m_lists.size() || !m_lists.at(row).custom) {
        platform::beep();
        return;
    }
    // Only the answer 1000 goes on to the deletion; any other leaves the file and the table as
    // they are.
    if (JXRunAlertPanel(platform::localized("Delete selected name list?"),
            platform::localized("This will delete the specified list of names permanently. This action cannot be "
                                "undone. Continue?"),
            platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
        != 1000)
        return;
    // The file is removed directly and not moved to the trash. The reload below runs either way,
    // so a list that could not be deleted stays in the table.
    if (!QFile::remove(m_lists.at(row).path))
        alert("Name list could not be deleted", "There was a problem deleting the list of names from disk.");
    reloadTable();
}
