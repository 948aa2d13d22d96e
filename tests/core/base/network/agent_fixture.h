#pragma once
// A service client talking to an in-process service double over loopback
// HTTP, with helpers that wait for its outcomes.

#include "core/base/network/agent.h"
#include "service_double.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

class AgentTest : public ::testing::Test {
protected:
    struct Delivery {
        QString func;
        Json outcome;
    };

    void SetUp() override;
    void TearDown() override;

    // Runs asyncCall to its end.
    Json awaitCall(const QString& func, const Json& param = Json::object());
    // Runs call until its request has ended; returns what the callback got.
    std::vector<Delivery> callAndWait(const QString& func, const Json& param = Json::object());
    // Waits until the function is no longer in flight.
    void waitUntilDone(const QString& func);

public:
    // A scripted reply whose envelope carries this entry.
    static ServiceDouble::Scripted withEntry(Json entry);

protected:

    ServiceDouble service;
    std::unique_ptr<Agent> client;
};
