/*
 * Puts real text windows on screen, chooses focus types in a JXLinguisticFocusController and reads
 * the outcome back from each window's layout manager. The panel acts on the text view that has the
 * focus, so a test focuses a window first and then calls changeFocus, or calls windowDidUpdate to
 * make the panel take over that view's state. What is faded is read from linguisticFocusInfo, and
 * the panel's own memory of a choice from focusTypeForLayoutManager. The fixture pins the shared
 * spell checker to English and counts beeps, which stand for a choice made without a text view.
 */
#include "framework/text/JXLinguisticFocusController.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXPartOfSpeechTagger.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "platform/text/WordNet.h"
#include "support/ExternalTool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::Range;

namespace {

// A document window with one text view on the editors' layout manager.
struct DocumentWindow {
    // Members are destroyed in reverse order, so the window and the view inside it go before the
    // layout manager and the storage they display.
    std::shared_ptr<platform::TextStorage> storage = std::make_shared<platform::TextStorage>();
    std::shared_ptr<JXLayoutManager> layout = std::make_shared<JXLayoutManager>();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    platform::TextView* view = nullptr;
    explicit DocumentWindow(const QString& text, const QString& title)
    {
        layout->setBackgroundLayoutEnabled(false);
        storage->setAttributedString(platform::AttributedString(text));
        storage->addLayoutManager(layout);
        auto container = std::make_shared<platform::TextContainer>(QSizeF(380, platform::TextContainer::Unlimited));
        layout->addTextContainer(container);
        auto* box = new QVBoxLayout(window.get());
        // The window is the Qt parent and deletes the view; the member is only a borrowed pointer.
        view = new platform::TextView(container, window.get());
        box->addWidget(view);
        window->setWindowTitle(title);
        window->resize(400, 200);
        window->show();
    }
    void focus()
    {
        // activateWindow only asks the window system, which may answer late or not at all. Setting
        // Qt's active window directly and then processing events makes the focus change take
        // effect before the next statement of the test.
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        view->setFocus();
        QApplication::processEvents();
    }
    // A missing entry converts to 0, so 0 means that no fading is recorded in this layout manager.
    qint64 fadedType() const { return layout->linguisticFocusInfo().value(QStringLiteral("Type")).toLongLong(); }
    QList<Range> fadedRanges() const
    {
        return layout->linguisticFocusInfo().value(QStringLiteral("Ranges")).value<QList<Range>>();
    }
    // The ranges are character positions in the storage and mark the text that stays in focus, not
    // the text that is faded.
    QStringList focusedWords() const
    {
        QStringList words;
        for (const Range& range : fadedRanges())
            words.append(storage->string().mid(range.location, range.length));
        return words;
    }
};

// Holds the process-wide state the tests change: the spell checker's language and the beep
// handler. Both are saved in SetUp and put back in TearDown.
class JXLinguisticFocusControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FAIL and GTEST_SKIP both return from SetUp, and the test body is then not run. On CI a
        // missing WordNet is an error, elsewhere just a reason to skip.
        if (!platform::WordNet::shared().isAvailable()) {
            if (testtools::runningInCI())
                FAIL() << "wordnet-base is not installed";
            GTEST_SKIP();
        }
        m_language = platform::SpellChecker::shared().language();
        platform::SpellChecker::shared().setLanguage(QStringLiteral("en_US"));
        // The handler captures this fixture, so it must be replaced before the fixture is
        // destroyed; TearDown does that.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        platform::setBeepHandler(m_previousBeep);
        platform::SpellChecker::shared().setLanguage(m_language);
    }
    void screenshot(QWidget* widget, const QString& name)
    {
        // Pictures are written only when the environment variable names a folder; they are for
        // looking at and no expectation depends on them.
        const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    bool checked(JXLinguisticFocusController& controller, qint64 type)
    {
        // The type must be one the panel has a button for, since the result is dereferenced
        // unchecked.
        return controller.buttonForFocusType(type)->isChecked();
    }
    int beeps = 0;

private:
    QString m_language;
    std::function<void()> m_previousBeep;
};

} // namespace

