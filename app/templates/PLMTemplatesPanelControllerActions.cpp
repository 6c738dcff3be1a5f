// The chooser's commands besides making a project: other projects, the default template, Getting
// Started, and the management of the user's templates.
#include "app/templates/PLMTemplatesPanelController.h"
#include "platform/appkit/StandardCommandIds.h"

#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/commands/PLMApplicationCommandIds.h"
#include "app/templates/PLMSaveAsTemplateSheetController.h"
#include "app/templates/PLMTemplateIcons.h"
#include "platform/appkit/DocumentController.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace plmtemplatespanelcontrolleractions {

// Copies the file over the destination only once the copy is whole: a failure leaves the old file.
bool replaceFileWithCopy(const QString& source, const QString& destination)
{
    // The copy is written to a sibling named after the destination, so "Novel.plumtemplate" is
    // staged as "Novel.plumtemplate.part" in the same folder. The last step is then a rename
    // within one folder, not a second copy.
    const QString staging = destination + QStringLiteral(".part");
    // Clears a staging file left by an earlier attempt; when there is none, the failed remove
    // doesn't matter.
    QFile::remove(staging);
    if (!platform::copyRegularFile(source, staging))
        return false;
    // QFile::rename refuses to overwrite, so an existing destination has to go first. It is
    // removed after the copy has succeeded; if it can't be removed, the staged copy is dropped and
    // the destination stays as it was.
    if (QFile::exists(destination) && !QFile::remove(destination)) {
        QFile::remove(staging);
        return false;
    }
    return QFile::rename(staging, destination);
}

} // namespace plmtemplatespanelcontrolleractions

void PLMTemplatesPanelController::openExistingProject()
{
    platform::DocumentController::shared().runCommand(platform::command::openDocument, nullptr);
}

// Opening ends in the callback in one of three ways: a document arrived and nothing is said, an
// error with a domain is presented as it is, or an error without a domain gets a general message
// with the local path. The callback uses this controller, so it must still exist when the opening
// finishes.
void PLMTemplatesPanelController::openRecentProject(const QUrl& url)
{
    platform::DocumentController::shared().openDocumentWithContentsOfURL(
        url, true, [this, url](std::shared_ptr<platform::Document> document, bool, const platform::Error& error) {
            if (document)
                return;
            if (!error.domain.isEmpty())
                presentError(error);
            else
                report(platform::localized("Project could not be opened."),
                    platform::localized("Plumener could not open the project at %1.").arg(url.toLocalFile()));
        });
}

// Rebuilds the middle of the menu and leaves its first and last actions in place, since they
// belong to the menu's fixed frame. Project entries and their closing separator lie between the
// two.
void PLMTemplatesPanelController::rebuildRecentProjectsMenu()
{
    QMenu* menu = m_recentProjectsMenu;
    QList<QAction*> actions = menu->actions();
    // Stops one short of the end to spare the last action. With five actions, indexes 1, 2 and 3
    // are deleted while 0 and 4 stay. The list is a copy taken beforehand, so removing actions
    // from the menu doesn't shift the indexes.
    for (qsizetype i = 1; i + 1 < actions.size(); ++i) {
        menu->removeAction(actions.at(i));
        delete actions.at(i);
    }
    actions = menu->actions();
    // With a single action there is nothing to insert before; last is then null, and Qt appends at
    // the end instead.
    QAction* last = actions.size() > 1 ? actions.last() : nullptr;
    const QList<QUrl> urls = platform::DocumentController::shared().recentDocumentURLs();
    QFileIconProvider icons;
    for (const QUrl& url : urls) {
        auto* item = new QAction(QFileInfo(url.toLocalFile()).fileName(), menu);
        // A project package is shown with the program's document picture, as the file manager would.
        const QFileInfo file(url.toLocalFile());
        const bool package = file.suffix().compare(QLatin1String("plum"), Qt::CaseInsensitive) == 0;
        // A project package, or an entry whose file no longer exists, gets a null icon here, which
        // selects the document picture below. Anything else shows the icon the system gives for
        // the file.
        const QIcon icon = package || !file.exists() ? QIcon() : icons.icon(file);
        item->setIcon(icon.isNull()
                ? QIcon(QPixmap::fromImage(PLMTemplateIcons::imageNamed(QStringLiteral("PlumenerDocument.icns"))))
                : icon);
        item->setData(url);
        // The action itself is the context object, so the connection ends when the next rebuild
        // deletes it.
        QObject::connect(item, &QAction::triggered, item, [this, url] { openRecentProject(url); });
        // Each entry goes directly before the last action, which keeps the order in which the
        // document controller lists the projects.
        menu->insertAction(last, item);
    }
    if (!urls.isEmpty())
        menu->insertSeparator(last);
}

