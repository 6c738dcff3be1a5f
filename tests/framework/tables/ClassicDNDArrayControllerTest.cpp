#include "framework/tables/JXClassicDNDArrayController.h"

#include <gtest/gtest.h>

namespace {

// Records every single-object step a move makes.
class RecordingArrayController : public JXClassicDNDArrayController<QString> {
public:
    explicit RecordingArrayController(const QStringList& objects) { m_arrangedObjects = objects; }
    void insertObject_atArrangedObjectIndex(const QString& object, qsizetype index) override
    {
        ++steps;
        JXClassicDNDArrayController::insertObject_atArrangedObjectIndex(object, index);
    }
    void removeObjectAtArrangedObjectIndex(qsizetype index) override
    {
        ++steps;
        JXClassicDNDArrayController::removeObjectAtArrangedObjectIndex(index);
    }
    int steps = 0;
};

} // namespace

TEST(ClassicDNDArrayController, MovedRowsGoTogetherBeforeTheTargetInSingleObjectSteps)
{
    const struct {
        platform::IndexSet rows;
        qsizetype target;
        const char* expected;
    } cases[] = {
        {{0, 1}, 4, "C D A B E"},
        {{3, 4}, 1, "A D E B C"},
        {{0, 4}, 2, "B A E C D"},
        {{1, 2}, 5, "A D E B C"},
        {{1, 2}, 9, "A D E B C"},
        {{2}, 2, "A B C D E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        RecordingArrayController controller({"A", "B", "C", "D", "E"});
        controller.moveObjectsInArrangedObjectsFromIndexes_toIndex(c.rows, c.target);
        EXPECT_EQ(controller.arrangedObjects().join(QLatin1Char(' ')), QString::fromLatin1(c.expected));
        EXPECT_EQ(controller.steps, 2 * c.rows.count()) << "one removal and one insertion per object";
    }
}
