/*
 * Fixes the shape of requests to the server and the reading of its replies. mainForm() and
 * entryForm() build the variables that go out, while isBareOne() and listRows() interpret what
 * comes back. The functions share no state, so each test feeds literal values and compares the
 * result.
 */
#include "Utils/ServerRequest.h"

#include <gtest/gtest.h>

namespace {

using Pairs = QList<QPair<QString, QString>>;

TEST(ServerRequestForm, FixedVariablesOfEachKindComeFirst) {
    using K = ServerRequest::Kind;
    struct Case {
        K kind;
        const char* dlRequest;
        const char* nameVar;
    };
    const Case cases[] = {
        {K::Sp, "sp", "storeprocedure"},
        {K::Spl, "spl", "storeprocedure"},
        {K::Q, "q", "query"},
        {K::Ql, "ql", "query"},
    };
    for (const auto& c : cases) {
        // The comparison is on ordered pairs, so the caller's own variables must follow the three
        // fixed ones.
        const FormVars form = ServerRequest::mainForm(c.kind, "CALL", FormVars{{"GAMEID", "7"}});
        EXPECT_EQ(form.pairs(), (Pairs{{"REQUEST", "dl"},
                                       {"dlRequest", c.dlRequest},
                                       {c.nameVar, "CALL"},
                                       {"GAMEID", "7"}}))
            << c.dlRequest;
    }
    EXPECT_EQ(ServerRequest::entryForm("ping").pairs(), (Pairs{{"storeprocedure", "ping"}}));
}

TEST(ServerRequestReply, OnlyTheWholeBodyOneIsSuccess) {
    EXPECT_TRUE(ServerRequest::isBareOne("1"));
    for (const QByteArray body : {"1\n", "1\r\n", " 1", "0", "", "11", "1=1"})
        EXPECT_FALSE(ServerRequest::isBareOne(body)) << body.toStdString();
}

// Only plain row numbers count as keys: "-1", "01", "@ID" and "x" are passed over. Sorting is
// numeric, which puts 10 after 3.
TEST(ServerRequestReply, ListRowsComeInNumberOrderAndShortRowsAreSkipped) {
    const UrlVars vars{{"3", "d;4;x"},   {"0", "a;1;x"},   {"-1", "norow"},
                       {"10", "k;10;x"}, {"2", "c;3"},     {"1", "b;2;x"},
                       {"01", "z;z;z"},  {"@ID", "5;5;5"}, {"x", "q;q;q"}};
    const QList<QStringList> rows = ServerRequest::listRows(vars, 3);
    EXPECT_EQ(rows, (QList<QStringList>{
                        {"a", "1", "x"}, {"b", "2", "x"}, {"d", "4", "x"}, {"k", "10", "x"}}));
    // The second argument is a minimum: row 2, "c;3", has two fields and is dropped at 3 but kept
    // at 2.
    EXPECT_EQ(ServerRequest::listRows(vars, 2).size(), 5);
    EXPECT_TRUE(ServerRequest::listRows({{"-1", "0"}}, 1).isEmpty());
}

} // namespace
