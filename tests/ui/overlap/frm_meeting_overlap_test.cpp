// The Meeting Overlap window driven as a user drives it, offscreen: opened from the main
// window's menu with its places, the grid and its texts on the shipped tables, the date
// buttons, weekdays only and Next Overlap, and the places added, edited, reordered and
// removed by keyboard and mouse.
#include "support/main_fixture.h"
#include "support/modal_helper.h"

#include "core/local_time.h"
#include "settings/settings_file.h"
#include "ui/main/frm_time_zone.h"
#include "ui/overlap/frm_meeting_overlap.h"
#include "ui/overlap/overlap_grid.h"
#include "ui/places/frm_search.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// The shipped tables in a program folder of its own, Paris and New York in the main window,
// the clock on Saturday 13 March 2027 at noon in Paris.
struct ShippedWindow : TestProgram {
    ShippedWindow() {
        for (const char* name :
             {"TIMEZONE.INF", "CITY.INF", "FLAG.INF", "TIMEZONE.INI", "holidays.tsv"})
            QFile::copy(QStringLiteral(ZENTAVO_DATA "/") + QLatin1String(name),
                        program.PathOf(QLatin1String(name)));
        clock.Set(MakeLocal(2027, 3, 13, 12, 0, 0), MakeGmt(2027, 3, 13, 11, 0, 0));
        program.noDstDate = clock.reading.local;
        loaded = LoadTables(program) && (ReadSettings(program), LoadTables(program));
        program.settings.useAllCities = true;
        for (Entry& e : program.entries)
            e = Entry{};
        SetEntry(1, "France, Paris");
        SetEntry(3, "United States, New York");
        window = std::make_unique<FrmMeetingOverlap>(program, &parent);
    }
    void SetEntry(int k, const QString& name) {
        program.entry(k).name = name;
        program.entry(k).line = FindLineByName(program.lineTable, name);
    }
    int Line(const QString& name) const { return FindLineByName(program.lineTable, name); }
    // Picks a place in Search City, as the Add button or the Insert key opens it.
    static void PickInSearch(const QString& text, const QString& place) {
        WhenModal([text, place](QDialog* dialog) {
            auto* search = qobject_cast<FrmSearch*>(dialog);
            ASSERT_NE(search, nullptr);
            search->txtSearchText->setText(text);
            QTest::mouseClick(search->cmdSearch, Qt::LeftButton);
            const QList<QListWidgetItem*> found =
                search->lstTimezones->findItems(place, Qt::MatchStartsWith);
            ASSERT_FALSE(found.isEmpty()) << place.toStdString();
            search->lstTimezones->setCurrentItem(found.front());
            QTest::mouseClick(search->cmdSelect, Qt::LeftButton);
        });
    }
    QStringList Names() const {
        QStringList names;
        for (int r = 0; r < window->lstPlaces->count(); ++r)
            names << window->lstPlaces->item(r)->text();
        return names;
    }
    bool loaded = false;
    QWidget parent;
    std::unique_ptr<FrmMeetingOverlap> window;
};

