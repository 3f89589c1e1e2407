// ztv servertime against a Time Protocol server on 127.0.0.1 in this process, and ztv update
// against download sites on 127.0.0.1 that misbehave as an attacker or a broken server would.
#include "net/time_protocol.h"
#include "support/file_size_limit.h"
#include "support/hostile_site.h"
#include "support/http_server.h"
#include "support/time_server.h"
#include "support/ztv_runner.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

using Result = ZtvResult;

// The servers of this process need an application object.
bool MakeApplication() {
    (void)RunZtv({"--help"});
    // Returns true only so that it can initialise the fixture's first member, before any server
    // member is built.
    return true;
}

// A short alias of RunZtv, used where several runs follow each other.
Result Ztv(const QStringList& args) {
    return RunZtv(args);
}

// Builds a Time Protocol reply: seconds since 1900 as a 32-bit big-endian number. The constant is
// the count of seconds from 1900 to 1970. For example, 0 becomes 2208988800 = 0x83AA7E80, sent as
// the bytes 83 AA 7E 80.
QByteArray ReplyFor(qint64 secondsSince1970) {
    const quint32 v = static_cast<quint32>(secondsSince1970 + 2208988800LL);
    QByteArray b(4, '\0');
    // With i = 0 the shift is 24, so the highest byte goes first; with i = 3 the shift is 0.
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    return b;
}

TEST(ZtvServerTime, ReadsTheServerOnce) {
    (void)RunZtv({"--help"}); // makes the application object
    // The server's fixed reply is 100 seconds ahead of this process's clock, so the reported
    // difference should be close to +100.
    const qint64 ahead = QDateTime::currentSecsSinceEpoch() + 100;
    LocalTimeServer server(ReplyFor(ahead));
    const ZtvResult r = RunZtv({"servertime", server.Address()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // chopped(1) drops the final newline. The five fields are: the address, the reply in hex, the
    // server time to the second, the local time to the millisecond, and the signed difference with
    // three decimals.
    const QStringList f = r.out.chopped(1).split('\t');
    ASSERT_EQ(f.size(), 5) << r.out.toStdString();
    EXPECT_EQ(f[0], server.Address());
    EXPECT_EQ(f[1], zentavo::ReplyHex(ReplyFor(ahead)));
    EXPECT_EQ(f[2], QDateTime::fromSecsSinceEpoch(ahead, Qt::UTC).toString("yyyy-MM-ddTHH:mm:ss"));
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$")
                    .match(f[3])
                    .hasMatch())
        << f[3].toStdString();
    EXPECT_TRUE(QRegularExpression("^[+-]\\d+\\.\\d{3}$").match(f[4]).hasMatch());
    const double diff = f[4].toDouble();
    // The reply is fixed while the local clock moves on, so the difference can only fall below
    // 100. The lower bound allows up to five seconds between reading the clock here and ztv's own
    // reading.
    EXPECT_GT(diff, 95.0);
    EXPECT_LE(diff, 100.0);
    // Exactly one connection: a successful read is not repeated.
    EXPECT_EQ(server.connections, 1);
}

TEST(ZtvServerTime, NoValidAnswerOrUnusableAddress) {
    // A three-byte reply is one short of a full reply. Standard error names the byte count, and
    // the exit code is 4, the one for network results.
    LocalTimeServer shortReply(QByteArray::fromHex("D36CDF"));
    ZtvResult r = RunZtv({"servertime", shortReply.Address()});
    EXPECT_EQ(r.code, 4);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("3 bytes")) << r.err.toStdString();

    // A flood is read no further than a reply can be long, and said as what came.
    LocalTimeServer flood(QByteArray::fromHex("D36CDF80") + QByteArray(1 << 20, 'x'));
    r = Ztv({"servertime", flood.Address()});
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.err,
              flood.Address() + ": Not a time: the server sent D36CDF80 and more followed\n");

    // Zero is a broken server's "no time", never 7 February 2036.
    LocalTimeServer zero(QByteArray(4, '\0'));
    r = Ztv({"servertime", zero.Address()});
    EXPECT_EQ(r.code, 4);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, zero.Address() +
                         ": Not a time: the server sent 00000000, which says it has no time\n");

    // A port where nothing listens is a usable address that fails to answer, so the exit code is
    // 4, not the usage code 2.
    r = Ztv({"servertime", QStringLiteral("127.0.0.1:%1").arg(ClosedPort())});
    EXPECT_EQ(r.code, 4);
    EXPECT_FALSE(r.err.isEmpty());

    // Malformed addresses are refused before any connection with exit 2: port 0, a non-numeric
    // port, the empty string, a URL, a space, a slash and a leading dash.
    for (const char* bad :
         {"127.0.0.1:0", "host:x", "", "http://127.0.0.1:13701", "a b:37", "host/x", "-host"}) {
        r = Ztv({"servertime", bad});
        EXPECT_EQ(r.code, 2) << bad;
    }
    EXPECT_EQ(RunZtv({"servertime"}).code, 2);
}

