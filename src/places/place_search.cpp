#include "places/place_search.h"

#include "core/line_table.h"
#include "core/place_list.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentavo {

namespace {

// The lines of one kind (zone lines only, or every line), lower-cased, one after another in
// one text so that a search is a single scan. Each character is kept as the Windows-1252 code
// of its lower case: every character of the tables has one, and a byte a character is half
// the memory of UTF-16, whose first touch is most of what making the copy costs. The accent
// pass reads the same copy, folding each byte as it compares (FoldedCodes). The byte 0 ends
// each line, so a match never runs from one line into the next; it also stands for a
// character without a code, which no key can hold.
constexpr char kLineEnd = '\0';

struct SearchCorpus {
    bool ready = false;
    std::string text;
    std::vector<qsizetype> starts; // where each line begins in text; one more for the end
    std::vector<int> lines;        // the LineTable index of each
    // How often each byte occurs: a search looks first for the rarest byte of its key.
    std::array<qsizetype, 256> counts{};
};

} // namespace

// Lower-cased copies of the city side, made at the first search that needs them after a
// table load. [0] holds the zone lines, [1] every line.
struct PlaceSearchCache {
    std::shared_ptr<const TextStore> source; // the store of the table they were made from
    std::array<SearchCorpus, 2> lower;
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

// As QString::toLower, which maps every character of the tables (Windows-1252) to a single
// one.
char16_t LowerChar(char16_t c) {
    return c < 256 ? Lower().map[c] : static_cast<char16_t>(QChar::toLower(char32_t{c}));
}

char16_t FoldChar(char16_t c) {
    if (c < 256)
        return Fold().map[c];
    if (c == u'\u0178') // Ÿ
        return u'y';
    return static_cast<char16_t>(QChar::toLower(char32_t{c}));
}

// A character as a search copy holds it: the Windows-1252 code of its lower-cased or folded
// form, 0 when it has none.
class CodeTable {
public:
    explicit CodeTable(char16_t (*map)(char16_t)) : map_(map) {
        for (char16_t c = 0; c < 256; ++c)
            codes_[c] = CodeOf(map(c));
    }
    unsigned char operator()(char16_t c) const { return c < 256 ? codes_[c] : CodeOf(map_(c)); }

private:
    static unsigned char CodeOf(char16_t c) {
        const int code = Cp1252Code(c);
        return code > 0 ? static_cast<unsigned char>(code) : 0;
    }
    char16_t (*map_)(char16_t);
    std::array<unsigned char, 256> codes_{};
};

const CodeTable& LowerCodes() {
    static const CodeTable table(LowerChar);
    return table;
}

const CodeTable& FoldCodes() {
    static const CodeTable table(FoldChar);
    return table;
}

// A byte of the lower-cased copy as the accent pass compares it: the code of the folded
// character. Each folded byte also knows whether it is its own only source ('p' is, 'a' is
// not: á, â, ... fold to it too), so that a search may look for it as it stands.
struct ByteFold {
    std::array<unsigned char, 256> to{};
    std::array<bool, 256> onlySource{};
    bool identity = true;
};

const ByteFold& NoFold() {
    static const ByteFold fold = [] {
        ByteFold f;
        for (int b = 0; b < 256; ++b) {
            f.to[static_cast<size_t>(b)] = static_cast<unsigned char>(b);
            f.onlySource[static_cast<size_t>(b)] = true;
        }
        return f;
    }();
    return fold;
}

const ByteFold& FoldedCodes() {
    static const ByteFold fold = [] {
        ByteFold f;
        f.identity = false;
        std::array<int, 256> sources{};
        for (int b = 1; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            char16_t c = 0;
            DecodeCp1252Into(QByteArrayView(&byte, 1), &c);
            const unsigned char folded = FoldCodes()(c);
            f.to[static_cast<size_t>(b)] = folded;
            if (LowerCodes()(c) == b) // only lower-case bytes are in the copy
                ++sources[folded];
        }
        for (int b = 0; b < 256; ++b)
            f.onlySource[static_cast<size_t>(b)] =
                sources[static_cast<size_t>(b)] == 1 && f.to[static_cast<size_t>(b)] == b;
        return f;
    }();
    return fold;
}

void BuildCorpus(SearchCorpus& corpus, const LineTable& table, bool allCities,
                 const CodeTable& codes) {
    corpus.starts.clear();
    corpus.lines.clear();
    corpus.counts.fill(0);
    size_t size = 0;
    for (const Line& line : table.lines)
        if (allCities || !line.isCity)
            size += columns::kPrefixLength + 1 + static_cast<size_t>(line.Name().size()) + 1;
    corpus.text.resize(size); // nearly always exact: grown below when a line is longer
    size_t at = 0;
    const auto append = [&](QStringView part) {
        if (at + static_cast<size_t>(part.size()) + 1 > corpus.text.size())
            corpus.text.resize(at + static_cast<size_t>(part.size()) + 1);
        char* out = corpus.text.data() + at;
        for (const QChar ch : part) {
            const unsigned char code = codes(ch.unicode());
            ++corpus.counts[code];
            *out++ = static_cast<char>(code);
        }
        at += static_cast<size_t>(part.size());
    };
    for (int i = 1; i <= table.CityCount(); ++i) {
        const Line& line = table[i];
        if (!allCities && line.isCity)
            continue;
        corpus.starts.push_back(static_cast<qsizetype>(at));
        corpus.lines.push_back(i);
        line.ForEachTextPart(append); // room is left for the end mark
        corpus.text[at++] = kLineEnd;
    }
    corpus.text.resize(at);
    corpus.starts.push_back(static_cast<qsizetype>(at));
    corpus.ready = true;
}

// The key as the copy holds it, or nothing when one of its characters has no code: no line
// holds such a character, so the key is found nowhere.
std::optional<std::string> EncodeKey(QStringView key, const CodeTable& codes) {
    std::string encoded;
    encoded.reserve(static_cast<size_t>(key.size()));
    for (const QChar ch : key) {
        const unsigned char code = codes(ch.unicode());
        if (code == 0)
            return std::nullopt;
        encoded += static_cast<char>(code);
    }
    return encoded;
}

PlaceSearchCache& CacheFor(Program& program) {
    std::shared_ptr<PlaceSearchCache>& cache = program.placeSearchCache;
    if (!cache || !cache->MadeFrom(program.lineTable)) {
        cache = std::make_shared<PlaceSearchCache>();
        cache->source = program.lineTable.store;
    }
    return *cache;
}

// Where the key occurs from a position on, each byte of the text read through the fold. A
// byte of the key that only itself folds to (every byte, without folding) can be looked for
// as it stands: the rarest such byte is found with the library's vectorised character
// search and the rest compared around it. When even that byte is common, the library's
// substring search does better; when the key has no such byte (accent pass, "ao"), every
// position is compared.
class KeyFinder {
public:
    KeyFinder(const SearchCorpus& corpus, std::string_view key, const ByteFold& fold)
        : text(corpus.text), key(key), fold(fold) {
        qsizetype fewest = -1;
        for (size_t i = 0; i < key.size(); ++i) {
            const auto b = static_cast<unsigned char>(key[i]);
            if (!fold.onlySource[b])
                continue;
            if (fewest < 0 || corpus.counts[b] < fewest) {
                fewest = corpus.counts[b];
                anchor = i;
            }
        }
        useAnchor =
            fewest >= 0 && (!fold.identity || fewest <= static_cast<qsizetype>(text.size() / 32));
    }