TEST(FrmMeetingOverlap, MenuItemOpensOneWindowWithTheMainWindowsPlaces) {
    MainFixture f;
    f.Write(QStringLiteral("TIMEZONE.INI"),
            {"MyLocal=Copenhagen", "Local1=Australia, Sydney", "Local2=United States, New York",
             "Local3=India", "FirstTime=0"});
    FrmTimeZone main(f.program);
    ASSERT_TRUE(main.Load());
    QAction* item = main.findChild<QAction*>(QStringLiteral("mnuMeetingOverlap"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Meeting Overlap...");
    const QList<QAction*> items = main.mnuTimezoneInfo->actions();
    // After the menu's own items, whose last is About.
    EXPECT_GT(items.indexOf(item), items.indexOf(main.mnuAbout));
    // Its accelerator is the only one of its letter in the menu.
    static const QRegularExpression accelerator(QStringLiteral("&(.)"));
    QStringList letters;
    for (QAction* a : items)
        letters << accelerator.match(a->text()).captured(1).toLower();
    EXPECT_EQ(letters.count(QStringLiteral("m")), 1) << letters.join(',').toStdString();

    item->trigger();
    auto* window = main.findChild<FrmMeetingOverlap*>(QStringLiteral("frmMeetingOverlap"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Meeting Overlap");
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QStringList names;
    for (const OverlapPlace& p : window->Places())
        names << f.program.lineTable[p.line].Name().toString();
    EXPECT_EQ(names,
              QStringList({"Copenhagen", "Australia, Sydney", "United States, New York", "India"}));
    EXPECT_EQ(window->Date(), std::chrono::floor<std::chrono::days>(MakeLocal(2025, 7, 1)));
    // Closing hides it; the menu brings back the same window as it was left.
    window->lstPlaces->setCurrentRow(1);
    QTest::keyClick(window->lstPlaces, Qt::Key_Delete);
    QTest::mouseClick(window->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    item->trigger();
    EXPECT_EQ(main.findChildren<FrmMeetingOverlap*>().size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Places().size(), 3u);
    window->close();
}

TEST(FrmMeetingOverlap, GridDatesWeekdaysAndNextOverlap) {
    ShippedWindow t;
    ASSERT_TRUE(t.loaded);
    FrmMeetingOverlap& w = *t.window;
    w.show();
    EXPECT_EQ(t.Names(), QStringList({"France, Paris  (9-17)", "United States, New York  (9-17)"}));
    EXPECT_EQ(w.dtpDate->date(), QDate(2027, 3, 13));
    EXPECT_EQ(w.lblResult->text(),
              "Common working time: 15:00\u201317:00 in France, Paris (14:00\u201316:00 GMT)");
    EXPECT_FALSE(w.cmdNextOverlap->isEnabled());
    EXPECT_EQ(w.picGrid->ColumnCount(), 24);
    EXPECT_EQ(w.picGrid->CellText(0, 15), "15");
    EXPECT_EQ(w.picGrid->CellText(1, 15), "9");

    // Saturday does not count with Monday to Friday only; Next Overlap goes to Monday.
    QTest::mouseClick(w.chkWeekdays, Qt::LeftButton);
    EXPECT_EQ(
        w.lblResult->text(),
        "No common hours on 2027-03-13; the next are on 2027-03-15 from 14:00 (2027-03-15 13:00 "
        "GMT).");
    ASSERT_TRUE(w.cmdNextOverlap->isEnabled());
    QTest::mouseClick(w.cmdNextOverlap, Qt::LeftButton);
    EXPECT_EQ(w.dtpDate->date(), QDate(2027, 3, 15));
    EXPECT_EQ(w.lblResult->text(),
              "Common working time: 14:00\u201317:00 in France, Paris (13:00\u201316:00 GMT)");
    EXPECT_FALSE(w.cmdNextOverlap->isEnabled());

    // Sunday 14 March: New York's clocks go forward in the cell of Paris's 8:00.
    QTest::mouseClick(w.chkWeekdays, Qt::LeftButton);
    QTest::mouseClick(w.cmdPrevDay, Qt::LeftButton);
    EXPECT_EQ(w.dtpDate->date(), QDate(2027, 3, 14));
    EXPECT_EQ(w.picGrid->CellText(1, 7), "1");
    EXPECT_EQ(w.picGrid->CellText(1, 8), "3");
    EXPECT_EQ(w.picGrid->ChangeText(1, 8), "Clocks go forward 1 hour: 2:00 \u2192 3:00");
    EXPECT_EQ(w.picGrid->ChangeText(1, 7), "");
    EXPECT_EQ(w.picGrid->ChangeText(0, 8), "");
    QTest::mouseClick(w.cmdNextDay, Qt::LeftButton);
    EXPECT_EQ(w.dtpDate->date(), QDate(2027, 3, 15));

    // Paris's own autumn day: 25 columns, the repeated hour written twice.
    w.dtpDate->setDate(QDate(2027, 10, 31));
    EXPECT_EQ(w.picGrid->ColumnCount(), 25);
    EXPECT_EQ(w.picGrid->CellText(0, 2), "2");
    EXPECT_EQ(w.picGrid->CellText(0, 3), "2");
    EXPECT_EQ(w.picGrid->ChangeText(0, 3), "Clocks go back 1 hour: 3:00 \u2192 2:00");
    // The grid paints without trouble.
    EXPECT_FALSE(w.picGrid->grab().isNull());
}

TEST(FrmMeetingOverlap, HolidaysOnTheirRowsAndSkipped) {
    // Wednesday 14 July 2027, Bastille Day: Paris's row says so, New York's does not. Skipping
    // holidays, the common time moves to the next day.
    ShippedWindow t;
    ASSERT_TRUE(t.loaded);
    FrmMeetingOverlap& w = *t.window;
    w.show();
    w.dtpDate->setDate(QDate(2027, 7, 14));
    EXPECT_EQ(w.picGrid->RowName(0), "France, Paris \u2013 holiday: Bastille Day");
    EXPECT_EQ(w.picGrid->RowName(1), "United States, New York");
    EXPECT_EQ(w.lblResult->text(),
              "Common working time: 15:00\u201317:00 in France, Paris (13:00\u201315:00 GMT)");
    EXPECT_EQ(w.chkSkipHolidays->text(), "S&kip public holidays");
    QTest::mouseClick(w.chkSkipHolidays, Qt::LeftButton);
    EXPECT_EQ(w.lblResult->text(),
              "No common hours on 2027-07-14; the next are on 2027-07-15 from 15:00 (2027-07-15 "
              "13:00 GMT).");
    QTest::mouseClick(w.cmdNextOverlap, Qt::LeftButton);
    EXPECT_EQ(w.dtpDate->date(), QDate(2027, 7, 15));
    EXPECT_EQ(w.picGrid->RowName(0), "France, Paris");
    EXPECT_TRUE(w.lblResult->text().startsWith("Common working time: 15:00"));
}

TEST(FrmMeetingOverlap, PlacesByKeyboardAndMouse) {
    ShippedWindow t;
    ASSERT_TRUE(t.loaded);
    FrmMeetingOverlap& w = *t.window;
    w.show();
    w.dtpDate->setDate(QDate(2027, 3, 1));

    // Add by the button, then by Insert: Nepal (+5:45) gets quarter cells, India (+5:30) not.
    t.PickInSearch("Kathmandu", "Nepal, Kathmandu");
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    w.lstPlaces->setFocus();
    t.PickInSearch("New Delhi", "India, New Delhi");
    QTest::keyClick(w.lstPlaces, Qt::Key_Insert);
    ASSERT_EQ(w.Places().size(), 4u);
    EXPECT_EQ(w.Places()[2].line, t.Line("Nepal, Kathmandu"));
    EXPECT_EQ(w.lstPlaces->currentRow(), 3);
    EXPECT_FALSE(w.picGrid->QuarterRow(1));
    EXPECT_TRUE(w.picGrid->QuarterRow(2));
    EXPECT_FALSE(w.picGrid->QuarterRow(3));
    EXPECT_EQ(w.picGrid->CellText(2, 9, 0), "13:45"); // Paris 9:00 is 13:45 in Kathmandu
    EXPECT_EQ(w.picGrid->CellText(2, 9, 1), "14");
    EXPECT_EQ(w.picGrid->CellText(3, 9), "13:30");
    EXPECT_EQ(w.lblResult->text(), "No common hours on 2027-03-01 or in the 14 days after it.");

    // Ctrl+Up moves India above Nepal; Move Up by the mouse moves it above New York.
    QTest::keyClick(w.lstPlaces, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(w.Places()[2].line, t.Line("India, New Delhi"));
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    EXPECT_EQ(w.Places()[1].line, t.Line("India, New Delhi"));
    EXPECT_EQ(w.lstPlaces->currentRow(), 1);
    QTest::keyClick(w.lstPlaces, Qt::Key_Down, Qt::ControlModifier);
    QTest::mouseClick(w.cmdDown, Qt::LeftButton);
    EXPECT_EQ(w.Places()[3].line, t.Line("India, New Delhi"));
    EXPECT_FALSE(w.cmdDown->isEnabled());

    // Delete removes New York: Paris, Nepal and India meet in the morning.
    w.lstPlaces->setCurrentRow(1);
    QTest::keyClick(w.lstPlaces, Qt::Key_Delete);
    ASSERT_EQ(w.Places().size(), 3u);
    EXPECT_EQ(w.lblResult->text(),
              "Common working time: 09:00\u201312:15 in France, Paris (08:00\u201311:15 GMT)");

    // A click on a grid row chooses its place; its working hours are edited in the box.
    const QRect nepal = w.picGrid->CellRect(1, 3);
    QTest::mouseClick(w.picGrid, Qt::LeftButton, {}, nepal.center());
    EXPECT_EQ(w.lstPlaces->currentRow(), 1);
    EXPECT_EQ(w.txtHours->text(), "9-17");
    w.txtHours->selectAll();
    QTest::keyClicks(w.txtHours, "25-3");
    EXPECT_EQ(w.Places()[1].hours, (WorkingHours{9, 17})); // not hours yet
    EXPECT_FALSE(w.txtHours->styleSheet().isEmpty());
    w.txtHours->selectAll();
    QTest::keyClicks(w.txtHours, "14.25-17");
    EXPECT_EQ(w.Places()[1].hours, (WorkingHours{14.25, 17}));
    EXPECT_EQ(w.lstPlaces->item(1)->text(), "Nepal, Kathmandu  (14.25-17)");
    EXPECT_EQ(w.lblResult->text(),
              "Common working time: 09:30\u201312:15 in France, Paris (08:30\u201311:15 GMT)");

    // A drop in the list (the move a mouse drag makes) reorders the places and the grid.
    ASSERT_TRUE(w.lstPlaces->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    EXPECT_EQ(w.Places()[0].line, t.Line("India, New Delhi"));
    EXPECT_EQ(w.picGrid->Day().cells.size(), 3u);
    EXPECT_EQ(w.picGrid->CellText(1, 9), "4:30"); // Paris at India's 9:00
    EXPECT_EQ(w.picGrid->CellText(0, 9), "9");
    EXPECT_EQ(OverlapTimeText(w.picGrid->Day().gmtStart), "2027-02-28T18:30");

    // Nine at most: Add and Insert then do nothing.
    for (const char* name : {"Germany, Berlin", "Norway, Oslo", "Finland, Helsinki",
                             "Greece, Athens", "Portugal, Lisbon", "Spain, Madrid"})
        w.AddPlace(t.Line(name));
    EXPECT_EQ(w.Places().size(), 9u);
    EXPECT_FALSE(w.cmdAdd->isEnabled());
    QTest::keyClick(w.lstPlaces, Qt::Key_Insert); // no search window opens
    EXPECT_EQ(w.Places().size(), 9u);
    EXPECT_EQ(w.picGrid->Day().cells.size(), 9u);
}

// The centre of a quarter's cell in a place's row.
QPoint QuarterPoint(int place, int quarter) {
    return QPoint(OverlapGrid::kNameWidth + quarter * OverlapGrid::kCellWidth / 4 +
                      OverlapGrid::kCellWidth / 8,
                  OverlapGrid::kHeaderHeight + place * OverlapGrid::kRowHeight +
                      OverlapGrid::kRowHeight / 2);
}

// Saturday 13 March 2027: Paris and New York work together from 15:00 to 17:00 in Paris,
// quarters 60 to 67 of Paris's day. A span of it is picked by mouse and by keyboard, never
// beyond it, and saved as a meeting; the main window's label names the place.
TEST(FrmMeetingOverlap, MeetingPickedInTheCommonTimeIsExported) {
    ShippedWindow t;
    ASSERT_TRUE(t.loaded);
    t.program.entry(3).label = QStringLiteral("Office");
    FrmMeetingOverlap w(t.program, &t.parent);
    w.show();
    ASSERT_EQ(w.lstPlaces->count(), 2);
    EXPECT_EQ(w.lstPlaces->item(1)->text(),
              QStringLiteral("Office \u2014 United States, New York  (9-17)"));
    EXPECT_EQ(w.cmdExportMeeting->text(), QStringLiteral("Export &Meeting..."));
    EXPECT_FALSE(w.cmdExportMeeting->isEnabled());
    OverlapGrid* grid = w.picGrid;

    // A drag from 15:15 runs along the common time and stops at its end.
    QTest::mousePress(grid, Qt::LeftButton, {}, QuarterPoint(1, 61));
    QTest::mouseMove(grid, QuarterPoint(1, 64));
    EXPECT_EQ(grid->Selection(), std::pair(61, 64));
    QTest::mouseMove(grid, QuarterPoint(0, 80));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QuarterPoint(0, 80));
    EXPECT_EQ(grid->Selection(), std::pair(61, 67));
    EXPECT_TRUE(w.cmdExportMeeting->isEnabled());
    // A click outside the common time picks nothing.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QuarterPoint(0, 40));
    EXPECT_EQ(grid->Selection(), std::nullopt);
    EXPECT_FALSE(w.cmdExportMeeting->isEnabled());

    // Keyboard: the first arrow picks the first common quarter, Shift stretches the span.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Selection(), std::pair(60, 60));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection(), std::pair(60, 63));
    QTest::keyClick(grid, Qt::Key_Left, Qt::ShiftModifier); // stops at the start of the span
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection(), std::pair(60, 63));

    const QString target = t.program.PathOf(QStringLiteral("team.ics"));
    QString proposed;
    WhenModal([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->objectName(), QStringLiteral("dlgExportMeeting"));
        proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
        files->selectFile(target);
        dialog->accept();
    });
    QTest::mouseClick(w.cmdExportMeeting, Qt::LeftButton);
    EXPECT_EQ(proposed, QStringLiteral("Meeting.ics"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Unfolded, as a reader takes it.
    const QString text = QString::fromUtf8(file.readAll()).remove(QStringLiteral("\r\n "));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nDTSTART:20270313T140000Z\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nDTEND:20270313T150000Z\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("DESCRIPTION:France\\, Paris: 15:00\u201316:00 "
                                             "Saturday\\nOffice \u2014 United States\\, ")));
    EXPECT_TRUE(t.messages.informed.isEmpty());
    // The window says where it went, and the next export opens in that folder.
    EXPECT_EQ(w.lblExported->text(), "The meeting was saved to " + target + ".");
    QString folder;
    WhenModal([&folder](QDialog* dialog) {
        folder = static_cast<QFileDialog*>(dialog)->directory().absolutePath();
        dialog->reject();
    });
    QTest::mouseClick(w.cmdExportMeeting, Qt::LeftButton);
    EXPECT_EQ(folder, QDir(t.program.folder).absolutePath());
    EXPECT_EQ(w.lblExported->text(), "The meeting was saved to " + target + ".");
}

// A long label gives way to the place in the grid's names, as in the main window's rows.
TEST(FrmMeetingOverlap, TheGridShortensALongLabelAndShowsThePlace) {
    ShippedWindow t;
    ASSERT_TRUE(t.loaded);
    t.program.entry(3).label =
        QStringLiteral("My dear colleague at the New York office, the long one");
    FrmMeetingOverlap w(t.program, &t.parent);
    ASSERT_EQ(w.lstPlaces->count(), 2);
    const QString shown = w.picGrid->NameShown(1);
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" \u2014 United States, New York")))
        << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QChar(0x2026)) || shown.startsWith(QStringLiteral("My")))
        << shown.toStdString();
    EXPECT_LE(w.picGrid->fontMetrics().horizontalAdvance(shown), OverlapGrid::kNameWidth - 8);
    EXPECT_EQ(w.picGrid->NameShown(0), QStringLiteral("France, Paris"));
}

