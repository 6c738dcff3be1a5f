/*
 * Runs the section layouts side of the compile window: it builds the font override bar and the
 * boxes view, answers the view's questions, and opens layouts for editing. Each answer is looked
 * up by index in the current list of boxes, which updateUsedSectionLayoutPreviews rebuilds from
 * the sheet through the preview cache. Selecting a box highlights the draft items of its section
 * types in the contents table, while a change of the table's selection clears both. Editing goes
 * through the popover or a double click and ends in the format editor, on the format itself or on
 * a duplicate of it.
 */
#include "PLMCompileSectionLayoutsPane.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "app/compilesheet/PLMCompileSectionLayoutBoxes.h"
#include "app/compileviews/JXSectionLayoutsView.h"
#include "app/compileviews/PLMCompileSectionLayoutPreview.h"
#include "app/controls/PLMCompileSheetEditors.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXPopUpButtonFontAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include "app/metadata/PLMSectionTypesModel.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace compilesectionlayoutspane {

bool applicationIsDark()
{
    return JXApplicationAdditions::usesDarkMode();
}

const QString AsIs = QStringLiteral("AS-IS");

// A change of the application's light or dark appearance redraws the message boxes in their colours.
class AppearanceWatcher : public QObject {
public:
    // The watched widget is the parent, so Qt deletes the watcher together with it.
    AppearanceWatcher(QWidget& watched, std::function<void()> changed)
        : QObject(&watched)
        , m_changed(std::move(changed))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
            const bool dark = applicationIsDark();
            // One switch of appearance can bring several palette events, and palettes also change
            // for other reasons, so the callback runs only when the dark state differs. The new
            // state is stored first, so that an event raised by the callback does not call it
            // again.
            if (dark != m_dark) {
                m_dark = dark;
                m_changed();
            }
        }
        // The event is only watched; returning false lets the widget handle it as usual.
        return false;
    }

private:
    std::function<void()> m_changed;
    bool m_dark = applicationIsDark();
};

} // namespace compilesectionlayoutspane

PLMCompileSectionLayoutsPane::PLMCompileSectionLayoutsPane(PLMCompileDraftSheetHost& sheet)
    : m_sheet(sheet)
{
}

// The view and the popover point back to this object, so those pointers are cleared before the
// members are destroyed.
PLMCompileSectionLayoutsPane::~PLMCompileSectionLayoutsPane()
{
    if (m_view) {
        m_view->setDataSource(nullptr);
        m_view->setDelegate(nullptr);
    }
    if (m_popover)
        m_popover->setDelegate(nullptr);
}

void PLMCompileSectionLayoutsPane::buildViews(QWidget& holder, QVBoxLayout& layout)
{
    // The font override bar.
    m_fontOverrideHolder = new QWidget(&holder);
    m_fontOverrideHolder->setObjectName(QStringLiteral("fontOverrideHolder"));
    auto* bar = new QHBoxLayout(m_fontOverrideHolder);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* overrideLabel = new QLabel(platform::localized("Override text font with:"), m_fontOverrideHolder);
    bar->addWidget(overrideLabel);
    m_fontOverridePopUp = new QComboBox(m_fontOverrideHolder);
    m_fontOverridePopUp->setObjectName(QStringLiteral("fontOverridePopUp"));
    // Its own label names it, not the heading of the section layouts above the bar.
    overrideLabel->setBuddy(m_fontOverridePopUp);
    m_fontOverridePopUp->setAccessibleName(platform::localized("Override text font with"));
    m_fontOverridePopUp->addItem(platform::localized("Determined by Section Layout"));
    // The separator takes index 1, so font families start at index 2. Index 0 means no override,
    // which changeOverrideFontFace and updateFontOverridePopUpSelection both rely on.
    m_fontOverridePopUp->insertSeparator(1);
    for (const QString& family : JXPopUpButtonFontAdditions::availableFontsList())
        m_fontOverridePopUp->addItem(family);
    // activated is sent for a choice by the user and not for setCurrentIndex, so showing a stored
    // font in the pop-up does not write it back to the settings.
    QObject::connect(
        m_fontOverridePopUp, &QComboBox::activated, m_fontOverridePopUp, [this] { changeOverrideFontFace(); });
    bar->addWidget(m_fontOverridePopUp, 1);
    layout.addWidget(m_fontOverrideHolder);

    // The compile window's boxes: titles above on white, a click toggles the selection, no fading.
    auto view = std::make_unique<JXSectionLayoutsView>();
    // These settings are made through the local pointer, which is empty once ownership has moved
    // to m_view.
    view->setLayoutAppearance(1);
    view->setUsesToggleSelection(true);
    view->setAllowsClickNotifications(false);
    view->setShowsEditIconOnMouseOver(true);
    view->setFadesUnselectedWhenUnfocussed(false);
    view->setMaxBoxWidth(500);
    m_view = std::move(view);
    m_view->setDataSource(this);
    m_view->setDelegate(this);
    m_view->setShowsTitles(true);
    m_view->setAllowsSelection(true);
    layout.addWidget(m_view->view(), 1);
    new compilesectionlayoutspane::AppearanceWatcher(holder, [this] { m_sheet.updateUsedSectionLayoutPreviews(); });
}

