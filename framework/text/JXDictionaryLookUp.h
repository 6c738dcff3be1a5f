#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QPointer>
#include <QString>
#include <memory>

class QLineEdit;
class QTextBrowser;
class QWidget;

namespace platform {
class Popover;
class TextView;
} // namespace platform

// Definitions and synonyms of a word for the text views' look-up commands: WordNet's glosses (English only)
// and the thesaurus of the spell checker's language, shown as a popover at the word or in the dictionary
// panel.
class JX_EXPORT JXDictionaryLookUp {
public:
    // The definitions and synonyms as HTML; a sentence saying so when the language has no dictionary or the
    // word is in none.
    static QString definitionHTMLForString_language(const QString& word, const QString& language);
    // The language looked up in: the spell checker's.
    static QString currentLanguage();

    // A transient popover below the characters of the view (their first line), answered so callers and
    // tests can see it; it deletes itself when closed.
    static platform::Popover* showDefinitionPopoverForTextView_range(
        platform::TextView& textView, platform::Range range, const QString& word);
};

// "Look Up in Dictionary and Thesaurus": one panel for the application with a search field and the
// definitions of the word in it.
class JX_EXPORT JXDictionaryPanelController {
public:
    static JXDictionaryPanelController& sharedInstance();
    void showWithString(const QString& word);
    QWidget* window() const { return m_window.data(); }
    QString shownHTML() const;

private:
    JXDictionaryPanelController() = default;
    void lookUp();

    QPointer<QWidget> m_window;
    QLineEdit* m_field = nullptr;
    QTextBrowser* m_browser = nullptr;
};
