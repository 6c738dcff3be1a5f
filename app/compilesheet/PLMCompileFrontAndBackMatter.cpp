// Front and back matter of the compile window: the per-type lock, the check boxes and the two pop-ups.
#include "PLMCompileFrontAndBackMatter.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace compilefrontandbackmatter {

using Side = PLMCompileFrontAndBackMatter::Side;

// The settings keys of one side. The first three are looked up in the entry of a file type, the
// last two in the format's settings themselves, where they hold for types that are not locked.
struct Keys {
    QString lock, add, uuid, addByDefault, defaultUUID;
};

// Keeping both sets here lets every method below serve front and back matter with the same code.
const Keys& keys(Side side)
{
    static const Keys front {PLMFileTypeLockFrontMatter, PLMFileTypeAddFrontMatter, PLMFileTypeFrontMatterUUID,
        PLMFormatSettingsAddFrontMatterByDefault, PLMFormatSettingsDefaultFrontMatterUUID};
    static const Keys back {PLMFileTypeLockBackMatter, PLMFileTypeAddBackMatter, PLMFileTypeBackMatterUUID,
        PLMFormatSettingsAddBackMatterByDefault, PLMFormatSettingsDefaultBackMatterUUID};
    return side == Side::Front ? front : back;
}

// The position of a side in m_entries, m_selected, m_adds and the control arrays. The loops that
// go from 0 to 1 rely on front being 0.
int index(Side side)
{
    return side == Side::Front ? 0 : 1;
}

// Stops at the first text found at any depth. The item itself is not looked at, so a text without
// children gives false.
bool hasTextBasedDescendant(const PLMBinderDocumentPointer& item)
{
    for (const PLMBinderDocumentPointer& child : item->binderChildren()) {
        if (child->isTextType() || hasTextBasedDescendant(child))
            return true;
    }
    return false;
}

// Collects depth first, each parent before its children, which is the order the pop-up shows. A
// container that is no text is left out, but the texts below it are still gathered.
void textBasedDescendants(const PLMBinderDocumentPointer& item, PLMBinderDocumentList& into)
{
    for (const PLMBinderDocumentPointer& child : item->binderChildren()) {
        if (child->isTextType())
            into << child;
        textBasedDescendants(child, into);
    }
}

} // namespace compilefrontandbackmatter

PLMCompileFrontAndBackMatter::PLMCompileFrontAndBackMatter(PLMCompileDraftSheetHost& sheet)
    : m_sheet(sheet)
{
}

PLMCompileFrontAndBackMatter::~PLMCompileFrontAndBackMatter() = default;

// The page must already have a QVBoxLayout, as the grid is added to it by a static cast. The
// connections capture this object but end with their widgets, so the object has to outlive the
// controls.
void PLMCompileFrontAndBackMatter::buildViews(QWidget& page)
{
    auto* grid = new QGridLayout;
    const char* titles[] = {"Add front matter:", "Add back matter:"};
    const char* names[] = {"Front", "Back"};
    for (int i = 0; i < 2; ++i) {
        const Side side = i == 0 ? Side::Front : Side::Back;
        auto* add = new QCheckBox(platform::localized(titles[i]), &page);
        add->setObjectName(QStringLiteral("add%1MatterButton").arg(QLatin1String(names[i])));
        auto* popUp = new QComboBox(&page);
        popUp->setObjectName(QStringLiteral("%1MatterPopUp").arg(QLatin1String(names[i]).toString().toLower()));
        auto* lock = new QCheckBox(platform::localized("Lock for this file type"), &page);
        lock->setObjectName(QStringLiteral("lock%1MatterButton").arg(QLatin1String(names[i])));
        // setChecked() in refreshControls() emits toggled as well, so the flag keeps a mere
        // refresh from being stored as a choice. The pop-up needs no such check, because activated
        // comes from the user alone.
        QObject::connect(add, &QCheckBox::toggled, add, [this, side](bool on) {
            if (!m_refreshing)
                addMatter(side, on);
        });
        QObject::connect(popUp, &QComboBox::activated, popUp, [this, side](int row) { changeMatter(side, row); });
        QObject::connect(lock, &QCheckBox::toggled, lock, [this, side](bool on) {
            if (!m_refreshing)
                lockMatter(side, on);
        });
        grid->addWidget(add, i, 0);
        grid->addWidget(popUp, i, 1);
        grid->addWidget(lock, i, 2);
        m_addButtons[i] = add;
        m_popUps[i] = popUp;
        m_lockButtons[i] = lock;
    }
    grid->setColumnStretch(1, 1);
    static_cast<QVBoxLayout*>(page.layout())->addLayout(grid);
}

