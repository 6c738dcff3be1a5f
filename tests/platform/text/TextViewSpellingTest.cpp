#include "TextLayoutSupport.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/SpellingPanel.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"
#include "support/ExternalTool.h"

#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace textlayouttest;
using platform::AttributedString;
using platform::Range;
using platform::SpellChecker;

namespace {

bool englishDictionary()
{
    return SpellChecker::shared().language() == QLatin1String("en_US")
        || SpellChecker::shared().setLanguage(QStringLiteral("en_US"));
}

// The ranges of the words the view marks as misspelt, in order.
QList<Range> markedWords(platform::TextView& view)
{
    QList<Range> words;
    platform::LayoutManager* manager = view.layoutManager();
    for (qsizetype index = 0; index < view.string().size(); ++index) {
        Range effective;
        if (manager->temporaryAttribute(platform::SpellingStateAttributeName, index, &effective).isValid()
            && !words.contains(effective))
            words.append(effective);
    }
    return words;
}

// A view that records the menu requests instead of opening a menu.
struct RecordingView : platform::TextView {
    int menuRequests = 0;
    std::unique_ptr<platform::Menu> menuForEvent(const QContextMenuEvent*) override
    {
        ++menuRequests;
        return nullptr;
    }
};

template <class View> std::unique_ptr<View> viewWithText(const QString& text)
{
    auto view = std::make_unique<View>();
    view->resize(400, 200);
    view->show();
    view->layoutManager()->setBackgroundLayoutEnabled(false);
    view->setAttributedString(AttributedString(text, textAttributes()));
    return view;
}

QPoint centreOfCharacter(platform::TextView& view, qsizetype index)
{
    const QList<QRectF> rects
        = view.layoutManager()->rectsForCharacterRange(Range(index, 1), Range::notFound(), *view.textContainer());
    return view.viewRectFromContainerRect(rects.value(0)).center().toPoint();
}

TEST(TextViewContextMenu, ARightClickOutsideTheSelectionSelectsTheWordThere)
{
    auto view = viewWithText<RecordingView>(QStringLiteral("One two  three"));
    struct Case {
        const char* what;
        Range before;
        qsizetype clicked;
        Range after;
    };
    const Case cases[] = {
        {"a word", Range(0, 0), 5, Range(4, 3)},
        {"inside the selection it stays", Range(0, 7), 5, Range(0, 7)},
        {"white space gives an insertion point", Range(0, 0), 8, Range(8, 0)},
    };
    for (const Case& c : cases) {
        view->setSelectedRange(c.before);
        QContextMenuEvent event(QContextMenuEvent::Mouse, centreOfCharacter(*view, c.clicked));
        QApplication::sendEvent(view.get(), &event);
        EXPECT_EQ(view->selectedRange(), c.after) << c.what;
    }
    EXPECT_EQ(view->menuRequests, 3);
    // The Menu key keeps the selection.
    view->setSelectedRange(Range(1, 0));
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint());
    QApplication::sendEvent(view.get(), &key);
    EXPECT_EQ(view->selectedRange(), Range(1, 0));
}

TEST(TextViewContextMenu, CheckDocumentNowWalksTheMisspelledWordsAndStartsAgain)
{
    if (!englishDictionary())
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    auto view = viewWithText<platform::TextView>(QStringLiteral("A speling here.\nAnd a mistak there."));
    view->setSelectedRange(Range(0, 0));
    view->checkSpelling();
    EXPECT_EQ(view->selectedRange(), Range(2, 7));
    view->checkSpelling();
    EXPECT_EQ(view->selectedRange(), Range(22, 6));
    view->checkSpelling();
    EXPECT_EQ(view->selectedRange(), Range(2, 7));

    int beeps = 0;
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    auto clean = viewWithText<platform::TextView>(QStringLiteral("Nothing wrong here."));
    clean->setSelectedRange(Range(3, 0));
    clean->checkSpelling();
    platform::setBeepHandler(previous);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(clean->selectedRange(), Range(3, 0));
}

