// The Special Folders page: the templates folder and the default folder of bookmarked files.
#include "app/projectsettings/PLMSpecialFoldersPane.h"

#include "app/binderview/PLMBinderController.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace plmspecialfolderspane {

// Tags of the bookmarks pop-up's first entry.
constexpr int AskEveryTimeTag = -1;
// Qt::UserRole itself is taken: addItem and insertItem store the folder's UUID there, and
// currentData and findData read it by default. The tag needs a role of its own beside it.
constexpr int TagRole = Qt::UserRole + 1;

// The list has one string per row, so its positions match the pop-up's indexes. Separators and the
// no-folder rows carry no UUID and come out as empty strings; a null pop-up gives an empty list.
QStringList choicesOf(const QComboBox* popUp)
{
    QStringList choices;
    for (int i = 0; popUp && i < popUp->count(); ++i)
        choices << popUp->itemData(i).toString();
    return choices;
}

// An empty UUID goes straight to emptyIndex rather than through findData, as separators have no
// UUID either. findData returns the first match, so a folder that is listed twice in the templates
// pop-up is selected at its suggestion near the top. When nothing matches, the current selection
// stays as it was.
bool selectUUID(QComboBox* popUp, const QString& uuid, int emptyIndex)
{
    if (!popUp)
        return false;
    if (uuid.isEmpty()) {
        popUp->setCurrentIndex(emptyIndex);
        return true;
    }
    const int index = popUp->findData(uuid);
    if (index < 0)
        return false;
    popUp->setCurrentIndex(index);
    return true;
}

} // namespace plmspecialfolderspane

PLMSpecialFoldersPane::PLMSpecialFoldersPane() = default;

PLMSpecialFoldersPane::~PLMSpecialFoldersPane() = default;

// view() is called for its effect: the pop-ups that the two updates fill are created in makeView.
void PLMSpecialFoldersPane::synchronizeWithMainDocument()
{
    view();
    updateTemplatesFolderPopUp();
    updateBookmarksFolderPopUp();
}

void PLMSpecialFoldersPane::saveToMainDocument()
{
    saveTemplatesFolder();
    saveBookmarksFolder();
}

// Without a document or a binder the list is empty, which leaves the pop-ups with just their fixed
// rows. The order is that of allBinderDocuments, and both pop-ups keep it.
PLMBinderDocumentList PLMSpecialFoldersPane::candidateFolders(bool excludeDraftAndResearch) const
{
    PLMBinderDocumentList folders;
    PLMBinderTree* binder = m_document ? PLMProjectBinderPort::of(m_document)->binderController() : nullptr;
    if (!binder)
        return folders;
    const PLMBinderDocumentPointer draft = binder->draftFolder();
    const PLMBinderDocumentPointer research = binder->researchFolder();
    const PLMBinderDocumentPointer trash = binder->trashFolder();
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(m_document)->allBinderDocuments()) {
        // Both tests are needed: an empty folder is no leaf and stays, and a leaf that has
        // children counts as a folder too.
        if (item->isLeaf() && item->children().isEmpty())
            continue;
        // The trash folder and everything below it is left out for both pop-ups, so a folder moved
        // to the trash stops being offered at the next update.
        if (trash && (item == trash || item->isDescendantOfNode(trash)))
            continue;
        if (excludeDraftAndResearch
            && ((draft && (item == draft || item->isDescendantOfNode(draft))) || item == research))
            continue;
        folders.append(item);
    }
    return folders;
}

// Needs m_document to be set; both update methods return before calling this when it is null. The
// index is the row to insert at, so passing count() appends.
void PLMSpecialFoldersPane::addFolderItem(
    QComboBox& popUp, const PLMBinderDocumentPointer& item, int index, bool templatesFolderIcon)
{
    PLMBinderTree* binder = PLMProjectBinderPort::of(m_document)->binderController();
    // One level is taken off and the result is kept at 0 or above, so the outermost items get no
    // indentation. An item at level 3 becomes 2 and is indented by 2 * 3 = 6 spaces; levels 0 and
    // 1 both give none.
    const int level = binder ? std::max(0, int(binder->levelOfBinderDocument(item)) - 1) : 0;
    const platform::Image image
        = PLMItemIconsPort::of(m_document)
              ->binderIcons()
              .iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays_showTemplatesFolderIcon(
                  item, false, true, templatesFolderIcon);
    // A pop-up cannot indent its items: spaces stand in for the indentation.
    const QString title = QString(level * 3, u' ') + item->menuTitleForMainDocument(m_document);
    // The UUID stored as the row's data is what saving and selecting go by. The title is padded
    // with spaces and need not be unique, so it can't identify the folder.
    popUp.insertItem(index, QIcon(QPixmap::fromImage(image.rasterised(QSize(16, 16)))), title, item->uniqueID());
}

