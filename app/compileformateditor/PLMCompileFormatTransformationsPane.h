#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <QList>
#include <QPointer>
#include <memory>

class QVBoxLayout;

// The "Transformations" pane: text changes made while compiling, in groups of options that concern the
// shown output type.
class PLM_EXPORT PLMCompileFormatTransformationsPane : public PLMCompileFormatOptionsPane {
public:
    enum Group { AllFormats = 0, RichText, UnderlineLinks, PrintPDF, PlainText, AddIndents, GroupCount };

    explicit PLMCompileFormatTransformationsPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatTransformationsPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void paneWasListed() override { updateTransformationsStackViewForCurrentFileFormat(); }

    // The groups the output type shows, in order.
    static QList<Group> groupsForFileType(quint64 type, bool htmlStyling);
    void updateTransformationsStackViewForCurrentFileFormat();
    // The italics-to-underline box has tag 0, the underline-to-italics box tag 1.
    void changeItalicUnderlineConversionOptions(int tag);
    QList<Group> shownGroups() const { return m_shown; }
    QWidget* groupView(Group group) const;

private:
    QPointer<QWidget> m_stack;
    QList<QPointer<QWidget>> m_groups;
    QList<Group> m_shown;
};
