/*
 * Runs the project chooser: a window with a list of categories beside a grid of templates.
 * loadTemplatesFromDisk reads the template files into records, sorts them into lists by category
 * and lets reloadCategoriesAndTemplates build the rows. Selecting a row puts its list in
 * m_currentTemplates, which the grid's callbacks read, so it must be replaced before the grid
 * reloads. Creating goes from createProject, which asks for a place, through
 * createProjectAtURL_substituteTemplateFlags, which builds the package beside the target and moves
 * it in, to projectCreationDidEnd. m_making blocks a second creation while one is under way.
 */
#include "app/templates/PLMTemplatesPanelController.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/commands/PLMApplicationCommandIds.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/templates/PLMTemplateIcons.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXFileManagerTrash.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowPlacement.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

namespace plmtemplatespanelcontroller {

// Key of the list holding all templates. The other lists in the same hash are keyed by their
// category number as text, "-1" to "4".
const QString allKey = QStringLiteral("ALL");
// Identifies the panel's registration for appearance changes.
const char appearanceContext = 0;
// Value of the default-template preference that means the blank project, which has no file whose
// path could be stored.
const QString blankPath = QStringLiteral("BLANK");

// One flag for the whole process, off until set. The controller's constructor and the building of
// its window read it, so it has to be set before the controller is made.
bool& gettingStartedFlag()
{
    static bool available = false;
    return available;
}

// The chooser's window: closing it by hand with no project open quits, as nothing else would be left.
class PanelWindow : public QWidget {
public:
    std::function<void()> closedByUser;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The base class runs first because it decides whether the close is accepted. A
        // spontaneous event comes from the window system, so closing or hiding the window from
        // code does not reach closedByUser.
        QWidget::closeEvent(event);
        if (event->isAccepted() && event->spontaneous() && closedByUser)
            closedByUser();
    }
};

bool titleLessThan(const QVariantMap& a, const QVariantMap& b)
{
    return a.value(PLMTemplateTitleKey).toString().compare(b.value(PLMTemplateTitleKey).toString(), Qt::CaseInsensitive)
        < 0;
}

// Equal titles keep the order in which the files were found, so a built-in template comes before a
// user template of the same name.
void sortByTitle(QList<QVariantMap>& list)
{
    std::stable_sort(list.begin(), list.end(), titleLessThan);
}

// The missing file path is what marks this record as the blank project: creation and the search
// for the default template both test for it. The record itself is not empty, so it still counts as
// a selection.
QVariantMap blankRecord()
{
    return {{PLMTemplateTitleKey, platform::localized("Blank")},
        {PLMTemplateImageNameKey, QStringLiteral("TemplateBlank")}};
}

bool projectIsOpenAtPath(const QString& path)
{
    if (const PLMApplicationPort::ProjectList* projects = PLMApplicationPort::projectList())
        return projects->isProjectOpenAtPath(path);
    // With no project list to ask, the lock file inside the package is taken as the sign that the
    // project is open.
    return QFileInfo::exists(QDir(path).filePath(QStringLiteral("Files/user.lock")));
}

qsizetype openProjectCount()
{
    const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    return controller ? controller->documents().size() : 0;
}

} // namespace plmtemplatespanelcontroller

bool PLMTemplatesPanelController::gettingStartedAvailable()
{
    return plmtemplatespanelcontroller::gettingStartedFlag();
}

void PLMTemplatesPanelController::setGettingStartedAvailable(bool available)
{
    plmtemplatespanelcontroller::gettingStartedFlag() = available;
}

PLMTemplatesPanelController::PLMTemplatesPanelController()
{
    m_showsGettingStarted
        = gettingStartedAvailable() && !platform::UserDefaults::standard().boolForKey(PLMHideGettingStartedTemplates);
    // A new template makes the panel reload and select it. Before the window exists there is
    // nothing to refresh, and showWindow reads the folders anyway.
    m_templateObserver = platform::NotificationCenter::defaultCenter().addObserver(
        PLMProjectTemplateWasCreatedNotification, nullptr, [this](const platform::Notification& note) {
            if (m_window)
                reloadAllAndSelectTemplateAtPath(note.userInfo.value(PLMProjectTemplateUserInfoKeyPath).toString());
        });
}

PLMTemplatesPanelController::~PLMTemplatesPanelController()
{
    // Both observers hold callbacks that use this object, and the grid points back to it as data
    // source and delegate. All of these ties are cut here, so nothing calls into the controller
    // while it is being taken down.
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(
        this, &plmtemplatespanelcontroller::appearanceContext);
    platform::NotificationCenter::defaultCenter().removeObserver(m_templateObserver);
    if (m_templatesView) {
        m_templatesView->setDataSource(nullptr);
        m_templatesView->setDelegate(nullptr);
    }
}

QWidget* PLMTemplatesPanelController::window()
{
    loadWindowIfNeeded();
    return m_window.get();
}

void PLMTemplatesPanelController::close()
{
    // Hiding sends no close event, so the quit on closing by hand is not set off, and the window
    // is kept for the next time.
    if (m_window)
        m_window->hide();
}

bool PLMTemplatesPanelController::isVisible() const
{
    return m_window && m_window->isVisible();
}

bool PLMTemplatesPanelController::isKeyWindow() const
{
    return m_window && m_window.get() == QApplication::activeWindow();
}

// Reads the folders again each time, so templates added or removed meanwhile show up. This also
// puts the selection back to the default template. The grid gets the focus so that it receives the
// Return key at once.
void PLMTemplatesPanelController::showWindow()
{
    loadWindowIfNeeded();
    loadTemplatesFromDisk();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_templatesView->setFocus();
}

