#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace platform {

class TextView;

// The spelling panel of Show Spelling and Grammar: the misspelled word of a text view, the spell checker's
// guesses for it, and Change, Find Next, Ignore and Learn. It works on the view it was last shown for, and
// Find Next is the view's Check Document Now. Hunspell checks no grammar, so the panel has no grammar part.
// Its language pop-up lists the installed dictionaries; the one chosen is the checking language of every
// view from then on, and of later runs.
class PLM_PLATFORM_EXPORT SpellingPanel : public QWidget {
    Q_OBJECT
public:
    static SpellingPanel& shared();
    SpellingPanel();
    ~SpellingPanel() override;

    // Shows the panel for the view: the selected word when it is misspelled, else the next misspelled one.
    void showForTextView(TextView* view);
    TextView* textView() const { return m_view; }

    // The misspelled word in the view ("" when there is none), the replacement in the word field and the
    // guesses shown; choosing a guess puts it in the word field.
    QString misspelledWord() const { return m_misspelled; }
    QString replacement() const;
    void setReplacement(const QString& word);
    QStringList guesses() const;
    void chooseGuess(int index);

    // The languages offered (codes of the installed dictionaries, in the pop-up's order) and the one shown.
    QStringList languages() const;
    QString selectedLanguage() const;
    // Makes the language the spell checker's and checks the views that check while typing again; the word
    // shown is looked at afresh. False when no dictionary of that language is installed.
    bool chooseLanguage(const QString& language);

    // Change puts the replacement in place of the misspelled word (one undo step "Spelling Correction");
    // Ignore keeps the word in the view's spell document, Learn in the personal list; each then finds the next.
    void change();
    void ignore();
    void learn();
    void findNext();

private:
    // Takes the view's selection as the misspelled word when it is one; false otherwise.
    bool takeSelectedWord();
    void showWord(const QString& word);
    void fillLanguages();

    QPointer<TextView> m_view;
    QString m_misspelled;
    Range m_misspelledRange = Range::notFound();
    QLabel* m_status = nullptr;
    QLineEdit* m_word = nullptr;
    QListWidget* m_guesses = nullptr;
    QComboBox* m_languages = nullptr;
};

} // namespace platform
