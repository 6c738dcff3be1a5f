/*
 * Offers a dialog that describes a list and applies it to the selected paragraphs of a text view.
 * The fields are combined into a format string such as "{decimal}.", from which a new TextList is
 * made each time one is asked for. Opening the panel sets the target view, and accepting it hands
 * the list to that view. The one shared panel keeps its fields between uses, whichever view it is
 * opened for.
 */
#include "platform/text/TextListPanel.h"

#include "platform/appkit/ApplicationShared.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextList.h"
#include "platform/text/TextView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace platform {

TextListPanel& TextListPanel::shared()
{
    // The panel's widgets must go before the application object does.
    return ApplicationShared<TextListPanel>::get([]() -> TextListPanel* { return new TextListPanel(); });
}

void TextListPanel::orderFrontForTextView(TextView* textView)
{
    TextListPanel& panel = shared();
    // A guarded pointer: it becomes null when the view is destroyed while the panel is still open,
    // and apply() then returns false.
    panel.m_textView = textView;
    panel.show();
    panel.raise();
}

QStringList TextListPanel::markerStyles()
{
    // The order is that of the pop-up, and the first entry is also what setFields falls back to.
    return {QStringLiteral("disc"), QStringLiteral("circle"), QStringLiteral("square"), QStringLiteral("diamond"),
        QStringLiteral("hyphen"), QStringLiteral("check"), QStringLiteral("decimal"),
        QStringLiteral("decimal-leading-zero"), QStringLiteral("lower-alpha"), QStringLiteral("upper-alpha"),
        QStringLiteral("lower-roman"), QStringLiteral("upper-roman")};
}

TextListPanel::TextListPanel()
{
    setWindowTitle(localized("Lists"));
    m_style = new QComboBox(this);
    for (const QString& style : markerStyles()) {
        // Each entry shows real markers, three for a numbered style and one for a bullet, and
        // carries the style's name as its data. setFields and textList work with that name, not
        // with the visible text.
        const TextList sample(u'{' + style + u'}');
        m_style->addItem(sample.isOrdered() ? sample.markerForItemNumber(1) + QStringLiteral(", ")
                    + sample.markerForItemNumber(2) + QStringLiteral(", ") + sample.markerForItemNumber(3)
                                            : sample.markerForItemNumber(1),
            style);
    }
    m_prefix = new QLineEdit(this);
    m_suffix = new QLineEdit(this);
    m_prepends = new QCheckBox(localized("Prepend enclosing list marker"), this);
    m_start = new QSpinBox(this);
    m_start->setRange(0, 9999);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The panel closes whether or not the list changed anything in the view.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        hide();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QFormLayout(this);
    layout->addRow(localized("Bullet or Number:"), m_style);
    layout->addRow(localized("Prefix:"), m_prefix);
    layout->addRow(localized("Suffix:"), m_suffix);
    layout->addRow(QString(), m_prepends);
    layout->addRow(localized("Start at:"), m_start);
    layout->addRow(buttons);
    // The fields start out describing "{decimal}." counted from 1.
    setFields(QStringLiteral("decimal"), QString(), QStringLiteral("."), false, 1);
}

void TextListPanel::setFields(
    const QString& markerStyle, const QString& prefix, const QString& suffix, bool prepends, int startNumber)
{
    // findData gives -1 for an unknown style; the maximum turns that into the first entry instead
    // of an empty selection.
    m_style->setCurrentIndex(std::max(0, m_style->findData(markerStyle)));
    m_prefix->setText(prefix);
    m_suffix->setText(suffix);
    m_prepends->setChecked(prepends);
    m_start->setValue(startNumber);
}

std::shared_ptr<TextList> TextListPanel::textList() const
{
    // The style's name goes in braces between the literal texts: a prefix "(" and a suffix ")"
    // around decimal give "({decimal})".
    const QString format = m_prefix->text() + u'{' + m_style->currentData().toString() + u'}' + m_suffix->text();
    auto list
        = std::make_shared<TextList>(format, m_prepends->isChecked() ? unsigned(TextList::PrependEnclosingMarker) : 0u);
    list->setStartingItemNumber(m_start->value());
    return list;
}

bool TextListPanel::apply()
{
    return m_textView && m_textView->setTextListForSelectedParagraphs(textList(), QStringLiteral("Change List Style"));
}

} // namespace platform