// Builds the window on the first call and does nothing later. The window stays in a local pointer
// until it is complete, so isVisible and the template observer go on seeing no window during the
// set-up.
void PLMTemplatesPanelController::loadWindowIfNeeded()
{
    if (m_window)
        return;
    auto window = std::make_unique<plmtemplatespanelcontroller::PanelWindow>();
    window->closedByUser = [] {
        if (plmtemplatespanelcontroller::openProjectCount() == 0)
            platform::ResponderChain::sendAction(plmcommand::terminatePlumener);
    };
    window->setObjectName(QStringLiteral("ProjectTemplatesFrame"));
    // The start window of the program: titled with its name.
    window->setWindowTitle(QCoreApplication::applicationName());
    auto* layout = new QVBoxLayout(window.get());
    m_splitView = new QSplitter(Qt::Horizontal, window.get());
    m_splitView->setHandleWidth(1);
    m_tableView = new QListWidget(m_splitView);
    m_tableView->setObjectName(QStringLiteral("templateCategories"));
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_scrollArea = new QScrollArea(m_splitView);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget on the scroll area takes ownership. The grid may
    // call its delegate from here on, while the buttons below do not exist yet;
    // templatesViewDidChangeSelection checks for that.
    m_templatesView = new JXTemplatesView;
    m_templatesView->setDataSource(this);
    m_templatesView->setDelegate(this);
    m_scrollArea->setWidget(m_templatesView);
    m_splitView->addWidget(m_tableView);
    m_splitView->addWidget(m_scrollArea);
    m_splitView->setStretchFactor(1, 1);
    m_splitView->setSizes({170, 600});
    layout->addWidget(m_splitView, 1);

    auto* bar = new QHBoxLayout;
    m_optionsButton = new QToolButton(window.get());
    m_optionsButton->setText(platform::localized("Options"));
    m_optionsButton->setPopupMode(QToolButton::InstantPopup);
    m_optionsMenu = new QMenu(m_optionsButton);
    // The actions kept in members are also put into the grid's context menu further down, so
    // validateMenuItems sets their state for both menus at once.
    m_setDefaultItem
        = m_optionsMenu->addAction(platform::localized("Set Selected Template as Default"), [this] { setAsDefault(); });
    m_gettingStartedItem = m_optionsMenu->addAction(QString(), [this] { toggleShowsGettingStarted(); });
    m_gettingStartedItem->setVisible(gettingStartedAvailable());
    // Holding Alt while creating does the same; the item makes it findable.
    m_optionsMenu->addAction(
        platform::localized("Create Without Replacing Template Tags..."), [this] { createProject(false); });
    m_optionsMenu->addSeparator();
    m_optionsMenu->addAction(platform::localized("Import Templates..."), [this] { importTemplates(); });
    m_exportItem = m_optionsMenu->addAction(platform::localized("Export Template..."), [this] { exportTemplate(); });
    m_deleteItem = m_optionsMenu->addAction(platform::localized("Delete Template..."), [this] { deleteTemplate(); });
    m_editItem
        = m_optionsMenu->addAction(platform::localized("Edit Template Description..."), [this] { editTemplateInfo(); });
    m_revealItem
        = m_optionsMenu->addAction(platform::localized("Show in File Manager"), [this] { revealTemplateInFinder(); });
    QObject::connect(m_optionsMenu, &QMenu::aboutToShow, m_optionsMenu, [this] { validateMenuItems(); });
    m_optionsButton->setMenu(m_optionsMenu);
    bar->addWidget(m_optionsButton);

    auto* recentButton = new QToolButton(window.get());
    recentButton->setText(platform::localized("Open Recent"));
    recentButton->setPopupMode(QToolButton::InstantPopup);
    m_recentProjectsMenu = new QMenu(recentButton);
    m_recentProjectsMenu->addAction(platform::localized("Recent Projects"))->setEnabled(false);
    m_recentProjectsMenu->addAction(
        platform::localized("Clear Menu"), [] { platform::DocumentController::shared().clearRecentDocuments(); });
    QObject::connect(
        m_recentProjectsMenu, &QMenu::aboutToShow, m_recentProjectsMenu, [this] { rebuildRecentProjectsMenu(); });
    recentButton->setMenu(m_recentProjectsMenu);
    bar->addWidget(recentButton);
    auto* openButton = new QPushButton(platform::localized("Open Existing Project..."), window.get());
    QObject::connect(openButton, &QPushButton::clicked, openButton, [this] { openExistingProject(); });
    bar->addWidget(openButton);
    bar->addStretch();
    m_createButton = new QPushButton(platform::localized("Create..."), window.get());
    m_createButton->setObjectName(QStringLiteral("createButton"));
    m_createButton->setDefault(true);
    QObject::connect(m_createButton, &QPushButton::clicked, m_createButton,
        [this] { createProject(!(QApplication::keyboardModifiers() & Qt::AltModifier)); });
    bar->addWidget(m_createButton);
    layout->addLayout(bar);

    m_renameCategoryContextualMenu = new QMenu(m_tableView);
    m_renameCategoryContextualMenu->addAction(
        platform::localized("Rename Category..."), [this] { showRenameCategorySheet(); });
    QObject::connect(m_tableView, &QListWidget::customContextMenuRequested, m_tableView, [this](const QPoint& point) {
        const int row = m_tableView->indexAt(point).row();
        // A row without a menu shows nothing and leaves the selection alone. Otherwise the row is
        // selected before the menu opens, so that the command acts on the category under the
        // pointer.
        QMenu* menu = menuForTableViewRow(row);
        if (!menu)
            return;
        m_tableView->setCurrentRow(row);
        menu->exec(m_tableView->viewport()->mapToGlobal(point));
    });
    // The grid's own context menu: the commands on the template under the pointer.
    QMenu* gridMenu = m_templatesView->defaultMenu();
    gridMenu->addAction(platform::localized("Create..."),
        [this] { createProject(!(QApplication::keyboardModifiers() & Qt::AltModifier)); });
    gridMenu->addSeparator();
    gridMenu->addAction(m_setDefaultItem);
    gridMenu->addAction(m_exportItem);
    gridMenu->addAction(m_deleteItem);
    gridMenu->addAction(m_editItem);
    gridMenu->addAction(m_revealItem);
    QObject::connect(gridMenu, &QMenu::aboutToShow, gridMenu, [this] { validateMenuItems(); });
    // The flag is up while code fills the list or moves the current row, so this reacts just to
    // changes from the user; selectCategoryAtIndex calls the handler itself.
    QObject::connect(m_tableView, &QListWidget::currentRowChanged, m_tableView, [this](int) {
        if (!m_reloadingCategories)
            tableViewSelectionDidChange();
    });
    QObject::connect(m_templatesView, &QObject::destroyed, m_templatesView, [] {});
    m_templatesView->setUsesAutoLayout(false);
    window->resize(820, 560);
    // In the middle of the screen; shown again, it stays where it was.
    platform::WindowPlacement::centreOnScreen(window.get());
    m_window = std::move(window);
    updateTemplatesViewBackgroundColor();
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(
        this, &plmtemplatespanelcontroller::appearanceContext, [this] { updateColorsForCurrentAppearance(); });
}

