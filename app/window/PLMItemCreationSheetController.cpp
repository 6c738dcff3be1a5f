/*
 * Runs a sheet that asks for a title and a destination item, and leaves the meaning of the result
 * to subclasses. beginSheetOnWindow shows it; the buttons go through closeSheet, which may refuse
 * OK, and then endSheetWithReturnCode hides the sheet and calls sheetDidEnd. The pop-up's rows
 * carry UUIDs instead of item pointers, so a selection is saved as a string before each rebuild
 * and looked up again afterwards. The project must be set with setDocument before the pop-up can
 * have rows, since both the items and the binder are reached through it.
 */
#include "app/window/PLMItemCreationSheetController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "platform/appkit/Document.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWindow>

namespace plmitemcreationsheet {

// One past Qt::UserRole, because that role already holds the row's UUID, which addItem stores and
// currentData reads.
constexpr int IndentationRole = Qt::UserRole + 1;
// Pixels for each step of indentation: a row with the value 2 starts 28 pixels further right.
constexpr int IndentationWidth = 14;

// Pop-up rows indented by the item's level (the closed pop-up shows the title alone).
class IndentedItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Moves just the left edge of a copy of the option, so the row gets narrower and its right
    // edge stays. A row without an indentation value reads as 0 and is drawn in place.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented(option);
        indented.rect.adjust(index.data(IndentationRole).toInt() * IndentationWidth, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }
};

// A leaf that has children does not count here, so it stays in the pop-up as a possible container.
// The item must not be null.
bool isLeafWithoutChildren(const PLMBinderDocumentPointer& item)
{
    return item->isLeaf() && item->binderChildren().isEmpty();
}

} // namespace plmitemcreationsheet

QString PLMProposedTitleFromText(const QString& text)
{
    QString title = text;
    // Each character is replaced by one space, so runs are not collapsed and the length tested
    // next equals that of the text.
    title.replace(u'\n', u' ').replace(u'\t', u' ');
    // The length counts UTF-16 units: 100 pass unchanged, while 101 are cut to 100 and end up as
    // 103 with the dots.
    if (title.size() > 100)
        title = title.left(100) + QStringLiteral("...");
    return title;
}

PLMItemCreationSheetController::PLMItemCreationSheetController(
    const QString& containersOnlyKey, const QString& destinationStateKey)
    : m_containersOnlyKey(containersOnlyKey)
    , m_destinationStateKey(destinationStateKey)
{
    setShouldCloseDocument(false);
    // Read as a raw object because a missing default has to be told apart from a stored false:
    // without an entry the switch starts on. The member is set directly, since the setter would
    // write the default and build the window.
    const QVariant stored = platform::UserDefaults::standard().objectForKey(containersOnlyKey);
    m_showsContainersOnly = stored.isValid() ? stored.toBool() : true;
}

PLMItemCreationSheetController::~PLMItemCreationSheetController() = default;

void PLMItemCreationSheetController::setDocument(platform::Document* document)
{
    // The base class goes first: observeProject finds the project through document(), which has to
    // return the new one by then.
    platform::WindowController::setDocument(document);
    observeProject();
}

PLMProjectPort* PLMItemCreationSheetController::mainDocument() const
{
    // Looked up on each call and not cached, so the answer follows the current document. Callers
    // here test it for null.
    return PLMProjectDocumentPort::projectOf(document());
}

PLMMainWindowController* PLMItemCreationSheetController::mainWindowController() const
{
    PLMProjectPort* project = mainDocument();
    // The result is also null when the project's main window controller is of another class,
    // because the cast is checked at run time.
    return project
        ? dynamic_cast<PLMMainWindowController*>(PLMProjectMainWindowPort::of(project)->mainWindowController().get())
        : nullptr;
}

PLMBinderController* PLMItemCreationSheetController::binderController() const
{
    PLMProjectPort* project = mainDocument();
    return project ? PLMBinderController::of(PLMProjectBinderPort::of(project)->binderController()) : nullptr;
}

