// Searching places and building the Select City list, on the shipped tables when they are
// there (else on a made-up table of the same size, 14,000 lines).
//
// Baselines: a case-insensitive QString::contains over every line (what a search costs
// without prepared lower-case copies) and one plain read of every character of the lines
// (the memory-bandwidth floor of any full scan).
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "places/place_search.h"
#include "ui/places/frm_select_zone.h"

#include "support/quiet_services.h"
#include "support/test_program.h"
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace zentavo;
using namespace zentavo::test;

namespace {

// 400 zones of 34 cities each, names with and without accents: 14,000 lines.
void WriteMadeUpTables(const QString& folder) {
    const QStringList syllables = {QStringLiteral("ba"),       QStringLiteral("ro"),
                                   QStringLiteral("s\u00E3o"), QStringLiteral("ki"),
                                   QStringLiteral("t\u00E9"),  QStringLiteral("lu"),
                                   QStringLiteral("m\u00F6"),  QStringLiteral("na"),
                                   QStringLiteral("pe"),       QStringLiteral("d\u00ED")};
    auto name = [&](int n, int parts) {
        QString s;
        for (int i = 0; i < parts; ++i, n /= 10)
            s += syllables[n % 10];
        s[0] = s[0].toUpper();
        return s;
    };
    QStringList zones, cities;
    for (int z = 0; z < 400; ++z) {
        const QString zoneName =
            QStringLiteral("Land %1, %2").arg(z, 3, 10, QLatin1Char('0')).arg(name(z, 3));
        const bool rules = z % 3 == 0;
        zones.append(ZoneLine(
            QString::number(z % 27 - 12), rules ? QStringLiteral("LastSunMar 2.00") : QString(),
            rules ? QStringLiteral("LastSunOct 3.00") : QString(),
            QStringLiteral("L%1").arg(z % 100, 2, 10, QLatin1Char('0')), zoneName));
        cities.append(QStringLiteral("@ ") + zoneName);
        for (int c = 0; c < 34; ++c)
            cities.append(c == 0 && z % 100 == 0
                              ? QStringLiteral("S\u00E3o Pedro %1").arg(z)
                              : name(z * 34 + c, 5) + QStringLiteral(" do Campo"));
    }
    WriteLines(folder + QStringLiteral("/TIMEZONE.INF"), zones);
    WriteLines(folder + QStringLiteral("/CITY.INF"), cities);
}

struct Places {
    QuietMessages messages;
    StoppedClock clock;
    SilentZone zone;
    QTemporaryDir scratch;
    std::unique_ptr<Program> program;
    QString source;
    Places() {
        QString folder = QStringLiteral(ZENTAVO_DATA);
        source = QStringLiteral("shipped tables");
        if (!QFile::exists(folder + QStringLiteral("/TIMEZONE.INF")) ||
            !QFile::exists(folder + QStringLiteral("/CITY.INF"))) {
            folder = scratch.path();
            WriteMadeUpTables(folder);
            source = QStringLiteral("made-up tables");
        }
        program = std::make_unique<Program>(folder, messages, clock, zone);
        program->tablesReadOnly = true;
        if (!LoadTables(*program))
            std::abort();
        program->settings.useAllCities = true;
    }
};

Places& Tables() {
    static Places places;
    return places;
}

void Label(benchmark::State& state) {
    state.SetLabel(QStringLiteral("%1 lines, %2")
                       .arg(Tables().program->lineTable.CityCount())
                       .arg(Tables().source)
                       .toStdString());
}

// Every line's text, as the naive scans below would go through them.
std::vector<QString> LineTexts(const LineTable& table) {
    std::vector<QString> texts;
    for (const Line& line : table.lines)
        texts.push_back(line.Text());
    return texts;
}

// Baseline: the search without prepared copies, every line folded while it is compared.
void BM_Baseline_ContainsCaseInsensitive(benchmark::State& state) {
    const std::vector<QString> texts = LineTexts(Tables().program->lineTable);
    const QString key = QStringLiteral("bern");
    for (auto _ : state) {
        int found = 0;
        for (const QString& text : texts)
            found += text.contains(key, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(found);
    }
    Label(state);
}
BENCHMARK(BM_Baseline_ContainsCaseInsensitive)->Unit(benchmark::kMillisecond);

// Baseline: reading every character of every line once.
void BM_Baseline_ReadEveryCharacter(benchmark::State& state) {
    const std::vector<QString> texts = LineTexts(Tables().program->lineTable);
    for (auto _ : state) {
        char16_t sum = 0;
        for (const QString& text : texts)
            for (const QChar c : text)
                sum ^= c.unicode();
        benchmark::DoNotOptimize(sum);
    }
    Label(state);
}
BENCHMARK(BM_Baseline_ReadEveryCharacter)->Unit(benchmark::kMillisecond);

// One search whose plain pass finds places ("bern"); the copies are already prepared.
void BM_SearchPlainPass(benchmark::State& state) {
    Program& program = *Tables().program;
    SearchPlaces(program, QString(), true, true); // prepares the copies
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchPlaces(program, QStringLiteral("bern"), true, true));
    Label(state);
}
BENCHMARK(BM_SearchPlainPass)->Unit(benchmark::kMillisecond);

// One search that the plain pass misses and the accent pass finds ("sao p").
void BM_SearchWithAccentPass(benchmark::State& state) {
    Program& program = *Tables().program;
    SearchPlaces(program, QStringLiteral("\x01"), true, true); // prepares both copies
    QString message;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SearchPlaces(program, QStringLiteral("sao p"), true, true, &message));
    state.counters["found"] =
        static_cast<double>(SearchPlaces(program, QStringLiteral("sao p"), true, true).size());
    Label(state);
}
BENCHMARK(BM_SearchWithAccentPass)->Unit(benchmark::kMillisecond);

