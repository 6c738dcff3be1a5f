// The compile window's row texts: replacement rows as lines of fields, MultiMarkdown metadata from key lines,
// the metadata tables' Return and Escape over the window's popovers.
#include "PLMCompileDraftSheetController.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compilesheet/PLMCompileMetaDataPane.h"
#include "app/compilesheet/PLMCompileMetaDataTable.h"
#include "app/compilesheet/PLMCompileReplacementsPane.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compilesheet/PLMCompileFrontAndBackMatter.h"
#include "app/compilesheet/PLMCompilePageLayoutPreview.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "app/compileformats/PLMOptionsRecord.h"

#include <QDialog>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace compilesheetrows {

const QString fieldSeparator = QStringLiteral("  |  ");

// The paragraphs of the text without their terminators ("\n", "\r", "\r\n", U+2029).
QStringList componentParagraphs(const QString& text)
{
    static const QRegularExpression terminators(QStringLiteral("\r\n|[\n\r\u2029]"));
    QStringList paragraphs = text.split(terminators);
    // A final terminator ends the last paragraph rather than starting an empty one.
    if (!paragraphs.isEmpty() && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    return paragraphs;
}

QVariant integerValue(const QString& field)
{
    // The leading integer of the field, as C's reading of a number: "2" is 2, "yes" 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = leading.match(field);
    return qint64(match.hasMatch() ? match.captured(1).toLongLong() : 0);
}

QString flagDescription(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("0");
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// Escape over the window while a popover is open closes the popover, not the window.
class EscapeFilter : public QObject {
public:
    EscapeFilter(PLMCompileDraftSheetController& sheet, QObject* parent)
        : QObject(parent)
        , m_sheet(sheet)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !m_sheet.cancelKeyEquivalentEnabled()) {
            if (event->type() == QEvent::KeyPress)
                m_sheet.cancelOperation();
            event->accept();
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
    using compilesheetrows::fieldSeparator;
    QString text;
    bool first = true;
    for (const QVariant& value : rows) {
        const QVariantMap row = value.toMap();
        const QStringList fields {compilesheetrows::flagDescription(row.value(PLMReplacementIgnoreKey)),
            row.value(PLMReplacementVariableKey).toString(), row.value(PLMReplacementReplacementKey).toString(),
            compilesheetrows::flagDescription(row.value(PLMReplacementRegExKey)),
            compilesheetrows::flagDescription(row.value(PLMReplacementCaseSensitiveKey)),
            compilesheetrows::flagDescription(row.value(PLMReplacementWholeWordKey))};
        const QString line = fields.join(fieldSeparator);
        if (line.isEmpty())
            continue;
        if (!first)
            text += QLatin1Char('\n');
        text += line;
        first = false;
    }
    return text;
}

QVariantList PLMCompileDraftSheetController::replacementObjectsFromString(const QString& text)
{
    using compilesheetrows::integerValue;
    QVariantList rows;
    if (text.isEmpty())
        return rows;
    for (const QString& paragraph : compilesheetrows::componentParagraphs(text)) {
        const QStringList parts = paragraph.split(compilesheetrows::fieldSeparator);
        if (parts.size() != 6)
            continue;
        rows << QVariantMap {{PLMReplacementIgnoreKey, integerValue(parts.at(0))},
            {PLMReplacementVariableKey, parts.at(1)}, {PLMReplacementReplacementKey, parts.at(2)},
            {PLMReplacementRegExKey, integerValue(parts.at(3))},
            {PLMReplacementCaseSensitiveKey, integerValue(parts.at(4))},
            {PLMReplacementWholeWordKey, integerValue(parts.at(5))}};
    }
    return rows;
}

QVariantList PLMCompileDraftSheetController::mmdMetaDataRowInfoFromString(const QString& text)
{
    QVariantList rows;
    bool continuing = false;
    for (const QString& paragraph : compilesheetrows::componentParagraphs(text)) {
        const qsizetype colon = paragraph.indexOf(QLatin1Char(':'));
        const bool keyLine = colon >= 0 && !(paragraph.size() > 0 && paragraph.at(0).isSpace());
        if (keyLine) {
            QString key = paragraph.left(colon);
            while (!key.isEmpty() && (key.front() == QLatin1Char(' ') || key.front() == QLatin1Char('\t')))
                key.remove(0, 1);
            while (!key.isEmpty() && (key.back() == QLatin1Char(' ') || key.back() == QLatin1Char('\t')))
                key.chop(1);
            if (key.isEmpty()) {
                continuing = false;
                continue;
            }
            QString value = paragraph.mid(colon + 1);
            qsizetype start = 0;
            while (start < value.size() && value.at(start).isSpace())
                ++start;
            if (start < value.size())
                value = value.mid(start);
            rows << QVariantMap {{PLMMetaDataRowKeyKey, key}, {PLMMetaDataRowDataKey, value}};
            continuing = true;
            continue;
        }
        if (!continuing || rows.isEmpty())
            continue;
        QVariantMap last = rows.takeLast().toMap();
        last.insert(PLMMetaDataRowDataKey,
            QString(last.value(PLMMetaDataRowDataKey).toString() + QLatin1Char('\n') + paragraph));
        rows << last;
    }
    return rows;
}

qsizetype PLMCompileDraftSheetController::insertMetaDataRow(QVariantList& rows, qsizetype selectedRow)
{
    const qsizetype index = selectedRow >= 0 && selectedRow < rows.size() ? selectedRow + 1 : rows.size();
    rows.insert(index, QVariantMap());
    return index;
}

void PLMCompileDraftSheetController::insertMMDMetaData()
{
    // With the window loaded the metadata tab's table inserts after its own selection.
    if (m_metaDataPane && m_metaDataPane->mmdMetaDataTable().tableView()) {
        m_metaDataPane->mmdMetaDataTable().insertRow();
        return;
    }
    QVariantList rows = mmdMetaData();
    selectedMMDMetaDataRow = insertMetaDataRow(rows, selectedMMDMetaDataRow);
    m_projectCompileOptions->setValue(PLMCompileProjectMultiMarkdownMetaData, rows);
}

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

void PLMCompileDraftSheetController::cancelOperation()
{
    if (m_contentsPane->closeCurrentPopover())
        return;
    resetAndClose(true);
}

void PLMCompileDraftSheetController::buildContentsAndReplacementsViews()
{
    m_contentsPane->buildViews(*m_optionsTabView->widget(ContentsTab));
    QWidget* page = m_optionsTabView->widget(ReplacementsTab);
    static_cast<QVBoxLayout*>(page->layout())->addWidget(m_replacementsPane->makeTableView(page), 1);
    m_replacementsPane->modifierFlags = [this] { return modifierFlags(); };
    m_replacementsPane->changed = [this] {
        m_projectCompileOptions->setValue(PLMCompileProjectReplacements, m_replacementsPane->replacements());
    };
    setUpFormatsListDragging();
    if (m_dialog)
        m_dialog->installEventFilter(new compilesheetrows::EscapeFilter(*this, m_dialog));
}

void PLMCompileDraftSheetController::contentsFormatOrTypeDidChange()
{
    updateOptionsStackViewForCurrentFileFormat();
    if (!isWindowLoaded() || !mainDocument())
        return;
    m_contentsPane->frontAndBackMatter().updateCurrentFrontAndBackMatterSettings();
    coverAndContentsDidChange(false);
    m_sectionLayoutsPane->setShowsFontOverrideOptions(m_showsFontOverrideOptions);
    m_sectionLayoutsPane->updateFontOverridePopUpSelection();
    updateUsedSectionLayoutPreviews();
    updatePageLayoutPreview();
}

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

void PLMCompileDraftSheetController::synchronizeContentsAndReplacements()
{
    m_replacementsPane->setReplacements(m_projectCompileOptions->value(PLMCompileProjectReplacements).toList());
    m_contentsPane->synchronize();
    coverAndContentsDidChange(true);
}