void PLMTemplatesPanelController::updateTemplatesViewBackgroundColor()
{
    if (!m_templatesView)
        return;
    // The grid draws no background of its own: it lies on the scroll area's control background, which is
    // also the base the highlight of an unfocused selection is blended from.
    const QPalette palette = QApplication::palette();
    m_templatesView->setDrawsBackground(false);
    m_templatesView->setBackgroundColor(palette.color(QPalette::Base));
    m_templatesView->setTextColor(palette.color(QPalette::Text));
    m_templatesView->setSelectionColor(palette.color(QPalette::Active, QPalette::Highlight));
    // The grid paints no background, so the viewport has to be told to fill itself; otherwise the
    // control colour would not appear behind the templates.
    QWidget* viewport = m_scrollArea->viewport();
    viewport->setBackgroundRole(QPalette::Base);
    viewport->setAutoFillBackground(true);
}

// --- Loading -----------------------------------------------------------------------------------------------------

QList<QVariantMap> PLMTemplatesPanelController::gettingStartedTemplates() const
{
    // The order matters: createProject uses the position in this list to pick its command, 0 for
    // the tutorial, 1 for the manual and 2 for the videos. Keep both lists in step.
    return {{{PLMTemplateTitleKey, platform::localized("Interactive Tutorial")},
                {PLMTemplateImageNameKey, QStringLiteral("TemplateTutorial")}},
        {{PLMTemplateTitleKey, platform::localized("Plumener User Manual")},
            {PLMTemplateImageNameKey, QStringLiteral("TemplateUserManual")}},
        {{PLMTemplateTitleKey, platform::localized("Video Tutorials")},
            {PLMTemplateImageNameKey, QStringLiteral("TemplateVideos")}}};
}

