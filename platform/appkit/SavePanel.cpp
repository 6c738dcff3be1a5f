#include "SavePanel.h"

#include "platform/appkit/Alert.h"
#include "platform/appkit/PackageIconProvider.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <optional>

namespace platform {

namespace savepanel {

SavePanel::Presenter& installedPresenter()
{
    static SavePanel::Presenter presenter;
    return presenter;
}

// Lists only what the panel's delegate enables; folders stay so that the user can walk into them.
class EnabledURLFilter : public QSortFilterProxyModel {
public:
    EnabledURLFilter(std::function<bool(const QUrl&)> shouldEnable, QObject* parent)
        : QSortFilterProxyModel(parent)
        , m_shouldEnable(std::move(shouldEnable))
    {
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        const QFileInfo info = files->fileInfo(index);
        if (info.isDir() && !isFilePackageAtPath(info.absoluteFilePath()))
            return true;
        return m_shouldEnable(QUrl::fromLocalFile(info.absoluteFilePath()));
    }

private:
    std::function<bool(const QUrl&)> m_shouldEnable;
};

QStringList nameFilters(const QStringList& types, bool allowsOthers)
{
    if (types.isEmpty())
        return {};
    QStringList patterns;
    for (const QString& type : types)
        patterns << QStringLiteral("*.") + type;
    QStringList filters {patterns.join(QLatin1Char(' '))};
    if (allowsOthers)
        filters << localized("All Files") + QStringLiteral(" (*)");
    return filters;
}

// A saved name keeps its extension when it is allowed; otherwise the panel's type is added to it (a name typed
// as "Chapter.pdf" for an RTF becomes "Chapter.pdf.rtf"), so that the file is what it says it is.
QString withAllowedExtension(const QString& path, const QStringList& types, bool allowsOthers)
{
    if (types.isEmpty() || allowsOthers)
        return path;
    const QString extension = pathExtension(path);
    if (!extension.isEmpty() && types.contains(extension, Qt::CaseInsensitive))
        return path;
    return path + QLatin1Char('.') + types.first();
}

// The file list's size, kind and date columns take the width their contents need ("35.2 KiB" whole, never
// "35....KiB"); the name column has the rest.
void fitFileListColumns(QFileDialog& dialog)
{
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QHeaderView* header = list ? list->header() : nullptr;
    if (!header || header->count() == 0)
        return;
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// The accessory and the message go in rows of their own below the dialog's grid.
void addRow(QFileDialog& dialog, QWidget* widget)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid)
        grid->addWidget(widget, grid->rowCount(), 0, 1, grid->columnCount());
}

// Lists packages as documents, and saving at one (the Save button or Return on its name) is the panel's to
// decide: it asks to replace it. Anything else is the dialog's as usual (a plain folder is walked into).
class PackageSavingDialog : private PackageIconProviderHolder, public QFileDialog {
public:
    // savesAtPackage answers nothing when the dialog's choice is not a package, else whether it was chosen.
    PackageSavingDialog(QWidget* parent, std::function<bool(const QString&)> isPackage,
        std::function<std::optional<bool>(QFileDialog&)> savesAtPackage)
        : PackageIconProviderHolder(std::move(isPackage))
        , QFileDialog(parent)
        , m_savesAtPackage(std::move(savesAtPackage))
    {
        setIconProvider(&icons);
    }

