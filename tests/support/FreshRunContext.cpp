// Gives every test a run context of its own, so no test sees what another left behind: remote
// values, the analytics cache and clients, consent, the record's events, the live instances and
// the random streams all start as at a fresh launch. Linked into every test program.
#include <gtest/gtest.h>

#include <memory>

#include "framework/RunContext.h"

namespace {

class FreshRunContext final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        context_ = std::make_unique<Orin::Core::RunContext>();
        scope_ = std::make_unique<Orin::Core::RunContext::Scope>(*context_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        scope_.reset();
        context_.reset();
    }

    std::unique_ptr<Orin::Core::RunContext> context_;
    std::unique_ptr<Orin::Core::RunContext::Scope> scope_;
};

// Registered before main runs the tests; GoogleTest owns the listener from here on.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunContext);
    return true;
}();

}  // namespace
