// What a download site may send that the update must refuse, shared by the tests of the
// window's download and of `ztv update`: tables that would silently give wrong times, and
// server.inf texts that say nothing usable. Each case names the reason the program gives.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <vector>

namespace zentavo::test {

// The lines server.inf gives for one file of the site, as tools/make-site writes them.
inline QByteArray SiteFacts(const QString& name, const QByteArray& bytes) {
    return "Size." + name.toLatin1() + "=" + QByteArray::number(bytes.size()) + "\r\nSHA256." +
           name.toLatin1() + "=" +
           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "\r\n";
}

inline QByteArray SiteFixture(const char* name) {
    QFile f(QStringLiteral(ZENTAVO_FIXTURES "/net/site/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct HostileTables {
    const char* name;
    QByteArray zone, city; // timezone.inf and city.inf as the site sends them
    QString reason;        // how the program's refusal begins, after its first line
};

// The site's tables (tests/fixtures/net/site), each case with one fault.
inline std::vector<HostileTables> HostileTableCases() {
    const QByteArray zone = SiteFixture("timezone.inf"), city = SiteFixture("city.inf");
    // Denmark, line 2, with other rules in its two rule columns.
    const QByteArray denmark = "+1     LastSunMar 2.00           LastSunOct 3.00           DNK "
                               "Denmark\r\n";
    const auto rules = [&](const QByteArray& start, const QByteArray& end) {
        QByteArray z = zone;
        return z.replace(denmark, "+1     " + start.leftJustified(25, ' ') + ' ' +
                                      end.leftJustified(25, ' ') + " DNK Denmark\r\n");
    };
    const auto copy = [](QByteArray text, const QByteArray& after, const QByteArray& line) {
        return text.replace(after, after + line);
    };
    return {
        {"a start rule of no form", rules("Xmas 2.00", "LastSunOct 3.00"), city,
         "TIMEZONE.INF, line 2: the rule \"Xmas 2.00\" is not a form the program knows."},
        {"a time beyond the day", rules("31Feb 99.9", "LastSunOct 3.00"), city,
         "TIMEZONE.INF, line 2: the rule \"31Feb 99.9\" gives a time outside the day."},
        {"a day beyond any month", rules("FirstSunAfter99Dec -999", "LastSunOct 3.00"), city,
         "TIMEZONE.INF, line 2: the rule \"FirstSunAfter99Dec -999\""},
        {"a start without an end", rules("LastSunMar 2.00", ""), city,
         "TIMEZONE.INF, line 2: a start rule without an end rule."},
        {"a byte order mark", zone, "\xEF\xBB\xBF" + city,
         "CITY.INF, line 1: the file begins with a UTF-8 byte order mark"},
        {"a zone line twice", copy(zone, denmark, denmark), city,
         "TIMEZONE.INF, line 3: the zone Denmark is given a second time (first in line 2)."},
        {"a city twice under its zone", zone, copy(city, "Copenhagen\r\n", "Copenhagen\r\n"),
         "CITY.INF, line 6: Copenhagen of Denmark is given a second time (first in line 5)."},
    };
}

struct HostileServerInf {
    const char* name;
    QByteArray text;
    QString reason;
};

// server.inf texts that are a fault of the site, never "nothing newer". tableFacts are the
// Size and SHA256 lines of the two tables.
inline std::vector<HostileServerInf> HostileServerInfCases(const QByteArray& tableFacts) {
    const QByteArray version = "TimezonetableVersion=2026b\r\n";
    QByteArray crOnly = version + tableFacts;
    crOnly.replace("\r\n", "\r");
    QByteArray noSize = version + tableFacts;
    noSize.replace("Size.city.inf=", "Size.other.inf=");
    QByteArray noDigest = version + tableFacts;
    noDigest.replace("SHA256.timezone.inf=", "SHA256.other.inf=");
    return {
        {"empty", "", "server.inf is empty."},
        {"carriage returns alone", crOnly,
         "server.inf ends its lines with a carriage return alone, so its lines cannot be told "
         "apart."},
        {"a byte order mark", "\xEF\xBB\xBF" + version + tableFacts,
         "server.inf begins with a UTF-8 byte order mark, so its first line cannot be read."},
        {"no version", "ProgramVersion=1.8\r\n" + tableFacts,
         "server.inf has no line TimezonetableVersion=."},
        {"no size of a table", noSize,
         "The download site cannot be used: server.inf has no line Size.city.inf=, so the "
         "download could not be checked."},
        {"no digest of a table", noDigest,
         "The download site cannot be used: server.inf has no line SHA256.timezone.inf=, so "
         "the download could not be checked."},
    };
}

// A chunked body whose chunk header turns to junk at about 70% of the file, which Qt reads as
// the last chunk.
inline QByteArray ChunkedCut(const QByteArray& body) {
    const qsizetype cut = body.size() * 7 / 10;
    return QByteArray::number(cut, 16) + "\r\n" + body.left(cut) + "\r\nZZZ\r\n" + body.mid(cut) +
           "\r\n0\r\n\r\n";
}

} // namespace zentavo::test
