#include "places/place_search.h"

#include "core/line_table.h"
#include "core/place_list.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace zentavo {

namespace {

// The lines of one kind (zone lines only, or every line), one after another in one text so
// that a search is a single scan. A character no table holds ends each line, so a match
// never runs from one line into the next.
constexpr QChar kLineEnd = QChar(0xFFFF);

struct SearchCorpus {
    bool ready = false;
    QString text;
    std::vector<qsizetype> starts; // where each line begins in text; one more for the end
    std::vector<int> lines;        // the LineTable index of each
    // How often each character below 256 occurs: a search looks first for the rarest
    // character of its key.
    std::array<qsizetype, 256> counts{};
};

} // namespace

// Lower-cased and folded copies of the city side, made at the first search that needs them
// after a table load. [0] holds the zone lines, [1] every line.
struct PlaceSearchCache {
    std::shared_ptr<const TextStore> source; // the store of the table they were made from
    std::array<SearchCorpus, 2> lower;
    std::array<SearchCorpus, 2> folded;
    std::vector<QString> items; // PlaceListItem of each line, made when a search first finds it

    // The copies are good while the table holds the very texts they were made from: a load
    // builds a new store, and the old one is kept alive here, so its address cannot come
    // back.
    bool MadeFrom(const LineTable& table) const { return source == table.store; }
};

namespace {

// The lower case of the characters up to 255, looked up rather than asked of Unicode's
// tables for every character of the city side.
struct LowerTable {
    std::array<char16_t, 256> map{};
    LowerTable() {
        for (char16_t c = 0; c < 256; ++c)
            map[c] = QChar(c).toLower().unicode();
    }
};

const LowerTable& Lower() {
    static const LowerTable table;
    return table;
}

// LCaseNoAccent of the characters up to 255; Ÿ, the one letter of the table beyond that
// range, is handled apart.
struct FoldTable {
    std::array<char16_t, 256> map{};
    FoldTable() {
        map = Lower().map;
        map[u'\''] = u'\u00B4';
        const auto fold = [this](std::u16string_view letters, char16_t to) {
            for (const char16_t c : letters)
                map[c] = to;
        };
        fold(u"áàâãäåæÁÀÂÃÄÅÆ", u'a');
        fold(u"éèêëÉÈÊË", u'e');
        fold(u"íìîïÍÌÎÏ", u'i');
        fold(u"óòôõöøÓÒÔÕÖØ", u'o');
        fold(u"úùûüÚÙÛÜ", u'u');
        fold(u"ýÿÝ", u'y');
        fold(u"ç", u'c');
        fold(u"ñ", u'n');
    }
};

const FoldTable& Fold() {
    static const FoldTable table;
    return table;
}

void AppendFolded(QString& out, QStringView text) {
    const FoldTable& t = Fold();
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + at;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 256)
            *dst++ = t.map[c];
        else if (c == u'\u0178') // Ÿ
            *dst++ = u'y';
        else
            *dst++ = static_cast<char16_t>(QChar::toLower(char32_t{c}));
    }
}

// As QString::toLower, which maps every character of the tables (Windows-1252) to a single
// one, without a copy of each line.
void AppendLower(QString& out, QStringView text) {
    const LowerTable& t = Lower();
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + at;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        *dst++ = c < 256 ? t.map[c] : static_cast<char16_t>(QChar::toLower(char32_t{c}));
    }
}

template <class Append>
void BuildCorpus(SearchCorpus& corpus, const LineTable& table, bool allCities, Append append) {
    corpus.text.clear();
    corpus.starts.clear();
    corpus.lines.clear();
    qsizetype size = 0;
    for (const Line& line : table.lines)
        if (allCities || !line.isCity)
            size += columns::kPrefixLength + 1 + line.Name().size() + 1;
    corpus.text.reserve(size);
    for (int i = 1; i <= table.CityCount(); ++i) {
        const Line& line = table[i];
        if (!allCities && line.isCity)
            continue;
        corpus.starts.push_back(corpus.text.size());
        corpus.lines.push_back(i);
        append(corpus.text, line.Text());
        corpus.text += kLineEnd;
    }
    corpus.starts.push_back(corpus.text.size());
    corpus.counts.fill(0);
    for (const QChar c : std::as_const(corpus.text))
        if (c.unicode() < 256)
            ++corpus.counts[c.unicode()];
    corpus.ready = true;
}

