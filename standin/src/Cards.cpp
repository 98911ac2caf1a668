/*
 * Checks, lists, shuffles and scores the four-character card names, and reads the text of a meld.
 * validCardName is the base rule: deck orders, card points and melds all go through it. A deck
 * order is one long string in which card i starts at character 4 * i, so the functions that cut it
 * up rely on each name being exactly four characters long.
 */
#include "Cards.h"

#include "Call.h"

#include <set>

namespace standin {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool validCardName(std::string_view name) {
    if (name.size() != 4 || !digit(name[1]) || !digit(name[2]))
        return false;
    if (name[3] != '1' && name[3] != '2')
        return false;
    const int number = (name[1] - '0') * 10 + (name[2] - '0');
    // A joker's number is 15 or 16, so j151 passes while c151 fails, the suits ending at 13.
    if (name[0] == 'j')
        return number == 15 || number == 16;
    const bool suit = name[0] == 'c' || name[0] == 'q' || name[0] == 'f' || name[0] == 'p';
    return suit && number >= 1 && number <= 13;
}

const std::vector<std::string>& allCardNames() {
    // Built once, at the first call, and shared from then on; shuffledDeckOrder therefore shuffles
    // a copy.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (char pack : {'1', '2'}) {
            for (char suit : {'c', 'q', 'f', 'p'}) {
                for (int n = 1; n <= 13; ++n) {
                    std::string name(1, suit);
                    // Tens and units are written apart, so 7 becomes "07" and the name keeps its
                    // four characters.
                    name += static_cast<char>('0' + n / 10);
                    name += static_cast<char>('0' + n % 10);
                    name += pack;
                    out.push_back(name);
                }
            }
        }
        for (const char* joker : {"j151", "j161", "j152", "j162"})
            out.emplace_back(joker);
        return out;
    }();
    return names;
}

bool validDeckOrder(std::string_view order) {
    if (order.size() != static_cast<std::size_t>(kDeckCards) * 4)
        return false;
    // The views point into order, so no name is copied; insert reports false for a card already
    // seen.
    std::set<std::string_view> seen;
    for (int i = 0; i < kDeckCards; ++i) {
        const std::string_view name = order.substr(static_cast<std::size_t>(i) * 4, 4);
        if (!validCardName(name) || !seen.insert(name).second)
            return false;
    }
    return true; // 108 distinct names of the deck are the whole deck
}

std::string shuffledDeckOrder(Random& random) {
    std::vector<std::string> cards = allCardNames();
    random.shuffle(cards);
    std::string order;
    order.reserve(cards.size() * 4);
    for (const std::string& card : cards)
        order += card;
    return order;
}

std::string cardAt(std::string_view order, int i) {
    return std::string(order.substr(static_cast<std::size_t>(i) * 4, 4));
}

int cardPoints(std::string_view name) {
    if (!validCardName(name))
        return 0;
    const int number = (name[1] - '0') * 10 + (name[2] - '0');
    if (number == 15 || number == 16)
        return 25;
    if (number == 1)
        return 11;
    // Numbers 11 to 13 count 10, so p121 is worth 10 and p071 is worth 7.
    return number >= 11 ? 10 : number;
}

int handPenalty(const std::vector<std::string>& cards) {
    // Tested before any summing, so 13 cards cost 100 whatever they are. An empty hand falls
    // through to a sum of 0.
    if (cards.size() == static_cast<std::size_t>(kHandCards))
        return 100;
    // c011 alone costs 1, but together with c131 the sum applies: 11 + 10 = 21.
    if (cards.size() == 1 && cards.front().substr(1, 2) == "01")
        return 1;
    int sum = 0;
    for (const std::string& card : cards)
        sum += cardPoints(card);
    return sum;
}

std::optional<MeldText> parseMeldText(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::string_view head = text.substr(0, comma);
    std::string_view cards = text.substr(comma + 1);
    if (const auto more = cards.find(','); more != std::string_view::npos)
        cards = cards.substr(0, more); // the phones ignore a further piece

    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto sep = head.find('%', start);
        // After the last % sep is npos, and substr then takes the rest of head as the final field.
        fields.push_back(head.substr(start, sep == std::string_view::npos ? sep : sep - start));
        if (sep == std::string_view::npos)
            break;
        start = sep + 1;
    }
    // A third field has to be there, though only the first two are read: "2%1%x,c011c021c031"
    // gives slot 2, area 1 and three cards.
    if (fields.size() < 3)
        return std::nullopt;
    const auto slot = parseWhole(fields[0]);
    const auto area = parseWhole(fields[1]);
    if (!slot || !area || *slot < 0 || *area < 1 || *area > 4)
        return std::nullopt;
    // Twelve characters are three cards. The multiple of four also makes each substr in the loop
    // below a full name.
    if (cards.size() % 4 != 0 || cards.size() < 12)
        return std::nullopt;

    MeldText meld;
    meld.slot = static_cast<int>(*slot);
    meld.area = static_cast<int>(*area);
    for (std::size_t i = 0; i < cards.size(); i += 4) {
        const std::string_view name = cards.substr(i, 4);
        if (!validCardName(name))
            return std::nullopt;
        meld.cards.emplace_back(name);
    }
    return meld;
}

} // namespace standin
