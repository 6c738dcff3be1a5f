/*
 * Fits the tab labels by trying fonts on the live tab bar and comparing the width it asks for with
 * the width of the tab view. The fit runs when awakeFromNib or updateLabelFont is called; this
 * class does not repeat it when tabs or sizes change.
 */
#include "JXAutoShrinkingLabelsTabView.h"

#include "framework/controls/JXAutoShrinking.h"

#include <QTabBar>

JXAutoShrinkingLabelsTabView::JXAutoShrinkingLabelsTabView(QWidget* parent)
    : QTabWidget(parent)
{
}

void JXAutoShrinkingLabelsTabView::awakeFromNib()
{
    updateLabelFont();
}

double JXAutoShrinkingLabelsTabView::minimumTabsWidth() const
{
    QTabBar* bar = tabBar();
    const Qt::TextElideMode elide = bar->elideMode();
    // With eliding on, the size hint may count shortened labels, so it is switched off for the
    // measurement and then put back.
    bar->setElideMode(Qt::ElideNone);
    const double width = bar->sizeHint().width();
    bar->setElideMode(elide);
    return width;
}

void JXAutoShrinkingLabelsTabView::updateLabelFont()
{
    QTabBar* bar = tabBar();
    if (bar->isHidden() || count() == 0)
        return;
    // The joined labels only tell shrunkFont whether there is any text at all; the width comes
    // from the tab bar.
    QString labels;
    for (int index = 0; index < count(); ++index)
        labels += tabText(index);
    const QFont original = bar->font();
    const std::optional<QFont> font = JXAutoShrinking::shrunkFont(labels, original, [&](const QFont& trial) {
        // The bar measures with its own font, so each trial has to be set on it before the width
        // is asked for.
        bar->setFont(trial);
        return minimumTabsWidth() <= width();
    });
    // Settles the bar on the chosen font, or on the original when nullopt says that nothing is to
    // change.
    bar->setFont(font.value_or(original));
}