// Goes down two levels, from the map of all file types to the entry stored under the type's number
// as text. A missing level gives an empty map, so an absent lock or add value later reads as false
// and an absent item as an empty string.
QVariantMap PLMCompileFrontAndBackMatter::perTypeSettings() const
{
    const PLMOptionsRecordPointer& settings = m_sheet.currentFormatSettings();
    if (!settings)
        return {};
    return settings->value(PLMFormatSettingsFrontAndBackMatterByFileType)
        .toMap()
        .value(QString::number(m_sheet.selectedCompileFileType()))
        .toMap();
}

QVariantMap PLMCompileFrontAndBackMatter::frontAndBackMatterSettingsForCurrentFileType() const
{
    return perTypeSettings();
}

void PLMCompileFrontAndBackMatter::setPerTypeValue(const QString& key, const QVariant& value)
{
    const PLMOptionsRecordPointer& settings = m_sheet.currentFormatSettings();
    if (!settings)
        return;
    // The maps are taken out as copies, so the changed entry has to go back into the map of types
    // and that map back into the settings; otherwise the change would be lost. The entries of
    // other types pass through untouched.
    QVariantMap byType = settings->value(PLMFormatSettingsFrontAndBackMatterByFileType).toMap();
    const QString type = QString::number(m_sheet.selectedCompileFileType());
    QVariantMap entry = byType.value(type).toMap();
    // An invalid value removes the key instead of storing an empty one.
    if (value.isValid())
        entry.insert(key, value);
    else
        entry.remove(key);
    byType.insert(type, entry);
    settings->setValue(PLMFormatSettingsFrontAndBackMatterByFileType, byType);
}

bool PLMCompileFrontAndBackMatter::isLocked(Side side) const
{
    return perTypeSettings().value(compilefrontandbackmatter::keys(side).lock).toBool();
}

// What counts for the selected type: its own value while it is locked, the format's default
// otherwise. Without format settings the result is false. Writers must choose the same place by
// the same test, as addMatter() does.
bool PLMCompileFrontAndBackMatter::effectiveAdd(Side side) const
{
    const auto& k = compilefrontandbackmatter::keys(side);
    if (isLocked(side))
        return perTypeSettings().value(k.add).toBool();
    const PLMOptionsRecordPointer& settings = m_sheet.currentFormatSettings();
    return settings && settings->value(k.addByDefault).toBool();
}

// Follows the lock as effectiveAdd() does, so the check box and the chosen item come from the same
// source. An empty result stands for "None" in the pop-up.
QString PLMCompileFrontAndBackMatter::effectiveUUID(Side side) const
{
    const auto& k = compilefrontandbackmatter::keys(side);
    if (isLocked(side))
        return perTypeSettings().value(k.uuid).toString();
    const PLMOptionsRecordPointer& settings = m_sheet.currentFormatSettings();
    return settings ? settings->value(k.defaultUUID).toString() : QString();
}

