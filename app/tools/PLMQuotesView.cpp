/*
 * Keeps a fixed table of quotations and paints one of them over a picture. showQuoteAtIndex sets
 * the current index, the text with its font and the measured height together and asks for a
 * repaint; generateRandomQuote reaches it with a random index, first from the constructor. On
 * painting, textRect turns the stored height into a position, and the text is drawn inside it.
 * Measuring and drawing must agree on font, width and wrapping, or the text would not fit its
 * rectangle.
 */
#include "app/tools/PLMQuotesView.h"

#include "framework/foundation/JXRandom.h"
#include "platform/text/FontManager.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Public-domain words on writing and reading; the source stands on the last line.
const char* const Quotes[] = {
    "The secret of getting ahead is getting started.\n\n- Mark Twain",
    "There is no greater agony than bearing an untold story inside you.\n\n- Zora Neale Hurston",
    "The difference between the almost right word and the right word is really a large matter - 'tis the "
    "difference between the lightning-bug and the lightning.\n\n- Mark Twain",
    "Don't tell me the moon is shining; show me the glint of light on broken glass. In short: in descriptions of "
    "Nature one must seize on small details, grouping them so that when the reader closes his eyes he gets a "
    "picture. For instance, you'll have a moonlit night if you write that on the mill dam a piece of glass from a "
    "broken bottle glittered like a bright little star, and that the black shadow of a dog or a wolf rolled past "
    "like a ball.\n\n- Anton Chekhov, letter to his brother",
    "What is written without effort is in general read without pleasure.\n\n- Samuel Johnson",
    "A word after a word after a word is power.\n\n- Margaret Atwood",
    "I am always doing that which I cannot do, in order that I may learn how to do it.\n\n- Pablo Picasso",
    "Easy reading is damn hard writing.\n\n- Nathaniel Hawthorne",
    "The scariest moment is always just before you start.\n\n- Stephen King",
    "Fill your paper with the breathings of your heart.\n\n- William Wordsworth",
    "How vain it is to sit down to write when you have not stood up to live.\n\n- Henry David Thoreau",
    "The beginnings of all things are small.\n\n- Cicero",
    "I can shake off everything as I write; my sorrows disappear, my courage is reborn.\n\n- Anne Frank",
    "Brevity is the soul of wit.\n\n- William Shakespeare, Hamlet (Polonius)",
    "Either write something worth reading or do something worth writing.\n\n- Benjamin Franklin",
    "The pen is mightier than the sword.\n\n- Edward Bulwer-Lytton, Richelieu",
    "Words are, of course, the most powerful drug used by mankind.\n\n- Rudyard Kipling",
    "There is nothing to writing. All you do is sit down at a typewriter and bleed.\n\n- attributed to Ernest "
    "Hemingway",
    "I have made this letter longer than usual, only because I have not had the time to make it shorter.\n\n"
    "- Blaise Pascal",
    "If there's a book that you want to read, but it hasn't been written yet, then you must write it.\n\n"
    "- Toni Morrison",
    "Substitute 'damn' every time you're inclined to write 'very'; your editor will delete it and the writing "
    "will be just as it should be.\n\n- attributed to Mark Twain",
    "The road to hell is paved with adverbs.\n\n- Stephen King",
    "You can't wait for inspiration. You have to go after it with a club.\n\n- Jack London",
    "All that is gold does not glitter, not all those who wander are lost.\n\n- J. R. R. Tolkien",
    "A good book is the precious life-blood of a master spirit.\n\n- John Milton, Areopagitica",
    "Writing is the painting of the voice.\n\n- Voltaire",
    "Beware of all enterprises that require new clothes.\n\n- Henry David Thoreau, Walden",
    "It is a truth universally acknowledged, that a single man in possession of a good fortune, must be in want "
    "of a wife.\n\n- Jane Austen, Pride and Prejudice",
    "It was the best of times, it was the worst of times.\n\n- Charles Dickens, A Tale of Two Cities",
    "The man who does not read has no advantage over the man who cannot read.\n\n- attributed to Mark Twain",
    "We are all in the gutter, but some of us are looking at the stars.\n\n- Oscar Wilde, Lady Windermere's Fan",
    "I love deadlines. I like the whooshing sound they make as they fly by.\n\n- Douglas Adams",
    "Poetry is the spontaneous overflow of powerful feelings.\n\n- William Wordsworth",
    "One must be drenched in words, literally soaked in them, to have the right ones form themselves into the "
    "proper patterns at the right moment.\n\n- Hart Crane",
    "The first draft of anything is rubbish.\n\n- attributed to Ernest Hemingway",
    "Write what should not be forgotten.\n\n- Isabel Allende",
    "A writer is someone for whom writing is more difficult than it is for other people.\n\n- Thomas Mann",
    "Only those who will risk going too far can possibly find out how far one can go.\n\n- T. S. Eliot",
    "Be obscure clearly.\n\n- E. B. White",
    "I write to discover what I know.\n\n- Flannery O'Connor",
    "Literature is the art of discovering something extraordinary about ordinary people, and saying with "
    "ordinary words something extraordinary.\n\n- Boris Pasternak",
    "A man will turn over half a library to make one book.\n\n- Samuel Johnson",
    "Nothing is so strong as gentleness; nothing so gentle as real strength.\n\n- Francis de Sales",
    "Read, read, read. Read everything - trash, classics, good and bad, and see how they do it.\n\n"
    "- William Faulkner",
    "The art of writing is the art of discovering what you believe.\n\n- Gustave Flaubert",
    "Every secret of a writer's soul, every experience of his life, every quality of his mind, is written large "
    "in his works.\n\n- Virginia Woolf, Orlando",
    "Talent is cheap; dedication is expensive.\n\n- Irving Stone",
    "A story has no beginning or end: arbitrarily one chooses that moment of experience from which to look back "
    "or from which to look ahead.\n\n- Graham Greene, The End of the Affair",
    "Tomorrow, and tomorrow, and tomorrow, creeps in this petty pace from day to day.\n\n- William Shakespeare, "
    "Macbeth (Macbeth)",
};

