/*
 * Runs the table of contents sheet and holds the values it edits. Beginning the sheet derives the
 * default margin, fills values never set, builds the dialog on first use and copies the values
 * into its fields. Edits flow back through the fields' signals, and the end of the sheet commits
 * pending text before the completion runs. A flag shared by the signal handlers and showValues
 * keeps a programmatic update from being taken for an edit.
 */
#include "app/controls/PLMToCSheetController.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/Sheets.h"

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

PLMToCSheetController::PLMToCSheetController() = default;

PLMToCSheetController::~PLMToCSheetController()
{
    // Deletion is deferred because the controller can be destroyed from the completion, while the
    // ending of the dialog may still be under way.
    if (m_window)
        m_window->deleteLater();
}

void PLMToCSheetController::setTocIndent(double indent)
{
    m_tocIndent = indent;
    showValues();
}

void PLMToCSheetController::setTocRightMargin(double margin)
{
    m_tocRightMargin = margin;
    showValues();
}

void PLMToCSheetController::setTocUsesPageWidthForRightMargin(double uses)
{
    m_tocUsesPageWidthForRightMargin = uses;
    showValues();
}

QDialog* PLMToCSheetController::window()
{
    if (!m_window)
        loadWindow();
    return m_window;
}

void PLMToCSheetController::loadWindow()
{
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("ToCSheet"));
    dialog->setWindowTitle(QObject::tr("Table of Contents"));
    auto* form = new QFormLayout;
    auto* indent = new QDoubleSpinBox(dialog);
    indent->setObjectName(QStringLiteral("tocIndent"));
    auto* margin = new QDoubleSpinBox(dialog);
    margin->setObjectName(QStringLiteral("tocRightMargin"));
    for (QDoubleSpinBox* field : {indent, margin}) {
        field->setRange(0, 10000);
        field->setDecimals(1);
        field->setSuffix(QObject::tr(" pt"));
        // Without this each keystroke would report a value: typing 120 would store 1, 12 and 120
        // in turn.
        field->setKeyboardTracking(false);
    }
    auto* pageWidth = new QCheckBox(QObject::tr("Right margin follows the page width"), dialog);
    pageWidth->setObjectName(QStringLiteral("tocUsesPageWidthForRightMargin"));
    form->addRow(QObject::tr("Indent:"), indent);
    form->addRow(QObject::tr("Right margin:"), margin);
    form->addRow(QString(), pageWidth);
    auto* reset = new QPushButton(QObject::tr("Reset to Defaults"), dialog);
    auto* ok = new QPushButton(QObject::tr("OK"), dialog);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addLayout(buttons);

    QObject::connect(indent, &QDoubleSpinBox::valueChanged, dialog, [this](double value) {
        if (!m_showingValues)
            m_tocIndent = value;
    });
    QObject::connect(margin, &QDoubleSpinBox::valueChanged, dialog, [this](double value) {
        if (!m_showingValues)
            m_tocRightMargin = value;
    });
    QObject::connect(pageWidth, &QCheckBox::toggled, dialog, [this](bool on) {
        if (!m_showingValues)
            m_tocUsesPageWidthForRightMargin = on ? 1 : 0;
        if (m_rightMarginField)
            m_rightMarginField->setEnabled(!on);
    });
    QObject::connect(reset, &QPushButton::clicked, dialog, [this] { resetToDefaults(); });
    QObject::connect(ok, &QPushButton::clicked, dialog, [this] { closeSheet(); });
    m_window = dialog;
    m_indentField = indent;
    m_rightMarginField = margin;
    m_pageWidthCheckBox = pageWidth;
    // Needs the pointers above: showValues returns at once while m_window is null and otherwise
    // uses the fields unchecked.
    showValues();
}

void PLMToCSheetController::showValues()
{
    if (!m_window)
        return;
    // Setting a field emits its change signal, and the fields cannot show everything the members
    // hold: an indent of -1 appears as 0, and without the flag that 0 would be stored and the
    // default of 36 never filled in.
    m_showingValues = true;
    m_indentField->setValue(std::max(0.0, m_tocIndent));
    m_rightMarginField->setValue(std::max(0.0, m_tocRightMargin));
    m_pageWidthCheckBox->setChecked(m_tocUsesPageWidthForRightMargin != 0);
    // setChecked emits nothing when the state is unchanged, so the enabled state is also set here.
    m_rightMarginField->setEnabled(m_tocUsesPageWidthForRightMargin == 0);
    m_showingValues = false;
}

void PLMToCSheetController::commitEditedValues()
{
    // A value typed but not yet confirmed counts.
    for (QDoubleSpinBox* field : {m_indentField.data(), m_rightMarginField.data()}) {
        if (field)
            field->interpretText();
    }
}

bool PLMToCSheetController::beginSheetWithTextView_printInfo_completionHandler(
    QWidget* textView, const std::optional<platform::PrintInfo>& printInfo, std::function<void()> completion)
{
    // A page 595.3 wide with side margins of 72 gives 451.3, rounded down to 451.
    m_defaultRightMargin = printInfo
        ? std::floor(printInfo->paperSize().width() - printInfo->leftMargin() - printInfo->rightMargin())
        : DefaultRightMarginWithoutPrintInfo;
    // Only negative values count as unset, so a chosen 0 stays and later sheets keep earlier
    // choices.
    if (m_tocIndent < 0)
        m_tocIndent = DefaultIndent;
    if (m_tocRightMargin < 0)
        m_tocRightMargin = m_defaultRightMargin;
    QDialog* sheet = window();
    showValues();
    m_completion = std::move(completion);
    const bool began = platform::Sheets::beginSheet(
        textView ? textView->window() : nullptr, sheet, [this](qint64) { sheetDidEnd(); });
    // Without a sheet there is no end to release the completion, so its captures are dropped here.
    if (!began)
        m_completion = nullptr;
    return began;
}

void PLMToCSheetController::sheetDidEnd()
{
    // Must come first, so that the completion reads the final values.
    commitEditedValues();
    // The completion may hold the last reference to this controller: nothing of it is touched after.
    const std::function<void()> completion = std::move(m_completion);
    // A moved-from function is not guaranteed to be empty.
    m_completion = nullptr;
    if (completion)
        completion();
}

void PLMToCSheetController::resetToDefaults()
{
    m_tocIndent = DefaultIndent;
    m_tocUsesPageWidthForRightMargin = 1;
    m_tocRightMargin = m_defaultRightMargin;
    showValues();
}

void PLMToCSheetController::closeSheet()
{
    if (m_window)
        platform::Sheets::endSheet(m_window, 0);
}