// Keeps two windows open at once to show that the focus type belongs to a view, while closing the
// panel affects both views.
TEST_F(JXLinguisticFocusControllerTest, ButtonsFollowEachViewsFocusAndClosingRemovesAllFading)
{
    DocumentWindow first(
        QStringLiteral("The old keeper climbed the stairs and cleaned the lamp."), QStringLiteral("First"));
    DocumentWindow second(QStringLiteral("She walked up the hill in the rain."), QStringLiteral("Second"));
    auto panel = std::make_unique<JXLinguisticFocusController>();

    first.focus();
    panel->showWindow();
    // Showing the panel can take the activation away from the document, so the document is focused
    // again before a type is chosen.
    first.focus();
    panel->changeFocus(JXLinguisticFocusController::Nouns);
    EXPECT_EQ(first.fadedType(), JXLinguisticFocusController::Nouns);
    EXPECT_EQ(first.focusedWords(), (QStringList {"keeper", "stairs", "lamp"}));
    EXPECT_EQ(panel->countText(), QStringLiteral("3 nouns"));
    EXPECT_TRUE(checked(*panel, JXLinguisticFocusController::Nouns));
    // The faded colour is black blended towards the background; the nouns keep black.
    auto shownColor = [&](qsizetype index) {
        // The colours are temporary attributes of the layout manager, so they are read there and
        // not from the text storage.
        return first.layout->temporaryAttributesAtCharacterIndex(index)
            .value(platform::ForegroundColorAttributeName)
            .value<QColor>();
    };
    EXPECT_TRUE(shownColor(0).isValid());
    EXPECT_NE(shownColor(0).rgba(), QColor(Qt::black).rgba());
    // "The old " takes up 8 characters, so index 8 is the k of "keeper". An invalid QColor also
    // reads as black, so this holds whether the noun has an explicit black or no temporary colour
    // at all.
    EXPECT_EQ(shownColor(8).rgba(), QColor(Qt::black).rgba()); // "keeper"
    screenshot(first.window.get(), QStringLiteral("first-nouns"));
    screenshot(panel->window(), QStringLiteral("panel-nouns"));

    // A click into the second view: the panel shows its focus (none); the first keeps its fading.
    second.focus();
    // Called directly, so that the panel looks at the newly focused view now and the test need not
    // wait for a window update.
    panel->windowDidUpdate();
    EXPECT_EQ(panel->selectedFocusType(), JXLinguisticFocusController::None);
    EXPECT_TRUE(checked(*panel, JXLinguisticFocusController::None));
    EXPECT_EQ(first.fadedType(), JXLinguisticFocusController::Nouns);
    EXPECT_EQ(second.fadedType(), 0);
    // Only the second view is meant here. One match also checks the singular "verb" against the
    // plural "nouns" above.
    panel->changeFocus(JXLinguisticFocusController::Verbs);
    EXPECT_EQ(second.focusedWords(), QStringList {"walked"});
    EXPECT_EQ(panel->countText(), QStringLiteral("1 verb"));
    screenshot(second.window.get(), QStringLiteral("second-verbs"));

    first.focus();
    panel->windowDidUpdate();
    EXPECT_EQ(panel->selectedFocusType(), JXLinguisticFocusController::Nouns);
    EXPECT_TRUE(checked(*panel, JXLinguisticFocusController::Nouns));

    // Type 0 removes this view's fading only.
    panel->changeFocus(JXLinguisticFocusController::None);
    EXPECT_EQ(first.fadedType(), 0);
    EXPECT_EQ(second.fadedType(), JXLinguisticFocusController::Verbs);
    // Fades the first view again, so that both views have something to remove when the panel
    // closes.
    panel->changeFocus(JXLinguisticFocusController::Nouns);

    panel->close();
    EXPECT_EQ(first.fadedType(), 0);
    EXPECT_EQ(second.fadedType(), 0);
    // Index 0 lies in "The", which was faded, so a leftover marker attribute would show up here.
    EXPECT_FALSE(
        first.layout->temporaryAttributesAtCharacterIndex(0).contains(JXLinguisticFocusForegroundColorAttribute));
    EXPECT_EQ(panel->focusTypeForLayoutManager(first.layout.get()), 0);
    screenshot(first.window.get(), QStringLiteral("first-closed"));
    EXPECT_EQ(beeps, 0);
}

