// The spelling panel: one misspelled word at a time, with its guesses.

#include "SpellingPanel.h"

#include "platform/appkit/ApplicationShared.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace platform {

SpellingPanel& SpellingPanel::shared()
{
    // The panel's widgets must go before the application object does.
    return ApplicationShared<SpellingPanel>::get([]() -> SpellingPanel* { return new SpellingPanel(); });
}

// A null parent with Qt::Tool makes the panel a tool window of its own, so it is not tied to the
// window of the view it works on.
SpellingPanel::SpellingPanel()
    : QWidget(nullptr, Qt::Tool)
{
    setWindowTitle(localized("Spelling and Grammar"));
    m_status = new QLabel(this);
    m_word = new QLineEdit(this);
    m_guesses = new QListWidget(this);
    auto* changeButton = new QPushButton(localized("Change"), this);
    auto* findNextButton = new QPushButton(localized("Find Next"), this);
    auto* ignoreButton = new QPushButton(localized("Ignore"), this);
    auto* learnButton = new QPushButton(localized("Learn"), this);
    m_languages = new QComboBox(this);
    m_languages->setObjectName(QStringLiteral("spellingLanguagePopUp"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_status, 0, 0, 1, 2);
    layout->addWidget(m_word, 1, 0);
    layout->addWidget(changeButton, 1, 1);
    // The guesses span rows 2 to 5 beside the three buttons in rows 2 to 4, which is why the
    // language pop-up starts at row 6.
    layout->addWidget(m_guesses, 2, 0, 4, 1);
    layout->addWidget(findNextButton, 2, 1);
    layout->addWidget(ignoreButton, 3, 1);
    layout->addWidget(learnButton, 4, 1);
    layout->addWidget(m_languages, 6, 0, 1, 2);
    fillLanguages();
    // The activated signal comes only from the user's choice, so setting the index in
    // fillLanguages() does not lead back into chooseLanguage().
    connect(m_languages, &QComboBox::activated, this,
        [this](int index) { chooseLanguage(m_languages->itemData(index).toString()); });
    connect(changeButton, &QPushButton::clicked, this, [this] { change(); });
    connect(findNextButton, &QPushButton::clicked, this, [this] { findNext(); });
    connect(ignoreButton, &QPushButton::clicked, this, [this] { ignore(); });
    connect(learnButton, &QPushButton::clicked, this, [this] { learn(); });
    connect(m_guesses, &QListWidget::currentRowChanged, this, [this](int row) { chooseGuess(row); });
}

SpellingPanel::~SpellingPanel() = default;

void SpellingPanel::showForTextView(TextView* view)
{
    // The pointer is a QPointer and turns null when the view is destroyed, so the methods that use
    // the view test it first.
    m_view = view;
    // Dictionaries may have been installed since the panel was last shown.
    fillLanguages();
    // A misspelled word already selected is kept. Otherwise findNext() moves on, and with a null
    // view it just clears the panel.
    if (!takeSelectedWord())
        findNext();
    show();
    raise();
}

QString SpellingPanel::replacement() const
{
    return m_word->text();
}

void SpellingPanel::setReplacement(const QString& word)
{
    m_word->setText(word);
}

QStringList SpellingPanel::guesses() const
{
    QStringList words;
    for (int row = 0; row < m_guesses->count(); ++row)
        words.append(m_guesses->item(row)->text());
    return words;
}

// Only the word field changes here; the text stays as it is until change(). The range test also
// absorbs the -1 that the list reports when no row is current.
void SpellingPanel::chooseGuess(int index)
{
    if (index >= 0 && index < m_guesses->count())
        m_word->setText(m_guesses->item(index)->text());
}

// Rebuilds the pop-up from the installed dictionaries and the checker's current language. A
// current language that is not installed is put first, so with "de" and "en" installed and "fr"
// current the list is fr, de, en and index 0 is shown.
void SpellingPanel::fillLanguages()
{
    // Clearing and refilling change the current index; the blocker keeps those steps from being
    // signalled and ends with the method.
    const QSignalBlocker quiet(m_languages);
    m_languages->clear();
    const QString current = SpellChecker::shared().language();
    QStringList codes = SpellChecker::availableLanguages();
    if (!current.isEmpty() && !codes.contains(current))
        codes.prepend(current);
    for (const QString& code : std::as_const(codes))
        m_languages->addItem(SpellChecker::displayNameForLanguage(code), code);
    // Adding to an empty combo box makes the first item current, so the index is set explicitly.
    // With no current language indexOf() gives -1, which leaves nothing selected.
    m_languages->setCurrentIndex(int(codes.indexOf(current)));
    m_languages->setEnabled(!codes.isEmpty());
}

QStringList SpellingPanel::languages() const
{
    QStringList codes;
    for (int index = 0; index < m_languages->count(); ++index)
        codes.append(m_languages->itemData(index).toString());
    return codes;
}

// Empty when no item is current, since the missing item data converts to an empty string.
QString SpellingPanel::selectedLanguage() const
{
    return m_languages->currentData().toString();
}

bool SpellingPanel::chooseLanguage(const QString& language)
{
    SpellChecker& checker = SpellChecker::shared();
    // The checker is asked to switch only when the language differs. On failure the refill puts
    // the pop-up back on the checker's language, because the user's click has already moved it.
    if (language != checker.language() && !checker.setLanguage(language)) {
        fillLanguages();
        beep();
        return false;
    }
    // Reached also when the language was already the checker's, so an explicit choice is stored
    // either way.
    UserDefaults::standard().setString(SpellChecker::LanguageDefaultsKey, language);
    fillLanguages();
    // The marks of the old language mean nothing now: every view that checks while typing checks again.
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* view = qobject_cast<TextView*>(widget);
        if (view && view->isContinuousSpellCheckingEnabled())
            view->setContinuousSpellCheckingEnabled(true);
    }
    // The word is judged again under the new language without moving the selection. The extra
    // showWord() matters when there is no view, since takeSelectedWord() then returns before
    // touching the panel.
    if (!takeSelectedWord())
        showWord(QString());
    return true;
}