// Where a row's day is not the first place's: Tokyo's Sunday begins at Paris's 16:00, New
// York's Saturday at 6:00 after Friday's evening; the grid marks the first cell of each.
TEST(FrmMeetingOverlap, GridMarksWhereARowsDayChanges) {
    ShippedWindow t;
    ASSERT_TRUE(t.loaded);
    FrmMeetingOverlap& w = *t.window;
    w.AddPlace(t.Line(QStringLiteral("Japan, Tokyo")));
    ASSERT_EQ(w.lstPlaces->count(), 3);
    for (int q = 0; q < w.picGrid->Day().QuarterCount(); ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(w.picGrid->DayMark(0, q), QString());
        EXPECT_EQ(w.picGrid->DayMark(2, q), q == 64 ? QStringLiteral("Sun 14") : QString());
    }
    // New York's Saturday starts at Paris's 6:00; its night before is Friday's.
    EXPECT_EQ(w.picGrid->DayMark(1, 0), QStringLiteral("Fri 12"));
    EXPECT_EQ(w.picGrid->DayMark(1, 24), QStringLiteral("Sat 13"));
    // The mark and the cell's hour are both readable: neither covers the other, both inside
    // the row.
    const OverlapGrid& grid = *w.picGrid;
    for (const auto& [place, quarter] : {std::pair{2, 64}, std::pair{1, 0}, std::pair{1, 24}}) {
        SCOPED_TRACE(quarter);
        const QRect row(0, OverlapGrid::kHeaderHeight + place * OverlapGrid::kRowHeight,
                        grid.width(), OverlapGrid::kRowHeight);
        const QRect mark =
            QFontMetrics(grid.MarkFont())
                .boundingRect(grid.DayMarkArea(place, quarter), Qt::AlignLeft | Qt::AlignTop,
                              grid.DayMark(place, quarter));
        const QRect hour = QFontMetrics(grid.font())
                               .boundingRect(grid.HourArea(place, quarter, OverlapGrid::kCellWidth),
                                             Qt::AlignCenter, grid.CellText(place, quarter / 4));
        EXPECT_FALSE(mark.intersects(hour));
        EXPECT_TRUE(row.contains(mark) && row.contains(hour));
    }
    // Every swatch of the legend shows its colour; the common time's is an outline.
    const QList<QLabel*> legend = w.fraLegend->findChildren<QLabel*>();
    ASSERT_EQ(legend.size(), 14);
    for (int i = 0; i < legend.size(); i += 2) {
        SCOPED_TRACE(legend[i + 1]->text().toStdString());
        const QImage swatch = legend[i]->grab().toImage();
        const QColor edge = swatch.pixelColor(1, 1);
        const QColor middle = swatch.pixelColor(swatch.width() / 2, swatch.height() / 2);
        if (legend[i + 1]->text() == QStringLiteral("common working time")) {
            EXPECT_EQ(edge, QColor(0, 40, 200));
            EXPECT_NE(middle, edge);
        } else {
            EXPECT_EQ(middle, edge);
            EXPECT_NE(middle, w.fraLegend->palette().color(QPalette::Window));
        }
    }
    EXPECT_FALSE(w.picGrid->grab().isNull());
}

} // namespace
} // namespace zentavo::test
