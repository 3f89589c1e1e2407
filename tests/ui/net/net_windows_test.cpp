// The windows of the update check and of time synchronisation, driven as a user drives
// them, against servers on 127.0.0.1 and with the clock setter faked.
#include "net/time_sync.h"
#include "net/update_check.h"
#include "platform/clock_setter.h"
#include "support/hostile_site.h"
#include "support/http_server.h"
#include "support/main_fixture.h"
#include "support/modal_helper.h"
#include "support/test_program.h"
#include "support/time_server.h"
#include "ui/main/frm_time_zone.h"
#include "ui/msgbox/box_messages.h"
#include "ui/net/download_progress_dialog.h"
#include "ui/net/frm_info.h"
#include "ui/net/frm_time_sync.h"
#include "ui/net/net_windows.h"

#include <QAction>
#include <QFile>

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// Collects every row's text in list order, empty rows included, so a whole list can be compared at
// once.
QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// Waits for the next message box, hands over its text and presses OK.
void WhenMessageBox(QString* text) {
    // The timer has no parent and schedules its own deletion once it finds a box. It polls every 5
    // ms, so the caller arms it before the click that opens the box and then waits for the text to
    // become non-empty.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        *text = box->text();
        box->accept();
    });
    poll->start();
}

class FakeClockSetter : public ClockSetter {
public:
    // Records each requested instant and reports Set at once, inside the call. The window then
    // goes on as after a real clock change, while the system clock stays untouched.
    void SetClock(GmtTime instant, QObject*, std::function<void(ClockSetResult)> done) override {
        calls.push_back(instant);
        done(ClockSetResult::Set);
    }
    std::vector<GmtTime> calls;
};

