// What the stand-in keeps of a long or hostile run stays bounded: one
// violation record per request and a bounded list of them, a bounded set of
// remembered secrets, and a log ring bounded in bytes with long values cut.

#include "Core.h"
#include "Wire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <string>

using namespace standin;

namespace {

std::string entry(Core& core, const std::string& body) {
    return core.handle(Call::parse(Endpoint::Entry, body));
}

QJsonObject lastRecord(const Core& core) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(core.requests().back())).object();
}

TEST(StandinBounds, OneViolationRecordPerRequestAndABoundedList) {
    Core core;
    // A megabyte of "&" is a million empty pieces: one record counting them.
    entry(core, std::string(1 << 20, '&'));
    ASSERT_EQ(core.violations().size(), 1u) << core.violationsJson();
    EXPECT_GT(core.violations()[0].count, std::size_t(1) << 20);
    EXPECT_NE(core.violations()[0].problem.find("empty piece"), std::string::npos);
    EXPECT_LT(core.violationsJson().size(), 1000u);

    // Past the bound the records are counted, and the list says how many.
    const std::size_t more = 5;
    for (std::size_t i = 1; i < Core::kMaxViolations + more; ++i)
        entry(core, "storeprocedure=noSuchCall");
    EXPECT_EQ(core.violations().size(), Core::kMaxViolations);
    EXPECT_EQ(core.violationsLeftOut(), more);
    const QJsonArray listed =
        QJsonDocument::fromJson(QByteArray::fromStdString(core.violationsJson())).array();
    ASSERT_EQ(listed.size(), qsizetype(Core::kMaxViolations + 1));
    EXPECT_EQ(listed.last().toObject().value("count").toInteger(), qint64(more));
    EXPECT_TRUE(listed.last().toObject().value("problem").toString().startsWith("5 more"));

    core.clearViolations();
    EXPECT_EQ(core.violations().capacity(), 0u); // the memory is given back
    EXPECT_EQ(core.violationsJson(), "[]");
}

TEST(StandinBounds, RememberedSecretsAreBounded) {
    Core core;
    const auto secret = [](std::size_t i) { return "Segreto-" + std::to_string(100000 + i); };
    for (std::size_t i = 0; i < Core::kMaxSecrets + 3; ++i)
        core.secretValue(secret(i));
    EXPECT_EQ(core.secretCount(), Core::kMaxSecrets);
    core.secretValue(std::string(Core::kLongestSecret + 1, 's'));
    EXPECT_EQ(core.secretCount(), Core::kMaxSecrets);

    // The oldest went first; the newest are still masked.
    entry(core, "storeprocedure=ping&old=" + secret(0) + "&new=" + secret(Core::kMaxSecrets + 2));
    const QJsonObject vars = lastRecord(core).value("vars").toObject();
    EXPECT_EQ(vars.value("old").toString().toStdString(), secret(0));
    EXPECT_EQ(vars.value("new").toString(), "<redacted>");
}

TEST(StandinBounds, TheLogRingIsBoundedInBytesAndCutsLongValues) {
    Core::Options options;
    options.logRingBytes = 10000;
    options.logValueBytes = 100;
    Core core(options);
    const std::string value(5000, 'v');
    for (int i = 0; i < 50; ++i)
        entry(core, "storeprocedure=ping&big=" + value + "&n=" + std::to_string(i));

    const std::vector<std::string> kept = core.requests();
    std::size_t bytes = 0;
    for (const std::string& record : kept)
        bytes += record.size();
    EXPECT_LE(bytes, options.logRingBytes);
    EXPECT_GT(kept.size(), 10u); // cut values leave room for many records
    EXPECT_LT(kept.size(), 50u);
    const QJsonObject vars = lastRecord(core).value("vars").toObject();
    EXPECT_EQ(vars.value("n").toString(), "49");
    EXPECT_EQ(vars.value("big").toString(), QString(100, 'v') + "…<5000 bytes>");
}

} // namespace
