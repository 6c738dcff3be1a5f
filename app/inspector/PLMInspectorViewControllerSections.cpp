/*
 * Builds the inspector's notes and metadata panes out of five collapsible sections and keeps their
 * heights sensible. A click on a section header changes the collapse state in m_sections, which is
 * then applied to the views and stored with the window. Notes share a split with the synopsis
 * card, and keywords share one with the custom metadata; when one of a pair is collapsed the other
 * fills the split. Heights can be set properly just when a split is visible and has a size, so
 * sizing asked for earlier is remembered and done at first layout. The panes have to be built
 * before the stored sections and split positions are restored.
 */
#include "app/inspector/PLMInspectorViewController.h"

#include "app/inspector/PLMInspectorBarView.h"
#include "app/inspector/PLMInspectorCollapseButton.h"
#include "app/inspector/PLMInspectorKeywordsAndMetaData.h"
#include "app/inspector/PLMInspectorLabelStatusFooterView.h"
#include "app/inspector/PLMInspectorPaneBackgroundView.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/controls/JXMouseDownNotifyingButton.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace inspectorsections {

using Section = PLMInspectorSections::Section;

// Indexed by Section, as is the array below, so the order has to follow the enumerators. The array
// size catches an entry too many, but one too few leaves a null pointer at the end.
const char* const SectionTitles[PLMInspectorSections::SectionCount]
    = {"Synopsis", "Notes", "General Metadata", "Custom Metadata", "Keywords"};
// Parts of object names, not shown to the user: "notes" gives "notesHeaderBar",
// "collapsenotesButton" and "notesPaneTitleButton". Renaming one changes what a lookup by object
// name finds.
const char* const SectionNames[PLMInspectorSections::SectionCount]
    = {"synopsis", "notes", "generalMetaData", "customMetaData", "keywords"};

// Calls back whenever the split view is shown or resized with a real size (a hidden pane gets its size only
// when shown); the callback decides what is still to do.
class FirstLayoutWatcher : public QObject {
public:
    // The watcher is a child of the view it watches, so the view deletes it; that is why callers
    // create it with a bare new and keep no pointer.
    FirstLayoutWatcher(QWidget* view, std::function<void()> laidOut)
        : QObject(view)
        , m_laidOut(std::move(laidOut))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            const auto* view = static_cast<QWidget*>(watched);
            // A show can come before the view has a size, and a resize can reach a view that is
            // still hidden, so visibility and both dimensions are tested on either event. The
            // callback may run many times and has to cope with that.
            if (view->isVisible() && view->height() > 0 && view->width() > 0 && m_laidOut)
                m_laidOut();
        }
        // The event is just observed; returning true would keep the split view from handling its
        // own resize.
        return false;
    }

private:
    std::function<void()> m_laidOut;
};

// Null for a missing view, for a view without a layout and for a layout that is not a box layout,
// so placeBar needs a single test.
QBoxLayout* layoutOf(QWidget* view)
{
    return view ? qobject_cast<QBoxLayout*>(view->layout()) : nullptr;
}

// Moves a bar into a layout at the index (-1: the end).
void placeBar(QWidget* bar, QWidget* holder, int index)
{
    QBoxLayout* layout = layoutOf(holder);
    if (!bar || !layout)
        return;
    // Taken out of its old layout first, so that no layout keeps an entry for a bar it no longer
    // holds. This also makes it harmless to place a bar in the holder it is already in: it is
    // removed and inserted again.
    if (bar->parentWidget() && bar->parentWidget()->layout())
        bar->parentWidget()->layout()->removeWidget(bar);
    layout->insertWidget(index, bar);
    // Qt hides a widget when its parent changes, so a bar that has moved has to be shown
    // explicitly.
    bar->show();
    // Laid out at once, so that sizes taken next see the holder as it now is.
    if (holder->isVisible())
        layout->activate();
}

} // namespace inspectorsections

using namespace inspectorsections;