// Nothing found in either pass: a full scan of both copies and the message.
void BM_SearchNothingFound(benchmark::State& state) {
    Program& program = *Tables().program;
    QString message;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SearchPlaces(program, QStringLiteral("xqzzy"), true, true, &message));
    Label(state);
}
BENCHMARK(BM_SearchNothingFound)->Unit(benchmark::kMillisecond);

// Two blanks: the commonest character, in every line, so every line is listed.
void BM_SearchCommonCharacters(benchmark::State& state) {
    Program& program = *Tables().program;
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchPlaces(program, QStringLiteral("  "), false, true));
    Label(state);
}
BENCHMARK(BM_SearchCommonCharacters)->Unit(benchmark::kMillisecond);

// The first search after a table load, when the copies are made.
void BM_FirstSearchAfterLoad(benchmark::State& state) {
    Program& program = *Tables().program;
    for (auto _ : state) {
        program.placeSearchCache.reset();
        benchmark::DoNotOptimize(SearchPlaces(program, QStringLiteral("sao p"), true, true));
    }
    Label(state);
}
BENCHMARK(BM_FirstSearchAfterLoad)->Unit(benchmark::kMillisecond);

// The lines of the Select City list with every city.
void BM_SelectCityList(benchmark::State& state) {
    const Program& program = *Tables().program;
    for (auto _ : state)
        benchmark::DoNotOptimize(SelectCityList(program));
    Label(state);
}
BENCHMARK(BM_SelectCityList)->Unit(benchmark::kMillisecond);

// The Select City dialog filling its list box with every city.
void BM_SelectCityDialogFill(benchmark::State& state) {
    FrmSelectZone dialog(*Tables().program);
    for (auto _ : state)
        dialog.LoadList();
    state.counters["lines"] = dialog.lstCountries->count();
    Label(state);
}
BENCHMARK(BM_SelectCityDialogFill)->Unit(benchmark::kMillisecond);

} // namespace