// Rebuilds everything the panel shows. The files are read into records, each record goes into the
// list of all templates and into one category list, the lists are sorted, the rows are rebuilt,
// and finally the default template is selected. Any earlier selection is lost;
// reloadAllAndSelectTemplateAtPath saves and restores it around this call.
void PLMTemplatesPanelController::loadTemplatesFromDisk()
{
    loadWindowIfNeeded();
    m_currentTemplates.clear();
    PLMTemplateXMLGenerator& store = PLMTemplateXMLGenerator::sharedInstance();
    struct Found {
        QString path;
        bool builtIn;
    };
    QList<Found> files;
    const QDir builtIn(PLMTemplateXMLGenerator::builtInTemplatesFolder());
    for (const QString& name : builtIn.entryList({QStringLiteral("*.plumtemplate")}, QDir::Files, QDir::Name))
        files.append({builtIn.filePath(name), true});
    // The folder is looked for but not created here. Without it only the built-in templates are
    // listed.
    const QDir user(store.userTemplatesFolderCreatingIfNecessary(false));
    if (user.exists()) {
        for (const char* pattern : {"*.plumtemplate", "*.plmtpl"}) {
            for (const QString& name : user.entryList({QString::fromLatin1(pattern)}, QDir::Files, QDir::Name))
                files.append({user.filePath(name), false});
        }
    }

    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString defaultPath = defaults.stringForKey(PLMDefaultTemplatePath);
    const bool defaultInAll = defaults.boolForKey(PLMDefaultTemplateShownInAll);
    qint64 selectCategory = m_showsGettingStarted ? GettingStartedCategory : AllCategory;
    if (defaultPath == plmtemplatespanelcontroller::blankPath)
        selectCategory = defaultInAll ? AllCategory : PLMTemplateCategoryBlank;
    QString selectCustomName;
    QVariantMap defaultRecord;

    QHash<QString, QList<QVariantMap>> lists;
    QHash<QString, QList<QVariantMap>> custom;
    QStringList customNames;
    for (const Found& file : files) {
        // A file whose attributes cannot be read is left out of the panel without a message.
        // Built-in templates are read with localizing on, user templates with it off, so a user's
        // own titles stay as typed.
        const std::optional<QVariantMap> attributes
            = store.attributesForTemplateAtPath_localize(file.path, file.builtIn);
        if (!attributes)
            continue;
        QVariantMap record;
        const QString title = attributes->value(PLMTemplateTitleKey).toString();
        // A template without a title shows its file name without the last suffix, so
        // My.Draft.plumtemplate appears as My.Draft.
        record.insert(PLMTemplateTitleKey, title.isEmpty() ? QFileInfo(file.path).completeBaseName() : title);
        const QString imageName = attributes->value(PLMTemplateImageNameKey).toString();
        record.insert(PLMTemplateImageNameKey, imageName.isEmpty() ? QStringLiteral("TemplateGenericText") : imageName);
        record.insert(PLMTemplateRecordFilepathKey, file.path);
        record.insert(PLMTemplateRecordIsBundledKey, file.builtIn);
        if (attributes->contains(PLMTemplateCustomImageKey))
            record.insert(PLMTemplateCustomImageKey, attributes->value(PLMTemplateCustomImageKey));
        lists[plmtemplatespanelcontroller::allKey].append(record);
        const QVariant categoryValue = attributes->value(PLMTemplateCategoryKey);
        // A template without a category gets -1, which the test below sends the same way as any
        // other number outside 0 to 3.
        const qint64 category = categoryValue.isValid() ? categoryValue.toLongLong() : -1;
        const QString customName = attributes->value(PLMTemplateCustomCategoryNameKey).toString();
        // Numbers 0 to 3 are the fixed categories, and a custom name stored with one of them is
        // ignored. Anything else goes by the name: -4 with the name Essays lands in the user
        // category Essays, while -4 with no name lands in list "4", Miscellaneous.
        if (category < 0 || category > 3) {
            if (!customName.isEmpty()) {
                if (!customNames.contains(customName))
                    customNames.append(customName);
                custom[customName].append(record);
            } else {
                lists[QStringLiteral("4")].append(record);
            }
        } else {
            lists[QString::number(category)].append(record);
        }
        // The paths are compared as plain text, so the stored default must be spelled as the path
        // built above. If no file matches, defaultRecord stays empty and the panel starts at its
        // first row.
        if (!defaultPath.isEmpty() && file.path == defaultPath) {
            defaultRecord = record;
            // Numbers outside 0 to 3 become 4 here, because user categories and Miscellaneous
            // share that number in the rows. The custom name tells them apart, and an empty one
            // leads to Miscellaneous.
            selectCategory = defaultInAll ? AllCategory : (category < 0 || category > 3 ? 4 : category);
            if (category == 4 || category < 0 || category > 3)
                selectCustomName = customName;
        }
    }
    for (const QString& key : {plmtemplatespanelcontroller::allKey, QStringLiteral("0"), QStringLiteral("1"),
             QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})
        plmtemplatespanelcontroller::sortByTitle(lists[key]);
    for (QList<QVariantMap>& list : custom)
        plmtemplatespanelcontroller::sortByTitle(list);
    // Added after the sorting, so that the blank project stays first whatever the titles are.
    lists[QStringLiteral("0")].prepend(plmtemplatespanelcontroller::blankRecord());
    lists[plmtemplatespanelcontroller::allKey].prepend(plmtemplatespanelcontroller::blankRecord());
    lists[QStringLiteral("-1")] = gettingStartedTemplates();
    m_loadedTemplateInfo = lists;
    m_loadedCustomTemplates = custom;
    std::sort(customNames.begin(), customNames.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_customCategoryNames = customNames;
    // The three members set above are what this call reads, so they have to be filled first.
    reloadCategoriesAndTemplates();

    // The first selection: the default template's category and record, else row 0 and its first template.
    const bool hasDefault
        = !defaultPath.isEmpty() && (!defaultRecord.isEmpty() || defaultPath == plmtemplatespanelcontroller::blankPath);
    qsizetype row = hasDefault ? categoryIndexForCategory_customCategoryName(selectCategory, selectCustomName) : 0;
    if (row < 0)
        row = 0;
    // Selecting the row fills m_currentTemplates, which the search below goes through; searching
    // earlier would look at an empty list.
    selectCategoryAtIndex(row);
    qint64 index = 0;
    if (hasDefault) {
        const QString wanted = defaultPath == plmtemplatespanelcontroller::blankPath ? QString() : defaultPath;
        const auto found
            = std::find_if(m_currentTemplates.cbegin(), m_currentTemplates.cend(), [&](const QVariantMap& record) {
                  // The blank default has no path to compare, so the record without a path is the
                  // one wanted.
                  return wanted.isEmpty() ? !record.contains(PLMTemplateRecordFilepathKey)
                                          : record.value(PLMTemplateRecordFilepathKey).toString() == wanted;
              });
        if (found != m_currentTemplates.cend())
            index = found - m_currentTemplates.cbegin();
        else if (row != 0)
            selectCategoryAtIndex(0);
    }
    if (!m_currentTemplates.isEmpty()) {
        m_templatesView->setSelectedTemplateIndex(index);
        m_templatesView->scrollTemplateAtIndexToVisible(quint64(index));
    }
}

// Turns the loaded lists into rows. Each row has an entry with title, number and id, and
// m_templates holds its templates under that id. Afterwards the list has no meaningful current
// row, so the caller has to select one.
void PLMTemplatesPanelController::reloadCategoriesAndTemplates()
{
    QList<QVariantMap> entries;
    const auto entry = [](const QString& title, qint64 category, const QString& id) {
        return QVariantMap {{PLMTemplateCategoryEntryTitleKey, title}, {PLMTemplateCategoryEntryNumberKey, category},
            {PLMTemplateCategoryEntryIDKey, id}};
    };
    QHash<QString, QList<QVariantMap>> templates;
    const auto add = [&](QVariantMap category, const QList<QVariantMap>& list) {
        templates.insert(category.value(PLMTemplateCategoryEntryIDKey).toString(), list);
        return category;
    };
    // Rows are tied to their lists by id because titles can repeat: a user category may also be
    // called Fiction. The ids are new on each rebuild, so they must not be kept across a reload.
    const auto newID = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    entries.append(
        add(entry(platform::localized("Fiction"), 1, newID()), m_loadedTemplateInfo.value(QStringLiteral("1"))));
    entries.append(
        add(entry(platform::localized("Non-Fiction"), 2, newID()), m_loadedTemplateInfo.value(QStringLiteral("2"))));
    entries.append(
        add(entry(platform::localized("Scriptwriting"), 3, newID()), m_loadedTemplateInfo.value(QStringLiteral("3"))));
    // A name without templates gets no row. User categories carry number 4 like Miscellaneous, and
    // the custom flag set on the entry keeps the two apart.
    for (const QString& name : m_customCategoryNames) {
        const QList<QVariantMap> list = m_loadedCustomTemplates.value(name);
        if (list.isEmpty())
            continue;
        QVariantMap custom = entry(name, 4, newID());
        custom.insert(PLMTemplateCategoryEntryIsCustomKey, true);
        entries.append(add(custom, list));
    }
    // The plain (case-sensitive) comparison: user categories sit among the built-in ones.
    std::stable_sort(entries.begin(), entries.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(PLMTemplateCategoryEntryTitleKey).toString()
            < b.value(PLMTemplateCategoryEntryTitleKey).toString();
    });
    // The fixed rows are added after the sorting so that they keep their places. As each one is
    // put in front, the last added ends up on top: Getting Started if shown, then All, Blank, the
    // sorted categories and Miscellaneous at the end.
    entries.prepend(
        add(entry(platform::localized("Blank"), 0, QString("")), m_loadedTemplateInfo.value(QStringLiteral("0"))));
    entries.prepend(add(entry(platform::localized("All"), AllCategory, newID()),
        m_loadedTemplateInfo.value(plmtemplatespanelcontroller::allKey)));
    QVariantMap miscellaneous = entry(platform::localized("Miscellaneous"), 4, newID());
    miscellaneous.insert(PLMTemplateCategoryEntryIsCustomKey, false);
    entries.append(add(miscellaneous, m_loadedTemplateInfo.value(QStringLiteral("4"))));
    if (m_showsGettingStarted)
        entries.prepend(add(entry(platform::localized("Getting Started"), GettingStartedCategory, newID()),
            m_loadedTemplateInfo.value(QStringLiteral("-1"))));
    m_categories = entries;
    m_templates = templates;

    // Clearing the list changes its current row, which would run the selection handler against
    // half-built rows. The flag keeps it quiet until the list is complete.
    m_reloadingCategories = true;
    m_tableView->clear();
    for (const QVariantMap& category : m_categories)
        m_tableView->addItem(category.value(PLMTemplateCategoryEntryTitleKey).toString());
    m_reloadingCategories = false;
    m_scrollArea->ensureVisible(0, 0);
    m_templatesView->reloadData();
}

