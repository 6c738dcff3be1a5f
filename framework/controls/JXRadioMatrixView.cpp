/*
 * Gathers the direct child buttons, sorts them along one axis and carries the selection both ways.
 * A click reaches radioButtonAction, which calls the bindings with m_didTriggerValueChange set, so
 * a setter called from a binding stores its value and leaves the buttons alone. At other times the
 * setters also check and uncheck the buttons. updateButtonsList has to run before either direction
 * works for a new button.
 */
#include "framework/controls/JXRadioMatrixView.h"

#include <QAbstractButton>
#include <algorithm>

JXRadioMatrixView::JXRadioMatrixView(QWidget* parent)
    : QWidget(parent)
{
}

void JXRadioMatrixView::setVertical(bool vertical)
{
    m_vertical = vertical;
    updateButtonsList();
}

void JXRadioMatrixView::updateButtonsList()
{
    // Dropping the old connections first keeps a button that is found again from reporting each
    // click twice.
    for (QAbstractButton* button : std::as_const(m_buttons))
        disconnect(button, nullptr, this, nullptr);
    m_buttons = findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (QAbstractButton* button : std::as_const(m_buttons)) {
        button->setAutoExclusive(true);
        connect(button, &QAbstractButton::clicked, this, [this, button] { radioButtonAction(button); });
    }
    // Top first (y grows downwards here), or left first.
    std::stable_sort(m_buttons.begin(), m_buttons.end(),
        [this](QAbstractButton* a, QAbstractButton* b) { return m_vertical ? a->y() < b->y() : a->x() < b->x(); });
}

void JXRadioMatrixView::setSelectedTag(qint64 tag)
{
    m_selectedTag = tag;
    if (m_didTriggerValueChange)
        return;
    for (QAbstractButton* button : std::as_const(m_buttons)) {
        // Exclusivity would keep one button on: every button may be off when no tag matches.
        button->setAutoExclusive(false);
        // A button without the property reads as tag 0, so it is checked when the tag is 0.
        button->setChecked(button->property("tag").toLongLong() == tag);
        button->setAutoExclusive(true);
    }
}

void JXRadioMatrixView::setSelectedIndex(qsizetype index)
{
    m_selectedIndex = index;
    if (m_didTriggerValueChange)
        return;
    // An index outside the list, such as -1, turns all the buttons off.
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setAutoExclusive(false);
        m_buttons[i]->setChecked(i == index);
        m_buttons[i]->setAutoExclusive(true);
    }
}

void JXRadioMatrixView::setNilValueForKey(const QString& key)
{
    if (key == QLatin1String("selectedTag"))
        setSelectedTag(0);
    else if (key == QLatin1String("selectedIndex"))
        setSelectedIndex(0);
}

void JXRadioMatrixView::radioButtonAction(QAbstractButton* button)
{
    m_didTriggerValueChange = true;
    if (selectedTagBinding)
        selectedTagBinding(button->property("tag").toLongLong());
    // The index is the place in the sorted list, not the order of creation: with buttons at y 40,
    // 10 and 70, a click on the first reports 1.
    if (selectedIndexBinding)
        selectedIndexBinding(m_buttons.indexOf(button));
    m_didTriggerValueChange = false;
}