// To be run when the format or the file type changes: it gives the type an entry if it has none,
// then derives the shown state from the settings again. The check box states come before the
// pop-ups, because refreshControls() enables a pop-up by m_adds.
void PLMCompileFrontAndBackMatter::updateCurrentFrontAndBackMatterSettings()
{
    const PLMOptionsRecordPointer& settings = m_sheet.currentFormatSettings();
    if (settings) {
        QVariantMap byType = settings->value(PLMFormatSettingsFrontAndBackMatterByFileType).toMap();
        const QString type = QString::number(m_sheet.selectedCompileFileType());
        // An entry that exists is kept as it is. A new one starts unlocked, so the format's
        // defaults apply until the user locks the type.
        if (!settings->contains(PLMFormatSettingsFrontAndBackMatterByFileType) || !byType.contains(type)) {
            if (!byType.contains(type))
                byType.insert(type,
                    QVariantMap {{PLMFileTypeLockFrontMatter, false}, {PLMFileTypeAddFrontMatter, false},
                        {PLMFileTypeLockBackMatter, false}, {PLMFileTypeAddBackMatter, false}});
            settings->setValue(PLMFormatSettingsFrontAndBackMatterByFileType, byType);
        }
    }
    if (contentsChanged)
        contentsChanged();
    updateCheckboxState(Side::Front);
    updateCheckboxState(Side::Back);
    updateFrontAndBackMatterPopUps();
    refreshControls();
}

// Rebuilds both menus from the binder and then finds the selected items again by their ids, since
// the old row numbers mean nothing in the new lists.
void PLMCompileFrontAndBackMatter::updateFrontAndBackMatterPopUps()
{
    using namespace compilefrontandbackmatter;
    PLMProjectPort* project = m_sheet.mainDocument();
    PLMBinderTree* binder = project ? PLMProjectBinderPort::of(project)->binderController() : nullptr;
    // "None" is put first in both menus, even without a binder. updatePopUpSelection() relies on
    // it being row 0.
    for (PLMCompileSheetMenuEntries& entries : m_entries) {
        PLMCompileSheetMenuEntry none;
        none.title = platform::localized("None");
        entries = {none};
    }
    if (!binder)
        return;
    // Candidates: every text item, or item with text below it, outside the draft and the trash.
    QSet<const PLMBinderDocument*> excluded;
    for (const PLMBinderDocumentPointer& root : {binder->draftFolder(), binder->trashFolder()}) {
        if (!root)
            continue;
        for (const PLMBinderDocumentPointer& item : PLMBinderController::binderDocumentsWithAllDescendants({root}))
            excluded.insert(item.get());
    }
    PLMBinderDocumentList candidates;
    for (const PLMBinderDocumentPointer& item :
        PLMBinderController::binderDocumentsWithAllDescendants(binder->contents())) {
        if (!excluded.contains(item.get()) && (item->isTextType() || hasTextBasedDescendant(item)))
            candidates << item;
    }
    const auto entryFor = [&](const PLMBinderDocumentPointer& item, int indentation) {
        PLMCompileSheetMenuEntry entry;
        entry.title = item->menuTitleForMainDocument(project);
        entry.icon = PLMCompileSheetMenus::iconOf(PLMItemIconsPort::of(project)->iconForBinderDocument(item));
        entry.representedObject = item->uniqueID();
        // Levels below the reference level are drawn without indent rather than with a negative
        // one.
        entry.indentation = std::max(0, indentation);
        return entry;
    };
    const char* folderTitles[] = {"Front Matter", "Back Matter"};
    const char* headers[] = {"Front Matter Items", "Back Matter Items"};
    for (int side = 0; side < 2; ++side) {
        const QString folderTitle = platform::localized(folderTitles[side]);
        PLMBinderDocumentPointer folder;
        for (const PLMBinderDocumentPointer& item : std::as_const(candidates)) {
            // The folder is recognised by its title in the language of the interface, and the
            // first match in binder order wins. One without any text below it is passed over, and
            // its side then has no group of its own.
            if (item->type() == PLMBinderDocument::FolderType && item->title() == folderTitle
                && hasTextBasedDescendant(item)) {
                folder = item;
                break;
            }
        }
        PLMBinderDocumentList group;
        if (folder) {
            group << folder;
            textBasedDescendants(folder, group);
        }
        PLMBinderDocumentList others;
        for (const PLMBinderDocumentPointer& item : std::as_const(candidates)) {
            // Whatever is not in this side's group is still offered, so the front matter folder
            // appears among the other items of the back matter menu. The same goes for a container
            // inside the group's folder that is no text itself but holds some.
            if (!group.contains(item))
                others << item;
        }
        PLMCompileSheetMenuEntries& entries = m_entries[side];
        if (!group.isEmpty() || !others.isEmpty())
            entries << PLMCompileSheetMenuEntry::separatorEntry();
        // Headers appear only when there are two groups to tell apart. With both, the menu runs:
        // None, separator, header, the folder and its texts, separator, header, the others. With
        // one group it is just None, a separator and the items.
        if (!group.isEmpty()) {
            if (!others.isEmpty())
                entries << PLMCompileSheetMenuEntry::header(platform::localized(headers[side]));
            const qint64 folderLevel = qint64(binder->levelOfBinderDocument(folder));
            // Indents count from the group's folder, not from the binder's top: with the folder at
            // level 2 and a text in it at level 3, they are 0 and 1. The casts make the
            // subtraction a signed one.
            for (const PLMBinderDocumentPointer& item : std::as_const(group))
                entries << entryFor(item, int(qint64(binder->levelOfBinderDocument(item)) - folderLevel));
            if (!others.isEmpty()) {
                entries << PLMCompileSheetMenuEntry::separatorEntry();
                entries << PLMCompileSheetMenuEntry::header(platform::localized("Other Non-Draft Items"));
            }
        }
        for (const PLMBinderDocumentPointer& item : std::as_const(others))
            entries << entryFor(item, int(binder->levelOfBinderDocument(item)) - 1);
    }
    updatePopUpSelection(Side::Front);
    updatePopUpSelection(Side::Back);
    refreshControls();
}

