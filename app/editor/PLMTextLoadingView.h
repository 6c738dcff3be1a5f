#pragma once

#include "app/PlumenerExport.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// What an editor pane shows while it gathers the texts of a large joined text: a busy indicator over the
// background of the text (a page-view grey when pages are shown, the text background otherwise).
class PLM_EXPORT PLMTextLoadingView : public QWidget {
public:
    explicit PLMTextLoadingView(QWidget* parent = nullptr);

    void setUsesPageView(bool usesPageView);
    bool usesPageView() const { return m_usesPageView; }
    void setShowProgress(bool showProgress);
    bool showsProgress() const { return m_showProgress; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_usesPageView = false;
    bool m_showProgress = false;
};
