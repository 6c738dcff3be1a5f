/*
 * Lays out a dialog for a style's name, type, font flags, shortcut, next style and highlight box,
 * and reports what the user does through signals. It does not close itself or store a style: OK
 * and Cancel only emit buttonClicked with 1 or 0, and the receiver does the rest. The pop-ups
 * carry numbers as item data, which selectedTag and selectItemWithTag read and match. The
 * highlight colour is held in a field and painted on a button, and picking one goes through the
 * application's shared colour panel.
 */
#include "JXStyleSheet.h"

#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stylesheet {

// The height the next-style row takes; collapsing it makes the sheet that much lower.
constexpr int NextStyleRowHeight = 39;

// The item data is the style type number and does not follow the item order: index 1 holds 2 and
// index 2 holds 1. Read and select by data, not by index.
QComboBox* typePopUp(QWidget* parent)
{
    auto* popUp = new QComboBox(parent);
    popUp->addItem(platform::localized("Paragraph and Character Style"), 0);
    popUp->addItem(platform::localized("Paragraph Style"), 2);
    popUp->addItem(platform::localized("Character Style"), 1);
    return popUp;
}

} // namespace stylesheet

JXStyleSheet::JXStyleSheet(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("JXStyleSheet"));
    auto* layout = new QVBoxLayout(this);
    titleTextField = new QLabel(this);
    QFont bold = titleTextField->font();
    bold.setBold(true);
    titleTextField->setFont(bold);
    layout->addWidget(titleTextField);
    styleNameTextField = new QLineEdit(this);
    styleNameTextField->setPlaceholderText(platform::localized("Style Name"));
    layout->addWidget(styleNameTextField);

    auto* form = new QFormLayout;
    // Three pages share one place in the form. The first two have a pop-up each, so a choice in
    // one leaves the other alone; the third is a plain label because its type cannot be changed.
    styleTypeTabView = new platform::TabView(this);
    addStyleTypePopUp = stylesheet::typePopUp(styleTypeTabView);
    styleTypeTabView->addTabViewItem(QStringLiteral("NEWSTYLE"), addStyleTypePopUp);
    redefineStyleTypePopUp = stylesheet::typePopUp(styleTypeTabView);
    styleTypeTabView->addTabViewItem(QStringLiteral("REPARASTYLE"), redefineStyleTypePopUp);
    styleTypeTabView->addTabViewItem(
        QStringLiteral("RECHARSTYLE"), new QLabel(platform::localized("Character Style"), styleTypeTabView));
    // Holds the tab view to the height of one pop-up, so the form row does not change size with
    // the page.
    styleTypeTabView->setFixedHeight(addStyleTypePopUp->sizeHint().height());
    form->addRow(platform::localized("Type:"), styleTypeTabView);
    saveFontButton = new QCheckBox(platform::localized("Include font face"), this);
    saveFontSizeButton = new QCheckBox(platform::localized("Include font size"), this);
    saveFontButton->setChecked(true);
    saveFontSizeButton->setChecked(true);
    form->addRow(QString(), saveFontButton);
    form->addRow(QString(), saveFontSizeButton);
    shortcutPopUp = new QComboBox(this);
    form->addRow(platform::localized("Shortcut:"), shortcutPopUp);
    layout->addLayout(form);

    m_nextStyleRow = new QVBoxLayout;
    nextStyleDivider = new QFrame(this);
    nextStyleDivider->setFrameShape(QFrame::HLine);
    m_nextStyleRow->addWidget(nextStyleDivider);
    auto* nextRow = new QHBoxLayout;
    nextStyleLabel = new QLabel(platform::localized("Next style:"), this);
    nextStylePopUp = new QComboBox(this);
    nextRow->addWidget(nextStyleLabel);
    nextRow->addWidget(nextStylePopUp, 1);
    m_nextStyleRow->addLayout(nextRow);
    layout->addLayout(m_nextStyleRow);

    auto* boxRow = new QHBoxLayout;
    drawHighlightBoxButton = new QCheckBox(platform::localized("Draw highlight box"), this);
    highlightBoxColorWell = new QPushButton(this);
    highlightBoxColorWell->setObjectName(QStringLiteral("highlightBoxColorWell"));
    highlightBoxColorWell->setFixedSize(44, 22);
    darkModeHighlightPreviewView = new QFrame(this);
    darkModeHighlightPreviewView->setFixedSize(22, 22);
    darkModeHighlightPreviewView->setAutoFillBackground(true);
    darkModeHighlightPreviewView->hide();
    boxRow->addWidget(drawHighlightBoxButton);
    boxRow->addStretch(1);
    boxRow->addWidget(highlightBoxColorWell);
    boxRow->addWidget(darkModeHighlightPreviewView);
    layout->addLayout(boxRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancelButton = new QPushButton(platform::localized("Cancel"), this);
    okButton = new QPushButton(platform::localized("OK"), this);
    okButton->setDefault(true);
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    layout->addLayout(buttons);

    // textChanged fires only on a change, so the button has to start disabled to match the empty
    // name field.
    okButton->setEnabled(false);
    connect(styleNameTextField, &QLineEdit::textChanged, this,
        [this](const QString& text) { okButton->setEnabled(!text.isEmpty()); });
    connect(okButton, &QPushButton::clicked, this, [this] { Q_EMIT buttonClicked(1); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { Q_EMIT buttonClicked(0); });
    // QComboBox::activated fires only for a user's choice, so filling or selecting from code does
    // not emit these signals. The check box uses clicked for the same reason, since toggled would
    // also report setChecked().
    connect(addStyleTypePopUp, &QComboBox::activated, this, [this] { Q_EMIT styleTypeChanged(); });
    connect(redefineStyleTypePopUp, &QComboBox::activated, this, [this] { Q_EMIT styleTypeChanged(); });
    connect(shortcutPopUp, &QComboBox::activated, this, [this] { Q_EMIT shortcutChanged(); });
    connect(drawHighlightBoxButton, &QCheckBox::clicked, this, [this] { Q_EMIT highlightBoxSettingChanged(); });
    connect(highlightBoxColorWell, &QPushButton::clicked, this, [this] { chooseHighlightBoxColor(); });
    // Needs the colour well to exist already, because it sets the button's style sheet as well as
    // the field.
    setHighlightBoxColor(Qt::blue);
}

JXStyleSheet::~JXStyleSheet() = default;

void JXStyleSheet::setHighlightBoxColor(const QColor& color)
{
    m_highlightBoxColor = color;
    // HexArgb keeps the alpha, and Qt style sheets read the same order: opaque blue becomes
    // #ff0000ff. The selector uses the object name set in the constructor, so renaming the well
    // there would lose its colour.
    highlightBoxColorWell->setStyleSheet(
        QStringLiteral("QPushButton#highlightBoxColorWell { background: %1; border: 1px solid gray; }")
            .arg(color.name(QColor::HexArgb)));
}

void JXStyleSheet::setPreviewColor(const QColor& color)
{
    QPalette palette = darkModeHighlightPreviewView->palette();
    palette.setColor(QPalette::Window, color);
    darkModeHighlightPreviewView->setPalette(palette);
}

void JXStyleSheet::chooseHighlightBoxColor()
{
    // The shared colour panel serves the well while the sheet is up.
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    panel.setColor(m_highlightBoxColor);
    panel.orderFront();
    if (QColorDialog* dialog = panel.dialog()) {
        // The dialog outlives a single click, so the previous connection is dropped first. Without
        // this, a third click on the well would leave three connections and each colour change
        // would be handled three times.
        disconnect(dialog, &QColorDialog::currentColorChanged, this, nullptr);
        connect(dialog, &QColorDialog::currentColorChanged, this, [this](const QColor& color) {
            // The connection stays after the sheet is hidden, while the panel may be serving
            // something else; those colours must not reach this style.
            if (!isVisible())
                return;
            setHighlightBoxColor(color);
            Q_EMIT highlightBoxColorChanged();
        });
    }
}

qint64 JXStyleSheet::selectedTag(const QComboBox& popUp)
{
    // With nothing selected the result is 0, which is also the tag of the combined paragraph and
    // character type, so callers cannot tell the two apart.
    return popUp.currentIndex() < 0 ? 0 : popUp.currentData().toLongLong();
}

bool JXStyleSheet::selectItemWithTag(QComboBox& popUp, qint64 tag)
{
    // The first match wins, and without one the current selection stays. In the type pop-up, tag 2
    // is found at index 1.
    for (int index = 0; index < popUp.count(); ++index) {
        if (popUp.itemData(index).toLongLong() == tag) {
            popUp.setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

void JXStyleSheet::setNextStyleInfoCollapsed(bool collapsed)
{
    // The height is changed relative to its present value, so a repeated call must do nothing.
    // Collapsing a sheet 400 high asks for 361 and expanding asks for 400 again; without this test
    // a second collapse would ask for 322.
    if (collapsed == m_nextStyleCollapsed)
        return;
    m_nextStyleCollapsed = collapsed;
    nextStyleLabel->setVisible(!collapsed);
    nextStylePopUp->setVisible(!collapsed);
    nextStyleDivider->setVisible(!collapsed);
    resize(width(), height() + (collapsed ? -stylesheet::NextStyleRowHeight : stylesheet::NextStyleRowHeight));
}