// Makes the title bar for one section and records its parts in arrays indexed by section, where
// the collapse and mouse-tracking code finds them. The bar has no parent yet: the caller has to
// put it into a layout, which then gives it an owner.
PLMInspectorBarView* PLMInspectorViewController::makeSectionHeaderBar(Section section, const char* title)
{
    auto* bar = new PLMInspectorBarView();
    bar->setObjectName(QString::fromLatin1(SectionNames[section]) + QStringLiteral("HeaderBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(2);
    auto* collapse = new PLMInspectorCollapseButton(bar);
    collapse->setObjectName(
        QStringLiteral("collapse") + QString::fromLatin1(SectionNames[section]) + QStringLiteral("Button"));
    collapse->setToolTip(platform::localized("Show or hide this section"));
    // Sections start expanded, and restoreSectionsFromUIState relies on the buttons and views
    // agreeing on that.
    collapse->setState(PLMInspectorCollapseButton::On);
    // The button is also the context of the connection, so the lambda goes when the button does.
    // The title button below toggles the same section, which makes the whole title a target for
    // the click.
    QObject::connect(collapse, &QToolButton::clicked, collapse, [this, section] { toggleSectionCollapsed(section); });
    auto* titleButton = new JXMouseDownNotifyingButton(QString(), bar);
    titleButton->setObjectName(QString::fromLatin1(SectionNames[section]) + QStringLiteral("PaneTitleButton"));
    titleButton->setText(platform::localized(title));
    titleButton->setFocusPolicy(Qt::NoFocus);
    QFont font = titleButton->font();
    font.setBold(true);
    // Scaled from the button's own font, not set to a fixed size, so it follows the user's font:
    // 10 points become 9.
    font.setPointSizeF(font.pointSizeF() * 0.9);
    titleButton->setFont(font);
    QPalette palette = titleButton->palette();
    palette.setColor(QPalette::ButtonText, platform::secondaryLabelColor(palette));
    titleButton->setPalette(palette);
    QObject::connect(
        titleButton, &QAbstractButton::clicked, titleButton, [this, section] { toggleSectionCollapsed(section); });
    layout->addWidget(collapse);
    layout->addWidget(titleButton);
    layout->addStretch(1);
    m_collapseButtons[section] = collapse;
    m_titleButtons[section] = titleButton;
    m_sectionHeaderBars[section] = bar;
    return bar;
}

QWidget* PLMInspectorViewController::makeNotesPane()
{
    // The synopsis card above the notes, each under its title bar, sharing a split view.
    m_notesPane = new QWidget();
    m_notesPane->setObjectName(QStringLiteral("notesPane"));
    auto* notesLayout = new QVBoxLayout(m_notesPane);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    notesLayout->setSpacing(0);
    PLMInspectorBarView* synopsisBar = makeSectionHeaderBar(Section::Synopsis, SectionTitles[Section::Synopsis]);
    m_indexCardView = new JXIndexCardView();
    m_indexCardView->setObjectName(QStringLiteral("indexCardView"));
    m_indexCardView->setMinimumHeight(40);
    m_indexCardView->setDrawsTextOnLine(true);
    m_indexCardView->textView()->setDelegate(this);
    QObject::connect(
        m_indexCardView->textField(), &QLineEdit::editingFinished, m_indexCardView, [this] { renameBinderDocument(); });
    m_pictureView = new PLMQuickReferencePictureView();
    m_pictureView->setObjectName(QStringLiteral("indexCardPictureView"));
    // The card asks this question later, possibly while views are being torn down. The guarded
    // pointer turns null when the picture view is destroyed, and the answer is then false.
    QPointer<PLMQuickReferencePictureView> picture = m_pictureView;
    m_indexCardView->setImageView(m_pictureView, [picture] { return picture && picture->hasImage(); });
    m_pictureView->validateDrop = [this](const platform::DraggingInfo& info) { return imageView_validateDrop(info); };
    m_pictureView->acceptDrop = [this](const platform::DraggingInfo& info) { return imageView_acceptDrop(info); };
    m_pictureView->fileDropped = [this](const QString& path) { imageViewDidReceiveFileDrag(path); };
    // Called with the menu being put together, so whether there is a picture to clear is decided
    // each time and the extra entry is absent when there is none.
    m_pictureView->extendMenu = [this](QMenu& menu) {
        if (!canClearIndexCardImage())
            return;
        menu.addSeparator();
        QAction* clear = menu.addAction(platform::localized("Clear Image"));
        QObject::connect(clear, &QAction::triggered, m_pictureView, [this] { clearIndexCardImage(); });
    };
    m_pictureToggle = new QToolButton();
    m_pictureToggle->setObjectName(QStringLiteral("synopsisPictureToggleButton"));
    m_pictureToggle->setCheckable(true);
    m_pictureToggle->setAutoRaise(true);
    m_pictureToggle->setText(platform::localized("Picture"));
    m_pictureToggle->setToolTip(platform::localized("Show the synopsis or the picture on the card"));
    // Connected to clicked, not toggled, so that setting the button's state from code does not
    // come back as a user's choice. The label, status and compile controls follow the same rule.
    QObject::connect(m_pictureToggle, &QToolButton::clicked, m_pictureToggle,
        [this](bool checked) { toggleShowSynopsisOrPicture(checked); });
    synopsisBar->layout()->addWidget(m_pictureToggle);
    notesLayout->addWidget(synopsisBar);

    m_notesSplitView = new PLMSplitView();
    m_notesSplitView->setObjectName(QStringLiteral("notesSplitView"));
    // For a split view, not vertical means that the panes lie one above the other, with a
    // horizontal divider.
    m_notesSplitView->setVertical(false);
    m_notesSplitView->setSinglePixel(true);
    m_notesSplitView->setBackgroundColor(QColor::fromRgbF(0.82, 0.82, 0.82));
    m_notesSplitView->setDarkModeBackgroundColor(platform::tertiaryLabelColor());
    // Dragging the divider cannot close a section; that is left to the header buttons, so that
    // m_sections remains the record of what is collapsed.
    m_notesSplitView->setChildrenCollapsible(false);
    m_notesSplitView->setDelegate(this);
    m_notesSplitView->addWidget(m_indexCardView);
    m_notesHolderView = new QWidget();
    m_notesHolderView->setObjectName(QStringLiteral("notesHolderView"));
    auto* holderLayout = new QVBoxLayout(m_notesHolderView);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    holderLayout->addWidget(makeSectionHeaderBar(Section::Notes, SectionTitles[Section::Notes]));
    // The scroll view with the notes is not made here and has to exist before this pane is built.
    holderLayout->addWidget(m_notesScrollView, 1);
    // The divider's limits keep the sections apart, not the views' own minimum sizes.
    m_notesHolderView->setMinimumHeight(40);
    m_notesSplitView->addWidget(m_notesHolderView);
    // Where the split view shares out height by itself, the card keeps its own and the notes take
    // the difference. With both sections open, resizeSubviewsWithOldSize decides instead.
    m_notesSplitView->setStretchFactor(0, 0);
    m_notesSplitView->setStretchFactor(1, 1);
    notesLayout->addWidget(m_notesSplitView, 1);
    // Carries out sizing that was asked for before the split had a size, be it index-card
    // proportions or a stored height.
    new FirstLayoutWatcher(m_notesSplitView, [this] { splitViewFirstLaidOut(*m_notesSplitView); });
    return m_notesPane;
}

QWidget* PLMInspectorViewController::makeMetaDataPane()
{
    m_metaDataHolder = new PLMInspectorPaneBackgroundView();
    m_metaDataHolder->setObjectName(QStringLiteral("metadataPane"));
    auto* paneLayout = new QVBoxLayout(m_metaDataHolder);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    paneLayout->addWidget(makeSectionHeaderBar(Section::GeneralMetaData, SectionTitles[Section::GeneralMetaData]));

    // The general metadata.
    m_generalMetaDataView = new QWidget();
    m_generalMetaDataView->setObjectName(QStringLiteral("generalMetaDataBackgroundView"));
    auto* metadata = new QFormLayout(m_generalMetaDataView);
    metadata->setContentsMargins(8, 6, 8, 6);
    // A field that does not fit beside its label goes below it rather than being cut.
    metadata->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_labelPopup = new QComboBox();
    m_labelPopup->setObjectName(QStringLiteral("labelPopup"));
    // activated is sent for a choice made by the user, not when code sets the current entry, so
    // refilling the popup for another item does not write a label back.
    QObject::connect(m_labelPopup, &QComboBox::activated, m_labelPopup, [this](int index) { changeLabel(index); });
    m_statusPopup = new QComboBox();
    m_statusPopup->setObjectName(QStringLiteral("statusPopup"));
    QObject::connect(m_statusPopup, &QComboBox::activated, m_statusPopup, [this](int index) { changeStatus(index); });
    // Label and status side by side in their footer bar.
    m_labelStatusFooter = new PLMInspectorLabelStatusFooterView();
    m_labelStatusFooter->setObjectName(QStringLiteral("labelStatusFooterView"));
    m_labelStatusFooter->setLabelButton(m_labelPopup);
    m_labelStatusFooter->setStatusButton(m_statusPopup);
    m_labelStatusFooter->setMinimumHeight(m_labelStatusFooter->sizeHint().height());
    m_labelPopup->setToolTip(platform::localized("Label"));
    m_statusPopup->setToolTip(platform::localized("Status"));
    metadata->addRow(m_labelStatusFooter);
    m_includeInCompileButton = new QCheckBox(platform::localized("Include in Compile"));
    m_includeInCompileButton->setObjectName(QStringLiteral("includeInCompileButton"));
    QObject::connect(m_includeInCompileButton, &QCheckBox::clicked, m_includeInCompileButton,
        [this](bool checked) { toggleIncludeInCompile(checked); });
    metadata->addRow(m_includeInCompileButton);
    m_sectionTypePullDown = new QToolButton();
    m_sectionTypePullDown->setObjectName(QStringLiteral("sectionTypePullDown"));
    m_sectionTypePullDown->setPopupMode(QToolButton::InstantPopup);
    m_sectionTypePullDown->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_sectionTypeMenu = new QMenu(m_sectionTypePullDown);
    m_sectionTypeMenu->setObjectName(QStringLiteral("sectionTypeMenu"));
    m_sectionTypePullDown->setMenu(m_sectionTypeMenu);
    // The menu is filled as it is about to open, so it shows the section types as they are at that
    // moment and needs no upkeep in between.
    QObject::connect(
        m_sectionTypeMenu, &QMenu::aboutToShow, m_sectionTypeMenu, [this] { sectionTypeMenuNeedsUpdate(); });
    QObject::connect(
        m_sectionTypeMenu, &QMenu::triggered, m_sectionTypeMenu, [this](QAction* item) { changeSectionType(item); });
    metadata->addRow(platform::localized("Section Type:"), m_sectionTypePullDown);
    // Long titles and date formats must not widen the inspector.
    m_sectionTypePullDown->setMinimumWidth(60);
    // Ignored makes the layout disregard the width the title asks for, so a long section type is
    // cut off at the button instead of pushing the inspector wider; the minimum of 60 keeps it
    // usable.
    m_sectionTypePullDown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_createdDateTextField = new QDateTimeEdit();
    m_createdDateTextField->setObjectName(QStringLiteral("createdDateTextField"));
    m_createdDateTextField->setCalendarPopup(true);
    m_createdDateTextField->setDisplayFormat(QLocale().dateTimeFormat(QLocale::ShortFormat));
    // The date is written once, when editing ends, not at each step through day, month or hour.
    QObject::connect(m_createdDateTextField, &QDateTimeEdit::editingFinished, m_createdDateTextField,
        [this] { changeCreatedDate(m_createdDateTextField->dateTime()); });
    metadata->addRow(platform::localized("Created:"), m_createdDateTextField);
    // The date is edited in place: it shows whole, below its label in a narrow inspector.
    m_createdDateTextField->setMinimumWidth(m_createdDateTextField->sizeHint().width());
    m_modifiedDateTextField = new QLineEdit();
    m_modifiedDateTextField->setObjectName(QStringLiteral("modifiedDateTextField"));
    // A line edit and not a label, so that the date can still be selected and copied; without a
    // frame it does not look editable.
    m_modifiedDateTextField->setReadOnly(true);
    m_modifiedDateTextField->setFrame(false);
    metadata->addRow(platform::localized("Modified:"), m_modifiedDateTextField);
    m_modifiedDateTextField->setMinimumWidth(60);
    paneLayout->addWidget(m_generalMetaDataView);

    // The custom metadata over the keywords, sharing a split view.
    m_customAndKeywordsHolder = new QWidget();
    m_customAndKeywordsHolder->setObjectName(QStringLiteral("customAndKeywordsHolder"));
    auto* lowerLayout = new QVBoxLayout(m_customAndKeywordsHolder);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    m_metaDataSplitView = new PLMSplitView();
    m_metaDataSplitView->setObjectName(QStringLiteral("metaDataSplitView"));
    m_metaDataSplitView->setVertical(false);
    m_metaDataSplitView->setSinglePixel(true);
    m_metaDataSplitView->setBackgroundColor(QColor::fromRgbF(0.82, 0.82, 0.82));
    m_metaDataSplitView->setDarkModeBackgroundColor(platform::tertiaryLabelColor());
    m_metaDataSplitView->setChildrenCollapsible(false);
    m_metaDataSplitView->setDelegate(this);
    // Made before the lower half is filled, because it supplies the custom metadata view, the
    // keyword controls and the keywords table used below.
    m_keywordsAndMetaData = std::make_unique<PLMInspectorKeywordsAndMetaData>();

    m_customMetaDataHolder = new QWidget();
    m_customMetaDataHolder->setObjectName(QStringLiteral("customMetaDataHolder"));
    auto* customLayout = new QVBoxLayout(m_customMetaDataHolder);
    customLayout->setContentsMargins(0, 0, 0, 0);
    customLayout->setSpacing(0);
    PLMInspectorBarView* customBar
        = makeSectionHeaderBar(Section::CustomMetaData, SectionTitles[Section::CustomMetaData]);
    customBar->setHasTopBorder(true);
    m_customMetaDataButton = new QToolButton(customBar);
    m_customMetaDataButton->setObjectName(QStringLiteral("customMetaDataButton"));
    m_customMetaDataButton->setText(QStringLiteral("…"));
    m_customMetaDataButton->setAutoRaise(true);
    m_customMetaDataButton->setToolTip(platform::localized("Edit Custom Metadata Fields"));
    QObject::connect(m_customMetaDataButton, &QToolButton::clicked, m_customMetaDataButton, [this] {
        // The window is looked up when the button is clicked, so without one the click has no
        // effect.
        if (m_window)
            m_window->orderFrontProjectSettingsSheetWithSelectedTab(3);
    });
    customBar->layout()->addWidget(m_customMetaDataButton);
    customLayout->addWidget(customBar);
    customLayout->addWidget(m_keywordsAndMetaData->makeCustomMetaDataView(), 1);
    m_customMetaDataHolder->setMinimumHeight(40);
    m_metaDataSplitView->addWidget(m_customMetaDataHolder);

    m_keywordsHolderView = new QWidget();
    m_keywordsHolderView->setObjectName(QStringLiteral("keywordsHolderView"));
    auto* keywordsLayout = new QVBoxLayout(m_keywordsHolderView);
    keywordsLayout->setContentsMargins(0, 0, 0, 0);
    keywordsLayout->setSpacing(0);
    PLMInspectorBarView* keywordsBar = makeSectionHeaderBar(Section::Keywords, SectionTitles[Section::Keywords]);
    for (QToolButton* control : m_keywordsAndMetaData->makeKeywordControls(keywordsBar)) {
        keywordsBar->layout()->addWidget(control);
        // Remembered so that applySectionCollapsed can hide them: when the keywords are collapsed
        // their bar stays visible and would otherwise still offer controls for a table that is not
        // shown.
        m_keywordControls.append(control);
    }
    keywordsLayout->addWidget(keywordsBar);
    keywordsLayout->addWidget(m_keywordsAndMetaData->makeKeywordsTableView(), 1);
    m_keywordsHolderView->setMinimumHeight(40);
    m_metaDataSplitView->addWidget(m_keywordsHolderView);
    // Given once both of its views exist. Without a window it gets null, which is also what
    // mainDocumentWillClose sets again on closing.
    m_keywordsAndMetaData->setMainDocument(m_window ? m_window->projectKeywordsServices() : nullptr);
    lowerLayout->addWidget(m_metaDataSplitView, 1);
    new FirstLayoutWatcher(m_metaDataSplitView, [this] { splitViewFirstLaidOut(*m_metaDataSplitView); });
    paneLayout->addWidget(m_customAndKeywordsHolder, 1);
    return m_metaDataHolder;
}

// --- Collapsing ---------------------------------------------------------------------------------------------------

void PLMInspectorViewController::toggleSectionCollapsed(Section section)
{
    // The model answers with the sections whose state changed, which may be more than the one
    // clicked. Each of them is applied and stored, so the views and the saved state do not drift
    // apart from m_sections.
    const QList<Section> changed = m_sections.toggle(section);
    for (Section each : changed) {
        applySectionCollapsed(each);
        if (m_window)
            m_window->setStoredInspectorSectionCollapsed(each, m_sections.isCollapsed(each));
    }
    if (QWidget* own = view())
        own->update();
}

// Brings the views into line with m_sections, which therefore has to be changed before this is
// called. Where a section's content holder is hidden, its title bar is moved out first or straight
// after, since a bar left inside would vanish with it and there would be no way to reopen the
// section.
void PLMInspectorViewController::applySectionCollapsed(Section section)
{
    const bool collapsed = m_sections.isCollapsed(section);
    if (PLMInspectorCollapseButton* button = m_collapseButtons[section])
        button->setState(collapsed ? PLMInspectorCollapseButton::Off : PLMInspectorCollapseButton::On);
    PLMInspectorBarView* bar = m_sectionHeaderBars[section];
    switch (section) {
    case Section::Synopsis:
        // The notes fill the pane; the synopsis title bar stays so that the card can come back.
        if (m_indexCardView)
            m_indexCardView->setVisible(!collapsed);
        if (m_pictureToggle)
            m_pictureToggle->setVisible(!collapsed);
        // The card was hidden, so its old share of the split means nothing now; it gets index-card
        // proportions again. If the notes are collapsed the call leaves the split alone.
        if (!collapsed)
            sizeSynopsisToIndexCardProportionsDuringUncollapse(true);
        break;
    case Section::Notes:
        // The card fills the split; the notes title bar moves to the foot of the pane, bordered above.
        if (collapsed) {
            if (m_notesHolderView)
                m_notesHolderView->hide();
            // At the end of the pane's layout, and so below the split view. The border changes
            // sides with the move, because the bar now has content above it and none below.
            placeBar(bar, m_notesPane, -1);
            bar->setHasTopBorder(true);
            bar->setHasBottomBorder(false);
        } else {
            // Index 0 puts the bar back above the notes text. It returns before the holder is
            // shown, and the sizing comes last so that it measures the split with the bar in its
            // final place.
            placeBar(bar, m_notesHolderView, 0);
            bar->setHasTopBorder(false);
            bar->setHasBottomBorder(true);
            if (m_notesHolderView)
                m_notesHolderView->show();
            sizeSynopsisToIndexCardProportionsDuringUncollapse(true);
        }
        break;
    case Section::GeneralMetaData:
        if (m_generalMetaDataView)
            m_generalMetaDataView->setVisible(!collapsed);
        // The header's fill and border and the pane's background depend on this section's state,
        // so they are worked out again here.
        updateMetaDataHeaderColors();
        break;
    case Section::CustomMetaData:
        // The keywords fill the split; the custom metadata title bar stays above them.
        if (collapsed) {
            // Index 0 is above the split view, where the custom metadata was, so the title seems
            // to stay put while its content goes.
            placeBar(bar, m_customAndKeywordsHolder, 0);
            if (m_customMetaDataHolder)
                m_customMetaDataHolder->hide();
        } else {
            placeBar(bar, m_customMetaDataHolder, 0);
            if (m_customMetaDataHolder)
                m_customMetaDataHolder->show();
            divideMetaDataSplitEvenly();
        }
        // The button sits in the bar, which remains visible when collapsed, so it has to be hidden
        // on its own.
        if (m_customMetaDataButton)
            m_customMetaDataButton->setVisible(!collapsed);
        break;
    case Section::Keywords:
        // The custom metadata fill the split; the keywords title bar moves to the foot of the pane without
        // its controls.
        if (collapsed) {
            if (m_keywordsHolderView)
                m_keywordsHolderView->hide();
            placeBar(bar, m_customAndKeywordsHolder, -1);
            bar->setHasTopBorder(true);
            bar->setHasBottomBorder(false);
        } else {
            // The reverse of the move above: bar back at the top of its holder, borders swapped,
            // holder shown, and then the split divided, which needs both panes visible to give a
            // proper result.
            placeBar(bar, m_keywordsHolderView, 0);
            bar->setHasTopBorder(false);
            bar->setHasBottomBorder(true);
            if (m_keywordsHolderView)
                m_keywordsHolderView->show();
            divideMetaDataSplitEvenly();
        }
        // The pointers are guarded, since the controls belong to the bar and may already have been
        // deleted. std::as_const keeps the loop from detaching the shared list.
        for (const QPointer<QToolButton>& control : std::as_const(m_keywordControls))
            if (control)
                control->setVisible(!collapsed);
        break;
    default:
        break;
    }
}

void PLMInspectorViewController::restoreSectionsFromUIState()
{
    // The views start with every section expanded.
    for (int section = 0; section < PLMInspectorSections::SectionCount; ++section)
        m_sections.setCollapsed(Section(section), false);
    if (!m_window)
        return;
    const auto stored = [this](Section section) { return m_window->storedInspectorSectionCollapsed(section); };
    // Toggling a section that is already collapsed would open it, hence the second test. The
    // stored value is read afresh for each section, because an earlier toggle may have written a
    // new one.
    for (Section section : {Section::Synopsis, Section::Notes, Section::GeneralMetaData})
        if (stored(section) && !isSectionCollapsed(section))
            toggleSectionCollapsed(section);
    // Older settings kept no choice for custom metadata: a project with fields shows them.
    if (m_window->storedUIStateWasReadFromLegacySettings() && m_window->projectDefinesCustomMetaDataFields())
        m_window->setStoredInspectorSectionCollapsed(Section::CustomMetaData, false);
    // These two share a split, so at most one of them is collapsed here: if both are stored as
    // collapsed, the custom metadata is collapsed and the keywords stay open.
    if (stored(Section::CustomMetaData))
        toggleSectionCollapsed(Section::CustomMetaData);
    else if (stored(Section::Keywords))
        toggleSectionCollapsed(Section::Keywords);
}

void PLMInspectorViewController::divideMetaDataSplitEvenly()
{
    // With one of the pair collapsed the other has the whole split, and there is nothing to
    // divide.
    if (!m_metaDataSplitView || isCustomMetaDataCollapsed() || isKeywordsCollapsed())
        return;
    // A bar that just moved changes the split's height: take it as laid out now.
    if (m_customAndKeywordsHolder && m_customAndKeywordsHolder->isVisible())
        m_customAndKeywordsHolder->layout()->activate();
    const int height = m_metaDataSplitView->height();
    const int divider = m_metaDataSplitView->dividerThickness();
    const int first = int(PLMInspectorSections::evenFirstHeight(height, divider));
    // The second pane gets what the divider and the first leave over, so the sizes add up exactly:
    // for a height of 401, a divider of 1 and a first pane of 200 it gets 200. The lower bound of
    // 0 covers a split shorter than its divider.
    m_metaDataSplitView->setSizes({first, std::max(0, height - divider - first)});
}

void PLMInspectorViewController::updateMetaDataHeaderColors()
{
    // The bar shows the pane's fill while its section is open, its own while collapsed.
    if (PLMInspectorBarView* bar = m_sectionHeaderBars[Section::GeneralMetaData]) {
        const bool collapsed = isGeneralMetaDataCollapsed();
        // An invalid colour takes the bar's own light-mode fill away, so that the pane's shows
        // through. The bottom border goes as well while the section is open, and header and
        // content read as one area.
        bar->setLightModeBackgroundColor(collapsed ? QColor::fromRgbF(0.96, 0.96, 0.96) : QColor());
        bar->setHasBottomBorder(collapsed);
    }
    if (m_metaDataHolder)
        m_metaDataHolder->setUsesGrayBackground(isGeneralMetaDataCollapsed());
}

// --- Index-card proportions and split positions ---------------------------------------------------------------------

void PLMInspectorViewController::sizeSynopsisToIndexCardProportionsDuringUncollapse(bool duringUncollapse)
{
    if (!m_notesSplitView)
        return;
    if (!duringUncollapse && (isSynopsisCollapsed() || isNotesCollapsed()))
        return;
    if (isSynopsisCollapsed() || isNotesCollapsed())
        return; // One of the pair is still out: the other fills the split.
    // A title bar may just have moved in or out of this pane, which changes the split's height.
    // The pending layout is carried out now so that the height read below is the new one.
    if (m_notesPane && m_notesPane->isVisible())
        m_notesPane->layout()->activate();
    const int width = m_notesSplitView->width();
    const int height = m_notesSplitView->height();
    if (!m_notesSplitView->isVisible() || width <= 0 || height <= 0) {
        // Not laid out yet: sized when it first is.
        m_sizesCardWhenFirstLaidOut = true;
        return;
    }
    const int divider = m_notesSplitView->dividerThickness();
    const int card = int(PLMInspectorSections::indexCardHeight(width, height, divider));
    // With a height of 600, a divider of 1 and a card of 180, the notes get 419. The notes take
    // the remainder so that rounding the card down loses no pixel.
    m_notesSplitView->setSizes({card, std::max(0, height - divider - card)});
    m_notesSplitView->didResizeSubviews();
}

void PLMInspectorViewController::restoreSplitSettings()
{
    // The file name alone goes into the key, without its folder, so a project moved elsewhere on
    // the machine finds its split positions again.
    const QString package = m_window ? QFileInfo(m_window->projectPackagePath()).fileName() : QString();
    // Without a package name there is no key to store positions under, so the card just gets its
    // usual proportions at first layout.
    if (package.isEmpty()) {
        m_sizesCardWhenFirstLaidOut = true;
        return;
    }
    const QString notesName = package + QStringLiteral(".notesSplitViewFrame");
    // Whether the project is new here is judged by the notes split alone; the metadata split looks
    // up its own key below.
    const bool firstTime = !platform::UserDefaults::standard()
                                .objectForKey(platform::SplitView::autosaveDefaultsKey(notesName))
                                .isValid();
    // Stored heights are put back once each split first has its size: laid out before, its share would be
    // scaled to the size it gets.
    if (m_notesSplitView) {
        m_notesSplitView->setAutosaveName(notesName);
        // Once the name is set, the sizes are read back and the first one is kept for later. An
        // empty list gives -1, which splitViewFirstLaidOut takes as nothing to restore. Slot 0 is
        // the notes split and slot 1 the metadata split.
        if (!firstTime)
            m_restoredFirstHeights[0] = m_notesSplitView->sizes().value(0, -1);
    }
    if (m_metaDataSplitView) {
        const QString name = package + QStringLiteral(".metaDataSplitViewFrame");
        m_metaDataSplitView->setAutosaveName(name);
        if (platform::UserDefaults::standard().objectForKey(platform::SplitView::autosaveDefaultsKey(name)).isValid())
            m_restoredFirstHeights[1] = m_metaDataSplitView->sizes().value(0, -1);
    }
    if (!firstTime)
        return;
    // A project first opened on this machine: the card in index-card proportions, whichever pane shows.
    const qint64 shown = inspectorViewMode();
    // The card can be measured just while the notes split is visible, so mode 0 is selected for
    // the sizing and the earlier mode put back after it. If the split still has no size, the
    // sizing is left to its first layout.
    if (shown != 0)
        setInspectorViewMode(0);
    sizeSynopsisToIndexCardProportions();
    if (shown != 0)
        setInspectorViewMode(shown);
}

void PLMInspectorViewController::splitViewFirstLaidOut(platform::SplitView& view)
{
    const bool notes = &view == m_notesSplitView;
    if (notes && m_sizesCardWhenFirstLaidOut) {
        // Cleared before the call and not after it, because the call sets the flag again if the
        // split turns out not to be ready, and that request must survive.
        m_sizesCardWhenFirstLaidOut = false;
        sizeSynopsisToIndexCardProportions();
        return;
    }
    int& restored = m_restoredFirstHeights[notes ? 0 : 1];
    // A negative height means that nothing is waiting, which is the usual case on later resizes.
    // With other than two panes the stored height is kept for a later call.
    if (restored < 0 || view.count() != 2)
        return;
    const bool pairOpen = notes ? !isSynopsisCollapsed() && !isNotesCollapsed()
                                : !isCustomMetaDataCollapsed() && !isKeywordsCollapsed();
    // Taken and reset in one step, so the stored height is used once. Without that, each later
    // resize would bring it back and undo a divider the user has moved. It is used up even if a
    // section of the pair is collapsed, as the return below shows.
    const int first = std::exchange(restored, -1);
    if (!pairOpen)
        return;
    const int height = view.height();
    // The stored height may come from a taller or shorter window, so it goes through the same
    // helper and section minimum as an ordinary resize before it is applied.
    const int divider = view.dividerThickness();
    const int kept = int(PLMInspectorSections::firstSectionHeightAfterResize(
        first, height, divider, PLMInspectorSections::StackedSectionMinimum));
    view.setSizes({kept, std::max(0, height - divider - kept)});
}

// --- Split-view delegate: the notes and metadata splits -------------------------------------------------------------

std::optional<double> PLMInspectorViewController::constrainMinCoordinate(
    platform::SplitView& view, double proposed, int)
{
    // No value means no limit from here, for a split view that is not one of the two built in this
    // class.
    if (&view != m_notesSplitView && &view != m_metaDataSplitView)
        return std::nullopt;
    // Added to the proposed limit, not put in its place: from a proposed 0 the divider stops at
    // StackedSectionMinimum, which leaves the upper section at least that much.
    // constrainMaxCoordinate does the same for the lower one.
    return proposed + PLMInspectorSections::StackedSectionMinimum;
}

std::optional<double> PLMInspectorViewController::constrainMaxCoordinate(
    platform::SplitView& view, double proposed, int)
{
    if (&view != m_notesSplitView && &view != m_metaDataSplitView)
        return std::nullopt;
    return proposed - PLMInspectorSections::StackedSectionMinimum;
}

// True tells the split view that the panes have been sized here, false leaves the sizing to it. It
// therefore answers false for other split views, for a collapsed pair and for anything but two
// panes.
bool PLMInspectorViewController::resizeSubviewsWithOldSize(platform::SplitView& view, const QSize&)
{
    const bool notes = &view == m_notesSplitView;
    if (!notes && &view != m_metaDataSplitView)
        return false;
    // With one section of the pair collapsed, the other fills the split on its own.
    if (notes ? (isSynopsisCollapsed() || isNotesCollapsed()) : (isCustomMetaDataCollapsed() || isKeywordsCollapsed()))
        return false;
    if (view.count() != 2)
        return false;
    const int height = view.height();
    const int divider = view.dividerThickness();
    const double first = PLMInspectorSections::firstSectionHeightAfterResize(
        view.paneExtent(0), height, divider, PLMInspectorSections::StackedSectionMinimum);
    // The fraction is dropped from the first pane and falls to the second: at a height of 600 with
    // a divider of 1, a first height of 180.7 gives 180 and 419, which still fills the split
    // exactly.
    const int firstHeight = std::max(0, int(first));
    view.setSizes({firstHeight, std::max(0, height - divider - firstHeight)});
    return true;
}

void PLMInspectorViewController::splitViewDidReceiveDoubleClick(platform::SplitView& view, int)
{
    // A double-click puts the card back to index-card proportions; the metadata split has no such
    // natural size and does not react.
    if (&view == m_notesSplitView)
        sizeSynopsisToIndexCardProportions();
}

// --- Pressed feedback on section titles
// -------------------------------------------------------------------------------

void PLMInspectorViewController::buttonDidStartMouseTracking(const void* button)
{
    for (int section = 0; section < PLMInspectorSections::SectionCount; ++section) {
        // The pressed button is known just by its address, so it is looked up among the title
        // buttons. Sections without a title or collapse button are passed over.
        if (static_cast<const void*>(m_titleButtons[section].data()) != button || !m_collapseButtons[section])
            continue;
        PLMInspectorCollapseButton* collapse = m_collapseButtons[section];
        // The button's own setting is saved before it is overwritten, so that
        // buttonDidEndMouseTracking can put it back. While the mouse is down the collapse button
        // shows Mixed, as feedback for a press on the title beside it.
        m_collapseButtonAllowedMixedState[section] = collapse->allowsMixedState();
        collapse->setAllowsMixedState(true);
        collapse->setState(PLMInspectorCollapseButton::Mixed);
    }
}

void PLMInspectorViewController::buttonDidEndMouseTracking(const void* button)
{
    for (int section = 0; section < PLMInspectorSections::SectionCount; ++section) {
        if (static_cast<const void*>(m_titleButtons[section].data()) != button || !m_collapseButtons[section])
            continue;
        PLMInspectorCollapseButton* collapse = m_collapseButtons[section];
        collapse->setAllowsMixedState(m_collapseButtonAllowedMixedState[section]);
        // The state comes from m_sections and not from what was shown before the press, so it is
        // right whether or not the press led to a toggle.
        collapse->setState(
            isSectionCollapsed(Section(section)) ? PLMInspectorCollapseButton::Off : PLMInspectorCollapseButton::On);
    }
}