// Finds a row by category number, as positions change with each reload. The name counts only for
// number 4: 4 with Essays finds that user category, 4 with an empty name finds Miscellaneous, and
// 1 finds Fiction whatever the name. The result is -1 when there is no such row.
qsizetype PLMTemplatesPanelController::categoryIndexForCategory_customCategoryName(
    qint64 category, const QString& customName) const
{
    for (qsizetype row = 0; row < m_categories.size(); ++row) {
        const QVariantMap& entry = m_categories.at(row);
        if (entry.value(PLMTemplateCategoryEntryNumberKey).toLongLong() != category)
            continue;
        if (category == 4) {
            const bool isCustom = entry.value(PLMTemplateCategoryEntryIsCustomKey).toBool();
            if (!customName.isEmpty()
                && (!isCustom || entry.value(PLMTemplateCategoryEntryTitleKey).toString() != customName))
                continue;
            if (customName.isEmpty() && isCustom)
                continue;
        }
        return row;
    }
    return -1;
}

QList<QVariantMap> PLMTemplatesPanelController::templatesForCategoryAtIndex(qsizetype row) const
{
    if (row < 0 || row >= m_categories.size())
        return {};
    return m_templates.value(m_categories.at(row).value(PLMTemplateCategoryEntryIDKey).toString());
}

qsizetype PLMTemplatesPanelController::selectedCategoryRow() const
{
    return m_tableView ? m_tableView->currentRow() : -1;
}

// Row 0 holds the Getting Started entries only while they are shown; these are opened, not
// created. With them hidden, row 0 is All and the button keeps its usual title.
void PLMTemplatesPanelController::setCreateButtonTitleForRow(qsizetype row)
{
    m_createButton->setText(
        row == 0 && m_showsGettingStarted ? platform::localized("Open") : platform::localized("Create..."));
}

void PLMTemplatesPanelController::selectCategoryAtIndex(qsizetype row)
{
    if (row < 0 || row >= m_categories.size())
        return;
    // The list sends no signal when the row is already current, so the signal is held back and the
    // handler called directly. It thus runs exactly once, also after a reload that leaves the same
    // row number.
    m_reloadingCategories = true;
    m_tableView->setCurrentRow(int(row));
    m_reloadingCategories = false;
    m_tableView->scrollToItem(m_tableView->item(int(row)));
    tableViewSelectionDidChange();
}

void PLMTemplatesPanelController::tableViewSelectionDidChange()
{
    const qsizetype row = selectedCategoryRow();
    // The new list must be in place before reloadData, because the grid asks for its count, titles
    // and pictures through the callbacks that read it.
    m_currentTemplates = templatesForCategoryAtIndex(row);
    m_scrollArea->ensureVisible(0, 0);
    m_templatesView->reloadData();
    setCreateButtonTitleForRow(row);
    if (!m_currentTemplates.isEmpty()) {
        m_templatesView->setSelectedTemplateIndex(0);
        m_templatesView->scrollTemplateAtIndexToVisible(0);
    }
    validateMenuItems();
}

// Reloads and then tries the given path, the old category and the first row, in that order. The
// old category is remembered by number and custom name rather than by row, since a category that
// appears or disappears shifts the rows.
void PLMTemplatesPanelController::reloadAllAndSelectTemplateAtPath(const QString& path)
{
    const qsizetype oldRow = selectedCategoryRow();
    qint64 oldCategory = AllCategory;
    QString oldCustomName;
    if (oldRow >= 0 && oldRow < m_categories.size()) {
        oldCategory = m_categories.at(oldRow).value(PLMTemplateCategoryEntryNumberKey).toLongLong();
        if (m_categories.at(oldRow).value(PLMTemplateCategoryEntryIsCustomKey).toBool())
            oldCustomName = m_categories.at(oldRow).value(PLMTemplateCategoryEntryTitleKey).toString();
    }
    // Taken before the reload, which moves the selection to the default template.
    const qint64 oldIndex = m_templatesView ? m_templatesView->selectedTemplateIndex() : 0;
    loadTemplatesFromDisk();
    if (!path.isEmpty()
        && selectTemplateAtPath_oldSelectedCategory_oldSelectedCustomCategoryName(path, oldCategory, oldCustomName))
        return;
    qsizetype row = categoryIndexForCategory_customCategoryName(oldCategory, oldCustomName);
    selectCategoryAtIndex(row < 0 ? 0 : row);
    // The position is kept, not the template. After deleting the second of five templates, index 1
    // selects the one that moved up; after deleting the last, index 4 is out of range and the
    // first is selected.
    const qint64 index = oldIndex >= 0 && oldIndex < m_currentTemplates.size() ? oldIndex : 0;
    if (!m_currentTemplates.isEmpty()) {
        m_templatesView->setSelectedTemplateIndex(index);
        m_templatesView->scrollTemplateAtIndexToVisible(quint64(index));
    }
}