QPushButton* PLMCompileSectionLayoutsPane::editSectionLayoutButton() const
{
    return m_editButton;
}

QLabel* PLMCompileSectionLayoutsPane::editSectionLayoutUsedByLabel() const
{
    return m_usedByLabel;
}

QComboBox* PLMCompileSectionLayoutsPane::fontOverridePopUp() const
{
    return m_fontOverridePopUp;
}

QWidget* PLMCompileSectionLayoutsPane::fontOverrideHolder() const
{
    return m_fontOverrideHolder;
}

// An index outside the list, such as -1 for no selection, gives an empty map. The answers below
// then fall back to empty text, 0 or no colour without testing the index themselves.
QVariantMap PLMCompileSectionLayoutsPane::entry(qint64 index) const
{
    return index < 0 || index >= usedSectionLayoutPreviews().size() ? QVariantMap()
                                                                    : usedSectionLayoutPreviews().at(index).toMap();
}

// --- Boxes -----------------------------------------------------------------------------------------------------

QVariantMap PLMCompileSectionLayoutsPane::sectionLayoutsPreviewInfoForCurrentFormatAndFileType()
{
    // The cache gives nothing when no format is chosen; callers here get an empty map instead.
    return m_previewCache
        .sectionLayoutsPreviewInfoForCurrentFormatAndFileType(PLMSectionLayoutPreviewInputs::fromSheet(m_sheet))
        .value_or(QVariantMap());
}

QVariantMap PLMCompileSectionLayoutsPane::sectionLayoutPreviewInfoForIdentifier(const QString& identifier)
{
    return m_previewCache.sectionLayoutPreviewInfoForIdentifier(
        PLMSectionLayoutPreviewInputs::fromSheet(m_sheet), identifier);
}

// Made afresh on each call and not taken from the cache. A missing settings record counts as empty
// settings, as in the two methods below.
QVariantMap PLMCompileSectionLayoutsPane::asIsPreviewInfo() const
{
    const QVariantMap settings
        = m_sheet.currentFormatSettings() ? m_sheet.currentFormatSettings()->values() : QVariantMap();
    return PLMCompileSectionLayoutBoxes::asIsPreviewInfo(
        m_sheet.formatCompileOptions(), m_sheet.selectedCompileFileType(), false, settings);
}

QVariantMap PLMCompileSectionLayoutsPane::noSectionTypesPreviewInfo() const
{
    const QVariantMap settings
        = m_sheet.currentFormatSettings() ? m_sheet.currentFormatSettings()->values() : QVariantMap();
    return PLMCompileSectionLayoutBoxes::asIsPreviewInfo(
        m_sheet.formatCompileOptions(), m_sheet.selectedCompileFileType(), true, settings);
}

QVariantMap PLMCompileSectionLayoutsPane::noLayoutsAvailableMessagePreviewInfo() const
{
    const QVariantMap settings
        = m_sheet.currentFormatSettings() ? m_sheet.currentFormatSettings()->values() : QVariantMap();
    return PLMCompileSectionLayoutBoxes::noLayoutsAvailableMessagePreviewInfo(m_sheet.formatCompileOptions(),
        m_sheet.selectedCompileFileType(), settings, compilesectionlayoutspane::applicationIsDark());
}

QVariantList PLMCompileSectionLayoutsPane::usedSectionTypes() const
{
    // Without a project there are no section types to ask for, and the list is empty.
    PLMProjectPort* project = m_sheet.mainDocument();
    return project ? PLMCompileSectionLayoutPreviewCache::usedSectionTypes(*project, m_sheet.draftDocuments())
                   : QVariantList();
}

void PLMCompileSectionLayoutsPane::updateUsedSectionLayoutPreviews()
{
    // The cache sets the view's selection rule from the new list, so the rule for the tab has to
    // come afterwards. On a tab other than the contents one, selection stays off even if the list
    // allows it.
    m_previewCache.updateUsedSectionLayoutPreviews(PLMSectionLayoutPreviewInputs::fromSheet(m_sheet), m_view.get());
    if (m_view && m_sheet.selectedOptionsTab() != PLMCompileDraftSheetHost::ContentsTab)
        m_view->setAllowsSelection(false);
}

// --- Highlights ------------------------------------------------------------------------------------------------

