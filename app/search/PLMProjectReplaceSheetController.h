#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMProjectReplaceNotifications.h"
#include "app/ports/PLMProjectReplaceSheet.h"
#include "app/search/PLMProjectReplace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

class JXComment;
class PLMProjectPort;

// The options of project replace in the user defaults (absent keys leave the sheet as it was made).
inline const QString PLMProjectReplaceSearchType = QStringLiteral("PLMProjectReplaceSearchType");
inline const QString PLMProjectReplaceIgnoreCase = QStringLiteral("PLMProjectReplaceIgnoreCase");
inline const QString PLMProjectReplaceIgnoreDiacritics = QStringLiteral("PLMProjectReplaceIgnoreDiacritics");
inline const QString PLMProjectReplaceSelectionOnly = QStringLiteral("PLMProjectReplaceSelectionOnly");
inline const QString PLMProjectReplaceAffectsTitles = QStringLiteral("PLMProjectReplaceAffectsTitles");
inline const QString PLMProjectReplaceAffectsText = QStringLiteral("PLMProjectReplaceAffectsText");
inline const QString PLMProjectReplaceAffectsNotes = QStringLiteral("PLMProjectReplaceAffectsNotes");
inline const QString PLMProjectReplaceAffectsSynopses = QStringLiteral("PLMProjectReplaceAffectsSynopses");
inline const QString PLMProjectReplaceAffectsCustomMetaData = QStringLiteral("PLMProjectReplaceAffectsCustomMetaData");
inline const QString PLMProjectReplaceAffectsSnapshots = QStringLiteral("PLMProjectReplaceAffectsSnapshots");
// Once ticked in the warning, the warning no longer shows.
inline const QString PLMSuppressProjectReplaceWarning = QStringLiteral("PLMSuppressProjectReplaceWarning");

// The sheet that replaces a phrase across the titles, texts with their comments, notes, synopses, text
// custom fields and snapshots of a project's items, with its progress, a warning that it cannot be undone
// and the number of changed items. Made once per project; it keeps its texts between uses. Main thread.
class PLM_EXPORT PLMProjectReplaceSheetController : public PLMProjectReplaceSheet {
public:
    // The project must outlive the controller.
    explicit PLMProjectReplaceSheetController(PLMProjectPort& project);
    ~PLMProjectReplaceSheetController() override;

    // Makes the replace sheets of every project from now on.
    static void install();

    void orderFrontReplaceSheet() override;
    QDialog* window();

    void prepareForSheet();
    void clearProgress();
    void loadButtonStates();
    void saveButtonStates() const;
    // The check boxes whose states the defaults keep, each with its key.
    QList<std::pair<QCheckBox*, QString>> rememberedCheckBoxes() const;
    void loadFindStringFromPasteboard();
    void loadFindStringToPasteboard() const;
    bool canPerformProjectReplace() const;
    void cancelAndClose();
    void swapStrings();
    void updateSearchType();
    // The run over the chosen items; beeps when a replace is not possible.
    void replace();

    // The parts of one item; true when something changed.
    bool performReplaceInTitleOfDocument(const PLMBinderDocumentPointer& item);
    bool performReplaceInTextOfDocument(const PLMBinderDocumentPointer& item);
    bool performReplaceInNotesOfDocument(const PLMBinderDocumentPointer& item);
    bool performReplaceInSynopsisOfDocument(const PLMBinderDocumentPointer& item);
    bool performReplaceInCustomMetaDataOfDocument(const PLMBinderDocumentPointer& item);
    bool performReplaceInSnapshotsOfDocument(const PLMBinderDocumentPointer& item);
    bool performReplaceInComment(JXComment& comment);

    PLMProjectReplaceOptions options() const;

    // The sheet's controls.
    QLineEdit* findTextField() const { return m_findTextField; }
    QLineEdit* replaceWithTextField() const { return m_replaceWithTextField; }
    QComboBox* searchTypePopUp() const { return m_searchTypePopUp; }
    QCheckBox* ignoreCaseButton() const { return m_ignoreCaseButton; }
    QCheckBox* ignoreDiacriticsButton() const { return m_ignoreDiacriticsButton; }
    QPushButton* replaceButton() const { return m_replaceButton; }
    QProgressBar* progressIndicator() const { return m_progressIndicator; }
    QLabel* replaceResultsTextField() const { return m_replaceResultsTextField; }
    QCheckBox* affectSelectedDocsOnlyButton() const { return m_affectSelectedDocsOnlyButton; }
    QCheckBox* searchTitlesButton() const { return m_searchTitlesButton; }
    QCheckBox* searchTextsButton() const { return m_searchTextsButton; }
    QCheckBox* searchNotesButton() const { return m_searchNotesButton; }
    QCheckBox* searchSynopsesButton() const { return m_searchSynopsesButton; }
    QCheckBox* searchCustomMetaDataButton() const { return m_searchCustomMetaDataButton; }
    QCheckBox* affectSnapshotsButton() const { return m_affectSnapshotsButton; }

private:
    void loadWindow();
    void updateReplaceButton();
    void post(const QString& name, const PLMBinderDocumentPointer& item) const;

    PLMProjectPort& m_project;
    QPointer<QDialog> m_window;
    QPointer<QLineEdit> m_findTextField;
    QPointer<QLineEdit> m_replaceWithTextField;
    QPointer<QComboBox> m_searchTypePopUp;
    QPointer<QCheckBox> m_ignoreCaseButton;
    QPointer<QCheckBox> m_ignoreDiacriticsButton;
    QPointer<QPushButton> m_replaceButton;
    QPointer<QProgressBar> m_progressIndicator;
    QPointer<QLabel> m_replaceResultsTextField;
    QPointer<QCheckBox> m_affectSelectedDocsOnlyButton;
    QPointer<QCheckBox> m_searchTitlesButton;
    QPointer<QCheckBox> m_searchTextsButton;
    QPointer<QCheckBox> m_searchNotesButton;
    QPointer<QCheckBox> m_searchSynopsesButton;
    QPointer<QCheckBox> m_searchCustomMetaDataButton;
    QPointer<QCheckBox> m_affectSnapshotsButton;
    bool m_running = false;
};