// Looks in the previously selected category first, so the user stays there if the template is in
// it, and then in the others. Returns false, with the selection untouched, when no searched row
// holds the path.
bool PLMTemplatesPanelController::selectTemplateAtPath_oldSelectedCategory_oldSelectedCustomCategoryName(
    const QString& path, qint64 category, const QString& customName)
{
    const auto indexIn = [&path](const QList<QVariantMap>& list) -> qint64 {
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString candidate = list.at(i).value(PLMTemplateRecordFilepathKey).toString();
            if (!candidate.isEmpty() && JXFileManagerExtensions::path_isEqualToPath(candidate, path))
                return i;
        }
        return -1;
    };
    QList<qsizetype> rows;
    const qsizetype oldRow = categoryIndexForCategory_customCategoryName(category, customName);
    if (oldRow >= 0)
        rows.append(oldRow);
    // All is left out here because it holds every loaded template and comes early in the list, so
    // it would win over the template's own category. It is searched only if it was the old
    // selection.
    for (qsizetype row = 0; row < m_categories.size(); ++row) {
        const qint64 number = m_categories.at(row).value(PLMTemplateCategoryEntryNumberKey).toLongLong();
        if (row != oldRow && number != AllCategory && number != GettingStartedCategory)
            rows.append(row);
    }
    for (qsizetype row : rows) {
        const qint64 index = indexIn(templatesForCategoryAtIndex(row));
        if (index < 0)
            continue;
        // This refills m_currentTemplates and selects the first template, so the index found has
        // to be applied after it.
        selectCategoryAtIndex(row);
        m_templatesView->setSelectedTemplateIndex(index < m_currentTemplates.size() ? index : 0);
        m_templatesView->scrollTemplateAtIndexToVisible(quint64(m_templatesView->selectedTemplateIndex()));
        return true;
    }
    return false;
}

// Empty when nothing is selected or the index no longer fits the list. The blank project gives a
// record that is not empty but has no path, so test the record, not the path, to see whether
// something is selected.
QVariantMap PLMTemplatesPanelController::selectedTemplateRecord() const
{
    const qint64 index = m_templatesView ? m_templatesView->selectedTemplateIndex() : -1;
    return index >= 0 && index < m_currentTemplates.size() ? m_currentTemplates.at(index) : QVariantMap();
}

QString PLMTemplatesPanelController::selectedTemplatePath() const
{
    return selectedTemplateRecord().value(PLMTemplateRecordFilepathKey).toString();
}

QString PLMTemplatesPanelController::selectedTemplatePathIsBundled(bool* isBundled) const
{
    const QVariantMap record = selectedTemplateRecord();
    if (isBundled)
        *isBundled = record.value(PLMTemplateRecordIsBundledKey).toBool();
    return record.value(PLMTemplateRecordFilepathKey).toString();
}

// --- The grid's data ---------------------------------------------------------------------------------------------

quint64 PLMTemplatesPanelController::numberOfTemplatesInTemplatesView(JXTemplatesView&)
{
    return quint64(m_currentTemplates.size());
}

QString PLMTemplatesPanelController::templatesView_titleForTemplateAtIndex(JXTemplatesView&, qint64 index)
{
    return index >= 0 && index < m_currentTemplates.size()
        ? m_currentTemplates.at(index).value(PLMTemplateTitleKey).toString()
        : QString();
}

// A picture stored with the template comes first, fitted into 128 x 128 without distortion: 256 x
// 128 becomes 128 x 64. Other pictures are looked up by name and kept.
QImage PLMTemplatesPanelController::templatesView_imageForTemplateAtIndex(JXTemplatesView&, qint64 index)
{
    if (index < 0 || index >= m_currentTemplates.size())
        return {};
    const QVariantMap& record = m_currentTemplates.at(index);
    const QImage custom = record.value(PLMTemplateCustomImageKey).value<QImage>();
    if (!custom.isNull())
        return custom.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The program's own pictures for the names it draws; another name may be an image of the resources, else
    // it shows the generic text icon.
    const QString name = record.value(PLMTemplateImageNameKey).toString();
    static QHash<QString, QImage> resources;
    auto found = resources.find(name);
    if (found == resources.end()) {
        // Names the program draws skip the search for an image resource. The result is stored
        // under the name even when it is the generic icon, so a name without a picture is searched
        // for only once.
        const platform::Image named = PLMTemplateIcons::drawnImageNames().contains(name)
            ? platform::Image()
            : platform::Image::imageNamed(name);
        found = resources.insert(
            name, named.isNull() ? PLMTemplateIcons::imageNamed(name) : named.rasterised(QSize(128, 128)));
    }
    return *found;
}

void PLMTemplatesPanelController::templatesViewDidReceiveDoubleClick(JXTemplatesView&)
{
    createProject(!(QApplication::keyboardModifiers() & Qt::AltModifier));
}

// Returns true whether or not a template is selected; without one, nothing is created.
bool PLMTemplatesPanelController::templatesViewDidReceiveReturnKeyEvent(JXTemplatesView& view)
{
    if (view.selectedTemplateIndex() >= 0)
        createProject(!(QApplication::keyboardModifiers() & Qt::AltModifier));
    return true;
}

void PLMTemplatesPanelController::templatesViewDidChangeSelection(JXTemplatesView&)
{
    if (m_createButton)
        m_createButton->setEnabled(!selectedTemplateRecord().isEmpty());
}

// --- Making projects ---------------------------------------------------------------------------------------------

void PLMTemplatesPanelController::report(const QString& title, const QString& message) const
{
    if (m_reporter)
        m_reporter(title, message);
    else
        JXRunAlertPanel(title, message, platform::localized("OK"), QString(), QString(), QString());
}

bool PLMTemplatesPanelController::ask(
    const QString& title, const QString& message, const QString& yes, const QString& no) const
{
    if (m_question)
        return m_question(title, message, yes, no);
    // Only the result 1000 from the panel counts as yes; any other, such as the second button's,
    // counts as no.
    return JXRunAlertPanel(title, message, yes, no, QString(), QString()) == 1000;
}

void PLMTemplatesPanelController::presentError(const platform::Error& error) const
{
    if (m_reporter)
        m_reporter(error.localizedDescription(), error.localizedRecoverySuggestion());
    else
        platform::DocumentController::shared().presentError(error);
}