TEST(FrmInfoWindow, ShowsTheChangesOfTheVersionInForce) {
    TestProgram t;
    // The version in force names the file that is read. With 2026b the window shows 2026b.txt line
    // by line, in file order, with its empty line.
    t.program.settings.timezonetableVersion = "2026b";
    // Unsorted, with an empty line and a Windows-1252 letter.
    t.Write("2026b.txt", {"Zebra line", "", QString::fromLatin1("Bogot\xE1 moved"), "Alpha"});
    FrmInfo info(t.program, nullptr);
    EXPECT_EQ(info.objectName(), "frmInfo");
    EXPECT_EQ(info.windowTitle(), "Time Zone Table changes");
    EXPECT_FALSE(info.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(info.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(info.cmdOK->text(), "&OK");

    QStringList shown;
    bool openWhileShown = false;
    // WhenModal runs this only once the dialog is modal, so the list and the flag are read while
    // the window is up.
    WhenModal([&](QDialog*) {
        shown = Items(info.lstChanges);
        openWhileShown = t.program.infoOpen;
        QTest::keyClick(info.lstChanges, Qt::Key_Escape); // Esc acts as OK
    });
    info.exec();
    EXPECT_EQ(shown,
              (QStringList{"Zebra line", "", QString::fromLatin1("Bogot\xE1 moved"), "Alpha"}));
    EXPECT_TRUE(openWhileShown);
    // infoOpen is true only while the window is shown and is false again after exec returns.
    EXPECT_FALSE(t.program.infoOpen);

    // Without the file the list is empty; OK closes.
    t.program.settings.timezonetableVersion = "2027a";
    WhenModal([&](QDialog*) {
        shown = Items(info.lstChanges);
        QTest::mouseClick(info.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(info.exec(), QDialog::Accepted);
    EXPECT_TRUE(shown.isEmpty());
}

class TimeSyncWindowTest : public testing::Test {
protected:
    TimeSyncWindowTest() {
        // Each test starts with local time two hours ahead of GMT, 19:14 against 17:14 on 27 May
        // 2012, so the instant handed to the setter can be checked in GMT.
        t.clock.Set(MakeLocal(2012, 5, 27, 19, 14, 0), MakeGmt(2012, 5, 27, 17, 14, 0));
        t.program.timeSyncLimitMs = 2000;
    }
    TestProgram t;
    FakeClockSetter setter;
};

TEST_F(TimeSyncWindowTest, LoadsTheServerListAndAdds) {
    auto* w = new FrmTimeSync(t.program, setter, nullptr);
    EXPECT_EQ(w->objectName(), "frmTimeSync");
    EXPECT_EQ(w->windowTitle(), "Time Synchronization");
    // With no servers in the settings, the window fills both its box and the settings with the
    // same 18 entries, with time.nist.gov shown first.
    EXPECT_EQ(w->cmbServers->count(), 18);
    EXPECT_EQ(w->cmbServers->currentText(), "time.nist.gov");
    EXPECT_EQ(t.program.settings.timeServerList.size(), 18u);
    for (auto [button, caption] : {std::pair{w->cmdAddServer, "&Add"},
                                   {w->cmdSyncSystemClock, "&Sync System Clock"},
                                   {w->cmdOpenDateTime, "&Open Date/Time"},
                                   {w->cmdCancel, "&Cancel"}})
        EXPECT_EQ(button->text(), caption);
    w->show();

    // Add asks for a name; Esc in the window presses Add, and Cancel in the box adds nothing.
    QString prompt;
    // Answers the name prompt with a host and port. The accepted text is appended to the box and
    // to the end of the settings' list.
    WhenModal([&](QDialog* d) {
        auto* input = qobject_cast<QInputDialog*>(d);
        ASSERT_NE(input, nullptr);
        prompt = input->windowTitle() + "|" + input->labelText();
        input->setTextValue("my.server:3737");
        input->accept();
    });
    QTest::mouseClick(w->cmdAddServer, Qt::LeftButton);
    EXPECT_EQ(prompt, "Type server name|Type the URL of the server, e.g. time.nist.gov");
    EXPECT_EQ(w->cmbServers->count(), 19);
    EXPECT_EQ(t.program.settings.timeServerList.back(), "my.server:3737");

    bool asked = false;
    WhenModal([&](QDialog* d) {
        asked = qobject_cast<QInputDialog*>(d) != nullptr;
        d->reject();
    });
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(asked);
    // Cancelling the prompt leaves the window open and the list at 19 entries.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(t.program.settings.timeServerList.size(), 19u);
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);

    // A list with servers is shown as it is.
    t.program.settings.timeServerList = {"a", "b"};
    FrmTimeSync again(t.program, setter, nullptr);
    EXPECT_EQ(again.cmbServers->count(), 2);
}

TEST_F(TimeSyncWindowTest, OpenDateTimeStartsTheDesktopsSettings) {
    // PATH is saved and pointed at an empty temporary folder, so no settings program can be found
    // when the first window is built. Whether the button is enabled is settled at construction.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    qputenv("PATH", bin.path().toLocal8Bit());
    {
        FrmTimeSync none(t.program, setter, nullptr);
        EXPECT_FALSE(none.cmdOpenDateTime->isEnabled()) << "no date settings installed";
    }
    // A stand-in for the desktop's settings program that notes its arguments.
    const QString marker = bin.filePath("started");
    QFile script(bin.filePath("gnome-control-center"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its arguments into the marker file, which shows both that it ran and with
    // what.
    script.write("#!/bin/sh\necho \"$@\" > '" + marker.toLocal8Bit() + "'\n");
    script.close();
    // Without the owner's execute bit the script could not be run.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FrmTimeSync w(t.program, setter, nullptr);
    ASSERT_TRUE(w.cmdOpenDateTime->isEnabled());
    QTest::mouseClick(w.cmdOpenDateTime, Qt::LeftButton);
    // The click comes before PATH is restored, so the program is started while the temporary
    // folder is on the path. The original PATH is then back for the tests that follow.
    qputenv("PATH", path);
    // The program runs apart from the test, which waits up to 5 s for the marker to hold text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(marker).size() > 0; }, 5000));
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    // echo ends its output with a newline, so the single argument comes back as datetime followed
    // by a newline.
    EXPECT_EQ(started.readAll(), "datetime\n");
}

TEST_F(TimeSyncWindowTest, SynchronisesAndMovesTheServerUp) {
    LocalTimeServer server(QByteArray::fromHex("D36CDF80"));
    t.program.settings.timeServerList = {"first", server.Address()};
    FrmTimeSync w(t.program, setter, nullptr);
    w.show();
    // Index 1 picks the local server and leaves "first" ahead of it in the list.
    w.cmbServers->setCurrentIndex(1);
    QString message;
    WhenMessageBox(&message);
    QTest::mouseClick(w.cmdSyncSystemClock, Qt::LeftButton);
    // The message box comes only after the reply and the clock call, so a non-empty message means
    // the sync has finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 5000));
    ASSERT_EQ(setter.calls.size(), 1u);
    EXPECT_EQ(setter.calls[0], MakeGmt(2012, 5, 27, 17, 14, 40));
    const QStringList lines = Items(w.lstOutput);
    EXPECT_EQ(lines.first(), "target: " + server.Address());
    EXPECT_EQ(lines.last(), "Clock synchronized succesfully");
    EXPECT_TRUE(message.startsWith("Time before synchronization:\n"));
    EXPECT_TRUE(message.contains("\n\nTime after synchronization:\n"));
    // The settings' list moves the server that answered to the front, while the box keeps the
    // order it was shown in.
    EXPECT_EQ(t.program.settings.timeServerList, (std::vector<QString>{server.Address(), "first"}));
    EXPECT_EQ(w.cmbServers->itemText(0), "first") << "the box keeps its order";
}

TEST_F(TimeSyncWindowTest, AReplyAfterCloseSetsNothing) {
    LocalTimeServer server(QByteArray::fromHex("D36CDF80"));
    // hold keeps the server from replying until Release, so a request stays open across the
    // window's close.
    server.hold = true;
    t.program.settings.timeServerList = {server.Address()};
    auto* w = new FrmTimeSync(t.program, setter, nullptr);
    w->show();
    QTest::mouseClick(w->cmdSyncSystemClock, Qt::LeftButton);
    // Waiting for the first connection makes sure the closed window's request reached the server
    // before the close.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connections == 1; }, 5000));
    w->close(); // deletes the window while the reply is held
    // A window that stays open, its reply released after the closed one's: once it has set
    // the clock, the closed window's reply has come and gone.
    FrmTimeSync stays(t.program, setter, nullptr);
    stays.show();
    QString message;
    WhenMessageBox(&message);
    QTest::mouseClick(stays.cmdSyncSystemClock, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connections == 2; }, 5000));
    // Release comes only once both requests are held, so neither reply goes out before the second
    // window has asked.
    server.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 5000));
    // The one call comes from the window that stayed open; the closed window's reply reached no
    // clock setter.
    EXPECT_EQ(setter.calls.size(), 1u);
}

TEST(DownloadProgressWindow, CancelEndsTheDownloadAtOnce) {
    TestProgram t;
    t.CopyFixture("cli/TIMEZONE.INF");
    t.CopyFixture("cli/CITY.INF");
    LocalHttpServer site;
    site.Set("/server.inf", "TimezonetableVersion=2026b\r\n" +
                                SiteFacts("timezone.inf", SiteFixture("timezone.inf")) +
                                SiteFacts("city.inf", SiteFixture("city.inf")));
    // The timezone.inf route answers 200 with 4096 bytes and then stalls, so the download hangs at
    // that file.
    LocalHttpServer::Route stalled{200, QByteArray(4096, 'x')};
    stalled.stall = true;
    site.routes["/timezone.inf"] = stalled;
    t.program.downloadSite = site.Url("/index.html");
    t.program.downloadStallMs = 20000;
    QWidget owner;
    owner.show();
    DownloadProgressDialog progress(&owner);
    UpdateCheck check(t.program);
    check.progress = &progress;

    QString label;
    QTimer poll;
    poll.setInterval(10);
    // Waits until the progress box shows the timezone.inf download, then presses the box's push
    // button, which cancels it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = progress.dialog();
        if (!dialog || !dialog->labelText().endsWith("timezone.inf"))
            return;
        label = dialog->labelText();
        poll.stop();
        QPushButton* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    poll.start();
    QElapsedTimer elapsed;
    elapsed.start();
    // MenuDownload returns once the check has started; the test then waits for Running to turn
    // false.
    ASSERT_TRUE(check.MenuDownload());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !check.Running(); }, 20000));
    // The stall limit is 20000 ms, so an end within 10000 ms shows that Cancel ended the download
    // rather than the stall limit.
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_EQ(label, "Downloading " + site.Url("/timezone.inf"));
    // After Cancel the progress dialog holds no box any more.
    EXPECT_EQ(progress.dialog(), nullptr);
    EXPECT_EQ(t.messages.informed.size(), 2) << "only server.inf's two messages";
    // Nothing was installed, so the version in force stays empty.
    EXPECT_EQ(t.program.settings.timezonetableVersion, "");
}

