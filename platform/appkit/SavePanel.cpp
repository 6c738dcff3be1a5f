#include "SavePanel.h"

#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTreeView>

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
    return std::make_unique<QFileDialog>(parent);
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
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!allowedFileTypes.isEmpty())
        dialog.setDefaultSuffix(allowedFileTypes.first());
    if (!nameFieldStringValue.isEmpty())
        dialog.selectFile(nameFieldStringValue);
}

QList<QUrl> SavePanel::chosenURLs(const QFileDialog& dialog) const
{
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
