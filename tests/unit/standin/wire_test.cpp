// The bytes of replies and of the log: percent-encoding, the seeded reply
// order and the JSON escaper.

#include "Core.h"
#include "Json.h"
#include "Wire.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>

using namespace standin;

namespace {

TEST(Wire, EveryByteOutsideTheUnreservedSetIsEscapedAndNeverAsPlus) {
    EXPECT_EQ(percentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(percentEncode("a b+c&d=e%f#g,h;i"), "a%20b%2Bc%26d%3De%25f%23g%2Ch%3Bi");
    EXPECT_EQ(percentEncode("\xC3\xA8"), "%C3%A8"); // è, byte by byte, upper-case hex
    // The length is given because a C string literal would stop at its first zero byte, and the
    // test needs that byte to reach the encoder.
    EXPECT_EQ(percentEncode(std::string("\0\n", 2)), "%00%0A");
}

TEST(Wire, RequestBodiesAreReadAsStandardFormEncoding) {
    // Only the first = of a piece splits name from value, so k=v=w gives k with the value v=w. A
    // plus becomes a space, while %2B, %26 and %3D come back as literal characters that no longer
    // separate anything.
    const DecodedForm form = decodeForm("a=x+y%2Bz&%C3%A8=%26%3D&empty=&k=v=w");
    ASSERT_TRUE(form.problems.empty());
    const Pairs expected{{"a", "x y+z"}, {"\xC3\xA8", "&="}, {"empty", ""}, {"k", "v=w"}};
    EXPECT_EQ(form.pairs, expected);
    EXPECT_TRUE(decodeForm("").pairs.empty());
    EXPECT_EQ(decodeForm("a=%4").problems.size(), 1u);
    EXPECT_EQ(decodeForm("a=%4").pairs[0].second, "%4"); // left as it is, reported
    // The trailing & leaves an empty last piece, which is reported as one problem.
    EXPECT_EQ(decodeForm("a=1&").problems.size(), 1u);
}

TEST(Wire, AnEncodedReplyDecodesBackToTheSameVariables) {
    const Pairs vars{{"1", "0"}, {"name", "Zoë + Ugo & co = 100%"}, {"", "empty name"}, {"k", ""}};
    const DecodedForm back = decodeForm(encodeForm(vars));
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.pairs, vars);
}

// Twelve variables, enough for a shuffle to show. Their names sort as text, so "10" comes before
// "2"; comparisons therefore sort both sides.
Reply manyVars() {
    Reply reply;
    for (int i = 0; i < 12; ++i)
        reply.set(std::to_string(i), "v" + std::to_string(i));
    return reply;
}

TEST(Wire, ReplyOrderIsShuffledTheSameWayForTheSameSeed) {
    auto bodies = [](std::uint64_t seed) {
        Core::Options options;
        options.seed = seed;
        options.installModules = false;
        Core core(options);
        core.serve(Kind::Entry, "ping", [](Core&, const Call&) { return manyVars(); });
        std::vector<std::string> out;
        // Three replies from one core, so equal seeds must agree on the whole run of shuffles and
        // not just on the first one.
        for (int i = 0; i < 3; ++i)
            out.push_back(core.handle(Endpoint::Entry, {{"storeprocedure", "ping"}}));
        return out;
    };
    const auto first = bodies(7);
    EXPECT_EQ(first, bodies(7));
    EXPECT_NE(first, bodies(8));
    const std::string inOrder = encodeForm(manyVars().vars);
    // A shuffle can land on the original order by chance, so one differing body out of three is
    // enough.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                            [&](const std::string& b) { return b != inOrder; }));
    // Shuffling may only move variables: once both sides are sorted, none may be lost, doubled or
    // altered.
    for (const std::string& body : first) {
        Pairs pairs = decodeForm(body).pairs;
        std::sort(pairs.begin(), pairs.end());
        Pairs expected = manyVars().vars;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pairs, expected);
    }
}

TEST(Wire, ABareTextReplyGoesOutExactly) {
    Core::Options options;
    options.installModules = false;
    Core core(options);
    // The newline shows that the text skips the encoder, which would have turned it into %0A.
    core.serve(Kind::Entry, "emailRegister", [](Core&, const Call&) { return Reply::bare("1\n"); });
    EXPECT_EQ(core.handle(Endpoint::Entry, {{"storeprocedure", "emailRegister"}}), "1\n");
}

struct JsonCase {
    std::string in;
    std::string out;
};

TEST(Json, StringsAreEscapedSoThatAnyBytesGiveValidJson) {
    const JsonCase cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\0\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\\u007f\""},
        {"\xC3\xA8\xE2\x82\xAC\xF0\x9F\x82\xA1",
         "\"\xC3\xA8\xE2\x82\xAC\xF0\x9F\x82\xA1\""},             // è € 🂡
        {"\xC3", "\"\\ufffd\""},                                  // cut short
        {"\xC0\xAF", "\"\\ufffd\\ufffd\""},                       // overlong "/"
        {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},            // a lone surrogate
        {"\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""}, // above U+10FFFF
        {"a\xFFz", "\"a\\ufffdz\""},
    };
    for (const JsonCase& c : cases) {
        EXPECT_EQ(jsonString(c.in), c.out);
        // The string is wrapped in an object because Qt's parser expects an object or an array at
        // the top of a document.
        const QByteArray doc = QByteArray::fromStdString("{\"k\":" + jsonString(c.in) + "}");
        QJsonParseError error{};
        QJsonDocument::fromJson(doc, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << c.out;
    }
}

TEST(Json, TheLogRecordCarriesTheDecodedVariablesAndTheReplySent) {
    Core core;
    core.handle(Call::parse(Endpoint::Entry, "storeprocedure=ping&odd=%22%0A%C3%A8+x"));
    const auto records = core.requests();
    ASSERT_EQ(records.size(), 1u);
    // Parsing the record keeps the test independent of key order and spacing.
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(records[0])).object();
    EXPECT_EQ(o.value("seq").toInt(), 1);
    EXPECT_EQ(o.value("endpoint").toString(), "entry");
    EXPECT_EQ(o.value("kind").toString(), "entry");
    EXPECT_EQ(o.value("name").toString(), "ping");
    EXPECT_EQ(o.value("vars").toObject().value("odd").toString(),
              QString::fromUtf8("\"\n\xC3\xA8 x"));
    // The reply is logged in its encoded form, while vars holds decoded text.
    EXPECT_EQ(o.value("reply").toString(), "1=0");
    EXPECT_TRUE(o.value("handled").toBool());
    EXPECT_TRUE(o.value("fault").isNull());
    EXPECT_FALSE(o.value("time").toString().isEmpty());
}

} // namespace
