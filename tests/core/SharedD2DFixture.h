#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CD2DContext.h"
#include "tests/support/RecordingSystemCalls.h"

// One Direct2D context for all the tests of a suite. Making a context costs DirectWrite a
// fresh scan of the system's fonts (most of a second under Wine); what a test changes in the
// context (the rendering values and parameters, the active text format, the target size) is
// put back before the next test, so each still starts from a context as Create left it.
class SharedD2DFixture : public testing::Test {
public:
    static void SetUpTestSuite()
    {
        RecordingSystemCalls calls;
        shared_ = std::make_unique<CD2DContext>();
        created_ = shared_->Create();
        creationBoxes_ = calls.boxes;
    }
    static void TearDownTestSuite() { shared_.reset(); }

protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, shared_);
        ASSERT_EQ(1, created_);
        CD2DContext& fresh = *shared_;
        fresh.renderingParams.reset();
        fresh.renderingMode = 0;
        fresh.gamma = 0.0f;
        fresh.enhancedContrast = 0.0f;
        fresh.clearTypeLevel = 0.0f;
        fresh.colorEmoji = 0;
        fresh.targetSize = {0.0f, 0.0f};
        fresh.ForgetTextFormat(fresh.TextFormat());
    }

    // The boxes that Create showed.
    static const std::vector<RecordedBox>& CreationBoxes() { return creationBoxes_; }

    RecordingSystemCalls calls;
    CD2DContext& context = *shared_;

private:
    static inline std::unique_ptr<CD2DContext> shared_;
    static inline int created_ = 0;
    static inline std::vector<RecordedBox> creationBoxes_;
};