const PLMCompileSheetMenuEntries& PLMCompileFrontAndBackMatter::popUpEntries(Side side) const
{
    return m_entries[compilefrontandbackmatter::index(side)];
}

int PLMCompileFrontAndBackMatter::selectedPopUpIndex(Side side) const
{
    return m_selected[compilefrontandbackmatter::index(side)];
}

bool PLMCompileFrontAndBackMatter::addsMatter(Side side) const
{
    return m_adds[compilefrontandbackmatter::index(side)];
}

// Caches the effective value, which the pop-up's enabled state and lockMatter() read. It has to
// run again whenever the lock, the format or the file type changes.
void PLMCompileFrontAndBackMatter::updateCheckboxState(Side side)
{
    m_adds[compilefrontandbackmatter::index(side)] = effectiveAdd(side);
}

void PLMCompileFrontAndBackMatter::updatePopUpSelection(Side side)
{
    const int i = compilefrontandbackmatter::index(side);
    const QString uuid = effectiveUUID(side);
    if (uuid.isEmpty()) {
        m_selected[i] = 0;
        return;
    }
    // An item no longer offered changes nothing.
    const int found = PLMCompileSheetMenus::indexOfRepresentedObject(m_entries[i], uuid);
    if (found >= 0)
        m_selected[i] = found;
}

// Stores the choice where effectiveAdd() will look for it. While the type is unlocked this changes
// the format's default, and with it each unlocked type of that format.
void PLMCompileFrontAndBackMatter::addMatter(Side side, bool on)
{
    const auto& k = compilefrontandbackmatter::keys(side);
    if (isLocked(side))
        setPerTypeValue(k.add, on);
    else if (const PLMOptionsRecordPointer& settings = m_sheet.currentFormatSettings())
        settings->setValue(k.addByDefault, on);
    m_adds[compilefrontandbackmatter::index(side)] = on;
    if (contentsChanged)
        contentsChanged();
    // Front matter that is no longer added gives no cover either.
    if (side == Side::Front && frontMatterChanged)
        frontMatterChanged();
    refreshControls();
}

