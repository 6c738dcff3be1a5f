#pragma once

#include "framework/AppKitExport.h"

#include <QList>
#include <QWidget>
#include <functional>

class QAbstractButton;

// Radio buttons laid out freely as one control with a selected tag and a selected index. The view finds its
// button children, orders them by position (top to bottom, or left to right) and pushes a click to its
// value callbacks (the bindings of "selectedTag" and "selectedIndex"); the model's answer comes back through
// the setters and only stores the values, since the buttons already show the click. A button's tag is its
// "tag" property.
class JX_EXPORT JXRadioMatrixView : public QWidget {
public:
    explicit JXRadioMatrixView(QWidget* parent = nullptr);

    bool isVertical() const { return m_vertical; }
    void setVertical(bool vertical);
    const QList<QAbstractButton*>& buttons() const { return m_buttons; }
    // Finds the button children again (after they were added).
    void updateButtonsList();

    qint64 selectedTag() const { return m_selectedTag; }
    void setSelectedTag(qint64 tag);
    qsizetype selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(qsizetype index);
    // A value of nothing for either key is 0.
    void setNilValueForKey(const QString& key);

    // The bindings: where a click's tag and index go. Without them a click changes no value of the view.
    std::function<void(qint64)> selectedTagBinding;
    std::function<void(qsizetype)> selectedIndexBinding;

    void radioButtonAction(QAbstractButton* button);

private:
    bool m_vertical = true;
    QList<QAbstractButton*> m_buttons;
    qint64 m_selectedTag = 0;
    qsizetype m_selectedIndex = 0;
    bool m_didTriggerValueChange = false;
};
