#pragma once

#include "shell/UpdateStep.h"

// What the steps are run on: the edit window answers the state questions and carries the
// steps out.
class CUpdateTarget {
public:
    virtual ~CUpdateTarget() = default;

    // An input-method composition runs in the frame.
    virtual bool ImeComposing() = 0;
    // The document's selection is in box mode.
    virtual bool BoxMode() = 0;
    // The format setting "クライアント領域の指定" is on.
    virtual bool FixedClientArea() = 0;
    // Carries one step out; it may add requests to flags.
    virtual void RunUpdateStep(UpdateStep step, UpdateFlags& flags) = 0;
};