void PLMCompileSectionLayoutsPane::didSelectSectionLayoutAtIndex(qint64 index)
{
    // No value means that no box is chosen, while an empty list means that a box is chosen but no
    // draft item uses it. Both end with the box deselected.
    std::optional<PLMBinderDocumentList> items;
    PLMProjectPort* project = m_sheet.mainDocument();
    const PLMBinderDocumentList& rows = m_sheet.contentsPane().draftDocuments();
    qsizetype firstRow = -1;
    if (index >= 0 && project) {
        // A joined box carries several section types, and an item matches when its type is any of
        // them. Message boxes have no such entry, so they match nothing.
        const QStringList identifiers = entry(index).value(QStringLiteral("sectionTypeIdents")).toStringList();
        PLMBinderDocumentList found;
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (rows.at(row)
                && identifiers.contains(PLMProjectMetadataModelsPort::of(project)
                                            ->sectionTypesModel()
                                            .sectionTypeIdentifierForBinderDocument(*rows.at(row)))) {
                // The first match is remembered so that the table can scroll there: matches in
                // rows 4, 7 and 9 scroll to row 4.
                if (found.isEmpty())
                    firstRow = row;
                found << rows.at(row);
            }
        }
        items = found;
    }
    showAttentionHighlightsForBinderDocuments(items);
    if (items && !items->isEmpty()) {
        if (platform::TableView* table = m_sheet.contentsPane().contentTableView())
            table->scrollRowToVisible(int(firstRow));
    } else if (m_view) {
        m_view->setSelectedSectionIndex(-1);
    }
}

// New highlights are refused away from the contents tab, but clearing them is accepted on any tab,
// so that optionsTabDidChange can remove them after the switch.
void PLMCompileSectionLayoutsPane::showAttentionHighlightsForBinderDocuments(
    const std::optional<PLMBinderDocumentList>& items)
{
    const bool nonEmpty = items && !items->isEmpty();
    if (nonEmpty && m_sheet.selectedOptionsTab() != PLMCompileDraftSheetHost::ContentsTab)
        return;
    // An unchanged set leaves the table's selection and drawing alone. The items are shared
    // pointers, so this compares which items they are and in what order, not what they contain.
    if (items == m_highlighted)
        return;
    m_highlighted = items;
    platform::TableView* table = m_sheet.contentsPane().contentTableView();
    // The table's own selection gives way to the highlights. It is cleared without notifications,
    // because contentsSelectionDidChange would remove the highlights that were just stored.
    if (nonEmpty && table)
        table->withoutSelectionNotifications([table] { table->deselectAll(); });
    redrawContentRows();
}

bool PLMCompileSectionLayoutsPane::drawsAttentionHighlightForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_highlighted && item && m_highlighted->contains(item);
}

void PLMCompileSectionLayoutsPane::redrawContentRows()
{
    if (platform::TableView* table = m_sheet.contentsPane().contentTableView())
        table->viewport()->update();
}

// The table's selection and the highlighted box exclude each other: a change in the table
// deselects the box and drops the highlights.
void PLMCompileSectionLayoutsPane::contentsSelectionDidChange()
{
    if (m_view)
        m_view->setSelectedSectionIndex(-1);
    showAttentionHighlightsForBinderDocuments(std::nullopt);
}

// Any change of tab first drops the selected box and the highlights. Selection is then allowed
// only when both the tab and the current list permit it, so going back to the contents tab does
// not make message boxes selectable.
void PLMCompileSectionLayoutsPane::optionsTabDidChange(bool isContentsTab)
{
    contentsSelectionDidChange();
    if (m_view)
        m_view->setAllowsSelection(isContentsTab && m_previewCache.currentListAllowsSelection());
}

// --- Editing a layout ------------------------------------------------------------------------------------------

QString PLMCompileSectionLayoutsPane::assignedSectionTypesStringForSectionLayoutWithIdentifier(
    const QString& identifier) const
{
    return assignedSectionTypesStringForSectionLayoutWithIdentifier_inFormatWithIdentifier(
        identifier, m_sheet.currentFormatIdentifier());
}