PlaceSearchCache& CacheFor(Program& program) {
    std::shared_ptr<PlaceSearchCache>& cache = program.placeSearchCache;
    if (!cache || !cache->MadeFrom(program.lineTable)) {
        cache = std::make_shared<PlaceSearchCache>();
        cache->source = program.lineTable.store;
    }
    return *cache;
}

// Where the key occurs from a position on: the rarest character of the key is looked for
// with the library's vectorised character search and the rest compared around it. When
// even that character is common, the library's substring search does better.
class KeyFinder {
public:
    KeyFinder(const SearchCorpus& corpus, QStringView key) : text(corpus.text), key(key) {
        qsizetype fewest = -1;
        for (qsizetype i = 0; i < key.size(); ++i) {
            const char16_t c = key[i].unicode();
            const qsizetype count = c < 256 ? corpus.counts[c] : 0;
            if (fewest < 0 || count < fewest) {
                fewest = count;
                anchor = i;
            }
        }
        useAnchor = fewest <= text.size() / 32;
    }

    qsizetype From(qsizetype from) const {
        if (!useAnchor)
            return text.indexOf(key, from);
        const QChar c = key[anchor];
        for (qsizetype at = from + anchor;; ++at) {
            at = text.indexOf(c, at);
            if (at < 0)
                return -1;
            const qsizetype start = at - anchor;
            if (start + key.size() > text.size())
                return -1;
            if (text.mid(start, key.size()) == key)
                return start;
        }
    }

private:
    QStringView text;
    QStringView key;
    qsizetype anchor = 0;
    bool useAnchor = false;
};

// The LineTable indices of the lines that hold the key, in table order.
std::vector<int> FindInCorpus(const SearchCorpus& corpus, QStringView key) {
    if (key.isEmpty())
        return corpus.lines;
    std::vector<int> found;
    const KeyFinder finder(corpus, key);
    const auto& starts = corpus.starts;
    const qsizetype size = corpus.text.size();
    qsizetype from = 0;
    auto line = starts.begin();
    while (from < size) {
        const qsizetype pos = finder.From(from);
        if (pos < 0)
            break;
        line = std::upper_bound(line, starts.end(), pos) - 1;
        const qsizetype next = *(line + 1);
        if (pos + key.size() < next) { // inside the line, before its end mark
            found.push_back(corpus.lines[static_cast<size_t>(line - starts.begin())]);
            from = next;
            ++line;
        } else {
            from = pos + 1; // only a key holding the end mark gets here
        }
    }
    return found;
}

// The list lines of the places found. Each text is made once per table load, when a search
// first finds its place, so that a later search that finds thousands of places only hands
// shared texts out, and the first search after a load makes only the texts it shows.
QStringList ListItems(PlaceSearchCache& cache, const LineTable& table,
                      const std::vector<int>& indices) {
    if (cache.items.empty())
        cache.items.resize(table.lines.size());
    QStringList items;
    items.reserve(static_cast<qsizetype>(indices.size()));
    for (const int i : indices) {
        QString& item = cache.items[static_cast<size_t>(i - 1)];
        if (item.isNull())
            item = PlaceListItem(table[i].Text());
        items.append(item);
    }
    SortPlaceList(items);
    return items;
}

