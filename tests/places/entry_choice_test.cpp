// Remove in Select City: the entry its title names, the question, the emptied entry.
#include "places/entry_choice.h"
#include "support/places_fixture.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// A title without an entry number gives 0. The question then names nothing between "remove" and
// the comma, and keeps the two blanks that a named entry also has.
TEST(EntryNumberFromTitle, TheTwentyFifthCharacterNamesTheEntry) {
    PlacesProgram t;
    t.SetEntry(5, QStringLiteral("Nepal"));
    const QString title = SelectZoneTitle(t.program, 5);
    EXPECT_EQ(EntryNumberFromTitle(title), 5);
    EXPECT_EQ(RemoveQuestion(title),
              QStringLiteral("This will remove  '5 Nepal', is that what you want?"));
    EXPECT_EQ(EntryNumberFromTitle(SelectZoneTitle(t.program, 1)), 1);
    EXPECT_EQ(EntryNumberFromTitle(QStringLiteral("Select City")), 0);
    EXPECT_EQ(EntryNumberFromTitle(QStringLiteral("Select City instead of 'x'")), 0);
    EXPECT_EQ(RemoveQuestion(QStringLiteral("Select City")),
              QStringLiteral("This will remove , is that what you want?"));
}

// A daylight flag set before removal is cleared too. Afterwards nothing is selected, so
// ApplySelectedLine refuses the emptied entry.
TEST(RemoveEntry, EmptiesTheEntryAndSelectsNothing) {
    PlacesProgram t;
    t.SetEntry(6, QStringLiteral("Denmark"));
    t.program.entry(6).dst = 1;
    RemoveEntry(t.program, 6);
    const Entry& e = t.program.entry(6);
    EXPECT_TRUE(e.name.isEmpty());
    EXPECT_EQ(e.line, 0);
    EXPECT_EQ(e.offset, 0);
    EXPECT_EQ(e.dst, 0);
    EXPECT_EQ(t.program.selectedLine, 0);
    EXPECT_FALSE(ApplySelectedLine(t.program, 6));
}

} // namespace
} // namespace zentavo::test
