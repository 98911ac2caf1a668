/*
 * Times the form codec in both directions, on a body like a server's reply and on a request of
 * twelve fields. The reply is built by encoding a set of made-up variables, then cut to size and
 * decoded over and over. Both inputs are prepared before the timed loops, so only the codec call
 * and the release of its result are measured.
 */
#include "Platform/FormCodec.h"

#include <benchmark/benchmark.h>

namespace {

// A reply the size of a busy table-info poll (about 2 KB): a deck string,
// seat records and a few escaped names.
QByteArray tableInfoReply() {
    FormVars vars;
    QString deck;
    const char* suits = "cqfp";
    // 4 and 13 share no factor, so each run of 52 gives every suit and rank pair once, and i / 52
    // picks the pack. For i = 57 the name is q062: suit 1, rank 6, pack 2.
    for (int i = 0; i < 104; ++i)
        deck += QStringLiteral("%1%2%3")
                    .arg(QLatin1Char(suits[i % 4]))
                    .arg(i % 13 + 1, 2, 10, QLatin1Char('0'))
                    .arg(i / 52 + 1);
    deck += QStringLiteral("j151j161j152j162");
    vars.add("mazzo", deck);
    for (int seat = 1; seat <= 4; ++seat) {
        const QString n = QString::number(seat);
        vars.add("player" + n, QString::number(100000 + seat));
        vars.add("name" + n, QString::fromUtf8("Nicol\u00f2 Rossi-Bianchi %1").arg(seat));
        vars.add("p" + n + "url", "https://graph.example.org/" + n + "/picture?type=large");
        vars.add("points" + n, QString::number(seat * 17));
        vars.add("score" + n, QString::number(seat * 3));
    }
    // Spaces, plus signs and ampersands have a meaning of their own in a form body, so these
    // values exercise the escaping. For i = 15 the text starts 15;2;105;c32.
    for (int i = 0; i < 24; ++i)
        vars.add(QString::number(i), QStringLiteral("%1;2;%3;c%4%5;x + y & z")
                                         .arg(i)
                                         .arg(i * 7)
                                         .arg(i % 13 + 1)
                                         .arg(i % 2 + 1));
    vars.add("dealer", 1).add("numteam", 2).add("friendly", 0).add("gametype", 2);
    return FormCodec::encode(vars);
}

void BM_DecodeReply2KB(benchmark::State& state) {
    QByteArray body = tableInfoReply();
    // Cuts at the last separator at or before offset 2048, so the body ends on a whole field and
    // not inside a name or an escape.
    body.truncate(body.lastIndexOf('&', 2048));
    for (auto _ : state) {
        auto vars = FormCodec::decode(body);
        benchmark::DoNotOptimize(vars);
    }
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_DecodeReply2KB)->Unit(benchmark::kMicrosecond);

void BM_EncodeForm12Vars(benchmark::State& state) {
    const FormVars vars{
        {"REQUEST", "dl"},       {"dlRequest", "spl"}, {"storeprocedure", "INSERTMOVEGAME"},
        {"PLAYERID", "1000123"}, {"GAMEID", "1042"},   {"GAMETYPE", "2"},
        {"dbUrl", "db2"},        {"matchidx", "3"},    {"moveidx", "17"},
        {"mano", "9"},           {"movetype", "2"},    {"mossa", "3%0%1#c#7,c051c061j151c081"}};
    for (auto _ : state) {
        QByteArray body = FormCodec::encode(vars);
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_EncodeForm12Vars)->Unit(benchmark::kMicrosecond);

} // namespace