QString NotFoundMessage(const QString& text, const QString& lastKey, bool accents) {
    QString message =
        QStringLiteral("No countries or cities found with text '") + text + QStringLiteral("'. ");
    if (text != lastKey)
        message += QStringLiteral("\rNote that Search is not case sensitive.");
    if (!accents) {
        message += QStringLiteral("\r\r");
        message += QStringLiteral("You might want to search it with 'Search accents' checked ");
        message += QStringLiteral("so that for instance 'Bogot\u00E1' will be found when "
                                  "searching for 'Bogota'. If you know where ");
        message += QStringLiteral("where the accents should be, searching for 'Bogot\u00E1' "
                                  "directly is much quicker, instead of ");
        message += QStringLiteral("using the checkbox. Direct lookup without checkbox takes 1-2 "
                                  "seconds, while with checkbox ");
        message += QStringLiteral("can take up to 30 seconds. If you know that you are looking "
                                  "for 'S\u00E3o Bernardo' then searching ");
        message += QStringLiteral("'o bernardo' is much quicker, especially if you don't know "
                                  "how to type the letter '\u00E3'.");
    }
    return message;
}

} // namespace

QStringList SelectCityList(const Program& program) {
    const LineTable& table = program.lineTable;
    QStringList items;
    items.reserve(table.CityCount());
    for (const Line& line : table.lines)
        if (program.settings.useAllCities || !line.isCity)
            items.append(PlaceListItem(line.Text()));
    SortPlaceList(items);
    return items;
}

void SortPlaceList(QStringList& items) {
    // Built from a table sorted by name, the lines are nearly always in order already.
    const auto less = [](const QString& a, const QString& b) { return Cp1252Less(a, b); };
    if (!std::is_sorted(items.begin(), items.end(), less))
        std::sort(items.begin(), items.end(), less);
}

QString PlaceNameFromListItem(QStringView item) {
    QStringView name = item;
    const qsizetype gmt = name.indexOf(QLatin1String("(GMT"));
    if (gmt >= 0)
        name = name.left(std::max<qsizetype>(gmt - 2, 0));
    const qsizetype bracket = name.indexOf(QLatin1Char('['));
    if (bracket >= 0)
        name = name.left(std::max<qsizetype>(bracket - 1, 0));
    return name.toString();
}

QString MapTextFromListItem(QStringView item) {
    const qsizetype bracket = item.indexOf(QLatin1Char('['));
    return (bracket >= 0 ? item.left(bracket) : item).toString();
}

void ShowListItemOnMap(Program& program, const QString& listText) {
    if (listText.isEmpty()) {
        program.messages->Inform(
            QStringLiteral("You must select a city before you can see it on the world map"));
        return;
    }
    program.mapCityText = MapTextFromListItem(listText);
    if (program.showWorldMap)
        program.showWorldMap();
}

int LineFromListItem(Program& program, QStringView item) {
    const QString name = PlaceNameFromListItem(item);
    const int line = FindLineByName(program.lineTable, name);
    if (line == 0)
        program.messages->Inform(QStringLiteral("The place '") + name +
                                 QStringLiteral("' is not in the tables any more, please "
                                                "choose it again."));
    return line;
}

QString LCaseNoAccent(QStringView text) {
    QString folded;
    AppendFolded(folded, text);
    return folded;
}

QStringList SearchPlaces(Program& program, const QString& text, bool accents, bool allCities,
                         QString* notFoundMessage) {
    if (notFoundMessage)
        notFoundMessage->clear();
    PlaceSearchCache& cache = CacheFor(program);
    const size_t kind = allCities ? 1 : 0;
    const LineTable& table = program.lineTable;

    SearchCorpus& lower = cache.lower[kind];
    if (!lower.ready)
        BuildCorpus(lower, table, allCities, AppendLower);
    QString key = text.toLower();
    std::vector<int> found = FindInCorpus(lower, key);

    if (found.empty() && accents) {
        SearchCorpus& folded = cache.folded[kind];
        if (!folded.ready)
            BuildCorpus(folded, table, allCities, AppendFolded);
        key = LCaseNoAccent(text);
        found = FindInCorpus(folded, key);
    }
    if (found.empty()) {
        if (notFoundMessage)
            *notFoundMessage = NotFoundMessage(text, key, accents);
        return {};
    }
    return ListItems(cache, table, found);
}

} // namespace zentavo
