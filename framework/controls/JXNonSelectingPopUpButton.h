#pragma once

#include "framework/AppKitExport.h"

#include <QComboBox>

// A pop-up whose first and last few items are commands ("Edit...", "Other..."): choosing one runs it
// (commandItemActivated) and never makes it the selected item.
class JX_EXPORT JXNonSelectingPopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit JXNonSelectingPopUpButton(QWidget* parent = nullptr);

    int numberOfTopItemsToIgnore() const { return m_topItemsToIgnore; }
    void setNumberOfTopItemsToIgnore(int count) { m_topItemsToIgnore = count; }
    int numberOfBottomItemsToIgnore() const { return m_bottomItemsToIgnore; }
    void setNumberOfBottomItemsToIgnore(int count) { m_bottomItemsToIgnore = count; }

    // Whether the item may become the selected one.
    bool isSelectableIndex(int index) const;
    // Selects the item when it may be selected; otherwise the selection stays.
    void selectItemAtIndex(int index);
    // What choosing an item from the menu does: a selectable one is selected (activated), a command runs.
    void chooseItemAtIndex(int index);

Q_SIGNALS:
    void commandItemActivated(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_topItemsToIgnore = 0;
    int m_bottomItemsToIgnore = 2;
    int m_lastSelected = -1;
};
