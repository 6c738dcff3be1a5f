/*
 * Shows the project's printing options and paper choice in a tabbed dialog and writes them back on
 * OK. Most controls are registered in maps under the attribute key they edit, so updateInterface
 * and readControlsIntoAttributes can loop over them; a new option usually needs just one more
 * addCheckBox call. Paper, orientation, units and fonts are handled one by one in those same two
 * methods, which must stay mirror images. Nothing reaches the settings or the print info until
 * accept; reject reverts the settings and refills the controls.
 */
#include "app/window/PLMPageSetupSheet.h"

#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/window/PLMPageLayoutController.h"
#include "framework/controls/JXComboBoxFontAdditions.h"
#include "framework/foundation/JXFontAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/text/FontManager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageSize>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace plmpagesetupsheet {

// Built once and returned by reference. The order here is the order in the pop-up.
const QList<QPageSize::PageSizeId>& paperSizes()
{
    static const QList<QPageSize::PageSizeId> sizes {QPageSize::Letter, QPageSize::Legal, QPageSize::A4, QPageSize::A5,
        QPageSize::A3, QPageSize::B5, QPageSize::Executive, QPageSize::Tabloid};
    return sizes;
}

QString sizeText(double size)
{
    return QString::number(size, 'g', 4);
}

} // namespace plmpagesetupsheet

