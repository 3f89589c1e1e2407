// Skipped and repeated wall-clock times of a place, and the calculator's note about them.
#include "reports/dst_edge.h"

#include "core/tables.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// One question put to a place's line: a local wall-clock time and the Daylight Saving tick, with
// the edge kind and note expected back.
struct EdgeCase {
    const char* place;
    LocalTime local;
    // The tick picks which copy of a repeated time the note treats as shown: ticked, the first in
    // daylight time; unticked, the second in standard time. For skipped times both tick states
    // take two hours off, so 02:30 reads as 00:30 GMT.
    bool repeatedHourIsDst;
    DstEdgeKind kind;
    const char* note;
};

TEST(DstEdge, DenmarkSkipsAndRepeatsAnHourInTwentyTwentySeven) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    // Skipped and repeated times run from 02:00 up to but not including 03:00, so 01:59 and 03:00
    // are no edge. With no edge the note is empty.
    const EdgeCase cases[] = {
        {"Denmark", MakeLocal(2027, 3, 28, 2, 30), false, DstEdgeKind::Skipped,
         "02:30 does not exist in Denmark on 28.03.2027: clocks go from 02:00 to 03:00. "
         "Reports read it as 00:30 GMT."},
        {"Denmark", MakeLocal(2027, 3, 28, 2, 0), true, DstEdgeKind::Skipped,
         "02:00 does not exist in Denmark on 28.03.2027: clocks go from 02:00 to 03:00. "
         "Reports read it as 00:00 GMT."},
        {"Denmark", MakeLocal(2027, 10, 31, 2, 30), false, DstEdgeKind::Repeated,
         "02:30 happens twice in Denmark on 31.10.2027: shown as the second, 01:30 GMT "
         "(standard time); tick Daylight Saving for 00:30 GMT."},
        {"Denmark", MakeLocal(2027, 10, 31, 2, 0), true, DstEdgeKind::Repeated,
         "02:00 happens twice in Denmark on 31.10.2027: shown as the first, 00:00 GMT "
         "(daylight time); untick Daylight Saving for 01:00 GMT."},
        // The edges themselves and ordinary times.
        {"Denmark", MakeLocal(2027, 3, 28, 1, 59), false, DstEdgeKind::None, ""},
        {"Denmark", MakeLocal(2027, 3, 28, 3, 0), false, DstEdgeKind::None, ""},
        {"Denmark", MakeLocal(2027, 10, 31, 1, 59), false, DstEdgeKind::None, ""},
        {"Denmark", MakeLocal(2027, 10, 31, 3, 0), true, DstEdgeKind::None, ""},
        {"Denmark", MakeLocal(2027, 7, 1, 14, 30), false, DstEdgeKind::None, ""},
        // A place without daylight saving never skips an hour.
        {"India", MakeLocal(2027, 3, 28, 2, 30), false, DstEdgeKind::None, ""},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + c.note);
        // A result above 0 means the place was found in the line table.
        const int line = FindLineByName(f.program.lineTable, QString::fromLatin1(c.place));
        ASSERT_GT(line, 0);
        EXPECT_EQ(FindDstEdge(f.program, line, c.local), c.kind);
        EXPECT_EQ(DstEdgeNote(f.program, line, c.local, c.repeatedHourIsDst),
                  QString::fromUtf8(c.note));
    }
    // A place index of 0 gives an empty note.
    EXPECT_EQ(DstEdgeNote(f.program, 0, MakeLocal(2027, 3, 28, 2, 30), false), QString());
}

// Builds a note for a repeated time with the tick set. It then requires each of the nine entries'
// time and tick flag to equal the copy taken before.
TEST(DstEdge, TheNoteLeavesTheEntriesAlone) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    const std::array<Entry, 9> before = f.program.entries;
    const int line = FindLineByName(f.program.lineTable, QStringLiteral("Denmark"));
    DstEdgeNote(f.program, line, MakeLocal(2027, 10, 31, 2, 30), true);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(f.program.entries[static_cast<size_t>(i)].time,
                  before[static_cast<size_t>(i)].time);
        EXPECT_EQ(f.program.entries[static_cast<size_t>(i)].dst,
                  before[static_cast<size_t>(i)].dst);
    }
}

} // namespace
} // namespace zentavo::test