// Goes through the format's list of assignments backwards, from layout to section types, and turns
// each type identifier into its name. An empty result means unused, or that format, project or
// settings are missing.
QString PLMCompileSectionLayoutsPane::assignedSectionTypesStringForSectionLayoutWithIdentifier_inFormatWithIdentifier(
    const QString& identifier, const QString& formatIdentifier) const
{
    PLMProjectPort* project = m_sheet.mainDocument();
    const PLMOptionsRecordPointer settings = m_sheet.formatSettings().value(formatIdentifier);
    if (formatIdentifier.isEmpty() || !project || !settings)
        return {};
    QStringList names;
    for (const QVariant& value : settings->value(PLMFormatSettingsSectionLayoutsMap).toList()) {
        const QVariantMap mapEntry = value.toMap();
        const QString type = mapEntry.value(PLMSectionLayoutsMapSectionTypeIdentifier).toString();
        if (mapEntry.value(PLMSectionLayoutsMapSectionLayoutIdentifier).toString() != identifier || type.isEmpty())
            continue;
        const QString name
            = PLMProjectMetadataModelsPort::of(project)->sectionTypesModel().sectionTypeNameForIdentifier(type);
        // A type the project has no name for is left out, so no empty piece appears between the
        // commas.
        if (!name.isEmpty())
            names << name;
    }
    if (names.isEmpty())
        return {};
    // Sorted without regard to case, so "scene" and "Chapter" give "Chapter, scene" and not the
    // order of the assignments.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names.join(QStringLiteral(", "));
}

// The popover has its own button for duplicating, so its text only explains. The alert needs an
// answer, so its title and description are put as questions.
QVariantMap PLMCompileSectionLayoutsPane::warningInfoForBuiltInFormatSectionLayoutWithName_isPopover(
    const QString& name, bool popover) const
{
    const QString format = m_sheet.selectedFormatEntry().value(PLMCompileFormatName).toString();
    if (popover)
        return {{QStringLiteral("Title"), platform::localized("Edit \"%1\" Layout").arg(name)},
            {QStringLiteral("Description"),
                platform::localized("The format \"%1\" cannot be edited because it is built into Plumener. To edit its "
                                    "Section Layouts, an editable duplicate of the format must be created.")
                    .arg(format)}};
    return {{QStringLiteral("Title"), platform::localized("Duplicate format and edit \"%1\" layout?").arg(name)},
        {QStringLiteral("Description"),
            platform::localized("The format \"%1\" cannot be edited because it is built into Plumener. Would you like "
                                "to create an editable duplicate of the format so that you can customize its Section "
                                "Layouts?")
                .arg(format)}};
}

// Called once, at the first use of an edit icon. Until then the button, the labels and the
// duplicate holder do not exist, which is why the methods that read the warning test their
// pointers.
void PLMCompileSectionLayoutsPane::buildPopoverView()
{
    m_popover = std::make_unique<platform::Popover>();
    m_popover->setBehavior(platform::Popover::Behavior::Transient);
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("editSectionLayoutPopoverView"));
    view->setFixedWidth(300);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(16, 20, 16, 14);
    layout->setSpacing(8);
    m_duplicateHolder = new QWidget(view);
    m_duplicateHolder->setObjectName(QStringLiteral("editSectionLayoutDuplicateHolderView"));
    auto* holderLayout = new QVBoxLayout(m_duplicateHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_duplicateTitleLabel = new QLabel(m_duplicateHolder);
    QFont bold = m_duplicateTitleLabel->font();
    bold.setBold(true);
    m_duplicateTitleLabel->setFont(bold);
    m_duplicateDescriptionLabel = new QLabel(m_duplicateHolder);
    m_duplicateDescriptionLabel->setWordWrap(true);
    holderLayout->addWidget(m_duplicateTitleLabel);
    holderLayout->addWidget(m_duplicateDescriptionLabel);
    layout->addWidget(m_duplicateHolder);
    m_editButton = new QPushButton(view);
    m_editButton->setObjectName(QStringLiteral("editSectionLayoutButton"));
    QObject::connect(m_editButton, &QPushButton::clicked, m_editButton, [this] { editSectionLayout(); });
    layout->addWidget(m_editButton);
    m_usedByLabel = new QLabel(view);
    m_usedByLabel->setObjectName(QStringLiteral("editSectionLayoutUsedByLabel"));
    m_usedByLabel->setAlignment(Qt::AlignCenter);
    m_usedByLabel->setWordWrap(true);
    layout->addWidget(m_usedByLabel);
    m_popover->setContentView(view);
    m_popoverView = view;
    // The popover's delegate changes with the caller, so the closing is observed here as well; the
    // clean-up then runs whichever delegate is set.
    m_popoverClosed = platform::observe(platform::PopoverDidCloseNotification, m_popover.get(),
        [this](const platform::Notification&) { editLayoutPopoverDidClose(); });
}

bool PLMCompileSectionLayoutsPane::showsDuplicateWarning() const
{
    // isHidden tells whether the holder itself was hidden, so the answer holds even while the
    // popover is not on screen; isVisible would be false then.
    return m_duplicateHolder && !m_duplicateHolder->isHidden();
}

QString PLMCompileSectionLayoutsPane::duplicateWarningTitle() const
{
    return m_duplicateTitleLabel ? m_duplicateTitleLabel->text() : QString();
}