void PLMCompileFrontAndBackMatter::changeMatter(Side side, int row)
{
    const int i = compilefrontandbackmatter::index(side);
    // Separators and disabled entries are no choices, and a row outside the menu is ignored, so
    // nothing is stored for them and no callback runs.
    if (row < 0 || row >= m_entries[i].size() || m_entries[i].at(row).separator || !m_entries[i].at(row).enabled)
        return;
    const QVariant uuid = m_entries[i].at(row).representedObject;
    m_selected[i] = row;
    // As in addMatter(), the lock decides whether the item is stored for this type or as the
    // format's default.
    const auto& k = compilefrontandbackmatter::keys(side);
    if (isLocked(side))
        setPerTypeValue(k.uuid, uuid);
    else if (const PLMOptionsRecordPointer& settings = m_sheet.currentFormatSettings())
        settings->setValue(k.defaultUUID, uuid);
    if (contentsChanged)
        contentsChanged();
    if (side == Side::Front && frontMatterChanged)
        frontMatterChanged();
    refreshControls();
}

// Locking copies what is shown into the type's entry; unlocking leaves that entry in place but
// stops reading it. If the format gives item A and the type is locked and changed to B, unlocking
// shows A again, and locking once more stores A over B.
void PLMCompileFrontAndBackMatter::lockMatter(Side side, bool locked)
{
    const int i = compilefrontandbackmatter::index(side);
    const auto& k = compilefrontandbackmatter::keys(side);
    // Without format settings nothing is stored, isLocked() stays false and refreshControls()
    // clears the check box again.
    setPerTypeValue(k.lock, locked);
    if (locked) {
        // The choice shown now (the format's) becomes the type's own.
        setPerTypeValue(k.add, qint64(m_adds[i] ? 1 : 0));
        setPerTypeValue(k.uuid, m_entries[i].value(m_selected[i]).representedObject);
    }
    if (contentsChanged)
        contentsChanged();
    updateCheckboxState(side);
    updatePopUpSelection(side);
    if (side == Side::Front && frontMatterChanged)
        frontMatterChanged();
    refreshControls();
}

// When allowed, a pop-up also needs its matter to be added. Controls that are not there are
// skipped, so the call is harmless before buildViews().
void PLMCompileFrontAndBackMatter::setAllowed(bool allowed)
{
    for (int i = 0; i < 2; ++i) {
        for (QWidget* control : {static_cast<QWidget*>(m_addButtons[i].data()),
                 static_cast<QWidget*>(m_popUps[i].data()), static_cast<QWidget*>(m_lockButtons[i].data())}) {
            if (control)
                control->setEnabled(allowed && (control != m_popUps[i].data() || m_adds[i]));
        }
    }
}

// Brings the controls in line with m_adds, m_selected and the lock. The flag has to cover all the
// setChecked() calls, since each would otherwise come back through addMatter() or lockMatter(),
// write settings and call this again.
void PLMCompileFrontAndBackMatter::refreshControls()
{
    m_refreshing = true;
    for (int i = 0; i < 2; ++i) {
        const Side side = i == 0 ? Side::Front : Side::Back;
        if (m_addButtons[i])
            m_addButtons[i]->setChecked(m_adds[i]);
        if (m_lockButtons[i])
            m_lockButtons[i]->setChecked(isLocked(side));
        if (m_popUps[i]) {
            PLMCompileSheetMenus::fillComboBox(*m_popUps[i], m_entries[i], m_selected[i]);
            // The add button's enabled state carries what setAllowed() last decided, so a refresh
            // does not enable the pop-up while the controls are disallowed.
            m_popUps[i]->setEnabled(m_adds[i] && (!m_addButtons[i] || m_addButtons[i]->isEnabled()));
        }
    }
    m_refreshing = false;
}