// Rebuilds the rows below the two fixed ones and then selects the stored folder. Each candidate is
// appended in project order, and a matching title adds a second row for the same folder at the
// top.
void PLMSpecialFoldersPane::updateTemplatesFolderPopUp()
{
    view();
    QComboBox& popUp = *m_templatesPopUp;
    // Rows 0 and 1, "No Folder" and its separator, come from makeView and are kept. Removing the
    // rest from the end lets this run again without doubling the folders.
    while (popUp.count() > 2)
        popUp.removeItem(popUp.count() - 1);
    if (!m_document)
        return;
    const QString current = PLMMetadataProjectPort::of(m_document)->templateBinderDocumentsFolderUUID();
    int remembered = -1;
    const QString prefix = platform::localized("Template").toLower();
    for (const PLMBinderDocumentPointer& item : candidateFolders(true)) {
        addFolderItem(popUp, item, popUp.count(), false);
        if (item->uniqueID() == current)
            remembered = popUp.count() - 1;
        // Folders called "Templates..." come first as suggestions, the latest found on top.
        if (!item->isLeaf() && item->title().toLower().startsWith(prefix)) {
            // Each suggestion goes in at row 2 with a separator at row 3, which pushes all later
            // rows down by two. If the first candidate is the stored folder and matches, it is
            // appended at row 2 and remembered as 2; after the two insertions it sits at row 4,
            // hence the correction by 2. Without it the selection would land on the wrong row.
            addFolderItem(popUp, item, 2, false);
            popUp.insertSeparator(3);
            if (remembered >= 2)
                remembered += 2;
        }
    }
    // Row 0, "No Folder", is selected when no folder is stored or when the stored one is not among
    // the candidates, for instance because it is in the trash.
    popUp.setCurrentIndex(remembered >= 0 ? remembered : 0);
}

// Does nothing if the view was never built, as there is then no pop-up and no choice to store.
void PLMSpecialFoldersPane::saveTemplatesFolder()
{
    if (!m_document || !m_templatesPopUp)
        return;
    const QString chosen = m_templatesPopUp->currentData().toString();
    const QString stored = PLMMetadataProjectPort::of(m_document)->templateBinderDocumentsFolderUUID();
    // An unchanged choice ends here, so pressing OK without touching the pop-up neither marks the
    // project as changed nor posts the notification.
    if (chosen == stored || (chosen.isEmpty() && stored.isEmpty()))
        return;
    PLMProjectMenusPort::of(m_document)->setTemplateBinderDocumentsFolderUUID(chosen);
    PLMProjectChangesPort::of(m_document)->setHasChanges(true);
    // Posted after the new UUID is stored, so that observers which read it back get the new
    // folder.
    platform::NotificationCenter::defaultCenter().post(PLMBinderIconSettingsDidChangeNotification, m_document);
}

// Unlike the templates pop-up, this one has no fixed rows and is rebuilt from nothing each time.
// The folders go in first; "Ask Every Time" and its separator are then put above them.
void PLMSpecialFoldersPane::updateBookmarksFolderPopUp()
{
    view();
    QComboBox& popUp = *m_bookmarksPopUp;
    popUp.clear();
    if (!m_document)
        return;
    PLMBinderTree* binder = PLMProjectBinderPort::of(m_document)->binderController();
    // An empty stored UUID stands for the research folder. saveBookmarksFolder writes it that way,
    // and this turns it back into the research folder's own UUID so that its row can be found.
    QString wanted = PLMProjectBookmarkListPort::of(m_document)->bookmarksDefaultFolderUUID();
    if (wanted.isEmpty() && binder && binder->researchFolder())
        wanted = binder->researchFolder()->uniqueID();
    int remembered = -1;
    for (const PLMBinderDocumentPointer& item : candidateFolders(false)) {
        addFolderItem(popUp, item, popUp.count(), true);
        if (item->uniqueID() == wanted)
            remembered = popUp.count() - 1;
    }
    const bool others = popUp.count() > 0;
    popUp.insertItem(0, platform::localized("Ask Every Time"), QString());
    popUp.setItemData(0, plmspecialfolderspane::AskEveryTimeTag, plmspecialfolderspane::TagRole);
    if (others)
        popUp.insertSeparator(1);
    // The rows inserted on top move the folders down. A folder remembered at row 0 ends up at row
    // 2, below "Ask Every Time" at 0 and the separator at 1.
    if (remembered >= 0)
        remembered += others ? 2 : 1;
    // The folder is preselected only when the check is suppressed. Otherwise "Ask Every Time"
    // shows, even if a default folder is stored.
    popUp.setCurrentIndex(
        PLMProjectBookmarkListPort::of(m_document)->suppressBookmarksFolderCheck() && remembered >= 0 ? remembered : 0);
}