// The download site of the update tests: the tables of tests/fixtures/net/site, with
// server.inf giving their sizes and digests as tools/make-site writes them.
class ZtvUpdate : public testing::Test {
protected:
    // The live folder gets the fixture tables and a CREDITS.txt. The files map holds the bytes the
    // site will serve, and CREDITS.txt is served with the changes text, so a version named CREDITS
    // finds a file. liveBefore is taken last so that it includes CREDITS.txt.
    void SetUp() override {
        for (const char* f : {"TIMEZONE.INF", "CITY.INF", "TIMEZONE.INI"})
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(ZENTAVO_FIXTURES "/cli/") + f, live.filePath(f)));
        // A file of the program's folder that a version name must never reach.
        WriteFile(live.filePath("CREDITS.txt"), "the licence");
        for (const char* f : {"timezone.inf", "city.inf", "2026b.txt"})
            files[f] = ReadFile(QStringLiteral(ZENTAVO_FIXTURES "/net/site/") + f);
        files["CREDITS.txt"] = files["2026b.txt"];
        liveBefore = Snapshot(live.path());
    }

    // An unreadable or missing file reads as an empty array, so it still compares in a snapshot.
    static QByteArray ReadFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Every file under a folder, by relative path, with its bytes.
    static QMap<QString, QByteArray> Snapshot(const QString& folder) {
        QMap<QString, QByteArray> all;
        // Hidden entries are included, so a file written under a dot name still changes the
        // snapshot.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            all[QDir(folder).relativeFilePath(path)] = ReadFile(path);
        }
        return all;
    }
    // Every entry under a folder, folders included (as "<folder>"), by relative path.
    static QMap<QString, QByteArray> Tree(const QString& folder) {
        // Unlike Snapshot, folders are recorded too, so an empty folder that is created or removed
        // changes the map.
        QMap<QString, QByteArray> all;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            all[QDir(folder).relativeFilePath(path)] =
                QFileInfo(path).isDir() ? QByteArray("<folder>") : ReadFile(path);
        }
        return all;
    }
    // Serves the site, each file with its facts in server.inf unless told otherwise.
    void Serve(const QByteArray& version, const QByteArray& extraServerInf = {}) {
        // server.inf starts with the version line, then the size and digest lines of both tables.
        // The caller's extra lines come last.
        QByteArray inf = "TimezonetableVersion=" + version + "\r\n";
        for (const char* f : {"timezone.inf", "city.inf"})
            inf += SiteFacts(f, files[f]);
        inf += extraServerInf;
        // Routes are cleared first, so a route changed by an earlier case does not remain after
        // Serve.
        site.routes.clear();
        site.Set("/s/server.inf", inf);
        // Every entry of files is served under /s/, including the changes text and CREDITS.txt.
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            site.Set("/s/" + it.key(), it.value());
    }
    Result Update(const QString& siteUrl, const QStringList& more = {}) {
        // The caller's arguments go after --out, so a case can add --have or --time-limit to the
        // update command.
        return Ztv(
            QStringList{"--folder", live.path(), "update", "--site", siteUrl, "--out", out.path()} +
            more);
    }

    // Members are built in declaration order, so this runs before the temporary folders and the
    // HTTP server are made.
    bool made = MakeApplication();
    QTemporaryDir live, out;
    LocalHttpServer site;
    QMap<QString, QByteArray> files;
    QMap<QString, QByteArray> liveBefore;
};