// The selection counts only when the checker's first misspelled range equals it exactly. If the
// checker reports {0, 3}, a selection of {0, 3} is taken, but {0, 7} is not and clears the panel.
// An empty selection is rejected whatever the checker returns.
bool SpellingPanel::takeSelectedWord()
{
    if (!m_view)
        return false;
    const QString text = m_view->string();
    const Range selected = clampRange(m_view->selectedRange(), text.size());
    const Range word = SpellChecker::shared().firstMisspelledWordRange(text, selected, m_view->spellDocumentTag());
    if (selected.length == 0 || word != selected) {
        showWord(QString());
        return false;
    }
    m_misspelledRange = selected;
    showWord(text.mid(selected.location, selected.length));
    return true;
}

// Keeps the word and its range in step: an empty word also resets the range. For a non-empty word
// the caller must have set m_misspelledRange, as takeSelectedWord() does.
void SpellingPanel::showWord(const QString& word)
{
    m_misspelled = word;
    if (word.isEmpty())
        m_misspelledRange = Range::notFound();
    m_status->setText(word.isEmpty() ? localized("No misspelled words found.") : word);
    m_word->setText(word);
    // With signals blocked, rebuilding the list cannot reach chooseGuess(), so the word field
    // keeps the misspelled word until a guess is picked.
    m_guesses->blockSignals(true);
    m_guesses->clear();
    if (!word.isEmpty())
        m_guesses->addItems(SpellChecker::shared().guessesForWord(word));
    m_guesses->blockSignals(false);
}

void SpellingPanel::change()
{
    const QString word = replacement();
    // The view's selection must still be the word the panel shows: the user may have edited meanwhile.
    if (!m_view || m_misspelled.isEmpty() || word.isEmpty() || m_view->selectedRange() != m_misspelledRange) {
        beep();
        return;
    }
    const Range range = m_misspelledRange;
    const TextStorage* storage = m_view->textStorage();
    // The replacement takes the attributes of the word's first character for its whole length;
    // typing attributes stand in when there is no character to read.
    const Attributes attributes = storage && range.location < storage->length()
        ? storage->attributesAtIndex(range.location)
        : m_view->typingAttributes();
    // When the view refuses the change, the panel keeps its word and range, so the user can try
    // again.
    if (m_view->replaceCharactersWithUserAction(range, AttributedString(word, attributes), "Spelling Correction"))
        findNext();
}

void SpellingPanel::ignore()
{
    if (!m_view || m_misspelled.isEmpty())
        return;
    // The word must be ignored before the search goes on, or the same word could be found again.
    // The document tag is the one takeSelectedWord() checks with.
    SpellChecker::shared().ignoreWord(m_misspelled, m_view->spellDocumentTag());
    findNext();
}

void SpellingPanel::learn()
{
    if (!m_view || m_misspelled.isEmpty())
        return;
    // Learning also comes before the search, but takes no document tag.
    SpellChecker::shared().learnWord(m_misspelled);
    findNext();
}

void SpellingPanel::findNext()
{
    if (!m_view) {
        showWord(QString());
        return;
    }
    // The result comes back through the view's selection, which takeSelectedWord() then reads. If
    // that selection is not a misspelled word, the panel is cleared.
    m_view->checkSpelling();
    takeSelectedWord();
}

} // namespace platform
