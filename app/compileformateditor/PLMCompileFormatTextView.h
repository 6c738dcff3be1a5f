#pragma once

#include "app/PlumenerExport.h"
#include "framework/text/JXAttributeEditingTextViews.h"

#include <functional>

// The sample of a section layout in the format editor: only the formatting of its elements can change, and
// only where the owner allows it (main text and notes stay as written unless the layout overrides them).
class PLM_EXPORT PLMCompileFormatTextView : public JXFormattingChangingTextView {
    Q_OBJECT
public:
    explicit PLMCompileFormatTextView(QWidget* parent = nullptr);
    ~PLMCompileFormatTextView() override;

    // Whether a range of the sample may take a formatting change.
    std::function<bool(platform::Range)> rangeIsEditable;

    QStringList allowedCustomAttributes() const override;
    bool shouldChangeTextInRanges(
        const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings) override;
};