QString PLMCompileSectionLayoutsPane::duplicateWarningDescription() const
{
    return m_duplicateDescriptionLabel ? m_duplicateDescriptionLabel->text() : QString();
}

// Returns whether the popover is showing for this box afterwards. A click on the icon of the box
// it belongs to hides it, a click on another box's icon moves it there, and without a selected
// format there is only a beep.
bool PLMCompileSectionLayoutsPane::
    showOrHideEditSectionLayoutPopoverInView_forSectionWithIdentifier_name_delegate_editIconRect(QWidget* view,
        const QString& identifier, const QString& name, platform::PopoverDelegate* delegate, const QRectF& iconRect)
{
    const QVariantMap format = m_sheet.selectedFormatEntry();
    if (format.isEmpty()) {
        platform::beep();
        return false;
    }
    const qint64 location = format.value(PLMCompileDraftSheetHost::LocationKey).toLongLong();
    // Locations 2 and 3 are edited in place, as in
    // editSectionLayoutWithIdentifier_name_canShowUneditableWarning; any other value needs a
    // duplicate. The two tests must agree, or the button would announce something else than it
    // does.
    const bool needsDuplicate = location != 2 && location != 3;
    const QString title = needsDuplicate ? platform::localized("Duplicate Format & Edit Layout")
        : name.isEmpty()                 ? platform::localized("Edit Section Layout")
                                         : platform::localized("Edit \"%1\" Layout").arg(name);
    const QString used = assignedSectionTypesStringForSectionLayoutWithIdentifier(identifier);
    const QString usedBy
        = used.isEmpty() ? platform::localized("(Unused)") : platform::localized("(Layout used by: %1)").arg(used);
    // Kept before the member is overwritten, to tell a second click on the same icon from a click
    // on another one.
    const QString previous = m_layoutIdentForEditPopover;
    // A transient popover closes on the very click that meant to hide it; that click hides it, no more.
    const bool closedByThisClick = m_closedByClickIdentifier == identifier && !identifier.isEmpty()
        && m_closedByClickTimer.isValid() && m_closedByClickTimer.elapsed() < 500;
    m_closedByClickIdentifier.clear();
    m_layoutIdentForEditPopover = identifier;
    if (!m_popover)
        buildPopoverView();
    m_editButton->setText(title);
    m_usedByLabel->setText(usedBy);
    m_popover->setDarkAppearance(compilesectionlayoutspane::applicationIsDark());
    m_popover->setDelegate(delegate);
    // Two ways to recognise the hiding click: the popover is still open for this layout, or it
    // closed less than 500 ms ago on a mouse press. If the press closes it and the click arrives
    // 120 ms later with the same identifier, it stays closed; after 800 ms it opens again.
    if ((m_popover->isShown() && previous == identifier) || (!m_popover->isShown() && closedByThisClick)) {
        m_layoutIdentForEditPopover.clear();
        m_popover->close();
        m_closedByClickIdentifier.clear();
        return false;
    }
    if (needsDuplicate) {
        const QVariantMap warning = warningInfoForBuiltInFormatSectionLayoutWithName_isPopover(name, true);
        m_duplicateTitleLabel->setText(warning.value(QStringLiteral("Title")).toString());
        m_duplicateDescriptionLabel->setText(warning.value(QStringLiteral("Description")).toString());
    }
    // The same popover serves every format, so the holder is shown or hidden each time, and the
    // size is adjusted afterwards to fit what is visible.
    m_duplicateHolder->setHidden(!needsDuplicate);
    m_popoverView->adjustSize();
    // Another box's icon: the popover moves there.
    if (m_popover->isShown())
        m_popover->close();
    // Closing runs editLayoutPopoverDidClose, which may remember the layout as closed by a click
    // and empties the popover's identifier. Both are put right here, as editSectionLayout reads
    // the identifier when the button is pressed.
    m_closedByClickIdentifier.clear();
    m_layoutIdentForEditPopover = identifier;
    m_popover->showRelativeToRect_ofView_preferredEdge(iconRect, view, platform::RectEdge::MaxY);
    return true;
}

void PLMCompileSectionLayoutsPane::showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(
    qint64 index, const QRectF& iconRect)
{
    if (!m_view)
        return;
    const QVariantMap box = entry(index);
    const bool shown = showOrHideEditSectionLayoutPopoverInView_forSectionWithIdentifier_name_delegate_editIconRect(
        m_view->documentView(), box.value(PLMSectionLayoutIdentifier).toString(),
        box.value(PLMSectionLayoutName).toString(), this, iconRect);
    // The icon stays highlighted while its popover is open; -1 removes the highlight when the
    // click hid it or nothing could be shown.
    m_view->setHighlightedEditIconIndex(shown ? index : -1);
}