TEST_F(ZtvUpdate, WritesTheAcceptedTablesIntoTheFolderOnly) {
    Serve("2026b");
    Result r = Update(site.Url("/s/index.html"), {"--have", "2026a"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Standard output gives the new version, then the paths written: the two tables, then the
    // changes text.
    EXPECT_EQ(r.out, "2026b\n" + out.filePath("TIMEZONE.INF") + "\n" + out.filePath("CITY.INF") +
                         "\n" + out.filePath("changes/2026b.txt") + "\n");
    EXPECT_EQ(Snapshot(out.path()), (QMap<QString, QByteArray>{
                                        {"TIMEZONE.INF", files["timezone.inf"]},
                                        {"CITY.INF", files["city.inf"]},
                                        {"changes/2026b.txt", files["2026b.txt"]},
                                    }));
    // Accepted tables go only to --out; the program's folder stays byte for byte as it was.
    EXPECT_EQ(Snapshot(live.path()), liveBefore);

    // Nothing newer than the version named, or than the tables' own.
    QDir(out.path()).removeRecursively();
    QDir().mkpath(out.path());
    r = Update(site.Url("/s/index.html"), {"--have", "2026b"});
    // Exit 3 means the site offers nothing but the version given with --have.
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "The download site has no tables other than version 2026b.\n");
    EXPECT_TRUE(Snapshot(out.path()).isEmpty());

    // Arguments it cannot use.
    const qsizetype requests = site.requested.size();
    // These are refused with exit 2: no --site, a site on an unreachable test address, --out set
    // to the program's folder, an --out that does not exist, and a time limit of 0.
    for (const QStringList& args :
         {QStringList{"update", "--out", out.path()},
          QStringList{"update", "--site", "http://192.0.2.1/s/", "--out", out.path()},
          QStringList{"update", "--site", site.Url("/s/"), "--out", live.path()},
          QStringList{"update", "--site", site.Url("/s/"), "--out", out.filePath("none")},
          QStringList{"update", "--site", site.Url("/s/"), "--out", out.path(), "--time-limit",
                      "0"}}) {
        r = Ztv(QStringList{"--folder", live.path()} + args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_EQ(site.requested.size(), requests) << "no request for unusable arguments";
    EXPECT_EQ(Snapshot(live.path()), liveBefore);
}

// A self-signed certificate, made for the test, that nobody trusts.
class SelfSignedSite {
public:
    SelfSignedSite() {
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-keyout",
                       dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        made = openssl.waitForFinished(60000) && openssl.exitCode() == 0;
        QFile key(dir.filePath("key.pem"));
        key.open(QIODevice::ReadOnly);
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(QSslCertificate::fromPath(dir.filePath("cert.pem")).value(0));
        c.setPrivateKey(QSslKey(&key, QSsl::Ec));
        server.setSslConfiguration(c);
        // Listens on loopback on a port the system picks; Url reads that port back.
        server.listen(QHostAddress::LocalHost);
    }
    QString Url(const QString& path) const {
        return QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()) + path;
    }
    QTemporaryDir dir;
    QSslServer server;
    bool made = false;
};

TEST_F(ZtvUpdate, HostileSitesChangeNothing) {
    SelfSignedSite tls;
    ASSERT_TRUE(tls.made) << "openssl could not make the certificate";
    const QString s = site.Url("/s/");
    const QByteArray city = files["city.inf"];
    // Wraps a body in a 200 route; the variants below change one property each.
    const auto route = [](QByteArray body) { return LocalHttpServer::Route{200, std::move(body)}; };
    // Half of the table is sent with no Content-Length, so the client cannot tell that the file
    // ended early.
    LocalHttpServer::Route noLength = route(city.left(city.size() / 2));
    noLength.sendLength = false;
    LocalHttpServer::Route wrongLength = route(city);
    // The announced length is 100 bytes more than the body sent, so the message reports the
    // table's size against size + 100.
    wrongLength.announcedLength = city.size() + 100;
    LocalHttpServer::Route trickle = route(city);
    // The body is sent slowly, in steps of trickleMs; with --time-limit 2 the download is stopped.
    trickle.trickleMs = 100;
    LocalHttpServer::Route redirect{302, ""};
    // The redirect points to another host. The expected message reports the 302 itself, so the
    // redirect is not followed.
    redirect.location = "http://192.0.2.1/s/city.inf";
    // The first three lines of the table. The live table has 8 lines, and 3 is fewer than half of
    // them.
    QByteArray halfCity; // fewer than half of the live table's lines, each of them whole
    for (const QByteArray& line : city.split('\n').mid(0, 3))
        halfCity += line + '\n';
    // Dropping the last four bytes leaves the final line without its ending.
    const QByteArray cutCity = city.chopped(4);

    // The defaults describe a plain failed update: version 2026b, the normal site, and exit 4.
    // Each case sets only what differs.
    const struct {
        const char* name;
        QByteArray version = "2026b";
        QByteArray extraServerInf = {};
        QString changedPath = {}; // the file the route below replaces
        LocalHttpServer::Route route = {};
        bool factsFollow = false; // server.inf gives the replaced file's own size and digest
        QStringList more = {};
        int code = 4;
        QString err = {};
        QString siteUrl = {};
    } cases[] = {
        {.name = "cut off without a length",
         .changedPath = "city.inf",
         .route = noLength,
         .err = "The download of " + s +
                "city.inf was cut short: the site gave no length, so "
                "the end of the file is not known.\n"},
        {.name = "wrong Content-Length",
         .changedPath = "city.inf",
         .route = wrongLength,
         .err = QStringLiteral("The download of %1city.inf was cut short: %2 of the %3 bytes "
                               "announced came.\n")
                    .arg(s)
                    .arg(city.size())
                    .arg(city.size() + 100)},
        {.name = "wrong SHA-256",
         .extraServerInf = "SHA256.city.inf=" + QByteArray(64, '0') + "\r\n",
         .err = "The downloaded tables were not used; the tables in use stay.\ncity.inf does not "
                "have the SHA-256 that server.inf gives.\n"},
        {.name = "wrong size",
         .extraServerInf = "Size.timezone.inf=7\r\n",
         .err = QStringLiteral("The downloaded tables were not used; the tables in use stay.\n"
                               "timezone.inf has %1 bytes; server.inf gives 7.\n")
                    .arg(files["timezone.inf"].size())},
        {.name = "half the cities",
         .changedPath = "city.inf",
         .route = route(halfCity),
         .factsFollow = true,
         .err = "The downloaded tables were not used; the tables in use stay.\nCITY.INF has 3 "
                "lines, fewer than half of the 8 lines of the table in use.\n"},
        {.name = "last line cut",
         .changedPath = "city.inf",
         .route = route(cutCity),
         .factsFollow = true,
         .err = "The downloaded tables were not used; the tables in use stay.\nCITY.INF ends in "
                "the middle of a line: it was cut short.\n"},
        {.name = "version ../x",
         .version = "../x",
         .err = "The download site names a table version that cannot be used: ../x\n"},
        {.name = "60,000-character program version",
         .extraServerInf = "ProgramVersion=" + QByteArray(60000, '9') + "\r\n",
         .more = {"--have", "2026b"},
         .code = 3,
         .err = "There is a new version of this program (Zentavo ver. " + QString(40, '9') +
                "...). Please contact your distributor for a new version.\nYou could also try " +
                s + "index.html\nThe download site has no tables other than version 2026b.\n"},
        {.name = "trickle past the time limit",
         .changedPath = "city.inf",
         .route = trickle,
         .more = {"--time-limit", "2"},
         .err = "The download of " + s + "city.inf was stopped: it took longer than 2 seconds.\n"},
        {.name = "redirect to another host",
         .changedPath = "city.inf",
         .route = redirect,
         .err = "The download of " + s + "city.inf failed: the site answered 302 Error.\n"},
        {.name = "no server.inf",
         .changedPath = "server.inf",
         .route = {404, "gone"},
         .err = "The download of " + s + "server.inf failed: the site answered 404 Error.\n"},
        {.name = "certificate nobody trusts",
         .err = "The secure connection to " + tls.Url("/s/server.inf") +
                " failed: The "
                "certificate is self-signed, and untrusted.\n",
         .siteUrl = tls.Url("/s/index.html")},
    };
    for (const auto& c : cases) {
        QByteArray extra = c.extraServerInf;
        // With factsFollow, server.inf gives the replaced body's real size and digest. Those
        // checks then pass, and the refusal must come from the content checks.
        if (c.factsFollow)
            extra += SiteFacts(c.changedPath, c.route.body);
        // The whole site is served again before the one route is replaced, so each case starts
        // from the normal site.
        Serve(c.version, extra);
        if (!c.changedPath.isEmpty())
            site.routes["/s/" + c.changedPath] = c.route;
        // --have 2026a always comes first. In the 60,000-character case a second --have 2026b
        // follows, and the expected exit 3 shows that the later one is used. Its message shows 40
        // characters of the program version and then "...".
        const Result r = Update(c.siteUrl.isEmpty() ? s + "index.html" : c.siteUrl,
                                QStringList{"--have", "2026a"} + c.more);
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
        // A refused update leaves --out with no entries at all, not even a partial file or folder.
        EXPECT_TRUE(
            QDir(out.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << c.name;
        EXPECT_EQ(Snapshot(live.path()), liveBefore) << c.name;
    }
}

TEST_F(ZtvUpdate, AVersionNamesOnlyAFileOfTheChangesFolder) {
    // A version name equal to the live folder's CREDITS is written only as changes/CREDITS.txt
    // inside --out. The live CREDITS.txt is left as it was.
    Serve("CREDITS");
    const Result r = Update(site.Url("/s/index.html"), {"--have", "2026a"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // QMap keys are sorted with uppercase names before lowercase ones, hence CITY.INF,
    // TIMEZONE.INF, then changes/CREDITS.txt.
    EXPECT_EQ(Snapshot(out.path()).keys(),
              (QStringList{"CITY.INF", "TIMEZONE.INF", "changes/CREDITS.txt"}));
    EXPECT_EQ(Snapshot(live.path()), liveBefore);
}

// Every refused update leaves the output folder (here holding an earlier mirror) and the
// program's folder byte for byte as they were, and says why with exit 4.
TEST_F(ZtvUpdate, RefusedUpdatesLeaveBothFoldersAsTheyWere) {
    // --out already holds an earlier mirror, so the test can check that a refusal keeps old files,
    // not just that no new ones appear.
    const QDir o(out.path());
    WriteFile(o.filePath("TIMEZONE.INF"), "old zones\r\n");
    WriteFile(o.filePath("CITY.INF"), "old cities\r\n");
    ASSERT_TRUE(o.mkpath("changes"));
    WriteFile(o.filePath("changes/2026a.txt"), "old changes\r\n");
    const QByteArray zone = files["timezone.inf"], city = files["city.inf"];
    const QString s = site.Url("/s/");
    struct Case {
        QString name;
        std::function<void()> arrange; // the site served, the output folder changed
        QString err;                   // the whole of standard error, or how it begins
        // When whole is false, only the start of standard error is compared. undo restores the
        // output folder so that later cases start from the mirror.
        bool whole = true;
        std::function<void()> undo = {};
    };
    std::vector<Case> cases;
    // Each table case replaces both tables and serves the site again. Its reason uses \r as a line
    // break, and this is turned into \n to match the printed message.
    for (const HostileTables& c : HostileTableCases())
        cases.push_back({c.name,
                         [this, c] {
                             files["timezone.inf"] = c.zone;
                             files["city.inf"] = c.city;
                             Serve("2026b");
                         },
                         "The downloaded tables were not used; the tables in use stay.\n" +
                             QString(c.reason).replace('\r', '\n'),
                         false});
    Serve("2026b");
    // The facts of the untouched tables are given to the server.inf cases, which build their own
    // server.inf texts from them.
    const QByteArray facts = SiteFacts("timezone.inf", zone) + SiteFacts("city.inf", city);
    for (const HostileServerInf& c : HostileServerInfCases(facts))
        cases.push_back(
            {c.name, [this, c] { site.Set("/s/server.inf", c.text); }, c.reason + "\n"});
    // The chunked body ends in a junk chunk header. Only the bytes before it count, 7/10 of the
    // table in integer division, so the size check refuses. A 1000-byte table, for example, gives
    // "has 700 bytes; server.inf gives 1000".
    cases.push_back({"a chunk header of junk",
                     [this, city] {
                         LocalHttpServer::Route cut{200, ChunkedCut(city)};
                         cut.chunked = true;
                         site.routes["/s/city.inf"] = cut;
                     },
                     QStringLiteral("The downloaded tables were not used; the tables in use "
                                    "stay.\ncity.inf has %1 bytes; server.inf gives %2.\n")
                         .arg(city.size() * 7 / 10)
                         .arg(city.size())});
    // Builds the message used when --out cannot take the tables. It names the folder and, in
    // brackets, the offending path with its reason.
    const auto notWritten = [this](const QString& why) {
        return "The downloaded tables could not be written into " + out.path() + " (" +
               out.filePath(why) + "); it was left as it was.\n";
    };
    // The next three cases put the wrong kind of entry where a file or folder will be written.
    // Each undo brings back the mirror's entry.
    cases.push_back({"CITY.INF a folder",
                     [o] {
                         QFile::remove(o.filePath("CITY.INF"));
                         o.mkdir("CITY.INF");
                     },
                     notWritten("CITY.INF: not a file, so it cannot be replaced"), true,
                     [o] {
                         o.rmdir("CITY.INF");
                         WriteFile(o.filePath("CITY.INF"), "old cities\r\n");
                     }});
    cases.push_back({"the changes text a folder", [o] { o.mkdir("changes/2026b.txt"); },
                     notWritten("changes/2026b.txt: not a file, so it cannot be replaced"), true,
                     [o] { o.rmdir("changes/2026b.txt"); }});
    cases.push_back({"changes a file",
                     [o] {
                         QDir(o.filePath("changes")).removeRecursively();
                         WriteFile(o.filePath("changes"), "a file");
                     },
                     notWritten("changes: a file, not a folder"), true,
                     [o] {
                         QFile::remove(o.filePath("changes"));
                         o.mkpath("changes");
                         WriteFile(o.filePath("changes/2026a.txt"), "old changes\r\n");
                     }});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Earlier cases changed the files map and the routes, so the tables are restored and the
        // site served again before each arrange.
        files["timezone.inf"] = zone;
        files["city.inf"] = city;
        Serve("2026b");
        c.arrange();
        // The tree is taken after arrange, so the arranged state is what the refused update must
        // leave unchanged.
        const QMap<QString, QByteArray> outBefore = Tree(out.path());
        const Result r = Update(s + "index.html", {"--have", "2026a"});
        EXPECT_EQ(r.code, 4);
        if (c.whole)
            EXPECT_EQ(r.err, c.err);
        else
            EXPECT_TRUE(r.err.startsWith(c.err)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(Tree(out.path()), outBefore);
        EXPECT_EQ(Snapshot(live.path()), liveBefore);
        if (c.undo)
            c.undo();
    }

    // A full disk: server.inf does not fit.
    Serve("2026b", "# " + QByteArray(4000, 'x') + "\r\n");
    const QMap<QString, QByteArray> outBefore = Tree(out.path());
    Result r;
    {
        // The limit lives in a block, so it is lifted before the final run.
        FileSizeLimit full(2048); // ztv inherits it
        ASSERT_TRUE(full.active());
        r = Update(s + "index.html", {"--have", "2026a"});
    }
    EXPECT_EQ(r.code, 4);
    // The failure is reported as a failed download of server.inf whose file could not be written.
    EXPECT_TRUE(r.err.startsWith("The download of " + s + "server.inf failed: "))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(" could not be written: ")) << r.err.toStdString();
    EXPECT_EQ(Tree(out.path()), outBefore);
    EXPECT_EQ(Snapshot(live.path()), liveBefore);

    // And the same site, whole, completes the folder.
    Serve("2026b");
    r = Update(s + "index.html", {"--have", "2026a"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(ReadFile(o.filePath("CITY.INF")), city);
    EXPECT_EQ(ReadFile(o.filePath("changes/2026a.txt")), "old changes\r\n");
}

} // namespace
