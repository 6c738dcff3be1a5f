#include "app/window/PLMClippingTitlePanel.h"

#include "platform/foundation/Localized.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>

namespace clippingtitlepanel {

// Room the window manager's title bar takes besides the title: its buttons and margins.
constexpr int TitleBarRoom = 160;
// Room left in the field past the proposed title, to go on typing.
constexpr int FieldSlack = 24;

} // namespace clippingtitlepanel

PLMClippingTitlePanel::PLMClippingTitlePanel(QWidget* parent, const QString& panelTitle, const QString& defaultTitle)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("clippingTitlePanel"));
    setWindowTitle(panelTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(platform::localized("Title:"), this));
    m_field = new QLineEdit(defaultTitle, this);
    m_field->setObjectName(QStringLiteral("clippingTitleField"));
    // The whole proposed title shows: its width, the field's frame and text margins, and some room after it.
    QStyleOptionFrame frame;
    frame.initFrom(m_field);
    frame.lineWidth = m_field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, m_field);
    const QSize text(m_field->fontMetrics().horizontalAdvance(defaultTitle) + clippingtitlepanel::FieldSlack,
        m_field->fontMetrics().height());
    const QMargins margins = m_field->textMargins();
    m_field->setMinimumWidth(
        m_field->style()
            ->sizeFromContents(QStyle::CT_LineEdit, &frame,
                text + QSize(margins.left() + margins.right() + 4, margins.top() + margins.bottom()), m_field)
            .width());
    m_field->selectAll();
    layout->addWidget(m_field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The window title shows whole in the title bar.
    setMinimumWidth(std::max(minimumSizeHint().width(),
        QFontMetrics(font()).horizontalAdvance(panelTitle) + clippingtitlepanel::TitleBarRoom));
}

std::optional<QString> PLMClippingTitlePanel::run(
    QWidget* parent, const QString& panelTitle, const QString& defaultTitle)
{
    PLMClippingTitlePanel panel(parent, panelTitle, defaultTitle);
    if (panel.exec() != QDialog::Accepted)
        return std::nullopt;
    return panel.titleField()->text();
}