void PLMItemCreationSheetController::observeProject()
{
    // Kept while the controller lives, also after its window left the project (it comes back to the same one).
    if (!m_observers.empty() || !mainDocument())
        return;
    // The address is taken once and captured by the handlers, which go on matching this project
    // even while document() is something else.
    const void* object = PLMProjectNotificationObject(mainDocument());
    for (const QString& name : {PLMBinderDocumentTitleDidChangeNotification, PLMBinderDocumentsWereInsertedNotification,
             PLMBinderDocumentsWereRemovedNotification, PLMBinderDocumentsWereConvertedNotification,
             PLMBinderDocumentsWereDeletedCompletelyNotification, PLMBinderDocumentSnapshotWasTakenNotification,
             PLMBinderIconSettingsDidChangeNotification, PLMBinderDocumentsLabelOrStatusDidChangeNotification,
             PLMLabelAndStatusSettingsDidChangeNotification, PLMIconStateOfTextDocumentsDidChangeNotification})
        m_observers.push_back(platform::observe(name, nullptr, [this, object](const platform::Notification& note) {
            // The observers are registered without a sender, so the handler itself picks out this
            // project. Testing the pop-up keeps a notification from building the window, which
            // updateInterface would otherwise do.
            if (note.object == object && m_destinationPopUp) {
                // Read before updateInterface clears the rows, since the current data goes with
                // them. If the item has gone in the meantime, the selection falls back to the
                // research folder.
                const QString selected = m_destinationPopUp->currentData().toString();
                updateInterface();
                selectDestinationGroupWithUniqueID(selected);
            }
        }));
    m_observers.push_back(platform::observe(
        PLMBinderDocumentWillBeDeletedNotification, nullptr, [this, object](const platform::Notification& note) {
            // Does not depend on the pop-up, so the subclass hears of deletions even before the
            // window is built. A notification without the key yields an empty list.
            if (note.object == object)
                binderDocumentsWillBeDeleted(
                    note.userInfo.value(PLMBinderDocumentsToBeDeletedKey).value<PLMBinderDocumentList>());
        }));
}

std::unique_ptr<QWidget> PLMItemCreationSheetController::makeWindow()
{
    using namespace plmitemcreationsheet;
    auto dialog = std::make_unique<QDialog>();
    // The caller receives ownership of the dialog. The members are QPointers and turn null when
    // the dialog and its children are destroyed.
    m_dialog = dialog.get();
    dialog->setWindowTitle(sheetTitle());
    dialog->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(dialog.get());
    auto* pane = new QWidget(dialog.get());
    auto* form = new QFormLayout(pane);
    m_titleTextField = new QLineEdit(pane);
    m_titleTextField->setObjectName(QStringLiteral("titleTextField"));
    form->addRow(platform::localized("Title:"), m_titleTextField);
    m_destinationPopUp = new QComboBox(pane);
    m_destinationPopUp->setObjectName(QStringLiteral("destinationPopUp"));
    // The combo box does not take ownership of a delegate, so making it the parent is what gets
    // the delegate deleted.
    m_destinationPopUp->setItemDelegate(new IndentedItemDelegate(m_destinationPopUp));
    form->addRow(platform::localized("Create in:"), m_destinationPopUp);
    m_containersOnlyCheckBox = new QCheckBox(platform::localized("Show groups only"), pane);
    // Set before toggled is connected, or the initial state would run setShowsContainersOnly and
    // ask for a window that is still being built.
    m_containersOnlyCheckBox->setChecked(m_showsContainersOnly);
    QObject::connect(
        m_containersOnlyCheckBox, &QCheckBox::toggled, dialog.get(), [this](bool on) { setShowsContainersOnly(on); });
    form->addRow(QString(), m_containersOnlyCheckBox);
    placeNewDocumentPane(*layout, pane);
    auto* buttons = new QDialogButtonBox(dialog.get());
    m_cancelButton = buttons->addButton(platform::localized("Cancel"), QDialogButtonBox::RejectRole);
    // closeSheet reads this property and passes it on as the return code, so the numbers on the
    // two buttons are part of the contract with sheetDidEnd.
    m_cancelButton->setProperty("tag", 0);
    m_okButton = buttons->addButton(platform::localized("OK"), QDialogButtonBox::AcceptRole);
    m_okButton->setProperty("tag", 1);
    m_okButton->setDefault(true);
    // The clicks lead to closeSheet and not to the dialog's accept or reject, which is why a
    // refused OK leaves the sheet open.
    for (QPushButton* button : {m_okButton.data(), m_cancelButton.data()})
        QObject::connect(button, &QPushButton::clicked, dialog.get(), [this, button] { closeSheet(button); });
    // Escape and the window's close button cancel.
    QObject::connect(dialog.get(), &QDialog::rejected, dialog.get(), [this] {
        // Uses the same code as the Cancel button, so sheetDidEnd cannot tell the two apart.
        if (m_showing)
            endSheetWithReturnCode(0);
    });
    layout->addWidget(buttons);
    return dialog;
}