void PLMCompileSectionLayoutsPane::editLayoutPopoverDidClose()
{
    // The click that closed it may be the one on the same edit icon.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // Remembered only while a mouse button is down, so closing from the keyboard or by code
        // does not swallow the next click on the icon. The identifier is saved before it is
        // cleared below.
        m_closedByClickIdentifier = m_layoutIdentForEditPopover;
        m_closedByClickTimer.start();
    }
    if (m_view)
        m_view->setHighlightedEditIconIndex(-1);
    m_layoutIdentForEditPopover.clear();
}

void PLMCompileSectionLayoutsPane::popoverDidClose(platform::Popover&)
{
    if (m_view)
        m_view->setHighlightedEditIconIndex(-1);
}

void PLMCompileSectionLayoutsPane::editSectionLayout()
{
    QString name;
    for (const QVariant& value : m_sheet.formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList()) {
        const QVariantMap layout = value.toMap();
        if (layout.value(PLMSectionLayoutIdentifier).toString() == m_layoutIdentForEditPopover)
            name = layout.value(PLMSectionLayoutName).toString();
    }
    // A copy, because closing the popover clears the member while the layout is still needed.
    const QString identifier = m_layoutIdentForEditPopover;
    // The popover has already explained the duplication, so the alert is turned off.
    editSectionLayoutWithIdentifier_name_canShowUneditableWarning(identifier, name, false);
    if (m_popover)
        m_popover->close();
}

// Opens the format editor on one layout. The identifier is taken by value because it may be
// exchanged for that of the duplicate's layout on the way.
void PLMCompileSectionLayoutsPane::editSectionLayoutWithIdentifier_name_canShowUneditableWarning(
    QString identifier, const QString& name, bool canShowWarning)
{
    const QVariantMap format = m_sheet.selectedFormatEntry();
    // A format entry without a location is refused too: reading it would give 0 and lead to the
    // branch for duplicating.
    if (!isSectionLayoutEditableWithIdentifier(identifier) || format.isEmpty()
        || !format.contains(PLMCompileDraftSheetHost::LocationKey)) {
        platform::beep();
        return;
    }
    const qint64 location = format.value(PLMCompileDraftSheetHost::LocationKey).toLongLong();
    QVariantMap options;
    // A duplicate keeps this 3 and the empty path, since it has no file of its own yet; a format
    // edited in place replaces both with its own values.
    qint64 locationType = 3;
    QString path;
    if (location == 2 || location == 3) {
        options = m_sheet.formatCompileOptions();
        locationType = location;
        path = format.value(PLMCompileDraftSheetHost::PathKey).toString();
        // Clears the identifiers left by an earlier duplication, as this format is edited itself.
        m_sheet.setDuplicatedAndEditedFormatIdentifiers({}, {});
    } else {
        if (canShowWarning) {
            const QVariantMap warning = warningInfoForBuiltInFormatSectionLayoutWithName_isPopover(name, false);
            // Any answer other than 1000 stops here, before the sheet has been changed.
            if (JXRunAlertPanel(warning.value(QStringLiteral("Title")).toString(),
                    warning.value(QStringLiteral("Description")).toString(), platform::localized("Duplicate & Edit"),
                    platform::localized("Cancel"), {}, {})
                != 1000)
                return;
        }
        m_sheet.setDuplicatedAndEditedFormatIdentifiers(m_sheet.currentFormatIdentifier(), {});
        // The default format is rebuilt from the built-in options, whereas other formats are
        // copied from the options in use, changes included.
        if (location == 0
            || m_sheet.currentFormatIdentifier().compare(PLMCompileDefaultFormatIdentifier, Qt::CaseInsensitive) == 0) {
            options = PLMCompileDraftHelper::defaultCompileFormatOptions();
            options.insert(PLMCompileFormatName, platform::localized("New Format"));
            options.insert(PLMCompileFormatIdentifier, JXStringUtilities::uniqueString());
            // The copy's layouts have identifiers of their own: edit the one at the same place.
            const QVariantList current = m_sheet.formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList();
            const QVariantList fresh = options.value(PLMCompileFormatSectionLayouts).toList();
            // The two lists are matched by position: if the wanted layout is at position 2 of the
            // current list, position 2 of the new list gives the identifier. If the new list is
            // shorter, the identifier stays as it was.
            for (qsizetype position = 0; position < current.size(); ++position) {
                if (current.at(position).toMap().value(PLMSectionLayoutIdentifier).toString() != identifier)
                    continue;
                if (position < fresh.size())
                    identifier = fresh.at(position).toMap().value(PLMSectionLayoutIdentifier).toString();
                break;
            }
        } else {
            // A plain copy keeps the identifiers of its layouts, so the one asked for still fits.
            // Only the name and the format identifier change: "Novel" becomes "Novel Copy".
            options = m_sheet.formatCompileOptions();
            options.insert(PLMCompileFormatName,
                QStringLiteral("%1 %2").arg(m_sheet.formatCompileOptions().value(PLMCompileFormatName).toString(),
                    platform::localized("Copy")));
            options.insert(PLMCompileFormatIdentifier, JXStringUtilities::uniqueString());
        }
    }
    // Done after the exchange above, so that the chooser or the sheet remembers the layout the
    // editor really opens.
    if (m_sheet.showingLayoutsChooser() && m_sheet.sectionLayoutsChooser())
        m_sheet.sectionLayoutsChooser()->willOpenFormatEditorForSectionLayoutWithIdentifier(identifier);
    else
        m_sheet.setEditedSectionLayoutIdentifier(identifier);
    PLMCompileFormatEditorInterface* editor = m_sheet.formatEditorController();
    if (!editor || !m_sheet.window())
        return;
    // The editor receives the options as prepared here, while the base identifier is still that of
    // the format the sheet has selected.
    editor->setFormatCompileOptions_fileType_locationType_originalPath_baseFormatIdentifier_editedLayoutIdentifier(
        options, m_sheet.selectedCompileFileType(), locationType, path, m_sheet.currentFormatIdentifier(), identifier);
    editor->setShowsUUIDPopover(false);
    m_sheet.setShowsFormatEditor_animate(true, true);
}