// Stores what the chooser should start with. Getting Started is expressed by the absence of both
// defaults, a template by its path, and a template without a file by the word BLANK.
void PLMTemplatesPanelController::setAsDefault()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const qsizetype row = selectedCategoryRow();
    if (row == 0 && m_showsGettingStarted) {
        defaults.removeObject(PLMDefaultTemplatePath);
        defaults.removeObject(PLMDefaultTemplateShownInAll);
        return;
    }
    const QVariantMap record = selectedTemplateRecord();
    if (record.isEmpty()) {
        QApplication::beep();
        return;
    }
    const QString path = record.value(PLMTemplateRecordFilepathKey).toString();
    defaults.setString(PLMDefaultTemplatePath, path.isEmpty() ? QStringLiteral("BLANK") : path);
    // Remembers whether the template was picked in the All category or in its own, because the
    // same path can be listed under both.
    defaults.setBool(PLMDefaultTemplateShownInAll,
        m_categories.value(row).value(PLMTemplateCategoryEntryNumberKey).toLongLong() == AllCategory);
}

// The preference is stored inverted: showing the category writes false to the "hide" default.
// Setting the current state again changes nothing and causes no reload.
void PLMTemplatesPanelController::setShowsGettingStarted(bool shows)
{
    if (shows == m_showsGettingStarted)
        return;
    // Must be read before the reload, which rebuilds the rows that this number refers to.
    const qsizetype oldRow = selectedCategoryRow();
    m_showsGettingStarted = shows;
    platform::UserDefaults::standard().setBool(PLMHideGettingStartedTemplates, !shows);
    reloadCategoriesAndTemplates();
    // The same category stays selected: rows moved by one.
    const qsizetype row = shows ? 0 : std::max<qsizetype>(0, oldRow - 1);
    // Hiding removes row 0, so a selection on row 3 moves to row 2, while row 0 or no selection
    // (-1) ends at row 0. Showing selects row 0, the Getting Started category itself.
    selectCategoryAtIndex(row);
}

