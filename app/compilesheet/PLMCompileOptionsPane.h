#pragma once

#include "app/PlumenerExport.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>

class PLMOptionsController;
class QVBoxLayout;

// The compile window's options tab: groups of option controls, built once, of which the stack shows those
// that apply to the chosen output type and format. Every control edits the window's copy of the project
// compile options through the options controller it is bound with.
class PLM_EXPORT PLMCompileOptionsPane {
public:
    // What decides the groups shown: the output type and what the engine and the chosen format say of it.
    struct Conditions {
        quint64 type = 0;
        bool supportsFullRTFOptions = false;
        bool printOnDemand = false; // PDF with the format's print-on-demand optimisation
        bool xmlFriendly = false; // plain text made XML-friendly by the format
        bool usesPostProcessing = false;
        bool pandoc = false;
        bool kindleGenInsideKindlePreviewer = false;
    };
    // The groups in the order shown, and the few single controls some types take out of their group.
    struct Layout {
        QStringList groups;
        bool showsEndNoteButtons = false;
        bool showsRemoveLinksBox = true;
        bool showsKindleGenResetButton = true;
    };
    static Layout layoutForConditions(const Conditions& conditions);

    // Builds every group inside the page (once) and binds its controls.
    void buildViews(QWidget& page, PLMOptionsController& controller);
    // Refills the stack with the groups of the conditions, closed by a 1-by-1 empty view.
    void update(const Conditions& conditions);
    // The names of the views in the stack now, in order ("" for the closing empty view).
    QStringList shownViewNames() const;
    QWidget* group(const QString& name) const;
    QWidget* stackView() const { return m_stackView; }
    QPushButton* kindleGenResetButton() const { return m_kindleGenResetButton; }

    // The warning image shown beside formats with duplicate identifiers; made once.
    static QImage errorIcon();

private:
    QWidget* addGroup(const QString& name, PLMOptionsController& controller, QWidget* parent);

    QPointer<QWidget> m_stackView;
    QVBoxLayout* m_stackLayout = nullptr;
    std::map<QString, QPointer<QWidget>> m_groups;
    QPointer<QWidget> m_closingView;
    QPointer<QWidget> m_linkedFootnotesAsEndnotesButton;
    QPointer<QWidget> m_inlineFootnotesAsEndnotesButton;
    QPointer<QWidget> m_removeLinksCheckbox;
    QPointer<QPushButton> m_kindleGenResetButton;
};