// --- Font override ---------------------------------------------------------------------------------------------

void PLMCompileSectionLayoutsPane::changeOverrideFontFace()
{
    const PLMOptionsRecordPointer& settings = m_sheet.currentFormatSettings();
    if (!settings || !m_fontOverridePopUp)
        return;
    const int index = m_fontOverridePopUp->currentIndex();
    // The flag and the face name are written together, and index 0 clears the name, so a face
    // chosen earlier does not linger in the settings.
    settings->setValue(PLMFormatSettingsShouldOverrideFontFace, index > 0 ? 1 : 0);
    if (index <= 0)
        settings->setValue(PLMFormatSettingsFontOverrideFaceName, QVariant());
    else
        settings->setValue(
            PLMFormatSettingsFontOverrideFaceName, JXPopUpButtonFontAdditions::selectedFontName(*m_fontOverridePopUp));
    // Only this format's samples change.
    m_previewCache.removePreviewsForFormat(m_sheet.currentFormatIdentifier());
    // The samples were removed first; otherwise the cache would return those drawn with the
    // previous font.
    updateUsedSectionLayoutPreviews();
}

void PLMCompileSectionLayoutsPane::updateFontOverridePopUpSelection()
{
    if (!m_fontOverridePopUp)
        return;
    const PLMOptionsRecordPointer& settings = m_sheet.currentFormatSettings();
    // Index 0 stands unless an override is on, so missing settings show as determined by the
    // layout.
    int index = 0;
    if (settings && settings->value(PLMFormatSettingsShouldOverrideFontFace).toBool()) {
        const QString name = settings->value(PLMFormatSettingsFontOverrideFaceName).toString();
        // If the stored face cannot be made into a font, the user font takes its place in the
        // search.
        const QFont font = platform::FontManager::fontWithName(name, 0).value_or(platform::FontManager::userFont());
        // A negative result, for a font the pop-up does not list, becomes 0 and so shows the first
        // entry. The settings keep the stored face.
        index = std::max(0, JXPopUpButtonFontAdditions::indexOfFont(*m_fontOverridePopUp, font));
    }
    m_fontOverridePopUp->setCurrentIndex(index);
}

void PLMCompileSectionLayoutsPane::setShowsFontOverrideOptions(bool shows)
{
    // The flag is kept even when the bar has not been built yet.
    m_showsFontOverrideOptions = shows;
    if (m_fontOverrideHolder)
        m_fontOverrideHolder->setVisible(shows);
}

// --- The view's questions ----------------------------------------------------------------------------------------

quint64 PLMCompileSectionLayoutsPane::numberOfSectionsInSectionLayoutsView(PLMSectionLayoutsViewInterface&)
{
    // The count comes from the same list that entry() reads, so indexes below it are valid for the
    // other answers.
    return quint64(usedSectionLayoutPreviews().size());
}

std::optional<platform::AttributedString> PLMCompileSectionLayoutsPane::sectionLayoutsView_attributedStringForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    const QVariant text = entry(index).value(QStringLiteral("previewText"));
    // No value tells the view that the box has no text, which differs from a text that is empty.
    if (!text.isValid())
        return std::nullopt;
    return text.value<platform::AttributedString>();
}

QString PLMCompileSectionLayoutsPane::sectionLayoutsView_titleForSection(PLMSectionLayoutsViewInterface&, qint64 index)
{
    return entry(index).value(QStringLiteral("previewName")).toString();
}