    void accept() override
    {
        if (const std::optional<bool> chosen = m_savesAtPackage(*this)) {
            if (*chosen)
                QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    std::function<std::optional<bool>(QFileDialog&)> m_savesAtPackage;
};

} // namespace savepanel

SavePanel::SavePanel() = default;

SavePanel::~SavePanel() = default;

SavePanel::Presenter SavePanel::setPresenter(Presenter presenter)
{
    Presenter previous = std::move(savepanel::installedPresenter());
    savepanel::installedPresenter() = std::move(presenter);
    return previous;
}

qint64 SavePanel::runModal()
{
    m_urls.clear();
    if (const Presenter& presenter = savepanel::installedPresenter())
        return presenter(*this, nullptr);
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog();
    const int result = dialog->exec();
    return finishWithDialog(*dialog, result);
}

void SavePanel::beginSheetModalForWindow(QWidget* window, std::function<void(qint64)> completion)
{
    m_urls.clear();
    if (const Presenter& presenter = savepanel::installedPresenter()) {
        const qint64 response = presenter(*this, window);
        if (completion)
            completion(response);
        return;
    }
    // Owned by the window while it shows (or by nobody without one); deleted once the completion has run.
    QPointer<QFileDialog> dialog = makeFileDialog(window).release();
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QDialog::finished, dialog, [this, dialog, completion](int result) {
        const qint64 response = finishWithDialog(*dialog, result);
        // The dialog is still inside its own accept and done (and, after a double click, inside its list's
        // mouse event) when it finishes. The completion may run a long import whose nested event loop
        // deletes deferred objects: it runs once Qt has left the dialog, and the dialog goes after it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [dialog, completion, response] {
                if (completion)
                    completion(response);
                if (dialog)
                    dialog->deleteLater();
            },
            Qt::QueuedConnection);
    });
    dialog->open();
}

std::unique_ptr<QFileDialog> SavePanel::createDialog(QWidget* parent)
{
    return std::make_unique<savepanel::PackageSavingDialog>(
        parent, [this](const QString& path) { return treatsFolderAsDocument(path); },
        [this](QFileDialog& dialog) -> std::optional<bool> {
            const QStringList typed = dialog.selectedFiles();
            if (typed.size() != 1)
                return std::nullopt;
            switch (
                choosePackage(savepanel::withAllowedExtension(typed.first(), allowedFileTypes, allowsOtherFileTypes))) {
            case PackageChoice::NotAPackage:
                return std::nullopt;
            case PackageChoice::Chosen:
                return true;
            case PackageChoice::Declined:
                return false;
            }
            return std::nullopt;
        });
}

bool SavePanel::treatsFolderAsDocument(const QString& path) const
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    const QString extension = pathExtension(path);
    return !extension.isEmpty()
        && (allowedFileTypes.contains(extension, Qt::CaseInsensitive) || isFilePackageAtPath(path));
}

SavePanel::PackageChoice SavePanel::choosePackage(const QString& path)
{
    if (!treatsFolderAsDocument(path))
        return PackageChoice::NotAPackage;
    const QFileInfo package(path);
    Alert alert;
    alert.messageText = localized("“%1” already exists. Do you want to replace it?").arg(package.fileName());
    alert.informativeText
        = localized("A document with the same name already exists in “%1”. Replacing it will overwrite its "
                    "current contents.")
              .arg(package.absoluteDir().dirName());
    alert.addButtonWithTitle(localized("Replace"));
    alert.addButtonWithTitle(localized("Cancel"));
    if (alert.runModal() != AlertFirstButtonReturn)
        return PackageChoice::Declined;
    m_chosenPackage = package.absoluteFilePath();
    return PackageChoice::Chosen;
}

std::unique_ptr<QFileDialog> SavePanel::makeFileDialog(QWidget* parent)
{
    std::unique_ptr<QFileDialog> dialog = createDialog(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::ReadOnly, !canCreateDirectories);
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    if (!prompt.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, prompt);
    if (!nameFieldLabel.isEmpty())
        dialog->setLabelText(QFileDialog::FileName, nameFieldLabel);
    if (showsHiddenFiles)
        dialog->setFilter(dialog->filter() | QDir::Hidden);
    const QStringList filters = savepanel::nameFilters(allowedFileTypes, allowsOtherFileTypes);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    if (directoryURL.isLocalFile())
        dialog->setDirectory(directoryURL.toLocalFile());
    if (shouldEnableURL)
        dialog->setProxyModel(new savepanel::EnabledURLFilter(shouldEnableURL, dialog.get()));
    configureDialog(*dialog);
    savepanel::fitFileListColumns(*dialog);
    if (!message.isEmpty()) {
        auto* label = new QLabel(message);
        label->setObjectName(QStringLiteral("plmPanelMessage"));
        label->setWordWrap(true);
        savepanel::addRow(*dialog, label);
    }
    if (accessoryView) {
        savepanel::addRow(*dialog, accessoryView);
        accessoryView->show();
        // The caller owns the accessory: take it out before the dialog deletes its children.
        QPointer<QWidget> accessory = accessoryView;
        QObject::connect(dialog.get(), &QObject::destroyed, [accessory] {
            if (accessory)
                accessory->setParent(nullptr);
        });
        QObject::connect(dialog.get(), &QDialog::finished, [accessory] {
            if (accessory) {
                accessory->hide();
                accessory->setParent(nullptr);
            }
        });
    }
    return dialog;
}

