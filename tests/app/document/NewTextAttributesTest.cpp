// New text in a project starts in the application's attributes of new text.
#include "DocumentTestSupport.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

using NewTextAttributes = ProjectDocumentTest;

// Both preferences are set before the project is built and opened. The scene has no text of its
// own here, so the attributes handed out for typing must come from the defaults.
TEST_F(NewTextAttributes, TypingInANewProjectUsesTheEditorFontAndDirection)
{
    const QFont editorFont = platform::FontManager::systemFont(15);
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(18);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Font and paragraph style travel together in one stored value. The style sets an indent but
    // no writing direction, which keeps the two sources apart in the checks below.
    defaults.setObject(PLMEditorTextAttributes,
        PLMPreferenceValues::attributesValue({{platform::FontAttributeName, QVariant::fromValue(editorFont)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
    defaults.setInteger(PLMDefaultWritingDirection, 1);

    documenttest::ProjectBuilder builder(pathFor(QStringLiteral("New.plum")));
    const auto scene = builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Scene"));
    builder.write();
    const auto document = open(builder.path);
    ASSERT_TRUE(document);
    const platform::Attributes typing
        = document->typingAttributesForBinderDocument(document->binderDocumentForUniqueID(scene->uniqueID()));
    // The attributes are already held in a local value, so the shared defaults can be put back
    // before the checks run.
    defaults.removeObject(PLMEditorTextAttributes);
    defaults.removeObject(PLMDefaultWritingDirection);

    const QFont font = typing.value(platform::FontAttributeName).value<QFont>();
    EXPECT_EQ(platform::FontManager::familyName(font), platform::FontManager::familyName(editorFont));
    EXPECT_EQ(font.pointSizeF(), 15.0);
    const auto paragraph = typing.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    EXPECT_EQ(paragraph.firstLineHeadIndent(), 18.0);
    // This comes from the integer 1 stored under PLMDefaultWritingDirection, laid over a paragraph
    // style that still keeps its indent of 18.
    EXPECT_EQ(paragraph.baseWritingDirection(), platform::WritingDirection::RightToLeft);
}
