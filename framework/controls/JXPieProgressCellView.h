#pragma once

#include "framework/AppKitExport.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class JXPieProgressView;

// A table cell view that shows its value as a pie (the inspector's similarity of each similar text).
class JX_EXPORT JXPieProgressCellView : public QWidget {
public:
    explicit JXPieProgressCellView(QWidget* parent = nullptr);

    JXPieProgressView* progressView() const;
    QVariant objectValue() const { return m_objectValue; }
    // A number, or text that reads as one, sets the pie; any other value leaves it as it was.
    void setObjectValue(const QVariant& value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVariant m_objectValue;
    JXPieProgressView* m_progressView = nullptr;
};