void PLMSpecialFoldersPane::saveBookmarksFolder()
{
    if (!m_document || !m_bookmarksPopUp)
        return;
    // Index 0 is "Ask Every Time"; -1 is what Qt reports for a pop-up without a selection, such as
    // one not yet filled, and is treated the same.
    const bool askEveryTime = m_bookmarksPopUp->currentIndex() <= 0;
    PLMProjectBookmarkListPort::of(m_document)->setSuppressBookmarksFolderCheck(!askEveryTime);
    // When asking every time, the stored folder UUID is left alone; only the suppress flag
    // changes.
    if (!askEveryTime) {
        QString chosen = m_bookmarksPopUp->currentData().toString();
        PLMBinderTree* binder = PLMProjectBinderPort::of(m_document)->binderController();
        // The research folder is where bookmarked files go anyway.
        if (binder && binder->researchFolder() && chosen == binder->researchFolder()->uniqueID())
            chosen.clear();
        if (chosen == PLMProjectBookmarkListPort::of(m_document)->bookmarksDefaultFolderUUID())
            return;
        PLMProjectBookmarkListPort::of(m_document)->setBookmarksDefaultFolderUUID(chosen);
    }
    PLMProjectChangesPort::of(m_document)->setHasChanges(true);
}

QStringList PLMSpecialFoldersPane::templatesFolderChoices() const
{
    return plmspecialfolderspane::choicesOf(m_templatesPopUp);
}

QStringList PLMSpecialFoldersPane::bookmarksFolderChoices() const
{
    return plmspecialfolderspane::choicesOf(m_bookmarksPopUp);
}

// Changes the pop-up only. The project gets the choice when saveTemplatesFolder runs.
bool PLMSpecialFoldersPane::selectTemplatesFolder(const QString& uuid)
{
    return plmspecialfolderspane::selectUUID(m_templatesPopUp, uuid, 0);
}

bool PLMSpecialFoldersPane::selectBookmarksFolder(const QString& uuid)
{
    return plmspecialfolderspane::selectUUID(m_bookmarksPopUp, uuid, 0);
}

std::unique_ptr<QWidget> PLMSpecialFoldersPane::makeView()
{
    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("SpecialFolders"));
    auto* layout = new QVBoxLayout(view.get());
    auto* form = new QFormLayout;
    // The view owns both pop-ups. The members are QPointers, so they turn null when the view is
    // destroyed, which is what the save methods test for.
    m_templatesPopUp = new QComboBox(view.get());
    m_templatesPopUp->setObjectName(QStringLiteral("templatesFolderPopUp"));
    // updateTemplatesFolderPopUp counts on exactly these two rows being at the top; a further
    // fixed row here means changing its limit and insertion positions too.
    m_templatesPopUp->addItem(platform::localized("No Folder"), QString());
    m_templatesPopUp->insertSeparator(1);
    form->addRow(platform::localized("Document templates folder:"), m_templatesPopUp);
    auto* templatesHint = new QLabel(platform::localized("Documents in this folder appear in the New From Template "
                                                         "menu, and new documents made from them are copies."),
        view.get());
    templatesHint->setWordWrap(true);
    form->addRow(templatesHint);
    // Left empty here, since updateBookmarksFolderPopUp creates all of its rows, "Ask Every Time"
    // included.
    m_bookmarksPopUp = new QComboBox(view.get());
    m_bookmarksPopUp->setObjectName(QStringLiteral("bookmarksFolderPopUp"));
    form->addRow(platform::localized("Folder for bookmarked files:"), m_bookmarksPopUp);
    layout->addLayout(form);
    layout->addStretch();
    return view;
}