TEST(NetWindows, MenuDownloadShowsTheChangesAndKeepsTheItemDisabledMeanwhile) {
    TestProgram t;
    t.CopyFixture("cli/TIMEZONE.INF");
    t.CopyFixture("cli/CITY.INF");
    LocalHttpServer site;
    // The site serves the four fixture files unchanged: server.inf names version 2026b, and
    // 2026b.txt holds the changes shown.
    for (const char* f : {"server.inf", "timezone.inf", "city.inf", "2026b.txt"}) {
        QFile file(QStringLiteral(ZENTAVO_FIXTURES "/net/site/") + f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        site.Set(QStringLiteral("/") + f, file.readAll());
    }
    t.program.downloadSite = site.Url("/index.html");
    QWidget main;
    main.show();
    QAction item(QStringLiteral("D&ownload Time Zone Changes"), &main);

    QStringList changes;
    // Starts true, so the check fails unless the poll really saw the changes window while the item
    // was disabled.
    bool itemEnabledMeanwhile = true;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* info = qobject_cast<FrmInfo*>(QApplication::activeModalWidget());
        if (!info)
            return;
        poll.stop();
        itemEnabledMeanwhile = item.isEnabled();
        changes = Items(info->lstChanges);
        QTest::mouseClick(info->cmdOK, Qt::LeftButton);
    });
    poll.start();
    RunMenuDownload(&main, t.program, &item);
    // RunMenuDownload disables the item while the check runs and enables it again at the end, so
    // an enabled item marks the end of the check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item.isEnabled(); }, 20000));
    EXPECT_EQ(changes, (QStringList{"Japan added, with Tokyo", "",
                                    QString::fromLatin1("Denmark: Aarhus added; Bogot\xE1 moved "
                                                        "out of India")}));
    EXPECT_FALSE(itemEnabledMeanwhile);
    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(t.program.settings.timezonetableVersion, "2026b");
    EXPECT_FALSE(t.program.infoOpen);
}