const QColor TextColor = QColor::fromRgbF(0.96f, 0.94f, 0.86f, 1.0f);

} // namespace

// The view takes its fixed size from the picture, or 600 by 200 when the picture cannot be loaded,
// so whoever sizes itself by this view gets a usable size in both cases.
PLMQuotesView::PLMQuotesView(QWidget* parent)
    : QWidget(parent)
    , m_picture(platform::Image::imageNamed(QStringLiteral("QuotesPanel")))
{
    setAttribute(Qt::WA_TranslucentBackground);
    const QSizeF size = m_picture.isNull() ? QSizeF(600, 200) : m_picture.size();
    setFixedSize(size.toSize());
    // Chosen already here, so that a paint before any other call finds a text and a measured
    // height.
    generateRandomQuote();
}

// Builds the list anew at each call and returns it by value; the order is that of the table, so an
// index into one is valid for the other.
QList<PLMQuotesView::Quote> PLMQuotesView::allQuotes()
{
    QList<Quote> quotes;
    // Counts from 0, so the test against 3 below gives the fourth quotation, the long one about
    // moonlight, size 9 and the others 11. The rule hangs on the position: putting a new quotation
    // before it would hand the small type to a different one.
    int index = 0;
    for (const char* text : Quotes)
        quotes.append({QString::fromUtf8(text), platform::FontManager::systemFont(index++ == 3 ? 9 : 11)});
    return quotes;
}

// Measures the text wrapped to TextWidth, with a height limit of 1e6 that no quotation reaches;
// the line breaks before the source count too. The result is rounded up and gets 20 extra, which
// paintEvent takes off again as 10 above and 10 below: 61.3 becomes 62 and then 82.
double PLMQuotesView::heightOfQuote(const Quote& quote)
{
    const QFontMetricsF metrics(quote.font);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, TextWidth, 1e6), Qt::TextWordWrap, quote.string);
    return std::ceil(bounds.height()) + 20;
}

// An index outside the table is ignored, and the quotation shown before stays. Otherwise the
// height is measured once here, so painting does not have to repeat it.
void PLMQuotesView::showQuoteAtIndex(int index)
{
    const QList<Quote> quotes = allQuotes();
    if (index < 0 || index >= quotes.size())
        return;
    // The three members belong together: textRect uses the height and paintEvent the text and
    // font, so changing one without the others would misplace the text.
    m_currentIndex = index;
    m_currentQuote = quotes.at(index);
    m_currentQuoteHeight = heightOfQuote(m_currentQuote);
    update();
}

// The upper bound follows the size of the table, so added quotations are drawn without a change
// here. The previous index is not excluded, so the same quotation can come up twice in a row.
void PLMQuotesView::generateRandomQuote()
{
    showQuoteAtIndex(int(JXRandomInteger(0, qint64(std::size(Quotes)) - 1)));
}

// Works from the bottom edge up. With a band of 100, a text height of 80 and a view 200 high,
// fromBottom is 10 and the top is 200 - 10 - 80 = 110. A text height of 120 makes fromBottom -10
// and the top 90, which is 10 beyond the band above and below.
QRectF PLMQuotesView::textRect() const
{
    // Centred on the band at the bottom of the view; a taller text runs past it at both edges.
    const double fromBottom = (BandHeight - m_currentQuoteHeight) / 2;
    return QRectF(TextLeft, height() - fromBottom - m_currentQuoteHeight, TextWidth, m_currentQuoteHeight);
}

void PLMQuotesView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode replaces the pixels, so the fill really clears them; blending a transparent
    // colour would change nothing and leave earlier text standing. The mode is set back before the
    // picture and text are drawn, as these have to blend with what lies beneath.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!m_picture.isNull())
        m_picture.draw(painter, QRectF(QPointF(0, 0), m_picture.size()));
    // This has to be the font heightOfQuote measured with, which is why it travels with the text
    // in the quotation.
    painter.setFont(m_currentQuote.font);
    painter.setPen(TextColor);
    // The 10 taken off at the top and bottom are the 20 that heightOfQuote added, leaving the
    // measured height for the text. The width stays TextWidth, so the lines break where they did
    // when measured.
    painter.drawText(
        textRect().adjusted(0, 10, 0, -10), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_currentQuote.string);
}
