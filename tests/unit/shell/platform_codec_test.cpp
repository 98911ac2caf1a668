/*
 * Pins down how form variables turn into a request body and back. encode() escapes names and
 * values separately and joins them with "=" and "&"; decode() reverses this and returns an empty
 * optional when a body is no variable list. percentDecode() is the narrower step for a single text
 * and, unlike decode(), does not read "+" as a blank.
 */
#include "Platform/FormCodec.h"

#include <gtest/gtest.h>

namespace {

// A "&" or "=" inside a name or value must be escaped, or the receiver would split there: the name
// "n&m=" goes out as "n%26m%3D". A blank becomes "%20", never "+", and other characters go as
// their UTF-8 bytes.
TEST(FormCodec, EncodesEveryNameAndValueOnItsOwn) {
    struct Case {
        QString name;
        QString value;
        QByteArray wire;
    };
    const Case cases[] = {
        {"a", "b", "a=b"},
        {"plus", "1+1", "plus=1%2B1"},
        {"blank", "a b", "blank=a%20b"},
        {"mix", "+ & = % # , ; \u00e8", "mix=%2B%20%26%20%3D%20%25%20%23%20%2C%20%3B%20%C3%A8"},
        {"n&m=", "v", "n%26m%3D=v"},
        {"empty", "", "empty="},
        {"keep", "Az09-._~", "keep=Az09-._~"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormCodec::encode(FormVars{{c.name, c.value}}), c.wire) << c.name.toStdString();
    }
    EXPECT_EQ(FormCodec::encode(FormVars{{"a", "1"}, {"b", "2"}}), "a=1&b=2");
    EXPECT_EQ(FormCodec::encode(FormVars{}), "");
}

TEST(FormCodec, WholeNumbersGoAsPlainDigits) {
    FormVars vars;
    // The first number needs more than 32 bits, so it shows that add() does not narrow it.
    vars.add("sessionid", qint64(12345678901234)).add("neg", -7).add("zero", 0);
    EXPECT_EQ(FormCodec::encode(vars), "sessionid=12345678901234&neg=-7&zero=0");
    EXPECT_EQ(vars.value("sessionid"), "12345678901234");
    EXPECT_TRUE(vars.contains("neg"));
    EXPECT_FALSE(vars.contains("missing"));
}

TEST(FormCodec, DecodesUrlVariables) {
    const auto vars = FormCodec::decode("a=1&b=x+y&c=%2B%26%3D&d=&e=a=b&%C3%A8=%C3%A8");
    ASSERT_TRUE(vars);
    EXPECT_EQ(vars->size(), 6);
    EXPECT_EQ(vars->value("a"), "1");
    EXPECT_EQ(vars->value("b"), "x y"); // "+" is a blank
    EXPECT_EQ(vars->value("c"), "+&=");
    EXPECT_TRUE(vars->contains("d"));
    EXPECT_EQ(vars->value("d"), "");
    EXPECT_EQ(vars->value("e"), "a=b"); // split at the first "="
    EXPECT_EQ(vars->value(QString::fromUtf8("\u00e8")), QString::fromUtf8("\u00e8"));
}

// One piece without "=" makes the whole body unreadable, even after a good pair, whereas empty
// pieces between separators are skipped.
TEST(FormCodec, ReadabilityOfOddBodies) {
    struct Case {
        QByteArray body;
        bool readable;
        int size;
    };
    const Case cases[] = {
        {"", true, 0},
        {"1", false, 0},   // the bare "1" of some account replies is no variable list
        {"1\n", false, 0}, // nor with a line break
        {"a=1&junk", false, 0},
        {"a=1&", true, 1}, // a trailing separator carries nothing
        {"a=1&&b=2", true, 2},
        {"<html>error</html>", false, 0},
        {"a=%zz&b=%4", true, 2}, // malformed escapes stay as they are
    };
    for (const auto& c : cases) {
        const auto vars = FormCodec::decode(c.body);
        EXPECT_EQ(vars.has_value(), c.readable) << c.body.toStdString();
        // The size is compared only for readable bodies; in the other rows it has no effect.
        if (vars)
            EXPECT_EQ(vars->size(), c.size) << c.body.toStdString();
    }
    const auto odd = FormCodec::decode("a=%zz&b=%4");
    EXPECT_EQ(odd->value("a"), "%zz");
    EXPECT_EQ(odd->value("b"), "%4");
}

TEST(FormCodec, EncodeThenDecodeGivesBackTheText) {
    // The literal "%41" must come back as typed and not as "A", which holds only if encode()
    // escapes the percent sign itself.
    const QString tricky = QString::fromUtf8("+ & = % # , ; \u00e8  \u20ac%41+");
    const auto vars = FormCodec::decode(FormCodec::encode(FormVars{{tricky, tricky}}));
    ASSERT_TRUE(vars);
    EXPECT_EQ(vars->value(tricky), tricky);
}

TEST(FormCodec, PercentDecodeLeavesPlusAndBadEscapes) {
    EXPECT_EQ(FormCodec::percentDecode("Mario%20Rossi+%C3%A8"),
              QString::fromUtf8("Mario Rossi+\u00e8"));
    EXPECT_EQ(FormCodec::percentDecode("100%"), "100%");
    // "G" is no hex digit and "%2" lacks its second one, so both stay in the text.
    EXPECT_EQ(FormCodec::percentDecode("%G1%2"), "%G1%2");
}

} // namespace
