// The compile window's row texts: replacement rows as lines of fields, MultiMarkdown metadata from key lines,
// the metadata tables' Return and Escape over the window's popovers.
#include "PLMCompileDraftSheetController.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compilesheet/PLMCompileMetaDataPane.h"
#include "app/compilesheet/PLMCompileMetaDataTable.h"
#include "app/compilesheet/PLMCompileReplacementsPane.h"
#include "app/compileviews/PLMCompileSheetRows.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compilesheet/PLMCompileFrontAndBackMatter.h"
#include "app/compilesheet/PLMCompilePageLayoutPreview.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"

#include <QDialog>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace compilesheetrows {

// Escape over the window while a popover is open closes the popover, not the window.
class EscapeFilter : public QObject {
public:
    // The filter keeps a reference to the sheet, so the sheet must live as long as the filter can
    // receive events. The parent owns the filter.
    EscapeFilter(PLMCompileDraftSheetController& sheet, QObject* parent)
        : QObject(parent)
        , m_sheet(sheet)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends ShortcutOverride ahead of KeyPress for the same stroke. Both are taken here, so
        // that no Escape shortcut fires in between, but only KeyPress acts; one stroke therefore
        // calls cancelOperation() once. A disabled cancel key equivalent is the sign that Escape
        // is not meant for the window.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !m_sheet.cancelKeyEquivalentEnabled()) {
            if (event->type() == QEvent::KeyPress)
                m_sheet.cancelOperation();
            event->accept();
            // Returning true keeps the event from the dialog, whose own handling of Escape would
            // close it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    PLMCompileDraftSheetController& m_sheet;
};

} // namespace compilesheetrows

QString PLMCompileDraftSheetController::replacementsAsStringWithObjects(const QVariantList& rows)
{
    return PLMCompileSheetRows::replacementsAsStringWithObjects(rows);
}

QVariantList PLMCompileDraftSheetController::replacementObjectsFromString(const QString& text)
{
    return PLMCompileSheetRows::replacementObjectsFromString(text);
}

QVariantList PLMCompileDraftSheetController::mmdMetaDataRowInfoFromString(const QString& text)
{
    return PLMCompileSheetRows::mmdMetaDataRowInfoFromString(text);
}

// Changes the caller's list in place and returns the row to select next, so callers must both
// store the list and keep the returned index.
qsizetype PLMCompileDraftSheetController::insertMetaDataRow(QVariantList& rows, qsizetype selectedRow)
{
    return PLMCompileSheetRows::insertMetaDataRow(rows, selectedRow);
}

void PLMCompileDraftSheetController::insertMMDMetaData()
{
    // With the window loaded the metadata tab's table inserts after its own selection.
    if (m_metaDataPane && m_metaDataPane->mmdMetaDataTable().tableView()) {
        m_metaDataPane->mmdMetaDataTable().insertRow();
        return;
    }
    // This is a copy of the stored list; the new row reaches the project's options only through
    // setValue() below. This path needs m_projectCompileOptions to be set.
    QVariantList rows = mmdMetaData();
    selectedMMDMetaDataRow = insertMetaDataRow(rows, selectedMMDMetaDataRow);
    m_projectCompileOptions->setValue(PLMCompileProjectMultiMarkdownMetaData, rows);
}

// Works like insertMMDMetaData(), with its own table, its own selected row and its own key, so the
// two selections never affect each other.
void PLMCompileDraftSheetController::insertFountainTitlePageMetaData()
{
    if (m_metaDataPane && m_metaDataPane->fountainTitlePageTable().tableView()) {
        m_metaDataPane->fountainTitlePageTable().insertRow();
        return;
    }
    QVariantList rows = fountainTitlePageMetaData();
    selectedFountainMetaDataRow = insertMetaDataRow(rows, selectedFountainMetaDataRow);
    m_projectCompileOptions->setValue(PLMCompileProjectFountainTitlePageMetaData, rows);
}

// A key that was never set gives an empty list.
QVariantList PLMCompileDraftSheetController::mmdMetaData() const
{
    return m_projectCompileOptions->value(PLMCompileProjectMultiMarkdownMetaData).toList();
}

QVariantList PLMCompileDraftSheetController::fountainTitlePageMetaData() const
{
    return m_projectCompileOptions->value(PLMCompileProjectFountainTitlePageMetaData).toList();
}

const PLMBinderDocumentList& PLMCompileDraftSheetController::draftDocuments() const
{
    return m_contentsPane->draftDocuments();
}

// Goes one step at a time: the first call closes an open popover and stops there, and only a call
// that finds none to close goes on to close the window.
void PLMCompileDraftSheetController::cancelOperation()
{
    if (m_contentsPane->closeCurrentPopover())
        return;
    resetAndClose(true);
}

// Needs the pages of m_optionsTabView to exist already, the replacements page with a QVBoxLayout.
void PLMCompileDraftSheetController::buildContentsAndReplacementsViews()
{
    m_contentsPane->buildViews(*m_optionsTabView->widget(ContentsTab));
    QWidget* page = m_optionsTabView->widget(ReplacementsTab);
    static_cast<QVBoxLayout*>(page->layout())->addWidget(m_replacementsPane->makeTableView(page), 1);
    m_replacementsPane->modifierFlags = [this] { return modifierFlags(); };
    // An edit in the table writes the whole list back to the project's options.
    // synchronizeContentsAndReplacements() carries it the other way.
    m_replacementsPane->changed = [this] {
        m_projectCompileOptions->setValue(PLMCompileProjectReplacements, m_replacementsPane->replacements());
    };
    setUpFormatsListDragging();
    // The dialog is the filter's parent, so the filter is deleted with it.
    if (m_dialog)
        m_dialog->installEventFilter(new compilesheetrows::EscapeFilter(*this, m_dialog));
}

// The options stack is refreshed before the check because it needs no document and tests for the
// window itself. The rest needs both.
void PLMCompileDraftSheetController::contentsFormatOrTypeDidChange()
{
    updateOptionsStackViewForCurrentFileFormat();
    if (!isWindowLoaded() || !mainDocument())
        return;
    m_contentsPane->frontAndBackMatter().updateCurrentFrontAndBackMatterSettings();
    coverAndContentsDidChange(false);
    // Whether the font override options show is set before their pop-up's selection is updated,
    // and the previews come last, after the settings above have been brought up to date.
    m_sectionLayoutsPane->setShowsFontOverrideOptions(m_showsFontOverrideOptions);
    m_sectionLayoutsPane->updateFontOverridePopUpSelection();
    updateUsedSectionLayoutPreviews();
    updatePageLayoutPreview();
}

// Does nothing until the window is loaded and has a document, so callers need not check first.
void PLMCompileDraftSheetController::updateUsedSectionLayoutPreviews()
{
    if (isWindowLoaded() && mainDocument())
        m_sectionLayoutsPane->updateUsedSectionLayoutPreviews();
}

void PLMCompileDraftSheetController::updatePageLayoutPreview()
{
    if (isWindowLoaded() && mainDocument())
        m_pageLayoutPreview->updatePageLayoutPreview();
}

// Reloads the panes from the project's stored options: replacements first, then contents, and the
// cover and contents update last, once the contents pane is current.
void PLMCompileDraftSheetController::synchronizeContentsAndReplacements()
{
    m_replacementsPane->setReplacements(m_projectCompileOptions->value(PLMCompileProjectReplacements).toList());
    m_contentsPane->synchronize();
    coverAndContentsDidChange(true);
}