// The download site of the window tests: the tables of tests/fixtures/net/site.
class DownloadWindowTest : public testing::Test {
protected:
    void SetUp() override {
        t.CopyFixture("cli/TIMEZONE.INF");
        t.CopyFixture("cli/CITY.INF");
        // live holds the installed tables' bytes as they were copied, before any download, so
        // tests can check that a failed download left them untouched.
        for (const char* f : {"TIMEZONE.INF", "CITY.INF"})
            live[f] = Bytes(t.program.PathOf(f));
        for (const char* f : {"server.inf", "timezone.inf", "city.inf", "2026b.txt"})
            site.Set(QStringLiteral("/") + f,
                     Bytes(QStringLiteral(ZENTAVO_FIXTURES "/net/site/") + f));
        t.program.downloadSite = site.Url("/index.html");
        main.show();
    }
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Runs the menu's check to its end, pressing OK in the changes window when it comes.
    void RunMenuCheck() {
        // The poll presses OK on every changes window it finds while the check runs. It is
        // destroyed when this method returns.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* info = qobject_cast<FrmInfo*>(QApplication::activeModalWidget()))
                QTest::mouseClick(info->cmdOK, Qt::LeftButton);
        });
        poll.start();
        RunMenuDownload(&main, t.program, &item);
        EXPECT_TRUE(QTest::qWaitFor([&] { return item.isEnabled(); }, 20000));
    }

    TestProgram t;
    LocalHttpServer site;
    QWidget main;
    QAction item{QStringLiteral("D&ownload Time Zone Changes"), &main};
    QHash<QString, QByteArray> live;
};

TEST_F(DownloadWindowTest, ACutOffTableReplacesNothing) {
    const QByteArray city = Bytes(QStringLiteral(ZENTAVO_FIXTURES "/net/site/city.inf"));
    // The route serves half of city.inf's bytes with no length, so the client cannot tell from the
    // body alone that the file is short.
    LocalHttpServer::Route cut{200, city.left(city.size() / 2)};
    cut.sendLength = false; // the body ends when the site closes the connection
    site.routes["/city.inf"] = cut;
    RunMenuCheck();
    ASSERT_FALSE(t.messages.informed.isEmpty());
    EXPECT_EQ(t.messages.informed.last(),
              "The download of " + site.Url("/city.inf") +
                  " was cut short: the site gave no length, so the end of the file is not known.");
    // Each installed table still holds the bytes it had before the download.
    for (auto it = live.cbegin(); it != live.cend(); ++it)
        EXPECT_EQ(Bytes(t.program.PathOf(it.key())), it.value()) << it.key().toStdString();
    EXPECT_EQ(t.program.settings.timezonetableVersion, "");
}

