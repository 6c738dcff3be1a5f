/*
 * Builds a dialog that lists clashing names in a read-only box and offers four buttons, each tied
 * to a number. A click reports its number twice, first as a signal and then as the dialog's result
 * code, so a caller can use either one.
 */
#include "JXImportStylesSheet.h"

#include "platform/foundation/Localized.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

JXImportStylesSheet::JXImportStylesSheet(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("importStylesSheet"));
    setWindowTitle(platform::localized("Import Styles"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(platform::localized(
        "The following styles have the same names as styles in this project. How should they be imported?"));
    label->setWordWrap(true);
    layout->addWidget(label);
    conflictingStylesTextView = new QPlainTextEdit;
    conflictingStylesTextView->setObjectName(QStringLiteral("conflictingStylesTextView"));
    conflictingStylesTextView->setReadOnly(true);
    layout->addWidget(conflictingStylesTextView);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* title, qint64 tag) {
        auto* button = new QPushButton(platform::localized(title));
        button->setObjectName(QStringLiteral("importStylesButton%1").arg(tag));
        // The lambda copies the tag because it runs after the constructor's locals are gone. The
        // signal goes out before done(), so directly connected receivers run while the dialog is
        // still open. Escape goes through reject() instead and gives result 0 without the signal.
        connect(button, &QPushButton::clicked, this, [this, tag] {
            Q_EMIT buttonClicked(tag);
            done(int(tag));
        });
        buttons->addWidget(button);
        return button;
    };
    addButton("Cancel", 0);
    buttons->addStretch();
    addButton("Keep Existing", 1);
    addButton("Replace Existing", 2);
    addButton("Import All and Rename", 3)->setDefault(true);
    layout->addLayout(buttons);
}

void JXImportStylesSheet::setConflictingNames(const QStringList& names)
{
    conflictingStylesTextView->setPlainText(names.join(u'\n'));
}
