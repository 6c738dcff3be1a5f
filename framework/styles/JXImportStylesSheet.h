#pragma once

#include "framework/AppKitExport.h"

#include <QDialog>

class QPlainTextEdit;

// The sheet that asks what to do with imported styles whose names the project's styles of the same kind
// already use. Its buttons end it with their tags: 0 cancel, 1 keep the existing styles, 2 replace their
// definitions, 3 import everything under unique names.
class JX_EXPORT JXImportStylesSheet : public QDialog {
    Q_OBJECT
public:
    explicit JXImportStylesSheet(QWidget* parent = nullptr);

    // The conflicting names, one per line.
    QPlainTextEdit* conflictingStylesTextView = nullptr;
    void setConflictingNames(const QStringList& names);

Q_SIGNALS:
    void buttonClicked(qint64 tag);
};
