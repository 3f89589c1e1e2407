// The windows of the update check and of time synchronisation, driven as a user drives
// them, against servers on 127.0.0.1 and with the clock setter faked.
#include "net/time_sync.h"
#include "net/update_check.h"
#include "platform/clock_setter.h"
#include "support/http_server.h"
#include "support/modal_helper.h"
#include "support/test_program.h"
#include "support/time_server.h"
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

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// Waits for the next message box, hands over its text and presses OK.
void WhenMessageBox(QString* text) {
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
    void SetClock(GmtTime instant, QObject*, std::function<void(ClockSetResult)> done) override {
        calls.push_back(instant);
        done(ClockSetResult::Set);
    }
    std::vector<GmtTime> calls;
};

TEST(FrmInfoWindow, ShowsTheChangesOfTheVersionInForce) {
    TestProgram t;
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
    WhenModal([&](QDialog*) {
        shown = Items(info.lstChanges);
        openWhileShown = t.program.infoOpen;
        QTest::keyClick(info.lstChanges, Qt::Key_Escape); // Esc acts as OK
    });
    info.exec();
    EXPECT_EQ(shown,
              (QStringList{"Zebra line", "", QString::fromLatin1("Bogot\xE1 moved"), "Alpha"}));
    EXPECT_TRUE(openWhileShown);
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
    EXPECT_EQ(w->cmbServers->count(), 18);
    EXPECT_EQ(w->cmbServers->currentText(), "time.nist.gov");
    EXPECT_EQ(t.program.settings.timeServerList.size(), 18u);
    for (auto [button, caption] : {std::pair{w->cmdAddServer, "Add"},
                                   {w->cmdSyncSystemClock, "&Sync System Clock"},
                                   {w->cmdOpenDateTime, "&Open Date/Time"},
                                   {w->cmdCancel, "&Cancel"}})
        EXPECT_EQ(button->text(), caption);
    w->show();

    // Add asks for a name; Esc in the window presses Add, and Cancel in the box adds nothing.
    QString prompt;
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
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(t.program.settings.timeServerList.size(), 19u);
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);

    // A list with servers is shown as it is.
    t.program.settings.timeServerList = {"a", "b"};
    FrmTimeSync again(t.program, setter, nullptr);
    EXPECT_EQ(again.cmbServers->count(), 2);
}

TEST_F(TimeSyncWindowTest, OpenDateTimeStartsTheDesktopsSettings) {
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
    script.write("#!/bin/sh\necho \"$@\" > '" + marker.toLocal8Bit() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FrmTimeSync w(t.program, setter, nullptr);
    ASSERT_TRUE(w.cmdOpenDateTime->isEnabled());
    QTest::mouseClick(w.cmdOpenDateTime, Qt::LeftButton);
    qputenv("PATH", path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(marker).size() > 0; }, 5000));
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), "datetime\n");
}

TEST_F(TimeSyncWindowTest, SynchronisesAndMovesTheServerUp) {
    LocalTimeServer server(QByteArray::fromHex("D36CDF80"));
    t.program.settings.timeServerList = {"first", server.Address()};
    FrmTimeSync w(t.program, setter, nullptr);
    w.show();
    w.cmbServers->setCurrentIndex(1);
    QString message;
    WhenMessageBox(&message);
    QTest::mouseClick(w.cmdSyncSystemClock, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 5000));
    ASSERT_EQ(setter.calls.size(), 1u);
    EXPECT_EQ(setter.calls[0], MakeGmt(2012, 5, 27, 17, 14, 40));
    const QStringList lines = Items(w.lstOutput);
    EXPECT_EQ(lines.first(), "target: " + server.Address());
    EXPECT_EQ(lines.last(), "Clock synchronized succesfully");
    EXPECT_TRUE(message.startsWith("Time before synchronization:\n"));
    EXPECT_TRUE(message.contains("\n\nTime after synchronization:\n"));
    EXPECT_EQ(t.program.settings.timeServerList, (std::vector<QString>{server.Address(), "first"}));
    EXPECT_EQ(w.cmbServers->itemText(0), "first") << "the box keeps its order";
}

TEST_F(TimeSyncWindowTest, AReplyAfterCloseSetsNothing) {
    LocalTimeServer server(QByteArray::fromHex("D36CDF80"));
    t.program.settings.timeServerList = {server.Address()};
    auto* w = new FrmTimeSync(t.program, setter, nullptr);
    w->show();
    QTest::mouseClick(w->cmdSyncSystemClock, Qt::LeftButton);
    w->close(); // deletes the window
    EXPECT_FALSE(
        QTest::qWaitFor([&] { return server.connections > 0 && !setter.calls.empty(); }, 300));
    EXPECT_TRUE(setter.calls.empty());
}

TEST(DownloadProgressWindow, CancelEndsTheDownloadAtOnce) {
    TestProgram t;
    t.CopyFixture("cli/TIMEZONE.INF");
    t.CopyFixture("cli/CITY.INF");
    LocalHttpServer site;
    site.Set("/server.inf", "TimezonetableVersion=2026b\r\n");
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
    check.MenuDownload();
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_EQ(label, "Downloading " + site.Url("/timezone.inf"));
    EXPECT_EQ(progress.dialog(), nullptr);
    EXPECT_EQ(t.messages.informed.size(), 2) << "only server.inf's two messages";
    EXPECT_EQ(t.program.settings.timezonetableVersion, "");
}

TEST(NetWindows, MenuDownloadShowsTheChangesAndKeepsTheItemDisabledMeanwhile) {
    TestProgram t;
    t.CopyFixture("cli/TIMEZONE.INF");
    t.CopyFixture("cli/CITY.INF");
    LocalHttpServer site;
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
    EXPECT_EQ(changes, (QStringList{"Japan added, with Tokyo", "",
                                    QString::fromLatin1("Denmark: Aarhus added; Bogot\xE1 moved "
                                                        "out of India")}));
    EXPECT_FALSE(itemEnabledMeanwhile);
    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(t.program.settings.timezonetableVersion, "2026b");
    EXPECT_FALSE(t.program.infoOpen);
}

} // namespace
} // namespace zentavo::test
