#pragma once

// Points a member at an object of the run for as long as the run lasts, however it ends.
template <class Object>
class RunScope {
public:
    RunScope(Object*& slot, Object& object) : slot_(slot) { slot_ = &object; }
    ~RunScope() { slot_ = nullptr; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    Object*& slot_;
};
