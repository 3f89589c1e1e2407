// Flag pictures out of FLAG.ZIP: the name's suffix says the format; a picture under another
// suffix is still read, and bytes that are no picture give none.
#include "platform/unzip_flag.h"

#include "support/test_program.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace zentavo {
namespace {

TEST(UnzipFlag, ReadsByTheSuffixAndGuessesAMisnamedPicture) {
    test::TestProgram t;
    t.CopyFixture("platform/FLAG.ZIP");
    const QPixmap named = ReadFlagPicture(t.program, "dk.png");
    ASSERT_FALSE(named.isNull());
    const QPixmap misnamed = ReadFlagPicture(t.program, " dk.gif ");
    ASSERT_FALSE(misnamed.isNull());
    EXPECT_EQ(misnamed.toImage(), named.toImage());
    EXPECT_TRUE(ReadFlagPicture(t.program, "bad.png").isNull());
    EXPECT_TRUE(ReadFlagPicture(t.program, "missing.png").isNull());
    EXPECT_TRUE(t.messages.informed.isEmpty());
}

// The archive stays open between pictures, and is opened again once it was replaced.
TEST(UnzipFlag, AReplacedArchiveIsReadAnew) {
    test::TestProgram t;
    t.CopyFixture("platform/FLAG.ZIP");
    ASSERT_FALSE(ReadFlagPicture(t.program, "dk.gif").isNull());
    ASSERT_TRUE(QFile::remove(t.program.PathOf("FLAG.ZIP")));
    EXPECT_TRUE(ReadFlagPicture(t.program, "dk.png").isNull());
    t.CopyFixture("ui_main/FLAG.ZIP");
    EXPECT_TRUE(ReadFlagPicture(t.program, "dk.gif").isNull());
    EXPECT_FALSE(ReadFlagPicture(t.program, "au.png").isNull());
}

} // namespace
} // namespace zentavo