// Collects the files, from the installed chooser if there is one and otherwise from a dialog, and
// leaves checking and copying to importTemplateFiles. A cancelled dialog leaves the list empty and
// nothing is reloaded.
void PLMTemplatesPanelController::importTemplates()
{
    QStringList files;
    if (m_importFileChooser) {
        files = m_importFileChooser(m_window.get());
    } else {
        QFileDialog dialog(m_window.get(), platform::localized("Import"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setLabelText(QFileDialog::Accept, platform::localized("Import"));
        dialog.setNameFilter(
            platform::localized("Project Templates (*.plumtemplate *.PLUMTEMPLATE *.plmtpl *.PLMTPL)"));
        if (dialog.exec() == QDialog::Accepted)
            files = dialog.selectedFiles();
    }
    if (!files.isEmpty())
        importTemplateFiles(files);
}

// Handles the files one after another. An invalid file or a declined overwrite skips that file
// alone, a failed copy ends the loop, and files copied before that stay imported. The list is
// reloaded in each of these cases.
void PLMTemplatesPanelController::importTemplateFiles(const QStringList& files)
{
    const QString folder = PLMTemplateXMLGenerator::sharedInstance().userTemplatesFolderCreatingIfNecessary(true);
    if (folder.isEmpty())
        return;
    for (const QString& file : files) {
        const QFileInfo info(file);
        bool valid = false;
        // The two kinds are checked differently: a plmtpl file must be a property list whose top
        // level is a dictionary, while any other suffix must yield template attributes. Contents
        // are checked before the user is asked about overwriting.
        if (info.suffix().compare(QLatin1String("plmtpl"), Qt::CaseInsensitive) == 0) {
            const std::optional<QVariant> list = platform::readPropertyListFile(file);
            valid = list && list->typeId() == QMetaType::QVariantMap;
        } else {
            valid = PLMTemplateXMLGenerator::sharedInstance()
                        .attributesForTemplateAtPath_localize(file, false)
                        .has_value();
        }
        if (!valid) {
            report(platform::localized("Invalid template file."),
                platform::localized("The file \"%1\" does not contain valid project template data and so could not be "
                                    "imported.")
                    .arg(info.fileName()));
            continue;
        }
        // The file name alone decides the destination, so two chosen files called
        // "Novel.plumtemplate" from different folders collide, and the second one raises the
        // overwrite question.
        const QString destination = QDir(folder).filePath(info.fileName());
        if (QFileInfo::exists(destination)
            && !ask(platform::localized("Overwrite Template?"),
                platform::localized("A template with the file name \"%1\" already exists. Overwrite?")
                    .arg(info.completeBaseName()),
                platform::localized("Yes"), platform::localized("No")))
            continue;
        if (!plmtemplatespanelcontrolleractions::replaceFileWithCopy(file, destination)) {
            report(platform::localized("Import template error."),
                platform::localized("The file \"%1\" could not be written to \"%2\". Please check you have the correct "
                                    "permissions to write to the Application Support directory.")
                    .arg(file, destination));
            // The remaining files would go to the same folder, so the loop stops instead of
            // repeating the message for each of them.
            break;
        }
    }
    reloadAllMaintainingSelection();
}

// Works for bundled templates as well as the user's own, since the source is merely read. A
// selection without a file, such as the blank project, has nothing to copy and beeps.
void PLMTemplatesPanelController::exportTemplate()
{
    const QString source = selectedTemplatePath();
    if (source.isEmpty()) {
        QApplication::beep();
        return;
    }
    const QFileInfo info(source);
    QString destination;
    if (m_exportPathChooser) {
        // The chooser is handed the template's file name as its suggestion; an empty answer
        // cancels.
        destination = m_exportPathChooser(m_window.get(), info.fileName());
    } else {
        QFileDialog dialog(m_window.get(), platform::localized("Export"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setLabelText(QFileDialog::Accept, platform::localized("Export"));
        dialog.setDefaultSuffix(info.suffix());
        dialog.selectFile(info.fileName());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            destination = dialog.selectedFiles().first();
    }
    if (destination.isEmpty())
        return;
    // Replaces an existing file without a question of its own; in the dialog branch, Qt's save
    // dialog has already asked by default.
    if (!plmtemplatespanelcontrolleractions::replaceFileWithCopy(source, destination))
        report(platform::localized("The template could not be exported."),
            platform::localized("There was a problem writing the template to \"%1\". Please check you have the correct "
                                "permissions and enough disk space to write to this location.")
                .arg(destination));
}

// Accepts user templates only. The test matches the one by which validateMenuItems enables the
// menu item, and is repeated here for calls that come another way.
void PLMTemplatesPanelController::editTemplateInfo()
{
    const QVariantMap record = selectedTemplateRecord();
    const QString path = record.value(PLMTemplateRecordFilepathKey).toString();
    if (path.isEmpty() || record.value(PLMTemplateRecordIsBundledKey).toBool()) {
        QApplication::beep();
        return;
    }
    // The save-as-template sheet without a project edits the file's description; the store's notice of the
    // written file brings the list up to date.
    PLMSaveAsTemplateSheetController sheet(nullptr, window());
    sheet.prepareSheetForEditedTemplateAtPath_customCategoryNames(path, std::nullopt);
    sheet.exec();
}

void PLMTemplatesPanelController::deleteTemplate()
{
    // The record is held by value, so the path that is deleted is the one named in the question,
    // even if the lists are reloaded while the question is open.
    const QVariantMap record = selectedTemplateRecord();
    const QString path = record.value(PLMTemplateRecordFilepathKey).toString();
    if (path.isEmpty() || record.value(PLMTemplateRecordIsBundledKey).toBool()) {
        QApplication::beep();
        return;
    }
    if (!ask(platform::localized("Delete template?"),
            platform::localized(
                "The template \"%1\" will be deleted from disk. This action cannot be undone. Continue?")
                .arg(record.value(PLMTemplateTitleKey).toString()),
            platform::localized("Delete"), platform::localized("Cancel")))
        return;
    if (!QFile::remove(path))
        report(platform::localized("The template could not be deleted."),
            platform::localized("There was a problem deleting the template located at \"%1\".").arg(path));
    // Runs after a failed removal too, so the list again reflects what is on disk.
    reloadAllMaintainingSelection();
}

// Asks the desktop's file manager over D-Bus to show the file selected in its folder. User
// templates only, as with deleting.
void PLMTemplatesPanelController::revealTemplateInFinder()
{
    const QVariantMap record = selectedTemplateRecord();
    const QString path = record.value(PLMTemplateRecordFilepathKey).toString();
    if (path.isEmpty() || record.value(PLMTemplateRecordIsBundledKey).toBool()) {
        QApplication::beep();
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs, not plain paths, followed by a startup identifier.
    message << QStringList {QUrl::fromLocalFile(path).toString()} << QString();
    // Sent without waiting for a reply, so a slow file manager doesn't block the chooser.
    QDBusConnection::sessionBus().asyncCall(message);
}

void PLMTemplatesPanelController::showRenameCategorySheet()
{
    const qsizetype row = selectedCategoryRow();
    // With no selection the row is -1; value() then returns an empty map, the flag reads as false
    // and the method beeps. Past this test the row is valid, which the at(row) below relies on.
    if (!m_categories.value(row).value(PLMTemplateCategoryEntryIsCustomKey).toBool()) {
        QApplication::beep();
        return;
    }
    QDialog sheet(m_window.get());
    sheet.setWindowTitle(platform::localized("Rename Category"));
    auto* layout = new QVBoxLayout(&sheet);
    layout->addWidget(new QLabel(platform::localized("Category name:"), &sheet));
    auto* field = new QLineEdit(m_categories.at(row).value(PLMTemplateCategoryEntryTitleKey).toString(), &sheet);
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &sheet);
    layout->addWidget(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Reacts to changes of the text only, so the accepted handler checks for an empty name once
    // more before closing the sheet.
    QObject::connect(
        field, &QLineEdit::textChanged, ok, [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &sheet, [&sheet, field] {
        if (field->text().isEmpty())
            QApplication::beep();
        else
            sheet.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
    // The field is a child of the sheet, which lives until this method returns, so its text can
    // still be read after exec().
    if (sheet.exec() == QDialog::Accepted)
        renameSelectedCategory(field->text());
}

// Renames a user category by rewriting every template in it with the new name in its attributes.
// This isn't one atomic step: if a file fails, the others still move, and the failed one keeps the
// old category name.
void PLMTemplatesPanelController::renameSelectedCategory(const QString& name)
{
    const qsizetype row = selectedCategoryRow();
    const QVariantMap category = m_categories.value(row);
    if (name.isEmpty() || !category.value(PLMTemplateCategoryEntryIsCustomKey).toBool()) {
        QApplication::beep();
        return;
    }
    // An unchanged name returns quietly, without rewriting any file.
    if (name == category.value(PLMTemplateCategoryEntryTitleKey).toString())
        return;
    PLMTemplateXMLGenerator& store = PLMTemplateXMLGenerator::sharedInstance();
    bool failed = false;
    for (const QVariantMap& record : templatesForCategoryAtIndex(row)) {
        const QString path = record.value(PLMTemplateRecordFilepathKey).toString();
        if (path.isEmpty())
            continue;
        QByteArray zip;
        // Attributes and zip data are read together because saving writes the whole file again.
        // Localizing is off so that the stored texts, not translated ones, are written back.
        std::optional<QVariantMap> attributes = store.attributesForTemplateAtPath_zipData_localize(path, &zip, false);
        if (!attributes || zip.isEmpty()) {
            failed = true;
            continue;
        }
        attributes->insert(PLMTemplateCustomCategoryNameKey, name);
        // Overwrites the template in place. Notification is off for each file, as the single
        // loadTemplatesFromDisk after the loop refreshes the lists. No error object is passed
        // because one summary message covers all failures.
        if (!store.saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
                *attributes, zip, path, true, false, {}, nullptr))
            failed = true;
    }
    if (failed)
        report(platform::localized("Not all templates could be moved to the new category."),
            platform::localized(
                "An error occurred when trying to update some of the templates with the new category name."));
    loadTemplatesFromDisk();
    // Rows may have moved with the new name, so the category is looked up by title and the first
    // match is selected. If no file took the name, there may be no match, and the selection is
    // left as the reload set it.
    for (qsizetype i = 0; i < m_categories.size(); ++i) {
        if (m_categories.at(i).value(PLMTemplateCategoryEntryTitleKey).toString() == name) {
            selectCategoryAtIndex(i);
            break;
        }
    }
}

void PLMTemplatesPanelController::validateMenuItems()
{
    // Before the options menu is built this pointer is null; it stands in for the other items,
    // which are used below without a check.
    if (!m_setDefaultItem)
        return;
    const QVariantMap record = selectedTemplateRecord();
    // Three cases follow from the record. A user template allows everything, a bundled one can be
    // exported but not deleted, revealed or edited, and a record without a path, such as the blank
    // project, can still be created from or made the default.
    const bool hasPath = !record.value(PLMTemplateRecordFilepathKey).toString().isEmpty();
    const bool userTemplate = hasPath && !record.value(PLMTemplateRecordIsBundledKey).toBool();
    m_exportItem->setEnabled(hasPath);
    m_deleteItem->setEnabled(userTemplate);
    m_revealItem->setEnabled(userTemplate);
    m_editItem->setEnabled(userTemplate);
    // In Getting Started the category as a whole becomes the default, so the item is enabled even
    // when no entry is selected. This is the same condition that setAsDefault tests first.
    if (selectedCategoryRow() == 0 && m_showsGettingStarted) {
        m_setDefaultItem->setText(platform::localized("Set Category as Default"));
        m_setDefaultItem->setEnabled(true);
    } else {
        m_setDefaultItem->setText(platform::localized("Set Selected Template as Default"));
        m_setDefaultItem->setEnabled(!record.isEmpty());
    }
    m_gettingStartedItem->setText(m_showsGettingStarted ? platform::localized("Hide \"Getting Started\"")
                                                        : platform::localized("Show \"Getting Started\""));
    if (m_createButton)
        m_createButton->setEnabled(!record.isEmpty());
}

// A row past the end yields an empty map from value() and so no menu. The returned menu stays
// owned by the chooser.
QMenu* PLMTemplatesPanelController::menuForTableViewRow(qsizetype row) const
{
    if (row < 0 || !m_categories.value(row).value(PLMTemplateCategoryEntryIsCustomKey).toBool())
        return nullptr;
    return m_renameCategoryContextualMenu;
}

QMenu* PLMTemplatesPanelController::contextualMenuForTemplatesView_menu(JXTemplatesView& view, QMenu* menu)
{
    if (!(selectedCategoryRow() == 0 && m_showsGettingStarted)) {
        // Brings the items up to date with the current selection before the grid's menu is shown.
        validateMenuItems();
        return menu;
    }
    // Built anew on each call because its entries depend on the selected template. The previous
    // menu is destroyed here, so a caller may use the returned pointer only until the next call
    // and must not delete it.
    m_gettingStartedMenu = std::make_unique<QMenu>(platform::localized("GettingStarted"));
    // The reset entry is offered for the first Getting Started item alone; with any other
    // selection the menu starts at the import entry.
    if (view.selectedTemplateIndex() == 0) {
        m_gettingStartedMenu->addAction(platform::localized("Reset Tutorial"), [] {
            if (PLMApplicationPort* delegate = PLMApplicationPort::current())
                delegate->runApplicationCommand(plmcommand::resetTutorial, nullptr);
        });
        m_gettingStartedMenu->addSeparator();
    }
    m_gettingStartedMenu->addAction(platform::localized("Import Templates..."), [this] { importTemplates(); });
    m_gettingStartedMenu->addAction(platform::localized("Export Template..."), [this] { exportTemplate(); });
    return m_gettingStartedMenu.get();
}
