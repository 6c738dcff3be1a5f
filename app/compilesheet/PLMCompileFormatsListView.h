#pragma once

#include "app/PlumenerExport.h"

#include <QListWidget>

// The compile window's list of formats. Typing selects the first format whose name starts with the letters
// typed in quick succession (the indent under a heading aside); headings and spacing rows are never chosen,
// and letters that match no format leave the chosen one selected.
class PLM_EXPORT PLMCompileFormatsListView : public QListWidget {
public:
    using QListWidget::QListWidget;

    void keyboardSearch(const QString& search) override;

private:
    // The row of the first chooseable item from start on (wrapping round) whose name starts with prefix; -1
    // when none does.
    int rowMatching(const QString& prefix, int start) const;

    QString m_typed;
    qint64 m_lastKeyTime = 0;
};