TEST(SpellingPanel, ChangesIgnoresAndLearnsWordByWord)
{
    if (!englishDictionary())
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    const QString learned = QStringLiteral("Quorblentic");
    auto view = viewWithText<platform::TextView>(
        QStringLiteral("A speling and a mistak with ") + learned + QStringLiteral(" and mistak."));
    view->setSelectedRange(Range(0, 0));
    platform::SpellingPanel& panel = platform::SpellingPanel::shared();
    panel.showForTextView(view.get());
    ASSERT_EQ(panel.misspelledWord(), QStringLiteral("speling"));
    const qsizetype guess = panel.guesses().indexOf(QStringLiteral("spelling"));
    ASSERT_GE(guess, 0);
    panel.chooseGuess(int(guess));
    panel.change();
    EXPECT_TRUE(view->string().startsWith(QStringLiteral("A spelling and")));
    QApplication::processEvents();
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Spelling Correction"));
    // Change went on to the next word; ignoring it passes over both of its places.
    EXPECT_EQ(panel.misspelledWord(), QStringLiteral("mistak"));
    panel.ignore();
    EXPECT_EQ(panel.misspelledWord(), learned);
    panel.learn();
    EXPECT_TRUE(SpellChecker::shared().hasLearnedWord(learned));
    SpellChecker::shared().unlearnWord(learned);
    EXPECT_EQ(panel.misspelledWord(), QString());
    // A changed selection is no longer the panel's word: Change does nothing.
    panel.showForTextView(view.get());
    ASSERT_EQ(panel.misspelledWord(), learned);
    view->setSelectedRange(Range(0, 1));
    const QString before = view->string();
    const auto previous = platform::setBeepHandler([] {});
    panel.change();
    platform::setBeepHandler(previous);
    EXPECT_EQ(view->string(), before);
    panel.hide();
}

TEST(SpellingGuesses, MarkedWordsHaveTheirsReadyAndLearningDropsThem)
{
    SpellChecker checker {QString()};
    if (!checker.setLanguage(QStringLiteral("en_US")))
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    const QStringList speling = checker.guessesForWord(QStringLiteral("speling"));
    const QStringList zorplx = checker.guessesForWord(QStringLiteral("Zorplx"));
    ASSERT_FALSE(zorplx.contains(QStringLiteral("Zorplex")));
    checker.prefetchGuessesForWords({QStringLiteral("speling"), QStringLiteral("Zorplx")});
    checker.waitForPrefetchedGuesses();
    EXPECT_EQ(checker.guessesForWord(QStringLiteral("speling")), speling);
    EXPECT_EQ(checker.guessesForWord(QStringLiteral("Zorplx")), zorplx);
    // A learned word is a guess from then on, on both dictionaries.
    checker.learnWord(QStringLiteral("Zorplex"));
    EXPECT_TRUE(checker.guessesForWord(QStringLiteral("Zorplx")).contains(QStringLiteral("Zorplex")));
    checker.prefetchGuessesForWords({QStringLiteral("Zorplx"), QStringLiteral("Zorplexx")});
    checker.waitForPrefetchedGuesses();
    EXPECT_TRUE(checker.guessesForWord(QStringLiteral("Zorplexx")).contains(QStringLiteral("Zorplex")));
}

// The dictionary is read on a worker thread: whatever is asked while it is read is answered as by one read at
// once, with the personal list and the words learned meanwhile, in the language chosen last.
TEST(SpellChecker, ADictionaryStillBeingReadAnswersAsOneReadAtOnce)
{
    if (!SpellChecker::availableLanguages().contains(QStringLiteral("en_US"))
        || !SpellChecker::availableLanguages().contains(QStringLiteral("en_GB")))
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us and hunspell-en-gb are not installed";
    QTemporaryDir folder;
    const QString personal = folder.filePath(QStringLiteral("personal-dictionary.txt"));
    {
        QFile list(personal);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("Zorplex\n");
    }
    {
        SpellChecker checker {personal};
        ASSERT_TRUE(checker.setLanguage(QStringLiteral("en_US")));
        EXPECT_TRUE(checker.isAvailable());
        EXPECT_EQ(checker.language(), QStringLiteral("en_US"));
        checker.learnWord(QStringLiteral("Quxwob"));
        EXPECT_TRUE(checker.isWordCorrect(QStringLiteral("Zorplex")));
        EXPECT_TRUE(checker.isWordCorrect(QStringLiteral("Quxwob")));
        EXPECT_TRUE(checker.guessesForWord(QStringLiteral("Quxwobb")).contains(QStringLiteral("Quxwob")));
        EXPECT_FALSE(checker.isWordCorrect(QStringLiteral("colour")));
        // Languages chosen one after another, none used in between: the last one checks.
        for (const char* language : {"en_GB", "en_US", "en_GB"})
            ASSERT_TRUE(checker.setLanguage(QString::fromLatin1(language)));
        EXPECT_TRUE(checker.isWordCorrect(QStringLiteral("colour")));
        EXPECT_FALSE(checker.isWordCorrect(QStringLiteral("speling")));
        EXPECT_EQ(checker.misspelledWordRanges(QStringLiteral("A speling Quxwob Zorplex"), Range(0, 24)),
            QList<Range> {Range(2, 7)});
        // A language without a dictionary leaves the one being read in place.
        EXPECT_FALSE(checker.setLanguage(QStringLiteral("xx_NONE")));
        EXPECT_EQ(checker.language(), QStringLiteral("en_GB"));
        EXPECT_TRUE(checker.isWordCorrect(QStringLiteral("colour")));
    }
    // Checkers that go before their dictionary has been read.
    for (int made = 0; made < 3; ++made) {
        SpellChecker dropped {QString()};
        EXPECT_TRUE(dropped.isAvailable());
    }
}