void PLMTemplatesPanelController::createProject(bool substituteTags)
{
    // Unpacking a template runs an event loop and opening may finish later, so another request can
    // arrive in between. It is dropped until the first has ended.
    if (m_making)
        return;
    const qsizetype row = selectedCategoryRow();
    if (row == 0 && m_showsGettingStarted) {
        // The tutorial, the manual and the video page belong to the application's help commands.
        const platform::CommandId commands[]
            = {plmcommand::openTutorial, plmcommand::showHelpManual, plmcommand::goToVideoTutorials};
        // The index is checked against the three commands before the array is read, so with
        // nothing selected no command runs. In either case no save panel follows.
        const qsizetype index = m_templatesView->selectedTemplateIndex();
        if (PLMApplicationPort* delegate = PLMApplicationPort::current(); delegate && index >= 0 && index < 3)
            delegate->runApplicationCommand(commands[index], nullptr);
        return;
    }
    if (selectedTemplateRecord().isEmpty()) {
        QApplication::beep();
        return;
    }
    // The save panel starts in the folder of the last project, else in the documents folder, else
    // in the home folder. Each is checked, since a remembered folder may have been removed or be
    // on a drive no longer there.
    QString start = platform::UserDefaults::standard().stringForKey(PLMLastProjectDirectory);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = JXDocumentsDirectory();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    QString chosen;
    if (m_savePanelRunner) {
        chosen = m_savePanelRunner(m_window.get(), start);
    } else {
        QFileDialog dialog(m_window.get(), platform::localized("Create"), start);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setLabelText(QFileDialog::Accept, platform::localized("Create"));
        dialog.setNameFilter(platform::localized("Plumener Project (*.plum)"));
        dialog.setDefaultSuffix(QStringLiteral("plum"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    if (chosen.isEmpty())
        return;
    // Applies to the name from m_savePanelRunner as well. Draft becomes Draft.plum and Draft.txt
    // becomes Draft.txt.plum, while Draft.PLUM is left as it is.
    if (QFileInfo(chosen).suffix().compare(QLatin1String("plum"), Qt::CaseInsensitive) != 0)
        chosen += QStringLiteral(".plum");
    createProjectAtURL_substituteTemplateFlags(QUrl::fromLocalFile(chosen), substituteTags);
}

// Makes an empty package step by step: the folder, its subfolders, the index file and the version
// file. The path must be free and its parent folder must exist, because mkdir makes one new level
// only. On a failed step, what stands at the path is removed, so no half-made project stays
// behind.
bool PLMTemplatesPanelController::createBlankProjectAtPath(const QString& path, platform::Error* error)
{
    const auto failed = [&](const char* suggestion) {
        if (QFileInfo::exists(path))
            QDir(path).removeRecursively();
        platform::setError(error,
            PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("A new project could not be created at \"%1\".").arg(path),
                platform::localized(suggestion)));
        return false;
    };
    const char* folders
        = "The required folders could not be created inside the .plum package. Please check that you "
          "have enough free disk space and the necessary permissions to create a project at this location.";
    if (!QDir().mkdir(path))
        return failed("The project package could not be created. Please check that you have enough free disk space and "
                      "the necessary permissions to create a project at this location.");
    const QDir package(path);
    // Files has to come before Files/Data, for each call makes only the last folder of its path.
    for (const char* folder : {"Files", "Files/Data", "Settings"}) {
        if (!package.mkdir(QString::fromLatin1(folder)))
            return failed(folders);
    }
    // The index is named after the package, so Novel.plum holds Novel.plumx. The caller therefore
    // has to build the package under its final name, even in a temporary place.
    const QString indexName = QFileInfo(path).completeBaseName() + QStringLiteral(".plumx");
    if (!platform::writeDataToFileAtomically(
            PLMProjectIndex::plumenerProjectXMLDataForNewProject(), package.filePath(indexName)))
        return failed("The .plumx structure file could not be created. Please check that you have enough free disk "
                      "space and the necessary permissions to create a project at this location.");
    if (!platform::writeDataToFileAtomically(
            QByteArrayLiteral("23"), package.filePath(QStringLiteral("Files/version.txt"))))
        return failed("The version information file could not be created. Please check that you have enough free disk "
                      "space and the necessary permissions to create a project at this location.");
    return true;
}

bool PLMTemplatesPanelController::makePackageAtPath(
    const QString& path, bool fromTemplate, const QString& templatePath, bool localize, platform::Error* error)
{
    if (!fromTemplate)
        return createBlankProjectAtPath(path, error);
    // Unpacking runs beside the main thread, which paints (the spinner turns) but takes no input meanwhile.
    bool made = false;
    // The worker writes to made and workError, which live on this stack. That holds because the
    // function cannot return before the join below.
    platform::Error workError;
    QEventLoop loop;
    std::thread worker([&] {
        made = PLMTemplateXMLGenerator::sharedInstance().createProjectAtPath_fromTemplateAtPath_localize_error(
            path, templatePath, localize, &workError);
        // The quit is queued to the loop's own thread. If the worker finishes before exec has
        // started, the event waits and still ends the loop, whereas a direct quit at that moment
        // would be lost.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop ends when the worker is nearly done, not when it is gone. Joining makes sure its
    // results can be read, and a std::thread destroyed without a join would end the program.
    worker.join();
    if (!made)
        platform::setError(error, workError);
    else
        clearNewProjectSettingsForNewProjectAtPath(path);
    return made;
}

void PLMTemplatesPanelController::createProjectAtURL_substituteTemplateFlags(const QUrl& url, bool substituteTags)
{
    const QVariantMap record = selectedTemplateRecord();
    if (record.isEmpty()) {
        QApplication::beep();
        return;
    }
    // Cleaning also drops a trailing slash. With it left on, the target below would have an empty
    // file name and the staged package no name of its own.
    const QString path = QDir::cleanPath(url.toLocalFile());
    if (plmtemplatespanelcontroller::projectIsOpenAtPath(path)) {
        presentError(PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("A new project could not be created at \"%1\".").arg(path),
            platform::localized("Another currently-open project already exists at that path. Please either close the "
                                "project you wish to overwrite or choose another location at which to save the new "
                                "project.")));
        return;
    }
    // Set until projectCreationDidEnd runs or the failure branch below clears it. A new way out of
    // this function has to clear it too, or no further project could be made.
    m_making = true;
    m_templatesView->startProgressIndicatorForTemplateAtIndex(quint64(m_templatesView->selectedTemplateIndex()));
    const QString templatePath = record.value(PLMTemplateRecordFilepathKey).toString();
    const bool fromTemplate = !templatePath.isEmpty();

    // Made beside its place first: whatever is there now goes only once the new project exists.
    const QFileInfo target(path);
    // Staging in the target's own folder keeps the final step a plain rename within one volume.
    // The X's are replaced to give a unique name, and the folder deletes itself with anything left
    // in it when this function returns.
    QTemporaryDir staging(QDir(target.absolutePath()).filePath(QStringLiteral(".plum-new-XXXXXX")));
    platform::Error error;
    bool made = false;
    if (!staging.isValid()) {
        error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("A new project could not be created at \"%1\".").arg(path),
            platform::localized("The project package could not be created. Please check that you have enough free disk "
                                "space and the necessary permissions to create a project at this location."));
    } else {
        const QString staged = QDir(staging.path()).filePath(target.fileName());
        made = makePackageAtPath(
            staged, fromTemplate, templatePath, record.value(PLMTemplateRecordIsBundledKey).toBool(), &error);
        // A link whose target is gone does not count as existing but still takes up the name,
        // hence the second test.
        if (made && (target.exists() || target.isSymLink())) {
            // A project replaced goes to the Trash, so a wrong choice in the save panel can be undone.
            if (!JXFileManagerExtensions::moveItemToTrash(path)) {
                made = false;
                error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                    platform::localized("A new project could not be created at \"%1\".").arg(path),
                    platform::localized("The item already at that location could not be moved to the Trash."));
            }
        }
        // The rename needs a free name, so it comes after the old item has gone to the Trash. From
        // here on the package is out of the staging folder and survives its removal.
        if (made && !QDir().rename(staged, path)) {
            made = false;
            error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("A new project could not be created at \"%1\".").arg(path),
                platform::localized("The project package could not be created. Please check that you have enough free "
                                    "disk space and the necessary permissions to create a project at this location."));
        }
    }
    if (!made) {
        m_templatesView->stopProgressIndicator();
        m_making = false;
        presentError(error);
        return;
    }
    // A blank project has no template tags to replace, so the flag is passed on only for one made
    // from a template.
    const bool substitute = fromTemplate && substituteTags;
    // Opening may finish after this function has returned, so the path is copied into the
    // callback. The controller is held by plain pointer and has to live until the callback has
    // run.
    const auto done = [this, path](bool opened, const platform::Error& openError) {
        projectCreationDidEnd(opened, path, openError);
    };
    // There are three ways to open the new package: the opener set on the controller, the
    // application's project list, or the document controller. Whichever is taken must call done
    // once, since that clears m_making.
    if (m_projectOpener) {
        m_projectOpener(url, substitute, done);
    } else if (PLMApplicationPort::ProjectList* projects = PLMApplicationPort::projectList()) {
        projects->openNewProjectFromTemplateAtURL_enableTemplateSubstitutions_completionHandler(url, substitute,
            [done](std::shared_ptr<platform::Document> document, bool, const platform::Error& openError) {
                done(document != nullptr, openError);
            });
    } else {
        platform::DocumentController::shared().openDocumentWithContentsOfURL(
            url, true, [done](std::shared_ptr<platform::Document> document, bool, const platform::Error& openError) {
                done(document != nullptr, openError);
            });
    }
}

