#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <QPointer>
#include <QStringList>
#include <map>
#include <memory>

class QComboBox;
class QLabel;
class QVBoxLayout;

// The "Footnotes & Comments" pane ("Annotations" for MultiMarkdown): how footnotes, endnotes, inline
// annotations and linked comments are written. What applies differs much between output types, so the pane
// shows, top to bottom, the option views that apply to the shown type.
class PLM_EXPORT PLMCompileFormatFootnotesPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatFootnotesPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatFootnotesPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override { updateFootnoteStylePopUps(); }
    void fileTypeDidChange() override;
    void paneWasListed() override { updateAvailableFootnoteAndAnnotationViewsForCurrentFormat(); }
    void paneDidShow() override { updateFootnoteStylePopUps(); }
    void formatStylesDidChange() override { updateFootnoteStylePopUps(); }

    // Refills the stack with the views for the shown type and options.
    void updateAvailableFootnoteAndAnnotationViewsForCurrentFormat();
    void updateFootnotesStackView() { updateAvailableFootnoteAndAnnotationViewsForCurrentFormat(); }
    // The UI-state flags "canGroupBySubheadings" and "annotationMarkersUsed", and the controls they enable.
    void updateRichTextGroupEndnotesBySubheadingsAvailable();
    void updateAnnotationMarkersUsed();
    // Rebuilds the footnote and endnote subheading style pop-ups; a stale identifier is dropped.
    void updateFootnoteStylePopUps();
    void changeStyle(const QString& key, int index);

    // The names of the views in the stack, top to bottom.
    QStringList shownViews() const;
    // The bottom spacing of the plain-text and other types' footnote view.
    int plainTextRTFDBottomSpacing() const;
    QString footnotesBecomeEndnotesText() const;
    QComboBox* stylePopUp(const QString& key) const;

private:
    QWidget* makeOptionView(const QString& name);
    void addStylePopUp(QWidget& view, const QString& key, const QString& name, const QString& label);
    void addAnnotationMarkers(QWidget& view);
    void addCommentPattern(QWidget& view);

    QPointer<QWidget> m_stack;
    QVBoxLayout* m_stackLayout = nullptr;
    std::map<QString, QPointer<QWidget>> m_views;
    QPointer<QLabel> m_becomeEndnotesLabel;
    QString m_defaultFootnotesBecomeEndnotesLabel;
    bool m_updatingPopUps = false;
};
