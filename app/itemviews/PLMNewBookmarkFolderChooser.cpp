/*
 * Carries out one request for a new bookmarked document, either at once or through a sheet. The
 * request keeps the project and the selected bookmark's UUID in members, which the button handlers
 * read later. On OK the chosen folder is first written to the project, then creation reads it back
 * from there and leaves its result in m_created, and ending the sheet passes that result on. Both
 * paths finish through the same lambda, so the completion also runs, with null, after a cancel or
 * a failed insertion.
 */
#include "app/itemviews/PLMNewBookmarkFolderChooser.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectBookmarksPort.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

PLMNewBookmarkFolderChooser::PLMNewBookmarkFolderChooser() = default;

PLMNewBookmarkFolderChooser::~PLMNewBookmarkFolderChooser()
{
    // m_sheet is a QPointer, so it is already null here if the dialog was deleted earlier, for
    // instance together with its parent window.
    if (m_sheet)
        m_sheet->deleteLater();
}

PLMBinderDocumentList PLMNewBookmarkFolderChooser::candidateFolders(PLMProjectBookmarksPort& document)
{
    PLMBinderDocumentList folders;
    const PLMBinderDocumentPointer trash = document.trashFolder();
    for (const PLMBinderDocumentPointer& item : document.allBinderDocuments()) {
        // A leaf that has children is still offered, and so is a non-leaf without any.
        if (item->isLeaf() && item->binderChildren().isEmpty())
            continue;
        if (trash && (item == trash || item->isDescendantOfNode(trash)))
            continue;
        folders.append(item);
    }
    return folders;
}

void PLMNewBookmarkFolderChooser::createBookmarkedBinderDocumentForWindow_mainDocument_selectedBookmark_completion(
    QWidget* window, PLMProjectBookmarksPort& document, const std::optional<QVariantMap>& selectedBookmark,
    Completion completion)
{
    m_document = &document;
    m_selectedBookmarkUUID
        = selectedBookmark ? selectedBookmark->value(PLMBookmarkDocumentUUIDKey).toString() : QString();
    const auto finish = [this, completion](const PLMBinderDocumentPointer& created) {
        // The request's state is reset before the completion runs, so a completion that starts
        // another request does not have its new state wiped.
        m_created = nullptr;
        m_selectedBookmarkUUID.clear();
        if (completion)
            completion(created);
    };
    // Without a window there is nothing to attach a sheet to. On this path the completion runs
    // before the method returns.
    if (document.suppressBookmarksFolderCheck() || !window) {
        finish(createBookmarkedBinderDocumentWithCurrentSettings());
        return;
    }
    auto* sheet = new QDialog(window);
    sheet->setObjectName(QStringLiteral("NewBookmarkFolderChooser"));
    sheet->setWindowTitle(platform::localized("New Bookmarked Document"));
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(new QLabel(platform::localized("Create new bookmarked documents in:"), sheet));
    m_folderPopUp = new QComboBox(sheet);
    m_folderPopUp->setObjectName(QStringLiteral("bookmarksFolderPopUp"));
    layout->addWidget(m_folderPopUp);
    m_checkButton = new QCheckBox(platform::localized("Do not ask again for this project"), sheet);
    m_checkButton->setObjectName(QStringLiteral("bookmarksFolderCheckButton"));
    layout->addWidget(m_checkButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, sheet);
    buttons->button(QDialogButtonBox::Ok)->setText(platform::localized("Create"));
    layout->addWidget(buttons);
    // The buttons call createDocument and cancel instead of the dialog's own accept and reject,
    // because the code given to endSheet tells the handler below how the sheet ended.
    QObject::connect(buttons, &QDialogButtonBox::accepted, sheet, [this] { createDocument(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, sheet, [this] { cancel(); });
    m_sheet = sheet;
    updateButtons();
    platform::Sheets::beginSheet(window, sheet, [this, finish, sheet](qint64 code) {
        // Copied before finish resets m_created. The code is 1 from createDocument and 0 from
        // cancel; a failed insertion also ends with 1, but m_created is null then.
        const PLMBinderDocumentPointer created = code != 0 ? m_created : nullptr;
        sheet->deleteLater();
        finish(created);
    });
}

void PLMNewBookmarkFolderChooser::updateButtons()
{
    if (!m_folderPopUp || !m_document)
        return;
    m_folderPopUp->clear();
    const PLMBinderDocumentPointer chosen = m_document->bookmarksDefaultFolder();
    for (const PLMBinderDocumentPointer& folder : candidateFolders(*m_document)) {
        const quint64 level = m_document->levelOfBinderDocument(folder);
        // Three spaces for each level below the first: level 1 gets none, level 3 gets (3 - 1) * 3
        // = 6. The comparison comes first because the level is unsigned and 0 - 1 would wrap
        // around.
        const QString indent(int(level > 1 ? (level - 1) * 3 : 0), QLatin1Char(' '));
        m_folderPopUp->addItem(
            QIcon(QPixmap::fromImage(m_document->iconForBinderDocument(folder).rasterised(QSize(16, 16)))),
            indent + m_document->displayTitleForBinderDocument(folder), folder->uniqueID());
        // If no folder matches, the combo box stays on its first entry, which it selects by
        // itself, and OK would store that one.
        if (folder == chosen)
            m_folderPopUp->setCurrentIndex(m_folderPopUp->count() - 1);
    }
    m_checkButton->setChecked(m_document->suppressBookmarksFolderCheck());
}

PLMBinderDocumentPointer PLMNewBookmarkFolderChooser::createBookmarkedBinderDocumentWithCurrentSettings()
{
    if (!m_document)
        return nullptr;
    PLMBinderDocumentPointer parent = m_document->bookmarksDefaultFolder();
    if (!parent)
        parent = m_document->researchFolder();
    if (!parent) {
        platform::beep();
        return nullptr;
    }
    qsizetype index = parent->binderChildren().size();
    // Next to the selected bookmark's item when it lies in the folder.
    const PLMBinderDocumentPointer selected = m_document->binderDocumentForUniqueID(m_selectedBookmarkUUID);
    PLMBinderDocumentPointer target = parent;
    // The selected item may lie several levels below the folder, so the target becomes its direct
    // parent, not the folder itself.
    if (selected && selected->isDescendantOfNode(parent) && selected->binderParent()) {
        target = selected->binderParent();
        const qsizetype position = target->binderChildren().indexOf(selected);
        // With children A, B, C and B selected, position is 1 and the new document goes in at 1 +
        // 1 = 2, between B and C.
        index = position >= 0 ? position + 1 : target->binderChildren().size();
    }
    m_created = m_document->insertNewDocumentInParent_atIndex(target, index);
    if (!m_created)
        platform::beep();
    return m_created;
}

void PLMNewBookmarkFolderChooser::createDocument()
{
    if (!m_document || !m_sheet)
        return;
    // The index is -1 when no folder could be offered; the project's default folder is then left
    // as it was.
    if (m_folderPopUp && m_folderPopUp->currentIndex() >= 0)
        m_document->setBookmarksDefaultFolderUUID(m_folderPopUp->currentData().toString());
    m_document->setSuppressBookmarksFolderCheck(m_checkButton && m_checkButton->isChecked());
    m_document->setHasChanges();
    // Must come after the folder is stored, since it reads the default folder from the project and
    // not from the pop-up.
    createBookmarkedBinderDocumentWithCurrentSettings();
    platform::Sheets::endSheet(m_sheet, 1);
}

void PLMNewBookmarkFolderChooser::cancel()
{
    if (m_sheet)
        platform::Sheets::endSheet(m_sheet, 0);
}