// The box after each download as the program shows it: it waits in an event loop of its own,
// here for longer than a progress box waits before it shows itself, and notes any progress
// box on screen meanwhile.
class WaitingMessages : public Messages {
public:
    void Inform(const QString& text) override {
        texts.append(text);
        // Only the box after a download waits; every other message returns at once.
        if (text != "Download successful!")
            return;
        QEventLoop loop;
        // The wait is 600 ms, 300 longer than kProgressMinimumMs, so a progress box left over from
        // the finished download has time to show itself.
        QTimer::singleShot(kProgressMinimumMs + 300, &loop, &QEventLoop::quit);
        loop.exec();
        // Any visible QProgressDialog among the top-level widgets is noted against the message it
        // was shown over.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                progressShownOver.append(text);
    }
    bool Ask(const QString& text, Buttons) override {
        // Every question is shown like a message and answered yes, so the check goes on to
        // download.
        Inform(text);
        return true;
    }
    static constexpr int kProgressMinimumMs = 300;
    QStringList texts, progressShownOver;
};

TEST_F(DownloadWindowTest, AFinishedDownloadsProgressBoxNeverComesBack) {
    WaitingMessages boxes;
    t.program.messages = &boxes;
    RunMenuCheck();
    EXPECT_TRUE(boxes.texts.contains("Download successful!"));
    EXPECT_EQ(t.program.settings.timezonetableVersion, "2026b");
    EXPECT_EQ(boxes.progressShownOver, QStringList{});
    // findChildren under the main window finds no progress box, because the finished one was
    // destroyed.
    EXPECT_EQ(main.findChildren<QProgressDialog*>(), QList<QProgressDialog*>{})
        << "destroyed, not hidden";
}

TEST(StartBoxes, TheStaleNoticeAndTheAutomaticCheckComeOneAfterAnother) {
    MainFixture f;
    // Automatic download is on and the first run is past, so the start runs an automatic check.
    f.Write("TIMEZONE.INI",
            {"MyLocal=Copenhagen", "FirstTime=0", "UseAutomaticDownload=1", "CheckServerAt1=1"});
    // The fixture's clock stands on 1 July 2025, after the period the tables cover.
    f.Write("zone-sources.tsv", {"# tzdata 2024a", "# covers 2024-06-30 2025-06-30"});
    LocalHttpServer site;
    // server.inf only names version 2026b. No table is served, and site.requested shows what was
    // asked for.
    site.Set("/server.inf", "TimezonetableVersion=2026b\r\n");
    f.program.downloadSite = site.Url("/index.html");
    BoxMessages boxes;
    f.program.messages = &boxes;
    FrmTimeZone window(f.program);
    boxes.SetMainWindow(&window);
    ASSERT_TRUE(window.Load());

    // Answers each box by the keyboard as it comes (Esc: Later, then Cancel), noting how many
    // boxes were on screen at once.
    QStringList answered;
    int mostAtOnce = 0;
    QTimer poll;
    poll.setInterval(10);
    // Every 10 ms the poll counts the visible message boxes to keep the highest count, then
    // answers the active modal one with Esc.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox*>(w) && w->isVisible();
        mostAtOnce = std::max(mostAtOnce, open);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        answered.append(box->text());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    poll.start();
    window.StartTick();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return answered.size() == 4 && !f.program.updateCheckRunning; }, 20000));
    // A highest count of 1 shows that no box opened while another was still on screen.
    EXPECT_EQ(mostAtOnce, 1);
    // The notice, then the check's boxes: server.inf's two, and its question.
    ASSERT_EQ(answered.size(), 4) << answered.join(" | ").toStdString();
    EXPECT_TRUE(answered[0].startsWith("The time-zone tables cover the period up to 30 June 2025"));
    EXPECT_EQ(answered[1], "Download successful!");
    EXPECT_EQ(answered[2], "Trying to find local file : " + f.program.PathOf("server.inf"));
    EXPECT_EQ(answered[3], "There is a new version of the Time Zone Table (ver. 2026b).\n"
                           "Do you want to download it now?");
    EXPECT_TRUE(window.ClocksRunning());
    // Cancelling the question leaves server.inf as the only request made.
    EXPECT_EQ(site.requested, QStringList{"/server.inf"});
    window.close();
    // boxes is destroyed before f, so the program is pointed back at the fixture's messages before
    // the test ends.
    f.program.messages = &f.messages;
}

} // namespace
} // namespace zentavo::test