void PLMItemCreationSheetController::placeNewDocumentPane(QVBoxLayout& layout, QWidget* pane)
{
    layout.addWidget(pane);
}

void PLMItemCreationSheetController::setShowsContainersOnly(bool containersOnly)
{
    const QString selected = m_destinationPopUp ? m_destinationPopUp->currentData().toString() : QString();
    m_showsContainersOnly = containersOnly;
    platform::UserDefaults::standard().setBool(m_containersOnlyKey, containersOnly);
    // Needed when the call comes from code and not from a click. setChecked emits toggled and
    // enters this method a second time, but by then the box agrees and the recursion stops there.
    if (m_containersOnlyCheckBox && m_containersOnlyCheckBox->isChecked() != containersOnly)
        m_containersOnlyCheckBox->setChecked(containersOnly);
    // Must follow the change of m_showsContainersOnly, which decides what rows are added.
    updateInterface();
    selectDestinationGroupWithUniqueID(selected);
}

void PLMItemCreationSheetController::updateInterface()
{
    using namespace plmitemcreationsheet;
    // Called for its effect: the pop-up exists once the window has been made, and the next lines
    // use it without a check.
    window();
    PLMProjectPort* project = mainDocument();
    PLMBinderController* binder = binderController();
    m_destinationPopUp->clear();
    // Comes after clear(), so a sheet that has lost its project shows an empty pop-up and not the
    // old rows.
    if (!project || !binder)
        return;
    for (const PLMBinderDocumentPointer& item :
        PLMProjectItemsPort::of(project)->allBinderDocumentsExcludingTrashedItems()) {
        if (m_showsContainersOnly && isLeafWithoutChildren(item))
            continue;
        m_destinationPopUp->addItem(
            QIcon(QPixmap::fromImage(
                PLMItemIconsPort::of(project)->iconForBinderDocument(item).rasterised(QSize(16, 16)))),
            item->menuTitleForMainDocument(project), item->uniqueID());
        const int row = m_destinationPopUp->count() - 1;
        // Top items have level 1 and get no indentation; level 3 gives 2, drawn as 28 pixels. The
        // maximum keeps a level of 0 from turning negative.
        m_destinationPopUp->setItemData(
            row, std::max(0, int(binder->levelOfBinderDocument(item)) - 1), IndentationRole);
    }
}