// The print info is the sheet's own copy: it is passed as const, yet readControlsIntoAttributes
// changes the member, so the caller's object does not follow an OK by itself.
PLMPageSetupSheet::PLMPageSetupSheet(
    PLMPageLayoutSettings& controller, const platform::PrintInfo& printInfo, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_printInfo(printInfo)
{
    using platform::localized;
    setWindowTitle(localized("Page Setup"));
    auto* layout = new QVBoxLayout(this);

    // Paper and orientation: the project's print settings.
    auto* paperForm = new QFormLayout;
    m_paperPopUp = new QComboBox(this);
    // The page size ID travels as the entry's data, so lookups do not depend on the displayed
    // name.
    for (QPageSize::PageSizeId id : plmpagesetupsheet::paperSizes())
        m_paperPopUp->addItem(QPageSize::name(id), int(id));
    paperForm->addRow(localized("Paper Size:"), m_paperPopUp);
    auto* orientationRow = new QHBoxLayout;
    m_portrait = new QRadioButton(localized("Portrait"), this);
    m_landscape = new QRadioButton(localized("Landscape"), this);
    // The group makes the two buttons exclusive; updateInterface has to allow for that when it
    // sets them.
    auto* orientationGroup = new QButtonGroup(this);
    orientationGroup->addButton(m_portrait);
    orientationGroup->addButton(m_landscape);
    orientationRow->addWidget(m_portrait);
    orientationRow->addWidget(m_landscape);
    orientationRow->addStretch();
    paperForm->addRow(localized("Orientation:"), orientationRow);
    layout->addLayout(paperForm);

    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);

    // Margins and general options.
    auto* marginsPage = new QWidget;
    auto* marginsForm = new QFormLayout(marginsPage);
    const std::pair<QString, QString> margins[]
        = {{PLMPageLayoutTopMarginKey, localized("Top:")}, {PLMPageLayoutBottomMarginKey, localized("Bottom:")},
            {PLMPageLayoutLeftMarginKey, localized("Left:")}, {PLMPageLayoutRightMarginKey, localized("Right:")}};
    // Two decimals also bound what is stored: a margin of 2.126 is shown as 2.13, and OK then
    // saves 2.13.
    for (const auto& [key, title] : margins) {
        auto* field = new QDoubleSpinBox(marginsPage);
        field->setDecimals(2);
        field->setRange(0, 10000);
        marginsForm->addRow(title, field);
        m_marginFields.insert(key, field);
    }
    m_unitPopUp = new QComboBox(marginsPage);
    // The position in this list is the number stored for the unit, from 0 for centimeters to 3 for
    // points, so entries must not be reordered, and an added one needs the clamp in
    // updateInterface widened.
    m_unitPopUp->addItems({localized("Centimeters"), localized("Inches"), localized("Picas"), localized("Points")});
    marginsForm->addRow(localized("Units:"), m_unitPopUp);
    // Connected after the items are added, so that filling the pop-up, which selects its first
    // entry, does not trigger it. The margin fields it updates exist by now.
    connect(m_unitPopUp, &QComboBox::currentIndexChanged, this, [this] { updateMarginUnits(); });
    addCheckBox(marginsForm, PLMPageLayoutPrintPageNumbersKey, localized("Print page numbers"));
    addCheckBox(marginsForm, PLMPageLayoutAvoidsWidowsAndOrphansKey, localized("Avoid widows and orphans"));
    m_tabs->addTab(marginsPage, localized("Margins"));

    auto* documentsPage = new QWidget;
    auto* documentsForm = new QFormLayout(documentsPage);
    addCheckBox(documentsForm, PLMPageLayoutPrintFilenameAndDateKey, localized("Add file name and date to header"));
    addCheckBox(documentsForm, PLMPageLayoutPrintTitleKey, localized("Print title"));
    addCheckBox(documentsForm, PLMPageLayoutPrintMetaDataKey, localized("Print metadata"));
    addCheckBox(documentsForm, PLMPageLayoutPrintSynopsisKey, localized("Print synopsis"));
    addCheckBox(documentsForm, PLMPageLayoutPrintTextKey, localized("Print text"));
    addCheckBox(documentsForm, PLMPageLayoutPrintNotesKey, localized("Print notes"));
    addCheckBox(documentsForm, PLMPageLayoutRemoveAnnotationsKey, localized("Remove inline annotations"));
    addCheckBox(documentsForm, PLMPageLayoutInsertCommentsKey, localized("Print comments as inline annotations"));
    addCheckBox(documentsForm, PLMPageLayoutScaleImagesToFitKey, localized("Scale images to fit"));
    addCheckBox(documentsForm, PLMPageLayoutPrintWebBackgroundsKey, localized("Print web page backgrounds"));
    addCheckBox(documentsForm, PLMPageLayoutOverrideFontKey, localized("Override font"));
    addFontRow(documentsForm, PLMPageLayoutPrintingFontKey, localized("Font:"));
    m_tabs->addTab(documentsPage, localized("Documents"));

    auto* cardsPage = new QWidget;
    auto* cardsForm = new QFormLayout(cardsPage);
    addCheckBox(cardsForm, PLMPageLayoutIndexCardsPrintTitlesKey, localized("Print titles"));
    addCheckBox(cardsForm, PLMPageLayoutIndexCardsEmboldenTitlesKey, localized("Bold titles"));
    addCheckBox(cardsForm, PLMPageLayoutIndexCardsPrintLabelKey, localized("Color titles with label color"));
    addCheckBox(cardsForm, PLMPageLayoutIndexCardsPrintCardNumbersKey, localized("Number cards"));
    addCheckBox(cardsForm, PLMPageLayoutIndexCardsPrintKeywordsKey, localized("Print keywords"));
    addCheckBox(cardsForm, PLMPageLayoutIndexCardsIgnoreTitlesOnlyKey, localized("Ignore cards without synopses"));
    addCheckBox(cardsForm, PLMPageLayoutIndexCardsPrintCuttingGuideKey, localized("Print cutting guides"));
    addCheckBox(cardsForm, PLMPageLayoutIndexCardsForceLandscapeKey, localized("Force landscape"));
    addCheckBox(cardsForm, PLMPageLayoutIndexCardsOverrideFontKey, localized("Override font"));
    addFontRow(cardsForm, PLMPageLayoutIndexCardsFontKey, localized("Font:"));
    m_tabs->addTab(cardsPage, localized("Index Cards"));

    auto* outlinePage = new QWidget;
    auto* outlineForm = new QFormLayout(outlinePage);
    addCheckBox(outlineForm, PLMPageLayoutOutlinePrintTitlesKey, localized("Titles"));
    addCheckBox(outlineForm, PLMPageLayoutOutlinePrefixTitlesWithNumberKey, localized("Number titles"));
    addCheckBox(outlineForm, PLMPageLayoutOutlinePrintSynopsesKey, localized("Synopses"));
    addCheckBox(outlineForm, PLMPageLayoutOutlinePrintLabelAndStatusKey, localized("Label and status"));
    addCheckBox(outlineForm, PLMPageLayoutOutlinePrintKeywordsKey, localized("Keywords"));
    addCheckBox(outlineForm, PLMPageLayoutOutlinePrintCustomMetaDataKey, localized("Custom metadata"));
    addCheckBox(outlineForm, PLMPageLayoutOutlinePrintWordCountKey, localized("Word counts"));
    addCheckBox(outlineForm, PLMPageLayoutOutlinePrintCharacterCountKey, localized("Character counts"));
    addCheckBox(outlineForm, PLMPageLayoutOutlinePrintTargetsKey, localized("Targets"));
    addCheckBox(outlineForm, PLMPageLayoutOutlineIndentLevelsKey, localized("Indent levels"));
    addCheckBox(outlineForm, PLMPageLayoutOutlinerPrintFilenameKey, localized("File name in header"));
    addFontRow(outlineForm, PLMPageLayoutOutlineFontKey, localized("Font:"));
    m_tabs->addTab(outlinePage, localized("Outline"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept and reject are virtual, so these connections reach the overrides below, which save or
    // revert before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Last, because it looks controls up by key and uses them without a null test; all of them
    // have to be registered first.
    updateInterface();
}

// The layout must have been created on its page, as the box takes its parent from there. The key
// has to be unique, since a second box under the same key would replace the first in the map and
// no longer be filled or read.
void PLMPageSetupSheet::addCheckBox(QFormLayout* layout, const QString& key, const QString& title)
{
    auto* box = new QCheckBox(title, layout->parentWidget());
    layout->addRow(box);
    m_checkBoxes.insert(key, box);
}

// Registers a family and a size control under one key; updateInterface and fontFromControls expect
// both to be there.
void PLMPageSetupSheet::addFontRow(QFormLayout* layout, const QString& key, const QString& title)
{
    auto* row = new QHBoxLayout;
    auto* families = new QComboBox(layout->parentWidget());
    families->addItems(JXFontAdditions::availableFontsList());
    auto* sizes = new QComboBox(layout->parentWidget());
    // Editable so that sizes missing from the list, such as 10.5, can be shown and typed;
    // setEditText in updateInterface depends on it.
    sizes->setEditable(true);
    JXComboBoxFontAdditions::populateWithFontSizes(*sizes);
    row->addWidget(families, 1);
    row->addWidget(sizes);
    layout->addRow(title, row);
    m_fontFamilies.insert(key, families);
    m_fontSizes.insert(key, sizes);
}

// Fills every control from the settings and the print info. It runs at construction and again
// after a cancel, so it must set each control outright and not assume a fresh one.
void PLMPageSetupSheet::updateInterface()
{
    const QVariantMap& attributes = m_controller.pageLayoutAttributes();
    // A key missing from the attributes unchecks its box; a missing margin likewise shows as 0.
    for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it)
        it.value()->setChecked(attributes.value(it.key()).toBool());
    for (auto it = m_marginFields.cbegin(); it != m_marginFields.cend(); ++it)
        it.value()->setValue(attributes.value(it.key()).toDouble());
    // A stored number outside the list is pulled to the nearest end: 7 selects points, -1
    // centimeters.
    m_unitPopUp->setCurrentIndex(
        int(std::clamp<qint64>(attributes.value(PLMPageLayoutMarginUnitsKey).toLongLong(), 0, 3)));

    const std::pair<QString, QFont> fonts[]
        = {{PLMPageLayoutPrintingFontKey, PLMPageLayoutController::printingFont(attributes)},
            {PLMPageLayoutIndexCardsFontKey, PLMPageLayoutController::indexCardsFont(attributes)},
            {PLMPageLayoutOutlineFontKey, PLMPageLayoutController::outlineFont(attributes)}};
    for (const auto& [key, font] : fonts) {
        QComboBox* families = m_fontFamilies.value(key);
        const QString family = platform::FontManager::familyName(font);
        // MatchFixedString compares whole names without regard to case, so a family stored in
        // different capitals still finds its entry and is not added twice.
        int index = families->findText(family, Qt::MatchFixedString);
        if (index < 0) {
            // A family fontconfig answers for though it is not listed still shows as chosen.
            families->addItem(family);
            index = families->count() - 1;
        }
        families->setCurrentIndex(index);
        m_fontSizes.value(key)->setEditText(plmpagesetupsheet::sizeText(font.pointSizeF()));
    }

    const QSizeF paper = m_printInfo.paperSize();
    // The paper list is upright and orientation is chosen separately, so the sides are sorted
    // first: A4 held as 842 by 595 points is looked up as 595 by 842. The fuzzy match absorbs
    // small rounding differences.
    const QSizeF portraitPaper(qMin(paper.width(), paper.height()), qMax(paper.width(), paper.height()));
    const QPageSize::PageSizeId id = QPageSize::id(portraitPaper, QPageSize::Point, QPageSize::FuzzyMatch);
    int paperIndex = m_paperPopUp->findData(int(id));
    if (paperIndex < 0) {
        m_paperPopUp->addItem(QPageSize(portraitPaper, QPageSize::Point).name(), int(id));
        paperIndex = m_paperPopUp->count() - 1;
    }
    m_paperPopUp->setCurrentIndex(paperIndex);
    const bool landscape = m_printInfo.orientation() == platform::PaperOrientation::Landscape;
    // Both calls are needed. In an exclusive group, unchecking the checked button has no effect,
    // so going back to portrait only works by checking the portrait button.
    m_landscape->setChecked(landscape);
    m_portrait->setChecked(!landscape);
    // Called directly because the pop-up signals only when its index changes, and the suffixes
    // would stay unset if the stored unit is the one already selected.
    updateMarginUnits();
}

// Changes the label only; the numbers are not converted. A margin of 2.50 stays 2.50 when the unit
// is switched.
void PLMPageSetupSheet::updateMarginUnits()
{
    const QString suffix = QStringLiteral(" ") + PLMPageLayoutController::marginUnitSuffix(m_unitPopUp->currentIndex());
    for (QDoubleSpinBox* field : std::as_const(m_marginFields))
        field->setSuffix(suffix);
}

// Builds the font from the pair of controls under the key. Size text that is not a number becomes
// 0; the fallback is handed on with it to fontWithFamily_size_fallback.
QFont PLMPageSetupSheet::fontFromControls(const QString& key, const QFont& fallback) const
{
    const QString family = m_fontFamilies.value(key)->currentText();
    const double size = m_fontSizes.value(key)->currentText().trimmed().toDouble();
    return PLMPageLayoutController::fontWithFamily_size_fallback(family, size, fallback);
}

void PLMPageSetupSheet::readControlsIntoAttributes()
{
    // Starts from the current attributes and overwrites the keys that have controls, so entries
    // this sheet does not show are carried through unchanged.
    QVariantMap attributes = m_controller.pageLayoutAttributes();
    for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it)
        attributes.insert(it.key(), it.value()->isChecked());
    for (auto it = m_marginFields.cbegin(); it != m_marginFields.cend(); ++it)
        attributes.insert(it.key(), it.value()->value());
    attributes.insert(PLMPageLayoutMarginUnitsKey, qint64(m_unitPopUp->currentIndex()));
    // Each font key has its own default as the fallback; the three must not be swapped.
    attributes.insert(PLMPageLayoutPrintingFontKey,
        PLMPageLayoutController::attributeValueForFont(
            fontFromControls(PLMPageLayoutPrintingFontKey, PLMPageLayoutController::defaultPrintingFont())));
    attributes.insert(PLMPageLayoutIndexCardsFontKey,
        PLMPageLayoutController::attributeValueForFont(fontFromControls(
            PLMPageLayoutIndexCardsFontKey, PLMPreferencesPanelController::defaultIndexCardsTextFont())));
    attributes.insert(PLMPageLayoutOutlineFontKey,
        PLMPageLayoutController::attributeValueForFont(
            fontFromControls(PLMPageLayoutOutlineFontKey, PLMPreferencesPanelController::defaultOutlinerFont())));
    // The settings receive the whole map in one call, after all controls have been read.
    m_controller.setPageLayoutAttributes(attributes);

    const auto id = QPageSize::PageSizeId(m_paperPopUp->currentData().toInt());
    // The ID gives the upright size, which is turned for landscape: A4 is 595 by 842 points and
    // becomes 842 by 595. updateInterface undoes this by sorting the sides.
    QSizeF paper = QPageSize(id).size(QPageSize::Point);
    if (m_landscape->isChecked())
        paper.transpose();
    m_printInfo.setPaperSize(paper);
    m_printInfo.setPaperName(QPageSize(id).key());
    m_printInfo.setOrientation(
        m_landscape->isChecked() ? platform::PaperOrientation::Landscape : platform::PaperOrientation::Portrait);
}

// The controls must be read before saving, or the file would get the old options. The dialog
// closes last.
void PLMPageSetupSheet::accept()
{
    readControlsIntoAttributes();
    m_controller.savePageLayoutAttributes();
    QDialog::accept();
}

// Also reached by the Escape key. The print info needs no reverting because only accept changes
// it; the controls are refilled so that a sheet shown again does not present the abandoned edits.
void PLMPageSetupSheet::reject()
{
    m_controller.revertPageLayoutAttributes();
    updateInterface();
    QDialog::reject();
}