// Ends a creation that got as far as opening. On success the parent folder is remembered for the
// next save panel, so Novels/Draft.plum stores Novels, and the window is hidden. On failure the
// window stays for another try.
void PLMTemplatesPanelController::projectCreationDidEnd(bool opened, const QString& path, const platform::Error& error)
{
    m_making = false;
    if (opened) {
        platform::UserDefaults::standard().setString(PLMLastProjectDirectory, QFileInfo(path).absolutePath());
        if (m_templatesView)
            m_templatesView->stopProgressIndicator();
        close();
        return;
    }
    // An error without a domain carries no details, so a general message with the path is shown in
    // its place.
    if (!error.domain.isEmpty())
        presentError(error);
    else
        report(platform::localized("Project could not be created."),
            platform::localized("Plumener could not create a project at %1.").arg(path));
    if (m_templatesView)
        m_templatesView->stopProgressIndicator();
}

// Removes settings a template brought along that belong to the project it was made from, such as
// full screen paper size and navigation history, so that the new project starts without them.
// Without a ui.plist it returns at once and the shared settings file is not touched either.
void PLMTemplatesPanelController::clearNewProjectSettingsForNewProjectAtPath(const QString& projectPath)
{
    const QString plistPath = QDir(projectPath).filePath(QStringLiteral("Settings/ui.plist"));
    if (!QFileInfo::exists(plistPath))
        return;
    // Only a list that reads as a dictionary is changed. If the file cannot be read or holds
    // something else it is left as it is, and the last step still runs.
    if (const std::optional<QVariant> list = platform::readPropertyListFile(plistPath);
        list && list->typeId() == QMetaType::QVariantMap) {
        QVariantMap settings = list->toMap();
        for (const char* key : {"fullScreenPaperPosition", "fullScreenPaperWidth", "fullScreenPaperHeight",
                 "fullScreenBackgroundFade", "mainDocumentEditor.navigationHistory",
                 "supportingDocumentEditor.navigationHistory", "DisableFileRecoveryOnOpen"})
            settings.remove(QString::fromLatin1(key));
        const QByteArray data = platform::writeXMLPropertyList(settings);
        // Empty data means the settings could not be written as a property list; the old file is
        // then kept rather than replaced with an empty one.
        if (!data.isEmpty())
            platform::writeDataToFileAtomically(data, plistPath);
    }
    PLMCrossPlatformUIStates::cleanUICommonFileForNewProjectAtPath(projectPath);
}