quint64 PLMCompileSectionLayoutsPane::sectionLayoutsView_pagePaddingForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    // Negative padding becomes 0 before the conversion; as an unsigned number, -3 would turn into
    // a huge value.
    return quint64(std::max<qint64>(0, entry(index).value(QStringLiteral("pagePadding")).toLongLong()));
}

// Returns the type of the separator and fills in its two texts. Either pointer may be null when
// the caller does not want that text.
qint64 PLMCompileSectionLayoutsPane::
    sectionLayoutsView_beforeSeparatorTypeForSection_customSeparatorString_parentheticalString(
        PLMSectionLayoutsViewInterface&, qint64 index, QString* custom, QString* parenthetical)
{
    const QVariantMap box = entry(index);
    if (custom)
        *custom = box.value(QStringLiteral("beforeSepStr")).toString();
    if (parenthetical)
        *parenthetical = box.value(QStringLiteral("beforeParenthetical")).toString();
    return box.value(QStringLiteral("beforeSepType")).toLongLong();
}

QString PLMCompileSectionLayoutsPane::sectionLayoutsView_betweenCustomSeparatorTypeForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    return entry(index).value(QStringLiteral("betweenSepStr")).toString();
}

void PLMCompileSectionLayoutsPane::sectionLayoutsView_updateAttributedCustomSeparatorInText_atRange(
    PLMSectionLayoutsViewInterface&, platform::MutableAttributedString& text, platform::Range range)
{
    // A range that reaches outside the text is ignored. In a text of length 10, location 8 with
    // length 2 is accepted and length 3 is not.
    if (range.location < 0 || range.location + range.length > text.length())
        return;
    // Image tags are the only thing replaced here, so a separator without one is left before
    // anything is copied.
    if (!text.string().mid(range.location, range.length).contains(QStringLiteral("<$img"), Qt::CaseInsensitive))
        return;
    platform::MutableAttributedString part(text.attributedSubstring(range));
    PLMCompileDraftHelper::updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        part, m_sheet.mainDocument(), true, true);
    // The work is done on a copy and written back only when its characters changed, which leaves
    // the text untouched if no tag was replaced. A replacement may have another length, so the
    // caller's range may no longer fit afterwards.
    if (part.string() != text.string().mid(range.location, range.length))
        text.replaceCharacters(range, platform::AttributedString(part));
}

qint64 PLMCompileSectionLayoutsPane::sectionLayoutsView_flatBorderTypeForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    // A box without a border entry gives 0.
    return entry(index).value(QStringLiteral("border")).toLongLong();
}

QColor PLMCompileSectionLayoutsPane::sectionLayoutsView_backgroundColorForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    // A box without a colour gives an invalid QColor, which tells the view apart from a colour
    // that was set.
    return entry(index).value(QStringLiteral("bgColor")).value<QColor>();
}

void PLMCompileSectionLayoutsPane::sectionLayoutsViewSelectionDidChange(PLMSectionLayoutsViewInterface& view)
{
    // The highlights belong to the contents table, so a change of selection made while another tab
    // is showing is ignored.
    if (m_sheet.selectedOptionsTab() == PLMCompileDraftSheetHost::ContentsTab)
        didSelectSectionLayoutAtIndex(view.selectedSectionIndex());
}

void PLMCompileSectionLayoutsPane::sectionLayoutsView_didDoubleClickSection(
    PLMSectionLayoutsViewInterface& view, qint64 index)
{
    const QVariantMap box = entry(index);
    const QString identifier = box.value(PLMSectionLayoutIdentifier).toString();
    // Boxes that cannot be edited ignore the double click without a beep; the editing method would
    // beep.
    if (!isSectionLayoutEditableWithIdentifier(identifier))
        return;
    // With toggling selection, the clicks of a double click can leave the box deselected, so it is
    // selected again and its items are highlighted before the editor opens.
    view.setSelectedSectionIndex(index);
    didSelectSectionLayoutAtIndex(index);
    editSectionLayoutWithIdentifier_name_canShowUneditableWarning(
        identifier, box.value(PLMSectionLayoutName).toString(), true);
}

bool PLMCompileSectionLayoutsPane::sectionLayoutsView_showsEditIconForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    // The same test as for the double click, so the icon appears on just those boxes that a double
    // click can open.
    return isSectionLayoutEditableWithIdentifier(entry(index).value(PLMSectionLayoutIdentifier).toString());
}

void PLMCompileSectionLayoutsPane::sectionLayoutsView_didClickEditIconForSection_iconRect(
    PLMSectionLayoutsViewInterface&, qint64 index, const QRectF& iconRect)
{
    showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(index, iconRect);
}