// Nothing is read for a checker that checks nothing; words learnt and forgotten before the read count as if
// the dictionary had been there, and a view that checks while typing starts the read as it schedules its
// first check.
TEST(SpellChecker, ReadsItsDictionaryWhenCheckingFirstNeedsIt)
{
    if (!SpellChecker::availableLanguages().contains(QStringLiteral("en_US")))
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    SpellChecker checker {QString()};
    ASSERT_TRUE(checker.setLanguage(QStringLiteral("en_US")));
    EXPECT_TRUE(checker.isAvailable());
    EXPECT_FALSE(checker.hasBegunLoadingDictionary());
    checker.learnWord(QStringLiteral("Quxwob"));
    checker.learnWord(QStringLiteral("Zorplex"));
    checker.unlearnWord(QStringLiteral("Zorplex"));
    EXPECT_FALSE(checker.hasBegunLoadingDictionary());
    EXPECT_EQ(checker.misspelledWordRanges(QStringLiteral("A speling Quxwob Zorplex"), Range(0, 24)),
        (QList<Range> {Range(2, 7), Range(17, 7)}));
    EXPECT_TRUE(checker.hasBegunLoadingDictionary());
    EXPECT_TRUE(checker.guessesForWord(QStringLiteral("Quxwobb")).contains(QStringLiteral("Quxwob")));
    // A new language is read again only when asked.
    ASSERT_TRUE(checker.setLanguage(QStringLiteral("en_US")));
    EXPECT_FALSE(checker.hasBegunLoadingDictionary());
    EXPECT_TRUE(checker.isWordCorrect(QStringLiteral("Quxwob")));

    if (!englishDictionary())
        SKIP_OR_FAIL_IN_CI() << "the shared checker has no English dictionary";
    ASSERT_TRUE(SpellChecker::shared().setLanguage(QStringLiteral("en_US")));
    EXPECT_FALSE(SpellChecker::shared().hasBegunLoadingDictionary());
    const auto view = viewWithText<platform::TextView>(QStringLiteral("A speling mistake."));
    EXPECT_FALSE(SpellChecker::shared().hasBegunLoadingDictionary());
    view->setContinuousSpellCheckingEnabled(true);
    EXPECT_TRUE(SpellChecker::shared().hasBegunLoadingDictionary());
}

// At start the read waits for the first paint and a view's check asked before the dictionary is ready waits
// for it without holding the window: the misspelled word is marked once it is ready, and only that word.
TEST(SpellChecker, AViewsCheckAskedAtStartMarksTheWordOnceTheDictionaryIsRead)
{
    if (!englishDictionary())
        SKIP_OR_FAIL_IN_CI() << "the shared checker has no English dictionary";
    SpellChecker& checker = SpellChecker::shared();
    ASSERT_TRUE(checker.setLanguage(QStringLiteral("en_US")));
    ASSERT_FALSE(checker.hasBegunLoadingDictionary());
    checker.holdReadAheadUntilFirstPaint();
    const auto restore = qScopeGuard([&checker] { checker.setViewChecksWaitForTheRead(false); });
    ASSERT_TRUE(checker.viewChecksWaitForTheRead());

    auto view = std::make_unique<platform::TextView>();
    view->resize(400, 200);
    view->layoutManager()->setBackgroundLayoutEnabled(false);
    view->setAttributedString(AttributedString(QStringLiteral("A speling mistake."), textAttributes()));
    // The check is asked for, and its read ahead held until a paint.
    view->setContinuousSpellCheckingEnabled(true);
    EXPECT_FALSE(checker.hasBegunLoadingDictionary());
    const auto marked = [&view] { return markedWords(*view); };
    // The check comes due before the view is painted: it marks nothing until the dictionary is there.
    QTest::qWait(400);
    EXPECT_FALSE(checker.hasBegunLoadingDictionary());
    EXPECT_EQ(marked(), QList<Range>());

    view->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !marked().isEmpty(); }, 20000)) << "no word was ever marked";
    EXPECT_TRUE(checker.isDictionaryReady());
    EXPECT_EQ(marked(), QList<Range> {Range(2, 7)});
}