TEST_F(JXLinguisticFocusControllerTest, NoMatchCountsZeroAndAViewThatWentIsDroppedNotCalled)
{
    auto panel = std::make_unique<JXLinguisticFocusController>();
    {
        // The inner block ends the life of this window, its layout manager and its storage while
        // the panel still has a type recorded for them.
        DocumentWindow gone(QStringLiteral("Words without dialogue."), QStringLiteral("Gone"));
        gone.focus();
        panel->showWindow();
        gone.focus();
        panel->changeFocus(JXLinguisticFocusController::DirectSpeech);
        EXPECT_EQ(panel->countText(), QStringLiteral("0 quotes"));
        EXPECT_EQ(gone.fadedType(), 0); // nothing found: no fading
        panel->changeFocus(JXLinguisticFocusController::Pronouns);
        EXPECT_EQ(panel->countText(), QStringLiteral("0 pronouns"));
        // The choice is remembered even though it matched nothing, separately from the fading,
        // which stays at 0.
        EXPECT_EQ(panel->focusTypeForLayoutManager(gone.layout.get()), JXLinguisticFocusController::Pronouns);
    }
    // Its layout manager died with the view: closing must not reach it.
    DocumentWindow dialogue(QStringLiteral("He said, “Come here.” She stayed."), QStringLiteral("Dialogue"));
    dialogue.focus();
    // No windowDidUpdate comes first: changeFocus itself has to find the newly focused view and
    // leave the destroyed one alone.
    panel->changeFocus(JXLinguisticFocusController::DirectSpeech);
    EXPECT_EQ(dialogue.focusedWords(), QStringList {QStringLiteral("“Come here.”")});
    EXPECT_EQ(panel->countText(), QStringLiteral("1 quote"));
    // A new fade value goes to the user defaults and also straight to the view that is already
    // faded, without choosing the type again.
    panel->setFade(0.4);
    EXPECT_DOUBLE_EQ(platform::UserDefaults::standard().doubleForKey(JXLinguisticFocusFadeKey), 0.4);
    EXPECT_DOUBLE_EQ(dialogue.layout->linguisticFocusInfo().value(QStringLiteral("Fade")).toDouble(), 0.4);
    panel->close();
    EXPECT_EQ(dialogue.fadedType(), 0);
    EXPECT_EQ(beeps, 0);

    // No text view in the key window: choosing a type beeps.
    QWidget plain;
    plain.show();
    plain.activateWindow();
    QApplication::setActiveWindow(&plain);
    QApplication::processEvents();
    panel->changeFocus(JXLinguisticFocusController::Nouns);
    EXPECT_EQ(beeps, 1);
    // Satisfied when either the panel as a whole or the button itself is disabled.
    EXPECT_FALSE(panel->isEnabled() && panel->buttonForFocusType(JXLinguisticFocusController::Nouns)->isEnabled());
}

TEST_F(JXLinguisticFocusControllerTest, PartsOfSpeechNeedALanguageTheTaggerKnows)
{
    // A tagger that knows no language, as the dictionary tagger for German text.
    class NoLanguageTagger : public JXPartOfSpeechTagger {
    public:
        bool supportsLanguage(const QString&) const override { return false; }
        QList<JXTaggedToken> tagsForString(const QString&) const override { return {}; }
    } tagger;
    // Set before the panel is created and cleared at the end of the test, because the shared
    // pointer refers to a local variable.
    JXPartOfSpeechTagger::setShared(&tagger);
    DocumentWindow german(QStringLiteral("Der Hund schläft."), QStringLiteral("Deutsch"));
    auto panel = std::make_unique<JXLinguisticFocusController>();
    german.focus();
    panel->showWindow();
    german.focus();
    panel->windowDidUpdate();
    // Direct speech is found by quotation marks and dashes, not by word classes, so it stays
    // available without a tagger.
    EXPECT_TRUE(panel->buttonForFocusType(JXLinguisticFocusController::DirectSpeech)->isEnabled());
    // Relies on the part-of-speech types having consecutive values from Nouns to Conjunctions.
    for (qint64 type = JXLinguisticFocusController::Nouns; type <= JXLinguisticFocusController::Conjunctions; ++type) {
        QAbstractButton* button = panel->buttonForFocusType(type);
        EXPECT_FALSE(button->isEnabled()) << type;
        EXPECT_FALSE(button->toolTip().isEmpty()) << type;
    }
    panel->close();
    JXPartOfSpeechTagger::setShared(nullptr);
}
