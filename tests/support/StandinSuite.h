#pragma once

#include "Utils/PubSettings.h"
#include "support/Standin.h"

#include <gtest/gtest.h>

// A test suite sharing one stand-in process: started once for the suite,
// reset before every test, and every test must end without a protocol
// violation. The app's server address points at it for the test's length.
class StandinSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_standin = new Standin; }
    static void TearDownTestSuite() {
        delete s_standin;
        s_standin = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(s_standin->running());
        s_standin->reset();
        qputenv("MARVINO_SERVER_ADDRESS", s_standin->baseAddress().toUtf8());
        PubSettings::serveraddress = s_standin->baseAddress();
    }
    void TearDown() override {
        s_standin->expectNoViolations();
        PubSettings::serveraddress.clear();
        qunsetenv("MARVINO_SERVER_ADDRESS");
    }

    static Standin& standin() { return *s_standin; }

    static inline Standin* s_standin = nullptr;
};