TEST(SpellingGuesses, ACapitalisedTypoGetsTheDictionarysRankingOfTheWord)
{
    SpellChecker checker {QString()};
    if (!checker.setLanguage(QStringLiteral("en_US")))
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    // At a sentence start: hunspell alone puts two-letter words such as "Te" and "Th" before "The".
    struct Case {
        const char* typo;
        const char* meant;
    };
    for (const Case& c : {Case {"Teh", "The"}, Case {"Thier", "Their"}, Case {"teh", "the"}, Case {"TEH", "THE"},
             Case {"Wierd", "Weird"}}) {
        for (const bool prefetched : {false, true}) {
            SpellChecker fresh {QString()};
            ASSERT_TRUE(fresh.setLanguage(QStringLiteral("en_US")));
            if (prefetched) {
                fresh.prefetchGuessesForWords({QString::fromLatin1(c.typo)});
                fresh.waitForPrefetchedGuesses();
            }
            const QStringList guesses = fresh.guessesForWord(QString::fromLatin1(c.typo));
            ASSERT_FALSE(guesses.isEmpty()) << c.typo;
            EXPECT_EQ(guesses.first(), QString::fromLatin1(c.meant))
                << c.typo << " " << guesses.join(u',').toStdString();
            EXPECT_LE(guesses.size(), 15);
            EXPECT_EQ(QSet<QString>(guesses.begin(), guesses.end()).size(), guesses.size());
            EXPECT_FALSE(guesses.contains(QString::fromLatin1(c.typo)));
        }
    }
    // The capitalised word's own guesses still follow those of the word in lower case.
    EXPECT_TRUE(checker.guessesForWord(QStringLiteral("Teh")).contains(QStringLiteral("Th")));
}

TEST(SpellingPanel, ItsLanguageChoiceIsTheCheckingLanguageOfTheViewsAndOfLaterRuns)
{
    if (!englishDictionary())
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-us is not installed";
    if (!SpellChecker::availableLanguages().contains(QStringLiteral("en_GB")))
        SKIP_OR_FAIL_IN_CI() << "hunspell-en-gb is not installed";
    auto view = viewWithText<platform::TextView>(QStringLiteral("The colour of the color."));
    view->setContinuousSpellCheckingEnabled(true);
    view->setSelectedRange(Range(0, 0));
    platform::SpellingPanel& panel = platform::SpellingPanel::shared();
    panel.showForTextView(view.get());
    EXPECT_EQ(panel.selectedLanguage(), QStringLiteral("en_US"));
    EXPECT_TRUE(panel.languages().contains(QStringLiteral("en_GB")));
    EXPECT_EQ(panel.misspelledWord(), QStringLiteral("colour"));
    const auto marked = [&view] { return markedWords(*view); };
    QTest::qWait(400);
    EXPECT_EQ(marked(), QList<Range> {Range(4, 6)});

    // The pop-up as the user works it: British spelling from then on.
    auto* popUp = panel.findChild<QComboBox*>(QStringLiteral("spellingLanguagePopUp"));
    ASSERT_TRUE(popUp);
    const int british = popUp->findData(QStringLiteral("en_GB"));
    ASSERT_GE(british, 0);
    EXPECT_EQ(popUp->itemText(british), QStringLiteral("English (United Kingdom)"));
    popUp->setCurrentIndex(british);
    Q_EMIT popUp->activated(british);
    EXPECT_EQ(SpellChecker::shared().language(), QStringLiteral("en_GB"));
    EXPECT_EQ(panel.selectedLanguage(), QStringLiteral("en_GB"));
    EXPECT_EQ(
        platform::UserDefaults::standard().stringForKey(SpellChecker::LanguageDefaultsKey), QStringLiteral("en_GB"));
    panel.findNext();
    EXPECT_EQ(panel.misspelledWord(), QStringLiteral("color"));
    QTest::qWait(400);
    EXPECT_EQ(marked(), QList<Range> {Range(18, 5)});

    // A language without a dictionary is refused and changes nothing.
    const auto previous = platform::setBeepHandler([] {});
    EXPECT_FALSE(panel.chooseLanguage(QStringLiteral("xx_NONE")));
    platform::setBeepHandler(previous);
    EXPECT_EQ(SpellChecker::shared().language(), QStringLiteral("en_GB"));
    ASSERT_TRUE(panel.chooseLanguage(QStringLiteral("en_US")));
    platform::UserDefaults::standard().setObject(SpellChecker::LanguageDefaultsKey, QVariant());
    panel.hide();
}

} // namespace