    size_t From(size_t from) const {
        if (useAnchor) {
            const char c = key[anchor];
            for (size_t at = from + anchor;; ++at) {
                at = text.find(c, at);
                if (at == std::string_view::npos)
                    return at;
                const size_t start = at - anchor;
                if (start + key.size() > text.size())
                    return std::string_view::npos;
                if (MatchesAt(start))
                    return start;
            }
        }
        if (fold.identity)
            return text.find(key, from);
        for (size_t start = from; start + key.size() <= text.size(); ++start)
            if (MatchesAt(start))
                return start;
        return std::string_view::npos;
    }

private:
    bool MatchesAt(size_t start) const {
        for (size_t i = 0; i < key.size(); ++i)
            if (fold.to[static_cast<unsigned char>(text[start + i])] !=
                static_cast<unsigned char>(key[i]))
                return false;
        return true;
    }

    std::string_view text;
    std::string_view key;
    const ByteFold& fold;
    size_t anchor = 0;
    bool useAnchor = false;
};

// The LineTable indices of the lines that hold the key, in table order. The key is lower
// case (plain pass: codes LowerCodes, fold NoFold) or folded (FoldCodes, FoldedCodes).
std::vector<int> FindInCorpus(const SearchCorpus& corpus, QStringView key, const CodeTable& codes,
                              const ByteFold& fold) {
    if (key.isEmpty())
        return corpus.lines;
    const std::optional<std::string> encoded = EncodeKey(key, codes);
    if (!encoded)
        return {};
    std::vector<int> found;
    const KeyFinder finder(corpus, *encoded, fold);
    const auto& starts = corpus.starts;
    const auto size = static_cast<qsizetype>(corpus.text.size());
    const auto keySize = static_cast<qsizetype>(encoded->size());
    qsizetype from = 0;
    auto line = starts.begin();
    while (from < size) {
        const size_t at = finder.From(static_cast<size_t>(from));
        if (at == std::string_view::npos)
            break;
        const auto pos = static_cast<qsizetype>(at);
        line = std::upper_bound(line, starts.end(), pos) - 1;
        const qsizetype next = *(line + 1);
        if (pos + keySize < next) { // inside the line, before its end mark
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
    QString folded(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (const QChar ch : text)
        *out++ = FoldChar(ch.unicode());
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
        BuildCorpus(lower, table, allCities, LowerCodes());
    QString key = text.toLower();
    std::vector<int> found = FindInCorpus(lower, key, LowerCodes(), NoFold());

    if (found.empty() && accents) {
        key = LCaseNoAccent(text);
        found = FindInCorpus(lower, key, FoldCodes(), FoldedCodes());
    }
    if (found.empty()) {
        if (notFoundMessage)
            *notFoundMessage = NotFoundMessage(text, key, accents);
        return {};
    }
    return ListItems(cache, table, found);
}

} // namespace zentavo
