// Update checks against a download site on 127.0.0.1: new tables are tried before they
// replace the live ones, and every bad answer of the site leaves the live tables as they
// were, byte for byte.
#include "clock/update_files.h"
#include "core/tables.h"
#include "net/download_site.h"
#include "net/update_check.h"
#include "support/file_size_limit.h"
#include "support/hostile_site.h"
#include "support/http_server.h"
#include "support/test_program.h"
#include "support/time_server.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;

namespace {

// Reads a fixture file from the ZENTAVO_FIXTURES folder. A failed open is a non-fatal expectation
// that names the file, so the test goes on and fails again at the comparison that uses the bytes.
QByteArray Fixture(const QString& name) {
    QFile f(QStringLiteral(ZENTAVO_FIXTURES "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Returns the whole file, or an empty array when it cannot be opened. A missing file therefore
// compares equal to an empty one, so the tests use QFile::exists where absence matters.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stands in for the download progress dialog. It records every URL begun, calls an optional hook
// on each start, and can press Cancel on the download whose URL ends with cancelOn.
class FakeProgress : public DownloadProgress {
public:
    void Begin(const QString& url, std::function<void()> cancel) override {
        urls.append(url);
        if (begun)
            begun(url);
        cancel_ = std::move(cancel);
        // The cancel is posted with a zero-delay timer, so it runs from the event loop after Begin
        // has returned, while the download is under way and not inside the call that starts it.
        if (!cancelOn.isEmpty() && url.endsWith(cancelOn))
            QTimer::singleShot(0, [this] {
                // End clears cancel_, so a timer that fires after its download has ended does
                // nothing.
                if (cancel_)
                    cancel_(); // the user presses Cancel
            });
    }
    void Advance(qint64, qint64) override {}
    void End() override { cancel_ = nullptr; }

    // URLs in the order their downloads began.
    QStringList urls;
    // Suffix of the URL to cancel; empty means no download is cancelled.
    QString cancelOn;
    std::function<void(const QString&)> begun;

private:
    std::function<void()> cancel_;
};

class UpdateCheckTest : public testing::Test {
protected:
    // Puts the fixture tables in the program folder, keeps their bytes as the live reference and
    // loads them. It then sets versions 1.8 and 2026a, so the site's server.inf offers the newer
    // 2026b tables.
    void SetUp() override {
        t.CopyFixture(QStringLiteral("cli/TIMEZONE.INF"));
        t.CopyFixture(QStringLiteral("cli/CITY.INF"));
        // Read before any check runs, so ExpectLiveTablesKept compares against the exact bytes
        // that were on disk at the start.
        liveZone = FileBytes(t.program.PathOf("TIMEZONE.INF"));
        liveCity = FileBytes(t.program.PathOf("CITY.INF"));
        ASSERT_TRUE(LoadTables(t.program));
        Settings& s = t.program.settings;
        s.programVersion = "1.8";
        s.timezonetableVersion = "2026a";
        // A favorite named by the user, and one whose place the new tables lack.
        const QString bogota = QString::fromLatin1("Bogot\xE1");
        s.favoriteList = {{"Mother", FindLineByName(t.program.lineTable, u"Denmark")},
                          {bogota, FindLineByName(t.program.lineTable, bogota)}};
        ASSERT_NE(s.favoriteList[0].line, 0);
        ASSERT_NE(s.favoriteList[1].line, 0);
        // The checks fetch server.inf, the tables and the changes text from the folder of this
        // page, as site.requested shows.
        t.program.downloadSite = site.Url("/site/index.html");
        // The stall limit, which the messages render as "0.3 seconds".
        t.program.downloadStallMs = 300;
        // The tables are set before server.inf, because ServerInf appends the size and digest of
        // whatever table routes are set at that moment.
        for (const char* f : {"timezone.inf", "city.inf", "2026b.txt"})
            site.Set(QStringLiteral("/site/") + f, Fixture(QStringLiteral("net/site/") + f));
        ServerInf(Fixture("net/site/server.inf"));
        check.progress = &progress;
        check.showChanges = [this] { ++changesShown; };
    }
    // The site's server.inf: the text, then the size and digest of the tables it serves.
    void ServerInf(const QByteArray& text) {
        // Kept so that Tables can rebuild server.inf with the same text but with the facts of the
        // new tables.
        serverText = text;
        site.Set("/site/server.inf", text + TableFacts());
    }
    // Reads the bodies of the routes as they stand now, so it must be called after the tables
    // change.
    QByteArray TableFacts() {
        return SiteFacts("timezone.inf", site.routes["/site/timezone.inf"].body) +
               SiteFacts("city.inf", site.routes["/site/city.inf"].body);
    }
    // Replaces both tables and rebuilds server.inf so that its size and digest match them. A bad
    // table is then refused for its content, not for disagreeing with server.inf.
    void Tables(const QByteArray& zone, const QByteArray& city) {
        site.Set("/site/timezone.inf", zone);
        site.Set("/site/city.inf", city);
        ServerInf(serverText);
    }
    // A check starts and returns at once; the event loop carries it to its end.
    void Menu() { WaitFor(check.MenuDownload()); }
    void Automatic() { WaitFor(check.AutomaticCheck()); }
    // Fails at once if the check did not start; otherwise it runs the event loop until Running is
    // false, for at most 60 seconds.
    void WaitFor(bool started) {
        ASSERT_TRUE(started);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !check.Running(); }, 60000));
    }
    QString Local(const QString& name) const { return t.program.PathOf(name); }

    // The live tables are the ones from before the check, and nothing else changed.
    void ExpectLiveTablesKept() {
        EXPECT_EQ(FileBytes(Local("TIMEZONE.INF")), liveZone);
        EXPECT_EQ(FileBytes(Local("CITY.INF")), liveCity);
        EXPECT_EQ(t.program.settings.timezonetableVersion, "2026a");
        EXPECT_EQ(FindLineByName(t.program.lineTable, u"Tokyo"), 0);
        EXPECT_EQ(changesShown, 0);
        EXPECT_FALSE(t.program.updateCheckRunning);
        EXPECT_TRUE(QDir(t.program.folder).entryList({"update-*"}, QDir::AllEntries).isEmpty());
    }
    // Besides the files and version, the city list must be marked stale, the 2026b changes text
    // must be saved under changes/ and shown exactly once, and the update-* folder must be gone.
    void ExpectNewTablesTaken() {
        EXPECT_EQ(FileBytes(Local("TIMEZONE.INF")), Fixture("net/site/timezone.inf"));
        EXPECT_EQ(FileBytes(Local("CITY.INF")), Fixture("net/site/city.inf"));
        EXPECT_EQ(t.program.settings.timezonetableVersion, "2026b");
        EXPECT_NE(FindLineByName(t.program.lineTable, u"Tokyo"), 0);
        // The favorites keep their places, whatever the user named them.
        const int denmark = FindLineByName(t.program.lineTable, u"Denmark");
        EXPECT_NE(denmark, 0);
        EXPECT_EQ(t.program.settings.favoriteList[0].name, "Mother");
        EXPECT_EQ(t.program.settings.favoriteList[0].line, denmark);
        EXPECT_EQ(t.program.settings.favoriteList[1].line, 0);
        EXPECT_TRUE(t.program.cityListStale);
        EXPECT_EQ(FileBytes(Local("changes/2026b.txt")), Fixture("net/site/2026b.txt"));
        EXPECT_EQ(changesShown, 1);
        EXPECT_TRUE(QDir(t.program.folder).entryList({"update-*"}, QDir::AllEntries).isEmpty());
    }
    // Two messages per downloaded file, in the order of the paths: "Download successful!", then
    // the local path. One path gives two strings.
    QStringList Successful(const QStringList& localPaths) const {
        QStringList texts;
        for (const QString& p : localPaths)
            texts << "Download successful!"
                  << "Trying to find local file : " + p;
        return texts;
    }

    TestProgram t;
    LocalHttpServer site;
    FakeProgress progress;
    // Built from t.program, so t must be declared before check; members are initialised in
    // declaration order.
    UpdateCheck check{t.program};
    QByteArray liveZone, liveCity, serverText;
    int changesShown = 0;
};

TEST_F(UpdateCheckTest, ManualCheckTakesNewTables) {
    // Cleared first, so the later expectation of true shows that the check set it.
    t.program.cityListStale = false;
    Menu();
    ExpectNewTablesTaken();
    EXPECT_EQ(site.requested, (QStringList{"/site/server.inf", "/site/timezone.inf",
                                           "/site/city.inf", "/site/2026b.txt"}));
    // Eight messages: two for server.inf, two for each table saved into an update-* folder, and
    // two for the changes text. Index 3 is the local path of the zone table.
    ASSERT_EQ(t.messages.informed.size(), 8);
    EXPECT_EQ(t.messages.informed.mid(0, 2), Successful({Local("server.inf")}));
    EXPECT_TRUE(t.messages.informed[3].startsWith(
        "Trying to find local file : " + t.program.folder + "/update-"));
    EXPECT_TRUE(t.messages.informed[3].endsWith("/TIMEZONE.INF"));
    EXPECT_EQ(t.messages.informed.mid(6), Successful({Local("changes/2026b.txt")}));
    EXPECT_TRUE(t.messages.asked.isEmpty());
    // The first download begun is server.inf, at the address taken from downloadSite.
    EXPECT_EQ(progress.urls.first(), site.Url("/site/server.inf"));
    // The tables in use before the check wait in WorldMap until the program ends normally.
    EXPECT_EQ(FileBytes(Local(kZoneBackup)), liveZone);
    EXPECT_EQ(FileBytes(Local(kCityBackup)), liveCity);
}

// When the site's version equals the live one, the check asks first. With no answer prepared,
// nothing beyond server.inf is fetched. A prepared yes then takes the tables.
TEST_F(UpdateCheckTest, SameVersionAsksFirst) {
    t.program.settings.timezonetableVersion = "2026b";
    Menu();
    EXPECT_EQ(t.messages.asked,
              QStringList{"Your version of the Time Zone Table (ver. 2026b) is the same as the "
                          "file on the server. Are you sure you want to download it now?"});
    EXPECT_EQ(site.requested, QStringList{"/site/server.inf"});
    EXPECT_EQ(changesShown, 0);

    t.messages.answers = {true};
    Menu();
    ExpectNewTablesTaken();
}

// The automatic check differs from the menu: on the same version it neither asks nor downloads,
// and on a new version it asks OK or Cancel.
TEST_F(UpdateCheckTest, AutomaticCheck) {
    // The same version: not a question, not a download.
    t.program.settings.timezonetableVersion = "2026b";
    Automatic();
    EXPECT_EQ(t.messages.informed, Successful({Local("server.inf")}));
    EXPECT_TRUE(t.messages.asked.isEmpty());
    EXPECT_TRUE(t.messages.okCancelAsked.isEmpty());
    // Only server.inf was requested.
    EXPECT_EQ(site.requested.size(), 1);

    // A new version: OK and Cancel, Cancel does nothing.
    t.program.settings.timezonetableVersion = "2026a";
    // No answer is prepared for the OK/Cancel question, and the live tables stay.
    Automatic();
    EXPECT_EQ(t.messages.okCancelAsked,
              QStringList{"There is a new version of the Time Zone Table (ver. 2026b).\r"
                          "Do you want to download it now?"});
    ExpectLiveTablesKept();

    t.messages.answers = {true};
    Automatic();
    ExpectNewTablesTaken();
}

TEST_F(UpdateCheckTest, NewProgramVersion) {
    // Both a higher and a lower program version give the third message, so any version other than
    // 1.8 counts as new.
    for (const char* version : {"1.9", "1.7"}) {
        t.messages.informed.clear();
        ServerInf(QByteArray("ProgramVersion=") + version + "\r\nTimezonetableVersion=2026a\r\n");
        Menu();
        ASSERT_EQ(t.messages.informed.size(), 3);
        EXPECT_EQ(t.messages.informed[2],
                  QStringLiteral("There is a new version of this program (Zentavo ver. %1). "
                                 "Please contact your distributor for a new version.\r"
                                 "You could also try ")
                          .arg(version) +
                      t.program.downloadSite);
    }
    // The matching program version adds nothing to the two download messages of server.inf.
    ServerInf("ProgramVersion=1.8\r\nTimezonetableVersion=2026a\r\n");
    t.messages.informed.clear();
    Menu();
    EXPECT_EQ(t.messages.informed.size(), 2);
}

// NewServer in server.inf moves the tables and the changes text to the folder of the given address
// within the same check. The next check starts from that moved site.
TEST_F(UpdateCheckTest, NewServerMovesTheSite) {
    for (const char* f : {"timezone.inf", "city.inf", "2026b.txt"})
        site.Set(QStringLiteral("/moved/") + f, Fixture(QStringLiteral("net/site/") + f));
    ServerInf("NewServer=" + site.Url("/moved/page.html").toLatin1() +
              "\r\nTimezonetableVersion=2026b\r\n");
    Menu();
    ExpectNewTablesTaken();
    EXPECT_EQ(site.requested, (QStringList{"/site/server.inf", "/moved/timezone.inf",
                                           "/moved/city.inf", "/moved/2026b.txt"}));

    // The next check starts at the moved site. A plain-HTTP address elsewhere is not
    // followed: the files come from the folder of the program's own site.
    site.Set("/moved/server.inf",
             "NewServer=http://192.0.2.1/x/\r\nTimezonetableVersion=2026c\r\n" + TableFacts());
    // Served so that the 2026c changes text can be fetched and the check can complete.
    site.Set("/site/2026c.txt", "c");
    site.requested.clear();
    Menu();
    EXPECT_EQ(site.requested, (QStringList{"/moved/server.inf", "/site/timezone.inf",
                                           "/site/city.inf", "/site/2026c.txt"}));
    EXPECT_EQ(t.program.settings.timezonetableVersion, "2026c");
}

TEST_F(UpdateCheckTest, BadTablesAreRefused) {
    const struct {
        const char* name;
        QByteArray zone, city;
    } cases[] = {
        {"city of an unknown zone", Fixture("net/site/timezone.inf"),
         Fixture("net/site/city.inf") + "@ Atlantis\r\nPoseidonia\r\n"},
        {"empty city table", Fixture("net/site/timezone.inf"), QByteArray()},
        {"unsorted zones",
         ZoneLine("+9", "", "", "KOR", "Korea").toLatin1() + "\r\n" +
             Fixture("net/site/timezone.inf"),
         Fixture("net/site/city.inf")},
    };
    // Tables keeps server.inf matching each case, so every refusal here comes from checking the
    // tables themselves. The zone case puts a Korea line in front of the fixture table.
    for (const auto& c : cases) {
        Tables(c.zone, c.city);
        t.messages.informed.clear();
        Menu();
        ASSERT_FALSE(t.messages.informed.isEmpty()) << c.name;
        EXPECT_TRUE(t.messages.informed.last().startsWith(
            "The downloaded tables were not used; the tables in use stay.\r"))
            << c.name << ": " << t.messages.informed.last().toStdString();
        ExpectLiveTablesKept();
    }
    // Tables that load, but would silently give wrong times.
    for (const HostileTables& c : HostileTableCases()) {
        Tables(c.zone, c.city);
        t.messages.informed.clear();
        Menu();
        EXPECT_EQ(check.Outcome(), CheckOutcome::Failed) << c.name;
        ASSERT_FALSE(t.messages.informed.isEmpty()) << c.name;
        EXPECT_TRUE(t.messages.informed.last().startsWith(
            "The downloaded tables were not used; the tables in use stay.\r" + c.reason))
            << c.name << ": " << t.messages.informed.last().toStdString();
        ExpectLiveTablesKept();
    }
}

TEST_F(UpdateCheckTest, AFaultOfTheSiteIsAFailure) {
    // Each server.inf downloads fine, giving the two usual messages. After them the only message
    // is the case's reason, and no question is asked.
    for (const HostileServerInf& c : HostileServerInfCases(TableFacts())) {
        site.Set("/site/server.inf", c.text);
        t.messages.informed.clear();
        Menu();
        EXPECT_EQ(check.Outcome(), CheckOutcome::Failed) << c.name;
        EXPECT_EQ(t.messages.informed.mid(2), QStringList{c.reason}) << c.name;
        EXPECT_TRUE(t.messages.asked.isEmpty()) << c.name;
        ExpectLiveTablesKept();
    }

    // A chunked body cut by a junk chunk header, which Qt takes for the end.
    ServerInf(Fixture("net/site/server.inf"));
    const QByteArray city = Fixture("net/site/city.inf");
    LocalHttpServer::Route cut{200, ChunkedCut(city)};
    cut.chunked = true;
    site.routes["/site/city.inf"] = cut;
    t.messages.informed.clear();
    Menu();
    EXPECT_EQ(check.Outcome(), CheckOutcome::Failed);
    // The cut body holds seven tenths of the city table. A 1000-byte table would read "city.inf
    // has 700 bytes; server.inf gives 1000."
    EXPECT_EQ(t.messages.informed.last(),
              QStringLiteral("The downloaded tables were not used; the tables in use stay.\r"
                             "city.inf has %1 bytes; server.inf gives %2.")
                  .arg(city.size() * 7 / 10)
                  .arg(city.size()));
    ExpectLiveTablesKept();
}

TEST_F(UpdateCheckTest, AFullDiskIsAFailure) {
    // The tables fit, server.inf does not.
    ServerInf(Fixture("net/site/server.inf") + "# " + QByteArray(4000, 'x') + "\r\n");
    {
        // The limit holds only inside this block and ends before the expectations run.
        FileSizeLimit full(2048);
        ASSERT_TRUE(full.active());
        Menu();
    }
    EXPECT_EQ(check.Outcome(), CheckOutcome::Failed);
    // The failed write of server.inf is the only message; nothing else is downloaded.
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(t.messages.informed[0].startsWith(
        "The download of " + site.Url("/site/server.inf") + " failed: " + Local("server.inf") +
        " could not be written: "))
        << t.messages.informed[0].toStdString();
    ExpectLiveTablesKept();
}

// Each case replaces only the zone table's route. server.inf still downloads with its two
// messages, so the messages from index 2 on are the one failure.
TEST_F(UpdateCheckTest, BadAnswersOfTheSite) {
    const QString tableUrl = site.Url("/site/timezone.inf");
    // One byte over kMaxTableBytes, sent without a length, so the limit must be hit while the body
    // is counted.
    LocalHttpServer::Route huge{200, QByteArray(kMaxTableBytes + 1, 'x')};
    huge.sendLength = false; // counted as it arrives
    LocalHttpServer::Route stalled{200, Fixture("net/site/timezone.inf")};
    stalled.stall = true;
    LocalHttpServer::Route trickledHeaders{200, Fixture("net/site/timezone.inf")};
    // Headers sent 50 ms apart, so that they are not complete within the 300 ms stall limit even
    // though data keeps coming.
    trickledHeaders.trickleMs = 50;
    trickledHeaders.trickleHeaders = true;
    // Sends only the given Content-Length header, since the route's own length is switched off.
    const auto length = [](const QByteArray& text) {
        LocalHttpServer::Route r{200, Fixture("net/site/timezone.inf")};
        r.sendLength = false;
        r.headers = "Content-Length: " + text + "\r\n";
        return r;
    };
    const struct {
        const char* name;
        LocalHttpServer::Route table;
        QString message;
    } cases[] = {
        {"too large", huge,
         "The download of " + tableUrl + " failed: the file is larger than 5 MB."},
        {"not found",
         {404, "gone"},
         "The download of " + tableUrl + " failed: the site answered 404 Error."},
        {"redirected",
         {301, ""},
         "The download of " + tableUrl + " failed: the site answered 301 Error."},
        {"stops answering", stalled,
         "The download of " + tableUrl + " was stopped: no data came for 0.3 seconds."},
        {"headers that trickle", trickledHeaders,
         "The download of " + tableUrl +
             " was stopped: the headers of the site's answer had not come whole after 0.3 "
             "seconds."},
        {"a negative length", length("-5"),
         "The download of " + tableUrl +
             " failed: the site announced a length that is not one (-5)."},
        {"a length beyond any number", length("99999999999999999999999"),
         "The download of " + tableUrl +
             " failed: the site announced a length that is not one (99999999999999999999999)."},
    };
    for (const auto& c : cases) {
        site.routes["/site/timezone.inf"] = c.table;
        t.messages.informed.clear();
        Menu();
        EXPECT_EQ(t.messages.informed.mid(2), QStringList{c.message}) << c.name;
        ExpectLiveTablesKept();
    }
}

// A table version that is refused stops the check after server.inf, before any table is requested.
TEST_F(UpdateCheckTest, UnusableServerInf) {
    // A version that would leave the program folder as a file name.
    ServerInf("TimezonetableVersion=../2026b\r\n");
    Menu();
    EXPECT_EQ(t.messages.informed.last(),
              "The download site names a table version that cannot be used: ../2026b");
    EXPECT_EQ(site.requested.size(), 1);
    ExpectLiveTablesKept();

    // Larger than 64 KB: not even saved.
    ServerInf("TimezonetableVersion=2026b\r\n" + QByteArray(kMaxServerInfoBytes, '#'));
    t.messages.informed.clear();
    Menu();
    EXPECT_EQ(t.messages.informed, QStringList{"The download of " + site.Url("/site/server.inf") +
                                               " failed: the file is larger than 64 KB."});
    EXPECT_FALSE(QFile::exists(Local("server.inf")));
    ExpectLiveTablesKept();
}

TEST_F(UpdateCheckTest, RefusingSiteIsSaidAsItIsAndNeverUsesAnOldAnswer) {
    // A good server.inf is placed in the folder first. When the site refuses, the check must
    // delete it rather than read it.
    QFile::copy(QStringLiteral(ZENTAVO_FIXTURES "/net/site/server.inf"), Local("server.inf"));
    // ClosedPort gives a port that nothing listens on, so the connection is refused.
    const QString closed = QStringLiteral("http://127.0.0.1:%1/site/").arg(ClosedPort());
    t.program.downloadSite = closed + "index.html";
    Menu();
    // Qt's error text is passed on as it is, after the address and "failed:".
    EXPECT_EQ(t.messages.informed,
              QStringList{"The download of " + closed + "server.inf failed: Connection refused"});
    EXPECT_FALSE(QFile::exists(Local("server.inf")));
    ExpectLiveTablesKept();

    // The automatic check stays silent while the site cannot be reached.
    t.messages.informed.clear();
    Automatic();
    EXPECT_TRUE(t.messages.informed.isEmpty());
}

// The first check records the moved address in newServer. The second fetches server.inf there and
// gets 404. The third goes back to the home site, so one failure of the moved site is enough to
// drop it.
TEST_F(UpdateCheckTest, AMovedSiteThatFailsFallsBackToTheHomeSite) {
    ServerInf("NewServer=" + site.Url("/moved/").toLatin1() + "\r\nTimezonetableVersion=2026a\r\n");
    Menu();
    EXPECT_EQ(t.program.newServer, site.Url("/moved/"));
    site.requested.clear();
    Menu(); // the moved site has nothing: 404
    Menu();
    EXPECT_EQ(site.requested, (QStringList{"/moved/server.inf", "/site/server.inf"}));
}

TEST_F(UpdateCheckTest, CancelAndShutdownReplaceNothing) {
    // Cancel is pressed when city.inf starts. The four messages are those of server.inf and the
    // zone table; Cancel adds none.
    progress.cancelOn = "city.inf";
    Menu();
    EXPECT_EQ(t.messages.informed.size(), 4) << "no message after Cancel";
    ExpectLiveTablesKept();

    progress.cancelOn.clear();
    LocalHttpServer::Route stalled{200, Fixture("net/site/city.inf")};
    stalled.stall = true;
    site.routes["/site/city.inf"] = stalled;
    // Long enough that only Abort, not the stall limit, ends the stalled download.
    t.program.downloadStallMs = 30000;
    // Abort is posted from the event loop once the city.inf download has begun, as at program
    // shutdown.
    progress.begun = [this](const QString& url) {
        if (url.endsWith("city.inf")) // the program closes while city.inf stalls
            QTimer::singleShot(0, [this] { check.Abort(); });
    };
    t.messages.informed.clear();
    Menu();
    EXPECT_EQ(t.messages.informed.size(), 4);
    ExpectLiveTablesKept();
}

TEST_F(UpdateCheckTest, BackupFolder) {
    ASSERT_FALSE(QFileInfo::exists(Local("WorldMap")));
    // On the same version the check downloads no tables, yet the WorldMap backup is still made.
    t.program.settings.timezonetableVersion = "2026b";
    Menu();
    EXPECT_TRUE(QFileInfo(Local("WorldMap")).isDir());
    EXPECT_EQ(FileBytes(Local(kCityBackup)), liveCity);

    // No backup, no check.
    QDir(Local("WorldMap")).removeRecursively();
    // A plain file named WorldMap keeps the backup folder from being made, and the check then
    // stops before any request.
    QFile blocker(Local("WorldMap"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    site.requested.clear();
    t.messages.informed.clear();
    Menu();
    EXPECT_EQ(t.messages.informed,
              QStringList{"The tables could not be copied into the folder " + Local("WorldMap") +
                          ", so no update check was made."});
    EXPECT_TRUE(site.requested.isEmpty());
}

TEST(DownloadSite, AddressesVersionsAndServerInf) {
    // SiteFolder keeps the address up to its last slash; a bare host gets "/" added.
    EXPECT_EQ(SiteFolder("https://h/x/index.html").toString(), "https://h/x/");
    EXPECT_EQ(SiteFolder("https://h/x/").toString(), "https://h/x/");
    EXPECT_EQ(SiteFolder("https://h").toString(), "https://h/");
    for (const char* ok :
         {"https://h/x/", "http://127.0.0.1:8000/", "http://[::1]/", "http://localhost/"})
        EXPECT_TRUE(UsableSiteAddress(QUrl(ok))) << ok;
    for (const char* bad : {"http://h/x/", "ftp://h/", "file:///etc/", "https://", "x"})
        EXPECT_FALSE(UsableSiteAddress(QUrl(bad))) << bad;
    // Letters, digits, '.', '_' and '-' are accepted, up to 32 characters; the accepted example
    // has 26 letters and 6 digits. A 33rd character, "..", a slash, a space, a non-ASCII letter or
    // an empty string is refused.
    for (const char* ok : {"2005b", "2026a.1", "v_2-3", "abcdefghijklmnopqrstuvwxyz012345"})
        EXPECT_TRUE(UsableTableVersion(ok)) << ok;
    for (const char* bad :
         {"", "../x", "a..b", "a/b", "a b", "abcdefghijklmnopqrstuvwxyz0123456", "é"})
        EXPECT_FALSE(UsableTableVersion(QString::fromUtf8(bad))) << bad;

    TestProgram t;
    t.Write("server.inf",
            {"NewServer=https://a/", "# other", "TimezonetableVersion=1",
             "NewServer=https://b/c.html", "TimezonetableVersion=2005b", "ProgramVersion=2.0"});
    // When a key repeats the last value wins, and the line starting with # is skipped.
    const auto info = ReadServerInfo(t.program.PathOf("server.inf"), nullptr);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->newServer, "https://b/c.html");
    EXPECT_EQ(info->tableVersion, "2005b");
    EXPECT_EQ(info->programVersion, "2.0");
}

} // namespace
