/*
 * Opens a project item's file in another application and remembers the application chosen for it.
 * Control ends in one open method: it takes the application it is given, else the item's own, else
 * the one stored for the extension, and falls back to the desktop's default. Choosing from the
 * list feeds that same method, which stores the choice in the item and may offer it for the whole
 * extension. Later opens without an application therefore follow the earlier choice. Input that
 * cannot be opened beeps, while a failed start ends in an alert.
 */
#include "app/window/PLMExternalEditorOpener.h"

#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/window/PLMWindowOwners.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DesktopEntryLauncher.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

namespace {

const QString ExternalApplicationsKey = QStringLiteral("PLMExternalApplications");

// Turns a path that no longer exists into an empty one, so callers need only test for empty to
// move on to the next choice.
QString existingPath(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

// Keys are looked up in lower case, so "PDF" and "pdf" share one choice. Whatever writes to this
// map has to use lower-case keys too, or the entry is never found.
QString chosenApplicationForExtension(const QString& extension)
{
    const QVariantMap chosen = platform::UserDefaults::standard().objectForKey(ExternalApplicationsKey).toMap();
    return existingPath(chosen.value(extension.toLower()).toString());
}

QString desktopDefaultApplicationForFile(const QString& filePath)
{
    const auto application = platform::Workspace::defaultApplicationForMimeType(
        platform::Workspace::mimeTypeForURL(QUrl::fromLocalFile(filePath)));
    return application ? application->path : QString();
}

void showAlert(const QString& title, const QString& message)
{
    platform::Alert alert;
    alert.messageText = title;
    alert.informativeText = message;
    alert.addButtonWithTitle(platform::localized("OK"));
    alert.runModal();
}

// The default chooser. It returns the entry path of the selected row, or none when the dialog is
// cancelled or no row is current, as with an empty list.
std::optional<QString> chooseFromList(const QStringList& entryPaths, qsizetype handlerCount, const QString& fileName)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(platform::localized("Choose Application"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    for (qsizetype i = 0; i < entryPaths.size(); ++i) {
        // Sets the type's handlers apart from the other applications. With 5 entries and a
        // handlerCount of 2, the gap comes before index 2 and the list has 6 rows. No gap is added
        // when there are no handlers or when every entry is one.
        if (i == handlerCount && i > 0) {
            auto* separator = new QListWidgetItem(list);
            separator->setFlags(Qt::NoItemFlags);
            separator->setSizeHint(QSize(1, 8));
        }
        auto* entry = new QListWidgetItem(PLMExternalEditorOpener::nameOfApplication(entryPaths[i]), list);
        // The row carries its entry path because two applications can show the same name; the
        // tooltip lets the user tell them apart.
        entry->setData(Qt::UserRole, entryPaths[i]);
        entry->setToolTip(entryPaths[i]);
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.setToolTip(fileName);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    const QString path = list->currentItem()->data(Qt::UserRole).toString();
    // An empty path must not be passed on as a choice: the open method reads it as "no application
    // given" and would use the preferred one.
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

// One chooser shared by all openers, created at first use. An empty function stands for the list
// dialog.
PLMExternalEditorOpener::Chooser& replacedChooser()
{
    static PLMExternalEditorOpener::Chooser chooser;
    return chooser;
}

} // namespace

PLMExternalEditorOpener::PLMExternalEditorOpener(PLMProjectPort* document, const PLMWindowOwners* windowOwners)
    : m_document(document)
    , m_windowOwners(windowOwners)
{
}

QString PLMExternalEditorOpener::preferredApplicationPathForBinderDocument(const PLMBinderDocument& item)
{
    const QString own = existingPath(item.externalApplicationPath());
    return own.isEmpty() ? chosenApplicationForExtension(item.pathExtension()) : own;
}

QString PLMExternalEditorOpener::nameOfApplication(const QString& entryPath)
{
    const QString name = platform::DesktopEntryLauncher::nameOfEntry(entryPath);
    return name.isEmpty() ? QFileInfo(entryPath).completeBaseName() : name;
}

// Returns true as soon as the application or the desktop accepts the file, and false after a beep
// or an alert. An empty applicationPath means that no choice is made now, so nothing is stored.
bool PLMExternalEditorOpener::openBinderDocumentInExternalEditor_appPath(
    const PLMBinderDocumentPointer& item, const QString& applicationPath)
{
    if (!item || !m_document || item->pathExtension().isEmpty()) {
        platform::beep();
        return false;
    }
    // The path is asked for without resolving aliases, so that the link itself can be examined and
    // a missing target reported by its path.
    QString path = PLMItemFilesPort::of(m_document)->filePathForBinderDocument_resolvingAliases(item, false);
    // Aliases are symbolic links here; one whose file has gone is still an alias.
    if (QFileInfo(path).isSymLink()) {
        const QString target = QFileInfo(path).symLinkTarget();
        if (target.isEmpty() || !QFileInfo::exists(target)) {
            platform::Alert alert;
            alert.messageText = platform::localized("The file to which this alias points could not be found.");
            alert.informativeText = target.isEmpty()
                ? platform::localized("The file could not be opened in an external editor because it could not be "
                                      "located and may no longer exist.")
                : platform::localized("The file \"%@\" could not be opened in an external editor because it could "
                                      "not be located and may no longer exist.")
                      .replace(QStringLiteral("%@"), target);
            alert.addButtonWithTitle(platform::localized("OK"));
            alert.addButtonWithTitle(platform::localized("Change Source..."));
            // Even when the user picks a new source, this call returns false and opens nothing;
            // the file has to be opened again afterwards.
            if (alert.runModal() == platform::AlertSecondButtonReturn && m_windowOwners) {
                if (PLMAliasSourceChanging* commands = m_windowOwners->itemCommands())
                    commands->changeAliasSourceLocationForBinderDocument(item);
            }
            return false;
        }
        path = target;
    }
    const QString extension = item->pathExtension().toLower();
    QString application;
    if (!applicationPath.isEmpty()) {
        application = applicationPath;
        const QString own = item->externalApplicationPath();
        // Stores the application only when it differs from the item's own, so opening twice with
        // the same one does not mark the project as changed.
        if (own.isEmpty() || !JXFileManagerExtensions::path_isEqualToPath(own, applicationPath)) {
            item->setExternalApplicationPath(applicationPath);
            PLMProjectChangesPort::of(m_document)->setHasChanges(true);
        }
        // The question is modal, so the file opens only once it is answered. The extension passed
        // here is already in lower case, as the stored map needs.
        offerToMakeDefault(extension, applicationPath, path);
    } else {
        application = preferredApplicationPathForBinderDocument(*item);
    }

    const QUrl file = QUrl::fromLocalFile(path);
    // When no application is known or it cannot be started, control falls through to the desktop's
    // default application. Only when that fails too does the user see an alert.
    if (!application.isEmpty() && platform::DesktopEntryLauncher::launch(application, {file}))
        return true;
    if (platform::Workspace::openURL(file))
        return true;
    // The alert names a program only if there was one to try. Both places in the text are filled
    // by a single arg call, so a percent sign inside the name is not taken for a marker.
    const QString name = application.isEmpty() ? QString() : nameOfApplication(application);
    showAlert(platform::localized("The file could not be opened."),
        name.isEmpty() ? platform::localized("There was a problem opening the file in the default viewer. Please try "
                                             "opening the file in a different program.")
                       : platform::localized("There was a problem opening the file in the program \"%1\". Please try "
                                             "opening the file in a different program, or ensure that %2 is "
                                             "installed properly.")
                             .arg(name, name));
    return false;
}

void PLMExternalEditorOpener::offerToMakeDefault(
    const QString& extension, const QString& applicationPath, const QString& filePath)
{
    // The present default is the stored choice for the extension, else the desktop's application
    // for this file's type.
    QString current = chosenApplicationForExtension(extension);
    if (current.isEmpty())
        current = desktopDefaultApplicationForFile(filePath);
    // Without a present default there is nothing to replace, so no question is asked and the
    // choice stays with the item alone. The same holds when the chosen application is already the
    // default.
    if (current.isEmpty() || JXFileManagerExtensions::path_isEqualToPath(current, applicationPath))
        return;
    const QString chosenName = nameOfApplication(applicationPath);
    const QString currentName = nameOfApplication(current);
    platform::Alert alert;
    alert.messageText
        = platform::localized("Would you like to make \"%1\" the default application for opening %2 files?")
              .arg(chosenName, extension.toUpper());
    alert.informativeText
        = platform::localized("Files with the extension \".%1\" are currently set to be opened in %2 by default. "
                              "Would you like files of this type to be opened in %3 instead? (Clicking on \"No\" "
                              "will cause only the current file to be opened in %3 from now on, but other files "
                              "will continue to use %2. Files which have already had an external editor chosen "
                              "for them will not be affected.)")
              .arg(extension, currentName, chosenName);
    alert.addButtonWithTitle(platform::localized("Yes"));
    alert.addButtonWithTitle(platform::localized("No"));
    if (alert.runModal() != platform::AlertFirstButtonReturn)
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The map is read, extended and written back as a whole, which keeps the choices for other
    // extensions. An existing entry for this extension is replaced.
    QVariantMap chosen = defaults.objectForKey(ExternalApplicationsKey).toMap();
    chosen.insert(extension, applicationPath);
    defaults.setObject(ExternalApplicationsKey, chosen);
}

void PLMExternalEditorOpener::chooseExternalEditorForBinderDocument(const PLMBinderDocumentPointer& item)
{
    const QString path
        = item && m_document ? PLMItemFilesPort::of(m_document)->filePathForBinderDocument(item) : QString();
    // A null item gives an empty path, so the first test also keeps the second from dereferencing
    // it.
    if (path.isEmpty() || item->pathExtension().isEmpty()) {
        platform::beep();
        return;
    }
    QStringList entries;
    QSet<QString> seen;
    for (const platform::DesktopApplication& application :
        platform::Workspace::applicationsForURL(QUrl::fromLocalFile(path))) {
        if (!seen.contains(application.path)) {
            seen.insert(application.path);
            entries << application.path;
        }
    }
    // Taken before the other applications are added, so it is the index of the first one that is
    // not a handler. With handlers A and B and A to D installed, the entries are A, B, C, D and
    // the count is 2.
    const qsizetype handlers = entries.size();
    QList<platform::DesktopApplication> others = platform::Workspace::installedApplications();
    // Only the added applications are sorted by name; the handlers keep the order in which the
    // desktop lists them.
    std::sort(others.begin(), others.end(),
        [](const auto& a, const auto& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    for (const platform::DesktopApplication& application : others) {
        if (!seen.contains(application.path)) {
            seen.insert(application.path);
            entries << application.path;
        }
    }
    const Chooser& chooser = replacedChooser();
    const std::optional<QString> chosen
        = chooser ? chooser(entries, handlers, QFileInfo(path).fileName()) : chooseFromList(entries, handlers, path);
    // Cancelling leaves the item's stored application as it was.
    if (chosen)
        openBinderDocumentInExternalEditor_appPath(item, *chosen);
}

// The title is used only by the application's panel; the desktop's viewer gets just the URL.
// Anything but a local file is refused with a beep.
void PLMExternalEditorOpener::showPreviewOfFileURL_title(const QUrl& url, const QString& title)
{
    if (!url.isLocalFile()) {
        platform::beep();
        return;
    }
    if (PLMApplicationPort* delegate = PLMApplicationPort::current()) {
        delegate->showQuickLookPanelWithURL_title(url, title);
        return;
    }
    if (!platform::Workspace::openURL(url))
        platform::beep();
}

PLMExternalEditorOpener::Chooser PLMExternalEditorOpener::setChooser(Chooser chooser)
{
    // Hands back the previous chooser, so a caller that replaces it for a while can put it back.
    return std::exchange(replacedChooser(), std::move(chooser));
}
