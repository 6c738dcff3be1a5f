#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// A view filled with white in the light appearance.
class JX_EXPORT JXWhiteView : public QWidget {
    Q_OBJECT
public:
    explicit JXWhiteView(QWidget* parent = nullptr);
    ~JXWhiteView() override;

    // The fill now; invalid in the dark appearance, where the view draws nothing of its own.
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