void SavePanel::configureDialog(QFileDialog& dialog)
{
    m_chosenPackage.clear();
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!allowedFileTypes.isEmpty())
        dialog.setDefaultSuffix(allowedFileTypes.first());
    if (!nameFieldStringValue.isEmpty())
        dialog.selectFile(nameFieldStringValue);

    QFileDialog* target = &dialog;
    auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPointer<QPushButton> saveButton = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
    const QString saveTitle = saveButton ? saveButton->text() : QString();
    // The dialog calls a folder's name "Open" on its Save button: a package's name keeps "Save" (set once the
    // dialog has done its own updating).
    const auto keepSaveButton = [this, target, nameField, saveButton, saveTitle] {
        QMetaObject::invokeMethod(
            target,
            [this, target, nameField, saveButton, saveTitle] {
                QPushButton* button = saveButton;
                if (!button || !nameField || nameField->text().isEmpty())
                    return;
                const QString path = savepanel::withAllowedExtension(
                    target->directory().absoluteFilePath(nameField->text()), allowedFileTypes, allowsOtherFileTypes);
                if (!treatsFolderAsDocument(path))
                    return;
                button->setText(saveTitle);
                button->setEnabled(true);
            },
            Qt::QueuedConnection);
    };
    if (nameField)
        QObject::connect(nameField, &QLineEdit::textChanged, target, keepSaveButton);
    // A package clicked in the list gives the name field its name, as a file does (the dialog itself gives
    // only files theirs). A click, not a change of the list's current row: typing selects rows too.
    for (const char* listName : {"listView", "treeView"}) {
        auto* list = dialog.findChild<QAbstractItemView*>(QString::fromLatin1(listName));
        if (!list)
            continue;
        QObject::connect(
            list, &QAbstractItemView::clicked, target, [this, nameField, keepSaveButton](const QModelIndex& index) {
                const QString path = index.data(QFileSystemModel::FilePathRole).toString();
                if (!nameField || !treatsFolderAsDocument(path))
                    return;
                nameField->setText(QFileInfo(path).fileName());
                keepSaveButton();
            });
    }
    // Opening a package (a double click, or its path typed with a slash) walks into it before anyone can stop it:
    // step back out, and save over it as over a file.
    QObject::connect(&dialog, &QFileDialog::directoryEntered, target, [this, target](const QString& path) {
        if (!target->isVisible() || !treatsFolderAsDocument(path))
            return;
        const QString package = QFileInfo(path).absoluteFilePath();
        target->setDirectory(deletingLastPathComponent(package));
        target->selectFile(QFileInfo(package).fileName());
        // Asked once the dialog has left the click or key that opened the package.
        QMetaObject::invokeMethod(
            target,
            [this, target, package] {
                if (target->isVisible() && choosePackage(package) == PackageChoice::Chosen)
                    target->QDialog::accept();
            },
            Qt::QueuedConnection);
    });
}

QList<QUrl> SavePanel::chosenURLs(const QFileDialog& dialog) const
{
    if (!m_chosenPackage.isEmpty())
        return {QUrl::fromLocalFile(m_chosenPackage)};
    QList<QUrl> urls;
    for (const QString& file : dialog.selectedFiles()) {
        // An open panel answers the files as they are.
        urls << QUrl::fromLocalFile(
            isOpenPanel() ? file : savepanel::withAllowedExtension(file, allowedFileTypes, allowsOtherFileTypes));
    }
    return urls;
}

qint64 SavePanel::finishWithDialog(QFileDialog& dialog, int dialogResult)
{
    if (dialogResult != QDialog::Accepted) {
        m_urls.clear();
        return ModalResponseCancel;
    }
    m_urls = chosenURLs(dialog);
    return m_urls.isEmpty() ? ModalResponseCancel : ModalResponseOK;
}

} // namespace platform
