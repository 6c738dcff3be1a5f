#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// A view filled with a very light grey in the light appearance.
class JX_EXPORT JXGreyView : public QWidget {
    Q_OBJECT
public:
    explicit JXGreyView(QWidget* parent = nullptr);
    ~JXGreyView() override;

    // The fill now; invalid in the dark appearance, where the view draws nothing of its own.
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