void PLMItemCreationSheetController::selectDestinationGroupWithUniqueID(const QString& uuid)
{
    PLMBinderController* binder = binderController();
    if (!binder || !m_destinationPopUp)
        return;
    PLMBinderDocumentPointer group = uuid.isEmpty() ? nullptr : binder->binderDocumentForUniqueID(uuid);
    if (!group)
        group = binder->researchFolder();
    // Such a leaf has no row while the switch is on, so its parent stands in for it, or the
    // research folder when it has no parent.
    if (group && m_showsContainersOnly && plmitemcreationsheet::isLeafWithoutChildren(group))
        group = group->binderParent() ? group->binderParent() : binder->researchFolder();
    const int row = group ? m_destinationPopUp->findData(group->uniqueID()) : -1;
    // An item without a row leaves the selection alone. After a rebuild that is the first row,
    // which the combo box makes current by itself.
    if (row >= 0)
        m_destinationPopUp->setCurrentIndex(row);
}

PLMBinderDocumentPointer PLMItemCreationSheetController::selectedDestinationGroup() const
{
    PLMBinderController* binder = binderController();
    if (!binder)
        return nullptr;
    // Works without a window too: no pop-up means an empty UUID and so the research folder. The
    // item is looked up afresh, so one that has since gone is not returned.
    const QString uuid = m_destinationPopUp ? m_destinationPopUp->currentData().toString() : QString();
    const PLMBinderDocumentPointer group = uuid.isEmpty() ? nullptr : binder->binderDocumentForUniqueID(uuid);
    return group ? group : binder->researchFolder();
}

void PLMItemCreationSheetController::selectStoredDestinationGroup()
{
    PLMProjectPort* project = mainDocument();
    // A project with no stored value yields an empty string, which selects the research folder.
    selectDestinationGroupWithUniqueID(
        project ? PLMProjectUIStatesPort::of(project)->UIStateForKey(m_destinationStateKey).toString() : QString());
}

void PLMItemCreationSheetController::storeDestinationGroup(const PLMBinderDocumentPointer& group)
{
    // Without a project or a group nothing is written, and the group stored earlier remains.
    if (PLMProjectPort* project = mainDocument(); project && group)
        PLMProjectUIStatesPort::of(project)->setUIElementState_forKey(group->uniqueID(), m_destinationStateKey);
}

bool PLMItemCreationSheetController::isSheetShowing() const
{
    return m_showing && m_dialog && m_dialog->isVisible();
}

void PLMItemCreationSheetController::beginSheetOnWindow(QWidget* parentWindow)
{
    QWidget* shown = window();
    platform::WindowController::reopen();
    // With no parent there is no window to block, so the sheet blocks the whole application.
    shown->setWindowModality(parentWindow ? Qt::WindowModal : Qt::ApplicationModal);
    if (parentWindow) {
        // windowHandle() stays null until a native window exists, and winId() creates one. Both
        // windows need it before the transient parent can be set.
        shown->winId();
        parentWindow->window()->winId();
        if (QWindow* handle = shown->windowHandle())
            handle->setTransientParent(parentWindow->window()->windowHandle());
    }
    // Set before show(), so that a cancel arriving from then on ends the sheet.
    m_showing = true;
    shown->show();
    shown->raise();
    shown->activateWindow();
    m_titleTextField->setFocus(Qt::OtherFocusReason);
    // The proposed title is selected whole, so typing replaces it.
    m_titleTextField->selectAll();
}

void PLMItemCreationSheetController::closeSheet(QObject* sender)
{
    // A null sender, or one without the property, counts as tag 0 and cancels.
    const qint64 tag = sender ? sender->property("tag").toLongLong() : 0;
    if (tag == 1 && !canEndSheetWithOK())
        return;
    endSheetWithReturnCode(tag);
}

void PLMItemCreationSheetController::endSheetWithReturnCode(qint64 returnCode)
{
    // Makes sheetDidEnd run once for each showing, however many ways of ending it come together. A
    // caller passing 1 here skips the check that closeSheet makes.
    if (!m_showing)
        return;
    // Cleared before hiding, so a rejected signal raised on the way finds the sheet already ended.
    m_showing = false;
    if (m_dialog)
        m_dialog->hide();
    // Comes last, when the sheet is hidden and no longer counts as showing, so the subclass finds
    // it in its ended state.
    sheetDidEnd(returnCode);
}
